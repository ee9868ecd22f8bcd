/*
 * Feeds hand-built server packets for cart lists, single additions, storage results and the box,
 * merge and refine windows to a game mode, then checks the item lists, access fields, chat lines
 * and windows they leave behind. Small writers lay out the bytes, and the fixture sends a packet
 * either through a fake connection and the game's dispatch or straight to its handler with a
 * chosen length. Item lists, window manager, item table and message table are shared by the whole
 * process, so the fixture fills and clears them around each test. A recording window has to be
 * registered under the expected id before its packet arrives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ChatLineWnd.h"
#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"

namespace {

using StorageBytes = std::vector<uint8_t>;
using StorageW = testkit::TestPacketWriter;
using StorageRecordingWnd = packethandlertest::MessageRecordingWnd;

// Item ids of the tests' item table.
constexpr uint32_t kStoragePotion = 501;
constexpr uint32_t kStorageKnife = 1201;
// The fixture registers no description for this id, so an addition that names it has to be
// refused.
constexpr uint32_t kStorageUnknownItem = 7777;

// The tests register their recorders under these window ids. The handlers reach a window by its
// id, so a recorder under another number would hear nothing.
constexpr int32_t kStorageCartWnd = 40;
constexpr int32_t kStorageStoreWnd = 33;
constexpr int32_t kStorageMergeWnd = 227;
constexpr int32_t kStorageRefiningWnd = 295;

// One entry of a cart list. Flags: bit 0 identified; in the equipment
// entries bit 1 damaged and bit 2 favourite tab, in the 34-byte item entry
// bit 1 favourite tab.
struct StorageListEntry {
    int16_t index = 0;
    uint32_t itemId = 0;
    uint8_t type = 0;
    // Only StorageNormal34 writes the count. The equipment writers leave it out, so an entry built
    // with count 6 still arrives as one piece in those layouts.
    int16_t count = 1;
    uint8_t flags = 1;
    // Option ids of the 67-byte entry, slot by slot.
    uint16_t optionIds[5] = {0, 0, 0, 0, 0};
};

// The entry layouts as the cart lists carry them.
void StorageEquip34(StorageW& w, const StorageListEntry& e) {
    w.U16(static_cast<uint16_t>(e.index)).U32(e.itemId).U8(e.type).U8(e.flags & 1).U16(2).U16(0);
    w.U8((e.flags >> 1) & 1).U8(0).Zeros(16).U32(0);
}
void StorageEquip38(StorageW& w, const StorageListEntry& e) {
    // The longer entry is the 34-byte one with two more words at its end, so a change to
    // StorageEquip34 changes this layout too.
    StorageEquip34(w, e);
    w.U16(0).U16(0);
}
void StorageNormal34(StorageW& w, const StorageListEntry& e) {
    // 13 bytes here and 21 on the next line make 34, the same size as StorageEquip34 but with the
    // count in place of the two equipment bytes. The flags go out whole, as the last byte.
    w.U16(static_cast<uint16_t>(e.index)).U32(e.itemId).U8(e.type).U16(static_cast<uint16_t>(e.count)).U32(0);
    w.Zeros(16).U32(0).U8(e.flags);
}
void StorageEquip41(StorageW& w, const StorageListEntry& e) {
    // 16 bytes here and 25 on the next line make 41. Identified, damaged and favourite travel
    // together in the final flags byte, so this entry can carry bit 2.
    w.U16(static_cast<uint16_t>(e.index)).U32(e.itemId).U8(e.type).U32(2).U32(0).U8(0);
    w.Zeros(16).U32(0).U16(0).U16(0).U8(e.flags);
}
void StorageEquip67(StorageW& w, const StorageListEntry& e) {
    // The size is 41 leading bytes, five options of 5 bytes and the flags byte: 41 + 25 + 1 = 67.
    // The byte just before the options is 0 even when options follow, so a reader cannot learn
    // their number from it.
    w.U16(static_cast<uint16_t>(e.index)).U32(e.itemId).U8(e.type).U32(2).U32(0).U8(0);
    w.Zeros(16).U32(0).U16(0).U16(0).U8(0);
    // A used slot gets value 40 and parameter 1, an empty one only zeros. Id 12 goes out as 12,
    // 40, 1, which lets a test see that a slot was moved as a whole.
    for (uint16_t id : e.optionIds) w.U16(id).U16(id != 0 ? 40 : 0).U8(id != 0 ? 1 : 0);
    w.U8(e.flags);
}

using StorageEntryWriter = void (*)(StorageW&, const StorageListEntry&);

// Builds a list of variable length: the id, the length word that Var() makes room for, then the
// entries. One 41-byte entry gives 2 + 2 + 41 = 45 bytes; without entries only the 4-byte header
// is left.
StorageBytes StorageCartList(uint16_t id, StorageEntryWriter writer,
                             const std::vector<StorageListEntry>& entries) {
    StorageW w(id);
    w.Var();
    for (const StorageListEntry& entry : entries) writer(w, entry);
    return w.Bytes();
}

// A single addition (0x01C5 and 0x01C4 without options; 0x0A0B and 0x0A0A
// with the given option ids).
StorageBytes StoredItem(uint16_t id, int16_t index, uint32_t amount, uint32_t itemId,
                        const std::vector<uint16_t>& optionIds = {}) {
    // The packet has 32 bytes without options (2+2+4+4, then 4 single bytes and 16 of cards) and
    // 57 with the five option slots. The damaged cases pass 31 and 56 as lengths, one byte less
    // than each.
    StorageW w(id);
    w.U16(static_cast<uint16_t>(index)).U32(amount).U32(itemId);
    w.U8(4).U8(1).U8(0).U8(7);            // type, identified, damaged, refine
    w.U32(4001).U32(0).U32(0).U32(4002);  // cards
    if (id == 0x0A0B || id == 0x0A0A) {
        // All five slots are written, with zeros for those the caller left out. {0, 0, 33} gives
        // two empty slots, then 33, 25, 2, then two more empty ones.
        for (size_t slot = 0; slot < 5; ++slot) {
            const uint16_t option = slot < optionIds.size() ? optionIds[slot] : 0;
            w.U16(option).U16(option != 0 ? 25 : 0).U8(option != 0 ? 2 : 0);
        }
    }
    return w.Bytes();
}

StorageBytes StoragePacket2(uint16_t id, uint16_t first) { return StorageW(id).U16(first).Bytes(); }

std::string StorageMessageTable() {
    std::string table;
    // Text 2496 reads "M2496", so an expected chat line names the very message id the handler
    // chose, whatever the wording in a real table.
    for (int32_t id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#\r\n";
    return table;
}

// Each record adds a space, its index, its item id and its count, as in " 5:501x10". An empty list
// gives an empty text, and the order of the records counts in a comparison.
std::string StorageListDigest(const std::list<ITEM_RECORD>& list) {
    std::string text;
    for (const ITEM_RECORD& item : list)
        text += " " + std::to_string(item.m_index) + ":" + item.m_idText + "x" + std::to_string(item.m_count);
    return text;
}

// The chat window as the window manager feeds it: "text|colour" per line.
using StorageChatWnd = modetest::ChatLineWnd;

// The box window that writes down its messages.
class StorageRecordingBoxWnd : public UILapineBoxWnd {
public:
    // Replaces only the message handling; m_busy and SetBusy stay those of the real box. For
    // message 111 the first argument is read as a text and copied at once, so the record does not
    // depend on how long the sender keeps it.
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        if (message == 111) notices.emplace_back(reinterpret_cast<const char*>(a1));
        return 0;
    }
    std::vector<std::string> notices;
};

// What the merge window heard, kept outside the window: the window itself
// goes when the answer closes it.
std::vector<std::string> storageMergeHeard;

// Notes message 60 with its first two arguments, as "60:3:44", and ignores the rest, so other
// messages do not disturb the comparison.
class StorageMergeWatchWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        if (message != 60) return 0;
        storageMergeHeard.push_back(std::to_string(message) + ":" + std::to_string(a1) + ":" +
                                    std::to_string(a2));
        return 0;
    }
};

// Prefixes should end in a colon: "23:" finds message 23 but not a message 230.
int StorageCountMessages(const StorageRecordingWnd& window, const std::string& prefix) {
    return static_cast<int>(std::count_if(window.messages.begin(), window.messages.end(),
                                          [&](const std::string& m) { return m.starts_with(prefix); }));
}

class StoragePacketsTest : public gamemodetest::GameModeFixture {
protected:
    // The order matters. The peer is queued before Connect so that the connection has a partner,
    // the message file is written before it is loaded, and old pending chat lines are taken away
    // before the new chat window could receive them.
    StoragePacketsTest() {
        m_peer = m_sockets.QueuePeer();
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        WriteDataFile("msgStringTable.txt", StorageMessageTable());
        LoadMsgStringTable();
        g_windowMgr.TakePendingChatLines();
        m_chat = new StorageChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        ClearItemDescs();
        for (uint32_t id : {kStoragePotion, kStorageKnife}) {
            ITEM_DESC desc;
            desc.identifiedDisplayName = "Item" + std::to_string(id);
            desc.unidentifiedDisplayName = desc.identifiedDisplayName;
            SetItemDesc(static_cast<int32_t>(id), desc);
        }
        ResetStores();
    }
    // The stores, the item table and the message texts outlive the fixture. They are reset here so
    // that the next test in the process does not start with these items and "M" texts.
    ~StoragePacketsTest() override {
        ResetStores();
        ClearItemDescs();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // Clears the inventory, cart and storage lists and the three access fields. Tests with a case
    // loop call it before each case, since one fixture serves the whole loop.
    static void ResetStores() {
        CClientState& state = GetClientState();
        state.m_itemList.clear();
        state.m_merchantItemList.clear();
        state.m_storeItemList.clear();
        state.m_storeAccessGranted = 0;
        state.m_storeAccessSecondGranted = 0;
        state.m_storeAccessCount = 0;
    }

    // Through the connection and the game's dispatch, as in a real run.
    void Dispatch(const StorageBytes& packet) {
        // DispatchPackets reads what the peer has delivered, so this way also covers the splitting
        // of the stream into packets and the lookup by id.
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // The table's handler of the packet's id with exactly `length` bytes.
    void CallHandler(const StorageBytes& packet, int32_t length = -1) {
        // Goes around the connection, which allows a length that does not fit the packet. The
        // default -1 stands for the real size; a smaller number gives the handler a cut packet.
        packethandlertest::CallPacketHandler(m_mode, packet,
                                             length >= 0 ? length : static_cast<int32_t>(packet.size()));
    }

    // The window manager owns the window. The returned pointer is only for reading its messages
    // and must not be used once the window has been removed.
    static StorageRecordingWnd* OpenRecordingWnd(int32_t id) {
        auto* window = new StorageRecordingWnd();
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
        return window;
    }

    static ITEM_RECORD Cart(int32_t index) { return GetClientState().GetMerchantItemByIndex(index); }
    static std::string CartDigest() { return StorageListDigest(GetClientState().m_merchantItemList); }
    static std::string StoreDigest() { return StorageListDigest(GetClientState().m_storeItemList); }

    // Takes the lines and leaves the list empty, so each comparison sees only what was printed
    // since the last call.
    std::vector<std::string> TakeLines() { return std::exchange(m_chat->lines, {}); }

    // Must stay ahead of m_netServices, which holds its address: members are built in this order
    // and destroyed in reverse, so the factory outlives the services that point to it.
    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
    StorageChatWnd* m_chat = nullptr;  // owned by the window manager
};

// ---- Cart lists ----

struct CartListCase {
    uint16_t id;
    StorageEntryWriter writer;
    uint8_t flags;
    int32_t expectedCount;  // the equipment entries count 1
    uint8_t expectedFavorite;
};

TEST_F(StoragePacketsTest, EveryCartListAddsToTheCartThroughTheConnectionAndRefreshesTheCartWindow) {
    // The 34-byte item entry marks the favourite tab with bit 1, the
    // equipment entries with a flags byte with bit 2.
    const CartListCase cases[] = {
        {0x0297, StorageEquip34, 1, 1, 0},      {0x02D2, StorageEquip38, 1, 1, 0},
        {0x0993, StorageNormal34, 1 | 2, 6, 1}, {0x0993, StorageNormal34, 1 | 4, 6, 0},
        {0x0994, StorageEquip41, 1 | 4, 1, 1},  {0x0994, StorageEquip41, 1 | 2, 1, 0},
        {0x0A0F, StorageEquip67, 1 | 4, 1, 1},
    };
    // Each case starts with four potions at index 2 and adds an entry at index 7. With 0x0993 the
    // cart then reads " 2:501x4 7:501x6"; with an equipment list it reads " 2:501x4 7:1201x1".
    for (const CartListCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " flags " << int{c.flags});
        ResetStores();
        ITEM_RECORD kept;
        kept.m_index = 2;
        kept.SetItemId(kStoragePotion);
        kept.m_count = 4;
        GetClientState().m_merchantItemList.push_back(kept);
        StorageRecordingWnd* cart = OpenRecordingWnd(kStorageCartWnd);
        const uint8_t type = c.id == 0x0993 ? 0 : 4;
        const uint32_t item = c.id == 0x0993 ? kStoragePotion : kStorageKnife;
        Dispatch(StorageCartList(c.id, c.writer,
                                 {{.index = 7, .itemId = item, .type = type, .count = 6, .flags = c.flags}}));
        // The list never empties the cart first.
        EXPECT_EQ(CartDigest(), " 2:501x4 7:" + std::to_string(item) + "x" + std::to_string(c.expectedCount));
        EXPECT_EQ(Cart(7).m_flag, c.expectedFavorite);
        EXPECT_EQ(Cart(7).m_identified, 1);
        // One refresh for the entry and one after the list.
        EXPECT_EQ(StorageCountMessages(*cart, "23:"), 2);
        // Removing every window also removes the chat window, so a new one is made and m_chat
        // pointed to it. Without that, the next use of m_chat would reach a deleted window.
        g_windowMgr.RemoveAllWindows();
        m_chat = new StorageChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
    }
}

TEST_F(StoragePacketsTest, AnEmptyCartListAddsNothingAndStillRefreshesTheCartWindow) {
    StorageRecordingWnd* cart = OpenRecordingWnd(kStorageCartWnd);
    // With no entry there is no refresh per entry, so the single message 23 is the one that
    // follows the list.
    Dispatch(StorageCartList(0x0A0F, StorageEquip67, {}));
    EXPECT_EQ(CartDigest(), "");
    EXPECT_EQ(StorageCountMessages(*cart, "23:"), 1);
}

TEST_F(StoragePacketsTest, ACartListEntryOfAnIndexAlreadyInTheCartAddsItsAmount) {
    ITEM_RECORD potions;
    potions.m_index = 5;
    potions.SetItemId(kStoragePotion);
    potions.m_count = 3;
    GetClientState().m_merchantItemList.push_back(potions);
    // The index decides, not a new record: 3 potions held at index 5 and 7 in the entry become one
    // record of 10.
    CallHandler(
        StorageCartList(0x0993, StorageNormal34, {{.index = 5, .itemId = kStoragePotion, .count = 7}}));
    EXPECT_EQ(CartDigest(), " 5:501x10");
}

TEST_F(StoragePacketsTest, TheOptionsOfACartEquipmentEntryKeepEveryRealOptionWhenTheFirstSlotIsEmpty) {
    // The used slot is the second one, and it has to arrive as m_options[0] with its value and
    // parameter. Copying the first m_optionCount slots as they stand would keep the empty one and
    // lose id 12.
    CallHandler(
        StorageCartList(0x0A0F, StorageEquip67,
                        {{.index = 3, .itemId = kStorageKnife, .type = 4, .optionIds = {0, 12, 0, 0, 0}}}));
    const ITEM_RECORD knife = Cart(3);
    ASSERT_EQ(knife.m_optionCount, 1);
    EXPECT_EQ(knife.m_options[0].m_id, 12);
    EXPECT_EQ(knife.m_options[0].m_value, 40);
    EXPECT_EQ(knife.m_options[0].m_param, 1);
}

// ---- Single additions ----

TEST_F(StoragePacketsTest, SingleAdditionsGoToTheCartOrTheStorageWithEveryField) {
    struct AdditionCase {
        uint16_t id;
        bool toStorage;
        bool withOptions;
    };
    const AdditionCase cases[] = {
        {0x01C5, false, false}, {0x0A0B, false, true}, {0x01C4, true, false}, {0x0A0A, true, true}};
    for (const AdditionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        ResetStores();
        StorageRecordingWnd* cart = OpenRecordingWnd(kStorageCartWnd);
        StorageRecordingWnd* store = OpenRecordingWnd(kStorageStoreWnd);
        // The same index is sent twice, with amounts 1 and 2. The result must be one record of 3,
        // with one window refresh per packet and nothing in the other list.
        Dispatch(StoredItem(c.id, 9, 1, kStorageKnife, {0, 0, 33}));
        Dispatch(StoredItem(c.id, 9, 2, kStorageKnife, {0, 0, 33}));
        const CClientState& state = GetClientState();
        const ITEM_RECORD added =
            c.toStorage ? state.GetStoreItemByIndex(9) : state.GetMerchantItemByIndex(9);
        EXPECT_EQ(c.toStorage ? StoreDigest() : CartDigest(), " 9:1201x3");
        EXPECT_EQ(c.toStorage ? CartDigest() : StoreDigest(), "");
        EXPECT_EQ(added.m_type, 4);
        EXPECT_EQ(added.m_identified, 1);
        EXPECT_EQ(added.m_damaged, 0);
        EXPECT_EQ(added.m_refine, 7);
        EXPECT_EQ(added.m_cards[0], 4001);
        EXPECT_EQ(added.m_cards[3], 4002);
        EXPECT_EQ(added.m_optionCount, c.withOptions ? 1 : 0);
        if (c.withOptions) {
            EXPECT_EQ(added.m_options[0].m_id, 33);
            EXPECT_EQ(added.m_options[0].m_value, 25);
            EXPECT_EQ(added.m_options[0].m_param, 2);
        }
        // The cart addition refreshes the cart window, the storage addition
        // the storage window (message 24).
        EXPECT_EQ(StorageCountMessages(*cart, "23:"), c.toStorage ? 0 : 2);
        EXPECT_EQ(StorageCountMessages(*store, "24:"), c.toStorage ? 2 : 0);
        g_windowMgr.DeleteWindow(kStorageCartWnd);
        g_windowMgr.DeleteWindow(kStorageStoreWnd);
    }
}

TEST_F(StoragePacketsTest, DamagedOrRefusedAdditionsLeaveInventoryCartAndStorageUnchanged) {
    CClientState& state = GetClientState();
    // All three lists hold two potions at index 4, the index most of the damaged packets name. Had
    // one of them been taken by mistake, the count or the number of records would change.
    ITEM_RECORD held;
    held.m_index = 4;
    held.SetItemId(kStoragePotion);
    held.m_count = 2;
    state.m_itemList.push_back(held);
    state.m_merchantItemList.push_back(held);
    state.m_storeItemList.push_back(held);
    struct StorageDamagedCase {
        const char* what;
        StorageBytes packet;
        int32_t length;
    };
    // The index -3 travels as the word 65533 and is refused once read as signed. The amount
    // 0x80000000 is 2147483648, one more than a signed 32-bit count can hold. The 0x0994 list has
    // 45 bytes while its length word says 30, and the last packet has nothing but its id.
    const StorageDamagedCase cases[] = {
        {"index 0", StoredItem(0x01C5, 0, 1, kStoragePotion), -1},
        {"negative index", StoredItem(0x01C4, -3, 1, kStoragePotion), -1},
        {"unknown item", StoredItem(0x0A0B, 4, 1, kStorageUnknownItem), -1},
        {"item id 0", StoredItem(0x0A0A, 4, 1, 0), -1},
        {"amount beyond a signed count", StoredItem(0x01C5, 4, 0x80000000u, kStoragePotion), -1},
        {"short addition", StoredItem(0x01C4, 4, 1, kStoragePotion), 31},
        {"short addition with options", StoredItem(0x0A0A, 4, 1, kStoragePotion), 56},
        {"list whose length word lies", StorageW(0x0994).Var().Zeros(41).Bytes(30), -1},
        {"list shorter than its header", StorageW(0x0297).Bytes(), -1},
    };
    for (const StorageDamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t droppedBefore = m_mode.GetDroppedPacketCount();
        CallHandler(c.packet, c.length);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), droppedBefore + 1);
        EXPECT_EQ(StorageListDigest(state.m_itemList), " 4:501x2");
        EXPECT_EQ(CartDigest(), " 4:501x2");
        EXPECT_EQ(StoreDigest(), " 4:501x2");
    }
}

// ---- Storage results ----

TEST_F(StoragePacketsTest, TheServerClosingTheStorageTellsAndClosesTheWindowAndForgetsTheAccess) {
    CClientState& state = GetClientState();
    ITEM_RECORD stored;
    stored.m_index = 1;
    stored.SetItemId(kStoragePotion);
    stored.m_count = 5;
    state.m_storeItemList.push_back(stored);
    // Every access field starts at a value other than zero, so the zeros checked at the end can
    // only come from the handler.
    state.m_storeAccessGranted = 1;
    state.m_storeAccessSecondGranted = 1;
    state.m_storeAccessCount = 3;
    StorageRecordingWnd* store = OpenRecordingWnd(kStorageStoreWnd);
    // Result 1 closes without a message box. (The window is read right
    // after: its removal waits for the next frame.)
    CallHandler(StoragePacket2(0x09BF, 1));
    EXPECT_EQ(StorageCountMessages(*store, "6:186:"), 1);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kStorageStoreWnd));
    EXPECT_EQ(StoreDigest(), "");
    EXPECT_EQ(state.m_storeAccessGranted, 0);
    EXPECT_EQ(state.m_storeAccessSecondGranted, 0);
    EXPECT_EQ(state.m_storeAccessCount, 0);
}

TEST_F(StoragePacketsTest, TheStorageAccessResultSetsTheAccessAndPrintsItsNotice) {
    struct AccessCase {
        uint16_t result;
        int16_t value;
        const char* line;  // empty: nothing printed
        int32_t granted, secondGranted, count;
    };
    // The value is kept as the count only with result 1; the other results leave 0 although 5 is
    // sent. Result 1 with value 0 grants the access and prints a text as well, and result 4
    // changes and prints nothing.
    const AccessCase cases[] = {
        {0, 5, "M2496|ff", 0, 0, 0}, {1, 3, "", 1, 0, 3},         {1, 0, "M2501|ff", 1, 0, 0},
        {2, 5, "M2497|ff", 0, 0, 0}, {3, 5, "M2498|ff", 0, 1, 0}, {4, 5, "", 0, 0, 0},
        {1, -2, "", 1, 0, -2},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "result " << c.result << " value " << c.value);
        ResetStores();
        TakeLines();
        // The value is written as an unsigned word but has to be read back as signed: -2 goes out
        // as 65534 and must be stored as -2.
        CallHandler(StorageW(0x09BB).U16(c.result).U16(static_cast<uint16_t>(c.value)).Bytes());
        const std::vector<std::string> lines = TakeLines();
        if (std::string(c.line).empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{c.line});
        }
        const CClientState& state = GetClientState();
        EXPECT_EQ(state.m_storeAccessGranted, c.granted);
        EXPECT_EQ(state.m_storeAccessSecondGranted, c.secondGranted);
        EXPECT_EQ(state.m_storeAccessCount, c.count);
    }
}

// ---- Box, merge and refine answers ----

TEST_F(StoragePacketsTest, TheBoxPacketOpensTheBoxWindowOnceWithItsRecipe) {
    // No window is registered beforehand, so the packet itself has to create the real box window.
    Dispatch(StorageW(0x0A4E).U32(12345).Bytes());
    auto* box = dynamic_cast<UILapineBoxWnd*>(g_windowMgr.GetWindow(UILapineBoxWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_boxItemId, 12345);
    // While it is open another box packet does not reload the recipe.
    Dispatch(StorageW(0x0A4E).U32(777).Bytes());
    EXPECT_EQ(box->m_boxItemId, 12345);
}

TEST_F(StoragePacketsTest, TheUpgradeBoxPacketOpensTheUpgradeBoxWindow) {
    Dispatch(StorageW(0x0AB4).U32(7).Bytes());
    EXPECT_NE(dynamic_cast<UILapineUpgradeBoxWnd*>(g_windowMgr.GetWindow(UILapineUpgradeBoxWnd::kWindowId)),
              nullptr);
}

TEST_F(StoragePacketsTest, TheBoxResultClosesTheBoxOrEndsItsWaitWithTheRightNotice) {
    struct BoxCase {
        uint16_t result;
        bool staysOpen;
        int32_t busyAfter;
        std::vector<std::string> notices;
    };
    const BoxCase cases[] = {
        {0, false, 1, {}}, {3, true, 0, {}}, {5, true, 0, {"M2897"}}, {7, true, 0, {"M2897"}}};
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "result " << c.result);
        auto* box = new StorageRecordingBoxWnd();
        // The box starts in its waiting state. A busy value of 0 afterwards therefore shows that
        // the answer ended the wait.
        box->SetBusy(1);
        g_windowMgr.RegisterWindow(UILapineBoxWnd::kWindowId, box);
        g_windowMgr.AddWindow(box);
        CallHandler(StoragePacket2(0x0A50, c.result));
        EXPECT_EQ(g_windowMgr.IsWindowOpen(UILapineBoxWnd::kWindowId), c.staysOpen);
        // The box is read only if it stays open. After result 0 the pointer is no longer used, so
        // that case's busyAfter is not compared.
        if (c.staysOpen) {
            EXPECT_EQ(box->m_busy, c.busyAfter);
            EXPECT_EQ(box->notices, c.notices);
            g_windowMgr.DeleteWindow(UILapineBoxWnd::kWindowId);
        }
    }
    // Without a box window nothing happens.
    CallHandler(StoragePacket2(0x0A50, 5));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UILapineBoxWnd::kWindowId));
}

TEST_F(StoragePacketsTest, TheUpgradeBoxResultClosesTheWindowOrEndsItsWait) {
    Dispatch(StorageW(0x0AB4).U32(7).Bytes());
    auto* box = dynamic_cast<UILapineUpgradeBoxWnd*>(g_windowMgr.GetWindow(UILapineUpgradeBoxWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    box->SetBusy(1);
    // A result other than 0 ends the wait and leaves the window open, so the same window can then
    // take result 0, which closes it.
    CallHandler(StoragePacket2(0x0AB7, 4));
    EXPECT_EQ(box->m_busy, 0);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UILapineUpgradeBoxWnd::kWindowId));
    CallHandler(StoragePacket2(0x0AB7, 0));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UILapineUpgradeBoxWnd::kWindowId));
}

TEST_F(StoragePacketsTest, TheMergeResultPrintsItsNoticeUpdatesTheMergeWindowAndClosesIt) {
    struct MergeCase {
        uint8_t result;
        std::vector<std::string> lines;
        std::vector<std::string> heard;  // the merge window's messages
    };
    const MergeCase cases[] = {
        {0, {"M2171|64ffff"}, {"60:3:44"}}, {1, {"M2172|ff"}, {}}, {2, {"M2173|ff"}, {}}, {3, {}, {}}};
    // The window closes with each of the four results, also with 3, which prints nothing. Only
    // result 0 passes the two words on, 3 and 44, which the window records as "60:3:44".
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "result " << int{c.result});
        TakeLines();
        storageMergeHeard.clear();
        auto* merge = new StorageMergeWatchWnd();
        g_windowMgr.RegisterWindow(kStorageMergeWnd, merge);
        g_windowMgr.AddWindow(merge);
        Dispatch(StorageW(0x096F).U16(3).U16(44).U8(c.result).Bytes());
        EXPECT_EQ(TakeLines(), c.lines);
        EXPECT_EQ(storageMergeHeard, c.heard);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(kStorageMergeWnd));
    }
}

TEST_F(StoragePacketsTest, TheRefineInformationIsIgnoredWhileTheRefiningWindowIsClosedAndRefusedWhenDamaged) {
    // Seven header bytes (2+2+2+1) and 18 bytes for two materials of 9 bytes each. The length 6
    // used below is thus one byte less than the header.
    const StorageBytes good = StorageW(0x0AA2).Var().U16(4).U8(1).Zeros(18).Bytes();
    Dispatch(good);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kStorageRefiningWnd));
    // A length word that does not tell the length, more materials than the
    // window counts in its one byte, and a packet shorter than its header.
    const int32_t droppedBefore = m_mode.GetDroppedPacketCount();
    // The packet has 25 bytes, but its length word says 20.
    CallHandler(StorageW(0x0AA2).Var().U16(4).U8(1).Zeros(18).Bytes(20));
    // 256 materials would become 0 in a one-byte count, so the packet is dropped; 255 is the
    // largest number that fits.
    CallHandler(StorageW(0x0AA2).Var().U16(4).U8(1).Zeros(9 * 256).Bytes());
    CallHandler(good, 6);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), droppedBefore + 3);
    // Exactly 255 materials are taken.
    CallHandler(StorageW(0x0AA2).Var().U16(4).U8(1).Zeros(9 * 255).Bytes());
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), droppedBefore + 3);
}

}  // namespace
