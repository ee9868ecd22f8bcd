/*
 * Draws a vertical strip of tabs as one bitmap chosen by style and selected tab. m_state holds the
 * zero-based selection, which a left press or a kMsgSelectTab message changes, and only the press
 * notifies the parent.
 */
#include "ui/controls/UITab.h"

#include <algorithm>
#include <array>

#include "script/CheckedFormat.h"
#include "ui/UIResBitmap.h"

namespace {

constexpr std::array<const char*, 4> kTabBitmapFormats = {
    "유저인터페이스\\basic_interface\\tab_itm_%02d.bmp",
    "유저인터페이스\\basic_interface\\tab_cmd_%02d.bmp",
    "유저인터페이스\\basic_interface\\tab_que_%02d.bmp",
    "유저인터페이스\\basic_interface\\tab_item_%02d.bmp",
};

}  // namespace

UITab::UITab() : UIWindow(0) {}

UITab::~UITab() = default;

int32_t UITab::TabAt(int32_t y, int32_t height, int32_t tabCount) {
    if (tabCount <= 0) return 0;
    const int32_t tabHeight = height / tabCount;
    if (tabHeight <= 0) return 0;
    // The division rounds down, so rows can be left over: with height 100 and 3 tabs, y 99 gives
    // 99 / 33 = 3, clamped to tab 2.
    return std::clamp(y / tabHeight, 0, tabCount - 1);
}

std::string UITab::TabBitmapName(int32_t tabStyle, int32_t selectedTab) {
    if (tabStyle < 0 || tabStyle >= static_cast<int32_t>(kTabBitmapFormats.size())) return {};
    std::string name;
    // File numbers start at 1: style 0 with tab 0 gives tab_itm_01.bmp.
    CheckedFormat(name, kTabBitmapFormats[static_cast<size_t>(tabStyle)], {selectedTab + 1});
    return name;
}

void UITab::OnDraw() {
    const std::string name = TabBitmapName(m_tabStyle, m_state);
    if (name.empty()) return;
    DrawBitmap(0, 0, LoadUIBitmap(name.c_str()), false);
}

void UITab::OnLBtnDown(int32_t /*x*/, int32_t y) {
    if (m_parent == nullptr || m_tabCount <= 0) return;
    const int32_t tab = TabAt(y, m_height, m_tabCount);
    if (tab == m_state) return;
    // Set before the message goes out, so the parent's handler already sees the new tab.
    m_state = tab;
    Invalidate();
    m_parent->SendMsg(this, kMsgTabChanged, tab, 0, 0, 0);
}

intptr_t UITab::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/, intptr_t /*a3*/,
                        intptr_t /*a4*/) {
    if (message != kMsgSelectTab) return 0;
    m_state = static_cast<int32_t>(a1);
    Invalidate();
    return 0;
}
