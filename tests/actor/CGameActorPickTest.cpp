/*
 * Checks how an actor's drawn rectangle becomes an entry in the pick tree and which of two
 * overlapping entries a pick returns. The fixture installs its own mode as the live one, with a
 * world and a player, because the expected depth bonus depends on the Shift flags of that mode,
 * the map flag of that world and the player's guild. Each test sets these inputs, calls
 * RegisterPickRect and reads the result back from the shared tree root. The root outlives a test
 * case, so the loops that expect a single entry rebuild it on each pass.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CActorPickNode.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "3dlib/LayerDrawing.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

constexpr int32_t kOwnGuild = 77;
constexpr int32_t kOtherGuild = 78;

// A running game mode with a world whose player is in guild 77. The pick
// tree is one leaf over a 640 x 480 screen.
class CGameActorPickTest : public ::testing::Test {
protected:
    CGameActorPickTest() {
        InitDegreeTables();
        m_mode.m_world = &m_world;
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_world.CreatePlayer();
        m_world.GetPlayer()->SetGuildId(kOwnGuild);
        CActorPickNode::GetRoot().Build(0, 0, 0, 640, 480);
    }
    // The tree root and the live mode are global, while m_mode is a member. This body runs before
    // the members are destroyed, so the global pointer is back on the earlier mode by the time
    // m_mode goes away.
    ~CGameActorPickTest() override {
        CActorPickNode::GetRoot().Clear();
        SetLiveGameMode(m_savedMode);
    }

    static LayerDrawParam Bounds(float left, float top, float right, float bottom, float depth) {
        LayerDrawParam bounds;
        bounds.Init(left, top, right, bottom, depth);
        return bounds;
    }

    // The single entry the tree holds; null when it holds none or several.
    static const PICK_ENTRY* OnlyEntry() {
        // The pointer is borrowed from the tree's own smart pointer, so a caller has to finish
        // with it before the tree is built again or cleared.
        const auto& entries = CActorPickNode::GetRoot().GetEntries();
        return entries.size() == 1 ? entries.front().get() : nullptr;
    }

    // Declaration order matters here: the services take the clock's address and the world takes
    // the mode's, so each pointed-to member is built first and destroyed last.
    testkit::ManualClock m_clock;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
};

struct BonusCase {
    const char* what;
    int32_t job;
    uint8_t objectType;
    int32_t guild;
    bool guildWarMap;
    bool shiftHeld;
    bool shiftSkill;
    int32_t bonus;
    int32_t kind;
};

TEST_F(CGameActorPickTest, DepthBonusAndKindFollowTheActorAndTheShiftMode) {
    // Holding Shift and aiming a Shift skill cancel each other: one of them lifts a player from
    // 100 to 400, both together leave 100. On a guild war map a player outside guild 77 starts at
    // 400 and Shift lowers it to 100. Pets keep 50 either way, and the object type decides before
    // the job does, since job 1002 gives 400 as type 4 but 50 as type 7.
    const std::vector<BonusCase> cases = {
        {"player", 1, 4, 0, false, false, false, 100, 0},
        {"player, Shift", 1, 4, 0, false, true, false, 400, 0},
        {"player, Shift skill", 4001, 4, 0, false, false, true, 400, 0},
        {"player, Shift and Shift skill", 1, 4, 0, false, true, true, 100, 0},
        {"own guild, war map", 1, 4, kOwnGuild, true, false, false, 100, 0},
        {"other guild, war map", 1, 4, kOtherGuild, true, false, false, 400, 0},
        {"no guild, war map", 1, 4, 0, true, false, false, 400, 0},
        {"own guild, war map, Shift", 1, 4, kOwnGuild, true, true, false, 400, 0},
        {"other guild, war map, Shift", 1, 4, kOtherGuild, true, true, false, 100, 0},
        {"NPC", 100, 4, 0, false, false, false, 200, 0},
        {"NPC, Shift", 100, 4, 0, false, true, false, 100, 0},
        {"monster", 1002, 4, 0, false, false, false, 400, 0},
        {"monster, Shift", 1002, 4, 0, false, true, false, 200, 0},
        {"pet", 1002, 7, 0, false, false, false, 50, 3},
        {"pet, Shift", 1002, 7, 0, false, true, false, 50, 3},
        {"homunculus", 6001, 8, 0, false, false, false, 200, 4},
        {"mercenary, Shift", 6017, 9, 0, false, true, false, 200, 4},
        {"object type 9", 0x7FFF, 9, 0, false, false, false, 0, 4},
        {"object type 10", 0x7FFF, 10, 0, false, false, false, 0, 4},
        {"other", 0x7FFF, 4, 0, false, false, false, 0, 0},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An entry left from the previous case would make OnlyEntry see two and return null, so
        // each case starts from a new tree.
        CActorPickNode::GetRoot().Build(0, 0, 0, 640, 480);
        m_world.m_isGuildWarMap = c.guildWarMap ? 1 : 0;
        m_mode.m_shiftHeld = c.shiftHeld;
        m_mode.m_shiftTargetSkillAimed = c.shiftSkill;
        CGameActor actor;
        actor.m_id = 900;
        actor.SetJob(c.job);
        actor.m_objectType = c.objectType;
        actor.m_guildId = c.guild;
        actor.m_petAction = 6;
        actor.RegisterPickRect(Bounds(100.0f, 50.0f, 200.0f, 150.0f, 0.25f), 150.0f, 150.0f);
        const PICK_ENTRY* entry = OnlyEntry();
        ASSERT_NE(entry, nullptr);
        // The bonus is added to the drawn depth, so a plain monster at 0.25 is stored at 400.25.
        // The drawn depth thus only orders actors that have the same bonus.
        EXPECT_FLOAT_EQ(entry->depth, 0.25f + static_cast<float>(c.bonus));
        EXPECT_FLOAT_EQ(entry->depthAgain, entry->depth);
        EXPECT_EQ(entry->kind, c.kind);
        EXPECT_EQ(entry->id, 900);
        EXPECT_EQ(entry->subject, c.job);
        EXPECT_EQ(entry->extra, 6);
    }
}

TEST_F(CGameActorPickTest, EntryIsTheDrawnRectangleGrownToTheMinimumSize) {
    struct Case {
        LayerDrawParam bounds;
        float left, top, right, bottom;
    };
    // The minimum is 40 pixels at the screen ratio 1 of these tests.
    const std::vector<Case> cases = {
        {Bounds(100.0f, 50.0f, 200.0f, 150.0f, 0.5f), 100.0f, 50.0f, 200.0f, 150.0f},
        {Bounds(200.0f, 50.0f, 100.0f, 150.0f, 0.5f), 100.0f, 50.0f, 200.0f, 150.0f},  // mirrored
        {Bounds(100.0f, 50.0f, 110.0f, 150.0f, 0.5f), 85.0f, 50.0f, 125.0f, 150.0f},   // 30 short
        {Bounds(100.0f, 50.0f, 200.0f, 75.0f, 0.5f), 100.0f, 43.0f, 200.0f, 82.0f},  // 15 short: halves of 7
    };
    for (const Case& c : cases) {
        CActorPickNode::GetRoot().Build(0, 0, 0, 640, 480);
        CGameActor actor;
        actor.RegisterPickRect(c.bounds, 0.0f, 0.0f);
        const PICK_ENTRY* entry = OnlyEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_FLOAT_EQ(entry->left, c.left);
        EXPECT_FLOAT_EQ(entry->top, c.top);
        EXPECT_FLOAT_EQ(entry->right, c.right);
        EXPECT_FLOAT_EQ(entry->bottom, c.bottom);
    }
}

TEST_F(CGameActorPickTest, UnpickableAndIllusionActorsAddNoEntryButTakeTheirScreenPosition) {
    CGameActor unpickable;
    unpickable.m_pickable = 0;
    CGameActor illusion;
    illusion.m_isIllusion = 1;
    // The tree is not rebuilt between the two actors, so the one check after the loop covers both.
    // The screen position comes from the last two arguments and must be stored even when no entry
    // is added.
    for (CGameActor* actor : {&unpickable, &illusion}) {
        actor->RegisterPickRect(Bounds(100.0f, 50.0f, 200.0f, 150.0f, 0.5f), 150.0f, 140.0f);
        EXPECT_EQ(actor->m_screenX, 150);
        EXPECT_EQ(actor->m_screenY, 140);
    }
    EXPECT_TRUE(CActorPickNode::GetRoot().GetEntries().empty());
}

// Where a player character and a monster overlap, the monster is picked;
// with Shift held the player character is.
TEST_F(CGameActorPickTest, ShiftPicksThePlayerCharacterOverTheMonster) {
    for (const bool shift : {false, true}) {
        CActorPickNode::GetRoot().Build(0, 0, 0, 640, 480);
        m_mode.m_shiftHeld = shift;
        CGameActor character;
        character.m_id = 1;
        character.SetJob(1);
        CGameActor monster;
        monster.m_id = 2;
        monster.SetJob(1002);
        // The greater stored depth wins. Without Shift the character has 0.6 + 100 and the monster
        // 0.5 + 400; with Shift they have 400.6 and 200.5. By drawn depth alone the character
        // would win both times, and the order of registration is the same in both passes, so only
        // the bonus can change the result.
        character.RegisterPickRect(Bounds(100.0f, 50.0f, 200.0f, 150.0f, 0.6f), 0.0f, 0.0f);
        monster.RegisterPickRect(Bounds(100.0f, 50.0f, 200.0f, 150.0f, 0.5f), 0.0f, 0.0f);
        const PICK_ENTRY* picked = CActorPickNode::GetRoot().Pick(150, 100);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->id, shift ? 1 : 2);
    }
}

}  // namespace
