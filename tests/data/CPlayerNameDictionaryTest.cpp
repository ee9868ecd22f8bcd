/*
 * Checks a dictionary that gives player names by id and asks the server for those it lacks. A
 * lookup only queues the id; ProcessRequests, called once a frame, takes one id from the queue and
 * may send a packet. The fixture plays both server and clock: it decodes what was sent, supplies
 * answers through SetName and moves time by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/CPlayerNameDictionary.h"
#include "script/MsgStr.h"
#include "support/FakeServerConnection.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

// The dictionary with a test clock and a connection that keeps what is sent.
class CPlayerNameDictionaryTest : public ::testing::Test {
protected:
    CPlayerNameDictionaryTest() { CPlayerNameDictionary::CreateInstance(); }
    ~CPlayerNameDictionaryTest() override { CPlayerNameDictionary::DestroyInstance(); }

    static CPlayerNameDictionary& Names() { return *CPlayerNameDictionary::GetInstance(); }

    // The player ids of the name requests sent so far.
    std::vector<uint32_t> RequestedIds() {
        std::vector<uint32_t> ids;
        for (const std::vector<uint8_t>& packet : m_server.SentPackets()) {
            EXPECT_EQ(packet.size(), 6u);
            EXPECT_EQ(packet[0] | packet[1] << 8, 0x0369);
            // The id is stored with its lowest byte first. The top byte is cast before the shift
            // because it would otherwise be a signed int, and 0x81 << 24 does not fit in one.
            ids.push_back(static_cast<uint32_t>(packet[2] | packet[3] << 8 | packet[4] << 16) |
                          static_cast<uint32_t>(packet[5]) << 24);
        }
        return ids;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Names().ProcessRequests();
    }
    void AdvanceMs(uint32_t ms) { m_clock.AdvanceMilliseconds(ms); }

    testkit::ManualClock m_clock{10'000'000, 1'000'000};
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
    testkit::FakeServerConnection m_server;
};

TEST_F(CPlayerNameDictionaryTest, UnknownNameIsAskedForOnceAndThenAnswered) {
    // An unknown name is answered at once with message 581, and nothing is sent before the next
    // frame. The id has its highest bit set, which also checks that all four bytes reach the
    // packet.
    EXPECT_EQ(Names().GetPlayerNameByID(0x81020304u), MsgStr(581));
    EXPECT_TRUE(RequestedIds().empty());
    Frames(3);
    EXPECT_EQ(RequestedIds(), std::vector<uint32_t>{0x81020304u});
    Names().SetName(0x81020304u, "Alice");
    EXPECT_TRUE(Names().HasName(0x81020304u));
    EXPECT_EQ(Names().GetPlayerNameByID(0x81020304u), "Alice");
    Frames(2);
    EXPECT_EQ(RequestedIds().size(), 1u);
}

// Asking for 7 again neither adds a second request nor moves it behind 5, so the third frame finds
// the queue empty.
TEST_F(CPlayerNameDictionaryTest, IdsAskedInOneFrameGoOutInConsecutiveFramesInOrder) {
    Names().GetPlayerNameByID(7);
    Names().GetPlayerNameByID(5);
    Names().GetPlayerNameByID(7);  // queued once
    Frames(1);
    EXPECT_EQ(RequestedIds(), std::vector<uint32_t>{7});
    Frames(1);
    EXPECT_EQ(RequestedIds(), (std::vector<uint32_t>{7, 5}));
    Frames(1);
    EXPECT_EQ(RequestedIds().size(), 2u);
}

// The ten seconds count from the sending. At 9,999 ms the id is taken from the queue without a
// packet and is not put back, so the name has to be asked for again at 10,000 ms.
TEST_F(CPlayerNameDictionaryTest, UnansweredRequestBlocksAnotherForTenSeconds) {
    Names().GetPlayerNameByID(9);
    Frames(1);
    AdvanceMs(9'999);
    Names().GetPlayerNameByID(9);
    Frames(1);  // still blocked: the queued id is dropped
    EXPECT_EQ(RequestedIds().size(), 1u);
    AdvanceMs(1);
    Names().GetPlayerNameByID(9);
    Frames(1);
    EXPECT_EQ(RequestedIds(), (std::vector<uint32_t>{9, 9}));
}

// A name is refreshed only when it is more than 600,000 ms old. The old name is still returned
// meanwhile, so the player never falls back to the placeholder message.
TEST_F(CPlayerNameDictionaryTest, StaleNameIsStillGivenAndRefreshed) {
    Names().SetName(11, "Bob");
    AdvanceMs(600'000);
    EXPECT_EQ(Names().GetPlayerNameByID(11), "Bob");
    Frames(1);
    EXPECT_TRUE(RequestedIds().empty());  // exactly ten minutes old is not stale yet
    AdvanceMs(60'000);
    EXPECT_EQ(Names().GetPlayerNameByID(11), "Bob");
    Frames(1);
    EXPECT_EQ(RequestedIds(), std::vector<uint32_t>{11});
}

// Id 0 is queued like any other and uses up a frame, which delays the request for 4 to the second
// one.
TEST_F(CPlayerNameDictionaryTest, PlayerZeroIsNeverRequested) {
    EXPECT_EQ(Names().GetPlayerNameByID(0), MsgStr(581));
    Names().GetPlayerNameByID(4);
    Frames(1);  // id 0 is taken from the queue and nothing is sent
    EXPECT_TRUE(RequestedIds().empty());
    Frames(1);
    EXPECT_EQ(RequestedIds(), std::vector<uint32_t>{4});
}

// Names and queued ids are both dropped. SetName does not need a matching request, so an answer
// that arrives after Clear is stored.
TEST_F(CPlayerNameDictionaryTest, ClearDropsPendingRequestsButLateAnswersAreKept) {
    Names().SetName(1, "Old");
    Names().GetPlayerNameByID(2);
    Names().Clear();
    EXPECT_FALSE(Names().HasName(1));
    Frames(1);
    EXPECT_TRUE(RequestedIds().empty());
    Names().SetName(2, "Late");
    EXPECT_EQ(Names().GetPlayerNameByID(2), "Late");
}

TEST_F(CPlayerNameDictionaryTest, SecondInstanceIsRefused) {
    CPlayerNameDictionary* first = CPlayerNameDictionary::GetInstance();
    EXPECT_FALSE(CPlayerNameDictionary::CreateInstance());
    EXPECT_EQ(CPlayerNameDictionary::GetInstance(), first);
    CPlayerNameDictionary::DestroyInstance();
    // The free function has to cope with a missing dictionary and gives an empty string, not the
    // placeholder message.
    EXPECT_EQ(GetPlayerNameByID(3), "");
}

}  // namespace
