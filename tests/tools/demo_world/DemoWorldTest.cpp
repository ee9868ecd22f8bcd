#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "sample_data/SampleNavigationData.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoWorld.h"
#include "support/LoginTestServer.h"

namespace {

// The cells the crowd stands on, as a box; monsters of the demo world itself
// are left out by their ids.
struct CrowdBox {
    int32_t left = INT32_MAX;
    int32_t top = INT32_MAX;
    int32_t right = INT32_MIN;
    int32_t bottom = INT32_MIN;
    uint32_t count = 0;
};

CrowdBox CrowdOf(const testkit::LoginTestServer& server) {
    constexpr uint32_t kFirstCrowdId = 130001;
    CrowdBox box;
    for (const testkit::LoginTestServer::WorldActor& actor : server.WorldActors()) {
        if (actor.id < kFirstCrowdId) continue;
        box.left = std::min<int32_t>(box.left, actor.x);
        box.top = std::min<int32_t>(box.top, actor.y);
        box.right = std::max<int32_t>(box.right, actor.x);
        box.bottom = std::max<int32_t>(box.bottom, actor.y);
        ++box.count;
    }
    return box;
}

TEST(DemoWorldCrowdTest, ASmallCrowdStandsInASquareAroundTheSpawnPoint) {
    testkit::LoginTestServer server;
    ASSERT_TRUE(server.Ready()) << server.Error();
    demo_server::AddCrowd(server, 200, *demo_server::FindCrowdKind("slime"));
    // 200 monsters need a square of 15 x 15 cells (14 x 14 holds 196), from
    // 40 - 7 to 40 + 7 around the spawn cell (40, 40); the last row is only
    // partly filled.
    const CrowdBox box = CrowdOf(server);
    EXPECT_EQ(box.count, 200u);
    EXPECT_EQ(box.left, sample_world::kSpawnCellX - 7);
    EXPECT_EQ(box.right, sample_world::kSpawnCellX + 7);
    EXPECT_EQ(box.top, sample_world::kSpawnCellY - 7);
    EXPECT_EQ(box.bottom, sample_world::kSpawnCellY - 7 + 13);
}

TEST(DemoWorldCrowdTest, ACrowdLargerThanTheMapFillsItAgainInsideItsBorder) {
    testkit::LoginTestServer server;
    ASSERT_TRUE(server.Ready()) << server.Error();
    demo_server::AddCrowd(server, 10000, *demo_server::FindCrowdKind("slime"));
    // Two cells of border on each side of the 80 x 80 map leave cells 2..77.
    const CrowdBox box = CrowdOf(server);
    EXPECT_EQ(box.count, 10000u);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, sample_world::kMapCellsX - 3);
    EXPECT_EQ(box.bottom, sample_world::kMapCellsY - 3);
}

// The route guide's data scripts list the NPCs of the sample world; the
// server must put each where the guide leads the player, with its look.
TEST(DemoWorldTest, EveryNpcTheRouteGuideListsStandsWhereTheServerPutsIt) {
    testkit::LoginTestServer server;
    ASSERT_TRUE(server.Ready()) << server.Error();
    demo_server::PopulateDemoWorld(server);
    for (const sample_data::NavigationNpc& npc : sample_data::NavigationNpcs()) {
        SCOPED_TRACE(npc.name);
        const auto& actors = server.WorldActors();
        const auto found = std::find_if(actors.begin(), actors.end(), [&npc](const auto& actor) {
            return actor.name == npc.name && actor.mapName == npc.mapName;
        });
        ASSERT_NE(found, actors.end());
        EXPECT_EQ(found->x, npc.x);
        EXPECT_EQ(found->y, npc.y);
        EXPECT_EQ(found->job, npc.job);
    }
}

}  // namespace
