/*
 * Counts the days each character attended and hands out the reward that belongs to the next one.
 * Opening the window only reports the count, while an attendance request checks it, raises it,
 * gives the item and answers. Both paths judge "today" by comparing the stored day number with the
 * server's clock. The count doubles as the index of the next reward, so a missed day neither skips
 * a reward nor starts the event over.
 */
#include "server/DemoAttendanceGame.h"

#include <optional>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "server/DemoItemGame.h"

namespace demo_server {

namespace {

constexpr uint16_t kOpenWindowRequest = 0x0A68;
constexpr uint8_t kOpenAttendance = 5;
constexpr uint16_t kOpenUIByKind = 0x0AE2;
constexpr uint8_t kAttendanceWindowKind = 7;
constexpr uint16_t kAttendanceRequest = 0x0AEF;
constexpr uint16_t kAttendanceAnswer = 0x0AF0;
constexpr uint32_t kAttended = 0;
constexpr uint32_t kRefused = 1;

constexpr uint32_t kSecondsPerDay = 86400;

// Used for both outcomes. A refusal carries the unchanged count, an accepted request the count
// after the raise.
std::vector<uint8_t> AnswerPacket(uint32_t result, int32_t days) {
    platform::ByteWriter writer;
    writer.U16(kAttendanceAnswer);
    writer.U32(result);
    writer.U32(static_cast<uint32_t>(days));
    return std::move(writer.Bytes());
}

}  // namespace

// The order is the order of the days, and the length of the list is the length of the event.
const std::vector<DemoAttendanceReward>& DemoAttendanceRewards() {
    static const std::vector<DemoAttendanceReward> rewards = {
        {sample_world::kRedTonicId, 1}, {sample_world::kAppleId, 2}, {sample_world::kRedTonicId, 2},
        {sample_world::kAppleId, 3},    {sample_world::kRedTonicId, 3},
    };
    return rewards;
}

DemoAttendanceGame::DemoAttendanceGame(testkit::LoginTestServer& server, DemoItemGame& items,
                                       std::vector<DemoAttendanceReward> rewards, UnixTime unixTime, LogLine log)
    : m_server(server),
      m_items(items),
      m_rewards(std::move(rewards)),
      m_unixTime(std::move(unixTime)),
      m_log(std::move(log)) {}

void DemoAttendanceGame::OnMapLoaded(uint32_t /*accountId*/, const Reply& /*reply*/) {}

void DemoAttendanceGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    if (!id || (*id != kOpenWindowRequest && *id != kAttendanceRequest)) return;
    // Looked up only after the id check, so packets meant for other games cost no player search.
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    if (*id == kAttendanceRequest) return Attend(*player, reply);
    const std::optional<uint8_t> kind = reader.U8();
    // A packet too short to hold the kind leaves the optional empty, which compares unequal, so it
    // is ignored.
    if (kind == kOpenAttendance) OpenWindow(*player, reply);
}

// Uses find, so asking about an unknown character adds no entry and the method can stay const.
int32_t DemoAttendanceGame::AttendedDays(const std::string& characterName) const {
    const auto held = m_attendance.find(characterName);
    return held == m_attendance.end() ? 0 : held->second.days;
}

uint32_t DemoAttendanceGame::Today() const { return m_unixTime() / kSecondsPerDay; }

void DemoAttendanceGame::OpenWindow(const MapPlayer& player, const Reply& reply) {
    const Attendance& attendance = m_attendance[player.characterName];
    // The test for days tells "never attended" apart from a real attendance on day 0, since
    // lastDay starts at 0 as well.
    const bool attendedToday = attendance.days > 0 && attendance.lastDay == Today();
    platform::ByteWriter writer;
    writer.U16(kOpenUIByKind);
    writer.U8(kAttendanceWindowKind);
    // Packs two facts into one number: three attended days give 30 while today is still open and
    // 31 once today is attended.
    writer.U32(static_cast<uint32_t>(attendance.days * 10 + (attendedToday ? 1 : 0)));
    reply(writer.Bytes());
}

void DemoAttendanceGame::Attend(const MapPlayer& player, const Reply& reply) {
    Attendance& attendance = m_attendance[player.characterName];
    const bool attendedToday = attendance.days > 0 && attendance.lastDay == Today();
    // The second test also protects the index below. With five rewards, a character with five days
    // is refused from then on, whatever the date.
    if (attendedToday || attendance.days >= static_cast<int32_t>(m_rewards.size())) {
        reply(AnswerPacket(kRefused, attendance.days));
        m_log(player.characterName + " is refused attendance after " + std::to_string(attendance.days) + " day(s)");
        return;
    }
    // Must be read before the count is raised: with 0 days attended, index 0 is the reward of the
    // first day.
    const DemoAttendanceReward& reward = m_rewards[static_cast<size_t>(attendance.days)];
    // Count and day are stored before the item is given, so a second request on the same day is
    // refused.
    attendance.days += 1;
    attendance.lastDay = Today();
    m_items.Give(player.accountId, reward.itemId, reward.count, reply);
    // Sent after Give has had the same reply, and carries the raised count: the first attendance
    // answers with 1.
    reply(AnswerPacket(kAttended, attendance.days));
    m_log(player.characterName + " attends day " + std::to_string(attendance.days) + " and receives " +
          std::to_string(reward.count) + " x item " + std::to_string(reward.itemId));
}

}  // namespace demo_server
