// The stylist of the demo map over real loopback sockets: a click on it
// opens the dressing room; a click on another NPC does not.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DemoTwoPlayers.h"
#include "server/DemoStylistGame.h"

namespace {

DemoBytes Contact(uint32_t npcId) {
    DemoBytes bytes = {0x90, 0x00};
    for (size_t byte = 0; byte < 4; ++byte) bytes.push_back(static_cast<uint8_t>(npcId >> (8 * byte)));
    bytes.push_back(1);
    return bytes;
}

class DemoStylistGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_stylist);
        EnterBoth();
    }

    demo_server::DemoStylistGame m_stylist{m_server, demo_server::DemoStylists()};
};

TEST_F(DemoStylistGameTest, TheStylistOpensTheDressingRoom) {
    const uint32_t stylist = demo_server::DemoStylists().front().id;
    const std::vector<DemoBytes> opened = DemoPacketsWith(Answers(m_alder, Contact(stylist)), 0x0A02);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (DemoBytes{0x02, 0x0A, 0x00, 0x00}));
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, Contact(stylist + 1)), 0x0A02).empty());
}

}  // namespace
