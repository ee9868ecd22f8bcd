/*
 * Plays one action of a world sprite in a loop. SetSprite loads the resources and starts the
 * action; OnProcess then derives the frame from the time since that start, and Render draws it.
 */
#include "ui/windows/feature1/CIcon.h"

#include <algorithm>

#include "resource/CActRes.h"

namespace {

constexpr int32_t kIconAction = 0;
constexpr int32_t kIconActionValue = 10;
constexpr float kIconMillisecondsPerUnit = 24.0f;

}  // namespace

CIcon::CIcon() = default;

CIcon::~CIcon() = default;

int32_t CIcon::FrameAt(uint32_t elapsedMs, float frameDelay, int32_t frameCount) {
    const int32_t count = std::max(frameCount, 1);
    const float delay = frameDelay > 0.0f ? frameDelay : 1.0f;
    // With a delay of 4 and 500 ms elapsed, 500 / 24 / 4 gives frame 5; a sprite of 4 frames wraps
    // that to frame 1.
    const auto frame = static_cast<int64_t>(static_cast<float>(elapsedMs) / kIconMillisecondsPerUnit / delay);
    return static_cast<int32_t>(frame % count);
}

bool CIcon::OnProcess() {
    m_curAction = m_baseAction;
    const int32_t count = GetActRes() != nullptr ? GetActRes()->GetMotionCount(m_curAction) : 1;
    const uint32_t elapsed = GetObjectTime() - m_actionStartTime;
    m_curFrame = FrameAt(elapsed, m_motionSpeed, count);
    return true;
}

intptr_t CIcon::SendMsg(CGameObject* /*sender*/, int32_t /*message*/, intptr_t /*value1*/, intptr_t /*value2*/,
                        intptr_t /*value3*/, intptr_t /*value4*/) {
    return 0;
}

void CIcon::Render(const C3dMatrix& viewMatrix) { DrawSprite(viewMatrix, false); }

void CIcon::RegisterPickRect(const LayerDrawParam& /*bounds*/, float screenX, float screenY) {
    // Only the screen position is kept; the bounds are dropped, so no pick area is recorded here.
    SetScreenPos(screenX, screenY);
}

void CIcon::SetSprite(const std::string& name) {
    // Without a "." find returns npos and substr keeps the whole name.
    const std::string base = name.substr(0, name.find('.'));
    SetSprRes((base + ".spr").c_str());
    SetActRes((base + ".act").c_str());
    SetAction(kIconAction, kIconActionValue, 0);
}
