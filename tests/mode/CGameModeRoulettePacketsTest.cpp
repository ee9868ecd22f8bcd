/*
 * Feeds hand-built roulette packets to a game mode through a fake socket and checks the shared
 * roulette state, the board window, the chat notices and the bytes sent back. The packet builders
 * write the layouts, the fixture delivers them and dispatches at once, and its take helpers empty
 * what they return, so a check sees just what came since the last take. The roulette manager is
 * shared state with the fixture's lifetime, so a test's later steps build on what its earlier
 * packets left there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ChatLineWnd.h"
#include "GameModeHarness.h"
#include "PacketHandlerTestSupport.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/feature1/CRoulletteMgr.h"
#include "ui/windows/feature1/UIRoulletteWnd.h"

namespace {

using RouletteBytes = std::vector<uint8_t>;
using RouletteW = testkit::TestPacketWriter;

constexpr int32_t kRouletteTestWnd = 269;

using RouletteChatWnd = modetest::ChatLineWnd;

std::string RouletteLine(int32_t id, const char* colour) { return "M" + std::to_string(id) + "|" + colour; }

// One entry of the prize list packet, in wire order. Board adds a zero 16-bit word after it, which
// makes 2 + 2 + 4 + 2 + 2 = 12 bytes per entry.
struct BoardCell {
    uint16_t row;
    uint16_t column;
    uint32_t itemId;
    uint16_t amount;
};

// Builds the prize list: 2 bytes of id, 2 of length and a 32-bit zero make an 8-byte header before
// the entries.
RouletteBytes Board(const std::vector<BoardCell>& cells) {
    RouletteW w(0x0A1C);
    w.Var().U32(0);
    for (const BoardCell& c : cells) w.U16(c.row).U16(c.column).U32(c.itemId).U16(c.amount).U16(0);
    return w.Bytes();
}

// Builds the open answer. Stage and column are single bytes here but 16-bit words in Spin, and the
// trailing 1, 2 and 3 differ so that a mixed-up counter shows.
RouletteBytes Info(uint8_t result, uint8_t stage, uint8_t column, uint32_t prizeId) {
    return RouletteW(0x0A1A).U8(result).U32(77).U8(stage).U8(column).U32(prizeId).U32(1).U32(2).U32(3).Bytes();
}

RouletteBytes Spin(uint8_t result, uint16_t stage, uint16_t column, uint32_t prizeId) {
    return RouletteW(0x0A20).U8(result).U16(stage).U16(column).U32(prizeId).U32(4).U32(5).U32(6).Bytes();
}

// Gives each message id a text naming that id, so a chat line proves which message was looked up.
// The # ends an entry and is not part of the text.
std::string RouletteMessageTable() {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#\r\n";
    return table;
}

class RoulettePacketsTest : public gamemodetest::GameModeFixture {
protected:
    RoulettePacketsTest() {
        m_peer = m_sockets.QueuePeer();
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        WriteDataFile("msgStringTable.txt", RouletteMessageTable());
        LoadMsgStringTable();
        // Drops the chat lines still pending from before, ahead of registering the window that the
        // tests read.
        g_windowMgr.TakePendingChatLines();
        m_chat = new RouletteChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        EXPECT_TRUE(CRoulletteMgr::CreateInstance());
    }
    ~RoulettePacketsTest() override {
        CRoulletteMgr::DestroyInstance();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    void Dispatch(const RouletteBytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }
    // What the client sent since the last call.
    std::vector<uint8_t> TakeSent() {
        CMorConnection::GetInstance()->Poll();
        std::vector<uint8_t> sent = m_peer->SentBytes();
        m_peer->writes.clear();
        return sent;
    }
    std::vector<std::string> TakeLines() { return std::exchange(m_chat->lines, {}); }
    static CRoulletteMgr& Roulette() { return *CRoulletteMgr::GetInstance(); }
    static bool BoardOpen() { return g_windowMgr.IsWindowOpen(kRouletteTestWnd); }

    testkit::FakeSocketFactory m_sockets;
    // Holds the address of m_sockets, so it must stay declared after it. Members are built before
    // the constructor body, so Connect already meets the fake sockets; the code page is carried
    // over from the current services.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
    RouletteChatWnd* m_chat = nullptr;  // owned by the window manager
};

TEST_F(RoulettePacketsTest, TheOpenAnswerAsksForThePrizeListOnceWhileItIsEmptyAndOpensTheBoardAfterIt) {
    TakeSent();
    Dispatch(Info(0, 2, 3, 501));
    // The request is the bare id 0x0A1B, low byte first. The board stays shut until the list
    // arrives.
    EXPECT_EQ(TakeSent(), (std::vector<uint8_t>{0x1B, 0x0A}));
    EXPECT_FALSE(BoardOpen());
    EXPECT_EQ(Roulette().m_stage, 2);
    EXPECT_EQ(Roulette().m_column, 3);
    EXPECT_EQ(Roulette().m_prizePending, 1);
    EXPECT_EQ(Roulette().m_counterA, 1);
    EXPECT_EQ(Roulette().m_counterC, 3);
    // The won cell (2 + 3) x 36 + 173 = 353 is highlighted.
    EXPECT_EQ(Roulette().m_highlight[0].x, 353 - 18 + RouletteOffsetX());

    // The list: its won cell becomes the prize, the board opens.
    Dispatch(Board({{2, 3, 501, 4}, {0, 0, 502, 1}}));
    EXPECT_EQ(Roulette().m_prizeList.size(), 2u);
    EXPECT_EQ(Roulette().m_selectedPrize.m_idText, "501");
    EXPECT_EQ(Roulette().m_wonPrize.m_count, 4);
    EXPECT_TRUE(BoardOpen());

    // Once the list is held the open answer asks for nothing more.
    g_windowMgr.DeleteWindow(kRouletteTestWnd);
    EXPECT_EQ(TakeSent(), (std::vector<uint8_t>{0x1D, 0x0A}));  // the board's own close request
    Dispatch(Info(0, 1, 255, 0));
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(BoardOpen());
}

TEST_F(RoulettePacketsTest, AnOpenAnswerWithoutAWonColumnSetsNoHighlightAndNoPendingPrize) {
    // One held entry is enough for the open answer to skip the list request and open the board
    // directly.
    Roulette().AddPrizeItem(501, 1);
    Dispatch(Info(0, 4, 255, 0));
    EXPECT_EQ(Roulette().m_prizePending, 0);
    EXPECT_EQ(Roulette().m_column, 255);
    EXPECT_EQ(Roulette().m_highlight[0].x, 0);
    EXPECT_TRUE(BoardOpen());
}

TEST_F(RoulettePacketsTest, APrizeListTakesOnlyTheWholeEntriesItHoldsAndAtMost42) {
    std::vector<BoardCell> cells;
    for (uint16_t n = 0; n < 50; ++n) cells.push_back({static_cast<uint16_t>(n % 7), n, 600u + n, 1});
    Dispatch(Board(cells));
    EXPECT_EQ(Roulette().m_prizeList.size(), 42u);
    // 8 + 2 x 12 + 5 bytes: two whole entries.
    RouletteBytes cut = Board({{0, 0, 501, 1}, {0, 1, 502, 1}, {0, 2, 503, 1}});
    cut.resize(8 + 24 + 5);
    // Byte 2 is the low byte of the packet length. It must match the shortened 37 bytes, and the
    // high byte is already zero.
    cut[2] = static_cast<uint8_t>(cut.size());
    Dispatch(cut);
    // 42 + 2: a second list adds to the held one, so the limit of 42 counts per packet, not for
    // the whole list.
    EXPECT_EQ(Roulette().m_prizeList.size(), 44u);
}

TEST_F(RoulettePacketsTest, ASpinAnswerStartsTheSpinAndRefusalsTellTheirNotice) {
    // The key packs the item id in the upper 32 bits, the column from bit 16 and the stage in the
    // low 16 bits. Stage 5, column 1 matches the spin answer below, which is how the won prize is
    // found.
    Roulette().AddPrizeItem(static_cast<uint64_t>(503) << 32 | 1u << 16 | 5u, 2);
    Dispatch(Spin(3, 5, 1, 503));
    EXPECT_EQ(Roulette().m_spinning, 1);
    EXPECT_EQ(Roulette().m_stage, 5);
    EXPECT_EQ(Roulette().m_column, 1);
    EXPECT_EQ(Roulette().m_stopFlag, 1);
    EXPECT_EQ(Roulette().m_counterB, 5);
    EXPECT_EQ(Roulette().m_wonPrize.m_idText, "503");
    // 461 is 8 x 36 + 173, so for stage 5 and column 1 the step count is not simply stage plus
    // column.
    EXPECT_EQ(Roulette().m_highlight[0].x, 461 - 18 + RouletteOffsetX());
    EXPECT_TRUE(TakeLines().empty());

    const std::pair<uint8_t, std::vector<std::string>> refusals[] = {
        {1, {RouletteLine(2634, "64ffff")}}, {2, {RouletteLine(2635, "64ffff")}},
        {4, {RouletteLine(2693, "64ffff")}}, {5, {RouletteLine(2700, "64ffff")}}, {6, {}}};
    for (const auto& [result, lines] : refusals) {
        SCOPED_TRACE(int{result});
        Dispatch(Spin(result, 0, 0, 501));
        EXPECT_EQ(TakeLines(), lines);
        // The refused answers carry stage 0; a stage still at 5 shows that they leave the running
        // spin's state alone. Result 6 has no notice at all.
        EXPECT_EQ(Roulette().m_stage, 5);
    }
}

TEST_F(RoulettePacketsTest, PrizeCloseAndCounterAnswers) {
    Roulette().m_stage = 3;
    Roulette().StartSpin(461, 221, 0, 0);
    // Result 2 gives a notice and leaves the spin running; result 0 below ends it and clears stage
    // and pending prize.
    Dispatch(RouletteW(0x0A22).U8(2).U32(501).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{RouletteLine(2637, "6464ff")});
    EXPECT_EQ(Roulette().m_spinning, 1);
    Dispatch(RouletteW(0x0A22).U8(0).U32(501).Bytes());
    EXPECT_EQ(Roulette().m_spinning, 0);
    EXPECT_EQ(Roulette().m_stage, 0);
    EXPECT_EQ(Roulette().m_prizePending, 0);

    Dispatch(RouletteW(0x0A1E).U8(1).Bytes());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{RouletteLine(2633, "6464ff")});
    g_windowMgr.MakeWindow(kRouletteTestWnd);
    ASSERT_TRUE(BoardOpen());
    Dispatch(RouletteW(0x0A1E).U8(0).Bytes());
    EXPECT_FALSE(BoardOpen());

    // Kinds 0, 1 and 2 pick counters A, B and C. Kind 3 goes last, so its 99 would show if it fell
    // through to one of them.
    const std::pair<uint8_t, int32_t> counters[] = {{0, 11}, {1, 12}, {2, 13}, {3, 99}};
    for (const auto& [kind, value] : counters) Dispatch(RouletteW(0x0A33).U8(kind).U32(static_cast<uint32_t>(value)).Bytes());
    EXPECT_EQ(Roulette().m_counterA, 11);
    EXPECT_EQ(Roulette().m_counterB, 12);
    EXPECT_EQ(Roulette().m_counterC, 13);
}


TEST_F(RoulettePacketsTest, TheBoardsStartRequestWaitsForTheSpinAnswerAndARefusalAllowsItAgain) {
    Roulette().m_counterA = 10;
    g_windowMgr.MakeWindow(kRouletteTestWnd);
    UIRoulletteWnd* board = OpenRoulletteWnd();
    ASSERT_NE(board, nullptr);
    // Discards whatever opening the board sent, so the next take holds the start request alone.
    TakeSent();
    board->SendMsg(nullptr, kWndMsgCommand, UIRoulletteWnd::kStartButtonId);
    EXPECT_EQ(TakeSent(), (std::vector<uint8_t>{0x1F, 0x0A}));
    // A second press while the answer is outstanding sends nothing.
    board->SendMsg(nullptr, kWndMsgCommand, UIRoulletteWnd::kStartButtonId);
    EXPECT_TRUE(TakeSent().empty());

    Dispatch(Spin(2, 0, 0, 501));
    EXPECT_EQ(TakeLines(), std::vector<std::string>{RouletteLine(2635, "64ffff")});
    EXPECT_EQ(board->IsStartEnabled(), 1);

    // Result 0 starts a spin just as result 3 does in the spin test above.
    Dispatch(Spin(0, 1, 2, 501));
    EXPECT_EQ(Roulette().m_spinning, 1);
    EXPECT_EQ(board->IsStartEnabled(), 0);
    // While the spin runs the board cannot be closed.
    board->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    EXPECT_TRUE(BoardOpen());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{RouletteLine(2640, "6464ff")});
}

}  // namespace
