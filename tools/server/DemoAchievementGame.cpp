/*
 * Tracks per character which achievements were completed on the current day and turns that state
 * into list, update and reward packets. All entry points look up the map player first and key the
 * state by character name, so it carries over from one map entry to the next. A kill stamps the
 * completion time, and the list, the summary and the reward check later compare that stamp with
 * the clock. Nothing is reset at midnight: an old stamp stops counting once the day number moves
 * on, and the next kill overwrites it.
 */
#include "server/DemoAchievementGame.h"

#include <optional>
#include <utility>

#include "sample_data/SampleItems.h"
#include "server/DemoItemGame.h"

namespace demo_server {

namespace {

constexpr uint16_t kAchievementList = 0x0A23;
constexpr uint16_t kAchievementUpdate = 0x0A24;
constexpr uint16_t kRewardRequest = 0x0A25;
constexpr uint16_t kRewardAnswer = 0x0A26;

// Dividing seconds since 1970 by this gives a day number that changes at 00:00 UTC.
constexpr uint32_t kSecondsPerDay = 86400;
// The record has a fixed number of counter slots; only the first is used, and WriteRecord fills
// the rest with zeros.
constexpr size_t kCounters = 10;
constexpr uint16_t kBadge = 1;
constexpr uint8_t kRewardGranted = 0;
constexpr uint8_t kRewardRefused = 1;

}  // namespace

const std::vector<DemoAchievement>& DemoAchievements() {
    static const std::vector<DemoAchievement> achievements = {
        {1001, 10, sample_world::kRedTonicId, 1},
    };
    return achievements;
}

DemoAchievementGame::DemoAchievementGame(testkit::LoginTestServer& server, DemoItemGame& items,
                                         std::vector<DemoAchievement> achievements, UnixTime unixTime,
                                         LogLine log)
    : m_server(server),
      m_items(items),
      m_achievements(std::move(achievements)),
      m_unixTime(std::move(unixTime)),
      m_log(std::move(log)) {}

// Compares day numbers, not elapsed time: a completion at second 86399 (day 0) no longer counts at
// second 86400 (day 1), one second later. The test for 0 keeps a default Progress from counting as
// completed on day 0.
bool DemoAchievementGame::CompletedToday(const Progress& progress) const {
    return progress.completedAt != 0 && progress.completedAt / kSecondsPerDay == m_unixTime() / kSecondsPerDay;
}

// Id, completed flag, ten counters (the one condition counts the day's
// kill), completion time and reward flag. An achievement of an earlier day
// reads as not completed.
void DemoAchievementGame::WriteRecord(platform::ByteWriter& writer, const DemoAchievement& achievement,
                                      const Progress& progress) const {
    // Each field below depends on this one value, so a stale time or reward flag from an earlier
    // day does not reach the client.
    const bool completed = CompletedToday(progress);
    writer.U32(static_cast<uint32_t>(achievement.id));
    writer.U8(completed ? 1 : 0);
    writer.U32(completed ? 1 : 0);
    // Nine unused counters of 4 bytes, 36 in all, bring the record to 4 + 1 + 4 + 36 + 4 + 1 = 50
    // bytes.
    writer.Zeros((kCounters - 1) * 4);
    writer.U32(completed ? progress.completedAt : 0);
    writer.U8(completed && progress.rewarded ? 1 : 0);
}

// Sums the points on every call instead of keeping a running total, so the earned points drop back
// to 0 by themselves on a new day. The lookup uses find and so adds no entries for achievements
// the character has not touched.
void DemoAchievementGame::WriteSummary(platform::ByteWriter& writer, const Progresses& progresses) const {
    int32_t earned = 0;
    int32_t total = 0;
    for (const DemoAchievement& achievement : m_achievements) {
        total += achievement.points;
        const auto held = progresses.find(achievement.id);
        if (held != progresses.end() && CompletedToday(held->second)) earned += achievement.points;
    }
    writer.U32(static_cast<uint32_t>(earned));
    writer.U16(kBadge);
    writer.U32(static_cast<uint32_t>(earned));
    writer.U32(static_cast<uint32_t>(total));
}

void DemoAchievementGame::OnMapLoaded(uint32_t accountId, const Reply& reply) {
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    // Creates an empty entry for a character seen for the first time, which then reads as nothing
    // completed.
    const Progresses& progresses = m_progress[player->characterName];
    platform::ByteWriter writer;
    writer.U16(kAchievementList);
    // Placeholder for the packet length, which is patched in at offset 2 once all records are
    // written. With one achievement it becomes 8 + 14 + 50 = 72.
    writer.U16(0);
    writer.U32(static_cast<uint32_t>(m_achievements.size()));
    WriteSummary(writer, progresses);
    for (const DemoAchievement& achievement : m_achievements) {
        const auto held = progresses.find(achievement.id);
        WriteRecord(writer, achievement, held != progresses.end() ? held->second : Progress());
    }
    writer.PatchU16(2, static_cast<uint16_t>(writer.Size()));
    reply(writer.Bytes());
}

void DemoAchievementGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    if (!id || *id != kRewardRequest) return;
    const std::optional<uint32_t> achievementId = reader.U32();
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!achievementId || !player) return;
    OnRewardRequest(*player, static_cast<int32_t>(*achievementId), reply);
}

void DemoAchievementGame::OnRewardRequest(const MapPlayer& player, int32_t achievementId, const Reply& reply) {
    platform::ByteWriter answer;
    answer.U16(kRewardAnswer);
    Progresses& progresses = m_progress[player.characterName];
    // Looked up with find, so that a request for an unknown id leaves no entry behind.
    const auto held = progresses.find(achievementId);
    const DemoAchievement* achievement = nullptr;
    for (const DemoAchievement& known : m_achievements) {
        if (known.id == achievementId) achievement = &known;
    }
    // The order matters: held is compared with end() before it is dereferenced. Past this test
    // both the achievement and the progress entry exist.
    if (achievement == nullptr || held == progresses.end() || !CompletedToday(held->second) ||
        held->second.rewarded) {
        answer.U8(kRewardRefused);
        answer.U32(static_cast<uint32_t>(achievementId));
        reply(answer.Bytes());
        m_log(player.characterName + " is refused the reward of the achievement " + std::to_string(achievementId));
        return;
    }
    // Marked as taken before the item is given, so a repeated request on the same day is refused.
    // The next completion clears the flag again.
    held->second.rewarded = true;
    // Give gets the same reply, so whatever it sends through it goes out before the granted
    // answer.
    m_items.Give(player.accountId, achievement->rewardItemId, achievement->rewardCount, reply);
    answer.U8(kRewardGranted);
    answer.U32(static_cast<uint32_t>(achievementId));
    reply(answer.Bytes());
    m_log(player.characterName + " receives the reward of the achievement " + std::to_string(achievementId) +
          ": " + std::to_string(achievement->rewardCount) + " x item " + std::to_string(achievement->rewardItemId));
}

void DemoAchievementGame::OnMonsterKilled(uint32_t accountId) {
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    Progresses& progresses = m_progress[player->characterName];
    for (const DemoAchievement& achievement : m_achievements) {
        Progress& progress = progresses[achievement.id];
        // Only the first kill of a day gets past this line; later kills send nothing for this
        // achievement.
        if (CompletedToday(progress)) continue;
        // Must come before WriteSummary, which reads the same map: the points just earned are then
        // part of the summary. It also clears the reward flag of an earlier day, which makes the
        // reward available again.
        progress = {m_unixTime(), false};
        platform::ByteWriter writer;
        writer.U16(kAchievementUpdate);
        WriteSummary(writer, progresses);
        WriteRecord(writer, achievement, progress);
        // A kill is no request and has no reply to use, so the update goes out through the server.
        // One packet is sent per achievement completed.
        m_server.SendToMapPlayer(accountId, writer.Bytes());
        m_log(player->characterName + " completes the achievement " + std::to_string(achievement.id));
    }
}

}  // namespace demo_server
