#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The achievement table; the game data managers add its records.
class CAchievementMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CAchievementMgr* GetInstance() { return s_instance; }

    // Reads the manager's data; its own subsystem adds the reading.
    bool LoadFile() { return true; }

private:
    static CAchievementMgr* s_instance;

    // ---- Achievement records (stand-in: the records are set directly; the
    // game data managers read them from the achievement file) ----
public:
    struct Objective {
        std::string name;
        int32_t target = 0;
    };
    struct ACHIEVE_INFO {
        std::string title;
        int32_t kind = 0;  // 0: done once, 1: counted up to each objective's target
        std::vector<Objective> objectives;
    };

    // Copies the record of the achievement into `out`; false when absent.
    bool GetAchieveInfo(ACHIEVE_INFO& out, int32_t achievementId) const {
        const auto found = m_infos.find(achievementId);
        if (found == m_infos.end()) return false;
        out = found->second;
        return true;
    }
    // The id under which the achievement is tracked; -1 when it cannot be tracked.
    int32_t GetTrackableId(int32_t achievementId) const {
        const auto found = m_trackableIds.find(achievementId);
        return found != m_trackableIds.end() ? found->second : -1;
    }

    std::map<int32_t, ACHIEVE_INFO> m_infos;
    std::map<int32_t, int32_t> m_trackableIds;
    // ---- end of the achievement records ----
};
