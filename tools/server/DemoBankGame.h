#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoPlayerGame;

// A banker of the demo world: who it is and where it stands.
struct DemoBanker {
    uint32_t id = 0;
    std::string name;
    std::string mapName;
    int32_t x = 0;
    int32_t y = 0;
};

// The demo world's bankers: one on the meadow north of the spawn point.
const std::vector<DemoBanker>& DemoBankers();

// The bank of the demo world: a balance per account while the server runs.
// A click on a banker (0x0090) or the bank button (0x09AB) opens the bank
// (0x09A6 with the balance). A deposit (0x09A7) moves money from the
// character into the bank and a withdrawal (0x09A9) back (answered by
// 0x09A8 and 0x09AA with the balance and the money). A deposit of more than
// the character carries or past the bank's limit, and a withdrawal of more
// than the balance or past what a character may carry, are refused and
// change nothing.
class DemoBankGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // The most a balance may hold.
    static constexpr int64_t kBankLimit = 100'000'000'000LL;
    // The balance an account starts with.
    static constexpr int64_t kStartingBalance = 1'000;

    DemoBankGame(testkit::LoginTestServer& server, DemoPlayerGame& players, std::vector<DemoBanker> bankers,
                 LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The balance of an account.
    int64_t Balance(uint32_t accountId) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    bool IsBankerNear(uint32_t npcId, const MapPlayer& player) const;
    void Open(uint32_t accountId, const Reply& reply);
    void Deposit(uint32_t accountId, uint32_t amount, const Reply& reply);
    void Withdraw(uint32_t accountId, uint32_t amount, const Reply& reply);
    int32_t Money(uint32_t accountId);
    int64_t& BalanceOf(uint32_t accountId);

    testkit::LoginTestServer& m_server;
    DemoPlayerGame& m_players;
    std::vector<DemoBanker> m_bankers;
    LogLine m_log;
    std::map<uint32_t, int64_t> m_balances;  // by account
};

}  // namespace demo_server
