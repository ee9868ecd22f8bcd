#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;
class DemoPlayerGame;

// One entry of a player's cart: its cart index, kind and count.
struct DemoCartItem {
    int16_t index = 0;
    int32_t itemId = 0;
    int32_t count = 0;
};

// One offer of an open shop: its owner and id, its title, and one of its
// items with the count left and the price of one.
struct DemoShopOffer {
    uint32_t ownerId = 0;
    uint32_t shopId = 0;
    std::string title;
    int32_t itemId = 0;
    int32_t count = 0;
    uint32_t price = 0;
};

// Player vending on the demo maps.
//
// The demo account's characters pull a cart (the sample world's cart items),
// which their client hears of at map entry (0x0121 and the cart lists 0x0993
// and 0x0994). Such a player uses the vending skill, which sets up a shop of
// as many items as the skill's level allows (0x012D), then opens the shop
// with cart items at prices of its choice (0x01B2 with the open flag, or
// 0x012F; the flag 0 gives the set-up up): the server answers
// with the shop's list (0x0136), the open result (0x0A28, 0 opened) and the
// shop's sign (0x0131), and shows the sign to every other player in sight,
// as they come. A player who clicks the sign asks for the shop (0x0130) and gets its
// list (0x0800 with the owner and the shop's id), and buys from it (0x0801,
// or 0x0134 without the shop's id). A purchase moves the items from the
// seller's cart (0x0125) to the buyer's bag, and the money from the buyer to
// the seller (their money statuses); the seller hears of each sale (0x09E5:
// index, amount, buyer, time and the money it brought). A purchase of more
// than the shop holds, of more than the buyer can pay or carry, or whose
// money would overflow the seller's purse is refused (0x0135 with the
// reason) and changes nothing. A shop closes on the owner's request (0x012E), when its
// last item is sold, or when the owner leaves the map; those who saw its
// sign see it go (0x0132).
class DemoVendingGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // Results of the open answer 0x0A28.
    static constexpr uint8_t kShopOpened = 0;
    static constexpr uint8_t kShopRefused = 1;
    // Reasons of the purchase refusal 0x0135.
    static constexpr uint8_t kBuyerLacksMoney = 1;
    // The buyer's bag has no room for it, or the buyer cannot carry its weight.
    static constexpr uint8_t kBuyerLacksRoom = 2;
    static constexpr uint8_t kShopHoldsFewer = 4;
    static constexpr uint8_t kSellerPurseFull = 5;
    static constexpr uint8_t kShopGone = 8;
    // How far (cells) a shop's sign is seen and its shop reached.
    static constexpr int32_t kSightCells = 14;
    // The most entries a shop offers, and the highest price of one item.
    static constexpr size_t kMostShopItems = 12;
    static constexpr int64_t kHighestPrice = 1000000000;
    // The cart's limits: entries and weight (tenths).
    static constexpr int16_t kCartSlots = 100;
    static constexpr int32_t kCartWeightLimit = 80000;

    // `items` holds the players' bags, `players` their money; `unixTime`
    // gives the time of a sale (seconds since 1970).
    DemoVendingGame(testkit::LoginTestServer& server, DemoPlayerGame& players, DemoItemGame& items,
                    std::function<uint32_t()> unixTime, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // Answers the vending skill: a player with a cart and no open shop may
    // set up a shop of `shopSize` items (0x012D); false, and nothing sent,
    // for anyone else.
    bool SetUpShop(uint32_t accountId, int16_t shopSize, const Reply& reply);

    // Shows the open shops' signs to the players that came in sight, and
    // closes the shops whose owner left the map.
    void Tick();

    // The offers of the open shops on `mapName` whose item is one of
    // `itemIds`, by owner and then in each shop's order.
    std::vector<DemoShopOffer> FindOffers(const std::string& mapName, const std::set<int32_t>& itemIds) const;
    // Shows the shop of `ownerId` to the player `visitorId` on the same map,
    // however far (0x0800); false, and nothing sent, when there is no such
    // open shop or its id is not `shopId`.
    bool ShowShopFromAfar(uint32_t visitorId, uint32_t ownerId, uint32_t shopId, const Reply& reply);

    // The player's cart; null for a player without one.
    const std::vector<DemoCartItem>* Cart(uint32_t accountId) const;
    bool IsVending(uint32_t accountId) const { return m_shops.contains(accountId); }

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    // One item a shop offers: the cart entry it comes from, its kind, how
    // many are left and the price of one.
    struct ShopItem {
        int16_t cartIndex = 0;
        int32_t itemId = 0;
        int32_t count = 0;
        uint32_t price = 0;
    };
    struct Shop {
        uint32_t shopId = 0;
        std::string title;
        std::string mapName;
        std::vector<ShopItem> items;
        // The players whose client shows the shop's sign.
        std::set<uint32_t> signSeenBy;
    };
    // One line of a purchase: the shop index (the cart index) and count.
    struct Wanted {
        int16_t index = 0;
        int64_t count = 0;
    };
    // Why a purchase is refused, and the index and amount the refusal names.
    struct Refusal {
        int16_t index = 0;
        int64_t amount = 0;
        uint8_t reason = 0;
    };

    void Open(const MapPlayer& owner, const std::vector<uint8_t>& packet, size_t titleAt, size_t entriesAt,
              const Reply& reply);
    // The shop items an open request asks for; nothing (and `why` says
    // why) when one of them is not in the cart, is asked twice, or has no
    // count or price.
    std::optional<std::vector<ShopItem>> ReadShopItems(uint32_t accountId, const std::vector<uint8_t>& packet,
                                                       size_t entriesAt, std::string& why) const;
    void Browse(const MapPlayer& visitor, uint32_t ownerId, const Reply& reply);
    void SendShopList(const MapPlayer& visitor, uint32_t ownerId, const Shop& shop, const Reply& reply);
    void Buy(const MapPlayer& buyer, const std::vector<uint8_t>& packet, bool withShopId, const Reply& reply);
    // The refusal of the purchase, or nothing when it may go ahead.
    // `total` gets the money the purchase costs.
    std::optional<Refusal> CheckPurchase(const MapPlayer& buyer, uint32_t sellerId, const Shop& shop,
                                         const std::vector<Wanted>& wanted, int64_t& total);
    void Sell(const MapPlayer& buyer, uint32_t sellerId, const std::vector<Wanted>& wanted, int64_t total);
    void CloseShop(uint32_t ownerId, const std::string& why);
    void ShowSigns(uint32_t ownerId, Shop& shop);
    // The shop of `ownerId` that `visitor` sees; null when none.
    Shop* ShopInSight(const MapPlayer& visitor, uint32_t ownerId);
    void SendCartLoad(uint32_t accountId, const Reply& reply) const;
    DemoCartItem* FindInCart(uint32_t accountId, int16_t index);
    Reply ReplyTo(uint32_t accountId);
    std::string NameOf(uint32_t accountId) const;

    testkit::LoginTestServer& m_server;
    DemoPlayerGame& m_players;
    DemoItemGame& m_items;
    std::function<uint32_t()> m_unixTime;
    LogLine m_log;
    std::map<uint32_t, std::vector<DemoCartItem>> m_carts;  // by account id
    std::map<uint32_t, Shop> m_shops;                       // by owner's account id
    // The shop sizes that the vending skill allowed, by account id, until
    // the shop opens or is given up.
    std::map<uint32_t, int16_t> m_setUps;
    uint32_t m_nextShopId = 1;
};

}  // namespace demo_server
