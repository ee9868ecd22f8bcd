/*
 * Drives a CMorConnection against a scripted fake socket and a hand-set clock, and checks how it
 * cuts the received stream into packets, queues and holds what is sent, and reports failures. A
 * test connects, scripts or feeds the fake peer, calls Poll to move bytes, and then takes packets
 * with RecvPacket or looks at what the peer was sent. Framing rests on a small length table built
 * here, so the expected sizes don't depend on the game's own table, except in the one test that
 * leaves the table unset. The fixture holds the connection and the fakes, and its helpers wrap the
 * usual connect, deliver, poll and take sequence.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/CMorConnection.h"
#include "net/CPacketLengthTable.h"
#include "platform/Services.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ConnectStatus = platform::Socket::ConnectStatus;

constexpr uint16_t kConnectionFixedId = 0x0073;     // 11 bytes
constexpr uint16_t kShortFixedId = 0x0081;          // 3 bytes
constexpr uint16_t kConnectionVariableId = 0x00B4;  // variable, at least 8
// Lengths 0, 1 and 2 surround the size of the id itself: a packet can't be shorter than its two id
// bytes, so all three are expected to frame as 2.
constexpr uint16_t kZeroLengthId = 0x0100;          // a fixed length of 0
constexpr uint16_t kOneLengthId = 0x0101;           // a fixed length of 1
constexpr uint16_t kTwoLengthId = 0x0102;           // a fixed length of 2
constexpr uint16_t kUnlistedId = 0x08AE;            // no entry: framed by its length word

// The connection is given the table's address, so the table is a function-local static that
// outlives each connection using it.
const CPacketLengthTable& TestTable() {
    static const CPacketLengthTable table({
        {kConnectionFixedId, 11, false, true},
        {kShortFixedId, 3, false, true},
        {kConnectionVariableId, 8, true, true},
        {kZeroLengthId, 0, false, true},
        {kOneLengthId, 1, false, true},
        {kTwoLengthId, 2, false, true},
        // The table's own lengths for these two ids give way to 12 and 4.
        {CMorConnection::kPacketId703, 30, false, true},
        {CMorConnection::kPacketId704, 30, true, true},
    });
    return table;
}

// A packet of `length` bytes: the id, then (for framing by length word) the
// length, then bytes counting up from `fill`.
Bytes ConnectionPacket(uint16_t id, size_t length, bool withLengthWord, uint8_t fill = 0x40) {
    // The length must be at least 1, because the low id byte is written unconditionally. The
    // filler wraps past 0xFF in long packets, which does no harm since tests compare whole
    // packets.
    Bytes packet(length, 0);
    for (size_t i = 0; i < length; ++i) packet[i] = static_cast<uint8_t>(fill + i);
    packet[0] = static_cast<uint8_t>(id & 0xFF);
    if (length > 1) packet[1] = static_cast<uint8_t>(id >> 8);
    // The length word counts the whole packet, id and word included, low byte first: 300 is 0x012C
    // and is stored as 2C 01. It takes up bytes 2 and 3, hence the minimum of 4.
    if (withLengthWord && length >= 4) {
        packet[2] = static_cast<uint8_t>(length & 0xFF);
        packet[3] = static_cast<uint8_t>(length >> 8);
    }
    return packet;
}

// A length-word packet whose word says `word`, whatever its real size.
Bytes PacketWithWord(uint16_t id, uint16_t word, size_t size) {
    // Built without a length word first, so that the word written below may disagree with the real
    // size. The size must be at least 4 for those two writes to stay inside the packet.
    Bytes packet = ConnectionPacket(id, size, false);
    packet[2] = static_cast<uint8_t>(word & 0xFF);
    packet[3] = static_cast<uint8_t>(word >> 8);
    return packet;
}

Bytes Concat(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Gives each test a connection wired to the fake clock and sockets. The services are declared
// before the connection, so they are in place when it is constructed and still there when it is
// destroyed, members being destroyed in reverse order.
class CMorConnectionTest : public ::testing::Test {
protected:
    CMorConnectionTest() { m_connection.SetPacketLengthTable(&TestTable()); }

    // Connects to a new fake peer and answers it.
    testkit::FakePeer& ConnectPeer() {
        EXPECT_TRUE(m_connection.Connect({"10.0.0.1", 6900, ""}));
        return *m_sockets.LastPeer();
    }

    // Delivers the bytes, polls and takes every complete packet.
    std::vector<Bytes> Receive(testkit::FakePeer& peer, const Bytes& bytes) {
        // Empty input skips the delivery but still polls. Since Poll is expected to succeed here,
        // tests in which the link fails have to call Poll and TakePackets themselves.
        if (!bytes.empty()) peer.Deliver(bytes);
        EXPECT_TRUE(m_connection.Poll());
        return TakePackets();
    }

    std::vector<Bytes> TakePackets() {
        std::vector<Bytes> packets;
        Bytes buffer(CMorConnection::kMaxPacketLength);
        // A result of 0 means that no complete packet is waiting and ends the loop; bytes of a
        // partial packet stay in the connection for a later call.
        while (const int32_t length = m_connection.RecvPacket(buffer.data())) {
            packets.emplace_back(buffer.begin(), buffer.begin() + length);
        }
        return packets;
    }

    // A key source that counts its calls and answers `key`.
    void UseKey(int32_t key) {
        // Counting the calls lets a test tell a packet that used up a key from one dropped before
        // that point, even when the key is 0 and leaves the id unchanged.
        m_connection.SetKeySource([this, key] {
            ++m_keySteps;
            return key;
        });
    }

    // Leaves part of a packet received, one packet queued to send (the
    // socket takes nothing) and one held.
    void FillEveryQueue(testkit::FakePeer& peer) {
        // Each write attempt uses up one budget. The first 0 stops the write made by Send and the
        // second the one made by Poll, so the 11 bytes are still queued at the checks below.
        peer.writeBudgets = {0, 0};
        const Bytes packet = ConnectionPacket(kConnectionFixedId, 11, false);
        m_connection.Send(11, packet.data());
        m_connection.SetHoldSend(true);
        m_connection.Send(11, packet.data());
        peer.Deliver(Bytes(packet.begin(), packet.begin() + 5));
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on.
        ASSERT_TRUE(m_connection.Poll());
        ASSERT_EQ(m_connection.GetReceivedByteCount(), 5u);
        ASSERT_EQ(m_connection.GetQueuedSendByteCount(), 11u);
        ASSERT_EQ(m_connection.GetHeldByteCount(), 11u);
    }

    // The second value is the millisecond time that the tests expect back from GetLastSendTime,
    // 5000 until a test advances the clock.
    testkit::ManualClock m_clock{10'000'000, 5000};
    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    CMorConnection m_connection;
    int m_keySteps = 0;
};

// ---- framing ----

// Fixed, variable, overridden and unlisted ids in one stream.
std::vector<Bytes> MixedPackets() {
    // The order matters, as a wrong size for one packet shifts all that follow. Taking id 703 at
    // the table's 30 bytes would swallow 18 bytes of its successors. The filler in id 704 would
    // read as the length word 0x4342, so treating that packet as variable would wait for 17218
    // bytes.
    return {
        ConnectionPacket(kConnectionFixedId, 11, false),
        ConnectionPacket(kConnectionVariableId, 8, true),
        ConnectionPacket(kUnlistedId, 4, true),
        ConnectionPacket(kShortFixedId, 3, false),
        ConnectionPacket(CMorConnection::kPacketId703, 12, false),
        ConnectionPacket(kConnectionVariableId, 300, true),
        ConnectionPacket(kZeroLengthId, 2, false),
        ConnectionPacket(CMorConnection::kPacketId704, 4, false),
        ConnectionPacket(kUnlistedId, 17, true),
        ConnectionPacket(kOneLengthId, 2, false),
        ConnectionPacket(kTwoLengthId, 2, false),
        ConnectionPacket(kConnectionFixedId, 11, false, 0x90),
    };
}

TEST_F(CMorConnectionTest, StreamCutAtEveryByteGivesTheSamePackets) {
    const std::vector<Bytes> expected = MixedPackets();
    const Bytes stream = Concat(expected);
    // The stream is 376 bytes long, which gives 377 cuts with both ends included. Cut 0 and cut
    // 376 leave one part empty, so they also cover a poll that finds nothing new.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        // A fresh connection and peer for each cut keep leftovers of one split from hiding an
        // error in the next.
        CMorConnection connection;
        connection.SetPacketLengthTable(&TestTable());
        ASSERT_TRUE(connection.Connect({"10.0.0.1", 6900, ""}));
        testkit::FakePeer& peer = *m_sockets.LastPeer();
        std::vector<Bytes> packets;
        Bytes buffer(CMorConnection::kMaxPacketLength);
        const auto middle = stream.begin() + static_cast<std::ptrdiff_t>(cut);
        for (const Bytes& part : {Bytes(stream.begin(), middle), Bytes(middle, stream.end())}) {
            if (!part.empty()) peer.Deliver(part);
            ASSERT_TRUE(connection.Poll());
            while (const int32_t length = connection.RecvPacket(buffer.data())) {
                packets.emplace_back(buffer.begin(), buffer.begin() + length);
            }
        }
        // Equal packets alone would not show stray bytes or a queue reset on the way, so the
        // leftover and error counts are checked as well.
        EXPECT_EQ(packets, expected) << "cut at " << cut;
        EXPECT_EQ(connection.GetReceivedByteCount(), 0u) << "cut at " << cut;
        EXPECT_EQ(connection.GetFramingErrorCount(), 0) << "cut at " << cut;
    }
}

TEST_F(CMorConnectionTest, StreamArrivingByteByByteGivesTheSamePackets) {
    testkit::FakePeer& peer = ConnectPeer();
    const std::vector<Bytes> expected = MixedPackets();
    std::vector<Bytes> packets;
    // Every packet is at some point present with just one byte, then two, then three, so ids and
    // length words are split across polls too.
    for (uint8_t byte : Concat(expected)) {
        for (Bytes& packet : Receive(peer, {byte})) packets.push_back(std::move(packet));
    }
    EXPECT_EQ(packets, expected);
}

TEST_F(CMorConnectionTest, LargestLengthWordFitsTheBuffer) {
    testkit::FakePeer& peer = ConnectPeer();
    // 0xFFFF is the largest value a 16-bit length word can hold, so no packet framed this way can
    // need more than these 65535 bytes of the receiving buffer.
    const Bytes largest = PacketWithWord(kUnlistedId, 0xFFFF, 0xFFFF);
    const std::vector<Bytes> packets = Receive(peer, largest);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], largest);
}

struct BadLengthCase {
    const char* name;
    uint16_t id;
    uint16_t word;
};

// WithParamInterface adds GetParam to the ordinary fixture, so the helpers above work unchanged
// for each bad length.
class CMorConnectionBadLengthTest : public CMorConnectionTest,
                                    public ::testing::WithParamInterface<BadLengthCase> {};

// A refused length word empties the receive queue, is counted, and the
// packets that arrive afterwards are read as usual.
TEST_P(CMorConnectionBadLengthTest, RefusedLengthWordResetsTheQueueAndReadingGoesOn) {
    const BadLengthCase& c = GetParam();
    testkit::FakePeer& peer = ConnectPeer();
    const Bytes good = ConnectionPacket(kConnectionFixedId, 11, false);
    const Bytes bad = PacketWithWord(c.id, c.word, 12);
    // All 34 bytes arrive in one delivery. The first good packet is taken; the refused one then
    // empties the queue, and the good packet behind it is lost with it, because without a valid
    // length there is no telling where the next packet begins.
    EXPECT_EQ(Receive(peer, Concat({good, bad, good})), std::vector<Bytes>{good});
    EXPECT_EQ(m_connection.GetFramingErrorCount(), 1);
    EXPECT_EQ(m_connection.GetReceivedByteCount(), 0u);
    EXPECT_EQ(Receive(peer, good), std::vector<Bytes>{good});
}

// Words 0, 2 and 3 are too small to cover the id and the word itself, which take 4 bytes. Word 7
// would cover them but lies one below the table's minimum of 8 for that id.
INSTANTIATE_TEST_SUITE_P(Words, CMorConnectionBadLengthTest,
                         ::testing::Values(BadLengthCase{"UnlistedZero", kUnlistedId, 0},
                                           BadLengthCase{"UnlistedTwo", kUnlistedId, 2},
                                           BadLengthCase{"UnlistedThree", kUnlistedId, 3},
                                           BadLengthCase{"VariableThree", kConnectionVariableId, 3},
                                           BadLengthCase{"VariableBelowMinimum", kConnectionVariableId, 7}),
                         [](const ::testing::TestParamInfo<BadLengthCase>& param) {
                             // The returned name becomes part of the test's name, so the case
                             // names must be unique and free of spaces and punctuation.
                             return param.param.name;
                         });

TEST_F(CMorConnectionTest, PartialPacketWaitsForItsLastByte) {
    testkit::FakePeer& peer = ConnectPeer();
    const Bytes packet = ConnectionPacket(kConnectionVariableId, 20, true);
    // The length word already says 20 while 19 bytes are there, so nothing may be handed out and
    // nothing may be dropped.
    EXPECT_TRUE(Receive(peer, Bytes(packet.begin(), packet.end() - 1)).empty());
    EXPECT_EQ(m_connection.GetReceivedByteCount(), 19u);
    EXPECT_EQ(Receive(peer, Bytes{packet.back()}), std::vector<Bytes>{packet});
}

TEST_F(CMorConnectionTest, GeneratedTableIsUsedWithoutATableOfTheTest) {
    // The fixture's own connection already has the test table set, so a separate one is needed to
    // reach the default.
    CMorConnection connection;
    ASSERT_TRUE(connection.Connect({"10.0.0.1", 6900, ""}));
    // 0x0073, the map server's acceptance, is 11 bytes in the game's table.
    const Bytes accepted = ConnectionPacket(0x0073, 11, false);
    // Two packets back to back pin the length down: with any size other than 11, the second would
    // start at the wrong byte.
    m_sockets.LastPeer()->Deliver(Concat({accepted, accepted}));
    ASSERT_TRUE(connection.Poll());
    Bytes buffer(CMorConnection::kMaxPacketLength);
    EXPECT_EQ(connection.RecvPacket(buffer.data()), 11);
    EXPECT_EQ(connection.RecvPacket(buffer.data()), 11);
    EXPECT_EQ(connection.RecvPacket(buffer.data()), 0);
}

// ---- GetPacketSize ----

TEST_F(CMorConnectionTest, PacketSizeComesFromTheTableWithItsOverrides) {
    struct Case {
        uint16_t id;
        int32_t size;
    };
    // For a variable id the answer is the minimum from the table, here 8, not the size of some
    // actual packet. An id without an entry yields 2, the size of the id.
    const Case cases[] = {
        {CMorConnection::kPacketId703, 12},
        {CMorConnection::kPacketId704, 4},
        {kZeroLengthId, 2},
        {kOneLengthId, 2},
        {kTwoLengthId, 2},
        {kShortFixedId, 3},
        {kConnectionFixedId, 11},
        {kConnectionVariableId, 8},
        {kUnlistedId, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(m_connection.GetPacketSize(c.id), c.size) << std::hex << c.id;
}

// ---- sending ----

TEST_F(CMorConnectionTest, SentIdIsXoredWithTheNextKeyAndTheCallersBytesStay) {
    testkit::FakePeer& peer = ConnectPeer();
    UseKey(0x1234);
    const Bytes packet = {0x02, 0x02, 0xAA, 0xBB};
    Bytes callers = packet;
    EXPECT_TRUE(m_connection.Send(4, callers.data()));
    EXPECT_EQ(callers, packet);
    // The low key byte goes onto the first id byte and the high one onto the second: 02 ^ 34 is 36
    // and 02 ^ 12 is 10, so 36 10 AA BB leaves. The bytes after the id are not changed.
    EXPECT_EQ(peer.SentBytes(), (Bytes{0x02 ^ 0x34, 0x02 ^ 0x12, 0xAA, 0xBB}));
    EXPECT_EQ(m_keySteps, 1);
    EXPECT_EQ(m_connection.GetLastSendTime(), 5000u);
}

TEST_F(CMorConnectionTest, DropAllDiscardsWithoutSteppingTheKey) {
    testkit::FakePeer& peer = ConnectPeer();
    UseKey(0x0101);
    m_connection.m_dropAll = true;
    // Moving the clock to 5100 makes sure that a send time recorded by mistake could not be taken
    // for the expected 0.
    m_clock.AdvanceMilliseconds(100);
    const Bytes packet = ConnectionPacket(kConnectionFixedId, 11, false);
    // Send answers true although the packet is discarded, so its result does not tell a caller
    // that anything left.
    EXPECT_TRUE(m_connection.Send(11, packet.data()));
    EXPECT_TRUE(peer.writes.empty());
    EXPECT_EQ(m_keySteps, 0);
    EXPECT_EQ(m_connection.GetLastSendTime(), 0u);
}

TEST_F(CMorConnectionTest, WithoutASocketTheKeyStillSteps) {
    UseKey(0);
    const Bytes packet = ConnectionPacket(kConnectionFixedId, 11, false);
    // No connect has taken place. Unlike with m_dropAll, the packet still counts as sent for the
    // key and the send time, but its bytes are not kept for a later socket.
    EXPECT_TRUE(m_connection.Send(11, packet.data()));
    EXPECT_TRUE(m_connection.Send(11, packet.data()));
    EXPECT_EQ(m_keySteps, 2);
    EXPECT_EQ(m_connection.GetQueuedSendByteCount(), 0u);
    EXPECT_EQ(m_connection.GetLastSendTime(), 5000u);
}

TEST_F(CMorConnectionTest, PacketShorterThanItsIdIsNotSent) {
    testkit::FakePeer& peer = ConnectPeer();
    UseKey(0);
    const uint8_t byte = 0x73;
    // Lengths below 2 and a null pointer are turned away before the key source is asked; a step
    // taken here would shift the key of the next real packet.
    EXPECT_TRUE(m_connection.Send(1, &byte));
    EXPECT_TRUE(m_connection.Send(0, &byte));
    EXPECT_TRUE(m_connection.Send(-5, &byte));
    EXPECT_TRUE(m_connection.Send(4, nullptr));
    EXPECT_TRUE(peer.writes.empty());
    EXPECT_EQ(m_keySteps, 0);
}

TEST_F(CMorConnectionTest, HeldSendsLeaveInOrderOnRelease) {
    testkit::FakePeer& peer = ConnectPeer();
    const Bytes first = ConnectionPacket(kConnectionFixedId, 11, false, 0x10);
    const Bytes second = ConnectionPacket(kShortFixedId, 3, false, 0x20);
    const Bytes third = ConnectionPacket(kConnectionVariableId, 9, true, 0x30);
    m_connection.Send(11, first.data());
    m_connection.SetHoldSend(true);
    m_connection.Send(3, second.data());
    m_connection.Send(9, third.data());
    // Poll flushes the send queue but leaves held packets alone: 3 and 9 bytes make the 12 still
    // held.
    EXPECT_TRUE(m_connection.Poll());
    EXPECT_EQ(peer.SentBytes(), first);
    EXPECT_EQ(m_connection.GetHeldByteCount(), 12u);

    // Releasing the hold writes the packets at once; no Poll is needed before they show up at the
    // peer.
    m_connection.SetHoldSend(false);
    EXPECT_EQ(peer.SentBytes(), Concat({first, second, third}));
    EXPECT_EQ(m_connection.GetHeldByteCount(), 0u);
}

TEST_F(CMorConnectionTest, DiscardedHeldSendsNeverLeave) {
    testkit::FakePeer& peer = ConnectPeer();
    const Bytes held = ConnectionPacket(kConnectionFixedId, 11, false, 0x10);
    const Bytes later = ConnectionPacket(kShortFixedId, 3, false, 0x20);
    m_connection.SetHoldSend(true);
    m_connection.Send(11, held.data());
    // Discarding affects what was held up to this call; a packet sent afterwards still leaves on
    // release.
    m_connection.DiscardHeld();
    m_connection.Send(3, later.data());
    m_connection.SetHoldSend(false);
    EXPECT_EQ(peer.SentBytes(), later);
}

TEST_F(CMorConnectionTest, PartialWriteResumesAtTheNextPoll) {
    testkit::FakePeer& peer = ConnectPeer();
    // The first Send writes 3 of its 11 bytes and stops at the 0. The second Send brings the queue
    // to 8 + 3 = 11 bytes, writes 5 of them and stops again, which leaves 6: three of each packet.
    // With the budgets used up, the next Poll can write the rest.
    peer.writeBudgets = {3, 0, 5, 0};
    const Bytes first = ConnectionPacket(kConnectionFixedId, 11, false, 0x10);
    const Bytes second = ConnectionPacket(kShortFixedId, 3, false, 0x20);
    m_connection.Send(11, first.data());  // takes 3, then nothing
    m_connection.Send(3, second.data());  // takes 5
    EXPECT_EQ(peer.SentBytes(), Bytes(first.begin(), first.begin() + 8));
    EXPECT_EQ(m_connection.GetQueuedSendByteCount(), 6u);

    EXPECT_TRUE(m_connection.Poll());
    EXPECT_EQ(peer.SentBytes(), Concat({first, second}));
    EXPECT_EQ(m_connection.GetQueuedSendByteCount(), 0u);
}

TEST_F(CMorConnectionTest, SendsWaitForAPendingConnect) {
    std::shared_ptr<testkit::FakePeer> peer = m_sockets.QueuePeer();
    // One answer is used up each time the connection asks: one in Send and one in each of the
    // first two polls. The peer is queued before Connect so that its script is already in place
    // when the connection starts asking.
    peer->connectAnswers = {ConnectStatus::kPending, ConnectStatus::kPending, ConnectStatus::kPending};
    ASSERT_TRUE(m_connection.Connect({"10.0.0.1", 6900, ""}));
    const Bytes packet = ConnectionPacket(kConnectionFixedId, 11, false);
    m_connection.Send(11, packet.data());  // asks once: pending
    EXPECT_TRUE(m_connection.Poll());      // asks once: pending
    EXPECT_TRUE(peer->writes.empty());
    EXPECT_TRUE(m_connection.Poll());  // last pending answer
    EXPECT_TRUE(peer->writes.empty());
    EXPECT_TRUE(m_connection.Poll());  // connected
    EXPECT_EQ(peer->SentBytes(), packet);
}

// ---- connecting and failures ----

TEST_F(CMorConnectionTest, ConnectGoesToTheDomainOrElseTheAddress) {
    struct Case {
        ConnectionTarget target;
        bool connects;
        std::string host;
    };
    // The domain wins when both are given, and it is enough without an address. Ports run from 1
    // to 65535, so 0, -1 and 65536 must fail before any socket is requested.
    const Case cases[] = {
        {{"10.0.0.1", 6900, ""}, true, "10.0.0.1"},
        {{"10.0.0.1", 6900, "map.example"}, true, "map.example"},
        {{"", 6900, "map.example"}, true, "map.example"},
        {{"10.0.0.1", 65535, ""}, true, "10.0.0.1"},
        {{"", 6900, ""}, false, ""},
        {{"10.0.0.1", 0, ""}, false, ""},
        {{"10.0.0.1", -1, ""}, false, ""},
        {{"10.0.0.1", 65536, ""}, false, ""},
    };
    for (const Case& c : cases) {
        // Each row gets its own factory, so its request list holds nothing from earlier rows.
        testkit::FakeSocketFactory sockets;
        testkit::ScopedServices services{platform::Services{.sockets = &sockets}};
        CMorConnection connection;
        EXPECT_EQ(connection.Connect(c.target), c.connects) << c.target.address << ":" << c.target.port;
        EXPECT_EQ(connection.HasSocket(), c.connects);
        if (c.connects) {
            ASSERT_EQ(sockets.Requests().size(), 1u);
            EXPECT_EQ(sockets.Requests()[0].first, c.host);
            EXPECT_EQ(sockets.Requests()[0].second, c.target.port);
        } else {
            EXPECT_TRUE(sockets.Requests().empty());
        }
    }
}

TEST_F(CMorConnectionTest, RefusedConnectLeavesNoSocket) {
    m_sockets.QueueRefusal();
    EXPECT_FALSE(m_connection.Connect({"10.0.0.1", 6900, ""}));
    EXPECT_FALSE(m_connection.HasSocket());
    // Poll stays true here: a connect that was refused outright leaves no error behind, unlike one
    // that fails after the socket exists.
    EXPECT_TRUE(m_connection.Poll());
}

TEST_F(CMorConnectionTest, FailuresMakePollFalseUntilDisconnect) {
    struct Case {
        const char* name;
        void (*script)(testkit::FakePeer&);
    };
    const Case cases[] = {
        {"connect failed", [](testkit::FakePeer& peer) { peer.connectAnswers = {ConnectStatus::kFailed}; }},
        {"peer closed", [](testkit::FakePeer& peer) { peer.closesAfterIncoming = true; }},
        {"write failed",
         [](testkit::FakePeer& peer) {
             // The 0 lets the write in Send pass without taking anything; the -1 then makes the
             // write in Poll fail.
             peer.writeBudgets = {0, -1};
         }},
    };
    for (const Case& c : cases) {
        std::shared_ptr<testkit::FakePeer> peer = m_sockets.QueuePeer();
        c.script(*peer);
        ASSERT_TRUE(m_connection.Connect({"10.0.0.1", 6900, ""})) << c.name;
        const Bytes packet = ConnectionPacket(kConnectionFixedId, 11, false);
        m_connection.Send(11, packet.data());
        EXPECT_FALSE(m_connection.Poll()) << c.name;
        EXPECT_TRUE(m_connection.HasError()) << c.name;
        // The error sticks, so a second Poll fails as well. Disconnect clears it, and the next row
        // then connects again through the same object.
        EXPECT_FALSE(m_connection.Poll()) << c.name;
        m_connection.Disconnect();
        EXPECT_FALSE(m_connection.HasError()) << c.name;
        EXPECT_TRUE(m_connection.Poll()) << c.name;
    }
}

TEST_F(CMorConnectionTest, PacketsBeforeThePeerClosedAreStillRead) {
    std::shared_ptr<testkit::FakePeer> peer = m_sockets.QueuePeer();
    const Bytes packet = ConnectionPacket(kConnectionFixedId, 11, false);
    peer->Deliver(Concat({packet, packet}));
    peer->closesAfterIncoming = true;
    ASSERT_TRUE(m_connection.Connect({"10.0.0.1", 6900, ""}));
    // The bytes read before the close was noticed stay queued. A caller should therefore take the
    // remaining packets after Poll returns false and before it disconnects, since Disconnect
    // empties the queue.
    EXPECT_FALSE(m_connection.Poll());
    EXPECT_EQ(TakePackets(), (std::vector<Bytes>{packet, packet}));
}

// A server that sends small packets faster than they are handled: the
// queue stops at its cap, the rest waits in the socket, and a queue still
// full at the next poll drops the connection with a counted overflow.
TEST_F(CMorConnectionTest, AFloodingServerFillsTheQueueOnlyToItsCap) {
    std::shared_ptr<testkit::FakePeer> peer = m_sockets.QueuePeer();
    const Bytes packet = ConnectionPacket(kConnectionFixedId, 11, false);
    peer->floodPacket = packet;
    // Three times the cap guarantees that the peer still has bytes to give after both refills, so
    // it is the cap that stops the reading.
    peer->floodBytes = 3 * CMorConnection::kMaxReceivedBytes;
    ASSERT_TRUE(m_connection.Connect({"10.0.0.1", 6900, ""}));

    // Reaching the cap during a poll is no failure by itself; Poll still returns true.
    EXPECT_TRUE(m_connection.Poll());
    EXPECT_EQ(m_connection.GetReceivedByteCount(), CMorConnection::kMaxReceivedBytes);
    EXPECT_EQ(peer->floodBytesSent, CMorConnection::kMaxReceivedBytes);

    // A user that takes packets makes room for the next poll.
    Bytes buffer(CMorConnection::kMaxPacketLength);
    // Three packets of 11 bytes free 33 bytes, exactly what the next poll reads from the peer.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(m_connection.RecvPacket(buffer.data()), 11);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 11), packet);
    EXPECT_TRUE(m_connection.Poll());
    EXPECT_EQ(m_connection.GetReceivedByteCount(), CMorConnection::kMaxReceivedBytes);
    EXPECT_EQ(peer->floodBytesSent, CMorConnection::kMaxReceivedBytes + 33);
    EXPECT_EQ(m_connection.GetReceiveOverflowCount(), 0);

    // A user that takes nothing: the cap holds, and the link is given up.
    EXPECT_FALSE(m_connection.Poll());
    EXPECT_TRUE(m_connection.HasError());
    EXPECT_EQ(m_connection.GetReceiveOverflowCount(), 1);
    EXPECT_EQ(peer->floodBytesSent, CMorConnection::kMaxReceivedBytes + 33);
    EXPECT_LE(m_connection.GetReceivedByteCount(), CMorConnection::kMaxReceivedBytes);
}

TEST_F(CMorConnectionTest, DisconnectClosesAndResetsTheQueuesAndStatusEntry5) {
    testkit::FakePeer& peer = ConnectPeer();
    FillEveryQueue(peer);
    // Both entries get non-zero values first, so the checks show that Disconnect resets entry 5
    // and leaves entry 6 as it was.
    m_connection.m_connectionStatus[5] = {7, 8};
    m_connection.m_connectionStatus[6] = {1, 2};

    m_connection.Disconnect();
    EXPECT_TRUE(peer.socketClosed);
    EXPECT_FALSE(m_connection.HasSocket());
    EXPECT_EQ(m_connection.GetReceivedByteCount(), 0u);
    EXPECT_EQ(m_connection.GetQueuedSendByteCount(), 0u);
    EXPECT_EQ(m_connection.GetHeldByteCount(), 0u);
    EXPECT_EQ(m_connection.m_connectionStatus[5], std::make_pair(0, 0));
    EXPECT_EQ(m_connection.m_connectionStatus[6], std::make_pair(1, 2));
}

// ---- receiving raw bytes ----

TEST_F(CMorConnectionTest, RawPrefixWaitsForAllFourBytes) {
    testkit::FakePeer& peer = ConnectPeer();
    m_connection.m_rawPrefix = true;
    EXPECT_TRUE(Receive(peer, {1, 2, 3}).empty());
    // True means that a prefix is still awaited or has just been skipped; m_rawPrefix tells the
    // two apart. With 3 of 4 bytes present, nothing is consumed.
    EXPECT_TRUE(m_connection.SkipRawPrefix());
    EXPECT_TRUE(m_connection.m_rawPrefix);
    EXPECT_EQ(m_connection.GetReceivedByteCount(), 3u);

    const Bytes packet = ConnectionPacket(kShortFixedId, 3, false);
    peer.Deliver(Concat({{4}, packet}));
    // Polls directly instead of using Receive, which would try to take packets while the prefix
    // still stands in front of them.
    ASSERT_TRUE(m_connection.Poll());
    EXPECT_TRUE(m_connection.SkipRawPrefix());
    EXPECT_FALSE(m_connection.m_rawPrefix);
    EXPECT_FALSE(m_connection.SkipRawPrefix());
    EXPECT_EQ(TakePackets(), std::vector<Bytes>{packet});
}

TEST_F(CMorConnectionTest, RecvRawTakesExactlyOrUpTo) {
    testkit::FakePeer& peer = ConnectPeer();
    // Receive also tries to take packets, yet the three bytes stay: they read as the unlisted id
    // 0x0201, and its length word would need a fourth byte.
    Receive(peer, {1, 2, 3});
    uint8_t buffer[8] = {};
    // With true, RecvRaw takes the full count or nothing at all; with false, it takes whatever is
    // there up to the count.
    EXPECT_EQ(m_connection.RecvRaw(buffer, 4, true), 0);
    EXPECT_EQ(m_connection.GetReceivedByteCount(), 3u);
    EXPECT_EQ(m_connection.RecvRaw(buffer, 2, true), 2);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[1], 2);
    EXPECT_EQ(m_connection.RecvRaw(buffer, 4, false), 1);
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(m_connection.RecvRaw(buffer, 4, false), 0);
    EXPECT_EQ(m_connection.RecvRaw(buffer, 0, false), 0);
}

TEST_F(CMorConnectionTest, InjectedPacketComesBeforeTheUnreadBytes) {
    testkit::FakePeer& peer = ConnectPeer();
    const Bytes queued = ConnectionPacket(kConnectionVariableId, 12, true, 0x10);
    EXPECT_TRUE(Receive(peer, Bytes(queued.begin(), queued.begin() + 6)).empty());
    const Bytes injected = ConnectionPacket(kUnlistedId, 14, true, 0x70);
    // Half of a 12-byte packet is already waiting. Placed behind it, the first 6 injected bytes
    // would be taken for its missing half; placed in front, the injected packet comes out whole
    // and the waiting half can still be completed.
    m_connection.InjectRecvPacket(14, injected.data());
    EXPECT_EQ(TakePackets(), std::vector<Bytes>{injected});
    EXPECT_EQ(Receive(peer, Bytes(queued.begin() + 6, queued.end())), std::vector<Bytes>{queued});
}

TEST_F(CMorConnectionTest, ResetQueuesDropsEveryQueue) {
    FillEveryQueue(ConnectPeer());

    // Unlike Disconnect, this keeps the socket open, and whatever sat in the three queues is lost.
    m_connection.ResetQueues();
    EXPECT_EQ(m_connection.GetReceivedByteCount(), 0u);
    EXPECT_EQ(m_connection.GetQueuedSendByteCount(), 0u);
    EXPECT_EQ(m_connection.GetHeldByteCount(), 0u);
    EXPECT_TRUE(m_connection.HasSocket());
}

}  // namespace
