/*
 * Drives ground skill units with records and messages, then checks what comes out: effects, dummy
 * launchers, models, queued hits and pick rectangles. Tests that need the world go through
 * AddUnit, which adds the unit and then sends its record; others build a CSkill on the stack and
 * step it by hand, so no world frame runs its effects. The effect manager, the pick tree, the
 * client state and the resource cache are shared by all tests, so the fixture resets the last
 * three and tests with several cases clear the effect manager between them. Time moves only when a
 * test advances the manual clock, and random draws are fixed, so frame counts, ticks and positions
 * can be compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <cstdint>
#include <string>
#include <vector>

#include "../mode/GameModeMapFixture.h"
#include "3dlib/C3dActor.h"
#include "3dlib/CActorPickNode.h"
#include "3dlib/CRenderer.h"
#include "world/CWorld.h"
#include "actor/ActorRecords.h"
#include "actor/CGameActor.h"
#include "actor/CHalluPC.h"
#include "actor/CPlayer.h"
#include "actor/HitRecord.h"
#include "app/CClientState.h"
#include "effect/CDummyEffectLauncher.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/CSkill.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"
#include "resource/C3dModelResV1.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/ModelWriter.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

// Used as the account id, as the player's object id and as the default creator of a record. With
// all three equal, a default record counts as the player's own unit and is shown.
constexpr int32_t kSkillTestPlayerId = 2000;
constexpr int32_t kSkillTestUnitId = 700;
constexpr int32_t kSkillTestCellX = 10;
constexpr int32_t kSkillTestCellY = 9;

// An actor that keeps the hits queued at it (message 27).
class SkillHitProbe : public CGameActor {
public:
    // The record is copied, so a test can read it after SendMsg has returned, whatever the sender
    // does with its own. The sender pointer is only compared and is not owned.
    struct QueuedHit {
        HIT_RECORD record;
        intptr_t runningTotal = 0;
        const CGameObject* sender = nullptr;
    };

    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        // Value1 carries the address of the hit record and value2 the damage summed up to this
        // hit. Returning here keeps the hit from the base class, so nothing plays it or changes it
        // before the test looks.
        if (message == 27) {
            hits.push_back({*reinterpret_cast<const HIT_RECORD*>(value1), value2, sender});
            return 0;
        }
        return CGameActor::SendMsg(sender, message, value1, value2, value3, value4);
    }
    std::vector<QueuedHit> hits;
};

// A ground skill unit that keeps the hits queued at it.
class SkillHitProbeUnit : public CSkill {
public:
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        // Only the running totals are kept, which is enough to tell how many hits came and how the
        // damage was split.
        if (message == 27) {
            runningTotals.push_back(value2);
            return 0;
        }
        return CSkill::SendMsg(sender, message, value1, value2, value3, value4);
    }
    std::vector<intptr_t> runningTotals;
};

// Ground skill units on a flat 20 x 20 map of a live game mode, with the
// player (id 2000) in the world and a fixed random source.
class CSkillTest : public GameModeMapFixture {
protected:
    // The order matters: the client state is reset before the account id is set, or the id would
    // be lost, and the map file is written before the world is loaded from it. The player is
    // looked up only once the world exists.
    void SetUp() override {
        GroundFixture::SetUp();
        ResetClientStateForTests();
        GetClientState().m_aid = kSkillTestPlayerId;
        SetUpMapServices();
        WriteFlatMap(20, 20);
        LoadWorld(m_mode);
        SetLiveGameMode(&m_mode);
        // Loading may already have made a player. One is created only when missing, so the id
        // below goes to the one player that GetPlayer returns.
        if (m_world->GetPlayer() == nullptr) m_world->CreatePlayer();
        m_world->GetPlayer()->m_id = kSkillTestPlayerId;
        // The pick tree outlives a test. Entries left by an earlier one would upset the tests that
        // count them.
        CActorPickNode::GetRoot().Clear();
    }
    void TearDown() override {
        CActorPickNode::GetRoot().Clear();
        // The live mode pointer refers to a member of this fixture, so it is cleared before that
        // member is destroyed.
        SetLiveGameMode(nullptr);
        TearDownMapServices();
        ResetClientStateForTests();
        // The models hold textures of the texture cache, which the ground fixture empties.
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    // Level, range and visibility stay at the record's own defaults; a test that depends on one of
    // them sets it on the returned copy.
    static SKILL_UNIT_RECORD Record(int32_t type, int32_t creatorId = kSkillTestPlayerId) {
        SKILL_UNIT_RECORD record;
        record.unitId = kSkillTestUnitId;
        record.creatorId = creatorId;
        record.type = type;
        record.cellX = kSkillTestCellX;
        record.cellY = kSkillTestCellY;
        return record;
    }

    // A new unit in the world, configured by the record.
    CSkill* AddUnit(const SKILL_UNIT_RECORD& record, CSkill* unit = nullptr) {
        // A test can pass its own subclass, such as SkillHitProbeUnit, to watch the messages. The
        // unit must come from new, since it is handed to the world and no test deletes it.
        if (unit == nullptr) unit = new CSkill;
        m_world->AddSkill(unit);
        // The record travels as an address in value1. Callers often pass a temporary that dies at
        // the end of their statement, so the unit has to take what it needs during this call.
        unit->SendMsg(nullptr, CSkill::kMsgUnitRecord, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        return unit;
    }

    // Keeps the order of the world's object list, on which the grid test relies to match launchers
    // with grid points. The pointers are not owned and end with the world's objects.
    std::vector<CDummyEffectLauncher*> Launchers() const {
        std::vector<CDummyEffectLauncher*> launchers;
        for (CGameObject* object : m_world->GetObjects()) {
            if (auto* launcher = dynamic_cast<CDummyEffectLauncher*>(object)) launchers.push_back(launcher);
        }
        return launchers;
    }

    // The cell conversion fills only x and z; the height is then read from the ground at that
    // point.
    C3dVector CellPoint() const {
        C3dVector point;
        m_mode.CellToWorld(kSkillTestCellX, kSkillTestCellY, point.x, point.z);
        point.y = m_world->GetAttr()->GetHeight(point.x, point.z);
        return point;
    }

    // The clock and the random source are declared before the services that hold their addresses.
    // Members are destroyed in reverse order, so the services go first.
    testkit::ManualClock m_clock;
    // Every draw answers 5: the grid's offsets (5 x 0.2 - 1) are 0 and its drop 2.0.
    testkit::ScriptedRandom m_random{5};
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .random = &m_random}};
    CGameMode m_mode;
};

// Through the world: the unit is found by its unit id, runs in the world's
// frame, launches 316 at once (its count starts at 36000) and then every
// 200 - 8 frames, and goes with the world's removal.
TEST_F(CSkillTest, Type129LaunchesAtItsFirstFrameThenEvery192FramesInTheWorld) {
    CSkill* unit = AddUnit(Record(129));
    ASSERT_EQ(m_world->GetSkillByID(kSkillTestUnitId), unit);
    EXPECT_EQ(unit->m_job, 129);
    std::vector<int32_t> launchFrames;
    for (int32_t frame = 1; frame <= 400; ++frame) {
        // Two launches overlap by 8 frames, because each effect lasts 200 frames and the next
        // comes after 192. The count therefore rises from 1 to 2 at a launch and falls back later,
        // and the fall is not taken for a launch.
        const size_t before = unit->CountEffects(316);
        m_world->ProcessFrame();
        // Each 316 runs its 200 frames and ends: only a rise of the count is a launch.
        if (unit->CountEffects(316) > before) launchFrames.push_back(frame);
    }
    // 1 + 192 = 193 and 193 + 192 = 385; the next launch would fall on frame 577, beyond the 400
    // frames run here.
    EXPECT_EQ(launchFrames, (std::vector<int32_t>{1, 193, 385}));
    EXPECT_TRUE(m_world->RemoveSkill(kSkillTestUnitId));
    EXPECT_EQ(m_world->GetSkillByID(kSkillTestUnitId), nullptr);
}

// The first launch is on frame 1, so the second is on frame period + 1. For type 127 with a period
// of 33, one effect is counted up to frame 33 and two on frame 34.
struct SkillRepeatCase {
    int32_t type;
    int32_t effectId;
    int32_t period;  // frames between two launches
};

TEST_F(CSkillTest, RepeatedTypesLaunchAgainWhenTheLengthLessTheLeadHasPassed) {
    const std::vector<SkillRepeatCase> cases = {
        {126, 315, 9992},  {127, 25, 33},   {237, 25, 33},     {189, 634, 22},   {194, 642, 22},
        {205, 825, 29991}, {220, 920, 33},  {221, 926, 32790}, {228, 929, 9998}, {231, 916, 1999},
        {244, 916, 1999},  {234, 919, 999}, {254, 1026, 998},  {256, 25, 39},    {264, 1120, 1119},
    };
    for (const SkillRepeatCase& c : cases) {
        SCOPED_TRACE(c.type);
        // This unit is never added to the world and only its own OnProcess is called. Its first
        // effect is thus still in its list when the second arrives, even after thousands of
        // frames, and the count can reach 2.
        CSkill unit;
        SKILL_UNIT_RECORD record = Record(c.type);
        unit.SendMsg(nullptr, CSkill::kMsgUnitRecord, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        unit.OnProcess();
        EXPECT_EQ(unit.CountEffects(c.effectId), 1u);
        // Runs up to the last frame before the repeat, so that a launch one frame early fails the
        // check below and one frame late fails the check after it.
        for (int32_t frame = 2; frame <= c.period; ++frame) unit.OnProcess();
        EXPECT_EQ(unit.CountEffects(c.effectId), 1u);
        unit.OnProcess();
        EXPECT_EQ(unit.CountEffects(c.effectId), 2u);
    }
}

TEST_F(CSkillTest, Type131KeepsOneEffectWhoseEndMovesOnUntilTheUnitGoes) {
    CSkill* unit = AddUnit(Record(131));
    m_world->ProcessFrame();
    ASSERT_EQ(unit->GetEffectList().size(), 1u);
    CMorEffect* kept = unit->GetEffectList().front();
    EXPECT_EQ(kept->GetEffectId(), 319);
    EXPECT_EQ(unit->m_keptEffect, kept);
    // Read after the first frame, when the effect exists. Each later frame moves the end on by 21,
    // so ten frames add 210 and the effect does not run out while the unit lives.
    const int32_t end = kept->GetDuration();
    for (int32_t frame = 0; frame < 10; ++frame) m_world->ProcessFrame();
    EXPECT_EQ(unit->GetEffectList().size(), 1u);
    EXPECT_EQ(kept->GetDuration(), end + 10 * 21);
    EXPECT_TRUE(kept->OnProcess());

    // Message 24 reaches it when the unit goes: it has no owner and ends.
    ASSERT_TRUE(m_world->RemoveSkill(kSkillTestUnitId));
    EXPECT_EQ(kept->GetOwner(), nullptr);
    EXPECT_FALSE(kept->OnProcess());
    // Runs a world frame with the unit gone and its effect ended. The effect pointer is not read
    // after this, as the world may have dropped the object.
    m_world->ProcessFrame();
}

TEST_F(CSkillTest, AKeptEffectEndedByAMessageIsReplacedOnTheNextFrame) {
    CSkill* unit = AddUnit(Record(131));
    m_world->ProcessFrame();
    ASSERT_NE(unit->m_keptEffect, nullptr);
    CMorEffect* first = unit->m_keptEffect;
    // Ends the effect by its id, behind the unit's back. The unit must notice that its kept
    // pointer is no longer good, or it would go on extending a finished effect and never launch
    // another.
    unit->SendMsg(nullptr, CAbleToMakeEffect::kMsgEndEffect, 319, 0, 0, 0);
    EXPECT_FALSE(first->OnProcess());
    m_world->ProcessFrame();
    // The new effect is not compared with the first by address: the first may have been freed and
    // its memory used again.
    ASSERT_EQ(unit->GetEffectList().size(), 1u);
    EXPECT_EQ(unit->GetEffectList().front()->GetEffectId(), 319);
    EXPECT_EQ(unit->m_keptEffect, unit->GetEffectList().front());
}

// Effects launched through the manager and effects held by the unit are listed apart, because they
// are recorded in different places. A managed effect of -1 means that none is set.
struct SkillOnceCase {
    int32_t type;
    int32_t level;
    std::vector<int32_t> managerEffects;  // launched once, in order
    std::vector<int32_t> ownEffects;      // launched once on the unit
    int32_t managedEffectAfter;
};

TEST_F(CSkillTest, OneShotTypesLaunchOnlyOnce) {
    const std::vector<SkillOnceCase> cases = {
        {202, 0, {1654}, {1655}, -1},
        {259, 0, {1278}, {}, -1},
        {268, 3, {}, {1604}, 1312},
        {268, 9, {}, {}, 1312},
    };
    for (const SkillOnceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level);
        // The manager's launch list carries over from case to case, so it is emptied before the
        // record is sent; the record itself may already launch something.
        CEffectMgr::GetInstance()->ClearAll();
        SKILL_UNIT_RECORD record = Record(c.type);
        record.level = c.level;
        CSkill unit;
        unit.SendMsg(nullptr, CSkill::kMsgUnitRecord, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        for (int32_t frame = 0; frame < 30; ++frame) unit.OnProcess();
        std::vector<int32_t> managed;
        for (const CEffectMgr::LaunchedEffect& launch : CEffectMgr::GetInstance()->GetLaunchedEffects())
            managed.push_back(launch.effectId);
        EXPECT_EQ(managed, c.managerEffects);
        std::vector<int32_t> own;
        for (const CMorEffect* effect : unit.GetEffectList()) own.push_back(effect->GetEffectId());
        EXPECT_EQ(own, c.ownEffects);
        // The flag is set even where nothing is launched on the unit, as for type 268 at level 9.
        // It marks the one-time step as done, not an effect as present.
        EXPECT_EQ(unit.m_launchedOnce, 1);
        EXPECT_EQ(unit.m_managedEffectId, c.managedEffectAfter);
    }
}

TEST_F(CSkillTest, Type209LeavesAnIllusionOfItsCreator) {
    // Counts are compared with this starting value, since the world already holds the player.
    const size_t actorsBefore = m_world->GetActors().size();
    AddUnit(Record(209, 4242));
    EXPECT_EQ(m_world->GetActors().size(), actorsBefore);  // nobody of that id
    // The default creator is the player, who is in the world, so this time there is an actor to
    // copy.
    CSkill* unit = AddUnit(Record(209));
    ASSERT_EQ(m_world->GetActors().size(), actorsBefore + 1);
    // Relies on new actors being added at the end of the list. The cast gives null for another
    // kind of actor, which the assertion catches.
    const auto* illusion = dynamic_cast<const CHalluPC*>(m_world->GetActors().back());
    ASSERT_NE(illusion, nullptr);
    EXPECT_FLOAT_EQ(illusion->m_pos.x, unit->m_pos.x);
    EXPECT_FLOAT_EQ(illusion->m_pos.z, unit->m_pos.z);
    EXPECT_EQ(illusion->GetAlpha(), 180);
}

TEST_F(CSkillTest, TextShowsARedBalloonAboveTheUnit) {
    testkit::FakeTextRasterizer rasterizer;
    testkit::ScopedServices textServices{platform::Services{.text = &rasterizer}};
    CSkill* unit = AddUnit(Record(140));
    unit->SendMsg(nullptr, CSkill::kMsgText, reinterpret_cast<intptr_t>(""), 0, 0, 0);
    EXPECT_EQ(unit->m_balloonWnd, nullptr);
    // Moves time on after the unit was made, so the balloon's time must come from the moment of
    // the text and not from the unit's creation.
    m_clock.AdvanceMilliseconds(1234);
    unit->SendMsg(nullptr, CSkill::kMsgText, reinterpret_cast<intptr_t>("Here"), 0, 0, 0);
    // The cast gives null both for a missing window and for one of another class, so one assertion
    // covers both.
    auto* balloon = dynamic_cast<UITransBalloonText*>(unit->m_balloonWnd);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->m_textColor, 0xFF8080u);
    EXPECT_EQ(balloon->m_shadowColor, 0u);
    EXPECT_EQ(unit->m_balloonTime, GetObjectTime());
    // A second text reuses the balloon.
    unit->SendMsg(nullptr, CSkill::kMsgText, reinterpret_cast<intptr_t>("Again"), 0, 0, 0);
    EXPECT_EQ(unit->m_balloonWnd, balloon);
    // Removes the unit while its balloon is open and the text services of this test are still in
    // place.
    EXPECT_TRUE(m_world->RemoveSkill(kSkillTestUnitId));
}

TEST_F(CSkillTest, Type245WithRange1PlacesNineLaunchersEvery40Frames) {
    SKILL_UNIT_RECORD record = Record(245);
    record.range = 1;
    CSkill* unit = AddUnit(record);
    const C3dVector centre = CellPoint();
    EXPECT_FLOAT_EQ(unit->m_pos.x, centre.x);
    EXPECT_FLOAT_EQ(unit->m_pos.z, centre.z);
    // The grid appears on the first frame, not when the record arrives.
    unit->OnProcess();
    std::vector<CDummyEffectLauncher*> launchers = Launchers();
    ASSERT_EQ(launchers.size(), 9u);
    // The index runs with i, the x step, outside and j, the z step, inside. Launcher 0 is at (-1,
    // -1), launcher 4 at the centre and launcher 5 at (0, 1), which is 6 units further along z.
    size_t k = 0;
    for (int32_t i = -1; i <= 1; ++i) {
        for (int32_t j = -1; j <= 1; ++j) {
            SCOPED_TRACE(testing::Message() << "i " << i << " j " << j);
            const CDummyEffectLauncher& launcher = *launchers[k++];
            const float x = centre.x + 6.0f * static_cast<float>(i);
            const float z = centre.z + 6.0f * static_cast<float>(j);
            EXPECT_FLOAT_EQ(launcher.m_pos.x, x);
            EXPECT_FLOAT_EQ(launcher.m_pos.z, z);
            // 959 stands 20 above the ground, less the drop of 5 x 0.4.
            EXPECT_FLOAT_EQ(launcher.m_pos.y, m_world->GetAttr()->GetHeight(x, z) + 20.0f - 2.0f);
            // The launcher lives for the effect's length, 60 frames.
            EXPECT_EQ(launcher.m_life, 60);
        }
    }
    // Frames 2 to 40 add nothing and frame 41 places the next nine. The first nine are still there
    // although they live 60 frames, as no world frame runs in this test.
    for (int32_t frame = 2; frame <= 40; ++frame) unit->OnProcess();
    EXPECT_EQ(Launchers().size(), 9u);
    unit->OnProcess();
    EXPECT_EQ(Launchers().size(), 18u);
}

TEST_F(CSkillTest, GridRangeFromTheServerIsBounded) {
    struct GridRangeCase {
        int32_t range;
        size_t launchers;
    };
    // A negative range counts as 0 (the centre only); a huge one is cut at
    // 21 cells, 43 x 43 points.
    const std::vector<GridRangeCase> cases = {{-3, 1u}, {0, 1u}, {2, 25u}, {21, 1849u}, {1000000, 1849u}};
    for (const GridRangeCase& c : cases) {
        SCOPED_TRACE(c.range);
        SKILL_UNIT_RECORD record = Record(253);
        record.range = c.range;
        // A range r gives 2r + 1 points on each side, so range 2 makes 5 x 5 = 25 launchers.
        // Without the cut, the largest case would try to create some four million million objects.
        CSkill* unit = AddUnit(record);
        unit->OnProcess();
        EXPECT_EQ(Launchers().size(), c.launchers);
        // Empties the object list so that the next case counts only its own launchers.
        m_world->ClearObjects();
    }
}

// Any one of three conditions shows a unit: it is announced visible, the player created it, or its
// creator is in the player's party. The first case meets none of them, and each other case meets
// exactly one.
struct SkillVisibilityCase {
    const char* what;
    int32_t creatorId;
    uint8_t visible;
    bool inParty;
    uint8_t shown;
};

TEST_F(CSkillTest, AUnitIsShownToItsCreatorTheirPartyOrWhenAnnouncedVisible) {
    const std::vector<SkillVisibilityCase> cases = {
        {"stranger", 777, 0, false, 0},
        {"stranger announced visible", 777, 1, false, 1},
        {"the player's own", kSkillTestPlayerId, 0, false, 1},
        {"a party member's", 777, 0, true, 1},
    };
    for (const SkillVisibilityCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops party members added by an earlier case, which would make a stranger's unit
        // visible. The account id is lost with them and has to be set again.
        ResetClientStateForTests();
        GetClientState().m_aid = kSkillTestPlayerId;
        if (c.inParty) {
            PARTY_MEMBER_RECORD member;
            member.m_aid = c.creatorId;
            member.m_name = "member";
            GetClientState().AddPartyMember(member);
        }
        SKILL_UNIT_RECORD record = Record(143, c.creatorId);
        record.visible = c.visible;
        CSkill unit;
        unit.SendMsg(nullptr, CSkill::kMsgUnitRecord, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        EXPECT_EQ(unit.m_shown, c.shown);
        // Being pickable and having a managed effect follow from the type alone, so they hold for
        // hidden units too; only the shown flag depends on who created the unit.
        EXPECT_EQ(unit.m_pickable, 1);
        EXPECT_EQ(unit.m_managedEffectId, 106);
        // Only the hidden case is checked, because this test writes no model file and a shown unit
        // need not have a model here.
        if (c.shown == 0) {
            EXPECT_EQ(unit.m_model, nullptr);
        }
    }
}

TEST_F(CSkillTest, AHiddenUnitKeepsPlayingAndShowsOnMessage119) {
    SKILL_UNIT_RECORD record = Record(148, 777);
    CSkill* unit = AddUnit(record);
    EXPECT_EQ(unit->m_shown, 0);
    EXPECT_EQ(unit->m_model, nullptr);
    EXPECT_FALSE(unit->HasEffect(145));
    // The effect is launched by the message itself, with no frame in between. A second message
    // must not launch it again, since the unit is already shown.
    unit->SendMsg(nullptr, CSkill::kMsgShow, 0, 0, 0, 0);
    EXPECT_EQ(unit->m_shown, 1);
    EXPECT_EQ(unit->CountEffects(145), 1u);
    // Shown already: nothing more.
    unit->SendMsg(nullptr, CSkill::kMsgShow, 0, 0, 0, 0);
    EXPECT_EQ(unit->CountEffects(145), 1u);
}

TEST_F(CSkillTest, SkillActSplitsTheDamageIntoHits200MsApart) {
    struct HitCase {
        int32_t count;
        int32_t damage;
        std::vector<intptr_t> runningTotals;
        int32_t perHit;
    };
    // Count 0 is one hit; a count beyond 36 is cut at 36.
    std::vector<intptr_t> capped;
    // The share is a whole number: 90 / 36 = 2, and the remainder of 18 is dropped. The totals run
    // 2, 4 and so on up to 72, not 90.
    for (int32_t hit = 1; hit <= 36; ++hit) capped.push_back(hit * 2);
    const std::vector<HitCase> cases = {
        {0, 90, {90}, 90},
        {1, 90, {90}, 90},
        {3, 90, {30, 60, 90}, 30},
        {1000000, 90, capped, 2},
    };
    auto* target = new SkillHitProbe;
    // The act names its target by this id; the world must be able to find the actor by it.
    target->SetId(501);
    m_world->AddActor(target);
    CSkill* unit = AddUnit(Record(140));
    m_clock.AdvanceMilliseconds(5000);
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.count);
        // One target serves all cases, so the hits of the case before are removed first.
        target->hits.clear();
        SKILL_ACT_INFO act;
        act.skillId = 18;
        act.damage = c.damage;
        act.targetId = 501;
        act.level = 7;
        act.count = c.count;
        act.hitX = 3;
        act.hitY = 4;
        act.damageMotion = 576;
        // The clock stands still during the call, so this is the same time that the unit uses for
        // its due ticks.
        const uint32_t now = GetObjectTime();
        unit->SendMsg(nullptr, CSkill::kMsgSkillAct, reinterpret_cast<intptr_t>(&act), 0, 0, 0);
        ASSERT_EQ(target->hits.size(), c.runningTotals.size());
        for (size_t k = 0; k < target->hits.size(); ++k) {
            const SkillHitProbe::QueuedHit& hit = target->hits[k];
            EXPECT_EQ(hit.runningTotal, c.runningTotals[k]) << k;
            EXPECT_EQ(hit.sender, unit);
            // The first hit is due at once and each later one 200 ms after the one before; with
            // three hits the last is due at now + 400.
            EXPECT_EQ(hit.record.dueTick, static_cast<int32_t>(now + 200 * k)) << k;
            EXPECT_EQ(hit.record.message, 26);
            EXPECT_EQ(hit.record.damage, c.perHit);
            // The hit names the skill unit as the attacker, not the player who created it.
            EXPECT_EQ(hit.record.attackerId, kSkillTestUnitId);
            EXPECT_EQ(hit.record.hitX, 3);
            EXPECT_EQ(hit.record.hitY, 4);
            // This is the effect that HitEffectOfSkill gives for skill 18.
            EXPECT_EQ(hit.record.firstEffect, 49);
            EXPECT_EQ(hit.record.secondEffect, -1);
            // The act's level arrives in this field, here 7; it is not the sum of the damage.
            EXPECT_EQ(hit.record.total, 7);
            EXPECT_FLOAT_EQ(hit.record.motionFactor, 2.0f);
        }
    }
}

TEST_F(CSkillTest, SkillActOnAnotherUnitAndOnNobody) {
    auto* other = new SkillHitProbeUnit;
    SKILL_UNIT_RECORD otherRecord = Record(140);
    // The second unit needs its own id, as the target is looked up by id and the acting unit
    // already uses 700.
    otherRecord.unitId = 701;
    AddUnit(otherRecord, other);
    CSkill* unit = AddUnit(Record(140));
    SKILL_ACT_INFO act;
    act.damage = 50;
    act.count = 2;
    act.targetId = 701;
    unit->SendMsg(nullptr, CSkill::kMsgSkillAct, reinterpret_cast<intptr_t>(&act), 0, 0, 0);
    // 50 over two hits is 25 each, summed to 25 and 50. A target can thus be a skill unit as well
    // as an actor.
    EXPECT_EQ(other->runningTotals, (std::vector<intptr_t>{25, 50}));
    // No actor or unit has this id, so the act must pass without a hit and without reaching the
    // earlier target again.
    act.targetId = 999;
    unit->SendMsg(nullptr, CSkill::kMsgSkillAct, reinterpret_cast<intptr_t>(&act), 0, 0, 0);
    EXPECT_EQ(other->runningTotals.size(), 2u);
}

// The values 0 and -1 are different answers and must be kept apart. The pairs also pin the edges:
// 427 and 431 give 0 next to the 583 of 428 and 430, and 492 still gives 0 while 493 gives -1.
TEST_F(CSkillTest, HitEffectBySkill) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {18, 49},   {79, 152}, {85, 52}, {2587, 52}, {89, 51}, {723, 51}, {428, 583},
        {430, 583}, {427, 0},  {431, 0}, {492, 0},   {1, 0},   {493, -1}, {5000, -1},
    };
    for (const auto& [skillId, effectId] : cases)
        EXPECT_EQ(CSkill::HitEffectOfSkill(skillId), effectId) << skillId;
}

TEST_F(CSkillTest, Type260LaunchesItsManagerEffectByLevel) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 1069}, {2, 1070}, {3, 1070}, {4, 1071},
                                                            {5, 1071}, {6, -1},   {0, -1}};
    for (const auto& [level, effectId] : cases) {
        SCOPED_TRACE(level);
        CEffectMgr::GetInstance()->ClearAll();
        SKILL_UNIT_RECORD record = Record(260);
        record.level = level;
        CSkill unit;
        unit.SendMsg(nullptr, CSkill::kMsgUnitRecord, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        // No frame is run: the effect is launched while the record is handled. The reference shows
        // the manager's own list, which the next case empties.
        const std::deque<CEffectMgr::LaunchedEffect>& launched =
            CEffectMgr::GetInstance()->GetLaunchedEffects();
        // Here -1 stands for no launch at all; levels outside 1 to 5 leave the list empty.
        if (effectId == -1) {
            EXPECT_TRUE(launched.empty());
            continue;
        }
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0].ownerId, kSkillTestUnitId);
        EXPECT_EQ(launched[0].effectId, effectId);
        // The record's level only chooses the effect id. It is not passed on, so the launch
        // carries -1 for each level.
        EXPECT_EQ(launched[0].level, -1);
    }
}

TEST_F(CSkillTest, AnUnknownTypeDoesNothing) {
    CSkill* unit = AddUnit(Record(9999));
    // Enough frames to expose a launch on the first frame or a short repeat, run through the world
    // so that the unit is stepped as in play.
    for (int32_t frame = 0; frame < 50; ++frame) m_world->ProcessFrame();
    EXPECT_TRUE(unit->GetEffectList().empty());
    EXPECT_TRUE(CEffectMgr::GetInstance()->GetLaunchedEffects().empty());
    EXPECT_TRUE(Launchers().empty());
    EXPECT_EQ(unit->m_pickable, 0);
}

TEST_F(CSkillTest, PickRectanglesAreWidenedToTheMinimumAndLiftedInDepth) {
    // The minimum size is in screen pixels, so the numbers below hold only at a ratio of 1.
    ASSERT_FLOAT_EQ(g_renderer->GetScreenXRatio(), 1.0f);
    CSkill* unit = AddUnit(Record(143));
    LayerDrawParam narrow;
    // The two x values are given in reverse, 110 before 100, as for a mirrored layer. The entry
    // must still have its left edge below its right: 100 - 12 = 88 and 110 + 12 = 122.
    narrow.Init(110.0f, 50.0f, 100.0f, 70.0f, 0.5f);
    unit->RegisterPickRect(narrow, 105.0f, 70.0f);
    // A reference to the live list, so the later size checks see new entries without fetching it
    // again.
    const auto& entries = CActorPickNode::GetRoot().GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    const PICK_ENTRY& entry = *entries.front();
    // 10 x 20 grows to 34 x 34: 12 on each side, 7 above and below.
    EXPECT_FLOAT_EQ(entry.left, 88.0f);
    EXPECT_FLOAT_EQ(entry.right, 122.0f);
    EXPECT_FLOAT_EQ(entry.top, 43.0f);
    EXPECT_FLOAT_EQ(entry.bottom, 77.0f);
    // The layer's depth of 0.5 is raised by 350.
    EXPECT_FLOAT_EQ(entry.depth, 350.5f);
    EXPECT_FLOAT_EQ(entry.depthAgain, 350.5f);
    EXPECT_EQ(entry.id, kSkillTestUnitId);
    EXPECT_EQ(entry.subject, 143);
    EXPECT_EQ(entry.kind, 2);
    EXPECT_EQ(entry.extra, 0);
    EXPECT_EQ(unit->GetScreenX(), 105);

    // A wide one stays as it is; a unit that is not pickable only keeps its screen position.
    LayerDrawParam wide;
    // Both sides, 100 and 50, are above the minimum of 34, so nothing is added.
    wide.Init(0.0f, 0.0f, 100.0f, 50.0f, 0.25f);
    unit->RegisterPickRect(wide, 50.0f, 50.0f);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FLOAT_EQ(entries.back()->left, 0.0f);
    EXPECT_FLOAT_EQ(entries.back()->right, 100.0f);
    // The screen position is stored before or apart from the pickable test, so it moves to (60,
    // 40) while the list keeps its two entries.
    unit->m_pickable = 0;
    unit->RegisterPickRect(wide, 60.0f, 40.0f);
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(unit->GetScreenX(), 60);
    EXPECT_EQ(unit->GetScreenY(), 40);
}

TEST_F(CSkillTest, RenderRegistersAPickRectOnlyWhileShown) {
    CSkill* unit = AddUnit(Record(143, 777));
    // The unit belongs to a stranger and is hidden. It is pickable by type, so only the shown flag
    // can keep its rectangle out of the tree.
    unit->Render(TopView());
    EXPECT_TRUE(CActorPickNode::GetRoot().GetEntries().empty());
    unit->SendMsg(nullptr, CSkill::kMsgShow, 0, 0, 0, 0);
    unit->Render(TopView());
    ASSERT_EQ(CActorPickNode::GetRoot().GetEntries().size(), 1u);
    const PICK_ENTRY& entry = *CActorPickNode::GetRoot().GetEntries().front();
    // The rectangle stands on the unit's screen point, widened to about 34 pixels (whole-pixel growth).
    EXPECT_GT(entry.bottom - entry.top, 33.0f);
    EXPECT_LT(entry.top, static_cast<float>(unit->GetScreenY()));
    EXPECT_EQ(entry.id, kSkillTestUnitId);
    EXPECT_GE(static_cast<float>(unit->GetScreenX()), entry.left);
    EXPECT_LE(static_cast<float>(unit->GetScreenX()), entry.right);
}

// Looks in the leaf of the scene tree that covers the point and compares addresses only. The model
// is never read, so the pointer may belong to one that is already gone.
bool SkillModelInTree(CWorld& world, const C3dActor* model, const C3dVector& at) {
    const std::vector<CSceneInstance*>& leaf = world.GetSceneRoot().FindLeaf(at.x, at.z);
    return std::find(leaf.begin(), leaf.end(), model) != leaf.end();
}

TEST_F(CSkillTest, AShownTrapHasItsModelInTheWorldsTreeUntilItGoes) {
    // The model type has to be known to the cache, and the file written, before the unit is added,
    // because the model is built while the record is handled.
    RegisterModelResV1Type(CResourceCache::GetInstance());
    testkit::ModelNodeV1 node;
    node.name = "root";
    node.textureIndices = {0};
    node.vertices = {{0, 0, 0}, {4, 0, 0}, {0, -4, 4}};
    node.texVertices = {{0, 0, 0}};
    node.faces = {testkit::ModelFace{{0, 1, 2}, {0, 0, 0}, 0, 0, 1}};
    testkit::ModelWriter writer;
    writer.SetAnimLength(10).AddTexture("missing.bmp").SetMainNode("root").AddNode(node);
    // The path must match the one the unit asks for with this type. In C++20 a u8 literal is made
    // of char8_t, so it is cast to char and its UTF-8 bytes stay as they are.
    WriteDataFile(reinterpret_cast<const char*>(u8"model/외부소품/트랩03_3.rsm"), writer.Bytes());

    CSkill* unit = AddUnit(Record(143));
    ASSERT_NE(unit->m_model, nullptr);
    EXPECT_NE(dynamic_cast<C3dActorV1*>(unit->m_model), nullptr);
    EXPECT_FLOAT_EQ(unit->m_model->m_position.x, unit->m_pos.x);
    EXPECT_FLOAT_EQ(unit->m_model->m_position.z, unit->m_pos.z);
    // Still until something sets its animation flag.
    EXPECT_EQ(unit->m_model->m_animMode, 0);
    EXPECT_TRUE(SkillModelInTree(*m_world, unit->m_model, unit->m_pos));
    // No field is set, as the arrival of an act is enough to start the model's animation once.
    SKILL_ACT_INFO act;
    unit->SendMsg(nullptr, CSkill::kMsgSkillAct, reinterpret_cast<intptr_t>(&act), 0, 0, 0);
    EXPECT_EQ(unit->m_model->m_animMode, C3dActor::kPlayOnce);

    // Message 47 builds it again, animating.
    unit->SendMsg(nullptr, CSkill::kMsgUnitType, 143, 0, 0, 0);
    ASSERT_NE(unit->m_model, nullptr);
    EXPECT_EQ(unit->m_model->m_animMode, C3dActor::kPlayOnce);
    EXPECT_TRUE(SkillModelInTree(*m_world, unit->m_model, unit->m_pos));
    // The model pointer and the position are saved first, because neither can be read from the
    // unit once the world has removed it.
    const C3dActor* model = unit->m_model;
    const C3dVector at = unit->m_pos;
    ASSERT_TRUE(m_world->RemoveSkill(kSkillTestUnitId));
    EXPECT_FALSE(SkillModelInTree(*m_world, model, at));
}

TEST_F(CSkillTest, TypeMessage47RestartsTheCountAndType140RelaunchesItsManagedEffect) {
    CSkill* unit = AddUnit(Record(143));
    EXPECT_EQ(unit->m_managedEffectId, 106);
    // Moves the count away from its starting value, so that the check below can tell a restart
    // from a count that never changed.
    for (int32_t frame = 0; frame < 5; ++frame) unit->OnProcess();
    // Removes the launch made for type 143, which has the same effect id 106. What is found below
    // can then only come from the message.
    CEffectMgr::GetInstance()->ClearAll();
    unit->SendMsg(nullptr, CSkill::kMsgUnitType, 140, 0, 0, 0);
    EXPECT_EQ(unit->m_job, 140);
    // No frame has run since the message, so the count still holds the value that makes the next
    // frame launch.
    EXPECT_EQ(unit->m_frameCount, CSkill::kLaunchNow);
    const std::deque<CEffectMgr::LaunchedEffect>& launched = CEffectMgr::GetInstance()->GetLaunchedEffects();
    ASSERT_FALSE(launched.empty());
    // This launch carries no unit as owner, unlike that of type 260, which carries the unit's id.
    EXPECT_EQ(launched[0].ownerId, 0);
    EXPECT_EQ(launched[0].effectId, 106);
}

}  // namespace
