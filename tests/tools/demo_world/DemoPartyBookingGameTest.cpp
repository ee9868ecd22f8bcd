// Party bookings between Alder and Corwin over real loopback sockets:
// registering, the others hearing of it, searching with criteria and
// pages, changing the jobs and withdrawing.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "platform/ByteStream.h"
#include "server/DemoPartyBookingGame.h"

namespace {

using demo_server::DemoPartyBookingGame;

// The booking game's clock is fixed to this value, so the time in an announced entry can be
// compared exactly.
constexpr uint32_t kBookingTime = 1765800000;

// Nine 16-bit fields make 18 bytes: id, level, map code and six jobs. The casts keep the bits of
// negative jobs, so -1 goes out as 0xFFFF.
DemoBytes Register(int16_t level, uint16_t mapCode, const std::array<int16_t, 6>& jobs) {
    platform::ByteWriter writer;
    writer.U16(0x0802);
    writer.U16(static_cast<uint16_t>(level));
    writer.U16(mapCode);
    for (const int16_t job : jobs) writer.U16(static_cast<uint16_t>(job));
    return writer.Bytes();
}

// Level 0, map code 0 and job -1 each leave that criterion open. `after` is the last booking index
// already seen, 0 for the first page, and `count` is the page size asked for. It is the one 32-bit
// field, because booking indexes are 32 bits wide.
DemoBytes Search(int16_t level, uint16_t mapCode, int16_t job, uint32_t after, uint16_t count = 10) {
    platform::ByteWriter writer;
    writer.U16(0x0804);
    writer.U16(static_cast<uint16_t>(level));
    writer.U16(mapCode);
    writer.U16(static_cast<uint16_t>(job));
    writer.U32(after);
    writer.U16(count);
    return writer.Bytes();
}

// The booking indexes of a search page, and its more flag.
struct Page {
    std::vector<uint32_t> indexes;
    uint8_t more = 0;
};

// Takes the single search page out of an answer. A 5-byte head (id, length, more flag) is followed
// by 48-byte entries, each starting with its booking index; two bookings make 5 + 96 = 101 bytes.
Page ReadPage(const std::vector<DemoBytes>& packets) {
    const std::vector<DemoBytes> pages = DemoPacketsWith(packets, 0x0805);
    EXPECT_EQ(pages.size(), 1u);
    Page page;
    // EXPECT_EQ lets the function go on, so this return keeps pages[0] from being read when there
    // is no page.
    if (pages.size() != 1) return page;
    EXPECT_EQ(DemoPacketU16(pages[0], 2), pages[0].size());
    EXPECT_EQ((pages[0].size() - 5) % 48, 0u);
    page.more = pages[0][4];
    for (size_t at = 5; at + 48 <= pages[0].size(); at += 48)
        page.indexes.push_back(DemoPacketU32(pages[0], at));
    return page;
}

// Two wanted jobs; the -1 entries are unused slots.
constexpr std::array<int16_t, 6> kKnightAndPriest{12, 30, -1, -1, -1, -1};

class DemoPartyBookingGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        // The booking game has to be on the server before the players enter, so that it is there
        // for everything they do on the map.
        m_server.AddMapGame(&m_bookings);
        EnterBoth();
    }

    // m_server belongs to the base fixture and is therefore built before this member, which takes
    // it in its constructor.
    DemoPartyBookingGame m_bookings{m_server, [] { return kBookingTime; }, Logger()};
};

// Alder's booking: his answer, and the entry Corwin hears of.
TEST_F(DemoPartyBookingGameTest, ARegistrationIsAnsweredAndAnnounced) {
    const std::vector<DemoBytes> answer = Answers(m_alder, Register(50, 0x0101, kKnightAndPriest));
    EXPECT_EQ(DemoPacketsWith(answer, 0x0803), (std::vector<DemoBytes>{DemoBytes{0x03, 0x08, 0, 0}}));
    const std::vector<DemoBytes> heard = DemoPacketsWith(Pending(m_corwin), 0x0809);
    ASSERT_EQ(heard.size(), 1u);
    const DemoBytes& entry = heard[0];
    // A 2-byte id and the same 48-byte entry a search page uses.
    ASSERT_EQ(entry.size(), 50u);
    EXPECT_EQ(DemoPacketU32(entry, 2), 1u);
    EXPECT_EQ(DemoPacketText(entry, 6, 24), "Alder");
    EXPECT_EQ(DemoPacketU32(entry, 30), kBookingTime);
    EXPECT_EQ(DemoPacketU16(entry, 34), 50);
    EXPECT_EQ(DemoPacketU16(entry, 36), 0x0101);
    EXPECT_EQ(DemoPacketU16(entry, 38), 12);
    EXPECT_EQ(DemoPacketU16(entry, 40), 30);
    // The first unused job slot: the -1 sent comes back as 0xFFFF, not as job 0.
    EXPECT_EQ(DemoPacketU16(entry, 42), 0xFFFF);

    // A second registration gets result 1 and leaves the first booking in place, as the count
    // below shows.
    const std::vector<DemoBytes> again = Answers(m_alder, Register(50, 0x0101, kKnightAndPriest));
    EXPECT_EQ(DemoPacketsWith(again, 0x0803), (std::vector<DemoBytes>{DemoBytes{0x03, 0x08, 1, 0}}))
        << "one booking each";
    EXPECT_EQ(m_bookings.BookingCount(), 1u);
}

TEST_F(DemoPartyBookingGameTest, SearchesMatchLevelMapAndJob) {
    Answers(m_alder, Register(50, 0x0101, kKnightAndPriest));
    Answers(m_corwin, Register(70, 0x0203, {5, -1, -1, -1, -1, -1}));
    // Booking 1 is Alder's at level 50, booking 2 Corwin's at level 70. A search level finds
    // bookings from that level up to 15 above it: 35 reaches 50, 34 does not, and 60 finds 70 but
    // not the lower 50. The last row shows that criteria are combined: job 5 exists, but on
    // another map.
    const struct {
        int16_t level;
        uint16_t mapCode;
        int16_t job;
        std::vector<uint32_t> found;
    } cases[] = {
        {0, 0, -1, {1, 2}},   {40, 0, -1, {1}}, {35, 0, -1, {1}}, {34, 0, -1, {}},    {60, 0, -1, {2}},
        {0, 0x0203, -1, {2}}, {0, 0, 30, {1}},  {0, 0, 5, {2}},   {0, 0x0101, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.mapCode) + "/" + std::to_string(c.job));
        EXPECT_EQ(ReadPage(Answers(m_corwin, Search(c.level, c.mapCode, c.job, 0))).indexes, c.found);
    }
}

TEST_F(DemoPartyBookingGameTest, PagesGoOnAfterTheLastIndex) {
    Answers(m_alder, Register(50, 0x0101, kKnightAndPriest));
    Answers(m_corwin, Register(55, 0x0101, kKnightAndPriest));
    // With one entry a page and two bookings, the first page must set the more flag.
    const Page first = ReadPage(Answers(m_corwin, Search(0, 0, -1, 0, 1)));
    EXPECT_EQ(first.indexes, std::vector<uint32_t>{1});
    EXPECT_EQ(first.more, 1);
    // Index 1, the last one seen, is passed as `after`, so the page starts at booking 2 and
    // nothing is left behind it.
    const Page second = ReadPage(Answers(m_corwin, Search(0, 0, -1, 1, 1)));
    EXPECT_EQ(second.indexes, std::vector<uint32_t>{2});
    EXPECT_EQ(second.more, 0);
    const Page none = ReadPage(Answers(m_corwin, Search(80, 0, -1, 0)));
    EXPECT_TRUE(none.indexes.empty());
}

TEST_F(DemoPartyBookingGameTest, JobChangesAndWithdrawalsAreHeard) {
    Answers(m_alder, Register(50, 0x0101, kKnightAndPriest));
    // Drops the announcement of the registration before the change is made.
    Pending(m_corwin);
    platform::ByteWriter jobs;
    jobs.U16(0x0808);
    // The packet carries the six jobs and no booking index, so the booking is found by who sends
    // it.
    for (const int16_t job : std::array<int16_t, 6>{30, -1, -1, -1, -1, -1})
        jobs.U16(static_cast<uint16_t>(job));
    Answers(m_alder, jobs.Bytes());
    const std::vector<DemoBytes> changed = DemoPacketsWith(Pending(m_corwin), 0x080A);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(DemoPacketU32(changed[0], 2), 1u);
    EXPECT_EQ(DemoPacketU16(changed[0], 6), 30);

    const std::vector<DemoBytes> withdrawn = Answers(m_alder, DemoBytes{0x06, 0x08});
    EXPECT_EQ(DemoPacketsWith(withdrawn, 0x0807), (std::vector<DemoBytes>{DemoBytes{0x07, 0x08, 0, 0}}));
    // Corwin is told the index of the withdrawn booking, 1, as 32 bits with the low byte first.
    EXPECT_EQ(DemoPacketsWith(Pending(m_corwin), 0x080B),
              (std::vector<DemoBytes>{DemoBytes{0x0B, 0x08, 1, 0, 0, 0}}));
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, DemoBytes{0x06, 0x08}), 0x0807),
              (std::vector<DemoBytes>{DemoBytes{0x07, 0x08, 2, 0}}))
        << "nothing left to withdraw";
}

TEST_F(DemoPartyBookingGameTest, ALevelBelowOneIsRefused) {
    // Level 0 gets the same result, 1, as a second booking does; the count tells that nothing was
    // stored.
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, Register(0, 0x0101, kKnightAndPriest)), 0x0803),
              (std::vector<DemoBytes>{DemoBytes{0x03, 0x08, 1, 0}}));
    EXPECT_EQ(m_bookings.BookingCount(), 0u);
}

}  // namespace
