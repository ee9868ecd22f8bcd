/*
 * Keeps a device's render states and texture stage states as plain 32-bit values and tells callers
 * whether a set call changed anything. Each kind of state lives in a StateValues, which uses the
 * state's number as an array index and falls back to a map for numbers beyond the array. Reset,
 * which the constructor also runs, clears these stores and then writes the start values through
 * the same Store that the setters use.
 */
#include "platform/DeviceStateTable.h"

#include <bit>

namespace platform {

namespace {

// Float states share the 32-bit slots with the integer ones, so they are kept as their bit
// pattern: 1.0f is stored as 0x3F800000.
constexpr uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }

constexpr uint32_t Key(RenderState state) { return static_cast<uint32_t>(state); }
constexpr uint32_t Key(StageState state) { return static_cast<uint32_t>(state); }

struct StartValue {
    uint32_t state;
    uint32_t value;
};

// A state missing from this list starts at 0, because Reset clears the table first.
constexpr StartValue kRenderStarts[] = {
    {Key(RenderState::TexturePerspective), 1},
    {Key(RenderState::ZEnable), 1},
    {Key(RenderState::ZWriteEnable), 1},
    {Key(RenderState::AlphaTestEnable), 0},
    {Key(RenderState::SrcBlend), Blend::One},
    {Key(RenderState::DestBlend), Blend::Zero},
    {Key(RenderState::CullMode), Cull::CounterClockwise},
    {Key(RenderState::ZFunc), Compare::LessEqual},
    {Key(RenderState::AlphaRef), 0},
    {Key(RenderState::AlphaFunc), Compare::Always},
    {Key(RenderState::AlphaBlendEnable), 0},
    {Key(RenderState::FogEnable), 0},
    {Key(RenderState::FogColor), 0},
    {Key(RenderState::FogTableMode), FogMode::None},
    {Key(RenderState::FogStart), FloatBits(0.0f)},
    {Key(RenderState::FogEnd), FloatBits(1.0f)},
    {Key(RenderState::FogDensity), FloatBits(1.0f)},
    {Key(RenderState::ColorKeyEnable), 0},
    {Key(RenderState::RangeFogEnable), 0},
    {Key(RenderState::Lighting), 1},
    {Key(RenderState::Ambient), 0},
    {Key(RenderState::FogVertexMode), FogMode::None},
};

}  // namespace

template <size_t Size>
void DeviceStateTable::StateValues<Size>::Clear() {
    m_values.fill(0);
    m_others.clear();
}

template <size_t Size>
bool DeviceStateTable::StateValues<Size>::Store(uint32_t state, uint32_t value) {
    // A state never set reads as 0, so storing 0 there changes nothing.
    uint32_t* slot = nullptr;
    if (state < Size) {
        slot = &m_values[state];
    } else {
        const auto found = m_others.find(state);
        // The first store of a number outside the array. With 256 slots, storing 0 in state 300
        // adds an entry but returns false; storing 5 next returns true.
        if (found == m_others.end()) {
            m_others.emplace(state, value);
            return value != 0;
        }
        slot = &found->second;
    }
    const bool changed = *slot != value;
    *slot = value;
    return changed;
}

template <size_t Size>
uint32_t DeviceStateTable::StateValues<Size>::Find(uint32_t state) const {
    if (state < Size) return m_values[state];
    // Uses find rather than the index operator, so that reading an unknown state does not add an
    // entry.
    const auto found = m_others.find(state);
    return found == m_others.end() ? 0 : found->second;
}

DeviceStateTable::DeviceStateTable() { Reset(); }

void DeviceStateTable::Reset() {
    m_renderStates.Clear();
    for (const StartValue& start : kRenderStarts) m_renderStates.Store(start.state, start.value);
    for (int32_t stage = 0; stage < kStageCount; ++stage) {
        // Only stage 0 starts switched on; the later stages start with both operations disabled.
        // Each stage starts with the texture coordinate set of its own number.
        const bool first = stage == 0;
        const StartValue stageStarts[] = {
            {Key(StageState::ColorOp), first ? TextureOp::Modulate : TextureOp::Disable},
            {Key(StageState::ColorArg1), TextureArg::Texture},
            {Key(StageState::ColorArg2), TextureArg::Current},
            {Key(StageState::AlphaOp), first ? TextureOp::SelectArg1 : TextureOp::Disable},
            {Key(StageState::AlphaArg1), TextureArg::Texture},
            {Key(StageState::AlphaArg2), TextureArg::Current},
            {Key(StageState::TexCoordIndex), static_cast<uint32_t>(stage)},
            {Key(StageState::Address), TextureAddress::Wrap},
            {Key(StageState::AddressU), TextureAddress::Wrap},
            {Key(StageState::AddressV), TextureAddress::Wrap},
            {Key(StageState::BorderColor), 0},
            {Key(StageState::MagFilter), TextureFilter::Point},
            {Key(StageState::MinFilter), TextureFilter::Point},
            {Key(StageState::MipFilter), TextureFilter::MipNone},
        };
        StateValues<kStageStateSlots>& states = m_stageStates[static_cast<size_t>(stage)];
        // Must precede the loop, or states without a start value would survive a reset.
        states.Clear();
        for (const StartValue& start : stageStarts) states.Store(start.state, start.value);
    }
}

bool DeviceStateTable::SetRenderState(RenderState state, uint32_t value) {
    return m_renderStates.Store(Key(state), value);
}

uint32_t DeviceStateTable::GetRenderState(RenderState state) const {
    return m_renderStates.Find(Key(state));
}

bool DeviceStateTable::SetStageState(int32_t stage, StageState state, uint32_t value) {
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (stage < 0 || stage >= kStageCount) return false;
    StateValues<kStageStateSlots>& states = m_stageStates[static_cast<size_t>(stage)];
    bool changed = states.Store(Key(state), value);
    // AddressU and AddressV can also be set on their own and may differ from Address. Setting
    // Address to the value it already holds can therefore still return true, when one of the two
    // had been changed since.
    if (state == StageState::Address) {
        // Not short-circuited: both halves must be stored.
        const bool changedU = states.Store(Key(StageState::AddressU), value);
        const bool changedV = states.Store(Key(StageState::AddressV), value);
        changed = changed || changedU || changedV;
    }
    return changed;
}

uint32_t DeviceStateTable::GetStageState(int32_t stage, StageState state) const {
    if (stage < 0 || stage >= kStageCount) return 0;
    return m_stageStates[static_cast<size_t>(stage)].Find(Key(state));
}

}  // namespace platform
