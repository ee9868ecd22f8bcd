#include "contents/userdata/CCharacterLinkedUserDataMgr.h"

#include <new>

#include "app/CClientState.h"
#include "contents/WebAnswer.h"
#include "contents/WebFormText.h"
#include "contents/WebServiceAddress.h"
#include "contents/userdata/CharacterLinkedUserDataWorks.h"
#include "data/CSkillInfo.h"
#include "framework/CAsyncWorkMgr.h"
#include "ui/UIWindowMgr.h"

namespace {
// The answer's status: 1 stored levels, 4 none stored yet (take over the
// levels kept on this computer and store them).
constexpr int32_t kCharacterDataRecord = 1;
constexpr int32_t kCharacterDataTakeOver = 4;
// More homunculus skills than any homunculus has.
constexpr int32_t kCharacterDataMaxHomunSkills = 1000;
}  // namespace

bool CCharacterLinkedUserDataMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CCharacterLinkedUserDataMgr();
    if (s_instance == nullptr) return false;
    if (!s_instance->m_created) {
        DestroyInstance();
        return false;
    }
    return true;
}

void CCharacterLinkedUserDataMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CCharacterLinkedUserDataMgr::CCharacterLinkedUserDataMgr() { m_created = true; }

void CCharacterLinkedUserDataMgr::SelectServiceUrls() {
    m_aid = 0;
    m_gid = 0;
    m_worldName = "unknown";
    m_loaded = false;
    if (web_service::BaseAddress().empty()) return;
    m_saveUrl = web_service::Url(kSavePath);
    m_loadUrl = web_service::Url(kLoadPath);
}

void CCharacterLinkedUserDataMgr::RequestLoad(uint32_t accountId, uint32_t characterId, const std::string& worldName) {
    if (accountId == 0 || characterId == 0) return;
    CAsyncWorkMgr* const works = InstanceCAsyncWorkMgr();
    if (works == nullptr) return;
    works->Queue<CCharacterLinkedUserDataLoadAsyncWork>(accountId, characterId, worldName, GetLoadUrl(),
                                                        web_form::TokenText(GetClientState().m_webAuthToken));
}

void CCharacterLinkedUserDataMgr::OnLoadComplete(const AsyncWorkResult& result, uint32_t accountId,
                                                 uint32_t characterId, const std::string& worldName,
                                                 const std::string& answer) {
    if (!result.success) return;
    Json::Value root;
    if (!web_answer::Parse(answer, root)) return;
    const int32_t type = web_answer::Int(web_answer::Member(root, "Type"), 0);
    if (type == kCharacterDataRecord) {
        const Json::Value& data = web_answer::Member(root, "data");
        ParseUseSkillInfo(web_answer::Member(data, "UseSkillInfo"));
        ParseHomunSkillInfo(web_answer::Member(data, "HomunSkillInfo"));
        m_loaded = true;
    } else if (type == kCharacterDataTakeOver) {
        g_windowMgr.LoadSkillUseLevels();
        CClientState& state = GetClientState();
        state.m_characterOptions[kOptionSaveUseLevels] = 1;
        state.m_characterOptions[kOptionSaveHomunUseLevels] = 1;
        m_loaded = true;
    }
    m_aid = accountId;
    m_gid = characterId;
    m_worldName = worldName;
}

void CCharacterLinkedUserDataMgr::ParseUseSkillInfo(const Json::Value& list) {
    if (!list.isArray()) return;
    CClientState& state = GetClientState();
    for (const Json::Value& entry : list) {
        if (!entry.isObject()) continue;
        state.m_skillBundle.SetUseLevel(web_answer::Int(web_answer::Member(entry, "SKID"), 0),
                                        web_answer::Int(web_answer::Member(entry, "SKLv"), 0));
    }
}

void CCharacterLinkedUserDataMgr::ParseHomunSkillInfo(const Json::Value& list) {
    if (!list.isArray()) return;
    CClientState& state = GetClientState();
    for (const Json::Value& entry : list) {
        if (!entry.isObject()) continue;
        state.SetHomunSkillLevel(web_answer::Int(web_answer::Member(entry, "HomunSKID"), 0),
                                 web_answer::Int(web_answer::Member(entry, "HomunSKLv"), 0));
    }
}

void CCharacterLinkedUserDataMgr::RequestSave() {
    if (!m_loaded) return;
    const CClientState& state = GetClientState();
    Json::Value data;
    if (state.m_characterOptions[kOptionSaveUseLevels] != 0) {
        Json::Value levels;
        state.m_skillBundle.ForEachTreeSkill([&state, &levels](const CSkillInfo& skill) {
            const int32_t level = state.GetSkillLevelById(skill.m_id);
            if (level != 0) {
                Json::Value entry;
                entry["SKID"] = skill.m_id;
                entry["SKLv"] = level;
                levels.append(entry);
            }
            return true;
        });
        data["UseSkillInfo"] = levels;
    }
    if (state.m_characterOptions[kOptionSaveHomunUseLevels] != 0) {
        Json::Value levels;
        for (int32_t order = 0; order < kCharacterDataMaxHomunSkills; ++order) {
            const CSkillInfo skill = state.GetHomunSkillByOrder(order);
            if (skill.m_id == 0) break;
            const int32_t level = state.GetHomunSkillLevel(skill.m_id);
            if (level == 0) continue;
            Json::Value entry;
            entry["HomunSKID"] = skill.m_id;
            entry["HomunSKLv"] = level;
            levels.append(entry);
        }
        data["HomunSkillInfo"] = levels;
    }
    if (data.isNull()) return;
    Json::Value body;
    body["data"] = data;
    if (CAsyncWorkMgr* works = InstanceCAsyncWorkMgr()) {
        works->Queue<CCharacterLinkedUserDataSaveAsyncWork>(m_aid, m_gid, m_worldName, GetSaveUrl(),
                                                            web_form::TokenText(state.m_webAuthToken),
                                                            web_answer::Write(body));
    }
    ++m_pendingSaves;
}

void CCharacterLinkedUserDataMgr::OnSaveComplete() {
    if (m_pendingSaves > 0) --m_pendingSaves;
}
