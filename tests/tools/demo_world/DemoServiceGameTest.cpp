// The demo world's service windows over real loopback sockets: the mileage
// comes with every map entry, "!camera" switches the camera readout, and the
// account-limited tool opens, finds accounts by name, keeps and deletes
// their entries, and closes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "server/DemoServiceGame.h"

namespace {

using Game = demo_server::DemoServiceGame;

// The third byte is the low half of the length word and counts the whole packet: 2 id bytes, 2
// length bytes, the text and its closing zero. "Alder : !camera" has 15 characters, so it holds
// 20. The high half is fixed at 0, so a line may have at most 250 characters.
DemoBytes ServicePublicChat(const std::string& line) {
    DemoBytes packet = {0xF3, 0x00, static_cast<uint8_t>(line.size() + 5), 0};
    packet.insert(packet.end(), line.begin(), line.end());
    packet.push_back(0);
    return packet;
}

DemoBytes ServiceLe32(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

// The name field is 50 bytes after the id, filled up with zeros. The resize would also cut a
// longer name, and one of exactly 50 characters leaves no closing zero.
DemoBytes Search(const std::string& name) {
    DemoBytes packet = {0x53, 0x0B};
    packet.insert(packet.end(), name.begin(), name.end());
    packet.resize(52, 0);
    return packet;
}

// 18 bytes: the id and four little-endian words, whose order in the loop is the order on the wire.
DemoBytes AddEntry(uint32_t account, uint32_t item, uint32_t start, uint32_t end) {
    DemoBytes packet = {0x48, 0x0B};
    for (const uint32_t value : {account, item, start, end}) {
        const DemoBytes bytes = ServiceLe32(value);
        packet.insert(packet.end(), bytes.begin(), bytes.end());
    }
    return packet;
}

// Names only the account, so one request removes all of its entries.
DemoBytes DeleteEntries(uint32_t account) {
    DemoBytes packet = {0x4A, 0x0B};
    const DemoBytes bytes = ServiceLe32(account);
    packet.insert(packet.end(), bytes.begin(), bytes.end());
    return packet;
}

class DemoServiceGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        // Registered before either player enters, so the game is in place for their first map
        // entry.
        m_server.AddMapGame(&m_services);
        EnterBoth();
    }

    // The one packet with `id` among the answers to `request`.
    DemoBytes OneAnswer(testkit::LoginTestClient& client, const DemoBytes& request, uint16_t id) {
        const std::vector<DemoBytes> found = DemoPacketsWith(Answers(client, request), id);
        EXPECT_EQ(found.size(), 1u) << std::hex << id;
        // An empty packet stands in when nothing came, so the caller's comparison fails instead of
        // front() reading an empty vector.
        return found.empty() ? DemoBytes{} : found.front();
    }

    // This and the clock value are declared before the game because its callbacks use them:
    // members are built in this order and destroyed in reverse.
    std::vector<std::string> m_lines;
    // Time stands still unless a test moves it, so the elapsed seconds can be compared exactly.
    uint32_t m_nowMs = 50000;
    Game m_services{m_server, demo_server::DemoMileage{250, 3599, 2},
                    {{"!camera", {0x78, 0x0A, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
                    [this] { return m_nowMs; }, [this](const std::string& line) { m_lines.push_back(line); }};
};

// 0x0A15: active 1, variant 2, points 250, elapsed 3599 (0x0E0F). 2.5 s
// later the hour is over: 251 points, 1 second of the next hour.
TEST_F(DemoServiceGameTest, EveryMapEntryBringsTheMileageCountedOnFromTheFirst) {
    std::vector<DemoBytes> mileage = DemoPacketsWith(Answers(m_alder, {0x7D, 0x00}), 0x0A15);
    ASSERT_EQ(mileage.size(), 1u);
    EXPECT_EQ(mileage[0], (DemoBytes{0x15, 0x0A, 1, 2, 0xFA, 0, 0, 0, 0x0F, 0x0E, 0, 0}));
    // 3599 + 2.5 = 3601.5 s: one full hour becomes a point, and the remaining 1.5 s is sent as 1.
    m_nowMs += 2500;
    mileage = DemoPacketsWith(Answers(m_alder, {0x7D, 0x00}), 0x0A15);
    ASSERT_EQ(mileage.size(), 1u);
    EXPECT_EQ(mileage[0], (DemoBytes{0x15, 0x0A, 1, 2, 0xFB, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(DemoServiceGameTest, TheWordsOfTheTableGetTheirPacketAndOnlyTheSpeakerHearsIt) {
    EXPECT_EQ(OneAnswer(m_alder, ServicePublicChat("Alder : !camera"), 0x0A78),
              (DemoBytes{0x78, 0x0A, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x0A78).empty());
    // A word after the command, a missing "!", and a name that is not the sender's each keep the
    // table from matching.
    for (const char* line : {"Alder : !camera now", "Alder : camera", "Corwin : !camera"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, ServicePublicChat(line)), 0x0A78).empty());
    }
}

// The guest account is 2000002 (0x001E8482).
TEST_F(DemoServiceGameTest, TheLimitedToolFindsAccountsKeepsAndDeletesTheirEntries) {
    EXPECT_EQ(OneAnswer(m_alder, {0x4F, 0x0B}, 0x0B50), (DemoBytes{0x50, 0x0B}));
    // This search has to come before the adds: an account takes entries only once a search has
    // found it.
    EXPECT_EQ(OneAnswer(m_alder, Search("guest"), 0x0B54), (DemoBytes{0x54, 0x0B, 0, 0, 0x82, 0x84, 0x1E, 0x00}));
    EXPECT_EQ(OneAnswer(m_alder, Search("nobody"), 0x0B54), (DemoBytes{0x54, 0x0B, 1, 0, 0, 0, 0, 0}));
    // An empty name is answered like an unknown one: result 1 and account 0.
    EXPECT_EQ(OneAnswer(m_alder, Search(""), 0x0B54), (DemoBytes{0x54, 0x0B, 1, 0, 0, 0, 0, 0}));

    struct Case {
        uint32_t account;
        uint32_t item;
        uint32_t start;
        uint32_t end;
        uint8_t answer;  // 0 kept, 1 refused
    };
    const Case cases[] = {
        {kDemoCorwinAccount, 501, 100, 200, 0},
        {kDemoCorwinAccount, 0, 100, 200, 1},    // no item
        {kDemoCorwinAccount, 502, 200, 200, 1},  // ends as it starts
        {kDemoAlderAccount, 501, 100, 200, 1},   // never found by a search
        {kDemoCorwinAccount, 502, 300, 900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(OneAnswer(m_alder, AddEntry(c.account, c.item, c.start, c.end), 0x0B49),
                  (DemoBytes{0x49, 0x0B, c.answer, 0}));
    }
    // One key only: the refused add for Alder's account left no empty list behind.
    ASSERT_EQ(m_services.LimitedEntries().size(), 1u);
    // A reference to the game's own list, so it must not be read after the delete below.
    const std::vector<demo_server::DemoLimitedEntry>& kept = m_services.LimitedEntries().at(kDemoCorwinAccount);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].itemId, 501u);
    EXPECT_EQ(kept[1].itemId, 502u);
    // The start tells the two requests for item 502 apart: 300 is the kept one, 200 the refused
    // one.
    EXPECT_EQ(kept[1].start, 300u);
    EXPECT_EQ(kept[1].end, 900u);

    EXPECT_EQ(OneAnswer(m_alder, DeleteEntries(kDemoCorwinAccount), 0x0B4B), (DemoBytes{0x4B, 0x0B, 0, 0}));
    // The account's key goes with its entries, which is why a second delete finds nothing and
    // answers 1.
    EXPECT_TRUE(m_services.LimitedEntries().empty());
    EXPECT_EQ(OneAnswer(m_alder, DeleteEntries(kDemoCorwinAccount), 0x0B4B), (DemoBytes{0x4B, 0x0B, 1, 0}));
    EXPECT_EQ(OneAnswer(m_alder, {0x51, 0x0B}, 0x0B52), (DemoBytes{0x52, 0x0B}));
}

}  // namespace
