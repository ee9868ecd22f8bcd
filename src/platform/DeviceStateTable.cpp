#include "platform/DeviceStateTable.h"

#include <bit>

namespace platform {

namespace {

uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }

uint32_t Key(RenderState state) { return static_cast<uint32_t>(state); }
uint32_t Key(StageState state) { return static_cast<uint32_t>(state); }

}  // namespace

DeviceStateTable::DeviceStateTable() { Reset(); }

void DeviceStateTable::Reset() {
    m_renderStates = {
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
    for (int32_t stage = 0; stage < kStageCount; ++stage) {
        const bool first = stage == 0;
        m_stageStates[stage] = {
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
    }
}

bool DeviceStateTable::SetRenderState(RenderState state, uint32_t value) {
    return Store(m_renderStates, Key(state), value);
}

uint32_t DeviceStateTable::GetRenderState(RenderState state) const {
    return Find(m_renderStates, Key(state));
}

bool DeviceStateTable::SetStageState(int32_t stage, StageState state, uint32_t value) {
    if (stage < 0 || stage >= kStageCount) return false;
    std::map<uint32_t, uint32_t>& states = m_stageStates[stage];
    bool changed = Store(states, Key(state), value);
    if (state == StageState::Address) {
        // Not short-circuited: both halves must be stored.
        const bool changedU = Store(states, Key(StageState::AddressU), value);
        const bool changedV = Store(states, Key(StageState::AddressV), value);
        changed = changed || changedU || changedV;
    }
    return changed;
}

uint32_t DeviceStateTable::GetStageState(int32_t stage, StageState state) const {
    if (stage < 0 || stage >= kStageCount) return 0;
    return Find(m_stageStates[stage], Key(state));
}

bool DeviceStateTable::Store(std::map<uint32_t, uint32_t>& states, uint32_t state, uint32_t value) {
    const auto found = states.find(state);
    if (found != states.end()) {
        const bool changed = found->second != value;
        found->second = value;
        return changed;
    }
    states.emplace(state, value);
    return value != 0;
}

uint32_t DeviceStateTable::Find(const std::map<uint32_t, uint32_t>& states, uint32_t state) {
    const auto found = states.find(state);
    return found == states.end() ? 0 : found->second;
}

}  // namespace platform
