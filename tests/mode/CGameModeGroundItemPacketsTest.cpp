/*
 * Sends item packets to a game mode on a loaded map and checks the world, the client state, the
 * chat and the windows that were told. Well-formed packets travel as a stream through Receive,
 * while CallHandler gives a handler exactly the bytes of a damaged packet. The packet helpers
 * write values at fixed byte offsets, so each test also pins down where a field lies. Recording
 * windows are opened under the id of a real window and keep the messages sent to it. Client state,
 * item table and message texts are shared by the whole program, so SetUp fills them and TearDown
 * empties them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "3dlib/CActorPickNode.h"
#include "ActorPacketHarness.h"
#include "actor/CItem.h"
#include "actor/CPlayer.h"
#include "3dlib/LayerDrawing.h"
#include "app/CashShopLimitedOffers.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "net/CMorConnection.h"
#include "net/CPacketLengthTable.h"
#include "net/CReplayMgr.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using actorpackettest::ActorPacketFixture;
using actorpackettest::PacketBytes;

constexpr int32_t kPebble = 501;   // a stackable item
constexpr int32_t kLantern = 502;  // a second one
// Has no entry in the item table, so packets that name it test how unknown items are refused.
constexpr int32_t kUnknownItem = 999;
constexpr int32_t kPartyMemberAid = 2000001;
constexpr int32_t kOtherAid = 2000002;

// One line of the chat window: text, colour and kind.
struct GroundItemChatLine {
    std::string text;
    uint32_t colour = 0;
    int32_t kind = 0;
    bool operator==(const GroundItemChatLine&) const = default;
};

// Lets a failed comparison print the line with its colour in hex, the way the tests write it.
std::ostream& operator<<(std::ostream& out, const GroundItemChatLine& line) {
    return out << '"' << line.text << "\" " << std::hex << line.colour << std::dec << ' ' << line.kind;
}

// The chat window as the window manager feeds it.
class GroundItemChatWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        // Showing the window and adding a line are counted apart, because a notice can do both.
        if (message == UINewChatWnd::kMsgShown) ++shown;
        if (message == UINewChatWnd::kMsgAddLine)
            lines.push_back(
                {reinterpret_cast<const char*>(a1), static_cast<uint32_t>(a2), static_cast<int32_t>(a3)});
        return 0;
    }
    std::vector<GroundItemChatLine> lines;
    int32_t shown = 0;
};

// A message a window was sent; the record or text it pointed at is copied.
struct GroundItemWndMessage {
    int32_t message = 0;
    intptr_t a1 = 0;
    intptr_t a2 = 0;
    intptr_t a3 = 0;
};

// A window that keeps every message it is sent. Message 34 and 24 carry an
// item record, 36 of the item-obtained window a text as its second value.
class GroundItemRecordingWnd : public UIWindow {
public:
    explicit GroundItemRecordingWnd(int32_t windowId) : id(windowId) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        // The values are kept as raw numbers. A pointer among them may be dead once the call is
        // over, so tests read the copies in record and text instead.
        messages.push_back({message, a1, a2, a3});
        // The window id is tested together with the message number, since a number has its meaning
        // only within one window. Casting the value of some other window's message to a record
        // would read memory that holds none.
        if ((message == 34 && id == 58) || (message == 24 && id == 12))
            record = *reinterpret_cast<const ITEM_RECORD*>(a1);
        if (message == 36 && id == 58) text = reinterpret_cast<const char*>(a2);
        return 0;
    }
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (const GroundItemWndMessage& sent : messages) ids.push_back(sent.message);
        return ids;
    }
    int32_t id;
    std::vector<GroundItemWndMessage> messages;
    ITEM_RECORD record;
    std::string text;
};

// The message table of these tests: text i reads "M<i>", the texts that
// take values carry their conversions.
std::string GroundItemMessageTable() {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        // The place of an entry in the table is its id, so each id up to kMsgStringCount needs an
        // entry. One left out would shift all the texts after it.
        std::string text = "M" + std::to_string(id);
        // These ids get conversions because the code under test formats values into them. A plain
        // "M<i>" would hide which values were passed.
        if (id == 153) text = "got %s x%d";
        if (id == 183) text = "%s : %d";
        if (id == 1276) text = "%s found %s";
        if (id == 2087) text = "list: %s";
        // The space at the end matters: another text is appended to this one, as in "kind1
        // -5000000000 M1616".
        if (id == 3220) text = "kind1 %lld ";
        if (id == 3271) text = "%s got %d %s";
        table += text + "#\r\n";
    }
    return table;
}

// A loaded 40 x 40 map with the player, the map server's connection on a
// fake peer, a recording chat window and an item table that knows two items.
class GroundItemPacketsTest : public ActorPacketFixture {
protected:
    void SetUp() override {
        ActorPacketFixture::SetUp();
        ASSERT_TRUE(CMorConnection::CreateInstance());
        // The peer is queued before Connect so that the connection gets this one and the test
        // holds the other end.
        m_peer = m_sockets.QueuePeer();
        ASSERT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 5121, ""}));
        WriteDataFile("msgStringTable.txt", GroundItemMessageTable());
        LoadMsgStringTable();
        ClearItemDescs();
        GetItemDescForUpdate(kPebble).identifiedDisplayName = "Pebble";
        GetItemDescForUpdate(kLantern).identifiedDisplayName = "Lantern";
        // The window manager holds the window from here on, and m_chat is only a pointer to it.
        // After RemoveAllWindows it must be made anew.
        m_chat = new GroundItemChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
    }

    void TearDown() override {
        // One object serves all tests, so each list that a test here may fill is emptied. A
        // left-over item could take an index that the next test expects to be free.
        CClientState& state = GetClientState();
        state.ClearItems();
        state.ClearEquipItems();
        state.ClearMerchantItemList();
        state.ClearStoreItemList();
        state.ClearDealItems();
        state.ClearDealPartnerItems();
        state.m_dealPartnerMoney = 0;
        state.ClearAllCashShopTabs();
        state.ClearShopItemLists();
        state.m_partyList.clear();
        state.m_specialShopItemList.clear();
        state.m_inventoryExtraSlots = 0;
        ClearItemDescs();
        // The empty table is loaded as well as written, since the texts stay in memory until the
        // next load.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        CMorConnection::DestroyInstance();
        CReplayMgr::GetInstance().Reset();
        // Last, because the data file above is still written through the base fixture.
        ActorPacketFixture::TearDown();
    }

    // Sends the packets in one piece and runs the game mode's dispatch.
    void Receive(const std::vector<PacketBytes>& packets) {
        std::vector<uint8_t> stream;
        for (const PacketBytes& packet : packets)
            stream.insert(stream.end(), packet.bytes.begin(), packet.bytes.end());
        // One delivery for all packets, so the dispatch has to find the borders between them by
        // their lengths.
        m_peer->Deliver(stream);
        m_mode.DispatchPackets();
    }
    void Receive(const PacketBytes& packet) { Receive(std::vector<PacketBytes>{packet}); }

    // Calls the dispatch table's handler of the packet's id with exactly its
    // bytes (a copy, so a read past them shows), whatever its length.
    void CallHandler(const PacketBytes& packet) {
        const std::vector<uint8_t>& bytes = packet.bytes;
        // The id is stored low byte first: the bytes 9D 00 give 0x009D.
        const auto id = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
        const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(id);
        ASSERT_EQ(entry.kind, PacketEntryKind::Handler) << std::hex << id;
        // The heap copy is exactly as long as the packet, so a memory checker can catch a read
        // past its end. A vector might have spare room behind the last byte.
        const auto copy = std::make_unique<uint8_t[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), copy.get());
        (m_mode.*entry.handler)(copy.get(), static_cast<int32_t>(bytes.size()));
    }

    // Puts a recording window under the given id, where the mode's messages for that window will
    // reach it. The returned pointer is good only while the window stays open.
    GroundItemRecordingWnd* OpenRecordingWindow(int32_t id) {
        auto* window = new GroundItemRecordingWnd(id);
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
        return window;
    }

    // The world position of a cell and sixteenths in it.
    std::pair<float, float> WorldAt(int32_t x, int32_t y, int32_t subX, int32_t subY) const {
        float worldX = 0.0f;
        float worldZ = 0.0f;
        // Uses the mode's own conversion, so the tests check which cell and sixteenths were used,
        // not the formula itself.
        m_mode.CellSubToWorld(x, y, subX, subY, worldX, worldZ);
        return {worldX, worldZ};
    }

    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_netServices{platform::Services{.sockets = &m_sockets}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    GroundItemChatWnd* m_chat = nullptr;
};

// ---- Packets laid out field by field ----

PacketBytes GroundItemSeen(int32_t groundId, int32_t itemId, int32_t x, int32_t y, int32_t count,
                           int32_t subX, int32_t subY) {
    // In this packet the count at 15 comes before the two sub-cell bytes at 17 and 18. The dropped
    // form has them the other way round.
    return PacketBytes(0x009D, 19)
        .U32(2, static_cast<uint32_t>(groundId))
        .U32(6, static_cast<uint32_t>(itemId))
        .U8(10, 1)
        .U16(11, static_cast<uint32_t>(x))
        .U16(13, static_cast<uint32_t>(y))
        .U16(15, static_cast<uint32_t>(count))
        .U8(17, static_cast<uint32_t>(subX))
        .U8(18, static_cast<uint32_t>(subY));
}

PacketBytes GroundItemDropped(int32_t groundId, int32_t itemId, int32_t x, int32_t y, int32_t count,
                              int32_t subX, int32_t subY) {
    // The same length as the seen form, but the sub-cell bytes are at 15 and 16 and the count at
    // 17. Mixing up the two would still read a full packet and place the item wrongly.
    return PacketBytes(0x009E, 19)
        .U32(2, static_cast<uint32_t>(groundId))
        .U32(6, static_cast<uint32_t>(itemId))
        .U8(10, 1)
        .U16(11, static_cast<uint32_t>(x))
        .U16(13, static_cast<uint32_t>(y))
        .U8(15, static_cast<uint32_t>(subX))
        .U8(16, static_cast<uint32_t>(subY))
        .U16(17, static_cast<uint32_t>(count));
}

// The first version of the item gain answer.
PacketBytes ItemGained(int32_t index, int32_t count, int32_t itemId, int32_t type, int32_t result,
                       int32_t location = 0) {
    // The value called location is written at 29 and ends up in the wear mask of the record, not
    // in its location. Type and result are the last two bytes, at 31 and 32.
    return PacketBytes(0x00A0, 33)
        .U16(2, static_cast<uint32_t>(index))
        .U16(4, static_cast<uint32_t>(count))
        .U32(6, static_cast<uint32_t>(itemId))
        .U8(10, 1)
        .U16(29, static_cast<uint32_t>(location))
        .U8(31, static_cast<uint32_t>(type))
        .U8(32, static_cast<uint32_t>(result));
}

// Builds an identified item to put into the client state directly, so a test can start with a held
// item without a gain packet.
ITEM_RECORD InventoryItem(int32_t index, int32_t itemId, int32_t count) {
    ITEM_RECORD record;
    record.m_index = index;
    record.SetItemId(itemId);
    record.m_count = count;
    record.m_identified = 1;
    return record;
}

// ---- The whole road: on the ground, picked up, in the inventory ----

TEST_F(GroundItemPacketsTest, ADroppedItemIsPickedUpIntoTheInventoryAndLeavesTheGround) {
    constexpr int32_t kGroundId = 7001;
    // Filled by hand so that the end of the test can show the gain emptying the list.
    m_mode.m_groundItemIds = {kGroundId};
    // Beside the player's cell (20, 20), within reach of a pick-up.
    Receive(GroundItemDropped(kGroundId, kPebble, 21, 20, 3, 8, 8));

    ASSERT_EQ(m_world->GetItems().size(), 1u);
    CItem* item = m_world->GetItemByID(kGroundId);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_itemId, kPebble);
    // A dropped item is marked as falling; one that is merely seen is not.
    EXPECT_EQ(item->m_falling, 1);
    EXPECT_EQ(item->m_label, "Pebble : 3");
    const auto [x, z] = WorldAt(21, 20, 8, 8);
    EXPECT_FLOAT_EQ(item->m_pos.x, x);
    EXPECT_FLOAT_EQ(item->m_pos.z, z);

    // The player clicks it where it was drawn: the own character's next step
    // asks for the pick-up, which names the ground id.
    CActorPickNode::GetRoot().Build(2, 0, 0, 640, 480);
    item->RegisterPickRect(LayerDrawParam{.left = 95.0f, .top = 95.0f, .right = 105.0f, .bottom = 105.0f},
                           100.0f, 100.0f);
    m_mode.OnWorldClick(100, 100);
    // The tree is shared and refers to the item, which leaves the world further down, so it is
    // emptied as soon as the click is done.
    CActorPickNode::GetRoot().Clear();
    // The click does not ask for the pick-up by itself; the request comes from the player's next
    // step.
    m_world->GetPlayer()->OnProcess();
    const auto pickUpAsked = std::find_if(m_mode.modeMessages.begin(), m_mode.modeMessages.end(),
                                     [](const auto& sent) { return sent.message == CGameMode::kMsgPickUpItem; });
    ASSERT_NE(pickUpAsked, m_mode.modeMessages.end());
    EXPECT_EQ(pickUpAsked->value1, kGroundId);
    m_mode.DispatchPackets();
    const std::vector<uint8_t> sent = m_peer->SentBytes();
    // The id 0x0362 and then the ground id, low byte first: 7001 is 0x1B59, hence 59 1B 00 00.
    const std::vector<uint8_t> pickUp{0x62, 0x03, 0x59, 0x1B, 0x00, 0x00};
    ASSERT_GE(sent.size(), pickUp.size());
    // Only the last six bytes are compared, as other packets may have gone out before. The size
    // check above keeps the subtraction inside the buffer.
    EXPECT_EQ(std::vector<uint8_t>(sent.end() - 6, sent.end()), pickUp);

    // The server answers: the item is in the inventory, then off the ground.
    Receive({ItemGained(2, 3, kPebble, 3, 0), PacketBytes(0x00A1, 6).U32(2, kGroundId)});
    const ITEM_RECORD held = GetClientState().GetItemByIndex(2);
    EXPECT_EQ(held.m_idText, "501");
    EXPECT_EQ(held.m_count, 3);
    EXPECT_EQ(held.m_identified, 1);
    EXPECT_EQ(held.m_type, 3);
    EXPECT_TRUE(m_world->GetItems().empty());
    EXPECT_EQ(m_world->GetItemByID(kGroundId), nullptr);
    EXPECT_TRUE(m_mode.m_groundItemIds.empty());
    ASSERT_FALSE(m_chat->lines.empty());
    EXPECT_EQ(m_chat->lines.back(), (GroundItemChatLine{"got Pebble x3", 0xFFFF00, 5}));
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 0);
}

// ---- Ground items ----

struct GroundLayoutCase {
    const char* name;
    PacketBytes packet;
    // The last number is compared with m_itemType and is non-zero only for the form that carries
    // an extra value.
    int32_t cellX, cellY, subX, subY, count, falling, extraValue;
};

TEST_F(GroundItemPacketsTest, EachGroundItemPacketPlacesItsItem) {
    const GroundLayoutCase cases[] = {
        {"0x009d seen", GroundItemSeen(11, kPebble, 5, 6, 7, 3, 12), 5, 6, 3, 12, 7, 0, 0},
        {"0x009e dropped", GroundItemDropped(12, kPebble, 8, 9, 2, 6, 9), 8, 9, 6, 9, 2, 1, 0},
        {"0x084b dropped with a value",
         PacketBytes(0x084B, 21)
             .U32(2, 13)
             .U32(6, kPebble)
             .U16(10, 4)
             .U8(12, 1)
             .U16(13, 30)
             .U16(15, 31)
             .U8(17, 1)
             .U8(18, 14)
             .U16(19, 12),
         30, 31, 1, 14, 12, 1, 4},
    };
    for (const GroundLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Receive(c.packet);
        // The low byte is enough for the lookup, because the ground ids of the cases, 11 to 13,
        // are all below 256.
        const auto id = static_cast<uint32_t>(c.packet.bytes[2]);
        CItem* item = m_world->GetItemByID(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_cellX, c.cellX);
        EXPECT_EQ(item->m_cellY, c.cellY);
        EXPECT_EQ(item->m_falling, c.falling);
        EXPECT_EQ(item->m_identified, 1);
        EXPECT_EQ(item->m_itemType, c.extraValue);
        EXPECT_EQ(item->m_label, "Pebble : " + std::to_string(c.count));
        const auto [x, z] = WorldAt(c.cellX, c.cellY, c.subX, c.subY);
        EXPECT_FLOAT_EQ(item->m_pos.x, x);
        EXPECT_FLOAT_EQ(item->m_pos.z, z);
    }
    // The items of the earlier cases stay on the ground, so three different ids leave three items.
    EXPECT_EQ(m_world->GetItems().size(), 3u);
}

TEST_F(GroundItemPacketsTest, AKnownGroundIdIsUpdatedAndNotMadeTwice) {
    Receive(GroundItemSeen(21, kPebble, 5, 5, 1, 0, 0));
    CItem* first = m_world->GetItemByID(21);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_falling, 0);
    // The second packet changes the item, cell and count and is of the other kind, so each of
    // these can be seen to be taken over.
    Receive(GroundItemDropped(21, kLantern, 7, 8, 4, 0, 0));
    ASSERT_EQ(m_world->GetItems().size(), 1u);
    // The same object is updated in place, so a pointer someone holds to it stays good.
    EXPECT_EQ(m_world->GetItemByID(21), first);
    EXPECT_EQ(first->m_falling, 1);
    EXPECT_EQ(first->m_cellX, 7);
    EXPECT_EQ(first->m_label, "Lantern : 4");
}

TEST_F(GroundItemPacketsTest, ASubCellBeyondTheCellKeepsTheItemOnItsCell) {
    // A cell has sixteen steps, 0 to 15. Both 200 and 16, the first value outside, are brought
    // back to 15.
    Receive(GroundItemSeen(31, kPebble, 10, 10, 1, 200, 16));
    CItem* item = m_world->GetItemByID(31);
    ASSERT_NE(item, nullptr);
    const auto [x, z] = WorldAt(10, 10, 15, 15);
    EXPECT_FLOAT_EQ(item->m_pos.x, x);
    EXPECT_FLOAT_EQ(item->m_pos.z, z);
}

TEST_F(GroundItemPacketsTest, DamagedGroundItemPacketsAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> cut = GroundItemSeen(41, kPebble, 5, 5, 1, 0, 0).bytes;
    cut.pop_back();
    // The map has cells 0 to 39, so 40 is the first one outside. The negative values wrap when
    // written as 16 bits: -1 travels as 0xFFFF and -3 as 0xFFFD.
    const Case cases[] = {
        {"short", cut},
        {"unknown item id", GroundItemSeen(42, kUnknownItem, 5, 5, 1, 0, 0).bytes},
        {"x beyond the map", GroundItemDropped(43, kPebble, 40, 5, 1, 0, 0).bytes},
        {"y beyond the map", GroundItemDropped(44, kPebble, 5, 40, 1, 0, 0).bytes},
        {"negative x", GroundItemSeen(45, kPebble, -1, 5, 1, 0, 0).bytes},
        {"no items", GroundItemSeen(46, kPebble, 5, 5, 0, 0, 0).bytes},
        {"negative count", GroundItemDropped(47, kPebble, 5, 5, -3, 0, 0).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        // Made only to carry the bytes of the case, which replace its own.
        PacketBytes packet(0, 2);
        packet.bytes = c.bytes;
        CallHandler(packet);
        // A refused packet must leave nothing behind, so the ground is still empty after each case
        // and not only at the end.
        EXPECT_TRUE(m_world->GetItems().empty());
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
    }
}

// ---- Item gains ----

TEST_F(GroundItemPacketsTest, EveryGainVersionFillsTheRecordFromItsOffsets) {
    // Holds what differs between the versions. The values that all of them share are checked
    // directly in the loop.
    struct Case {
        const char* name;
        PacketBytes packet;
        int32_t wearMask;
        int32_t expire;
        int32_t extraWord;
        int32_t optionCount;
        uint8_t favourite;
        int16_t lookId;
        uint8_t newMark;
        bool menuMarked;
    };
    // Every version: index 9, count 2, item 502, identified, damaged,
    // refine 4, cards 11 12 13 14, type 4, result 0.
    auto base = [](uint16_t id, size_t length, size_t typeAt) {
        // Writes the part that lies at the same place in every version, up to the fourth card at
        // 25. The wear mask follows at 29: with 16 bits the type is at 31, with 32 bits it moves
        // to 33, so the caller passes that place.
        PacketBytes packet(id, length);
        packet.U16(2, 9).U16(4, 2).U32(6, kLantern).U8(10, 1).U8(11, 1).U8(12, 4);
        packet.U32(13, 11).U32(17, 12).U32(21, 13).U32(25, 14).U8(typeAt, 4);
        return packet;
    };
    // The longer versions add fields behind the result. The mask 0x20000 does not fit into 16
    // bits, so it shows that the newer form is read with four bytes. Options start at 41 in steps
    // of five bytes, which puts the third at 51 and the end of all five at 66.
    const Case cases[] = {
        {"0x00a0", base(0x00A0, 33, 31).U16(29, 0x22), 0x22, 0, 0, 0, 0, 0, 0, false},
        {"0x029a", base(0x029A, 37, 31).U16(29, 0x22).U32(33, 1700000000), 0x22, 1700000000, 0, 0, 0, 0, 0,
         false},
        {"0x02d4", base(0x02D4, 39, 31).U16(29, 0x22).U32(33, 5).U16(37, 77), 0x22, 5, 77, 0, 0, 0, 0, true},
        {"0x0990", base(0x0990, 41, 33).U32(29, 0x20000).U32(35, 6).U16(39, 78), 0x20000, 6, 78, 0, 0, 0, 1,
         true},
        // Options 5, 0, 7: two options, taken from the front.
        {"0x0a0c", base(0x0A0C, 66, 33).U32(29, 0x22).U16(41, 5).U16(43, 50).U16(51, 7), 0x22, 0, 0, 2, 0, 0,
         1, true},
        {"0x0a37", base(0x0A37, 69, 33).U32(29, 0x22).U16(41, 5).U8(66, 1).U16(67, 321), 0x22, 0, 0, 1, 1,
         321, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 9 is used by each case, so the items go first. Otherwise the counts would add up
        // to 4, 6 and so on.
        GetClientState().ClearItems();
        g_windowMgr.RemoveAllWindows();
        // Removing all windows took the old chat window too, and m_chat would point at a window
        // that is gone.
        m_chat = new GroundItemChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        GroundItemRecordingWnd* menu = OpenRecordingWindow(307);
        Receive(c.packet);
        ASSERT_TRUE(GetClientState().HasItemIndex(9));
        const ITEM_RECORD item = GetClientState().GetItemByIndex(9);
        EXPECT_EQ(item.m_count, 2);
        EXPECT_EQ(item.m_idText, "502");
        EXPECT_EQ(item.m_identified, 1);
        EXPECT_EQ(item.m_damaged, 1);
        EXPECT_EQ(item.m_refine, 4);
        EXPECT_EQ(item.m_cards[0], 11);
        EXPECT_EQ(item.m_cards[3], 14);
        EXPECT_EQ(item.m_type, 4);
        EXPECT_EQ(item.m_location, 0);
        EXPECT_EQ(item.m_wearMask, c.wearMask);
        EXPECT_EQ(item.m_expire, c.expire);
        EXPECT_EQ(item.m_extraValue, c.extraWord);
        EXPECT_EQ(item.m_optionCount, c.optionCount);
        EXPECT_EQ(item.m_flag, c.favourite);
        EXPECT_EQ(item.m_viewId, c.lookId);
        EXPECT_EQ(item.m_flag2, c.newMark);
        // Two of the ids 5, 0 and 7 are set, so the count is 2. The record keeps the first two
        // places as they came, so the second is the empty one and 7 is not among them.
        if (c.optionCount == 2) {
            EXPECT_EQ(item.m_options[0].m_id, 5);
            EXPECT_EQ(item.m_options[0].m_value, 50);
            EXPECT_EQ(item.m_options[1].m_id, 0);
        }
        // The menu window hears of a gain from 0x02D4 on; the two oldest forms send it nothing.
        if (c.menuMarked) {
            ASSERT_EQ(menu->messages.size(), 1u);
            EXPECT_EQ(menu->messages[0].message, 6);
            EXPECT_EQ(menu->messages[0].a1, 271);
            EXPECT_EQ(menu->messages[0].a2, 179);
            EXPECT_EQ(menu->messages[0].a3, 1);
        } else {
            EXPECT_TRUE(menu->messages.empty());
        }
    }
}

TEST_F(GroundItemPacketsTest, AnAddedItemAddsToTheHeldCountAndTellsTheObtainWindow) {
    GetClientState().SetItem(InventoryItem(2, kPebble, 5), false);
    GroundItemRecordingWnd* obtained = OpenRecordingWindow(58);
    Receive(ItemGained(2, 3, kPebble, 3, 0));
    // The packet's 3 is added to the 5 already held. The chat line and the obtain window get the
    // gain of 3, not the sum.
    EXPECT_EQ(GetClientState().GetItemByIndex(2).m_count, 8);
    ASSERT_EQ(m_chat->lines.size(), 1u);
    EXPECT_EQ(m_chat->lines[0], (GroundItemChatLine{"got Pebble x3", 0xFFFF00, 5}));
    // The order is part of the check: the window gets 76, then the count with the id text, then
    // the record.
    EXPECT_EQ(obtained->Ids(), (std::vector<int32_t>{76, 36, 34}));
    EXPECT_EQ(obtained->messages[0].a1, 1);
    EXPECT_EQ(obtained->messages[1].a1, 3);
    EXPECT_EQ(obtained->text, "501");
    EXPECT_EQ(obtained->record.m_count, 3);
    EXPECT_EQ(obtained->record.m_index, 2);
}

TEST_F(GroundItemPacketsTest, AReplacedItemShowsTheDifferenceAndReturnsAPendingDeal) {
    GetClientState().SetItem(InventoryItem(2, kPebble, 5), false);
    m_mode.m_dealPending = 1;
    // Result 3 sets the count instead of adding to it. The line shows 8 - 5 = 3, while adding
    // would have left 13.
    Receive(ItemGained(2, 8, kPebble, 3, 3, 0x10));
    const ITEM_RECORD held = GetClientState().GetItemByIndex(2);
    EXPECT_EQ(held.m_count, 8);
    // Not an equipment type: the location is dropped.
    EXPECT_EQ(held.m_wearMask, 0);
    EXPECT_EQ(m_mode.m_dealPending, 0);
    ASSERT_EQ(m_chat->lines.size(), 1u);
    EXPECT_EQ(m_chat->lines[0].text, "got Pebble x3");

    // An equipment type keeps it; a new index shows the whole count.
    Receive(ItemGained(6, 1, kLantern, 4, 3, 0x10));
    EXPECT_EQ(GetClientState().GetItemByIndex(6).m_wearMask, 0x10);
    // Nothing was held at index 6, so the difference is 1 - 0 = 1.
    EXPECT_EQ(m_chat->lines.back().text, "got Lantern x1");
}

TEST_F(GroundItemPacketsTest, AmmunitionWearsAtTheAmmunitionPlace) {
    // The type also serves as the index, which gives each case a slot of its own.
    for (const int32_t type : {10, 16, 17, 19}) {
        SCOPED_TRACE(type);
        Receive(ItemGained(type, 50, kPebble, type, 0));
        // The packet's own mask is 0 here, so 0x8000 comes from the type alone. The item of type 3
        // below gets none.
        EXPECT_EQ(GetClientState().GetItemByIndex(type).m_wearMask, 0x8000);
        EXPECT_EQ(GetClientState().GetItemByIndex(type).m_location, 0);
    }
    Receive(ItemGained(3, 1, kPebble, 3, 0));
    EXPECT_EQ(GetClientState().GetItemByIndex(3).m_wearMask, 0);
}

TEST_F(GroundItemPacketsTest, AFailedGainShowsItsReasonAndEmptiesTheGroundIds) {
    struct Case {
        uint16_t id;
        size_t length;
        size_t resultAt;
        int32_t result;
        // A null line marks a result that shows nothing.
        const char* line;  // null: no line
    };
    // The same result can mean different things by version: 7 is silent in 0x00A0 but has a text
    // in 0x02D4, and 8 has one only in 0x0A37. The result is at 32 in the older forms and at 34 in
    // those with the wider mask.
    const Case cases[] = {
        {0x00A0, 33, 32, 1, "M53"},   {0x00A0, 33, 32, 2, "M52"},   {0x00A0, 33, 32, 4, "M220"},
        {0x00A0, 33, 32, 5, "M279"},  {0x00A0, 33, 32, 6, "M53"},   {0x00A0, 33, 32, 7, nullptr},
        {0x02D4, 39, 32, 7, "M1418"}, {0x02D4, 39, 32, 8, nullptr}, {0x0A37, 69, 34, 8, "M3022"},
        {0x0A37, 69, 34, 9, nullptr}, {0x0A0C, 66, 34, 8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " result " + std::to_string(c.result));
        m_chat->lines.clear();
        // Filled again for each case, since a failed gain empties the list even when it prints
        // nothing.
        m_mode.m_groundItemIds = {1, 2};
        // The item is unknown on purpose: a failed gain must show its reason without looking the
        // item up, where a successful one would be refused.
        Receive(
            PacketBytes(c.id, c.length).U16(2, 4).U16(4, 1).U32(6, kUnknownItem).U8(c.resultAt, c.result));
        EXPECT_TRUE(m_mode.m_groundItemIds.empty());
        EXPECT_FALSE(GetClientState().HasItemIndex(4));
        if (c.line == nullptr) {
            EXPECT_TRUE(m_chat->lines.empty());
        } else {
            ASSERT_EQ(m_chat->lines.size(), 1u);
            EXPECT_EQ(m_chat->lines[0], (GroundItemChatLine{c.line, 0xFF, 0}));
        }
    }
}

TEST_F(GroundItemPacketsTest, DamagedGainPacketsAreRefusedAndChangeNothing) {
    std::vector<uint8_t> cut = ItemGained(2, 3, kPebble, 3, 0).bytes;
    // Cutting to 32 bytes takes away just the result at offset 32. A handler that read it anyway
    // would go past the end.
    cut.resize(32);
    PacketBytes shortPacket(0, 2);
    shortPacket.bytes = cut;
    // An unknown item is refused both when adding and when replacing, results 0 and 3. The index
    // 0x8001 has the top bit of its 16 bits set and is refused as well.
    const PacketBytes cases[] = {shortPacket, ItemGained(2, 3, kUnknownItem, 3, 0),
                                 ItemGained(2, 3, kUnknownItem, 3, 3), ItemGained(0x8001, 3, kPebble, 3, 0)};
    for (const PacketBytes& packet : cases) {
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        m_mode.m_groundItemIds = {5};
        CallHandler(packet);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
        EXPECT_EQ(GetClientState().GetItemCount(), 0);
        // A refused packet leaves the ground ids alone, unlike a gain that failed with a proper
        // answer.
        EXPECT_EQ(m_mode.m_groundItemIds, std::vector<int32_t>{5});
    }
    EXPECT_TRUE(m_chat->lines.empty());
}

// ---- Notices ----

TEST_F(GroundItemPacketsTest, APartyMembersFindIsShownButNotTheOwnOrAStrangers) {
    PARTY_MEMBER_RECORD member;
    member.m_aid = kPartyMemberAid;
    member.m_name = "Ann";
    GetClientState().AddPartyMember(member);
    const auto notice = [](int32_t accountId) {
        return PacketBytes(0x02B8, 32).U32(2, static_cast<uint32_t>(accountId)).U32(6, kPebble).U8(10, 1);
    };
    // The own account and the stranger come first, so the empty chat proves both silent before the
    // member's line appears.
    Receive(notice(actorpackettest::kOwnAid));
    Receive(notice(kOtherAid));
    EXPECT_TRUE(m_chat->lines.empty());
    Receive(notice(kPartyMemberAid));
    ASSERT_EQ(m_chat->lines.size(), 1u);
    EXPECT_EQ(m_chat->lines[0], (GroundItemChatLine{"Ann found Pebble", 0xFFFF00, 8}));
}

TEST_F(GroundItemPacketsTest, AnItemListNoticeJoinsTheNames) {
    const auto list = [](std::vector<int32_t> ids) {
        // Four bytes of header and four for each id. The length word is taken from the real size,
        // so two ids give 12.
        PacketBytes packet(0x08B1, 4 + 4 * ids.size());
        packet.U16(2, static_cast<uint32_t>(packet.bytes.size()));
        for (size_t n = 0; n < ids.size(); ++n) packet.U32(4 + 4 * n, static_cast<uint32_t>(ids[n]));
        return packet;
    };
    Receive(list({kPebble}));
    Receive(list({kPebble, kLantern}));
    ASSERT_EQ(m_chat->lines.size(), 2u);
    EXPECT_EQ(m_chat->lines[0], (GroundItemChatLine{"list: Pebble", 0xFF, 0}));
    EXPECT_EQ(m_chat->lines[1], (GroundItemChatLine{"list: Pebble, Lantern", 0xFF, 0}));
    // Each notice also asks for the chat window to be shown, once per packet and not once per
    // item.
    EXPECT_EQ(m_chat->shown, 2);

    // An unknown id, or a length word that is not the packet's length.
    const int32_t dropped = m_mode.GetDroppedPacketCount();
    // One unknown id refuses the whole list; the pebble before it is not shown on its own.
    CallHandler(list({kPebble, kUnknownItem}));
    PacketBytes lying = list({kPebble});
    // The word says 12, but the packet has 8 bytes. Trusting the word would read an id behind the
    // end.
    lying.U16(2, 12);
    CallHandler(lying);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 2);
    EXPECT_EQ(m_chat->lines.size(), 2u);
}

// ---- Trade and item changes ----

TEST_F(GroundItemPacketsTest, TheTradePartnersItemsAndMoneyGoToTheDeal) {
    // Money below zero: the trade is cancelled first, the money still set.
    Receive(PacketBytes(0x0A96, 61).U32(2, 0).U32(7, static_cast<uint32_t>(-500)));
    EXPECT_EQ(GetClientState().m_dealPartnerMoney, -500);
    ASSERT_EQ(m_mode.modeMessages.size(), 1u);
    EXPECT_EQ(m_mode.modeMessages[0].message, CGameMode::kMsgTradeCancel);

    // Four cards from 14 end at 30, where five options of five bytes begin. They end at 55, where
    // the wear mask stands.
    Receive(PacketBytes(0x0A96, 61)
                .U32(2, kLantern)
                .U8(6, 4)
                .U32(7, 1)
                .U8(11, 1)
                .U8(13, 7)
                .U32(14, 4001)
                .U16(30, 0)
                .U16(35, 9)
                .U16(37, 90)
                .U32(55, 0x22)
                .U16(59, 12));
    const ITEM_RECORD item = GetClientState().GetDealPartnerItem(0);
    EXPECT_EQ(item.m_idText, "502");
    EXPECT_EQ(item.m_type, 4);
    EXPECT_EQ(item.m_count, 1);
    // The item is in the partner's inventory, so it has no index in the own one and carries -1.
    EXPECT_EQ(item.m_index, -1);
    EXPECT_EQ(item.m_refine, 7);
    EXPECT_EQ(item.m_cards[0], 4001);
    // Options 0, 9: one option, taken from the front (the empty one).
    EXPECT_EQ(item.m_optionCount, 1);
    EXPECT_EQ(item.m_options[0].m_id, 0);
    EXPECT_EQ(item.m_wearMask, 0x22);
    EXPECT_EQ(item.m_viewId, 12);
    // Still the one message from the negative money: an ordinary item does not cancel the trade.
    EXPECT_EQ(m_mode.modeMessages.size(), 1u);

    const int32_t dropped = m_mode.GetDroppedPacketCount();
    CallHandler(PacketBytes(0x0A96, 61).U32(2, kUnknownItem).U32(7, 1));
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1);
    // The second slot stays free (a freed slot keeps its old record, count 0).
    EXPECT_EQ(GetClientState().GetDealPartnerItem(1).m_count, 0);
}

TEST_F(GroundItemPacketsTest, CardAndRefineChangesRewriteTheItemWhereItIs) {
    CClientState& state = GetClientState();
    state.SetItem(InventoryItem(3, kLantern, 1), false);
    ITEM_RECORD worn = InventoryItem(4, kLantern, 1);
    // Placed straight into the worn equipment, so index 4 exists there but not in the inventory.
    state.m_equipItems[2] = worn;
    GroundItemRecordingWnd* refine = OpenRecordingWindow(12);

    // The refine value has two bytes at 5; 300 would not survive being read as one. The options
    // start at 23, with the id first and the value two bytes on.
    Receive(PacketBytes(0x0B13, 48).U16(2, 3).U8(4, 1).U16(5, 300).U32(7, 4001).U16(23, 6).U16(25, 60));
    ITEM_RECORD changed = state.GetItemByIndex(3);
    EXPECT_EQ(changed.m_damaged, 1);
    EXPECT_EQ(changed.m_refine, 300);
    EXPECT_EQ(changed.m_cards[0], 4001);
    EXPECT_EQ(changed.m_optionCount, 1);
    EXPECT_EQ(changed.m_options[0].m_value, 60);
    ASSERT_EQ(refine->Ids(), std::vector<int32_t>{24});
    EXPECT_EQ(refine->messages[0].a2, 1);
    EXPECT_EQ(refine->record.m_refine, 300);

    // An index that only the worn equipment holds is changed there.
    Receive(PacketBytes(0x0B13, 48).U16(2, 4).U16(5, 9));
    EXPECT_EQ(state.m_equipItems[2].m_refine, 9);
    // The change must not make a second copy of the worn item in the inventory.
    EXPECT_FALSE(state.HasItemIndex(4));

    // This form has no damage byte, so everything after the index is one byte earlier: refine at
    // 4, cards at 6, and 47 bytes instead of 48.
    Receive(PacketBytes(0x0AB9, 47).U16(2, 3).U16(4, 10).U32(6, 4002));
    changed = state.GetItemByIndex(3);
    EXPECT_EQ(changed.m_refine, 10);
    EXPECT_EQ(changed.m_cards[0], 4002);
    // The option from the first change is gone. The packet's options replace the old ones and are
    // not merged with them.
    EXPECT_EQ(changed.m_optionCount, 0);
    EXPECT_EQ(refine->record.m_refine, 10);

    // An index nobody holds stores nothing.
    const int32_t count = state.GetItemCount();
    Receive(PacketBytes(0x0AB9, 47).U16(2, 77).U16(4, 10));
    EXPECT_EQ(state.GetItemCount(), count);
    EXPECT_FALSE(state.HasItemIndex(77));
}

// ---- Notices ----

TEST_F(GroundItemPacketsTest, AnotherPlayersFindShowsInABalloonAndTheChat) {
    PacketBytes find(0x0ADA, 32);
    // The name fills the 24 bytes from 2 to 25, then come the item id at 26, the count at 30 and
    // the form at 31.
    find.Text(2, "Finder").U32(26, kLantern).U8(30, 3).U8(31, 1);
    Receive(find);
    ASSERT_EQ(m_chat->lines.size(), 1u);
    EXPECT_EQ(m_chat->lines[0], (GroundItemChatLine{"Finder got 3 Lantern", 0x62B0FF, 0}));
    ASSERT_NE(m_mode.GetAnnounceBalloon(), nullptr);
    EXPECT_EQ(m_mode.GetAnnounceBalloon()->m_y, 51);
    // Another form takes the second text; the balloon is reused.
    UITransBalloonText* balloon = m_mode.GetAnnounceBalloon();
    find.U8(31, 2);
    Receive(find);
    EXPECT_EQ(m_chat->lines.back().text, "M3272");
    EXPECT_EQ(m_mode.GetAnnounceBalloon(), balloon);
}

TEST_F(GroundItemPacketsTest, ConfirmationAnswersAndMoneyNoticesAreChatLines) {
    struct Case {
        const char* name;
        PacketBytes packet;
        std::vector<GroundItemChatLine> lines;
    };
    const auto money = [](int32_t accountId, int64_t amount, int32_t kind, int32_t colourKind) {
        // The amount is split into two halves, low one first. Going through an unsigned type keeps
        // the shift clear of the sign.
        const auto bits = static_cast<uint64_t>(amount);
        return PacketBytes(0x0ACC, 18)
            .U32(2, static_cast<uint32_t>(accountId))
            .U32(6, static_cast<uint32_t>(bits))
            .U32(10, static_cast<uint32_t>(bits >> 32))
            .U16(14, static_cast<uint32_t>(kind))
            .U16(16, static_cast<uint32_t>(colourKind));
    };
    // An empty list of lines means the packet must stay silent, as for an unknown kind, another
    // account or an amount of 0. The amount -5000000000 needs more than 32 bits, so it comes out
    // right only if both halves are joined and read as signed.
    const Case cases[] = {
        {"confirmation kind 3", PacketBytes(0x0B15, 7).U8(2, 3).U32(3, kPebble), {{"M3564", 0xFF, 0}}},
        {"confirmation kind 5", PacketBytes(0x0B15, 7).U8(2, 5).U32(3, kPebble), {}},
        {"result 0", PacketBytes(0x0B17, 3).U8(2, 0), {{"M3566", 0xFFFF00, 0}}},
        {"result 1", PacketBytes(0x0B17, 3).U8(2, 1), {{"M3562", 0xFF, 0}}},
        {"result 4", PacketBytes(0x0B17, 3).U8(2, 4), {{"M3565", 0xFF, 0}}},
        {"result 5", PacketBytes(0x0B17, 3).U8(2, 5), {}},
        {"money of another", money(kOtherAid, 100, 1, 0), {}},
        {"no money", money(actorpackettest::kOwnAid, 0, 1, 0), {}},
        {"kind 3", money(actorpackettest::kOwnAid, 1, 3, 0), {{"M1615", 0x00FFFF, 17}}},
        {"kind 1 lost",
         money(actorpackettest::kOwnAid, -5000000000LL, 1, 1),
         {{"kind1 -5000000000 M1616", 0xBE58BE, 17}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_chat->lines.clear();
        Receive(c.packet);
        // The whole list is compared, so an extra line fails a case just like a missing one.
        EXPECT_EQ(m_chat->lines, c.lines);
    }
}

TEST_F(GroundItemPacketsTest, AConfirmationAsksAndAnUnansweredBoxSaysNo) {
    // No mode runs frames here, so the box ends unanswered.
    ASSERT_EQ(g_modeHost.GetCurrentMode(), nullptr);
    Receive(PacketBytes(0x0B15, 7).U8(2, 0).U32(3, kPebble));
    ASSERT_EQ(m_mode.modeMessages.size(), 1u);
    // This is the message the mode sends itself when the box ends without a yes.
    EXPECT_EQ(m_mode.modeMessages[0].message, 312);
    // An unknown item is not asked about.
    Receive(PacketBytes(0x0B15, 7).U8(2, 0).U32(3, kUnknownItem));
    EXPECT_EQ(m_mode.modeMessages.size(), 1u);
}

// ---- Shop lists ----

TEST_F(GroundItemPacketsTest, TheCashShopTabListReplacesTabNineUnlessRefused) {
    const auto list = [](int32_t result, std::vector<std::pair<int32_t, int32_t>> entries) {
        // A header of 6 bytes and 24 for each entry, with the price 12 bytes into it. The second
        // entry starts at 30, so its price is at 42.
        PacketBytes packet(0x0B4D, 6 + 24 * entries.size());
        packet.U16(2, static_cast<uint32_t>(packet.bytes.size())).U16(4, static_cast<uint32_t>(result));
        for (size_t n = 0; n < entries.size(); ++n)
            packet.U32(6 + 24 * n, static_cast<uint32_t>(entries[n].first))
                .U32(6 + 24 * n + 12, static_cast<uint32_t>(entries[n].second));
        return packet;
    };
    GroundItemRecordingWnd* shop = OpenRecordingWindow(318);
    Receive(list(0, {{kPebble, 100}, {kLantern, 250}}));
    CClientState& state = GetClientState();
    ASSERT_EQ(state.GetCashShopTabItemCount(9), 2);
    EXPECT_EQ(state.GetCashShopTabItem(9, 1).m_itemId, kLantern);
    EXPECT_EQ(state.GetCashShopTabItem(9, 1).m_price, 250);
    EXPECT_EQ(shop->Ids(), std::vector<int32_t>{23});

    // Result 1 refuses the list although its entry is well formed, and the two items from before
    // stay.
    Receive(list(1, {{kPebble, 5}}));
    EXPECT_EQ(state.GetCashShopTabItemCount(9), 2);
    // With result 0 the unknown item is the reason for refusal. The old tab must not be cleared
    // before the new entries have been checked.
    CallHandler(list(0, {{kUnknownItem, 5}}));
    EXPECT_EQ(state.GetCashShopTabItemCount(9), 2);
}

// An account-limited entry: item id, offered count, remaining count, price,
// sale start and end; the purchase sends it back with category code 8.
TEST_F(GroundItemPacketsTest, TheCashShopTabListKeepsTheLimitsAndTheSalePeriod) {
    PacketBytes packet(0x0B4D, 6 + 24);
    packet.U16(2, 30).U16(4, 0);
    packet.U32(6, kLantern).U32(10, 5).U32(14, 2).U32(18, 250).U32(22, 1700000000).U32(26, 1700086400);
    Receive(packet);
    const CashShopItem item = GetClientState().GetCashShopTabItem(9, 0);
    EXPECT_EQ(item.m_itemId, kLantern);
    // The count is the 5 offered, not the 2 remaining. The remaining number and the sale period
    // are kept apart, in CashShopLimitedOffers under the item id.
    EXPECT_EQ(item.m_count, 5);
    EXPECT_EQ(item.m_price, 250);
    EXPECT_EQ(item.m_cashTabCode, 8);
    const CashShopLimitedOffer* offer = CashShopLimitedOffers::Get().Find(kLantern);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->remaining, 2);
    EXPECT_EQ(offer->saleStart, 1700000000);
    EXPECT_EQ(offer->saleEnd, 1700086400);
    // The next list replaces the offers.
    PacketBytes empty(0x0B4D, 6);
    // A list without entries is valid at its header length of 6 and still counts as a replacement.
    empty.U16(2, 6).U16(4, 0);
    Receive(empty);
    EXPECT_EQ(CashShopLimitedOffers::Get().Find(kLantern), nullptr);
}

TEST_F(GroundItemPacketsTest, TheSpecialShopListKeepsItemsInStockAndFeedsItsWindows) {
    // Each entry has 34 bytes, so the two start at 4 and 38. In the first, the price is at 9, the
    // stock at 13 and the index at 36.
    PacketBytes list(0x0AA9, 4 + 34 * 2);
    list.U16(2, static_cast<uint32_t>(list.bytes.size()));
    list.U32(4, kPebble).U8(8, 3).U32(9, 120).U32(13, 5).U16(17, 25).U8(19, 2).U32(20, 4001).U16(36, 7);
    // The stock of the second entry, at 38 + 9 = 47, is 0, so it is left out and the list below
    // holds one item.
    list.U32(38, kLantern).U32(43, 900).U32(47, 0);
    GroundItemRecordingWnd* shop = OpenRecordingWindow(254);
    GroundItemRecordingWnd* purchase = OpenRecordingWindow(255);
    Receive(list);
    const std::list<ITEM_RECORD>& items = GetClientState().m_specialShopItemList;
    ASSERT_EQ(items.size(), 1u);
    const ITEM_RECORD& item = items.front();
    EXPECT_EQ(item.m_idText, "501");
    EXPECT_EQ(item.m_type, 3);
    EXPECT_EQ(item.m_price, 120);
    EXPECT_EQ(item.m_salePrice, 120);
    EXPECT_EQ(item.m_count, 5);
    // The packet's 25 is stored as 2, which is what whole division by ten gives.
    EXPECT_EQ(item.m_weight, 2);
    EXPECT_EQ(item.m_refine, 2);
    EXPECT_EQ(item.m_cards[0], 4001);
    EXPECT_EQ(item.m_index, 7);
    EXPECT_EQ(item.m_identified, 1);
    EXPECT_EQ(item.m_hasIndex, 1);
    // Both windows get the same two messages in the same order, 36 before 23.
    EXPECT_EQ(shop->Ids(), (std::vector<int32_t>{36, 23}));
    EXPECT_EQ(purchase->Ids(), (std::vector<int32_t>{36, 23}));
}

TEST_F(GroundItemPacketsTest, TheSpecialShopResultSizesItsWindowByTheEntries) {
    const auto result = [](uint8_t success, size_t count) {
        // Five bytes of header with the success flag at 4, then 29 for each entry, of which only
        // the item id is filled in.
        PacketBytes packet(0x0AAB, 5 + 29 * count);
        packet.U16(2, static_cast<uint32_t>(packet.bytes.size())).U8(4, success);
        for (size_t n = 0; n < count; ++n) packet.U32(5 + 29 * n, kPebble);
        return packet;
    };
    struct Case {
        uint8_t success;
        size_t count;
        intptr_t height;
        size_t lines;
    };
    // One and two entries share the small height of 120, and a third raises it to 216. The chat
    // line depends on the success flag and not on the number of entries.
    for (const Case& c : {Case{1, 2, 120, 0}, Case{1, 3, 216, 0}, Case{0, 1, 120, 1}}) {
        SCOPED_TRACE(c.count);
        // Takes away the window of the case before, so the messages read below belong to this case
        // alone.
        g_windowMgr.DeleteWindow(256);
        m_chat->lines.clear();
        GroundItemRecordingWnd* window = OpenRecordingWindow(256);
        Receive(result(c.success, c.count));
        ASSERT_EQ(window->Ids(), (std::vector<int32_t>{36, 23}));
        EXPECT_EQ(window->messages[0].a1, c.height);
        ASSERT_EQ(m_chat->lines.size(), c.lines);
        if (c.lines == 1) {
            EXPECT_EQ(m_chat->lines[0], (GroundItemChatLine{"M3043", 0xFF, 0}));
        }
    }
}

// ---- The warp destination list and the no-pick-up flag ----

TEST_F(GroundItemPacketsTest, AWarpListReplacesTheOpenChoiceWindow) {
    GroundItemRecordingWnd* old = OpenRecordingWindow(39);
    PacketBytes list(0x0ABE, 6 + 16 * 2);
    // The list has room for two names of 16 bytes, and the second is left blank.
    list.U16(2, static_cast<uint32_t>(list.bytes.size())).U16(4, 27).Text(6, "eastfield");
    Receive(list);
    UIWindow* window = g_windowMgr.GetWindow(39);
    ASSERT_NE(window, nullptr);
    // Only the addresses are compared. The old window may be gone already, so its pointer must not
    // be followed.
    EXPECT_NE(window, static_cast<UIWindow*>(old));
}

TEST_F(GroundItemPacketsTest, AClearedFlagLetsEveryListPickTheIndexUpAgain) {
    CClientState& state = GetClientState();
    ITEM_RECORD flagged = InventoryItem(3, kPebble, 1);
    flagged.m_noPickUp = 1;
    ITEM_RECORD other = InventoryItem(5, kPebble, 1);
    other.m_noPickUp = 1;
    state.SetItem(flagged, false);
    state.SetItem(other, false);
    // The two lists hold the items in opposite order, so the cleared flag has to be found by index
    // and not by place.
    state.m_merchantItemList = {flagged, other};
    state.m_storeItemList = {other, flagged};
    // The inventory is one of the item windows every refresh reaches.
    const GroundItemRecordingWnd* inventory = OpenRecordingWindow(8);
    Receive(PacketBytes(0x0AA7, 6).U16(2, 3));
    EXPECT_EQ(state.GetItemByIndex(3).m_noPickUp, 0);
    // The item at index 5 keeps its flag, here and in both lists, as the packet names index 3
    // only.
    EXPECT_EQ(state.GetItemByIndex(5).m_noPickUp, 1);
    EXPECT_EQ(state.m_merchantItemList.front().m_noPickUp, 0);
    EXPECT_EQ(state.m_merchantItemList.back().m_noPickUp, 1);
    EXPECT_EQ(state.m_storeItemList.front().m_noPickUp, 1);
    EXPECT_EQ(state.m_storeItemList.back().m_noPickUp, 0);
    EXPECT_EQ(m_mode.m_itemStateChanged, 1);
    EXPECT_EQ(inventory->Ids(), std::vector<int32_t>{23});

    // An index no list holds still sets the flag and refreshes.
    m_mode.m_itemStateChanged = 0;
    Receive(PacketBytes(0x0AA7, 6).U16(2, 99));
    EXPECT_EQ(m_mode.m_itemStateChanged, 1);
}

// ---- Every listed id is dispatched to its handler ----

TEST_F(GroundItemPacketsTest, TheDispatchTakesEveryGroundAndItemNoticeId) {
    const CPacketLengthTable& lengths = CPacketLengthTable::GetInstance();
    for (const PacketHandlerList list : {GroundItemPacketHandlers(), ItemNoticePacketHandlers()}) {
        for (const PacketHandlerEntry& entry : list) {
            SCOPED_TRACE(entry.id);
            // An id without a known length could not be cut out of the stream, so its handler
            // would not be reached in play.
            EXPECT_TRUE(lengths.IsKnown(entry.id));
            const PacketDispatchEntry& dispatched = PacketDispatchTable::GetInstance().Find(entry.id);
            EXPECT_EQ(dispatched.kind, PacketEntryKind::Handler);
            // Comparing the handlers also catches an id that stands in a second list and was
            // overwritten by that one's entry.
            EXPECT_TRUE(dispatched.handler == entry.handler);
        }
    }
}

}  // namespace
