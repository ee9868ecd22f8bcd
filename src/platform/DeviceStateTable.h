#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "platform/RenderStates.h"

namespace platform {

// The render states and the texture stage states of a device, starting with
// the values the fixed-function pipeline of the game's era starts with.
// States without a start value (also numbers without a name) are kept too;
// reading a state never set gives 0.
class DeviceStateTable {
public:
    static constexpr int32_t kStageCount = 8;

    DeviceStateTable();

    // Puts every state back to its start value.
    void Reset();

    // Both setters tell whether the stored value changed. Address sets
    // AddressU and AddressV as well. A stage outside 0..7 is ignored (false).
    bool SetRenderState(RenderState state, uint32_t value);
    uint32_t GetRenderState(RenderState state) const;
    bool SetStageState(int32_t stage, StageState state, uint32_t value);
    uint32_t GetStageState(int32_t stage, StageState state) const;

private:
    static bool Store(std::map<uint32_t, uint32_t>& states, uint32_t state, uint32_t value);
    static uint32_t Find(const std::map<uint32_t, uint32_t>& states, uint32_t state);

    std::map<uint32_t, uint32_t> m_renderStates;
    std::array<std::map<uint32_t, uint32_t>, kStageCount> m_stageStates;
};

}  // namespace platform
