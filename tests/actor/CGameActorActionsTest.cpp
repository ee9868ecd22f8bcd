/*
 * Checks what an actor does with messages 11, 37 and 38: which hit records it queues on the
 * target, which state and motion it takes itself, and which launchers and effects it starts. A
 * test fills a record, sends it to the actor that acts, and then reads the target's m_hitQueue,
 * the mode's launcher list or the effect manager. The attacker has id 600 and the target id 500,
 * and both are made anew for each test. Loops over case tables reuse them, so they clear the queue
 * or reset the fields a case depends on before sending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "actor/HitRecord.h"
#include "actor/HitTestSupport.h"
#include "actor/SkillActionTables.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"

namespace {

class CGameActorActionsTest : public hittest::HitWorldTest {
protected:
    // The effect manager is one shared instance, so each test creates it here and destroys it in
    // the destructor body, which runs before the base class takes down its own part.
    CGameActorActionsTest() {
        CEffectMgr::CreateInstance();
        m_attacker = AddActor(600, 1002, 0.0f);
        m_target = AddActor(500, 1002, 10.0f);
    }
    ~CGameActorActionsTest() override { CEffectMgr::DestroyInstance(); }

    static ACTSTRUCT Act(int32_t targetId, int32_t action, int32_t damage, int32_t count) {
        ACTSTRUCT act;
        act.targetId = targetId;
        act.action = action;
        act.damage = damage;
        act.count = count;
        act.hitX = -1;
        act.hitY = -1;
        act.attackMotion = 216;
        act.damageMotion = 576;
        return act;
    }
    // Builds a record for message 37. The level is fixed at 5, which some hit records hand back as
    // their total; a test about levels overwrites it.
    static SKILL_ACT_INFO SkillAct(int32_t skillId, int32_t targetId, int32_t action, int32_t damage,
                                   int32_t count) {
        SKILL_ACT_INFO act;
        act.skillId = skillId;
        act.targetId = targetId;
        act.action = action;
        act.damage = damage;
        act.count = count;
        act.level = 5;
        act.hitX = -1;
        act.hitY = -1;
        act.damageMotion = 288;
        return act;
    }
    template <typename Record>
    void Send(CGameActor& actor, int32_t message, const Record& record) {
        // The record travels as a bare address, so the compiler cannot check that it fits the
        // message: 11 goes with ACTSTRUCT, 37 with SKILL_ACT_INFO and 38 with GROUND_SKILL_INFO.
        // Callers often pass a temporary, which lives only until the Send statement ends, so the
        // address must not be used after that.
        actor.SendMsg(nullptr, message, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    }
    // Returns a copy, so a test can index the hits in queue order and keep them while the actor's
    // own queue changes.
    std::vector<HIT_RECORD> Queued(const CGameActor& actor) const {
        return {actor.m_hitQueue.begin(), actor.m_hitQueue.end()};
    }
    std::vector<int32_t> LauncherKinds() const {
        std::vector<int32_t> kinds;
        for (const auto& launcher : m_mode.m_dummyEffectLaunchers) kinds.push_back(launcher.effectId);
        return kinds;
    }
    // Keeps the order of the launches, and the tests compare whole vectors, so a swapped pair of
    // effects fails as well as a missing one.
    std::vector<int32_t> ManagerEffects() const {
        std::vector<int32_t> ids;
        for (const auto& launch : CEffectMgr::GetInstance()->GetLaunchedEffects())
            ids.push_back(launch.effectId);
        return ids;
    }

    CGameActor* m_attacker = nullptr;
    CGameActor* m_target = nullptr;
};

// ---- Message 11 ----

TEST_F(CGameActorActionsTest, AThreeHitActQueuesEachHitWithItsRunningTotal) {
    const uint32_t start = Now();
    Send(*m_attacker, 11, Act(500, 8, 100, 3));
    // The delay is asked for after the Send, so it belongs to the attacker as the act left it, for
    // example with its new m_attackSpeedFactor, while the start tick is taken before.
    const int32_t due = static_cast<int32_t>(start + m_attacker->GetAttackDelay(true));
    const std::vector<HIT_RECORD> hits = Queued(*m_target);
    ASSERT_EQ(hits.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].damage, 33);
        EXPECT_EQ(hits[i].message, 111);
        // The damage is divided as whole numbers, 100 / 3 = 33, and the total adds up these parts:
        // 33, 66, 99. The remainder of 1 is in no record, so the last total is not 100.
        EXPECT_EQ(hits[i].total, 33 * static_cast<int32_t>(i + 1));
        EXPECT_EQ(hits[i].dueTick, due + 200 * static_cast<int32_t>(i));
        EXPECT_EQ(hits[i].attackerId, 600);
        EXPECT_EQ(hits[i].secondEffect, 0);
        EXPECT_FLOAT_EQ(hits[i].motionFactor, 2.0f);
    }
    EXPECT_EQ(m_attacker->m_state, 2);
    EXPECT_FLOAT_EQ(m_attacker->m_attackSpeedFactor, 0.5f);
}

TEST_F(CGameActorActionsTest, HitCountsOutsideOneToThirtySixOrOfSingleHitTypesCountOnce) {
    struct Case {
        int32_t action;
        int32_t count;
        size_t hits;
        int32_t damage;
    };
    // Types 8, 9 and 13 divide the damage when the count is within 1 to 36: 120 / 36 gives 3 and
    // 120 / 2 gives 60. Counts 40, 0 and -2 fall back to one hit with the full 120, and types 0
    // and 4 give one hit whatever count is used here.
    const Case cases[] = {{8, 40, 1, 120}, {8, 0, 1, 120}, {8, -2, 1, 120}, {0, 3, 1, 120},
                          {9, 36, 36, 3},  {13, 2, 2, 60}, {4, 2, 1, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.action << " count " << c.count);
        m_target->m_hitQueue.clear();
        Send(*m_attacker, 11, Act(500, c.action, 120, c.count));
        ASSERT_EQ(m_target->m_hitQueue.size(), c.hits);
        EXPECT_EQ(m_target->m_hitQueue.front().damage, c.damage);
    }
}

TEST_F(CGameActorActionsTest, TheActionTypeChoosesTheDeliveryMessage) {
    struct Case {
        int32_t action;
        int32_t pending;
        int32_t message;
        int32_t firstEffect;
    };
    // Type 11 is the one case that depends on m_attackEffectPending: 94 without it, and 26, the
    // message of type 0, with it. The flag must read 0 after each act, so it serves one act only.
    // Types 10 and 13 also carry first effect 1.
    const Case cases[] = {{0, 0, 26, -1},  {4, 0, 39, -1},  {9, 0, 39, -1}, {10, 0, 93, 1},
                          {13, 0, 148, 1}, {11, 0, 94, -1}, {11, 1, 26, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.action << " pending " << c.pending);
        m_target->m_hitQueue.clear();
        m_attacker->m_attackEffectPending = c.pending;
        Send(*m_attacker, 11, Act(500, c.action, 10, 1));
        ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
        EXPECT_EQ(m_target->m_hitQueue.front().message, c.message);
        EXPECT_EQ(m_target->m_hitQueue.front().firstEffect, c.firstEffect);
        EXPECT_EQ(m_attacker->m_attackEffectPending, 0);
    }
}

TEST_F(CGameActorActionsTest, NonAttackTypesChangeTheStateOrDoNothing) {
    // The second number is the expected state, and -1 marks a type that leaves it alone. The state
    // is set to 99 before each act, so an unchanged state can be told from one set to 0, as type 3
    // does.
    const std::pair<int32_t, int32_t> cases[] = {{1, 5}, {2, 6}, {3, 0}, {5, -1}, {6, -1}, {7, -1}, {12, -1}};
    for (const auto& [action, state] : cases) {
        SCOPED_TRACE(action);
        m_attacker->m_state = 99;
        Send(*m_attacker, 11, Act(500, action, 10, 1));
        EXPECT_EQ(m_attacker->m_state, state == -1 ? 99 : state);
        EXPECT_TRUE(m_target->m_hitQueue.empty());
    }
}

TEST_F(CGameActorActionsTest, AnActOnItselfQueuesASilentHit) {
    // The target id 600 is the sender's own. The hit still goes into its queue, but with -2 as
    // second effect, and the sender does not enter the attack state 2.
    Send(*m_attacker, 11, Act(600, 0, 10, 1));
    ASSERT_EQ(m_attacker->m_hitQueue.size(), 1u);
    EXPECT_EQ(m_attacker->m_hitQueue.front().secondEffect, -2);
    EXPECT_NE(m_attacker->m_state, 2);
}

TEST_F(CGameActorActionsTest, SomeJobsHitWithEffect434) {
    m_attacker->m_job = 4046;
    Send(*m_attacker, 11, Act(500, 0, 10, 1));
    ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
    EXPECT_EQ(m_target->m_hitQueue.front().secondEffect, 434);
}

TEST_F(CGameActorActionsTest, AnActAtAMissingTargetTurnsAwayFromThePlayer) {
    m_world.CreatePlayer();
    m_world.GetPlayer()->m_pos = C3dVector{0.0f, 0.0f, 0.0f};
    m_target->m_rotation = 0.0f;
    Send(*m_target, 11, Act(999, 0, 10, 1));
    CGameActor reference;
    reference.m_pos = m_target->m_pos;
    // The reference actor stands where the target stands and looks at the player's place mirrored
    // through it: with the player at x 0 and the target at x 10, that is x 20. Turning to that
    // point is turning away from the player.
    reference.SetDirFromPos(20.0f, 0.0f);
    EXPECT_FLOAT_EQ(m_target->m_rotation, reference.m_rotation);
    // The target started at rotation 0, so the comparison above proves a turn only if the expected
    // rotation is something else.
    EXPECT_NE(reference.m_rotation, 0.0f);
    EXPECT_TRUE(m_attacker->m_hitQueue.empty());
}

TEST_F(CGameActorActionsTest, ASecondHandFollowsTheFirstHitsOfTwoHandedJobs) {
    m_attacker->m_job = 4001;
    ACTSTRUCT act = Act(500, 8, 100, 2);
    act.leftDamage = 20;
    const uint32_t start = Now();
    Send(*m_attacker, 11, act);
    const int32_t due = static_cast<int32_t>(start + m_attacker->GetAttackDelay(true));
    const std::vector<HIT_RECORD> hits = Queued(*m_target);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].dueTick, due);
    // Here the two main hits are 100 apart, not 200 as in the plain three-hit act, and each
    // carries 100 / 2 = 50.
    EXPECT_EQ(hits[1].dueTick, due + 100);
    EXPECT_EQ(hits[1].total, 100);
    EXPECT_EQ(hits[2].damage, 20);
    // The second hand's hit comes last, 250 after the second main hit, and its 20 goes on top of
    // the running total: 100 + 20 = 120.
    EXPECT_EQ(hits[2].dueTick, due + 350);
    EXPECT_EQ(hits[2].total, 120);
}

// ---- Message 37 ----

TEST_F(CGameActorActionsTest, ATypeFiveSkillQueuesOnePlainHitAtOnceUnlessItsHitsComeLater) {
    Send(*m_attacker, 37, SkillAct(5, 500, 5, 90, 1));
    std::vector<HIT_RECORD> hits = Queued(*m_target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].message, 96);
    EXPECT_EQ(hits[0].damage, 90);
    EXPECT_EQ(hits[0].total, 5);
    EXPECT_EQ(hits[0].firstEffect, -1);
    EXPECT_EQ(hits[0].secondEffect, -1);

    // A late-hit skill goes the whole way: its record carries the skill's
    // first effect (0 for skill 11) instead of none.
    m_target->m_hitQueue.clear();
    Send(*m_attacker, 37, SkillAct(11, 500, 5, 90, 1));
    hits = Queued(*m_target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].message, 96);
    EXPECT_EQ(hits[0].firstEffect, 0);
}

TEST_F(CGameActorActionsTest, OtherActionTypesAreIgnoredBySkillActs) {
    // Several of these types do act under message 11: 0, 10 and 11 queue a hit there, and 1, 2 and
    // 3 change the state. Under message 37 they must do neither.
    for (int32_t action : {0, 1, 2, 3, 7, 10, 11, 12}) {
        m_attacker->m_state = 99;
        Send(*m_attacker, 37, SkillAct(5, 500, action, 90, 1));
        EXPECT_TRUE(m_target->m_hitQueue.empty()) << action;
        EXPECT_EQ(m_attacker->m_state, 99) << action;
    }
}

TEST_F(CGameActorActionsTest, AMultiHitSkillSpacesItsHits) {
    struct Case {
        int32_t skill;
        int32_t step;
        std::vector<int32_t> messages;
        int32_t firstTotal;
    };
    // Each hit takes 90 / 3 = 30, and the totals run 30, 60, 90. Skill 56 spaces its hits by 280
    // instead of 200, and skill 413 sends its first hit with 129 and the following ones with 132.
    const std::vector<Case> cases = {
        {5, 200, {111, 111, 111}, 30},
        {56, 280, {111, 111, 111}, 30},
        {413, 200, {129, 132, 132}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        m_target->m_hitQueue.clear();
        Send(*m_attacker, 37, SkillAct(c.skill, 500, 8, 90, 3));
        const std::vector<HIT_RECORD> hits = Queued(*m_target);
        ASSERT_EQ(hits.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(hits[i].message, c.messages[i]);
            EXPECT_EQ(hits[i].damage, 30);
            EXPECT_EQ(hits[i].total, c.firstTotal * static_cast<int32_t>(i + 1));
            // The first hit has none before it, and i is unsigned, so i - 1 would wrap round at 0.
            if (i > 0) {
                EXPECT_EQ(hits[i].dueTick - hits[i - 1].dueTick, c.step);
            }
        }
    }
}

TEST_F(CGameActorActionsTest, SomeSkillsLandLaterOrAsRunningTotals) {
    struct Case {
        int32_t skill;
        int32_t later;
        int32_t message;
        int32_t total;
    };
    // The message decides what the total means. With 97 it is 5, the level set by SkillAct, not
    // the damage of 40; with 111 and 129 it is the running damage, 40 after a single hit. The
    // second number is the extra wait on top of the attack delay, so skill 2221 lands 1500 later
    // than skill 5 would.
    const Case cases[] = {
        {5, 0, 97, 5},        {77, 500, 97, 5},      {2218, 500, 111, 40},
        {2219, 500, 111, 40}, {2220, 1000, 111, 40}, {2221, 1500, 111, 40},
        {415, 300, 129, 40},  {413, 0, 129, 40},     {273, 0, 111, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        m_target->m_hitQueue.clear();
        const uint32_t start = Now();
        Send(*m_attacker, 37, SkillAct(c.skill, 500, 6, 40, 1));
        ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
        const HIT_RECORD& hit = m_target->m_hitQueue.front();
        EXPECT_EQ(hit.dueTick, static_cast<int32_t>(start + m_attacker->GetAttackDelay(true)) + c.later);
        EXPECT_EQ(hit.message, c.message);
        EXPECT_EQ(hit.total, c.total);
    }
}

TEST_F(CGameActorActionsTest, SkillsPutTheirEffectsIntoTheFirstHit) {
    struct Case {
        int32_t skill;
        int32_t damage;
        int32_t targetId;
        int32_t firstEffect;
    };
    // Skill 54 shows that the first effect can depend on the damage: 152 with 10 damage, but 0
    // when the hit does none. The values 0 and -1 are kept apart, so skills 136 and 5 must give 0
    // while 420 and 500 must give -1.
    const Case cases[] = {
        {7, 10, 500, 49},   {136, 10, 500, 0},     {54, 10, 500, 152},
        {54, 0, 500, 0},    {2022, 10, 500, 1567}, {420, 10, 500, -1},
        {500, 10, 500, -1}, {5, 10, 500, 0},       {2323, 10, 500, 1708},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        m_target->m_hitQueue.clear();
        Send(*m_attacker, 37, SkillAct(c.skill, c.targetId, 6, c.damage, 1));
        ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
        EXPECT_EQ(m_target->m_hitQueue.front().firstEffect, c.firstEffect);
        EXPECT_EQ(m_target->m_hitQueue.front().message, 97);
    }
}

TEST_F(CGameActorActionsTest, ComboSkillsPlayTheirTimedMotion) {
    struct Case {
        int32_t skill;
        int32_t ticks;
        int32_t action;
        int32_t firstFrame;
        uint32_t duration;
        bool shakes;
    };
    // Durations follow the value stored below for the attacker's id: skills 263, 273 and 2329 last
    // 700, and skills 271 and 2564 last five times that, 3500. Skill 370 lasts 1 whatever is
    // stored. Skills 271 and 2564 differ only in m_movePose, which 271 sets to 1.
    const Case cases[] = {
        {263, 4, 88, 0, 700, false}, {271, 4, 88, 0, 3500, false},  {273, 6, 96, 1, 700, true},
        {2329, 6, 96, 3, 700, true}, {2564, 4, 88, 0, 3500, false}, {370, 10, 96, 3, 1, true},
    };
    // The key is the attacker's id, not the target's, and the value must be in place before the
    // first skill is sent.
    GetClientState().m_idValues[600] = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        // Messages, ticks and pose are reset for each case, since a shake or pose left by an
        // earlier skill would otherwise be counted for the next one.
        m_mode.modeMessages.clear();
        m_attacker->m_seqTicksPerFrame = 10;
        m_attacker->m_movePose = 0;
        Send(*m_attacker, 37, SkillAct(c.skill, 500, 6, 40, 1));
        EXPECT_EQ(m_attacker->m_seqTicksPerFrame, c.ticks);
        EXPECT_EQ(m_attacker->m_seqAction, c.action);
        EXPECT_EQ(m_attacker->m_seqFrame, c.firstFrame);
        EXPECT_EQ(m_attacker->m_seqEndTime, Now() + c.duration);
        const bool shook = std::count(m_mode.modeMessages.begin(), m_mode.modeMessages.end(), 122) == 1;
        EXPECT_EQ(shook, c.shakes);
        EXPECT_EQ(m_attacker->m_movePose, c.skill == 271 ? 1 : 0);
    }
}

TEST_F(CGameActorActionsTest, TheSkillsSecondEffectGrowsWithTheLevel) {
    // The second effect starts from this table, so it must be filled before the skill is sent. The
    // check on 186 pins the base value that the cases count from.
    GetClientState().InitSkillEffectIdTables();
    ASSERT_EQ(GetClientState().GetSkillValueA(171), 186);
    // Levels 1 to 5 add level - 1 to the base, so level 5 gives 186 + 4 = 190. Level 6 is outside
    // that range and gets the plain base again, not 191.
    const std::pair<int32_t, int32_t> cases[] = {{1, 186}, {2, 187}, {3, 188}, {4, 189}, {5, 190}, {6, 186}};
    for (const auto& [level, secondEffect] : cases) {
        SCOPED_TRACE(level);
        m_target->m_hitQueue.clear();
        SKILL_ACT_INFO act = SkillAct(171, 500, 6, 40, 1);
        act.level = level;
        Send(*m_attacker, 37, act);
        ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
        EXPECT_EQ(m_target->m_hitQueue.front().secondEffect, secondEffect);
    }
}

TEST_F(CGameActorActionsTest, TheLateHitListHoldsTheTwentySkills) {
    EXPECT_EQ(GetLateHitSkills().size(), 20u);
    for (int32_t skill : {11, 273, 2328, 5046}) EXPECT_TRUE(CGameActor::IsLateHitSkill(skill)) << skill;
    // 272 and 5045 lie right beside the listed 273 and 5046, so a lookup by range instead of by
    // exact id would fail here.
    for (int32_t skill : {5, 272, 2330, 5045}) EXPECT_FALSE(CGameActor::IsLateHitSkill(skill)) << skill;
    EXPECT_EQ(GetSkillHitEffectTable().size(), 38u);
    // A fatal check, because the next line reads through the pointer.
    ASSERT_NE(FindSkillHitEffects(2202), nullptr);
    EXPECT_EQ(FindSkillHitEffects(2202)->second, 1592);
}

// ---- Message 38 ----

TEST_F(CGameActorActionsTest, TheGroundSkillTableHoldsItsSteps) {
    EXPECT_EQ(GetGroundSkillSteps().size(), 57u);
}

TEST_F(CGameActorActionsTest, GroundSkillsStartTheirLaunchersAndEffects) {
    struct Case {
        int32_t skill;
        int32_t level;
        int32_t style;
        std::vector<int32_t> launchers;
        std::vector<int32_t> managerEffects;
    };
    // Skill 478 chooses its launcher by level: 497 at 3, 498 at 7 and 499 at 10. The style can
    // change the ids, as for 2447, or even the place: skill 83 starts launcher 92 in style 0 but
    // manager effect 1163 in style 1. The unknown skill 9999 starts nothing.
    const std::vector<Case> cases = {
        {478, 3, 0, {497}, {}},         {478, 7, 0, {498}, {}},         {478, 10, 0, {499}, {}},
        {83, 1, 0, {92}, {}},           {83, 1, 1, {}, {1163}},         {89, 1, 1, {708}, {}},
        {2447, 4, 0, {}, {1282, 1283}}, {2447, 4, 1, {}, {1450, 1451}}, {21, 1, 0, {30}, {}},
        {9999, 1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "skill " << c.skill << " level " << c.level << " style " << c.style);
        // Both lists keep what earlier cases started, so they are emptied before each one. The
        // style lives in the shared client state and is set for every case, or the previous case's
        // style would still apply.
        m_mode.m_dummyEffectLaunchers.clear();
        CEffectMgr::GetInstance()->ClearAll();
        GetClientState().m_effectStyle = c.style;
        GROUND_SKILL_INFO info;
        info.skillId = c.skill;
        info.level = c.level;
        Send(*m_attacker, 38, info);
        EXPECT_EQ(LauncherKinds(), c.launchers);
        EXPECT_EQ(ManagerEffects(), c.managerEffects);
    }
}

TEST_F(CGameActorActionsTest, GroundSkillLaunchersTakeTheirDurationsAndLevels) {
    GROUND_SKILL_INFO info;
    info.skillId = 69;
    Send(*m_attacker, 38, info);
    ASSERT_EQ(m_mode.m_dummyEffectLaunchers.size(), 1u);
    EXPECT_EQ(m_mode.m_dummyEffectLaunchers[0].value, 10009);
    EXPECT_EQ(m_mode.m_dummyEffectLaunchers[0].direction, 0);

    // The same record is used again, so the level is set along with the new skill id.
    info.skillId = 2447;
    info.level = 4;
    Send(*m_attacker, 38, info);
    // The test above pins that skill 2447 launches two effects at level 4 in both styles; here
    // each launch must also carry that level.
    for (const auto& launch : CEffectMgr::GetInstance()->GetLaunchedEffects()) EXPECT_EQ(launch.level, 4);
}

}  // namespace
