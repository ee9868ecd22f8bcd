/*
 * Fills the achievement catalogue by running a data script whose native calls insert records, then
 * answers queries on it. The script's natives check their arguments first, then reach the manager
 * through the script owner and change its two maps: records by achievement id, and id lists by a
 * combined tab key. A record has to be inserted before its objectives, rewards or icon can be set,
 * while filing an id under a tab needs no record. Queries by id read the first map, and queries by
 * tab go through one shared list selection, with completion looked up in the client state.
 */
#include "data/CAchievementMgr.h"

#include <algorithm>
#include <initializer_list>
#include <lua.hpp>
#include <string>

#include "app/CClientState.h"
#include "data/DataScript.h"

namespace {

constexpr LuaNativeFunction kAchievementNatives[] = {
    {"InsertAchieveInfo", CAchievementMgr::InsertAchieveInfo},
    {"InsertAchieveResource", CAchievementMgr::InsertAchieveResource},
    {"InsertAchieveRewardItem", CAchievementMgr::InsertAchieveRewardItem},
    {"InsertAchieveRewardTitle", CAchievementMgr::InsertAchieveRewardTitle},
    {"InsertAchieveRewardBuff", CAchievementMgr::InsertAchieveRewardBuff},
    {"InsertAchieveUIType", CAchievementMgr::InsertAchieveUIType},
    {"SetAchieveIDByTab", CAchievementMgr::SetAchieveIDByTab},
};

// The state record's completed byte is 1 once the achievement is completed.
constexpr uint8_t kCompletedState = 1;

// "<operation> : <before>[<id>]<after>".
int Refuse(lua_State* state, const char* operation, const char* before, int32_t id, const char* after = "") {
    return AnswerFailure(state,
                         std::string(operation) + " : " + before + "[" + std::to_string(id) + "]" + after);
}

// tab x 10 + sub-tab, wrapping like the 32-bit arithmetic of the format.
int32_t TabKey(int32_t tab, int32_t subTab) {
    // The product is formed in 64 bits because a signed 32-bit overflow would be undefined; the
    // cast then wraps it. Tab 3 with sub-tab 2 gives 32. Keys are unique only while the sub-tab
    // stays within 0 to 9: tab 1 with sub-tab 12 would give 22, the key of tab 2 with sub-tab 2.
    return static_cast<int32_t>(static_cast<int64_t>(tab) * CAchievementMgr::kTabUnit + subTab);
}

// Each check answers the text of the first argument that is not as required.
struct ArgumentCheck {
    bool number;  // else a text
    const char* failure;
};

// Walks the checks in step with the script's arguments, so the list must hold one check per
// argument in call order. `failure` is written only when the result is false.
bool CheckArguments(const DataScriptArgs& args, std::initializer_list<ArgumentCheck> checks,
                    const char*& failure) {
    // Lua numbers its arguments from 1.
    int argument = 1;
    for (const ArgumentCheck& check : checks) {
        const bool ok = check.number ? args.IsNumber(argument) : args.IsString(argument);
        if (!ok) {
            failure = check.failure;
            return false;
        }
        ++argument;
    }
    return true;
}

}  // namespace

bool CAchievementMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CAchievementMgr();
    // The instance is already published while the script runs, so a failed load has to go through
    // DestroyInstance, which drops the records inserted so far and resets the pointer. Without
    // that a later CreateInstance would be refused.
    if (s_instance->LoadScript()) return true;
    DestroyInstance();
    return false;
}

void CAchievementMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CAchievementMgr::LoadScript() {
    return RunDataScript({kScriptName}, kAchievementNatives, this, "CAchievementMgr", MainResultCheck::kErrorColon);
}

// The pointer refers into the map itself. Later insertions leave it valid, since map nodes don't
// move, but it ends with the record or the manager.
const AchieveInfo* CAchievementMgr::Find(int32_t id) const {
    const auto found = m_infos.find(id);
    return found != m_infos.end() ? &found->second : nullptr;
}

bool CAchievementMgr::GetAchieveInfo(AchieveInfo& out, int32_t id) const {
    const AchieveInfo* info = Find(id);
    if (info == nullptr) return false;
    out = *info;
    return true;
}

std::string CAchievementMgr::GetAchieveText2(int32_t id) const {
    const AchieveInfo* info = Find(id);
    return info != nullptr ? info->text2 : std::string();
}

std::string CAchievementMgr::GetAchieveIconName(int32_t id) const {
    const AchieveInfo* info = Find(id);
    return info != nullptr ? info->iconName : std::string();
}

// The -1 keeps an unknown id apart from a known achievement worth 0 points.
int32_t CAchievementMgr::GetAchievePoints(int32_t id) const {
    const AchieveInfo* info = Find(id);
    return info != nullptr ? info->points : -1;
}

// Here -1 has two sources: no record for the id, or a record whose title reward was never set,
// because the field itself starts at -1.
int32_t CAchievementMgr::GetAchieveRewardTitle(int32_t id) const {
    const AchieveInfo* info = Find(id);
    return info != nullptr ? info->rewardTitle : -1;
}

bool CAchievementMgr::HasAchieveReward(int32_t id) const {
    const AchieveInfo* info = Find(id);
    // Reward fields start at -1, so only values above 0 count as a reward; a 0 set by the script
    // counts as none.
    return info != nullptr && (info->rewardItem > 0 || info->rewardBuff > 0 || info->rewardTitle > 0);
}

// The map's index operator adds an empty list for a key not seen before, which is why this and its
// callers are not const. The collected pointers survive those insertions because map nodes keep
// their address.
std::vector<const std::vector<int32_t>*> CAchievementMgr::SelectLists(int32_t tab, int32_t subTab) {
    std::vector<const std::vector<int32_t>*> lists;
    if (subTab != -1) {
        lists.push_back(&m_tabs[TabKey(tab, subTab)]);
        return lists;
    }
    // Tab 3 selects keys 30 to 39, in ascending sub-tab order.
    for (int32_t sub = 0; sub < kTabUnit; ++sub) lists.push_back(&m_tabs[TabKey(tab, sub)]);
    return lists;
}

bool CAchievementMgr::GetAchieveList(std::map<int32_t, AchieveInfo>& out, int32_t tab, int32_t subTab) {
    out.clear();
    for (const std::vector<int32_t>* list : SelectLists(tab, subTab)) {
        for (int32_t id : *list) {
            // An id may be filed under several sub-tabs, since filing checks one list at a time.
            // With sub-tab -1 such an id ends the copy here, and `out` keeps what was gathered
            // before it.
            if (out.count(id) != 0) return false;
            // An id filed without a record gets a default one in the catalogue at this point.
            out.emplace(id, m_infos[id]);
        }
    }
    return true;
}

// For tab 0 the sub-tab is ignored and the records are counted, filed or not. Other tabs count
// list entries, so an id filed under two selected sub-tabs counts twice.
int32_t CAchievementMgr::GetAchieveCount(int32_t tab, int32_t subTab) {
    if (tab == 0) return static_cast<int32_t>(m_infos.size());
    size_t count = 0;
    for (const std::vector<int32_t>* list : SelectLists(tab, subTab)) count += list->size();
    return static_cast<int32_t>(count);
}

// Selects exactly as GetAchieveCount does, including its tab 0 case and repeated ids, so the two
// results can be set against each other as done and total.
int32_t CAchievementMgr::GetCompletedCount(int32_t tab, int32_t subTab) {
    const CClientState& state = GetClientState();
    const auto completed = [&state](int32_t id) {
        return state.GetAchievementInfo(id).m_achieved == kCompletedState;
    };
    int32_t count = 0;
    if (tab == 0) {
        for (const auto& [id, info] : m_infos) count += completed(id) ? 1 : 0;
        return count;
    }
    for (const std::vector<int32_t>* list : SelectLists(tab, subTab)) {
        for (int32_t id : *list) count += completed(id) ? 1 : 0;
    }
    return count;
}

// Searches each list in turn, and the outputs stay untouched when no list holds the id. Empty
// lists left behind by SelectLists don't affect the result.
bool CAchievementMgr::FindAchieveTab(int32_t id, int32_t& tab, int32_t& subTab) const {
    for (const auto& [key, list] : m_tabs) {
        if (std::find(list.begin(), list.end(), id) == list.end()) continue;
        // Reverses TabKey: key 32 gives tab 3 and sub-tab 2.
        tab = key / kTabUnit;
        subTab = key % kTabUnit;
        return true;
    }
    return false;
}

// (id, name, text2, text3, points)
int CAchievementMgr::InsertAchieveInfo(lua_State* state) {
    const DataScriptArgs args(state, 5);
    const char* failure = nullptr;
    if (!CheckArguments(args,
                        {{true, "argment 1nd is must number"},
                         {false, "argment 2th is must string"},
                         {false, "argment 3th is must string"},
                         {false, "argment 4th is must string"},
                         {true, "argment 5th is must number"}},
                        failure)) {
        return AnswerFailure(state, failure);
    }
    const int32_t id = args.Integer(1);
    CAchievementMgr& manager = DataScriptOwner<CAchievementMgr>(state);
    // This test must come before the index operator below, which would return the existing record
    // and let its texts be overwritten.
    if (manager.m_infos.count(id) != 0)
        return Refuse(state, "InsertAchieveInfo", "duplicate achievement info ", id);
    AchieveInfo& info = manager.m_infos[id];
    info.name = args.Text(2);
    info.text2 = args.Text(3);
    info.text3 = args.Text(4);
    info.points = args.Integer(5);
    return AnswerGood(state);
}

// (id, text, targetCount, value2)
int CAchievementMgr::InsertAchieveResource(lua_State* state) {
    const DataScriptArgs args(state, 4);
    const char* failure = nullptr;
    if (!CheckArguments(args,
                        {{true, "argment 1th is must number"},
                         {false, "argment 2th is must string"},
                         {true, "argment 3th is must number"},
                         {true, "argment 4th is must number"}},
                        failure)) {
        return AnswerFailure(state, failure);
    }
    const int32_t id = args.Integer(1);
    CAchievementMgr& manager = DataScriptOwner<CAchievementMgr>(state);
    const auto found = manager.m_infos.find(id);
    if (found == manager.m_infos.end())
        return Refuse(state, "InsertAchieveResource", "achievement info ", id, " cannot be find");
    AchieveResource resource{args.Text(2), args.Integer(3), args.Integer(4)};
    std::vector<AchieveResource>& resources = found->second.resources;
    // The text identifies an objective within its achievement; two objectives with the same counts
    // but different texts are both accepted.
    const bool present = std::any_of(resources.begin(), resources.end(), [&](const AchieveResource& entry) {
        return entry.text == resource.text;
    });
    if (present) {
        return Refuse(state, "InsertAchieveResource", "achievement info ", id,
                      " - resource info already exist");
    }
    resources.push_back(std::move(resource));
    return AnswerGood(state);
}

// (id, reward id) into one of the three reward fields.
int CAchievementMgr::SetReward(lua_State* state, const char* operation, int32_t AchieveInfo::*field) {
    const DataScriptArgs args(state, 2);
    const char* failure = nullptr;
    if (!CheckArguments(args, {{true, "argment 1th is must number"}, {true, "argment 2th is must number"}},
                        failure)) {
        return AnswerFailure(state, failure);
    }
    const int32_t id = args.Integer(1);
    CAchievementMgr& manager = DataScriptOwner<CAchievementMgr>(state);
    const auto found = manager.m_infos.find(id);
    if (found == manager.m_infos.end())
        return Refuse(state, operation, "achievement info ", id, " cannot be find");
    found->second.*field = args.Integer(2);
    return AnswerGood(state);
}

int CAchievementMgr::InsertAchieveRewardItem(lua_State* state) {
    return SetReward(state, "InsertAchieveRewardItem", &AchieveInfo::rewardItem);
}

int CAchievementMgr::InsertAchieveRewardTitle(lua_State* state) {
    return SetReward(state, "InsertAchieveRewardTitle", &AchieveInfo::rewardTitle);
}

int CAchievementMgr::InsertAchieveRewardBuff(lua_State* state) {
    return SetReward(state, "InsertAchieveRewardBuff", &AchieveInfo::rewardBuff);
}

// (id, uiType, iconName)
int CAchievementMgr::InsertAchieveUIType(lua_State* state) {
    const DataScriptArgs args(state, 3);
    const char* failure = nullptr;
    if (!CheckArguments(args,
                        {{true, "argment 1th is must number"},
                         {true, "argment 2th is must number"},
                         {false, "argment 3th is must string"}},
                        failure)) {
        return AnswerFailure(state, failure);
    }
    const int32_t id = args.Integer(1);
    CAchievementMgr& manager = DataScriptOwner<CAchievementMgr>(state);
    const auto found = manager.m_infos.find(id);
    if (found == manager.m_infos.end())
        return Refuse(state, "InsertAchieveUIType", "achievement info ", id, " cannot be find");
    found->second.uiType = args.Integer(2);
    found->second.iconName = args.Text(3);
    return AnswerGood(state);
}

// (id, tab, subTab); the achievement need not exist.
int CAchievementMgr::SetAchieveIDByTab(lua_State* state) {
    const DataScriptArgs args(state, 3);
    const char* failure = nullptr;
    if (!CheckArguments(args,
                        {{true, "argment 1nd is must number"},
                         {true, "argment 2th is must number"},
                         {true, "argment 3th is must number"}},
                        failure)) {
        return AnswerFailure(state, failure);
    }
    const int32_t id = args.Integer(1);
    // Indexing creates the list on the first id filed under this key. The duplicate test below
    // covers this list alone, so the same id can still be filed under another tab or sub-tab.
    std::vector<int32_t>& list =
        DataScriptOwner<CAchievementMgr>(state).m_tabs[TabKey(args.Integer(2), args.Integer(3))];
    if (std::find(list.begin(), list.end(), id) != list.end())
        return Refuse(state, "SetAchieveTab", "duplicate achievement tab number info ", id);
    list.push_back(id);
    return AnswerGood(state);
}
