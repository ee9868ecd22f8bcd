// The hunter's slime hunt over real loopback sockets: talking to the hunter
// gives the quest, the slimes its holder kills raise the count up to three,
// and talking to him with the count reached completes the quest with a red
// tonic; a map entry lists the quests a character holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DemoTwoPlayers.h"
#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoCombatGame.h"
#include "server/DemoQuestGame.h"

namespace {

constexpr uint32_t kHunterId = 110003;
constexpr uint32_t kSlimeHuntId = 7001;
constexpr uint32_t kQuestTrainingSlimeId = 120005;

DemoBytes ContactRequest(uint32_t npcId) {
    platform::ByteWriter writer;
    writer.U16(0x0090);
    writer.U32(npcId);
    writer.U8(1);
    return std::move(writer.Bytes());
}

DemoBytes SwingRequest(uint32_t targetId) {
    platform::ByteWriter writer;
    writer.U16(0x0437);
    writer.U32(targetId);
    writer.U8(0);
    return std::move(writer.Bytes());
}

// The texts of the dialog packets (0x00B4) among `packets`, each checked for
// its length word and the hunter's id.
std::vector<std::string> HunterTexts(const std::vector<DemoBytes>& packets) {
    std::vector<std::string> texts;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x00B4)) {
        EXPECT_EQ(DemoPacketU16(packet, 2), packet.size());
        EXPECT_EQ(DemoPacketU32(packet, 4), kHunterId);
        texts.emplace_back(packet.begin() + 8, packet.end());
    }
    return texts;
}

// The (required, current) counts of the short hunt progress packets
// (0x09FA) among `packets`, each checked for its layout: length, quest id
// 7001 and objective 1.
std::vector<std::pair<int, int>> HuntCounts(const std::vector<DemoBytes>& packets) {
    std::vector<std::pair<int, int>> counts;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x09FA)) {
        EXPECT_EQ(packet.size(), 18u);
        EXPECT_EQ(DemoPacketU16(packet, 2), 18u);
        EXPECT_EQ(DemoPacketU32(packet, 6), kSlimeHuntId);
        EXPECT_EQ(DemoPacketU32(packet, 10), 1u);
        counts.emplace_back(DemoPacketU16(packet, 14), DemoPacketU16(packet, 16));
    }
    return counts;
}

class DemoQuestGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_combat);
        m_server.AddMapGame(&m_quests);
        // As the demo server wires them.
        m_combat.AddKillListener([this](uint32_t accountId, const demo_server::DemoMonster& monster) {
            m_quests.OnMonsterKilled(accountId, monster.kind->job);
        });
        EnterBoth();
    }

    std::vector<DemoBytes> AlderTalksToTheHunter() { return Answers(m_alder, ContactRequest(kHunterId)); }

    // Alder walks beside the training slime and swings at it three times,
    // a second apart: it dies. What Alder gets meanwhile.
    std::vector<DemoBytes> AlderKillsTheTrainingSlime() {
        m_server.SetServerTick(m_now);
        m_alder.Walk(sample_world::kTrainingCellX + 1, sample_world::kTrainingCellY);
        std::vector<DemoBytes> seen = Pending(m_alder);
        for (int swing = 0; swing < 3; ++swing) {
            m_now += 1000;
            const std::vector<DemoBytes> answers = Answers(m_alder, SwingRequest(kQuestTrainingSlimeId));
            seen.insert(seen.end(), answers.begin(), answers.end());
        }
        return seen;
    }

    uint32_t m_now = 50000;
    demo_server::DemoCombatGame m_combat{m_server, m_players, m_items, demo_server::DemoMonsters(),
                                         [this] { return m_now; }, Logger()};
    demo_server::DemoQuestGame m_quests{m_server, m_items, demo_server::DemoHuntQuests(), Logger()};
};

TEST_F(DemoQuestGameTest, TheHunterStandsSouthOfTheSpawnPoint) {
    const testkit::LoginTestServer::WorldActor* hunter = m_server.FindWorldActor(kHunterId);
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(hunter->name, "Hunter");
    EXPECT_EQ(hunter->x, sample_world::kSpawnCellX - 1);
    EXPECT_EQ(hunter->y, sample_world::kSpawnCellY - 4);
    EXPECT_EQ(hunter->mapName, sample_world::kMapName);
}

// The quest-added packet: 17 bytes of head (quest 7001, active, no end time,
// one objective) and three 42-byte objective slots, the first the slime hunt
// without level bounds, the others zeros; then the count: 0 of 3.
TEST_F(DemoQuestGameTest, TalkingToTheHunterGivesTheSlimeHuntWithItsCountAtZero) {
    const std::vector<DemoBytes> answers = AlderTalksToTheHunter();
    EXPECT_EQ(DemoPacketIds(answers), (std::vector<uint16_t>{0x00B4, 0x00B4, 0x00B6, 0x09F9, 0x09FA}));
    EXPECT_EQ(HunterTexts(answers),
              (std::vector<std::string>{"[Hunter]", "Slimes are eating my crops. Slay 3 of them for me!"}));
    const std::vector<DemoBytes> added = DemoPacketsWith(answers, 0x09F9);
    ASSERT_EQ(added.size(), 1u);
    const DemoBytes& add = added[0];
    ASSERT_EQ(add.size(), 17u + 3 * 42);
    EXPECT_EQ(DemoPacketU32(add, 2), kSlimeHuntId);
    EXPECT_EQ(add[6], 1);
    EXPECT_EQ(DemoPacketU32(add, 11), 0u);
    EXPECT_EQ(DemoPacketU16(add, 15), 1u);
    EXPECT_EQ(DemoPacketU32(add, 17), 1u);
    EXPECT_EQ(DemoPacketU32(add, 21), 0u);
    EXPECT_EQ(DemoPacketU32(add, 25), static_cast<uint32_t>(sample_world::kMonsterJob));
    EXPECT_EQ(DemoPacketU16(add, 29), 0u);
    EXPECT_EQ(DemoPacketU16(add, 31), 0u);
    EXPECT_EQ(DemoPacketU16(add, 33), 0u);
    EXPECT_EQ(DemoPacketText(add, 35, 24), "Slime");
    EXPECT_EQ(std::vector<uint8_t>(add.begin() + 59, add.end()), std::vector<uint8_t>(84, 0));
    EXPECT_EQ(HuntCounts(answers), (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_EQ(m_quests.HuntCount("Alder", kSlimeHuntId), 0);
    EXPECT_EQ(m_quests.HuntCount("Corwin", kSlimeHuntId), std::nullopt);
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "Alder takes the quest 7001 from Hunter"), m_log.end());
}

// A kill through the fight counts; the count stops at three, and other
// monsters and other players' kills do not count.
TEST_F(DemoQuestGameTest, EachSlimeTheHolderKillsRaisesTheCountUpToThree) {
    AlderTalksToTheHunter();
    EXPECT_EQ(HuntCounts(AlderKillsTheTrainingSlime()), (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(m_quests.HuntCount("Alder", kSlimeHuntId), 1);

    m_quests.OnMonsterKilled(kDemoAlderAccount, static_cast<int16_t>(sample_world::kMonsterJob + 1));
    m_quests.OnMonsterKilled(kDemoCorwinAccount, sample_world::kMonsterJob);
    EXPECT_TRUE(HuntCounts(Pending(m_alder)).empty());
    EXPECT_TRUE(HuntCounts(Pending(m_corwin)).empty());
    EXPECT_EQ(m_quests.HuntCount("Corwin", kSlimeHuntId), std::nullopt);

    for (int kill = 0; kill < 3; ++kill) m_quests.OnMonsterKilled(kDemoAlderAccount, sample_world::kMonsterJob);
    EXPECT_EQ(HuntCounts(Pending(m_alder)), (std::vector<std::pair<int, int>>{{3, 2}, {3, 3}}));
    EXPECT_EQ(m_quests.HuntCount("Alder", kSlimeHuntId), 3);
}

TEST_F(DemoQuestGameTest, TheHunterTellsHowFarTheHuntIsAndPaysOnceItIsDone) {
    AlderTalksToTheHunter();
    m_quests.OnMonsterKilled(kDemoAlderAccount, sample_world::kMonsterJob);
    Pending(m_alder);
    const std::vector<DemoBytes> early = AlderTalksToTheHunter();
    EXPECT_EQ(DemoPacketIds(early), (std::vector<uint16_t>{0x00B4, 0x00B4, 0x00B6}));
    EXPECT_EQ(HunterTexts(early).at(1), "You have slain 1 of 3. Keep going!");

    m_quests.OnMonsterKilled(kDemoAlderAccount, sample_world::kMonsterJob);
    m_quests.OnMonsterKilled(kDemoAlderAccount, sample_world::kMonsterJob);
    Pending(m_alder);
    const int32_t apples = CountOf(kDemoAlderAccount, sample_world::kAppleId);
    m_log.clear();
    const std::vector<DemoBytes> done = AlderTalksToTheHunter();
    EXPECT_EQ(HunterTexts(done).at(1), "Well done! Take this for your trouble.");
    const std::vector<DemoBytes> deleted = DemoPacketsWith(done, 0x02B4);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].size(), 6u);
    EXPECT_EQ(DemoPacketU32(deleted[0], 2), kSlimeHuntId);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kAppleId), apples + 1);
    EXPECT_EQ(m_quests.HuntCount("Alder", kSlimeHuntId), std::nullopt);
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "Alder completes the quest 7001 and receives 1 x item 512"),
              m_log.end());

    // The hunt can be taken again, from zero.
    EXPECT_EQ(HuntCounts(AlderTalksToTheHunter()), (std::vector<std::pair<int, int>>{{3, 0}}));
}

// 0x09F8: its length, the number of quests, then per quest its id, the
// active byte, two times, one objective of 44 bytes with the count and the
// required count.
TEST_F(DemoQuestGameTest, AMapEntryListsTheQuestsTheCharacterHolds) {
    std::vector<DemoBytes> listed;
    const auto keep = [&listed](const DemoBytes& packet) { listed.push_back(packet); };
    m_quests.OnMapLoaded(kDemoAlderAccount, keep);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], (DemoBytes{0xF8, 0x09, 8, 0, 0, 0, 0, 0}));

    AlderTalksToTheHunter();
    m_quests.OnMonsterKilled(kDemoAlderAccount, sample_world::kMonsterJob);
    m_quests.OnMonsterKilled(kDemoAlderAccount, sample_world::kMonsterJob);
    listed.clear();
    m_quests.OnMapLoaded(kDemoAlderAccount, keep);
    ASSERT_EQ(listed.size(), 1u);
    const DemoBytes& list = listed[0];
    ASSERT_EQ(list.size(), 8u + 15 + 44);
    EXPECT_EQ(DemoPacketU16(list, 2), list.size());
    EXPECT_EQ(DemoPacketU32(list, 4), 1u);
    EXPECT_EQ(DemoPacketU32(list, 8), kSlimeHuntId);
    EXPECT_EQ(list[12], 1);
    EXPECT_EQ(DemoPacketU16(list, 21), 1u);
    EXPECT_EQ(DemoPacketU32(list, 23), 1u);
    EXPECT_EQ(DemoPacketU32(list, 31), static_cast<uint32_t>(sample_world::kMonsterJob));
    EXPECT_EQ(DemoPacketU16(list, 39), 2u);
    EXPECT_EQ(DemoPacketU16(list, 41), 3u);
    EXPECT_EQ(DemoPacketText(list, 43, 24), "Slime");
}

}  // namespace
