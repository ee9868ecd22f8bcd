// The banker of the demo map over real loopback sockets: Alder opens the
// bank, deposits and withdraws; amounts he does not have are refused and
// change nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DemoTwoPlayers.h"
#include "server/DemoBankGame.h"

namespace {

// Writes bank and NPC contact packets byte by byte, sends them as Alder and reads the replies back
// by packet id and field offset. SetUp adds the bank to the server before the players enter. Ask
// turns a deposit or withdrawal and its single reply into a BankAnswer, which is then compared
// with the money and balance held on the server side.
void PutLittleEndian(DemoBytes& bytes, uint32_t value, size_t width) {
    for (size_t byte = 0; byte < width; ++byte) bytes.push_back(static_cast<uint8_t>(value >> (8 * byte)));
}

// 0x09AB: the id and the account.
DemoBytes OpenRequest(uint32_t accountId) {
    DemoBytes bytes;
    PutLittleEndian(bytes, 0x09AB, 2);
    PutLittleEndian(bytes, accountId, 4);
    return bytes;
}

// 0x09A7 and 0x09A9: the id, the account and the amount.
DemoBytes BankRequest(uint16_t id, uint32_t accountId, uint32_t amount) {
    DemoBytes bytes = OpenRequest(accountId);
    // The first two bytes still hold 0x09AB from OpenRequest, so overwriting them reuses the same
    // prefix: for 0x09A7 they become A7 09, and the amount brings the packet to 10 bytes.
    bytes[0] = static_cast<uint8_t>(id);
    bytes[1] = static_cast<uint8_t>(id >> 8);
    PutLittleEndian(bytes, amount, 4);
    return bytes;
}

DemoBytes Contact(uint32_t npcId) {
    DemoBytes bytes;
    PutLittleEndian(bytes, 0x0090, 2);
    PutLittleEndian(bytes, npcId, 4);
    bytes.push_back(1);
    return bytes;
}

int64_t Int64At(const DemoBytes& packet, size_t offset) {
    // The high half is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
    // undefined.
    return static_cast<int64_t>(DemoPacketU32(packet, offset) | uint64_t{DemoPacketU32(packet, offset + 4)} << 32);
}

class DemoBankGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_bank);
        EnterBoth();
    }

    // The one answer of `id` to `request`: its result, balance and money.
    struct BankAnswer {
        // These defaults mark a missing or misshapen answer. Zeros would not do, because the last
        // withdrawal expects result 0 and balance 0.
        uint16_t result = 0xFFFF;
        int64_t balance = -1;
        int32_t money = -1;
    };
    BankAnswer Ask(uint16_t requestId, uint16_t answerId, uint32_t amount) {
        const std::vector<DemoBytes> found =
            DemoPacketsWith(Answers(m_alder, BankRequest(requestId, kDemoAlderAccount, amount)), answerId);
        EXPECT_EQ(found.size(), 1u);
        if (found.size() != 1 || found[0].size() != 16) return {};
        return {DemoPacketU16(found[0], 2), Int64At(found[0], 4), static_cast<int32_t>(DemoPacketU32(found[0], 12))};
    }

    demo_server::DemoBankGame m_bank{m_server, m_players, demo_server::DemoBankers(), Logger()};
};

TEST_F(DemoBankGameTest, TheBankerAndTheBankButtonOpenTheBankWithTheBalance) {
    const uint32_t banker = demo_server::DemoBankers().front().id;
    // Both ways in must bring the same 12-byte packet: id, balance at 2 and a zero word at 10.
    for (const DemoBytes& request : {Contact(banker), OpenRequest(kDemoAlderAccount)}) {
        const std::vector<DemoBytes> info = DemoPacketsWith(Answers(m_alder, request), 0x09A6);
        ASSERT_EQ(info.size(), 1u);
        ASSERT_EQ(info[0].size(), 12u);
        EXPECT_EQ(Int64At(info[0], 2), demo_server::DemoBankGame::kStartingBalance);
        EXPECT_EQ(DemoPacketU16(info[0], 10), 0);
    }
    // Another NPC is no banker.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, Contact(banker + 1)), 0x09A6).empty());
}

TEST_F(DemoBankGameTest, DepositsAndWithdrawalsMoveMoneyAndRefusalsChangeNothing) {
    const int64_t start = demo_server::DemoBankGame::kStartingBalance;
    struct Step {
        uint16_t request;
        uint16_t answer;
        uint32_t amount;
        uint16_t result;
        int64_t balance;
        int32_t money;
    };
    // Balance and money are the totals after each step, so the order matters: 1'200 in and 200 out
    // leave start + 1'000, and a refused step repeats the totals above it. The last step empties
    // the account, so the money ends at its first value plus the starting balance.
    const Step steps[] = {
        {0x09A7, 0x09A8, 1'200, 0, start + 1'200, kDemoStartMoney - 1'200},
        {0x09A7, 0x09A8, kDemoStartMoney, 2, start + 1'200, kDemoStartMoney - 1'200},  // not carried
        {0x09A9, 0x09AA, 200, 0, start + 1'000, kDemoStartMoney - 1'000},
        {0x09A9, 0x09AA, 1'000'000, 1, start + 1'000, kDemoStartMoney - 1'000},  // past the balance
        {0x09A9, 0x09AA, static_cast<uint32_t>(start + 1'000), 0, 0, kDemoStartMoney + static_cast<int32_t>(start)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.request) + " of " + std::to_string(step.amount));
        const BankAnswer answer = Ask(step.request, step.answer, step.amount);
        EXPECT_EQ(answer.result, step.result);
        EXPECT_EQ(answer.balance, step.balance);
        EXPECT_EQ(answer.money, step.money);
        // The answer is only what the bank reports. These two checks read the held values, so a
        // refusal that still moved money would fail.
        EXPECT_EQ(Money(kDemoAlderAccount), step.money);
        EXPECT_EQ(m_bank.Balance(kDemoAlderAccount), step.balance);
    }
    // A request naming another account is ignored.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, BankRequest(0x09A7, kDemoCorwinAccount, 1)), 0x09A8).empty());
}

}  // namespace
