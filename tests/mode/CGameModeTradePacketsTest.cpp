/*
 * Drives trades, requests from other players, party options, chat rooms and player shops through a
 * game mode with hand-built packets. A packet usually travels from the fake peer through the
 * connection and the dispatch table to its handler, and the tests then compare the client state,
 * the chat lines and the messages of recording windows. Trades are written as lists of steps,
 * packets mixed with the player's own requests, and summed up in one line of text by Picture.
 * Client state, item table, message table and window manager are shared by the process, so the
 * fixture sets them up and cleans the state up again.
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
#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIActorTitle.h"
#include "ui/windows/basic/UIExchangeWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/feature2/UIRequestJoinPartyMgr.h"

namespace {

using TradeBytes = std::vector<uint8_t>;
using TPkt = testkit::TestPacketWriter;

// The chat window as the window manager feeds it: "show" when it is shown,
// "text|colour|kind" for a line and "room|text|colour" for a chat-room line.
class TradeChatWnd : public UIWindow {
public:
    explicit TradeChatWnd(std::vector<std::string>* log) : m_log(log) {}
    // A shown message adds "show" and leaves at the second test; a line adds its text, its colour
    // in hex and its kind. Colour 0xffff with kind 11 therefore ends in "|ffff|11", and "show"
    // stands before the line when the handler shows the chat first.
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        if (message == UINewChatWnd::kMsgShown) m_log->emplace_back("show");
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        std::ostringstream line;
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2 << std::dec << '|' << a3;
        m_log->push_back(line.str());
        return 0;
    }

private:
    std::vector<std::string>* m_log;
};

// A window of an id that writes each message into a log that outlives it,
// as "id:message:a1:a2:a3"; the arguments listed in `texts` (by message,
// 1-based argument) are written as the texts they point to.
class TradeRecordingWnd : public UIWindow {
public:
    TradeRecordingWnd(int32_t id, std::vector<std::string>* log, std::map<int32_t, int32_t> texts)
        : m_windowId(id), m_log(log), m_texts(std::move(texts)) {}
    // The map names one argument per message that points to a text. With {50, 1} the message 50 is
    // logged as "32:50:Ann:150001:55"; without the entry the pointer would appear as a number. An
    // argument of 0 is written as 0 and never read as a text.
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        const intptr_t args[] = {a1, a2, a3};
        std::string entry = std::to_string(m_windowId) + ":" + std::to_string(message);
        const auto text = m_texts.find(message);
        for (int32_t n = 0; n < 3; ++n) {
            const bool isText = text != m_texts.end() && text->second == n + 1 && args[n] != 0;
            entry += ":" + (isText ? std::string(reinterpret_cast<const char*>(args[n])) : std::to_string(args[n]));
        }
        m_log->push_back(entry);
        return 0;
    }

private:
    int32_t m_windowId;
    // The log belongs to the fixture, not to the window, so entries can still be read after a
    // packet has closed the window.
    std::vector<std::string>* m_log;
    std::map<int32_t, int32_t> m_texts;
};

// Text i reads "M<i>"; the texts that take values carry their conversions.
std::string TradeMessageTable() {
    std::string table;
    // The conversions must match what the handlers fill in. Text 240 becomes "M240 %s %d" and
    // prints as "M240 <name> 2"; a text without conversions would lose the values, and the test
    // could not see them.
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        if (id == 1708 || id == 179 || id == 180 || id == 181) text += " %s";
        if (id == 373 || id == 229) text += " %s %s";
        if (id == 240 || id == 281) text += " %s %d";
        table += text + "#\r\n";
    }
    return table;
}

constexpr int32_t kTradeOwnAid = 9;
constexpr int32_t kTradeHerbIndex = 2;
constexpr int32_t kTradeBladeIndex = 3;
constexpr int32_t kTradeHerbId = 7501;
constexpr int32_t kTradeBladeId = 7601;
constexpr int32_t kTradeStartMoney = 1000;
// The items of the trade window and the shops; 0xFFFF is none of them.
constexpr int32_t kTradeKnownItems[] = {501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 1201, 7501, 7601};
constexpr uint32_t kTradeUnknownItem = 0xFFFF;

// Makes an identified item with the index the server uses for it. The index, and not the position
// in a list, is what the packets refer to.
ITEM_RECORD TradeItem(int32_t index, int32_t id, int32_t count) {
    ITEM_RECORD item;
    item.m_index = index;
    item.SetItemId(id);
    item.m_count = count;
    item.m_identified = 1;
    return item;
}

// Result 3 is the one that opens a trade; the other results of this packet are refusals or show
// nothing.
TradeBytes Accepted() { return TPkt(0x00E7).U8(3).Bytes(); }
// Answers the player's own request. Result 0 moves the offered amount into the trade, the results
// 1, 3 and 4 print a refusal.
TradeBytes AddAck(uint16_t index, uint8_t result) { return TPkt(0x00EA).U16(index).U8(result).Bytes(); }
// Item id 0 stands for money, with the amount as the sum. Any other id offers that many pieces of
// the item.
TradeBytes PartnerItem(uint32_t itemId, int32_t amount) {
    return TPkt(0x080F).U32(itemId).U8(0).U32(static_cast<uint32_t>(amount)).U8(1).U8(0).U8(0).U32(0).U32(0).U32(0).U32(0).Bytes();
}
TradeBytes Cancelled() { return TPkt(0x00EE).Bytes(); }
TradeBytes Result(uint8_t result) { return TPkt(0x00F0).U8(result).Bytes(); }
TradeBytes Undo() { return TPkt(0x00F1).Bytes(); }

// One step of a trade sequence: a packet from the server, or the player's
// request to offer an amount of an inventory index (0: money).
struct TradeStep {
    TradeBytes packet;
    // -1 marks a step that carries a packet. It cannot be 0, because index 0 asks for money.
    int32_t askIndex = -1;
    int32_t askAmount = 0;
};
TradeStep Pkt(TradeBytes bytes) { return {std::move(bytes), -1, 0}; }
TradeStep Ask(int32_t index, int32_t amount) { return {{}, index, amount}; }

// A game mode without a map on a fake connection: packets go through the
// connection, the game's dispatch table and the process-wide window manager.
class TradePacketsTest : public gamemodetest::GameModeFixture {
protected:
    TradePacketsTest() {
        // The item table knows the items the packets name; 0xFFFF it does not.
        ClearItemDescs();
        for (const int32_t id : kTradeKnownItems) GetItemDescForUpdate(id);
        m_peer = m_sockets.QueuePeer();
        // Request ids leave unscrambled.
        CMorConnection::GetInstance()->SetKeySource([] { return 0; });
        // The peer and the key source have to be in place before this call. The expectation also
        // stops a broken set-up from passing for a failure of the handlers.
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        WriteDataFile("msgStringTable.txt", TradeMessageTable());
        LoadMsgStringTable();
        g_windowMgr.TakePendingChatLines();
        auto* chat = new TradeChatWnd(&m_lines);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, chat);
        g_windowMgr.AddWindow(chat);
        CClientState& state = State();
        state.m_aid = kTradeOwnAid;
        state.m_charName = "Me";
        // The setting is global, so its old value is kept for the destructor. It is switched on
        // because many expected pictures have the offered items come back.
        m_savedDealReturn = g_bDealReturnEnabled;
        g_bDealReturnEnabled = 1;
        ResetTrade();
        // These two stacks and the money are the start that the pictures call "inv=2:10,3:1,
        // money=1000".
        state.AddItem(TradeItem(kTradeHerbIndex, kTradeHerbId, 10), false);
        state.AddItem(TradeItem(kTradeBladeIndex, kTradeBladeId, 1), false);
        state.m_money = kTradeStartMoney;
    }
    // Takes back every client field the tests write, such as the refusal of deals and the item
    // limits. A refusal left on, for example, would silently change how later tests see a trade
    // request.
    ~TradePacketsTest() override {
        ClearItemDescs();
        ResetTrade();
        g_bDealReturnEnabled = m_savedDealReturn;
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        CClientState& state = State();
        state.m_money = 0;
        state.m_charName.clear();
        state.m_refuseDeals = 0;
        state.m_partyName.clear();
        state.m_partyExpOption = 0;
        state.m_partyPickupOption = 0;
        state.m_partyDistributionOption = 0;
        state.m_vendingItemLimit = 0;
        state.m_buyingItemLimit = 0;
    }

    // Empties the inventory, both sides of the trade and both shop lists. It does not set the
    // player's money, so callers that need the starting sum put it back themselves.
    static void ResetTrade() {
        CClientState& state = State();
        state.ClearInventoryAndEquipment();
        state.ClearDealItems();
        state.ClearDealPartnerItems();
        state.ClearMerchantShopItemList();
        state.ClearMyShopItemList();
    }

    void Dispatch(const TradeBytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // Runs the steps in order on the same mode. A request goes in as the message the trade window
    // would cause, so the mode remembers what was asked before the next packet acknowledges it.
    void Run(const std::vector<TradeStep>& steps) {
        for (const TradeStep& step : steps) {
            if (step.askIndex >= 0)
                m_mode.SendMsg(CGameMode::kMsgTradeAddItem, step.askIndex, step.askAmount);
            else
                Dispatch(step.packet);
        }
    }

    // A recording window under `id`, owned by the window manager.
    void Record(int32_t id, std::map<int32_t, int32_t> texts = {}) {
        auto* window = new TradeRecordingWnd(id, &m_windowLog, std::move(texts));
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
    }

    // The packets the game mode sent since the connection was made.
    std::vector<uint8_t> Sent() {
        // Polling lets the connection pass on what it still holds before the peer is read. The
        // bytes pile up over the whole test, so callers compare the end of the buffer.
        CMorConnection::GetInstance()->Poll();
        return m_peer->SentBytes();
    }

    std::vector<std::string> TakeLines() { return std::exchange(m_lines, {}); }
    std::vector<std::string> TakeWindowLog() { return std::exchange(m_windowLog, {}); }

    // "inv=index:count,... money=n own=index:count,... ownMoney=n
    // partner=id:count,... partnerMoney=n open=trade window open".
    std::string Picture() const {
        const CClientState& state = State();
        std::ostringstream out;
        out << "inv=";
        for (int32_t n = 0; n < state.GetItemCount(); ++n) {
            const ITEM_RECORD item = state.GetItemByOrder(n);
            out << item.m_index << ':' << item.m_count << ',';
        }
        out << " money=" << state.m_money << " own=";
        // Empty trade slots have count 0 and are skipped. Own offers are listed by inventory
        // index, those of the partner by item id, since a partner item carries no index of this
        // player's inventory.
        for (int32_t n = 0; n < CClientState::kEquipSlotCount; ++n) {
            const ITEM_RECORD item = state.GetDealItem(n);
            if (item.m_count != 0) out << item.m_index << ':' << item.m_count << ',';
        }
        out << " ownMoney=" << state.m_dealMoney << " partner=";
        for (int32_t n = 0; n < CClientState::kEquipSlotCount; ++n) {
            const ITEM_RECORD item = state.GetDealPartnerItem(n);
            if (item.m_count != 0) out << item.m_idText << ':' << item.m_count << ',';
        }
        out << " partnerMoney=" << state.m_dealPartnerMoney
            << " open=" << (g_windowMgr.IsWindowOpen(UIWindowMgr::kExchangeWnd) ? 1 : 0);
        return out.str();
    }

    static CClientState& State() { return GetClientState(); }

    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_windowLog;
    // Holds the global setting that the constructor found, for the destructor to put back.
    int32_t m_savedDealReturn = 1;
};

// ---- The trade sequences ----

struct TradeSequenceCase {
    const char* name;
    std::vector<TradeStep> steps;
    const char* picture;
};

std::vector<TradeStep> TradeSteps(std::initializer_list<TradeStep> steps) { return steps; }

// Eleven different items of the partner.
std::vector<TradeStep> ElevenPartnerItems() {
    std::vector<TradeStep> steps = {Pkt(Accepted())};
    // The ids run from 501 to 511, and the item table knows them all. The eleventh is thus refused
    // for want of a slot and not as an unknown item, and the picture ends with 510.
    for (uint32_t n = 0; n < 11; ++n) steps.push_back(Pkt(PartnerItem(501 + n, 1)));
    return steps;
}

TEST_F(TradePacketsTest, SequencesNeverLoseOrDuplicateAnItem) {
    // A request alone moves nothing; only a matching acknowledgement does. After Ask(2, 4) and
    // AddAck(2, 0) the stack of 10 reads 6 in the inventory and 4 in the offer. A second
    // acknowledgement finds no open request, and one for index 3 does not fit the request for
    // index 2, so neither moves an item. In each picture the pieces held and offered add up to the
    // 10 herbs and one blade of the start.
    const std::vector<TradeSequenceCase> cases = {
        {"accepted trade, herbs offered and acknowledged",
         TradeSteps({Pkt(Accepted()), Ask(2, 4), Pkt(AddAck(2, 0))}),
         "inv=2:6,3:1, money=1000 own=2:4, ownMoney=0 partner= partnerMoney=0 open=1"},
        {"acknowledgement with no request",
         TradeSteps({Pkt(Accepted()), Pkt(AddAck(2, 0))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=1"},
        {"one request acknowledged twice",
         TradeSteps({Pkt(Accepted()), Ask(2, 4), Pkt(AddAck(2, 0)), Pkt(AddAck(2, 0))}),
         "inv=2:6,3:1, money=1000 own=2:4, ownMoney=0 partner= partnerMoney=0 open=1"},
        {"acknowledgement of another index than asked",
         TradeSteps({Pkt(Accepted()), Ask(2, 4), Pkt(AddAck(3, 0))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=1"},
        {"acknowledgement of an index the inventory no longer has",
         TradeSteps({Pkt(Accepted()), Ask(7, 1), Pkt(AddAck(7, 0))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=1"},
        {"more asked than held",
         TradeSteps({Pkt(Accepted()), Ask(2, 40), Pkt(AddAck(2, 0))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=1"},
        {"money offered twice adds up",
         TradeSteps({Pkt(Accepted()), Ask(0, 300), Pkt(AddAck(0, 0)), Ask(0, 200), Pkt(AddAck(0, 0))}),
         "inv=2:10,3:1, money=500 own= ownMoney=500 partner= partnerMoney=0 open=1"},
        {"more money than held",
         TradeSteps({Pkt(Accepted()), Ask(0, 5000), Pkt(AddAck(0, 0))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=1"},
        {"refused offer",
         TradeSteps({Pkt(Accepted()), Ask(2, 4), Pkt(AddAck(2, 1))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=1"},
        {"acknowledgement without an open trade",
         TradeSteps({Ask(2, 4), Pkt(AddAck(2, 0))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=0"},
        {"cancel returns the items and the money offered",
         TradeSteps({Pkt(Accepted()), Ask(2, 4), Pkt(AddAck(2, 0)), Ask(0, 300), Pkt(AddAck(0, 0)),
                     Pkt(PartnerItem(501, 3)), Pkt(Cancelled())}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=0"},
        {"the whole stack offered and cancelled comes back",
         TradeSteps({Pkt(Accepted()), Ask(3, 1), Pkt(AddAck(3, 0)), Pkt(Cancelled())}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=0"},
        {"cancel after the result keeps the traded items given",
         TradeSteps({Pkt(Accepted()), Ask(2, 4), Pkt(AddAck(2, 0)), Pkt(Result(0)), Pkt(Cancelled())}),
         "inv=2:6,3:1, money=1000 own=2:4, ownMoney=0 partner= partnerMoney=0 open=0"},
        {"failed result returns the offer",
         TradeSteps({Pkt(Accepted()), Ask(2, 4), Pkt(AddAck(2, 0)), Pkt(Result(1))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=0"},
        {"result without an open trade",
         TradeSteps({Pkt(Result(1))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=0"},
        {"undo returns the offered items",
         TradeSteps({Pkt(Accepted()), Ask(2, 4), Pkt(AddAck(2, 0)), Pkt(Undo())}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=1"},
        {"a new accepted trade returns the last one's offer",
         TradeSteps({Pkt(Accepted()), Ask(2, 4), Pkt(AddAck(2, 0)), Pkt(Accepted())}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=1"},
        {"partner's money and item",
         TradeSteps({Pkt(Accepted()), Pkt(PartnerItem(0, 1000)), Pkt(PartnerItem(501, 3))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner=501:3, partnerMoney=1000 open=1"},
        {"partner's item before the trade opened",
         TradeSteps({Pkt(PartnerItem(501, 3))}),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner= partnerMoney=0 open=0"},
        {"an eleventh partner item is refused", ElevenPartnerItems(),
         "inv=2:10,3:1, money=1000 own= ownMoney=0 partner=501:1,502:1,503:1,504:1,505:1,506:1,507:1,508:1,509:1,"
         "510:1, partnerMoney=0 open=1"},
    };
    for (const TradeSequenceCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Run(testCase.steps);
        // One text compares inventory, money, both offers and the window together, so an item that
        // vanished or appeared twice shows up wherever it went.
        EXPECT_EQ(Picture(), testCase.picture);
        // Back to the fixture's start for the next sequence.
        Dispatch(Cancelled());
        // The mode lives through all sequences. An offer still held after a concluded trade, or a
        // request without its answer, would otherwise reach into the next case.
        m_mode.m_dealPending = 0;
        m_mode.m_tradeItemPending = 0;
        // Comes after the cancel, which may itself return items to the inventory. Everything is
        // then emptied and filled anew, so no returned piece is counted twice.
        ResetTrade();
        State().AddItem(TradeItem(kTradeHerbIndex, kTradeHerbId, 10), false);
        State().AddItem(TradeItem(kTradeBladeIndex, kTradeBladeId, 1), false);
        State().m_money = kTradeStartMoney;
    }
}

// Traced by numbers: 10 herbs become 6 held and 4 offered, the result 0 leaves it so and sets
// m_dealPending. The removal of 4 first brings the offer back, 6 + 4 = 10, and then takes its
// pieces, 10 - 4 = 6.
TEST_F(TradePacketsTest, AConcludedTradeHoldsTheOfferUntilTheServersRemovalArrives) {
    Run({Pkt(Accepted()), Ask(2, 4), Pkt(AddAck(2, 0)), Pkt(Result(0))});
    EXPECT_EQ(m_mode.m_dealPending, 1);
    // The server takes the four herbs away (0x00AF): the held offer goes
    // back first, so the removal leaves six, not two.
    Dispatch(TPkt(0x00AF).U16(2).U16(4).Bytes());
    EXPECT_EQ(State().GetItemByIndex(2).m_count, 6);
    EXPECT_EQ(m_mode.m_dealPending, 0);
}

// ---- Answers and texts ----

struct TradeTextCase {
    const char* name;
    TradeBytes packet;
    std::vector<std::string> lines;
};

TEST_F(TradePacketsTest, AnswersShowTheirTexts) {
    // Set by hand, since no request packet precedes the answers; text 1708 takes the name from
    // here.
    m_mode.m_tradePartnerName = "Ann";
    // None of these answers finds an open trade, and the refusals print all the same. Result 5 is
    // silent in the short packet 0x00E7 and names the partner in 0x01F5.
    const std::vector<TradeTextCase> cases = {
        {"too far", TPkt(0x00E7).U8(0).Bytes(), {"show", "M70|ff|0"}},
        {"no character", TPkt(0x00E7).U8(1).Bytes(), {"show", "M71|ff|0"}},
        {"busy", TPkt(0x00E7).U8(2).Bytes(), {"show", "M72|ff|0"}},
        {"refused", TPkt(0x00E7).U8(4).Bytes(), {"show", "M69|ff|0"}},
        {"result 5 of the short answer shows nothing", TPkt(0x00E7).U8(5).Bytes(), {}},
        {"result 5 names the partner", TPkt(0x01F5).U8(5).U32(1).U16(2).Bytes(), {"show", "M1708 Ann|ff|0"}},
        {"unknown result", TPkt(0x01F5).U8(9).U32(1).U16(2).Bytes(), {}},
        {"offer too heavy", AddAck(2, 1), {"show", "M73|ff|0"}},
        {"offer refused 3", AddAck(2, 3), {"show", "M1938|ff|0"}},
        {"offer refused 4", AddAck(2, 4), {"show", "M1939|ff|0"}},
        {"offer result 2 shows nothing", AddAck(2, 2), {}},
    };
    for (const TradeTextCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Dispatch(testCase.packet);
        EXPECT_EQ(TakeLines(), testCase.lines);
    }
    // Each ending is given a newly accepted trade. The acceptance itself adds no line, so the two
    // entries belong to the packet that ends the trade.
    Run({Pkt(Accepted()), Pkt(Result(0))});
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "M75|ffff00|0"}));
    Run({Pkt(Accepted()), Pkt(Result(1))});
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "M76|ff|0"}));
    Run({Pkt(Accepted()), Pkt(Cancelled())});
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "M74|ff|0"}));
}

TEST_F(TradePacketsTest, PartnerItemWithOptionsCountsTheNonZeroIdsFromTheFront) {
    Dispatch(Accepted());
    // Option ids 0 and 7: one option, and it is the first (empty) entry.
    Dispatch(TPkt(0x0A09).U32(1201).U8(4).U32(1).U8(1).U8(1).U8(7).U32(4001).U32(0).U32(0).U32(0)
                 .U16(0).U16(0).U8(0).U16(7).U16(25).U8(2).U16(0).U16(0).U8(0).U16(0).U16(0).U8(0)
                 .U16(0).U16(0).U8(0).Bytes());
    // The ids 0, 7, 0, 0, 0 hold one used option, and one slot is taken from the front, which is
    // the empty one. Cart entries differ here: the storage tests expect the used slot to move to
    // the front.
    const ITEM_RECORD item = State().GetDealPartnerItem(0);
    EXPECT_EQ(item.m_idText, "1201");
    EXPECT_EQ(item.m_index, -1);
    EXPECT_EQ(item.m_type, 4);
    EXPECT_EQ(item.m_damaged, 1);
    EXPECT_EQ(item.m_refine, 7);
    EXPECT_EQ(item.m_cards[0], 4001);
    EXPECT_EQ(item.m_optionCount, 1);
    EXPECT_EQ(item.m_options[0].m_id, 0);
}

TEST_F(TradePacketsTest, AcceptedTradeOpensTheTradeWindowAndLockGoesToIt) {
    Dispatch(TPkt(0x01F5).U8(3).U32(150001).U16(60).Bytes());
    EXPECT_EQ(m_mode.m_exchangeOpen, 1);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kExchangeWnd));
    // The trade window of this test records what it gets.
    g_windowMgr.DeleteWindow(UIWindowMgr::kExchangeWnd);
    Record(UIWindowMgr::kExchangeWnd);
    // The byte chooses the message: 0 sends 51 and 1 sends 52. The value 2 sends nothing, which is
    // why the log has two entries for three packets.
    Dispatch(TPkt(0x00EC).U8(0).Bytes());
    Dispatch(TPkt(0x00EC).U8(1).Bytes());
    Dispatch(TPkt(0x00EC).U8(2).Bytes());
    EXPECT_EQ(TakeWindowLog(), (std::vector<std::string>{"31:51:0:0:0", "31:52:0:0:0"}));
}

// ---- Requests of other players ----

TEST_F(TradePacketsTest, TradeRequestOpensTheAcceptWindowUnlessRequestsAreRefused) {
    Record(32, {{50, 1}});
    Dispatch(TPkt(0x01F4).Field("Ann", 24).U32(150001).U16(55).Bytes());
    EXPECT_EQ(TakeWindowLog(), (std::vector<std::string>{"32:50:Ann:150001:55"}));
    EXPECT_EQ(m_mode.m_tradePartnerName, "Ann");

    // Closes the recorder, so that an open window 32 after the next packet could only have been
    // made by that packet.
    g_windowMgr.DeleteWindow(32);
    State().m_refuseDeals = 1;
    // The buffer also holds everything sent earlier. Its size is noted to prove that at least the
    // three bytes of a new answer were added.
    const size_t before = Sent().size();
    Dispatch(TPkt(0x00E5).Field("Bob", 24).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(32));
    EXPECT_EQ(m_mode.m_tradePartnerName, "Ann");
    const std::vector<uint8_t> sent = Sent();
    ASSERT_GE(sent.size(), before + 3);
    // The answer is the id 0x00E6, low byte first, and result 4. The refused player does not
    // become the partner, so the name is still that of the first request.
    EXPECT_EQ(std::vector<uint8_t>(sent.end() - 3, sent.end()), (std::vector<uint8_t>{0xE6, 0x00, 4}));
}

TEST_F(TradePacketsTest, PopupTradeChoiceSendsTheTradeRequest) {
    // Gives the character a known name beforehand; the test after this one covers a name that
    // arrives late.
    m_mode.GetNameCards().SetName(150001, "Ann");
    m_mode.OpenPlayerPopupMenu(150001, "Ann", 100, 120);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(CGameMode::kPopupMenuWnd));
    // Choice 0 is the trade entry of the menu, and choosing it closes the menu.
    m_mode.SendMsg(CGameMode::kMsgPopupChoice, 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CGameMode::kPopupMenuWnd));
    const std::vector<uint8_t> sent = Sent();
    ASSERT_GE(sent.size(), 6U);
    // The id 0x00E4 and then the account 150001, which is 0x000249F1, both with the low byte
    // first: E4 00 F1 49 02 00. The account is readable because the fixture's key source returns
    // 0.
    EXPECT_EQ(std::vector<uint8_t>(sent.end() - 6, sent.end()),
              (std::vector<uint8_t>{0xE4, 0x00, 0xF1, 0x49, 0x02, 0x00}));
    EXPECT_EQ(m_mode.m_tradePartnerName, "Ann");
    EXPECT_EQ(m_mode.m_tradeRequestPending, 1);
    // The player's own character offers no trade.
    m_mode.OpenPlayerPopupMenu(kTradeOwnAid, "Me", 100, 120);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CGameMode::kPopupMenuWnd));
}

// The popup menu opens over a character whose name is not known yet; the
// name comes while the menu is open, and the trade window of the asked
// trade shows it.
TEST_F(TradePacketsTest, TheAskingPlayersTradeWindowNamesThePartner) {
    // The menu gets no name here, so the "Ann" found later can only come from the name packet.
    m_mode.OpenPlayerPopupMenu(150001, "", 100, 120);
    Dispatch(TPkt(0x0095).U32(150001).Field("Ann", 24).Bytes());
    m_mode.SendMsg(CGameMode::kMsgPopupChoice, 0);
    EXPECT_EQ(m_mode.m_tradePartnerName, "Ann");
    // The packet carries another id, 150002, and still the window shows "Ann": the name is that of
    // the player who was asked, while the level 12 comes from this packet.
    Dispatch(TPkt(0x01F5).U8(3).U32(150002).U16(12).Bytes());
    const auto* trade = dynamic_cast<UIExchangeWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kExchangeWnd));
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->m_partnerName, "Ann");
    EXPECT_EQ(trade->m_partnerLevel, 12);
}

TEST_F(TradePacketsTest, FriendAndFamilyRequestsReachTheirWindows) {
    // The number in each pair tells which argument is the name. Window 109 gets both ids ahead of
    // it, windows 104 and 105 just the second id.
    Record(109, {{95, 3}});
    Record(104, {{90, 2}});
    Record(105, {{91, 2}});
    Dispatch(TPkt(0x0207).U32(11).U32(12).Field("Cid", 24).Bytes());
    Dispatch(TPkt(0x01E2).U32(21).U32(22).Field("Dee", 24).Bytes());
    Dispatch(TPkt(0x01F6).U32(31).U32(32).Field("Eve", 24).Bytes());
    EXPECT_EQ(TakeWindowLog(), (std::vector<std::string>{"109:95:11:12:Cid", "104:90:22:Dee:0", "105:91:32:Eve:0"}));
    // The window is told 32 alone, so the mode keeps both ids of the request itself.
    EXPECT_EQ(m_mode.m_familyRequestIdA, 31);
    EXPECT_EQ(m_mode.m_familyRequestIdB, 32);

    // The refusal of deals also keeps a friend request from its window.
    State().m_refuseDeals = 1;
    Dispatch(TPkt(0x0207).U32(11).U32(12).Field("Cid", 24).Bytes());
    EXPECT_TRUE(TakeWindowLog().empty());
}

TEST_F(TradePacketsTest, PartyInvitationKeepsThePartyName) {
    // The second argument of message 56 is the party's name. It must reach both the window and the
    // client state.
    Record(35, {{56, 2}});
    Dispatch(TPkt(0x02C6).U32(5).Field("Team", 24).Bytes());
    EXPECT_EQ(TakeWindowLog(), (std::vector<std::string>{"35:56:5:Team:0"}));
    EXPECT_EQ(State().m_partyName, "Team");
}

TEST_F(TradePacketsTest, JoinPartyRequestsGoToTheRequestManager) {
    // The manager is a single object for the process. The result tells whether this test made it,
    // and only then is it destroyed at the end; one that already existed stays.
    const bool created = UIRequestJoinPartyMgr::CreateInstance();
    // While the request window is open, requests wait in the manager.
    Record(UIRequestJoinPartyMgr::kRequestWnd);
    Dispatch(TPkt(0x0AE7).U32(70).U32(80).Field("Fay", 24).U16(50).U16(4).Bytes());
    const auto& waiting = UIRequestJoinPartyMgr::GetInstance()->GetQueue();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting.front().characterId, 70u);
    EXPECT_EQ(waiting.front().accountId, 80u);
    EXPECT_STREQ(waiting.front().name, "Fay");
    EXPECT_EQ(waiting.front().level, 50);
    EXPECT_EQ(waiting.front().job, 4);
    if (created) UIRequestJoinPartyMgr::DestroyInstance();
}

struct PartyOptionCase {
    const char* name;
    TradeBytes packet;
    std::vector<std::string> lines;
};

TEST_F(TradePacketsTest, PartyOptionsPrintTheirLines) {
    // The shown message comes even when a value has no text, as with experience 3. In 0x07D8 each
    // of the three values is looked at by itself: experience 2 and distribution 1 print a line
    // each, while pickup 5 between them prints none.
    const std::vector<PartyOptionCase> cases = {
        {"experience each", TPkt(0x0101).U32(0).Bytes(), {"show", "M291 - M292 : M287|ffff|11"}},
        {"experience shared", TPkt(0x0101).U32(1).Bytes(), {"show", "M291 - M292 : M288|ffff|11"}},
        {"experience 2 uses its own format", TPkt(0x0101).U32(2).Bytes(), {"show", "M373 M292 M288|ffff|11"}},
        {"experience unknown", TPkt(0x0101).U32(3).Bytes(), {"show"}},
        {"experience 2, pickup 5, distribution 1", TPkt(0x07D8).U32(2).U8(5).U8(1).Bytes(),
         {"show", "M291 - M292 : M287(M1535)|ffff|11", "M291 - M738 : M288|ffff|11"}},
        {"all three first choices", TPkt(0x07D8).U32(0).U8(0).U8(0).Bytes(),
         {"show", "M291 - M292 : M287|ffff|11", "M291 - M293 : M287|ffff|11", "M291 - M738 : M287|ffff|11"}},
        {"pickup shared", TPkt(0x07D8).U32(9).U8(1).U8(9).Bytes(), {"show", "M291 - M293 : M290|ffff|11"}},
    };
    for (const PartyOptionCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Dispatch(testCase.packet);
        EXPECT_EQ(TakeLines(), testCase.lines);
    }
    // The last case sent pickup 1 and distribution 9. Both are stored as they came, although 9 has
    // no text to print.
    EXPECT_EQ(State().m_partyPickupOption, 1);
    EXPECT_EQ(State().m_partyDistributionOption, 9);
}

// ---- Chat rooms ----

TEST_F(TradePacketsTest, ChatRoomMembersComeAndGo) {
    // The entry packet brings no room data. The mode has to copy this record into
    // m_currentChatRoom, which the check for room id 7 proves.
    m_mode.m_ownChatRoom = ChatRoomInfo{.title = "Hi", .roomType = 1, .userCount = 1, .userLimit = 20, .roomId = 7};
    // Message 34 is left out of the list on purpose: its argument is the address of the room
    // record and not a text, and is logged as a number.
    Record(UIWindowMgr::kChatRoomWnd, {{44, 1}, {45, 1}, {46, 1}, {37, 1}});
    Dispatch(TPkt(0x00D6).U8(0).Bytes());
    EXPECT_EQ(m_mode.m_chatRoomOpen, 1);
    EXPECT_EQ(m_mode.m_currentChatRoom.roomId, 7);
    // The expected address is worked out at run time, as it differs from run to run. The messages
    // come in a fixed order: the room record, 43, and then the player as first member.
    EXPECT_EQ(TakeWindowLog(),
              (std::vector<std::string>{"28:34:" + std::to_string(reinterpret_cast<intptr_t>(&m_mode.m_currentChatRoom)) +
                                            ":0:0",
                                        "28:43:0:0:0", "28:44:Me:0:0"}));
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "M64|ffff00|0"}));

    const std::string roomRecord = std::to_string(reinterpret_cast<intptr_t>(&m_mode.m_currentChatRoom));
    Dispatch(TPkt(0x00DC).U16(2).Field("Bob", 24).Bytes());
    // The count is the one the packet names; the window then gets the record again, the new member
    // and a coloured line. 8421376 is the colour 0x808000.
    EXPECT_EQ(m_mode.m_currentChatRoom.userCount, 2);
    EXPECT_EQ(TakeWindowLog(), (std::vector<std::string>{"28:34:" + roomRecord + ":0:0", "28:44:Bob:1:0",
                                                         "28:37:M179 Bob:8421376:0"}));
    Dispatch(TPkt(0x00E1).U32(1).Field("Bob", 24).Bytes());
    EXPECT_EQ(TakeWindowLog(), (std::vector<std::string>{"28:46:Bob:1:0"}));
    // The last byte is 1 here and gives text 181 in colour 128. The count in the packet, 1,
    // replaces the old 2.
    Dispatch(TPkt(0x00DD).U16(1).Field("Bob", 24).U8(1).Bytes());
    EXPECT_EQ(m_mode.m_currentChatRoom.userCount, 1);
    EXPECT_EQ(TakeWindowLog(), (std::vector<std::string>{"28:34:" + roomRecord + ":0:0", "28:45:Bob:0:0",
                                                         "28:37:M181 Bob:128:0"}));
    // The player leaving closes the room without a line.
    Dispatch(TPkt(0x00DD).U16(0).Field("Me", 24).U8(0).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kChatRoomWnd));
    EXPECT_EQ(m_mode.m_chatRoomOpen, 0);
}

TEST_F(TradePacketsTest, ChatRoomTitleStandsOverItsOwnerUntilTheRoomIsGone) {
    CWorld world(&m_mode);
    // The fixture's mode has no map, and the title needs an actor to stand over. The mode only
    // points to this local world, so the pointer is cleared at the end, before the world goes.
    m_mode.m_world = &world;
    auto* owner = new CGameActor();
    owner->m_id = 150001;
    world.AddActor(owner);
    // The length 21 is made of 17 bytes ahead of the title (2+2+4+4+2+2+1) and the four letters of
    // "Chat", which has no end mark.
    Dispatch(TPkt(0x00D7).U16(21).U32(150001).U32(7).U16(20).U16(1).U8(1).Raw("Chat").Bytes());
    const auto* title = dynamic_cast<const UIChatRoomTitle*>(owner->m_chatRoomTitleWnd);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->m_title, "Chat");
    EXPECT_EQ(title->m_roomId, 7);
    EXPECT_EQ(title->m_userLimit, 20);
    EXPECT_EQ(title->m_userCount, 1);
    EXPECT_EQ(title->m_roomType, 1);
    EXPECT_EQ(m_mode.m_chatRoomOwners[7], 150001);
    // Another room's end leaves the title; its own removes it.
    Dispatch(TPkt(0x00D8).U32(8).Bytes());
    EXPECT_NE(owner->m_chatRoomTitleWnd, nullptr);
    Dispatch(TPkt(0x00D8).U32(7).Bytes());
    EXPECT_EQ(owner->m_chatRoomTitleWnd, nullptr);
    m_mode.m_world = nullptr;
}

TEST_F(TradePacketsTest, ChatRoomGoneClosesOnlyItsOwnRoom) {
    Record(UIWindowMgr::kChatRoomWnd);
    // The test enters no room by packet; the id alone ties the open window to room 7.
    m_mode.m_currentChatRoom.roomId = 7;
    Dispatch(TPkt(0x00D8).U32(8).Bytes());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kChatRoomWnd));
    Dispatch(TPkt(0x00D8).U32(7).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kChatRoomWnd));
}

// The title has no fixed size in the packet, so the length word is 17 + 70 = 87. Of the 70 letters
// 60 are kept, and limit and count still come out right.
TEST_F(TradePacketsTest, ChatRoomChangeKeepsTheOwnerAndCutsTheTitle) {
    const std::string title(70, 't');
    TPkt packet(0x00DF);
    packet.U16(static_cast<uint16_t>(17 + title.size())).U32(150001).U32(7).U16(20).U16(3).U8(1);
    packet.Raw(title);
    Dispatch(packet.Bytes());
    EXPECT_EQ(m_mode.m_chatRoomOwners[7], 150001);
    EXPECT_EQ(m_mode.m_currentChatRoom.title, std::string(60, 't'));
    EXPECT_EQ(m_mode.m_currentChatRoom.userLimit, 20);
    EXPECT_EQ(m_mode.m_currentChatRoom.userCount, 3);
}

TEST_F(TradePacketsTest, RefusedChatRoomEntryClearsTheWaitAndShowsItsText) {
    // Results 3 and 8 print nothing but must end the wait too, or the player could not ask for a
    // room again.
    const std::vector<std::pair<uint8_t, std::vector<std::string>>> cases = {
        {0, {"show", "M67|ff|0"}}, {1, {"show", "M7|ff|0"}},   {2, {"show", "M68|ff|0"}},
        {3, {}},                   {4, {"show", "M55|ff|0"}},  {5, {"show", "M432|ff|0"}},
        {6, {"show", "M433|ff|0"}}, {7, {"show", "M434|ff|0"}}, {8, {}},
    };
    for (const auto& [result, lines] : cases) {
        SCOPED_TRACE(result);
        // Set anew for each case, because the case before has just cleared it.
        m_mode.m_chatRoomJoinPending = 1;
        Dispatch(TPkt(0x00DA).U8(result).Bytes());
        EXPECT_EQ(m_mode.m_chatRoomJoinPending, 0);
        EXPECT_EQ(TakeLines(), lines);
    }
}

// ---- Own shop and vending ----

TEST_F(TradePacketsTest, VendingSetupClampsItsLimitAndIsRefusedBesideAChatRoom) {
    // The pairs show the limits 3 and 13: 20 becomes 13, 1 becomes 3, and 7 stays. -5 travels as
    // 65531 and must be read as signed, as it would otherwise end at 13 and not at 3.
    const std::vector<std::pair<int16_t, int32_t>> limits = {{20, 13}, {1, 3}, {7, 7}, {-5, 3}};
    for (const auto& [sent, kept] : limits) {
        Dispatch(TPkt(0x012D).U16(sent).Bytes());
        EXPECT_EQ(State().m_vendingItemLimit, kept) << sent;
    }
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(41));
    // The vending set-up is open: the buying set-up keeps its limit but does
    // not open beside it.
    Dispatch(TPkt(0x0810).U8(9).Bytes());
    EXPECT_EQ(State().m_buyingItemLimit, 5);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(174));
    Dispatch(TPkt(0x0810).U8(0).Bytes());
    EXPECT_EQ(State().m_buyingItemLimit, 2);
    // Beside an open chat room the vending set-up does not open either.
    g_windowMgr.DeleteWindow(41);
    Record(UIWindowMgr::kChatRoomWnd);
    // The new limit 5 is stored although the window stays closed. This sets the chat room apart
    // from a busy shop, where even the limit keeps its old value.
    Dispatch(TPkt(0x012D).U16(5).Bytes());
    EXPECT_EQ(State().m_vendingItemLimit, 5);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(41));
    // A busy shop changes nothing.
    g_windowMgr.DeleteWindow(UIWindowMgr::kChatRoomWnd);
    m_mode.m_shopBusy = 1;
    Dispatch(TPkt(0x012D).U16(9).Bytes());
    EXPECT_EQ(State().m_vendingItemLimit, 5);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(41));
}

TEST_F(TradePacketsTest, OtherPlayersShopListFillsTheShopItems) {
    Record(43);
    Record(44);
    TPkt packet(0x0133);
    // The length is a 12-byte header and one record of 63 bytes. The header ends with the two
    // numbers 150001 and 9 that the windows get again in message 28.
    packet.U16(12 + 63).U32(150001).U32(9);
    packet.U32(2500).U16(3).U16(4).U8(0).U32(501).U8(1).U8(0).U8(2).U32(0).U32(0).U32(0).U32(0);
    packet.U16(5).U16(10).U8(0).U16(0).U16(0).U8(0).U16(6).U16(20).U8(1).U16(0).U16(0).U8(0).U16(0).U16(0).U8(0);
    packet.U32(0).U16(0);
    Dispatch(packet.Bytes());
    ASSERT_EQ(State().GetMerchantShopItemListSize(), 1);
    const ITEM_RECORD item = State().GetMerchantShopItemByOrder(0);
    EXPECT_EQ(item.m_price, 2500);
    EXPECT_EQ(item.m_count, 3);
    EXPECT_EQ(item.m_index, 4);
    EXPECT_EQ(item.m_idText, "501");
    EXPECT_EQ(item.m_refine, 2);
    // Ids 5, 0, 6: two options, the first two entries (6 is not kept).
    EXPECT_EQ(item.m_optionCount, 2);
    EXPECT_EQ(item.m_options[0].m_id, 5);
    EXPECT_EQ(item.m_options[1].m_id, 0);
    // Both windows are told to refresh before they learn whose shop it is. Only window 44 is also
    // given the second number, 9.
    EXPECT_EQ(TakeWindowLog(),
              (std::vector<std::string>{"43:23:0:0:0", "43:28:150001:0:0", "44:23:0:0:0", "44:28:150001:9:0"}));
    EXPECT_EQ(m_mode.m_npcDialogActive, 1);
}

// A 63-byte record of another player's shop list: price, count, index,
// type, item id, identified, damaged, refine, cards, options, location, look.
void ShopListRecord(TPkt& packet, uint32_t itemId, uint16_t index) {
    // The bytes add up to 4+2+2+1+4+3 = 16, then 41 zeros for cards and options, then 6, together
    // 63. The caller's length word counts on this size.
    packet.U32(2500).U16(3).U16(index).U8(0).U32(itemId).U8(1).U8(0).U8(0).Zeros(16 + 25).U32(0).U16(0);
}

// A 57-byte record of the own shop list: price, index, count, type, item id,
// identified, damaged, refine, cards, options.
void OwnListRecord(TPkt& packet, uint32_t itemId, uint16_t index) {
    // Index and count stand the other way round than in ShopListRecord, and there are no location
    // and look: 16 + 41 = 57 bytes.
    packet.U32(900).U16(index).U16(2).U8(0).U32(itemId).U8(1).U8(0).U8(0).Zeros(16 + 25);
}

// An 11-byte record of the short shop list: price, count, type, item id.
void ShortListRecord(TPkt& packet, uint32_t itemId) { packet.U32(700).U16(4).U8(0).U32(itemId); }

// The view and purchase windows of a visited vending shop and buying store.
constexpr int32_t kVisitedShopWindows[] = {43, 44, 177, 178, 179};

struct UnknownItemListCase {
    const char* name;
    TradeBytes packet;
    bool ownShop;
};

// Each list names item 501 and then an item the table does not know.
std::vector<UnknownItemListCase> UnknownItemListCases() {
    // The known item comes first and the unknown one second. A list that stopped at the unknown
    // item and one that skipped it look alike here; what matters is that the unknown one leaves no
    // record.
    std::vector<UnknownItemListCase> cases;
    for (const uint16_t id : {uint16_t{0x0133}, uint16_t{0x0800}}) {
        TPkt packet(id);
        packet.U16(12 + 2 * 63).U32(150001).U32(9);
        ShopListRecord(packet, 501, 4);
        ShopListRecord(packet, kTradeUnknownItem, 5);
        cases.push_back(
            {id == 0x0133 ? "vending list 0x0133" : "vending list 0x0800", packet.Bytes(), false});
    }
    TPkt own(0x0136);
    // The own shop's header has 8 bytes, against 12 in the two vending lists, 17 in 0x0A8D and 25
    // in 0x0A91. Each length word is the header and two records of its kind.
    own.U16(8 + 2 * 57).U32(0);
    OwnListRecord(own, 501, 6);
    OwnListRecord(own, kTradeUnknownItem, 7);
    cases.push_back({"own vending list 0x0136", own.Bytes(), true});
    TPkt visited(0x0A8D);
    visited.U16(17 + 2 * 63).U32(150001).U32(9).U8(0).U32(60000);
    ShopListRecord(visited, 501, 4);
    ShopListRecord(visited, kTradeUnknownItem, 5);
    cases.push_back({"shop item list 0x0A8D", visited.Bytes(), false});
    TPkt shortList(0x0A91);
    shortList.U16(25 + 2 * 11).U32(150001).U32(9).U8(0).U32(60000).U32(5000).U32(0);
    ShortListRecord(shortList, 501);
    ShortListRecord(shortList, kTradeUnknownItem);
    cases.push_back({"shop item list 0x0A91", shortList.Bytes(), false});
    return cases;
}

TEST_F(TradePacketsTest, ShopListsLeaveOutItemsTheItemTableDoesNotKnow) {
    for (const UnknownItemListCase& testCase : UnknownItemListCases()) {
        SCOPED_TRACE(testCase.name);
        ResetTrade();
        // The windows that show a visited shop record what they get.
        for (const int32_t id : kVisitedShopWindows) Record(id);
        Dispatch(testCase.packet);
        const CClientState& state = State();
        // The own list fills a different store than the visited shops, so the case says which of
        // the two to count.
        const int32_t shown =
            testCase.ownShop ? state.GetMyShopItemCount() : state.GetMerchantShopItemListSize();
        ASSERT_EQ(shown, 1);
        const ITEM_RECORD item =
            testCase.ownShop ? state.GetMyShopItemByOrder(0) : state.GetMerchantShopItemByOrder(0);
        EXPECT_EQ(item.m_idText, "501");
        for (const int32_t id : kVisitedShopWindows) g_windowMgr.DeleteWindow(id);
    }
}

TEST_F(TradePacketsTest, APartnerOfferOfAnItemTheTableDoesNotKnowIsRefused) {
    // The refused item must not use up a slot: the next offer lands in slot 0, and slot 1 stays
    // empty with count 0.
    Run({Pkt(Accepted()), Pkt(PartnerItem(kTradeUnknownItem, 1)), Pkt(PartnerItem(501, 2))});
    const ITEM_RECORD first = State().GetDealPartnerItem(0);
    EXPECT_EQ(first.m_idText, "501");
    EXPECT_EQ(first.m_count, 2);
    EXPECT_EQ(State().GetDealPartnerItem(1).m_count, 0);
}

TEST_F(TradePacketsTest, OwnVendingListFillsTheOwnShopAndAnEmptyOneClosesIt) {
    TPkt packet(0x0136);
    packet.U16(8 + 57).U32(0);
    // A record by hand with index 6 and count 2. As the two differ, a handler that mixed up their
    // order would be caught.
    packet.U32(900).U16(6).U16(2).U8(0).U32(501).U8(1).U8(0).U8(0).U32(0).U32(0).U32(0).U32(0).Zeros(25);
    Dispatch(packet.Bytes());
    ASSERT_EQ(State().GetMyShopItemCount(), 1);
    const ITEM_RECORD item = State().GetMyShopItemByOrder(0);
    EXPECT_EQ(item.m_index, 6);
    EXPECT_EQ(item.m_count, 2);
    EXPECT_EQ(item.m_price, 900);
    EXPECT_EQ(item.m_idText, "501");

    Record(43);
    Record(44);
    // Puts an item into the list of a visited shop as well, so the test sees that the empty own
    // list clears both.
    State().AddMerchantShopItem(TradeItem(4, kTradeHerbId, 3));
    // The length 8 is the bare header without a record, which ends the shop and closes windows 43
    // and 44.
    Dispatch(TPkt(0x0136).U16(8).U32(0).Bytes());
    EXPECT_EQ(State().GetMyShopItemCount(), 0);
    EXPECT_EQ(State().GetMerchantShopItemListSize(), 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(43));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(44));
}

struct OwnShopResultCase {
    const char* name;
    uint8_t result;
    bool setupOpen;
    bool shopWindowsOpen;
    std::vector<std::string> lines;
};

TEST_F(TradePacketsTest, OwnShopResultsOpenOrCloseTheShop) {
    const std::vector<OwnShopResultCase> cases = {
        {"opened: the set-up closes", 0, false, true, {}},
        {"closed with a box", 1, false, false, {}},
        {"closed with a line", 3, false, false, {"M3229|ff|0"}},
        {"unknown result", 2, true, true, {}},
    };
    // All three windows are open at the start. Result 0 closes just the set-up, 1 and 3 close all
    // three, and the unknown 2 leaves everything as it is.
    for (const OwnShopResultCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Record(41);
        Record(43);
        Record(44);
        // Cleared before each packet, so the 1 that is expected after result 0 is new.
        m_mode.m_npcDialogActive = 0;
        Dispatch(TPkt(0x0A28).U8(testCase.result).Bytes());
        EXPECT_EQ(g_windowMgr.IsWindowOpen(41), testCase.setupOpen);
        EXPECT_EQ(g_windowMgr.IsWindowOpen(43), testCase.shopWindowsOpen);
        EXPECT_EQ(g_windowMgr.IsWindowOpen(44), testCase.shopWindowsOpen);
        // The own shop window made here finds none of its pictures in this
        // test's folder; those loading failures are not the handler's lines.
        std::vector<std::string> lines = TakeLines();
        std::erase_if(lines, [](const std::string& line) {
            return line.rfind("Resource File Loading fail", 0) == 0 || line.find(".bmp|") != std::string::npos;
        });
        EXPECT_EQ(lines, testCase.lines);
        EXPECT_EQ(m_mode.m_npcDialogActive, testCase.result == 0 ? 1 : 0);
        // The opened shop shows the player's own shop window, whose close
        // button closes the shop.
        EXPECT_EQ(g_windowMgr.IsWindowOpen(45), testCase.result == 0);
        // Removes what is left of the case, also the own shop window 45, so that the next case
        // again starts with its recorders alone.
        for (const int32_t id : {41, 43, 44, 45}) g_windowMgr.DeleteWindow(id);
    }
    const std::vector<std::pair<uint8_t, std::vector<std::string>>> refusals = {
        {0, {"show", "M56|ff|0"}}, {1, {"show", "M221|ff|0"}}, {2, {}}};
    for (const auto& [result, lines] : refusals) {
        Dispatch(TPkt(0x012C).U8(result).Bytes());
        EXPECT_EQ(TakeLines(), lines) << int{result};
    }
}

TEST_F(TradePacketsTest, VendingPurchaseFailureNamesTheItem) {
    ITEM_RECORD item = TradeItem(4, kTradeHerbId, 3);
    State().AddMerchantShopItem(item);
    // The name is asked from the item itself, so the expected line follows whatever the item table
    // makes of it.
    const std::string name = item.GetDisplayName();
    Dispatch(TPkt(0x0135).U16(4).U16(2).U8(4).Bytes());
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "M240 " + name + " 2|6464ff|0"}));
    // Index 9 is not in the shop, so there is no item to name: the chat is shown, but no line is
    // added.
    Dispatch(TPkt(0x0135).U16(9).U16(2).U8(4).Bytes());
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show"}));
    // The last byte picks the text. With 7 it is a fixed text without the item's name or amount.
    Dispatch(TPkt(0x0135).U16(4).U16(2).U8(7).Bytes());
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"show", "M1797|ff|0"}));
}

// ---- Damaged packets ----

TEST_F(TradePacketsTest, DamagedPacketsChangeNothing) {
    // A trade is open and a request for 4 herbs waits for its answer. A cut acknowledgement that
    // was read all the same would find that request and change the picture.
    Dispatch(Accepted());
    m_mode.SendMsg(CGameMode::kMsgTradeAddItem, 2, 4);
    const std::string before = Picture();
    // Each packet ends before its last field, except the final one, whose length word 6 is smaller
    // than the 8-byte header of an own shop list.
    const std::vector<TradeBytes> damaged = {
        TPkt(0x00EA).U16(2).Bytes(),
        TPkt(0x080F).U32(501).U8(0).Bytes(),
        TPkt(0x0A09).U32(501).U8(0).U32(1).Bytes(),
        TPkt(0x00E5).Raw("aaaaa").Bytes(),
        TPkt(0x00F0).Bytes(),
        TPkt(0x00DC).U16(2).Bytes(),
        TPkt(0x0207).U32(1).Bytes(),
        TPkt(0x07D8).U32(1).Bytes(),
        TPkt(0x0136).U16(6).Bytes(),
    };
    for (const TradeBytes& packet : damaged) {
        SCOPED_TRACE(testing::PrintToString(packet));
        // Called directly with the packet's real size, because the connection might wait for the
        // missing bytes and the handler's own length check would not be reached.
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()));
        EXPECT_EQ(Picture(), before);
    }
    // Variable packets whose length word does not tell their length.
    const TradeBytes lyingRoom = TPkt(0x00D7).U16(90).U32(1).U32(2).U16(1).U16(1).U8(0).Bytes();
    packethandlertest::CallPacketHandler(m_mode, lyingRoom, static_cast<int32_t>(lyingRoom.size()));
    EXPECT_TRUE(m_mode.m_chatRoomOwners.empty());
    const TradeBytes lyingShop = TPkt(0x0133).U16(200).U32(1).U32(2).Bytes();
    packethandlertest::CallPacketHandler(m_mode, lyingShop, static_cast<int32_t>(lyingShop.size()));
    EXPECT_EQ(State().GetMerchantShopItemListSize(), 0);
    // Nothing was printed in the whole test, neither by the accepted trade nor by any of the
    // damaged packets.
    EXPECT_EQ(TakeLines(), std::vector<std::string>{});
}

}  // namespace
