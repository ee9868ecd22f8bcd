#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// How often the server broadcasts a notice to every player on the map.
constexpr uint32_t kBroadcastPeriodMs = 60000;

// The chat of the demo map: a public line goes back to its speaker and to
// every other player on the map, a whisper to the player it names (its
// sender hears whether it arrived), an
// emotion to everyone on the map, and a notice is broadcast once a minute. What it delivers is logged without the
// words said.
class DemoChatRelay : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string& line)>;

    // Not owned: the server whose map players it reaches.
    DemoChatRelay(testkit::LoginTestServer& server, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // Called with the server clock: broadcasts the next notice when a period
    // has passed since the last one (or since the first call).
    void Tick(uint32_t nowMs);

private:
    void RelayPublicChat(const testkit::LoginTestServer::MapPlayer& speaker, const std::vector<uint8_t>& packet,
                         const Reply& reply);
    void RelayWhisper(const testkit::LoginTestServer::MapPlayer& sender, const std::vector<uint8_t>& packet,
                      const Reply& reply);
    void ShowEmotion(const testkit::LoginTestServer::MapPlayer& maker, uint8_t emotion);
    std::optional<testkit::LoginTestServer::MapPlayer> FindPlayer(uint32_t accountId) const;

    testkit::LoginTestServer& m_server;
    LogLine m_log;
    std::optional<uint32_t> m_lastBroadcastMs;
    size_t m_nextNotice = 0;
};

}  // namespace demo_server
