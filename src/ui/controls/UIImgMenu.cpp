/*
 * A menu strip that is configured by messages, tracks the entry under the pointer and reports a
 * click. The setup message comes first: it sizes the flag lists, whose length is the entry count,
 * and clears earlier shift and disable flags. EntryAt serves both hovering and clicking, so the
 * two agree on the entry. Disabled entries still highlight; only the click checks their flag.
 */
#include "ui/controls/UIImgMenu.h"

#include <algorithm>

#include "script/CheckedFormat.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

// Sets or clears the flag of a 1-based entry; entries outside the list are ignored.
void SetEntryFlag(std::vector<bool>& flags, intptr_t entry, bool on) {
    if (entry < 1 || entry > static_cast<intptr_t>(flags.size())) return;
    flags[static_cast<size_t>(entry - 1)] = on;
}

}  // namespace

UIImgMenu::UIImgMenu() : UIWindow(0) {}

UIImgMenu::~UIImgMenu() = default;

void UIImgMenu::SetUp(int32_t orientation, int32_t count, const char* baseName) {
    m_orientation = orientation;
    // A negative count becomes 0 here, since converted to size_t it would ask for an enormous
    // list.
    const auto entries = static_cast<size_t>(std::max(count, 0));
    m_entryShifted.assign(entries, false);
    m_entryDisabled.assign(entries, false);
    m_baseName = baseName != nullptr ? baseName : "";
    m_hoverEntry = -1;
    Invalidate();
}

int32_t UIImgMenu::EntryAt(int32_t x, int32_t y) const {
    const int32_t count = EntryCount();
    if (count <= 0 || x <= 0 || y <= 0 || x >= m_width - kEdge || y >= m_height - kEdge) return -1;
    const bool horizontal = m_orientation == kHorizontal;
    const int32_t extent = horizontal ? m_width : m_height;
    const int32_t step = (extent - kEdge) / count;
    if (step <= 0) return -1;
    // With 4 entries and a width of 125 the step is 122 / 4 = 30, so x = 30 gives entry 1. At x =
    // 121 the division gives 4, and the minimum puts the leftover pixels into the last entry, 3.
    return std::min(count - 1, (horizontal ? x : y) / step);
}

void UIImgMenu::OnDraw() {
    if (m_baseName.empty()) return;
    DrawBitmap(0, 0, LoadUIBitmap((m_baseName + ".bmp").c_str()), false);
    if (m_hoverEntry < 0 || m_hoverEntry >= EntryCount()) return;
    std::string highlight;
    // Hover indexes start at 0 and file names at 1: index 2 loads the bitmap ending in "_3.bmp".
    CheckedFormat(highlight, "_%d.bmp", {m_hoverEntry + 1});
    const int32_t shift = m_entryShifted[static_cast<size_t>(m_hoverEntry)] ? kEdge : 0;
    const int32_t x = m_orientation == kHorizontal ? shift : 0;
    const int32_t y = m_orientation == kHorizontal ? 0 : shift;
    DrawBitmap(x, y, LoadUIBitmap((m_baseName + highlight).c_str()), false);
}

void UIImgMenu::OnMouseMove(int32_t x, int32_t y) {
    const int32_t entry = EntryAt(x, y);
    if (entry == m_hoverEntry) return;
    m_hoverEntry = entry;
    Invalidate();
}

void UIImgMenu::OnLBtnDown(int32_t x, int32_t y) {
    const int32_t entry = EntryAt(x, y);
    if (entry < 0 || m_entryDisabled[static_cast<size_t>(entry)]) return;
    // The index sent counts from 0, unlike the entries in the shift and disable messages. The
    // report goes out before the window is closed, and a missing target does not keep it open.
    if (UIWindow* target = g_windowMgr.GetWindow(m_targetId))
        target->SendMsg(this, kMsgEntryChosen, entry, m_ownId, 0, 0);
    g_windowMgr.DeleteWindow(kClosedWindow);
}

intptr_t UIImgMenu::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                            intptr_t /*a4*/) {
    switch (message) {
        case kMsgSetup:
            // SetUp copies the base name, so the sender's string need only last for this call.
            SetUp(static_cast<int32_t>(a1), static_cast<int32_t>(a2), reinterpret_cast<const char*>(a3));
            break;
        case kMsgSetTarget:
            m_targetId = static_cast<int32_t>(a1);
            break;
        case kMsgSetOwnId:
            m_ownId = static_cast<int32_t>(a1);
            break;
        case kMsgShiftEntry:
            SetEntryFlag(m_entryShifted, a1, a2 != 0);
            Invalidate();
            break;
        case kMsgDisableEntry:
            SetEntryFlag(m_entryDisabled, a1, a2 != 0);
            Invalidate();
            break;
        default:
            break;
    }
    return 0;
}
