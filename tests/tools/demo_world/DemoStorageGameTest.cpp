// The storage keeper and the refiner of the demo map over real loopback
// sockets: opening the storage, putting items in and taking them out, the
// requests it refuses, and a refine of the dagger.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "server/DemoStorageGame.h"
#include "server/DemoWorld.h"
#include "support/LoginTestClient.h"
#include "support/LoginTestServer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

using StorageBytes = std::vector<uint8_t>;

// The demo account, whose first character Alder plays here.
constexpr uint32_t kStorageAlderAccount = 2000001;

// The bag of a new character: 5 red tonics at 2, the dagger at 3, the worn
// tunic at 4, the cap at 5, the card at 6 and the journal at 7.
constexpr uint16_t kStorageTonicIndex = 2;
constexpr uint16_t kStorageDaggerIndex = 3;
constexpr uint16_t kStorageTunicIndex = 4;
constexpr uint16_t kStorageJournalIndex = 7;
// 5 x 7.0 + 40.0 + 10.0 + 5.0 + 1.0 + 3.0, in tenths.
constexpr int32_t kStorageStartingWeight = 940;
constexpr uint16_t kStorageLimit = 100;
// The storage list header: id, length and a 24-byte name.
constexpr size_t kStorageListHeader = 28;

void AppendLittleEndian(StorageBytes& bytes, uint32_t value, size_t width) {
    for (size_t byte = 0; byte < width; ++byte) bytes.push_back(static_cast<uint8_t>(value >> (8 * byte)));
}

StorageBytes ContactRequest(uint32_t npcId) {
    StorageBytes bytes = {0x90, 0x00};
    AppendLittleEndian(bytes, npcId, 4);
    bytes.push_back(1);
    return bytes;
}

// 0x0364 (put) and 0x0365 (take): {u16 index, u32 amount}.
StorageBytes IndexAmountRequest(uint16_t id, uint16_t index, uint32_t amount) {
    StorageBytes bytes;
    AppendLittleEndian(bytes, id, 2);
    AppendLittleEndian(bytes, index, 2);
    AppendLittleEndian(bytes, amount, 4);
    return bytes;
}

StorageBytes PutRequest(uint16_t index, uint32_t amount) { return IndexAmountRequest(0x0364, index, amount); }
StorageBytes TakeRequest(uint16_t index, uint32_t amount) {
    return IndexAmountRequest(0x0365, index, amount);
}

StorageBytes OfferRequest(uint16_t index) {
    StorageBytes bytes = {0xA1, 0x0A};
    AppendLittleEndian(bytes, index, 2);
    return bytes;
}

StorageBytes RefineRequest(uint16_t index, uint32_t materialId, uint8_t useExtra) {
    StorageBytes bytes = {0xA3, 0x0A};
    AppendLittleEndian(bytes, index, 2);
    AppendLittleEndian(bytes, materialId, 4);
    bytes.push_back(useExtra);
    return bytes;
}

std::vector<uint16_t> PacketIds(const std::vector<StorageBytes>& packets) {
    std::vector<uint16_t> ids;
    for (const StorageBytes& packet : packets) ids.push_back(DemoPacketU16(packet, 0));
    return ids;
}

std::optional<StorageBytes> FindPacket(const std::vector<StorageBytes>& packets, uint16_t id) {
    for (const StorageBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) == id) return packet;
    }
    return std::nullopt;
}

// The last weight (status 24 of 0x00B0) among `packets`; -1 when none.
int64_t LastWeight(const std::vector<StorageBytes>& packets) {
    int64_t weight = -1;
    for (const StorageBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) == 0x00B0 && DemoPacketU16(packet, 2) == 24)
            weight = DemoPacketU32(packet, 4);
    }
    return weight;
}

class DemoStorageGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Ready()) << m_server.Error();
        demo_server::PopulateDemoWorld(m_server);
        m_server.AddMapGame(&m_players);
        m_server.AddMapGame(&m_items);
        m_server.AddMapGame(&m_storage);
        std::string error;
        ASSERT_TRUE(m_alder.EnterMap(m_server.AccountPort(), demo_server::kDemoAccountName,
                                     demo_server::kDemoPassword, 0, error))
            << error;
        m_alder.SendMapLoaded();
        ASSERT_TRUE(KeepAlive());
        m_log.clear();
    }

    // A keep-alive's answer comes after every answer to what was sent
    // before; `seen` gets the packets on the way.
    bool KeepAlive(std::vector<StorageBytes>* seen = nullptr) {
        m_alder.Send({0x60, 0x03, 0, 0, 0, 0});
        return m_alder.WaitFor(0x007F, seen).has_value();
    }

    // The packets that answer `request`, keep-alive answer left out.
    std::vector<StorageBytes> Answers(const StorageBytes& request) {
        m_alder.Send(request);
        std::vector<StorageBytes> seen;
        EXPECT_TRUE(KeepAlive(&seen));
        std::erase_if(seen, [](const StorageBytes& packet) { return DemoPacketU16(packet, 0) == 0x007F; });
        return seen;
    }

    const demo_server::DemoBagItem* BagItem(uint16_t index) const {
        const std::vector<demo_server::DemoBagItem>* bag = m_items.Bag(kStorageAlderAccount);
        if (bag == nullptr) return nullptr;
        const auto found =
            std::find_if(bag->begin(), bag->end(),
                         [index](const demo_server::DemoBagItem& item) { return item.index == index; });
        return found != bag->end() ? &*found : nullptr;
    }

    std::vector<demo_server::DemoStoredItem> Stored() const {
        const auto* storage = m_storage.Storage(kStorageAlderAccount);
        return storage != nullptr ? *storage : std::vector<demo_server::DemoStoredItem>{};
    }

    testkit::ManualClock m_clock;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    testkit::LoginTestServer m_server;
    std::vector<std::string> m_log;
    demo_server::DemoPlayerGame m_players{[] { return 0u; }};
    demo_server::DemoItemGame m_items{m_server, m_players,
                                      [this](const std::string& line) { m_log.push_back(line); }};
    demo_server::DemoStorageGame m_storage{m_server, m_items,
                                           [this](const std::string& line) { m_log.push_back(line); }};
    testkit::LoginTestClient m_alder{[this] { m_server.Poll(); }, 3000};
};

TEST_F(DemoStorageGameTest, TheKeeperAndTheRefinerStandNearTheSpawnPoint) {
    int found = 0;
    for (const testkit::LoginTestServer::WorldActor& actor : m_server.WorldActors()) {
        if (actor.id == sample_world::kStorageKeeperId) {
            ++found;
            EXPECT_EQ(actor.x, sample_world::kSpawnCellX - 4);
            EXPECT_EQ(actor.y, sample_world::kSpawnCellY - 4);
            EXPECT_EQ(actor.mapName, sample_world::kMapName);
        }
        if (actor.id == sample_world::kRefinerId) {
            ++found;
            EXPECT_EQ(actor.x, sample_world::kSpawnCellX + 3);
            EXPECT_EQ(actor.y, sample_world::kSpawnCellY - 4);
        }
    }
    EXPECT_EQ(found, 2);
}

TEST_F(DemoStorageGameTest, ContactingTheKeeperSendsTheEmptyListsAndTheFill) {
    const std::vector<StorageBytes> seen = Answers(ContactRequest(sample_world::kStorageKeeperId));
    ASSERT_EQ(PacketIds(seen), (std::vector<uint16_t>{0x0995, 0x0996, 0x00F2}));
    // Each list carries its own length: the 28-byte header and no entry.
    EXPECT_EQ(DemoPacketU16(seen[0], 2), kStorageListHeader);
    EXPECT_EQ(seen[0].size(), kStorageListHeader);
    EXPECT_EQ(DemoPacketU16(seen[1], 2), kStorageListHeader);
    EXPECT_EQ(seen[2].size(), 6u);
    EXPECT_EQ(DemoPacketU16(seen[2], 2), 0);
    EXPECT_EQ(DemoPacketU16(seen[2], 4), kStorageLimit);
    EXPECT_TRUE(m_storage.IsStorageOpen(kStorageAlderAccount));

    // Other NPCs open nothing here.
    EXPECT_TRUE(Answers(ContactRequest(110001)).empty());
    EXPECT_TRUE(Answers(ContactRequest(999999)).empty());
}

TEST_F(DemoStorageGameTest, StoredItemsLeaveTheBagAndComeBackInTheListsOfTheNextOpening) {
    Answers(ContactRequest(sample_world::kStorageKeeperId));

    // Two tonics: the bag's stack loses two, the storage's first entry
    // holds them, the weight loses 2 x 7.0 and the fill counts one entry.
    const std::vector<StorageBytes> twoTonics = Answers(PutRequest(kStorageTonicIndex, 2));
    ASSERT_EQ(PacketIds(twoTonics), (std::vector<uint16_t>{0x00AF, 0x00B0, 0x01C4, 0x00F2}));
    EXPECT_EQ(DemoPacketU16(twoTonics[0], 2), kStorageTonicIndex);
    EXPECT_EQ(DemoPacketU16(twoTonics[0], 4), 2);
    EXPECT_EQ(LastWeight(twoTonics), kStorageStartingWeight - 2 * 70);
    const StorageBytes& added = twoTonics[2];
    ASSERT_EQ(added.size(), 32u);
    EXPECT_EQ(DemoPacketU16(added, 2), 1);   // storage index
    EXPECT_EQ(DemoPacketU32(added, 4), 2u);  // amount
    EXPECT_EQ(DemoPacketU32(added, 8), static_cast<uint32_t>(sample_world::kRedTonicId));
    EXPECT_EQ(added.at(12), sample_world::kHealingItem);
    EXPECT_EQ(added.at(13), 1);  // identified
    EXPECT_EQ(added.at(15), 0);  // refine
    EXPECT_EQ(DemoPacketU16(twoTonics[3], 2), 1);

    // The other three join the same entry; the bag's stack is gone.
    const std::optional<StorageBytes> threeMore =
        FindPacket(Answers(PutRequest(kStorageTonicIndex, 3)), 0x01C4);
    ASSERT_TRUE(threeMore);
    EXPECT_EQ(DemoPacketU16(*threeMore, 2), 1);
    EXPECT_EQ(DemoPacketU32(*threeMore, 4), 3u);
    EXPECT_EQ(BagItem(kStorageTonicIndex), nullptr);

    // The dagger takes an entry of its own.
    const std::optional<StorageBytes> dagger =
        FindPacket(Answers(PutRequest(kStorageDaggerIndex, 1)), 0x01C4);
    ASSERT_TRUE(dagger);
    EXPECT_EQ(DemoPacketU16(*dagger, 2), 2);
    EXPECT_EQ(dagger->at(12), sample_world::kWeaponItem);

    // Closing answers 0x00F8; the next opening lists both entries.
    EXPECT_EQ(PacketIds(Answers({0x93, 0x01})), std::vector<uint16_t>{0x00F8});
    EXPECT_FALSE(m_storage.IsStorageOpen(kStorageAlderAccount));
    const std::vector<StorageBytes> lists = Answers(ContactRequest(sample_world::kStorageKeeperId));
    ASSERT_EQ(PacketIds(lists), (std::vector<uint16_t>{0x0995, 0x0996, 0x00F2}));
    const StorageBytes& normal = lists[0];
    ASSERT_EQ(normal.size(), kStorageListHeader + 34);
    EXPECT_EQ(DemoPacketU16(normal, 2), normal.size());
    EXPECT_EQ(DemoPacketU16(normal, 28), 1);
    EXPECT_EQ(DemoPacketU32(normal, 30), static_cast<uint32_t>(sample_world::kRedTonicId));
    EXPECT_EQ(DemoPacketU16(normal, 35), 5);  // count
    const StorageBytes& equip = lists[1];
    ASSERT_EQ(equip.size(), kStorageListHeader + 41);
    EXPECT_EQ(DemoPacketU16(equip, 28), 2);
    EXPECT_EQ(DemoPacketU32(equip, 30), static_cast<uint32_t>(sample_world::kIronDaggerId));
    EXPECT_EQ(DemoPacketU32(equip, 35), sample_world::kRightHand);  // where it can be worn
    EXPECT_EQ(DemoPacketU16(lists[2], 2), 2);
}

TEST_F(DemoStorageGameTest, TakingOutMovesTheCountBackIntoTheBag) {
    Answers(ContactRequest(sample_world::kStorageKeeperId));
    Answers(PutRequest(kStorageTonicIndex, 5));
    m_log.clear();

    const std::vector<StorageBytes> taken = Answers(TakeRequest(1, 2));
    ASSERT_EQ(PacketIds(taken), (std::vector<uint16_t>{0x00F6, 0x0A37, 0x00B0, 0x00F2}));
    EXPECT_EQ(taken[0].size(), 8u);
    EXPECT_EQ(DemoPacketU16(taken[0], 2), 1);
    EXPECT_EQ(DemoPacketU32(taken[0], 4), 2u);
    // The tonics' stack left the bag, so they come to a new index after
    // the journal's.
    EXPECT_EQ(DemoPacketU16(taken[1], 2), 8);
    EXPECT_EQ(DemoPacketU16(taken[1], 4), 2);
    EXPECT_EQ(DemoPacketU32(taken[1], 6), static_cast<uint32_t>(sample_world::kRedTonicId));
    EXPECT_EQ(taken[1].at(34), 0);  // obtained
    EXPECT_EQ(LastWeight(taken), kStorageStartingWeight - 3 * 70);
    EXPECT_EQ(DemoPacketU16(taken[3], 2), 1);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].count, 3);
    EXPECT_EQ(m_log, std::vector<std::string>{"Alder takes 2 x Red Tonic from the storage"});

    // The last three empty the entry.
    Answers(TakeRequest(1, 3));
    EXPECT_TRUE(Stored().empty());
    ASSERT_NE(BagItem(8), nullptr);
    EXPECT_EQ(BagItem(8)->count, 5);
}

// Taking out more than Alder can carry is answered with the item-obtained
// packet's "too heavy" result (2) and moves nothing; what fits still comes.
TEST_F(DemoStorageGameTest, TakingOutMoreThanThePlayerCanCarryIsRefusedAsTooHeavy) {
    constexpr int32_t kTonicWeight = 70;
    Answers(ContactRequest(sample_world::kStorageKeeperId));
    Answers(PutRequest(kStorageTonicIndex, 5));
    const int32_t bagWeight = kStorageStartingWeight - 5 * kTonicWeight;
    m_players.Sheet(kStorageAlderAccount)->capacity = bagWeight + 2 * kTonicWeight;
    m_log.clear();

    const std::vector<StorageBytes> refused = Answers(TakeRequest(1, 3));
    ASSERT_EQ(PacketIds(refused), (std::vector<uint16_t>{0x0A37}));
    EXPECT_EQ(DemoPacketU16(refused[0], 4), 3);
    EXPECT_EQ(DemoPacketU32(refused[0], 6), static_cast<uint32_t>(sample_world::kRedTonicId));
    EXPECT_EQ(refused[0].at(34), 2);  // too heavy
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].count, 5);
    EXPECT_EQ(m_log, std::vector<std::string>{
                         "Alder cannot take 3 x Red Tonic from the storage: too heavy to carry"});

    const std::vector<StorageBytes> taken = Answers(TakeRequest(1, 2));
    ASSERT_EQ(PacketIds(taken), (std::vector<uint16_t>{0x00F6, 0x0A37, 0x00B0, 0x00F2}));
    EXPECT_EQ(taken[1].at(34), 0);
    EXPECT_EQ(LastWeight(taken), bagWeight + 2 * kTonicWeight);
}

// Requests for what the player does not hold, or with the storage closed,
// change neither the bag nor the storage and get no answer.
TEST_F(DemoStorageGameTest, RefusesCountsAndIndexesThePlayerDoesNotHold) {
    // Before the first opening, a put is refused too.
    EXPECT_TRUE(Answers(PutRequest(kStorageTonicIndex, 1)).empty());
    EXPECT_EQ(m_log, std::vector<std::string>{"Alder cannot store 1 of the item at index 2"});

    Answers(ContactRequest(sample_world::kStorageKeeperId));
    Answers(PutRequest(kStorageTonicIndex, 2));
    const struct {
        StorageBytes request;
        const char* logged;
    } cases[] = {
        {PutRequest(kStorageTonicIndex, 4), "Alder cannot store 4 of the item at index 2"},
        {PutRequest(kStorageTonicIndex, 0), "Alder cannot store 0 of the item at index 2"},
        {PutRequest(kStorageTonicIndex, 0xFFFFFFFFu), "Alder cannot store 4294967295 of the item at index 2"},
        {PutRequest(kStorageTunicIndex, 1), "Alder cannot store 1 of the item at index 4"},
        {PutRequest(40, 1), "Alder cannot store 1 of the item at index 40"},
        {TakeRequest(1, 3), "Alder cannot take 3 of the storage entry 1"},
        {TakeRequest(1, 0), "Alder cannot take 0 of the storage entry 1"},
        {TakeRequest(2, 1), "Alder cannot take 1 of the storage entry 2"},
    };
    for (const auto& refused : cases) {
        m_log.clear();
        EXPECT_TRUE(Answers(refused.request).empty()) << refused.logged;
        EXPECT_EQ(m_log, std::vector<std::string>{refused.logged});
        ASSERT_NE(BagItem(kStorageTonicIndex), nullptr);
        EXPECT_EQ(BagItem(kStorageTonicIndex)->count, 3) << refused.logged;
        ASSERT_EQ(Stored().size(), 1u) << refused.logged;
        EXPECT_EQ(Stored()[0].count, 2) << refused.logged;
    }

    // Once closed, the storage gives nothing back.
    Answers({0x93, 0x01});
    m_log.clear();
    EXPECT_TRUE(Answers(TakeRequest(1, 1)).empty());
    EXPECT_EQ(Stored()[0].count, 2);
    EXPECT_TRUE(Answers({0x93, 0x01}).empty());  // a second close: nothing to close
}

TEST_F(DemoStorageGameTest, TheRefinerRaisesTheDaggerByOneWithATonic) {
    EXPECT_EQ(PacketIds(Answers(ContactRequest(sample_world::kRefinerId))), std::vector<uint16_t>{0x0AA0});

    // The dagger's materials: one entry of 9 bytes after the 7-byte head.
    const std::vector<StorageBytes> offered = Answers(OfferRequest(kStorageDaggerIndex));
    ASSERT_EQ(PacketIds(offered), std::vector<uint16_t>{0x0AA2});
    const StorageBytes& materials = offered[0];
    ASSERT_EQ(materials.size(), 16u);
    EXPECT_EQ(DemoPacketU16(materials, 2), 16);
    EXPECT_EQ(DemoPacketU16(materials, 4), kStorageDaggerIndex);
    EXPECT_EQ(materials.at(6), 0);  // no extra material
    EXPECT_EQ(DemoPacketU32(materials, 7), static_cast<uint32_t>(sample_world::kRedTonicId));
    EXPECT_EQ(materials.at(11), 100);             // rate
    EXPECT_EQ(DemoPacketU32(materials, 12), 0u);  // cost

    // The refine uses one tonic, answers success at +1 and offers the
    // materials of the next level.
    m_log.clear();
    const std::vector<StorageBytes> refined =
        Answers(RefineRequest(kStorageDaggerIndex, sample_world::kRedTonicId, 0));
    ASSERT_EQ(PacketIds(refined), (std::vector<uint16_t>{0x00AF, 0x00B0, 0x0188, 0x0AA2}));
    EXPECT_EQ(DemoPacketU16(refined[0], 2), kStorageTonicIndex);
    EXPECT_EQ(DemoPacketU16(refined[0], 4), 1);
    ASSERT_EQ(refined[2].size(), 8u);
    EXPECT_EQ(DemoPacketU16(refined[2], 2), 0);  // success
    EXPECT_EQ(DemoPacketU16(refined[2], 4), kStorageDaggerIndex);
    EXPECT_EQ(DemoPacketU16(refined[2], 6), 1);  // the new level
    EXPECT_EQ(DemoPacketU16(refined[3], 4), kStorageDaggerIndex);
    EXPECT_EQ(refined[3].size(), 16u);
    ASSERT_NE(BagItem(kStorageDaggerIndex), nullptr);
    EXPECT_EQ(BagItem(kStorageDaggerIndex)->refine, 1);
    EXPECT_EQ(BagItem(kStorageTonicIndex)->count, 4);
    EXPECT_EQ(m_log, std::vector<std::string>{"Alder refines Iron Dagger to +1"});

    // The refined dagger keeps its level through the storage.
    Answers(ContactRequest(sample_world::kStorageKeeperId));
    const std::optional<StorageBytes> stored =
        FindPacket(Answers(PutRequest(kStorageDaggerIndex, 1)), 0x01C4);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at(15), 1);
    const std::optional<StorageBytes> back = FindPacket(Answers(TakeRequest(1, 1)), 0x0A37);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at(12), 1);  // refine
}

// A refine the refiner cannot grant answers the materials again (or an empty
// list naming no item), so that the window stops waiting; nothing changes.
TEST_F(DemoStorageGameTest, RefusedRefinesChangeNothing) {
    // Away from the refiner its requests are not heard.
    EXPECT_TRUE(Answers(OfferRequest(kStorageDaggerIndex)).empty());
    EXPECT_TRUE(Answers(RefineRequest(kStorageDaggerIndex, sample_world::kRedTonicId, 0)).empty());
    EXPECT_EQ(BagItem(kStorageDaggerIndex)->refine, 0);

    Answers(ContactRequest(sample_world::kRefinerId));
    const struct {
        StorageBytes request;
        uint16_t namedIndex;
        size_t length;
    } cases[] = {
        {OfferRequest(kStorageJournalIndex), 0xFFFF, 7},  // not refinable
        {OfferRequest(40), 0xFFFF, 7},                    // nothing there
        {OfferRequest(kStorageTunicIndex), 0xFFFF, 7},    // worn
        {RefineRequest(kStorageDaggerIndex, sample_world::kJournalId, 0), kStorageDaggerIndex, 16},
        {RefineRequest(kStorageDaggerIndex, sample_world::kRedTonicId, 1), kStorageDaggerIndex, 16},
        {RefineRequest(kStorageJournalIndex, sample_world::kRedTonicId, 0), 0xFFFF, 7},
    };
    for (const auto& refused : cases) {
        const std::vector<StorageBytes> seen = Answers(refused.request);
        ASSERT_EQ(PacketIds(seen), std::vector<uint16_t>{0x0AA2}) << refused.namedIndex;
        EXPECT_EQ(DemoPacketU16(seen[0], 4), refused.namedIndex);
        EXPECT_EQ(seen[0].size(), refused.length);
        EXPECT_EQ(BagItem(kStorageDaggerIndex)->refine, 0);
        EXPECT_EQ(BagItem(kStorageTonicIndex)->count, 5);
    }

    // Without a tonic in the bag the dagger cannot be refined either.
    Answers(ContactRequest(sample_world::kStorageKeeperId));
    Answers(PutRequest(kStorageTonicIndex, 5));
    EXPECT_EQ(PacketIds(Answers(RefineRequest(kStorageDaggerIndex, sample_world::kRedTonicId, 0))),
              std::vector<uint16_t>{0x0AA2});
    EXPECT_EQ(BagItem(kStorageDaggerIndex)->refine, 0);
}

TEST_F(DemoStorageGameTest, AtTheHighestLevelTheRefinerOffersNoMoreMaterials) {
    ASSERT_TRUE(
        m_items.SetRefine(kStorageAlderAccount, kStorageDaggerIndex, sample_world::kHighestRefine - 1));
    Answers(ContactRequest(sample_world::kRefinerId));
    const std::vector<StorageBytes> refined =
        Answers(RefineRequest(kStorageDaggerIndex, sample_world::kRedTonicId, 0));
    ASSERT_EQ(PacketIds(refined), (std::vector<uint16_t>{0x00AF, 0x00B0, 0x0188, 0x0AA2}));
    EXPECT_EQ(DemoPacketU16(refined[2], 6), sample_world::kHighestRefine);
    // The next list names the dagger but holds no material.
    EXPECT_EQ(DemoPacketU16(refined[3], 4), kStorageDaggerIndex);
    EXPECT_EQ(refined[3].size(), 7u);
    EXPECT_EQ(PacketIds(Answers(RefineRequest(kStorageDaggerIndex, sample_world::kRedTonicId, 0))),
              std::vector<uint16_t>{0x0AA2});
    EXPECT_EQ(BagItem(kStorageDaggerIndex)->refine, sample_world::kHighestRefine);

    // Closing the window ends the visit.
    Answers({0xA4, 0x0A});
    EXPECT_FALSE(m_storage.IsAtRefiner(kStorageAlderAccount));
}

}  // namespace
