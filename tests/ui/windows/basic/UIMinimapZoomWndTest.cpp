/*
 * Checks the minimap button strip by opening it on a fixed map, sending it button presses and
 * command messages, and reading back its fields and the shared window layout. The fixture prepares
 * town data, bitmaps, terrain and the player's cell first, because the strip takes its markers
 * from the current map's town data when it opens. Zoom and the marker switch live in the window
 * manager's layout, so those tests look there for the stored value, while button and marker state
 * is read from the strip's child buttons. Marker presses are followed through a replay log that
 * records the guidance they start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "data/CTownInfoMgr.h"
#include "support/AttrGrid.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/basic/UIMinimapZoomWnd.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace {

using windowtest::M;

// The strip over a meadow of 12 x 12 cells with two town markers (a shop
// at (6, 5) and an inn at (3, 9)); the player stands on (2, 5).
class UIMinimapZoomWndTest : public basicwindowtest::BasicWindowTest {
protected:
    // The order of the two towns matters: the shop becomes marker 0 and the inn marker 1, which
    // the tests use as keys and, with 1000 added, as button ids. The icons are given different
    // widths, 12 and 10, so a marker's width shows which bitmap it loaded.
    UIMinimapZoomWndTest() {
        EXPECT_TRUE(CTownInfoMgr::CreateInstance());
        CTownInfoMgr::GetInstance()->AddTownInfo("meadow", "Shop", 6, 5, 0);
        CTownInfoMgr::GetInstance()->AddTownInfo("meadow", "Inn", 3, 9, 5);
        WriteInterfaceBitmap("Information/Store.bmp", 12, 12, 0x00FF00);
        WriteInterfaceBitmap("Information/Inn.bmp", 10, 10, 0x0000FF);
        WriteInterfaceBitmap("minimap/i_plus_1.bmp", 12, 12, 0x808080);
        testkit::DrawAttrGrid(m_grid, std::vector<std::string>(12, std::string(12, '.')));
        m_navi.StandAt("meadow", 2, 5);
        // The player holds a pointer to m_grid, not a copy, so the grid is a fixture member that
        // stays alive for the whole test.
        m_navi.player.attr = &m_grid;
        m_world.Map("meadow");
    }
    // This body runs before the members are destroyed, so the windows go while the navigation
    // objects still exist. They also go before the town singleton their markers were built from.
    ~UIMinimapZoomWndTest() override {
        g_windowMgr.RemoveAllWindows();
        CTownInfoMgr::DestroyInstance();
    }

    // The explicit template argument selects the base class's Open, which the using declaration
    // below keeps visible beside this overload.
    UIMinimapZoomWnd& Open() {
        auto* strip = Open<UIMinimapZoomWnd>();
        EXPECT_NE(strip, nullptr);
        return *strip;
    }
    using BasicWindowTest::Open;

    static float Zoom() { return g_windowMgr.GetWindowLayout().minimapZoom; }

    navitest::NaviInstanceScope m_navi;
    // Built from m_navi.navi, so it has to be declared after m_navi.
    navitest::NaviWorldBuilder m_world{m_navi.navi};
    C3dAttr m_grid;
};

// On the 800 pixel wide screen the strip starts at x = 655. Its height of 140 leaves 12 pixels
// below y = 128, just enough for the button row.
TEST_F(UIMinimapZoomWndTest, StandsInTheTopRightCornerWithFiveButtonsAndHiddenMarkers) {
    UIMinimapZoomWnd& strip = Open();
    EXPECT_EQ(strip.m_width, 128);
    EXPECT_EQ(strip.m_height, 140);
    EXPECT_EQ(strip.m_x, 800 - 145);
    EXPECT_EQ(strip.m_y, 17);
    EXPECT_TRUE(strip.IsMouseTransparent());

    // The three lists run in parallel, one entry per button from left to right. The last four
    // buttons stand 14 pixels apart, at x = 73, 87, 101 and 115.
    const std::vector<int32_t> ids = {437, 201, 202, 174, 439};
    const std::vector<int32_t> xs = {1, 128 - 55, 128 - 41, 128 - 27, 128 - 13};
    const std::vector<std::string> tips = {M(2855), M(2856), M(2857), M(2858), M(2859)};
    // Fatal on a mismatch, because the loop below indexes five buttons.
    ASSERT_EQ(strip.m_buttons.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strip.m_buttons[i]->m_id, ids[i]);
        EXPECT_EQ(strip.m_buttons[i]->m_x, xs[i]);
        EXPECT_EQ(strip.m_buttons[i]->m_y, 128);
        EXPECT_EQ(strip.m_buttons[i]->m_toolTip, tips[i]);
        EXPECT_EQ(strip.m_buttons[i]->m_isShown, 1);
    }
    EXPECT_EQ(strip.m_buttons[1]->m_normalBitmap, "유저인터페이스\\minimap\\i_plus_1.bmp");
    EXPECT_EQ(strip.m_buttons[1]->m_width, 12);

    ASSERT_EQ(strip.m_markerButtons.size(), 2u);
    UIBitmapButton* shop = strip.m_markerButtons.at(0);
    UIBitmapButton* inn = strip.m_markerButtons.at(1);
    EXPECT_EQ(shop->m_id, 1000);
    EXPECT_EQ(inn->m_id, 1001);
    EXPECT_EQ(shop->m_toolTip, "Shop");
    EXPECT_EQ(shop->m_width, 12);
    EXPECT_EQ(inn->m_width, 10);
    // A new marker is both hidden and disabled: it has no position until a place message gives it
    // one.
    EXPECT_EQ(shop->m_isShown, 0);
    EXPECT_TRUE(shop->m_disabled);
}

TEST_F(UIMinimapZoomWndTest, ZoomStepsAreFourThirdsInAndThreeQuartersOutWithinOneToFour) {
    UIMinimapZoomWnd& strip = Open();
    g_windowMgr.GetWindowLayout().minimapZoom = 1.0f;
    const std::vector<float> in = {1.333333f, 1.777778f, 2.370370f, 3.160494f, 4.0f, 4.0f};
    for (const float expected : in) {
        Press(strip, UIMinimapZoomWnd::kZoomInId);
        EXPECT_NEAR(Zoom(), expected, 1e-5);
    }
    // The way out starts from exactly 4, so it passes through other values than the way in: 4 *
    // 3/4 = 3, then 2.25.
    const std::vector<float> out = {3.0f, 2.25f, 1.6875f, 1.265625f, 1.0f, 1.0f};
    for (const float expected : out) {
        Press(strip, UIMinimapZoomWnd::kZoomOutId);
        EXPECT_NEAR(Zoom(), expected, 1e-6);
    }
}

TEST_F(UIMinimapZoomWndTest, TheGameMovesMarkersOnTheDrawnMapAndTheSwitchHidesThem) {
    UIMinimapZoomWnd& strip = Open();
    UIBitmapButton* inn = strip.m_markerButtons.at(1);
    // The message carries the marker index and a screen position, which the strip turns into its
    // own coordinates: 700 - 655 = 45 and 60 - 17 = 43. Placing the marker also shows and enables
    // it.
    strip.SendMsg(nullptr, kWndMsgCommand, UIMinimapZoomWnd::kPlaceMarkerId, 1, 800 - 100, 60);
    EXPECT_EQ(inn->m_x, 800 - 100 - strip.m_x);
    EXPECT_EQ(inn->m_y, 60 - 17);
    EXPECT_EQ(inn->m_isShown, 1);
    EXPECT_FALSE(inn->m_disabled);

    strip.SendMsg(nullptr, kWndMsgCommand, UIMinimapZoomWnd::kHideMarkerId, 1);
    EXPECT_EQ(inn->m_isShown, 0);

    // The switch turns every marker off, then on again.
    EXPECT_EQ(g_windowMgr.GetWindowLayout().minimapMarkersOn, 1);
    Press(strip, UIMinimapZoomWnd::kMarkersId);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().minimapMarkersOn, 0);
    for (const auto& [index, marker] : strip.m_markerButtons) EXPECT_EQ(marker->m_isShown, 0);
    Press(strip, UIMinimapZoomWnd::kMarkersId);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().minimapMarkersOn, 1);
    // Switching on shows the whole set, including the shop that was never placed and the inn that
    // was hidden by its own message before.
    for (const auto& [index, marker] : strip.m_markerButtons) EXPECT_EQ(marker->m_isShown, 1);
}

TEST_F(UIMinimapZoomWndTest, AMapWithoutTownInformationHasNoMarkersToPlace) {
    // Has to be set before Open, since the markers are made for the map that is current at that
    // moment.
    GetClientState().m_curMapName = "grove";
    UIMinimapZoomWnd& strip = Open();
    EXPECT_TRUE(strip.m_markerButtons.empty());
    const size_t children = strip.GetChildren().size();
    // Index 0 has no button here, so both messages must leave the children as they are. A child at
    // x = 700 - 655 = 45 would mean that something had been placed after all.
    strip.SendMsg(nullptr, kWndMsgCommand, UIMinimapZoomWnd::kPlaceMarkerId, 0, 700, 60);
    strip.SendMsg(nullptr, kWndMsgCommand, UIMinimapZoomWnd::kHideMarkerId, 0);
    EXPECT_EQ(strip.GetChildren().size(), children);
    for (const UIWindow* child : strip.GetChildren()) EXPECT_NE(child->m_x, 700 - strip.m_x);
}

TEST_F(UIMinimapZoomWndTest, AMarkerClickGuidesToItsCellWithoutTheNavigationWindow) {
    navitest::ReplayRecordLog log;
    UIMinimapZoomWnd& strip = Open();
    // Id 1000 is marker 0, the shop, so the guide has to lead to its cell (6, 5).
    Press(strip, 1000);
    const std::vector<navitest::GuideStart> starts = log.GuideStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].map, "meadow");
    EXPECT_EQ(starts[0].kind, 0);
    EXPECT_EQ(starts[0].options, 5);
    EXPECT_TRUE(starts[0].hidden);
    EXPECT_EQ(starts[0].x, 6);
    EXPECT_EQ(starts[0].y, 5);
    EXPECT_EQ(starts[0].id, 1002);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CNaviMgr::kNavigationWndId));

    // An id with no marker does nothing.
    Press(strip, 1007);
    // Id 1007 would be marker 7, and just 0 and 1 exist, so the count stays at the one start from
    // before.
    EXPECT_EQ(log.GuideStarts().size(), 1u);
}

TEST_F(UIMinimapZoomWndTest, WithTheButtonsOptionOffOnlyTheCellIsShown) {
    // Set before Open so that the strip already starts with its buttons hidden.
    GetClientState().m_bShowMiniMapButtons = 0;
    UIMinimapZoomWnd& strip = Open();
    for (const UIBitmapButton* button : strip.m_buttons) EXPECT_EQ(button->m_isShown, 0);
    const std::vector<std::string> draws = DrawnTexts(strip);
    // The cell text is drawn twice, in black at x = 19 and in white one pixel to the right, which
    // gives it a dark edge. Each coordinate is padded to a fixed width, hence the spaces in the
    // expected text.
    EXPECT_TRUE(Has(draws, At(" 2  5", 19, 128, "000000")));
    EXPECT_TRUE(Has(draws, At(" 2  5", 20, 128, "FFFFFF")));

    // The option back on and applied (the chat command's message).
    GetClientState().m_bShowMiniMapButtons = 1;
    strip.SendMsg(nullptr, kWndMsgCommand, UIMinimapZoomWnd::kApplyButtonsOptionId);
    for (const UIBitmapButton* button : strip.m_buttons) EXPECT_EQ(button->m_isShown, 1);
}

// One button serves both ways: a press opens window 140 when it is closed and closes it when it is
// open.
TEST_F(UIMinimapZoomWndTest, TheWorldMapButtonOpensAndClosesTheWorldMap) {
    UIMinimapZoomWnd& strip = Open();
    Press(strip, UIMinimapZoomWnd::kWorldMapId);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(140));
    Press(strip, UIMinimapZoomWnd::kWorldMapId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(140));
}

// Works as the world map button does, but with window 273.
TEST_F(UIMinimapZoomWndTest, TheMiniMapButtonTogglesTheMiniMapWindow) {
    UIMinimapZoomWnd& strip = Open();
    Press(strip, UIMinimapZoomWnd::kMiniMapId);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(273));
    Press(strip, UIMinimapZoomWnd::kMiniMapId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(273));
}

}  // namespace
