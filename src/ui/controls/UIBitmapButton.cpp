/*
 * Draws a button from named bitmaps, one per face, and reports clicks to the parent as messages
 * 100 and 101. The faces are kept as names, so each draw asks LoadUIBitmap for the current one.
 * Both derived classes route their mouse events through the same three helpers and differ in the
 * value they pass: their id or a node pointer. The release helpers act only while the button holds
 * the mouse capture, which the base class takes on a left press.
 */
#include "ui/controls/UIBitmapButton.h"

#include <algorithm>

#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {
// While the trade window is open, drops on a UIBitmapButton2 take the default way.
constexpr int32_t kTradeWnd = 31;
}  // namespace

UIBitmapButton::UIBitmapButton() = default;

UIBitmapButton::~UIBitmapButton() = default;

// Loading comes first, so a failure leaves names and sizes untouched. The sizes only ever grow:
// faces of 40 x 20 and 44 x 18 give 44 x 20. A face outside 0 to 3 still grows them and returns
// true.
bool UIBitmapButton::SetBitmapName(const char* name, int32_t face) {
    const CBitmapRes* bitmap = LoadUIBitmap(name);
    if (bitmap == nullptr) return false;
    m_maxBitmapWidth = std::max(m_maxBitmapWidth, bitmap->GetWidth());
    m_maxBitmapHeight = std::max(m_maxBitmapHeight, bitmap->GetHeight());
    switch (face) {
        case kStateNormal:
            m_normalBitmap = name;
            break;
        case kStateHover:
            m_hoverBitmap = name;
            break;
        case kStatePressed:
            m_pressedBitmap = name;
            break;
        case kDisabledFace:
            m_disabledBitmap = name;
            break;
        default:
            break;
    }
    return true;
}

const CBitmapRes* UIBitmapButton::CurrentFace() const {
    // A disabled button without a disabled bitmap falls through to the face of its state.
    if (m_disabled && !m_disabledBitmap.empty()) return LoadUIBitmap(m_disabledBitmap.c_str());
    if (m_state == kStateNormal) return LoadUIBitmap(m_normalBitmap.c_str());
    if (m_state == kStateHover) return LoadUIBitmap(m_hoverBitmap.c_str());
    if (m_state == kStatePressed) return LoadUIBitmap(m_pressedBitmap.c_str());
    return nullptr;
}

void UIBitmapButton::InvalidateParentIfAsked() {
    if (m_invalidateParent && m_parent != nullptr) m_parent->Invalidate();
}

void UIBitmapButton::OnDraw() {
    DrawBitmap(0, 0, CurrentFace(), true);
    InvalidateParentIfAsked();
}

void UIBitmapButton::ReleaseWithMessage100(int32_t x, int32_t y, intptr_t value) {
    if (m_disabled || !HoldsCapture()) return;
    const bool inside = IsInside(x, y);
    m_state = inside ? kStateHover : kStateNormal;
    Invalidate();
    // The state is settled and the capture released before the parent is told, so its handler can
    // take the capture itself. No member is touched after the message.
    g_windowMgr.ReleaseCapture();
    if (inside && m_parent != nullptr) m_parent->SendMsg(this, UIBitmapButton2::kMsgLeftClick, value, 0, 0, 0);
}

void UIBitmapButton::RightPressWithMessage101(intptr_t value) {
    if (m_parent != nullptr) m_parent->SendMsg(this, UIBitmapButton2::kMsgRightClick, value, 0, 0, 0);
    Invalidate();
}

void UIBitmapButton::RightReleaseWithMessage101(int32_t x, int32_t y, intptr_t value) {
    // OnLBtnDown takes the capture and RightPressWithMessage101 does not, so a right press alone
    // does not get past this test.
    if (!HoldsCapture()) return;
    if (IsInside(x, y)) {
        m_state = kStateHover;
        // Unlike the left release, this message goes out while the capture is still held, and the
        // button is used again afterwards, so it must outlive the parent's handler.
        if (m_parent != nullptr) m_parent->SendMsg(this, UIBitmapButton2::kMsgRightClick, value, 0, 0, 0);
    } else {
        m_state = kStateNormal;
    }
    Invalidate();
    g_windowMgr.ReleaseCapture();
}

void UIBitmapButton2::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (g_windowMgr.GetWindow(kTradeWnd) != nullptr || m_parent == nullptr) {
        UIWindow::OnDrop(x, y, drag);
        return;
    }
    // Converts to the parent's coordinates: a drop at (3, 4) on a button placed at (10, 5) reaches
    // the parent as (13, 9).
    m_parent->OnDrop(x + m_x, y + m_y, drag);
}

void UIBitmapButton2::OnLBtnUp(int32_t x, int32_t y) { ReleaseWithMessage100(x, y, m_id); }

void UIBitmapButton2::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) { RightPressWithMessage101(m_id); }

void UIBitmapButton2::OnRBtnUp(int32_t x, int32_t y) { RightReleaseWithMessage101(x, y, m_id); }

void UITVBitmapButton::OnLBtnUp(int32_t x, int32_t y) {
    ReleaseWithMessage100(x, y, reinterpret_cast<intptr_t>(m_node));
}

void UITVBitmapButton::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {
    RightPressWithMessage101(reinterpret_cast<intptr_t>(m_node));
}

void UITVBitmapButton::OnRBtnUp(int32_t x, int32_t y) {
    RightReleaseWithMessage101(x, y, reinterpret_cast<intptr_t>(m_node));
}
