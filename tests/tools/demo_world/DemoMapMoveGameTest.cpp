// The map-move service on the meadow over real loopback sockets: a click
// on its NPC offers the warp list and the menu of destinations; a chosen
// destination moves the player there, the cancel entry moves nobody, and a
// choice out of turn or for another NPC changes nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "mode/packets/GameRequestPackets.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoMapMoveGame.h"

namespace {

namespace req = gamerequest;

constexpr uint32_t kMoverId = sample_world::kMapMoverId;
constexpr uint32_t kGuideId = 110001;
constexpr uint8_t kCancelled = 255;

DemoBytes MoverContact(uint32_t npcId = kMoverId) { return req::BuildU32Byte(0x0090, npcId, 1); }
DemoBytes MoverChoice(uint8_t choice, uint32_t npcId = kMoverId) {
    return req::BuildU32Byte(req::kNpcChoice, npcId, choice);
}

class DemoMapMoveGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_moves);
        EnterBoth();
    }

    std::vector<DemoBytes> Say(const DemoBytes& request) { return Answers(m_alder, request); }

    std::optional<testkit::LoginTestServer::MapPlayer> Alder() const {
        return m_server.FindMapPlayer(kDemoAlderAccount);
    }

    demo_server::DemoMapMoveGame m_moves{m_server, demo_server::DemoMapMoverOfTheMeadow(), Logger()};
};

TEST_F(DemoMapMoveGameTest, TheServiceOffersTheOtherMapsAndMovesThePlayerToTheChosenOne) {
    const std::vector<DemoBytes> offer = Say(MoverContact());
    ASSERT_EQ(DemoPacketIds(offer), (std::vector<uint16_t>{0x0ABF, 0x00B7}));
    // The warp list: its length, then three names of 16 bytes, the map file
    // names the window shows by their display names, and the cancel entry.
    const DemoBytes& list = offer[0];
    ASSERT_EQ(list.size(), 4u + 3u * 16u);
    EXPECT_EQ(DemoPacketU16(list, 2), list.size());
    EXPECT_EQ(DemoPacketText(list, 4, 16), "grove.gat");
    EXPECT_EQ(DemoPacketText(list, 20, 16), "glade.gat");
    EXPECT_EQ(DemoPacketText(list, 36, 16), "cancel");
    // The menu: its length, the NPC and the entries.
    const DemoBytes& menu = offer[1];
    EXPECT_EQ(DemoPacketU16(menu, 2), menu.size());
    EXPECT_EQ(DemoPacketU32(menu, 4), kMoverId);
    EXPECT_EQ(std::string(menu.begin() + 8, menu.end()), "Sample Grove:Sample Glade:Cancel");

    // The second entry: the talk ends and the glade's arrival from the grove
    // (the middle of its 24 x 24 cells) is where the player goes.
    const std::vector<DemoBytes> moved = Say(MoverChoice(2));
    ASSERT_EQ(DemoPacketIds(moved), (std::vector<uint16_t>{0x00B6, 0x0A4B}));
    EXPECT_EQ(DemoPacketU32(moved[0], 2), kMoverId);
    const DemoBytes& move = moved[1];
    ASSERT_EQ(move.size(), 22u);
    EXPECT_EQ(DemoPacketText(move, 2, 16), "glade.gat");
    EXPECT_EQ(DemoPacketU16(move, 18), 12);
    EXPECT_EQ(DemoPacketU16(move, 20), 12);
    EXPECT_EQ(m_log, (std::vector<std::string>{"Alder asks the Map Mover for a move",
                                               "Alder takes the map-move service to glade"}));

    // Until the glade is loaded Alder is on no map; then on the glade.
    EXPECT_FALSE(Alder());
    m_alder.SendMapLoaded();
    ASSERT_TRUE(KeepAlive(m_alder));
    ASSERT_TRUE(Alder());
    EXPECT_EQ(Alder()->mapName, "glade");
    EXPECT_EQ(std::make_pair(Alder()->x, Alder()->y), std::make_pair(12, 12));
    // The other player saw none of it.
    for (const DemoBytes& packet : Pending(m_corwin)) {
        EXPECT_NE(DemoPacketU16(packet, 0), 0x0ABF);
        EXPECT_NE(DemoPacketU16(packet, 0), 0x0A4B);
    }
}

TEST_F(DemoMapMoveGameTest, TheFirstEntryLeadsToTheGrovesArrivalFromTheMeadow) {
    Say(MoverContact());
    const std::vector<DemoBytes> moved = Say(MoverChoice(1));
    ASSERT_EQ(DemoPacketIds(moved), (std::vector<uint16_t>{0x00B6, 0x0A4B}));
    EXPECT_EQ(DemoPacketText(moved[1], 2, 16), "grove.gat");
    EXPECT_EQ(DemoPacketU16(moved[1], 18), 16);
    EXPECT_EQ(DemoPacketU16(moved[1], 20), 16);
}

// Each case sends `requests` after a click on the service (or without it):
// the ids of the answer to the last request. Alder stays on the meadow.
struct MoverCase {
    const char* name;
    bool contact;
    std::vector<DemoBytes> requests;
    std::vector<uint16_t> answered;
};

TEST_F(DemoMapMoveGameTest, CancelsAndAnswersOutOfTurnMoveNobody) {
    const std::vector<MoverCase> cases = {
        {"the cancel entry", true, {MoverChoice(3)}, {0x00B6}},
        {"the menu's cancel", true, {MoverChoice(kCancelled)}, {0x00B6}},
        {"an entry past the menu", true, {MoverChoice(4)}, {0x00B6}},
        {"a choice without a menu", false, {MoverChoice(1)}, {}},
        {"a choice for another NPC", true, {MoverChoice(1, kGuideId)}, {}},
        {"a second choice after the talk ended", true, {MoverChoice(3), MoverChoice(1)}, {}},
        {"a click on another NPC", false, {MoverContact(kGuideId)}, {}},
    };
    for (const MoverCase& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.contact) Say(MoverContact());
        std::vector<DemoBytes> last;
        for (const DemoBytes& request : test.requests) last = Say(request);
        EXPECT_EQ(DemoPacketIds(last), test.answered);
        ASSERT_TRUE(Alder());
        EXPECT_EQ(Alder()->mapName, sample_world::kMapName);
        // End any menu left open before the next case.
        Say(MoverChoice(kCancelled));
    }
}

}  // namespace
