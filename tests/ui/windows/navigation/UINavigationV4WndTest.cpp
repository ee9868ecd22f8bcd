/*
 * Drives the navigation window by filling its controls and sending it their commands, then reads
 * back control positions, drawn texts and the state of the fixture's navigation manager. Window
 * and manager share that state: flags set on the manager choose the layout, and button presses
 * write flags, targets and the route back. The guide tests depend on order, since a search fills
 * the result list, picking a row selects a target, and Find then turns that target into a route.
 * The map cell and population tests call static functions of the window with tables of cases and
 * open no window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/navigation/NaviWindowTestSupport.h"
#include "ui/windows/navigation/UINavigationRuideWnd.h"
#include "ui/windows/navigation/UINavigationV4Wnd.h"

namespace {

class UINavigationV4WndTest : public navitest::NaviWindowTest {
protected:
    // The position expected of one child control; the name labels a failed check, because the same
    // loop runs over them all.
    struct Spot {
        const char* name;
        UIWindow* child;
        int32_t x;
        int32_t y;
    };
    // Lists the full-size layout with the results page showing. A control that is out of use is
    // parked at (-1000, -1000), so the two compact buttons are expected there.
    static std::vector<Spot> Spots(UINavigationV4Wnd& window) {
        return {{"compact close", window.m_compactClose, -1000, -1000},
                {"maximize", window.m_maximize, -1000, -1000},
                {"help", window.m_help, 230, 3},
                {"frame close", window.m_frameClose, 258, 3},
                {"frame minimize", window.m_frameMinimize, 244, 3},
                {"back", window.m_back, 4, 21},
                {"category", window.m_category, 29, 21},
                {"search field", window.m_searchField, 94, 21},
                {"search", window.m_search, 207, 21},
                {"data file", window.m_dataFile, 236, 21},
                {"route list", window.m_routeList, 203, 317},
                {"road icon", window.m_roadIcon, 237, 317},
                {"minimize check", window.m_minimizeCheck, 9, 321},
                {"count text", window.m_countText, 20, 48},
                {"result list", window.m_resultList, 1, 70},
                {"group list", window.m_groupList, 139, 166},
                {"service", window.m_serviceCheck, 146, 247},
                {"share", window.m_share, 145, 263},
                {"find", window.m_find, 207, 263},
                {"move", window.m_move, 145, 288}};
    }
    // Derives the guide page from the results table instead of keeping a second one. The y band
    // from 48 to 299 covers the count text through the move button, and those are expected at
    // -1000 on the guide page. The title and search rows (y 3 and 21) and the bottom row (y 317
    // and 321) lie outside the band and must stay put on both pages.
    static void ExpectSpots(const std::vector<Spot>& spots, bool guidePage) {
        for (const Spot& spot : spots) {
            const bool resultsOnly = spot.y >= 48 && spot.y < 300 && spot.x != 203;
            const bool hidden = guidePage && resultsOnly && spot.x != 9;
            EXPECT_EQ(spot.child->m_x, hidden ? -1000 : spot.x) << spot.name;
            EXPECT_EQ(spot.child->m_y, hidden ? -1000 : spot.y) << spot.name;
        }
    }

    // Leaves the window open with the search done but no row picked; a test that needs a target
    // must still select a row and press the result list.
    UINavigationV4Wnd* SearchMerchant() {
        auto* window = Open<UINavigationV4Wnd>();
        window->m_searchField->SetText("Merchant");
        Press(*window, UINavigationV4Wnd::kIdSearch);
        return window;
    }
};

// The stored x of 790 would leave 10 pixels of a 272-pixel window on the screen, so it is pulled
// back to 800 - 272 = 528, while y 40 fits and is kept.
TEST_F(UINavigationV4WndTest, OpensOnceAtItsPlacementWithTheResultsPage) {
    g_windowMgr.GetWindowLayout().navigationWnd.x = 790;  // beyond the 800-pixel screen
    g_windowMgr.GetWindowLayout().navigationWnd.y = 40;
    g_windowMgr.GetWindowLayout().navigationWnd.isScreen = 1;
    // Set beforehand so that the check below proves that opening the window clears it.
    m_navi.m_windowless = true;
    auto* window = Open<UINavigationV4Wnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(m_navi.m_windowless);
    EXPECT_EQ(window->m_isShown, 1);
    EXPECT_EQ(window->m_width, 272);
    EXPECT_EQ(window->m_height, 338);
    EXPECT_EQ(window->m_x, 800 - 272);
    EXPECT_EQ(window->m_y, 40);
    // While the window exists, a second request makes nothing and answers null.
    EXPECT_EQ(g_windowMgr.MakeWindow(UINavigationV4Wnd::kWindowId), nullptr);
    ExpectSpots(Spots(*window), false);
    EXPECT_EQ(window->m_searchField->m_maxLength, 30);
    EXPECT_EQ(window->m_resultList->m_width, 138);
    EXPECT_EQ(window->m_resultList->m_height, 244);
    EXPECT_EQ(window->m_groupList->m_backColorB, 253);
}

// Goes to the compact layout and back, checking size, opacity and parked controls on the way. The
// last check repeats the whole results table, so a control left behind in either switch is caught.
TEST_F(UINavigationV4WndTest, MinimizeAndMaximizeSwitchTheCompactLayout) {
    auto* window = Open<UINavigationV4Wnd>();
    Press(*window, kMiniButtonId);
    EXPECT_TRUE(m_navi.m_compactWindow);
    EXPECT_EQ(window->m_width, 134);
    EXPECT_EQ(window->m_height, 61);
    EXPECT_EQ(window->m_targetAlpha, 170u);
    EXPECT_EQ(window->m_compactClose->m_x, 119);
    EXPECT_EQ(window->m_compactClose->m_y, 2);
    EXPECT_EQ(window->m_maximize->m_x, 102);
    EXPECT_EQ(window->m_search->m_x, -1000);
    EXPECT_EQ(window->m_frameClose->m_x, -1000);
    // A mouse release on the compact window lowers its target opacity from 170 to 153.
    window->OnLBtnUp(50, 30);
    EXPECT_EQ(window->m_targetAlpha, 153u);

    // Compact and windowless together hide the window. Maximize has to clear both flags, or the
    // window would stay small or out of sight.
    m_navi.m_windowless = true;
    window->ApplyLayoutMode();
    EXPECT_EQ(window->m_isShown, 0);
    Press(*window, UINavigationV4Wnd::kIdMaximize);
    EXPECT_FALSE(m_navi.m_compactWindow);
    EXPECT_FALSE(m_navi.m_windowless);
    EXPECT_EQ(window->m_isShown, 1);
    EXPECT_EQ(window->m_width, 272);
    EXPECT_EQ(window->m_targetAlpha, 255u);
    ExpectSpots(Spots(*window), false);
}

// Search, pick the merchant, start the guide: the guide page shows, the
// route window lists the gate and the goal.
TEST_F(UINavigationV4WndTest, SearchPickAndFindStartTheGuide) {
    auto* window = Open<UINavigationV4Wnd>();
    window->SendMsg(window->m_searchField, 0);  // Enter in the empty field
    EXPECT_TRUE(window->m_resultList->m_items.empty());
    window->m_searchField->SetText("Merchant");
    window->SendMsg(window->m_searchField, 0);  // Enter searches
    EXPECT_EQ(Rows(*window->m_resultList), (std::vector<std::string>{"2:[1]Merchant"}));
    EXPECT_EQ(window->m_countText->m_text, "1 found");
    EXPECT_EQ(m_navi.m_guideState, 0);

    // The press carries just the list's id and the window reads the row from m_selected, so the
    // row must be set first.
    window->m_resultList->m_selected = 0;
    Press(*window, UINavigationV4Wnd::kIdResultList);
    EXPECT_EQ(Rows(*window->m_groupList), (std::vector<std::string>{"2:grove [6,5]"}));
    EXPECT_EQ(m_navi.GetSelectedTarget().object, m_merchant);
    EXPECT_EQ(window->m_groupList->m_selected, 0);

    Press(*window, UINavigationV4Wnd::kIdRouteList);  // no route yet: nothing opens
    EXPECT_EQ(g_windowMgr.GetWindow(UINavigationRuideWnd::kWindowId), nullptr);
    Press(*window, UINavigationV4Wnd::kIdFind);
    EXPECT_EQ(m_navi.m_guideState, 1);
    // The player is in the meadow and the merchant in the grove, so the route is the one gate. The
    // selected target moves from the merchant to that gate, the next thing to walk to.
    EXPECT_EQ(navitest::RouteNames(m_navi.m_route), (std::vector<std::string>{"gate"}));
    EXPECT_EQ(m_navi.GetSelectedTarget().object, m_gate);
    ExpectSpots(Spots(*window), true);
    EXPECT_EQ(window->m_stepMapName, "Green Meadow");
    EXPECT_EQ(window->m_nextStepText, "meadow 10 5");

    Press(*window, UINavigationV4Wnd::kIdRouteList);
    auto* route = dynamic_cast<UINavigationRuideWnd*>(g_windowMgr.GetWindow(UINavigationRuideWnd::kWindowId));
    ASSERT_NE(route, nullptr);
    // The route window opens flush with the right edge of this one, which is 272 wide.
    EXPECT_EQ(route->m_x, window->m_x + 272);
    // The gate's row has kind 100 and names the meadow cell where the gate stands; the goal's row
    // has kind 300 and names the merchant's cell.
    EXPECT_EQ(Rows(*route->m_routeList), (std::vector<std::string>{"100:meadow (10 5)", "300:grove (6 5)"}));

    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At("Green Meadow", 10, 48, "FFFFFF")));
    EXPECT_TRUE(Has(draws, At("meadow 10 5", 10, 68, "FFFFFF")));
}

// Finding a route made the gate the selected target, so Back must restore the merchant as well as
// the page.
TEST_F(UINavigationV4WndTest, TheBackButtonLeavesTheGuidePageForTheResults) {
    auto* window = SearchMerchant();
    window->m_resultList->m_selected = 0;
    Press(*window, UINavigationV4Wnd::kIdResultList);
    Press(*window, UINavigationV4Wnd::kIdFind);
    ASSERT_EQ(m_navi.m_guideState, 1);
    Press(*window, UINavigationV4Wnd::kIdBack);
    EXPECT_EQ(m_navi.m_guideState, 0);
    EXPECT_EQ(m_navi.GetSelectedTarget().object, m_merchant);
    ExpectSpots(Spots(*window), false);
}

// Closes from the compact layout with a search result still held. The compact flag and the target
// list live in the manager and would outlast the window if closing did not reset them.
TEST_F(UINavigationV4WndTest, ClosingWithoutAGuideEndsTheGuideState) {
    auto* window = SearchMerchant();
    ASSERT_EQ(m_navi.GetTargetListCount(), 1);
    Press(*window, kMiniButtonId);
    Press(*window, kCloseButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(UINavigationV4Wnd::kWindowId), nullptr);
    EXPECT_FALSE(m_navi.m_compactWindow);
    EXPECT_EQ(m_navi.GetTargetListCount(), 0);
}

TEST_F(UINavigationV4WndTest, TheServiceCheckSetsZidoAndPlaneTogether) {
    // Starts on, so that the check for false below shows it was really switched off.
    m_navi.m_useScroll = true;
    auto* window = Open<UINavigationV4Wnd>();
    window->SendMsg(window->m_serviceCheck, kWndMsgCommand, UINavigationV4Wnd::kIdService, 1);
    EXPECT_TRUE(m_navi.m_useZido);
    EXPECT_TRUE(m_navi.m_usePlane);
    EXPECT_FALSE(m_navi.m_useScroll);
    window->SendMsg(window->m_serviceCheck, kWndMsgCommand, UINavigationV4Wnd::kIdService, 0);
    EXPECT_FALSE(m_navi.m_useZido);
    EXPECT_FALSE(m_navi.m_usePlane);
}

TEST_F(UINavigationV4WndTest, TheCategoryRegroupsTheResults) {
    // Must exist before the search runs; its name contains the search text, which makes two
    // results out of one.
    m_world.Monster(m_grove, "Merchant Rat", 3);
    auto* window = SearchMerchant();
    EXPECT_EQ(window->m_resultList->m_items.size(), 2u);
    // Choice 3 is stored as the search kind and filters without a new press of Search: the
    // merchant, of row kind 2, drops out and the monster, of row kind 3, stays.
    window->SendMsg(window->m_category, UINavigationV4Wnd::kMsgChoice, 3);
    EXPECT_EQ(m_navi.m_searchKind, 3);
    EXPECT_EQ(Rows(*window->m_resultList), (std::vector<std::string>{"3:[1]Merchant Rat"}));
}

// The map page's cells: s = M / 265; cx = s (x - 3), cy = M - s (y - 46);
// the letterbox offset |W - H| / 2 comes off the shorter side's axis.
TEST_F(UINavigationV4WndTest, MapPageClicksBecomeCells) {
    // The cell fields count only when inside is true; rejected clicks leave them at 0 as filler.
    struct Case {
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
        bool inside;
        int32_t cellX;
        int32_t cellY;
    };
    // For the 100 x 400 map, s = 400 / 265, so x 136 gives 200.75 - 150 = 50.75, cut to 50, and y
    // 179 gives 199.25, cut to 199. At x 10 the same map gives about 10.6 - 150, which is negative
    // and thus outside.
    const Case cases[] = {
        {136, 179, 400, 200, true, 200, 99},  // 133 s = 200.75; 400 - 200.75 - 100
        {268, 46, 400, 200, false, 0, 0},     // cy = 300 - beyond the 200 rows
        {2, 100, 400, 400, false, 0, 0},      // left of the picture
        {270, 100, 400, 400, false, 0, 0},    // right of it
        {100, 313, 400, 400, false, 0, 0},    // below it
        {136, 179, 100, 400, true, 50, 199},  // 200.75 - 150; 400 - 200.75
        {10, 100, 100, 400, false, 0, 0},     // the letterbox at the left
        {3, 311, 265, 265, true, 0, 0},       // the bottom-left corner: s = 1
        {3, 312, 265, 265, false, 0, 0},      // one row lower: cy = -1
    };
    for (const Case& c : cases) {
        int32_t x = 0;
        int32_t y = 0;
        EXPECT_EQ(UINavigationV4Wnd::MapCellAt(c.x, c.y, c.width, c.height, x, y), c.inside) << c.x << "," << c.y;
        if (!c.inside) continue;
        EXPECT_EQ(x, c.cellX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.cellY) << c.x << "," << c.y;
    }
}

// The cases sit on both sides of each step: 1, 5, 20, 50 and 100 start a new text, and 0 has none
// at all.
TEST_F(UINavigationV4WndTest, PopulationTexts) {
    struct Case {
        int32_t population;
        const char* text;
    };
    const Case cases[] = {{0, ""},          {1, " (few)"},    {4, " (few)"},  {5, " (some)"},
                          {19, " (some)"},  {20, " (many)"},  {49, " (many)"}, {50, " (lots)"},
                          {99, " (lots)"},  {100, " (horde)"}, {700, " (horde)"}};
    for (const Case& c : cases) {
        // The population sits above the low 16 bits of the id; the shift binds tighter than the
        // or, so 5 gives 5 * 65536 + 1002 = 328682. The 1002 below it must not affect the text.
        CNavi_Object* rat = m_world.Monster(m_grove, "Rat", 3, "", c.population << 16 | 1002);
        EXPECT_EQ(UINavigationV4Wnd::PopulationText(*rat), c.text) << c.population;
        EXPECT_EQ(UINavigationV4Wnd::TargetNameWithPopulation(*rat), std::string("Rat") + c.text);
    }
}

TEST_F(UINavigationV4WndTest, RoadIconSetsOutsideOneToEightChangeNothing) {
    // A start value inside the range, so that an ignored 0 or 9 can be told from one that was
    // stored or clamped.
    m_navi.m_gridSet = 4;
    auto* window = Open<UINavigationV4Wnd>();
    window->SendMsg(nullptr, UINavigationV4Wnd::kMsgSetRoadIcon, 0);
    window->SendMsg(nullptr, UINavigationV4Wnd::kMsgSetRoadIcon, 9);
    EXPECT_EQ(m_navi.m_gridSet, 4);
    window->SendMsg(nullptr, UINavigationV4Wnd::kMsgSetRoadIcon, 8);
    EXPECT_EQ(m_navi.m_gridSet, 8);
}

// A map shown from a link: the results page draws the info text of the
// map, shadow first; the share button turns to the map page.
TEST_F(UINavigationV4WndTest, AShownMapDrawsItsInfoAndSharesOnTheMapPage) {
    ASSERT_TRUE(m_navi.GuideToMapPos("grove", 1000, 0));
    // The manager's call opened the window by itself, so the test looks it up instead of opening
    // it.
    auto* window = dynamic_cast<UINavigationV4Wnd*>(g_windowMgr.GetWindow(UINavigationV4Wnd::kWindowId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(m_navi.m_pictureKind, 1);
    const std::vector<std::string> draws = DrawnTexts(*window);
    // The same text is drawn twice, the shadow one pixel right of and below the coloured copy.
    EXPECT_TRUE(Has(draws, At("[Old Grove]", 142, 47, "DCDCDC")));
    EXPECT_TRUE(Has(draws, At("[Old Grove]", 141, 46, "CB6B54")));

    Press(*window, UINavigationV4Wnd::kIdShare);
    EXPECT_EQ(m_navi.m_guideState, 2);
    // The hint lasts 5000 ms from the press. The comparison is exact, so the test clock must not
    // advance between the press and this line.
    EXPECT_EQ(window->m_hintUntil, m_clock.TimeGetTime() + 5000);
    EXPECT_EQ(window->m_resultList->m_x, -1000);
    EXPECT_EQ(window->m_back->m_x, 4);
    Press(*window, UINavigationV4Wnd::kIdBack);
    EXPECT_EQ(m_navi.m_guideState, 0);
    EXPECT_EQ(window->m_resultList->m_x, 1);
}

}  // namespace
