#include <gtest/gtest.h>

#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace {

using navitest::NaviWorldBuilder;
using navitest::RouteNames;
using Names = std::vector<std::string>;

// A map type that never counts as visited.
constexpr int32_t kRouteSearchOpenMapType = 5002;

class NaviRouteSearchTest : public ::testing::Test {
protected:
    struct Result {
        int32_t cost = 0;
        Names route;
    };

    void Start(CNavi_Link* link, int32_t distance) { m_navi.m_startNodes.push_back({link, distance}); }

    Result SearchMap(NAVI_MAP_RECORD* goal, bool zido = false, bool scroll = false, bool plane = false,
                     int32_t airship = 0) {
        m_navi.SetGoal(goal, -1, -1);
        std::vector<CNavi_Object*> route;
        const int32_t cost = m_navi.SearchRoute(route, true, zido, scroll, plane, airship);
        return {cost, RouteNames(route)};
    }

    CNaviMgr m_navi;
    NaviWorldBuilder m_world{m_navi};
};

// Costs: p1 10 + 30 = 40 reaches G first in level 2, p2 5 + 30 = 35 later
// in the same level and wins; a third arrival of 35 keeps the earlier one.
TEST_F(NaviRouteSearchTest, CheapestArrivalOfTheLevelWinsAndTiesKeepTheEarlier) {
    NAVI_MAP_RECORD* p = m_world.Map("p");
    NAVI_MAP_RECORD* a = m_world.Map("a");
    NAVI_MAP_RECORD* b = m_world.Map("b");
    NAVI_MAP_RECORD* c = m_world.Map("c");
    NAVI_MAP_RECORD* g = m_world.Map("g", kRouteSearchOpenMapType);
    CNavi_Link* p1 = m_world.Link("p1", p, a);
    CNavi_Link* p2 = m_world.Link("p2", p, b);
    CNavi_Link* p3 = m_world.Link("p3", p, c);
    CNavi_Link* a1 = m_world.Link("a1", a, g);
    CNavi_Link* b1 = m_world.Link("b1", b, g);
    CNavi_Link* c1 = m_world.Link("c1", c, g);
    NaviWorldBuilder::Onward(p1, a1, 30);
    NaviWorldBuilder::Onward(p2, b1, 30);
    NaviWorldBuilder::Onward(p3, c1, 34);
    Start(p1, 10);
    Start(p2, 5);
    Start(p3, 1);

    const Result result = SearchMap(g);

    EXPECT_EQ(result.cost, 35);
    EXPECT_EQ(result.route, (Names{"p2", "b1"}));
}

// Two links reach G at 50 + 50 = 100; three links would cost 3, but the
// search ends with the first level that arrives.
TEST_F(NaviRouteSearchTest, FewerLinksBeatACheaperLongerRoute) {
    NAVI_MAP_RECORD* p = m_world.Map("p");
    NAVI_MAP_RECORD* a = m_world.Map("a");
    NAVI_MAP_RECORD* c = m_world.Map("c");
    NAVI_MAP_RECORD* d = m_world.Map("d");
    NAVI_MAP_RECORD* g = m_world.Map("g");
    CNavi_Link* p1 = m_world.Link("p1", p, a);
    CNavi_Link* p2 = m_world.Link("p2", p, c);
    CNavi_Link* a1 = m_world.Link("a1", a, g);
    CNavi_Link* c1 = m_world.Link("c1", c, d);
    CNavi_Link* d1 = m_world.Link("d1", d, g);
    NaviWorldBuilder::Onward(p1, a1, 50);
    NaviWorldBuilder::Onward(p2, c1, 1);
    NaviWorldBuilder::Onward(c1, d1, 1);
    Start(p1, 50);
    Start(p2, 1);

    const Result result = SearchMap(g);

    EXPECT_EQ(result.cost, 100);
    EXPECT_EQ(result.route, (Names{"p1", "a1"}));
}

// Two links of the player's map lead into map A. A field map (5001) is
// entered once, by the first link in the map's order (50 + 10 = 60); a map
// of another type lets the second, nearer one in too (5 + 10 = 15).
TEST_F(NaviRouteSearchTest, AFieldMapIsEnteredOnlyByTheFirstLinkInOrder) {
    struct Case {
        int32_t typeOfA;
        int32_t cost;
        Names route;
    };
    const Case cases[] = {
        {kNaviFieldMapType, 60, {"p1", "a1"}},
        {kRouteSearchOpenMapType, 15, {"p2", "a2"}},
    };
    for (const Case& test : cases) {
        CNaviMgr navi;
        NaviWorldBuilder world(navi);
        NAVI_MAP_RECORD* p = world.Map("p");
        NAVI_MAP_RECORD* a = world.Map("a", test.typeOfA);
        NAVI_MAP_RECORD* g = world.Map("g", kRouteSearchOpenMapType);
        CNavi_Link* p1 = world.Link("p1", p, a);
        CNavi_Link* p2 = world.Link("p2", p, a);
        CNavi_Link* a1 = world.Link("a1", a, g);
        CNavi_Link* a2 = world.Link("a2", a, g);
        NaviWorldBuilder::Onward(p1, a1, 10);
        NaviWorldBuilder::Onward(p2, a2, 10);
        navi.m_startNodes = {{p1, 50}, {p2, 5}};
        navi.SetGoal(g, -1, -1);
        std::vector<CNavi_Object*> route;

        EXPECT_EQ(navi.SearchRoute(route, true, false, false, false, 0), test.cost) << test.typeOfA;
        EXPECT_EQ(RouteNames(route), test.route) << test.typeOfA;
    }
}

// A direct link of the tested type (5 cells) or the plain way over A
// (10 + 20 = 30); the options decide which links the search may take.
TEST_F(NaviRouteSearchTest, LinkTypesNeedTheirOptions) {
    struct Case {
        int32_t type;
        bool zido;
        bool plane;
        int32_t airship;
        bool direct;
    };
    const Case cases[] = {
        {204, false, true, 2, false}, {204, true, false, 0, true},   {205, true, false, 2, false},
        {205, false, true, 0, true},  {202, true, true, 0, false},   {202, true, false, 1, false},
        {202, true, false, 2, true},  {202, false, true, 2, false},  {203, true, true, 0, false},
        {203, true, false, 1, true},  {203, true, false, 2, false},  {201, false, false, 0, true},
        {206, false, false, 0, true},
    };
    for (const Case& test : cases) {
        CNaviMgr navi;
        NaviWorldBuilder world(navi);
        NAVI_MAP_RECORD* p = world.Map("p");
        NAVI_MAP_RECORD* a = world.Map("a");
        NAVI_MAP_RECORD* g = world.Map("g");
        CNavi_Link* direct = world.Link("direct", p, g, test.type);
        CNavi_Link* p1 = world.Link("p1", p, a);
        CNavi_Link* a1 = world.Link("a1", a, g);
        NaviWorldBuilder::Onward(p1, a1, 20);
        navi.m_startNodes = {{direct, 5}, {p1, 10}};
        navi.SetGoal(g, -1, -1);
        std::vector<CNavi_Object*> route;

        const int32_t cost = navi.SearchRoute(route, true, test.zido, false, test.plane, test.airship);

        const std::string label = std::to_string(test.type) + " zido " + std::to_string(test.zido) + " plane " +
                                  std::to_string(test.plane) + " airship " + std::to_string(test.airship);
        EXPECT_EQ(cost, test.direct ? 5 : 30) << label;
        EXPECT_EQ(RouteNames(route), test.direct ? Names{"direct"} : (Names{"p1", "a1"})) << label;
    }
}

// Airship and ship links are taken even into a map already entered; a
// zido link is not. Both lead into A after the plain link marked it: the
// ship's way costs 1 + 1, the plain way 1 + 100.
TEST_F(NaviRouteSearchTest, ShipLinksIgnoreVisitedMaps) {
    struct Case {
        int32_t type;
        int32_t cost;
        Names route;
    };
    const Case cases[] = {
        {203, 2, {"ship", "a2"}},
        {204, 101, {"plain", "a1"}},
    };
    for (const Case& test : cases) {
        CNaviMgr navi;
        NaviWorldBuilder world(navi);
        NAVI_MAP_RECORD* p = world.Map("p");
        NAVI_MAP_RECORD* a = world.Map("a");
        NAVI_MAP_RECORD* g = world.Map("g", kRouteSearchOpenMapType);
        CNavi_Link* plain = world.Link("plain", p, a);
        CNavi_Link* ship = world.Link("ship", p, a, test.type);
        CNavi_Link* a1 = world.Link("a1", a, g);
        CNavi_Link* a2 = world.Link("a2", a, g);
        NaviWorldBuilder::Onward(plain, a1, 100);
        NaviWorldBuilder::Onward(ship, a2, 1);
        navi.m_startNodes = {{plain, 1}, {ship, 1}};
        navi.SetGoal(g, -1, -1);
        std::vector<CNavi_Object*> route;

        EXPECT_EQ(navi.SearchRoute(route, true, true, false, false, 1), test.cost) << test.type;
        EXPECT_EQ(RouteNames(route), test.route) << test.type;
    }
}

// A scroll costs 1 and marks no map, so the walk into A is still queued;
// from A the scroll's way (1 + 10) is cheaper than the walk's (20 + 10),
// but a1 is queued only once: by the scroll, which comes first.
TEST_F(NaviRouteSearchTest, ScrollsStartTheSearchAtCostOne) {
    NAVI_MAP_RECORD* p = m_world.Map("p");
    NAVI_MAP_RECORD* a = m_world.Map("a");
    NAVI_MAP_RECORD* b = m_world.Map("b");
    NAVI_MAP_RECORD* g = m_world.Map("g");
    CNavi_Link* scroll = m_world.Scroll("scroll", a);
    CNavi_Link* p1 = m_world.Link("p1", p, a);
    CNavi_Link* a1 = m_world.Link("a1", a, g);
    CNavi_Link* a2 = m_world.Link("a2", a, b);
    CNavi_Link* b1 = m_world.Link("b1", b, g);
    NaviWorldBuilder::Onward(scroll, a1, 10);
    NaviWorldBuilder::Onward(p1, a1, 10);
    NaviWorldBuilder::Onward(p1, a2, 1);
    NaviWorldBuilder::Onward(a2, b1, 1);
    Start(p1, 20);

    EXPECT_EQ(SearchMap(g).route, (Names{"p1", "a1"}));
    const Result withScroll = SearchMap(g, false, true);

    EXPECT_EQ(withScroll.cost, 11);
    EXPECT_EQ(withScroll.route, (Names{"scroll", "a1"}));
}

// A cell goal arrives only through links with a goal node, whose walk to
// the cell is added: a1 10 + 5 + 7 = 22; b1 (1 + 1) enters G without a
// goal node, so it is no arrival.
TEST_F(NaviRouteSearchTest, ACellGoalArrivesOnlyThroughItsGoalNodes) {
    NAVI_MAP_RECORD* p = m_world.Map("p");
    NAVI_MAP_RECORD* a = m_world.Map("a");
    NAVI_MAP_RECORD* b = m_world.Map("b");
    NAVI_MAP_RECORD* g = m_world.Map("g", kRouteSearchOpenMapType);
    CNavi_Link* p1 = m_world.Link("p1", p, a);
    CNavi_Link* p2 = m_world.Link("p2", p, b);
    CNavi_Link* a1 = m_world.Link("a1", a, g);
    CNavi_Link* b1 = m_world.Link("b1", b, g);
    NaviWorldBuilder::Onward(p1, a1, 5);
    NaviWorldBuilder::Onward(p2, b1, 1);
    Start(p1, 10);
    Start(p2, 1);
    m_navi.m_goalNodes = {{a1, 7}};
    m_navi.SetGoal(g, 50, 50);
    std::vector<CNavi_Object*> route;

    EXPECT_EQ(m_navi.SearchRoute(route, false, false, false, false, 0), 22);
    EXPECT_EQ(RouteNames(route), (Names{"p1", "a1"}));
}

// Arrivals of 49990 + 10 reach the ceiling: the level arrives, but no route
// is chosen.
TEST_F(NaviRouteSearchTest, AnArrivalAtTheCeilingIsNoRoute) {
    NAVI_MAP_RECORD* p = m_world.Map("p");
    NAVI_MAP_RECORD* a = m_world.Map("a");
    NAVI_MAP_RECORD* g = m_world.Map("g");
    CNavi_Link* p1 = m_world.Link("p1", p, a);
    CNavi_Link* a1 = m_world.Link("a1", a, g);
    NaviWorldBuilder::Onward(p1, a1, 49990);
    Start(p1, 10);

    const Result atCeiling = SearchMap(g);
    EXPECT_EQ(atCeiling.cost, CNaviMgr::kCostCeiling);
    EXPECT_TRUE(atCeiling.route.empty());

    m_navi.m_startNodes = {{p1, 9}};
    const Result below = SearchMap(g);
    EXPECT_EQ(below.cost, 49999);
    EXPECT_EQ(below.route, (Names{"p1", "a1"}));
}

// Huge distances from the data do not wrap around into cheap routes.
TEST_F(NaviRouteSearchTest, HugeDistancesStayAtTheCeiling) {
    NAVI_MAP_RECORD* p = m_world.Map("p");
    NAVI_MAP_RECORD* a = m_world.Map("a");
    NAVI_MAP_RECORD* b = m_world.Map("b");
    NAVI_MAP_RECORD* g = m_world.Map("g");
    CNavi_Link* p1 = m_world.Link("p1", p, a);
    CNavi_Link* a1 = m_world.Link("a1", a, b);
    CNavi_Link* b1 = m_world.Link("b1", b, g);
    NaviWorldBuilder::Onward(p1, a1, INT32_MAX);
    NaviWorldBuilder::Onward(a1, b1, INT32_MAX);
    Start(p1, INT32_MAX);

    const Result result = SearchMap(g);
    EXPECT_EQ(result.cost, CNaviMgr::kCostCeiling);
    EXPECT_TRUE(result.route.empty());
}

// A chain of n links from the player's map: the n-th link is taken in
// level n, and no more than 99 levels are searched.
TEST_F(NaviRouteSearchTest, TheSearchStopsAfterNinetyNineLevels) {
    for (const int32_t links : {99, 100}) {
        CNaviMgr navi;
        NaviWorldBuilder world(navi);
        std::vector<NAVI_MAP_RECORD*> maps;
        for (int32_t i = 0; i <= links; ++i) maps.push_back(world.Map("m" + std::to_string(i)));
        CNavi_Link* previous = nullptr;
        for (int32_t i = 0; i < links; ++i) {
            CNavi_Link* link = world.Link("l" + std::to_string(i), maps[i], maps[i + 1]);
            if (previous != nullptr) NaviWorldBuilder::Onward(previous, link, 1);
            if (previous == nullptr) navi.m_startNodes = {{link, 1}};
            previous = link;
        }
        navi.SetGoal(maps.back(), -1, -1);
        std::vector<CNavi_Object*> route;

        const int32_t cost = navi.SearchRoute(route, true, false, false, false, 0);

        EXPECT_EQ(cost, links == 99 ? 99 : 0) << links;
        EXPECT_EQ(route.size(), links == 99 ? 99u : 0u) << links;
    }
}

// Without an arrival the search answers 0 and leaves the caller's route as
// it was; every search leaves the marks and the queue clean.
TEST_F(NaviRouteSearchTest, NoRouteLeavesTheOldRouteAndCleansUp) {
    NAVI_MAP_RECORD* p = m_world.Map("p");
    NAVI_MAP_RECORD* a = m_world.Map("a");
    NAVI_MAP_RECORD* g = m_world.Map("g");
    CNavi_Link* p1 = m_world.Link("p1", p, a);
    CNavi_Link* back = m_world.Link("back", a, p);
    NaviWorldBuilder::Onward(p1, back, 3);
    Start(p1, 1);
    m_navi.SetGoal(g, -1, -1);
    std::vector<CNavi_Object*> route = {p1};

    EXPECT_EQ(m_navi.SearchRoute(route, true, false, false, false, 0), 0);

    EXPECT_EQ(RouteNames(route), (Names{"p1"}));
    EXPECT_EQ(p1->GetRouteMark(), 0);
    EXPECT_EQ(back->GetRouteMark(), 0);
    EXPECT_TRUE(m_navi.m_queue.empty());
    EXPECT_EQ(m_navi.m_bestCost, CNaviMgr::kCostCeiling);
}

TEST_F(NaviRouteSearchTest, CollectLinksIntoTakesMapLinksThenScrolls) {
    NAVI_MAP_RECORD* p = m_world.Map("p");
    NAVI_MAP_RECORD* a = m_world.Map("a");
    NAVI_MAP_RECORD* g = m_world.Map("g");
    m_world.Link("ag", a, g);
    m_world.Link("pa", p, a);
    m_world.Scroll("scroll", g);
    m_world.Link("pg", p, g);
    std::vector<CNavi_Link*> into;

    EXPECT_TRUE(m_navi.CollectLinksInto(g, into));

    std::vector<CNavi_Object*> objects(into.begin(), into.end());
    EXPECT_EQ(RouteNames(objects), (Names{"pg", "ag", "scroll"}));
    std::vector<CNavi_Link*> none;
    EXPECT_FALSE(m_navi.CollectLinksInto(p, none));
}

}  // namespace
