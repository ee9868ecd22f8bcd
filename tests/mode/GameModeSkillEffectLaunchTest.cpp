/*
 * Checks on which actor a skill effect ends up when it is launched while a real game mode is on a
 * map. The fixture fills the process-wide client state, enters the map and puts an NPC beside the
 * player, so that caster and target differ in id and position. The tests then look for the result
 * in the effect manager by owner id, in an actor's own effect list, or among the world's objects.
 * The client state must be filled before the map is entered, because entering reads the character
 * and its cell from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "GameModeHarness.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "effect/CDummyEffectLauncher.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEZ2STREffect.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/CMsgEffect.h"
#include "mode/CGameMode.h"

namespace {

using gamemodetest::kFirstWorld;

constexpr int32_t kLaunchTestAccountId = 2000001;
constexpr int32_t kCharacterId = 150;
constexpr int32_t kEntryCellX = 18;
constexpr int32_t kEntryCellY = 23;
constexpr int32_t kNpcId = 110000123;
// A job of the plain NPC range.
constexpr int32_t kNpcJob = 50;

// Selects by dynamic_cast, so objects of classes derived from T are found too. The pointers are
// borrowed from the world: collect them again after a frame, which may have removed objects.
template <typename T>
std::vector<T*> WorldObjectsOf(const CWorld& world) {
    std::vector<T*> found;
    for (CGameObject* object : world.GetObjects()) {
        if (auto* typed = dynamic_cast<T*>(object)) found.push_back(typed);
    }
    return found;
}

// A real game mode entered on the first generated map with its own
// character, and an NPC next to it.
class GameModeSkillEffectLaunchTest : public gamemodetest::GameModeFixture {
protected:
    // Runs before SetUp, so the account, character, map name and entry cell are in place when
    // OnInit enters the map.
    GameModeSkillEffectLaunchTest() {
        CClientState& state = GetClientState();
        state.m_aid = kLaunchTestAccountId;
        state.m_gid = kCharacterId;
        state.m_sex = 1;
        state.m_charSex = 1;
        state.m_curMapName = "sample";
        state.SetEnterPosition(kEntryCellX, kEntryCellY, 2);
    }
    ~GameModeSkillEffectLaunchTest() override {
        // One test leaves the map itself; the check prevents a second OnExit for the same map.
        if (m_mode.IsMapLoaded()) m_mode.OnExit();
    }

    // The entry is done here and not in the constructor because the fatal ASSERT macros cannot be
    // used in a constructor. A failure here also keeps the test body from using a missing world or
    // player.
    void SetUp() override {
        m_mode.OnInit(kFirstWorld);
        ASSERT_TRUE(m_mode.IsMapLoaded());
        ASSERT_NE(m_mode.m_world, nullptr);
        ASSERT_NE(m_mode.m_world->GetPlayer(), nullptr);
        // Effects are looked up by owner id, and 0 is used below as the id of no actor, so the
        // player needs another one.
        ASSERT_NE(Player().m_id, 0);
        CGameActor* npc = CGameMode::NewNpcActor(kNpcJob);
        npc->m_id = kNpcId;
        npc->SetJob(kNpcJob);
        npc->m_pos = Player().m_pos;
        // The offset lets a test tell the caster's position from the target's by comparing x.
        npc->m_pos.x += 25.0f;
        m_mode.m_world->AddActor(npc);
        m_npc = npc;
    }

    CWorld& World() { return *m_mode.m_world; }
    CPlayer& Player() { return *m_mode.m_world->GetPlayer(); }
    // Fetched anew on each call, because one test destroys the manager and creates another.
    CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }

    // The message effect objects in the world that follow `master`.
    std::vector<CMsgEffect*> SpritesOf(const CRenderObject& master) {
        std::vector<CMsgEffect*> sprites;
        for (CMsgEffect* sprite : WorldObjectsOf<CMsgEffect>(World())) {
            if (sprite->m_master == &master) sprites.push_back(sprite);
        }
        return sprites;
    }

    CGameMode m_mode;
    CGameActor* m_npc = nullptr;
};

TEST_F(GameModeSkillEffectLaunchTest, AnNpcWithAMarkShowsItAboveItselfUntilTheMarkGoes) {
    struct Case {
        int32_t markKind;
        int32_t expectedMsgKind;
    };
    // Mark kinds below 6 use sprite kinds 36 and up; 6 and above use 60 and
    // up, which loop above the NPC like the message effect's looping kinds.
    for (const Case& c : {Case{0, 36}, Case{6, 28}}) {
        SCOPED_TRACE(c.markKind);
        m_mode.m_npcMarks[kNpcId] = CGameMode::NpcMark{c.markKind, 1};
        // The sprite is made by the world's frame, not by the map entry itself, so a frame must
        // run before the check.
        World().ProcessFrame();

        const std::vector<CMsgEffect*> marks = SpritesOf(*m_npc);
        ASSERT_EQ(marks.size(), 1u);
        const CMsgEffect& mark = *marks.front();
        EXPECT_EQ(mark.m_masterId, kNpcId);
        EXPECT_EQ(mark.m_kind, c.expectedMsgKind);
        EXPECT_EQ(mark.m_show, 1);
        EXPECT_EQ(mark.m_visible, 1);
        // The mark stays while the NPC keeps it.
        World().ProcessFrame();
        EXPECT_EQ(SpritesOf(*m_npc).size(), 1u);

        // The entry is overwritten with the "no mark" kind, not erased. The sprites must be gone
        // before the next case, which again expects exactly one.
        m_mode.m_npcMarks[kNpcId] = CGameMode::NpcMark{CGameMode::kNoNpcMark, 0};
        World().ProcessFrame();
        World().ProcessFrame();
        EXPECT_TRUE(SpritesOf(*m_npc).empty());
    }
}

// The same lookup gives the actor's own id while the mode is on its map, and 0 once the mode has
// left it.
TEST_F(GameModeSkillEffectLaunchTest, TheModeLaunchesWhileOnItsMapAndTheDefaultIsBackAfterwards) {
    EXPECT_EQ(GetSkillEffectLaunch().GetActorId(&Player()), Player().m_id);
    m_mode.OnExit();
    EXPECT_EQ(GetSkillEffectLaunch().GetActorId(m_npc), 0);
}

TEST_F(GameModeSkillEffectLaunchTest, SkillTargetEffectsOfTheManagerBelongToTheActors) {
    GetClientState().LaunchSkillTargetEffects(732, 5, &Player(), m_npc);

    // The target's pair waits int(attack motion factor 1.0 * 100 + 150) ms.
    for (int32_t effectId : {1394, 1395}) {
        // Found under the NPC's id, which shows that the target owns this pair; the next pair is
        // found under the player's id.
        const auto* effect = dynamic_cast<const CEZ2STREffect*>(Manager().FindEffect(kNpcId, effectId));
        ASSERT_NE(effect, nullptr) << effectId;
        ASSERT_NE(effect->GetClipParticle(), nullptr) << effectId;
        EXPECT_EQ(effect->GetClipParticle()->startDelay, 250) << effectId;
    }
    for (int32_t effectId : {1396, 1397}) {
        EXPECT_NE(Manager().FindEffect(Player().m_id, effectId), nullptr) << effectId;
    }
    // An effect filed under id 0 would mean that the actor's id was not resolved at launch.
    EXPECT_EQ(Manager().FindEffect(0, 1394), nullptr);
}

TEST_F(GameModeSkillEffectLaunchTest, AnEffectOnAnObjectThatTheManagerDoesNotKnowRunsOnTheCaster) {
    // A manager whose table serves no effect.
    CEffectMgr::DestroyInstance();
    // The empty table makes the manager refuse effect 308, which forces the fallback to an effect
    // object in the caster's own list.
    ASSERT_TRUE(CEffectMgr::CreateInstance({}));

    GetClientState().LaunchSkillTargetEffects(152, 3, &Player(), m_npc);

    ASSERT_TRUE(Player().HasEffect(308));
    const CMorEffect* effect = Player().GetEffectList().back();
    EXPECT_EQ(effect->GetEffectId(), 308);
    EXPECT_EQ(effect->GetOwner(), &Player());
    EXPECT_EQ(effect->GetShowValue1(), -1);
    // The target is not given a copy, although it was the object the effect was aimed at.
    EXPECT_FALSE(m_npc->HasEffect(308));
}

TEST_F(GameModeSkillEffectLaunchTest, AnEffectOnAnObjectThatTheManagerKnowsIsTheCastersAimedAtTheTarget) {
    GetClientState().LaunchSkillTargetEffects(152, 3, &Player(), m_npc);

    const auto& launched = Manager().GetLaunchedEffects();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].ownerId, Player().m_id);
    EXPECT_EQ(launched[0].effectId, 308);
    EXPECT_EQ(launched[0].secondId, kNpcId);
    EXPECT_EQ(launched[0].level, -1);
    // The NPC stands 25 units further along x, so a launch placed at the target would fail here.
    EXPECT_FLOAT_EQ(launched[0].position.x, Player().m_pos.x);
    EXPECT_NE(Manager().FindEffect(Player().m_id, 308), nullptr);
    EXPECT_FALSE(Player().HasEffect(308));
}

TEST_F(GameModeSkillEffectLaunchTest, EffectFiveThirtyNineOfTheManagerBringsNineEighty) {
    GetSkillEffectLaunch().LaunchEffectOnObject(539, &Player(), m_npc, -1);

    EXPECT_NE(Manager().FindEffect(Player().m_id, 539), nullptr);
    EXPECT_NE(Manager().FindEffect(Player().m_id, 980), nullptr);
    // The count of 2 shows that 539 brings 980 once and nothing else.
    EXPECT_EQ(Manager().GetLaunchedEffects().size(), 2u);
}

TEST_F(GameModeSkillEffectLaunchTest, AFootprintLeavesALauncherOfTheMarkWhereTheCharacterStands) {
    CPlayer& player = Player();
    player.m_trailStep = 0;
    player.m_trailLast = player.m_pos;
    // Eleven calls on the spot leave nothing; the twelfth call, made after the step east, leaves
    // the launcher.
    for (int step = 1; step < 12; ++step) player.DropTrailEffect(1);
    EXPECT_TRUE(WorldObjectsOf<CDummyEffectLauncher>(World()).empty());

    // Walking east (toward +x) between two marks.
    player.m_pos.x += 5.0f;
    player.DropTrailEffect(1);

    const std::vector<CDummyEffectLauncher*> launchers = WorldObjectsOf<CDummyEffectLauncher>(World());
    ASSERT_EQ(launchers.size(), 1u);
    const CDummyEffectLauncher& launcher = *launchers.front();
    EXPECT_FLOAT_EQ(launcher.m_pos.x, player.m_pos.x);
    EXPECT_FLOAT_EQ(launcher.m_pos.z, player.m_pos.z);
    EXPECT_EQ(launcher.m_life, 333);
    EXPECT_TRUE(launcher.HasEffect(326));
}

}  // namespace
