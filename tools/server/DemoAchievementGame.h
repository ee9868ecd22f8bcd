#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;

// An achievement of the demo world: a character completes it with its first
// kill of a day, and may then ask once for its reward.
struct DemoAchievement {
    int32_t id = 0;
    int32_t points = 0;
    int32_t rewardItemId = 0;
    int32_t rewardCount = 0;
};

// The demo world's achievements: the first hunt of the day, which pays a
// red tonic.
const std::vector<DemoAchievement>& DemoAchievements();

// The achievements of each character while the server runs, day by day (a
// day is a UTC calendar day of the server's clock). A map entry lists them
// (0x0A23). The first monster a character kills on a day completes each
// achievement not yet completed that day (0x0A24). A reward request
// (0x0A25) for an achievement completed today whose reward was not taken
// puts the reward into the bag and is answered as granted (0x0A26, 0);
// any other is refused (0x0A26, 1). Each packet carries the summary: the
// points earned today, badge 1, and the points earned of all there are.
class DemoAchievementGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;
    // Seconds since 1970 (UTC).
    using UnixTime = std::function<uint32_t()>;

    DemoAchievementGame(testkit::LoginTestServer& server, DemoItemGame& items,
                        std::vector<DemoAchievement> achievements, UnixTime unixTime, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // A monster killed by the player of `accountId`.
    void OnMonsterKilled(uint32_t accountId);

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    // A character's state of one achievement.
    struct Progress {
        uint32_t completedAt = 0;  // seconds since 1970; 0: never
        bool rewarded = false;
    };
    using Progresses = std::map<int32_t, Progress>;

    bool CompletedToday(const Progress& progress) const;
    // The 50-byte record of an achievement and the 14-byte summary, as the
    // list and the update carry them.
    void WriteRecord(platform::ByteWriter& writer, const DemoAchievement& achievement,
                     const Progress& progress) const;
    void WriteSummary(platform::ByteWriter& writer, const Progresses& progresses) const;
    void OnRewardRequest(const MapPlayer& player, int32_t achievementId, const Reply& reply);

    testkit::LoginTestServer& m_server;
    DemoItemGame& m_items;
    std::vector<DemoAchievement> m_achievements;
    UnixTime m_unixTime;
    LogLine m_log;
    // By character name, then achievement id.
    std::map<std::string, Progresses> m_progress;
};

}  // namespace demo_server
