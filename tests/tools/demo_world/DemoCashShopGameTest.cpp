// The cash shop and the lapine box over real loopback sockets: the goods
// lists come once a map session with the balances, purchases are checked
// against the goods and the balances, and a lapine box turns two apples
// into a red tonic.

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "DemoTwoPlayers.h"
#include "mode/packets/GameRequestPackets.h"
#include "platform/ByteStream.h"
#include "sample_data/SampleCashShop.h"
#include "sample_data/SampleItems.h"
#include "server/DemoCashShopGame.h"

namespace {

namespace req = gamerequest;
using sample_world::kAppleId;
using sample_world::kLapineBoxId;
using sample_world::kRedTonicId;

DemoBytes OpenShop(uint32_t tab) {
    platform::ByteWriter writer;
    writer.U16(0x0B6D);
    writer.U32(tab);
    return writer.Bytes();
}

DemoBytes Purchase(uint32_t freeCash, const std::vector<std::pair<int32_t, int32_t>>& lines) {
    platform::ByteWriter writer;
    writer.U16(0x0848);
    writer.U16(static_cast<uint16_t>(10 + 10 * lines.size()));
    writer.U16(static_cast<uint16_t>(lines.size()));
    writer.U32(freeCash);
    for (const auto& [id, quantity] : lines) {
        writer.U32(static_cast<uint32_t>(id));
        writer.U32(static_cast<uint32_t>(quantity));
        writer.U16(0);
    }
    return writer.Bytes();
}

DemoBytes MakeBox(uint32_t boxId, const std::vector<std::pair<int16_t, uint16_t>>& entries) {
    platform::ByteWriter writer;
    writer.U16(0x0A4F);
    writer.U16(static_cast<uint16_t>(8 + 4 * entries.size()));
    writer.U32(boxId);
    for (const auto& [index, count] : entries) {
        writer.U16(static_cast<uint16_t>(index));
        writer.U16(count);
    }
    return writer.Bytes();
}

// (result, cash, free cash) of the purchase answers.
std::vector<std::tuple<int32_t, uint32_t, uint32_t>> PurchaseAnswers(const std::vector<DemoBytes>& packets) {
    std::vector<std::tuple<int32_t, uint32_t, uint32_t>> answers;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0849)) {
        EXPECT_EQ(packet.size(), 16u);
        answers.emplace_back(DemoPacketU16(packet, 6), DemoPacketU32(packet, 8), DemoPacketU32(packet, 12));
    }
    return answers;
}

std::vector<uint16_t> BoxResults(const std::vector<DemoBytes>& packets) {
    std::vector<uint16_t> results;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0A50))
        results.push_back(DemoPacketU16(packet, 2));
    return results;
}

class DemoCashShopGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_shop);
        EnterBoth();
    }

    int16_t AlderIndexOf(int32_t itemId) const {
        for (const demo_server::DemoBagItem& item : *m_items.Bag(kDemoAlderAccount))
            if (item.itemId == itemId) return item.index;
        return -1;
    }

    demo_server::DemoCashShopGame m_shop{
        m_server,
        m_items,
        {sample_world::kCashShopGoods.begin(), sample_world::kCashShopGoods.end()},
        {1000, 50},
        Logger()};
};

TEST_F(DemoCashShopGameTest, TheShopSendsItsGoodsOnceAndOpensWithTheBalances) {
    const std::vector<DemoBytes> first = Answers(m_alder, OpenShop(6));
    const std::vector<DemoBytes> lists = DemoPacketsWith(first, 0x08CA);
    // Tab 0 the box; tab 6 a red tonic at 30 and an apple at 10; tab 7 the cap.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[1], (DemoBytes{0xCA, 0x08, 24, 0, 2,    0,    6, 0, 0xF5, 0x01, 0, 0,
                                   30,   0,    0,  0, 0x00, 0x02, 0, 0, 10,   0,    0, 0}));
    const std::vector<DemoBytes> opened = DemoPacketsWith(first, 0x0B6E);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (DemoBytes{0x6E, 0x0B, 0xE8, 0x03, 0, 0, 50, 0, 0, 0, 6, 0, 0, 0}));
    // The second open sends no lists; a tab out of range opens tab 0.
    const std::vector<DemoBytes> second = Answers(m_alder, OpenShop(40));
    EXPECT_TRUE(DemoPacketsWith(second, 0x08CA).empty());
    ASSERT_EQ(DemoPacketsWith(second, 0x0B6E).size(), 1u);
    EXPECT_EQ(DemoPacketU32(DemoPacketsWith(second, 0x0B6E)[0], 10), 0u);
}

TEST_F(DemoCashShopGameTest, APurchasePaysFromBothBalancesAndFillsTheBag) {
    const int32_t apples = CountOf(kDemoAlderAccount, kAppleId);
    const int32_t tonics = CountOf(kDemoAlderAccount, kRedTonicId);
    // 3 apples (30) and 2 tonics (60): 90, 20 of it free.
    const std::vector<DemoBytes> answered = Answers(m_alder, Purchase(20, {{kAppleId, 3}, {kRedTonicId, 2}}));
    EXPECT_EQ(PurchaseAnswers(answered),
              (std::vector<std::tuple<int32_t, uint32_t, uint32_t>>{{0, 930, 30}}));
    EXPECT_EQ(CountOf(kDemoAlderAccount, kAppleId), apples + 3);
    EXPECT_EQ(CountOf(kDemoAlderAccount, kRedTonicId), tonics + 2);
    EXPECT_EQ(m_shop.BalanceOf(kDemoAlderAccount).cash, 930);
    // Corwin's balance is his own.
    EXPECT_EQ(m_shop.BalanceOf(kDemoCorwinAccount).cash, 1000);
}

struct RefusedPurchase {
    const char* name;
    DemoBytes packet;
    int32_t result;
};

class DemoCashShopRefusalTest : public DemoCashShopGameTest,
                                public testing::WithParamInterface<RefusedPurchase> {};

TEST_P(DemoCashShopRefusalTest, ARefusedPurchaseTakesAndGivesNothing) {
    const RefusedPurchase& c = GetParam();
    const int32_t apples = CountOf(kDemoAlderAccount, kAppleId);
    const std::vector<DemoBytes> answered = Answers(m_alder, c.packet);
    EXPECT_EQ(PurchaseAnswers(answered),
              (std::vector<std::tuple<int32_t, uint32_t, uint32_t>>{{c.result, 1000, 50}}));
    EXPECT_EQ(CountOf(kDemoAlderAccount, kAppleId), apples);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, DemoCashShopRefusalTest,
    testing::Values(RefusedPurchase{"OverTheBalance", Purchase(0, {{kAppleId, 100}, {kRedTonicId, 10}}), 8},
                    RefusedPurchase{"MoreFreeCashThanHeld", Purchase(60, {{kAppleId, 10}}), 8},
                    RefusedPurchase{"FreeCashOverTheTotal", Purchase(20, {{kAppleId, 1}}), 8},
                    RefusedPurchase{"GoodsNotSold", Purchase(0, {{sample_world::kIronDaggerId, 1}}), 1},
                    RefusedPurchase{"NoQuantity", Purchase(0, {{kAppleId, 0}}), 1}),
    [](const testing::TestParamInfo<RefusedPurchase>& param) { return std::string(param.param.name); });

// A bought box, used, opens the window; two apples in one portion become a
// red tonic, and the box is used up.
TEST_F(DemoCashShopGameTest, TheLapineBoxTurnsTwoApplesIntoATonic) {
    Answers(m_alder, Purchase(0, {{kLapineBoxId, 1}, {kAppleId, 2}}));
    const int16_t box = AlderIndexOf(kLapineBoxId);
    ASSERT_GE(box, 0);
    const std::vector<DemoBytes> opened =
        Answers(m_alder, req::BuildUseItem(static_cast<uint16_t>(box), kDemoAlderAccount));
    EXPECT_EQ(DemoPacketsWith(opened, 0x0A4E), (std::vector<DemoBytes>{{0x4E, 0x0A, 0x76, 0x2F, 0, 0}}));
    // The box stays in the bag until it is made.
    EXPECT_EQ(CountOf(kDemoAlderAccount, kLapineBoxId), 1);

    const int32_t apples = CountOf(kDemoAlderAccount, kAppleId);
    const int32_t tonics = CountOf(kDemoAlderAccount, kRedTonicId);
    const int16_t apple = AlderIndexOf(kAppleId);
    // One apple is not a portion; another box id is not this box.
    EXPECT_EQ(BoxResults(Answers(m_alder, MakeBox(kLapineBoxId, {{apple, 1}}))), std::vector<uint16_t>{5});
    EXPECT_EQ(BoxResults(Answers(m_alder, MakeBox(777, {{apple, 2}}))), std::vector<uint16_t>{5});
    EXPECT_EQ(BoxResults(Answers(m_alder, MakeBox(kLapineBoxId, {}))), std::vector<uint16_t>{5});
    EXPECT_EQ(CountOf(kDemoAlderAccount, kAppleId), apples);

    EXPECT_EQ(BoxResults(Answers(m_alder, MakeBox(kLapineBoxId, {{apple, 2}}))), std::vector<uint16_t>{0});
    EXPECT_EQ(CountOf(kDemoAlderAccount, kAppleId), apples - 2);
    EXPECT_EQ(CountOf(kDemoAlderAccount, kRedTonicId), tonics + 1);
    EXPECT_EQ(CountOf(kDemoAlderAccount, kLapineBoxId), 0);
    // Without a box no more is made.
    EXPECT_EQ(BoxResults(Answers(m_alder, MakeBox(kLapineBoxId, {{apple, 2}}))), std::vector<uint16_t>{5});
}

}  // namespace
