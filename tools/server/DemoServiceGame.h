#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// The internet-cafe mileage every player of the demo world starts with: the
// points, the seconds already played of the current hour and the badge's
// picture number. Every hour played on the server earns a point.
struct DemoMileage {
    uint32_t points = 0;
    uint32_t elapsedSeconds = 0;
    int8_t variant = 1;
};
DemoMileage DemoCafeMileage();

// A word said on the map that the server answers with one packet.
struct DemoChatAnswer {
    std::string word;
    std::vector<uint8_t> packet;
};
// "!camera": the camera readout on and off (0x0A78, kind 1).
const std::vector<DemoChatAnswer>& DemoServiceChatAnswers();

// An entry of the account-limited tool: an item an account may use between
// two times (seconds since 1970).
struct DemoLimitedEntry {
    uint32_t itemId = 0;
    uint32_t start = 0;
    uint32_t end = 0;
};

// The service windows of the demo world. At every map entry the player hears
// its mileage (0x0A15), counted on from its first entry; a word of DemoServiceChatAnswers gets its packet.
// The account-limited tool: the request 0x0B4F opens its window (0x0B50)
// and 0x0B51 closes it (0x0B52); a search by account name (0x0B53) answers
// the account's id (0x0B54, kind 0) or that there is none (kind 1); an
// entry (0x0B48) for a found account, an item above 0 and an end after its
// start is kept (0x0B49, kind 0), any other is refused (kind 1); deleting
// (0x0B4A) drops the account's entries (0x0B4B, 0), or answers 1 when it
// had none.
class DemoServiceGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;
    using Clock = std::function<uint32_t()>;  // milliseconds

    DemoServiceGame(testkit::LoginTestServer& server, DemoMileage mileage, std::vector<DemoChatAnswer> answers,
                    Clock nowMs, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The entries kept for each account id.
    const std::map<uint32_t, std::vector<DemoLimitedEntry>>& LimitedEntries() const { return m_entries; }

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    void OnChat(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void OnSearch(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void OnAddEntry(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void OnDeleteEntries(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);

    testkit::LoginTestServer& m_server;
    DemoMileage m_mileage;
    std::vector<DemoChatAnswer> m_answers;
    Clock m_nowMs;
    LogLine m_log;
    std::map<uint32_t, uint32_t> m_firstEntryMs;  // by account id
    std::map<uint32_t, std::vector<DemoLimitedEntry>> m_entries;
    std::set<uint32_t> m_foundAccounts;  // the ids searches answered
};

}  // namespace demo_server
