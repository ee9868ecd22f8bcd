#pragma once

#include <cstdint>
#include <map>
#include <memory>

struct lua_State;

// The daily attendance event of the data script "System/CheckAttendance.lub":
// its first and last day and the reward of each attendance day. Filled once
// while the client state is built; the attendance window reads it.
class CCheckAttendanceMgr {
public:
    static constexpr const char* kScriptName = "System/CheckAttendance.lub";

    class lcReward {
    public:
        lcReward(int32_t item, int32_t amount) : itemId(item), count(amount) {}
        virtual ~lcReward() = default;

        int32_t itemId;  // never 0
        int32_t count;   // above 0
    };

    // Creates the manager and loads its script. False when one exists, and
    // when the script did not load (no manager is left then).
    static bool CreateInstance();
    static void DestroyInstance();
    static CCheckAttendanceMgr* GetInstance() { return s_instance; }

    virtual ~CCheckAttendanceMgr() = default;

    // Runs the data script; false after a box captioned "CCheckAttendanceMgr".
    bool LoadScript();

    struct Reward {
        int32_t itemId = 0;
        int32_t count = 0;
    };
    // The reward of an attendance day (counted from 1); {0, 0} when none.
    Reward GetAttendanceReward(int32_t day) const;
    int32_t GetRewardDayCount() const { return static_cast<int32_t>(m_rewards.size()); }

    // The natives of the data script.
    static int InsertCheckAttendanceConfig(lua_State* state);
    static int InsertCheckAttendanceReward(lua_State* state);

    // The event's first and last day as YYYYMMDD; 0 until the script sets them.
    int32_t startDate = 0;
    int32_t endDate = 0;

private:
    CCheckAttendanceMgr() = default;

    inline static CCheckAttendanceMgr* s_instance = nullptr;

    std::map<int32_t, std::unique_ptr<lcReward>> m_rewards;
};
