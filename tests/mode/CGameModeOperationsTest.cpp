#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "data/QuestInfoEntry.h"
#include "mode/CGameMode.h"
#include "packets/LoginPacketTestSupport.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIActorMarker.h"

namespace {

// A game mode that notes the messages 140 it sends itself.
class NameWaitGameMode : public CGameMode {
public:
    struct NameMessage {
        std::string name;
        intptr_t value = 0;
    };
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        if (message == kFirstUpperMessage) names.push_back({reinterpret_cast<const char*>(value1), value2});
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    std::vector<NameMessage> names;
};

class OperationsTest : public logintest::MessageTableTest {
protected:
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        GetClientState().m_aid = 0;
        MessageTableTest::TearDown();
    }
    CGameMode m_mode;
};

constexpr uint32_t kOperationsHiddenState = 1u << 1;
constexpr uint32_t kOperationsCloakedState = 1u << 2;
constexpr uint32_t kOperationsInvisibleState = 1u << 6;

TEST_F(OperationsTest, EmblemWindowIsMadeOnceAndToldItsActor) {
    CGameActor actor;
    actor.m_id = 5001;
    m_mode.MakeActorEmblemWnd(&actor, 77, 3);
    auto* emblem = dynamic_cast<UIEmblemWnd*>(actor.m_emblemWnd);
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->m_actorId, 5001);
    EXPECT_EQ(emblem->m_guildId, 77);
    EXPECT_EQ(m_mode.m_emblemWnds, std::vector<UIWindow*>{emblem});

    m_mode.MakeActorEmblemWnd(&actor, 78, 3);
    EXPECT_EQ(actor.m_emblemWnd, emblem);
    EXPECT_EQ(emblem->m_guildId, 77);
    EXPECT_EQ(m_mode.m_emblemWnds, std::vector<UIWindow*>{emblem});

    m_mode.ForgetEmblemWnd(emblem);
    EXPECT_TRUE(m_mode.m_emblemWnds.empty());
    m_mode.MakeActorEmblemWnd(nullptr, 1, 1);
    EXPECT_TRUE(m_mode.m_emblemWnds.empty());
}

TEST_F(OperationsTest, HiddenAndAdministratorActorsGetNoMarks) {
    for (const uint32_t state : {kOperationsHiddenState, kOperationsCloakedState, kOperationsInvisibleState}) {
        SCOPED_TRACE(state);
        CGameActor hidden;
        hidden.m_id = 5002;
        hidden.m_effectState = state;
        m_mode.MakeActorEmblemWnd(&hidden, 1, 1);
        m_mode.MakeActorWordWnd(&hidden);
        EXPECT_EQ(hidden.m_emblemWnd, nullptr);
        EXPECT_EQ(hidden.m_wordWnd, nullptr);
    }

    // An administrator sees the emblems of hidden actors, but never a word
    // window; an administrator's own actor shows neither.
    GetClientInfo().adminAids = {700, 5004};
    GetClientState().m_aid = 700;
    CGameActor hidden;
    hidden.m_id = 5002;
    hidden.m_effectState = kOperationsHiddenState;
    m_mode.MakeActorEmblemWnd(&hidden, 1, 1);
    m_mode.MakeActorWordWnd(&hidden);
    EXPECT_NE(hidden.m_emblemWnd, nullptr);
    EXPECT_EQ(hidden.m_wordWnd, nullptr);

    CGameActor administrator;
    administrator.m_id = 5004;
    m_mode.MakeActorEmblemWnd(&administrator, 1, 1);
    m_mode.MakeActorWordWnd(&administrator);
    EXPECT_EQ(administrator.m_emblemWnd, nullptr);
    EXPECT_EQ(administrator.m_wordWnd, nullptr);
    GetClientInfo().adminAids.clear();
}

TEST_F(OperationsTest, WordWindowIsMadeOnceAndToldItsActor) {
    CGameActor actor;
    actor.m_id = 5003;
    m_mode.MakeActorWordWnd(&actor);
    auto* word = dynamic_cast<UIWordDisplayWnd*>(actor.m_wordWnd);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->m_actorId, 5003);
    m_mode.MakeActorWordWnd(&actor);
    EXPECT_EQ(actor.m_wordWnd, word);
    m_mode.MakeActorWordWnd(nullptr);
}

TEST_F(OperationsTest, PendingNameRunsMessage140OnceWithTheKeptValue) {
    NameWaitGameMode mode;
    mode.m_pendingNameIds = {{10, 1}, {11, 0}};
    mode.ResolvePendingName(12, "Nobody");
    mode.ResolvePendingName(10, "Alda");
    mode.ResolvePendingName(10, "Alda");
    ASSERT_EQ(mode.names.size(), 1u);
    EXPECT_EQ(mode.names[0].name, "Alda");
    EXPECT_EQ(mode.names[0].value, 1);
    EXPECT_EQ(mode.m_pendingNameIds, (std::map<int32_t, intptr_t>{{11, 0}}));
}

TEST_F(OperationsTest, ListUpkeepRemovesOnlyTheNamedEntry) {
    m_mode.m_groundItemIds = {4, 9, 4, 7};
    m_mode.RemoveGroundItemId(4);
    m_mode.RemoveGroundItemId(100);
    EXPECT_EQ(m_mode.m_groundItemIds, (std::vector<int32_t>{9, 7}));

    m_mode.m_miniMapMarks[3] = {1, 2, 0, 0xFF00FF00, 0};
    m_mode.m_miniMapMarks[255] = {5, 6, 1, 0xFF0000FF, 0};
    m_mode.RemoveMiniMapMark(3);
    m_mode.RemoveMiniMapMark(511);  // not an 8-bit index: leaves 255 alone
    m_mode.RemoveMiniMapMark(-1);
    ASSERT_EQ(m_mode.m_miniMapMarks.count(255), 1u);
    EXPECT_EQ(m_mode.m_miniMapMarks.count(3), 0u);
}

TEST_F(OperationsTest, UserCountBandsFollowTheUnsigned16BitCount) {
    const std::pair<int32_t, const char*> rows[] = {
        {0, "m825"},     {1000, "m825"},  {1001, "m826"},  {3000, "m826"}, {6000, "m827"},
        {6001, "m828"},  {10000, "m828"}, {10001, "m829"}, {65535, "m829"},
        {65536, "m825"},  // 65536 is 0 as 16 bits
        {-1, "m829"},     // 0xFFFF
    };
    for (const auto& [count, text] : rows) EXPECT_EQ(CGameMode::UserCountBandText(count), text) << count;
}

TEST_F(OperationsTest, HuntLineShowsTheCountOrTheDoneText) {
    QuestInfoEntry entry;
    entry.huntCount = 2;
    std::strcpy(entry.hunts[0].monsterName, "Spore");
    entry.hunts[0].currentCount = 3;
    entry.hunts[0].requiredCount = 10;
    std::strcpy(entry.hunts[1].monsterName, "Willow");
    entry.hunts[1].currentCount = 5;
    entry.hunts[1].requiredCount = 5;
    std::strcpy(entry.hunts[2].monsterName, "Unused");
    const std::pair<int32_t, const char*> rows[] = {
        {0, "Spore [ 3 / 10 ]"}, {1, "Willow [ m2030 ]"}, {2, ""}, {-1, ""},
    };
    for (const auto& [index, line] : rows) EXPECT_EQ(CGameMode::MakeHuntLine(entry, index), line) << index;
}

}  // namespace
