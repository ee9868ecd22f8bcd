// Players who see each other on the demo map, over real loopback sockets:
// who comes, walks, is named and leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "net/PackedPosition.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoPlayerSightings.h"

namespace {

// Corwin starts 4 cells right of and above the spawn point.
constexpr int32_t kSightCorwinX = sample_world::kSpawnCellX + 4;
constexpr int32_t kSightCorwinY = sample_world::kSpawnCellY - 4;

// Puts the sightings on a server with both players, Alder and Corwin, already on the map. Other
// players' stands, walks and departures are sent by Tick, which the tests call by hand with a time
// of their choice; map loads and name requests are answered without one.
class DemoPlayerSightingsTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        // Added before the players enter, so that the game is in place when their maps load.
        m_server.AddMapGame(&m_sightings);
        EnterBoth();
    }

    demo_server::DemoPlayerSightings m_sightings{m_server};
};

TEST_F(DemoPlayerSightingsTest, EachPlayerSeesTheOtherStandWhereItIs) {
    m_sightings.Tick(0);
    const std::vector<DemoBytes> stands = DemoPacketsWith(Pending(m_alder), 0x0078);
    ASSERT_EQ(stands.size(), 1u);
    const DemoBytes& corwin = stands[0];
    // The job is at 15, the hair style at 17, the sex at 46 and the packed cell at 47; the level
    // is the last word, 53 + 2 = 55.
    ASSERT_EQ(corwin.size(), 55u);
    EXPECT_EQ(corwin[2], 0);  // a player character
    EXPECT_EQ(DemoPacketU32(corwin, 3), kDemoCorwinAccount);
    EXPECT_EQ(DemoPacketU16(corwin, 15), sample_world::kGuestCharacter.job);
    EXPECT_EQ(DemoPacketU16(corwin, 17), sample_world::kGuestCharacter.hairStyle);
    EXPECT_EQ(corwin[46], sample_world::kGuestCharacter.sex);
    const PackedPosition cell = UnpackPosition(corwin.data() + 47);
    EXPECT_EQ(cell.x, kSightCorwinX);
    EXPECT_EQ(cell.y, kSightCorwinY);
    EXPECT_EQ(DemoPacketU16(corwin, 53), kDemoLevel);

    // The same single tick serves both directions: Corwin gets Alder's stand just as Alder got
    // his.
    const std::vector<DemoBytes> seenByCorwin = DemoPacketsWith(Pending(m_corwin), 0x0078);
    ASSERT_EQ(seenByCorwin.size(), 1u);
    EXPECT_EQ(DemoPacketU32(seenByCorwin[0], 3), kDemoAlderAccount);
    EXPECT_EQ(DemoPacketU16(seenByCorwin[0], 15), sample_world::kDemoCharacters[0].job);

    // A second tick repeats nothing.
    m_sightings.Tick(10);
    EXPECT_TRUE(DemoPacketsWith(Pending(m_alder), 0x0078).empty());
}

TEST_F(DemoPlayerSightingsTest, APlayerWhoLoadsTheMapAgainGetsTheOthersAtOnce) {
    m_sightings.Tick(0);
    // Throws away the stands of the tick. No further tick follows, so whatever arrives below was
    // sent because of the map load itself.
    Pending(m_corwin);
    m_corwin.SendMapLoaded();
    const std::vector<DemoBytes> stands = DemoPacketsWith(Pending(m_corwin), 0x0078);
    std::vector<uint32_t> ids;
    for (const DemoBytes& stand : stands) ids.push_back(DemoPacketU32(stand, 3));
    // Looks for Alder among the ids instead of comparing the whole list, so stands of other actors
    // do not disturb the test.
    EXPECT_NE(std::find(ids.begin(), ids.end(), kDemoAlderAccount), ids.end());
}

TEST_F(DemoPlayerSightingsTest, AWalkIsShownToTheOthersFromTheLastCell) {
    m_sightings.Tick(0);
    Pending(m_alder);
    m_corwin.Walk(kSightCorwinX + 3, kSightCorwinY + 1);
    // Takes the walker's own packets out of the way, so that the last check sees only what came
    // after them.
    Pending(m_corwin);
    m_sightings.Tick(500);
    const std::vector<DemoBytes> moves = DemoPacketsWith(Pending(m_alder), 0x0086);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(DemoPacketU32(moves[0], 2), kDemoCorwinAccount);
    // The packed move lies between the account at 2 and the time at 12. It holds both the start
    // and the end cell, and the time is the value given to Tick.
    const PackedMove move = UnpackMove(moves[0].data() + 6);
    EXPECT_EQ(move.x0, kSightCorwinX);
    EXPECT_EQ(move.y0, kSightCorwinY);
    EXPECT_EQ(move.x1, kSightCorwinX + 3);
    EXPECT_EQ(move.y1, kSightCorwinY + 1);
    EXPECT_EQ(DemoPacketU32(moves[0], 12), 500u);
    // The walker does not see itself move.
    EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x0086).empty());
}

TEST_F(DemoPlayerSightingsTest, ANameRequestForAPlayerOfTheMapIsAnswered) {
    const std::vector<DemoBytes> names =
        DemoPacketsWith(Answers(m_alder, {0x68, 0x03, 0xD2, 0x84, 0x1E, 0x00}), 0x0095);  // account 2000082
    EXPECT_TRUE(names.empty());
    DemoBytes request = {0x68, 0x03, 0, 0, 0, 0};
    // Writes the account low byte first into offsets 2 to 5, the order spelled out by hand above,
    // where 2000082 is D2 84 1E 00.
    for (int byte = 0; byte < 4; ++byte) request[2 + byte] = static_cast<uint8_t>(kDemoCorwinAccount >> (8 * byte));
    const std::vector<DemoBytes> corwin = DemoPacketsWith(Answers(m_alder, request), 0x0095);
    ASSERT_EQ(corwin.size(), 1u);
    // An id of 2 bytes, the account in 4 and a name field of 24.
    ASSERT_EQ(corwin[0].size(), 30u);
    EXPECT_EQ(DemoPacketU32(corwin[0], 2), kDemoCorwinAccount);
    EXPECT_EQ(DemoPacketText(corwin[0], 6, 24), "Corwin");
}

// Lists that know only a character id (guild members, sale logs) ask for
// its name: a playing character is named, an unknown id gets no answer.
TEST_F(DemoPlayerSightingsTest, ANameRequestByCharacterIdNamesAPlayingCharacter) {
    // The request has the layout of the one by account, but with its own id, 0x0369, and a
    // character id; its answer, 0x0194, repeats the character id, not the account.
    const auto request = [](uint32_t characterId) {
        DemoBytes bytes = {0x69, 0x03, 0, 0, 0, 0};
        for (int byte = 0; byte < 4; ++byte) bytes[2 + byte] = static_cast<uint8_t>(characterId >> (8 * byte));
        return bytes;
    };
    // No playing character has this id, so the asker gets no name packet, not one with an empty
    // name.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_corwin, request(150999)), 0x0194).empty());
    // The asker's own character is named too.
    for (const uint32_t characterId : {kDemoCorwinCharacter, kDemoAlderCharacter}) {
        const std::vector<DemoBytes> names = DemoPacketsWith(Answers(m_alder, request(characterId)), 0x0194);
        ASSERT_EQ(names.size(), 1u);
        ASSERT_EQ(names[0].size(), 30u);
        EXPECT_EQ(DemoPacketU32(names[0], 2), characterId);
        EXPECT_EQ(DemoPacketText(names[0], 6, 24), characterId == kDemoAlderCharacter ? "Alder" : "Corwin");
    }
}

TEST_F(DemoPlayerSightingsTest, APlayerWhoLeavesVanishesForTheOthers) {
    m_sightings.Tick(0);
    Pending(m_alder);
    m_corwin.ConnectTo(m_server.CharacterPort());  // drops the map connection
    // The server notices the closed connection only while it is polled. The limit of 50 makes a
    // player who never goes away fail the check below instead of hanging the test.
    for (int poll = 0; poll < 50 && m_server.FindMapPlayer(kDemoCorwinAccount); ++poll) m_server.Poll();
    ASSERT_FALSE(m_server.FindMapPlayer(kDemoCorwinAccount));
    // The departure is found by this tick, which must come after the server has dropped the
    // player; ticking sooner would still find Corwin on the map.
    m_sightings.Tick(1000);
    const std::vector<DemoBytes> gone = DemoPacketsWith(Pending(m_alder), 0x0080);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(DemoPacketU32(gone[0], 2), kDemoCorwinAccount);
    EXPECT_EQ(gone[0][6], 0);  // out of sight
}

}  // namespace
