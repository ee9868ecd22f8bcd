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

// Trades between two players of the same map, relayed by the server.
//
// The asker names the other player by account id (0x00E4); the other player
// is asked (0x01F4: the asker's name, character id and level) and answers
// (0x00E6: 3 accept, 4 refuse), which both hear (0x01F5 with the result and
// the partner's character id and level). Each side then offers bag items
// and money (0x00E8, index 0 for money): the offerer hears whether the offer
// stands (0x00EA), the partner what was offered (0x080F; for money the sum
// offered so far, which an offer of 0 zido, as a lock without money sends,
// leaves as it was). An offer of what the player does not hold, of none of
// an item, of a worn item, or of more weight than the partner can carry, is
// refused with result 1 (the client's "too heavy" line). A
// side locks its offer (0x00EB: 0x00EC with 0 to itself, 1 to the partner)
// and, once both sides have locked, confirms (0x00EF); when both confirmed,
// the items and money change hands and both hear 0x00F0 with 0, their bag
// changes and their money. A cancel (0x00ED), or a partner who left the map,
// ends the trade with 0x00EE to those still there; nothing moves.
class DemoTradeGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // Results of the request answer 0x01F5.
    static constexpr uint8_t kTradeTooFar = 0;
    static constexpr uint8_t kTradeNobody = 1;
    static constexpr uint8_t kTradeBusy = 2;
    static constexpr uint8_t kTradeAccepted = 3;
    static constexpr uint8_t kTradeRefused = 4;
    // Results of the offer answer 0x00EA.
    static constexpr uint8_t kOfferTaken = 0;
    static constexpr uint8_t kOfferRefused = 1;
    // The most item kinds one side offers.
    static constexpr size_t kMostOfferedItems = 10;
    // How far apart (cells) two players may start a trade.
    static constexpr int32_t kTradeReach = 14;

    DemoTradeGame(testkit::LoginTestServer& server, DemoPlayerGame& players, DemoItemGame& items, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // Cancels the trades whose partner is no longer on the map.
    void Tick();

    // Whether the player is asking, being asked or trading now.
    bool InTrade(uint32_t accountId) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    struct OfferedItem {
        int16_t index = 0;
        int32_t itemId = 0;
        int32_t count = 0;
    };
    // One side of a trade.
    struct Side {
        uint32_t accountId = 0;
        std::vector<OfferedItem> items;
        int64_t money = 0;
        bool locked = false;
        bool confirmed = false;
    };
    struct Trade {
        Side asker;
        Side asked;
        bool open = false;  // accepted; before that, a request waiting
    };

    void Ask(const MapPlayer& asker, uint32_t otherAccountId, const Reply& reply);
    void Answer(const MapPlayer& player, uint8_t answer, const Reply& reply);
    void Offer(const MapPlayer& player, int16_t index, uint32_t amount, const Reply& reply);
    void Lock(const MapPlayer& player);
    void Cancel(const MapPlayer& player);
    void Confirm(const MapPlayer& player);
    // Moves the offers between the sides' bags and purses and ends the
    // trade; when a side can no longer give or take its part, nothing moves
    // and the trade is cancelled.
    void Complete(size_t trade);
    // Whether the giver still holds its offer and the taker can take it: room
    // in the bag and the purse, and the weight it carries once the trade is
    // done within its limit.
    bool CanGive(const Side& giver, const Side& taker) const;
    // The weight (tenths) of the items the side offers.
    static int64_t OfferWeight(const Side& side);
    void Give(const Side& giver, const Side& taker);
    // Ends trade `trade` with 0x00EE to both sides.
    void CancelTrade(size_t trade, const std::string& why);
    // The trade the player takes part in, and its side and the other's;
    // npos when none.
    size_t TradeOf(uint32_t accountId) const;
    Side& SideOf(Trade& trade, uint32_t accountId);
    Side& OtherSide(Trade& trade, uint32_t accountId);
    // A reply to the client of `accountId` (whoever made the request).
    Reply ReplyTo(uint32_t accountId);
    std::string NameOf(uint32_t accountId) const;

    testkit::LoginTestServer& m_server;
    DemoPlayerGame& m_players;
    DemoItemGame& m_items;
    LogLine m_log;
    std::vector<Trade> m_trades;
};

}  // namespace demo_server
