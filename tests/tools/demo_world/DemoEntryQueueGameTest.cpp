// The battle queues of the demo world between Alder and Corwin over real
// loopback sockets: applying, the status every applicant hears, the call
// when the duel is full, the answers and the start, a refusal that puts the
// other player back into the queue, and the refused requests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "server/DemoEntryQueueGame.h"

namespace {

// Packet ids travel low byte first, so the request bytes 0xD7, 0x08 below stand for 0x08D7. An
// answer id added here has to go into QueueIds as well, or the order checks pass over it.
constexpr uint16_t kQueueApplyResult = 0x08D8;
constexpr uint16_t kQueueStatus = 0x08D9;
constexpr uint16_t kQueueCancelResult = 0x08DB;
constexpr uint16_t kQueueReady = 0x08DF;
constexpr uint16_t kQueueMove = 0x08E1;
constexpr uint16_t kQueueOver = 0x090E;

// A name travels in a fixed 24-byte field. Copying stops after 23 characters so that the last byte
// stays zero: "duel_arena" takes 10 bytes and leaves 14 zeros, and a 30-character name would be
// cut to its first 23.
DemoBytes QueueNameField(const std::string& name) {
    DemoBytes field(24, 0);
    for (size_t at = 0; at < name.size() && at < 23; ++at) field[at] = static_cast<uint8_t>(name[at]);
    return field;
}

// 28 bytes in all: the id, a two-byte 1 and the name field.
DemoBytes ApplyTo(const std::string& name) {
    DemoBytes packet = {0xD7, 0x08, 0x01, 0x00};
    const DemoBytes field = QueueNameField(name);
    packet.insert(packet.end(), field.begin(), field.end());
    return packet;
}
DemoBytes LeaveQueue(const std::string& name) {
    DemoBytes packet = {0xDA, 0x08};
    const DemoBytes field = QueueNameField(name);
    packet.insert(packet.end(), field.begin(), field.end());
    return packet;
}
// The id padded to 26 bytes. What comes back depends on where the sender waits: kQueueOver when
// nowhere, kQueueStatus once it has applied.
DemoBytes AskForQueue() {
    DemoBytes packet = {0x0A, 0x09};
    packet.resize(26, 0);
    return packet;
}
// 51 bytes: the id, the answer (the tests accept with 1 and refuse with 2), the queue's name and
// the battle's name. The queue is fixed, so this fits calls to the duel alone.
DemoBytes AnswerCall(uint8_t answer, const std::string& battle) {
    DemoBytes packet = {0xE0, 0x08, answer};
    // The literal is wrapped because a loop over a braced list needs elements of a single type.
    for (const std::string& name : {std::string("duel_arena"), battle}) {
        const DemoBytes field = QueueNameField(name);
        packet.insert(packet.end(), field.begin(), field.end());
    }
    return packet;
}

// The ids of the entry queue's answers among `packets`, in order.
std::vector<uint16_t> QueueIds(const std::vector<DemoBytes>& packets) {
    std::vector<uint16_t> ids;
    // Other ids are skipped, so a test states the order of the queue's answers and nothing about
    // what else arrives on the connection.
    for (const uint16_t id : DemoPacketIds(packets)) {
        if (id == kQueueApplyResult || id == kQueueStatus || id == kQueueCancelResult || id == kQueueReady ||
            id == kQueueMove || id == kQueueOver)
            ids.push_back(id);
    }
    return ids;
}

// The numbers of the status packets, in order.
std::vector<uint32_t> StatusNumbers(const std::vector<DemoBytes>& packets) {
    std::vector<uint32_t> numbers;
    // The layout is 2 + 24 + 4 = 30 bytes with the number at 26. The name check ties this helper
    // to the duel; for another queue's status it would fail.
    for (const DemoBytes& status : DemoPacketsWith(packets, kQueueStatus)) {
        EXPECT_EQ(status.size(), 30u);
        EXPECT_EQ(DemoPacketText(status, 2, 24), "duel_arena");
        numbers.push_back(DemoPacketU32(status, 26));
    }
    return numbers;
}

class DemoEntryQueueGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_queues);
        EnterBoth();
    }

    // Both apply to the duel, Alder first; answers the battle's name both
    // were called to.
    std::string BothApply() {
        // Alder is alone in the queue, hence the number 1. Corwin's application makes two, which
        // fills the duel, so in its answers the call follows right after the status.
        const std::vector<DemoBytes> alder = Answers(m_alder, ApplyTo("duel_arena"));
        EXPECT_EQ(QueueIds(alder), (std::vector<uint16_t>{kQueueApplyResult, kQueueStatus}));
        EXPECT_EQ(StatusNumbers(alder), std::vector<uint32_t>{1});
        const std::vector<DemoBytes> corwin = Answers(m_corwin, ApplyTo("duel_arena"));
        EXPECT_EQ(QueueIds(corwin), (std::vector<uint16_t>{kQueueApplyResult, kQueueStatus, kQueueReady}));
        const std::vector<DemoBytes> toAlder = Pending(m_alder);
        EXPECT_EQ(QueueIds(toAlder), (std::vector<uint16_t>{kQueueStatus, kQueueReady}));
        EXPECT_EQ(StatusNumbers(toAlder), std::vector<uint32_t>{2});
        const std::vector<DemoBytes> calls = DemoPacketsWith(corwin, kQueueReady);
        // ASSERT macros cannot be used in a function that returns a value, so the check is written
        // out. It has to come before calls[0] is read: a call is 2 + 24 + 24 = 50 bytes, with the
        // battle's name at 26.
        if (calls.size() != 1u || calls[0].size() != 50u) {
            ADD_FAILURE() << "no call";
            return {};
        }
        EXPECT_EQ(DemoPacketText(calls[0], 2, 24), "duel_arena");
        EXPECT_EQ(DemoPacketsWith(toAlder, kQueueReady), calls);
        return DemoPacketText(calls[0], 26, 24);
    }

    demo_server::DemoEntryQueueGame m_queues{m_server, demo_server::DemoBattleQueues(), Logger()};
};

TEST_F(DemoEntryQueueGameTest, TheDuelCallsBothInAndStartsWhenBothAccept) {
    const std::vector<DemoBytes> accepted = Answers(m_alder, ApplyTo("duel_arena"));
    const std::vector<DemoBytes> results = DemoPacketsWith(accepted, kQueueApplyResult);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].size(), 27u);
    EXPECT_EQ(results[0][2], 1);
    EXPECT_EQ(DemoPacketText(results[0], 3, 24), "duel_arena");
    // Without leaving first, Alder's application in BothApply would be refused with 3, as a second
    // one. This trial uses up no battle number either: the battle below is still #1.
    Answers(m_alder, LeaveQueue("duel_arena"));
    Pending(m_corwin);

    const std::string battle = BothApply();
    EXPECT_EQ(battle, "duel_arena#1");
    EXPECT_TRUE(m_queues.Applicants("duel_arena").empty());

    // The first acceptance brings no answer; the battle starts with the second, and then both
    // players get the move and the end of queueing.
    EXPECT_TRUE(QueueIds(Answers(m_alder, AnswerCall(1, battle))).empty());
    const std::vector<DemoBytes> start = Answers(m_corwin, AnswerCall(1, battle));
    EXPECT_EQ(QueueIds(start), (std::vector<uint16_t>{kQueueMove, kQueueOver}));
    const std::vector<DemoBytes> moves = DemoPacketsWith(start, kQueueMove);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].size(), 51u);
    EXPECT_EQ(moves[0][2], 1);
    EXPECT_EQ(QueueIds(Pending(m_alder)), (std::vector<uint16_t>{kQueueMove, kQueueOver}));
    EXPECT_EQ(m_log.back(), "the battle \"duel_arena#1\" begins with 2 player(s)");
}

TEST_F(DemoEntryQueueGameTest, ARefusalPutsTheOtherPlayerBackIntoTheQueue) {
    // Corwin accepts before Alder refuses, which shows that a player who has already said yes is
    // the one put back. The refuser is not: the applicants afterwards are Corwin alone.
    const std::string battle = BothApply();
    EXPECT_TRUE(QueueIds(Answers(m_corwin, AnswerCall(1, battle))).empty());
    EXPECT_TRUE(QueueIds(Answers(m_alder, AnswerCall(2, battle))).empty());
    const std::vector<DemoBytes> back = Pending(m_corwin);
    EXPECT_EQ(QueueIds(back), std::vector<uint16_t>{kQueueStatus});
    EXPECT_EQ(StatusNumbers(back), std::vector<uint32_t>{1});
    EXPECT_EQ(m_queues.Applicants("duel_arena"), std::vector<uint32_t>{kDemoCorwinAccount});
    // The refused battle takes no more answers.
    EXPECT_TRUE(QueueIds(Answers(m_corwin, AnswerCall(1, battle))).empty());
}

// An unknown queue (2), a second application (3), leaving a queue one is
// not in (3) and asking for the queue while waiting nowhere (the end).
TEST_F(DemoEntryQueueGameTest, RequestsThatCannotBeDoneAreRefused) {
    const std::vector<DemoBytes> unknown =
        DemoPacketsWith(Answers(m_alder, ApplyTo("nowhere")), kQueueApplyResult);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0][2], 2);
    EXPECT_EQ(QueueIds(Answers(m_alder, AskForQueue())), std::vector<uint16_t>{kQueueOver});
    const std::vector<DemoBytes> notIn =
        DemoPacketsWith(Answers(m_alder, LeaveQueue("duel_arena")), kQueueCancelResult);
    ASSERT_EQ(notIn.size(), 1u);
    EXPECT_EQ(notIn[0][2], 3);

    // The two applications name different queues, so the refusal below shows that a player waits
    // in one queue at a time, not merely that it cannot apply twice to the same one.
    Answers(m_alder, ApplyTo("meadow_skirmish"));
    const std::vector<DemoBytes> again =
        DemoPacketsWith(Answers(m_alder, ApplyTo("duel_arena")), kQueueApplyResult);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][2], 3);
    // The refused application left the first one standing. The ids are compared rather than the
    // numbers because StatusNumbers expects the duel's name.
    EXPECT_EQ(QueueIds(Answers(m_alder, AskForQueue())), std::vector<uint16_t>{kQueueStatus});
    const std::vector<DemoBytes> left =
        DemoPacketsWith(Answers(m_alder, LeaveQueue("meadow_skirmish")), kQueueCancelResult);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0][2], 1);
    EXPECT_TRUE(m_queues.Applicants("meadow_skirmish").empty());
}

}  // namespace
