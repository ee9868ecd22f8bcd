/*
 * Checks the base actor's rules for choosing a displayed job and body, along with emblems, AI
 * commands, corpses, offsets and directions, mostly as tables of inputs and expected results.
 * Recording subclasses stand in for the actor and the game mode, so body loads, state changes and
 * mode messages land in vectors. The fixture sets the clock and the global mode before a test
 * creates an actor, because construction reads the time. Several tests borrow global client state
 * and put it back before their locals go away.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildMgr.h"
#include "mode/CGameMode.h"
#include "script/CLuaBridge.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

// An actor that records the look calls the base class makes.
class LookActor : public CGameActor {
public:
    // Notes the job and loads no body, so the tests need no sprite files.
    void SetBodyByJob(int32_t job) override { bodies.push_back(job); }
    // Does not call the base, so m_state keeps its value and the recorded pair shows exactly what
    // was asked for.
    void ChangeState(int32_t state, int32_t flag) override { states.push_back({state, flag}); }
    // Lets a test choose the mount style that GetDisplayJob asks for.
    int32_t GetMountStyle() const override { return mountStyle; }

    std::vector<int32_t> bodies;
    std::vector<std::pair<int32_t, int32_t>> states;
    int32_t mountStyle = 0;
};

// A game mode that records its messages and makes corpses on request.
class GameActorRecordingMode : public CGameMode {
public:
    struct Message {
        int32_t id;
        intptr_t a;
        intptr_t b;
        intptr_t c;
        // Lets whole message vectors be compared with EXPECT_EQ. The last value of SendMsg is
        // dropped and takes no part.
        bool operator==(const Message&) const = default;
    };

    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t) override {
        messages.push_back({message, value1, value2, value3});
        return 0;
    }
    // The mode owns the corpse and callers get a bare pointer. A second call replaces the object,
    // so a pointer from the first call is dead by then. The height and the two names are ignored.
    CRenderObject* MakeCorpse(float x, float, float z, const char*, const char*, int32_t baseAction,
                              int32_t frame, float rotation) override {
        corpse = std::make_unique<CRenderObject>();
        corpse->m_pos = {x, 0.0f, z};
        corpse->m_baseAction = baseAction;
        corpse->m_curFrame = frame;
        corpse->m_rotation = rotation;
        return corpse.get();
    }

    std::vector<Message> messages;
    std::unique_ptr<CRenderObject> corpse;
};

// An object that records the messages it gets.
class OwnedObject : public CGameObject {
public:
    // Keeps a reference, so the log has to outlive the object.
    explicit OwnedObject(std::vector<int32_t>& log) : m_log(log) {}
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        // The sign records the sender: message 49 is logged as 49 without a sender and as -49 with
        // one.
        m_log.push_back(sender == nullptr ? message : -message);
        return 0;
    }

private:
    std::vector<int32_t>& m_log;
};

// Declares the clock before the services that point to it. The saved mode is restored in the
// destructor body, while m_mode still exists, so the global pointer does not dangle.
class CGameActorTest : public ::testing::Test {
protected:
    CGameActorTest() {
        InitDegreeTables();
        // Moves time well past zero, since a new actor dates its cast times 5000 and 10000 ms
        // back. From 20000 they become 15000 and 10000 and do not wrap below zero.
        m_clock.AdvanceMilliseconds(20000);
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
    }
    ~CGameActorTest() override { SetLiveGameMode(m_savedMode); }

    testkit::ManualClock m_clock;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
    GameActorRecordingMode m_mode;
    CGameMode* m_savedMode = nullptr;
};

TEST_F(CGameActorTest, ConstructionDefaults) {
    CGameActor actor;
    EXPECT_EQ(actor.m_hasShadow, 1);
    EXPECT_EQ(actor.m_pickable, 1);
    // -1 marks "none" in several of these fields, because 0 can be a real value: a disguise of 0
    // is accepted as set further down.
    EXPECT_EQ(actor.m_id, -1);
    EXPECT_EQ(actor.m_actionStartTime, 20000u);
    EXPECT_EQ(actor.m_lastHitTime, 20000u);
    EXPECT_EQ(actor.m_lastProcessTime, 20000u);
    EXPECT_EQ(actor.m_castEndTime, 15000u);
    EXPECT_EQ(actor.m_castStartTime, 10000u);
    EXPECT_EQ(actor.m_objectType, 4);
    EXPECT_EQ(actor.m_pathIndex, -1);
    EXPECT_EQ(actor.m_sightTimer, 3600);
    EXPECT_EQ(actor.m_attackFrame, -1.0f);
    EXPECT_EQ(actor.m_disguiseJob, -1);
    EXPECT_EQ(actor.m_lookOverride, (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(actor.m_riding, 0);
    EXPECT_EQ(actor.GetWeaponPair(), -1);
    EXPECT_EQ(actor.GetLookOverride(), -1);
}

struct DisplayJobCase {
    int32_t job;
    // Bit numbers of the state word, not masks; Bits() turns them into the word.
    std::vector<int32_t> bits;
    int32_t costume30;
    int32_t mountStyle;
    int32_t expected;
};

// Builds the state word: {12, 5} gives 0x1000 | 0x20 = 0x1020, and an empty list gives 0. Each
// number has to be 0 to 31, or the shift is undefined.
uint32_t Bits(const std::vector<int32_t>& bits) {
    uint32_t word = 0;
    for (int32_t bit : bits) word |= 1u << bit;
    return word;
}

TEST_F(CGameActorTest, DisplayJobTakesTheFirstRuleThatApplies) {
    // Rows with two bits fix the order of the rules. Job 7 with bits 12 and 5 shows 22, although
    // bit 5 alone gives 13. Bit 15 has two roles: it holds job 1 at 1 despite bit 16, and it turns
    // 4047 into 4048.
    const std::vector<DisplayJobCase> cases = {
        {7, {12, 5}, 0, 0, 22},  // bit 12 wins over riding
        {7, {5}, 0, 0, 13},           {4030, {5}, 0, 0, 4036},
        {4037, {5}, 0, 0, 4044},      {1, {16}, 0, 0, 26},
        {1, {16, 15}, 0, 0, 1},  // bit 15 disables the costume forms
        {1, {18}, 0, 0, 27},          {1, {27}, 0, 0, 28},
        {1, {28}, 0, 0, 29},          {1, {}, 1, 0, 30},
        {1, {15}, 1, 0, 1},           {4047, {15}, 0, 0, 4048},
        {4054, {19, 23}, 0, 0, 4080},  // bit 19 wins
        {4054, {23}, 0, 0, 4088},     {4060, {26}, 0, 0, 4095},
        {4096, {19}, 0, 0, 4109},     {4096, {23}, 0, 0, 4096},
        {4062, {21}, 0, 0, 4085},     {4058, {22}, 0, 0, 4058},  // the actor asks its mount style, not bit 22
        {4058, {}, 0, 1, 4086},       {4100, {}, 0, 2, 4112},
        {4226, {15}, 0, 0, 4238},     {4239, {15}, 0, 0, 4243},
        {4241, {15}, 0, 0, 4244},     {4008, {}, 0, 0, 4008},
    };
    for (const DisplayJobCase& c : cases) {
        // The recording actor is used for its settable mount style; a new one per row keeps fields
        // from carrying over.
        LookActor actor;
        actor.m_job = c.job;
        actor.m_effectState = Bits(c.bits);
        actor.m_costume30 = c.costume30;
        actor.mountStyle = c.mountStyle;
        EXPECT_EQ(actor.GetDisplayJob(), c.expected) << "job " << c.job << " state " << actor.m_effectState;
    }
}

struct MountedCase {
    int32_t job;
    std::vector<int32_t> bits;
    int32_t expected;
};

TEST_F(CGameActorTest, MountedJobForMapsPacketJobsByTheStateWord) {
    // This mapping sees just the job and the state word, so it differs from GetDisplayJob in
    // places. Job 7 with bit 12 stays 7 here but displays as 22, and 4239 with bit 15 stays 4239
    // but displays as 4243. Bit 22 does count here, while the displayed job goes by the mount
    // style.
    const std::vector<MountedCase> cases = {
        {7, {5}, 13},       {4102, {5}, 4110},  {4047, {15}, 4048}, {4054, {19}, 4080}, {4054, {24}, 4090},
        {4060, {25}, 4093}, {4098, {21}, 4111}, {4064, {22}, 4087}, {4096, {19}, 4109}, {4226, {15}, 4238},
        {4239, {15}, 4239}, {7, {12}, 7},       {4058, {}, 4058},
    };
    for (const MountedCase& c : cases) {
        EXPECT_EQ(MountedJobFor(c.job, Bits(c.bits)), c.expected) << c.job;
    }
}

TEST_F(CGameActorTest, SetJobStoresTheBaseJobAndLoadsTheDisplayedBody) {
    // Each pair is the job passed in and the job stored. Mounted forms fold back to their base, as
    // 13 does to 7. Jobs without such a mapping, like 4243 and the monster 1002, are stored as
    // given.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {4244, 4241}, {4243, 4243}, {13, 7},      {21, 14},     {4094, 4054}, {4089, 4060},
        {4082, 4066}, {4112, 4100}, {4238, 4226}, {4048, 4047}, {4110, 4102}, {1002, 1002},
    };
    for (const auto& [job, stored] : cases) {
        LookActor actor;
        actor.SetJob(job);
        EXPECT_EQ(actor.m_job, stored) << job;
        EXPECT_EQ(actor.bodies, std::vector<int32_t>{stored}) << job;
    }
    LookActor riding;
    // The state word has to be set first, because SetJob works out the displayed body from it: 13
    // is stored as 7, and bit 5 then turns 7 back into 13 for the body.
    riding.m_effectState = Bits({5});
    riding.SetJob(13);
    EXPECT_EQ(riding.m_job, 7);
    EXPECT_EQ(riding.bodies, std::vector<int32_t>{13});  // the riding body is shown again
}

struct LookOverrideCase {
    // Indexed by kind; -1 means that the kind has no override.
    std::array<int32_t, 3> overrides;
    int32_t disguise;
    int32_t expected;
};

TEST_F(CGameActorTest, LookOverrideTakesTheDisguiseThenKindsTwoOneZero) {
    // Later kinds win: {5, 7, -1} gives 7 and {5, -1, 9} gives 9. A disguise beats all three, and
    // the last row shows that a disguise of 0 counts as set.
    const std::vector<LookOverrideCase> cases = {
        {{5, -1, 9}, -1, 9},    {{5, 7, -1}, -1, 7}, {{5, -1, -1}, -1, 5},
        {{-1, -1, -1}, -1, -1}, {{5, 7, 9}, 3, 3},   {{-1, -1, -1}, 0, 0},
    };
    for (const LookOverrideCase& c : cases) {
        CGameActor actor;
        actor.m_lookOverride = c.overrides;
        actor.m_disguiseJob = c.disguise;
        EXPECT_EQ(actor.GetLookOverride(), c.expected);
    }
}

TEST_F(CGameActorTest, SetLookOverrideStoresTheKindAndReloadsTheBody) {
    LookActor actor;
    actor.m_job = 4;
    actor.m_state = 2;
    // Non-zero at the start, so the 0 below shows that changing the look resets the level.
    actor.m_lookLevel = 8;
    actor.SetLookOverride(1002, 1);
    actor.SetLookOverride(-1, 2);
    actor.SetLookOverride(1003, 3);  // no such kind: stored nowhere, the body still reloads
    EXPECT_EQ(actor.m_lookOverride, (std::array<int32_t, 3>{-1, 1002, -1}));
    EXPECT_EQ(actor.m_lookLevel, 0);
    // The body follows the value passed in, not the winning override. The second call passes -1
    // and loads the actor's own job 4, although kind 1 still holds 1002.
    EXPECT_EQ(actor.bodies, (std::vector<int32_t>{1002, 4, 1003}));
    // Each call enters the current state 2 again with flag 1, including the one with an unknown
    // kind.
    EXPECT_EQ(actor.states, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {2, 1}, {2, 1}}));

    actor.SetDisguiseJob(0);
    EXPECT_EQ(actor.m_disguiseJob, 0);
    // A disguise of 0 loads the body of the actor's own job, while GetLookOverride reports the 0
    // itself.
    EXPECT_EQ(actor.bodies.back(), 4);
    EXPECT_EQ(actor.GetLookOverride(), 0);
}

TEST_F(CGameActorTest, ThePlayersLookOverrideLivesInTheClientState) {
    CClientState& state = GetClientState();
    // The client state is shared between tests, so all kinds are cleared first; a leftover
    // override would otherwise win over kind 0.
    for (int32_t kind = 0; kind < 3; ++kind) state.SetBodyOverride(-1, kind);
    CPlayer player;
    player.SetLookOverride(1500, 0);
    EXPECT_EQ(GetClientState().GetBodyOverride(), 1500);
    // The player's own array stays untouched, so code that reads m_lookOverride directly does not
    // see the player's override.
    EXPECT_EQ(player.m_lookOverride[0], -1);
    EXPECT_EQ(player.GetLookOverride(), 1500);
    player.SetLookOverride(-1, 0);
    EXPECT_EQ(player.GetLookOverride(), -1);
    for (int32_t kind = 0; kind < 3; ++kind) state.SetBodyOverride(0, kind);
}

// A higher value replaces the level and a lower positive one is ignored: 3 then 5 gives 5, and 5
// then 3 stays 5. Zero and negative values are stored as they are, so 5 then -2 gives -2.
TEST_F(CGameActorTest, LookLevelRisesOrResets) {
    const std::vector<std::array<int32_t, 3>> cases = {
        // {level before, value, level after}
        {3, 5, 5}, {5, 3, 5}, {5, 0, 0}, {5, -2, -2}, {5, 5, 5},
    };
    for (const auto& c : cases) {
        CGameActor actor;
        actor.m_lookLevel = c[0];
        actor.RaiseLookLevel(c[1]);
        EXPECT_EQ(actor.m_lookLevel, c[2]) << c[0] << " " << c[1];
    }
}

struct EmblemCase {
    int32_t job;
    int32_t guildId;
    int32_t version;
    // The guild id the actor should hold afterwards.
    int32_t storedGuild;
    int32_t managerVersion;  // the manager held 9 before
};

TEST_F(CGameActorTest, GuildEmblemIsHandedOverOnlyForJobsThatShowIt) {
    // The guild id and the version follow separate rules. The monster 1002 stores guild 18, yet
    // the manager keeps 9 because that job shows no emblem. Each row uses its own guild id, so
    // rows cannot affect each other.
    const std::vector<EmblemCase> cases = {
        {1, 0, 3, 0, 9},                                                    // no guild: nothing changes
        {1, 11, 3, 11, 3},                                                  // a player job with a version
        {1, 12, 0, 12, 9},                                                  // version 0 is not handed over
        {100, 13, 2, 13, 2},                                                // an NPC job
        {722, 14, 0, 14, 0},                                                // 722 hands version 0 over too
        {1286, 15, 4, 15, 4},                                               // a special actor job
        {1288, 16, 4, 16, 4}, {20269, 17, 0, 17, 0}, {1002, 18, 5, 18, 9},  // a monster
    };
    ASSERT_TRUE(CGuildMgr::CreateInstance());
    CGuildMgr& manager = *CGuildMgr::GetInstance();
    for (const EmblemCase& c : cases) {
        // Seeded with 9, a version no row passes, so a version handed over as 0 can be told from
        // one that was not handed over.
        manager.SetEmblemVersion(c.guildId, 9);
        CGameActor actor;
        actor.m_job = c.job;
        actor.SetGuildEmblem(c.guildId, c.version);
        EXPECT_EQ(actor.GetGuildId(), c.storedGuild) << c.job;
        EXPECT_EQ(manager.GetEmblemVersion(c.guildId), c.managerVersion) << c.job;
    }
    CGuildMgr::DestroyInstance();
}

TEST_F(CGameActorTest, AICommandsOfKindsZeroAndOneOnly) {
    CGameActor actor;
    // The fields are filled by position: x is the second, skillId the fifth and targetId the last.
    const AI_COMMAND move{1, 10, 20, 0, 0, 0};
    const AI_COMMAND skill{3, 0, 0, 5, 8013, 99};
    actor.SetAICommand(move, 0);
    actor.SetReservedAICommand(skill, 0);
    actor.SetAICommand(skill, 1);
    // Kinds 2 and -1 are out of range and the writes are dropped. The checks on kinds 0 and 1
    // below show that their commands were not overwritten.
    actor.SetAICommand(move, 2);
    actor.SetReservedAICommand(move, -1);
    EXPECT_EQ(actor.GetAICommand(2), nullptr);
    EXPECT_EQ(actor.GetReservedAICommand(-1), nullptr);
    ASSERT_NE(actor.GetAICommand(0), nullptr);
    EXPECT_EQ(actor.GetAICommand(0)->x, 10);
    EXPECT_EQ(actor.GetReservedAICommand(0)->skillId, 8013);
    EXPECT_EQ(actor.GetAICommand(1)->targetId, 99);
    // Kind 1 had no reserved command set, so its slot still reads command 0.
    EXPECT_EQ(actor.GetReservedAICommand(1)->command, 0);
}

TEST_F(CGameActorTest, CellReportsGoToTheGameMode) {
    CGameActor actor;
    actor.m_id = 77;
    actor.ReportCell();  // without a world the cell is (0, 0)
    actor.UnreportCell();
    // 12 reports the cell and 13 takes the report back; both carry the actor's id first.
    const std::vector<GameActorRecordingMode::Message> expected = {{12, 77, 0, 0}, {13, 77, 0, 0}};
    EXPECT_EQ(m_mode.messages, expected);
}

TEST_F(CGameActorTest, CorpseCarriesTheLookAndAPositiveSpriteJob) {
    CGameActor actor;
    actor.m_pos = {3.0f, 0.0f, 4.0f};
    actor.m_baseAction = 64;
    actor.m_curFrame = 2;
    actor.m_rotation = 90.0f;
    actor.m_spriteJob = 1002;
    CRenderObject* corpse = actor.MakeCorpse();
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->m_baseAction, 64);
    EXPECT_EQ(corpse->m_curFrame, 2);
    EXPECT_EQ(corpse->m_rotation, 90.0f);
    EXPECT_EQ(corpse->m_pos.z, 4.0f);
    // The recording mode does not set this field, so the value must come from the actor's own
    // MakeCorpse.
    EXPECT_EQ(corpse->m_spriteJob, 1002);

    actor.m_spriteJob = 0;
    // The pointer is taken again because this call destroys the first corpse.
    corpse = actor.MakeCorpse();
    EXPECT_EQ(corpse->m_spriteJob, 0);
}

TEST_F(CGameActorTest, OwnedObjectsHearOfTheActorsEndOnce) {
    std::vector<int32_t> log;
    OwnedObject first(log);
    OwnedObject second(log);
    {
        // The inner block ends the actor's life while the log and both objects still exist, since
        // its destructor sends them messages. The null entry has to be skipped.
        CGameActor actor;
        actor.m_ownedObjects = {&first, nullptr, &second};
    }
    EXPECT_EQ(log, (std::vector<int32_t>{49, 49}));  // no sender
}

TEST_F(CGameActorTest, IllusionsRegisterNoPickRectangle) {
    CGameActor actor;
    actor.m_isIllusion = 1;
    actor.RegisterPickRect(LayerDrawParam{}, 10.5f, 20.5f);
    EXPECT_FALSE(actor.HasPickRect());
    // The screen position is updated for an illusion too, with 10.5 cut to 10; just the pick
    // rectangle is withheld.
    EXPECT_EQ(actor.GetScreenX(), 10);
    actor.m_isIllusion = 0;
    actor.RegisterPickRect(LayerDrawParam{}, 10.5f, 20.5f);
    EXPECT_TRUE(actor.HasPickRect());
}

TEST_F(CGameActorTest, ShrinkPulseScalesTheBody) {
    // The factor falls to 0.5 at pulse 45 and stays there, so 46 and 200 give the same. The fall
    // is not linear: a straight line would give about 0.833 at 15, not 0.875.
    const std::vector<std::pair<int32_t, float>> cases = {
        {0, 1.0f}, {15, 0.875f}, {45, 0.5f}, {46, 0.5f}, {200, 0.5f}};
    for (const auto& [pulse, factor] : cases) {
        CGameActor actor;
        actor.m_drawFlags = CRenderObject::kDrawShrinkPulse;
        actor.m_shrinkPulse = static_cast<uint8_t>(pulse);
        float v = 2.0f;
        actor.ApplyBodyScale(v);
        EXPECT_NEAR(v, 2.0f * factor, 1e-4f) << pulse;
    }
    CGameActor plain;
    // Without the draw flag the pulse value has no effect, and the 2.0 comes back exactly.
    plain.m_shrinkPulse = 45;
    float v = 2.0f;
    plain.ApplyBodyScale(v);
    EXPECT_EQ(v, 2.0f);
}

struct GameActorOffsetCase {
    int32_t job;
    int32_t riding;
    int32_t mountKind;
    float mountOffset;
    int32_t heightOffset;
};

TEST_F(CGameActorTest, MountKindsAndEffectOffsetsByDisplayJob) {
    // Two sources of mounting are mixed on purpose. Job 13 is itself a mounted job and gets offset
    // 6 with m_riding at 0, while job 1 needs m_riding for its 6 and 30. Riding lifts 4023 from
    // -20 to 10 but lowers 4218 from -30 to -40, and the monster 1002 ignores it.
    const std::vector<GameActorOffsetCase> cases = {
        {13, 0, 3, 6.0f, 0},      {4036, 0, 3, 4.0f, -20},  {4085, 0, 5, 6.0f, 0},    {4110, 1, 5, 4.0f, 10},
        {1, 0, 0, 0.0f, 0},       {1, 1, 0, 6.0f, 30},      {4023, 0, 0, -1.0f, -20}, {4023, 1, 0, 4.0f, 10},
        {4218, 0, 0, -2.0f, -30}, {4218, 1, 0, -3.0f, -40}, {100, 0, 0, 0.0f, 0},     {1002, 1, 0, 0.0f, 0},
    };
    for (const GameActorOffsetCase& c : cases) {
        CGameActor actor;
        actor.m_job = c.job;
        actor.m_riding = c.riding;
        EXPECT_EQ(actor.GetMountKind(), c.mountKind) << c.job;
        EXPECT_EQ(actor.GetMountEffectOffset(), c.mountOffset) << c.job;
        EXPECT_EQ(actor.GetEffectHeightOffset(), c.heightOffset) << c.job;
    }
}

TEST_F(CGameActorTest, NpcLocationRadiusIsZeroWithoutScripts) {
    CLuaBridge* const saved = GetClientState().m_luaState;
    // The bridge is global, so it is saved, removed for the check and put back.
    GetClientState().m_luaState = nullptr;
    CGameActor actor;
    EXPECT_EQ(actor.GetNpcLocationRadius(), 0);
    GetClientState().m_luaState = saved;
}

TEST_F(CGameActorTest, NpcLocationRadiusComesFromTheScriptForTheDisplayJob) {
    CLuaBridge lua;
    lua.Init();
    // luaL_dostring returns 0 on success, so a script that fails to load stops the test here.
    ASSERT_EQ(luaL_dostring(lua.GetState(),
                            "function GetNpcLocationRadius(job) if job == 13 then return 4 end return 2 end"),
              0);
    CLuaBridge* const saved = GetClientState().m_luaState;
    GetClientState().m_luaState = &lua;
    CGameActor actor;
    actor.m_job = 7;
    EXPECT_EQ(actor.GetNpcLocationRadius(), 2);
    // The script gets the displayed job, not the stored one: bit 5 turns 7 into 13, and the answer
    // goes from 2 to 4.
    actor.m_effectState = 1u << 5;  // riding: display job 13
    EXPECT_EQ(actor.GetNpcLocationRadius(), 4);
    // Has to run before the function ends, because the global points at a local bridge.
    GetClientState().m_luaState = saved;
}

TEST_F(CGameActorTest, ActorPositionOrThePlayerMirroredThroughTheObject) {
    CWorld world(&m_mode);
    m_mode.m_world = &world;
    world.CreatePlayer();
    world.GetPlayer()->m_pos = {10.0f, 1.0f, 20.0f};
    auto* other = new CGameActor();
    other->m_id = 555;
    other->m_pos = {7.0f, 0.0f, 8.0f};
    world.AddActor(other);
    const int32_t savedAid = GetClientState().m_aid;
    // Makes 444 the player's id, so that lookup takes the world's player instead of searching the
    // actor list.
    GetClientState().m_aid = 444;

    CRenderObject object;
    object.m_pos = {4.0f, 0.0f, 6.0f};
    C3dVector pos;
    EXPECT_TRUE(object.GetActorPosOrMirror(444, pos));
    EXPECT_EQ(pos.x, 10.0f);
    EXPECT_EQ(pos.z, 20.0f);
    EXPECT_TRUE(object.GetActorPosOrMirror(555, pos));
    EXPECT_EQ(pos.x, 7.0f);
    EXPECT_EQ(pos.z, 8.0f);
    // An unknown id returns false but still fills the position, with the player's place mirrored
    // through the object.
    EXPECT_FALSE(object.GetActorPosOrMirror(556, pos));
    EXPECT_EQ(pos.x, -2.0f);  // 4 - (10 - 4)
    EXPECT_EQ(pos.y, -1.0f);
    EXPECT_EQ(pos.z, -8.0f);  // 6 - (20 - 6)

    GetClientState().m_aid = savedAid;
    // The mode outlives this local world, so its pointer is cleared before the world is destroyed.
    m_mode.m_world = nullptr;
}

struct ActorDirCase {
    int32_t job;
    int32_t baseAction;
    float angle;
    int32_t expected;
};

TEST_F(CGameActorTest, BasicActionsOfCharactersAndNpcsTurnToTheNearestDirection) {
    // With the camera at 0 an angle of -30 is the screen angle 30: sector 0, nearest 1.
    const std::vector<ActorDirCase> cases = {
        {1, 0, -30.0f, 1},    {1, 8, -30.0f, 1},    {1, 16, -30.0f, 1}, {1, 24, -30.0f, 0},
        {100, 0, -30.0f, 1},  {100, 8, -30.0f, 0},  {45, 0, -30.0f, 0}, {1002, 0, -30.0f, 0},
        {6018, 8, -30.0f, 1}, {6017, 8, -30.0f, 0}, {1, 0, -10.0f, 0},
    };
    for (const ActorDirCase& c : cases) {
        CGameActor actor;
        actor.m_job = c.job;
        actor.m_baseAction = c.baseAction;
        EXPECT_EQ(actor.GetDirIndex(c.angle), c.expected) << c.job << " action " << c.baseAction;
    }
}

}  // namespace
