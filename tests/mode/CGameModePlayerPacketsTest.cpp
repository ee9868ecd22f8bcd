/*
 * Builds player packets by hand, runs them through a game mode and checks what they leave in the
 * client state, the recorded window messages and the chat. A fake peer stands at the far end of
 * the connection, so delivered bytes take the normal path from the connection through the dispatch
 * table to a handler. The client state, the window manager and the message table outlive a test,
 * so the fixture's constructor and destructor put them into a known condition. Inside one test the
 * packets share that state: later expectations often rest on values that earlier packets stored,
 * so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameModeHarness.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/PacketBuilder.h"
#include "support/RecordingWindows.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testkit::PacketBuilder;

// A chat line as the window manager passed it on.
struct PlayerPacketsChatLine {
    std::string text;
    uint32_t colour = 0;
    // The comparison takes in the colour as well, so a line with the right text in the wrong
    // colour still fails an EXPECT_EQ.
    bool operator==(const PlayerPacketsChatLine&) const = default;
};

// gtest picks this up through argument lookup when it prints a failed comparison. The closing
// std::dec matters because std::hex stays set on the stream and would turn later numbers in the
// same message into hex.
std::ostream& operator<<(std::ostream& out, const PlayerPacketsChatLine& line) {
    return out << '"' << line.text << "\" 0x" << std::hex << line.colour << std::dec;
}

// The message table of these tests: text i reads "M<i>"; the texts that
// take a value carry its conversion.
std::string PlayerPacketsMessageTable() {
    std::string table;
    // No id is skipped, so the position of a line is its id. A gap would shift the texts behind
    // it, and a test that expects "M665" would then read its neighbour's number.
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        switch (id) {
            // The conversion lets a test see the value that was put in: with 30, entry 664 comes
            // out as "M664 30".
            case 664:
            case 2997:
            case 3311:
                text += " %d";
                break;
            case 1460:
            case 1538:
            case 1559:
            case 2553:
                text += " %s";
                break;
            case 1536:
                text += " %s %d";
                break;
            default:
                break;
        }
        table += text + "#\r\n";
    }
    return table;
}

// A game mode without a map whose connection is on a fake peer: the packets
// go through the connection and the game's dispatch table. The message
// table reads "M<id>".
class PlayerPacketsTest : public gamemodetest::GameModeFixture {
protected:
    // The order counts. The peer is queued before Connect so that the connection finds it, the
    // table file is written before it is loaded, and the waiting chat lines are taken last so that
    // lines from an earlier test or from this setup do not show up in the first ChatLines().
    PlayerPacketsTest() {
        m_peer = m_sockets.QueuePeer();
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        WriteDataFile("msgStringTable.txt", PlayerPacketsMessageTable());
        LoadMsgStringTable();
        g_windowMgr.TakePendingChatLines();
    }
    // The client state belongs to the process and not to the fixture, so values left here would
    // leak into the next test, where many expectations rely on a starting value of 0 or an empty
    // list. A test that writes a further field of the state needs a line here. The message table
    // is emptied in the file first and then reloaded, since the loaded texts come from the file.
    ~PlayerPacketsTest() override {
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        CClientState& state = GetClientState();
        state.m_statusValues = {};
        state.m_statusBase = {};
        state.m_statusBonus = {};
        state.m_playerStatus = PlayerStatusBlock();
        state.m_baseLevel = 0;
        state.m_baseExp = state.m_baseExpNeeded = state.m_jobExp = state.m_jobExpNeeded = 0;
        state.m_cartItemCount = state.m_cartItemLimit = state.m_cartWeight = state.m_cartWeightLimit = 0;
        state.m_statusValuePair = {};
        state.m_overWeightPercent = 0;
        state.m_money = 0;
        // This one goes back to 1 and not to 0 like its neighbours.
        state.m_attackRange = 1;
        state.m_extraEquipIndex = 0;
        state.m_skill336Mark = 0;
        state.m_skillCooldownList.clear();
        state.m_shortCutList.clear();
        state.m_quickSlotList.clear();
        state.m_homunSkillList.clear();
        state.m_mercenarySkillList.clear();
        state.m_skillBundle = CPlayerSkillBundle();
    }

    // The handlers have run when this returns, so a test can check the state on the next line. It
    // works only while no replay plays, since the dispatch then reads the replay instead of the
    // peer.
    void Dispatch(const Bytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // The chat lines shown since the last call: those waiting for the chat
    // window, or those its current tab shows once it was opened.
    static std::vector<PlayerPacketsChatLine> ChatLines() {
        // Reading consumes: both sources are emptied here, so a call whose result is dropped
        // serves to throw away lines that a test does not care about.
        std::vector<PlayerPacketsChatLine> lines;
        for (const auto& line : g_windowMgr.TakePendingChatLines()) lines.push_back({line.text, line.colour});
        // The cast gives null both when no chat window is open and when the window is of another
        // class, and the pending lines are then the whole result.
        if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd))) {
            if (UIChatHisBox* box = chat->GetHistoryBox(chat->GetCurrentTab())) {
                // Texts and colours lie in two parallel lists, joined here by their index.
                for (size_t i = 0; i < box->m_items.size(); ++i)
                    lines.push_back({box->m_items[i], box->m_lineColours[i]});
                box->ClearItems();
            }
        }
        return lines;
    }

    static CClientState& State() { return GetClientState(); }

    testkit::FakeSocketFactory m_sockets;
    // Declared after m_sockets on purpose: members are built in order and destroyed in reverse, so
    // the pointer to the factory stays valid for as long as this object lives. The code page is
    // carried over from the services in force, because the new set names only what is listed here.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
};

// The general status packet: a 16-bit type that selects the value, then the value as a signed
// 32-bit number.
Bytes PlayerPacketsStatus(uint16_t type, int32_t value) {
    return PacketBuilder(0x00B0).U16(type).I32(value).Bytes();
}

// ---- Status values ----

struct PlayerPacketsStatusCase {
    uint16_t type;
    int32_t value;
    // Kept apart from the sent type so that a row could read a different one, though the rows
    // below read back the type they send.
    int32_t readType;  // the status type to read back
    int32_t expected;
};

TEST_F(PlayerPacketsTest, StatusValuesAreStoredByTheirType) {
    // Types 24 and 25 are stored as a tenth of what is sent, cut towards zero: 5009 becomes 500,
    // 12345 becomes 1234 and -15 becomes -1, not -2. The rows that expect 0 depend on the cleared
    // state a test starts with.
    const std::vector<PlayerPacketsStatusCase> cases = {
        {0, 17, 0, 17},
        {3, -4, 3, -4},
        {5, 300, 5, 300},
        {6, 900, 6, 900},
        {7, 40, 7, 40},
        {8, 80, 8, 80},
        {9, 12, 9, 12},
        {12, 3, 12, 3},
        {13, 55, 13, 55},
        {18, 9, 18, 9},
        {41, -7, 41, -7},
        {54, 8, 54, 8},
        {24, 5009, 24, 500},
        {24, -15, 24, -1},
        {25, 12345, 25, 1234},
        // Ignored types store nothing.
        {1, 99, 1, 0},
        {10, 99, 10, 0},
        {40, 99, 40, 0},
        {56, 99, 56, 0},
        // Type 60 only speaks.
        {60, 5, 60, 0},
    };
    for (const PlayerPacketsStatusCase& row : cases) {
        Dispatch(PlayerPacketsStatus(row.type, row.value));
        EXPECT_EQ(State().GetStatusValue(row.readType), row.expected) << "type " << row.type;
    }
    // HP and SP are the basic info window's gauge pairs; stats 13-18 the base values.
    EXPECT_EQ(State().m_playerStatus.m_gaugeA[0], 300);
    // The pairs hold the current value first and the maximum second: types 5 and 6 fill one gauge,
    // types 7 and 8 the other.
    EXPECT_EQ(State().m_playerStatus.m_gaugeA[1], 900);
    EXPECT_EQ(State().m_playerStatus.m_gaugeB[0], 40);
    EXPECT_EQ(State().m_playerStatus.m_gaugeB[1], 80);
    // The index is the type less 13, so type 13 lands in entry 0 and type 18 in entry 5.
    EXPECT_EQ(State().m_statusBase[0], 55);
    EXPECT_EQ(State().m_statusBase[5], 9);
    // A type past the table changes nothing and reads 0.
    Dispatch(PlayerPacketsStatus(200, 5));
    EXPECT_EQ(State().GetStatusValue(200), 0);
}

TEST_F(PlayerPacketsTest, StatusValueTypesTellTheWindowsAndTheChat) {
    testkit::RecordingWindows windows;
    windows.Open(11);
    windows.Open(37);
    windows.Open(36);
    windows.Open(159);
    windows.Open(34);
    // Set to a recognisable number because the message to window 34 must carry it.
    State().m_aid = 2000001;
    Dispatch(PlayerPacketsStatus(9, 4));
    Dispatch(PlayerPacketsStatus(12, 2));
    Dispatch(PlayerPacketsStatus(6, 500));
    Dispatch(PlayerPacketsStatus(6, 500));  // unchanged: the messenger window still hears of it
    // Only window and message ids are compared, in the order they were sent. Type 9 reaches window
    // 11 alone, type 12 reaches 37, 36 and 159 in that order, and type 6 reaches 34 twice, once
    // per packet.
    std::vector<std::pair<int32_t, int32_t>> received;
    for (const testkit::ReceivedWindowMessage& message : windows.log.messages)
        received.emplace_back(message.windowId, message.message);
    const std::vector<std::pair<int32_t, int32_t>> expected = {{11, 35},  {37, 23}, {36, 23},
                                                               {159, 23}, {34, 6},  {34, 6}};
    EXPECT_EQ(received, expected);
    EXPECT_EQ(windows.log.messages.back().values[0], 34);
    EXPECT_EQ(windows.log.messages.back().values[1], 2000001);

    // Four packets, three lines. Type 4 with -30 prints the number without its sign, "M664 30",
    // and with 0 it prints M665. The values -61 and -60 lie on either side of a limit, so only one
    // of them adds a line.
    Dispatch(PlayerPacketsStatus(4, -30));
    Dispatch(PlayerPacketsStatus(4, 0));
    Dispatch(PlayerPacketsStatus(60, -61));
    Dispatch(PlayerPacketsStatus(60, -60));
    const std::vector<PlayerPacketsChatLine> lines = {
        {"M664 30", 0x00FFFF}, {"M665", 0x00FFFF}, {"M858", 0x00FFFF}};
    EXPECT_EQ(ChatLines(), lines);
    EXPECT_EQ(State().GetStatusValue(4), 0);
}

TEST_F(PlayerPacketsTest, UnchangedGaugeValuesRefreshNothing) {
    m_mode.m_statusRefreshCount = 0;
    // These two packets do change the stored values, from 0 to 120 and 30. With no live mode set
    // the count still stays at 0, and the values are in place for the repeats below.
    Dispatch(PlayerPacketsStatus(5, 120));
    Dispatch(PlayerPacketsStatus(7, 30));
    EXPECT_EQ(m_mode.m_statusRefreshCount, 0);  // no live game mode: the refresh reaches no mode
    SetLiveGameMode(&m_mode);
    Dispatch(PlayerPacketsStatus(5, 120));
    Dispatch(PlayerPacketsStatus(7, 30));
    // 0 is what a fresh state already holds, so this counts as unchanged although type 8 was not
    // sent before.
    Dispatch(PlayerPacketsStatus(8, 0));
    EXPECT_EQ(m_mode.m_statusRefreshCount, 0);
    // One refresh per changed value, so two packets give a count of 2.
    Dispatch(PlayerPacketsStatus(5, 121));
    Dispatch(PlayerPacketsStatus(8, 60));
    EXPECT_EQ(m_mode.m_statusRefreshCount, 2);
    // The global pointer must be cleared before the fixture destroys m_mode, or it would be left
    // pointing at a dead object.
    SetLiveGameMode(nullptr);
}

TEST_F(PlayerPacketsTest, LevelUpsOpenTheirNoticesAndTellTheMenuIcons) {
    testkit::RecordingWindows windows;
    windows.Open(307);
    // Type 11 is the base level and opens window 21; type 55 opens window 49. Window 307 also
    // hears of both, with 177 for the first and 181 for the second.
    Dispatch(PlayerPacketsStatus(11, 42));
    Dispatch(PlayerPacketsStatus(55, 51));
    EXPECT_EQ(State().m_baseLevel, 42);
    EXPECT_EQ(State().GetStatusValue(55), 51);
    EXPECT_NE(g_windowMgr.GetWindow(21), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(49), nullptr);
    std::vector<std::array<intptr_t, 4>> sent;
    // The log may hold messages to other windows, so only those for 307 are picked out, with the
    // message id placed before its first three values.
    for (const testkit::ReceivedWindowMessage& received : windows.log.messages)
        if (received.windowId == 307)
            sent.push_back({received.message, received.values[0], received.values[1], received.values[2]});
    const std::vector<std::array<intptr_t, 4>> expected = {{6, 271, 177, 1}, {6, 271, 181, 1}};
    EXPECT_EQ(sent, expected);
}

struct PlayerPacketsWeightCase {
    const char* name;
    // Goes into m_overWeightPercent as the percentage of a second limit beside the fixed 90; 0
    // leaves that second limit out.
    int32_t threshold;
    std::vector<Bytes> before;  // packets whose lines are not looked at
    std::vector<Bytes> packets;
    std::vector<PlayerPacketsChatLine> lines;
};

TEST_F(PlayerPacketsTest, WeightChangesWarnWhenTheyCrossALimit) {
    const uint32_t red = 0x0000FF;
    const uint32_t cyan = 0xFFFF00;
    // What counts is the share of weight in capacity before and after a packet. 9100 of 10000 is
    // 91 percent, so coming from 50 it crosses 90 and warns, while the repeat crosses nothing.
    // Reaching the threshold is enough: 40 to 50 percent with a threshold of 50 prints "M3311 50".
    // Doubling the capacity takes 95 percent down to 47 and prints the two falling texts, whereas
    // halving it, from 47 up to 95, prints nothing.
    const std::vector<PlayerPacketsWeightCase> cases = {
        {"RisingPast90PrintsOnce",
         0,
         {PlayerPacketsStatus(25, 10000), PlayerPacketsStatus(24, 5000)},
         {PlayerPacketsStatus(24, 9100), PlayerPacketsStatus(24, 9100)},
         {{"M307", red}}},
        {"RisingPastTheThreshold",
         50,
         {PlayerPacketsStatus(25, 10000), PlayerPacketsStatus(24, 4000)},
         {PlayerPacketsStatus(24, 5000)},
         {{"M3311 50", red}}},
        {"FallingBelowBoth",
         50,
         {PlayerPacketsStatus(25, 10000), PlayerPacketsStatus(24, 9500)},
         {PlayerPacketsStatus(24, 4000)},
         {{"M308", cyan}, {"M309", cyan}}},
        {"WithoutCapacityNothingIsSaid", 0, {}, {PlayerPacketsStatus(24, 9000)}, {}},
        {"CapacityFromZeroIsSilent",
         0,
         {PlayerPacketsStatus(24, 9500)},
         {PlayerPacketsStatus(25, 10000)},
         {}},
        {"LargerCapacityFallsBelowFiftyAndNinety",
         90,
         {PlayerPacketsStatus(25, 10000), PlayerPacketsStatus(24, 9500)},
         {PlayerPacketsStatus(25, 20000)},
         {{"M308", cyan}, {"M309", cyan}}},
        {"RisingWhileAboveNinetyIsQuiet",
         0,
         {PlayerPacketsStatus(25, 10000), PlayerPacketsStatus(24, 9100)},
         {PlayerPacketsStatus(24, 9500)},
         {}},
        {"SmallerCapacitySaysNothing",
         0,
         {PlayerPacketsStatus(25, 20000), PlayerPacketsStatus(24, 9500)},
         {PlayerPacketsStatus(25, 10000)},
         {}},
    };
    for (const PlayerPacketsWeightCase& row : cases) {
        // Written straight into the table and not sent as packets, so a row starts without weight
        // or capacity whatever the row before it left.
        State().m_statusValues[24] = 0;
        State().m_statusValues[25] = 0;
        State().m_overWeightPercent = row.threshold;
        for (const Bytes& packet : row.before) Dispatch(packet);
        // Throws away what the preparing packets printed; only lines from the packets under test
        // are compared.
        ChatLines();
        for (const Bytes& packet : row.packets) Dispatch(packet);
        EXPECT_EQ(ChatLines(), row.lines) << row.name;
    }
}

TEST_F(PlayerPacketsTest, TheStatBlockFillsStatsCostsAndPoints) {
    testkit::RecordingWindows windows;
    windows.Open(11);
    PacketBuilder block(0x00BD);
    // The block opens with the points, type 9, as a signed 16-bit number; -2 would read as 65534
    // if the sign were lost.
    block.I16(-2);
    for (uint8_t stat = 0; stat < 6; ++stat)
        block.U8(static_cast<uint8_t>(10 + stat)).U8(static_cast<uint8_t>(2 + stat));
    // Fourteen 16-bit values follow the six pairs, for types 41 to 54 in order. They differ from
    // one another, so a value stored one place off is noticed: type 54 must read 54 * 3 = 162.
    // Type 41 is negative to check the sign.
    for (int16_t type = 41; type <= 54; ++type) block.I16(static_cast<int16_t>(type == 41 ? -100 : type * 3));
    Dispatch(block.Bytes());
    EXPECT_EQ(State().GetStatusValue(9), -2);
    // A pair holds the stat, stored under 13 to 18, and then its cost, stored under 32 to 37.
    for (int32_t stat = 0; stat < 6; ++stat) {
        EXPECT_EQ(State().GetStatusValue(13 + stat), 10 + stat);
        EXPECT_EQ(State().GetStatusValue(32 + stat), 2 + stat);
    }
    EXPECT_EQ(State().GetStatusValue(41), -100);
    EXPECT_EQ(State().GetStatusValue(54), 162);
    // One message for the whole block, not one per value stored.
    ASSERT_EQ(windows.log.messages.size(), 1u);
    EXPECT_EQ(windows.log.messages[0].message, 35);
}

TEST_F(PlayerPacketsTest, StatCostsStatRaisesAndBaseBonusPairs) {
    testkit::RecordingWindows windows;
    windows.Open(11);
    // Types 33 and 40 try a cost inside and outside the range 32 to 37: the second is not stored,
    // yet the window is told.
    Dispatch(PacketBuilder(0x00BE).U16(33).U8(7).Bytes());
    Dispatch(PacketBuilder(0x00BE).U16(40).U8(9).Bytes());
    EXPECT_EQ(State().GetStatusValue(33), 7);
    EXPECT_EQ(State().GetStatusValue(40), 0);
    EXPECT_EQ(windows.log.messages.size(), 2u);  // the status window hears of both

    // The byte after the type is the result. With 0 the value 9 is dropped, but the pending mark
    // is cleared all the same, since the answer has arrived either way.
    m_mode.m_statRaisePending = 1;
    Dispatch(PacketBuilder(0x00BC).U16(14).U8(0).U8(9).Bytes());
    EXPECT_EQ(m_mode.m_statRaisePending, 0);
    EXPECT_EQ(State().GetStatusValue(14), 0);
    Dispatch(PacketBuilder(0x00BC).U16(14).U8(1).U8(9).Bytes());
    // 200 does not fit a signed byte, so this shows that the amount is read as unsigned. Type 3 on
    // the next line is not a stat, and its value is dropped even though the result is 1.
    Dispatch(PacketBuilder(0x00BC).U16(42).U8(1).U8(200).Bytes());
    Dispatch(PacketBuilder(0x00BC).U16(3).U8(1).U8(5).Bytes());
    EXPECT_EQ(State().GetStatusValue(14), 9);
    EXPECT_EQ(State().GetStatusValue(42), 200);
    EXPECT_EQ(State().GetStatusValue(3), 0);

    // Base and bonus are taken for the stat types 13 to 18 only. The packets for 19 and 12 sit
    // just outside that range and must leave no trace.
    Dispatch(PacketBuilder(0x0141).I32(15).I32(20).I32(5).Bytes());
    Dispatch(PacketBuilder(0x0141).I32(19).I32(30).I32(6).Bytes());
    Dispatch(PacketBuilder(0x0141).I32(12).I32(30).I32(6).Bytes());
    EXPECT_EQ(State().GetStatusValue(15), 20);
    EXPECT_EQ(State().GetStatusBonus(15), 5);
    EXPECT_EQ(State().GetStatusValue(12), 0);
    EXPECT_EQ(State().GetStatusBonus(19), 0);
}

// ---- Experience, money, cart and small values ----

TEST_F(PlayerPacketsTest, ExperienceAndMoneyValues) {
    Dispatch(PacketBuilder(0x00B1).U16(22).I32(5000).Bytes());
    // Type 1 holds the base experience in this packet, while the 0x00B0 packet ignores the same
    // type. The value is signed, so -5 stays -5.
    Dispatch(PacketBuilder(0x00B1).U16(1).I32(-5).Bytes());
    Dispatch(PacketBuilder(0x00B1).U16(2).I32(77).Bytes());
    Dispatch(PacketBuilder(0x00B1).U16(23).I32(800).Bytes());
    Dispatch(PacketBuilder(0x00B1).U16(21).I32(1).Bytes());
    EXPECT_EQ(State().m_baseExpNeeded, 5000);
    EXPECT_EQ(State().m_baseExp, -5);
    EXPECT_EQ(State().m_jobExp, 77);
    EXPECT_EQ(State().m_jobExpNeeded, 800);
    // Without the right no debug line is printed.
    EXPECT_TRUE(ChatLines().empty());

    // The money value, type 20, also ends a waiting deal, which is why the mark is set beforehand.
    m_mode.m_dealPending = 1;
    Dispatch(PacketBuilder(0x00B1).U16(20).I32(123456).Bytes());
    EXPECT_EQ(m_mode.m_dealPending, 0);
    EXPECT_EQ(State().m_money, 123456);
}

TEST_F(PlayerPacketsTest, CartLoadRangeEquipIndexAndValuePair) {
    testkit::RecordingWindows windows;
    windows.Open(40);
    // The item counts are stored as sent, the two weights as tenths cut towards zero: -15 gives -1
    // and 80009 gives 8000.
    Dispatch(PacketBuilder(0x0121).I16(12).I16(100).I32(-15).I32(80009).Bytes());
    EXPECT_EQ(State().m_cartItemCount, 12);
    EXPECT_EQ(State().m_cartItemLimit, 100);
    EXPECT_EQ(State().m_cartWeight, -1);
    EXPECT_EQ(State().m_cartWeightLimit, 8000);
    ASSERT_EQ(windows.log.messages.size(), 1u);
    EXPECT_EQ(windows.log.messages[0].message, 55);

    Dispatch(PacketBuilder(0x013A).U16(9).Bytes());
    EXPECT_EQ(State().m_attackRange, 9);
    // The range is signed, as the out-of-range packet's is.
    Dispatch(PacketBuilder(0x013A).U16(0xFFFF).Bytes());
    EXPECT_EQ(State().m_attackRange, -1);

    // Moves the clock on so that now - 2000 does not wrap below zero in unsigned arithmetic if the
    // clock starts near 0.
    m_clock.AdvanceMilliseconds(10000);
    const uint32_t now = m_clock.TimeGetTime();
    Dispatch(PacketBuilder(0x013C).I16(4).Bytes());
    EXPECT_EQ(State().m_extraEquipIndex, 4);
    // The request time is set two seconds into the past, not to the current time.
    EXPECT_EQ(m_mode.m_equipRequestTime, now - 2000);

    Dispatch(PacketBuilder(0x02DE).I16(-3).I16(700).Bytes());
    EXPECT_EQ(State().m_statusValuePair, (std::array<int32_t, 2>{-3, 700}));
}

TEST_F(PlayerPacketsTest, MiniMapMarksAreSetAndRemovedByIndex) {
    // The third argument of the mark's position is its index, the key under which it is kept. Kind
    // 1 sets a mark and kind 2 removes one. The leading 555 is the same in each packet and is not
    // checked.
    auto mark = [](int32_t kind, int32_t x, int32_t y, uint8_t index, uint32_t colour) {
        return PacketBuilder(0x0144).U32(555).I32(kind).I32(x).I32(y).U8(index).U32(colour).Bytes();
    };
    m_clock.AdvanceMilliseconds(4000);
    Dispatch(mark(1, 40, 50, 3, 0x00123456));
    ASSERT_EQ(m_mode.m_miniMapMarks.count(3), 1u);
    // operator[] would add an empty mark if index 3 were absent, so the ASSERT above has to come
    // first. The reference ends with the removal further down and must not be read after it.
    const CGameMode::MiniMapMark& set = m_mode.m_miniMapMarks[3];
    EXPECT_EQ(set.x, 40);
    EXPECT_EQ(set.y, 50);
    EXPECT_EQ(set.kind, 1);
    // The top byte is filled in: 0x00123456 from the packet is kept as 0xFF123456.
    EXPECT_EQ(set.colour, 0xFF123456u);
    EXPECT_EQ(set.stamp, m_clock.TimeGetTime());
    Dispatch(mark(2, 0, 0, 9, 0));  // no mark of index 9: nothing changes
    EXPECT_EQ(m_mode.m_miniMapMarks.size(), 1u);
    Dispatch(mark(2, 0, 0, 3, 0));
    EXPECT_TRUE(m_mode.m_miniMapMarks.empty());
}

// ---- Skill lists and single skills ----

// One 37-byte skill list record.
void PlayerPacketsListEntry(PacketBuilder& packet, uint16_t id, uint32_t type, int16_t level, int16_t sp,
                            int16_t range, uint8_t upgradable) {
    // The sizes add up to the record length: 2 + 4 + 2 + 2 + 2 + 24 + 1 = 37. The 24 bytes are
    // sent as zeros and no test reads them back.
    packet.U16(id).U32(type).I16(level).I16(sp).I16(range).Zeros(24).U8(upgradable);
}

TEST_F(PlayerPacketsTest, ThePlayerSkillListAddsTheSkillsOfPlayerAndCompanionIds) {
    PacketBuilder list(0x010F);
    list.LengthWord();
    // Four whole records, of which two are kept: ids 0 and 5390 are passed over, while 5 and 8001
    // become owned skills.
    PlayerPacketsListEntry(list, 0, 1, 1, 1, 1, 0);
    PlayerPacketsListEntry(list, 5, 2, 10, 8, 1, 1);
    PlayerPacketsListEntry(list, 5390, 1, 1, 1, 1, 0);
    PlayerPacketsListEntry(list, 8001, 4, 3, 15, 2, 0);
    list.Zeros(20);  // a part record is not read
    Dispatch(list.Bytes());
    const CSkillInfo* bash = State().m_skillBundle.FindOwnedSkill(5);
    ASSERT_NE(bash, nullptr);
    EXPECT_EQ(bash->m_level, 10);
    EXPECT_EQ(bash->m_spCost, 8);
    EXPECT_EQ(bash->m_range, 1);
    EXPECT_EQ(bash->m_upgradable, 1);
    // This record form has no second level, so the level is used for both.
    EXPECT_EQ(bash->m_level2, 10);
    EXPECT_NE(State().m_skillBundle.FindOwnedSkill(8001), nullptr);
    EXPECT_EQ(State().m_skillBundle.FindOwnedSkill(0), nullptr);
    EXPECT_EQ(State().m_skillBundle.FindOwnedSkill(5390), nullptr);
    EXPECT_EQ(State().m_skillBundle.m_owned.size(), 2u);

    // A second list adds; the skills it does not name stay.
    PacketBuilder second(0x010F);
    second.LengthWord();
    PlayerPacketsListEntry(second, 6, 2, 1, 4, 1, 0);
    Dispatch(second.Bytes());
    EXPECT_EQ(State().m_skillBundle.m_owned.size(), 3u);
}

TEST_F(PlayerPacketsTest, TheCompanionSkillListsAreReplaced) {
    // An entry the new list does not name. The size of 1 after the packet shows that it was
    // dropped and not merged, unlike in the player's list.
    CSkillInfo old;
    old.m_id = 8010;
    State().m_homunSkillList.push_back(old);
    PacketBuilder homun(0x0235);
    homun.LengthWord();
    PlayerPacketsListEntry(homun, 8002, 1, 2, 10, 1, 0);
    Dispatch(homun.Bytes());
    ASSERT_EQ(State().m_homunSkillList.size(), 1u);
    EXPECT_EQ(State().m_homunSkillList.front().m_id, 8002);
    EXPECT_EQ(State().m_homunSkillList.front().m_level, 2);

    PacketBuilder mercenary(0x029D);
    mercenary.LengthWord();
    PlayerPacketsListEntry(mercenary, 8205, 1, 5, 20, 3, 0);
    Dispatch(mercenary.Bytes());
    ASSERT_EQ(State().m_mercenarySkillList.size(), 1u);
    EXPECT_EQ(State().m_mercenarySkillList.front().m_range, 3);

    PacketBuilder shortList(0x0B32);
    // This list belongs to the player. Its record is 15 bytes long, without the 24-byte stretch,
    // and ends in a second level of its own: level 4, second level 7.
    shortList.LengthWord().U16(28).U32(16).I16(4).I16(12).I16(9).U8(1).I16(7);
    Dispatch(shortList.Bytes());
    const CSkillInfo* heal = State().m_skillBundle.FindOwnedSkill(28);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->m_level, 4);
    EXPECT_EQ(heal->m_level2, 7);
}

TEST_F(PlayerPacketsTest, AddedAndChangedSkills) {
    Dispatch(PacketBuilder(0x0111).U16(336).U32(1).I16(1).I16(10).I16(2).Zeros(24).U8(1).Bytes());
    // Skill 336 sets a mark of its own in the state besides being added as a skill.
    EXPECT_EQ(State().m_skill336Mark, 1);
    ASSERT_NE(State().m_skillBundle.FindOwnedSkill(336), nullptr);
    EXPECT_EQ(State().m_skillBundle.FindOwnedSkill(336)->m_level2, 1);

    // The short form carries both levels, so the second one is 9 here and not a copy of the level
    // 3.
    Dispatch(PacketBuilder(0x0B31).U16(40).U32(1).I16(3).I16(5).I16(1).U8(0).I16(9).Bytes());
    ASSERT_NE(State().m_skillBundle.FindOwnedSkill(40), nullptr);
    EXPECT_EQ(State().m_skillBundle.FindOwnedSkill(40)->m_level2, 9);

    m_mode.m_skillUpdateValue = 5;
    Dispatch(PacketBuilder(0x07E1).U16(336).U32(4).I16(2).I16(12).I16(3).U8(0).Bytes());
    EXPECT_EQ(m_mode.m_skillUpdateValue, 0);
    // Looked up afresh after the packet, so the check does not depend on whether the change kept
    // the old record in place.
    const CSkillInfo* changed = State().m_skillBundle.FindOwnedSkill(336);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->m_level, 2);
    EXPECT_EQ(changed->m_type, 4);
    EXPECT_EQ(changed->m_spCost, 12);

    // Companion ids go to their own lists.
    Dispatch(PacketBuilder(0x0B33).U16(8003).U32(1).I16(5).I16(1).I16(1).U8(0).I16(5).Bytes());
    Dispatch(PacketBuilder(0x07E1).U16(8410).U32(1).I16(2).I16(1).I16(1).U8(0).Bytes());
    ASSERT_EQ(State().m_homunSkillList.size(), 1u);
    EXPECT_EQ(State().m_homunSkillList.front().m_level, 5);
    ASSERT_EQ(State().m_mercenarySkillList.size(), 1u);
    EXPECT_EQ(State().m_mercenarySkillList.front().m_id, 8410);
}

TEST_F(PlayerPacketsTest, SkillLevelPacketsStartFromTheKnownRecord) {
    // The pending mark must be gone once the level arrives.
    m_mode.m_skillRaisePending = 1;
    Dispatch(PacketBuilder(0x010E).U16(19).I16(3).I16(15).I16(9).U8(1).Bytes());
    EXPECT_EQ(m_mode.m_skillRaisePending, 0);
    const CSkillInfo* fresh = State().m_skillBundle.FindOwnedSkill(19);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_level, 3);
    EXPECT_EQ(fresh->m_spCost, 15);
    EXPECT_EQ(fresh->m_range, 9);
    EXPECT_EQ(fresh->m_type, 0);  // a blank record: only the packet's fields are set

    // The level packet has no type field. Type 16 is set here so that its survival proves the
    // known record was updated in place of being rebuilt.
    CSkillInfo homun;
    homun.m_id = 8004;
    homun.m_type = 16;
    State().m_homunSkillList.push_back(homun);
    Dispatch(PacketBuilder(0x0239).U16(8004).I16(2).I16(7).I16(1).U8(0).Bytes());
    // The mercenary list is empty at this point, so the packet has to create the record it fills.
    Dispatch(PacketBuilder(0x029E).U16(8220).I16(4).I16(8).I16(2).U8(1).Bytes());
    EXPECT_EQ(State().m_homunSkillList.front().m_level, 2);
    EXPECT_EQ(State().m_homunSkillList.front().m_type, 16);
    ASSERT_EQ(State().m_mercenarySkillList.size(), 1u);
    EXPECT_EQ(State().m_mercenarySkillList.front().m_level, 4);
}

TEST_F(PlayerPacketsTest, ASkillForOneUseIsKeptAsAnItemSkill) {
    Dispatch(PacketBuilder(0x0147).U16(26).U32(4).I16(1).I16(10).I16(0).Zeros(24).U8(0).Bytes());
    // One-use skills are kept apart from the owned ones, so the lookup of owned skills at the end
    // must find nothing.
    const CSkillInfo granted = State().m_skillBundle.GetItemSkillCopy(26);
    EXPECT_EQ(granted.m_id, 26);
    EXPECT_EQ(granted.m_level, 1);
    EXPECT_EQ(granted.m_spCost, 10);
    EXPECT_EQ(State().m_skillBundle.FindOwnedSkill(26), nullptr);
}

TEST_F(PlayerPacketsTest, ARemovedSkillLeavesItsRaiseOrTheOwnedSkills) {
    testkit::RecordingWindows windows;
    windows.Open(37);
    // The skill list window's refreshes (it hears of extra-skill changes too).
    auto refreshes = [&windows] {
        return std::count_if(
            windows.log.messages.begin(), windows.log.messages.end(),
            [](const testkit::ReceivedWindowMessage& received) { return received.message == 23; });
    };
    // Skill 19 has level 5 in the tree and a recorded raise to 8. Removing it must bring back the
    // 5 and leave the skill in the tree.
    CSkillInfo tree = CSkillInfo::MakeFull();
    tree.m_id = 19;
    tree.m_level = 5;
    State().m_skillBundle.AddTreeSkill(0, tree);
    State().m_skillBundle.RecordLevelOverride(19, 8);
    State().m_skillBundle.FindSkill(19)->m_level = 8;
    // Skill 2000 is put in two places, the extra and the owned skills, because the packet has to
    // take it out of both.
    CSkillInfo extra = CSkillInfo::MakeFull();
    extra.m_id = 2000;
    State().m_skillBundle.AddExtraSkill(extra);
    State().m_skillBundle.AppendOwnedSkill(extra);

    Dispatch(PacketBuilder(0x0441).U16(19).Bytes());
    EXPECT_EQ(State().m_skillBundle.FindSkill(19)->m_level, 5);
    EXPECT_EQ(refreshes(), 1);

    Dispatch(PacketBuilder(0x0441).U16(2000).Bytes());
    EXPECT_EQ(State().m_skillBundle.FindExtraSkill(2000), nullptr);
    EXPECT_EQ(State().m_skillBundle.FindOwnedSkill(2000), nullptr);
    EXPECT_EQ(refreshes(), 2);

    // A skill the player does not have: no window refresh.
    Dispatch(PacketBuilder(0x0441).U16(2001).Bytes());
    EXPECT_EQ(refreshes(), 2);
}

// ---- Skill failures ----

struct PlayerPacketsFailureCase {
    uint16_t skillId;
    int32_t value;
    uint32_t itemId;
    uint8_t success;
    uint8_t cause;
    // Sets m_skillFailureTexts. Some failures print only with it on: skill 60 with cause 0 gives
    // M204, and cause 10 gives M285.
    bool textSwitch;
    std::vector<std::string> lines;
};

TEST_F(PlayerPacketsTest, SkillFailuresPrintTheirCauseText) {
    // A success prints nothing, whatever the cause. Cause 0 picks its text by skill, and for skill
    // 1 also by value, where 7 gives two lines. Cause 78 chooses by value and stays silent for 5.
    // Cause 85 puts the value into its text, with M2552 standing in for 0. Cause 86 uses the value
    // itself as the message id, so 1234 prints "M1234".
    const std::vector<PlayerPacketsFailureCase> cases = {
        {5, 0, 0, 1, 1, true, {}},
        {5, 0, 0, 0, 1, false, {"M202"}},
        {5, 0, 0, 0, 3, false, {"M808"}},
        {5, 0, 0, 0, 9, false, {"M580"}},
        {5, 0, 0, 0, 16, false, {"M1401"}},
        {5, 0, 0, 0, 25, false, {"M1864"}},
        {5, 0, 0, 0, 35, false, {"M1952"}},
        {5, 0, 0, 0, 43, false, {"M1453"}},
        {5, 0, 0, 0, 84, false, {"M2466"}},
        {5, 0, 0, 0, 99, false, {"M3604"}},
        {1, 2, 0, 0, 0, false, {"M161"}},
        {1, 7, 0, 0, 0, false, {"M383", "M1304"}},
        {1, 9, 0, 0, 0, true, {}},
        {27, 0, 0, 0, 0, false, {"M214"}},
        {52, 0, 0, 0, 0, false, {"M207"}},
        {60, 0, 0, 0, 0, false, {}},
        {60, 0, 0, 0, 0, true, {"M204"}},
        {5, 0, 0, 0, 4, false, {}},
        {5, 0, 0, 0, 10, false, {}},
        {5, 0, 0, 0, 10, true, {"M285"}},
        {5, 0, 0, 0, 73, false, {"M1560"}},
        {5, 0, 0, 0, 74, false, {"M1562"}},
        {5, 13, 0, 0, 78, false, {"M1692"}},
        {5, 22, 0, 0, 78, false, {"M1994"}},
        {5, 5, 0, 0, 78, false, {}},
        {5, 7, 0, 0, 85, false, {"M2553 7"}},
        {5, 0, 0, 0, 85, false, {"M2553 M2552"}},
        {5, 1234, 0, 0, 86, false, {"M1234"}},
        {5, 42, 0, 0, 90, false, {"M2997 42"}},
        {5, 0, 0, 0, 100, true, {}},
    };
    for (const PlayerPacketsFailureCase& row : cases) {
        // Written for each row, since the rows share one mode and the switch would otherwise carry
        // over.
        m_mode.m_skillFailureTexts = row.textSwitch ? 1 : 0;
        Dispatch(PacketBuilder(0x0110)
                     .U16(row.skillId)
                     .I32(row.value)
                     .U32(row.itemId)
                     .U8(row.success)
                     .U8(row.cause)
                     .Bytes());
        std::vector<std::string> texts;
        for (const PlayerPacketsChatLine& line : ChatLines()) {
            // The colour is the same for all failure lines, so it is checked here and the rows
            // list only texts.
            EXPECT_EQ(line.colour, 0xFFu);
            texts.push_back(line.text);
        }
        EXPECT_EQ(texts, row.lines) << "skill " << row.skillId << " cause " << int{row.cause} << " value "
                                    << row.value;
    }
}

// ---- Cooldowns ----

ShortcutWindowEntry PlayerPacketsSlot(int32_t key, int32_t skillId, int32_t x, int32_t y) {
    // The key is what a timer later reports as its slot position, and x and y become the timer's
    // own position.
    ShortcutWindowEntry slot;
    slot.m_slot = key;
    slot.m_skillId = skillId;
    slot.m_x = x;
    slot.m_y = y;
    return slot;
}

TEST_F(PlayerPacketsTest, OneCooldownMakesOneRecordWithATimerPerShortcutSlot) {
    // Skill 28 sits in two shortcut slots and one quick slot, 40 only in a quick slot, and 29 is
    // there to show that slots of other skills get no timer.
    State().m_shortCutList = {PlayerPacketsSlot(2, 28, 10, 20), PlayerPacketsSlot(7, 28, 30, 40),
                              PlayerPacketsSlot(8, 29, 50, 60)};
    State().m_quickSlotList = {PlayerPacketsSlot(36, 28, 1, 2), PlayerPacketsSlot(37, 40, 3, 4)};
    m_clock.AdvanceMilliseconds(5000);
    const uint32_t start = m_clock.TimeGetTime();
    // The packet gives the skill and its duration in milliseconds; the end time is the current
    // time plus that, start + 3000.
    Dispatch(PacketBuilder(0x043D).U16(28).U32(3000).Bytes());
    ASSERT_EQ(State().m_skillCooldownList.size(), 1u);
    const SkillCooldown& record = State().m_skillCooldownList.front();
    EXPECT_EQ(record.skillId, 28);
    EXPECT_EQ(record.endTime, start + 3000);
    EXPECT_EQ(record.totalTime, 3000);
    // Timers follow the order of the slot list, so slot 2 comes before slot 7.
    ASSERT_EQ(record.barTimers.size(), 2u);
    EXPECT_EQ(record.barTimers[0]->GetSlotPosition(), 2);
    EXPECT_EQ(record.barTimers[0]->GetX(), 10);
    EXPECT_EQ(record.barTimers[0]->GetY(), 20);
    EXPECT_EQ(record.barTimers[1]->GetSlotPosition(), 7);
    EXPECT_EQ(record.barTimers[1]->GetTotal(), 3000);
    EXPECT_EQ(record.barTimers[1]->GetStart(), start);
    EXPECT_EQ(record.barTimers[1]->GetElapsed(), 0);
    // The skill sits in a shortcut slot: its quick slot gets no clock.
    EXPECT_TRUE(record.quickTimers.empty());

    // The same skill again: the slots that have a clock get none.
    Dispatch(PacketBuilder(0x043D).U16(28).U32(3000).Bytes());
    EXPECT_EQ(State().m_skillCooldownList.size(), 1u);
    EXPECT_EQ(State().m_skillCooldownList.front().barTimers.size(), 2u);

    // A skill only in the quick-slot window.
    Dispatch(PacketBuilder(0x043D).U16(40).U32(1500).Bytes());
    ASSERT_EQ(State().m_skillCooldownList.size(), 2u);
    const SkillCooldown& quick = State().m_skillCooldownList.back();
    EXPECT_TRUE(quick.barTimers.empty());
    ASSERT_EQ(quick.quickTimers.size(), 1u);
    EXPECT_EQ(quick.quickTimers[0]->GetSlotPosition(), 37);

    // A skill in no slot makes no record.
    Dispatch(PacketBuilder(0x043D).U16(99).U32(1500).Bytes());
    EXPECT_EQ(State().m_skillCooldownList.size(), 2u);
}

TEST_F(PlayerPacketsTest, WhileAReplayPlaysCooldownsFollowTheReplayClock) {
    State().m_shortCutList = {PlayerPacketsSlot(2, 28, 0, 0)};
    // Moves the ordinary clock well away from the replay's time, so that the two cannot be
    // mistaken for each other.
    m_clock.AdvanceMilliseconds(50000);
    CReplayMgr& replay = CReplayMgr::GetInstance();
    replay.SetSpeedMode(6);
    ASSERT_TRUE(replay.IsPlaying());
    // While a replay plays the dispatch reads the replay, so the handler is
    // called through the table.
    const Bytes packet = PacketBuilder(0x043D).U16(28).U32(3000).Bytes();
    const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(0x043D);
    (m_mode.*entry.handler)(packet.data(), static_cast<int32_t>(packet.size()));
    // Taken straight after the handler ran and before Reset, so it is the time the handler saw.
    const uint32_t replayNow = replay.GetReplayTime();
    // The replay manager is shared by the process, so it is reset before the ASSERTs below; a
    // failure there would otherwise leave a replay playing for the next test.
    replay.Reset();
    ASSERT_EQ(State().m_skillCooldownList.size(), 1u);
    // If both clocks agreed, the checks below would pass whichever one the handler used.
    ASSERT_NE(replayNow, m_clock.TimeGetTime());
    EXPECT_EQ(State().m_skillCooldownList.front().endTime, replayNow + 3000);
    EXPECT_EQ(State().m_skillCooldownList.front().barTimers[0]->GetStart(), replayNow);
}

TEST_F(PlayerPacketsTest, TheCooldownListReplacesEveryRecord) {
    State().m_shortCutList = {PlayerPacketsSlot(4, 28, 0, 0)};
    State().m_quickSlotList = {PlayerPacketsSlot(36, 28, 0, 0)};
    // A stale record that the list packet must drop.
    State().m_skillCooldownList.emplace_back().skillId = 77;
    m_clock.AdvanceMilliseconds(8000);
    const uint32_t now = m_clock.TimeGetTime();
    // A record holds the skill, its total and the time left. With 10000 and 4000, the cooldown
    // ends at now + 4000 and its timers start at now with 6000 already elapsed. Unlike the single
    // cooldown packet, this one gives a quick slot its timer even if the skill also has a shortcut
    // slot, and it keeps a record for skill 30, which is in no slot.
    Dispatch(
        PacketBuilder(0x0985).LengthWord().U16(28).U32(10000).U32(4000).U16(30).U32(500).U32(500).Bytes());
    ASSERT_EQ(State().m_skillCooldownList.size(), 2u);
    const SkillCooldown& first = State().m_skillCooldownList.front();
    EXPECT_EQ(first.skillId, 28);
    EXPECT_EQ(first.endTime, now + 4000);
    EXPECT_EQ(first.totalTime, 10000);
    ASSERT_EQ(first.barTimers.size(), 1u);
    ASSERT_EQ(first.quickTimers.size(), 1u);
    EXPECT_EQ(first.barTimers[0]->GetStart(), now);
    EXPECT_EQ(first.barTimers[0]->GetElapsed(), 6000);
    EXPECT_EQ(first.quickTimers[0]->GetElapsed(), 6000);
    EXPECT_EQ(State().m_skillCooldownList.back().skillId, 30);
    EXPECT_TRUE(State().m_skillCooldownList.back().barTimers.empty());

    // An empty list empties it.
    Dispatch(PacketBuilder(0x0985).LengthWord().Bytes());
    EXPECT_TRUE(State().m_skillCooldownList.empty());

    // Cooldowns without clocks are appended.
    State().m_skillCooldownList.emplace_back().skillId = 5;
    Dispatch(PacketBuilder(0x043E).LengthWord().U16(28).U32(700).U16(29).U32(900).Bytes());
    ASSERT_EQ(State().m_skillCooldownList.size(), 3u);
    const SkillCooldown& last = State().m_skillCooldownList.back();
    EXPECT_EQ(last.skillId, 29);
    // Still measured from the earlier now, because the test clock has not been moved since.
    EXPECT_EQ(last.endTime, now + 900);
    EXPECT_EQ(last.totalTime, 0);
    EXPECT_TRUE(last.barTimers.empty());
    // The record for 28 runs until now + 700, so the skill is not ready although it has no timer
    // to show.
    EXPECT_FALSE(State().IsSkillReady(28));
}

TEST_F(PlayerPacketsTest, TheSkillChoiceListOpensItsWindowOnlyWithSkills) {
    // Only the leading value and no skill ids: the window must stay closed. The second packet
    // differs just by its two ids.
    Dispatch(PacketBuilder(0x0442).LengthWord().U32(3).Bytes());
    EXPECT_EQ(g_windowMgr.GetWindow(99), nullptr);
    Dispatch(PacketBuilder(0x0442).LengthWord().U32(3).U16(28).U16(29).Bytes());
    EXPECT_NE(g_windowMgr.GetWindow(99), nullptr);
}

// ---- Short packets ----

TEST_F(PlayerPacketsTest, EveryHandledIdIsReachedThroughTheTableAndDropsShortPackets) {
    // Takes the ids from the handler lists themselves, so a handler added to one of them is
    // covered without a change here. It must be in the dispatch table too, with the same function.
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    for (const PacketHandlerList list : {StatusPacketHandlers(), SkillPacketHandlers()}) {
        for (const PacketHandlerEntry& entry : list) {
            const PacketDispatchEntry& found = table.Find(entry.id);
            EXPECT_EQ(found.kind, PacketEntryKind::Handler) << std::hex << entry.id;
            EXPECT_TRUE(found.handler == entry.handler) << std::hex << entry.id;
            // The handler itself refuses a packet of its id alone.
            const uint8_t bare[2] = {static_cast<uint8_t>(entry.id), static_cast<uint8_t>(entry.id >> 8)};
            // Read anew for each handler, because the count keeps growing; the handler must add
            // exactly one.
            const int32_t dropped = m_mode.GetDroppedPacketCount();
            (m_mode.*found.handler)(bare, 2);
            EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 1) << std::hex << entry.id;
        }
    }
}

}  // namespace
