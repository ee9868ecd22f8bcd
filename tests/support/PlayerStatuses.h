#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/CClientState.h"

namespace testkit {

// Replaces the player's statuses with records of these types and values,
// each without end.
inline void SetPlayerStatuses(const std::vector<std::pair<int32_t, int32_t>>& typesAndValues) {
    PlayerStatusList& list = GetClientState().GetPlayerStatusList();
    list.Clear();
    for (const auto& [type, value] : typesAndValues)
        list.Append({.type = type, .endTime = PlayerStatusList::kNoEndTime, .value = value});
}

// Replaces the player's statuses with records of these types, value 0.
inline void SetPlayerStatusTypes(const std::vector<int32_t>& types) {
    std::vector<std::pair<int32_t, int32_t>> typesAndValues;
    for (int32_t type : types) typesAndValues.emplace_back(type, 0);
    SetPlayerStatuses(typesAndValues);
}

// The types of the player's statuses, in list order.
inline std::vector<int32_t> PlayerStatusTypes() {
    std::vector<int32_t> types;
    for (const PlayerStatusRecord& record : GetClientState().GetPlayerStatusList().GetRecords())
        types.push_back(record.type);
    return types;
}

}  // namespace testkit
