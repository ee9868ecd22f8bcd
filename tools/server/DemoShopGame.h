#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;
class DemoPlayerGame;

// An NPC that keeps a shop: where it stands and the items it sells, each at
// its kind's price. It buys any item that is not worn, for half its price.
struct DemoShopNpc {
    uint32_t id = 0;
    std::string name;
    int16_t job = 0;
    std::string mapName;
    int32_t x = 0;
    int32_t y = 0;
    std::vector<int32_t> goods;  // item ids
};

// The shops of the demo map. A click on the shop NPC (0x0090) asks the
// player to buy or sell (0x00C4); the answer (0x00C5) brings the list of
// goods (0x00C6) or of what the shop would buy from the bag, with its prices
// (0x00C7). A purchase (0x00C8) or sale (0x00C9) is taken whole or refused
// whole: the result (0x00CA, 0x00CB), then the bag's changes (the item
// packets) and the money (the status packet). Either ends the dealing.
class DemoShopGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // Results of a purchase (0x00CA) and a sale (0x00CB).
    static constexpr uint8_t kDealDone = 0;
    static constexpr uint8_t kPurchaseShortOfMoney = 1;
    static constexpr uint8_t kPurchaseTooHeavy = 2;
    static constexpr uint8_t kPurchaseRefused = 3;
    static constexpr uint8_t kSaleRefused = 1;
    // The most of one kind a purchase takes.
    static constexpr int32_t kMostPerPurchase = 100;

    DemoShopGame(testkit::LoginTestServer& server, DemoPlayerGame& players, DemoItemGame& items,
                 std::vector<DemoShopNpc> shops, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // What a shop pays for one of `itemId`.
    static int32_t SalePrice(int32_t itemId);

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    enum class Stage { kContacted, kBuying, kSelling };
    struct Dealing {
        const DemoShopNpc* shop = nullptr;
        Stage stage = Stage::kContacted;
    };
    // One line of a purchase or sale: an item id (purchase) or bag index
    // (sale), and the count.
    struct DealLine {
        uint32_t what = 0;
        int32_t count = 0;
    };

    void Choose(const MapPlayer& player, uint32_t npcId, uint8_t choice, const Reply& reply);
    void Purchase(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void Sell(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    // The lines of a purchase (u16 count, u32 item id) or sale (u16 index,
    // u16 count) packet; false when its length does not hold whole lines.
    static bool ReadLines(const std::vector<uint8_t>& packet, bool purchase, std::vector<DealLine>& lines);
    std::vector<uint8_t> SaleListPacket(uint32_t accountId);
    Dealing* DealingAt(const MapPlayer& player, Stage stage, const char* what);
    const DemoShopNpc* FindShop(uint32_t id, const std::string& mapName) const;

    testkit::LoginTestServer& m_server;
    DemoPlayerGame& m_players;
    DemoItemGame& m_items;
    std::vector<DemoShopNpc> m_shops;
    LogLine m_log;
    std::map<uint32_t, Dealing> m_dealings;  // by account id
};

}  // namespace demo_server
