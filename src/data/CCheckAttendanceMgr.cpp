/*
 * Loads the attendance event's start and end dates and its reward for each day from a data script,
 * then answers rewards by day. Both natives validate their arguments before touching the manager,
 * so a refused call leaves its data as it was.
 */
#include "data/CCheckAttendanceMgr.h"

#include <lua.hpp>
#include <string>

#include "data/DataScript.h"

namespace {

constexpr LuaNativeFunction kAttendanceNatives[] = {
    {"InsertCheckAttendanceConfig", CCheckAttendanceMgr::InsertCheckAttendanceConfig},
    {"InsertCheckAttendanceReward", CCheckAttendanceMgr::InsertCheckAttendanceReward},
};

}  // namespace

bool CCheckAttendanceMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CCheckAttendanceMgr();
    // The script runs against the new instance, and a failed load deletes it again, so a partly
    // filled reward table is never left in place.
    if (s_instance->LoadScript()) return true;
    DestroyInstance();
    return false;
}

void CCheckAttendanceMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CCheckAttendanceMgr::LoadScript() {
    return RunDataScript({kScriptName}, kAttendanceNatives, this, "CCheckAttendanceMgr", MainResultCheck::kErrorColon);
}

// Returns a copy by value, so the caller holds nothing that belongs to the manager. A day without
// a reward gives a default Reward, with no separate sign that it was absent.
CCheckAttendanceMgr::Reward CCheckAttendanceMgr::GetAttendanceReward(int32_t day) const {
    const auto found = m_rewards.find(day);
    if (found == m_rewards.end()) return Reward{};
    return Reward{found->second->itemId, found->second->count};
}

// (startDate, endDate)
int CCheckAttendanceMgr::InsertCheckAttendanceConfig(lua_State* state) {
    const DataScriptArgs args(state, 2);
    if (!args.IsNumber(1))
        return AnswerFailure(state, "[InsertCheckAttendanceConfig] argument 1st is must number");
    if (!args.IsNumber(2))
        return AnswerFailure(state, "[InsertCheckAttendanceConfig] argument 2nd is must number");
    CCheckAttendanceMgr& manager = DataScriptOwner<CCheckAttendanceMgr>(state);
    // A further config call replaces both dates, unlike rewards, where a second entry for the same
    // day is refused.
    manager.startDate = args.Integer(1);
    manager.endDate = args.Integer(2);
    return AnswerGood(state);
}

// (day, item, count); the item may come as a numeric text.
int CCheckAttendanceMgr::InsertCheckAttendanceReward(lua_State* state) {
    const DataScriptArgs args(state, 3);
    if (!args.IsNumber(1))
        return AnswerFailure(state, "[InsertCheckAttendanceReward] argument 1st is must number");
    if (!args.IsString(2))
        return AnswerFailure(state, "[InsertCheckAttendanceReward] argument 2nd is must string");
    if (!args.IsNumber(3))
        return AnswerFailure(state, "[InsertCheckAttendanceReward] argument 3rd is must number");
    const int32_t day = args.Integer(1);
    const int32_t itemId = args.Integer(2);
    const int32_t count = args.Integer(3);
    // Item id 0 is refused whatever the count, as this test comes before the one on the count.
    if (itemId == 0) return AnswerFailure(state, "[InsertCheckAttendanceReward] Check ItemID : 0");
    // A reward needs at least one item, so 0 and negative counts are refused, with the item id and
    // count in the message.
    if (count <= 0) {
        return AnswerFailure(state, "[InsertCheckAttendanceReward] Check ItemCnt : [" +
                                        std::to_string(itemId) + "] " + std::to_string(count));
    }
    CCheckAttendanceMgr& manager = DataScriptOwner<CCheckAttendanceMgr>(state);
    // Each day holds one reward and the first one stands. The message quotes the item as the
    // script wrote it, not the converted number.
    if (manager.m_rewards.count(day) != 0) {
        return AnswerFailure(
            state, "[InsertCheckAttendanceReward] Check RewardInfo : " + std::to_string(day) + " [" +
                       args.Text(2) + "] " + std::to_string(count));
    }
    // The map owns the reward through the unique pointer, so deleting the manager frees it.
    manager.m_rewards.emplace(day, std::make_unique<lcReward>(itemId, count));
    return AnswerGood(state);
}
