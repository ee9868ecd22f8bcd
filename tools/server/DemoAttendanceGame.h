#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;

// The reward of one day of the attendance event.
struct DemoAttendanceReward {
    int32_t itemId = 0;
    int32_t count = 0;
};

// The demo world's attendance event: five days, as the sample folder's
// attendance script lists them.
const std::vector<DemoAttendanceReward>& DemoAttendanceRewards();

// The attendance of each character while the server runs, one day (a UTC
// calendar day of the server's clock) at a time. The menu's attendance
// button (0x0A68, 5) opens the attendance window with the character's state
// (0x0AE2, 7: attended days x 10, plus 1 when today is attended). The
// attendance request (0x0AEF) attends today: the day's reward goes into the
// bag and the answer carries the attended days (0x0AF0, 0); a second
// request on the same day, or one after the last day, is refused (0x0AF0, 1).
class DemoAttendanceGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;
    // Seconds since 1970 (UTC).
    using UnixTime = std::function<uint32_t()>;

    DemoAttendanceGame(testkit::LoginTestServer& server, DemoItemGame& items,
                       std::vector<DemoAttendanceReward> rewards, UnixTime unixTime, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The days a character attended; 0 for one that never did.
    int32_t AttendedDays(const std::string& characterName) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    struct Attendance {
        int32_t days = 0;
        uint32_t lastDay = 0;  // the day number of the last attendance
    };

    uint32_t Today() const;
    void OpenWindow(const MapPlayer& player, const Reply& reply);
    void Attend(const MapPlayer& player, const Reply& reply);

    testkit::LoginTestServer& m_server;
    DemoItemGame& m_items;
    std::vector<DemoAttendanceReward> m_rewards;
    UnixTime m_unixTime;
    LogLine m_log;
    // By character name.
    std::map<std::string, Attendance> m_attendance;
};

}  // namespace demo_server
