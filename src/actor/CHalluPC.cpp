/*
 * Both classes take the source character's look once, in the constructor, and also build a
 * CopySource from it. OnProcess uses that source every frame to follow the shrink pulse before it
 * moves the alpha, and returns the step's result. Messages go to the shared copy handler first and
 * reach CPc only when it declines them.
 */
#include "actor/CHalluPC.h"

#include "actor/FuncRenderBodyLayer.h"

namespace {

constexpr int32_t kIllusionLayerFlag = 0;
constexpr int32_t kRedCopyLayerFlag = 1;
constexpr hallu_copy::CopyMessageTint kRedTint{true, 255, 55, 55};

void ClearWornItems(CPc& copy) {
    copy.m_robe = 0;
    copy.m_headgearBottom = 0;
    copy.m_headgearTop = 0;
    copy.m_headgearMid = 0;
}

}  // namespace

// ---- CHalluPC ----

CHalluPC::CHalluPC(CPc& source) : m_source(source) {
    hallu_copy::CopyCharacter(*this, source);
    m_isIllusion = 1;
    SetCostume(source.m_costume, 1);
    // Must come after CopyCharacter, or the copy could bring the worn items back.
    ClearWornItems(*this);
}

bool CHalluPC::OnProcess() {
    hallu_copy::FollowShrinkPulse(*this, m_source);
    return hallu_copy::IllusionTimerStep(*this, m_frameCount, m_alphaStep);
}

intptr_t CHalluPC::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                           intptr_t value3, intptr_t value4) {
    if (hallu_copy::HandleCopyMessage(*this, message, value1, value2, value3, m_msgValue, m_alphaStep, {})) {
        return 0;
    }
    return CPc::SendMsg(sender, message, value1, value2, value3, value4);
}

void CHalluPC::Render(const C3dMatrix& viewMatrix) {
    hallu_copy::RenderCharacterCopy(*this, viewMatrix, kIllusionLayerFlag);
}

// ---- CHalluPC2 ----

CHalluPC2::CHalluPC2(CPc& source) : m_source(source) {
    hallu_copy::CopyCharacter(*this, source);
    ClearWornItems(*this);
}

bool CHalluPC2::OnProcess() {
    hallu_copy::FollowShrinkPulse(*this, m_source);
    // The count is not handed to FadeStep, so this copy has no opaque wait, while CHalluPC passes
    // its count to the timer step.
    ++m_frameCount;
    return hallu_copy::FadeStep(*this, m_alphaStep);
}

intptr_t CHalluPC2::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                            intptr_t value3, intptr_t value4) {
    if (hallu_copy::HandleCopyMessage(*this, message, value1, value2, value3, m_msgValue, m_alphaStep,
                                      kRedTint)) {
        return 0;
    }
    return CPc::SendMsg(sender, message, value1, value2, value3, value4);
}

void CHalluPC2::Render(const C3dMatrix& viewMatrix) {
    // A copy hidden by its effect state leaves before UpdateScreenPos, whereas one that is merely
    // not visible or not shown still has its screen position refreshed below.
    if (hallu_copy::IsHiddenByEffectState(m_effectState)) return;
    if (m_visible == 0 || m_shown == 0) {
        UpdateScreenPos(viewMatrix);
        return;
    }
    FuncRenderBodyLayer layers(this);
    layers.DrawLayers(viewMatrix, 1, static_cast<int8_t>(kRedCopyLayerFlag));
}
