// The roulette of the demo map over real loopback sockets: Alder opens the
// board, spins with his coins, climbs a row and takes the prize once; the
// requests it refuses change nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DemoTwoPlayers.h"
#include "sample_data/SampleItems.h"
#include "server/DemoRouletteGame.h"

namespace {

using demo_server::DemoRoulettePrize;
using demo_server::DemoRouletteTable;

// A board whose rows hold apples, except the cells the spins below land on:
// row 0 cell 3 (a tonic), row 1 cell 1 (two caps), row 2 cell 5 (a card).
DemoRouletteTable TestTable() {
    DemoRouletteTable table;
    for (int32_t row = 0; row < DemoRouletteTable::kRows; ++row)
        table.rows[static_cast<size_t>(row)].assign(static_cast<size_t>(9 - row), {sample_world::kAppleId, 1});
    table.rows[0][3] = {sample_world::kRedTonicId, 1};
    table.rows[1][1] = {sample_world::kFeltCapId, 2};
    table.rows[2][5] = {sample_world::kSlimeCardId, 1};
    table.topPrizeItemId = sample_world::kIronDaggerId;
    table.startCoins = {10, 10, 1};
    // 9 % 8 = 1 on row 1; 12 % 7 = 5 on row 2.
    table.landings = {3, 9, 12};
    return table;
}

DemoBytes Request(uint16_t id) { return {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)}; }

DemoBytes Only(const std::vector<DemoBytes>& packets, uint16_t id) {
    const std::vector<DemoBytes> found = DemoPacketsWith(packets, id);
    EXPECT_EQ(found.size(), 1u) << std::hex << id;
    return found.empty() ? DemoBytes(32, 0xEE) : found[0];
}

// The spin answer's fields: result, row, column and the three coins.
struct SpinAnswer {
    uint8_t result;
    uint16_t row;
    uint16_t column;
    std::vector<uint32_t> coins;
    bool operator==(const SpinAnswer&) const = default;
};

SpinAnswer ReadSpin(const DemoBytes& packet) {
    EXPECT_EQ(packet.size(), 23u);
    if (packet.size() < 23) return {};
    return {packet[2], DemoPacketU16(packet, 3), DemoPacketU16(packet, 5),
            {DemoPacketU32(packet, 11), DemoPacketU32(packet, 15), DemoPacketU32(packet, 19)}};
}

class DemoRouletteGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_roulette);
        EnterBoth();
    }

    SpinAnswer SpinAs(testkit::LoginTestClient& client) {
        return ReadSpin(Only(Answers(client, Request(0x0A1F)), 0x0A20));
    }
    // 0x0A21: the id and a choice byte (0 from the get-prize button).
    uint8_t TakePrize() { return Only(Answers(m_alder, DemoBytes{0x21, 0x0A, 0}), 0x0A22)[2]; }

    demo_server::DemoRouletteGame m_roulette{m_server, m_items, TestTable(), Logger()};
};

TEST_F(DemoRouletteGameTest, OpeningTellsTheRowCoinsAndTopPrizeAndTheBoardHolds42Cells) {
    const DemoBytes info = Only(Answers(m_alder, Request(0x0A19)), 0x0A1A);
    ASSERT_EQ(info.size(), 25u);
    EXPECT_EQ(info[2], 0);
    EXPECT_EQ(info[7], 0);    // row
    EXPECT_EQ(info[8], 255);  // no prize waits
    EXPECT_EQ(DemoPacketU32(info, 9), static_cast<uint32_t>(sample_world::kIronDaggerId));
    EXPECT_EQ(DemoPacketU32(info, 13), 10u);
    EXPECT_EQ(DemoPacketU32(info, 17), 10u);
    EXPECT_EQ(DemoPacketU32(info, 21), 1u);

    const DemoBytes board = Only(Answers(m_alder, Request(0x0A1B)), 0x0A1C);
    ASSERT_EQ(board.size(), 8u + 42u * 12u);
    EXPECT_EQ(DemoPacketU16(board, 2), board.size());
    // The cells row by row from the bottom: row 0 cell 3 is the 4th, row 1
    // cell 1 the 11th (9 + 1), the top row's last the 42nd.
    const auto cell = [&board](size_t n) { return std::vector<uint32_t>{DemoPacketU16(board, 8 + 12 * n),
                                                                        DemoPacketU16(board, 10 + 12 * n),
                                                                        DemoPacketU32(board, 12 + 12 * n),
                                                                        DemoPacketU16(board, 16 + 12 * n)}; };
    EXPECT_EQ(cell(3), (std::vector<uint32_t>{0, 3, sample_world::kRedTonicId, 1}));
    EXPECT_EQ(cell(10), (std::vector<uint32_t>{1, 1, sample_world::kFeltCapId, 2}));
    EXPECT_EQ(cell(41), (std::vector<uint32_t>{6, 2, sample_world::kAppleId, 1}));
}

TEST_F(DemoRouletteGameTest, SpinsPayCoinCFirstClimbForFreeAndThePrizeIsGivenOnce) {
    // Coin C (1) plays row 0 and lands on cell 3.
    EXPECT_EQ(SpinAs(m_alder), (SpinAnswer{0, 0, 3, {10, 10, 0}}));
    // With the prize waiting the next spin climbs to row 1 for nothing.
    EXPECT_EQ(SpinAs(m_alder), (SpinAnswer{0, 1, 1, {10, 10, 0}}));
    const int32_t capsBefore = CountOf(kDemoAlderAccount, sample_world::kFeltCapId);
    const int32_t tonicsBefore = CountOf(kDemoAlderAccount, sample_world::kRedTonicId);
    EXPECT_EQ(TakePrize(), 0);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kFeltCapId), capsBefore + 2);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), tonicsBefore);
    // A second take is refused and gives nothing.
    EXPECT_EQ(TakePrize(), 1);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kFeltCapId), capsBefore + 2);

    // Back at the bottom: coin B (10) plays row 2, then coin A row 4.
    EXPECT_EQ(SpinAs(m_alder), (SpinAnswer{0, 2, 5, {10, 0, 0}}));
    EXPECT_EQ(m_roulette.SeatOf("Alder")->row, 2);
    EXPECT_EQ(TakePrize(), 0);
    EXPECT_EQ(SpinAs(m_alder).coins, (std::vector<uint32_t>{0, 0, 0}));
    EXPECT_EQ(TakePrize(), 0);
    // No coins left: refused, nothing changes.
    EXPECT_EQ(SpinAs(m_alder).result, 1);
    EXPECT_FALSE(m_roulette.SeatOf("Alder")->prizeWaiting);
    // Corwin has coins of his own.
    EXPECT_EQ(SpinAs(m_corwin).coins, (std::vector<uint32_t>{10, 10, 0}));
}

TEST_F(DemoRouletteGameTest, TheTopRowEndsTheClimbAndClosingIsAlwaysAllowed) {
    EXPECT_EQ(SpinAs(m_alder).row, 0);
    for (uint16_t row = 1; row <= 5; ++row) EXPECT_EQ(SpinAs(m_alder).result, 0) << row;
    const SpinAnswer top = SpinAs(m_alder);
    EXPECT_EQ(top.result, 3);
    EXPECT_EQ(top.row, 6);
    EXPECT_LE(top.column, 2);
    // The climb is over: take the prize first.
    EXPECT_EQ(SpinAs(m_alder).result, 4);
    EXPECT_EQ(TakePrize(), 0);

    const DemoBytes closed = Only(Answers(m_alder, Request(0x0A1D)), 0x0A1E);
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_EQ(closed[2], 0);
}

}  // namespace
