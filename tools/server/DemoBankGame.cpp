/*
 * Keeps a bank balance per account and moves money between it and the character's sheet, which the
 * player game owns. Requests are checked for their sender first, then dispatched to opening,
 * depositing or withdrawing. Both transfers follow one pattern: test the bank's side, let
 * ChangeMoney change the carried money, and touch the balance only if that succeeded. Each
 * transfer that is handled gets an answer with the resulting balance and money, whether it was
 * accepted or refused.
 */
#include "server/DemoBankGame.h"

#include <limits>
#include <optional>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoPlayerGame.h"

namespace demo_server {

namespace {

constexpr uint16_t kContactNpc = 0x0090;
constexpr uint16_t kBankOpenRequest = 0x09AB;
constexpr uint16_t kDepositRequest = 0x09A7;
constexpr uint16_t kWithdrawRequest = 0x09A9;
constexpr uint16_t kBankInfo = 0x09A6;
constexpr uint16_t kDepositResult = 0x09A8;
constexpr uint16_t kWithdrawResult = 0x09AA;

// Answers: 0 accepted; a deposit of more than carried 2, past the limit 3; a
// withdrawal of more than the balance 1, past what may be carried 3.
constexpr uint16_t kAccepted = 0;
// Codes are only unique within one kind of answer: 3 means the bank's limit for a deposit and the
// carry limit for a withdrawal.
constexpr uint16_t kDepositNotCarried = 2;
constexpr uint16_t kDepositPastLimit = 3;
constexpr uint16_t kWithdrawPastBalance = 1;
constexpr uint16_t kWithdrawPastCarryLimit = 3;

// Sends the low half first, then the high half. The bank limit of 100,000,000,000 (0x174876E800)
// goes out as 0x4876E800 followed by 0x17. The value is converted to unsigned before the shift, so
// the split works on plain bits.
void WriteInt64(platform::ByteWriter& writer, int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    writer.U32(static_cast<uint32_t>(bits));
    writer.U32(static_cast<uint32_t>(bits >> 32));
}

std::vector<uint8_t> InfoPacket(int64_t balance) {
    platform::ByteWriter writer;
    writer.U16(kBankInfo);
    WriteInt64(writer, balance);
    writer.U16(kAccepted);
    return std::move(writer.Bytes());
}

// Shared by both transfers, whose answers differ only in the packet id and the meaning of the
// result code.
std::vector<uint8_t> ResultPacket(uint16_t id, uint16_t result, int64_t balance, int32_t money) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U16(result);
    WriteInt64(writer, balance);
    writer.U32(static_cast<uint32_t>(money));
    return std::move(writer.Bytes());
}

}  // namespace

const std::vector<DemoBanker>& DemoBankers() {
    static const std::vector<DemoBanker> bankers = {
        {110303, "Banker", sample_world::kMapName, sample_world::kSpawnCellX + 1, sample_world::kSpawnCellY - 4},
    };
    return bankers;
}

DemoBankGame::DemoBankGame(testkit::LoginTestServer& server, DemoPlayerGame& players,
                           std::vector<DemoBanker> bankers, LogLine log)
    : m_server(server), m_players(players), m_bankers(std::move(bankers)), m_log(std::move(log)) {}

void DemoBankGame::OnMapLoaded(uint32_t /*accountId*/, const Reply& /*reply*/) {}

void DemoBankGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    // All handled packets have a 32-bit value right after the id, so it is read before the id is
    // examined: an NPC id for a contact, an account id for the bank requests.
    const std::optional<uint32_t> first = reader.U32();
    if (!id || !first) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    if (*id == kContactNpc) {
        // A contact with any other NPC gets no answer from here.
        if (IsBankerNear(*first, *player)) Open(accountId, reply);
        return;
    }
    // The requests name the account; a request for another one is ignored.
    if (*first != accountId) return;
    // Returns before the amount is read, because an open request needs none.
    if (*id == kBankOpenRequest) return Open(accountId, reply);
    const std::optional<uint32_t> amount = reader.U32();
    if (!amount) return;
    if (*id == kDepositRequest) Deposit(accountId, *amount, reply);
    if (*id == kWithdrawRequest) Withdraw(accountId, *amount, reply);
}

// Reports the starting balance for an account without an entry and, unlike BalanceOf, does not
// create one.
int64_t DemoBankGame::Balance(uint32_t accountId) const {
    const auto found = m_balances.find(accountId);
    return found != m_balances.end() ? found->second : kStartingBalance;
}

// Matches the NPC id and the player's map; the cells of banker and player are not compared.
bool DemoBankGame::IsBankerNear(uint32_t npcId, const MapPlayer& player) const {
    for (const DemoBanker& banker : m_bankers) {
        if (banker.id == npcId && banker.mapName == player.mapName) return true;
    }
    return false;
}

void DemoBankGame::Open(uint32_t accountId, const Reply& reply) { reply(InfoPacket(BalanceOf(accountId))); }

void DemoBankGame::Deposit(uint32_t accountId, uint32_t amount, const Reply& reply) {
    // A reference into the map, so the change below is stored directly. It must be fetched before
    // the tests, which read it.
    int64_t& balance = BalanceOf(accountId);
    uint16_t result = kAccepted;
    // Tested before the limit, so a deposit that breaks both rules is answered with 2, not 3.
    if (amount > static_cast<uint32_t>(Money(accountId))) {
        result = kDepositNotCarried;
    } else if (balance + amount > kBankLimit) {
        // The only step that changes the carried money, so it comes after the other tests. The
        // amount is widened before the minus sign; negating the unsigned 32-bit value would turn
        // 500 into 4294966796.
        result = kDepositPastLimit;
    } else if (!m_players.ChangeMoney(accountId, -int64_t{amount}, reply)) {
        result = kDepositNotCarried;
    } else {
        balance += amount;
        m_log("account " + std::to_string(accountId) + " deposits " + std::to_string(amount) + ", balance " +
              std::to_string(balance));
    }
    // Money is read again here, after ChangeMoney, so the answer shows what the character carries
    // now.
    reply(ResultPacket(kDepositResult, result, balance, Money(accountId)));
}

void DemoBankGame::Withdraw(uint32_t accountId, uint32_t amount, const Reply& reply) {
    int64_t& balance = BalanceOf(accountId);
    uint16_t result = kAccepted;
    if (amount > balance) {
        // Any refusal by ChangeMoney is reported as the carry limit. The balance is still
        // untouched at that point, so nothing has to be undone.
        result = kWithdrawPastBalance;
    } else if (!m_players.ChangeMoney(accountId, int64_t{amount}, reply)) {
        result = kWithdrawPastCarryLimit;
    } else {
        balance -= amount;
        m_log("account " + std::to_string(accountId) + " withdraws " + std::to_string(amount) + ", balance " +
              std::to_string(balance));
    }
    reply(ResultPacket(kWithdrawResult, result, balance, Money(accountId)));
}

// An account without a sheet counts as carrying 0, so each deposit above 0 is refused for it.
int32_t DemoBankGame::Money(uint32_t accountId) {
    const DemoCharacterSheet* sheet = m_players.Sheet(accountId);
    return sheet != nullptr ? sheet->money : 0;
}

// Creates the entry with the starting balance on first use; try_emplace leaves an existing balance
// alone. References into a std::map stay valid when other accounts are added.
int64_t& DemoBankGame::BalanceOf(uint32_t accountId) {
    return m_balances.try_emplace(accountId, kStartingBalance).first->second;
}

}  // namespace demo_server
