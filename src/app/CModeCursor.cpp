// The animated mouse cursor of the modes.

#include "app/CMode.h"
#include "framework/CMouse.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int kMsgCursorType = 15;
constexpr int kMsgCursorFrame = 16;
constexpr uint32_t kCursorTickMs = 24;
// The top byte is the alpha: 0xFA is 250 of 255, slightly see-through.
constexpr uint32_t kCursorColour = 0xFAFFFFFF;

// Ticks (24 ms) per motion of a cursor type.
uint32_t CursorDelay(int cursorType) {
    // With ticks of 24 ms, type 5 holds a motion for 480 ms, type 9 for 24 ms and the default for
    // 96 ms.
    switch (cursorType) {
        case 5:
            return 20;
        case 7:
            return 10;
        case 9:
            return 1;
        case 10:
            return 6;
        case 11:
            return 3;
        case 13:
            return 2;
        default:
            return 4;
    }
}

// The motion of a cursor that plays once and then holds its last motion.
int PlayOnceFrame(uint32_t steps, int motionCount) {
    const auto count = static_cast<uint32_t>(motionCount);
    // With 4 motions, steps 0 to 3 give motions 0 to 3 and later steps give 3. The count must be
    // above zero, which DrawCursor tests first.
    if (steps / count >= 1) return motionCount - 1;
    return static_cast<int>(steps % count);
}

}  // namespace

void CMode::SetCursor(int cursorType) {
    // Asking again for the current type must not restart its animation.
    if (cursorType == m_cursorActNum) return;
    m_cursorActNum = cursorType;
    m_cursorMotNum = 0;
    m_cursorStartTime = platform::GetClock().TimeGetTime();
    g_windowMgr.SendMsg(kMsgCursorType, nullptr, cursorType);
}

CActRes* CMode::CursorActions() {
    // A failed load, or a resource of another type, is remembered so that the cache is not asked
    // again at each draw.
    if (m_cursorActionsMissing) return nullptr;
    auto* act = dynamic_cast<CActRes*>(CResourceCache::GetInstance().GetRes("cursors.act"));
    m_cursorActionsMissing = act == nullptr;
    return act;
}

CSprRes* CMode::CursorSprites() {
    if (m_cursorSpritesMissing) return nullptr;
    auto* spr = dynamic_cast<CSprRes*>(CResourceCache::GetInstance().GetRes("cursors.spr"));
    m_cursorSpritesMissing = spr == nullptr;
    return spr;
}

void CMode::DrawCursor() {
    CActRes* act = CursorActions();
    CSprRes* spr = CursorSprites();
    const uint32_t now = platform::GetClock().TimeGetTime();
    // Whole divisions: 250 ms give 10 ticks, and at 4 ticks a motion that is step 2.
    const uint32_t steps = (now - m_cursorStartTime) / kCursorTickMs / CursorDelay(m_cursorActNum);
    const int motionCount = act != nullptr ? act->GetMotionCount(m_cursorActNum) : 0;
    if (motionCount <= 0) {
        // A missing file or action has no motion to show.
        m_cursorMotNum = 0;
    } else if (m_cursorActNum == 1) {
        m_cursorMotNum = PlayOnceFrame(steps, motionCount);
    } else if (m_cursorActNum == 2 || m_cursorActNum == 9) {
        // Types 2 and 9 play while the left button is held. While it is up the start time moves
        // along, so the next press begins at motion 0.
        if (g_mouse.GetLBtn() != BTN_UP) {
            m_cursorMotNum = PlayOnceFrame(steps, motionCount);
        } else {
            m_cursorStartTime = now;
            m_cursorMotNum = 0;
        }
    } else {
        // The other types loop: step 6 of 4 motions shows motion 2.
        m_cursorMotNum = static_cast<int>(steps % static_cast<uint32_t>(motionCount));
    }
    g_windowMgr.SendMsg(kMsgCursorFrame, nullptr, m_cursorMotNum);
    // The fraction is cut off after the offset is added, so the cursor moves by whole pixels.
    const auto x = static_cast<int>(static_cast<float>(g_mouse.GetXPos()) + m_cursorOffsetX);
    const auto y = static_cast<int>(static_cast<float>(g_mouse.GetYPos()) + m_cursorOffsetY);
    DrawScreenSprite(static_cast<float>(x), static_cast<float>(y), act, spr, m_cursorActNum, m_cursorMotNum,
                     1.0f, 0, kCursorColour, kScreenDrawFlags);
}
