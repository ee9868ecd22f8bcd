#pragma once

#include <array>
#include <cstddef>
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
    // The states of one kind: numbers below Size in a flat array (every
    // named state and most unnamed ones), any other number in a map. A
    // frame sets thousands of states, so the common ones must not search.
    template <size_t Size>
    class StateValues {
    public:
        void Clear();
        bool Store(uint32_t state, uint32_t value);
        uint32_t Find(uint32_t state) const;

    private:
        std::array<uint32_t, Size> m_values{};
        std::map<uint32_t, uint32_t> m_others;
    };

    // Render state numbers run to 255 on the devices of the game's era;
    // texture stage state numbers to 31.
    static constexpr size_t kRenderStateSlots = 256;
    static constexpr size_t kStageStateSlots = 32;

    StateValues<kRenderStateSlots> m_renderStates;
    std::array<StateValues<kStageStateSlots>, kStageCount> m_stageStates;
};

}  // namespace platform
