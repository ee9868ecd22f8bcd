#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/DemoVendingGame.h"
#include "support/LoginTestServer.h"

namespace demo_server {

// The store search over the players' vending shops.
//
// A player who says "!storesearch" on the map gets the search window
// (0x083A: no confirmation, the searches left). A search (0x0835) of the
// vending kind names item ids and a price range (a maximum of 0 is none);
// the answer is the first page of the matching offers of the open shops on
// the player's map (0x0836, ten to a page, with the more flag and the
// searches left), or a failure code (0x0837: 0 nothing found, 3 no searches
// left). The next page (0x0838) sends the following ten; the close (0x083B)
// forgets the offers. Asking for an offer's shop (0x083C: owner, shop id,
// item) gives the owner's cell (0x083D) and the shop's list from afar
// (0x0800), or code 4 when the shop has closed. Requests are checked
// against their own length fields; a damaged one is logged and dropped.
class DemoStoreSearchGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    static constexpr const char* kCommand = "!storesearch";
    static constexpr uint8_t kSearchesPerWindow = 10;
    static constexpr size_t kOffersPerPage = 10;
    // Failure codes of 0x0837.
    static constexpr uint8_t kNothingFound = 0;
    static constexpr uint8_t kNoSearchesLeft = 3;
    static constexpr uint8_t kShopClosed = 4;

    DemoStoreSearchGame(testkit::LoginTestServer& server, DemoVendingGame& vending, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    // A player's open search window: the searches left and the offers not
    // sent yet.
    struct Session {
        uint8_t searchesLeft = kSearchesPerWindow;
        std::vector<DemoShopOffer> pending;
    };

    void OnChat(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void Search(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void SendPage(const MapPlayer& player, Session& session, bool firstPage, const Reply& reply);
    void ShowShop(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);

    testkit::LoginTestServer& m_server;
    DemoVendingGame& m_vending;
    LogLine m_log;
    std::map<uint32_t, Session> m_sessions;  // by account id
};

}  // namespace demo_server
