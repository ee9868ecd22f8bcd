// The demo map's items over real loopback sockets: the bag a character gets,
// use, wear, take off, drop and pick-up, as two players on the map see them.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DemoPacketFields.h"
#include "platform/PosixSocket.h"
#include "platform/Services.h"
#include "sample_data/SampleItems.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoItemGame.h"
#include "server/DemoPlayerGame.h"
#include "server/DemoWorld.h"
#include "support/LoginTestClient.h"
#include "support/LoginTestServer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

using ItemBytes = std::vector<uint8_t>;

// The bag of a new character, in index order from 2: 5 red tonics, the
// dagger, the tunic (worn on the body), the cap, the card and the journal.
constexpr uint16_t kTonicIndex = 2;
constexpr uint16_t kDaggerIndex = 3;
constexpr uint16_t kTunicIndex = 4;
// The cap and the card take indexes 5 and 6, which no test needs by name, so the journal comes at
// 7.
constexpr uint16_t kJournalIndex = 7;
// 5 x 7.0 + 40.0 + 10.0 + 5.0 + 1.0 + 3.0, in tenths.
constexpr int32_t kStartingWeight = 940;

// Builds a request as a 16-bit id, a 16-bit field and the low `secondWidth` bytes of `second`, all
// little-endian. Request(0x0363, 2, 2, 2) gives 63 03 02 00 02 00. A width of 0 leaves the second
// field out, as the take-off request needs. The width must not exceed 4, since shifting a uint32_t
// by 32 bits or more is undefined.
ItemBytes Request(uint16_t id, uint16_t first, uint32_t second, size_t secondWidth) {
    ItemBytes bytes = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(first),
                       static_cast<uint8_t>(first >> 8)};
    for (size_t byte = 0; byte < secondWidth; ++byte)
        bytes.push_back(static_cast<uint8_t>(second >> (8 * byte)));
    return bytes;
}

// Request 0x0362 carries one 32-bit ground id, too wide for the 16-bit first field of Request(),
// so its bytes are laid out here.
ItemBytes PickUpRequest(uint32_t groundId) {
    return {0x62,
            0x03,
            static_cast<uint8_t>(groundId),
            static_cast<uint8_t>(groundId >> 8),
            static_cast<uint8_t>(groundId >> 16),
            static_cast<uint8_t>(groundId >> 24)};
}

// The (status type, value) of each 0x00B0 among `packets`.
std::vector<std::pair<uint16_t, uint32_t>> StatusValues(const std::vector<ItemBytes>& packets) {
    std::vector<std::pair<uint16_t, uint32_t>> values;
    for (const ItemBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) == 0x00B0)
            values.emplace_back(DemoPacketU16(packet, 2), DemoPacketU32(packet, 4));
    }
    // Arrival order is kept, so a test can compare the whole list or take back() as the value that
    // holds in the end.
    return values;
}

// Puts two logged-in players on one map: Alder sends the requests, and Corwin shows what another
// player sees. Both clients get a callback that polls the server, so the server does its work
// while a client waits and needs no thread of its own.
class DemoItemGameTest : public ::testing::Test {
protected:
    // Both games are added before anyone enters, so they are in place when the players' maps load.
    // A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(m_server.Ready()) << m_server.Error();
        demo_server::PopulateDemoWorld(m_server);
        m_server.AddMapGame(&m_players);
        m_server.AddMapGame(&m_items);
        std::string error;
        ASSERT_TRUE(m_alder.EnterMap(m_server.AccountPort(), demo_server::kDemoAccountName,
                                     demo_server::kDemoPassword, 0, error))
            << error;
        ASSERT_TRUE(m_corwin.EnterMap(m_server.AccountPort(), demo_server::kGuestAccountName,
                                      demo_server::kGuestPassword, 0, error))
            << error;
        m_alder.SendMapLoaded();
        // What Alder receives on entry is kept, because the entry test reads it later without
        // sending anything more.
        ASSERT_TRUE(KeepAlive(m_alder, &m_alderEntry));
        m_corwin.SendMapLoaded();
        ASSERT_TRUE(KeepAlive(m_corwin));
        // Tests compare the whole log, so lines written during entry must not remain in it.
        m_log.clear();
    }

    // Sends a keep-alive and waits for its answer, which comes after every
    // answer to what was sent before; `seen` gets the packets on the way.
    bool KeepAlive(testkit::LoginTestClient& client, std::vector<ItemBytes>* seen = nullptr) {
        client.Send({0x60, 0x03, 0, 0, 0, 0});
        return client.WaitFor(0x007F, seen).has_value();
    }

    // Sends one request as Alder and returns what arrives before the keep-alive's answer. This is
    // what lets a test claim that a packet was not sent, rather than not yet received. The check
    // is an EXPECT because ASSERT macros cannot be used in a function that returns a value.
    std::vector<ItemBytes> Answers(const ItemBytes& request) {
        m_alder.Send(request);
        std::vector<ItemBytes> seen;
        EXPECT_TRUE(KeepAlive(m_alder, &seen));
        return seen;
    }

    // Returns a copy of the first match, so it can be called directly on the temporary vector that
    // Answers() returns.
    static std::optional<ItemBytes> Find(const std::vector<ItemBytes>& packets, uint16_t id) {
        for (const ItemBytes& packet : packets) {
            if (DemoPacketU16(packet, 0) == id) return packet;
        }
        return std::nullopt;
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. The services point at the clock and the sockets, the item game refers to the
    // server, the players and the log, and the clients' callbacks poll the server. Each must
    // therefore come after what it uses.
    testkit::ManualClock m_clock;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    testkit::LoginTestServer m_server;
    std::vector<std::string> m_log;
    demo_server::DemoPlayerGame m_players{[] { return 0u; }};
    demo_server::DemoItemGame m_items{m_server, m_players,
                                      [this](const std::string& line) { m_log.push_back(line); }};
    testkit::LoginTestClient m_alder{[this] { m_server.Poll(); }, 3000};
    testkit::LoginTestClient m_corwin{[this] { m_server.Poll(); }, 3000};
    std::vector<ItemBytes> m_alderEntry;
};

TEST_F(DemoItemGameTest, AtMapEntryTheBagTheWeightAndTheGroundItemArrive) {
    const std::optional<ItemBytes> normal = Find(m_alderEntry, 0x0991);
    ASSERT_TRUE(normal);
    // The length at offset 2 counts the whole packet, including the 4 bytes before the first
    // entry.
    ASSERT_EQ(DemoPacketU16(*normal, 2), normal->size());
    ASSERT_EQ(normal->size(), 4u + 3 * 34);  // tonics, card, journal
    EXPECT_EQ(DemoPacketU16(*normal, 4), kTonicIndex);
    EXPECT_EQ(DemoPacketU32(*normal, 6), 501u);
    EXPECT_EQ(DemoPacketU16(*normal, 11), 5);  // count
    EXPECT_EQ(normal->at(4 + 33), 1);          // identified
    // Entries are 34 bytes long, so the third starts at 4 + 68 = 72 and its item id is at 74.
    EXPECT_EQ(DemoPacketU32(*normal, 4 + 2 * 34 + 2), 7001u);

    const std::optional<ItemBytes> equip = Find(m_alderEntry, 0x0992);
    ASSERT_TRUE(equip);
    ASSERT_EQ(equip->size(), 4u + 3 * 41);  // dagger, tunic, cap
    EXPECT_EQ(DemoPacketU16(*equip, 4), kDaggerIndex);
    EXPECT_EQ(DemoPacketU32(*equip, 4 + 7), sample_world::kRightHand);  // where it can be worn
    EXPECT_EQ(DemoPacketU32(*equip, 4 + 11), 0u);                       // not worn
    // The second 41-byte entry starts at 45, which puts its worn location at 45 + 11 = 56.
    EXPECT_EQ(DemoPacketU16(*equip, 4 + 41), kTunicIndex);
    EXPECT_EQ(DemoPacketU32(*equip, 4 + 41 + 11), sample_world::kBody);  // worn

    const auto status = StatusValues(m_alderEntry);
    ASSERT_FALSE(status.empty());
    // Only the last status is checked, so others may come before it. Type 24 is the weight in
    // tenths, here 94.0.
    EXPECT_EQ(status.back(), std::make_pair(uint16_t{24}, uint32_t{kStartingWeight}));

    const std::optional<ItemBytes> ground = Find(m_alderEntry, 0x009D);
    ASSERT_TRUE(ground);
    EXPECT_EQ(DemoPacketU32(*ground, 6), static_cast<uint32_t>(sample_world::kAppleId));
    EXPECT_EQ(DemoPacketU16(*ground, 11), sample_world::kStartGroundCellX);
    EXPECT_EQ(DemoPacketU16(*ground, 13), sample_world::kStartGroundCellY);
    EXPECT_EQ(DemoPacketU16(*ground, 15), sample_world::kStartGroundItemCount);
}

TEST_F(DemoItemGameTest, UsingATonicLowersItsCountAndHeals) {
    const std::vector<ItemBytes> seen = Answers(Request(0x0439, kTonicIndex, 2000001, 4));
    const std::optional<ItemBytes> answer = Find(seen, 0x00A8);
    ASSERT_TRUE(answer);
    EXPECT_EQ(DemoPacketU16(*answer, 2), kTonicIndex);
    EXPECT_EQ(DemoPacketU16(*answer, 4), 4);
    EXPECT_EQ(answer->at(6), 1);
    // The heal burst (effect 313) plays on the user.
    const std::optional<ItemBytes> burst = Find(seen, 0x01F3);
    ASSERT_TRUE(burst);
    EXPECT_EQ(DemoPacketU32(*burst, 2), 2000001u);
    EXPECT_EQ(DemoPacketU32(*burst, 6), 313u);
    // 300 HP at start plus the tonic's 30; the weight loses one tonic.
    const auto status = StatusValues(seen);
    // Comparing the whole list also fixes the order, health before weight, and rules out further
    // status packets. The weight is 940 - 70 = 870.
    EXPECT_EQ(status, (std::vector<std::pair<uint16_t, uint32_t>>{{5, 330}, {24, kStartingWeight - 70}}));
    EXPECT_EQ(m_log, std::vector<std::string>{"Alder uses Red Tonic, 4 left"});

    // A journal cannot be used: the answer says so and nothing changes.
    const std::optional<ItemBytes> refused =
        Find(Answers(Request(0x0439, kJournalIndex, 2000001, 4)), 0x00A8);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->at(6), 0);
    // A refusal carries the unchanged count, here the single journal.
    EXPECT_EQ(DemoPacketU16(*refused, 4), 1);
}

TEST_F(DemoItemGameTest, WearingAndTakingOffAnswerWithTheLocation) {
    const std::optional<ItemBytes> worn =
        Find(Answers(Request(0x0998, kDaggerIndex, sample_world::kRightHand, 4)), 0x00AA);
    ASSERT_TRUE(worn);
    EXPECT_EQ(DemoPacketU16(*worn, 2), kDaggerIndex);
    EXPECT_EQ(DemoPacketU16(*worn, 4), sample_world::kRightHand);
    EXPECT_EQ(DemoPacketU16(*worn, 6), 1);  // the dagger's look
    EXPECT_EQ(worn->at(8), 1);

    // The take-off request names only the index; the answer tells which location was freed.
    const std::optional<ItemBytes> off = Find(Answers(Request(0x00AB, kTunicIndex, 0, 0)), 0x00AC);
    ASSERT_TRUE(off);
    EXPECT_EQ(DemoPacketU16(*off, 2), kTunicIndex);
    EXPECT_EQ(DemoPacketU16(*off, 4), sample_world::kBody);
    EXPECT_EQ(off->at(6), 1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"Alder wears Iron Dagger", "Alder takes off Linen Tunic"}));

    // Nothing is worn at the tunic's index any more: no answer.
    EXPECT_FALSE(Find(Answers(Request(0x00AB, kTunicIndex, 0, 0)), 0x00AC));
}

TEST_F(DemoItemGameTest, ADropFallsAtThePlayerForEveryoneAndCanBePickedUpAgain) {
    const std::vector<ItemBytes> seen = Answers(Request(0x0363, kTonicIndex, 2, 2));
    const std::optional<ItemBytes> lowered = Find(seen, 0x00AF);
    ASSERT_TRUE(lowered);
    EXPECT_EQ(DemoPacketU16(*lowered, 2), kTonicIndex);
    EXPECT_EQ(DemoPacketU16(*lowered, 4), 2);
    // Corwin sent nothing, so this packet shows that the drop reaches the other player too.
    const std::optional<ItemBytes> fallen = m_corwin.WaitFor(0x009E);
    ASSERT_TRUE(fallen);
    EXPECT_EQ(DemoPacketU32(*fallen, 6), 501u);
    EXPECT_EQ(DemoPacketU16(*fallen, 11), sample_world::kSpawnCellX);  // Alder stands on the spawn cell
    EXPECT_EQ(DemoPacketU16(*fallen, 13), sample_world::kSpawnCellY);
    EXPECT_EQ(DemoPacketU16(*fallen, 17), 2);
    // The id comes from Corwin's packet and is then used by Alder, so the pick-up works only if
    // both refer to the item by the same id.
    const uint32_t groundId = DemoPacketU32(*fallen, 2);

    const std::vector<ItemBytes> picked = Answers(PickUpRequest(groundId));
    const std::optional<ItemBytes> obtained = Find(picked, 0x0A37);
    ASSERT_TRUE(obtained);
    EXPECT_EQ(obtained->size(), 69u);
    EXPECT_EQ(DemoPacketU16(*obtained, 2), kTonicIndex);  // back onto its stack
    EXPECT_EQ(DemoPacketU16(*obtained, 4), 2);
    EXPECT_EQ(obtained->at(34), 0);  // obtained
    const std::optional<ItemBytes> gone = m_corwin.WaitFor(0x00A1);
    ASSERT_TRUE(gone);
    EXPECT_EQ(DemoPacketU32(*gone, 2), groundId);
    // The two tonics weigh 2 x 70 = 140 tenths, and picking them up brings the total back to its
    // starting value.
    EXPECT_EQ(StatusValues(picked).back(), std::make_pair(uint16_t{24}, uint32_t{kStartingWeight}));
    EXPECT_EQ(m_log, (std::vector<std::string>{"Alder drops 2 x Red Tonic", "Alder picks up 2 x Red Tonic"}));
}

// A drop of more than the stack, of a worn item or of nothing, and a pick-up
// from too far away change nothing.
TEST_F(DemoItemGameTest, RefusesDropsAndPickUpsThatCannotBe) {
    // The cases share one bag and run in turn, so each counts on the earlier refusals having left
    // it alone: 6 is one more than the 5 tonics held, the tunic is still worn, and index 40 holds
    // nothing.
    const struct {
        ItemBytes request;
        const char* logged;
    } cases[] = {
        {Request(0x0363, kTonicIndex, 6, 2), "Alder cannot drop 6 of the item at index 2"},
        {Request(0x0363, kTunicIndex, 1, 2), "Alder cannot drop 1 of the item at index 4"},
        {Request(0x0363, 40, 1, 2), "Alder cannot drop 1 of the item at index 40"},
        {Request(0x0363, kTonicIndex, 0, 2), "Alder cannot drop 0 of the item at index 2"},
    };
    for (const auto& refused : cases) {
        m_log.clear();
        EXPECT_FALSE(Find(Answers(refused.request), 0x00AF)) << refused.logged;
        // Exactly one line is expected, so a refusal that also logged a drop would fail.
        EXPECT_EQ(m_log, std::vector<std::string>{refused.logged});
    }

    // Placed through the game itself, 10 cells along x from the spawn cell where Alder stands.
    m_items.PlaceOnGround(sample_world::kAppleId, 1, sample_world::kSpawnCellX + 10,
                          sample_world::kSpawnCellY);
    // The map already has its starting ground item, so the new one is taken from the end of the
    // list.
    const uint32_t farId = m_items.GroundItems().back().groundId;
    m_log.clear();
    const std::optional<ItemBytes> answer = Find(Answers(PickUpRequest(farId)), 0x0A37);
    // Unlike a refused drop, which gets no 0x00AF, a refused pick-up is answered with the same
    // packet as a successful one; the byte at 34 tells them apart.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->at(34), 1);  // cannot pick up
    EXPECT_EQ(m_log, std::vector<std::string>{"Alder cannot pick up Apple: too far away"});
    // The item must still be on the ground after the refusal.
    EXPECT_EQ(m_items.GroundItems().back().groundId, farId);
}

}  // namespace
