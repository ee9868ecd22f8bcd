/*
 * Supplies the frame, placement handling and refresh that clan windows build on. SendMsg hands a
 * placement record to TakePlacement, which keeps the pointer and moves the window; SaveInfo later
 * writes the current rectangle back through that same pointer. The record must therefore outlive
 * its use here or be replaced by a null one.
 */
#include "ui/windows/item/UIClanWnd.h"

#include "ui/UIResBitmap.h"
#include "ui/WindowPlacement.h"

namespace {

constexpr int32_t kClanHeaderTop = 17;
constexpr int32_t kClanHeaderHeight = 24;
constexpr int32_t kClanPanelTop = 41;
constexpr int32_t kClanHeaderLabelWidth = 64;
constexpr int32_t kClanButtonBarStyle = 2;

}  // namespace

UIClanWnd::UIClanWnd() = default;

UIClanWnd::~UIClanWnd() = default;

void UIClanWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
}

void UIClanWnd::DrawClanFrame() {
    FillBox(0, kClanHeaderTop, m_width, kClanHeaderHeight, GetColorChipGdi(10, 2));
    FillBox(1, kClanHeaderTop + 1, kClanHeaderLabelWidth, kClanHeaderHeight - 1, GetColorChipGdi(2, 2));
    DrawTitleBar(false, "", 0);
    FillBox(0, kClanPanelTop, m_width, m_height - kClanPanelTop, GetColorChipGdi(14, 6));
    // Inset by one pixel on each side over the previous fill, which leaves the first colour
    // visible as thin left and right edges. Swapping the two fills would hide this one.
    FillBox(1, kClanPanelTop, m_width - 2, m_height - kClanPanelTop, GetColorChipGdi(2, 2));
    DrawButtonBar(kClanButtonBarStyle, m_width, 1);
}

void UIClanWnd::OnDraw() { DrawClanFrame(); }

void UIClanWnd::TakePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    // Defaults must be filled in before the position is read, or the window would move to the
    // rejected coordinates.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UIClanWnd::InvalidateAll() {
    Invalidate();
    for (UIWindow* child : m_children) {
        if (child != nullptr) child->Invalidate();
    }
}

intptr_t UIClanWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                            intptr_t a4) {
    if (message == kMsgPlacement) {
        TakePlacement(reinterpret_cast<WindowPlacement*>(a1));
        return 0;
    }
    if (message == kMsgRefresh) {
        InvalidateAll();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
