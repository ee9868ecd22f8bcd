/*
 * Checks the yes-or-no questions the client state answers about skill ids, unit ids, actors,
 * statuses and owned objects. The id tests are plain range or equality checks on the state. The
 * status and ownership tests also depend on the live game mode, so a scoped helper installs one
 * and removes it again. Ownership follows a chain from mode to world to player, and the answer is
 * false wherever a link is absent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "support/PlayerStatuses.h"

namespace {

// Resets the global client state on both sides of a test, so that ids set in one can't reach the
// next or tests of other fixtures.
class CClientStateClassificationTest : public ::testing::Test {
protected:
    CClientStateClassificationTest() { ResetClientStateForTests(); }
    ~CClientStateClassificationTest() override { ResetClientStateForTests(); }

    CClientState& State() { return GetClientState(); }
};

using IdTest = bool (CClientState::*)(int32_t) const;

// One check of a predicate. The member pointer lets a single table cover several predicates, and
// the name is carried along because a member pointer can't be printed usefully on failure.
struct IdCase {
    const char* name;
    IdTest test;
    int32_t id;
    bool expected;
};

// The cases sit on both sides of each edge. Mercenary skills form two ranges, 8200 to 8241 and
// 8400 to 8457, and 8300 between them must fail. The hidden cast names run from 291 to 303 with a
// hole at 296.
TEST_F(CClientStateClassificationTest, SkillIdRanges) {
    const IdCase cases[] = {
        {"IsHomunSkill", &CClientState::IsHomunSkill, 7999, false},
        {"IsHomunSkill", &CClientState::IsHomunSkill, 8000, true},
        {"IsHomunSkill", &CClientState::IsHomunSkill, 8044, true},
        {"IsHomunSkill", &CClientState::IsHomunSkill, 8045, false},
        {"IsMercenarySkill", &CClientState::IsMercenarySkill, 8199, false},
        {"IsMercenarySkill", &CClientState::IsMercenarySkill, 8200, true},
        {"IsMercenarySkill", &CClientState::IsMercenarySkill, 8241, true},
        {"IsMercenarySkill", &CClientState::IsMercenarySkill, 8242, false},
        {"IsMercenarySkill", &CClientState::IsMercenarySkill, 8300, false},
        {"IsMercenarySkill", &CClientState::IsMercenarySkill, 8400, true},
        {"IsMercenarySkill", &CClientState::IsMercenarySkill, 8457, true},
        {"IsMercenarySkill", &CClientState::IsMercenarySkill, 8458, false},
        {"IsTooltipSpecialSkill", &CClientState::IsTooltipSpecialSkill, 2039, true},
        {"IsTooltipSpecialSkill", &CClientState::IsTooltipSpecialSkill, 2464, true},
        {"IsTooltipSpecialSkill", &CClientState::IsTooltipSpecialSkill, 2040, false},
        {"IsCastNameHiddenSkill", &CClientState::IsCastNameHiddenSkill, 290, false},
        {"IsCastNameHiddenSkill", &CClientState::IsCastNameHiddenSkill, 291, true},
        {"IsCastNameHiddenSkill", &CClientState::IsCastNameHiddenSkill, 295, true},
        {"IsCastNameHiddenSkill", &CClientState::IsCastNameHiddenSkill, 296, false},
        {"IsCastNameHiddenSkill", &CClientState::IsCastNameHiddenSkill, 297, true},
        {"IsCastNameHiddenSkill", &CClientState::IsCastNameHiddenSkill, 303, true},
        {"IsCastNameHiddenSkill", &CClientState::IsCastNameHiddenSkill, 304, false},
        {"IsActionKind0Or4", &CClientState::IsActionKind0Or4, 0, true},
        {"IsActionKind0Or4", &CClientState::IsActionKind0Or4, 4, true},
        {"IsActionKind0Or4", &CClientState::IsActionKind0Or4, 1, false},
        {"IsActionKind0Or4", &CClientState::IsActionKind0Or4, 3, false},
    };
    for (const IdCase& entry : cases) {
        // The inner parentheses are needed, because a call binds tighter than `.*`.
        EXPECT_EQ((State().*entry.test)(entry.id), entry.expected) << entry.name << "(" << entry.id << ")";
    }
}

TEST_F(CClientStateClassificationTest, OwnUnitsAreMatchedByTheirIds) {
    CClientState& state = State();
    // Four different ids, so that a predicate reading the wrong member fails. IsMyUnitId must
    // accept all four, while the narrower tests accept just their own.
    state.m_homunId = 11;
    state.m_mercenaryId = 12;
    state.m_petId = 13;
    state.m_companionUnitId = 14;
    EXPECT_TRUE(state.IsMyHomunId(11));
    EXPECT_FALSE(state.IsMyHomunId(12));
    EXPECT_TRUE(state.IsMyMercenaryId(12));
    EXPECT_FALSE(state.IsMyMercenaryId(13));
    EXPECT_TRUE(state.IsMyPetId(13));
    EXPECT_FALSE(state.IsMyPetId(11));
    for (int32_t id : {11, 12, 13, 14}) EXPECT_TRUE(state.IsMyUnitId(id)) << id;
    EXPECT_FALSE(state.IsMyUnitId(15));
}

TEST_F(CClientStateClassificationTest, NoUnitNeverMatches) {
    CClientState& state = State();
    // -1 stands for having no such unit. A bare comparison would find -1 equal to -1, so the
    // predicates have to rule it out first.
    state.m_homunId = -1;
    state.m_mercenaryId = -1;
    state.m_petId = -1;
    state.m_companionUnitId = -1;
    EXPECT_FALSE(state.IsMyPetId(-1));
    EXPECT_FALSE(state.IsMyHomunId(-1));
    EXPECT_FALSE(state.IsMyMercenaryId(-1));
    EXPECT_FALSE(state.IsMyUnitId(-1));
    // A member that is 0 does match the id 0.
    state.m_companionUnitId = 0;
    EXPECT_TRUE(state.IsMyUnitId(0));
    // The pet id is still -1 here, so 0 matches the companion unit alone.
    EXPECT_FALSE(state.IsMyPetId(0));
}

// An actor whose displayed job differs from its own.
class DisguisedActor : public CGameActor {
public:
    explicit DisguisedActor(int32_t displayJob) : m_displayJob(displayJob) {}
    int32_t GetDisplayJob() const override { return m_displayJob; }

private:
    int32_t m_displayJob;
};

// Monster jobs run from 1001 to 3998 and from 20021 to 31999, ends included. A null actor is no
// monster.
TEST_F(CClientStateClassificationTest, MonstersAreTheActorsShownWithAMonsterJob) {
    const CClientState& state = State();
    EXPECT_FALSE(state.IsMonsterActor(nullptr));
    const std::pair<int32_t, bool> cases[] = {{1000, false},  {1001, true},  {3998, true},  {3999, false},
                                              {20020, false}, {20021, true}, {31999, true}, {32000, false}};
    for (const auto& [job, expected] : cases) {
        DisguisedActor actor(job);
        // The actor's own job lies inside the first range. The cases that expect false would
        // therefore fail if the test read this member and not the displayed job.
        actor.m_job = 1500;
        EXPECT_EQ(state.IsMonsterActor(&actor), expected) << job;
    }
}

// A live game mode and the player's statuses, for the length of a test.
class LiveGameMode {
public:
    explicit LiveGameMode(const std::vector<int32_t>& statusIcons) {
        testkit::SetPlayerStatusTypes(statusIcons);
        SetLiveGameMode(&m_mode);
    }
    // Runs before m_mode is destroyed, so the global pointer never refers to a mode that is gone.
    ~LiveGameMode() { SetLiveGameMode(nullptr); }
    // The global pointer names the mode inside this very object. The end of a copy would clear it
    // while the first object is still in use.
    LiveGameMode(const LiveGameMode&) = delete;
    LiveGameMode& operator=(const LiveGameMode&) = delete;

    CGameMode& Mode() { return m_mode; }

private:
    CGameMode m_mode;
};

TEST_F(CClientStateClassificationTest, StatusTestsLookInTheGameModesIconList) {
    const CClientState& state = State();
    EXPECT_FALSE(state.HasStatus(107));  // no game mode
    {
        // The block ends this mode before the next is made: both use the one global pointer, and
        // the end of either clears it.
        LiveGameMode empty({});
        EXPECT_FALSE(state.HasStatus(0));
        EXPECT_FALSE(state.HasStatus107());
    }
    // The icons are in no sorted order, so the lookup can't rely on one.
    LiveGameMode live({5, 107, 29});
    EXPECT_TRUE(state.HasStatus(5));
    EXPECT_FALSE(state.HasStatus(6));
    EXPECT_TRUE(state.HasStatus107());
    EXPECT_TRUE(state.HasStatus29());
}

// Adds the chain one link at a time, first the mode, then the world, and expects false at each
// stage. Just the address of `something` is used.
TEST_F(CClientStateClassificationTest, NothingIsThePlayersOwnWithoutAPlayerObject) {
    const CClientState& state = State();
    int something = 0;
    EXPECT_FALSE(state.IsPlayerOwnedObject(&something));  // no game mode
    LiveGameMode live({});
    EXPECT_FALSE(state.IsPlayerOwnedObject(&something));  // no world
    CWorld world(&live.Mode());
    live.Mode().m_world = &world;
    EXPECT_FALSE(state.IsPlayerOwnedObject(&something));  // no player
    // Null is not taken for an owned object even when there is no player to own one.
    EXPECT_FALSE(state.IsPlayerOwnedObject(nullptr));
}

TEST_F(CClientStateClassificationTest, ThePlayersOwnObjectIsWhatThePlayerObjectNames) {
    LiveGameMode live({});
    CWorld world(&live.Mode());
    live.Mode().m_world = &world;
    // Has to come before GetPlayer is used below; the test before this one shows that a new world
    // has no player yet.
    world.CreatePlayer();
    int owned = 0;
    int other = 0;
    // Ownership goes by address: `other` holds the same value, 0, and is still not the player's.
    world.GetPlayer()->m_ownedObject = &owned;
    EXPECT_TRUE(State().IsPlayerOwnedObject(&owned));
    EXPECT_FALSE(State().IsPlayerOwnedObject(&other));
    EXPECT_FALSE(State().IsPlayerOwnedObject(nullptr));
}

}  // namespace
