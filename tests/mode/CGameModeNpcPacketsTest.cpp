/*
 * Sends the packets of NPC dialogs, shops, the cash shop, pick lists, sounds and music to a
 * CGameMode and checks the outcome. TestPacketWriter builds the bytes, Dispatch passes them
 * through a fake connection, and the handlers change the mode, the client state and the windows.
 * Recording windows stand under the ids the handlers address and write down their messages as
 * text, so a test compares whole message lists, order included. Most state is process-wide, so the
 * fixture sets it up before each test and puts it back afterwards. NpcSoundTest adds a loaded map,
 * a mixer and a clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CBarterMarketItemMgr.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "platform/NullSoundMixer.h"
#include "platform/Services.h"
#include "platform/SoundMixing.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TestPacketWriter.h"
#include "support/WaveWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UIoVaultWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/info/UIMonsterInfoWnd.h"

namespace {

using NpcPkt = testkit::TestPacketWriter;
using NpcPktBytes = std::vector<uint8_t>;

constexpr uint32_t kNpcPktNpcId = 110000;

// A window that writes down each message as "message|a1|a2"; the messages
// whose first argument is a text write the text in its place.
class NpcPktRecordingWnd : public UIWindow {
public:
    // List only messages whose first argument is the address of a terminated text. A number listed
    // here by mistake would be read as an address, and a text not listed is logged as the number
    // of its address.
    explicit NpcPktRecordingWnd(std::vector<int32_t> textMessages = {}) : m_textMessages(std::move(textMessages)) {}

    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        std::ostringstream entry;
        entry << message << '|';
        bool isText = false;
        for (const int32_t id : m_textMessages) isText = isText || id == message;
        // The text is copied into the entry at once, so the sender's buffer need only live for the
        // length of the call.
        if (isText)
            entry << reinterpret_cast<const char*>(a1);
        else
            entry << a1;
        entry << '|' << a2;
        messages.push_back(entry.str());
        return 0;
    }

    std::vector<std::string> messages;

private:
    std::vector<int32_t> m_textMessages;
};

// The chat window as the window manager feeds it: "show" for the shown
// notice and "text|colour" for a line (colour in hex).
class NpcPktChatWnd : public UIWindow {
public:
    // Colours appear in hex without leading zeros, so 0x0000FF reads "ff" and 0xFFFF00 reads
    // "ffff00". Messages other than the two kinds recorded here are ignored.
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        if (message == UINewChatWnd::kMsgShown) events.emplace_back("show");
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        std::ostringstream line;
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2;
        events.push_back(line.str());
        return 0;
    }
    std::vector<std::string> events;
};

// Text i of the message table reads "M<i>".
std::string NpcPktMessageTable() {
    std::string table;
    // Each id below kMsgStringCount gets its own row, in order, so the row number is the id. A
    // chat line "M54" therefore tells that the handler picked message 54.
    for (int32_t id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#\r\n";
    return table;
}

// A game mode without a map on a fake connection: packets go through the
// connection and the game's dispatch table to the process-wide window
// manager, whose chat window records its lines.
class NpcPacketsTest : public gamemodetest::GameModeFixture {
protected:
    NpcPacketsTest() {
        // The item table knows the items the packets name; 0xFFFF it does not.
        ClearItemDescs();
        // Asking for a description to update is enough to make the entry, so the result is not
        // used. Without these entries the shop lists would leave the items out.
        for (const int32_t id : {501, 502, 1201, 7501}) GetItemDescForUpdate(id);
        m_peer = m_sockets.QueuePeer();
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        // The file has to be written before the table is loaded from it.
        WriteDataFile("msgStringTable.txt", NpcPktMessageTable());
        LoadMsgStringTable();
        // Throws away lines still waiting from earlier use of the shared manager, before the
        // recording chat window can receive them.
        g_windowMgr.TakePendingChatLines();
        m_chat = new NpcPktChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        GetClientState().ClearShopItemLists();
        GetClientState().ClearInventoryAndEquipment();
    }
    // The client state outlives the fixture, so the switches, points and lists that tests change
    // are put back to zero or emptied here. The message table is loaded again from an empty file
    // so that later tests do not see the "M" texts.
    ~NpcPacketsTest() override {
        ClearItemDescs();
        CClientState& state = GetClientState();
        state.ClearShopItemLists();
        state.ClearInventoryAndEquipment();
        state.ClearAllCashShopTabs();
        state.m_serviceType = 0;
        state.m_favouriteDealLock = 0;
        state.m_partnerPortalService = 0;
        state.m_pointsB = 0;
        state.m_pointsA = 0;
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // Delivery and handling both happen inside this call, so a test can check the results on the
    // next line.
    void Dispatch(const NpcPktBytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // Registering the window under id makes handlers find it there instead of a real one. The
    // window manager owns it, so the returned pointer is good only while the window stays open.
    // Tests whose packet closes the window leave the pointer alone.
    NpcPktRecordingWnd* Record(int32_t id, std::vector<int32_t> textMessages = {}) {
        auto* window = new NpcPktRecordingWnd(std::move(textMessages));
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
        return window;
    }

    std::vector<std::string> TakeLines() {
        std::vector<std::string> events = std::move(m_chat->events);
        // A vector that was moved from may hold anything, so it is cleared to make sure the next
        // call starts from nothing.
        m_chat->events.clear();
        return events;
    }

    // The client state's shop list as "index:id:type:price:sale" entries.
    static std::string ShopList() {
        // Each entry ends in a space, as in "-1:501:0:50:45 ", and an empty list gives an empty
        // string.
        std::ostringstream out;
        for (const ITEM_RECORD& item : GetClientState().m_shopItemList)
            out << item.m_index << ':' << item.m_idText << ':' << item.m_type << ':' << item.m_price << ':'
                << item.m_salePrice << ' ';
        return out.str();
    }

    testkit::FakeSocketFactory m_sockets;
    // Refers to m_sockets and so has to be declared after it, which makes it go first at the end.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    // No test of this fixture itself calls OnInit, so there is no world and no NPC can be in view.
    // NpcSoundTest does load a map.
    CGameMode m_mode;
    NpcPktChatWnd* m_chat = nullptr;  // owned by the window manager
};

// ---- Dialog ----

TEST_F(NpcPacketsTest, DialogLineReachesTheSayWindowWithTheCharsetMarkOnlyOnService10) {
    struct Case {
        int32_t serviceType;
        const char* shown;
    };
    // Service 12 is there to show that the mark belongs to 10 alone and not to 10 and above.
    for (const Case& c : {Case{0, "Hello"}, Case{10, "|a2Hello"}, Case{12, "Hello"}}) {
        GetClientState().m_serviceType = c.serviceType;
        NpcPktRecordingWnd* say = Record(16, {26});
        // Cleared in each pass, so the check below proves that this packet set it.
        m_mode.m_npcDialogActive = 0;
        Dispatch(NpcPkt(0x00B4).Var().U32(kNpcPktNpcId).Raw("Hello").Bytes());
        EXPECT_EQ(say->messages, (std::vector<std::string>{"26|" + std::string(c.shown) + "|110000"}))
            << c.serviceType;
        EXPECT_EQ(m_mode.m_npcDialogActive, 1);
        EXPECT_EQ(m_mode.m_npcDialogNpcId, kNpcPktNpcId);
        // This also deletes the chat window and leaves m_chat pointing at nothing, so a new one is
        // made and registered before the next pass.
        g_windowMgr.RemoveAllWindows();
        m_chat = new NpcPktChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
    }
}

TEST_F(NpcPacketsTest, DialogLineTooLongForTheBufferIsCutToIt) {
    GetClientState().m_serviceType = 10;
    NpcPktRecordingWnd* say = Record(16, {26});
    // With the mark the text would need 3 + 3000 + 1 bytes, so the last 954 letters are lost.
    Dispatch(NpcPkt(0x00B4).Var().U32(7).Raw(std::string(3000, 'x')).Bytes());
    ASSERT_EQ(say->messages.size(), 1u);
    // 2050 bytes hold the mark, 2046 letters and the terminator.
    EXPECT_EQ(say->messages[0], "26||a2" + std::string(2046, 'x') + "|7");
}

TEST_F(NpcPacketsTest, NextAndCloseButtons) {
    NpcPktRecordingWnd* say = Record(16);
    Dispatch(NpcPkt(0x00B5).U32(42).Bytes());
    EXPECT_EQ(say->messages, (std::vector<std::string>{"25|0|0"}));
    EXPECT_EQ(m_mode.m_npcDialogActive, 1);
    EXPECT_EQ(m_mode.m_npcDialogNpcId, 42u);

    // With the dialog open the close button goes to it.
    Dispatch(NpcPkt(0x00B6).U32(42).Bytes());
    // The list still holds the entry of the next button, so the close packet added 32 and 63, in
    // that order.
    EXPECT_EQ(say->messages, (std::vector<std::string>{"25|0|0", "32|0|0", "63|0|0"}));
    EXPECT_EQ(m_mode.m_npcDialogActive, 1);

    // Without it the dialog ends and the menu closes.
    g_windowMgr.DeleteWindow(16);
    // From here on say points to a deleted window and must not be read.
    Record(17);
    Dispatch(NpcPkt(0x00B6).U32(43).Bytes());
    EXPECT_EQ(m_mode.m_npcDialogActive, 0);
    // The id is taken from the packet even when the same packet ends the dialog.
    EXPECT_EQ(m_mode.m_npcDialogNpcId, 43u);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(17));
}

// A colon ends a piece, and text after the last colon counts only when there is some. So
// "Buy:Sell:" gives two entries and not three, "a::b" keeps its empty middle one, and an empty
// text gives none. The function is static, so no fixture is needed.
TEST(NpcMenuSplitTest, EntriesAreThePiecesThatColonsEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"Buy:Sell:", {"Buy", "Sell"}},
        {"Leave", {"Leave"}},
        {"Buy:Leave", {"Buy", "Leave"}},
        {"a::b", {"a", "", "b"}},
        {":::", {"", "", ""}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CGameMode::SplitNpcMenu(c.text), c.entries) << c.text;
}

TEST_F(NpcPacketsTest, MenuIsMadeAnewAndClosesTheSayWindowsButtons) {
    NpcPktRecordingWnd* say = Record(16);
    // This window is closed by the packet. Its messages cannot be read afterwards, and only its
    // address is compared.
    NpcPktRecordingWnd* old = Record(17, {27});
    Dispatch(NpcPkt(0x00B7).Var().U32(kNpcPktNpcId).Raw("Buy:Sell:").Bytes());
    // The old menu was closed and a new one made.
    EXPECT_NE(g_windowMgr.GetWindow(17), old);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(17));
    // The say window stays open and is sent 32, the same message that the close button packet
    // sends first.
    EXPECT_EQ(say->messages, (std::vector<std::string>{"32|0|0"}));
    EXPECT_EQ(m_mode.m_npcDialogActive, 1);
}

TEST_F(NpcPacketsTest, TextInputOpensForNpcZeroAndNumberInputNeedsTheNpcInView) {
    NpcPktRecordingWnd* text = Record(100);
    NpcPktRecordingWnd* number = Record(56);
    // With no map loaded no NPC is in view. Id 0 opens the text input all the same, while the two
    // packets naming an NPC open nothing, so a single 28 is recorded.
    Dispatch(NpcPkt(0x01D4).U32(0).Bytes());
    Dispatch(NpcPkt(0x01D4).U32(kNpcPktNpcId).Bytes());
    Dispatch(NpcPkt(0x0142).U32(kNpcPktNpcId).Bytes());
    EXPECT_EQ(text->messages, (std::vector<std::string>{"28|0|0"}));
    EXPECT_TRUE(number->messages.empty());
}

TEST_F(NpcPacketsTest, WarpChoiceStartsFromAFreshWindow) {
    NpcPktRecordingWnd* old = Record(39, {27});
    // Four name fields of 16 bytes follow the number, and two of them are empty. The packet is 2 +
    // 2 + 64 = 68 bytes long.
    Dispatch(NpcPkt(0x011C).U16(27).Field("lowmarsh", 16).Zeros(16).Field("tarrow", 16).Zeros(16).Bytes());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(39));
    EXPECT_NE(g_windowMgr.GetWindow(39), old);
}

TEST_F(NpcPacketsTest, NpcPicturePositionByte255BecomesMinusOne) {
    Dispatch(NpcPkt(0x0145).Field("keepr", 16).U8(255).Bytes());
    EXPECT_EQ(m_mode.m_illustrationPosition, -1);
    // This id has a name field of 64 bytes instead of 16. The value 254 stays as it is, which
    // shows that 255 is a special case and that the byte is not simply read as signed.
    Dispatch(NpcPkt(0x01B3).Field("keepr", 64).U8(254).Bytes());
    EXPECT_EQ(m_mode.m_illustrationName, "keepr.bmp");
    EXPECT_EQ(m_mode.m_illustrationPosition, 254);
}

TEST_F(NpcPacketsTest, StarPlaceValueIsSignedAndMonsterInfoSkipsFiveMonsters) {
    NpcPktRecordingWnd* star = Record(119);
    // The byte 0xFF is read as a signed value and reaches the window as -1.
    Dispatch(NpcPkt(0x0253).U8(0xFF).Bytes());
    EXPECT_EQ(star->messages, (std::vector<std::string>{"91|-1|0"}));

    // The information window is made anew for each monster.
    const auto infoWindows = [] {
        // Looks through the open windows by type, since a window made anew by the handler cannot
        // be replaced by a recording one.
        std::vector<const UIMonsterInfoWnd*> found;
        for (const UIWindow* window : g_windowMgr.GetWindowList())
            if (const auto* info = dynamic_cast<const UIMonsterInfoWnd*>(window)) found.push_back(info);
        return found;
    };
    for (const uint32_t hidden : {1285u, 1286u, 1287u, 1829u, 1830u}) {
        Dispatch(NpcPkt(0x018C).U16(hidden).U16(7).Zeros(23).Bytes());
        EXPECT_TRUE(infoWindows().empty()) << hidden;
    }
    Dispatch(NpcPkt(0x018C).U16(1002).U16(7).Zeros(23).Bytes());
    const auto shown = infoWindows();
    // ASSERT stops the test here if the count is wrong, because the next lines read the first
    // element.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetInfo().classId, 1002);
    EXPECT_EQ(shown[0]->GetInfo().level, 7);
}

// ---- NPC shop ----

TEST_F(NpcPacketsTest, BuySellChoiceOpensTheChoiceAndClosesTheShopWindows) {
    NpcPktRecordingWnd* choice = Record(25);
    Record(22);
    Record(24);
    Dispatch(NpcPkt(0x00C4).U32(kNpcPktNpcId).Bytes());
    // The NPC's id travels along as the first argument of message 28.
    EXPECT_EQ(choice->messages, (std::vector<std::string>{"28|110000|0"}));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(22));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(24));
    EXPECT_EQ(m_mode.m_shopDialogOpen, 1);
}

TEST_F(NpcPacketsTest, BuyListFillsTheShopListAndOpensShopAndPurchaseWindows) {
    // An entry from an earlier shop. Its absence from the result shows that the packet replaces
    // the list and does not add to it.
    ITEM_RECORD stale;
    stale.SetItemId(999);
    GetClientState().AppendShopItem(stale);
    NpcPktRecordingWnd* shop = Record(22);
    NpcPktRecordingWnd* purchase = Record(23);
    // A record is price, sale price, type and item id, 4 + 4 + 1 + 4 = 13 bytes. The five zeros at
    // the end are too few for a third one.
    Dispatch(NpcPkt(0x00C6)
                 .Var()
                 .U32(50).U32(45).U8(0).U32(501)
                 .U32(1200).U32(1100).U8(4).U32(1201)
                 .Zeros(5)  // part of a record: ignored
                 .Bytes());
    // Goods on offer have no place in the inventory, so their index is -1.
    EXPECT_EQ(ShopList(), "-1:501:0:50:45 -1:1201:4:1200:1100 ");
    EXPECT_EQ(shop->messages, (std::vector<std::string>{"36|0|0", "23|0|0"}));
    EXPECT_EQ(purchase->messages, (std::vector<std::string>{"36|0|0", "23|0|0"}));
    EXPECT_EQ(m_mode.m_shopDialogOpen, 1);
}

TEST_F(NpcPacketsTest, SellListTakesHeldItemsAndLeavesProtectedFavouritesOut) {
    CClientState& state = GetClientState();
    ITEM_RECORD herb;
    herb.m_index = 2;
    herb.SetItemId(501);
    herb.m_type = 0;
    herb.m_count = 5;
    herb.m_identified = 1;
    // Starts as a copy, so index, item id and m_flag are all that tell the two items apart.
    ITEM_RECORD favourite = herb;
    favourite.m_index = 3;
    favourite.SetItemId(502);
    favourite.m_flag = 1;
    state.AddItem(herb, false);
    state.AddItem(favourite, false);
    NpcPktRecordingWnd* shop = Record(22);
    NpcPktRecordingWnd* sell = Record(24);
    // A record is an inventory index, a price and a sale price. Index 9 is not held, so it yields
    // no entry. The type and item id in the result come from the held item, as the packet does not
    // carry them.
    const NpcPktBytes list =
        NpcPkt(0x00C7).Var().U16(2).U32(10).U32(12).U16(3).U32(20).U32(22).U16(9).U32(30).U32(32).Bytes();
    Dispatch(list);
    EXPECT_EQ(ShopList(), "2:501:0:10:12 3:502:0:20:22 ");
    // The shop window serves both directions: message 36 carries 1 for selling, where the buy list
    // sends 0.
    EXPECT_EQ(shop->messages, (std::vector<std::string>{"36|1|0", "23|0|0"}));
    EXPECT_EQ(sell->messages, (std::vector<std::string>{"23|0|0"}));

    // The same packet is sent again with the lock on. The favourite drops out, and the herb
    // appears once because the list is made anew.
    state.m_favouriteDealLock = 1;
    Dispatch(list);
    EXPECT_EQ(ShopList(), "2:501:0:10:12 ");
}

TEST_F(NpcPacketsTest, BuyResultsPrintTheirTextAndCloseTheBuyWindows) {
    struct Case {
        uint8_t result;
        std::vector<std::string> lines;
    };
    // Results 0, 10 and 12 print in ffff00 and the other known ones in ff. For 4 and 15 nothing is
    // printed, yet the windows close as well.
    const Case cases[] = {
        {0, {"show", "M54|ffff00"}},   {1, {"show", "M55|ff"}},     {2, {"show", "M56|ff"}},
        {3, {"show", "M221|ff"}},      {9, {"show", "M1940|ff"}},   {10, {"show", "M2917|ffff00"}},
        {11, {"show", "M3554|ff"}},    {12, {"show", "M3555|ffff00"}}, {13, {"show", "M3557|ff"}},
        {14, {"show", "M3556|ff"}},    {4, {}},                     {15, {}},
    };
    for (const Case& c : cases) {
        // The packet of the previous pass closed both windows, so each pass needs new ones.
        Record(22);
        Record(23);
        Dispatch(NpcPkt(0x00CA).U8(c.result).Bytes());
        EXPECT_EQ(TakeLines(), c.lines) << int{c.result};
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(22));
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(23));
    }
}

TEST_F(NpcPacketsTest, SellResultPrintsItsTextAndAlwaysEmptiesTheShopLists) {
    struct Case {
        uint8_t result;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{0, {"show", "M54|ffff00"}}, Case{1, {"show", "M57|ff"}}, Case{2, {}}}) {
        // Each pass puts an item in first, so the empty list is proved for success, failure and
        // the result 2 that prints nothing.
        ITEM_RECORD item;
        item.SetItemId(501);
        GetClientState().AppendShopItem(item);
        Record(22);
        Record(24);
        Dispatch(NpcPkt(0x00CB).U8(c.result).Bytes());
        EXPECT_EQ(TakeLines(), c.lines) << int{c.result};
        EXPECT_EQ(ShopList(), "");
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(22));
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(24));
    }
}

TEST_F(NpcPacketsTest, SpecialShopListKeepsCountAndWeight) {
    NpcPktRecordingWnd* shop = Record(254);
    NpcPktRecordingWnd* purchase = Record(255);
    // A record is item id, type, price, count and weight. There is one price in it, which fills
    // both m_price and m_salePrice.
    Dispatch(NpcPkt(0x09D5).Var().U32(501).U8(0).U32(40).U32(5).U16(75).Bytes());
    const auto& list = GetClientState().m_specialShopItemList;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().m_idText, "501");
    EXPECT_EQ(list.front().m_price, 40);
    EXPECT_EQ(list.front().m_salePrice, 40);
    EXPECT_EQ(list.front().m_count, 5);
    // The weight is sent in tenths and cut to whole units: 75 / 10 gives 7.
    EXPECT_EQ(list.front().m_weight, 7);
    EXPECT_EQ(shop->messages, (std::vector<std::string>{"36|0|0", "23|0|0"}));
    EXPECT_EQ(purchase->messages, (std::vector<std::string>{"36|0|0", "23|0|0"}));
}

TEST_F(NpcPacketsTest, BarterListFillsTheMarket) {
    // Tells whether this test made the manager. It is destroyed at the end only in that case, so
    // an instance that was there before stays.
    const bool made = CBarterMarketItemMgr::CreateInstance();
    CBarterMarketItemMgr& barter = *CBarterMarketItemMgr::GetInstance();
    NpcPktRecordingWnd* market = Record(334);
    // A record is item id, type, count, material id, material amount, weight and shop index. A
    // count of 0xFFFFFFFF stands for unlimited stock. The second record has a plain count of 6 to
    // show the difference.
    Dispatch(NpcPkt(0x0B0E)
                 .Var()
                 .U32(501).U8(0).U32(0xFFFFFFFF).U32(7001).U32(2).U32(75).U32(4)
                 .U32(502).U8(3).U32(6).U32(7002).U32(1).U32(10).U32(5)
                 .Bytes());
    const auto& list = barter.GetMarketList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].itemIdText, "501");
    EXPECT_TRUE(list[0].unlimited);
    EXPECT_EQ(list[0].materialId, 7001u);
    EXPECT_EQ(list[0].materialAmount, 2);
    EXPECT_EQ(list[0].weight, 7);
    EXPECT_EQ(list[0].shopIndex, 4u);
    EXPECT_FALSE(list[1].unlimited);
    EXPECT_EQ(list[1].count, 6);
    EXPECT_EQ(list[1].type, 3);
    EXPECT_EQ(market->messages, (std::vector<std::string>{"23|0|0"}));
    // Needed even when the manager is destroyed next, because one that was there before would keep
    // these entries.
    barter.Clear();
    if (made) CBarterMarketItemMgr::DestroyInstance();
}

TEST_F(NpcPacketsTest, ShopListsLeaveOutItemsTheItemTableDoesNotKnow) {
    const bool made = CBarterMarketItemMgr::CreateInstance();
    CBarterMarketItemMgr& barter = *CBarterMarketItemMgr::GetInstance();
    for (const int32_t id : {22, 23, 254, 255, 334}) Record(id);
    // Both records are complete and 0xFFFF comes first, so the reader has to skip one record by
    // its full size and still find the next.
    NpcPkt buy(0x00C6);
    buy.Var().U32(50).U32(45).U8(0).U32(0xFFFF);
    buy.U32(60).U32(55).U8(0).U32(501);
    Dispatch(buy.Bytes());
    EXPECT_EQ(ShopList(), "-1:501:0:60:55 ");
    // The only item is unknown, so the list ends up empty. The 501 left by the packet before is
    // gone too.
    Dispatch(NpcPkt(0x0287).Var().U32(1000).U32(20).U32(300).U32(280).U8(0).U32(0xFFFF).Bytes());
    EXPECT_EQ(ShopList(), "");
    NpcPkt special(0x09D5);
    special.Var().U32(0xFFFF).U8(0).U32(40).U32(5).U16(75);
    special.U32(502).U8(0).U32(40).U32(5).U16(75);
    Dispatch(special.Bytes());
    ASSERT_EQ(GetClientState().m_specialShopItemList.size(), 1u);
    EXPECT_EQ(GetClientState().m_specialShopItemList.front().m_idText, "502");
    NpcPkt market(0x0B0E);
    market.Var().U32(0xFFFF).U8(0).U32(6).U32(7001).U32(2).U32(75).U32(4);
    market.U32(502).U8(3).U32(6).U32(7002).U32(1).U32(10).U32(5);
    Dispatch(market.Bytes());
    ASSERT_EQ(barter.GetMarketList().size(), 1u);
    EXPECT_EQ(barter.GetMarketList()[0].itemIdText, "502");
    barter.Clear();
    if (made) CBarterMarketItemMgr::DestroyInstance();
}

// ---- Cash shop ----

TEST_F(NpcPacketsTest, CashShopListFillsTheShopAndKeepsThePoints) {
    NpcPktRecordingWnd* shop = Record(22);
    NpcPktRecordingWnd* purchase = Record(23);
    // The two balances come before the records, which are laid out like those of the NPC buy list.
    // The first balance goes to m_pointsB and the second to m_pointsA.
    Dispatch(NpcPkt(0x0287).Var().U32(1000).U32(20).U32(300).U32(280).U8(0).U32(501).Bytes());
    EXPECT_EQ(ShopList(), "-1:501:0:300:280 ");
    EXPECT_EQ(GetClientState().m_pointsB, 1000);
    EXPECT_EQ(GetClientState().m_pointsA, 20);
    // The arguments of message 36 tell the cash shop from an NPC shop: the shop window gets 0 and
    // 1, the purchase window 1 and 0. A buy list sends zeros to both.
    EXPECT_EQ(shop->messages, (std::vector<std::string>{"36|0|1", "23|0|0"}));
    EXPECT_EQ(purchase->messages, (std::vector<std::string>{"36|1|0", "23|0|0"}));
}

TEST_F(NpcPacketsTest, CashShopListIsRefusedToPartnerPortalPlayers) {
    GetClientState().m_partnerPortalService = 1;
    Dispatch(NpcPkt(0x0287).Var().U32(1000).U32(20).U32(300).U32(280).U8(0).U32(501).Bytes());
    EXPECT_EQ(ShopList(), "");
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(22));
    const std::vector<std::string> lines = TakeLines();
    // Must hold before the two lines are read by index.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "show");
    EXPECT_NE(lines[1].find("|ff"), std::string::npos);
}

TEST_F(NpcPacketsTest, CashShopBuyResults) {
    struct Case {
        uint16_t result;
        std::vector<std::string> lines;
        int32_t points;
    };
    // Results 0 and 8 store the new balance. The others leave it at the 0 set at the start of each
    // pass, and 10 prints nothing either.
    const Case cases[] = {
        {0, {"show", "M54|ffff00"}, 900}, {8, {"show", "M1814|ff"}, 900}, {1, {"show", "M1227|ff"}, 0},
        {3, {"show", "M56|ff"}, 0},       {7, {"show", "M1813|ff"}, 0},   {9, {"show", "M1572|ff"}, 0},
        {10, {}, 0},
    };
    for (const Case& c : cases) {
        GetClientState().m_pointsB = 0;
        Dispatch(NpcPkt(0x0289).U32(900).U32(20).U16(c.result).Bytes());
        EXPECT_EQ(TakeLines(), c.lines) << c.result;
        EXPECT_EQ(GetClientState().m_pointsB, c.points) << c.result;
    }
}

// The balance-only open belongs to the in-game shop: the cash shop window
// (318), which opens with its own packet and tab, is neither opened nor
// closed by it.
TEST_F(NpcPacketsTest, TheBalanceOnlyOpenLeavesTheCashShopWindowAlone) {
    Dispatch(NpcPkt(0x0845).U32(1000).U32(20).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(318));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(184));

    NpcPktRecordingWnd* window = Record(318);
    // Forgets what was sent so far, so that the loop at the end looks at the effect of the second
    // packet.
    m_peer->writes.clear();
    // This id carries one number more than 0x0845 but closes the open window 184 in the same way.
    Dispatch(NpcPkt(0x0A2B).U32(1000).U32(20).U32(0).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(184));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(318));
    EXPECT_TRUE(window->messages.empty());
    // Packet ids go out low byte first, so these two bytes are the id 0x0844.
    for (const NpcPktBytes& sent : m_peer->writes) EXPECT_NE(sent, (NpcPktBytes{0x44, 0x08}));
}

TEST_F(NpcPacketsTest, CashShopPacketOpensAndClosesTheInGameShopWithItsBalances) {
    // Open: the packet closes it.
    Record(184);
    Dispatch(NpcPkt(0x0845).U32(1000).U32(20).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(184));

    // Closed: the factory makes the shop and it gets both balances.
    Dispatch(NpcPkt(0x0845).U32(1000).U32(20).Bytes());
    // The recording window went away with the close, so this one comes from the manager's factory.
    // The cast checks that it has the real class.
    auto* made = dynamic_cast<UIoVaultWnd*>(g_windowMgr.GetWindow(184));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_cashBalance, 1000);
    EXPECT_EQ(made->m_pointBalance, 20);
}

TEST_F(NpcPacketsTest, CashShopWindowResultsAndPointUpdates) {
    NpcPktRecordingWnd* window = Record(318);
    Dispatch(NpcPkt(0x08D3).U32(800).U32(10).Bytes());
    EXPECT_EQ(window->messages, (std::vector<std::string>{"122|800|10"}));
    window->messages.clear();

    struct Case {
        int16_t result;
        std::vector<std::string> lines;
        bool updatesPoints;
    };
    // Results 0 and 8 pass the balances on, and 8 also prints a line. The values 3, 13 and -1 have
    // no text of their own in this table and share M57.
    const Case cases[] = {
        {0, {}, true},
        {8, {"show", "M1814|ff"}, true},
        {9, {"show", "M1944|ff"}, false},
        {12, {"show", "M1947|ff"}, false},
        {3, {"show", "M57|ff"}, false},
        {13, {"show", "M57|ff"}, false},
        {-1, {"show", "M57|ff"}, false},
    };
    for (const Case& c : cases) {
        // The result is a signed 16 bit value, so -1 goes out as 0xFFFF. The balances are in the
        // packet in every case, and the handler decides whether the window hears of them.
        Dispatch(NpcPkt(0x0849).U32(0).U16(static_cast<uint16_t>(c.result)).U32(700).U32(5).Bytes());
        EXPECT_EQ(TakeLines(), c.lines) << c.result;
        const std::vector<std::string> expected =
            c.updatesPoints ? std::vector<std::string>{"122|700|5"} : std::vector<std::string>{};
        EXPECT_EQ(window->messages, expected) << c.result;
        // The window lives through all passes, so its list is emptied for the next comparison.
        window->messages.clear();
    }
}

TEST_F(NpcPacketsTest, CashShopTabItemsGoToTheirTabAndTab11KeepsNone) {
    // The count comes before the tab: two entries for tab 3, each an item id and a price.
    Dispatch(NpcPkt(0x08CA).Var().U16(2).U16(3).U32(501).U32(100).U32(502).U32(200).Bytes());
    ASSERT_EQ(GetClientState().GetCashShopTabItemCount(3), 2);
    EXPECT_EQ(GetClientState().GetCashShopTabItem(3, 1).m_itemId, 502);
    EXPECT_EQ(GetClientState().GetCashShopTabItem(3, 1).m_price, 200);
    // The entries keep their tab as the category code; the special offers (tab 8) have none.
    EXPECT_EQ(GetClientState().GetCashShopTabItem(3, 1).m_cashTabCode, 3);
    Dispatch(NpcPkt(0x08CA).Var().U16(1).U16(8).U32(501).U32(100).Bytes());
    EXPECT_EQ(GetClientState().GetCashShopTabItem(8, 0).m_cashTabCode, 0xFFFF);
    // Emptied so that the loop at the end may expect items in tab 3 alone.
    GetClientState().ClearCashShopTab(8);
    Dispatch(NpcPkt(0x08CA).Var().U16(1).U16(11).U32(501).U32(100).Bytes());
    EXPECT_TRUE(GetClientState().AreCashShopTabsEmpty() == false);
    // Going through all the tabs also shows that the item sent for tab 11 did not end up in
    // another one.
    for (int32_t tab = 0; tab < CClientState::kCashShopTabCount; ++tab)
        EXPECT_EQ(GetClientState().GetCashShopTabItemCount(tab), tab == 3 ? 2 : 0) << tab;
}

// ---- Pick lists ----

// The identify list names its entries by their display names, the egg list by
// their item id texts; both give the window the inventory index.
TEST_F(NpcPacketsTest, IdentifyAndEggListsNameOnlyTheHeldItems) {
    GetItemDescForUpdate(7501).identifiedDisplayName = "Herb";
    ITEM_RECORD herb;
    herb.m_index = 2;
    herb.SetItemId(7501);
    herb.m_count = 5;
    herb.m_identified = 1;
    GetClientState().AddItem(herb, false);
    // The first id fills window 73 and the second window 90. Both get the same two indexes.
    for (const uint16_t id : {0x0177, 0x01A6}) {
        NpcPktRecordingWnd* list = Record(id == 0x0177 ? 73 : 90, {31});
        // Index 2 is held and 9 is not. Three messages are therefore expected: 75 at the start,
        // one entry for index 2, and 60 at the end.
        Dispatch(NpcPkt(id).Var().U16(2).U16(9).Bytes());
        ASSERT_EQ(list->messages.size(), 3u) << id;
        EXPECT_EQ(list->messages[0], "75|0|0");
        EXPECT_EQ(list->messages[1], id == 0x0177 ? "31|Herb|2" : "31|7501|2");
        EXPECT_EQ(list->messages[2], "60|0|0");
    }
    GetItemDescForUpdate(7501).identifiedDisplayName.clear();
}

TEST_F(NpcPacketsTest, ArrowAndMakingListsFillTheMakingWindow) {
    NpcPktRecordingWnd* making = Record(94);
    Dispatch(NpcPkt(0x01AD).Var().U32(1750).U32(1751).Bytes());
    // Message 75, one message for each of the two items, and 34 at the end make four.
    ASSERT_EQ(making->messages.size(), 4u);
    EXPECT_EQ(making->messages[0], "75|0|0");
    EXPECT_EQ(making->messages[3], "34|2|0");
    making->messages.clear();
    Dispatch(NpcPkt(0x025A).Var().U16(6).U32(1750).Bytes());
    ASSERT_EQ(making->messages.size(), 3u);
    EXPECT_EQ(making->messages[0], "75|0|0");
    // Here 34 comes before the item and carries the number 6 from the packet, whereas the arrow
    // list sent it last with 2.
    EXPECT_EQ(making->messages[1], "34|6|0");
    Dispatch(NpcPkt(0x0AA0).Bytes());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(295));
}

// ---- Damaged packets ----

TEST_F(NpcPacketsTest, DamagedPacketsAreDroppedWithoutEffect) {
    struct Case {
        const char* what;
        NpcPktBytes packet;
        // The length told to the handler, kept apart from the bytes. In the cut cases the packet
        // itself is whole and only this number is smaller.
        int32_t length;
    };
    const NpcPktBytes say = NpcPkt(0x00B4).Var().U32(1).Raw("hi").Bytes();
    NpcPktBytes lyingSay = say;
    // Bytes 2 and 3 hold the length, low byte first, so this changes it to 40.
    lyingSay[2] = 40;  // the length word tells more than the packet holds
    const NpcPktBytes buy = NpcPkt(0x00C6).Var().U32(5).U32(5).U8(0).U32(501).Bytes();
    NpcPktBytes lyingTab = NpcPkt(0x08CA).Var().U16(9).U16(0).U32(501).U32(100).Bytes();
    // Most lengths fall one byte short of what the handler needs: 5 of 6 for the next button, 67
    // of 68 for the warp list, 34 of 35 for the sound and 15 of 16 for the cash result. The tab
    // packet is told its true size, but it claims nine entries and holds one.
    const Case cases[] = {
        {"dialog shorter than its header", say, 7},
        {"dialog with a lying length", lyingSay, static_cast<int32_t>(lyingSay.size())},
        {"next button cut", NpcPkt(0x00B5).U32(1).Bytes(), 5},
        {"menu cut", NpcPkt(0x00B7).Var().U32(1).Raw("a:").Bytes(), 6},
        {"warp list cut", NpcPkt(0x011C).U16(1).Zeros(64).Bytes(), 67},
        {"sound cut", NpcPkt(0x01D3).Field("a.wav", 24).U8(1).U32(10).U32(1).Bytes(), 34},
        {"buy list cut", buy, 3},
        {"cash tab count above its entries", lyingTab, static_cast<int32_t>(lyingTab.size())},
        {"cash result cut", NpcPkt(0x0849).U32(0).U16(8).U32(1).U32(1).Bytes(), 15},
    };
    for (const Case& c : cases) {
        const int32_t before = m_mode.GetDroppedPacketCount();
        // Goes past the connection, so that the length in the table reaches the handler.
        packethandlertest::CallPacketHandler(m_mode, c.packet, c.length);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), before + 1) << c.what;
    }
    // The remaining checks show that none of the refused packets changed the mode, the lists or
    // the windows before it was dropped.
    EXPECT_EQ(m_mode.m_npcDialogActive, 0);
    EXPECT_TRUE(m_mode.m_repeatingNpcSounds.empty());
    EXPECT_EQ(ShopList(), "");
    EXPECT_TRUE(GetClientState().AreCashShopTabsEmpty());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(16));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(17));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(39));
}

// ---- Sounds and music, with the player on a map ----

// A music stream of 1000 silent frames.
class NpcPktShortStream : public platform::PcmStream {
public:
    int Rate() const override { return 22050; }
    int Channels() const override { return 1; }
    size_t Read(int16_t* out, size_t frames) override {
        // Gives fewer frames than asked for at the end: a request for 4096 gets 1000, and the next
        // one gets 0. The position cannot pass kFrames, so the subtraction does not wrap.
        const size_t taken = std::min(frames, kFrames - m_position);
        std::fill_n(out, taken, int16_t{0});
        m_position += taken;
        return taken;
    }
    bool Rewind() override {
        m_position = 0;
        return true;
    }

private:
    static constexpr size_t kFrames = 1000;
    size_t m_position = 0;
};

class NpcSoundTest : public NpcPacketsTest {
protected:
    NpcSoundTest() {
        // The sound has just four samples. It has to exist as a file before a packet names it.
        WriteDataFile("wav/bell.wav", testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
        // The base fixture sets no map name, so it is given here before OnInit enters the map.
        GetClientState().m_curMapName = "sample";
        m_mode.OnInit(gamemodetest::kFirstWorld);
        EXPECT_TRUE(m_mode.IsMapLoaded());
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kMode2D;
        // The members below are built before this body runs, so the mixer and the clock are
        // already in the services when the sound manager is made.
        EXPECT_TRUE(CSoundMgr::CreateInstance(setup));
        m_mixer.ClearPlayed();
    }
    // The sound manager goes while the mixer still exists, as members are destroyed after this
    // body. The mode belongs to the base class and is still alive for OnExit.
    ~NpcSoundTest() override {
        CSoundMgr::DestroyInstance();
        m_mode.OnExit();
        GetClientState().m_curMapName.clear();
    }

    size_t PlayedSamples() const {
        size_t count = 0;
        // Counts samples that are marked as playing, so music streams do not add to the number.
        // The count grows over a test, since nothing clears the records after the setup.
        for (const auto& record : m_mixer.Played())
            if (record.kind == platform::NullSoundMixer::PlayRecord::Kind::Sample && record.playing) ++count;
        return count;
    }

    // Action 0 plays the sound once, 1 repeats it every interval milliseconds and 2 stops a
    // repeating one.
    NpcPktBytes Sound(const std::string& name, uint8_t action, uint32_t interval, uint32_t npcId) {
        return NpcPkt(0x01D3).Field(name, 24).U8(action).U32(interval).U32(npcId).Bytes();
    }

    // Every music stream is a short stretch of silence that ends.
    platform::NullSoundMixer m_mixer{
        [](std::string_view) -> std::unique_ptr<platform::PcmStream> { return std::make_unique<NpcPktShortStream>(); }};
    testkit::ManualClock m_clock;
    testkit::ScopedServices m_soundServices{platform::Services{.clock = &m_clock, .sound = &m_mixer}};
};

// An NPC standing at a place of the test's choosing.
class NpcPktNpcActor : public CGameActor {
public:
    explicit NpcPktNpcActor(uint32_t id) { m_id = static_cast<int32_t>(id); }
};

TEST_F(NpcSoundTest, OnceOnlySoundIsHeardFromTheNpcOrAtTheListenerWhenTheNpcIsNotInView) {
    ASSERT_NE(m_mode.m_world->GetPlayer(), nullptr);
    auto* npc = new NpcPktNpcActor(kNpcPktNpcId);
    npc->m_pos = m_mode.m_world->GetPlayer()->m_pos;
    npc->m_pos.x += 300;  // beyond the sound's reach of 250
    m_mode.m_world->AddActor(npc);
    Dispatch(Sound("bell.wav", 0, 0, kNpcPktNpcId));
    EXPECT_EQ(PlayedSamples(), 0u);
    // The NPC is now 100 away, inside the reach, and the same packet is heard.
    npc->m_pos.x -= 200;
    Dispatch(Sound("bell.wav", 0, 0, kNpcPktNpcId));
    EXPECT_EQ(PlayedSamples(), 1u);
    // Out of view: at the listener's own place.
    Dispatch(Sound("bell.wav", 0, 0, kNpcPktNpcId + 1));
    EXPECT_EQ(PlayedSamples(), 2u);
    // Sounds with action 0 are not kept for later.
    EXPECT_TRUE(m_mode.m_repeatingNpcSounds.empty());
}

TEST_F(NpcSoundTest, RepeatingSoundsPlayAgainOnTimeAndStopRemovesTheFirstOnly) {
    const uint32_t now = m_clock.TimeGetTime();
    Dispatch(Sound("bell.wav", 1, 1000, 1));
    Dispatch(Sound("bell.wav", 1, 3000, 2));
    // A repeating sound is heard as soon as its packet arrives, and the first repeat falls one
    // interval later.
    EXPECT_EQ(PlayedSamples(), 2u);
    ASSERT_EQ(m_mode.m_repeatingNpcSounds.size(), 2u);
    EXPECT_EQ(m_mode.m_repeatingNpcSounds[0].nextTime, now + 1000);

    // The time is passed in, so the clock itself need not move. At 999 nothing is due, at 1000 the
    // first sound plays and its next time moves on to 2000.
    m_mode.RunNpcSoundsAndMusic(now + 999);
    EXPECT_EQ(PlayedSamples(), 2u);
    m_mode.RunNpcSoundsAndMusic(now + 1000);
    EXPECT_EQ(PlayedSamples(), 3u);
    EXPECT_EQ(m_mode.m_repeatingNpcSounds[0].nextTime, now + 2000);

    // The stop packet is matched by name: its NPC id is 0, and still the entry of NPC 1 goes. The
    // second entry with the same name stays.
    Dispatch(Sound("bell.wav", 2, 0, 0));
    ASSERT_EQ(m_mode.m_repeatingNpcSounds.size(), 1u);
    EXPECT_EQ(m_mode.m_repeatingNpcSounds[0].npcId, 2u);
    Dispatch(Sound("other.wav", 2, 0, 0));
    EXPECT_EQ(m_mode.m_repeatingNpcSounds.size(), 1u);
    // The remaining sound has its interval of 3000 and plays now, which brings the count from 3 to
    // 4.
    m_mode.RunNpcSoundsAndMusic(now + 3000);
    EXPECT_EQ(PlayedSamples(), 4u);

    // A new map starts without them.
    m_mode.ResetModeState();
    EXPECT_TRUE(m_mode.m_repeatingNpcSounds.empty());
}

TEST_F(NpcSoundTest, RepeatingSoundsAreCappedAndNamesOutsideTheResourcesRefused) {
    // Of the 40 requests 32 are kept, which bounds the list however many packets the server sends.
    for (int n = 0; n < 40; ++n) Dispatch(Sound("bell.wav", 1, 1000, 1));
    EXPECT_EQ(m_mode.m_repeatingNpcSounds.size(), 32u);
    m_mode.m_repeatingNpcSounds.clear();
    // One name climbs out with "..", one starts at the root and one names a drive. None of them
    // may enter the list.
    for (const char* name : {"..\\..\\secret.wav", "/etc/x.wav", "c:\\x.wav"}) {
        Dispatch(Sound(name, 1, 1000, 1));
        Dispatch(Sound(name, 0, 0, 1));
    }
    EXPECT_TRUE(m_mode.m_repeatingNpcSounds.empty());
}

TEST_F(NpcSoundTest, ServerMusicNeedsTheMusicSwitchAndGivesWayToTheMapsMusicWhenItEnds) {
    CSoundMgr& sound = *CSoundMgr::GetInstance();
    // With music off the packet is ignored altogether: no override is noted and no name is kept.
    sound.SetBgmOn(false);
    Dispatch(NpcPkt(0x07FE).Field("05", 24).Bytes());
    EXPECT_FALSE(sound.IsBgmOverride());
    EXPECT_EQ(sound.GetCurrentBgmName(), "");

    sound.SetBgmOn(true);
    // Gives the manager a map track to go back to when the server's music is over.
    sound.PlayBgmByName("bgm\\map.mp3");
    // The packet holds a bare name, and "05" becomes "bgm\05.mp3".
    Dispatch(NpcPkt(0x07FE).Field("05", 24).Bytes());
    EXPECT_TRUE(sound.IsBgmOverride());
    EXPECT_EQ(sound.GetCurrentBgmName(), "bgm\\05.mp3");

    // While the track plays the frame leaves it alone.
    m_mode.RunNpcSoundsAndMusic(m_clock.TimeGetTime());
    EXPECT_EQ(sound.GetCurrentBgmName(), "bgm\\05.mp3");

    // Played to its end (its one pass): the map's own music returns.
    std::vector<int16_t> out(4096 * static_cast<size_t>(m_mixer.OutputChannels()));
    // Mixing is what moves the stream forward. The loop ends as soon as the music is finished, and
    // the limit of four passes keeps a track that does not end from hanging the test.
    for (int pass = 0; pass < 4 && !sound.IsBgmFinished(); ++pass) m_mixer.Mix(out.data(), 4096);
    ASSERT_TRUE(sound.IsBgmFinished());
    // The per-frame call is where the mode notices the end, drops the override and starts the
    // map's track again.
    m_mode.RunNpcSoundsAndMusic(m_clock.TimeGetTime());
    EXPECT_FALSE(sound.IsBgmOverride());
    EXPECT_EQ(sound.GetCurrentBgmName(), "bgm\\map.mp3");
}

}  // namespace
