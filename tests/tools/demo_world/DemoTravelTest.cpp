// Travel between the demo maps over real loopback sockets: the warp portal
// south of the spawn point leads to the grove and the grove's portal back;
// each map shows only its own actors and ground items; the quit request is
// allowed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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

using TravelBytes = std::vector<uint8_t>;
using TravelEvent = testkit::LoginTestServer::Event;
using TravelEventKind = testkit::LoginTestServer::EventKind;

// How long the client takes to walk one cell.
constexpr uint32_t kTravelMsPerCell = 150;
constexpr uint32_t kTravelGuideId = 110001;
constexpr uint32_t kTravelSamplePortalId = 110101;
constexpr uint32_t kTravelGrovePortalId = 110102;
constexpr uint32_t kTravelGroveEastPortalId = 110103;
constexpr uint32_t kTravelGladePortalId = 110104;
constexpr uint32_t kTravelGroveMerchantId = 110005;

// The actor ids of the stand packets among `packets`.
std::vector<uint32_t> StandingIds(const std::vector<TravelBytes>& packets) {
    std::vector<uint32_t> ids;
    for (const TravelBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) == 0x0078) ids.push_back(DemoPacketU32(packet, 3));
    }
    return ids;
}

bool Holds(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The map name, x and y of the 0x0091 among `packets`.
struct TravelMapMove {
    std::string fileName;
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TravelMapMove&) const = default;
};

std::optional<TravelMapMove> MapMoveAmong(const std::vector<TravelBytes>& packets) {
    for (const TravelBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) != 0x0091) continue;
        EXPECT_EQ(packet.size(), 22u);
        const auto* name = reinterpret_cast<const char*>(packet.data() + 2);
        return TravelMapMove{std::string(name, strnlen(name, 16)), DemoPacketU16(packet, 18), DemoPacketU16(packet, 20)};
    }
    return std::nullopt;
}

class DemoTravelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Ready()) << m_server.Error();
        demo_server::PopulateDemoWorld(m_server);
        m_server.AddMapGame(&m_players);
        m_server.AddMapGame(&m_items);
        m_server.SetEventHandler([this](const TravelEvent& event) {
            if (event.kind == TravelEventKind::kPlayerWarped || event.kind == TravelEventKind::kPlayerQuit)
                m_events.push_back(event);
        });
        m_server.SetServerTick(m_now);
        std::string error;
        ASSERT_TRUE(m_alder.EnterMap(m_server.AccountPort(), demo_server::kDemoAccountName,
                                     demo_server::kDemoPassword, 0, error))
            << error;
        ASSERT_TRUE(m_corwin.EnterMap(m_server.AccountPort(), demo_server::kGuestAccountName,
                                      demo_server::kGuestPassword, 0, error))
            << error;
        m_alder.SendMapLoaded();
        ASSERT_TRUE(Settle(m_alder));
        m_corwin.SendMapLoaded();
        ASSERT_TRUE(Settle(m_corwin));
    }

    std::optional<std::vector<TravelBytes>> Settle(testkit::LoginTestClient& client) {
        client.Send({0x60, 0x03, 0, 0, 0, 0});
        std::vector<TravelBytes> seen;
        if (!client.WaitFor(0x007F, &seen)) return std::nullopt;
        return seen;
    }

    // The world's turn at `nowMs`; what Alder gets from it.
    std::vector<TravelBytes> AdvanceTo(uint32_t nowMs) {
        m_now = nowMs;
        m_server.SetServerTick(nowMs);
        m_server.AdvanceWorld(nowMs);
        return Settle(m_alder).value_or(std::vector<TravelBytes>{});
    }

    // Alder walks `cells` cells to (x, y); the world runs until just before
    // the walk is over and then to its end. The packets of the end.
    std::vector<TravelBytes> WalkAlder(int32_t x, int32_t y, uint32_t cells) {
        m_alder.Walk(x, y);
        EXPECT_TRUE(Settle(m_alder));
        const uint32_t start = m_now;
        EXPECT_FALSE(MapMoveAmong(AdvanceTo(start + cells * kTravelMsPerCell - 1))) << "warped before arriving";
        return AdvanceTo(start + cells * kTravelMsPerCell);
    }

    std::optional<std::string> AlderMap() const {
        for (const testkit::LoginTestServer::MapPlayer& player : m_server.MapPlayers()) {
            if (player.characterName == "Alder") return player.mapName;
        }
        return std::nullopt;
    }

    uint32_t m_now = 20000;
    testkit::ManualClock m_clock;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    testkit::LoginTestServer m_server;
    std::vector<TravelEvent> m_events;
    demo_server::DemoPlayerGame m_players{[this] { return m_now; }};
    demo_server::DemoItemGame m_items{m_server, m_players, [](const std::string&) {}};
    testkit::LoginTestClient m_alder{[this] { m_server.Poll(); }, 3000};
    testkit::LoginTestClient m_corwin{[this] { m_server.Poll(); }, 3000};
};

TEST_F(DemoTravelTest, ThePortalLeadsToTheGroveAndItsPortalBack) {
    const sample_world::WarpPortal& out = sample_world::kWarpPortals[0];
    const sample_world::WarpPortal& home = sample_world::kWarpPortals[1];
    // From the spawn cell (40, 40) the portal on (40, 46) is 6 cells away.
    const std::vector<TravelBytes> arrived = WalkAlder(out.x, out.y, 6);
    EXPECT_EQ(MapMoveAmong(arrived), (TravelMapMove{"grove.gat", 16, 16}));
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].playerName, "Alder");
    EXPECT_EQ(m_events[0].mapName, "grove");
    EXPECT_EQ(std::make_pair(m_events[0].x, m_events[0].y), std::make_pair(16, 16));

    // Until the grove is loaded Alder is on no map; then it sees the grove's
    // merchant and its two portals and nothing of the sample map, not even
    // its apple.
    EXPECT_FALSE(AlderMap());
    m_alder.SendMapLoaded();
    const std::optional<std::vector<TravelBytes>> grove = Settle(m_alder);
    ASSERT_TRUE(grove);
    std::vector<uint32_t> groveIds = StandingIds(*grove);
    std::sort(groveIds.begin(), groveIds.end());
    EXPECT_EQ(groveIds, (std::vector<uint32_t>{kTravelGroveMerchantId, kTravelGrovePortalId, kTravelGroveEastPortalId}));
    for (const TravelBytes& packet : *grove) EXPECT_NE(DemoPacketU16(packet, 0), 0x009D) << "a sample map item";
    EXPECT_EQ(AlderMap(), "grove");

    // What happens on the sample map stays there.
    m_items.PlaceOnGround(sample_world::kAppleId, 1, sample_world::kSpawnCellX, sample_world::kSpawnCellY);
    const std::optional<std::vector<TravelBytes>> meanwhile = Settle(m_alder);
    ASSERT_TRUE(meanwhile);
    for (const TravelBytes& packet : *meanwhile) EXPECT_NE(DemoPacketU16(packet, 0), 0x009E);

    // The grove's portal, 5 cells south of the arrival, leads back beside
    // the first one.
    const std::vector<TravelBytes> back = WalkAlder(home.x, home.y, 5);
    EXPECT_EQ(MapMoveAmong(back), (TravelMapMove{"sample.gat", home.toX, home.toY}));
    m_alder.SendMapLoaded();
    const std::optional<std::vector<TravelBytes>> sample = Settle(m_alder);
    ASSERT_TRUE(sample);
    const std::vector<uint32_t> ids = StandingIds(*sample);
    EXPECT_TRUE(Holds(ids, kTravelGuideId));
    EXPECT_TRUE(Holds(ids, kTravelSamplePortalId));
    EXPECT_FALSE(Holds(ids, kTravelGrovePortalId));
    EXPECT_EQ(m_server.PlayerCell("Alder"), std::make_pair(home.toX, home.toY));
}

// The grove's portal east of the arrival leads to the glade, whose arrival
// is the middle of its 24 x 24 cells; the glade's portal five cells south
// leads back to three cells east of the grove's middle.
TEST_F(DemoTravelTest, TheGrovesEastPortalLeadsToTheGladeAndBack) {
    const sample_world::WarpPortal& out = sample_world::kWarpPortals[0];
    ASSERT_TRUE(MapMoveAmong(WalkAlder(out.x, out.y, 6)));
    m_alder.SendMapLoaded();
    ASSERT_TRUE(Settle(m_alder));

    // From the arrival (16, 16) the east portal on (22, 16) is 6 cells away.
    EXPECT_EQ(MapMoveAmong(WalkAlder(22, 16, 6)), (TravelMapMove{"glade.gat", 12, 12}));
    m_alder.SendMapLoaded();
    const std::optional<std::vector<TravelBytes>> glade = Settle(m_alder);
    ASSERT_TRUE(glade);
    EXPECT_EQ(StandingIds(*glade), std::vector<uint32_t>{kTravelGladePortalId});
    EXPECT_EQ(AlderMap(), "glade");

    EXPECT_EQ(MapMoveAmong(WalkAlder(12, 7, 5)), (TravelMapMove{"grove.gat", 19, 16}));
    m_alder.SendMapLoaded();
    ASSERT_TRUE(Settle(m_alder));
    EXPECT_EQ(AlderMap(), "grove");
}

// A walk that ends two cells from the portal, or only passes over it, warps
// nobody; one that ends on a cell around the portal does.
TEST_F(DemoTravelTest, OnlyAWalkThatEndsOnThePortalOrBesideItWarps) {
    const sample_world::WarpPortal& out = sample_world::kWarpPortals[0];
    EXPECT_FALSE(MapMoveAmong(WalkAlder(out.x + 2, out.y, 6)));
    EXPECT_FALSE(MapMoveAmong(WalkAlder(out.x - 2, out.y, 4)));
    EXPECT_FALSE(MapMoveAmong(AdvanceTo(m_now + 5000)));
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(AlderMap(), sample_world::kMapName);

    EXPECT_EQ(MapMoveAmong(WalkAlder(out.x - 1, out.y + 1, 1)), (TravelMapMove{"grove.gat", out.toX, out.toY}));
}

// A click on the portal (the NPC contact) walks the player onto it, and the
// warp follows when the walk is over; a click on another NPC moves nobody.
TEST_F(DemoTravelTest, AClickOnThePortalWalksThePlayerThrough) {
    const auto contact = [](uint32_t id) {
        return TravelBytes{0x90, 0x00, static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                           static_cast<uint8_t>(id >> 16), static_cast<uint8_t>(id >> 24), 1};
    };
    m_alder.Send(contact(kTravelGuideId));
    const std::optional<std::vector<TravelBytes>> guide = Settle(m_alder);
    ASSERT_TRUE(guide);
    for (const TravelBytes& packet : *guide) EXPECT_NE(DemoPacketU16(packet, 0), 0x0087);

    m_alder.Send(contact(kTravelSamplePortalId));
    ASSERT_TRUE(Settle(m_alder));
    const sample_world::WarpPortal& out = sample_world::kWarpPortals[0];
    EXPECT_EQ(m_server.PlayerCell("Alder"), std::make_pair(out.x, out.y));
    // Six cells from the spawn point.
    EXPECT_FALSE(MapMoveAmong(AdvanceTo(m_now + 6 * kTravelMsPerCell - 1)));
    EXPECT_EQ(MapMoveAmong(AdvanceTo(m_now + 1)), (TravelMapMove{"grove.gat", out.toX, out.toY}));
}

TEST_F(DemoTravelTest, TheQuitRequestIsAllowed) {
    m_alder.Send({0x8A, 0x01, 0, 0});
    std::vector<TravelBytes> seen;
    const std::optional<TravelBytes> answer = m_alder.WaitFor(0x018B, &seen);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), 4u);
    EXPECT_EQ(DemoPacketU16(*answer, 2), 0);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].kind, TravelEventKind::kPlayerQuit);
    EXPECT_EQ(m_events[0].playerName, "Alder");
}

}  // namespace
