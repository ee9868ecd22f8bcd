#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "data/CAchievementMgr.h"
#include "data/CMapInfoMgr.h"
#include "data/CPrivateAirplaneMgr.h"
#include "data/CUserHotkeyMgr.h"
#include "platform/MemorySettingsStore.h"
#include "resource/CActRes.h"
#include "script/CLuaBridge.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/ScriptedRandom.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;
using testkit::ActionWriter;

TEST(CClientStateTest, OnlyTheFirstHeadgearValueMakesTheSpecialLayer) {
    const CClientState& state = GetClientState();
    EXPECT_TRUE(state.IsSpecialLayerId(0, 0, 331));
    EXPECT_TRUE(state.IsSpecialLayerId(5, 6, 1931));
    EXPECT_FALSE(state.IsSpecialLayerId(331, 1931, 0));
    EXPECT_FALSE(state.IsSpecialLayerId(0, 0, 332));
}

TEST(CClientStateTest, DoramJobsAreSmaller) {
    const CClientState& state = GetClientState();
    EXPECT_FALSE(state.IsDoramJob(4216));
    EXPECT_TRUE(state.IsDoramJob(4217));
    EXPECT_TRUE(state.IsDoramJob(4221));
    EXPECT_FALSE(state.IsDoramJob(4222));
}

TEST(CClientStateTest, SmallBodyJobsHaveTheirSpriteScales) {
    struct Case {
        int32_t job;
        float scale;
    };
    const Case cases[] = {
        {0, 1.0f},     {4192, 1.0f},  {4219, 1.0f},  // outside the small-body set (4219: a Doram job)
        {4220, 0.8f},                                // the Doram job of the set
        {4023, 0.75f}, {4029, 0.75f}, {4045, 0.75f}, {4191, 0.75f},
        {4030, 0.82f}, {4096, 0.82f}, {4238, 0.82f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GetJobSpriteScale(c.job), c.scale) << c.job;
}

// Action files whose action 0 has `motions` motions; motion j shows image j.
class CClientStateLayerMotionTest : public testkit::ClientFolderTest {
protected:
    void Load(CActRes& act, int32_t motions, float delay) {
        std::vector<ActionFileMotion> list;
        for (int32_t j = 0; j < motions; ++j) {
            ActionFileClip clip;
            clip.clip.spriteIndex = j;
            ActionFileMotion motion;
            motion.clips = {clip};
            list.push_back(motion);
        }
        const std::string name = "m" + std::to_string(m_files++) + ".act";
        WriteDataFile("sprite/" + name, ActionWriter(0x0205).Action(list).Delays({delay}).Bytes());
        ASSERT_TRUE(act.Load("sprite\\" + name));
    }

    int32_t m_files = 0;
};

TEST_F(CClientStateLayerMotionTest, FrameAdvancesWithTimeWithinTheHeadMotion) {
    CActRes head;
    CActRes layer;
    Load(head, 4, 4.0f);
    Load(layer, 12, 2.9f);  // three frames per head motion, delay 2 (truncated)
    const uint32_t start = m_clock.TimeGetTime();
    struct Step {
        double advanceMs;
        int32_t frame;
    };
    // Head motion 2: frames 6, 7, 8, one per 48 ms, then round again.
    const std::vector<Step> steps = {{0, 6}, {47, 6}, {1, 7}, {48, 8}, {48, 6}};
    for (const Step& step : steps) {
        m_clock.AdvanceMilliseconds(step.advanceMs);
        int32_t frame = -1;
        const CMotion* motion = GetClientState().GetLayerMotion(&head, &layer, 0, 2, start, &frame);
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(frame, step.frame);
        EXPECT_EQ(motion->GetClip(0).spriteIndex, step.frame);
    }
}

TEST_F(CClientStateLayerMotionTest, CountsThatAreNotAWholeMultipleGiveNoMotion) {
    CActRes head;
    CActRes same;
    CActRes odd;
    Load(head, 4, 4.0f);
    Load(same, 4, 4.0f);
    Load(odd, 6, 4.0f);
    int32_t frame = -1;
    EXPECT_EQ(GetClientState().GetLayerMotion(&head, &same, 0, 0, 0, &frame), nullptr);
    EXPECT_EQ(GetClientState().GetLayerMotion(&head, &odd, 0, 0, 0, &frame), nullptr);
    EXPECT_EQ(GetClientState().GetLayerMotion(nullptr, &odd, 0, 0, 0, &frame), nullptr);
    EXPECT_EQ(frame, -1);
}

TEST_F(CClientStateLayerMotionTest, ZeroOrNegativeDelayRunsAtTheDefaultPace) {
    CActRes head;
    CActRes layer;
    Load(head, 1, 4.0f);
    Load(layer, 2, -3.0f);
    const uint32_t start = m_clock.TimeGetTime();
    m_clock.AdvanceMilliseconds(96);  // one step of 4 x 24 ms
    int32_t frame = -1;
    ASSERT_NE(GetClientState().GetLayerMotion(&head, &layer, 0, 0, start, &frame), nullptr);
    EXPECT_EQ(frame, 1);
}

// A fresh client state for each test, with scripted random numbers and a
// connection to a fake server.
class CClientStateLifeTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        ResetClientStateForTests();
    }
    void TearDown() override {
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        ResetClientInfoConfig();
    }

    testkit::ScriptedRandom m_random{1023};
    testkit::ScopedServices m_randomService{platform::Services{.random = &m_random}};
    testkit::FakeServerConnection m_server;
};

TEST_F(CClientStateLifeTest, ResetBodyOverridesSetsOnlyTheChosenOverrides) {
    struct Case {
        bool kind2;
        bool kind1;
        bool kind0;
        int32_t override2;
        int32_t override1;
        int32_t override0;
    };
    const std::vector<Case> cases = {
        {false, true, false, 5, -1, 5}, {true, false, false, -1, 5, 5}, {false, false, true, 5, 5, -1},
        {true, true, true, -1, -1, -1}, {false, false, false, 5, 5, 5},
    };
    for (const Case& c : cases) {
        CClientState& state = GetClientState();
        state.m_bodyOverride0 = state.m_bodyOverride1 = state.m_bodyOverride2 = 5;
        state.ResetBodyOverrides(c.kind2, c.kind1, c.kind0);
        EXPECT_EQ(state.m_bodyOverride2, c.override2);
        EXPECT_EQ(state.m_bodyOverride1, c.override1);
        EXPECT_EQ(state.m_bodyOverride0, c.override0);
    }
}

TEST_F(CClientStateLifeTest, ResetPlayerStateGivesMoneyLevelAndGaugesOneRandomValue) {
    CClientState& state = GetClientState();
    state.m_statusBonus.fill(9);
    state.m_isItemSnap = 1;
    state.ResetPlayerState();
    EXPECT_EQ(m_random.Draws(), 1u);
    EXPECT_EQ(state.m_money, 1024);  // 1023 % 1024 + 1
    EXPECT_EQ(state.m_baseLevel, 1024);
    EXPECT_EQ(state.m_playerStatus.m_gaugeA[0], 1024);
    EXPECT_EQ(state.m_playerStatus.m_gaugeB[0], 1024);
    EXPECT_EQ(state.m_charName, "잠이들었던거야");
    for (int32_t value : state.m_statusBase) EXPECT_EQ(value, 2);
    for (int32_t value : state.m_statusBonus) EXPECT_EQ(value, 0);
    EXPECT_EQ(state.m_isItemSnap, 0);
    EXPECT_EQ(state.m_monsterSnapOn, 1);
    EXPECT_EQ(state.m_monsterSnapOn_Skill, 1);
    EXPECT_EQ(state.m_monsterSnapOn_NoSkill, 0);
    EXPECT_EQ(state.m_aura, 1);
    EXPECT_EQ(state.m_friendNotice, 1);
    EXPECT_EQ(state.m_bShowBattleFieldIcon, 1);
}

TEST_F(CClientStateLifeTest, SexKeepsBitZeroAndGetSexFollowsTheStoredValue) {
    CClientState& state = GetClientState();
    EXPECT_EQ(state.SetSex(3), 1);
    EXPECT_EQ(state.m_sex, 1);
    EXPECT_EQ(state.m_charSex, 1);
    EXPECT_EQ(state.SetSex(2), 0);
    state.m_charSex = 1;
    EXPECT_EQ(state.GetSex(), 1);
    EXPECT_EQ(state.m_sex, 1);
}

TEST_F(CClientStateLifeTest, QueuedStateRequestIsSentOnceForOnePendingValue) {
    CClientState& state = GetClientState();
    const auto& sent = m_server.SentPackets();

    state.SendQueuedStateRequest();  // no entry
    state.m_instantVar.m_map[CClientState::kPendingStateRequestKey] = {0, 4};
    state.SendQueuedStateRequest();  // entry holds 0
    EXPECT_TRUE(sent.empty());

    state.m_pendingStateRequest = 1;
    state.m_instantVar.m_map[CClientState::kPendingStateRequestKey] = {7, 4};
    state.SendQueuedStateRequest();
    state.SendQueuedStateRequest();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{0x11, 0x0B, 0xF4, 0x07}));
    EXPECT_EQ(state.m_pendingStateRequest, 0);
    const InstantVarValue& entry = state.m_instantVar.m_map[CClientState::kPendingStateRequestKey];
    EXPECT_EQ(entry.first, 0);
    EXPECT_EQ(entry.second, 0);
}

TEST_F(CClientStateLifeTest, AdminRightHoldsOnEveryServiceStaffRightsOnlyOnServiceZero) {
    CClientState& state = GetClientState();
    GetClientInfo().adminAids = {42};
    for (int32_t service : {0, 3}) {
        state.m_serviceType = service;
        state.m_aid = 42;
        EXPECT_TRUE(state.CheckAidRight(7)) << service;
        EXPECT_FALSE(state.CheckAidRight(1)) << service;
        state.m_aid = 43;
        EXPECT_FALSE(state.CheckAidRight(7)) << service;
    }
    state.m_aid = 100001;
    state.m_serviceType = 0;
    EXPECT_TRUE(state.CheckAidRight(5));
    EXPECT_FALSE(state.CheckAidRight(2));
    EXPECT_FALSE(state.CheckAidRight(8));
    state.m_serviceType = 1;
    EXPECT_FALSE(state.CheckAidRight(5));
}

TEST_F(CClientStateLifeTest, ClockOffsetWrapsAtTheFirstDayOf2026) {
    // 1 January 2026 00:00:00 UTC, tick 0.
    testkit::ManualClock clock(10'000'000, 0, 1'767'225'600);
    platform::MemorySettingsStore settings;
    testkit::ScopedServices services(platform::Services{.clock = &clock, .settings = &settings});
    ResetClientStateForTests();
    GetClientState().Init();
    // Year 234 (the low byte of 2026), month 1, day 1, 0 hours + 9.
    const uint64_t full = ((((234ull * 12 + 1) * 31 + 1) * 24 + 9) * 60 * 60) * 1000;
    ASSERT_GT(full, 0xFFFFFFFFull);
    EXPECT_EQ(GetClientState().m_clockOffset, static_cast<int32_t>(static_cast<uint32_t>(full)));
    const int32_t atZero = GetClientState().m_clockOffset;

    // The tick is subtracted: a second later on both clocks gives the same offset.
    ResetClientStateForTests();
    clock.AdvanceMilliseconds(1000);
    GetClientState().Init();
    EXPECT_EQ(GetClientState().m_clockOffset, atZero);
}

TEST_F(CClientStateLifeTest, InitSetsTheRunDefaults) {
    platform::MemorySettingsStore settings;
    testkit::ScopedServices services(platform::Services{.settings = &settings});
    CClientState& state = GetClientState();
    state.m_aid = 9;
    state.m_isEffectOn = 0;
    state.Init();
    EXPECT_EQ(state.m_aid, 0);
    EXPECT_EQ(state.m_isEffectOn, 1);
    EXPECT_EQ(state.m_petId, -1);
    EXPECT_EQ(state.m_homunId, -1);
    EXPECT_EQ(state.m_mercenaryId, -1);
    EXPECT_EQ(state.m_companionUnitId, -1);
    EXPECT_EQ(state.m_bodyOverride0, -1);
    EXPECT_EQ(state.m_bodyOverride1, -1);
    EXPECT_EQ(state.m_bodyOverride2, -1);
    EXPECT_EQ(state.m_bShowSkillDescript, 1);
    EXPECT_EQ(state.m_bNoWarningPriceCheck, 1);
    EXPECT_EQ(state.m_bShowMenuIcon, 1);
    EXPECT_EQ(state.m_monsterHpOn, 1);
    EXPECT_EQ(state.m_petInfo.m_secondId, -1);
    EXPECT_EQ(state.m_selectionIndices[2], -1);
}

TEST_F(CClientStateLifeTest, ConstructionDefaultsHoldAfterAReset) {
    GetClientState().m_bExtendDamage = 0;
    GetClientState().m_teamScoreA = 3;
    ResetClientStateForTests();
    const CClientState& state = GetClientState();
    EXPECT_EQ(state.m_bExtendDamage, 1);
    EXPECT_EQ(state.m_bShowMapName, 1);
    EXPECT_EQ(state.m_bFarOutdoorView, 0);
    EXPECT_EQ(state.m_bDoramMakeable, 1);
    EXPECT_EQ(state.m_teamScoreA, -1);
    // The chosen cast levels are sized when the start-up builds its tables.
    EXPECT_TRUE(state.m_skillBundle.m_useLevels.empty());
    EXPECT_EQ(state.m_xmlDoc1.GetName(), "XMLDocument");
}

TEST_F(CClientStateLifeTest, ManagersAreCreatedOnceAndAFailedCreationIsReported) {
    for (const char* script : {"system/PetEvolutionCln_van.lub", "system/Achievement_list.lub",
                               "System/CheckAttendance.lub", "System/PrivateAirplane_Vantor.lub"}) {
        testkit::WriteDiskFile(m_client.File(script), "function main() return true, 'good' end");
    }
    CClientState& state = GetClientState();
    state.CreateManagers();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_NE(CPrivateAirplaneMgr::GetInstance(), nullptr);
    EXPECT_NE(CUserHotkeyMgr::GetInstance(), nullptr);
    EXPECT_NE(CAchievementMgr::GetInstance(), nullptr);
    EXPECT_NE(CMapInfoMgr::GetInstance(), nullptr);

    // A second run finds the managers there: each creation fails and says so.
    state.CreateManagers();
    const std::vector<std::string> expected = {"CUserHotkeyMgr::CreateInstance()",
                                               "InstanceCBarterMarketItemMgr::CreateInstance()",
                                               "InstanceCBarterMarketItem2Mgr::CreateInstance()",
                                               "CPetEvolutionMgr file Init", "CAchievementMgr file init"};
    EXPECT_EQ(BoxTexts(), expected);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");

    state.DestroyManagers();
    EXPECT_EQ(CUserHotkeyMgr::GetInstance(), nullptr);
    EXPECT_EQ(CAchievementMgr::GetInstance(), nullptr);
    EXPECT_EQ(CMapInfoMgr::GetInstance(), nullptr);
    EXPECT_EQ(CPrivateAirplaneMgr::GetInstance(), nullptr);
}

TEST_F(CClientStateLifeTest, NpcLocationRadiusComesFromTheScriptThenTheShadowFactor) {
    CLuaBridge lua;
    lua.Init();
    ASSERT_EQ(luaL_dostring(lua.GetState(),
                            "function GetNpcLocationRadius(job) if job == 50 then return 3 end return 0 end"),
              0);
    CClientState& state = GetClientState();
    state.m_luaState = &lua;
    state.m_shadowFactors[60] = 0.5f;
    EXPECT_FLOAT_EQ(state.GetNpcLocationRadius(50, false), 7.0f);
    EXPECT_FLOAT_EQ(state.GetNpcLocationRadius(60, false), 0.5f);
    EXPECT_FLOAT_EQ(state.GetNpcLocationRadius(70, true), 1.0f);
    state.m_luaState = nullptr;
    EXPECT_FLOAT_EQ(state.GetNpcLocationRadius(50, false), 1.0f);
}

}  // namespace
