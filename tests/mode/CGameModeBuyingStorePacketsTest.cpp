/*
 * Drives the shop packets of the game mode over a fake connection: vending sales, buying stores,
 * barter lists, para shop results and shop set-ups. Dispatch hands bytes to the fake peer and runs
 * the handlers; the tests then compare the item lists in the client state, the chat lines in
 * m_lines and the window messages in m_windowLog. The client state, window manager and item table
 * outlive a test, so the fixture resets shop lists, limits and items on both sides of it. Damaged
 * packets skip the connection and go straight to their handlers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "app/CClientState.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "net/CMorConnection.h"
#include "platform/Clock.h"
#include "platform/NullSoundMixer.h"
#include "platform/Services.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "support/FakeSocket.h"
#include "support/TestPacketWriter.h"
#include "support/WaveWriter.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/item/UIParaResultWnd.h"

namespace {

using StoreBytes = std::vector<uint8_t>;
using StorePkt = testkit::TestPacketWriter;
using StoreLog = std::vector<std::string>;

constexpr int32_t kStoreHerbId = 7501;
constexpr int32_t kStoreBladeId = 7601;

// The chat window as the window manager feeds it: "show" when it is shown,
// "text|colour" for a line.
class StoreChatWnd : public UIWindow {
public:
    // Holds a plain pointer to a log it does not own, so the log must live as long as messages can
    // arrive.
    explicit StoreChatWnd(StoreLog* log) : m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        if (message == UINewChatWnd::kMsgShown) m_log->emplace_back("show");
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        std::ostringstream line;
        // The colour is written in hex without leading zeros, so 0x0000FF reads "ff" and 0x00FF00
        // reads "ff00".
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2;
        m_log->push_back(line.str());
        return 0;
    }

private:
    StoreLog* m_log;
};

// A window of an id that writes each message into a log that outlives it,
// as "id:message:a1:a2:a3"; with `recordFirst` the first argument of
// message 23, when set, is a record written as "{id count index price}".
class StoreRecordingWnd : public UIWindow {
public:
    // Set `recordFirst` just for windows whose message 23 carries an ITEM_RECORD or 0, since any
    // other value would be read as a pointer.
    StoreRecordingWnd(int32_t id, StoreLog* log, bool recordFirst)
        : m_windowId(id), m_log(log), m_recordFirst(recordFirst) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        std::string entry = std::to_string(m_windowId) + ":" + std::to_string(message) + ":";
        // The record is turned into text during the call, so the log does not depend on how long
        // the sender keeps it. Writing the raw pointer instead would give a value no test could
        // expect.
        if (m_recordFirst && message == 23 && a1 != 0) {
            const auto& record = *reinterpret_cast<const ITEM_RECORD*>(a1);
            entry += "{" + record.m_idText + " " + std::to_string(record.m_count) + " " +
                     std::to_string(record.m_index) + " " + std::to_string(record.m_price) + "}";
        } else {
            entry += std::to_string(a1);
        }
        m_log->push_back(entry + ":" + std::to_string(a2) + ":" + std::to_string(a3));
        return 0;
    }

private:
    int32_t m_windowId;
    StoreLog* m_log;
    bool m_recordFirst;
};

// Text i reads "M<i>"; the texts that take values carry their conversions.
std::string StoreMessageTable() {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        // The conversions must match the handler's arguments in kind and order: 231 takes a name
        // and an amount, so a sale of two reads "M231 <name> 2".
        if (id == 231) text += " %s %d";
        // Takes a name, an amount and a total, as in "M1746 <name> 3 300".
        if (id == 1746) text += " %s %d %d";
        if (id == 1747) text += " %s";
        if (id == 1742) text += " %d";
        table += text + "#\r\n";
    }
    return table;
}

// `index` is the number by which packets name a shop or inventory entry, and is separate from the
// item id. The price stays 0 where a test does not care about it.
ITEM_RECORD StoreItem(int32_t index, int32_t id, int32_t count, int32_t price = 0) {
    ITEM_RECORD item;
    item.m_index = index;
    item.SetItemId(id);
    item.m_count = count;
    item.m_price = price;
    item.m_identified = 1;
    return item;
}

// A game mode without a map on a fake connection: packets go through the
// connection, the game's dispatch table and the process-wide window manager.
class BuyingStorePacketsTest : public gamemodetest::GameModeFixture {
protected:
    BuyingStorePacketsTest() {
        // The item table knows the items the packets name; 0xFFFF it does not.
        ClearItemDescs();
        // Asking for an entry to update makes the item known to the table. An id left out here
        // counts as unknown, and list packets naming it are refused.
        for (const int32_t id : {kStoreHerbId, kStoreBladeId, 501}) GetItemDescForUpdate(id);
        // The peer has to be queued before Connect, which picks it up as the other end of the
        // connection.
        m_peer = m_sockets.QueuePeer();
        CMorConnection::GetInstance()->SetKeySource([] { return 0; });
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        WriteDataFile("msgStringTable.txt", StoreMessageTable());
        LoadMsgStringTable();
        // Drops chat lines still queued from earlier work, which would otherwise end up in this
        // test's log.
        g_windowMgr.TakePendingChatLines();
        auto* chat = new StoreChatWnd(&m_lines);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, chat);
        g_windowMgr.AddWindow(chat);
        ResetShops();
        // Remembers whether this fixture made the manager, so the destructor leaves an instance
        // made elsewhere alone.
        m_ownBarterMgr = CExpandedBarterMarketItemMgr::CreateInstance();
    }
    ~BuyingStorePacketsTest() override {
        ClearItemDescs();
        ResetShops();
        if (m_ownBarterMgr) CExpandedBarterMarketItemMgr::DestroyInstance();
        // Replaces the numbered texts and loads the table again, so that later tests do not read
        // "M<i>" messages.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        CClientState& state = State();
        state.m_vendingItemLimit = 0;
        state.m_buyingItemLimit = 0;
        // The overweight test sets both weights in the shared client state, so they are put back
        // here.
        state.SetStatusValue(CClientState::kStatusWeight, 0);
        state.SetStatusValue(CClientState::kStatusMaxWeight, 0);
    }

    // Clears the inventory and the three shop lists: the visited shop, the own shop and the items
    // picked for a shop still being set up. It runs before and after a test because the lists
    // belong to the process, not to the fixture.
    static void ResetShops() {
        CClientState& state = State();
        state.ClearInventoryAndEquipment();
        state.ClearMerchantShopItemList();
        state.ClearMyShopItemList();
        state.ClearMerchantShopMakeList();
    }

    // Delivery and handling happen in one call, so state and logs can be compared right after it.
    void Dispatch(const StoreBytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // A recording window under `id`, owned by the window manager.
    void Record(int32_t id, bool recordFirst = false) {
        // With the recorder registered and added, IsWindowOpen(id) is true and messages sent to
        // that id land in m_windowLog in the order they are sent, across the recorded windows.
        auto* window = new StoreRecordingWnd(id, &m_windowLog, recordFirst);
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
    }
    void RecordAll(std::initializer_list<int32_t> ids) {
        for (const int32_t id : ids) Record(id);
    }

    std::vector<uint8_t> Sent() {
        // Outgoing data has to be polled through the connection before the peer can report it.
        CMorConnection::GetInstance()->Poll();
        return m_peer->SentBytes();
    }

    // Takes the log and leaves it empty, so the next check sees just what came after this one. The
    // same holds for TakeWindowLog.
    StoreLog TakeLines() { return std::exchange(m_lines, {}); }
    StoreLog TakeWindowLog() { return std::exchange(m_windowLog, {}); }

    // "index:id:count:price,..." of a shop list.
    static std::string OwnShop() {
        std::string text;
        const CClientState& state = State();
        // Entries keep the list's order, so a comparison checks the order as well as the contents.
        for (int32_t n = 0; n < state.GetMyShopItemCount(); ++n) text += Entry(state.GetMyShopItemByOrder(n));
        return text;
    }
    static std::string VisitedShop() {
        std::string text;
        const CClientState& state = State();
        for (int32_t n = 0; n < state.GetMerchantShopItemListSize(); ++n)
            text += Entry(state.GetMerchantShopItemByOrder(n));
        return text;
    }
    static std::string Inventory() {
        std::string text;
        const CClientState& state = State();
        for (int32_t n = 0; n < state.GetItemCount(); ++n) text += Entry(state.GetItemByOrder(n));
        return text;
    }
    static std::string Entry(const ITEM_RECORD& item) {
        // The comma also follows the last entry: one item reads "2:7501:5:100," and an empty list
        // reads "".
        return std::to_string(item.m_index) + ":" + item.m_idText + ":" + std::to_string(item.m_count) + ":" +
               std::to_string(item.m_price) + ",";
    }
    // Everything a damaged packet must leave alone.
    std::string Picture() const {
        std::string text = "own=" + OwnShop() + " visited=" + VisitedShop() + " inv=" + Inventory();
        // An opened or closed window changes the text as much as a changed list does. Windows
        // outside these ids do not show up, so a new shop window needs its id added here.
        for (const int32_t id : {41, 43, 44, 45, 174, 175, 176, 177, 178, 179, 256, 257, 258, 341, 342})
            if (g_windowMgr.IsWindowOpen(id)) text += " w" + std::to_string(id);
        text += " limits=" + std::to_string(State().m_vendingItemLimit) + "/" +
                std::to_string(State().m_buyingItemLimit);
        return text;
    }

    static CClientState& State() { return GetClientState(); }

    testkit::FakeSocketFactory m_sockets;
    // Naming just two services leaves the others at their defaults, so the current code page is
    // carried over by hand. Being declared after m_sockets, this is destroyed first and does not
    // outlive the factory it points to.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    // Built before the constructor body runs, and so before the connection exists.
    CGameMode m_mode;
    StoreLog m_lines;
    StoreLog m_windowLog;
    bool m_ownBarterMgr = false;
};

// ---- Sales of the own vending shop ----

TEST_F(BuyingStorePacketsTest, AVendingSaleIsLoggedPrintedAndTakenFromTheOwnShop) {
    CClientState& state = State();
    state.AddMyShopItem(StoreItem(2, kStoreHerbId, 5, 100));
    state.AddMyShopItem(StoreItem(3, kStoreBladeId, 1, 900));
    // Window 257 receives the sold item as a record, so its first argument is written out in full.
    Record(257, true);
    RecordAll({40, 45});
    // Taken from the same function that names items elsewhere, so the test does not fix how a
    // display name is built.
    const std::string herb = StoreItem(2, kStoreHerbId, 2).GetDisplayName();

    // Index 2, amount 2, buyer 77, time 1000, money 300.
    Dispatch(StorePkt(0x09E5).U16(2).U16(2).U32(77).U32(1000).U32(300).Bytes());
    // The logged record describes the sale, not the shop entry: count 2 is the amount sold, and
    // 300 is the money from the packet rather than the unit price of 100.
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"257:23:{7501 2 2 300}:77:1000", "40:23:0:0:0", "45:23:0:0:0"}));
    EXPECT_EQ(TakeLines(), (StoreLog{"show", "M231 " + herb + " 2|ffff64"}));
    // 5 - 2 leaves 3 at the old unit price, and the entry with index 3 is untouched.
    EXPECT_EQ(OwnShop(), "2:7501:3:100,3:7601:1:900,");

    // Selling the rest empties the shop: the shop window is told to close.
    Dispatch(StorePkt(0x09E5).U16(2).U16(3).U32(77).U32(1001).U32(450).Bytes());
    // The second sale takes the remaining 3 of index 2. Its output is thrown away so that the
    // checks below see the last sale alone.
    TakeWindowLog();
    TakeLines();
    Dispatch(StorePkt(0x09E5).U16(3).U16(1).U32(78).U32(1002).U32(900).Bytes());
    EXPECT_EQ(OwnShop(), "");
    const std::string blade = StoreItem(3, kStoreBladeId, 1).GetDisplayName();
    EXPECT_EQ(TakeLines(), (StoreLog{"show", "M231 " + blade + " 1|ffff64", "M311|ff00"}));
    // The refresh (message 23) comes before the close (message 6 with 186), and the close appears
    // just when the last entry is gone.
    EXPECT_EQ(TakeWindowLog(),
              (StoreLog{"257:23:{7601 1 3 900}:78:1002", "40:23:0:0:0", "45:23:0:0:0", "45:6:186:0:0"}));
}

TEST_F(BuyingStorePacketsTest, TheSaleSoundPlaysOnlyWhileItsFlagIsSet) {
    // Declared before the service that points to it, so the mixer is still there when the service
    // is taken down.
    platform::NullSoundMixer mixer;
    testkit::ScopedServices soundService{platform::Services{.sound = &mixer}};
    RegisterWaveResType(CResourceCache::GetInstance());
    // The sound needs a loadable wave under this path, since the test counts what reaches the
    // mixer.
    testkit::WriteDiskFile(m_client.File("data/wav/effect/ef_steal.wav"),
                           testkit::PcmWave16(1, 22050, {5, 6}));
    SoundSetup setup;
    setup.soundMode = CSoundMgr::kMode2D;
    ASSERT_TRUE(CSoundMgr::CreateInstance(setup));
    CClientState& state = State();
    // One list serves both kinds of packet: vending sales find their entry by index 2, the
    // buying-store purchase finds one by item id.
    state.AddMyShopItem(StoreItem(2, kStoreHerbId, 5, 100));
    state.AddMyShopItem(StoreItem(1, kStoreHerbId, 5, 100));
    Record(45);
    Record(176);
    Dispatch(StorePkt(0x09E5).U16(2).U16(1).U32(77).U32(1000).U32(100).Bytes());
    // The sale itself went through; without the flag it is silent.
    EXPECT_EQ(mixer.Played().size(), 0u);
    state.m_saleSoundOn = true;
    Dispatch(StorePkt(0x09E5).U16(2).U16(1).U32(77).U32(1000).U32(100).Bytes());
    EXPECT_EQ(mixer.Played().size(), 1u);
    // A purchase of the buying store plays it too.
    Dispatch(StorePkt(0x09E6).U32(kStoreHerbId).U16(1).U32(60).U32(9000).U32(88).U32(2000).Bytes());
    EXPECT_EQ(mixer.Played().size(), 2u);
    state.m_saleSoundOn = false;
    // The manager has to go while the mixer in this scope still exists. The flag is cleared
    // because the client state outlives the test.
    CSoundMgr::DestroyInstance();
}

TEST_F(BuyingStorePacketsTest, AnOldSaleNoticeOfAnUnlistedIndexStillLogsAnEmptyRecord) {
    State().AddMyShopItem(StoreItem(2, kStoreHerbId, 5, 100));
    Record(257, true);
    // Read before the packet is handled, so the exact match below relies on a clock that stands
    // still between the two reads.
    const int64_t now = platform::GetClock().UnixTime();
    // This older packet carries just an index and an amount; buyer, time and money have to be
    // filled in by the handler.
    Dispatch(StorePkt(0x0137).U16(9).U16(1).Bytes());
    // The time is now; money and buyer are 0.
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"257:23:{ 1 9 0}:0:" + std::to_string(now)}));
    EXPECT_EQ(TakeLines(), (StoreLog{"show", "M231 " + ITEM_RECORD().GetDisplayName() + " 1|ffff64"}));
    // With no entry to take from, the sale is reported but the listed 5 stay.
    EXPECT_EQ(OwnShop(), "2:7501:5:100,");
}

// ---- Purchases of the own buying store ----

TEST_F(BuyingStorePacketsTest, ABuyingStorePurchaseIsLoggedAndTakenFromTheOwnList) {
    CClientState& state = State();
    state.AddMyShopItem(StoreItem(1, kStoreHerbId, 4, 50));
    Record(258, true);
    RecordAll({8, 176});
    // Item 7501, amount 3, price 60, money 9000, seller 88, time 2000.
    Dispatch(StorePkt(0x09E6).U32(kStoreHerbId).U16(3).U32(60).U32(9000).U32(88).U32(2000).Bytes());
    // The record combines both sides: amount 3 and price 60 come from the packet, index 1 from the
    // own list. The 9000 is passed to window 176 as it stands, before that window's refresh.
    EXPECT_EQ(TakeWindowLog(),
              (StoreLog{"258:23:{7501 3 1 60}:88:2000", "8:23:0:0:0", "176:119:9000:0:0", "176:23:0:0:0"}));
    // 4 - 3 leaves 1, and the entry keeps its own price of 50 although the purchase was made at
    // 60.
    EXPECT_EQ(OwnShop(), "1:7501:1:50,");
    Dispatch(StorePkt(0x09E6).U32(kStoreHerbId).U16(1).U32(60).U32(9060).U32(89).U32(2001).Bytes());
    // The purchase takes the last piece, so a close follows the refresh of window 176.
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"258:23:{7501 1 1 60}:89:2001", "8:23:0:0:0", "176:119:9060:0:0",
                                         "176:23:0:0:0", "176:6:186:0:0"}));
    EXPECT_EQ(OwnShop(), "");
}

// 0x081B (12 bytes): item id, amount and price of one; no other party.
TEST_F(BuyingStorePacketsTest, ASaleByItemIdIsLoggedAndTakenFromTheOwnList) {
    CClientState& state = State();
    state.AddMyShopItem(StoreItem(1, kStoreHerbId, 4, 50));
    Record(258, true);
    RecordAll({8, 176});
    const std::string now = std::to_string(platform::GetClock().UnixTime());
    Dispatch(StorePkt(0x081B).U32(kStoreHerbId).U16(3).U16(60).U16(0).Bytes());
    // Without a money field there is no message 119 for window 176. The other party is logged as 0
    // and the time is taken from the clock.
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"258:23:{7501 3 1 60}:0:" + now, "8:23:0:0:0", "176:23:0:0:0"}));
    EXPECT_EQ(OwnShop(), "1:7501:1:50,");
    // One piece is left by now, so an amount of 2 asks for too much and 0 for nothing. Both
    // packets are dropped whole and counted, and the list stays as it was.
    const int32_t droppedBefore = m_mode.GetDroppedPacketCount();
    Dispatch(StorePkt(0x081B).U32(kStoreHerbId).U16(2).U16(60).U16(0).Bytes());
    Dispatch(StorePkt(0x081B).U32(kStoreHerbId).U16(0).U16(60).U16(0).Bytes());
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), droppedBefore + 2) << "more than listed, or nothing";
    EXPECT_EQ(OwnShop(), "1:7501:1:50,");
}

// ---- Another player's buying store ----

TEST_F(BuyingStorePacketsTest, ABuyingStoreListFillsTheVisitedShopAndOpensItsThreeWindows) {
    RecordAll({177, 178, 179});
    StorePkt packet(0x0818);
    // Var() makes room for the length word that packets of variable size carry after their id.
    packet.Var().U32(4001).U32(4002).U32(50000);
    // An entry is price, amount, type and item id, 4 + 2 + 1 + 4 = 11 bytes. The price comes first
    // in the packet but last in the text that Entry writes.
    packet.U32(120).U16(7).U8(3).U32(kStoreHerbId);
    packet.U32(4500).U16(1).U8(4).U32(kStoreBladeId);
    Dispatch(packet.Bytes());
    // The packet gives no index, so entries are numbered from 1 in packet order.
    EXPECT_EQ(VisitedShop(), "1:7501:7:120,2:7601:1:4500,");
    // The single price of the packet is stored as both m_price and m_salePrice.
    EXPECT_EQ(State().GetMerchantShopItemByOrder(1).m_salePrice, 4500);
    EXPECT_EQ(State().GetMerchantShopItemByOrder(1).m_type, 4);
    // Also not in the packet: the handler marks listed items as identified.
    EXPECT_EQ(State().GetMerchantShopItemByOrder(1).m_identified, 1);
    // Window 177 gets the first id and the 50000, window 178 gets both ids, and 179 is just
    // refreshed.
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"177:23:0:0:0", "177:28:4001:0:0", "177:119:50000:0:0",
                                         "178:23:0:0:0", "178:28:4001:4002:0", "179:23:0:0:0"}));
    EXPECT_EQ(m_mode.m_npcDialogActive, 1);

    // A list without entries empties the shop and still shows the windows.
    Dispatch(StorePkt(0x0818).Var().U32(4001).U32(4002).U32(0).Bytes());
    EXPECT_EQ(VisitedShop(), "");
    // The same six messages as above: three for window 177, two for 178 and one for 179.
    EXPECT_EQ(TakeWindowLog().size(), 6u);
}

TEST_F(BuyingStorePacketsTest, ABuyingStoreListNamingAnItemTheTableDoesNotKnowIsRefused) {
    RecordAll({176, 177, 178, 179});
    // Both lists start filled, so a handler that cleared one before checking its entries would
    // change the picture.
    State().AddMerchantShopItem(StoreItem(1, kStoreBladeId, 1, 10));
    State().AddMyShopItem(StoreItem(2, kStoreHerbId, 5, 100));
    const std::string before = Picture();
    StorePkt visited(0x0818);
    visited.Var().U32(4001).U32(4002).U32(50000);
    // The valid first entry must not get in either: one unknown item refuses the whole list, so
    // the ids have to be checked before anything is stored.
    visited.U32(120).U16(7).U8(3).U32(kStoreHerbId);
    visited.U32(90).U16(1).U8(3).U32(0xFFFF);
    Dispatch(visited.Bytes());
    StorePkt own(0x0813);
    own.Var().U32(0).U32(5000).U32(120).U16(7).U8(3).U32(0xFFFF);
    Dispatch(own.Bytes());
    EXPECT_EQ(Picture(), before);
    // A refused list must not even refresh the windows.
    EXPECT_EQ(TakeWindowLog(), StoreLog{});
}

// ---- The own buying store ----

TEST_F(BuyingStorePacketsTest, OpeningFailuresOfTheBuyingStore) {
    struct FailureCase {
        int16_t result;
        StoreLog lines;
        // Closing the set-up also drops the items picked for it, so this one flag decides both
        // windows and the list. Results 9 and 11 keep them; 11 does so without a line.
        bool setupStaysOpen;
    };
    const std::vector<FailureCase> cases = {
        {1, {"show", "M1741|ff"}, false},
        {9, {"show", "M1797|ff"}, true},
        {10, {"show", "M3229|ff"}, false},
        {11, {}, true},
    };
    for (const FailureCase& testCase : cases) {
        SCOPED_TRACE(testCase.result);
        // Opened anew for each case, because some results close the two windows.
        RecordAll({174, 175});
        State().AddShopMakeItem(StoreItem(2, kStoreHerbId, 1), false, 0);
        Dispatch(StorePkt(0x0812).U16(static_cast<uint16_t>(testCase.result)).U32(0).Bytes());
        EXPECT_EQ(TakeLines(), testCase.lines);
        EXPECT_EQ(g_windowMgr.IsWindowOpen(174), testCase.setupStaysOpen);
        EXPECT_EQ(g_windowMgr.IsWindowOpen(175), testCase.setupStaysOpen);
        EXPECT_EQ(State().GetShopMakeItemCount(), testCase.setupStaysOpen ? 1 : 0);
        // Removes what a case left open and clears the picked items, so the next one starts from
        // the same state.
        g_windowMgr.DeleteWindow(174);
        g_windowMgr.DeleteWindow(175);
        State().ClearMerchantShopMakeList();
    }
}

TEST_F(BuyingStorePacketsTest, AnOverweightBuyingStoreShowsHowFarPastTheLimitItWouldGo) {
    RecordAll({174, 175});
    State().SetStatusValue(CClientState::kStatusWeight, 800);
    State().SetStatusValue(CClientState::kStatusMaxWeight, 1000);
    Dispatch(StorePkt(0x0812).U16(2).U32(12345).Bytes());
    // 12345 / 10 + 800 - 0.9 x 1000.
    std::string boxText;
    // The box is found by its type, not by a window id, so the whole window list is searched.
    for (UIWindow* window : g_windowMgr.GetWindowList())
        if (auto* box = dynamic_cast<UIMessageBox*>(window)) boxText = box->m_shownText;
    // The division drops the fraction: 12345 / 10 = 1234, then 1234 + 800 - 900 = 1134.
    EXPECT_EQ(boxText, "M1742 1134");
    // Nothing but the box: its missing bitmaps aside, no chat line.
    for (const std::string& line : TakeLines()) EXPECT_NE(line.rfind('M', 0), 0u) << line;
    // Result 2 leaves the set-up open, unlike results 1 and 10.
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(174));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(175));
}

TEST_F(BuyingStorePacketsTest, TheOwnBuyingStoreListNumbersItsEntriesAndOpensTheStoreWindow) {
    RecordAll({174, 175, 176});
    // An old entry with index 9, which has to be gone once the list has arrived.
    State().AddMyShopItem(StoreItem(9, kStoreBladeId, 1));
    StorePkt packet(0x0813);
    packet.Var().U32(0).U32(777);
    packet.U32(15).U16(20).U8(3).U32(kStoreBladeId);
    packet.U32(30).U16(2).U8(3).U32(kStoreHerbId);
    Dispatch(packet.Bytes());
    // The new list replaces the old one and counts from 1, so neither index 9 nor the old amount
    // survives.
    EXPECT_EQ(OwnShop(), "1:7601:20:15,2:7501:2:30,");
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(174));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(175));
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"176:23:0:0:0", "176:119:777:0:0"}));
    EXPECT_EQ(m_mode.m_npcDialogActive, 1);

    Dispatch(StorePkt(0x0813).Var().U32(0).U32(5).Bytes());
    // A list without entries is valid: it empties the shop, and the store window still gets its
    // refresh and the value 5.
    EXPECT_EQ(OwnShop(), "");
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"176:23:0:0:0", "176:119:5:0:0"}));
}

TEST_F(BuyingStorePacketsTest, AClosedBuyingStoreEndsTheDealAndClosesItsWindow) {
    const std::vector<std::pair<int16_t, StoreLog>> cases = {
        {3, {"show", "M1743|ff"}}, {4, {"show", "M1744|ff"}}, {0, {}}};
    for (const auto& [result, lines] : cases) {
        Record(176);
        // Set again for each case, since a close resets it to 0 and a second case would otherwise
        // prove nothing.
        m_mode.m_npcDialogActive = 1;
        Dispatch(StorePkt(0x081A).U16(static_cast<uint16_t>(result)).Bytes());
        // Result 0 prints nothing but still ends the deal and closes the window.
        EXPECT_EQ(TakeLines(), lines) << result;
        EXPECT_EQ(m_mode.m_npcDialogActive, 0);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(176));
    }
}

// ---- Sales to another player's buying store ----

TEST_F(BuyingStorePacketsTest, AnItemSoldToABuyingStoreLeavesTheInventory) {
    State().AddItem(StoreItem(5, kStoreHerbId, 10), false);
    const std::string herb = StoreItem(5, kStoreHerbId, 10).GetDisplayName();
    Dispatch(StorePkt(0x081C).U16(5).U16(3).U32(100).Bytes());
    // The packet gives the price of one; the line shows the total, 3 x 100 = 300.
    EXPECT_EQ(TakeLines(), (StoreLog{"show", "M1746 " + herb + " 3 300|ffff64"}));
    // 10 - 3 leaves 7 in the inventory. The last field is 0 because the item was added without a
    // price.
    EXPECT_EQ(Inventory(), "5:7501:7:0,");
}

TEST_F(BuyingStorePacketsTest, AFailedSaleToABuyingStoreClosesItsWindows) {
    State().AddItem(StoreItem(5, kStoreHerbId, 10), false);
    const std::string herb = StoreItem(5, kStoreHerbId, 10).GetDisplayName();
    const std::vector<std::pair<int16_t, StoreLog>> cases = {
        {5, {"show", "M57|ff"}}, {6, {"show", "M1747 " + herb + "|ff"}}, {7, {"show", "M1745|ff"}}, {8, {}}};
    for (const auto& [result, lines] : cases) {
        RecordAll({177, 178, 179});
        Dispatch(StorePkt(0x0824).U16(static_cast<uint16_t>(result)).U32(kStoreHerbId).Bytes());
        EXPECT_EQ(TakeLines(), lines) << result;
        for (const int32_t id : {177, 178, 179}) EXPECT_FALSE(g_windowMgr.IsWindowOpen(id)) << id;
    }
}

// ---- The expanded barter list ----

TEST_F(BuyingStorePacketsTest, TheExpandedBarterListReadsEachEntryWithItsMaterials) {
    RecordAll({341, 342});
    StorePkt packet(0x0B56);
    packet.Var().U32(2);
    // Item 501, type 0, stock -1, weight 75 (7 after /10), shop index 3,
    // price 40, no materials.
    packet.U32(501).U16(0).U32(0xFFFFFFFF).U32(75).U32(3).U32(40).U32(0);
    // Item 502, type 4, stock 9, weight -25 (-2), shop index 4, price 0,
    // two materials.
    packet.U32(502).U16(4).U32(9).U32(static_cast<uint32_t>(-25)).U32(4).U32(0).U32(2);
    // A material is item id, refine, amount and type, 4 + 2 + 4 + 2 = 12 bytes. The second one has
    // refine 7 and amount 1, which the checks below tell apart.
    packet.U32(7001).U16(0).U32(5).U16(3);
    packet.U32(7002).U16(7).U32(1).U16(6);
    Dispatch(packet.Bytes());
    const auto& list = CExpandedBarterMarketItemMgr::GetInstance()->GetMarketList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].itemIdText, "501");
    EXPECT_EQ(list[0].count, -1);
    // A stock of -1 means no limit; the count itself keeps the -1.
    EXPECT_TRUE(list[0].unlimited);
    EXPECT_FLOAT_EQ(list[0].weight, 7.0f);
    EXPECT_EQ(list[0].shopIndex, 3);
    EXPECT_EQ(list[0].price, 40u);
    EXPECT_TRUE(list[0].materials.empty());
    EXPECT_EQ(list[1].itemIdText, "502");
    EXPECT_EQ(list[1].type, 4);
    EXPECT_FALSE(list[1].unlimited);
    // The division cuts toward zero before the value becomes a float: -25 / 10 gives -2, not -2.5
    // or -3.
    EXPECT_FLOAT_EQ(list[1].weight, -2.0f);
    ASSERT_EQ(list[1].materials.size(), 2u);
    EXPECT_EQ(list[1].materials[0].itemId, 7001);
    EXPECT_EQ(list[1].materials[0].amount, 5);
    EXPECT_EQ(list[1].materials[0].itemType, 3);
    EXPECT_EQ(list[1].materials[1].refine, 7);
    EXPECT_EQ(list[1].materials[1].amount, 1);
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"341:23:0:0:0", "342:23:0:0:0"}));

    // No entries empties the list and still refreshes both windows.
    Dispatch(StorePkt(0x0B56).Var().U32(static_cast<uint32_t>(-1)).Bytes());
    EXPECT_TRUE(CExpandedBarterMarketItemMgr::GetInstance()->GetMarketList().empty());
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"341:23:0:0:0", "342:23:0:0:0"}));
}

// ---- The para shop result ----

TEST_F(BuyingStorePacketsTest, AParaShopResultWithoutGoodsLeavesTheShop) {
    Dispatch(StorePkt(0x0B4E).Var().U16(0).Bytes());
    EXPECT_EQ(TakeLines(), (StoreLog{"show", "M54|ffff00"}));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(256));
    // Game-mode message 292 asks the server to leave the shop (0x09D8).
    EXPECT_EQ(Sent(), (std::vector<uint8_t>{0xD8, 0x09}));
}

TEST_F(BuyingStorePacketsTest, AParaShopResultSizesItsWindowByTheGoods) {
    // Two goods fit the base height of 120 and each further one adds 32: five goods need 120 + 3 x
    // 32 = 216.
    const std::vector<std::pair<uint16_t, int32_t>> heights = {{1, 120}, {2, 120}, {3, 152}, {5, 216}};
    for (const auto& [count, height] : heights) {
        Record(256);
        StorePkt packet(0x0B4E);
        packet.Var().U16(static_cast<uint16_t>(-1));
        for (uint16_t n = 0; n < count; ++n) packet.U32(501 + n).U16(1).U32(10);
        Dispatch(packet.Bytes());
        EXPECT_EQ(TakeLines(), (StoreLog{"show", "M3043|ff"}));
        // The height (message 36) is set before the refresh (message 23).
        EXPECT_EQ(TakeWindowLog(), (StoreLog{"256:36:" + std::to_string(height) + ":0:0", "256:23:0:0:0"}))
            << count;
        g_windowMgr.DeleteWindow(256);
    }
}

TEST_F(BuyingStorePacketsTest, TheRealParaResultWindowKeepsTheBoughtGoods) {
    StorePkt packet(0x0B4E);
    packet.Var().U16(0).U32(501).U16(3).U32(25).U32(502).U16(1).U32(400);
    Dispatch(packet.Bytes());
    // No recorder is registered under 256 here, so the handler's own window opens and can be
    // looked into.
    auto* window = dynamic_cast<UIParaResultWnd*>(g_windowMgr.GetWindow(256));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_items.size(), 2u);
    EXPECT_EQ(window->m_items[0].m_idText, "501");
    EXPECT_EQ(window->m_items[0].m_count, 3);
    EXPECT_EQ(window->m_items[0].m_salePrice, 25);
    // The packet carries no index for bought goods, so the record holds -1.
    EXPECT_EQ(window->m_items[0].m_index, -1);
    EXPECT_EQ(window->m_items[1].m_count, 1);
    EXPECT_EQ(window->m_items[1].m_price, 400);
}

// ---- Vending and buying shop set-ups, the opening answer and the lists ----

TEST_F(BuyingStorePacketsTest, ShopSetupsClampTheirSlotCounts) {
    // A count of 0 is raised to 3 and 200 is cut to 13, while 7 lies between them and is kept.
    const std::vector<std::pair<uint8_t, int32_t>> vending = {{0, 3}, {200, 13}, {7, 7}};
    for (const auto& [slots, limit] : vending) {
        Dispatch(StorePkt(0x0A7E).Var().U8(slots).U16(1).U16(2).Bytes());
        EXPECT_EQ(State().m_vendingItemLimit, limit) << int{slots};
    }
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(41));
    // The buying set-up does not open while the vending set-up is open, so window 41 has to go
    // before the second half.
    g_windowMgr.DeleteWindow(41);
    // The buying shop has its own bounds: 0 becomes 2, and 9 becomes 5.
    const std::vector<std::pair<uint8_t, int32_t>> buying = {{0, 2}, {9, 5}, {3, 3}};
    for (const auto& [slots, limit] : buying) {
        Dispatch(StorePkt(0x0A93).U8(slots).Bytes());
        EXPECT_EQ(State().m_buyingItemLimit, limit) << int{slots};
    }
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(174));
}

TEST_F(BuyingStorePacketsTest, AShopSetupBesideAChatRoomOpensNoWindowButSetsItsLimit) {
    Record(UIWindowMgr::kChatRoomWnd);
    State().AddShopMakeItem(StoreItem(2, kStoreHerbId, 1), false, 0);
    Dispatch(StorePkt(0x0A7E).Var().U8(5).Bytes());
    EXPECT_EQ(State().m_vendingItemLimit, 5);
    // The items picked earlier are dropped even though no set-up window opens.
    EXPECT_EQ(State().GetShopMakeItemCount(), 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(41));
    g_windowMgr.DeleteWindow(UIWindowMgr::kChatRoomWnd);

    // The buying set-up does not open beside the vending set-up either.
    Record(41);
    Dispatch(StorePkt(0x0A93).U8(4).Bytes());
    EXPECT_EQ(State().m_buyingItemLimit, 4);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(174));

    // A busy game mode only withdraws: no limit is set.
    g_windowMgr.DeleteWindow(41);
    // Unlike an open chat room, the busy flag stops the handler before it stores anything, so the
    // 9 and the 2 below leave the limits at 5 and 4.
    m_mode.m_shopBusy = 1;
    Dispatch(StorePkt(0x0A7E).Var().U8(9).Bytes());
    Dispatch(StorePkt(0x0A93).U8(2).Bytes());
    EXPECT_EQ(State().m_vendingItemLimit, 5);
    EXPECT_EQ(State().m_buyingItemLimit, 4);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(41));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(174));
}

TEST_F(BuyingStorePacketsTest, TheShopOpeningAnswerFollowsItsKindAndResult) {
    struct OpenCase {
        // Kind 101 belongs to the buying set-up in window 174; the other kinds here belong to the
        // vending set-up in window 41.
        uint8_t kind;
        uint8_t result;
        bool setupOpen;
        bool itemWndOpen;
        // In these cases the picked items are kept exactly when the set-up window stays open, so
        // the player can try again with the same list.
        bool listKept;
        // Unlike the failure lines of the other tests, these come without a "show" before them.
        StoreLog lines;
    };
    const std::vector<OpenCase> cases = {
        {100, 0, false, true, false, {}},
        {100, 2, true, true, true, {"M2983|ff"}},
        {100, 3, true, true, true, {"M1954|ff"}},
        {100, 8, true, true, true, {"M56|ff"}},
        {100, 4, false, true, false, {}},
        {100, 5, true, true, true, {}},
        // The window manager closes the buying set-up's item window with it.
        {101, 0, false, false, false, {}},
        {101, 8, true, true, true, {"M56|ff"}},
        {101, 6, false, false, false, {}},
        {101, 9, true, true, true, {}},
        {102, 2, true, true, true, {"M2983|ff"}},
    };
    for (const OpenCase& testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.kind) + "/" + std::to_string(testCase.result));
        const int32_t setupWnd = testCase.kind == 101 ? 174 : 41;
        RecordAll({setupWnd, 175});
        State().AddShopMakeItem(StoreItem(2, kStoreHerbId, 1), false, 0);
        Dispatch(StorePkt(0x0A81).U8(testCase.kind).U8(testCase.result).Bytes());
        EXPECT_EQ(g_windowMgr.IsWindowOpen(setupWnd), testCase.setupOpen);
        EXPECT_EQ(g_windowMgr.IsWindowOpen(175), testCase.itemWndOpen);
        EXPECT_EQ(State().GetShopMakeItemCount(), testCase.listKept ? 1 : 0);
        EXPECT_EQ(TakeLines(), testCase.lines);
        // Covers both set-ups and the item window, since a case may leave either kind open, and an
        // open window 41 would disturb the next one.
        for (const int32_t id : {41, 174, 175}) g_windowMgr.DeleteWindow(id);
        State().ClearMerchantShopMakeList();
    }
}

// One 63-byte entry of 0x0A8D.
void AddVendEntry(StorePkt& packet, uint32_t price, uint16_t count, uint16_t index, uint32_t itemId) {
    // The sizes add up to 63: 16 bytes in this line, 16 in the next, 25 for five options of 5
    // bytes and 6 at the end. An entry of another size would count as cut.
    packet.U32(price).U16(count).U16(index).U8(4).U32(itemId).U8(1).U8(0).U8(7);
    packet.U32(0).U32(0).U32(0).U32(0);
    // Two options, then three empty ones.
    packet.U16(5).U16(10).U8(1).U16(6).U16(20).U8(2).Zeros(15);
    packet.U32(0).U16(0);
}

TEST_F(BuyingStorePacketsTest, AVendingItemListFillsTheOwnOrTheVisitedShop) {
    RecordAll({43, 44, 45});
    StorePkt visited(0x0A8D);
    // The byte after the two ids picks the list: 0 fills the visited shop, 1 the own one.
    visited.Var().U32(3001).U32(3002).U8(0).U32(600);
    AddVendEntry(visited, 2500, 3, 4, kStoreHerbId);
    Dispatch(visited.Bytes());
    // Index 4 comes from the packet. Vending entries keep their given index, whereas buying-store
    // entries are numbered from 1.
    EXPECT_EQ(VisitedShop(), "4:7501:3:2500,");
    const ITEM_RECORD entry = State().GetMerchantShopItemByOrder(0);
    EXPECT_EQ(entry.m_refine, 7);
    // Five options are in the packet, but the three empty ones are not counted.
    EXPECT_EQ(entry.m_optionCount, 2);
    EXPECT_EQ(entry.m_options[1].m_value, 20);
    EXPECT_EQ(TakeWindowLog(),
              (StoreLog{"43:23:0:0:0", "43:28:3001:0:0", "44:23:0:0:0", "44:28:3001:3002:0"}));
    EXPECT_EQ(m_mode.m_npcDialogActive, 1);

    // The own shop without entries: the list is emptied, the window opens.
    State().AddMyShopItem(StoreItem(9, kStoreBladeId, 1));
    // Flag 1 with no entries has to empty the own list rather than leave the old blade in it.
    Dispatch(StorePkt(0x0A8D).Var().U32(3001).U32(0).U8(1).U32(600).Bytes());
    EXPECT_EQ(OwnShop(), "");
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"45:23:0:0:0", "45:28:3001:0:0"}));
}

TEST_F(BuyingStorePacketsTest, ABuyingShopItemListFillsTheOwnOrTheVisitedShop) {
    RecordAll({176, 177, 178, 179});
    StorePkt own(0x0A91);
    // As with the vending list, the byte after the two ids is 1 for the own shop and 0 for a
    // visited one.
    own.Var().U32(11).U32(12).U8(1).U32(600).U32(99000).U32(0);
    own.U32(70).U16(4).U8(3).U32(kStoreHerbId);
    Dispatch(own.Bytes());
    EXPECT_EQ(OwnShop(), "1:7501:4:70,");
    // Beyond what 0x0813 sends to this window, the first id follows as message 28.
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"176:23:0:0:0", "176:119:99000:0:0", "176:28:11:0:0"}));

    StorePkt visited(0x0A91);
    visited.Var().U32(11).U32(12).U8(0).U32(600).U32(99000).U32(0);
    visited.U32(70).U16(4).U8(3).U32(kStoreHerbId).U32(80).U16(1).U8(3).U32(kStoreBladeId);
    Dispatch(visited.Bytes());
    EXPECT_EQ(VisitedShop(), "1:7501:4:70,2:7601:1:80,");
    // The same six messages in the same order as for a buying-store list from 0x0818.
    EXPECT_EQ(TakeWindowLog(), (StoreLog{"177:23:0:0:0", "177:28:11:0:0", "177:119:99000:0:0", "178:23:0:0:0",
                                         "178:28:11:12:0", "179:23:0:0:0"}));
    EXPECT_EQ(m_mode.m_npcDialogActive, 1);
}

// ---- Damaged packets ----

TEST_F(BuyingStorePacketsTest, DamagedPacketsChangeNothing) {
    CClientState& state = State();
    // Lists and limits start with values of their own, so a handler that cleared or overwrote one
    // before finding the damage would show up in the picture.
    state.AddMyShopItem(StoreItem(2, kStoreHerbId, 5, 100));
    state.AddMerchantShopItem(StoreItem(1, kStoreBladeId, 1, 10));
    state.AddItem(StoreItem(5, kStoreHerbId, 10), false);
    state.m_vendingItemLimit = 4;
    state.m_buyingItemLimit = 2;
    const std::string before = Picture();
    const int32_t droppedBefore = m_mode.GetDroppedPacketCount();
    // Each packet breaks one rule and has to be dropped whole. The own shop holds 5, so 6 is too
    // many; 0x80000000 is one above the largest signed 32-bit value; 0xFFFF reads as -1 in a
    // signed 16-bit amount; and 10 x 300,000,000 = 3,000,000,000 overflows a 32-bit total.
    const std::vector<StoreBytes> damaged = {
        // More sold than the shop entry holds, none at all, or money beyond the type.
        StorePkt(0x09E5).U16(2).U16(6).U32(1).U32(1).U32(1).Bytes(),
        StorePkt(0x0137).U16(2).U16(0).Bytes(),
        StorePkt(0x09E5).U16(2).U16(1).U32(1).U32(1).U32(0x80000000).Bytes(),
        // More bought than the store asked for, a negative amount, a price beyond the type.
        StorePkt(0x09E6).U32(kStoreHerbId).U16(6).U32(1).U32(1).U32(1).U32(1).Bytes(),
        StorePkt(0x09E6).U32(kStoreHerbId).U16(0xFFFF).U32(1).U32(1).U32(1).U32(1).Bytes(),
        StorePkt(0x09E6).U32(kStoreHerbId).U16(1).U32(0x90000000).U32(1).U32(1).U32(1).Bytes(),
        // Buying-store lists: a cut entry, a negative count, a price beyond the type.
        StorePkt(0x0818).Var().U32(1).U32(2).U32(3).U32(5).U16(1).Bytes(),
        StorePkt(0x0818).Var().U32(1).U32(2).U32(3).U32(5).U16(0x8000).U8(0).U32(501).Bytes(),
        StorePkt(0x0813).Var().U32(0).U32(0).U32(0xFFFFFFFF).U16(1).U8(0).U32(501).Bytes(),
        // Sold to a buying store: an index not held, more than held, a total beyond the type.
        StorePkt(0x081C).U16(6).U16(1).U32(1).Bytes(),
        StorePkt(0x081C).U16(5).U16(11).U32(1).Bytes(),
        StorePkt(0x081C).U16(5).U16(10).U32(300000000).Bytes(),
        // Barter entries: a negative material count, materials past the end, bytes left over.
        StorePkt(0x0B56).Var().U32(1).U32(501).U16(0).U32(1).U32(1).U32(1).U32(1).U32(0xFFFFFFFF).Bytes(),
        StorePkt(0x0B56).Var().U32(1).U32(501).U16(0).U32(1).U32(1).U32(1).U32(1).U32(2).Zeros(12).Bytes(),
        StorePkt(0x0B56).Var().U32(0).U8(1).Bytes(),
        // Para shop result: a cut entry, a negative count.
        StorePkt(0x0B4E).Var().U16(0).U32(501).U16(1).Bytes(),
        StorePkt(0x0B4E).Var().U16(0).U32(501).U16(0xFFFF).U32(1).Bytes(),
        // Set-up with half a value; vending lists with a cut entry.
        StorePkt(0x0A7E).Var().U8(5).U8(1).Bytes(),
        StorePkt(0x0A8D).Var().U32(1).U32(2).U8(0).U32(0).U32(5).Bytes(),
        StorePkt(0x0A91).Var().U32(1).U32(2).U8(0).U32(0).U32(0).U32(0).U32(5).Bytes(),
        StorePkt(0x0A91)
            .Var()
            .U32(1)
            .U32(2)
            .U8(1)
            .U32(0)
            .U32(0)
            .U32(0)
            .U32(5)
            .U16(0xFFFF)
            .U8(0)
            .U32(1)
            .Bytes(),
        // Packets shorter than their layout.
        StorePkt(0x0814).U32(1).Bytes(),
        StorePkt(0x0812).U16(2).Bytes(),
        StorePkt(0x0A81).U8(100).Bytes(),
        StorePkt(0x0A93).Bytes(),
    };
    int32_t expectedDrops = droppedBefore;
    for (const StoreBytes& packet : damaged) {
        SCOPED_TRACE(testing::PrintToString(packet));
        // Called directly with the real size, so a packet that is too short reaches its handler as
        // it stands.
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()));
        EXPECT_EQ(Picture(), before);
        // The count must rise by exactly one per packet; a handler that merely did nothing would
        // fail here.
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), ++expectedDrops);
    }
    // A length word that does not tell the packet's length.
    const StoreBytes lying = StorePkt(0x0818).Var().U32(1).U32(2).U32(3).Bytes(40);
    packethandlertest::CallPacketHandler(m_mode, lying, static_cast<int32_t>(lying.size()));
    EXPECT_EQ(Picture(), before);
    // Nothing has emptied the chat log since the test began, so this covers the packets of the
    // loop as well.
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(BuyingStorePacketsTest, TheDispatchCallsEveryBuyingStoreHandler) {
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    // Walks the handlers' own list, so a packet added there is checked without touching this test.
    // The table must hold the very same function, not just some handler.
    for (const PacketHandlerEntry& entry : BuyingStorePacketHandlers()) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(table.Find(entry.id).kind, PacketEntryKind::Handler);
        EXPECT_TRUE(table.Find(entry.id).handler == entry.handler);
    }
    // For these set-up and list packets the test checks that the table has a handler, not which
    // one.
    for (const uint16_t id : {0x0A7E, 0x0A93, 0x0A81, 0x0A8D, 0x0A91}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(table.Find(id).kind, PacketEntryKind::Handler);
    }
}

}  // namespace
