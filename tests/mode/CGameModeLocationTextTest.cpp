/*
 * Checks the location line the game mode builds: the map name comes from the client state and the
 * cell from the player's position in the world.
 */
#include <gtest/gtest.h>

#include <string>

#include "ActorPacketHarness.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"

namespace {

using actorpackettest::ActorPacketFixture;
using actorpackettest::kPlayerCell;

class LocationTextTest : public ActorPacketFixture {
protected:
    void TearDown() override {
        // The fixture does not own the client state, so the name set by a test is cleared before
        // the base teardown.
        GetClientState().m_curMapName.clear();
        ActorPacketFixture::TearDown();
    }
};

TEST_F(LocationTextTest, NamesTheMapAndTheCellThePlayerStandsOn) {
    GetClientState().m_curMapName = "harbour";
    EXPECT_EQ(m_mode.GetLocationText(), "Location: harbour ( 20 , 20 )");

    // After a step the text follows the player to the cell it stands on now.
    CPlayer* player = m_world->GetPlayer();
    ASSERT_NE(player, nullptr);
    const std::pair<int32_t, int32_t> start = CellOf(*player);
    ASSERT_EQ(start, std::make_pair(kPlayerCell, kPlayerCell));
    player->m_pos.x += 5.0f * 3;  // three cells of 5 units east
    const std::pair<int32_t, int32_t> moved = CellOf(*player);
    EXPECT_EQ(m_mode.GetLocationText(), "Location: harbour ( " + std::to_string(moved.first) + " , " +
                                            std::to_string(moved.second) + " )");
    // The text check takes its numbers from CellOf, so this ties them down: 20 + 3 = 23.
    EXPECT_EQ(moved.first, kPlayerCell + 3);
}

}  // namespace
