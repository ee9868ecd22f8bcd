/*
 * Feeds hand-built server packets about items to a game mode and checks what they leave behind in
 * the client state, chat, windows and player effects. A packet normally travels from the fake peer
 * through the connection and the mode's dispatch table to its handler; cut packets go straight to
 * the handler with a shortened length. The client state, message texts, item descriptions and
 * window manager are process-wide, so the fixture sets them up before a test and puts them back
 * afterwards. Chat output is drained after the steps that print, so an expectation sees just the
 * lines produced since the previous drain. A second fixture loads a map first, for results that
 * need the player's actor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "net/CMorConnection.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIListBox.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/item/UIItemRepairWnd.h"
#include "ui/windows/item/UIMakeTargetListWnd.h"
#include "ui/windows/item/UIWeaponRefineWnd.h"

namespace {

using ItemAnswerBytes = std::vector<uint8_t>;

using ItemAnswerWriter = testkit::TestPacketWriter;

using IAns = ItemAnswerWriter;

// The chat window as the window manager feeds it: "show" for the shown
// notice, "1|text|colour|kind" for a line and "19|text|colour|kind" for a
// line of the second list.
class ItemAnswersChatWnd : public UIWindow {
public:
    // The shown notice is recorded by the first test and then leaves through the second, which
    // lets nothing but the two line messages go on. The text is copied into the event string
    // during the call, so the sender's buffer need not outlive it. Colours are written in hex
    // without padding: 0x0000ff becomes "ff" and 0xffff00 becomes "ffff00".
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        if (message == UINewChatWnd::kMsgShown) events.emplace_back("show");
        if (message != UINewChatWnd::kMsgAddLine && message != UINewChatWnd::kMsgAddSecondLine) return 0;
        std::ostringstream line;
        line << (message == UINewChatWnd::kMsgAddLine ? "1|" : "19|") << reinterpret_cast<const char*>(a1)
             << '|' << std::hex << a2 << std::dec << '|' << a3;
        events.push_back(line.str());
        return 0;
    }

    std::vector<std::string> events;
};

using ItemAnswersRecordingWnd = packethandlertest::MessageRecordingWnd;

// Text i reads "M<i>"; the texts that take values carry their conversions.
std::string ItemAnswersMessageTable() {
    // The entries carry no id of their own, so a text is found by its position and the loop has to
    // write one for each id up to kMsgStringCount, in order. Leaving one out would shift the texts
    // after it.
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        // These ids get conversions so that the values passed by the handlers become visible in
        // the chat line: text 1609 is stored as "M1609 %s %d" and prints as "M1609 Herb 3". An id
        // missing here would print its bare number and hide a wrong name or amount.
        switch (id) {
            case 1609:
            case 1256:
            case 1270:
                text += " %s %d";
                break;
            case 1257:
            case 1258:
            case 911:
            case 912:
                text += " %s";
                break;
            default:
                break;
        }
        table += text + "#\r\n";
    }
    return table;
}

// Keep both user ids below 256 and different from each other: the use-answer test tells the
// player's own packets from others by the lowest byte of the id alone.
constexpr int32_t kItemAnswersOwnAid = 9;
constexpr int32_t kIaOtherAid = 77;

// The inventory of every test: a stack of herbs (index 2), a blade (3), an
// unidentified cap (4) and three cards (5).
constexpr int32_t kIaHerbIndex = 2;
constexpr int32_t kIaBladeIndex = 3;
constexpr int32_t kIaCapIndex = 4;
constexpr int32_t kIaCardIndex = 5;
// The herb's id has to stay above 600, because the on-map tests expect its use to show an effect
// while the use of item 501 shows none.
constexpr int32_t kIaHerbId = 7501;
constexpr int32_t kIaBladeId = 7601;
constexpr int32_t kIaCapId = 7701;
constexpr int32_t kIaCardId = 7801;
constexpr int32_t kIaMapItemId = 607;
// Stored in the blade's item description. The swap set takes its view id from there, whereas a
// wear answer brings the view id in the packet.
constexpr int32_t kIaBladeClassNum = 13;
// Equipment places: the right hand (slot 1), the upper head (slot 8) and the
// costume upper head (costume slot 8).
constexpr uint32_t kIaRightHand = 2;
// For ordinary places the slot is the number of the location bit: 2 is bit 1 and gives slot 1, 256
// is bit 8 and gives slot 8. Costume places do not follow this, as 1024 is bit 10 yet belongs to
// costume slot 8.
constexpr uint32_t kIaUpperHead = 256;
constexpr uint32_t kIaCostumeUpperHead = 1024;
constexpr int32_t kIaRightHandSlot = 1;
constexpr int32_t kIaUpperHeadSlot = 8;

// Fields not set here keep the defaults of ITEM_RECORD. The tests rely on location, view id and
// cards starting at 0, which is why an untouched herb stack reads "2:7501:10:0:1:0" in Picture.
ITEM_RECORD ItemAnswersItem(int32_t index, int32_t id, int32_t type, int32_t count, uint8_t identified) {
    ITEM_RECORD item;
    item.m_index = index;
    item.SetItemId(id);
    item.m_type = type;
    item.m_count = count;
    item.m_identified = identified;
    return item;
}

// A game mode without a map on a fake connection: packets go through the
// connection, the game's dispatch table and the process-wide window manager,
// whose chat window is a recording one.
class ItemAnswersTest : public gamemodetest::GameModeFixture {
protected:
    ItemAnswersTest() {
        // The peer is queued before Connect so that the connection made on the next line ends at
        // m_peer, through which Dispatch delivers its bytes.
        m_peer = m_sockets.QueuePeer();
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        WriteDataFile("msgStringTable.txt", ItemAnswersMessageTable());
        LoadMsgStringTable();
        // Drops chat lines still waiting in the window manager before the recording window is
        // attached, so leftovers from earlier work cannot show up in a test's first TakeLines.
        g_windowMgr.TakePendingChatLines();
        m_chat = new ItemAnswersChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        State().m_aid = kItemAnswersOwnAid;
        // Dealt items go back to the inventory (the login mode may have switched it off).
        m_savedDealReturn = g_bDealReturnEnabled;
        g_bDealReturnEnabled = 1;
        NameItem(kIaHerbId, "Herb", "Herb");
        NameItem(kIaBladeId, "Blade", "Weapon");
        NameItem(kIaCapId, "Cap", "Hat");
        NameItem(kIaCardId, "Ant Card", "Card");
        NameItem(kIaMapItemId, "Map Leaf", "Leaf");
        GetItemDescForUpdate(kIaBladeId).classNum = kIaBladeClassNum;
        // The client state outlives a single test, so it is emptied before the four starting items
        // are added. Picture would otherwise show items from elsewhere too.
        ResetItems();
        State().AddItem(ItemAnswersItem(kIaHerbIndex, kIaHerbId, 0, 10, 1), false);
        State().AddItem(ItemAnswersItem(kIaBladeIndex, kIaBladeId, 4, 1, 1), false);
        // The cap is the one unidentified item. Chat lines about it therefore use its second name,
        // "Hat", until an identify answer sets the flag.
        State().AddItem(ItemAnswersItem(kIaCapIndex, kIaCapId, 5, 1, 0), false);
        State().AddItem(ItemAnswersItem(kIaCardIndex, kIaCardId, 6, 3, 1), false);
    }
    // Undoes the changes to process-wide state, since the next test in the process would inherit
    // them. The members are still alive while this body runs, and a derived fixture's destructor
    // has already finished by then, so the map is left before the items are cleared.
    ~ItemAnswersTest() override {
        ResetItems();
        g_bDealReturnEnabled = m_savedDealReturn;
        for (const int32_t id : {kIaHerbId, kIaBladeId, kIaCapId, kIaCardId, kIaMapItemId})
            NameItem(id, "", "");
        GetItemDescForUpdate(kIaBladeId).classNum = 0;
        // Overwriting the file is not enough, because the texts already read stay in memory until
        // the table is loaded again.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        CClientState& state = State();
        state.m_aid = 0;
        state.m_equipViewSwitch = 0;
        state.m_secondDisplaySwitch = 0;
        state.m_homunAutoFeeding = 0;
        state.m_petInfo.m_autoFeeding = 0;
        // Here -1 stands for no egg, while the pet record on the next line uses 0 for the same
        // thing.
        state.m_petInfo.m_secondId = -1;
        g_petRecord.eggItemIndex = 0;
    }

    // Writes into the shared item description, so a name set here is seen by the handlers and
    // windows of the whole process until the fixture's destructor blanks it.
    static void NameItem(int32_t id, const std::string& name, const std::string& unidentifiedName) {
        ITEM_DESC& desc = GetItemDescForUpdate(id);
        desc.identifiedDisplayName = name;
        desc.unidentifiedDisplayName = unidentifiedName;
    }

    // A worn item is no longer in the inventory, and dealt and swap items have stores of their
    // own, so each store is cleared separately. Table-driven tests also call this between rows to
    // make the rows independent.
    static void ResetItems() {
        CClientState& state = State();
        state.ClearInventoryAndEquipment();
        state.ClearCostumeEquipItems();
        state.ClearSwapEquipItems();
        state.ClearSwapCostumeItems();
        state.ClearDealItems();
    }

    // Takes the full route of a received packet, so it suits packets whose size is right.
    // CallHandler passes the connection by and is the way to present a length that does not fit
    // the packet.
    void Dispatch(const ItemAnswerBytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // Calls the table's handler of the packet's id with `length`, which may
    // differ from the bytes' size only downwards.
    void CallHandler(const ItemAnswerBytes& packet, int32_t length) {
        packethandlertest::CallPacketHandler(m_mode, packet, length);
    }

    // Moving from a vector leaves its contents unspecified, so the explicit clear is what
    // guarantees that the next events start from an empty list. Calling this without using the
    // result is how tests discard output they do not check.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> events = std::move(m_chat->events);
        m_chat->events.clear();
        return events;
    }

    // The inventory as "index:id:count:location:identified:view" entries,
    // then the worn items as "slot=index", the costume ones as "cslot=index"
    // and the swap set as "sslot=index" / "scslot=index".
    static std::string Picture() {
        // The tests compare this text as a whole, trailing space included. With just a blade in
        // hand it is "1=3 ": the blade has left the inventory part and appears as slot 1 holding
        // index 3. A swap entry does not remove the item, so the blade then shows up in both
        // parts.
        const CClientState& state = State();
        std::ostringstream out;
        for (int32_t n = 0; n < state.GetItemCount(); ++n) {
            const ITEM_RECORD item = state.GetItemByOrder(n);
            // The identified flag is a byte and would be streamed as a character, so it is widened
            // to int to print as a digit.
            out << item.m_index << ':' << item.m_idText << ':' << item.m_count << ':' << item.m_location
                << ':' << int{item.m_identified} << ':' << item.m_viewId << ' ';
        }
        for (int32_t slot = 0; slot < CClientState::kEquipSlotCount; ++slot) {
            // Index 0 marks an empty slot in the four equipment stores, so test items must have
            // indexes from 1 up to be visible here.
            if (state.GetEquipItem(slot).m_index != 0)
                out << slot << '=' << state.GetEquipItem(slot).m_index << ' ';
            if (state.GetCostumeEquipItem(slot).m_index != 0)
                out << 'c' << slot << '=' << state.GetCostumeEquipItem(slot).m_index << ' ';
            if (state.GetSwapEquipItem(static_cast<uint32_t>(slot)).m_index != 0)
                out << 's' << slot << '=' << state.GetSwapEquipItem(static_cast<uint32_t>(slot)).m_index
                    << ' ';
            if (state.GetSwapCostumeItem(static_cast<uint32_t>(slot)).m_index != 0)
                out << "sc" << slot << '=' << state.GetSwapCostumeItem(static_cast<uint32_t>(slot)).m_index
                    << ' ';
        }
        return out.str();
    }

    // Returns -1 for an item that is gone, which keeps it apart from a stack that is still held
    // with a count of 0.
    static int32_t CountOf(int32_t index) {
        return State().HasItemIndex(index) ? State().GetItemByIndex(index).m_count : -1;
    }

    // Wears the blade in the right hand (and drops its chat line).
    void WearBlade() {
        // Works on a copy whose location is filled in before it is handed over, because the
        // location decides the slot: 2 leads to slot 1. No packet is involved, so the request
        // times that the answer tests check stay untouched.
        ITEM_RECORD blade = State().GetItemByIndex(kIaBladeIndex);
        blade.m_location = kIaRightHand;
        State().OnItemEquipped(blade);
        TakeLines();
    }

    static CClientState& State() { return GetClientState(); }

    testkit::FakeSocketFactory m_sockets;
    // Declared after the socket factory whose address it holds and before the mode. Members are
    // destroyed in reverse order, so the mode goes first, then these services, then the factory.
    // The code page is carried over from the services in force so that text handling does not
    // change.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
    ItemAnswersChatWnd* m_chat = nullptr;  // owned by the window manager
    int32_t m_savedDealReturn = 1;
};

// The untouched inventory of the fixture.
constexpr const char* kItemAnswersStart = "2:7501:10:0:1:0 3:7601:1:0:1:0 4:7701:1:0:0:0 5:7801:3:0:1:0 ";

// ---- Use answers ----

struct ItemAnswersUseCase {
    const char* name;
    ItemAnswerBytes packet;
    // The stack expected after this row, with the earlier rows already applied.
    int32_t herbCount;  // -1: no longer in the inventory
};

// These packets carry the count that remains, not the amount used. The rows build on one another:
// the stack goes from 10 to 7, 6 and 4 and finally disappears when 0 remain. Rows that must change
// nothing therefore repeat the count of the row before, and reordering the table would break it.
TEST_F(ItemAnswersTest, UseAnswersLowerTheUsedStackAndClearTheWaitFlag) {
    const std::vector<ItemAnswersUseCase> cases = {
        {"used, 7 left", IAns(0x00A8).U16(kIaHerbIndex).U16(7).U8(1).Bytes(), 7},
        {"used, 6 left", IAns(0x00A8).U16(kIaHerbIndex).U16(6).U8(1).Bytes(), 6},
        {"failed", IAns(0x00A8).U16(kIaHerbIndex).U16(0).U8(0).Bytes(), 6},
        {"index not in the inventory", IAns(0x00A8).U16(40).U16(0).U8(1).Bytes(), 6},
        {"more left than held changes nothing", IAns(0x00A8).U16(kIaHerbIndex).U16(9).U8(1).Bytes(), 6},
        {"another player's use",
         IAns(0x01C8).U16(kIaHerbIndex).U32(kIaHerbId).U32(kIaOtherAid).U16(1).U8(1).Bytes(), 6},
        {"own use with the user id",
         IAns(0x01C8).U16(kIaHerbIndex).U32(kIaHerbId).U32(kItemAnswersOwnAid).U16(4).U8(1).Bytes(), 4},
        {"own failed use with the user id",
         IAns(0x01C8).U16(kIaHerbIndex).U32(kIaHerbId).U32(kItemAnswersOwnAid).U16(0).U8(0).Bytes(), 4},
        {"last one used", IAns(0x00A8).U16(kIaHerbIndex).U16(0).U8(1).Bytes(), -1},
    };
    for (const ItemAnswersUseCase& row : cases) {
        // Raised again for each row, so a 0 afterwards proves that this very packet cleared it.
        m_mode.m_requestWait = 1;
        Dispatch(row.packet);
        EXPECT_EQ(CountOf(kIaHerbIndex), row.herbCount) << row.name;
        // Packet ids are stored low byte first, so 0xA8 in byte 0 means the short form, which is
        // about the player. In the long form the id takes bytes 0 and 1, the index 2 and 3 and the
        // item id 4 to 7, so byte 8 is the low byte of the user id: 9 for the player, 77 for the
        // other one.
        const bool ownAnswer = row.packet[0] == 0xA8 || row.packet[8] == kItemAnswersOwnAid;
        EXPECT_EQ(m_mode.m_requestWait, ownAnswer ? 0 : 1) << row.name;
        EXPECT_TRUE(TakeLines().empty()) << row.name;
    }
}

TEST_F(ItemAnswersTest, UsingTheMapItemClearsTheMapValueOnlyForThePlayer) {
    State().AddItem(ItemAnswersItem(8, kIaMapItemId, 2, 2, 1), false);
    // Set to a non-zero value so that clearing it can be seen. The other player's packet comes
    // first, because after the own one the value would be 0 whatever the handler did.
    m_mode.m_item607MapValue = 1;
    Dispatch(IAns(0x01C8).U16(8).U32(kIaMapItemId).U32(kIaOtherAid).U16(1).U8(1).Bytes());
    EXPECT_EQ(m_mode.m_item607MapValue, 1);
    Dispatch(IAns(0x01C8).U16(8).U32(kIaMapItemId).U32(kItemAnswersOwnAid).U16(1).U8(1).Bytes());
    EXPECT_EQ(m_mode.m_item607MapValue, 0);
    EXPECT_EQ(CountOf(8), 1);
}

// Unlike the use answers, this packet carries the amount to take away: 10 herbs less 3 leave 7,
// and the 3 appears in the chat line.
TEST_F(ItemAnswersTest, CountLoweredPrintsTheNameAndAmount) {
    m_mode.m_requestWait = 1;
    Dispatch(IAns(0x00AF).U16(kIaHerbIndex).U16(3).Bytes());
    EXPECT_EQ(CountOf(kIaHerbIndex), 7);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M1609 Herb 3|ffff00|5"});
    EXPECT_EQ(m_mode.m_requestWait, 0);

    // A missing index and a count that does not go down print nothing.
    Dispatch(IAns(0x00AF).U16(40).U16(3).Bytes());
    Dispatch(IAns(0x00AF).U16(kIaHerbIndex).U16(0).Bytes());
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(CountOf(kIaHerbIndex), 7);
}

TEST_F(ItemAnswersTest, CountLoweredReturnsThePendingDealFirst) {
    // Two herbs lie in the deal window; the server takes nine of the ten.
    State().RemoveItem(kIaHerbIndex, 2);
    // The inventory now holds 8 herbs, too few for the 9 being taken. The dealt 2 have to be put
    // back first, giving 10, and 10 less 9 leaves the 1 expected below. This needs
    // g_bDealReturnEnabled, which the fixture switches on.
    State().m_dealItems[0] = ItemAnswersItem(kIaHerbIndex, kIaHerbId, 0, 2, 1);
    m_mode.m_dealPending = 1;
    Dispatch(IAns(0x00AF).U16(kIaHerbIndex).U16(9).Bytes());
    EXPECT_EQ(m_mode.m_dealPending, 0);
    EXPECT_EQ(CountOf(kIaHerbIndex), 1);
    EXPECT_EQ(State().GetDealItem(0).m_count, 0);
}

// ---- Identification, cards, refining ----

TEST_F(ItemAnswersTest, IdentifyAnswers) {
    // In this packet 0 means success and 1 means failure, the reverse of the use answer. The
    // failure is sent first, while the cap is still unidentified, so that a flag set by mistake
    // would show.
    Dispatch(IAns(0x0179).U16(kIaCapIndex).U8(1).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M492|ff|0"});
    EXPECT_EQ(State().GetItemByIndex(kIaCapIndex).m_identified, 0);

    Dispatch(IAns(0x0179).U16(kIaCapIndex).U8(0).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M491|ffff00|0"});
    EXPECT_EQ(State().GetItemByIndex(kIaCapIndex).m_identified, 1);

    // An index that is not held adds no item.
    Dispatch(IAns(0x0179).U16(40).U8(0).Bytes());
    // The success text is printed even though the index is not held; what must not happen is that
    // an item is created under index 40.
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M491|ffff00|0"});
    EXPECT_EQ(State().GetItemCount(), 4);
    EXPECT_FALSE(State().HasItemIndex(40));
}

TEST_F(ItemAnswersTest, CardInsertionFillsTheFirstFreeSlot) {
    // The record is a copy, so the edited cards take effect only through SetItem. The first card
    // slot is filled in advance to show that insertion looks for the first slot holding 0 and does
    // not overwrite slot 0.
    ITEM_RECORD blade = State().GetItemByIndex(kIaBladeIndex);
    blade.m_cards[0] = 4001;
    State().SetItem(blade, false);
    Dispatch(IAns(0x017D).U16(kIaBladeIndex).U16(kIaCardIndex).U8(0).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M493|ffff00|0"});
    const ITEM_RECORD carded = State().GetItemByIndex(kIaBladeIndex);
    EXPECT_EQ(carded.m_cards[0], 4001);
    EXPECT_EQ(carded.m_cards[1], kIaCardId);
    EXPECT_EQ(carded.m_cards[2], 0);
    EXPECT_EQ(CountOf(kIaCardIndex), 2);

    // All four slots taken: the card is used up, the blade stays as it was.
    blade = State().GetItemByIndex(kIaBladeIndex);
    // Slots 0 and 1 already hold 4001 and the inserted 7801, so these two fill the last free ones.
    // The card stack still drops from 2 to 1 with the next answer.
    blade.m_cards[2] = 4002;
    blade.m_cards[3] = 4003;
    State().SetItem(blade, false);
    Dispatch(IAns(0x017D).U16(kIaBladeIndex).U16(kIaCardIndex).U8(0).Bytes());
    TakeLines();
    EXPECT_EQ(State().GetItemByIndex(kIaBladeIndex).m_cards[3], 4003);
    EXPECT_EQ(CountOf(kIaCardIndex), 1);

    // A failed insertion costs no card: the count stays at 1.
    Dispatch(IAns(0x017D).U16(kIaBladeIndex).U16(kIaCardIndex).U8(1).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M494|ff|0"});
    EXPECT_EQ(CountOf(kIaCardIndex), 1);
}

TEST_F(ItemAnswersTest, RefineAnswerStoresTheLevelAndTellsTheOutcome) {
    struct RefineCase {
        int32_t result;
        std::vector<std::string> lines;
    };
    // The level sent is the result plus 4, so the rows store 4, 5, 6 and 7 and a level left over
    // from an earlier row cannot pass. Result 3 prints nothing and still stores its level.
    const std::vector<RefineCase> cases = {
        {0, {"1|M498|ffff00|0"}}, {1, {"1|M499|ffff00|0"}}, {2, {"1|M1537|ffff00|0"}}, {3, {}}};
    for (const RefineCase& row : cases) {
        Dispatch(IAns(0x0188)
                     .U16(static_cast<uint32_t>(row.result))
                     .U16(kIaBladeIndex)
                     .U16(row.result + 4)
                     .Bytes());
        EXPECT_EQ(TakeLines(), row.lines) << row.result;
        EXPECT_EQ(State().GetItemByIndex(kIaBladeIndex).m_refine, row.result + 4) << row.result;
    }
    // With the refining window open the window tells the outcome.
    auto* refining = new ItemAnswersRecordingWnd();
    // An open window 295 silences the chat line for result 0, but the new level is stored as
    // before.
    g_windowMgr.RegisterWindow(295, refining);
    g_windowMgr.AddWindow(refining);
    Dispatch(IAns(0x0188).U16(0).U16(kIaBladeIndex).U16(9).Bytes());
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(State().GetItemByIndex(kIaBladeIndex).m_refine, 9);
}

TEST_F(ItemAnswersTest, UpgradeAndAmmunitionTexts) {
    // The upgrade texts name the item by the id in the packet, here the blade, and result 4 prints
    // nothing. For the ammunition answers, values 0 to 2 bring the chat window up before the line,
    // value 3 prints without doing so, and 4 is ignored.
    const std::vector<std::pair<ItemAnswerBytes, std::vector<std::string>>> cases = {
        {IAns(0x0223).U32(0).U32(kIaBladeId).Bytes(), {"1|M911 Blade|ffff00|0"}},
        {IAns(0x0223).U32(1).U32(kIaBladeId).Bytes(), {"1|M912 Blade|cdcd00|0"}},
        {IAns(0x0223).U32(4).U32(kIaBladeId).Bytes(), {}},
        {IAns(0x013B).U16(0).Bytes(), {"show", "1|M242|ff|0"}},
        {IAns(0x013B).U16(1).Bytes(), {"show", "1|M243|ffff64|0"}},
        {IAns(0x013B).U16(2).Bytes(), {"show", "1|M244|ffff64|0"}},
        {IAns(0x013B).U16(3).Bytes(), {"1|M245|ffff64|0"}},
        {IAns(0x013B).U16(4).Bytes(), {}},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        Dispatch(cases[n].first);
        EXPECT_EQ(TakeLines(), cases[n].second) << n;
    }
}

TEST_F(ItemAnswersTest, RefinableListFillsTheRefineWindow) {
    auto* refine = new ItemAnswersRecordingWnd();
    g_windowMgr.RegisterWindow(111, refine);
    g_windowMgr.AddWindow(refine);
    Dispatch(IAns(0x0221)
                 .Var()
                 .U16(kIaBladeIndex)
                 .U32(kIaBladeId)
                 .Zeros(17)
                 .U16(kIaCapIndex)
                 .U32(kIaCapId)
                 .Zeros(17)
                 .U8(1)
                 .Bytes());
    // A record takes 23 bytes: 2 for the index, 4 for the item id and 17 more. The packet holds
    // two whole records and one stray byte, so two messages are expected, each with the item id
    // followed by the index.
    EXPECT_EQ(refine->messages, (std::vector<std::string>{"31:7601:3", "31:7701:4"}));
}

// ---- Removals, rental items, switches ----

TEST_F(ItemAnswersTest, RemovalReturnsTheDealFirstAndMarksTheChange) {
    State().RemoveItem(kIaHerbIndex, 2);
    State().m_dealItems[0] = ItemAnswersItem(kIaHerbIndex, kIaHerbId, 0, 2, 1);
    m_mode.m_dealPending = 1;
    // Given a non-zero value so that its reset to 0 can be seen. The counts work as in the
    // lowered-count test: 8 held plus 2 returned from the deal, less 9, leaves 1.
    m_mode.m_itemRemovalValue = 5;
    Dispatch(IAns(0x07FA).U16(0).U16(kIaHerbIndex).U16(9).Bytes());
    EXPECT_EQ(CountOf(kIaHerbIndex), 1);
    EXPECT_EQ(m_mode.m_dealPending, 0);
    EXPECT_EQ(m_mode.m_itemRemovalValue, 0);
    EXPECT_EQ(m_mode.m_itemStateChanged, 1);
}

TEST_F(ItemAnswersTest, RemovingThePetEggPutsThePetAway) {
    State().AddItem(ItemAnswersItem(12, 9001, 7, 1, 1), false);
    // The inventory list noted the egg of the pet that is out.
    g_petRecord.eggItemIndex = 12;
    // The egg's index is kept in two places, here and in the pet record, and removing the egg has
    // to reset both. The herb is removed first to show that another item's removal leaves the pet
    // alone.
    State().m_petInfo.m_secondId = 12;
    Dispatch(IAns(0x07FA).U16(0).U16(kIaHerbIndex).U16(1).Bytes());
    EXPECT_EQ(State().m_petInfo.m_secondId, 12);
    EXPECT_EQ(g_petRecord.eggItemIndex, 12);
    Dispatch(IAns(0x07FA).U16(0).U16(12).U16(1).Bytes());
    EXPECT_EQ(State().m_petInfo.m_secondId, -1);
    EXPECT_EQ(g_petRecord.eggItemIndex, 0);
    EXPECT_FALSE(State().HasItemIndex(12));
}

TEST_F(ItemAnswersTest, RentalTexts) {
    // Values below 60 are printed as they are with text 1270. From 60 on, text 1256 gets the value
    // divided by 60 and rounded down, so 60 gives 1 and 150 gives 2. Exactly 60 adds text 1257 as
    // well. A text goes to both chat lists, but the window is shown once per packet.
    Dispatch(IAns(0x0298).U32(kIaHerbId).U32(59).Bytes());
    EXPECT_EQ(TakeLines(),
              (std::vector<std::string>{"show", "1|M1270 Herb 59|ffff|0", "19|M1270 Herb 59|ffff|0"}));
    Dispatch(IAns(0x0298).U32(kIaHerbId).U32(60).Bytes());
    EXPECT_EQ(TakeLines(),
              (std::vector<std::string>{"show", "1|M1256 Herb 1|ffff|0", "19|M1256 Herb 1|ffff|0",
                                        "1|M1257 Herb|ffff|0", "19|M1257 Herb|ffff|0"}));
    Dispatch(IAns(0x0298).U32(kIaHerbId).U32(150).Bytes());
    EXPECT_EQ(TakeLines(),
              (std::vector<std::string>{"show", "1|M1256 Herb 2|ffff|0", "19|M1256 Herb 2|ffff|0"}));

    Dispatch(IAns(0x0299).U16(kIaHerbIndex).U32(kIaHerbId).Bytes());
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "1|M1258 Herb|ffff|0", "19|M1258 Herb|ffff|0"}));
    // The end of a rental takes one piece from the stack, so 9 of the 10 herbs remain.
    EXPECT_EQ(CountOf(kIaHerbIndex), 9);
}

TEST_F(ItemAnswersTest, SwitchesAreStoredAndAnnounced) {
    struct SwitchCase {
        ItemAnswerBytes packet;
        std::vector<std::string> lines;
    };
    // The first word of 0x02D9 selects the switch and the second is its value. The rows build on
    // one another: the first turns the equipment view on and the second turns it off again, so 0
    // is expected at the end. The value 5 for switch 3 ends up stored as 1, and switch 4 is
    // unknown and stays silent.
    const std::vector<SwitchCase> cases = {
        {IAns(0x02DA).U8(1).Bytes(), {"1|M1359|64ffff|0"}},
        {IAns(0x02D9).U32(0).U32(0).Bytes(), {"1|M1358|64ffff|0"}},
        {IAns(0x02D9).U32(1).U32(1).Bytes(), {"1|M2979|64ffff|0"}},
        {IAns(0x02D9).U32(2).U32(1).Bytes(), {"1|M2579|64ffff|0"}},
        {IAns(0x02D9).U32(3).U32(5).Bytes(), {"1|M3282|64ffff|0"}},
        {IAns(0x02D9).U32(4).U32(1).Bytes(), {}},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        Dispatch(cases[n].packet);
        EXPECT_EQ(TakeLines(), cases[n].lines) << n;
    }
    EXPECT_EQ(State().m_equipViewSwitch, 0);
    EXPECT_EQ(State().m_secondDisplaySwitch, 1);
    EXPECT_EQ(State().m_petInfo.m_autoFeeding, 1);
    EXPECT_EQ(State().m_homunAutoFeeding, 1);
    Dispatch(IAns(0x02D9).U32(2).U32(0).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M2580|64ffff|0"});
    EXPECT_EQ(State().m_petInfo.m_autoFeeding, 0);
}

// ---- Wear and take-off answers ----

struct ItemAnswersWearCase {
    const char* name;
    ItemAnswerBytes packet;
    bool worn;
    std::vector<std::string> lines;
};

// 0x0999 carries the location in 32 bits and is 11 bytes long; the other two ids use 16 bits and 9
// bytes. The view id 11 differs from the blade's class number 13, which shows that the worn item
// takes its view from the packet.
ItemAnswerBytes ItemAnswersWearPacket(uint16_t id, uint32_t result) {
    if (id == 0x0999) return IAns(id).U16(kIaBladeIndex).U32(kIaRightHand).U16(11).U8(result).Bytes();
    return IAns(id).U16(kIaBladeIndex).U16(kIaRightHand).U16(11).U8(result).Bytes();
}

TEST_F(ItemAnswersTest, WearAnswerResultCodes) {
    const std::vector<std::string> worn = {"1|BladeM170|c8ff00|6"};
    // The same result code means different things by packet id: 1 wears the item for 0x00AA but is
    // a refusal for 0x08D0 and 0x0999, where 0 wears it. Code 2 prints the failure text for 0x00AA
    // and 0x0999 and does nothing for 0x08D0.
    const std::vector<ItemAnswersWearCase> cases = {
        {"00AA 1 wears", ItemAnswersWearPacket(0x00AA, 1), true, worn},
        {"00AA 0 fails", ItemAnswersWearPacket(0x00AA, 0), false, {"1|M372|ff|6"}},
        {"00AA 2 fails", ItemAnswersWearPacket(0x00AA, 2), false, {"1|M372|ff|6"}},
        {"00AA 3 nothing", ItemAnswersWearPacket(0x00AA, 3), false, {}},
        {"08D0 0 wears", ItemAnswersWearPacket(0x08D0, 0), true, worn},
        {"08D0 1 refused", ItemAnswersWearPacket(0x08D0, 1), false, {"1|M1953|ff|6"}},
        {"08D0 2 nothing", ItemAnswersWearPacket(0x08D0, 2), false, {}},
        {"0999 0 wears", ItemAnswersWearPacket(0x0999, 0), true, worn},
        {"0999 1 refused", ItemAnswersWearPacket(0x0999, 1), false, {"1|M1953|ff|6"}},
        {"0999 2 fails", ItemAnswersWearPacket(0x0999, 2), false, {"1|M372|ff|6"}},
        {"0999 3 nothing", ItemAnswersWearPacket(0x0999, 3), false, {}},
    };
    for (const ItemAnswersWearCase& row : cases) {
        ResetItems();
        State().AddItem(ItemAnswersItem(kIaBladeIndex, kIaBladeId, 4, 1, 1), false);
        m_mode.m_equipRequestTime = 0;
        const uint32_t before = platform::GetClock().TimeGetTime();
        Dispatch(row.packet);
        const uint32_t after = platform::GetClock().TimeGetTime();
        EXPECT_EQ(TakeLines(), row.lines) << row.name;
        EXPECT_EQ(Picture(), row.worn ? "1=3 " : "3:7601:1:0:1:0 ") << row.name;
        if (row.worn) {
            EXPECT_EQ(State().GetEquipItem(kIaRightHandSlot).m_location, static_cast<int32_t>(kIaRightHand))
                << row.name;
            EXPECT_EQ(State().GetEquipItem(kIaRightHandSlot).m_viewId, 11) << row.name;
        }
        // The handler stores the current time less 2000, so adding 2000 must land between the two
        // clock readings taken around the dispatch. This is checked for refused and silent answers
        // too, since they also end the pending request.
        EXPECT_GE(m_mode.m_equipRequestTime + 2000, before) << row.name;
        EXPECT_LE(m_mode.m_equipRequestTime + 2000, after) << row.name;
    }
}

TEST_F(ItemAnswersTest, TakeOffAnswerResultCodes) {
    struct TakeOffCase {
        const char* name;
        ItemAnswerBytes packet;
        bool takenOff;
        std::vector<std::string> lines;
    };
    const std::vector<std::string> takenOff = {"1|BladeM171|ff|6"};
    // 0x00AC succeeds with 1 and says nothing on failure; 0x08D1 and 0x099A succeed with 0 and
    // print the refusal text for 1. A success code with location 0 names no slot, so the blade
    // stays on and no line appears.
    const std::vector<TakeOffCase> cases = {
        {"00AC success", IAns(0x00AC).U16(kIaBladeIndex).U16(kIaRightHand).U8(1).Bytes(), true, takenOff},
        {"00AC failure", IAns(0x00AC).U16(kIaBladeIndex).U16(kIaRightHand).U8(0).Bytes(), false, {}},
        {"00AC location 0", IAns(0x00AC).U16(kIaBladeIndex).U16(0).U8(1).Bytes(), false, {}},
        {"08D1 0 takes off", IAns(0x08D1).U16(kIaBladeIndex).U16(kIaRightHand).U8(0).Bytes(), true, takenOff},
        {"08D1 1 refused",
         IAns(0x08D1).U16(kIaBladeIndex).U16(kIaRightHand).U8(1).Bytes(),
         false,
         {"1|M1953|ff|6"}},
        {"08D1 2 nothing", IAns(0x08D1).U16(kIaBladeIndex).U16(kIaRightHand).U8(2).Bytes(), false, {}},
        {"099A 0 takes off", IAns(0x099A).U16(kIaBladeIndex).U32(kIaRightHand).U8(0).Bytes(), true, takenOff},
        {"099A 0 at location 0", IAns(0x099A).U16(kIaBladeIndex).U32(0).U8(0).Bytes(), false, {}},
        {"099A 1 refused",
         IAns(0x099A).U16(kIaBladeIndex).U32(kIaRightHand).U8(1).Bytes(),
         false,
         {"1|M1953|ff|6"}},
    };
    for (const TakeOffCase& row : cases) {
        ResetItems();
        State().AddItem(ItemAnswersItem(kIaBladeIndex, kIaBladeId, 4, 1, 1), false);
        WearBlade();
        m_mode.m_takeOffRequestTime = 0;
        Dispatch(row.packet);
        EXPECT_EQ(TakeLines(), row.lines) << row.name;
        EXPECT_EQ(Picture(), row.takenOff ? "3:7601:1:0:1:0 " : "1=3 ") << row.name;
        // The time was set to 0 before the dispatch, so this shows that it is written for failed
        // and silent answers as well.
        EXPECT_NE(m_mode.m_takeOffRequestTime, 0u) << row.name;
    }
}

TEST_F(ItemAnswersTest, CostumeWornAndTakenOffInTheCostumeSlots) {
    // The costume place must fill costume slot 8 and leave ordinary slot 8 free. The cap is
    // unidentified, hence "Hat" in the line.
    Dispatch(IAns(0x00AA).U16(kIaCapIndex).U16(kIaCostumeUpperHead).U16(3).U8(1).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|HatM170|c8ff00|6"});
    EXPECT_EQ(State().GetCostumeEquipItem(kIaUpperHeadSlot).m_index, kIaCapIndex);
    EXPECT_EQ(State().GetEquipItem(kIaUpperHeadSlot).m_index, 0);
    EXPECT_FALSE(State().HasItemIndex(kIaCapIndex));

    Dispatch(IAns(0x08D1).U16(kIaCapIndex).U16(kIaCostumeUpperHead).U8(0).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|HatM171|ff|6"});
    EXPECT_EQ(State().GetCostumeEquipItem(kIaUpperHeadSlot).m_index, 0);
    EXPECT_EQ(CountOf(kIaCapIndex), 1);
}

// ---- Damaged packets ----

TEST_F(ItemAnswersTest, DamagedPacketsChangeNothing) {
    // With the blade in hand the take-off rows have something they could wrongly remove. The
    // picture taken next is the expected state after each row, so no row may alter it.
    WearBlade();
    const std::string start = Picture();
    struct DamagedCase {
        const char* name;
        ItemAnswerBytes packet;
        int32_t length;  // -1: the whole packet
    };
    // The lengths given are one byte less than the whole packet, except for the swap list: there
    // 10 bytes are present while the length word claims 12. The amount 0xFFFF is read as a signed
    // 16-bit value, -1, and must not raise the stack.
    const std::vector<DamagedCase> cases = {
        {"short count lowered", IAns(0x00AF).U16(kIaHerbIndex).U16(3).Bytes(), 5},
        {"short use", IAns(0x00A8).U16(kIaHerbIndex).U16(0).U8(1).Bytes(), 6},
        {"short use by id",
         IAns(0x01C8).U16(kIaHerbIndex).U32(kIaHerbId).U32(kItemAnswersOwnAid).U16(0).U8(1).Bytes(), 14},
        {"short identify", IAns(0x0179).U16(kIaCapIndex).U8(0).Bytes(), 4},
        {"short card", IAns(0x017D).U16(kIaBladeIndex).U16(kIaCardIndex).U8(0).Bytes(), 6},
        {"short refine", IAns(0x0188).U16(0).U16(kIaBladeIndex).U16(7).Bytes(), 7},
        {"short removal", IAns(0x07FA).U16(0).U16(kIaHerbIndex).U16(1).Bytes(), 7},
        {"short rental end", IAns(0x0299).U16(kIaHerbIndex).U32(kIaHerbId).Bytes(), 7},
        {"short wear", IAns(0x00AA).U16(kIaCapIndex).U16(kIaUpperHead).U16(0).U8(1).Bytes(), 8},
        {"short long wear", IAns(0x0999).U16(kIaCapIndex).U32(kIaUpperHead).U16(0).U8(0).Bytes(), 10},
        {"short take-off", IAns(0x00AC).U16(kIaBladeIndex).U16(kIaRightHand).U8(1).Bytes(), 6},
        {"short long take-off", IAns(0x099A).U16(kIaBladeIndex).U32(kIaRightHand).U8(0).Bytes(), 8},
        {"short swap add", IAns(0x0A98).U16(kIaCapIndex).U32(kIaUpperHead).U16(0).Bytes(), 9},
        {"short swap remove", IAns(0x0A9A).U16(kIaCapIndex).U32(kIaUpperHead).U16(0).Bytes(), 9},
        {"short swap clear", IAns(0x0AC8).Bytes(), 1},
        {"swap list shorter than its length word",
         IAns(0x0A9B).Var().U16(kIaCapIndex).U32(kIaUpperHead).Bytes(12), 10},
        {"wear of an index not held", IAns(0x00AA).U16(40).U16(kIaUpperHead).U16(0).U8(1).Bytes(), -1},
        {"wear at no equipment place", IAns(0x00AA).U16(kIaCapIndex).U16(0x2400).U16(0).U8(1).Bytes(), -1},
        {"wear at location 0", IAns(0x08D0).U16(kIaCapIndex).U16(0).U16(0).U8(0).Bytes(), -1},
        {"long wear beyond every place", IAns(0x0999).U16(kIaCapIndex).U32(0x40000000).U16(0).U8(0).Bytes(),
         -1},
        {"take-off beyond every place", IAns(0x099A).U16(kIaBladeIndex).U32(0x40000000).U8(0).Bytes(), -1},
        {"use of an index not held", IAns(0x00A8).U16(40).U16(0).U8(1).Bytes(), -1},
        {"identify of an index not held", IAns(0x0179).U16(40).U8(1).Bytes(), -1},
        {"card into an equipment not held", IAns(0x017D).U16(40).U16(kIaCardIndex).U8(0).Bytes(), -1},
        {"refine of an index not held", IAns(0x0188).U16(3).U16(40).U16(7).Bytes(), -1},
        {"removal of a negative amount", IAns(0x07FA).U16(0).U16(kIaHerbIndex).U16(0xFFFF).Bytes(), -1},
        {"swap add of an item not held", IAns(0x0A98).U16(40).U32(kIaUpperHead).U16(0).Bytes(), -1},
        {"swap add at no equipment place", IAns(0x0A98).U16(kIaCapIndex).U32(0x40000000).U16(0).Bytes(), -1},
    };
    for (const DamagedCase& row : cases) {
        // The counter keeps growing over the rows, so it is read anew before each call and the
        // difference is compared.
        const int32_t dropped = m_mode.GetDroppedPacketCount();
        const auto length = row.length < 0 ? static_cast<int32_t>(row.packet.size()) : row.length;
        CallHandler(row.packet, length);
        // Whole packets may still print a line, such as the failure text for identifying index 40,
        // so output is discarded and the item state alone is compared.
        TakeLines();
        EXPECT_EQ(Picture(), start) << row.name;
        // A cut packet is counted as dropped; a whole one is read and refused.
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + (row.length >= 0 ? 1 : 0)) << row.name;
    }
}

// ---- Swap-equipment set ----

TEST_F(ItemAnswersTest, SwapItemAddedAndRemoved) {
    // Adding to the swap set marks the blade without wearing it, so it stays in the inventory as
    // well. The packet has no view id, so the entry gets 13 from the item description.
    Dispatch(IAns(0x0A98).U16(kIaBladeIndex).U32(kIaRightHand).U16(0).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|BladeM3143|c8ff00|6"});
    EXPECT_EQ(State().GetSwapEquipItem(kIaRightHandSlot).m_index, kIaBladeIndex);
    EXPECT_EQ(State().GetSwapEquipItem(kIaRightHandSlot).m_viewId, kIaBladeClassNum);
    Dispatch(IAns(0x0A98).U16(kIaCapIndex).U32(kIaCostumeUpperHead).U16(0).Bytes());
    TakeLines();
    EXPECT_EQ(State().GetSwapCostumeItem(kIaUpperHeadSlot).m_index, kIaCapIndex);
    EXPECT_EQ(State().GetSwapEquipItem(kIaUpperHeadSlot).m_index, 0);

    // Refusals change nothing.
    const std::string set = Picture();
    Dispatch(IAns(0x0A98).U16(kIaHerbIndex).U32(kIaUpperHead).U16(3).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M3009|ff|0"});
    Dispatch(IAns(0x0A98).U16(kIaHerbIndex).U32(kIaUpperHead).U16(2).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M3033|ff|0"});
    // Result 2 leaves the blade in the set and prints nothing, in contrast to the cap's removal
    // with result 1 further down.
    Dispatch(IAns(0x0A9A).U16(kIaBladeIndex).U32(kIaRightHand).U16(2).Bytes());
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(Picture(), set);

    Dispatch(IAns(0x0A9A).U16(kIaBladeIndex).U32(kIaRightHand).U16(0).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|BladeM3144|c8ff00|6"});
    EXPECT_EQ(State().GetSwapEquipItem(kIaRightHandSlot).m_index, 0);
    // Result 1 prints text 3009 and the cap still leaves the set: the picture on the following
    // check is back to the starting inventory with no swap entry.
    Dispatch(IAns(0x0A9A).U16(kIaCapIndex).U32(kIaCostumeUpperHead).U16(1).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M3009|ff|0"});
    EXPECT_EQ(Picture(), kItemAnswersStart);
}

TEST_F(ItemAnswersTest, SwapListKeepsTheItemsBeforeTheFirstMissingOne) {
    // Held on purpose. Its record comes after the one for missing index 40, so an empty slot 5,
    // from location 32, shows that reading stops there and does not merely skip the missing item.
    State().AddItem(ItemAnswersItem(6, 7901, 5, 1, 1), false);
    Dispatch(IAns(0x0A9B)
                 .Var()
                 .U16(kIaBladeIndex)
                 .U32(kIaRightHand)
                 .U16(kIaCapIndex)
                 .U32(kIaUpperHead)
                 .U16(40)
                 .U32(16)
                 .U16(6)
                 .U32(32)
                 .Bytes());
    EXPECT_EQ(State().GetSwapEquipItem(kIaRightHandSlot).m_index, kIaBladeIndex);
    EXPECT_EQ(State().GetSwapEquipItem(kIaUpperHeadSlot).m_index, kIaCapIndex);
    EXPECT_EQ(State().GetSwapEquipItem(5).m_index, 0);
    EXPECT_TRUE(TakeLines().empty());

    // A list of no records only clears; so does the clear packet.
    Dispatch(IAns(0x0A9B).Var().Bytes());
    EXPECT_EQ(State().GetSwapEquipItem(kIaRightHandSlot).m_index, 0);
    // The set is filled again, because the list before it left nothing for the clear packet to
    // remove.
    Dispatch(IAns(0x0A9B).Var().U16(kIaCapIndex).U32(kIaCostumeUpperHead).Bytes());
    EXPECT_EQ(State().GetSwapCostumeItem(kIaUpperHeadSlot).m_index, kIaCapIndex);
    Dispatch(IAns(0x0AC8).Bytes());
    EXPECT_EQ(State().GetSwapCostumeItem(kIaUpperHeadSlot).m_index, 0);
}

TEST_F(ItemAnswersTest, SwapAnswerFailures) {
    // Result 1 has a text of its own, while 7 gives text 3040. Both are reported without the
    // player's actor, which success needs.
    Dispatch(IAns(0x0A9D).U16(1).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M3009|ff|0"});
    Dispatch(IAns(0x0A9D).U16(7).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"1|M3040|ff|0"});
    // Without the player's actor a success sends nothing.
    Dispatch(IAns(0x0A9D).U16(0).Bytes());
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_TRUE(m_peer->SentBytes().empty());
}

// ---- Lists ----

TEST_F(ItemAnswersTest, ProductionAndRepairListsReopenTheirWindows) {
    // An empty list opens no window (a message box tells the player).
    Dispatch(IAns(0x018D).Var().Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(79));
    // The 22 bytes are one short of a 23-byte repair record, so the list counts as empty although
    // it carries data.
    Dispatch(IAns(0x01FC).Var().Zeros(22).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(107));

    // An open window is closed and made anew: the old one gets nothing.
    auto* old = new ItemAnswersRecordingWnd();
    g_windowMgr.RegisterWindow(79, old);
    g_windowMgr.AddWindow(old);
    Dispatch(IAns(0x018D).Var().U32(kIaBladeId).Zeros(12).Bytes());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(79));
    // The old pointer is compared and never followed, since that window belonged to the window
    // manager and has been closed.
    EXPECT_NE(g_windowMgr.GetWindow(79), old);
    Dispatch(IAns(0x01FC).Var().U16(kIaBladeIndex).U32(kIaBladeId).Zeros(17).Bytes());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(107));
}

// The list packets fill the real windows: one row per whole record, named
// by the item; a trailing part of a record is left out.
TEST_F(ItemAnswersTest, ListPacketsFillTheChoiceWindowsRowByRow) {
    Dispatch(IAns(0x0221)
                 .Var()
                 .U16(kIaBladeIndex)
                 .U32(kIaBladeId)
                 .Zeros(17)
                 .U16(kIaCapIndex)
                 .U32(kIaCapId)
                 .Zeros(17)
                 .U8(1)
                 .Bytes());
    // No window was registered under 111, so the packet itself has to open the real one, and the
    // cast gives null if a different kind of window is there.
    auto* refine = dynamic_cast<UIWeaponRefineWnd*>(g_windowMgr.GetWindow(111));
    ASSERT_NE(refine, nullptr);
    EXPECT_EQ(refine->m_itemIds, (std::vector<int32_t>{kIaBladeId, kIaCapId}));
    EXPECT_EQ(refine->m_itemIndexes, (std::vector<int32_t>{kIaBladeIndex, kIaCapIndex}));
    // The rows are named by item id, so the cap appears as "Cap" although the held one is still
    // unidentified.
    EXPECT_EQ(refine->m_listBox->m_items, (std::vector<std::string>{"Blade", "Cap"}));
    // A second refine list adds to the open window.
    Dispatch(IAns(0x0221).Var().U16(kIaHerbIndex).U32(kIaHerbId).Zeros(17).Bytes());
    EXPECT_EQ(g_windowMgr.GetWindow(111), refine);
    EXPECT_EQ(refine->m_listBox->m_items, (std::vector<std::string>{"Blade", "Cap", "Herb"}));

    // The repair entries are kept byte for byte; the index is signed.
    const ItemAnswerBytes repair =
        IAns(0x01FC).Var().U16(0xFFFE).U32(kIaBladeId).U8(7).Zeros(15).U8(9).Bytes();
    Dispatch(repair);
    auto* repairWnd = dynamic_cast<UIItemRepairWnd*>(g_windowMgr.GetWindow(107));
    ASSERT_NE(repairWnd, nullptr);
    // The entry is 23 bytes: index, item id, the 7, fifteen zeros and the 9. The marks at both
    // ends of the trailing part reveal a shifted or shortened copy. The comparison starts at byte
    // 4 of the packet, after the id and the length word, and 0xFFFE read as signed gives index -2.
    ASSERT_EQ(repairWnd->m_entries.size(), 1u);
    EXPECT_TRUE(std::equal(repairWnd->m_entries.front().begin(), repairWnd->m_entries.front().end(),
                           repair.begin() + 4));
    EXPECT_EQ(repairWnd->m_itemIndexes, std::vector<int32_t>{-2});
    EXPECT_EQ(repairWnd->m_listBox->m_items, std::vector<std::string>{"Blade"});

    Dispatch(IAns(0x018D).Var().U32(kIaCapId).Zeros(12).U32(kIaHerbId).Zeros(12).Bytes());
    auto* make = dynamic_cast<UIMakeTargetListWnd*>(g_windowMgr.GetWindow(79));
    ASSERT_NE(make, nullptr);
    // These records are 16 bytes, an item id and 12 more, and carry no inventory index, so ids and
    // names are all there is to compare.
    EXPECT_EQ(make->m_itemIds, (std::vector<int32_t>{kIaCapId, kIaHerbId}));
    EXPECT_EQ(make->m_listBox->m_items, (std::vector<std::string>{"Cap", "Herb"}));
}

TEST_F(ItemAnswersTest, IdentifyAndCompositionListsNameTheHeldItems) {
    auto* identify = new ItemAnswersRecordingWnd();
    g_windowMgr.RegisterWindow(73, identify);
    g_windowMgr.AddWindow(identify);
    auto* composition = new ItemAnswersRecordingWnd();
    g_windowMgr.RegisterWindow(74, composition);
    g_windowMgr.AddWindow(composition);
    // Indexes 4 (held), 40 (not held) and 3 (held).
    const ItemAnswerBytes list = IAns(0x0177).Var().U16(kIaCapIndex).U16(40).U16(kIaBladeIndex).Bytes();
    m_mode.FillIdentifyList(list.data(), static_cast<int32_t>(list.size()));
    // Three indexes arrive but 40 is not held, so two items are passed on between the opening
    // message 75 and the closing message 60, four in total. For the items just the message number
    // is compared.
    ASSERT_EQ(identify->messages.size(), 4u);
    EXPECT_EQ(identify->messages[0], "75:0:0");
    EXPECT_EQ(identify->messages[1].substr(0, 3), "31:");
    EXPECT_EQ(identify->messages[3], "60:0:0");

    // Has to be set before the list is filled, because its value is passed to the window in
    // message 77. That extra message makes five here instead of four.
    m_mode.m_compositionCardIndex = kIaCardIndex;
    m_mode.FillCompositionList(list.data(), static_cast<int32_t>(list.size()));
    ASSERT_EQ(composition->messages.size(), 5u);
    EXPECT_EQ(composition->messages[0], "75:0:0");
    EXPECT_EQ(composition->messages[1], "77:5:0");
    EXPECT_EQ(composition->messages[4], "60:0:0");
}

// ---- With the player on a map ----

// The same on the first generated map, where the player's actor stands.
class ItemAnswersOnMapTest : public ItemAnswersTest {
protected:
    // The base fixture has already set up the connection, chat and items. The map name must be in
    // place before OnInit, which loads the map. Whatever loading sent or printed is then thrown
    // away, so the tests can count their own packets and lines from zero.
    ItemAnswersOnMapTest() {
        GetClientState().m_curMapName = "sample";
        m_mode.OnInit(gamemodetest::kFirstWorld);
        EXPECT_TRUE(m_mode.IsMapLoaded());
        m_peer->writes.clear();
        TakeLines();
    }
    // Runs before the base destructor, so the mode leaves the map while the items, names and texts
    // are still set.
    ~ItemAnswersOnMapTest() override {
        m_mode.OnExit();
        GetClientState().m_curMapName.clear();
    }

    // Dereferences the player without a check, so the tests assert that there is one before their
    // first use of this.
    CPlayer& Player() { return *m_mode.m_world->GetPlayer(); }
};

TEST_F(ItemAnswersOnMapTest, UsingAnItemAbove600ShowsTheUseEffectOnThePlayer) {
    ASSERT_NE(m_mode.m_world->GetPlayer(), nullptr);
    // Item 501 is used first and must show nothing. An effect stays on the actor, so with the herb
    // first the check for its absence would be meaningless.
    State().AddItem(ItemAnswersItem(9, 501, 0, 5, 1), false);
    Dispatch(IAns(0x00A8).U16(9).U16(4).U8(1).Bytes());
    EXPECT_FALSE(Player().HasEffect(7));
    Dispatch(IAns(0x00A8).U16(kIaHerbIndex).U16(9).U8(1).Bytes());
    EXPECT_TRUE(Player().HasEffect(7));
    EXPECT_EQ(CountOf(kIaHerbIndex), 9);
}

TEST_F(ItemAnswersOnMapTest, RefineAndProductionEffectsOnThePlayer) {
    ASSERT_NE(m_mode.m_world->GetPlayer(), nullptr);
    Dispatch(IAns(0x0188).U16(0).U16(kIaBladeIndex).U16(5).Bytes());
    EXPECT_TRUE(Player().HasEffect(154));
    Dispatch(IAns(0x018F).U16(3).U32(kIaBladeId).Bytes());
    EXPECT_TRUE(Player().HasEffect(306));
    // Result 8 is sent before 7 because effect 1018 from result 7 would remain and hide whether 8
    // starts it as well.
    Dispatch(IAns(0x018F).U16(8).U32(kIaBladeId).Bytes());
    EXPECT_FALSE(Player().HasEffect(1018));
    Dispatch(IAns(0x018F).U16(7).U32(kIaBladeId).Bytes());
    EXPECT_TRUE(Player().HasEffect(1018));
}

// Another player standing near the own one.
class ItemAnswersOtherActor : public CGameActor {
public:
    // The actor is found by this id, so it has to equal the user id in the packet for the effect
    // to reach it.
    explicit ItemAnswersOtherActor(int32_t id) { m_id = id; }
};

TEST_F(ItemAnswersOnMapTest, AnotherPlayersUseShowsTheEffectOnThatPlayerOnly) {
    ASSERT_NE(m_mode.m_world->GetPlayer(), nullptr);
    auto* other = new ItemAnswersOtherActor(kIaOtherAid);
    // The world takes the actor over; the test never deletes it.
    m_mode.m_world->AddActor(other);
    m_mode.m_requestWait = 1;
    // The index in another player's packet refers to that player's items. It equals the herbs'
    // index here and 0 are said to remain, yet the own stack must still be 10 afterwards.
    Dispatch(IAns(0x01C8).U16(kIaHerbIndex).U32(501).U32(kIaOtherAid).U16(0).U8(1).Bytes());
    EXPECT_FALSE(other->HasEffect(7));
    Dispatch(IAns(0x01C8).U16(kIaHerbIndex).U32(kIaHerbId).U32(kIaOtherAid).U16(0).U8(1).Bytes());
    EXPECT_TRUE(other->HasEffect(7));
    EXPECT_FALSE(Player().HasEffect(7));
    EXPECT_EQ(CountOf(kIaHerbIndex), 10);
    EXPECT_EQ(m_mode.m_requestWait, 1);

    Dispatch(IAns(0x01C8).U16(kIaHerbIndex).U32(kIaHerbId).U32(kItemAnswersOwnAid).U16(8).U8(1).Bytes());
    EXPECT_TRUE(Player().HasEffect(7));
    EXPECT_EQ(CountOf(kIaHerbIndex), 8);
    EXPECT_EQ(m_mode.m_requestWait, 0);
}

TEST_F(ItemAnswersOnMapTest, ProductionEffectsFromResult2OnRestartInsteadOfPilingUp) {
    ASSERT_NE(m_mode.m_world->GetPlayer(), nullptr);
    Dispatch(IAns(0x018F).U16(3).U32(kIaBladeId).Bytes());
    Dispatch(IAns(0x018F).U16(3).U32(kIaBladeId).Bytes());
    // Result 3 sent twice leaves a single effect 306, since the running one is replaced. Result 1
    // below adds a new effect 155 each time and so reaches 2.
    EXPECT_EQ(Player().CountEffects(306), 1u);
    Dispatch(IAns(0x018F).U16(1).U32(kIaBladeId).Bytes());
    Dispatch(IAns(0x018F).U16(1).U32(kIaBladeId).Bytes());
    EXPECT_EQ(Player().CountEffects(155), 2u);
}

TEST_F(ItemAnswersOnMapTest, SwapAnswerResendsTheActionWhileThePlayerActs) {
    ASSERT_NE(m_mode.m_world->GetPlayer(), nullptr);
    // Four different bytes make the order visible in the sent packet. With state 0 nothing is sent
    // even though a target is set; state 1 makes the answer send the action again.
    Player().m_intentTarget = 0x01020304;
    Player().m_state = 0;
    Dispatch(IAns(0x0A9D).U16(0).Bytes());
    EXPECT_TRUE(m_peer->writes.empty());
    Player().m_state = 1;
    Dispatch(IAns(0x0A9D).U16(0).Bytes());
    ASSERT_EQ(m_peer->writes.size(), 1u);
    // Seven bytes: packet id 0x0437 and the target, both low byte first, followed by the action
    // byte 3.
    EXPECT_EQ(m_peer->writes[0], (std::vector<uint8_t>{0x37, 0x04, 0x04, 0x03, 0x02, 0x01, 3}));
}

}  // namespace
