/*
 * Drives an image menu through window messages and simulated mouse input. The fixture writes a
 * base and a highlight bitmap, sets the menu up and opens a target and an owner window. The tests
 * then check which entry a point falls on, what a hover paints, and what a click sends and closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIImgMenu.h"

namespace {

using controltest::ControlTest;

constexpr uint32_t kBack = 0xFF204020;
constexpr uint32_t kLit = 0xFF608060;

// A horizontal menu of three entries, 63 x 20 (entries 20 pixels wide), at
// (10, 10); target window 300 and window 122 are open.
class UIImgMenuTest : public ControlTest {
protected:
    UIImgMenuTest() {
        WriteInterfaceBitmap("menu.bmp", 63, 20, kBack);
        WriteInterfaceBitmap("menu_2.bmp", 10, 10, kLit);
        m_windows.Open(300, 0, 0, 10, 10);
        m_windows.Open(122, 200, 200, 10, 10);
        auto* menu = new UIImgMenu();
        menu->Create(63, 20);
        menu->Move(10, 10);
        menu->SendMsg(nullptr, UIImgMenu::kMsgSetup, UIImgMenu::kHorizontal, 3,
                      reinterpret_cast<intptr_t>("유저인터페이스\\menu"));
        menu->SendMsg(nullptr, UIImgMenu::kMsgSetTarget, 300);
        menu->SendMsg(nullptr, UIImgMenu::kMsgSetOwnId, 41);
        g_windowMgr.AddWindow(menu);
        m_menu = menu;
    }
    // Formats the messages that reached window 300 and empties the whole log, so a second call
    // reports just what arrived in between.
    std::vector<std::string> TargetMessages() {
        std::vector<std::string> found;
        for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
            if (m.windowId == 300)
                found.push_back(std::to_string(m.message) + " " + std::to_string(m.values[0]) + " " +
                                std::to_string(m.values[1]));
        }
        m_windows.log.messages.clear();
        return found;
    }

    UIImgMenu* m_menu = nullptr;
};

TEST_F(UIImgMenuTest, EntryHitTable) {
    struct Case {
        int32_t x;
        int32_t y;
        int32_t entry;
    };
    const Case cases[] = {
        {1, 5, 0},  {19, 5, 0}, {20, 5, 1},  {40, 5, 2},  {59, 5, 2},  // steps of (63 - 3) / 3
        {0, 5, -1}, {5, 0, -1}, {60, 5, -1}, {5, 17, -1},              // at 0 or near the far edges
    };
    for (const Case& c : cases) EXPECT_EQ(m_menu->EntryAt(c.x, c.y), c.entry) << c.x << "," << c.y;
    // Two vertical entries are (20 - 3) / 2 = 8 pixels high after cutting, so y 7 is entry 0 and y
    // 8 entry 1. With no entries the answer is -1.
    m_menu->SendMsg(nullptr, UIImgMenu::kMsgSetup, UIImgMenu::kVertical, 2, reinterpret_cast<intptr_t>("x"));
    EXPECT_EQ(m_menu->EntryAt(5, 7), 0);
    EXPECT_EQ(m_menu->EntryAt(5, 8), 1);
    m_menu->SendMsg(nullptr, UIImgMenu::kMsgSetup, UIImgMenu::kVertical, 0, reinterpret_cast<intptr_t>("x"));
    EXPECT_EQ(m_menu->EntryAt(5, 8), -1);
}

TEST_F(UIImgMenuTest, HoverDrawsTheHighlightOfTheEntryShiftedWhenAsked) {
    Frame({Move(10 + 25, 15)});
    EXPECT_EQ(m_menu->m_hoverEntry, 1);
    // The highlight bitmap is 10 pixels wide and starts at x 0, so x 10 shows the background
    // again.
    Draw(*m_menu);
    EXPECT_EQ(Pixel(*m_menu, 0, 0), kLit);
    EXPECT_EQ(Pixel(*m_menu, 10, 0), kBack);
    // The highlight now covers x 3 to 12. The message counts entries from 1, so its 2 is hover
    // entry 1.
    m_menu->SendMsg(nullptr, UIImgMenu::kMsgShiftEntry, 2, 1);
    Draw(*m_menu);
    EXPECT_EQ(Pixel(*m_menu, 0, 0), kBack);
    EXPECT_EQ(Pixel(*m_menu, 3, 0), kLit);
    EXPECT_EQ(Pixel(*m_menu, 12, 9), kLit);
}

TEST_F(UIImgMenuTest, ClickOnAnEnabledEntryReportsItAndClosesTheOwner) {
    // This 1 disables the entry that EntryAt calls 0, so the click at x 5 has no effect. The click
    // at x 45 hits entry 2 and reports message 48 with that zero-based number and the menu's own
    // id 41.
    m_menu->SendMsg(nullptr, UIImgMenu::kMsgDisableEntry, 1, 1);
    m_menu->SendMsg(nullptr, UIImgMenu::kMsgDisableEntry, 9, 1);  // no such entry
    Click(10 + 5, 15);
    EXPECT_TRUE(TargetMessages().empty());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(122));
    Click(10 + 45, 15);
    EXPECT_EQ(TargetMessages(), (std::vector<std::string>{"48 2 41"}));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(122));
}

}  // namespace
