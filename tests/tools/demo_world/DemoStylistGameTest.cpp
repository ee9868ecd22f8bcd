// The stylists of the demo map over real loopback sockets: a click on the
// first opens the dressing room, on the second the styling shop, and the
// styling shop's purchase is priced by the sample goods tables and applied
// as look changes that every player on the map sees.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DemoTwoPlayers.h"
#include "sample_data/SampleStyling.h"
#include "server/DemoStylistGame.h"

namespace {

DemoBytes Contact(uint32_t npcId) {
    DemoBytes bytes = {0x90, 0x00};
    for (size_t byte = 0; byte < 4; ++byte) bytes.push_back(static_cast<uint8_t>(npcId >> (8 * byte)));
    bytes.push_back(1);
    return bytes;
}

// A purchase of the table positions of kinds 1 to 7.
DemoBytes Purchase(const std::vector<uint16_t>& positions) {
    DemoBytes bytes = {0xFC, 0x0A};
    for (size_t kind = 0; kind < 7; ++kind) {
        const uint16_t position = kind < positions.size() ? positions[kind] : 0;
        bytes.push_back(static_cast<uint8_t>(position));
        bytes.push_back(static_cast<uint8_t>(position >> 8));
    }
    return bytes;
}

// A look change of Alder: type and value.
DemoBytes AlderLook(uint8_t type, uint32_t value) {
    DemoBytes bytes = {0xD7, 0x01};
    for (size_t byte = 0; byte < 4; ++byte)
        bytes.push_back(static_cast<uint8_t>(kDemoAlderAccount >> (8 * byte)));
    bytes.push_back(type);
    for (size_t byte = 0; byte < 4; ++byte) bytes.push_back(static_cast<uint8_t>(value >> (8 * byte)));
    for (size_t byte = 0; byte < 4; ++byte) bytes.push_back(0);
    return bytes;
}

class DemoStylistGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_stylist);
        EnterBoth();
    }

    demo_server::DemoStylistGame m_stylist{m_server, m_players, demo_server::DemoStylists(), Logger()};
};

TEST_F(DemoStylistGameTest, EachStylistOpensItsWindow) {
    const std::vector<demo_server::DemoStylist>& stylists = demo_server::DemoStylists();
    ASSERT_EQ(stylists.size(), 2u);
    const std::vector<DemoBytes> dressing =
        DemoPacketsWith(Answers(m_alder, Contact(stylists[0].id)), 0x0A02);
    ASSERT_EQ(dressing.size(), 1u);
    EXPECT_EQ(dressing[0], (DemoBytes{0x02, 0x0A, 0x00, 0x00}));
    const std::vector<DemoBytes> shop = DemoPacketsWith(Answers(m_alder, Contact(stylists[1].id)), 0x0AE2);
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_EQ(shop[0], (DemoBytes{0xE2, 0x0A, 0x01, 0, 0, 0, 0}));
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, Contact(stylists[1].id + 1)), 0x0AE2).empty());
}

TEST_F(DemoStylistGameTest, APurchaseTakesTheSumAndEveryPlayerSeesTheNewLook) {
    const int32_t before = Money(kDemoAlderAccount);
    // Hair colour position 2 (palette 2, 200 zido) and clothes colour position 3 (palette 2, 300).
    const std::vector<DemoBytes> answers = Answers(m_alder, Purchase({2, 0, 3}));
    EXPECT_EQ(Money(kDemoAlderAccount), before - 500);
    const std::vector<DemoBytes> looks = DemoPacketsWith(answers, 0x01D7);
    EXPECT_EQ(looks, (std::vector<DemoBytes>{AlderLook(6, 2), AlderLook(7, 2)}));
    EXPECT_EQ(DemoPacketsWith(Pending(m_corwin), 0x01D7), looks);
}

TEST_F(DemoStylistGameTest, AnUnsoldPositionOrTooLittleMoneyChangesNothing) {
    const int32_t before = Money(kDemoAlderAccount);
    // Hair colour position 9 is not sold: the hair style of the same request is not bought either.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, Purchase({9, 1})), 0x01D7).empty());
    // Nothing named: nothing bought.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, Purchase({})), 0x01D7).empty());
    EXPECT_EQ(Money(kDemoAlderAccount), before);
    // Body styles at 1,000 each until the money runs short; then one more is refused.
    int32_t bought = 0;
    while (Money(kDemoAlderAccount) >= 1000 && bought < 10) {
        ASSERT_EQ(DemoPacketsWith(Answers(m_alder, Purchase({0, 0, 0, 0, 0, 0, 2})), 0x01D7).size(), 1u);
        ++bought;
    }
    const int32_t left = Money(kDemoAlderAccount);
    EXPECT_LT(left, 1000);
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, Purchase({0, 0, 0, 0, 0, 0, 2})), 0x01D7).empty());
    EXPECT_EQ(Money(kDemoAlderAccount), left);
}

}  // namespace
