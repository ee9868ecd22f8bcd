/*
 * Feeds entry queue packets to a game mode over a fake server link and checks the state of
 * CEntryQueueMgr, the waiting and ready windows, the chat lines and the message boxes. The fixture
 * prepares the data in a fixed order: message texts, queue script, manager, then window pictures.
 * Packets go in through Deliver, which dispatches them at once, or through Handle where a wrong
 * length is wanted. The request tests go the other way and compare what the server side received
 * with bytes built by hand. The manager is one shared instance, made and destroyed with the
 * fixture, so no queue state passes between tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>
#include <set>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "mode/CGameMode.h"
#include "support/InterfaceBitmaps.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/guild/CEntryQueueMgr.h"
#include "ui/windows/guild/UIEntryQueueRequestWnd.h"
#include "ui/windows/guild/UIEntryQueueStandByWnd.h"

namespace entryqueuepacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;
using Lines = std::vector<std::string>;

// Windows are looked up by these numbers, so they must match the ids the window manager uses. With
// a wrong id the checks that a window is closed would pass without proving anything.
constexpr int32_t kWaitingWnd = 209;
constexpr int32_t kReadyWnd = 210;
constexpr int32_t kBattleQueueWnd = 157;

// Queues 12, -1 and 5; a second definition of 5 is dropped.
constexpr const char* kQueueScript = R"(
function ReadEntryQueueList()
  AddEntryQueue(12, "field", "Field", 3, 1, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
  AddEntryQueue(-1, "last", "Last", 1, 0, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
  AddEntryQueue(5, "arena", "Arena", 5, 2, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
  AddEntryQueue(5, "arena2", "Arena Again", 9, 9, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
end
)";

// The result byte comes before the name, which makes 2 + 1 + 24 = 27 bytes. The name field may be
// filled to its last byte, with no zero behind it.
Bytes ApplyResult(uint8_t result, const std::string& name) {
    return Pkt(0x08D8).U8(result).Field(name, 24).Bytes();
}
// The name comes first and the number last, 2 + 24 + 4 = 30 bytes.
Bytes QueueStatus(const std::string& name, int32_t number) {
    return Pkt(0x08D9).Field(name, 24).U32(static_cast<uint32_t>(number)).Bytes();
}
// The 24 bytes after the result stay zero, so what the cancel tests see comes from the result byte
// alone.
Bytes CancelResult(uint8_t result) { return Pkt(0x08DB).U8(result).Zeros(24).Bytes(); }
Bytes ResultNotice(uint8_t code) { return Pkt(0x08DE).U8(code).Zeros(24).Bytes(); }
Bytes Ready(const std::string& queue, const std::string& ready) {
    return Pkt(0x08DF).Field(queue, 24).Field(ready, 24).Bytes();
}

// The quest packets' game mode with the entry queue manager made over the
// queue script; the waiting window's and the ready window's lines read
// "Queue <name>", "Total <n>", "Number <n>" and "Called <title>".
class EntryQueuePacketsTest : public questpackettest::QuestPacketFixture {
protected:
    // The order matters. The texts are changed before the table is written and loaded, and the
    // script is in the Lua state before the manager is made, because the manager takes its queues
    // from it.
    EntryQueuePacketsTest() {
        std::string table = questpackettest::QuestMessageTable();
        ReplaceMessage(table, 2126, "Called %s");
        ReplaceMessage(table, 2136, "Queue %s");
        ReplaceMessage(table, 2137, "Total %d");
        ReplaceMessage(table, 2138, "Number %d");
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), table);
        LoadMsgStringTable();
        // Running this text only defines ReadEntryQueueList. The AddEntryQueue calls inside it run
        // when the function is called, so a result of 0 here says that the script compiled and
        // ran, not that queues exist.
        EXPECT_EQ(luaL_dostring(GetClientState().m_luaState->GetState(), kQueueScript), 0);
        EXPECT_TRUE(CEntryQueueMgr::CreateInstance());
        // The pictures of the waiting and ready windows, so that no missing
        // picture is reported among the chat lines.
        for (const char* name : {"cancel_waiting", "btn_close", "btn_ok", "btn_cancel"}) {
            // Four names with three endings give twelve pictures; the loop below adds four more in
            // their own folder.
            for (const char* ending : {".bmp", "_a.bmp", "_b.bmp"}) WriteBitmap(std::string(name) + ending);
        }
        for (const char* name :
             {"sys_base_off.bmp", "sys_base_on.bmp", "sys_close_off.bmp", "sys_close_on.bmp"})
            WriteBitmap(std::string("basic_interface/") + name);
    }
    // This body runs before the base class is torn down, so the manager goes while the mode and
    // the client data it worked with still exist.
    ~EntryQueuePacketsTest() override { CEntryQueueMgr::DestroyInstance(); }

    void WriteBitmap(const std::string& name) {
        testkit::WriteDiskFile(m_client.File("data/" + testkit::InterfaceBitmapDataPath(name)),
                               testkit::SolidBmpFile(20, 10, 0xFF808080));
    }
    // Searching with the closing # keeps a short id from matching the start of a longer one:
    // "M212#" is not found in "M2126#". The # itself is left in place, since one character less
    // than the match is replaced. The id must still have its plain text in the table; otherwise
    // find fails and replace throws.
    static void ReplaceMessage(std::string& table, int32_t id, const std::string& text) {
        const std::string old = "M" + std::to_string(id) + "#";
        table.replace(table.find(old), old.size() - 1, text);
    }

    // Dispatching straight after the delivery means the packet has taken effect when this returns,
    // so the checks can follow without waiting.
    void Deliver(const Bytes& packet) {
        m_server.Peer().Deliver(packet);
        m_mode.DispatchPackets();
    }

    // Returns the texts of boxes not returned by an earlier call, in window list order, so a loop
    // can ask after each packet and get that packet's boxes only. Boxes are told apart by address,
    // which holds as long as the earlier ones stay open.
    std::vector<std::string> NewBoxTexts() {
        std::vector<std::string> texts;
        for (UIWindow* window : g_windowMgr.GetWindowList()) {
            auto* box = dynamic_cast<UIMessageBox*>(window);
            if (box != nullptr && m_seenBoxes.insert(box).second) texts.push_back(box->m_shownText);
        }
        return texts;
    }
    static Lines WaitingLines() {
        auto* waiting = dynamic_cast<UIEntryQueueStandByWnd*>(g_windowMgr.GetWindow(kWaitingWnd));
        if (waiting == nullptr || waiting->GetViewer() == nullptr) return {"no waiting window"};
        return waiting->GetViewer()->m_items;
    }
    const std::vector<std::vector<uint8_t>>& Sent() { return m_server.SentPackets(); }

    static CEntryQueueMgr& Queue() { return *CEntryQueueMgr::GetInstance(); }
    static const char* CurrentTitle() {
        const ENTRY_QUEUE_INFO* current = Queue().GetCurrentQueue();
        // The word "none" takes the place of a null title, so the string comparisons always get a
        // valid pointer.
        return current != nullptr ? current->title : "none";
    }

    std::set<UIWindow*> m_seenBoxes;
};

// Ids run in unsigned order, so -1 comes last; the first definition of an
// id stays.
TEST_F(EntryQueuePacketsTest, TheScriptDeclaresTheQueuesInUnsignedIdOrder) {
    std::vector<uint32_t> ids;
    for (const auto& [id, queue] : CEntryQueueMgr::GetQueueMap()) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{5, 12, 0xFFFFFFFFu}));
    EXPECT_STREQ(CEntryQueueMgr::FindQueue(5)->title, "Arena");
    // The dropped second definition of 5 has the limit 9, so a limit of 5 shows that the first one
    // was not overwritten.
    EXPECT_EQ(CEntryQueueMgr::FindQueue(5)->memberLimit, 5);
    EXPECT_EQ(Queue().GetCurrentQueue(), nullptr);
    EXPECT_EQ(Queue().GetState(), 0);
}

// An accepted application toggles the waiting window, keeps the queue's
// name (24 bytes of the field), prints its line and sets the state.
TEST_F(EntryQueuePacketsTest, AnAcceptedApplicationTogglesTheWaitingWindowAndSetsTheState) {
    // The text has 31 characters and the field holds 24, so no zero ends the name inside the
    // packet. The reader has to stop at the end of the field and not run on for a terminator.
    Deliver(ApplyResult(1, "Arena of Thirty Characters Long"));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kWaitingWnd));
    EXPECT_EQ(Queue().GetState(), 1);
    EXPECT_EQ(Queue().GetQueueName(), "Arena of Thirty Characte");
    // The brackets hold the title of the current queue. They are empty here because an accepted
    // application stores the name but selects no queue.
    EXPECT_EQ(m_lines, Lines{"[]M2099|4763ff|0"});

    // With queue 5 selected by hand, the second line carries its title "Arena", while the stored
    // name is the packet's "arena".
    Queue().SetCurrentQueue(CEntryQueueMgr::FindQueue(5));
    Deliver(ApplyResult(1, "arena"));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kWaitingWnd));
    EXPECT_EQ(Queue().GetQueueName(), "arena");
    // The state stays 1 although the window has just closed: it follows the answer, not the
    // window.
    EXPECT_EQ(Queue().GetState(), 1);
    EXPECT_EQ(m_lines.back(), "[Arena]M2099|4763ff|0");
    EXPECT_TRUE(NewBoxTexts().empty());
}

TEST_F(EntryQueuePacketsTest, RefusedApplicationsShowTheirBoxes) {
    const struct {
        uint8_t result;
        std::vector<std::string> boxes;
    } cases[] = {
        {2, {"M2100"}}, {3, {"M2101"}}, {4, {"M2102"}}, {5, {"M2103"}},  {6, {"M2104"}},
        {7, {"M2105"}}, {8, {"M2106"}}, {9, {"M2108"}}, {10, {"M2107"}}, {15, {"M2109"}},
        {0, {}},        {11, {}},       {14, {}},       {255, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.result});
        Deliver(ApplyResult(c.result, "arena"));
        EXPECT_EQ(NewBoxTexts(), c.boxes);
    }
    // Checked once after the loop, since a state, line or window left by an earlier case would
    // still show here.
    EXPECT_EQ(Queue().GetState(), 0);
    EXPECT_TRUE(m_lines.empty());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kWaitingWnd));
}

// The first status finds the queue by its name and fills the waiting window
// with the member limit plus the second count; a status naming another
// queue keeps the current one and its counts.
TEST_F(EntryQueuePacketsTest, AQueueStatusFindsTheQueueByNameAndFillsTheWaitingWindow) {
    Record(kBattleQueueWnd);
    Deliver(QueueStatus("arena", 12));
    EXPECT_EQ(Queue().GetState(), 1);
    EXPECT_STREQ(CurrentTitle(), "Arena");
    // The first line is the name from the packet, not the title. The total is 5 + 2 = 7 from the
    // script's entry for arena.
    EXPECT_EQ(WaitingLines(), (Lines{"Queue arena", "Total 7", "Number 12"}));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kBattleQueueWnd));

    UIWindow* waiting = g_windowMgr.GetWindow(kWaitingWnd);
    Deliver(QueueStatus("field", 4));
    // The same pointer shows that the open window was filled again and not replaced by a new one.
    EXPECT_EQ(g_windowMgr.GetWindow(kWaitingWnd), waiting);
    EXPECT_STREQ(CurrentTitle(), "Arena");
    // Name and number come from the new packet, but the total still belongs to the current queue.
    // The entry for "field" would give 3 + 1 = 4.
    EXPECT_EQ(WaitingLines(), (Lines{"Queue field", "Total 7", "Number 4"}));
}

// A name must match in full: "aren" and "arena " are other names.
TEST_F(EntryQueuePacketsTest, AStatusForAnUnknownNameOpensAnEmptyWaitingWindow) {
    // "Arena" is the title of queue 5, not its name, so it shows that titles are not searched and
    // that case counts.
    for (const char* name : {"aren", "arena ", "Arena"}) {
        SCOPED_TRACE(name);
        Deliver(QueueStatus(name, 3));
        EXPECT_EQ(Queue().GetState(), 1);
        EXPECT_EQ(Queue().GetCurrentQueue(), nullptr);
        EXPECT_TRUE(WaitingLines().empty());
    }
}

// Every cancel answer prints the red line and leaves no current queue; 1
// and 14 also end the wait.
TEST_F(EntryQueuePacketsTest, CancelAnswersShowTheirBoxesAndEndTheWaitWhereTheySaySo) {
    const struct {
        // Result 7 has no box but still gets the red line, so the line does not depend on the box.
        uint8_t result;
        std::vector<std::string> boxes;
        bool waitEnds;
    } cases[] = {
        {3, {"M2111"}, false}, {11, {"M2112"}, false}, {7, {}, false},
        {1, {"M2110"}, true},  {14, {"M2113"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.result});
        // A new status is needed for each case because the cancel before it cleared the current
        // queue. The lines are emptied after it, so that only the cancel's own line is compared.
        Deliver(QueueStatus("arena", 3));
        m_lines.clear();
        Deliver(CancelResult(c.result));
        EXPECT_EQ(NewBoxTexts(), c.boxes);
        // The title is still in the line although no queue is current afterwards, so the line has
        // to be made before the queue is cleared.
        EXPECT_EQ(m_lines, Lines{"[Arena]M2114|ff|0"});
        EXPECT_EQ(g_windowMgr.IsWindowOpen(kWaitingWnd), !c.waitEnds);
        EXPECT_EQ(Queue().GetState(), c.waitEnds ? 0 : 1);
        EXPECT_EQ(Queue().GetCurrentQueue(), nullptr);
        // Where the wait goes on the window is still open; removing it lets the next case start
        // from a closed one.
        g_windowMgr.DeleteWindow(kWaitingWnd);
    }
}

TEST_F(EntryQueuePacketsTest, ResultNoticesThreeAndElevenShowBoxes) {
    Deliver(ResultNotice(3));
    Deliver(ResultNotice(11));
    Deliver(ResultNotice(4));
    // Codes 3 and 11 show the same texts as the cancel answers 3 and 11. Unlike those they print
    // no line.
    EXPECT_EQ(NewBoxTexts(), (std::vector<std::string>{"M2111", "M2112"}));
    EXPECT_TRUE(m_lines.empty());
}

// A ready notice opens the ready window, which names the current queue; a
// second one while it is open only closes it. Both keep the names.
TEST_F(EntryQueuePacketsTest, AReadyNoticeOpensTheReadyWindowAndASecondOneClosesIt) {
    // The status makes "arena" the current queue. The ready window takes its title from there, not
    // from the notice.
    Deliver(QueueStatus("arena", 2));
    Deliver(Ready("arena", "Team A"));
    auto* ready = dynamic_cast<UIEntryQueueRequestWnd*>(g_windowMgr.GetWindow(kReadyWnd));
    ASSERT_NE(ready, nullptr);
    ASSERT_FALSE(ready->GetViewer()->m_items.empty());
    EXPECT_EQ(ready->GetViewer()->m_items.front(), "Called Arena");
    EXPECT_EQ(m_lines, Lines{"[Arena]M2115|4763ff|0"});
    EXPECT_EQ(Queue().GetQueueName(), "arena");
    EXPECT_EQ(Queue().GetReadyName(), "Team A");

    // This notice names another queue, so the checks below can show that the names are stored even
    // when the window is only closed.
    Deliver(Ready("field", "Team B"));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kReadyWnd));
    EXPECT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(Queue().GetQueueName(), "field");
    EXPECT_EQ(Queue().GetReadyName(), "Team B");
}

TEST_F(EntryQueuePacketsTest, TheClearPacketEndsTheStateAndTheIgnoredOneChangesNothing) {
    Deliver(QueueStatus("arena", 3));
    Deliver(Pkt(0x08DC).Zeros(24).Bytes());
    EXPECT_EQ(Queue().GetState(), 1);
    Deliver(Pkt(0x08E1).U8(2).Zeros(48).Bytes());
    EXPECT_EQ(Queue().GetState(), 1);
    Deliver(Pkt(0x090E).Bytes());
    EXPECT_EQ(Queue().GetState(), 0);
    EXPECT_EQ(Queue().GetCurrentQueue(), nullptr);
    // Without this check, the unchanged state after the first two packets could also mean that
    // they were thrown away as damaged.
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 0);
}

TEST_F(EntryQueuePacketsTest, DamagedEntryQueuePacketsAreDropped) {
    Deliver(QueueStatus("arena", 3));
    const struct {
        const char* name;
        Bytes packet;
    } cases[] = {
        {"apply", ApplyResult(1, "field")},
        {"status", QueueStatus("field", 9)},
        {"cancel", CancelResult(1)},
        {"ignored", Pkt(0x08DC).Zeros(24).Bytes()},
        {"notice", ResultNotice(3)},
        {"ready", Ready("field", "Team")},
        {"move", Pkt(0x08E1).U8(1).Zeros(48).Bytes()},
        {"clear", Pkt(0x090E).Bytes()},
    };
    int32_t dropped = 0;
    m_lines.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each packet is handed over with a length one byte short. For the clear packet, which is
        // only an id, that leaves a single byte.
        Handle(c.packet, static_cast<int32_t>(c.packet.size()) - 1);
        // The count must rise by exactly one per case, so a packet that is accepted or counted
        // twice fails under its own name.
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), ++dropped);
    }
    EXPECT_EQ(Queue().GetState(), 1);
    EXPECT_STREQ(CurrentTitle(), "Arena");
    EXPECT_EQ(WaitingLines(), (Lines{"Queue arena", "Total 7", "Number 3"}));
    EXPECT_EQ(Queue().GetQueueName(), "");
    EXPECT_TRUE(NewBoxTexts().empty());
    EXPECT_TRUE(m_lines.empty());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kReadyWnd));
}

// ---- Requests ----

Bytes NameField(const std::string& name) {
    Bytes field(24, 0);
    // At most 23 characters are copied, so the last byte stays zero. Incoming names may use all 24
    // bytes, which is why the two directions need different helpers.
    for (size_t i = 0; i < name.size() && i < 23; ++i) field[i] = static_cast<uint8_t>(name[i]);
    return field;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Names travel zero-terminated in 24 bytes: a name of 30 characters as its
// first 23 and zeros.
TEST_F(EntryQueuePacketsTest, TheFourRequestsCarryTheCurrentQueuesName) {
    Queue().SetCurrentQueue(CEntryQueueMgr::FindQueue(5));
    // The ready notice supplies the second name of the ready answer. Without it that field would
    // not hold "Team A".
    Deliver(Ready("arena", "Team A"));
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    Queue().SendApply(CEntryQueueMgr::kApplyParty, thirty.c_str());
    Queue().SendCancel();
    Queue().SendReadyAnswer(CEntryQueueMgr::kAnswerAccept);
    Queue().SendQueueRequest();
    // Ids go low byte first, so 0x08D7 is D7 08. The apply request has two bytes for its kind,
    // which gives 2 + 2 + 24 = 28; the ready answer has one byte and two names, 2 + 1 + 48 = 51.
    const std::vector<Bytes> expected = {
        Concat({{0xD7, 0x08, 0x02, 0x00}, NameField(thirty.substr(0, 23))}),
        Concat({{0xDA, 0x08}, NameField("arena")}),
        Concat({{0xE0, 0x08, 0x01}, NameField("arena"), NameField("Team A")}),
        Concat({{0x0A, 0x09}, NameField("arena")}),
    };
    ASSERT_EQ(Sent().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Sent()[i], expected[i]) << i;
    EXPECT_EQ(Sent()[0].size(), 28u);
    EXPECT_EQ(Sent()[2].size(), 51u);
}

// Without a current queue the requests name the queue the server named last.
TEST_F(EntryQueuePacketsTest, WithoutACurrentQueueTheRequestsNameTheServersQueue) {
    // The script has no queue of this name, so the name is stored while the current queue stays
    // null.
    Deliver(ApplyResult(1, "unlisted"));
    ASSERT_EQ(Queue().GetCurrentQueue(), nullptr);
    Queue().SendCancel();
    Queue().SendQueueRequest();
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0], Concat({{0xDA, 0x08}, NameField("unlisted")}));
    EXPECT_EQ(Sent()[1], Concat({{0x0A, 0x09}, NameField("unlisted")}));
}

// Declining ends the wait before the answer leaves; accepting keeps it.
TEST_F(EntryQueuePacketsTest, DecliningTheCallEndsTheWait) {
    Deliver(QueueStatus("arena", 2));
    Queue().SendReadyAnswer(CEntryQueueMgr::kAnswerAccept);
    EXPECT_EQ(Queue().GetState(), 1);
    Queue().SendReadyAnswer(CEntryQueueMgr::kAnswerDecline);
    EXPECT_EQ(Queue().GetState(), 0);
    // Declining resets the state only; the current queue is kept.
    EXPECT_STREQ(CurrentTitle(), "Arena");
    ASSERT_EQ(Sent().size(), 2u);
    // Byte 2 follows the two id bytes and holds the answer: 2 for declining, where accepting sends
    // 1.
    EXPECT_EQ(Sent()[1][2], 2);
}

// ---- Replay snapshot ----

TEST_F(EntryQueuePacketsTest, ASnapshotRestoresTheQueueStateAndTheWaitingWindow) {
    Deliver(QueueStatus("field", 6));
    Deliver(Ready("field", "Team B"));
    g_windowMgr.DeleteWindow(kReadyWnd);
    const std::vector<uint8_t> chunk = Queue().WriteReplayChunk();

    // Everything the snapshot holds is changed first: the state, the current queue, the names and
    // the number. What matches after the restore can then only have come from the chunk.
    Deliver(Pkt(0x090E).Bytes());
    Deliver(ApplyResult(1, "other"));
    Deliver(QueueStatus("other", 1));
    const char empty[CEntryQueueMgr::kNameSize] = {};
    Queue().RestoreReadyName(empty);

    ASSERT_TRUE(Queue().ReadReplayChunk(chunk));
    EXPECT_STREQ(CurrentTitle(), "Field");
    EXPECT_EQ(Queue().GetState(), 1);
    EXPECT_EQ(Queue().GetQueueName(), "field");
    EXPECT_EQ(Queue().GetReadyName(), "Team B");
    EXPECT_EQ(WaitingLines(), (Lines{"Queue field", "Total 4", "Number 6"}));
}

TEST_F(EntryQueuePacketsTest, ADamagedSnapshotChangesNothing) {
    Deliver(QueueStatus("field", 6));
    const std::vector<uint8_t> chunk = Queue().WriteReplayChunk();
    // Clearing gives a known state, 0 and no queue, which differs from the snapshot. A chunk that
    // was applied even in part would show against it.
    Deliver(Pkt(0x090E).Bytes());
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in a record", std::vector<uint8_t>(chunk.begin(), chunk.end() - 3)},
        {"no end marker", std::vector<uint8_t>(chunk.begin(), chunk.end() - 6)},
        {"another chunk", {0x10, 0x27, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Queue().ReadReplayChunk(c.bytes));
        EXPECT_EQ(Queue().GetState(), 0);
        EXPECT_EQ(Queue().GetCurrentQueue(), nullptr);
    }
}

}  // namespace entryqueuepacketstest
