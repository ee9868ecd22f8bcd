#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// One status running on the player.
struct PlayerStatusRecord {
    int32_t type = 0;
    // Game clock (ms) at which the status ends; PlayerStatusList::kNoEndTime
    // for a status without end.
    uint32_t endTime = 0;
    // Meaningful for the statuses that carry a value (339, 363-367, 895,
    // 1149, 1152); the value of the status change for the others.
    int32_t value = 0;
    int32_t totalTime = 0;      // ms
    int32_t remainingTime = 0;  // ms left when the status began
};

// The player's running statuses in the order they began. The status packets
// add and remove records; the status icons, the player's own character and
// the client state read them. A status type may stand more than once (type
// 895 once per value, and the toggled statuses 40 and 42).
class PlayerStatusList {
public:
    // The end time of a status without end.
    static constexpr uint32_t kNoEndTime = 999999;

    const std::vector<PlayerStatusRecord>& GetRecords() const { return m_records; }
    bool Contains(int32_t type) const {
        return std::any_of(m_records.begin(), m_records.end(),
                           [type](const PlayerStatusRecord& record) { return record.type == type; });
    }
    // The value of the first record of the type; 0 when there is none.
    int32_t GetValue(int32_t type) const {
        const auto found =
            std::find_if(m_records.begin(), m_records.end(),
                         [type](const PlayerStatusRecord& record) { return record.type == type; });
        return found != m_records.end() ? found->value : 0;
    }

    void Append(const PlayerStatusRecord& record) { m_records.push_back(record); }
    // Removes every record of the type; answers how many went.
    int32_t RemoveType(int32_t type) {
        return RemoveIf([type](const PlayerStatusRecord& record) { return record.type == type; });
    }
    // Removes every record of the type that holds the value; answers how many went.
    int32_t RemoveTypeWithValue(int32_t type, int32_t value) {
        return RemoveIf([type, value](const PlayerStatusRecord& record) {
            return record.type == type && record.value == value;
        });
    }
    // Removes every record whose type lies in first..last.
    void RemoveTypeRange(int32_t first, int32_t last) {
        RemoveIf([first, last](const PlayerStatusRecord& record) {
            return record.type >= first && record.type <= last;
        });
    }
    // Removes the first record that `matches`; false when none does.
    template <typename Matches>
    bool RemoveFirstIf(Matches matches) {
        const auto found = std::find_if(m_records.begin(), m_records.end(), matches);
        if (found == m_records.end()) return false;
        m_records.erase(found);
        return true;
    }
    void Clear() { m_records.clear(); }

private:
    template <typename Matches>
    int32_t RemoveIf(Matches matches) {
        const auto kept = std::remove_if(m_records.begin(), m_records.end(), matches);
        const auto removed = static_cast<int32_t>(m_records.end() - kept);
        m_records.erase(kept, m_records.end());
        return removed;
    }

    std::vector<PlayerStatusRecord> m_records;
};
