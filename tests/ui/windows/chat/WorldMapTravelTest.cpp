/*
 * Exercises the travel overlays of the world map: arrows from a hovered town to its service
 * destinations, the two airship routes, and the service NPC's sprite. Most tests run inside
 * InGame, steer the window with OnMouseMove, and then advance or draw it with explicit time steps,
 * so progress is exact and never depends on real time. The hover is stored in the window, and the
 * service and route objects pick it up at their next update or draw. Drawn results are read back
 * through TakeQuads, which also empties the render lists, so a call just before a draw discards
 * older quads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WorldMapTestSupport.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/SpriteWriter.h"

namespace {

using worldmaptest::DrawnQuad;
using worldmaptest::WorldView;

// Centres of the ports on the screen: yuno (320, 437), ra_fild12 (320, 487),
// izlude (470, 437).
class WorldMapTravelTest : public worldmaptest::WorldMapTest {
protected:
    // Reduces the route to its names in flight order, so one comparison checks order, length and
    // repeated stops together.
    static std::vector<std::string> StopNames(const CFlyingShipRouteInfo& route) {
        std::vector<std::string> names;
        for (const ROUTE_POINT& stop : route.m_stops) names.push_back(stop.name);
        return names;
    }
    static std::vector<std::string> DestinationNames(const CRuvezMoveMapServiceInfo& service) {
        std::vector<std::string> names;
        for (const ROUTE_POINT& point : service.m_destinations) names.push_back(point.name);
        return names;
    }
};

// The odd width of 341 - 300 = 41 puts the centre at 320.5, which shows that the half pixel is
// kept and not cut off by integer division.
TEST_F(WorldMapTravelTest, RoutePointsKeepTheirCentreAndSize) {
    const ROUTE_POINT point = MakeRoutePoint("yuno.rsw", {300, 417, 341, 457});
    EXPECT_EQ(point.name, "yuno.rsw");
    EXPECT_FLOAT_EQ(point.width, 41.0f);
    EXPECT_FLOAT_EQ(point.height, 40.0f);
    EXPECT_FLOAT_EQ(point.centreX, 320.5f);
    EXPECT_FLOAT_EQ(point.centreY, 437.0f);
}

TEST_F(WorldMapTravelTest, TheServiceArrowsGrowFromTheHoveredTownInOneSecond) {
    // The world script has no nowhere.rsw; it sits between two valid names to show that skipping
    // it neither ends the list nor disturbs the order.
    RuvezServiceMapList()["town.rsw"] = {"west.rsw", "nowhere.rsw", "izlude.rsw"};
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        CRuvezMoveMapServiceInfo& service = window.m_serviceInfo;
        // The town's rectangle is (100, 117)-(200, 217) on the screen, so this point is its
        // centre.
        window.OnMouseMove(150, 167);
        // Each update adds its elapsed seconds, and the sum stops at 1: 0.4, 0.8, then 1.2 held at
        // 1.0.
        const float steps[] = {0.4f, 0.8f, 1.0f};
        for (const float expected : steps) {
            service.Update(window, 0.4f);
            EXPECT_FLOAT_EQ(service.m_progress, expected);
        }
        EXPECT_EQ(service.m_originName, "town.rsw");
        EXPECT_EQ(service.m_origin.rect, (WorldViewRect{100, 117, 200, 217}));
        // A destination that the first page does not show is left out.
        EXPECT_EQ(DestinationNames(service), (std::vector<std::string>{"west.rsw", "izlude.rsw"}));

        // Grown: bodies only. Izlude's arrow leaves the town's right edge and
        // points 0.8 of the way across Izlude's top edge.
        TakeTextDraws();
        TakeQuads();
        service.Draw(window);
        const std::vector<DrawnQuad> quads = TakeQuads();
        const std::vector<DrawnQuad> bodies = WithTexture(quads, "mapArrow_body.bmp");
        // The asserts that follow index bodies[1], so a wrong count has to stop here. A failed
        // ASSERT returns from the lambda only, and InGame still shuts the mode down afterwards.
        ASSERT_EQ(bodies.size(), 2u);
        EXPECT_TRUE(WithTexture(quads, "mapArrow_head.bmp").empty());
        EXPECT_EQ(bodies[1].colour, 0xAAFFFFFFu);
        EXPECT_NEAR(bodies[1].x[0], 200.0f, 0.01f);
        EXPECT_NEAR(bodies[1].y[0], 167.0f, 0.01f);
        // Izlude's top edge runs from x = 450 to 490 at y = 417, so 0.8 of the way across is 450 +
        // 0.8 * 40 = 482.
        EXPECT_NEAR(bodies[1].x[2], 482.0f, 0.01f);
        EXPECT_NEAR(bodies[1].y[2], 417.0f, 0.01f);
        // Every destination is labelled over a dark back.
        const std::vector<std::string> texts = TakeTextDraws();
        // Labels start 2 pixels right of and 5 below the destination's top left corner: west at
        // (0, 117) gives (2, 122), Izlude at (450, 417) gives (452, 422).
        EXPECT_TRUE(Has(texts, At("D-west", 2, 122, "00D2FF")));
        EXPECT_TRUE(Has(texts, At("D-izlude", 452, 422, "00D2FF")));
        EXPECT_TRUE(HasRect(WithColour(quads, 0x66000000), 450, 417, 40, 40));

        // Leaving the town forgets it; coming back grows the arrows again.
        window.OnMouseMove(700, 100);
        service.Update(window, 0.4f);
        EXPECT_TRUE(service.m_originName.empty());
        EXPECT_TRUE(service.m_destinations.empty());
        window.OnMouseMove(150, 168);
        service.Update(window, 0.25f);
        // Progress restarted from zero; had the old value survived, the result would still be 1.
        EXPECT_FLOAT_EQ(service.m_progress, 0.25f);
    });
}

TEST_F(WorldMapTravelTest, ATownWhoseDestinationsAreAllMissingShowsNothing) {
    RuvezServiceMapList()["town.rsw"] = {"nowhere.rsw"};
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        window.OnMouseMove(150, 167);
        TakeQuads();
        window.DrawWorldView();
        const std::vector<DrawnQuad> quads = TakeQuads();
        EXPECT_TRUE(WithTexture(quads, "mapArrow_body.bmp").empty());
        // DrawRuvezSprite records where it put the NPC in this rectangle, so the default value
        // means that no NPC was placed for this town.
        EXPECT_EQ(window.m_serviceSpriteRect, WorldViewRect());
    });
}

TEST_F(WorldMapTravelTest, EachNewWorldMapRunsTheServiceScriptsWithoutRepeatingDestinations) {
    ASSERT_EQ(luaL_dostring(m_lua.GetState(),
                            "function ReadRuvezMoveMapServiceInfo() "
                            "  AddItmeTokafraServiceMapList('town.rsw', 'west.rsw') end "
                            "function ReadRuvezMiniMapPosInfo() "
                            "  AddItmeToExceptionMiniMapPosList('town.rsw', 3, 4) end"),
              0);
    // The window's script functions live in the fixture's Lua state, so the client state has to
    // point there before the first window opens.
    GetClientState().m_luaState = &m_lua;
    // The fixture resets the service map list but not this one, so the test empties it both before
    // and after its run.
    ExceptionMiniMapPosList().clear();
    InGame([&] {
        OpenWorldMap();
        // With the first window gone, the next call builds a new one and the scripts run a second
        // time; the destination must still be listed once.
        g_windowMgr.DeleteWindow(UIMvMapWnd::kWindowId);
        OpenWorldMap();
    });
    // m_lua belongs to the fixture and dies with it, so the global pointer must not outlast the
    // test.
    GetClientState().m_luaState = nullptr;
    EXPECT_EQ(RuvezServiceMapList(), (RuvezServiceMap{{"town.rsw", {"west.rsw"}}}));
    ASSERT_EQ(ExceptionMiniMapPosList().count("town.rsw"), 1u);
    EXPECT_EQ(ExceptionMiniMapPosList().at("town.rsw").x, 3.0f);
    ExceptionMiniMapPosList().clear();
}

TEST_F(WorldMapTravelTest, EachPortStartsItsRoutesStopList) {
    // A stop count of 0 stands for a port that does not start a route of that kind, for which
    // StopsFor returns a null pointer and not an empty list.
    struct Case {
        int32_t kind;
        const char* port;
        size_t stops;
    };
    const Case cases[] = {{1, "einbroch.rsw", 7}, {1, "lighthalzen.rsw", 7}, {1, "hugel.rsw", 7},
                          {1, "yuno.rsw", 7},     {0, "izlude.rsw", 4},      {0, "ra_fild12.rsw", 4},
                          {0, "yuno.rsw", 4},     {1, "izlude.rsw", 0},      {0, "hugel.rsw", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + std::to_string(c.kind));
        const std::vector<std::string>* stops = CFlyingShipRouteInfo::StopsFor(c.kind, c.port);
        if (c.stops == 0) {
            EXPECT_EQ(stops, nullptr);
            continue;
        }
        ASSERT_NE(stops, nullptr);
        EXPECT_EQ(stops->size(), c.stops);
        // Every list is a round trip: it starts and ends at the hovered port, which is why the
        // last leg leads back to where the first begins.
        EXPECT_EQ(stops->front(), c.port);
        EXPECT_EQ(stops->back(), c.port);
    }
}

TEST_F(WorldMapTravelTest, YunoShowsBothAirRoutes) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        window.OnMouseMove(320, 437);
        ASSERT_TRUE(window.m_hoveredMap.has_value());
        TakeQuads();
        window.DrawWorldView();
        const std::vector<DrawnQuad> quads = TakeQuads();
        // Index and kind run opposite ways: the seven-stop list, kind 1 in the StopsFor cases, is
        // route 0 here, and the four-stop list of kind 0 is route 1.
        EXPECT_EQ(StopNames(window.m_airRoutes[0]),
                  (std::vector<std::string>{"yuno.rsw", "einbroch.rsw", "lighthalzen.rsw", "einbroch.rsw", "yuno.rsw",
                                            "hugel.rsw", "yuno.rsw"}));
        EXPECT_EQ(StopNames(window.m_airRoutes[1]),
                  (std::vector<std::string>{"yuno.rsw", "ra_fild12.rsw", "izlude.rsw", "yuno.rsw"}));
        // Six legs and three, each a line of the route colour.
        const std::vector<DrawnQuad> lines = WithTexture(quads, WorldView("wv_Airf3.bmp"));
        // A list of n stops has n - 1 legs, so 7 and 4 stops give 6 + 3 = 9 lines. Legs flown in
        // both directions are drawn twice.
        EXPECT_EQ(lines.size(), 9u);
        EXPECT_EQ(WithColour(lines, 0xAAFFFFFF).size(), 9u);
        // Each route has its airship.
        EXPECT_EQ(WithTexture(quads, WorldView("wv_airplen32.bmp")).size(), 2u);

        // Izlude is a port of the second route only.
        window.OnMouseMove(470, 437);
        window.DrawWorldView();
        EXPECT_FALSE(window.m_airRoutes[0].m_moving);
        EXPECT_TRUE(window.m_airRoutes[1].m_moving);
        TakeQuads();
    });
}

TEST_F(WorldMapTravelTest, TheAirshipFliesLegAfterLegAndStartsAgain) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        CFlyingShipRouteInfo& route = window.m_airRoutes[1];
        window.OnMouseMove(320, 437);
        // A zero time step builds the route and measures its first leg without moving the ship:
        // yuno (320, 437) to ra_fild12 (320, 487) is 50 pixels.
        UpdateFlyingShipRoute(window, route, 0.0f);
        EXPECT_EQ(route.m_legIndex, 0);
        EXPECT_FLOAT_EQ(route.m_legLength, 50.0f);
        UpdateFlyingShipRoute(window, route, 0.1f);
        // The ship flies 200 pixels a second, so 0.1 seconds is 20 pixels, and 20 / 50 = 0.4 of
        // the leg.
        EXPECT_FLOAT_EQ(route.m_distance, 20.0f);
        EXPECT_FLOAT_EQ(route.m_fraction, 0.4f);
        UpdateFlyingShipRoute(window, route, 0.2f);
        // The distance is now 60 of 50. The leg does not change in the update that overshoots, so
        // the fraction may exceed 1 until the next one.
        EXPECT_FLOAT_EQ(route.m_fraction, 1.2f);
        // Past the leg's end: the next leg, from ra_fild12 to izlude.
        UpdateFlyingShipRoute(window, route, 0.1f);
        EXPECT_EQ(route.m_legIndex, 1);
        EXPECT_NEAR(route.m_legLength, std::hypot(150.0f, 50.0f), 0.01f);
        // The overshoot of 10 pixels is dropped: the new leg starts at 0 and gains only this
        // step's 20.
        EXPECT_FLOAT_EQ(route.m_distance, 20.0f);

        // After the last leg, the first again.
        route.m_legIndex = 2;
        route.m_distance = 1000.0f;
        UpdateFlyingShipRoute(window, route, 0.1f);
        EXPECT_EQ(route.m_legIndex, 0);
        EXPECT_FLOAT_EQ(route.m_distance, 20.0f);

        // Straight onto another port of the route: the stops stay as they were.
        window.OnMouseMove(470, 437);
        UpdateFlyingShipRoute(window, route, 0.1f);
        // Izlude's own list would start with izlude.rsw; a built route is kept as long as the
        // mouse is on one of its ports at each update.
        EXPECT_EQ(route.m_stops.front().name, "yuno.rsw");

        // Leaving the ports and coming back starts at the first leg.
        route.m_legIndex = 1;
        window.OnMouseMove(700, 100);
        // This update, seeing no port under the mouse, clears m_built, and that lets the next port
        // hovered supply a new list.
        UpdateFlyingShipRoute(window, route, 0.1f);
        EXPECT_EQ(route.m_legIndex, 0);
        EXPECT_FLOAT_EQ(route.m_distance, 0.0f);
        EXPECT_FALSE(route.m_built);
        window.OnMouseMove(470, 437);
        UpdateFlyingShipRoute(window, route, 0.0f);
        EXPECT_EQ(route.m_stops.front().name, "izlude.rsw");
        EXPECT_EQ(route.m_legIndex, 0);
        TakeQuads();
    });
}

// The service NPC: a 40 x 60 image in its first motion and a 20 x 30 one in
// its second, the action cycling over 4 seconds; scaled by 0.7 at zoom 1.
TEST_F(WorldMapTravelTest, TheServiceNpcStandsOnTheTownsCornerBelowTheTitleBar) {
    CResourceCache& cache = CResourceCache::GetInstance();
    RegisterSprResType(cache);
    RegisterActResType(cache);
    testkit::SpriteWriter sprite(0x0101);
    // Every pixel holds palette index 1, the entry given a colour below. The image sizes match the
    // clip sizes written to the action file.
    sprite.RawImage(40, 60, std::vector<uint8_t>(40 * 60, 1));
    sprite.RawImage(20, 30, std::vector<uint8_t>(20 * 30, 1));
    sprite.PaletteEntry(1, 200, 100, 50);
    WriteDataFile("sprite/npc/4_f_ruvez6.spr", sprite.Bytes());
    std::vector<testkit::ActionFileMotion> motions(2);
    for (int32_t i = 0; i < 2; ++i) {
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = i;
        clip.width = i == 0 ? 40 : 20;
        clip.height = i == 0 ? 60 : 30;
        motions[static_cast<size_t>(i)].clips.push_back(clip);
    }
    WriteDataFile("sprite/npc/4_f_ruvez6.act", testkit::ActionWriter(0x0205).Action(motions).Bytes());
    testkit::ManualClock clock{10'000'000, 1000};
    // Declared after the clock it points to, so it is destroyed first and the services never refer
    // to a dead clock.
    testkit::ScopedServices services{platform::Services{.clock = &clock}};
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        struct Case {
            uint32_t now;
            int32_t x;
            int32_t y;
            WorldViewRect quad;
        };
        // Each point is the middle of the sprite's bottom edge. At 0.7, 40 x 60 becomes 28 x 42,
        // so (200, 117) gives x from 186 to 214 and y from 75 to 117. In the last case the top
        // would be 27 - 42 = -15; moving it to 23 shifts the sprite down by 38, to a bottom of 65.
        // Its time is one full cycle after the first, so the first motion shows again.
        const Case cases[] = {
            // First motion: 28 x 42 standing on (200, 117).
            {1000, 200, 117, {186, 75, 214, 117}},
            // Second half of the cycle: the second motion, 14 x 21.
            {3000, 200, 117, {193, 96, 207, 117}},
            // Near the top the sprite is pushed down so that its top stays at 23
            // (the lift is measured with the first motion's height).
            {5000, 30, 27, {16, 23, 44, 65}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.now);
            // The difference is unsigned, so the cases must be listed in rising order of time.
            clock.AdvanceMilliseconds(static_cast<double>(c.now - clock.TimeGetTime()));
            TakeQuads();
            window.DrawRuvezSprite(c.x, c.y);
            EXPECT_EQ(window.m_serviceSpriteRect, c.quad);
            const std::vector<DrawnQuad> quads = TakeQuads();
            ASSERT_EQ(quads.size(), 1u);
            EXPECT_TRUE(IsRect(quads[0], static_cast<float>(c.quad.left), static_cast<float>(c.quad.top),
                               static_cast<float>(c.quad.right - c.quad.left),
                               static_cast<float>(c.quad.bottom - c.quad.top)));
            EXPECT_EQ(quads[0].colour, 0xFFFFFFFFu);
        }
    });
}

}  // namespace
