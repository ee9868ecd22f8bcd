/*
 * Drives the navigation manager from the start of a guide to its arrival, refusal or reset, and
 * checks the state and chat lines that result. The guide tests place the player, call
 * StartNavigation and then report progress through OnPlayerMove or OnMapEntered. Others fill
 * m_route, m_stepIndex or m_guide by hand to reach a single method. ChatLines hands out the lines
 * written since the last read and empties the log, so each read also sets the starting point for
 * the next. Unless a test moves the player, he stands on the meadow at (2, 5).
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ui/windows/navigation/NaviGuideFixture.h"

namespace {

using navitest::NaviGuideFixture;

// The second argument of StartNavigation, which decides how the later ones count: a cell or NPC
// goal is found by its x and y, while the map guides here pass 0, 0.
constexpr int32_t kGuideCell = 0;
constexpr int32_t kGuideMap = 1;
constexpr int32_t kGuideNpc = 2;
constexpr bool kGuideHidden = true;

class NaviGuideTest : public NaviGuideFixture {};

TEST_F(NaviGuideTest, AnNpcOneCellDiagonallyAwayIsHereWithoutASearch) {
    // The merchant stands on (6, 5), so (7, 6) is one cell off on both axes. The guide answers at
    // once and sets no goal map, which the null check below relies on.
    StandOn("grove", &m_groveGrid, 7, 6);
    EXPECT_TRUE(m_navi.StartNavigation("grove", kGuideNpc, 0, kGuideHidden, 6, 5, 0));
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2314"}));
    EXPECT_TRUE(m_navi.m_route.empty());
    EXPECT_EQ(m_navi.GetGoalMap(), nullptr);
    EXPECT_EQ(m_navi.m_searchText, "grove Merchant");
    EXPECT_EQ(m_navi.m_guideState, 1);
}

TEST_F(NaviGuideTest, ACellOnThePlayersMapIsWalkedToAndReachedWithinFiveCells) {
    // The options value 5 is 1 + 4 and switches on zido and plane; scroll stays off because its
    // bit, 2, is missing. The reset test passes 7 and gets all three.
    EXPECT_TRUE(m_navi.StartNavigation("meadow", kGuideCell, 5, kGuideHidden, 8, 5, 1002));
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2313"}));
    EXPECT_EQ(m_navi.GetGoalMap(), m_meadow);
    EXPECT_EQ(m_navi.GetRouteCost(), 6);  // |2 - 8| + |5 - 5|
    EXPECT_TRUE(m_navi.IsGuiding());
    EXPECT_EQ(m_navi.m_viewMode, 2);
    EXPECT_TRUE(m_navi.m_useZido);
    EXPECT_FALSE(m_navi.m_useScroll);
    EXPECT_TRUE(m_navi.m_usePlane);
    EXPECT_TRUE(m_navi.m_windowless);
    EXPECT_FALSE(m_navi.m_tracePoints.empty());

    m_navi.OnPlayerMove(2, 5);  // six cells away: still walking
    EXPECT_TRUE(m_navi.IsGuiding());
    // Arrival looks at each axis by itself: (3, 10) is 5 and 5 away from (8, 5) and counts as
    // reached, although the sum, as the route cost measures it, would be 10.
    m_navi.OnPlayerMove(3, 10);  // five cells on both axes
    EXPECT_FALSE(m_navi.IsGuiding());
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"m2309"}));
    EXPECT_EQ(m_navi.m_guideState, 0);
    // Hidden: the results are not shown afterwards.
    EXPECT_EQ(m_navi.m_viewMode, 0);
    EXPECT_FALSE(m_navi.GetGuideTarget().HasObject());
}

TEST_F(NaviGuideTest, AnNpcOnAnotherMapIsReachedThroughTheGateStepByStep) {
    // The walk to the gate counts both of its end cells, so x 2 to x 10 makes 9 although the
    // difference is 8. The merchant's 5 is the plain difference between the arrival at x 1 and his
    // x 6.
    EXPECT_TRUE(m_navi.StartNavigation("grove", kGuideNpc, 0, kGuideHidden, 6, 5, 0));
    // The walk to the gate: 9 cells from (2, 5) to (10, 5); then 5 to the merchant.
    EXPECT_EQ(m_navi.GetRouteCost(), 14);
    EXPECT_EQ(navitest::RouteNames(m_navi.m_route), (std::vector<std::string>{"gate"}));
    EXPECT_EQ(m_navi.GetStepIndex(), 0);
    // While the route still has a link to take, the selected target is that link and not the
    // merchant. IsGuiding stays false until the player is on the goal's own map.
    EXPECT_EQ(m_navi.GetSelectedTarget().kind, 6);
    EXPECT_EQ(m_navi.GetSelectedTarget().object, m_gate);
    EXPECT_TRUE(m_navi.m_showWalkPath);
    EXPECT_FALSE(m_navi.IsGuiding());
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2308", "m2320"}));
    EXPECT_EQ(m_navi.GetNextStepText(), "meadow 10 5");
    EXPECT_EQ(m_navi.GetStepTargetText(), "meadow 10 5...");
    EXPECT_EQ(m_navi.GetStepMapSecondName(), "Green Meadow");
    EXPECT_EQ(m_navi.GetGoalText(), ">.grove 6 5");
    EXPECT_EQ(m_navi.GetGoalLine(), "[dest] -> grove 6 5");

    // Through the gate: on the merchant's map the guide walks to him.
    StandOn("grove", &m_groveGrid, 1, 5);
    // The map change has to be reported for the guide to go on. The passed gate then leaves the
    // route, and the cost is measured afresh from the new cell: |1 - 6| = 5, no longer 14.
    m_navi.OnMapEntered();
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2310"}));
    EXPECT_TRUE(m_navi.m_route.empty());
    EXPECT_EQ(m_navi.GetRouteCost(), 5);
    EXPECT_TRUE(m_navi.IsGuiding());
    EXPECT_EQ(m_navi.GetSelectedTarget().object, m_merchant);
    EXPECT_EQ(m_navi.GetNextStepText(), "grove 6 5");

    m_navi.OnPlayerMove(4, 5);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"m2309"}));
    EXPECT_FALSE(m_navi.IsGuiding());
}

TEST_F(NaviGuideTest, AMapGuideEndsOnArrivalAtTheMap) {
    EXPECT_TRUE(m_navi.StartNavigation("grove", kGuideMap, 0, kGuideHidden, 0, 0, 0));
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2308", "m2320"}));
    StandOn("grove", &m_groveGrid, 1, 5);
    m_navi.OnMapEntered();
    // Arriving at a map writes the arrival text twice, first as a plain line and then as a result
    // line with "R:". An arrival on foot, as in the tests above, writes just the plain one.
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"m2309", "R:m2309"}));
    EXPECT_EQ(m_navi.m_viewMode, 0);
}

TEST_F(NaviGuideTest, FailuresAreReportedAndStartNothing) {
    // An NPC the map does not hold.
    EXPECT_FALSE(m_navi.StartNavigation("grove", kGuideNpc, 0, kGuideHidden, 1, 1, 0));
    // This read also empties the log, so the check for silence further down covers just the three
    // calls in between.
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2300"}));
    // A map the database lacks, an empty name, a kind above 3: silently false.
    EXPECT_FALSE(m_navi.StartNavigation("desert", kGuideMap, 0, kGuideHidden, 0, 0, 0));
    EXPECT_FALSE(m_navi.StartNavigation("", kGuideMap, 0, kGuideHidden, 0, 0, 0));
    EXPECT_FALSE(m_navi.StartNavigation("grove", 4, 0, kGuideHidden, 0, 0, 0));
    EXPECT_TRUE(ChatLines().empty());
    // The player stands where the database has no map.
    StandOn("desert", &m_meadowGrid, 2, 5);
    // The goal is valid and the grid is still the meadow's; the name "desert" alone makes this
    // start fail. The line is the one ReportResult gives for code -93.
    EXPECT_FALSE(m_navi.StartNavigation("grove", kGuideMap, 0, kGuideHidden, 0, 0, 0));
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2301"}));
}

TEST_F(NaviGuideTest, AGateThePlayerCannotWalkToGivesNoStart) {
    // A wall across the meadow between the player and the gate.
    std::vector<std::string> rows(12, std::string(12, '.'));
    // Column 6 is blocked in all 12 rows, so no detour leads from x 2 to the gate at x 10.
    for (std::string& row : rows) row[6] = '#';
    testkit::DrawAttrGrid(m_meadowGrid, rows);
    EXPECT_FALSE(m_navi.StartNavigation("grove", kGuideNpc, 0, kGuideHidden, 6, 5, 0));
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2296"}));
}

TEST_F(NaviGuideTest, ACellGoalOnAnotherMapAddsTheWalkFromTheArrivalAndRefusesAWall) {
    testkit::GroundAttributeWriter grove(12, 12);
    grove.SetCell(9, 9, {0, 0, 0, 0}, 1);
    // The player is on the meadow, so the wall on the goal map has to be in the grove's ground
    // file, not in m_groveGrid. It must be written before the guide starts. A blocked goal cell
    // gives m2297, while a gate out of reach gives m2296.
    WriteDataFile("grove.gat", grove.Bytes());
    EXPECT_FALSE(m_navi.StartNavigation("grove", kGuideCell, 0, kGuideHidden, 9, 9, 0));
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2297"}));

    // A refused start does not stand in the way of the next one. Here both end cells count again:
    // x 1 to x 4 is 4.
    EXPECT_TRUE(m_navi.StartNavigation("grove", kGuideCell, 0, kGuideHidden, 4, 5, 0));
    // 9 cells to the gate, then 4 cells from (1, 5) to (4, 5).
    EXPECT_EQ(m_navi.GetRouteCost(), 13);
    EXPECT_EQ(m_navi.GetGoalPos(), (NaviCell{4, 5}));
}

TEST_F(NaviGuideTest, TheFollowedStepIsTheOneWhoseArrivalThePlayerStandsOn) {
    // meadow -> grove -> glade: standing on the grove where the gate put the
    // player, the next step is the grove's path, not the gate.
    NAVI_MAP_RECORD* glade = m_world.Map("glade", kNaviFieldMapType, "Quiet Glade");
    CNavi_Link* path = m_world.Portal("path", m_grove, 10, 10, glade, 2, 2);
    m_navi.m_route = {m_gate, path};
    StandOn("grove", &m_groveGrid, 1, 5);
    // The gate puts the player on (1, 5) of the grove, exactly where he stands, so the gate counts
    // as passed and index 1 is next.
    EXPECT_TRUE(m_navi.FindStepToFollow(m_grove, 1, 5));
    EXPECT_EQ(m_navi.GetStepIndex(), 1);
    EXPECT_EQ(m_navi.GetSelectedTarget().object, path);
    // On the meadow the gate is the step.
    StandOn("meadow", &m_meadowGrid, 2, 5);
    EXPECT_TRUE(m_navi.FindStepToFollow(m_meadow, 2, 5));
    EXPECT_EQ(m_navi.GetStepIndex(), 0);
    // A map the route does not touch has no step.
    EXPECT_FALSE(m_navi.FindStepToFollow(glade, 2, 2));
}

TEST_F(NaviGuideTest, ResultMessages) {
    struct Case {
        int32_t code;
        std::string line;
    };
    // Code 12 has no text of its own and falls back to "NoMsg."; 0 is reported like a failure,
    // with a message of its own.
    const Case cases[] = {{9, "R:m2313"},  {10, "R:m2312"}, {12, "R:NoMsg."}, {0, "R:m2303"},
                          {-93, "R:m2301"}, {-100, "R:m2294"}, {-92, "R:m2302"}};
    for (const Case& c : cases) {
        m_navi.ReportResult(c.code, CNaviMgr::kReportChat);
        EXPECT_EQ(ChatLines(), (std::vector<std::string>{c.line})) << c.code;
    }
}

TEST_F(NaviGuideTest, TheHintLinesOfAStepFollowItsLinkType) {
    NAVI_MAP_RECORD* glade = m_world.Map("glade", kNaviFieldMapType, "Quiet Glade");
    CNavi_Link* airship = m_world.Portal("ship", m_meadow, 3, 3, glade, 1, 1, 205);
    CNavi_Link* service = m_world.Portal("ferry", m_meadow, 4, 4, glade, 1, 1, 202);
    m_navi.m_route = {airship};
    m_navi.m_stepIndex = 0;
    // Code 5 writes its message and then the hint for the link at m_stepIndex, so the route and
    // the index are both set first. The hint lines carry no "R:".
    m_navi.ReportResult(5, CNaviMgr::kReportChat);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2308", "use ship", "m2319"}));
    // The index is still 0, so swapping the route is enough to make the ferry the current step.
    m_navi.m_route = {service};
    m_navi.ReportResult(5, CNaviMgr::kReportChat);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2308", "use ferry", "to Quiet Glade[ glade ] "}));
    // Other codes give no hint.
    m_navi.ReportResult(9, CNaviMgr::kReportChat);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2313"}));
}

TEST_F(NaviGuideTest, TheTargetTextIsCutWithDots) {
    char buffer[10];
    EXPECT_FALSE(m_navi.FormatTargetText(buffer, sizeof(buffer)));
    m_navi.m_guide.kind = kGuideMap;
    m_navi.m_guide.map = m_world.Map("sixteen_letters_");
    ASSERT_TRUE(m_navi.FormatTargetText(buffer, sizeof(buffer)));
    // Ten bytes hold nine characters and the terminator: six letters of the name and three dots.
    // "grove" fits and stays whole.
    EXPECT_STREQ(buffer, "sixtee...");
    m_navi.m_guide.map = m_grove;
    ASSERT_TRUE(m_navi.FormatTargetText(buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "grove");
}

TEST_F(NaviGuideTest, ResetsKeepTheOptionsAndTheWindowState) {
    ASSERT_TRUE(m_navi.StartNavigation("grove", kGuideNpc, 7, kGuideHidden, 6, 5, 0));
    m_navi.m_compactWindow = true;
    // Drops the target, the route and the step, but the search text and view mode are left for
    // ResetGuide.
    m_navi.ClearGuideTarget();
    EXPECT_FALSE(m_navi.GetGuideTarget().HasObject());
    EXPECT_TRUE(m_navi.m_route.empty());
    EXPECT_EQ(m_navi.GetStepIndex(), -1);
    EXPECT_EQ(m_navi.m_viewMode, 1);
    m_navi.ResetGuide(true);
    EXPECT_EQ(m_navi.m_viewMode, 0);
    EXPECT_TRUE(m_navi.m_searchText.empty());
    EXPECT_TRUE(m_navi.m_useZido && m_navi.m_useScroll && m_navi.m_usePlane);
    EXPECT_TRUE(m_navi.m_compactWindow);
    // The goal map outlives both resets; it takes ClearRouteSearch to drop it. A full clean-up
    // therefore needs both calls.
    EXPECT_EQ(m_navi.GetGoalMap(), m_grove);
    m_navi.ClearRouteSearch();
    EXPECT_EQ(m_navi.GetGoalMap(), nullptr);
}

TEST_F(NaviGuideTest, PicturesFitTheMapIntoTheSquare) {
    // 400 x 200 on 126 pixels: scale 0.315, the y offset 100 x 0.315 = 31.
    const CNaviMgr::PictureFit wide = CNaviMgr::FitToPicture(400, 200, 126);
    // The longer side sets the scale, 126 / 400. The shorter one is centred by half the
    // difference, (400 - 200) / 2 = 100 cells, and 31.5 pixels are cut to 31.
    EXPECT_FLOAT_EQ(wide.scale, 0.315f);
    EXPECT_EQ(wide.offsetX, 0);
    EXPECT_EQ(wide.offsetY, 31);
    // Cell (200, 100): x 63, y 126 - (31.5 + 31) = 63.
    NAVI_MAP_RECORD wideMap(0, "wide", "", 400, 200, kNaviFieldMapType);
    // Picture rows run downwards, so y is subtracted from the side: 126 - 62.5 = 63.5, cut to 63.
    // Without a map the answer is (-1, -1).
    EXPECT_EQ(CNaviMgr::ProjectToPicture(&wideMap, 200, 100, 126), (NaviCell{63, 63}));
    EXPECT_EQ(CNaviMgr::ProjectToPicture(nullptr, 1, 1, 126), (NaviCell{-1, -1}));
    const CNaviMgr::PictureFit tall = CNaviMgr::FitToPicture(100, 300, 126);
    EXPECT_EQ(tall.offsetX, 42);  // 200 x 0.5 x 126 / 300
    EXPECT_EQ(tall.offsetY, 0);
}

TEST_F(NaviGuideTest, TheGameModeSourceFindsNoPlayerOutsideTheGame) {
    // The production source: without a live game mode there is no place.
    m_navi.SetPlayerSource(nullptr);
    int32_t x = -1;
    int32_t y = -1;
    EXPECT_FALSE(m_navi.GetPlayerCellInGame(x, y));
    EXPECT_FALSE(m_navi.SyncWithWorld());
    // So the route has no start.
    EXPECT_FALSE(m_navi.StartNavigation("grove", kGuideMap, 0, kGuideHidden, 0, 0, 0));
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2296"}));
}

}  // namespace
