#include "contents/userdata/CAccountLinkedUserDataMgr.h"

#include <new>

#include "app/CClientState.h"
#include "contents/WebAnswer.h"
#include "contents/WebFormText.h"
#include "contents/WebServiceAddress.h"
#include "contents/userdata/AccountLinkedUserDataWorks.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "data/CUserHotkeyMgr.h"
#include "framework/CAsyncWorkMgr.h"

namespace {

constexpr const char* kAccountDataWhisperKey = "WhisperBlockList";
constexpr const char* kAccountDataEmotionKey = "EmotionHotkey";
constexpr const char* kAccountDataHotkeyKey = "UserHotkey_V2";
constexpr const char* kAccountDataOldHotkeyKey = "UserHotkey";
// The record's status: 1 a record to apply, 2 none stored.
constexpr int32_t kAccountDataRecord = 1;
constexpr int32_t kAccountDataNoRecord = 2;

// The hotkey sets and their keys, in the order a load applies them.
struct AccountHotkeyTab {
    int32_t set;
    const char* key;
};
constexpr AccountHotkeyTab kAccountHotkeyTabs[] = {
    {0, "SkillBar_1Tab"}, {3, "SkillBar_2Tab"}, {1, "InterfaceTab"}, {2, "EmotionTab"}};

bool HasControlByte(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    }
    return false;
}

}  // namespace

bool CAccountLinkedUserDataMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CAccountLinkedUserDataMgr();
    if (s_instance == nullptr) return false;
    if (!s_instance->m_created) {
        DestroyInstance();
        return false;
    }
    return true;
}

void CAccountLinkedUserDataMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CAccountLinkedUserDataMgr::CAccountLinkedUserDataMgr() { m_created = true; }

void CAccountLinkedUserDataMgr::LoadServiceUrls() {
    m_accountId = 0;
    m_worldName = "unknown";
    m_loaded = false;
    if (CWhisperBlockMgr* blocks = CWhisperBlockMgr::GetInstance()) blocks->Reset();
    GetClientState().m_savedEmotionShortcutTexts.clear();
    if (CUserHotkeyMgr* hotkeys = CUserHotkeyMgr::GetInstance()) hotkeys->Reset();
    m_saveUrl = web_service::Url(kSavePath);
    m_loadUrl = web_service::Url(kLoadPath);
}

void CAccountLinkedUserDataMgr::RequestLoad(uint32_t accountId, const std::string& worldName) {
    if (accountId == m_accountId && worldName == m_worldName) return;
    CAsyncWorkMgr* const works = InstanceCAsyncWorkMgr();
    if (works == nullptr) return;
    works->Queue<CAccountLinkedUserDataLoadAsyncWork>(accountId, worldName, m_loadUrl,
                                                      web_form::TokenText(GetClientState().m_webAuthToken));
}

void CAccountLinkedUserDataMgr::OnLoadComplete(const AsyncWorkResult& result, uint32_t accountId,
                                               const std::string& worldName, const std::string& answer) {
    if (!result.success || m_accountId != 0) return;
    Json::Value root;
    if (!web_answer::Parse(answer, root)) return;
    const int32_t type = web_answer::Int(web_answer::Member(root, "Type"), 0);
    if (type == kAccountDataRecord) {
        const Json::Value& data = web_answer::Member(root, "data");
        ApplyWhisperBlockList(data);
        ApplyEmotionHotkeys(data);
        ApplyUserHotkeys(data);
    } else if (type != kAccountDataNoRecord) {
        return;
    }
    if (CWhisperBlockMgr* blocks = CWhisperBlockMgr::GetInstance()) blocks->m_loaded = true;
    m_accountId = accountId;
    m_worldName = worldName;
    m_loaded = true;
}

void CAccountLinkedUserDataMgr::ApplyWhisperBlockList(const Json::Value& data) {
    CWhisperBlockMgr* const blocks = CWhisperBlockMgr::GetInstance();
    const Json::Value& names = web_answer::Member(data, kAccountDataWhisperKey);
    if (blocks == nullptr || !names.isArray()) return;
    size_t added = 0;
    for (const Json::Value& name : names) {
        if (added == kMaxBlockedNames) break;
        const std::string text = web_answer::String(name);
        if (text.empty() || text.size() > kMaxNameBytes || HasControlByte(text)) continue;
        blocks->AddName(text);
        ++added;
    }
}

void CAccountLinkedUserDataMgr::ApplyEmotionHotkeys(const Json::Value& data) {
    CClientState& state = GetClientState();
    state.m_savedEmotionShortcutTexts.assign(kEmotionHotkeyCount, std::string());
    if (state.m_emotionShortcutTexts.size() < kEmotionHotkeyCount)
        state.m_emotionShortcutTexts.resize(kEmotionHotkeyCount);
    const Json::Value& texts = web_answer::Member(data, kAccountDataEmotionKey);
    if (!texts.isArray()) return;
    // The client keeps exactly ten texts; further elements are ignored.
    for (Json::ArrayIndex i = 0; i < texts.size() && i < kEmotionHotkeyCount; ++i) {
        const std::string text = web_answer::String(texts[i]);
        state.m_emotionShortcutTexts[i] = text;
        state.m_savedEmotionShortcutTexts[i] = text;
    }
}

void CAccountLinkedUserDataMgr::ApplyUserHotkeys(const Json::Value& data) {
    CUserHotkeyMgr* const hotkeys = CUserHotkeyMgr::GetInstance();
    if (hotkeys == nullptr) return;
    const Json::Value& tabs = web_answer::Member(data, kAccountDataHotkeyKey);
    if (!tabs.isObject() || tabs.empty()) {
        hotkeys->m_serverHadHotkeys = false;
        return;
    }
    hotkeys->m_serverHadHotkeys = true;
    hotkeys->ClearHotkeyFile();
    for (const AccountHotkeyTab& tab : kAccountHotkeyTabs) {
        const Json::Value& entries = web_answer::Member(tabs, tab.key);
        if (!entries.isArray()) continue;
        for (const Json::Value& entry : entries) {
            if (!entry.isObject() && !entry.isNull()) continue;
            const int32_t index = web_answer::Int(web_answer::Member(entry, "index"), -1);
            const int32_t key1 = web_answer::Int(web_answer::Member(entry, "key1"), -1);
            const int32_t key2 = web_answer::Int(web_answer::Member(entry, "key2"), -1);
            const std::string desc = web_answer::String(web_answer::Member(entry, "desc"));
            if (index == -1 && !desc.empty()) continue;
            // The text goes into the user key file, which is read back as a script.
            if (desc.size() > kMaxHotkeyDescBytes || HasControlByte(desc)) continue;
            hotkeys->ChangeHotkey(tab.set, index, key1, key2, desc);
        }
    }
    hotkeys->SaveHotkeyFile();
}

void CAccountLinkedUserDataMgr::RequestSave() {
    if (!m_loaded) return;
    CClientState& state = GetClientState();
    Json::Value data;
    const CWhisperBlockMgr* const blocks = CWhisperBlockMgr::GetInstance();
    if (blocks != nullptr && blocks->m_changeCount > 0) {
        Json::Value names;
        for (const std::string& name : blocks->m_names) names.append(name);
        data[kAccountDataWhisperKey] = names;
    }
    if (state.EmotionShortcutsChanged()) {
        Json::Value texts(Json::arrayValue);
        for (size_t i = 0; i < kEmotionHotkeyCount; ++i) {
            texts.append(i < state.m_emotionShortcutTexts.size() ? state.m_emotionShortcutTexts[i] : std::string());
        }
        data[kAccountDataEmotionKey] = texts;
    }
    CUserHotkeyMgr* const hotkeys = CUserHotkeyMgr::GetInstance();
    if (hotkeys != nullptr && hotkeys->NeedsServerSave()) WriteUserHotkeys(data);
    if (data.isNull()) return;
    Json::Value body;
    body["data"] = data;
    if (CAsyncWorkMgr* works = InstanceCAsyncWorkMgr()) {
        works->Queue<CAccountLinkedUserDataSaveAsyncWork>(m_accountId, m_worldName, m_saveUrl,
                                                          web_form::TokenText(state.m_webAuthToken),
                                                          web_answer::Write(body));
    }
    ++m_pendingSaves;
}

void CAccountLinkedUserDataMgr::WriteUserHotkeys(Json::Value& data) {
    CUserHotkeyMgr* const hotkeys = CUserHotkeyMgr::GetInstance();
    hotkeys->CollectUserHotkeys();
    const std::vector<USER_HOTKEY_RECORD> entries = hotkeys->GetUserHotkeys();
    Json::Value tabs(Json::objectValue);
    for (const AccountHotkeyTab& tab : kAccountHotkeyTabs) tabs[tab.key] = Json::Value();
    for (const USER_HOTKEY_RECORD& entry : entries) {
        for (const AccountHotkeyTab& tab : kAccountHotkeyTabs) {
            if (tab.set != entry.set) continue;
            Json::Value item;
            item["index"] = entry.position;
            item["key1"] = entry.key1;
            item["key2"] = entry.key2;
            item["desc"] = entry.description;
            tabs[tab.key].append(item);
        }
    }
    data[kAccountDataHotkeyKey] = tabs;
    data[kAccountDataOldHotkeyKey] = Json::Value();
    // The bindings travel with the account now, not in the local file.
    hotkeys->ClearHotkeyFile();
}

void CAccountLinkedUserDataMgr::OnSaveComplete() {
    if (m_pendingSaves > 0) --m_pendingSaves;
}
