/*
 * Plays the taming slot machine and closes it once it has stood still long enough. OnProcess asks
 * for a redraw on each pass, and OnDraw advances the counter from which CurrentFrame is derived,
 * so the animation runs at the pace of the redraws. A click sets a first target frame and sends
 * the request; the answer then replaces the target and the speed.
 */
#include "ui/windows/basic/UIPetTamingDeceiveWnd.h"

#include "3dlib/CDCBitmap.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "ui/UIGameModeLink.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/SpriteLayers.h"

namespace {

constexpr const char* kTamingSlotMachine = "SlotMachine";
constexpr int32_t kTamingClickAction = 1;
constexpr uint32_t kTamingSeeThrough = 0xFFFF00FF;

// The result turns negative once the clock passes 2^31 ms, so two times may only be compared
// through their unsigned difference.
int32_t TamingNowMs() { return static_cast<int32_t>(platform::GetClock().TimeGetTime()); }

}  // namespace

UIPetTamingDeceiveWnd::UIPetTamingDeceiveWnd() = default;

UIPetTamingDeceiveWnd::~UIPetTamingDeceiveWnd() = default;

void UIPetTamingDeceiveWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

void UIPetTamingDeceiveWnd::OnProcess() {
    // Without its pictures the machine would stay, invisible and never
    // stopping, with no button to close it: it goes at once.
    if (!LoadSpriteWithAction(kTamingSlotMachine).IsLoaded()) {
        g_windowMgr.DeleteWindow(kWindowId);
        return;
    }
    Invalidate();
    if (CurrentFrame() != m_targetFrame) return;
    const bool slowEnough = m_frameDivisor <= m_slowDownLimit;
    if (m_stopTime == kNone) {
        if (slowEnough) m_stopTime = TamingNowMs();
        return;
    }
    // Unsigned difference: the millisecond clock wraps.
    const uint32_t standing = static_cast<uint32_t>(TamingNowMs()) - static_cast<uint32_t>(m_stopTime);
    // A start at 0xFFFFFF00 and a present time of 0x100 give 512 ms, so the window would stay for
    // now.
    if (slowEnough && standing >= kCloseDelayMs) g_windowMgr.DeleteWindow(kWindowId);
}

void UIPetTamingDeceiveWnd::OnDraw() {
    // Around the machine the window is see-through.
    ClearDC(kTamingSeeThrough);
    const SpriteWithAction files = LoadSpriteWithAction(kTamingSlotMachine);
    CDCBitmap* surface = GetSurface();
    if (files.IsLoaded() && surface != nullptr) {
        // Layer offsets count from the middle of the window.
        for (const CSprClip& layer : files.action->GetMotion(m_action, CurrentFrame()).clips)
            DrawSpriteLayer(*surface, *files.sprite, layer, true, 0, 0, m_width, m_height,
                            m_width / 2 + layer.x, m_height / 2 + layer.y);
    }
    const int32_t frame = CurrentFrame();
    // The counter rests only on the target frame with the divisor within the limit. With target 3
    // and both at 7, a counter coming from below stops at 21, as 21 / 7 is 3.
    if (frame != m_targetFrame || m_slowDownLimit < m_frameDivisor) ++m_counter;
    if (!files.IsLoaded()) return;
    if (frame >= files.action->GetMotionCount(m_action)) {
        m_counter = 0;
        // Each round after the click shows every frame for one more redraw; before it the speed
        // stays the same.
        if (m_targetFrame != kNone) ++m_frameDivisor;
    }
}

void UIPetTamingDeceiveWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (CReplayMgr::GetInstance().IsInterfaceLocked() || m_clicked) return;
    m_action = kTamingClickAction;
    // This target holds only until the answer brings the real one.
    m_targetFrame = kClickTargetFrame;
    m_clicked = true;
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(kModeMsgTamingRequest, m_requestValue);
}

intptr_t UIPetTamingDeceiveWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message != kMsgTaming) return 0;
    if (a1 == 0) {
        // This value has to arrive before the click, which sends whatever is stored, 0 by default.
        m_requestValue = static_cast<int32_t>(a2);
    } else {
        m_targetFrame = static_cast<int32_t>(a2);
        // The counter is kept, so the shown frame jumps: a counter of 14 goes from frame 14 at
        // divisor 1 to frame 2.
        m_frameDivisor = kAnswerDivisor;
        m_slowDownLimit = kAnswerDivisor;
    }
    return 0;
}
