/*
 * Turns mouse events into the button states and a click for the parent. A left press takes the
 * mouse capture, moves switch the face, and a release counts as a click only if the button still
 * holds the capture and the pointer is inside. The handlers change m_state and call Invalidate,
 * leaving the painting to OnDraw. Hovering also shows the tooltip, which for some buttons is first
 * fetched from Lua.
 */
#include "ui/controls/UIButton.h"

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "resource/CBitmapRes.h"
#include "script/CLuaBridge.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

// Parents whose buttons report every hover change: the basic information
// window and its button strip.
constexpr int32_t kBasicInfoWnd = 0;
constexpr int32_t kBasicInfoButtonStrip = 182;
constexpr int32_t kHoverNotice = 256;
// The window whose frame buttons keep their own tooltips.
constexpr int32_t kOwnToolTipWnd = 203;
// Buttons whose click submits the parent's edit texts.
constexpr int32_t kOkButtonId = 169;
constexpr int32_t kSubmitButtonId = 306;
constexpr int32_t kReplayUsableFlag = 3;

constexpr const char* kFaceBitmaps[] = {
    "유저인터페이스\\sml_button_up.bmp",
    "유저인터페이스\\sml_button_act.bmp",
    "유저인터페이스\\sml_button_down.bmp",
};

}  // namespace

UIButton::UIButton() : UIWindow(0) {}

UIButton::~UIButton() = default;

bool UIButton::HoldsCapture() const { return g_windowMgr.GetCapture() == this; }

void UIButton::OnDraw() {
    if (!m_drawDefaultFace) return;
    // The range test protects the index into the three-entry table; state 3 draws no face, only
    // the caption.
    if (m_state >= kStateNormal && m_state <= kStatePressed) {
        DrawBitmap(0, 0, LoadUIBitmap(kFaceBitmaps[m_state]), true);
    }
    DrawTextAt(0, 0, m_caption.c_str(), 0, 0, 12, 0, false, false);
}

void UIButton::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (m_disabled) return;
    g_windowMgr.SetCapture(this);
    m_state = kStatePressed;
    Invalidate();
}

// Treats the second press of a quick pair as an ordinary press. Without the capture taken here,
// its release would be ignored.
void UIButton::OnLBtnDblClk(int32_t x, int32_t y) { OnLBtnDown(x, y); }

void UIButton::OnMouseMove(int32_t x, int32_t y) {
    if (m_disabled) return;
    int32_t state = kStateNormal;
    // With the capture held, dragging off the button shows the normal face and dragging back shows
    // the pressed one again.
    if (IsInside(x, y)) state = HoldsCapture() ? kStatePressed : kStateHover;
    if (state != m_state) {
        m_state = state;
        Invalidate();
    }
    // Runs on each move an enabled button receives, whether or not its state changed.
    if (m_parent != nullptr && (m_parent->m_id == kBasicInfoWnd || m_parent->m_id == kBasicInfoButtonStrip)) {
        const intptr_t over = (m_state == kStateHover || m_state == kStatePressed) ? 1 : 0;
        m_parent->SendMsg(this, kWndMsgCommand, kHoverNotice, over, 0, 0);
    }
}

void UIButton::UpdateFrameButtonToolTip() {
    if (m_parent == nullptr || (m_id != 186 && m_id != 187) || m_parent->m_id == kOwnToolTipWnd) return;
    // Button 187 has a Lua text only under the basic information window and loses its tooltip
    // elsewhere; button 186 goes on to Lua under either.
    if (m_id == 187 && m_parent->m_id != kBasicInfoWnd) {
        m_toolTip.clear();
        return;
    }
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return;
    const char* text = nullptr;
    // The parent's id goes in and a string comes out. It is copied into m_toolTip; a failed call
    // or a null result leaves the previous tooltip.
    if (lua->CallFunc("GetBeHaviorOfWindow", "d>s", m_parent->m_id, &text) && text != nullptr)
        m_toolTip = text;
}

void UIButton::ShowHoverToolTip(int32_t x, int32_t y) {
    if (m_disabled) return;
    OnMouseMove(x, y);
    if (m_toolTip.empty()) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t sx = 0;
    int32_t sy = -20;
    GetGlobalCoor(sx, sy);
    mode->ShowBalloonText(m_toolTip.c_str(), sx, sy, 0xFFFFFFFF, 0);
}

void UIButton::OnMouseHover(int32_t x, int32_t y) {
    UpdateFrameButtonToolTip();
    ShowHoverToolTip(x, y);
}

// Can only put the face back to normal, never into hover, and does not touch the capture.
void UIButton::OnMousePosition(int32_t screenX, int32_t screenY) {
    const bool inside =
        screenX >= m_x && screenX <= m_x + m_width && screenY >= m_y && screenY <= m_y + m_height;
    if (inside || m_state == kStateNormal) return;
    m_state = kStateNormal;
    Invalidate();
}

void UIButton::OnSetCursor(int32_t x, int32_t y) {
    if (m_disabled) {
        UIWindow::OnSetCursor(x, y);
        return;
    }
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SetCursor(kPointingCursor);
}

void UIButton::DeliverClick() {
    if (m_parent == nullptr) {
        if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(0, m_id, m_clickParam, 0);
        return;
    }
    // A zero flag for the parent's window drops the click without any message.
    if (g_windowMgr.GetWindowFlag(kReplayUsableFlag, m_parent->m_id) == 0) return;
    // The edit texts are recorded before the parent handles the click, since its handler may
    // change them.
    if (m_id == kOkButtonId || m_id == kSubmitButtonId) m_parent->RecordReplayEditTexts();
    m_parent->SendMsg(this, kWndMsgCommand, m_id, m_clickParam, 0, 0);
}

void UIButton::OnLBtnUp(int32_t x, int32_t y) {
    // Without the capture the press did not begin here, so the release is not a click.
    if (m_disabled || !HoldsCapture()) return;
    const bool inside = IsInside(x, y);
    m_state = inside ? kStateHover : kStateNormal;
    Invalidate();
    // Released before the click is delivered, so that a handler can take the capture for another
    // window.
    g_windowMgr.ReleaseCapture();
    if (inside) DeliverClick();
}

void UIButton::SetActive(bool active) {
    m_disabled = !active;
    Invalidate();
    m_isShown = active ? 1 : 0;
}

// The value is not range-checked, and the next OnMouseMove on an enabled button replaces it with
// 0, 1 or 2.
void UIButton::SetState(int32_t state) {
    m_state = state;
    Invalidate();
}

void UIButton::SetToolTip(const char* text) {
    if (text != nullptr) m_toolTip = text;
}
