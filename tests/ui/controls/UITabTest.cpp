/*
 * Checks a vertical strip of equal tabs: which tab a height maps to, when a selection reaches the
 * parent and which bitmap is drawn. The hit lookup is tested on plain numbers, then through clicks
 * on a strip inside a parent. Clicks and direct messages both end in m_state, which also picks the
 * bitmap, but a message leaves the parent untold. ParentMessages empties the log, so a call
 * reports what came since the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UITab.h"

namespace {

using controltest::ControlTest;
using controltest::kKey;

class UITabTest : public ControlTest {
protected:
    // The tab messages the parent (window 300) got, as "message tab".
    std::vector<std::string> ParentMessages() {
        std::vector<std::string> found;
        for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
            if (m.windowId == 300)
                found.push_back(std::to_string(m.message) + " " + std::to_string(m.values[0]));
        }
        m_windows.log.messages.clear();
        return found;
    }
    // A strip of `count` tabs, 20 x `height`, at (10, 10) of a parent at (0, 0).
    UITab* AddStrip(int32_t count, int32_t height) {
        testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 100, 200);
        auto* tab = new UITab();
        tab->m_tabCount = count;
        tab->Create(20, height);
        tab->Move(10, 10);
        parent.AddChild(tab);
        return tab;
    }
};

TEST_F(UITabTest, TabHitTable) {
    struct Case {
        int32_t y;
        int32_t height;
        int32_t count;
        int32_t tab;
    };
    // The height is divided by the count in whole pixels: 94 / 3 gives 31, so y 93 would be tab 3
    // and is limited to 2. With a height of 2 and three tabs the division gives 0, which must not
    // become a divisor, so the answer is tab 0.
    const Case cases[] = {
        {0, 90, 3, 0},   {29, 90, 3, 0}, {30, 90, 3, 1}, {89, 90, 3, 2},  // even tabs of 30
        {93, 94, 3, 2},                                                   // lowest row of a 31-pixel division
        {120, 90, 3, 2}, {-5, 90, 3, 0},                                  // outside is limited
        {1, 2, 3, 0},    {0, 0, 3, 0},                                    // lower than the tab count
        {5, 90, 0, 0},   {5, 90, -2, 0},                                  // no tabs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UITab::TabAt(c.y, c.height, c.count), c.tab) << c.y << " " << c.height << " " << c.count;
    }
}

TEST_F(UITabTest, ClickSelectsTheTabAndTellsTheParentOnlyOnChange) {
    UITab* tab = AddStrip(3, 94);
    Click(15, 10 + 93);  // lowest row: the last tab
    EXPECT_EQ(tab->m_state, 2);
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"22 2"}));
    // 70 / 31 gives tab 2 again, and a selection that does not change sends nothing.
    Click(15, 10 + 70);  // the tab already selected
    EXPECT_TRUE(ParentMessages().empty());
    Click(15, 10 + 31);
    EXPECT_EQ(tab->m_state, 1);
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"22 1"}));
}

TEST_F(UITabTest, StripLowerThanItsTabCountSelectsTheFirstTab) {
    UITab* tab = AddStrip(5, 3);
    // Starting from tab 4 makes the click a change, without which the parent would hear nothing.
    tab->SendMsg(nullptr, UITab::kMsgSelectTab, 4);
    Click(15, 12);
    EXPECT_EQ(tab->m_state, 0);
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"22 0"}));
}

TEST_F(UITabTest, MessageThirteenSelectsWithoutTellingTheParent) {
    UITab* tab = AddStrip(3, 90);
    EXPECT_EQ(tab->SendMsg(nullptr, UITab::kMsgSelectTab, 2), 0);
    EXPECT_EQ(tab->m_state, 2);
    // 22 is the number sent to the parent; coming in, it selects nothing.
    EXPECT_EQ(tab->SendMsg(nullptr, 22, 1), 0);
    EXPECT_EQ(tab->m_state, 2);
    EXPECT_TRUE(ParentMessages().empty());
}

TEST_F(UITabTest, DrawsTheBitmapOfTheSelectedTabForItsStyle) {
    EXPECT_EQ(UITab::TabBitmapName(0, 0), "유저인터페이스\\basic_interface\\tab_itm_01.bmp");
    EXPECT_EQ(UITab::TabBitmapName(1, 1), "유저인터페이스\\basic_interface\\tab_cmd_02.bmp");
    // Names count tabs from 1 with two digits, so index 9 gives 10.
    EXPECT_EQ(UITab::TabBitmapName(2, 9), "유저인터페이스\\basic_interface\\tab_que_10.bmp");
    EXPECT_EQ(UITab::TabBitmapName(3, 2), "유저인터페이스\\basic_interface\\tab_item_03.bmp");
    EXPECT_EQ(UITab::TabBitmapName(4, 0), "");

    WriteInterfaceBitmap("basic_interface/tab_cmd_02.bmp", 20, 30, 0xFF3060A0);
    UITab tab;
    tab.m_tabStyle = 1;
    tab.Create(20, 30);
    tab.SendMsg(nullptr, UITab::kMsgSelectTab, 1);
    Draw(tab);
    EXPECT_EQ(Pixel(tab, 19, 29), 0xFF3060A0u);
    tab.m_tabStyle = 7;
    tab.SendMsg(nullptr, UITab::kMsgSelectTab, 0);
    Draw(tab);  // an unknown style draws nothing over what is there
    EXPECT_EQ(Pixel(tab, 19, 29), 0xFF3060A0u);
}

}  // namespace
