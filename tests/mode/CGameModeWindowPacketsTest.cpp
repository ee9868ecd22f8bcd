/*
 * Sends server packets to the game mode and checks what reaches the windows, the chat, the message
 * boxes, the connection and the log files. Deliver takes the usual route through the connection
 * and the dispatch table, while the test of damaged packets calls the handler with a length of its
 * own. Recorded windows write the messages they get to m_windowLog, so one packet's effect can be
 * compared as text. Where no window is recorded, the real factory builds it, which shows whether a
 * packet opens a window at all. The package log tests add item names and a fixed date, because
 * both end up in the file names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "support/DiskFiles.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature2/CMergeItemWnd.h"
#include "ui/windows/item/UISpellListWnd.h"

namespace windowpacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;
using Lines = std::vector<std::string>;

// A window that keeps the bytes of its data message (34: bytes, count,
// value) as "value:b0,b1,...".
class DataWnd : public UIWindow {
public:
    // Writes message, a3 and a4, then the a2 bytes that a1 points to: 34, 0 and 77 with the bytes
    // 1, 2, 250 give "34:77:0:1,2,250,". The bytes are turned into text during the call, so the
    // log doesn't depend on the packet buffer afterwards.
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        std::string entry =
            std::to_string(message) + ":" + std::to_string(a3) + ":" + std::to_string(a4) + ":";
        const auto* bytes = reinterpret_cast<const uint8_t*>(a1);
        for (intptr_t n = 0; n < a2; ++n) entry += std::to_string(bytes[n]) + ",";
        log.push_back(entry);
        return 0;
    }
    std::vector<std::string> log;
};

// The game mode of the quest packets with its connection: packets go
// through the connection and the game's dispatch table.
class WindowPacketsTest : public questpackettest::QuestPacketFixture {
protected:
    // Queues the packet at the server's end and then lets the mode fetch it; without the dispatch
    // call nothing would be handled.
    void Deliver(const Bytes& packet) {
        m_server.Peer().Deliver(packet);
        m_mode.DispatchPackets();
    }

    // The texts of the message boxes shown since the last call.
    std::vector<std::string> NewBoxTexts() {
        std::vector<std::string> texts;
        for (UIWindow* window : g_windowMgr.GetWindowList()) {
            auto* box = dynamic_cast<UIMessageBox*>(window);
            // Boxes stay in the window list after they are reported, so each is remembered by its
            // address; insert() says false for one already seen.
            if (box == nullptr || !m_seenBoxes.insert(box).second) continue;
            texts.push_back(box->m_shownText + "@" + std::to_string(box->m_width) + "x" +
                            std::to_string(box->m_height));
        }
        return texts;
    }

    // Filled by NewBoxTexts and not cleared between its calls, so every call reports only what is
    // new within the test.
    std::set<UIWindow*> m_seenBoxes;
};

// ---- The window service packets ----

// Each packet tells its window, when the window is open, what the server
// said; a refusal is a red chat line.
TEST_F(WindowPacketsTest, LimitedToolTalkTamingAndCollectionPacketsTellTheirOpenWindows) {
    struct Case {
        const char* name;
        Bytes packet;
        std::vector<std::string> windowLog;
        Lines lines;
    };
    // A log line of a recorded window reads id:message:a1:a2:a3:a4, so "340:64:1:3:0:0" is message
    // 64 to window 340 with the arguments 1, 3, 0, 0.
    for (const int32_t id : {340, 16, 91, 196}) Record(id);
    // The tool state passes 0, 1 and 3 on and turns 2 into a chat line; 4 and 0xFFFF do nothing.
    // For taming and collection only zero or non-zero matters: 0 gives 3, while 1, 2 and 255 give
    // 7. A chat line reads text, colour in hex and a last field, split by bars.
    const Case cases[] = {
        {"limited tool state 0", Pkt(0x0B49).U16(0).Bytes(), {"340:64:1:0:0:0"}, {}},
        {"limited tool state 1", Pkt(0x0B49).U16(1).Bytes(), {"340:64:1:1:0:0"}, {}},
        {"limited tool state 3", Pkt(0x0B49).U16(3).Bytes(), {"340:64:1:3:0:0"}, {}},
        {"limited tool state refused", Pkt(0x0B49).U16(2).Bytes(), {}, {"M2517|ff|0"}},
        {"limited tool state 4", Pkt(0x0B49).U16(4).Bytes(), {}, {}},
        {"limited tool state -1", Pkt(0x0B49).U16(0xFFFF).Bytes(), {}, {}},
        {"limited tool result 0", Pkt(0x0B4B).U16(0).Bytes(), {"340:64:2:0:0:0"}, {}},
        {"limited tool result 1", Pkt(0x0B4B).U16(1).Bytes(), {}, {}},
        {"limited tool value", Pkt(0x0B54).U16(0).U32(70000).Bytes(), {"340:64:0:70000:0:0"}, {}},
        {"limited tool value refused", Pkt(0x0B54).U16(1).U32(5).Bytes(), {}, {"M2513|ff|0"}},
        {"limited tool value kind 2", Pkt(0x0B54).U16(2).U32(5).Bytes(), {}, {}},
        {"talk window", Pkt(0x08D6).U32(9).Bytes(), {"16:75:0:0:0:0"}, {}},
        {"taming caught", Pkt(0x01A0).U8(1).Bytes(), {"91:80:1:7:0:0"}, {}},
        {"taming missed", Pkt(0x01A0).U8(0).Bytes(), {"91:80:1:3:0:0"}, {}},
        {"taming 255", Pkt(0x01A0).U8(255).Bytes(), {"91:80:1:7:0:0"}, {}},
        {"collection missed", Pkt(0x08B6).U8(0).Bytes(), {"196:80:1:3:0:0"}, {}},
        {"collection caught", Pkt(0x08B6).U8(2).Bytes(), {"196:80:1:7:0:0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The windows stay open for the whole table, so the logs are emptied to leave only this
        // case's output.
        m_windowLog.clear();
        m_lines.clear();
        Deliver(c.packet);
        EXPECT_EQ(m_windowLog, c.windowLog);
        EXPECT_EQ(m_lines, c.lines);
    }
}

TEST_F(WindowPacketsTest, WithoutTheirWindowsTheWindowPacketsOpenNothing) {
    // Nothing is recorded here. These packets would each send a message to an open window, so
    // silence shows that a missing window is neither created nor replaced by a chat line.
    Deliver(Pkt(0x0B49).U16(1).Bytes());
    Deliver(Pkt(0x0B4B).U16(0).Bytes());
    Deliver(Pkt(0x0B54).U16(0).U32(3).Bytes());
    Deliver(Pkt(0x08D6).U32(0).Bytes());
    Deliver(Pkt(0x01A0).U8(1).Bytes());
    Deliver(Pkt(0x08B6).U8(1).Bytes());
    for (const int32_t id : {340, 16, 91, 196}) EXPECT_FALSE(g_windowMgr.IsWindowOpen(id)) << id;
    EXPECT_TRUE(m_lines.empty());
}

// Through the real window factory: the limited tool window opens once and
// closes on the server's word.
TEST_F(WindowPacketsTest, TheLimitedToolWindowOpensOnceAndCloses) {
    Deliver(Pkt(0x0B50).Bytes());
    UIWindow* window = g_windowMgr.GetWindow(340);
    ASSERT_NE(window, nullptr);
    Deliver(Pkt(0x0B50).Bytes());
    // The same pointer means the second packet kept the window instead of building another.
    EXPECT_EQ(g_windowMgr.GetWindow(340), window);
    Deliver(Pkt(0x0B52).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(340));
    // A close for a window that is already gone must be harmless.
    Deliver(Pkt(0x0B52).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(340));
}

// Only the values above 0 are spells; whole entries only.
TEST_F(WindowPacketsTest, TheSpellListOpensWithTheSpellsAboveZero) {
    // Neither 0 nor -3 is above zero, so the list comes out empty and no window opens.
    Deliver(Pkt(0x0AFB).Var().U32(0).U32(static_cast<uint32_t>(-3)).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UISpellListWnd::kWindowId));
    // From 0, 7, -3, 9 the spells 7 and 9 remain; the last two bytes are half an entry and must
    // not be read as a spell.
    Deliver(Pkt(0x0AFB).Var().U32(0).U32(7).U32(static_cast<uint32_t>(-3)).U32(9).U16(12).Bytes());
    auto* list = dynamic_cast<UISpellListWnd*>(g_windowMgr.GetWindow(UISpellListWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_skillIds, (std::vector<int32_t>{7, 9}));
}

TEST_F(WindowPacketsTest, NewMailOpensTheMailBoxAndMarksTheMenuIconOtherwiseClosesIt) {
    // Only window 307 is recorded, to catch the icon's message; the mail box, 262, comes from the
    // real factory.
    Record(307);
    Deliver(Pkt(0x09E7).U8(1).Bytes());
    UIWindow* mailBox = g_windowMgr.GetWindow(262);
    ASSERT_NE(mailBox, nullptr);
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"307:6:271:461:1:0"});
    Deliver(Pkt(0x09E7).U8(1).Bytes());
    EXPECT_EQ(g_windowMgr.GetWindow(262), mailBox);
    // The repeated packet keeps the mail box but sends the icon its message again.
    EXPECT_EQ(m_windowLog.size(), 2u);
    // Any value but 1 would do for closing as far as the title goes; 2 shows that the test is not
    // simply for non-zero. The icon hears nothing of it.
    Deliver(Pkt(0x09E7).U8(2).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(262));
    EXPECT_EQ(m_windowLog.size(), 2u);
}

// An open cash shop is only closed (the server hears of it); a closed one
// opens and tells the server nothing.
TEST_F(WindowPacketsTest, TheCashShopPacketClosesAnOpenShopAndOpensAClosedOne) {
    const Bytes open = Pkt(0x0B6E).U32(1000).U32(100).U32(2).Bytes();
    // The recorded window counts as an open shop, so the first packet has to close it.
    Record(318);
    Deliver(open);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(318));
    EXPECT_TRUE(m_windowLog.empty());
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // Packet id 0x0848, low byte first, with no further data.
    EXPECT_EQ(m_server.SentPackets()[0], (Bytes{0x4A, 0x08}));

    Deliver(open);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(318));
    // Still the one packet from the first close: opening sent nothing.
    EXPECT_EQ(m_server.SentPackets().size(), 1u);
    Deliver(open);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(318));
    EXPECT_EQ(m_server.SentPackets().size(), 2u);
}

// An empty merge list is answered at once; a list opens the merge window
// with its whole indices.
TEST_F(WindowPacketsTest, TheMergeListOpensTheMergeWindowOrAnswersThatNothingMerges) {
    Deliver(Pkt(0x096D).Var().Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(227));
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // Packet id 0x0974 alone, low byte first.
    EXPECT_EQ(m_server.SentPackets()[0], (Bytes{0x74, 0x09}));

    // Two whole indices, 2 and 5, and one stray byte that must not become a third cell.
    Deliver(Pkt(0x096D).Var().U16(2).U16(5).U8(9).Bytes());
    auto* merge = dynamic_cast<CMergeItemWnd*>(g_windowMgr.GetWindow(227));
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->m_itemCount, 2);
    ASSERT_EQ(merge->m_cells.size(), 2u);
    EXPECT_EQ(merge->m_cells[0]->m_extraValue, 2);
    EXPECT_EQ(merge->m_cells[1]->m_extraValue, 5);
    // The count hasn't moved since the empty list, so a list with entries is not answered by
    // itself.
    EXPECT_EQ(m_server.SentPackets().size(), 1u);
}

// ---- Windows the server opens or feeds, notices and answers ----

TEST_F(WindowPacketsTest, DynamicNpcResultsOneToThreeAreChatLines) {
    // 0 and 4 stand just outside the handled range and must stay silent.
    const struct {
        uint32_t result;
        Lines lines;
    } cases[] = {
        {3, {"M2631|64ffff|0"}},
        {2, {"dynamic npc not found |64ffff|0"}},
        {1, {"dynamic npc create error found(unknown) |64ffff|0"}},
        {0, {}},
        {4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        m_lines.clear();
        Deliver(Pkt(0x0A17).U32(c.result).Bytes());
        EXPECT_EQ(m_lines, c.lines);
    }
}

TEST_F(WindowPacketsTest, Window267GetsTheFlagAndTheThreeValues) {
    Record(267);
    // The first byte is reduced to a flag, so 5 arrives as 1. The second is signed, so 0xFE
    // arrives as -2, and it moves behind the two 32-bit values in the message.
    Deliver(Pkt(0x0A15).U8(5).U8(0xFE).U32(70000).U32(9).Bytes());
    Deliver(Pkt(0x0A15).U8(0).U8(3).U32(1).U32(2).Bytes());
    EXPECT_EQ(m_windowLog, (std::vector<std::string>{"267:34:1:70000:9:-2", "267:34:0:1:2:3"}));
}

TEST_F(WindowPacketsTest, Window259OpensOnTheServersWord) {
    Deliver(Pkt(0x0A02).U16(7).Bytes());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(259));
}

// The data bytes go to window 95 with their count and the value; a packet
// without data opens nothing.
TEST_F(WindowPacketsTest, Window95GetsTheDataBytesOfAPacketThatHasSome) {
    Deliver(Pkt(0x097F).Var().U32(77).Bytes());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(95));
    auto* window = new DataWnd();
    // Registering puts the test's own window under id 95 before the next packet, so the handler
    // finds this one. The test keeps a plain pointer and doesn't delete it.
    g_windowMgr.RegisterWindow(95, window);
    g_windowMgr.AddWindow(window);
    // The value is there but no data follows: even an open window is told nothing.
    Deliver(Pkt(0x097F).Var().U32(77).Bytes());
    EXPECT_TRUE(window->log.empty());
    Deliver(Pkt(0x097F).Var().U32(77).U8(1).U8(2).U8(250).Bytes());
    EXPECT_EQ(window->log, std::vector<std::string>{"34:77:0:1,2,250,"});
}

TEST_F(WindowPacketsTest, TheConnectionEntryResetDropsTheHeldBytesAndZeroesEntryFive) {
    CMorConnection& connection = *CMorConnection::GetInstance();
    // Entries 5 and 6 both start with non-zero values, so the test can tell a reset of entry 5
    // from a reset of the whole table.
    connection.m_connectionStatus[5] = {3, 4};
    connection.m_connectionStatus[6] = {7, 8};
    connection.SetHoldSend(true);
    const Bytes held = {0xB2, 0x00, 0x01};
    connection.Send(static_cast<int32_t>(held.size()), held.data());
    // Without held bytes the later check for zero would pass whatever the packet did.
    ASSERT_GT(connection.GetHeldByteCount(), 0u);
    Deliver(Pkt(0x0B1B).Bytes());
    EXPECT_EQ(connection.GetHeldByteCount(), 0u);
    EXPECT_EQ(connection.m_connectionStatus[5], (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(connection.m_connectionStatus[6], (std::pair<int32_t, int32_t>{7, 8}));
    // Once holding is off, bytes still in the buffer could go out; an empty list of sent packets
    // shows that they were dropped and not just delayed.
    connection.SetHoldSend(false);
    EXPECT_TRUE(m_server.SentPackets().empty());
}

// Answer 0 acknowledges, shows its box and closes window 281; answers 1
// and 2 show the refusal; others nothing.
TEST_F(WindowPacketsTest, TheRequestAnswerShowsItsBoxAndAcknowledgesTheDoneOne) {
    Record(281);
    Deliver(Pkt(0x0A47).U8(0).Bytes());
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // Packet id 0x0A48, low byte first.
    EXPECT_EQ(m_server.SentPackets()[0], (Bytes{0x48, 0x0A}));
    EXPECT_EQ(NewBoxTexts(), std::vector<std::string>{"M2836@280x120"});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(281));

    // Answer 0 closed the window, so it is recorded again to show that the other answers leave it
    // open.
    Record(281);
    for (const uint8_t result : {1, 2}) {
        Deliver(Pkt(0x0A47).U8(result).Bytes());
        // One text per round: NewBoxTexts has already counted the box of the round before.
        EXPECT_EQ(NewBoxTexts(), std::vector<std::string>{"M1575@280x120"}) << int{result};
    }
    Deliver(Pkt(0x0A47).U8(3).Bytes());
    EXPECT_TRUE(NewBoxTexts().empty());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(281));
    EXPECT_EQ(m_server.SentPackets().size(), 1u);
}

// ---- The package log ----

class PackageLogTest : public WindowPacketsTest {
protected:
    // The log writes display names and not ids, so the items need names before a packet arrives.
    PackageLogTest() {
        GetItemDescForUpdate(12001).identifiedDisplayName = "Gift Box";
        GetItemDescForUpdate(501).identifiedDisplayName = "Red Potion";
        GetItemDescForUpdate(502).identifiedDisplayName = "Apple";
    }

    std::string LogFile(const std::string& name) {
        return testkit::ReadDiskFile(m_files.HostPath("PackageItemTest\\" + name));
    }

    // 10 December 2026, 12:00 UTC (the fixture keeps local time in UTC).
    testkit::ManualClock m_decemberClock{10'000'000, 50'000, 1'796'904'000};
    // Declared after the clock whose address it holds, so it is also destroyed first. The code
    // page is carried over from the services in force, as this set replaces them.
    testkit::ScopedServices m_decemberServices{
        platform::Services{.clock = &m_decemberClock, .codePage = platform::GetServices().codePage}};
};

// Two packages of one kind on one day: the second log takes the counter; a
// partial record at the end is left out.
TEST_F(PackageLogTest, EachPackageOfTheDayIsLoggedInAFileOfItsOwn) {
    Pkt first(0x0A31);
    // After the package id each record takes 10 bytes: item, a 16-bit value, count. The five zeros
    // are half a record. The total is 12 + 3 = 15, and 0xFFFF is printed unsigned as 65535.
    first.Var().U32(12001).U32(501).U16(0xFFFF).U32(12).U32(502).U16(1).U32(3).Zeros(5);
    Deliver(first.Bytes());
    EXPECT_EQ(LogFile("Gift Box(2026_12_10).txt"),
              "============================START============================\n"
              "Red Potion\t\t\t12\t(65535)\n"
              "Apple\t\t\t3\t(1)\n"
              "============================END============================\n"
              "Unpacked 15 Packages\n");

    Pkt second(0x0A31);
    // No records at all: the file is still written, with an empty body and a total of 0.
    second.Var().U32(12001);
    Deliver(second.Bytes());
    EXPECT_EQ(LogFile("Gift Box(2026_12_10)_1.txt"),
              "============================START============================\n"
              "============================END============================\n"
              "Unpacked 0 Packages\n");
}

// A package name that holds path characters stays a name in the folder.
TEST_F(PackageLogTest, APackageNameCannotLeaveTheLogFolder) {
    GetItemDescForUpdate(12002).identifiedDisplayName = "..\\..\\x/y";
    Deliver(Pkt(0x0A31).Var().U32(12002).Bytes());
    // Each backslash and slash turns into one underscore while the dots stay, so ..\..\x/y becomes
    // .._.._x_y. Finding text under that name shows that the file landed in the folder.
    EXPECT_FALSE(LogFile(".._.._x_y(2026_12_10).txt").empty());
}

// ---- Damaged packets ----

// A packet shorter than its layout, or whose length word lies, is dropped
// and changes nothing.
TEST_F(WindowPacketsTest, DamagedWindowPacketsAreDropped) {
    // Open windows make a wrongly accepted packet visible, as most of these packets do nothing
    // without one.
    for (const int32_t id : {340, 16, 91, 196, 267, 281, 307}) Record(id);
    // Most lengths are one byte short of the full layout, such as 7 for the tool value's 2 + 2 +
    // 4. The lying ones carry a length word that disagrees with the length passed: 12 or 99 is too
    // large for 8 or 9 bytes, 7 is too small for 8, and the merge list says more than the 4 given.
    const struct {
        const char* name;
        Bytes packet;
        int32_t length;
    } cases[] = {
        {"limited tool state", Pkt(0x0B49).U16(1).Bytes(), 3},
        {"limited tool result", Pkt(0x0B4B).U16(0).Bytes(), 3},
        {"limited tool open", Pkt(0x0B50).Bytes(), 1},
        {"limited tool close", Pkt(0x0B52).Bytes(), 1},
        {"limited tool value", Pkt(0x0B54).U16(1).U32(5).Bytes(), 7},
        {"spell list lying", Pkt(0x0AFB).Var().U32(7).Bytes(12), 8},
        {"spell list head", Pkt(0x0AFB).Var().Bytes(), 3},
        {"talk window", Pkt(0x08D6).U32(0).Bytes(), 5},
        {"mail box", Pkt(0x09E7).U8(0).Bytes(), 2},
        {"cash shop", Pkt(0x0B6E).U32(1).U32(2).U32(3).Bytes(), 13},
        {"taming", Pkt(0x01A0).U8(1).Bytes(), 2},
        {"collection", Pkt(0x08B6).U8(1).Bytes(), 2},
        {"merge list lying", Pkt(0x096D).Var().U16(4).Bytes(), 4},
        {"dynamic npc", Pkt(0x0A17).U32(3).Bytes(), 5},
        {"window 267", Pkt(0x0A15).U8(1).U8(1).U32(1).U32(1).Bytes(), 11},
        {"window 259", Pkt(0x0A02).U16(0).Bytes(), 3},
        {"window 95 lying", Pkt(0x097F).Var().U32(1).U8(4).Bytes(99), 9},
        {"connection reset", Pkt(0x0B1B).Bytes(), 1},
        {"request answer", Pkt(0x0A47).U8(0).Bytes(), 2},
        {"package contents lying", Pkt(0x0A31).Var().U32(12001).Bytes(7), 8},
        {"book", Pkt(0x0294).U32(1).U32(1).Bytes(), 9},
        {"payment plan", Pkt(0x01C1).U32(1000).U32(0).U32(0).Bytes(), 13},
        {"balloon numbers", Pkt(0x027B).U32(1).U32(2).U32(3).Bytes(), 13},
        {"star notice", Pkt(0x020E).Field("Sun", 24).U32(0).U8(0).U8(30).Bytes(), 31},
    };
    int32_t dropped = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Deliver has no way to pass a length that differs from the packet's size, so the handler
        // is called directly.
        Handle(c.packet, c.length);
        // Raising the expected count by one per case shows that every packet is dropped, and
        // counted once.
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), ++dropped);
    }
    EXPECT_TRUE(m_windowLog.empty());
    EXPECT_TRUE(m_lines.empty());
    EXPECT_TRUE(m_server.SentPackets().empty());
    EXPECT_TRUE(NewBoxTexts().empty());
    EXPECT_EQ(m_mode.GetNoticeBalloon(), nullptr);
    // Windows that must not have been opened, followed by two that the damaged close and answer
    // packets must not have closed.
    for (const int32_t id : {99, 227, 259, 262, 318}) EXPECT_FALSE(g_windowMgr.IsWindowOpen(id)) << id;
    for (const int32_t id : {340, 281}) EXPECT_TRUE(g_windowMgr.IsWindowOpen(id)) << id;
}

}  // namespace windowpacketstest
