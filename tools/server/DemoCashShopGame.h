#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sample_data/SampleCashShop.h"
#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;

// The demo world's cash shop and lapine box. Every account starts with the
// same cash and free-cash balance. The cash shop request (0x0B6D) sends the
// goods by tab once a map session (0x08CA) and opens the shop with the
// balances (0x0B6E); the account-limited list (0x0B4C) is empty (0x0B4D).
// A purchase (0x0848) is checked against the goods and the balances, takes
// the cash and puts the goods into the bag (0x0849, 0 with the new
// balances; 8 when the balance is short, 1 for a purchase of unknown goods
// or one the bag cannot take). Using a lapine box (0x0439) opens the box
// window (0x0A4E); its make request (0x0A4F) takes the ingredients and the
// box and gives the product (0x0A50, 0), or is refused (0x0A50, 5).
class DemoCashShopGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    struct Balance {
        int64_t cash = 0;
        int64_t freeCash = 0;
    };

    DemoCashShopGame(testkit::LoginTestServer& server, DemoItemGame& items,
                     std::vector<sample_world::CashShopGood> goods, Balance startingBalance, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The account's balance; the starting one before it bought anything.
    Balance BalanceOf(uint32_t accountId) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    struct PurchaseLine {
        int32_t itemId = 0;
        int32_t quantity = 0;
    };

    void OpenShop(const MapPlayer& player, uint32_t tab, const Reply& reply);
    void SendGoods(const Reply& reply) const;
    void Buy(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void OpenBox(const MapPlayer& player, int16_t index, const Reply& reply);
    void MakeBox(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    const sample_world::CashShopGood* FindGood(int32_t itemId) const;
    void AnswerPurchase(uint32_t accountId, int16_t result, const Reply& reply);

    testkit::LoginTestServer& m_server;
    DemoItemGame& m_items;
    std::vector<sample_world::CashShopGood> m_goods;
    Balance m_startingBalance;
    LogLine m_log;
    std::map<uint32_t, Balance> m_balances;
    // The accounts whose client holds the goods lists of this map session.
    std::set<uint32_t> m_listsSent;
};

}  // namespace demo_server
