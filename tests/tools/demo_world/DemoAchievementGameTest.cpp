// The first hunt of the day over real loopback sockets: a map entry lists
// the achievement, the first kill of a day completes it, and its reward can
// be asked for once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DemoTwoPlayers.h"
#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoAchievementGame.h"
#include "server/DemoCombatGame.h"

namespace {

constexpr uint32_t kFirstHuntId = 1001;
constexpr uint32_t kAchievementTrainingSlimeId = 120005;
// 10:13:20 UTC on a day; the next day starts 49 600 s later.
constexpr uint32_t kMorning = 1'781'000'000;
constexpr uint32_t kNextDay = kMorning + 86400;

DemoBytes RewardRequest(uint32_t achievementId) {
    platform::ByteWriter writer;
    writer.U16(0x0A25);
    writer.U32(achievementId);
    return std::move(writer.Bytes());
}

DemoBytes AttackRequest(uint32_t targetId) {
    platform::ByteWriter writer;
    writer.U16(0x0437);
    writer.U32(targetId);
    writer.U8(0);
    return std::move(writer.Bytes());
}

// The 50-byte record at `offset`: id, completed, the first counter, the
// completion time and the reward flag; the other nine counters must be 0.
struct Record {
    uint32_t id;
    uint8_t completed;
    uint32_t counter;
    uint32_t time;
    uint8_t rewarded;
    bool operator==(const Record&) const = default;
};
Record ReadRecord(const DemoBytes& packet, size_t offset) {
    for (size_t counter = 1; counter < 10; ++counter) EXPECT_EQ(DemoPacketU32(packet, offset + 5 + counter * 4), 0u);
    return {DemoPacketU32(packet, offset), packet.at(offset + 4), DemoPacketU32(packet, offset + 5),
            DemoPacketU32(packet, offset + 45), packet.at(offset + 49)};
}

// The 14-byte summary at `offset`: points, badge, points and all points.
std::vector<uint32_t> ReadSummary(const DemoBytes& packet, size_t offset) {
    return {DemoPacketU32(packet, offset), DemoPacketU16(packet, offset + 4), DemoPacketU32(packet, offset + 6),
            DemoPacketU32(packet, offset + 10)};
}

class DemoAchievementGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_combat);
        m_server.AddMapGame(&m_achievements);
        // As the demo server wires them.
        m_combat.AddKillListener([this](uint32_t accountId, const demo_server::DemoMonster& /*monster*/) {
            m_achievements.OnMonsterKilled(accountId);
        });
        EnterBoth();
    }

    // Alder walks beside the training slime and swings at it three times,
    // a second apart: it dies. What Alder gets meanwhile.
    std::vector<DemoBytes> AlderKillsTheTrainingSlime() {
        m_server.SetServerTick(m_now);
        m_alder.Walk(sample_world::kTrainingCellX + 1, sample_world::kTrainingCellY);
        std::vector<DemoBytes> seen = Pending(m_alder);
        for (int swing = 0; swing < 3; ++swing) {
            m_now += 1000;
            const std::vector<DemoBytes> answers = Answers(m_alder, AttackRequest(kAchievementTrainingSlimeId));
            seen.insert(seen.end(), answers.begin(), answers.end());
        }
        return seen;
    }

    // The list a map entry of `account` brings.
    DemoBytes ListFor(uint32_t account) {
        std::vector<DemoBytes> listed;
        m_achievements.OnMapLoaded(account, [&listed](const DemoBytes& packet) { listed.push_back(packet); });
        EXPECT_EQ(listed.size(), 1u);
        return listed.empty() ? DemoBytes{} : listed[0];
    }

    // The answer (result, achievement id) among `packets`.
    static std::vector<std::pair<int, uint32_t>> RewardAnswers(const std::vector<DemoBytes>& packets) {
        std::vector<std::pair<int, uint32_t>> answers;
        for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0A26)) {
            EXPECT_EQ(packet.size(), 7u);
            answers.emplace_back(packet.at(2), DemoPacketU32(packet, 3));
        }
        return answers;
    }

    bool Logged(const std::string& line) const { return std::find(m_log.begin(), m_log.end(), line) != m_log.end(); }

    uint32_t m_now = 50000;
    uint32_t m_unixNow = kMorning;
    demo_server::DemoCombatGame m_combat{m_server, m_players, m_items, demo_server::DemoMonsters(),
                                         [this] { return m_now; }, Logger()};
    demo_server::DemoAchievementGame m_achievements{m_server, m_items, demo_server::DemoAchievements(),
                                                    [this] { return m_unixNow; }, Logger()};
};

// 0x0A23: its length (22 + 50), one record, the summary with none of the 10
// points earned, and the achievement not completed.
TEST_F(DemoAchievementGameTest, AMapEntryListsTheFirstHuntNotYetDone) {
    const DemoBytes list = ListFor(kDemoAlderAccount);
    ASSERT_EQ(list.size(), 72u);
    EXPECT_EQ(DemoPacketU16(list, 0), 0x0A23);
    EXPECT_EQ(DemoPacketU16(list, 2), 72u);
    EXPECT_EQ(DemoPacketU32(list, 4), 1u);
    EXPECT_EQ(ReadSummary(list, 8), (std::vector<uint32_t>{0, 1, 0, 10}));
    EXPECT_EQ(ReadRecord(list, 22), (Record{kFirstHuntId, 0, 0, 0, 0}));
}

// The kill through the fight completes the achievement (0x0A24: the summary
// with the 10 points, then the record stamped with the time); later kills
// that day do nothing, the first kill of the next day completes it anew.
TEST_F(DemoAchievementGameTest, TheFirstKillOfTheDayCompletesTheAchievement) {
    const std::vector<DemoBytes> updates = DemoPacketsWith(AlderKillsTheTrainingSlime(), 0x0A24);
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_EQ(updates[0].size(), 66u);
    EXPECT_EQ(ReadSummary(updates[0], 2), (std::vector<uint32_t>{10, 1, 10, 10}));
    EXPECT_EQ(ReadRecord(updates[0], 16), (Record{kFirstHuntId, 1, 1, kMorning, 0}));
    EXPECT_TRUE(Logged("Alder completes the achievement 1001"));
    EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x0A24).empty());

    m_unixNow = kMorning + 3600;
    m_achievements.OnMonsterKilled(kDemoAlderAccount);
    EXPECT_TRUE(DemoPacketsWith(Pending(m_alder), 0x0A24).empty());
    EXPECT_EQ(ReadRecord(ListFor(kDemoAlderAccount), 22), (Record{kFirstHuntId, 1, 1, kMorning, 0}));

    // The next day the list shows it open again until a kill.
    m_unixNow = kNextDay;
    EXPECT_EQ(ReadRecord(ListFor(kDemoAlderAccount), 22), (Record{kFirstHuntId, 0, 0, 0, 0}));
    m_achievements.OnMonsterKilled(kDemoAlderAccount);
    const std::vector<DemoBytes> again = DemoPacketsWith(Pending(m_alder), 0x0A24);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(ReadRecord(again[0], 16), (Record{kFirstHuntId, 1, 1, kNextDay, 0}));
}

// A reward is granted once for an achievement done today: the red tonic
// comes into the bag; before completion, twice, for an unknown id or for
// another player it is refused.
TEST_F(DemoAchievementGameTest, TheRewardIsGrantedOnceForADoneAchievement) {
    const int32_t tonics = CountOf(kDemoAlderAccount, sample_world::kRedTonicId);
    EXPECT_EQ(RewardAnswers(Answers(m_alder, RewardRequest(kFirstHuntId))),
              (std::vector<std::pair<int, uint32_t>>{{1, kFirstHuntId}}));
    m_achievements.OnMonsterKilled(kDemoAlderAccount);
    Pending(m_alder);

    const std::vector<DemoBytes> granted = Answers(m_alder, RewardRequest(kFirstHuntId));
    EXPECT_EQ(RewardAnswers(granted), (std::vector<std::pair<int, uint32_t>>{{0, kFirstHuntId}}));
    EXPECT_FALSE(DemoPacketsWith(granted, 0x0A37).empty());
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), tonics + 1);
    EXPECT_TRUE(Logged("Alder receives the reward of the achievement 1001: 1 x item 501"));
    EXPECT_EQ(ReadRecord(ListFor(kDemoAlderAccount), 22), (Record{kFirstHuntId, 1, 1, kMorning, 1}));

    for (const auto& [client, id] : {std::pair{&m_alder, kFirstHuntId}, std::pair{&m_alder, 77u},
                                     std::pair{&m_corwin, kFirstHuntId}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(RewardAnswers(Answers(*client, RewardRequest(id))),
                  (std::vector<std::pair<int, uint32_t>>{{1, id}}));
    }
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), tonics + 1);
}

}  // namespace
