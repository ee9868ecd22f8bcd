// Player vending between Alder (who pulls a cart) and Corwin over real
// loopback sockets: the cart at map entry, the vending skill's set-up,
// opening a shop, its sign, its
// list, a purchase that moves items and money, refused openings and
// purchases that change nothing, and the shop's closing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "mode/packets/GameRequestPackets.h"
#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "server/DemoVendingGame.h"

namespace {

namespace req = gamerequest;
using demo_server::DemoVendingGame;

constexpr uint32_t kVendingSaleTime = 1765800000;
// Alder's cart (the sample world's cart items from index 2): ten apples,
// four tonics, the dagger and two journals.
constexpr int16_t kVendingAppleIndex = 2;
constexpr int16_t kVendingTonicIndex = 3;
constexpr int16_t kVendingDaggerIndex = 4;
constexpr int16_t kVendingJournalIndex = 5;
constexpr int32_t kVendingLargestPurse = std::numeric_limits<int32_t>::max();
// The vending skill, which a new sheet has at level 3: a shop of 5 items.
constexpr uint16_t kVendingSkill = 35;
constexpr int16_t kVendingSkillLevel = 3;
constexpr int16_t kVendingShopSize = 5;

struct VendingOffer {
    int16_t index;
    uint16_t count;
    uint32_t price;
};

// 0x01B2: title[80] at 4, the open flag at 84, 8-byte entries (index,
// count, price) from 85; 0x012F the same without the flag.
DemoBytes VendingOpenRequest(const std::string& title, const std::vector<VendingOffer>& offers,
                             bool withFlag = true, uint8_t openFlag = 1) {
    platform::ByteWriter writer;
    writer.U16(withFlag ? 0x01B2 : 0x012F);
    writer.U16(0);
    for (size_t at = 0; at < 80; ++at) writer.U8(at < title.size() ? static_cast<uint8_t>(title[at]) : 0);
    if (withFlag) writer.U8(openFlag);
    for (const VendingOffer& offer : offers) {
        writer.U16(static_cast<uint16_t>(offer.index));
        writer.U16(offer.count);
        writer.U32(offer.price);
    }
    writer.PatchU16(2, static_cast<uint16_t>(writer.Size()));
    return writer.Bytes();
}

DemoBytes VendingPurchase(uint32_t shopId, const std::vector<req::VendingEntry>& entries) {
    return *req::BuildVendingPurchase(kDemoAlderAccount, shopId, entries);
}

// 0x0134: the owner at 4, then (count, index) entries.
DemoBytes VendingPurchaseWithoutShopId(const std::vector<req::VendingEntry>& entries) {
    platform::ByteWriter writer;
    writer.U16(0x0134);
    writer.U16(static_cast<uint16_t>(8 + 4 * entries.size()));
    writer.U32(kDemoAlderAccount);
    for (const req::VendingEntry& entry : entries) {
        writer.U16(entry.count);
        writer.U16(entry.index);
    }
    return writer.Bytes();
}

class DemoVendingGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_vending);
        m_players.SetShopSkillHandler([this](uint32_t caster, int16_t shopSize, const auto& reply) {
            return m_vending.SetUpShop(caster, shopSize, reply);
        });
        EnterBoth();
    }

    // What the player of `client` gets for using the vending skill, as the
    // client sends it for a skill on the caster.
    static std::vector<DemoBytes> UseVendingSkill(testkit::LoginTestClient& client, uint32_t accountId) {
        return Answers(client, req::BuildSkillOnTarget(kVendingSkillLevel, kVendingSkill, accountId));
    }

    // Alder uses the vending skill and opens a shop; the packets both got
    // are dropped.
    void OpenShop(const std::vector<VendingOffer>& offers) {
        ASSERT_EQ(DemoPacketsWith(UseVendingSkill(m_alder, kDemoAlderAccount), 0x012D).size(), 1u);
        Answers(m_alder, VendingOpenRequest("Fresh apples", offers));
        Pending(m_corwin);
        ASSERT_TRUE(m_vending.IsVending(kDemoAlderAccount));
    }

    int32_t CartCount(int16_t index) const {
        for (const demo_server::DemoCartItem& item : *m_vending.Cart(kDemoAlderAccount)) {
            if (item.index == index) return item.count;
        }
        return 0;
    }

    // The one 0x0135 refusal among `packets`: index, amount, reason.
    static std::vector<uint32_t> Refusal(const std::vector<DemoBytes>& packets) {
        const std::vector<DemoBytes> refusals = DemoPacketsWith(packets, 0x0135);
        EXPECT_EQ(refusals.size(), 1u);
        if (refusals.size() != 1 || refusals[0].size() != 7) return {};
        return {DemoPacketU16(refusals[0], 2), DemoPacketU16(refusals[0], 4), refusals[0][6]};
    }

    DemoVendingGame m_vending{m_server, m_players, m_items, [] { return kVendingSaleTime; }, Logger()};
};

TEST_F(DemoVendingGameTest, TheDemoCharactersPullACartThatTheirClientHearsOfAtMapEntry) {
    m_alder.SendMapLoaded();
    const std::vector<DemoBytes> entry = Pending(m_alder);

    // 0x0121: 4 entries of 100; weight 10 x 2.0 + 4 x 7.0 + 40.0 + 2 x 3.0.
    const std::vector<DemoBytes> load = DemoPacketsWith(entry, 0x0121);
    ASSERT_EQ(load.size(), 1u);
    ASSERT_EQ(load[0].size(), 14u);
    EXPECT_EQ(DemoPacketU16(load[0], 2), 4);
    EXPECT_EQ(DemoPacketU16(load[0], 4), DemoVendingGame::kCartSlots);
    EXPECT_EQ(DemoPacketU32(load[0], 6), 940u);
    EXPECT_EQ(DemoPacketU32(load[0], 10), static_cast<uint32_t>(DemoVendingGame::kCartWeightLimit));

    // The stackable items in 34-byte entries, the dagger in a 41-byte one.
    const std::vector<DemoBytes> normal = DemoPacketsWith(entry, 0x0993);
    ASSERT_EQ(normal.size(), 1u);
    ASSERT_EQ(normal[0].size(), 4u + 3 * 34);
    EXPECT_EQ(DemoPacketU16(normal[0], 2), normal[0].size());
    struct Stack {
        int16_t index;
        int32_t itemId;
        uint8_t type;
        uint16_t count;
    };
    const Stack stacks[] = {{kVendingAppleIndex, sample_world::kAppleId, sample_world::kHealingItem, 10},
                            {kVendingTonicIndex, sample_world::kRedTonicId, sample_world::kHealingItem, 4},
                            {kVendingJournalIndex, sample_world::kJournalId, sample_world::kEtcItem, 2}};
    for (size_t n = 0; n < 3; ++n) {
        const size_t at = 4 + 34 * n;
        EXPECT_EQ(DemoPacketU16(normal[0], at), stacks[n].index);
        EXPECT_EQ(DemoPacketU32(normal[0], at + 2), static_cast<uint32_t>(stacks[n].itemId));
        EXPECT_EQ(normal[0][at + 6], stacks[n].type);
        EXPECT_EQ(DemoPacketU16(normal[0], at + 7), stacks[n].count);
    }
    const std::vector<DemoBytes> equip = DemoPacketsWith(entry, 0x0994);
    ASSERT_EQ(equip.size(), 1u);
    ASSERT_EQ(equip[0].size(), 4u + 41);
    EXPECT_EQ(DemoPacketU16(equip[0], 4), kVendingDaggerIndex);
    EXPECT_EQ(DemoPacketU32(equip[0], 6), static_cast<uint32_t>(sample_world::kIronDaggerId));
    EXPECT_EQ(equip[0][10], sample_world::kWeaponItem);
    EXPECT_EQ(DemoPacketU32(equip[0], 11), sample_world::kRightHand);

    // The guest has no cart.
    m_corwin.SendMapLoaded();
    EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x0121).empty());
    EXPECT_EQ(m_vending.Cart(kDemoCorwinAccount), nullptr);
}

// The vending skill sets up a shop of as many items as its level allows
// (0x012D, 4 bytes) for a player with a cart, for its SP; a player without
// a cart, or with a shop open, is refused the skill and keeps its SP; no
// shop opens without the skill.
TEST_F(DemoVendingGameTest, TheVendingSkillSetsUpAShopForACartPuller) {
    // Without the skill the opening is refused.
    const std::vector<DemoBytes> early =
        Answers(m_alder, VendingOpenRequest("Apples", {{kVendingAppleIndex, 1, 10}}));
    ASSERT_EQ(DemoPacketIds(early), (std::vector<uint16_t>{0x0A28}));
    EXPECT_EQ(early.front()[2], DemoVendingGame::kShopRefused);

    const std::vector<DemoBytes> setUp = UseVendingSkill(m_alder, kDemoAlderAccount);
    const std::vector<DemoBytes> sizes = DemoPacketsWith(setUp, 0x012D);
    ASSERT_EQ(sizes.size(), 1u);
    ASSERT_EQ(sizes[0].size(), 4u);
    EXPECT_EQ(static_cast<int16_t>(DemoPacketU16(sizes[0], 2)), kVendingShopSize);
    EXPECT_EQ(m_players.Sheet(kDemoAlderAccount)->sp, 80 - 20);
    EXPECT_TRUE(DemoPacketsWith(setUp, 0x0110).empty());
    EXPECT_FALSE(m_vending.IsVending(kDemoAlderAccount));

    // Corwin pulls no cart.
    const std::vector<DemoBytes> noCart = UseVendingSkill(m_corwin, kDemoCorwinAccount);
    EXPECT_TRUE(DemoPacketsWith(noCart, 0x012D).empty());
    ASSERT_EQ(DemoPacketsWith(noCart, 0x0110).size(), 1u);
    EXPECT_EQ(m_players.Sheet(kDemoCorwinAccount)->sp, 80);

    // With the shop open, the skill is refused too.
    Answers(m_alder, VendingOpenRequest("Apples", {{kVendingAppleIndex, 1, 10}}));
    ASSERT_TRUE(m_vending.IsVending(kDemoAlderAccount));
    const std::vector<DemoBytes> again = UseVendingSkill(m_alder, kDemoAlderAccount);
    EXPECT_TRUE(DemoPacketsWith(again, 0x012D).empty());
    EXPECT_EQ(DemoPacketsWith(again, 0x0110).size(), 1u);
    EXPECT_EQ(m_players.Sheet(kDemoAlderAccount)->sp, 80 - 20);
}

TEST_F(DemoVendingGameTest, AShopOpensShowsItsSignAndListAndSellsOneItem) {
    UseVendingSkill(m_alder, kDemoAlderAccount);
    // Alder hears its own list (0x0136), that the shop is open, and gets the
    // sign over its own shop.
    const std::vector<DemoBytes> opened = Answers(
        m_alder,
        VendingOpenRequest("Fresh apples", {{kVendingAppleIndex, 5, 30}, {kVendingDaggerIndex, 1, 900}}));
    ASSERT_EQ(DemoPacketIds(opened), (std::vector<uint16_t>{0x0136, 0x0A28, 0x0131}));
    ASSERT_EQ(opened[2].size(), 86u);
    EXPECT_EQ(DemoPacketU32(opened[2], 2), kDemoAlderAccount);
    EXPECT_EQ(DemoPacketText(opened[2], 6, 80), "Fresh apples");
    const DemoBytes& own = opened[0];
    ASSERT_EQ(own.size(), 8u + 2 * 57);
    EXPECT_EQ(DemoPacketU16(own, 2), own.size());
    EXPECT_EQ(DemoPacketU32(own, 8), 30u);  // price
    EXPECT_EQ(DemoPacketU16(own, 12), kVendingAppleIndex);
    EXPECT_EQ(DemoPacketU16(own, 14), 5);  // count
    EXPECT_EQ(own[16], sample_world::kHealingItem);
    EXPECT_EQ(DemoPacketU32(own, 17), static_cast<uint32_t>(sample_world::kAppleId));
    EXPECT_EQ(own[21], 1);  // identified
    EXPECT_EQ(DemoPacketU32(own, 8 + 57), 900u);
    EXPECT_EQ(DemoPacketU16(own, 12 + 57), kVendingDaggerIndex);
    EXPECT_EQ(DemoPacketU32(own, 17 + 57), static_cast<uint32_t>(sample_world::kIronDaggerId));
    const std::vector<DemoBytes> results = DemoPacketsWith(opened, 0x0A28);
    ASSERT_EQ(results[0].size(), 3u);
    EXPECT_EQ(results[0][2], DemoVendingGame::kShopOpened);

    // Corwin, a few cells away, sees the sign over Alder.
    const std::vector<DemoBytes> signs = DemoPacketsWith(Pending(m_corwin), 0x0131);
    ASSERT_EQ(signs.size(), 1u);
    ASSERT_EQ(signs[0].size(), 86u);
    EXPECT_EQ(DemoPacketU32(signs[0], 2), kDemoAlderAccount);
    EXPECT_EQ(DemoPacketText(signs[0], 6, 80), "Fresh apples");
    // A tick shows it no second time, to Corwin nor to Alder.
    m_vending.Tick();
    EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x0131).empty());
    EXPECT_TRUE(DemoPacketsWith(Pending(m_alder), 0x0131).empty());

    // A click on the sign brings the list: owner, shop id, 63-byte entries.
    const std::vector<DemoBytes> lists =
        DemoPacketsWith(Answers(m_corwin, req::BuildU32(0x0130, kDemoAlderAccount)), 0x0800);
    ASSERT_EQ(lists.size(), 1u);
    const DemoBytes& list = lists[0];
    ASSERT_EQ(list.size(), 12u + 2 * 63);
    EXPECT_EQ(DemoPacketU16(list, 2), list.size());
    EXPECT_EQ(DemoPacketU32(list, 4), kDemoAlderAccount);
    const uint32_t shopId = DemoPacketU32(list, 8);
    EXPECT_EQ(DemoPacketU32(list, 12), 30u);
    EXPECT_EQ(DemoPacketU16(list, 16), 5);  // count before index
    EXPECT_EQ(DemoPacketU16(list, 18), kVendingAppleIndex);
    EXPECT_EQ(DemoPacketU32(list, 21), static_cast<uint32_t>(sample_world::kAppleId));
    const size_t dagger = 12 + 63;
    EXPECT_EQ(DemoPacketU32(list, dagger), 900u);
    EXPECT_EQ(DemoPacketU16(list, dagger + 4), 1);
    EXPECT_EQ(DemoPacketU16(list, dagger + 6), kVendingDaggerIndex);
    EXPECT_EQ(list[dagger + 8], sample_world::kWeaponItem);
    EXPECT_EQ(DemoPacketU32(list, dagger + 57), sample_world::kRightHand);  // location
    EXPECT_EQ(DemoPacketU16(list, dagger + 61), 1);                         // the dagger's look

    // Corwin buys two apples: 60 zido move from Corwin to Alder.
    const std::vector<DemoBytes> bought =
        Answers(m_corwin, VendingPurchase(shopId, {{2, kVendingAppleIndex}}));
    const std::vector<DemoBytes> obtained = DemoPacketsWith(bought, 0x0A37);
    ASSERT_EQ(obtained.size(), 1u);
    EXPECT_EQ(DemoPacketU16(obtained[0], 4), 2);  // amount
    EXPECT_EQ(DemoPacketU32(obtained[0], 6), static_cast<uint32_t>(sample_world::kAppleId));
    EXPECT_EQ(DemoStatusValues(bought, kDemoMoneyStatus), (std::vector<int32_t>{kDemoStartMoney - 60}));
    EXPECT_EQ(DemoStatusValues(bought, kDemoWeightStatus), (std::vector<int32_t>{kDemoStartWeight + 2 * 20}));

    // Alder hears of the sale, the cart's loss, its money and the cart load.
    const std::vector<DemoBytes> sold = Pending(m_alder);
    const std::vector<DemoBytes> sales = DemoPacketsWith(sold, 0x09E5);
    ASSERT_EQ(sales.size(), 1u);
    ASSERT_EQ(sales[0].size(), 18u);
    EXPECT_EQ(DemoPacketU16(sales[0], 2), kVendingAppleIndex);
    EXPECT_EQ(DemoPacketU16(sales[0], 4), 2);
    // The buyer's character id, by which the seller's client asks its name.
    EXPECT_EQ(DemoPacketU32(sales[0], 6), kDemoCorwinCharacter);
    EXPECT_EQ(DemoPacketU32(sales[0], 10), kVendingSaleTime);
    EXPECT_EQ(DemoPacketU32(sales[0], 14), 60u);
    const std::vector<DemoBytes> removed = DemoPacketsWith(sold, 0x0125);
    ASSERT_EQ(removed.size(), 1u);
    ASSERT_EQ(removed[0].size(), 8u);
    EXPECT_EQ(DemoPacketU16(removed[0], 2), kVendingAppleIndex);
    EXPECT_EQ(DemoPacketU32(removed[0], 4), 2u);
    EXPECT_EQ(DemoStatusValues(sold, kDemoMoneyStatus), (std::vector<int32_t>{kDemoStartMoney + 60}));
    const std::vector<DemoBytes> load = DemoPacketsWith(sold, 0x0121);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(DemoPacketU32(load[0], 6), 940u - 2 * 20);

    EXPECT_EQ(Money(kDemoCorwinAccount), kDemoStartMoney - 60);
    EXPECT_EQ(Money(kDemoAlderAccount), kDemoStartMoney + 60);
    EXPECT_THAT(m_log, ::testing::Contains("Corwin pays 60 zido to Alder (Corwin has 4940, Alder 5060)"));
    EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kAppleId), 2);
    EXPECT_EQ(CartCount(kVendingAppleIndex), 8);
    EXPECT_TRUE(m_vending.IsVending(kDemoAlderAccount));

    // The list now offers the three apples left.
    const std::vector<DemoBytes> after =
        DemoPacketsWith(Answers(m_corwin, req::BuildU32(0x0130, kDemoAlderAccount)), 0x0800);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(DemoPacketU16(after[0], 16), 3);
}

TEST_F(DemoVendingGameTest, RefusedPurchasesChangeNothing) {
    OpenShop({{kVendingAppleIndex, 5, 30}, {kVendingTonicIndex, 3, 1000000000}});
    const uint32_t shopId = 1;  // the first shop the server opened

    struct Case {
        const char* what;
        DemoBytes request;
        int32_t buyerMoney;
        int32_t sellerMoney;
        std::vector<uint32_t> refusal;  // index, amount, reason
        int32_t buyerCapacity = demo_server::StartingSheet().capacity;
    };
    const Case cases[] = {
        {"more than the shop holds: the five left",
         VendingPurchase(shopId, {{6, kVendingAppleIndex}}),
         kDemoStartMoney,
         kDemoStartMoney,
         {kVendingAppleIndex, 5, DemoVendingGame::kShopHoldsFewer}},
        {"two lines of one item, together too many",
         VendingPurchase(shopId, {{3, kVendingAppleIndex}, {3, kVendingAppleIndex}}),
         kDemoStartMoney,
         kDemoStartMoney,
         {kVendingAppleIndex, 5, DemoVendingGame::kShopHoldsFewer}},
        {"none of an item",
         VendingPurchase(shopId, {{0, kVendingAppleIndex}}),
         kDemoStartMoney,
         kDemoStartMoney,
         {kVendingAppleIndex, 5, DemoVendingGame::kShopHoldsFewer}},
        {"an index the shop does not offer",
         VendingPurchase(shopId, {{1, kVendingJournalIndex}}),
         kDemoStartMoney,
         kDemoStartMoney,
         {kVendingJournalIndex, 1, DemoVendingGame::kShopGone}},
        {"more than the buyer's money",
         VendingPurchase(shopId, {{2, kVendingAppleIndex}}),
         59,
         kDemoStartMoney,
         {kVendingAppleIndex, 2, DemoVendingGame::kBuyerLacksMoney}},
        // 3 x 1e9 wraps to a negative 32-bit sum.
        {"a total beyond any purse",
         VendingPurchase(shopId, {{3, kVendingTonicIndex}}),
         kVendingLargestPurse,
         kDemoStartMoney,
         {kVendingTonicIndex, 3, DemoVendingGame::kBuyerLacksMoney}},
        {"money the seller's purse cannot hold",
         VendingPurchase(shopId, {{1, kVendingAppleIndex}}),
         kDemoStartMoney,
         kVendingLargestPurse - 29,
         {kVendingAppleIndex, 1, DemoVendingGame::kSellerPurseFull}},
        {"a shop id that is not the shop's",
         VendingPurchase(shopId + 1, {{1, kVendingAppleIndex}}),
         kDemoStartMoney,
         kDemoStartMoney,
         {kVendingAppleIndex, 1, DemoVendingGame::kShopGone}},
        {"the request without a shop id, too many",
         VendingPurchaseWithoutShopId({{9, kVendingAppleIndex}}),
         kDemoStartMoney,
         kDemoStartMoney,
         {kVendingAppleIndex, 5, DemoVendingGame::kShopHoldsFewer}},
        // Apples weigh 2.0 each; the buyer can carry two more.
        {"more weight than the buyer can carry",
         VendingPurchase(shopId, {{3, kVendingAppleIndex}}),
         kDemoStartMoney,
         kDemoStartMoney,
         {kVendingAppleIndex, 3, DemoVendingGame::kBuyerLacksRoom},
         kDemoStartWeight + 2 * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_players.Sheet(kDemoCorwinAccount)->money = c.buyerMoney;
        m_players.Sheet(kDemoAlderAccount)->money = c.sellerMoney;
        m_players.Sheet(kDemoCorwinAccount)->capacity = c.buyerCapacity;
        const std::vector<DemoBytes> answer = Answers(m_corwin, c.request);
        EXPECT_EQ(Refusal(answer), c.refusal);
        EXPECT_TRUE(DemoPacketsWith(answer, 0x0A37).empty());
        EXPECT_TRUE(DemoStatusValues(answer, kDemoMoneyStatus).empty());
        const std::vector<DemoBytes> seller = Pending(m_alder);
        EXPECT_TRUE(DemoPacketsWith(seller, 0x09E5).empty());
        EXPECT_TRUE(DemoPacketsWith(seller, 0x0125).empty());
        EXPECT_EQ(Money(kDemoCorwinAccount), c.buyerMoney);
        EXPECT_EQ(Money(kDemoAlderAccount), c.sellerMoney);
        EXPECT_EQ(CartCount(kVendingAppleIndex), 10);
        EXPECT_EQ(CartCount(kVendingTonicIndex), 4);
        EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kAppleId), 0);
        EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kRedTonicId), 5);
        EXPECT_TRUE(m_vending.IsVending(kDemoAlderAccount));
    }

    // The owner cannot buy from its own shop.
    EXPECT_EQ(Refusal(Answers(m_alder, VendingPurchase(shopId, {{1, kVendingAppleIndex}}))),
              (std::vector<uint32_t>{kVendingAppleIndex, 1, DemoVendingGame::kShopGone}));
    EXPECT_EQ(CartCount(kVendingAppleIndex), 10);
}

TEST_F(DemoVendingGameTest, RefusedOpeningsShowNoShop) {
    struct Case {
        const char* what;
        bool byAlder;
        DemoBytes request;
    };
    const Case cases[] = {
        {"a player without a cart", false, VendingOpenRequest("Nothing", {{kVendingAppleIndex, 1, 10}})},
        {"more than the cart holds", true, VendingOpenRequest("Apples", {{kVendingAppleIndex, 11, 10}})},
        {"none of an item", true, VendingOpenRequest("Apples", {{kVendingAppleIndex, 0, 10}})},
        {"an index not in the cart", true, VendingOpenRequest("Apples", {{9, 1, 10}})},
        {"one index twice", true,
         VendingOpenRequest("Apples", {{kVendingAppleIndex, 5, 10}, {kVendingAppleIndex, 5, 10}})},
        {"a price of nothing", true, VendingOpenRequest("Apples", {{kVendingAppleIndex, 1, 0}})},
        {"a price beyond the highest", true,
         VendingOpenRequest(
             "Apples", {{kVendingAppleIndex, 1, static_cast<uint32_t>(DemoVendingGame::kHighestPrice + 1)}})},
        {"no items", true, VendingOpenRequest("Apples", {})},
        {"more items than the skill's level allows", true,
         VendingOpenRequest("Everything", {{kVendingAppleIndex, 1, 10},
                                           {kVendingTonicIndex, 1, 10},
                                           {kVendingDaggerIndex, 1, 10},
                                           {kVendingJournalIndex, 1, 10}})},
    };
    // At level 1 the skill sets up a shop of 3 items; a refused opening
    // keeps the set-up for the next try.
    for (demo_server::DemoSkill& skill : m_players.Sheet(kDemoAlderAccount)->skills) {
        if (skill.id == kVendingSkill) skill.level = 1;
    }
    ASSERT_EQ(DemoPacketsWith(UseVendingSkill(m_alder, kDemoAlderAccount), 0x012D).size(), 1u);
    UseVendingSkill(m_corwin, kDemoCorwinAccount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DemoBytes> answer = Answers(c.byAlder ? m_alder : m_corwin, c.request);
        ASSERT_EQ(DemoPacketIds(answer), (std::vector<uint16_t>{0x0A28}));
        EXPECT_EQ(answer.front()[2], DemoVendingGame::kShopRefused);
        EXPECT_FALSE(m_vending.IsVending(kDemoAlderAccount));
        EXPECT_FALSE(m_vending.IsVending(kDemoCorwinAccount));
        EXPECT_TRUE(DemoPacketsWith(Pending(c.byAlder ? m_corwin : m_alder), 0x0131).empty());
    }
    EXPECT_EQ(CartCount(kVendingAppleIndex), 10);

    // Giving up (open flag 0) answers nothing and ends the set-up: the
    // next opening needs the skill again. A second shop is refused.
    EXPECT_TRUE(
        DemoPacketIds(Answers(m_alder, VendingOpenRequest("Apples", {{kVendingAppleIndex, 1, 10}}, true, 0)))
            .empty());
    EXPECT_FALSE(m_vending.IsVending(kDemoAlderAccount));
    const std::vector<DemoBytes> afterGivingUp =
        Answers(m_alder, VendingOpenRequest("Apples", {{kVendingAppleIndex, 1, 10}}));
    ASSERT_EQ(DemoPacketIds(afterGivingUp), (std::vector<uint16_t>{0x0A28}));
    EXPECT_EQ(afterGivingUp.front()[2], DemoVendingGame::kShopRefused);
    OpenShop({{kVendingAppleIndex, 1, 10}});
    const std::vector<DemoBytes> second =
        Answers(m_alder, VendingOpenRequest("More", {{kVendingTonicIndex, 1, 10}}, false));
    ASSERT_EQ(DemoPacketIds(second), (std::vector<uint16_t>{0x0A28}));
    EXPECT_EQ(second.front()[2], DemoVendingGame::kShopRefused);
}

TEST_F(DemoVendingGameTest, TheSignGoesWhenTheShopClosesOrSellsOut) {
    // Closed on request: Corwin and Alder see the sign go; a click then
    // finds nothing.
    OpenShop({{kVendingAppleIndex, 5, 30}});
    const std::vector<DemoBytes> ownerSaw = Answers(m_alder, req::BuildIdOnly(0x012E));
    EXPECT_FALSE(m_vending.IsVending(kDemoAlderAccount));
    for (const std::vector<DemoBytes>& seen : {DemoPacketsWith(Pending(m_corwin), 0x0132),
                                               DemoPacketsWith(ownerSaw, 0x0132)}) {
        ASSERT_EQ(seen.size(), 1u);
        ASSERT_EQ(seen[0].size(), 6u);
        EXPECT_EQ(DemoPacketU32(seen[0], 2), kDemoAlderAccount);
    }
    EXPECT_EQ(DemoPacketIds(Answers(m_corwin, req::BuildU32(0x0130, kDemoAlderAccount))),
              (std::vector<uint16_t>{0x0132}));

    // Sold out: the last journal closes the shop without a close request.
    OpenShop({{kVendingJournalIndex, 1, 10}});
    const std::vector<DemoBytes> lastSale =
        Answers(m_corwin, VendingPurchaseWithoutShopId({{1, kVendingJournalIndex}}));
    EXPECT_EQ(DemoPacketsWith(lastSale, 0x0A37).size(), 1u);
    EXPECT_EQ(DemoPacketsWith(lastSale, 0x0132).size(), 1u);
    EXPECT_FALSE(m_vending.IsVending(kDemoAlderAccount));
    EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kJournalId), 2);
    EXPECT_EQ(CartCount(kVendingJournalIndex), 1);
    EXPECT_EQ(DemoPacketsWith(Pending(m_alder), 0x09E5).size(), 1u);

    // A player who enters the map again sees the sign at the next tick.
    OpenShop({{kVendingTonicIndex, 2, 40}});
    m_corwin.SendMapLoaded();
    Pending(m_corwin);
    m_vending.Tick();
    EXPECT_EQ(DemoPacketsWith(Pending(m_corwin), 0x0131).size(), 1u);
    // The owner's own map entry closes its shop.
    m_alder.SendMapLoaded();
    Pending(m_alder);
    EXPECT_FALSE(m_vending.IsVending(kDemoAlderAccount));
    EXPECT_EQ(DemoPacketsWith(Pending(m_corwin), 0x0132).size(), 1u);
}

}  // namespace
