/*
 * Turns a drag on a grip into size proposals for the parent window. A press takes the mouse
 * capture and records the pointer and the parent's size; each move while captured sends a proposal
 * worked out from those records, and the release ends the capture. The grip never resizes the
 * parent itself.
 */
#include "ui/controls/UIResizer.h"

#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlMouse.h"

namespace {

constexpr int32_t kBarHeight = 2;
constexpr int32_t kCursorNormal = 0;
constexpr int32_t kCursorResize = 2;

}  // namespace

UIResizer::UIResizer() : UIWindow(0) {}

UIResizer::~UIResizer() = default;

void UIResizer::SetBitmapName(const char* name) {
    // An empty name makes OnDraw paint the coloured bar instead of a bitmap.
    m_gripBitmap = name != nullptr ? name : "";
    const CBitmapRes* bitmap = LoadUIBitmap(m_gripBitmap.c_str());
    if (bitmap == nullptr) return;
    m_width = bitmap->GetWidth();
    m_height = bitmap->GetHeight();
}

void UIResizer::SetColors(uint32_t barColor, uint32_t fillColor) {
    Invalidate();
    m_barColor = barColor;
    m_fillColor = fillColor;
}

// Left and top grips subtract the movement, since dragging them outwards is negative: a width of
// 300 with dx = -20 becomes 320. An edge leaves the other dimension at its start value, and an
// unknown direction proposes the start size. Nothing is clamped here.
void UIResizer::ProposeSize(int32_t direction, int32_t startWidth, int32_t startHeight, int32_t dx,
                            int32_t dy, int32_t& width, int32_t& height) {
    width = startWidth;
    height = startHeight;
    switch (direction) {
        case kLeft:
            width = startWidth - dx;
            break;
        case kRight:
            width = startWidth + dx;
            break;
        case kTop:
            height = startHeight - dy;
            break;
        case kBottom:
            height = startHeight + dy;
            break;
        case kTopLeft:
            width = startWidth - dx;
            height = startHeight - dy;
            break;
        case kTopRight:
            width = startWidth + dx;
            height = startHeight - dy;
            break;
        case kBottomLeft:
            width = startWidth - dx;
            height = startHeight + dy;
            break;
        case kBottomRight:
            width = startWidth + dx;
            height = startHeight + dy;
            break;
        default:
            break;
    }
}

bool UIResizer::HoldsCapture() const { return g_windowMgr.GetCapture() == this; }

void UIResizer::OnDraw() {
    if (!m_gripBitmap.empty()) {
        DrawBitmap(0, 0, LoadUIBitmap(m_gripBitmap.c_str()), false);
        return;
    }
    ClearDC(m_fillColor);
    FillBox(0, 0, m_width, kBarHeight, m_barColor);
}

void UIResizer::OnLBtnDown(int32_t x, int32_t y) {
    g_windowMgr.SetCapture(this);
    // Global coordinates keep the drag measure steady even if the grip itself moves when the
    // parent changes size.
    GetGlobalCoor(x, y);
    m_pressX = x;
    m_pressY = y;
    if (m_parent == nullptr) return;
    m_startWidth = m_parent->m_width;
    m_startHeight = m_parent->m_height;
}

void UIResizer::OnMouseMove(int32_t x, int32_t y) {
    if (!HoldsCapture()) return;
    GetGlobalCoor(x, y);
    if (m_parent == nullptr) return;
    int32_t width = 0;
    int32_t height = 0;
    // The movement is counted from the press, not from the last move, so a proposal the parent cut
    // down does not distort the next one.
    ProposeSize(m_direction, m_startWidth, m_startHeight, x - m_pressX, y - m_pressY, width, height);
    m_parent->SendMsg(this, kMsgResize, m_direction, width, height, 0);
}

void UIResizer::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {}

void UIResizer::OnSetCursor(int32_t x, int32_t y) {
    const bool inside = x >= 0 && x < m_width && y >= 0 && y <= m_height;
    // During a drag the resize cursor stays even when the pointer leaves the grip.
    SetModeCursor(HoldsCapture() || inside ? kCursorResize : kCursorNormal);
}

void UIResizer::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (!HoldsCapture()) return;
    if (m_parent != nullptr) m_parent->KeepOnScreen();
    g_windowMgr.ReleaseCapture();
}
