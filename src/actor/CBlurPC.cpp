/*
 * Builds a fading copy of a character through the hallu_copy helpers and passes messages they do
 * not handle on to CPc.
 */
#include "actor/CBlurPC.h"

namespace {

constexpr int32_t kAfterImageLayerFlag = 2;

}  // namespace

CBlurPC::CBlurPC(CPc& source) : m_source(source) {
    hallu_copy::CopyCharacter(*this, source);
    // Cleared after the copy, so the after-image has no robe or headgear whatever CopyCharacter
    // stored.
    m_robe = 0;
    m_headgearBottom = 0;
    m_headgearTop = 0;
    m_headgearMid = 0;
}

bool CBlurPC::OnProcess() {
    hallu_copy::FollowShrinkPulse(*this, m_source);
    return hallu_copy::FadeStep(*this, m_alphaStep);
}

intptr_t CBlurPC::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                          intptr_t value3, intptr_t value4) {
    if (hallu_copy::HandleCopyMessage(*this, message, value1, value2, value3, m_msgValue, m_alphaStep, {})) {
        return 0;
    }
    return CPc::SendMsg(sender, message, value1, value2, value3, value4);
}

void CBlurPC::Render(const C3dMatrix& viewMatrix) {
    hallu_copy::RenderCharacterCopy(*this, viewMatrix, kAfterImageLayerFlag);
}
