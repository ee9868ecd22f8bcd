/*
 * Sends store search packets to a game mode and checks the shared search state and the messages
 * that reach window 181. The helpers build a result page from a 7-byte head and 141-byte records,
 * and the fixture's Handle and Record pass the packets on and log the window's messages. A page
 * marked as first replaces the stored offers, a later one adds to them. The search state belongs
 * to the whole process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "data/StoreSearchState.h"
#include "ui/windows/chat/UISerachStoreInfoWnd.h"

namespace storesearchpacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;

constexpr int32_t kSearchWnd = 181;

struct OptionSlot {
    uint16_t id;
    uint16_t value;
    uint8_t param;
};

// One 141-byte offer record.
void AddRecord(Pkt& packet, uint32_t firstId, uint32_t secondId, const std::string& title, uint32_t itemId,
               uint8_t type, uint32_t price, uint16_t count, uint8_t refine,
               const std::vector<uint32_t>& cards, const std::vector<OptionSlot>& options) {
    // The fixed part has 4+4+80+4+1+4+2+1 = 100 bytes. Callers must pass exactly four cards (16
    // bytes) and five options (25 bytes) to reach 141, since nothing here fills up missing ones.
    packet.U32(firstId).U32(secondId).Field(title, 80).U32(itemId).U8(type).U32(price).U16(count).U8(refine);
    for (const uint32_t card : cards) packet.U32(card);
    for (const OptionSlot& option : options) packet.U16(option.id).U16(option.value).U8(option.param);
}

Pkt ResultPage(uint8_t firstPage, uint8_t more, uint8_t searchesLeft) {
    Pkt packet(0x0836);
    // The head has 2+2+1+1+1 = 7 bytes, and the records follow directly after it.
    packet.Var().U8(firstPage).U8(more).U8(searchesLeft);
    return packet;
}

class StoreSearchPacketsTest : public questpackettest::QuestPacketFixture {
protected:
    // Replaces the whole state by a fresh one, so offers and flags of an earlier test cannot pass
    // for results of this one.
    StoreSearchPacketsTest() { GetStoreSearchState() = STORE_SEARCH_STATE(); }
    ~StoreSearchPacketsTest() override { GetStoreSearchState() = STORE_SEARCH_STATE(); }

    static STORE_SEARCH_STATE& Search() { return GetStoreSearchState(); }
};

// The record's fields land in the offer; only the option slots with an id
// count, and the first that many slots are kept as they stand.
TEST_F(StoreSearchPacketsTest, AFirstPageReplacesTheOffersAndConvertsEachRecord) {
    Record(kSearchWnd);
    // Three old offers are put in first. The single offer found afterwards shows that the page
    // replaced them and did not append.
    Search().results.resize(3);
    Pkt page = ResultPage(1, 1, 4);
    AddRecord(page, 11, 22, "Fresh apples\rsecond line", 512, 0, 1500, 7, 3, {4001, 0, 0, 4002},
              {{7, 100, 1}, {0, 5, 2}, {9, 300, 3}, {0, 0, 0}, {0, 0, 0}});
    ASSERT_EQ(page.Bytes().size(), 7u + 141u);
    Handle(page.Bytes());

    EXPECT_EQ(m_windowLog, (std::vector<std::string>{"181:60:1:372:0:0", "181:60:1:169:0:0"}));
    ASSERT_EQ(Search().results.size(), 1u);
    EXPECT_EQ(Search().moreResults, 1);
    EXPECT_EQ(Search().searchesLeft, 4);
    const STORE_SEARCH_RESULT& offer = Search().results[0];
    EXPECT_EQ(offer.firstId, 11u);
    EXPECT_EQ(offer.secondId, 22u);
    EXPECT_EQ(offer.ShownTitle(), "Fresh apples");
    EXPECT_EQ(offer.price, 1500);
    EXPECT_EQ(offer.count, 7);
    EXPECT_EQ(offer.item.m_idText, "512");
    EXPECT_EQ(offer.item.m_type, 0);
    EXPECT_EQ(offer.item.m_refine, 3);
    EXPECT_EQ(offer.item.m_identified, 1);
    EXPECT_EQ(offer.item.m_cards[0], 4001);
    EXPECT_EQ(offer.item.m_cards[3], 4002);
    // Ids 7, 0 and 9 make two used slots, so the first two slots are kept: 7 and the empty one.
    // The title ends at the carriage return.
    EXPECT_EQ(offer.item.m_optionCount, 2);
    EXPECT_EQ(offer.item.m_options[0].m_id, 7);
    EXPECT_EQ(offer.item.m_options[0].m_value, 100);
    EXPECT_EQ(offer.item.m_options[1].m_id, 0) << "the second slot as it stands";
    EXPECT_EQ(offer.item.m_options[1].m_value, 5);
    EXPECT_EQ(offer.item.m_options[2].m_id, 0) << "the slot with id 9 is not copied";
}

TEST_F(StoreSearchPacketsTest, ALaterPageAppendsItsOffers) {
    Record(kSearchWnd);
    Pkt first = ResultPage(1, 1, 4);
    AddRecord(first, 1, 2, "A", 512, 0, 10, 1, 0, {0, 0, 0, 0},
              std::vector<OptionSlot>(5, OptionSlot{0, 0, 0}));
    Handle(first.Bytes());
    m_windowLog.clear();
    Pkt second = ResultPage(0, 0, 3);
    // The two records carry first ids 3 and 4. Behind the one offer of the first page they become
    // results[1] and results[2], and only the message with 169 is sent this time.
    for (uint32_t i = 0; i < 2; ++i)
        AddRecord(second, 3 + i, 4, "B", 513, 0, 20, 2, 0, {0, 0, 0, 0},
                  std::vector<OptionSlot>(5, OptionSlot{0, 0, 0}));
    Handle(second.Bytes());
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"181:60:1:169:0:0"});
    ASSERT_EQ(Search().results.size(), 3u);
    EXPECT_EQ(Search().results[2].firstId, 4u);
    EXPECT_EQ(Search().moreResults, 0);
    EXPECT_EQ(Search().searchesLeft, 3);
}

// A length field beyond the packet, a packet shorter than its head: dropped
// with nothing changed. A cut record is not read.
TEST_F(StoreSearchPacketsTest, DamagedPagesChangeNothing) {
    Record(kSearchWnd);
    Search().results.resize(2);
    Pkt page = ResultPage(1, 1, 4);
    AddRecord(page, 1, 2, "A", 512, 0, 10, 1, 0, {0, 0, 0, 0},
              std::vector<OptionSlot>(5, OptionSlot{0, 0, 0}));
    const Bytes bytes = page.Bytes();
    // The length word promises one byte more than the packet has; the next call passes 6 bytes,
    // one less than the head.
    Handle(page.Bytes(static_cast<int32_t>(bytes.size()) + 1));
    Handle(bytes, 6);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 2);
    EXPECT_EQ(Search().results.size(), 2u);
    EXPECT_TRUE(m_windowLog.empty());

    // The length word now covers 140 of the record's 141 bytes. The page is accepted, so its
    // first-page mark still clears the two old offers, but no record is read.
    Handle(page.Bytes(7 + 140));
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 2);
    EXPECT_TRUE(Search().results.empty()) << "a first page without a whole record";
}

TEST_F(StoreSearchPacketsTest, AFailureCodeGoesToTheOpenWindow) {
    Handle(Pkt(0x0837).U8(2).Bytes());
    EXPECT_TRUE(m_windowLog.empty()) << "no window, no message";
    Record(kSearchWnd);
    Handle(Pkt(0x0837).U8(4).Bytes());
    // Without its result byte the packet is dropped, and the log keeps just the message for code
    // 4.
    Handle(Pkt(0x0837).Bytes());
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"181:60:1:4:0:0"});
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
}

// The opening packet stores the confirm option and the searches left and
// makes the window where the script places it.
TEST_F(StoreSearchPacketsTest, TheOpeningPacketMakesTheSearchWindow) {
    // The function must exist before the packet arrives, since the new window takes its size from
    // it: the first two numbers become width 450 and height 400.
    luaL_dostring(GetClientState().m_luaState->GetState(),
                  "function GetWindowInfo(id) if id == 181 then return 450, 400, 100, 100 end end");
    Handle(Pkt(0x083A).U16(1).U8(5).Bytes());
    EXPECT_EQ(Search().confirmOption, 1);
    EXPECT_EQ(Search().searchesLeft, 5);
    auto* window = dynamic_cast<UISerachStoreInfoWnd*>(g_windowMgr.GetWindow(kSearchWnd));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 450);
    EXPECT_EQ(window->m_height, 400);
    EXPECT_EQ(Search().windowFlag, 1);
    // The byte with the searches left is missing, so this packet counts as dropped.
    Handle(Pkt(0x083A).U16(0).Bytes());
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
}

}  // namespace storesearchpacketstest
