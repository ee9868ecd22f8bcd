#include "actor/CCorpse.h"

#include <algorithm>

#include "resource/CActRes.h"

CCorpse::CCorpse() {
    m_visible = 1;
    m_lyingDepth = 1;
    m_actionStartTime = GetObjectTime();
}

bool CCorpse::OnProcess() {
    const float t = static_cast<float>(GetObjectTime() - m_actionStartTime) / kAnimationUnitMs;
    m_curAction = GetDirIndex(m_rotation) + m_baseAction;
    const int32_t count = m_actRes != nullptr ? std::max(m_actRes->GetMotionCount(m_curAction), 1) : 1;
    m_curFrame = count - 1;
    // A late frame after a clock jump must not wrap the alpha to opaque.
    SetARGB(std::max(static_cast<int32_t>(kLifetimeUnits - t), 0), -1, -1, -1);
    return t < kLifetimeUnits;
}
