// The merchant's shop over real loopback sockets: the buy-or-sell question,
// the lists, purchases and sales with the bag's and the purse's changes,
// and the refusals that change nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "mode/packets/GameRequestPackets.h"
#include "sample_data/SampleItems.h"
#include "server/DemoShopGame.h"

namespace {

namespace req = gamerequest;

constexpr uint32_t kShopMerchantId = 110002;
constexpr uint32_t kShopGuideId = 110001;
constexpr uint8_t kShopBuy = 0;
constexpr uint8_t kShopSell = 1;
// The prices of the sample items: a red tonic 50, an apple 16; the shop
// pays half of a price back.
constexpr int32_t kShopTonicPrice = 50;
constexpr int32_t kShopTonicWeight = 70;

DemoBytes ShopContact(uint32_t npcId = kShopMerchantId) { return req::BuildU32Byte(0x0090, npcId, 1); }
DemoBytes ShopChoice(uint8_t choice, uint32_t npcId = kShopMerchantId) {
    return req::BuildU32Byte(req::kNpcDeal, npcId, choice);
}
DemoBytes ShopPurchase(const std::vector<req::NpcDealEntry>& lines) { return *req::BuildNpcPurchase(lines); }
DemoBytes ShopSale(const std::vector<req::NpcDealEntry>& lines) { return *req::BuildNpcSale(lines); }

class DemoShopGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_shop);
        EnterBoth();
    }

    std::vector<DemoBytes> Shop(const DemoBytes& request) { return Answers(m_alder, request); }

    // Visits the merchant and picks buying or selling; the list it shows.
    DemoBytes OpenList(uint8_t choice) {
        Shop(ShopContact());
        const std::vector<DemoBytes> list = DemoPacketsWith(Shop(ShopChoice(choice)), choice == kShopBuy ? 0x00C6 : 0x00C7);
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? DemoBytes{} : list[0];
    }

    static uint8_t ResultOf(const std::vector<DemoBytes>& packets, uint16_t id) {
        const std::vector<DemoBytes> results = DemoPacketsWith(packets, id);
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? 0xEE : results[0].at(2);
    }

    demo_server::DemoShopGame m_shop{m_server, m_players, m_items, demo_server::DemoShopNpcs(), Logger()};
};

TEST_F(DemoShopGameTest, TheMerchantAsksBuyOrSellAndListsItsPotions) {
    const std::vector<DemoBytes> asked = Shop(ShopContact());
    ASSERT_EQ(DemoPacketIds(asked), (std::vector<uint16_t>{0x00C4}));
    EXPECT_EQ(DemoPacketU32(asked[0], 2), kShopMerchantId);

    const std::vector<DemoBytes> goods = DemoPacketsWith(Shop(ShopChoice(kShopBuy)), 0x00C6);
    ASSERT_EQ(goods.size(), 1u);
    // Two 13-byte records: price, discount price, type, item id.
    ASSERT_EQ(goods[0].size(), 4u + 2 * 13);
    EXPECT_EQ(DemoPacketU16(goods[0], 2), goods[0].size());
    EXPECT_EQ(DemoPacketU32(goods[0], 4), 50u);
    EXPECT_EQ(DemoPacketU32(goods[0], 8), 50u);
    EXPECT_EQ(goods[0][12], sample_world::kHealingItem);
    EXPECT_EQ(DemoPacketU32(goods[0], 13), static_cast<uint32_t>(sample_world::kRedTonicId));
    EXPECT_EQ(DemoPacketU32(goods[0], 17), 16u);
    EXPECT_EQ(DemoPacketU32(goods[0], 26), static_cast<uint32_t>(sample_world::kAppleId));
}

TEST_F(DemoShopGameTest, TheSaleListOffersHalfPriceForEverythingNotWorn) {
    const DemoBytes list = OpenList(kShopSell);
    // 10-byte records (index, price, second price) of the tonics, the
    // dagger, the cap, the card and the journal; the worn tunic is left out.
    ASSERT_EQ(list.size(), 4u + 5 * 10);
    EXPECT_EQ(DemoPacketU16(list, 2), list.size());
    const std::vector<std::pair<int16_t, uint32_t>> expected = {
        {kDemoTonicIndex, 25}, {kDemoDaggerIndex, 300}, {kDemoCapIndex, 60}, {kDemoCardIndex, 20},
        {kDemoJournalIndex, 5}};
    for (size_t record = 0; record < expected.size(); ++record) {
        const size_t at = 4 + 10 * record;
        EXPECT_EQ(DemoPacketU16(list, at), expected[record].first);
        EXPECT_EQ(DemoPacketU32(list, at + 2), expected[record].second);
        EXPECT_EQ(DemoPacketU32(list, at + 6), expected[record].second);
    }
}

TEST_F(DemoShopGameTest, APurchaseAddsToTheBagAndTakesTheMoney) {
    OpenList(kShopBuy);
    const std::vector<DemoBytes> answer =
        Shop(ShopPurchase({{3, static_cast<uint32_t>(sample_world::kRedTonicId)},
                           {2, static_cast<uint32_t>(sample_world::kAppleId)}}));
    EXPECT_EQ(ResultOf(answer, 0x00CA), demo_server::DemoShopGame::kDealDone);
    // The tonics join the stack at index 2; the apples make a new entry.
    const std::vector<DemoBytes> obtained = DemoPacketsWith(answer, 0x0A37);
    ASSERT_EQ(obtained.size(), 2u);
    EXPECT_EQ(DemoPacketU16(obtained[0], 2), kDemoTonicIndex);
    EXPECT_EQ(DemoPacketU16(obtained[0], 4), 3);
    EXPECT_EQ(DemoPacketU32(obtained[0], 6), static_cast<uint32_t>(sample_world::kRedTonicId));
    EXPECT_EQ(obtained[0][34], 0);  // obtained
    EXPECT_EQ(DemoPacketU32(obtained[1], 6), static_cast<uint32_t>(sample_world::kAppleId));
    EXPECT_EQ(DemoPacketU16(obtained[1], 4), 2);
    // 3 x 50 + 2 x 16 zido; 3 x 7.0 + 2 x 2.0 more weight.
    EXPECT_EQ(DemoStatusValues(answer, kDemoMoneyStatus), (std::vector<int32_t>{kDemoStartMoney - 182}));
    EXPECT_EQ(DemoStatusValues(answer, kDemoWeightStatus).back(), kDemoStartWeight + 250);
    EXPECT_EQ(Money(kDemoAlderAccount), kDemoStartMoney - 182);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 8);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kAppleId), 2);
    // The purchase ends the dealing: a second one needs the list again.
    EXPECT_TRUE(DemoPacketIds(Shop(ShopPurchase({{1, static_cast<uint32_t>(sample_world::kRedTonicId)}}))).empty());
}

TEST_F(DemoShopGameTest, ASaleTakesFromTheBagAndPaysHalfThePrice) {
    OpenList(kShopSell);
    const std::vector<DemoBytes> answer = Shop(ShopSale({{kDemoDaggerIndex, 1}, {kDemoTonicIndex, 2}}));
    EXPECT_EQ(ResultOf(answer, 0x00CB), demo_server::DemoShopGame::kDealDone);
    const std::vector<DemoBytes> lowered = DemoPacketsWith(answer, 0x00AF);
    ASSERT_EQ(lowered.size(), 2u);
    EXPECT_EQ(DemoPacketU16(lowered[0], 2), kDemoDaggerIndex);
    EXPECT_EQ(DemoPacketU16(lowered[0], 4), 1);
    EXPECT_EQ(DemoPacketU16(lowered[1], 2), kDemoTonicIndex);
    EXPECT_EQ(DemoPacketU16(lowered[1], 4), 2);
    EXPECT_EQ(DemoStatusValues(answer, kDemoMoneyStatus), (std::vector<int32_t>{kDemoStartMoney + 300 + 50}));
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kIronDaggerId), 0);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 3);
    EXPECT_EQ(m_items.Held(kDemoAlderAccount, kDemoDaggerIndex), nullptr);
}

// A purchase or sale refused whole: its result, and neither the bag nor the
// purse changes.
struct ShopRefusalCase {
    const char* name;
    uint8_t choice;
    DemoBytes request;
    uint16_t resultId;
    uint8_t result;
};

TEST_F(DemoShopGameTest, RefusedDealsChangeNothing) {
    const auto tonic = static_cast<uint32_t>(sample_world::kRedTonicId);
    const auto apple = static_cast<uint32_t>(sample_world::kAppleId);
    // A purchase list whose length word does not hold whole 6-byte lines.
    DemoBytes ragged = ShopPurchase({{1, tonic}});
    ragged.push_back(0);
    ragged[2] = static_cast<uint8_t>(ragged.size());
    const std::vector<ShopRefusalCase> cases = {
        {"100 tonics and an apple cost 5016", kShopBuy, ShopPurchase({{100, tonic}, {1, apple}}), 0x00CA,
         demo_server::DemoShopGame::kPurchaseShortOfMoney},
        {"101 tonics at once", kShopBuy, ShopPurchase({{101, tonic}}), 0x00CA,
         demo_server::DemoShopGame::kPurchaseRefused},
        {"a dagger is not sold here", kShopBuy,
         ShopPurchase({{1, static_cast<uint32_t>(sample_world::kIronDaggerId)}}), 0x00CA,
         demo_server::DemoShopGame::kPurchaseRefused},
        {"none of a tonic", kShopBuy, ShopPurchase({{0, tonic}}), 0x00CA, demo_server::DemoShopGame::kPurchaseRefused},
        {"a ragged purchase list", kShopBuy, ragged, 0x00CA, demo_server::DemoShopGame::kPurchaseRefused},
        {"the worn tunic", kShopSell, ShopSale({{kDemoTunicIndex, 1}}), 0x00CB, demo_server::DemoShopGame::kSaleRefused},
        {"six of five tonics", kShopSell, ShopSale({{kDemoTonicIndex, 6}}), 0x00CB,
         demo_server::DemoShopGame::kSaleRefused},
        {"the tonics twice, 3 and 3", kShopSell, ShopSale({{kDemoTonicIndex, 3}, {kDemoTonicIndex, 3}}), 0x00CB,
         demo_server::DemoShopGame::kSaleRefused},
        {"an empty bag index", kShopSell, ShopSale({{60, 1}}), 0x00CB, demo_server::DemoShopGame::kSaleRefused},
        {"none of the dagger, and the card", kShopSell, ShopSale({{kDemoDaggerIndex, 0}, {kDemoCardIndex, 1}}),
         0x00CB, demo_server::DemoShopGame::kSaleRefused},
    };
    for (const ShopRefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        OpenList(refusal.choice);
        const std::vector<DemoBytes> answer = Shop(refusal.request);
        EXPECT_EQ(DemoPacketIds(answer), (std::vector<uint16_t>{refusal.resultId}));
        EXPECT_EQ(ResultOf(answer, refusal.resultId), refusal.result);
        EXPECT_EQ(Money(kDemoAlderAccount), kDemoStartMoney);
        EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);
        EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kIronDaggerId), 1);
        EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kSlimeCardId), 1);
        EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kAppleId), 0);
    }
}

TEST_F(DemoShopGameTest, APurchaseTooHeavyToCarryIsRefused) {
    m_players.Sheet(kDemoAlderAccount)->money = 100000;
    OpenList(kShopBuy);
    // 4 x 100 tonics weigh 2800.0 of a capacity of 2400.0.
    const auto tonic = static_cast<uint32_t>(sample_world::kRedTonicId);
    const std::vector<DemoBytes> answer = Shop(ShopPurchase({{100, tonic}, {100, tonic}, {100, tonic}, {100, tonic}}));
    EXPECT_EQ(ResultOf(answer, 0x00CA), demo_server::DemoShopGame::kPurchaseTooHeavy);
    EXPECT_EQ(Money(kDemoAlderAccount), 100000);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);
    static_assert(kShopTonicWeight * 400 + kDemoStartWeight > 24000);
    static_assert(kShopTonicPrice * 400 <= 100000);
}

TEST_F(DemoShopGameTest, DealsWithoutTheListOrWithAnotherNpcAreNotAnswered) {
    // No visit at all.
    EXPECT_TRUE(DemoPacketIds(Shop(ShopPurchase({{1, static_cast<uint32_t>(sample_world::kRedTonicId)}}))).empty());
    // The guide keeps no shop.
    EXPECT_TRUE(DemoPacketIds(Shop(ShopChoice(kShopBuy, kShopGuideId))).empty());
    // A visit, but selling chosen: a purchase is out of turn, and so is a
    // choice for another NPC.
    OpenList(kShopSell);
    EXPECT_TRUE(DemoPacketIds(Shop(ShopPurchase({{1, static_cast<uint32_t>(sample_world::kRedTonicId)}}))).empty());
    EXPECT_TRUE(DemoPacketIds(Shop(ShopChoice(kShopBuy, kShopGuideId))).empty());
    // A choice that is neither buying nor selling.
    Shop(ShopContact());
    EXPECT_TRUE(DemoPacketIds(Shop(ShopChoice(7))).empty());
    EXPECT_EQ(Money(kDemoAlderAccount), kDemoStartMoney);
}

}  // namespace
