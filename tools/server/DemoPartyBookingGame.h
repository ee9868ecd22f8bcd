#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// The party bookings of the demo world: a player offers one (0x0802: level,
// map code, six wanted jobs) and is told the result (0x0803: 0 booked, 1
// for a second booking or a level below 1); the other players on the map
// hear of it (0x0809). A search (0x0804: level, map code and job, each "any"
// at 0 or below, the index to go on after and the page size) answers with
// the matching bookings in index order (0x0805, the more flag set while
// further ones match). The owner changes the wanted jobs (0x0808, heard as
// 0x080A) or withdraws the booking (0x0806: 0x0807 with 0, or 2 without a
// booking; the others hear 0x080B). A booking whose owner left the server
// is withdrawn at the next tick. Requests of the wrong length are logged and
// dropped.
class DemoPartyBookingGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    static constexpr size_t kPageLimit = 10;
    // A booking of level L is found by searches for L - 15 to L.
    static constexpr int32_t kLevelSpan = 15;

    // `unixTime` gives the registration time (seconds since 1970).
    DemoPartyBookingGame(testkit::LoginTestServer& server, std::function<uint32_t()> unixTime, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;
    // Withdraws the bookings of players who left.
    void Tick();

    size_t BookingCount() const { return m_bookings.size(); }

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;
    using Jobs = std::array<int16_t, 6>;

    struct Booking {
        int32_t index = 0;
        uint32_t ownerId = 0;
        std::string ownerName;
        std::string mapName;
        uint32_t time = 0;
        int16_t level = 0;
        uint16_t mapCode = 0;
        Jobs jobs{};
    };

    void Register(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void Search(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void Withdraw(const MapPlayer& player, const Reply& reply);
    void ChangeJobs(const MapPlayer& player, const std::vector<uint8_t>& packet);
    // Sends `packet` to every player on the booking's map but its owner.
    void TellOthers(const Booking& booking, const std::vector<uint8_t>& packet);
    void Remove(std::map<int32_t, Booking>::iterator booking, const std::string& why);
    std::map<int32_t, Booking>::iterator FindByOwner(uint32_t ownerId);

    testkit::LoginTestServer& m_server;
    std::function<uint32_t()> m_unixTime;
    LogLine m_log;
    std::map<int32_t, Booking> m_bookings;  // by index
    int32_t m_nextIndex = 1;
};

}  // namespace demo_server
