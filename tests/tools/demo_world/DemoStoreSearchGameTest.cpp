// The store search between Alder (who sells apples from his cart) and
// Corwin over real loopback sockets: the window opened by the chat
// command, a search by item and price, paging, the shop from afar, and the
// failures.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "DemoTwoPlayers.h"
#include "mode/packets/GameRequestPackets.h"
#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "server/DemoStoreSearchGame.h"
#include "server/DemoVendingGame.h"

namespace {

namespace req = gamerequest;
using demo_server::DemoStoreSearchGame;

// Drives the store search with packets built byte by byte and compares the bytes that come back.
// The fixture puts a vending game and a search game on one server; the search is constructed with
// the vending game, so the shop Alder opens there is what Corwin's searches find. A test that
// needs offers opens Alder's shop first, then the search window by chat, then sends its requests,
// because a search without a window gets no answer. The window starts with ten searches, and the
// tests count them down.
constexpr uint16_t kVendingSkill = 35;
constexpr int16_t kVendingSkillLevel = 3;
constexpr int16_t kAppleCartIndex = 2;
constexpr int16_t kTonicCartIndex = 3;
// Bytes per offer in a result page, after the 7-byte page header: two offers make 7 + 2 * 141 =
// 289 bytes.
constexpr size_t kRecordSize = 141;

DemoBytes PublicChat(const std::string& line) {
    // The length counts the id, the length field, the text and the closing zero: 21 characters
    // give 26. Its high byte is fixed at 0, so a line may have at most 250 characters.
    DemoBytes packet = {0xF3, 0x00, static_cast<uint8_t>(line.size() + 5), 0};
    packet.insert(packet.end(), line.begin(), line.end());
    packet.push_back(0);
    return packet;
}

// The maximum price comes before the minimum, in the parameters as in the packet; a maximum of 0
// sets no upper limit.
DemoBytes SearchRequest(uint8_t kind, uint32_t maxPrice, uint32_t minPrice,
                        const std::vector<uint32_t>& items, const std::vector<uint32_t>& cards = {}) {
    platform::ByteWriter writer;
    writer.U16(0x0835);
    // 15 fixed bytes and 4 per id: one item and one card give 23. The two counts sit at offsets 13
    // and 14.
    writer.U16(static_cast<uint16_t>(15 + 4 * (items.size() + cards.size())));
    writer.U8(kind);
    writer.U32(maxPrice);
    writer.U32(minPrice);
    writer.U8(static_cast<uint8_t>(items.size()));
    writer.U8(static_cast<uint8_t>(cards.size()));
    for (const uint32_t id : items) writer.U32(id);
    for (const uint32_t id : cards) writer.U32(id);
    return writer.Bytes();
}

DemoBytes ShopRequest(uint32_t ownerId, uint32_t shopId, uint32_t itemId) {
    platform::ByteWriter writer;
    writer.U16(0x083C);
    writer.U32(ownerId);
    writer.U32(shopId);
    writer.U32(itemId);
    return writer.Bytes();
}

class DemoStoreSearchGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_vending);
        m_server.AddMapGame(&m_search);
        // Connects the shop skill to the vending game; OpenAldersShop() uses the skill before it
        // sends the shop's goods.
        m_players.SetShopSkillHandler([this](uint32_t caster, int16_t shopSize, const auto& reply) {
            return m_vending.SetUpShop(caster, shopSize, reply);
        });
        EnterBoth();
    }

    // Alder sells 10 apples at 150 and 4 tonics at 900.
    void OpenAldersShop() {
        // The skill comes before the opening packet, as the shop is set up through the handler
        // from SetUp().
        Answers(m_alder, req::BuildSkillOnTarget(kVendingSkillLevel, kVendingSkill, kDemoAlderAccount));
        platform::ByteWriter open;
        open.U16(0x01B2);
        open.U16(0);
        const std::string title = "Fresh apples";
        // The title always fills 80 bytes, padded with zeros, so the goods start at a fixed
        // offset.
        for (size_t at = 0; at < 80; ++at) open.U8(at < title.size() ? static_cast<uint8_t>(title[at]) : 0);
        open.U8(1);
        for (const auto& [index, count, price] :
             {std::tuple<int16_t, uint16_t, uint32_t>{kAppleCartIndex, 10, 150}, {kTonicCartIndex, 4, 900}}) {
            open.U16(static_cast<uint16_t>(index));
            open.U16(count);
            open.U32(price);
        }
        // The length is known only once the goods are written: 85 bytes up to the first of them
        // and 8 for each, here 101.
        open.PatchU16(2, static_cast<uint16_t>(open.Size()));
        Answers(m_alder, open.Bytes());
        // Drops what Corwin received while the shop opened, so that later answers hold only what
        // his own requests bring.
        Pending(m_corwin);
        ASSERT_TRUE(m_vending.IsVending(kDemoAlderAccount));
    }

    std::vector<DemoBytes> OpenSearch() { return Answers(m_corwin, PublicChat("Corwin : !storesearch")); }

    // Declared before m_search, which is constructed with it: members are built in this order and
    // destroyed in reverse. The lambda returns a constant, so results do not depend on when the
    // test runs.
    demo_server::DemoVendingGame m_vending{m_server, m_players, m_items, [] { return 1765800000u; },
                                           Logger()};
    DemoStoreSearchGame m_search{m_server, m_vending, Logger()};
};

TEST_F(DemoStoreSearchGameTest, TheCommandOpensTheWindowWithTenSearches) {
    const std::vector<DemoBytes> opened = DemoPacketsWith(OpenSearch(), 0x083A);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (DemoBytes{0x3A, 0x08, 0, 0, 10}));
    // One letter more is another word, so the command must match whole and not just as a prefix.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_corwin, PublicChat("Corwin : !storesearchx")), 0x083A).empty());
}

// The apples of Alder's shop: shop id, owner, title, item, price and count.
TEST_F(DemoStoreSearchGameTest, ASearchFindsTheOffersOfTheOpenShops) {
    OpenAldersShop();
    OpenSearch();
    const std::vector<DemoBytes> pages =
        DemoPacketsWith(Answers(m_corwin, SearchRequest(0, 0, 0, {sample_world::kAppleId, 9999})), 0x0836);
    ASSERT_EQ(pages.size(), 1u);
    const DemoBytes& page = pages[0];
    ASSERT_EQ(page.size(), 7 + kRecordSize);
    EXPECT_EQ(DemoPacketU16(page, 2), page.size());
    EXPECT_EQ(page[4], 1) << "the first page";
    EXPECT_EQ(page[5], 0) << "no more";
    EXPECT_EQ(page[6], 9) << "searches left";
    EXPECT_EQ(DemoPacketU32(page, 7 + 4), kDemoAlderAccount);
    EXPECT_EQ(DemoPacketText(page, 7 + 8, 80), "Fresh apples");
    EXPECT_EQ(DemoPacketU32(page, 7 + 88), static_cast<uint32_t>(sample_world::kAppleId));
    EXPECT_EQ(DemoPacketU32(page, 7 + 93), 150u);
    EXPECT_EQ(DemoPacketU16(page, 7 + 97), 10);

    // The shop from the offer: the owner's cell and the shop's list.
    const uint32_t shopId = DemoPacketU32(page, 7);
    const std::vector<DemoBytes> shown =
        Answers(m_corwin, ShopRequest(kDemoAlderAccount, shopId, sample_world::kAppleId));
    EXPECT_EQ(DemoPacketsWith(shown, 0x083D).size(), 1u);
    const std::vector<DemoBytes> lists = DemoPacketsWith(shown, 0x0800);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(DemoPacketU32(lists[0], 4), kDemoAlderAccount);
    EXPECT_EQ(DemoPacketU32(lists[0], 8), shopId);
}

TEST_F(DemoStoreSearchGameTest, PricesBoundTheOffers) {
    OpenAldersShop();
    OpenSearch();
    const struct {
        uint32_t maxPrice;
        uint32_t minPrice;
        size_t offers;
    } cases[] = {{0, 0, 2}, {500, 0, 1}, {0, 500, 1}, {100, 0, 0}, {900, 150, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minPrice) + ".." + std::to_string(c.maxPrice));
        const std::vector<DemoBytes> answer = Answers(
            m_corwin,
            SearchRequest(0, c.maxPrice, c.minPrice,
                          {sample_world::kAppleId, static_cast<uint32_t>(sample_world::kRedTonicId)}));
        const std::vector<DemoBytes> pages = DemoPacketsWith(answer, 0x0836);
        if (c.offers == 0) {
            EXPECT_TRUE(pages.empty());
            // No match is reported as a failure with code 0 in place of an empty page.
            EXPECT_EQ(DemoPacketsWith(answer, 0x0837), (std::vector<DemoBytes>{DemoBytes{0x37, 0x08, 0}}));
        } else {
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(pages[0].size(), 7 + c.offers * kRecordSize);
        }
    }
}

TEST_F(DemoStoreSearchGameTest, FailuresAndDamagedRequests) {
    OpenAldersShop();
    const std::vector<DemoBytes> early = Answers(m_corwin, SearchRequest(0, 0, 0, {sample_world::kAppleId}));
    EXPECT_TRUE(DemoPacketsWith(early, 0x0836).empty() && DemoPacketsWith(early, 0x0837).empty())
        << "no window, no answer";
    OpenSearch();
    // Counts that do not fit the request's own length.
    DemoBytes miscounted = SearchRequest(0, 0, 0, {sample_world::kAppleId});
    // Offset 13 is the item count: it now claims two ids, while the 19-byte request has room for
    // one.
    miscounted[13] = 2;
    const std::vector<DemoBytes> dropped = Answers(m_corwin, miscounted);
    EXPECT_TRUE(DemoPacketsWith(dropped, 0x0836).empty() && DemoPacketsWith(dropped, 0x0837).empty());
    const std::vector<DemoBytes> cards =
        Answers(m_corwin, SearchRequest(0, 0, 0, {sample_world::kAppleId}, {4001}));
    EXPECT_EQ(DemoPacketsWith(cards, 0x0837), (std::vector<DemoBytes>{DemoBytes{0x37, 0x08, 0}}));
    const std::vector<DemoBytes> gone =
        Answers(m_corwin, ShopRequest(kDemoAlderAccount, 999, sample_world::kAppleId));
    // Alder does have a shop open, but not under id 999: the answer is code 4, and no list
    // follows.
    EXPECT_EQ(DemoPacketsWith(gone, 0x0837), (std::vector<DemoBytes>{DemoBytes{0x37, 0x08, 4}}));
    EXPECT_TRUE(DemoPacketsWith(gone, 0x0800).empty());
    // The card search and these nine make ten, so the next search is refused with code 3.
    for (int i = 0; i < 9; ++i) Answers(m_corwin, SearchRequest(0, 0, 0, {sample_world::kAppleId}));
    const std::vector<DemoBytes> spent = Answers(m_corwin, SearchRequest(0, 0, 0, {sample_world::kAppleId}));
    EXPECT_EQ(DemoPacketsWith(spent, 0x0837), (std::vector<DemoBytes>{DemoBytes{0x37, 0x08, 3}}));
}

}  // namespace
