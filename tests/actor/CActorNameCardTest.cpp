/*
 * Drives a holder of name cards through lookups, setters, a request step and a byte snapshot. A
 * lookup of a card without texts puts its id on the pending queue; ProcessNameRequests takes ids
 * off that queue, sends at most one packet per call and notes the id with its send time. Each test
 * gets its own holder, a clock moved by hand and a fake server, so packets and waiting times can
 * be compared exactly. Helpers at the top build the expected packet and snapshot bytes by hand,
 * independent of the code under test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "actor/CActorNameCard.h"
#include "platform/Services.h"
#include "support/FakeServerConnection.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

// Two fixed bytes followed by the id with its low byte first: 0x01020304 becomes 68 03 04 03 02
// 01.
std::vector<uint8_t> NameRequest(uint32_t id) {
    return {0x68,
            0x03,
            static_cast<uint8_t>(id),
            static_cast<uint8_t>(id >> 8),
            static_cast<uint8_t>(id >> 16),
            static_cast<uint8_t>(id >> 24)};
}

// Appends four bytes, low byte first. The cast to unsigned comes before the shifts so that a
// negative value keeps its bit pattern: -1 gives FF FF FF FF.
void PutI32(std::vector<uint8_t>& bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

// A text is its byte count and then its bytes, with no closing zero: "Cat" takes 4 + 3 = 7 bytes,
// and an empty text is just four zero bytes.
void PutText(std::vector<uint8_t>& bytes, const std::string& text) {
    PutI32(bytes, static_cast<int32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Only the id and the name vary; the other texts and group 3 are fixed, so tests can compare them
// literally.
void SetTexts(CActorNameCardHolder& holder, uint32_t id, const std::string& name) {
    holder.SetCardTexts(id, name, "Party", "Guild", "Position", "Title", "Sub", 3);
}

// Replaces the clock but carries over the current code page. It has to read that before the new
// services are installed, and the clock must outlive them because only its address is stored.
platform::Services ClockServices(platform::Clock* clock) {
    platform::Services services;
    services.clock = clock;
    services.codePage = platform::GetServices().codePage;
    return services;
}

// A holder on the manual clock, connected to a fake server that records what
// it is sent.
class CActorNameCardHolderTest : public ::testing::Test {
protected:
    const std::vector<std::vector<uint8_t>>& Sent() { return m_server.SentPackets(); }

    // Stands before m_services, which takes its address, so it is built first and destroyed last.
    // The second number is the time a request is stamped with.
    testkit::ManualClock m_clock{10'000'000, 50'000};
    testkit::ScopedServices m_services{ClockServices(&m_clock)};
    testkit::FakeServerConnection m_server;
    CActorNameCardHolder m_holder;
};

TEST_F(CActorNameCardHolderTest, AMissingCardIsQueuedOnceAndAnsweredWithTheEmptyCard) {
    // Three lookups in a row, as three frames would do; the id may still appear only once in the
    // queue.
    for (int frame = 0; frame < 3; ++frame) {
        const CActorNameCard& card = m_holder.GetCard(7);
        EXPECT_TRUE(card.name.empty());
        EXPECT_EQ(card.hasTexts, 0);
    }
    EXPECT_EQ(m_holder.PendingIds(), std::deque<int32_t>{7});
    // The lookup answered with an empty card but did not store one under the id.
    EXPECT_FALSE(m_holder.HasCard(7));

    // A card without texts (only its name set) still counts as missing.
    m_holder.SetName(8, "Bob");
    EXPECT_TRUE(m_holder.GetCard(8).name.empty());
    EXPECT_EQ(m_holder.PendingIds(), (std::deque<int32_t>{7, 8}));

    SetTexts(m_holder, 8, "Bob");
    const CActorNameCard& card = m_holder.GetCard(8);
    EXPECT_EQ(card.name, "Bob");
    EXPECT_EQ(card.partyName, "Party");
    EXPECT_EQ(card.guildName, "Guild");
    EXPECT_EQ(card.positionName, "Position");
    EXPECT_EQ(card.titleName, "Title");
    EXPECT_EQ(card.subTitle, "Sub");
    EXPECT_EQ(card.groupId, 3);
    EXPECT_EQ(card.hasTexts, 1);
}

TEST_F(CActorNameCardHolderTest, GetNameAndTheSettersCreateCardsWithoutTexts) {
    // Unlike GetCard, GetName stores an empty card for an unknown id.
    EXPECT_EQ(m_holder.GetName(1), "");
    EXPECT_TRUE(m_holder.HasCard(1));
    m_holder.SetPositionName(2, "Chief");
    m_holder.SetTitleName(3, "Hero");
    m_holder.SetName(4, "Dan");
    EXPECT_EQ(m_holder.GetName(4), "Dan");
    for (uint32_t id : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(m_holder.HasCard(id));
        EXPECT_EQ(m_holder.GetCard(id).hasTexts, 0);
    }
    // The loop above looked up four cards without texts, so their ids queue in lookup order.
    // Removing card 4 afterwards does not take its id back out.
    const std::deque<int32_t> pending{1, 2, 3, 4};
    EXPECT_EQ(m_holder.PendingIds(), pending);
    m_holder.Remove(4);
    EXPECT_FALSE(m_holder.HasCard(4));
    EXPECT_EQ(m_holder.PendingIds(), pending);
}

TEST_F(CActorNameCardHolderTest, ClearOfACardKeepsItsTextsMark) {
    SetTexts(m_holder, 5, "Eve");
    // A copy is cleared here, so the card inside the holder stays as it was.
    CActorNameCard card = m_holder.GetCard(5);
    card.Clear();
    EXPECT_EQ(card.name, "");
    EXPECT_EQ(card.positionName, "");
    EXPECT_EQ(card.subTitle, "");
    EXPECT_EQ(card.titleName, "");
    EXPECT_EQ(card.groupId, 0);
    EXPECT_EQ(card.hasTexts, 1);
}

TEST_F(CActorNameCardHolderTest, OneRequestGoesOutPerCall) {
    m_holder.GetCard(10);
    m_holder.GetCard(11);
    m_holder.ProcessNameRequests();
    m_holder.ProcessNameRequests();
    // The third call finds the queue empty and sends nothing, which leaves two packets for two
    // ids.
    m_holder.ProcessNameRequests();
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>>{NameRequest(10), NameRequest(11)}));
    ASSERT_EQ(m_holder.RequestedIds().size(), 2u);
    // The oldest request comes first, paired with the clock's time when it was sent; the clock has
    // not moved from 50,000.
    EXPECT_EQ(m_holder.RequestedIds().front(), (std::pair<int32_t, uint32_t>{10, 50'000}));
    EXPECT_TRUE(m_holder.PendingIds().empty());
}

TEST_F(CActorNameCardHolderTest, AnIdIsNotAskedForAgainWithinTenSeconds) {
    struct Step {
        const char* name;
        double advanceMs;
        size_t sentAfter;
    };
    const Step steps[] = {
        {"first request", 0, 1},
        {"again at once", 0, 1},
        {"again after 9,999 ms", 9999, 1},
        {"again after 10,000 ms", 1, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The advances add up: 9,999 ms is still too early, and 1 ms more makes exactly 10,000,
        // which is enough for a second packet.
        m_clock.AdvanceMilliseconds(step.advanceMs);
        m_holder.GetCard(0x01020304);
        m_holder.ProcessNameRequests();
        EXPECT_EQ(Sent().size(), step.sentAfter);
        // The id leaves the pending queue whether or not it was sent.
        EXPECT_TRUE(m_holder.PendingIds().empty());
    }
    EXPECT_EQ(Sent().back(), NameRequest(0x01020304));
}

TEST_F(CActorNameCardHolderTest, IdsSkippedByTheRequestStep) {
    m_holder.GetCard(20);
    m_holder.GetCard(21);
    m_holder.GetCard(0);
    m_holder.GetCard(22);
    // A reply that arrived before the request was sent.
    SetTexts(m_holder, 20, "Early");
    // Id 20 has its texts by now, so it is dropped without a packet and the same call goes on to
    // 21.
    m_holder.ProcessNameRequests();
    EXPECT_EQ(Sent(), std::vector<std::vector<uint8_t>>{NameRequest(21)});
    // Id 0 is never asked for; it ends the step.
    m_holder.ProcessNameRequests();
    EXPECT_EQ(Sent().size(), 1u);
    m_holder.ProcessNameRequests();
    EXPECT_EQ(Sent().back(), NameRequest(22));
    // The queue has run dry, so the count stays at two packets.
    m_holder.ProcessNameRequests();
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(CActorNameCardHolderTest, ClearEmptiesCardsAndQueues) {
    SetTexts(m_holder, 1, "Ann");
    m_holder.GetCard(2);
    m_holder.GetCard(3);
    m_holder.ProcessNameRequests();
    m_holder.Clear();
    EXPECT_FALSE(m_holder.HasCard(1));
    EXPECT_TRUE(m_holder.PendingIds().empty());
    EXPECT_TRUE(m_holder.RequestedIds().empty());
    // The request made before the clear no longer holds back a new one.
    m_holder.GetCard(2);
    m_holder.ProcessNameRequests();
    // The same packet twice with no time passed between them: Clear also forgot when id 2 was last
    // asked for.
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>>{NameRequest(2), NameRequest(2)}));
}

TEST_F(CActorNameCardHolderTest, FindIdByNameTakesTheSmallestIdWithTheExactName) {
    // The explicit length 6 keeps the zero byte and the x after it; without it the string would
    // end at "Twin".
    const std::string withZero("Twin\0x", 6);
    m_holder.SetName(30, "Twin");
    m_holder.SetName(12, "Twin");
    m_holder.SetName(5, "Twins");
    m_holder.SetName(40, withZero);
    struct Case {
        std::string text;
        uint32_t id;
    };
    // "Twin" belongs to 30 and 12, and the smaller id wins although it was set later. A part of a
    // name or an empty text finds nothing, which is answered with 0.
    const Case cases[] = {{"Twin", 12}, {"Twins", 5}, {"Twi", 0}, {withZero, 40}, {"", 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(m_holder.FindIdByName(test.text), test.id);
    }
}

TEST_F(CActorNameCardHolderTest, SaveWritesTheCardsInIdOrder) {
    // The filler byte shows that saving an empty holder leaves the buffer untouched.
    std::vector<uint8_t> bytes{0xAA};
    EXPECT_EQ(m_holder.Save(bytes), 0);
    EXPECT_EQ(bytes, std::vector<uint8_t>{0xAA});

    m_holder.SetName(9, "");
    EXPECT_EQ(m_holder.Save(bytes), 1);
    std::vector<uint8_t> expected;
    PutI32(expected, 1);
    PutI32(expected, 9);
    for (int text = 0; text < 4; ++text) PutI32(expected, 0);
    // Count 4, id 4 and four empty texts of 4 bytes each make 24; the filler byte is gone because
    // a successful save replaces the buffer's contents.
    EXPECT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes, expected);

    // Card 3 is added after card 9 but is written before it. Title, subtitle and group are not
    // part of the snapshot.
    SetTexts(m_holder, 3, "Cat");
    EXPECT_EQ(m_holder.Save(bytes), 2);
    expected.clear();
    PutI32(expected, 2);
    PutI32(expected, 3);
    for (const char* text : {"Cat", "Party", "Guild", "Position"}) PutText(expected, text);
    PutI32(expected, 9);
    for (int text = 0; text < 4; ++text) PutI32(expected, 0);
    EXPECT_EQ(bytes, expected);
}

TEST_F(CActorNameCardHolderTest, LoadReplacesTheCardsWithCardsWithoutTexts) {
    SetTexts(m_holder, 3, "Cat");
    SetTexts(m_holder, 700, "Big");
    std::vector<uint8_t> bytes;
    ASSERT_EQ(m_holder.Save(bytes), 2);

    CActorNameCardHolder loaded;
    loaded.SetName(55, "Gone");
    EXPECT_EQ(loaded.Load(bytes.data(), bytes.size()), 2);
    EXPECT_FALSE(loaded.HasCard(55));
    // Read with GetName, which does not queue the id; that is why only 700 is pending further
    // down.
    EXPECT_EQ(loaded.GetName(3), "Cat");
    EXPECT_EQ(loaded.FindIdByName("Big"), 700u);
    // The texts mark is not carried: a reader asks for the texts again.
    EXPECT_EQ(loaded.GetCard(700).hasTexts, 0);
    EXPECT_EQ(loaded.PendingIds(), std::deque<int32_t>{700});
    std::vector<uint8_t> again;
    loaded.Save(again);
    EXPECT_EQ(again, bytes);

    std::vector<uint8_t> none;
    // A snapshot with a count of zero is valid and empties the holder, whereas an input of no
    // bytes at all leaves it alone.
    PutI32(none, 0);
    EXPECT_EQ(loaded.Load(none.data(), none.size()), 0);
    EXPECT_FALSE(loaded.HasCard(3));
}

TEST_F(CActorNameCardHolderTest, AnEmptyOrDamagedSnapshotChangesNothing) {
    // One card laid out as count in bytes 0 to 3, id in bytes 4 to 7 and the length of "Dog" from
    // byte 8; the damaged versions rely on these offsets.
    std::vector<uint8_t> good;
    PutI32(good, 1);
    PutI32(good, 4);
    for (const char* text : {"Dog", "", "", "Chief"}) PutText(good, text);

    std::vector<uint8_t> countAboveCards = good;
    // Promises two cards where the bytes hold one.
    countAboveCards[0] = 2;
    std::vector<uint8_t> negativeCount;
    PutI32(negativeCount, -1);
    std::vector<uint8_t> negativeLength;
    PutI32(negativeLength, 1);
    PutI32(negativeLength, 4);
    PutI32(negativeLength, -5);
    std::vector<uint8_t> lengthPastEnd = good;
    // Turns the length 3 of "Dog" into 255, far beyond the 32 bytes of the snapshot.
    lengthPastEnd[8] = 0xFF;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t result;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"cut inside the count", {1, 0}, -1},
        {"cut inside the last text", std::vector<uint8_t>(good.begin(), good.end() - 1), -1},
        {"count above the cards", countAboveCards, -1},
        {"negative count", negativeCount, -1},
        {"negative length", negativeLength, -1},
        {"length past the end", lengthPastEnd, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new holder with one card per case shows both halves of the rule: the old card
        // survives, and nothing of card 4 is taken over before the damage is noticed.
        CActorNameCardHolder holder;
        holder.SetName(77, "Kept");
        EXPECT_EQ(holder.Load(test.bytes.data(), test.bytes.size()), test.result);
        EXPECT_EQ(holder.GetName(77), "Kept");
        EXPECT_FALSE(holder.HasCard(4));
    }
    // The undamaged bytes do load, so the refusals above come from the damage alone.
    CActorNameCardHolder holder;
    EXPECT_EQ(holder.Load(good.data(), good.size()), 1);
    EXPECT_EQ(holder.GetName(4), "Dog");
}

}  // namespace
