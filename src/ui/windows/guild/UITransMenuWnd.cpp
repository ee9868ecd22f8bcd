/*
 * Draws a vertical menu of text rows and reports a click on an enabled row as a command.
 * OnMouseMove sets m_hovered, which OnDraw uses for the highlight and OnLBtnDown for the choice.
 * The window's position and size are mirrored in m_backRect, which GetBackRect hands out.
 */
#include "ui/windows/guild/UITransMenuWnd.h"

namespace {

constexpr size_t kTransMenuReserved = 8;
constexpr uint32_t kTransMenuKey = 0xFFFF00FF;
// Colours of the text drawing, 0x00BBGGRR.
constexpr uint32_t kTransMenuHoverFill = 0xFFC8C8C8;
constexpr uint32_t kTransMenuHoverText = 0x282828;
constexpr uint32_t kTransMenuText = 0xFFFFFF;
constexpr uint32_t kTransMenuDisabledText = 0x646464;

}  // namespace

// Up to eight items can be added without the vector moving its storage.
UITransMenuWnd::UITransMenuWnd() { m_items.reserve(kTransMenuReserved); }

UITransMenuWnd::~UITransMenuWnd() = default;

void UITransMenuWnd::Resize(int32_t w, int32_t h) {
    UIFrameWnd::Resize(w, h);
    // The copy follows the base call, so that it picks up the new size.
    KeepBackRect();
}

void UITransMenuWnd::Move(int32_t x, int32_t y) {
    UIFrameWnd::Move(x, y);
    KeepBackRect();
}

void UITransMenuWnd::KeepBackRect() {
    m_backRect.x = m_x;
    m_backRect.y = m_y;
    m_backRect.width = m_width;
    m_backRect.height = m_height;
}

bool UITransMenuWnd::GetBackRect(BackRect& rect) {
    rect = m_backRect;
    return true;
}

void UITransMenuWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    KeepBackRect();
    // KeepBackRect touches only position and size, so the colour set here survives later moves and
    // resizes.
    m_backRect.unused1 = 0;
    m_backRect.colour = kBackColour;
    m_backRect.unused2 = 0;
}

// Divides the height inside both margins by the number of items, which must not be zero; OnDraw
// and OnMouseMove check that first. A height of 100 with a margin of 10 and four items gives 80 /
// 4 = 20.
int32_t UITransMenuWnd::RowPitch() const {
    const auto inner = static_cast<uint32_t>(m_height - 2 * m_margin);
    return static_cast<int32_t>(inner / static_cast<uint32_t>(m_items.size()));
}

void UITransMenuWnd::OnDraw() {
    ClearDC(kTransMenuKey);
    if (m_items.empty()) return;
    const int32_t pitch = RowPitch();
    const int32_t half = m_margin / 2;
    for (int32_t i = 0; i < static_cast<int32_t>(m_items.size()); ++i) {
        const TransMenuItem& item = m_items[static_cast<size_t>(i)];
        uint32_t colour = item.enabled != 0 ? kTransMenuText : kTransMenuDisabledText;
        if (i == m_hovered) {
            // The fill starts half a margin above the row's text. With margin 10 and pitch 20, row
            // 1 is filled from 10 + 0 + 20 = 30 and its text is at 35.
            FillBox(0, m_margin + half * (i - 1) + i * pitch, m_width, pitch + half, kTransMenuHoverFill);
            // The hover colour replaces the grey of a disabled item too.
            colour = kTransMenuHoverText;
        }
        DrawTextAt(m_margin, m_margin + i * (pitch + half), item.name.data(), 0, 0, m_fontHeight, colour, 0, 0);
    }
}

void UITransMenuWnd::OnMouseMove(int32_t /*x*/, int32_t y) {
    const auto count = static_cast<int32_t>(m_items.size());
    int32_t hovered = -1;
    if (count > 0 && y >= m_margin && y <= m_margin + count * (m_margin / 2 + m_fontHeight)) {
        const int32_t pitch = RowPitch();
        // With margin 10 and pitch 20, y = 35 gives 25 / 20 = row 1. A pitch of zero or less gives
        // no row and avoids a division by zero.
        hovered = pitch > 0 ? (y - m_margin) / pitch : -1;
        if (hovered >= count) hovered = -1;
    }
    const bool changed = hovered != m_hovered;
    m_hovered = hovered;
    if (changed && hovered != -1) Invalidate();
}

void UITransMenuWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    // The row comes from the last mouse move, not from the click's own position.
    if (m_hovered < 0 || m_hovered >= static_cast<int32_t>(m_items.size())) return;
    const TransMenuItem& item = m_items[static_cast<size_t>(m_hovered)];
    if (item.enabled != 0) SendMsg(this, kMsgCommand, item.commandId);
}

intptr_t UITransMenuWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    if (message == kMsgCommand) return 0;
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
