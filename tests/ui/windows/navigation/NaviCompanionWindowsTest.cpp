/*
 * Draws the navigation window's companion controls into memory and checks their pixels, rows,
 * messages and placement. The control tests build a bar or a list directly and write one-colour
 * bitmaps, so that a pixel names the piece that drew it. The window tests open real windows over
 * the small world held in m_world and m_navi, so what a window shows follows from the state set
 * there before it opens or before it is told of a change. A choice in the road icon window changes
 * both m_navi and the navigation window that opened it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../controls/ListControlTestSupport.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticBitmap.h"
#include "ui/windows/navigation/NaviWindowTestSupport.h"
#include "ui/windows/navigation/UINavigationRuideWnd.h"
#include "ui/windows/navigation/UINavigationV4Wnd.h"
#include "ui/windows/navigation/UINavigationroadiconWnd.h"
#include "ui/windows/navigation/UIScrollBar_Navi.h"

namespace {

using listtest::RecordingParent;

class NaviControlTest : public listtest::ListControlTest {};

// The bar 60 long: track 46 between the 7-pixel ends. A range of 10 with 10
// of 30 rows visible gives a thumb of 46 x 10 / 30 = 15 and 31 pixels of
// travel; position 5 puts the thumb 15 pixels down the track, at 7 + 15 = 22.
TEST_F(NaviControlTest, TheNavigationBarDrawsItsTrackAndThumbPieces) {
    // The pieces differ in colour, so one column of pixels shows which piece was drawn last at a
    // given height. The thumb pieces are 3, 4 and 2 pixels high, which makes their overlaps
    // visible.
    WriteInterfaceBitmap("navigation_interface3/Navi_scroll_mid.bmp", 7, 7, 0xFF101010);
    WriteInterfaceBitmap("navigation_interface3/Navi_scroll_up.bmp", 7, 7, 0xFF202020);
    WriteInterfaceBitmap("navigation_interface3/Navi_scroll_down.bmp", 7, 7, 0xFF303030);
    WriteInterfaceBitmap("navigation_interface3/Navi_bar_up.bmp", 7, 3, 0xFF404040);
    WriteInterfaceBitmap("navigation_interface3/Navi_bar_down.bmp", 7, 4, 0xFF505050);
    WriteInterfaceBitmap("navigation_interface3/Navi_bar_mid.bmp", 7, 2, 0xFF606060);
    UIScrollBar_Navi bar;
    bar.Create(0, 0, UIScrollBar::kVertical, 60);
    EXPECT_EQ(bar.m_width, 7);
    bar.UpdateSurface(1);
    EXPECT_EQ(Pixel(bar, 3, 30), controltest::kKey);  // no range: only the clear

    // Both divisions drop the remainder: 46 x 10 / 30 is 15.33 and gives a thumb of 15, and 5 x 31
    // / 10 is 15.5 and puts it 15 down the track.
    bar.SetRange(10, 10, 30);
    bar.SetPos(5);
    bar.UpdateSurface(1);
    struct Expected {
        int32_t y;
        uint32_t colour;
    };
    // Track: middles at 7, 14, ... 49, then the up end at 0 and the down end
    // at 53 over them. Thumb: its up piece at 22, down pieces from 25 while
    // below 25 + 15 (25, 29, 33, 37), its middle piece at 40.
    const Expected pixels[] = {{0, 0xFF202020}, {6, 0xFF202020}, {7, 0xFF101010},  {21, 0xFF101010},
                               {22, 0xFF404040}, {24, 0xFF404040}, {25, 0xFF505050}, {39, 0xFF505050},
                               {40, 0xFF606060}, {41, 0xFF606060}, {42, 0xFF101010}, {52, 0xFF101010},
                               {53, 0xFF303030}, {59, 0xFF303030}};
    // The last down piece covers 37 to 40, so the middle colour at 40 shows that the middle piece
    // is drawn after the down pieces.
    for (const Expected& pixel : pixels) EXPECT_EQ(Pixel(bar, 3, pixel.y), pixel.colour) << "y " << pixel.y;
}

TEST_F(NaviControlTest, RowsDrawTheIconOfTheirKindAndAPressReportsTheRow) {
    WriteInterfaceBitmap("navigation_interface3/icon_list_map.bmp", 8, 8, 0xFFC00000);
    WriteInterfaceBitmap("navigation_interface3/icon_list_Target.bmp", 8, 8, 0xFF00C000);
    auto* parent = new RecordingParent();
    parent->Create(200, 200);
    g_windowMgr.AddWindow(parent);
    auto* list = new UIListBox_NaviSearch();
    list->Create(0, 0, 100, 64, 0);  // four rows of 16
    list->m_id = 321;
    parent->AddChild(list);
    list->AddRow(1, "map");
    list->AddRow(0, "");
    list->AddRow(300, "goal");
    // With no row selected, the pixels below are those of plain rows.
    list->m_selected = -1;
    list->UpdateSurface(1);

    EXPECT_EQ(Pixel(*list, 4, 1), 0xFFC00000u);       // the map icon at (3, 0)
    EXPECT_EQ(Pixel(*list, 4, 17), 0x00FFFFFFu);      // a cell row has none
    EXPECT_EQ(Pixel(*list, 4, 33), 0xFF00C000u);      // the goal icon at (3, 32)
    // The pixel holds the colour's bytes in reverse order, so 0xEBDEDE reads as 0xDEDEEB. The line
    // is one pixel wide, in the last of the 100 columns.
    EXPECT_EQ(Pixel(*list, 99, 20), 0x00DEDEEBu);     // the edge line 0xEBDEDE
    EXPECT_EQ(Pixel(*list, 98, 20), 0x00FFFFFFu);

    // Rows are 16 high, so y 20 falls in row 20 / 16 = 1. The parent gets message 6 with the
    // list's id and the row number.
    Click(10, 20);  // row 1
    ASSERT_EQ(parent->received.size(), 1u);
    EXPECT_EQ(parent->received[0].message, 6);
    EXPECT_EQ(parent->received[0].a1, 321);
    EXPECT_EQ(parent->received[0].a2, 1);
    EXPECT_EQ(list->m_selected, 1);
    // 55 / 16 is 3, past the last row, 2. Such a press sends no message but still drops the
    // selection, so m_selected can be -1 while the list has rows.
    Click(10, 55);  // below the three rows: nothing reported
    EXPECT_EQ(parent->received.size(), 1u);
    EXPECT_EQ(list->m_selected, -1);

    // The row kinds are kept apart from the items, so clearing has to empty both.
    list->ClearItems();
    EXPECT_TRUE(list->m_rowKinds.empty());
    EXPECT_TRUE(list->m_items.empty());
}

TEST_F(NaviControlTest, TheWheelTurnsSixRows) {
    auto* parent = new RecordingParent();
    parent->Create(200, 200);
    g_windowMgr.AddWindow(parent);
    auto* list = new UIListBox_NaviSearch();
    list->Create(0, 0, 100, 48, 0);  // three rows shown
    parent->AddChild(list);
    for (int32_t i = 0; i < 10; ++i) list->AddRow(2, ("npc" + std::to_string(i)).c_str());
    list->UpdateScrollBars();
    // The move puts the cursor over the list; the later frames only turn the wheel and rely on it
    // staying there.
    Frame({Move(20, 20), Wheel(-120)});
    EXPECT_EQ(list->m_topLine, 6);
    // A second full turn would reach 12 and is held at the last possible top line.
    Frame({Wheel(-120)});
    EXPECT_EQ(list->m_topLine, 7);  // 10 rows - 3 shown
    // Turning back counts from the held value: 7 - 6 = 1, not 12 - 6 = 6.
    Frame({Wheel(120)});
    EXPECT_EQ(list->m_topLine, 1);
}

class NaviCompanionWindowTest : public navitest::NaviWindowTest {};

// A route of three links and its goal: the first step's row is kind 100,
// the others 200, the goal 300; a goal x of 0 shows the map name alone.
TEST_F(NaviCompanionWindowTest, TheRouteWindowListsTheStepsAndTheGoal) {
    CNavi_Link* second = m_world.Portal("bridge", m_grove, 11, 2, m_meadow, 3, 3);
    CNavi_Link* third = m_world.Portal("stair", m_meadow, 4, 8, m_grove, 9, 9);
    // The links form a chain meadow, grove, meadow, grove. A row names the map and cell where its
    // link is entered, not where it leads, so the bridge shows as grove (11 2).
    m_navi.m_route = {m_gate, second, third};
    m_navi.SetGoal(m_grove, 6, 5);
    auto* route = Open<UINavigationRuideWnd>();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->m_width, 150);
    EXPECT_EQ(route->m_height, 338);
    EXPECT_EQ(route->m_x, 472);  // no navigation window
    EXPECT_EQ(route->m_y, 200);
    EXPECT_EQ(Rows(*route->m_routeList), (std::vector<std::string>{"100:meadow (10 5)", "200:grove (11 2)",
                                                                    "200:meadow (4 8)", "300:grove (6 5)"}));

    // The window is already open, so the new goal reaches its list through the message. An x of 0
    // is enough to drop the cell, although y is 7.
    m_navi.SetGoal(m_grove, 0, 7);
    route->SendMsg(nullptr, UINavigationRuideWnd::kMsgRouteChanged);
    EXPECT_EQ(Rows(*route->m_routeList).back(), "300:grove");

    Press(*route, kCloseButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(UINavigationRuideWnd::kWindowId), nullptr);
}

TEST_F(NaviCompanionWindowTest, RoadIconCellsAndHits) {
    struct Hit {
        int32_t x;
        int32_t y;
        int32_t set;
    };
    // The eight sets lie in two rows of four, 36 pixels apart. A cell is hit from 1 to 31 pixels
    // past its corner: the one at (10, 24) takes 11 to 41 across and 25 to 55 down. A point
    // outside the cells gives 0.
    const Hit hits[] = {{10, 40, 0},  {45, 40, 0}, {11, 25, 1},  {41, 55, 1},  {47, 30, 2}, {113, 30, 3},
                        {119, 30, 4}, {150, 30, 0}, {60, 56, 0}, {60, 63, 6}, {149, 91, 8}, {149, 92, 0}};
    for (const Hit& hit : hits)
        EXPECT_EQ(UINavigationroadiconWnd::SetAt(hit.x, hit.y), hit.set) << hit.x << "," << hit.y;
    struct Place {
        int32_t set;
        int32_t x;
        int32_t y;
    };
    // Set 4 is the fourth column, 10 + 3 x 36 = 118. Sets outside 1 to 8 still get an answer, with
    // x 0: set 0 on the first row and set 9 on the second.
    const Place places[] = {{1, 10, 24}, {4, 118, 24}, {5, 10, 60}, {8, 118, 60}, {0, 0, 24}, {9, 0, 60}};
    for (const Place& place : places) {
        const UINavigationroadiconWnd::Cell cell = UINavigationroadiconWnd::CellOf(place.set);
        EXPECT_EQ(cell.x, place.x) << place.set;
        EXPECT_EQ(cell.y, place.y) << place.set;
    }
}

TEST_F(NaviCompanionWindowTest, AChosenRoadIconSetGoesToTheNavigationWindow) {
    WriteInterfaceBitmap("navigation_interface3/img_roadIocn_bg_select.bmp", 30, 30, 0xFF808080);
    WriteInterfaceBitmap("navigation_interface3/btn_roadIocn_select7_normal.bmp", 30, 20, 0xFF808080);
    // Chosen before the windows open, so the highlight starts on set 3: x 10 + 2 x 36 = 82 in the
    // first row, at 24.
    m_navi.m_gridSet = 3;
    auto* navigation = Open<UINavigationV4Wnd>();
    ASSERT_NE(navigation, nullptr);
    Press(*navigation, UINavigationV4Wnd::kIdRoadIcon);
    auto* icons = dynamic_cast<UINavigationroadiconWnd*>(g_windowMgr.GetWindow(UINavigationroadiconWnd::kWindowId));
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->m_x, navigation->m_x + 113);
    EXPECT_EQ(icons->m_y, navigation->m_y + 211);
    EXPECT_EQ(icons->m_highlight->m_x, 82);
    EXPECT_EQ(icons->m_highlight->m_y, 24);

    // The point is 18 right of the column at 82 and 10 below the row at 60: third column, second
    // row, 4 + 3 = 7. The icon window stays open after the choice.
    icons->OnLBtnUp(100, 70);  // set 7
    EXPECT_EQ(m_navi.m_gridSet, 7);
    EXPECT_NE(navigation->m_roadIcon->m_normalBitmap.find("btn_roadIocn_select7_normal.bmp"), std::string::npos);
    EXPECT_NE(m_navi.m_gridImageNames[0].find("navi_grid7_0.tga"), std::string::npos);
    EXPECT_EQ(icons->m_highlight->m_x, 82);
    EXPECT_EQ(icons->m_highlight->m_y, 60);
    // SetAt finds no set here, and the miss must leave the chosen set alone instead of storing 0.
    icons->OnLBtnUp(45, 70);  // between the columns
    EXPECT_EQ(m_navi.m_gridSet, 7);

    // The same button opens the icon window and, while it is open, closes it.
    Press(*navigation, UINavigationV4Wnd::kIdRoadIcon);
    EXPECT_EQ(g_windowMgr.GetWindow(UINavigationroadiconWnd::kWindowId), nullptr);
}

}  // namespace
