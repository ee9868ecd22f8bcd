/*
 * Paints the note's text background, hands left presses and releases to the parent, and turns the
 * wheel into scroll messages.
 */
#include "ui/windows/guild/UINoteWnd_Scroll.h"

#include "ui/controls/UIScrollBar.h"
#include "ui/windows/guild/UIStaticText_LF.h"

namespace {

// Red 247, green 247, blue 247.
constexpr uint32_t kNoteAreaColour = 0xF7F7F7;

}  // namespace

UINoteWnd_Scroll::UINoteWnd_Scroll(int32_t width, int32_t height) : UIScrollWnd(width, height) {}

UINoteWnd_Scroll::~UINoteWnd_Scroll() = default;

void UINoteWnd_Scroll::OnDraw() { ClearDC(kNoteAreaColour); }

void UINoteWnd_Scroll::OnLBtnDown(int32_t x, int32_t y) {
    if (m_parent != nullptr) m_parent->OnLBtnDown(x + kParentOffsetX, y + kParentOffsetY);
}

void UINoteWnd_Scroll::OnLBtnUp(int32_t x, int32_t y) {
    if (m_parent != nullptr) m_parent->OnLBtnUp(x + kParentOffsetX, y + kParentOffsetY);
}

// A negative delta scrolls by +12 and any other by -12, whatever its size; without a needed
// vertical bar the wheel does nothing.
void UINoteWnd_Scroll::OnWheel(int32_t delta) {
    if (!m_vBarNeeded || m_vBar == nullptr) return;
    SendMsg(m_vBar, UIScrollBar::kMsgScrollVertical, delta < 0 ? kWheelPixels : -kWheelPixels);
}
