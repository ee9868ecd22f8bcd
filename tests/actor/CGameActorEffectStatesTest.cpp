/*
 * Drives CGameActor through SetEffectStates, whose first three arguments are the body state, the
 * effect-state word and the health word, and checks the messages, sounds, colours, flags and
 * effects that follow. StateActor records what the actor sends itself and passes each message on,
 * so the real handlers still run and their results can be checked too. The fixture supplies a
 * mode, a world, both effect singletons and known client-state values; as these are process-wide,
 * it saves what it changes and puts it back. Effects can run in two places, the actor's own list
 * or the shared manager, and the tests look in the one they expect. Later tests cover the
 * per-frame step, level auras, hat effects, spheres, status balls, party marks, missiles and
 * attached-effect slots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/ClientStateRecords.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CEnergyOrbEffect.h"
#include "effect/CMorEffect.h"
#include "effect/CTetraBallEffect.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "script/CLuaBridge.h"
#include "support/LaunchRecordingMode.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// The fixture stores this value as the client's m_aid, so an actor with this id is treated as the
// own player's. kOtherId is the default id of m_actor and stands for somebody else.
constexpr int32_t kPlayerAid = 5000;
constexpr int32_t kOtherId = 7000;

// An actor that records the messages it sends itself (as "id" or, with an
// argument, "id argument") and the state sounds it plays.
class StateActor : public CGameActor {
public:
    // The text is recorded before the base class handles the message, so messages sent while
    // handling it come later in the list: leaving body state 7 gives "140" and then "109 790
    // self". A zero value1 is left out of the text, and value2 to value4 are not recorded at all.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        std::string text = std::to_string(message);
        if (value1 != 0) text += " " + std::to_string(value1);
        if (sender == this) text += " self";
        messages.push_back(text);
        return CGameActor::SendMsg(sender, message, value1, value2, value3, value4);
    }
    // Replaces the base method without calling it, so a test sees the wave name and nothing is
    // played. Only the offset of the latest sound is kept.
    void PlayStateSound(const char* waveName, float dx, float dz) override {
        sounds.emplace_back(waveName);
        lastOffset = {dx, dz};
    }

    // The messages apart from the state effects that every hiding change
    // ends and the "remove" messages of the health bits that are clear.
    std::vector<std::string> Transitions() const {
        // Whole texts are compared, so "109 159" is kept although other "109" messages are
        // dropped, and "109 200" and "109 200 self" need an entry each. The set messages of the
        // health bits ("67", "73", "75") are not listed and would show up. Tests that care about
        // the dropped messages read the messages vector directly.
        static const std::set<std::string> kRoutine = {"68",
                                                       "74",
                                                       "76",
                                                       "109 757",
                                                       "109 880",
                                                       "109 200",
                                                       "109 397",
                                                       "109 398",
                                                       "109 362",
                                                       "109 201",
                                                       "109 202",
                                                       "109 200 self",
                                                       "109 976 self",
                                                       "109 977 self",
                                                       "109 978 self",
                                                       "109 979 self",
                                                       "109 1022 self",
                                                       "109 1023 self",
                                                       "109 1226 self",
                                                       "109 1227 self"};
        std::vector<std::string> kept;
        for (const std::string& text : messages) {
            if (kRoutine.count(text) == 0) kept.push_back(text);
        }
        return kept;
    }
    // lastOffset and the launched effects are not reset, so effect counts keep adding up across a
    // call of this.
    void ClearRecords() {
        messages.clear();
        sounds.clear();
    }
    // Looks at the actor's own list alone. An effect that the manager runs for the same actor is
    // not counted here and has to be looked up through Manager(). Null entries in the list are
    // skipped.
    size_t CountEffects(int32_t effectId) const {
        return static_cast<size_t>(std::count_if(
            GetEffectList().begin(), GetEffectList().end(), [effectId](const CMorEffect* effect) {
                return effect != nullptr && effect->GetEffectId() == effectId;
            }));
    }

    std::vector<std::string> messages;
    std::vector<std::string> sounds;
    std::pair<float, float> lastOffset{};
};

// Bits({1, 4}) gives 0x2 | 0x10 = 0x12. The shifted 1 is unsigned so that bit 31 would be valid
// too; bit numbers must lie in 0 to 31.
uint32_t Bits(std::initializer_list<int32_t> bits) {
    uint32_t word = 0;
    for (int32_t bit : bits) word |= 1u << bit;
    return word;
}

// Drops the top byte, so colours can be compared without the alpha, which the body-state test
// checks separately.
uint32_t Rgb(const CGameActor& actor) { return actor.m_color & 0x00FFFFFFu; }

class CGameActorEffectStatesTest : public ::testing::Test {
protected:
    // Runs after all members are built, so the services, the mode and the world already exist when
    // the player and the effect singletons are created.
    CGameActorEffectStatesTest() {
        InitDegreeTables();
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        // The mode has to know the world, because the sight sounds are placed relative to the
        // player found there; one test swaps this pointer to get a world without a player.
        m_mode.m_world = &m_world;
        m_world.CreatePlayer();
        CEffectMemoryMgr::CreateInstance();
        CEffectMgr::CreateInstance();
        CClientState& state = GetClientState();
        // Uses SavedState::operator=, which copies just the values listed there. It has to come
        // before the assignments below, or the test values would be saved as the originals.
        m_saved = state;
        state.m_aid = kPlayerAid;
        state.m_aura = 1;
        state.m_serviceType = 1;
        // Each maximum is a different number, so in the level-aura table a level such as 175 or
        // 185 can match one job group's limit and no other.
        state.m_maxBaseLevel = 99;
        state.m_maxBaseLevel3rd = 175;
        state.m_maxBaseLevelExtend2 = 160;
        state.m_maxBaseLevelUpperJob = 250;
        state.m_maxBaseLevelHomun = 150;
        state.m_maxBaseLevelDoram = 185;
        // These flags are static and thus shared by all actors. One left at 1 by an earlier test
        // would keep the player's effect from being launched again.
        CGameActor::s_playerPoisonShown = 0;
        CGameActor::s_playerBlindShown = 0;
        m_actor.m_id = kOtherId;
        // Away from the origin on both axes, so that an offset computed from it cannot be mistaken
        // for a default of zero.
        m_actor.m_pos = {10.0f, 0.0f, 20.0f};
    }
    // The body runs before any member is destroyed, so the managers go while m_actor and m_world
    // still exist. The effect manager is destroyed before the memory manager, the reverse of their
    // creation.
    ~CGameActorEffectStatesTest() override {
        CClientState& state = GetClientState();
        // The party list is not part of SavedState; it is emptied here so that a member added by
        // one test is not found by the next.
        state.ClearParty();
        state.m_aid = m_saved.aid;
        state.m_aura = m_saved.aura;
        state.m_serviceType = m_saved.serviceType;
        state.m_maxBaseLevel = m_saved.maxLevels[0];
        state.m_maxBaseLevel3rd = m_saved.maxLevels[1];
        state.m_maxBaseLevelExtend2 = m_saved.maxLevels[2];
        state.m_maxBaseLevelUpperJob = m_saved.maxLevels[3];
        state.m_maxBaseLevelHomun = m_saved.maxLevels[4];
        state.m_maxBaseLevelDoram = m_saved.maxLevels[5];
        state.m_luaState = m_saved.lua;
        CGameActor::s_playerPoisonShown = 0;
        CGameActor::s_playerBlindShown = 0;
        CEffectMgr::DestroyInstance();
        CEffectMemoryMgr::DestroyInstance();
        // Done here because m_mode dies with the fixture, and the global must not go on pointing
        // to it.
        SetLiveGameMode(m_savedMode);
    }

    // The client-state values the tests change.
    struct SavedState {
        int32_t aid = 0;
        int32_t aura = 0;
        int32_t serviceType = 0;
        std::array<int32_t, 6> maxLevels{};
        CLuaBridge* lua = nullptr;
        // Taking a CClientState lets the constructor write a plain assignment. The order of the
        // six maxima is fixed by the destructor, which restores them by index 0 to 5; a change in
        // one place needs the same change in the other.
        SavedState& operator=(const CClientState& state) {
            aid = state.m_aid;
            aura = state.m_aura;
            serviceType = state.m_serviceType;
            maxLevels = {state.m_maxBaseLevel,         state.m_maxBaseLevel3rd,   state.m_maxBaseLevelExtend2,
                         state.m_maxBaseLevelUpperJob, state.m_maxBaseLevelHomun, state.m_maxBaseLevelDoram};
            lua = state.m_luaState;
            return *this;
        }
    };

    // Fetches the instance on each call instead of keeping a reference, so it still works after a
    // test has destroyed the manager and created another. It must not be called while there is
    // none.
    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }

    testkit::ManualClock m_clock;
    // An empty client folder: the sprites of the sprite effects do not load
    // (each missing file is reported in a box).
    testkit::TempFolder m_client;
    // Built from the folder's path, so m_client has to be declared before it.
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::RecordingMessageBoxes m_boxes;
    // Services holds the addresses of the clock, the boxes and the file system. They are declared
    // earlier and therefore outlive it.
    testkit::ScopedServices m_services{
        platform::Services{.clock = &m_clock, .messageBoxes = &m_boxes, .files = &m_files}};
    testkit::LaunchRecordingMode m_mode;
    // Takes the address of m_mode, which is declared before it and destroyed after it.
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    SavedState m_saved;
    // Declared after the world: it goes first, while its effects still live there.
    StateActor m_actor;
};

// ---- Effect-state word ----

struct EffectWordCase {
    // The before word is written straight into the actor and the after word goes through
    // SetEffectStates. The player column selects the id, aura is the actor's own m_aura, and
    // messages are those that Transitions lets through.
    const char* name;
    uint32_t before;
    uint32_t after;
    bool announce;
    bool player;
    int32_t aura;
    int32_t job;
    std::vector<std::string> messages;
    uint8_t visible;
    uint8_t shown;
    uint8_t hasShadow;
    bool hideFlash;  // effect 16 launched
};

// The hiding bits act on different flags: from a clear word, bit 1 clears m_shown and leaves
// m_visible at 1, bit 6 clears m_visible and leaves m_shown at 1, and bit 2 clears both. The
// shadow goes in all three cases, except that the own actor keeps it under bit 1. Message 63 and
// effect 16 need announce, and job 25 gets the message without the effect.
TEST_F(CGameActorEffectStatesTest, EffectWordChangesSendTheirMessagesAndSetVisibility) {
    const std::vector<EffectWordCase> cases = {
        {"hidden, announced", 0, Bits({1}), true, false, 0, 0, {"63", "109 159", "35"}, 1, 0, 0, true},
        {"hidden, announced, job 25",
         0,
         Bits({1}),
         true,
         false,
         0,
         25,
         {"63", "109 159", "35"},
         1,
         0,
         0,
         false},
        {"hidden, own actor keeps its shadow", 0, Bits({1}), true, true, 0, 0, {"63"}, 1, 0, 1, true},
        {"hidden with aura, companion and job sprite",
         0,
         Bits({1, 4, 20}),
         false,
         false,
         1,
         0,
         {"109 159", "35", "52", "102", "138"},
         1,
         0,
         0,
         false},
        {"unhidden, announced", Bits({1}), 0, true, false, 0, 0, {"63"}, 1, 1, 1, false},
        // Bit 6 still hides the actor: the companion comes back through the
        // unhiding of bit 1 only, step 5 adds nothing.
        {"bit 1 cleared while bit 6 hides",
         Bits({1, 4, 6}),
         Bits({4, 6}),
         false,
         false,
         0,
         0,
         {"101"},
         1,
         1,
         1,
         false},
        {"cloaked", 0, Bits({2}), true, false, 0, 0, {"35", "109 159"}, 0, 0, 0, false},
        {"uncloaked with aura", Bits({2}), 0, false, false, 1, 0, {"51"}, 1, 1, 1, false},
        {"invisible", 0, Bits({6}), false, false, 0, 0, {"109 159"}, 0, 1, 0, false},
        {"invisible own actor", 0, Bits({6}), false, true, 0, 0, {"109 159"}, 0, 1, 0, false},
        {"visible again", Bits({6}), 0, false, false, 0, 0, {}, 1, 1, 1, false},
        {"companion and job sprite on", 0, Bits({4, 20}), false, false, 0, 0, {"101", "137"}, 1, 1, 1, false},
        {"companion and job sprite off",
         Bits({4, 20}),
         0,
         false,
         false,
         0,
         0,
         {"102", "138"},
         1,
         1,
         1,
         false},
        {"one riding bit on, another off",
         Bits({5}),
         Bits({19}),
         false,
         false,
         0,
         0,
         {"105", "106"},
         1,
         1,
         1,
         false},
        {"riding bits in their order",
         0,
         Bits({15, 23, 21}),
         false,
         false,
         0,
         0,
         {"105", "105", "105"},
         1,
         1,
         1,
         false},
        {"same word again", Bits({1, 4}), Bits({1, 4}), true, false, 1, 0, {}, 1, 0, 0, false},
    };
    for (const EffectWordCase& c : cases) {
        // A fresh actor for each row, so neither effects nor flags carry over from the row before.
        StateActor actor;
        actor.m_id = c.player ? kPlayerAid : kOtherId;
        actor.m_job = c.job;
        actor.m_aura = c.aura;
        // Written directly instead of through SetEffectStates, so setting up the row records no
        // messages.
        actor.m_effectState = c.before;
        // Puts the flags where bit 1 of the old word would have left them. A row that starts with
        // Bits({1}) begins with m_shown 0, so its expected 1 has to come from the call.
        actor.m_shown = (Bits({1}) & c.before) != 0 ? 0 : 1;
        actor.m_hasShadow = actor.m_shown;
        // Body state and health stay 0, so what Transitions returns comes from the effect word
        // alone. The cast is needed because Bits returns an unsigned word.
        actor.SetEffectStates(0, static_cast<int32_t>(c.after), 0, c.announce);
        EXPECT_EQ(actor.m_effectState, c.after) << c.name;
        EXPECT_EQ(actor.Transitions(), c.messages) << c.name;
        EXPECT_EQ(actor.m_visible, c.visible) << c.name;
        EXPECT_EQ(actor.m_shown, c.shown) << c.name;
        EXPECT_EQ(actor.m_hasShadow, c.hasShadow) << c.name;
        EXPECT_EQ(actor.CountEffects(16), c.hideFlash ? 1u : 0u) << c.name;
    }
}

// Reads the raw messages, since Transitions would drop the very ones checked here. Their order
// matters: nine that the actor sends as itself, then ten without a sender, with 362 and 202 sent
// twice.
TEST_F(CGameActorEffectStatesTest, EveryHidingChangeEndsTheStateEffectsFirst) {
    m_actor.m_levelAuraMark = 99;
    m_actor.SetEffectStates(0, static_cast<int32_t>(Bits({2})), 0, false);
    const std::vector<std::string> expected = {
        "109 200 self",  "109 976 self",  "109 977 self",  "109 978 self",  "109 979 self",
        "109 1022 self", "109 1023 self", "109 1226 self", "109 1227 self", "109 757",
        "109 880",       "109 200",       "109 397",       "109 398",       "109 362",
        "109 362",       "109 201",       "109 202",       "109 202"};
    // Guards the begin() + 19 below, which would run past the end of a shorter list.
    ASSERT_GE(m_actor.messages.size(), expected.size());
    // Compares the first 19 entries only, because the messages of the hiding itself and of the
    // health step follow them.
    EXPECT_EQ(std::vector<std::string>(m_actor.messages.begin(), m_actor.messages.begin() + 19), expected);
    EXPECT_EQ(m_actor.m_levelAuraMark, 0);

    // The same word again changes nothing.
    m_actor.ClearRecords();
    m_actor.SetEffectStates(0, static_cast<int32_t>(Bits({2})), 0, false);
    EXPECT_EQ(m_actor.Transitions(), std::vector<std::string>{});
    // These three come from the health step, which runs on each call even if no value has changed.
    EXPECT_EQ(m_actor.messages, (std::vector<std::string>{"68", "74", "76"}));
}

TEST_F(CGameActorEffectStatesTest, StateEffectsOfTheManagerAndTheOwnListAreEnded) {
    // Launched through the manager with the actor's id as owner, while the effects in the next
    // line go into the actor's own list. RemoveStateEffects has to reach both places.
    ASSERT_NE(Manager().LaunchEffect(kOtherId, 976, 0.0f, 0.0f, 0.0f, 0, -1, 0), nullptr);
    for (int32_t effectId : {362, 362, 362, 202, 880}) m_actor.LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    // Each removal message ends one effect. 362 is sent twice, so three running effects become
    // one; 202 is also sent twice but runs once, so its second message finds nothing.
    m_actor.RemoveStateEffects();
    EXPECT_FALSE(Manager().HasEffect(kOtherId, 976));
    EXPECT_EQ(m_actor.CountEffects(362), 1u);  // two of three end
    EXPECT_EQ(m_actor.CountEffects(202), 0u);
    EXPECT_EQ(m_actor.CountEffects(880), 0u);
}

TEST_F(CGameActorEffectStatesTest, SightBitsPlayTheirSoundOnceAtTheActorsOffset) {
    // The offset is the actor's position minus the player's: 10 - 4 = 6 in x and 20 - 5 = 15 in z.
    m_world.GetPlayer()->m_pos = {4.0f, 0.0f, 5.0f};
    m_actor.SetEffectStates(0, static_cast<int32_t>(Bits({0})), 0, false);
    EXPECT_EQ(m_actor.sounds, (std::vector<std::string>{"effect\\EF_Sight.wav"}));
    EXPECT_EQ(m_actor.lastOffset, (std::pair<float, float>{6.0f, 15.0f}));

    m_actor.ClearRecords();
    // Bit 0 was already set, so only bit 13 is new and one sound is expected, not two. Both bits
    // use the same wave file.
    m_actor.SetEffectStates(0, static_cast<int32_t>(Bits({0, 13})), 0, true);
    EXPECT_EQ(m_actor.sounds, (std::vector<std::string>{"effect\\EF_Sight.wav"}));

    // Without a player in the world the sounds are skipped.
    CWorld lonely{&m_mode};
    m_mode.m_world = &lonely;
    StateActor actor;
    actor.SetEffectStates(0, static_cast<int32_t>(Bits({0})), 0, true);
    EXPECT_TRUE(actor.sounds.empty());
    // lonely is a local of this test while m_mode lives on, so the mode must be given the
    // fixture's world again before lonely is gone.
    m_mode.m_world = &m_world;
}

TEST_F(CGameActorEffectStatesTest, HidingTakesTheEmblemAndWordWindowsAway) {
    // Set for the second half of the test, where an emblem window is expected to be made when the
    // actor is shown again.
    m_world.m_isGuildWarMap = 1;
    UIWindow emblem;
    UIWindow word;
    m_actor.m_emblemWnd = &emblem;
    m_actor.m_wordWnd = &word;
    // The mode keeps its own list of emblem windows. Hiding has to clear the actor's pointer and
    // this entry together, or the list would still name a window the actor has given up.
    m_mode.m_emblemWnds = {&emblem};
    m_actor.SetEffectStates(0, static_cast<int32_t>(Bits({1})), 0, false);
    EXPECT_EQ(m_actor.m_emblemWnd, nullptr);
    EXPECT_EQ(m_actor.m_wordWnd, nullptr);
    EXPECT_TRUE(m_mode.m_emblemWnds.empty());

    // Showing the actor again makes a new emblem window and enters it in the mode's list. The word
    // window is not expected back here.
    m_actor.SetEffectStates(0, 0, 0, true);
    ASSERT_NE(m_actor.m_emblemWnd, nullptr);
    EXPECT_EQ(m_mode.m_emblemWnds, std::vector<UIWindow*>{m_actor.m_emblemWnd});

    // Service types that show no emblems.
    GetClientState().m_serviceType = 0;
    // Bit 2 takes the emblem away just as bit 1 did. Showing the actor again then makes none,
    // because the service type is now 0 instead of the fixture's 1.
    m_actor.SetEffectStates(0, static_cast<int32_t>(Bits({2})), 0, false);
    m_actor.SetEffectStates(0, 0, 0, false);
    EXPECT_EQ(m_actor.m_emblemWnd, nullptr);
    EXPECT_TRUE(m_mode.m_emblemWnds.empty());
    // The window manager is a global that outlives the fixture, so the windows made here are
    // removed for the tests that follow.
    g_windowMgr.RemoveAllWindows();
}

// Level 99 is the fixture's ordinary maximum, yet the first unhiding sends no "125", since
// m_levelAuraShown was not set. The level alone is not enough.
TEST_F(CGameActorEffectStatesTest, UnhidingAsksForTheLevelAuraOnlyWhenOneWasShown) {
    m_actor.m_baseLevel = 99;
    m_actor.m_effectState = Bits({1});
    m_actor.SetEffectStates(0, 0, 0, false);
    EXPECT_EQ(std::count(m_actor.messages.begin(), m_actor.messages.end(), "125"), 0);

    m_actor.m_levelAuraShown = 1;
    m_actor.SetEffectStates(0, static_cast<int32_t>(Bits({1})), 0, false);
    // Drops what the hiding recorded, so the count below covers the unhiding alone.
    m_actor.ClearRecords();
    m_actor.SetEffectStates(0, 0, 0, false);
    EXPECT_EQ(std::count(m_actor.messages.begin(), m_actor.messages.end(), "125"), 1);
}

// ---- Body state ----

struct BodyCase {
    // The announce column decides whether entering a state makes its sound; the messages are the
    // same either way. requestWait is the value expected in the mode after the call, which starts
    // at 1 in each row.
    int32_t before;
    int32_t after;
    bool announce;
    std::vector<std::string> messages;
    std::vector<std::string> sounds;
    uint32_t rgb;
    uint8_t colorLocked;
    uint8_t motionFinished;
    uint8_t holdFrame;
    int32_t requestWait;
};

// The old state is left before the new one is entered. For 3 -> 4 this gives "72" and then "69",
// and requestWait falls to 0 through leaving 3, although 0 -> 4 on its own keeps it at 1.
TEST_F(CGameActorEffectStatesTest, BodyStateLeavesTheOldStateAndEntersTheNew) {
    const std::vector<BodyCase> cases = {
        {0, 1, true, {}, {}, 0x404040, 1, 1, 1, 1},
        {1, 0, false, {}, {"_stone_explosion.wav"}, 0xFFFFFF, 0, 0, 0, 0},
        {0, 2, true, {"58"}, {"_stonecurse.wav"}, 0x0080FF, 1, 1, 1, 1},
        {0, 2, false, {"58"}, {}, 0x0080FF, 1, 1, 1, 1},
        // Leaving sounds play without announce too.
        {2, 0, false, {"59", "62"}, {"_frozen_explosion.wav"}, 0xFFFFFF, 0, 1, 0, 0},
        {0, 3, true, {"71"}, {"_stun.wav"}, 0xFFFFFF, 0, 0, 0, 1},
        {3, 0, true, {"72"}, {}, 0xFFFFFF, 0, 0, 0, 0},
        {0, 4, true, {"69"}, {}, 0xFFFFFF, 0, 0, 0, 1},
        // Leaving returns to the previous state (standing), whose pose is still.
        {4, 0, true, {"70"}, {}, 0xFFFFFF, 0, 1, 0, 0},
        {0, 6, true, {}, {}, 0x808080, 1, 0, 0, 1},
        {0, 7, true, {"139"}, {}, 0xFFFFFF, 0, 0, 0, 1},
        // Message 140 removes effect 790 with the actor as the sender.
        {7, 0, true, {"140", "109 790 self"}, {}, 0xFFFFFF, 0, 0, 0, 1},
        {3, 4, true, {"72", "69"}, {}, 0xFFFFFF, 0, 0, 0, 0},
        {2, 2, true, {}, {}, 0x123456, 1, 0, 1, 1},  // no change: no transition
        {0, 5, true, {}, {}, 0xFFFFFF, 0, 0, 0, 1},
    };
    for (const BodyCase& c : cases) {
        StateActor actor;
        actor.m_id = kOtherId;
        actor.m_bodyState = c.before;
        // A colour that no state uses. The 2 -> 2 row expects 0x123456 back, which shows that
        // nothing touched it; the other rows expect the colour to have been replaced.
        actor.m_color = 0xFF123456;
        // Of the old states only 2 starts with the lock and the held frame set here, so the 2 -> 0
        // row can show that leaving releases both.
        actor.m_colorLocked = c.before == 2 ? 1 : 0;
        actor.m_holdFrame = c.before == 2 ? 1 : 0;
        // Set again for each row because m_mode is shared by all of them. Leaving state 1, 2, 3 or
        // 4 clears it, whereas leaving 7 or entering a state from 0 does not.
        m_mode.m_requestWait = 1;
        actor.SetEffectStates(c.after, 0, 0, c.announce);
        const std::string name = std::to_string(c.before) + " -> " + std::to_string(c.after);
        EXPECT_EQ(actor.m_bodyState, c.after) << name;
        EXPECT_EQ(actor.Transitions(), c.messages) << name;
        EXPECT_EQ(actor.sounds, c.sounds) << name;
        EXPECT_EQ(Rgb(actor), c.rgb) << name;
        // State colours must leave the actor opaque, so the alpha is checked apart from the
        // colour.
        EXPECT_EQ(actor.m_color >> 24, 0xFFu) << name;
        EXPECT_EQ(actor.m_colorLocked, c.colorLocked) << name;
        EXPECT_EQ(actor.m_motionFinished, c.motionFinished) << name;
        EXPECT_EQ(actor.m_holdFrame, c.holdFrame) << name;
        EXPECT_EQ(m_mode.m_requestWait, c.requestWait) << name;
    }
}

TEST_F(CGameActorEffectStatesTest, BodyState8KeepsOneEffect802) {
    m_actor.SetEffectStates(8, 0, 0, false);
    EXPECT_EQ(m_actor.CountEffects(802), 1u);
    // Leaving state 8 has to end its effect. If it did not, the one launched by hand in the next
    // line would bring the count to 2 and the check after re-entering would fail.
    m_actor.SetEffectStates(0, 0, 0, false);
    m_actor.LaunchEffect(802, 0.0f, 0.0f, 0.0f, 0.0f);
    m_actor.SetEffectStates(8, 0, 0, false);
    EXPECT_EQ(m_actor.CountEffects(802), 1u);  // it owns one already

    // The actor now owns two of 802. Leaving ends both, not just the one the state would have
    // launched, and leaves the unrelated 300 running.
    m_actor.LaunchEffect(802, 0.0f, 0.0f, 0.0f, 0.0f);
    m_actor.LaunchEffect(300, 0.0f, 0.0f, 0.0f, 0.0f);
    m_actor.SetEffectStates(0, 0, 0, false);
    EXPECT_EQ(m_actor.CountEffects(802), 0u);
    EXPECT_EQ(m_actor.CountEffects(300), 1u);
}

// ---- Health state ----

struct HealthCase {
    // messages holds the complete list, not the filtered one. owns812 launches effect 812 on the
    // actor before the call, and launched names which of 334 and 335 are expected in the actor's
    // own list.
    const char* name;
    uint32_t health;
    bool announce;
    bool player;
    bool owns812;
    std::vector<std::string> messages;
    std::vector<std::string> sounds;
    uint32_t rgb;
    uint8_t colorLocked;
    std::vector<int32_t> launched;
};

// Bits 1, 2 and 5 each send one of two messages on every call: 67 or 68, 73 or 74, and 75 or 76,
// for set or clear. Bits({1, 2}) = 6 therefore gives 67, 73, 76. Without announce the sounds are
// dropped while messages and colours stay. Effect 812 suppresses the colour of bit 0 but not that
// of bit 7.
TEST_F(CGameActorEffectStatesTest, HealthBitsSendTheirMessagesSoundsAndColours) {
    const std::vector<HealthCase> cases = {
        {"none", 0, true, false, false, {"68", "74", "76"}, {}, 0xFFFFFF, 0, {}},
        {"poison", Bits({0}), true, false, false, {"68", "74", "76"}, {"_poison.wav"}, 0xFF80FF, 1, {}},
        {"poison, quiet", Bits({0}), false, false, false, {"68", "74", "76"}, {}, 0xFF80FF, 1, {}},
        {"poison on the player",
         Bits({0}),
         true,
         true,
         false,
         {"68", "74", "76"},
         {"_poison.wav"},
         0xFF80FF,
         1,
         {335}},
        {"poison with effect 812",
         Bits({0}),
         true,
         false,
         true,
         {"68", "74", "76"},
         {"_poison.wav"},
         0xFFFFFF,
         0,
         {}},
        {"strong poison", Bits({7}), true, false, true, {"68", "74", "76"}, {"_poison.wav"}, 0xFF32FF, 1, {}},
        {"curse", Bits({1}), true, false, false, {"67", "74", "76"}, {"_curse.wav"}, 0xC83232, 1, {}},
        {"silence", Bits({2}), true, false, false, {"68", "73", "76"}, {"_silence.wav"}, 0xFFFFFF, 0, {}},
        {"confusion", Bits({3}), true, false, false, {"68", "74", "76"}, {"_confusion.wav"}, 0xFFFFFF, 0, {}},
        {"blind", Bits({4}), true, false, false, {"68", "74", "76"}, {"_blind.wav"}, 0xFFFFFF, 0, {}},
        {"blind on the player",
         Bits({4}),
         true,
         true,
         false,
         {"68", "74", "76"},
         {"_blind.wav"},
         0xFFFFFF,
         0,
         {334}},
        {"bit 5", Bits({5}), true, false, false, {"68", "74", "75"}, {}, 0xFFFFFF, 0, {}},
        {"curse and silence, quiet",
         Bits({1, 2}),
         false,
         false,
         false,
         {"67", "73", "76"},
         {},
         0xC83232,
         1,
         {}},
    };
    for (const HealthCase& c : cases) {
        // The static flags outlive the actor of a row. The poison row on the player leaves its
        // flag at 1, which would otherwise carry over into the later blind row on the player.
        CGameActor::s_playerPoisonShown = 0;
        CGameActor::s_playerBlindShown = 0;
        StateActor actor;
        actor.m_id = c.player ? kPlayerAid : kOtherId;
        if (c.owns812) actor.LaunchEffect(812, 0.0f, 0.0f, 0.0f, 0.0f);
        actor.SetEffectStates(0, 0, static_cast<int32_t>(c.health), c.announce);
        EXPECT_EQ(actor.messages, c.messages) << c.name;
        EXPECT_EQ(actor.sounds, c.sounds) << c.name;
        EXPECT_EQ(Rgb(actor), c.rgb) << c.name;
        EXPECT_EQ(actor.m_colorLocked, c.colorLocked) << c.name;
        // Both ids are checked in each row, so an effect launched for the wrong bit, or for an
        // actor other than the player, fails the test as well.
        for (int32_t effectId : {334, 335}) {
            const bool expected =
                std::find(c.launched.begin(), c.launched.end(), effectId) != c.launched.end();
            EXPECT_EQ(actor.CountEffects(effectId), expected ? 1u : 0u) << c.name << " " << effectId;
        }
    }
}

TEST_F(CGameActorEffectStatesTest, ThePlayersPoisonAndBlindEffectsEndWithTheirBits) {
    m_actor.m_id = kPlayerAid;
    // Bits({0, 4}) = 0x11. Only for the own player do these bits also launch effects, 335 for bit
    // 0 and 334 for bit 4, each remembered in its static flag.
    m_actor.SetEffectStates(0, 0, static_cast<int32_t>(Bits({0, 4})), true);
    EXPECT_EQ(CGameActor::s_playerPoisonShown, 1);
    EXPECT_EQ(CGameActor::s_playerBlindShown, 1);
    EXPECT_EQ(m_actor.CountEffects(335), 1u);
    EXPECT_EQ(m_actor.CountEffects(334), 1u);

    // The same triple again: the health steps run again, no second effect.
    m_actor.ClearRecords();
    m_actor.SetEffectStates(0, 0, static_cast<int32_t>(Bits({0, 4})), true);
    // An announced call repeats the sounds even when the bits were set before. It is the static
    // flags that prevent a second pair of effects.
    EXPECT_EQ(m_actor.sounds, (std::vector<std::string>{"_poison.wav", "_blind.wav"}));
    EXPECT_EQ(m_actor.CountEffects(335), 1u);
    EXPECT_EQ(m_actor.CountEffects(334), 1u);

    m_actor.ClearRecords();
    m_actor.SetEffectStates(0, 0, 0, false);
    // The order follows the bits: 335 is removed ahead of the three routine messages and 334 after
    // them.
    EXPECT_EQ(m_actor.messages, (std::vector<std::string>{"109 335", "68", "74", "76", "109 334"}));
    EXPECT_EQ(m_actor.CountEffects(335), 0u);
    EXPECT_EQ(m_actor.CountEffects(334), 0u);
    EXPECT_EQ(CGameActor::s_playerPoisonShown, 0);
    EXPECT_EQ(CGameActor::s_playerBlindShown, 0);

    // Nothing to end the next time.
    m_actor.ClearRecords();
    // Both flags are 0 by now, so the clear bits send no removal messages for 334 and 335.
    m_actor.SetEffectStates(0, 0, 0, false);
    EXPECT_EQ(m_actor.messages, (std::vector<std::string>{"68", "74", "76"}));
}

TEST_F(CGameActorEffectStatesTest, ColourStaysWhileACurseOrGreyBodyHoldsIt) {
    // Body state 6 alone would give 0x808080.
    m_actor.SetEffectStates(6, 0, static_cast<int32_t>(Bits({1})), false);
    EXPECT_EQ(Rgb(m_actor), 0xC83232u);  // the curse is applied after the body state
    // The body state is still 6, so it is not entered again and its grey is not applied anew. The
    // colour of the curse therefore stays until the body state is left.
    m_actor.SetEffectStates(6, 0, 0, false);
    EXPECT_EQ(Rgb(m_actor), 0xC83232u);  // body 6 keeps the colour it holds
    m_actor.SetEffectStates(0, 0, 0, false);
    EXPECT_EQ(Rgb(m_actor), 0xFFFFFFu);
    EXPECT_EQ(m_actor.m_colorLocked, 0);
}

// ---- Per-frame step ----

TEST_F(CGameActorEffectStatesTest, SightBitsLaunchTheirEffectsByProcessSteps) {
    // Both are set beforehand so that the checks below can tell that launching the effect clears
    // them.
    m_actor.m_drawnFlag = 1;
    m_actor.m_drawFlags = 0x40;
    m_actor.m_effectState = Bits({0});
    m_actor.ProcessStateEffects();  // the start value 3600 launches at once
    EXPECT_EQ(m_actor.CountEffects(22), 1u);
    EXPECT_EQ(m_actor.m_drawFlags, 0u);
    EXPECT_EQ(m_actor.m_drawnFlag, 0);
    EXPECT_EQ(m_actor.m_sightTimer, 1);
    // The timer stands at 1 after the launch. These 269 calls bring it to 270 without launching,
    // and the next call launches the second effect.
    for (int32_t step = 1; step < 270; ++step) m_actor.ProcessStateEffects();
    EXPECT_EQ(m_actor.CountEffects(22), 1u);
    m_actor.ProcessStateEffects();
    EXPECT_EQ(m_actor.CountEffects(22), 2u);

    // Bit 13 goes on with the same timer, which is back at 1, but its interval is shorter: 199
    // calls bring it to 200 and the next one launches effect 33.
    m_actor.m_effectState = Bits({13});
    for (int32_t step = 0; step < 199; ++step) m_actor.ProcessStateEffects();
    EXPECT_EQ(m_actor.CountEffects(33), 0u);
    m_actor.ProcessStateEffects();
    EXPECT_EQ(m_actor.CountEffects(33), 1u);

    // With neither sight bit set the timer is parked far above both intervals, so whichever bit
    // comes next launches its effect in the first step.
    m_actor.m_effectState = 0;
    m_actor.ProcessStateEffects();
    EXPECT_EQ(m_actor.m_sightTimer, 36000);
    m_actor.m_effectState = Bits({13});
    m_actor.ProcessStateEffects();
    EXPECT_EQ(m_actor.CountEffects(33), 2u);
}

// ---- Level aura ----

struct LevelAuraCase {
    // The message depends on the job group and on whether the level has reached that group's
    // maximum as set by the fixture.
    int32_t job;
    int16_t level;
    const char* message;  // null: none, levelAuraShown cleared
};

// Job 4054 has the limit 175, so level 175 sends "150" and level 99 sends nothing. Job 6001 sends
// "147" at 150 but still has the ordinary aura at 99, which 6050 lacks.
TEST_F(CGameActorEffectStatesTest, LevelAuraByJobGroupAndMaximumLevel) {
    const std::vector<LevelAuraCase> cases = {
        {1, 99, "125"},     {1, 98, nullptr},    {4054, 175, "150"},  {4054, 99, nullptr},
        {4190, 160, "146"}, {4211, 250, "146"},  {4229, 250, "146"},  {6001, 150, "147"},
        {6001, 99, "125"},  {6050, 150, "147"},  {6050, 99, nullptr},  // late homunculi: no ordinary aura
        {4218, 185, "146"}, {4218, 99, nullptr}, {1002, 99, "125"},
    };
    for (const LevelAuraCase& c : cases) {
        StateActor actor;
        actor.m_job = c.job;
        actor.m_baseLevel = c.level;
        // Starts at 1 so that the rows without a message can show that the flag is cleared.
        actor.m_levelAuraShown = 1;
        actor.UpdateLevelAura();
        const std::string name = std::to_string(c.job) + " at " + std::to_string(c.level);
        if (c.message != nullptr) {
            // Compares the complete list, so a second aura message sent beside the expected one
            // would fail.
            EXPECT_EQ(actor.messages, std::vector<std::string>{c.message}) << name;
            EXPECT_EQ(actor.m_levelAuraShown, 1) << name;
        } else {
            EXPECT_TRUE(actor.messages.empty()) << name;
            EXPECT_EQ(actor.m_levelAuraShown, 0) << name;
        }
    }
}

TEST_F(CGameActorEffectStatesTest, LevelAuraDoesNothingWhileAurasAreSwitchedOff) {
    GetClientState().m_aura = 0;
    // One below the ordinary maximum. In the table above job 1 at this level loses its flag, so a
    // flag that stays 1 here shows that the method returns before it looks at the level.
    m_actor.m_baseLevel = 98;
    m_actor.m_levelAuraShown = 1;
    m_actor.UpdateLevelAura();
    EXPECT_TRUE(m_actor.messages.empty());
    EXPECT_EQ(m_actor.m_levelAuraShown, 1);
}

TEST_F(CGameActorEffectStatesTest, SetJobEndsTheStateEffectsAndChecksTheLevelAura) {
    m_actor.m_baseLevel = 99;
    // Any non-zero value other than 99 would do: a result of 99 can then only come from the newly
    // launched aura.
    m_actor.m_levelAuraMark = 7;
    m_actor.SetJob(13);  // a riding form: the base job is stored
    EXPECT_EQ(m_actor.m_job, 7);
    // The old mark is cleared, and the level-99 aura launched anew marks the level.
    EXPECT_EQ(m_actor.m_levelAuraMark, 99);
    // front() and back() on an empty vector are undefined, so the test stops here if nothing was
    // sent.
    ASSERT_FALSE(m_actor.messages.empty());
    // This is the first message of RemoveStateEffects, and "125" is the aura request. Being first
    // and last, they show that the old effects end before the new aura is asked for.
    EXPECT_EQ(m_actor.messages.front(), "109 200 self");
    EXPECT_EQ(m_actor.messages.back(), "125");
}

// ---- Hat effects ----

class HatEffectTest : public CGameActorEffectStatesTest {
protected:
    // The Lua function receives the key less 1934. Key 1935 arrives as 1 and returns -1, which
    // makes the key itself the effect id; 1936 arrives as 2 and gives 499 + 2 = 501; 1937 arrives
    // as 3 and gives 254.
    HatEffectTest() {
        m_bridge.Init();
        // The base constructor saved the previous pointer before this runs, and the base
        // destructor puts it back, so nothing has to be restored here.
        GetClientState().m_luaState = &m_bridge;
        // Key 1935 is an effect id itself; key 1936 shows effect 501, key 1937 effect 254.
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(),
                                "function GetHatEffectID(k) if k == 1 then return -1 end\n"
                                "  if k == 3 then return 254 end return 499 + k end\n"
                                "function IsForceRenderEffect(id) return false end"),
                  0);
    }
    CLuaBridge m_bridge;
};

TEST_F(HatEffectTest, AKeyThatIsAnEffectIdGoesThroughTheManager) {
    // With an allocator registered the manager can run the effect; the placeholder saves the test
    // from needing the real effect class. The actor's own list has to stay free of it.
    Manager().Register(1935, MakePlaceholderAllocator(1935));
    m_actor.ApplyHatEffect(1935, true);
    EXPECT_TRUE(Manager().HasEffect(kOtherId, 1935));
    m_actor.ApplyHatEffect(1935, false);
    EXPECT_FALSE(Manager().HasEffect(kOtherId, 1935));
    EXPECT_EQ(m_actor.CountEffects(1935), 0u);
}

TEST_F(HatEffectTest, TheRunningEffectIsReplacedAndStoppedWhenOff) {
    // Without an allocator the effect is the actor's own.
    m_actor.ApplyHatEffect(1936, true);
    EXPECT_EQ(m_actor.CountEffects(501), 1u);
    // Switching on what already runs ends the old effect first, so the count stays 1 instead of
    // rising to 2.
    m_actor.ApplyHatEffect(1936, true);
    EXPECT_EQ(m_actor.CountEffects(501), 1u);
    m_actor.ApplyHatEffect(1936, false);
    EXPECT_EQ(m_actor.CountEffects(501), 0u);

    // With one the manager runs it.
    Manager().Register(501, MakePlaceholderAllocator(501));
    // The same key takes the other route once an allocator exists, so the effect is now found in
    // the manager and not in the actor's list.
    m_actor.ApplyHatEffect(1936, true);
    EXPECT_TRUE(Manager().HasEffect(kOtherId, 501));
    EXPECT_EQ(m_actor.CountEffects(501), 0u);
    m_actor.ApplyHatEffect(1936, false);
    EXPECT_FALSE(Manager().HasEffect(kOtherId, 501));
}

TEST_F(HatEffectTest, SetStateEffectFindsTheActorById) {
    auto* other = new StateActor();
    other->m_id = 8000;
    // The actor must be in the world to be found by its id. The test does not delete it.
    m_world.AddActor(other);
    m_actor.SetStateEffect(8000, 1936, true);
    EXPECT_EQ(other->CountEffects(501), 1u);
    EXPECT_EQ(m_actor.CountEffects(501), 0u);
    // m_actor was never added to the world, so its own id has to work without a lookup there.
    m_actor.SetStateEffect(kOtherId, 1936, true);
    EXPECT_EQ(m_actor.CountEffects(501), 1u);
    m_actor.SetStateEffect(9999, 1936, true);  // nobody: nothing
    EXPECT_EQ(other->CountEffects(501), 1u);
}

struct CharacterHatCase {
    bool player;      // the character is the own player object
    bool idIsCharId;  // the character's id equals the player's character id
    int32_t job;
    // In both flag words the bit that matters for effect 254 is 0x10. The 0x11 row carries another
    // bit along to show that it is left alone.
    int32_t markFlags;
    int32_t effectFlags;
    bool on;
    int32_t expectedFlags;
    bool expectedRunning;
};

// For the own player or a player job, on sets 0x10 in the effect flags and off flips it: 0x10
// becomes 0, but 0 becomes 0x10. The effect then runs if either flag word has the bit. For the
// others the flags are not touched and on alone decides.
TEST_F(HatEffectTest, Effect254OnCharactersFollowsTheirFlags) {
    constexpr int32_t kMonsterJob = 1002;
    const CharacterHatCase cases[] = {
        {true, false, kMonsterJob, 0, 0, true, 0x10, true},
        // The player's character id on another character does not make it the player.
        {false, true, kMonsterJob, 0, 0x10, false, 0x10, false},
        {false, false, 0, 0, 0x11, true, 0x11, true},
        {false, false, 4001, 0, 0x10, false, 0, false},
        // Off toggles: a character without the flag gets it and keeps the effect.
        {false, false, 4001, 0, 0, false, 0x10, true},
        {true, false, kMonsterJob, 0, 0, false, 0x10, true},
        // The mark flags keep the effect running although the effect flag went.
        {false, false, 4001, 0x10, 0x10, false, 0, true},
        // Not a player and not a player job: the flags stay, the effect runs only when on.
        {false, false, kMonsterJob, 0, 0x10, false, 0x10, false},
        {false, false, kMonsterJob, 0x10, 0, true, 0, true},
    };
    constexpr int32_t kCharacterId = 150001;
    // m_gid is not among the values the fixture saves, so the test has to restore it itself.
    const int32_t savedGid = GetClientState().m_gid;
    Manager().Register(254, MakePlaceholderAllocator(254));
    for (const CharacterHatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.player << " job " << c.job << " on " << c.on);
        // The own player is recognised by its class and not by its id, which is why the row with a
        // matching m_gid uses a plain CPc.
        std::unique_ptr<CPc> character = c.player ? std::make_unique<CPlayer>() : std::make_unique<CPc>();
        character->m_id = kCharacterId;
        GetClientState().m_gid = c.idIsCharId ? kCharacterId : kCharacterId + 1;
        character->m_job = c.job;
        character->m_markFlags = c.markFlags;
        character->m_effectFlags = c.effectFlags;
        // The effect already runs before the call, so a row that expects it gone shows that it was
        // really stopped.
        Manager().LaunchEffect(kCharacterId, 254, 0.0f, 0.0f, 0.0f, 0, -1, 0);
        character->ApplyHatEffect(1937, c.on);
        EXPECT_EQ(character->m_effectFlags, c.expectedFlags);
        EXPECT_EQ(Manager().HasEffect(kCharacterId, 254), c.expectedRunning);
        // The manager outlives the character, and all rows use the same id. An effect left behind
        // would still be there in the next row.
        Manager().RemoveOwnerEffect(kCharacterId, 254);
    }
    GetClientState().m_gid = savedGid;
}

TEST_F(HatEffectTest, Effect254OnOtherActorsRunsOnlyWhenOn) {
    // Job 0 is a player job in the table above, but m_actor is no CPc, so the flag rules do not
    // apply. No allocator is registered for 254 here, so the effect runs in the actor's own list.
    m_actor.m_job = 0;
    m_actor.ApplyHatEffect(1937, true);
    EXPECT_EQ(m_actor.CountEffects(254), 1u);
    m_actor.ApplyHatEffect(1937, false);
    EXPECT_EQ(m_actor.CountEffects(254), 0u);
}

// ---- Spheres and status balls ----

TEST_F(CGameActorEffectStatesTest, SpheresAreReplacedAndACountOfZeroOnlyRemoves) {
    // A manager that serves no orb effect: the actor runs the spheres itself.
    CEffectMgr::DestroyInstance();
    // The fixture's destructor destroys this replacement in place of the manager it created.
    ASSERT_TRUE(CEffectMgr::CreateInstance({}));
    m_actor.SetSphereEffect(3, 2);
    EXPECT_EQ(m_actor.CountEffects(735), 1u);
    // The effect receives the count as the 32-bit integer in the first value
    // of its parameter vector, the other two values zero.
    ASSERT_FALSE(m_actor.GetEffectList().empty());
    // Valid only while the effect stays in the list, so it must not be used after the next
    // SetSphereEffect call, which ends that effect.
    const C3dVector& param = m_actor.GetEffectList().back()->m_param;
    // The bits of the float are read as an integer. A count of 2 stored this way is a tiny float
    // and not 2.0f, so comparing the values directly would fail.
    EXPECT_EQ(std::bit_cast<int32_t>(param.x), 2);
    EXPECT_EQ(param.y, 0.0f);
    EXPECT_EQ(param.z, 0.0f);
    EXPECT_EQ(m_actor.m_sphereKind, 3);
    EXPECT_EQ(m_actor.m_sphereCount, 2);

    // Kind 1 maps to effect 737 and kind 3 to 735. A new call ends the spheres of the earlier kind
    // first, so two kinds never add up.
    m_actor.SetSphereEffect(1, 4);
    EXPECT_EQ(m_actor.CountEffects(735), 0u);
    EXPECT_EQ(m_actor.CountEffects(737), 1u);

    // The kind passed with a count of 0 does not matter: it names 3, yet the running spheres of
    // kind 1 are ended.
    m_actor.SetSphereEffect(3, 0);
    EXPECT_EQ(m_actor.CountEffects(737), 0u);
    EXPECT_EQ(m_actor.CountEffects(735), 0u);
    EXPECT_EQ(m_actor.m_sphereCount, 4);  // unchanged

    // While bit 2 hides the actor, no spheres are launched.
    m_actor.m_effectState = Bits({2});
    m_actor.SetSphereEffect(2, 3);
    EXPECT_EQ(m_actor.CountEffects(738), 0u);

    m_actor.m_effectState = 0;
    m_actor.SetSphereEffect(9, 3);  // no sphere of that kind
    EXPECT_TRUE(m_actor.GetEffectList().empty());
}

TEST_F(CGameActorEffectStatesTest, SpheresGoThroughTheManagerWhenItHasTheOrbEffects) {
    m_actor.SetSphereEffect(5, 3);
    auto* orbs = dynamic_cast<CEnergyOrbEffect*>(Manager().FindEffect(kOtherId, 228));
    // A failed cast or a missing effect both give null, so this has to hold before the orb count
    // is read.
    ASSERT_NE(orbs, nullptr);
    EXPECT_EQ(orbs->GetOrbCount(), 3);
    EXPECT_TRUE(m_actor.GetEffectList().empty());

    m_actor.SetSphereEffect(2, 1);
    ASSERT_NE(Manager().FindEffect(kOtherId, 738), nullptr);
    m_actor.SetSphereEffect(2, 0);
    EXPECT_EQ(Manager().FindEffect(kOtherId, 738), nullptr);
}

CTetraBallEffect* FindBalls() {
    // The effect keeps the id of the ball it was started with, so it may be found under any of the
    // four ids. The cast also yields null if an effect of another class runs under one of them.
    for (int32_t effectId : {1262, 1263, 1264, 1265}) {
        auto* balls =
            dynamic_cast<CTetraBallEffect*>(CEffectMgr::GetInstance()->FindEffect(kOtherId, effectId));
        if (balls != nullptr) return balls;
    }
    return nullptr;
}

TEST_F(CGameActorEffectStatesTest, StatusBallsAreAddedToOneEffectAndRemovedWithIt) {
    // The arguments are the place, on or off, and a value that selects the ball: 5 gives 1264, 2
    // gives 1263 and 7 gives 1265.
    m_actor.SetStatusBall(2, 1, 5);
    CTetraBallEffect* balls = FindBalls();
    ASSERT_NE(balls, nullptr);
    EXPECT_NE(Manager().FindEffect(kOtherId, 1264), nullptr);
    EXPECT_EQ(balls->GetBallKind(2), 1264);
    EXPECT_EQ(balls->GetBallKind(0), 0);
    EXPECT_EQ(m_actor.m_tetraBalls[2], 5);

    // Remembered so that the checks below can tell a ball added to the running effect from a
    // second effect launched beside it.
    const size_t launches = Manager().GetLaunchedEffects().size();
    m_actor.SetStatusBall(2, 1, 5);  // the same ball again: nothing
    EXPECT_EQ(Manager().GetLaunchedEffects().size(), launches);
    EXPECT_EQ(balls->CountBalls(), 1);

    // The running effect was started under id 1264 and takes balls of other kinds as well, so the
    // pointer from the first lookup stays valid.
    m_actor.SetStatusBall(0, 1, 2);
    m_actor.SetStatusBall(4, 1, 7);
    EXPECT_EQ(balls->GetBallKind(0), 1263);
    EXPECT_EQ(balls->GetBallKind(4), 1265);
    EXPECT_EQ(balls->CountBalls(), 3);
    EXPECT_EQ(Manager().GetLaunchedEffects().size(), launches);

    m_actor.SetStatusBall(2, 0, 0);
    m_actor.SetStatusBall(4, 0, 0);
    EXPECT_EQ(balls->CountBalls(), 1);
    EXPECT_EQ(m_actor.m_tetraBalls, (std::array<int32_t, 5>{2, 0, 0, 0, 0}));
    // The effect ends here, so balls must not be used from this point on.
    m_actor.SetStatusBall(0, 0, 0);  // the last ball takes the effect with it
    EXPECT_EQ(FindBalls(), nullptr);
    EXPECT_EQ(m_actor.m_tetraBalls[0], 0);

    // All three calls are refused without starting an effect. Valid places are 0 to 4, as
    // m_tetraBalls has five entries.
    m_actor.SetStatusBall(1, 1, 0);  // value 0 adds nothing
    m_actor.SetStatusBall(5, 1, 3);  // no such place
    m_actor.SetStatusBall(-1, 1, 3);
    EXPECT_EQ(FindBalls(), nullptr);
}

// The particle pools and an empty client folder for one test; they go after
// the effects that took particles from them.
struct TetraBallTestPools {
    // Runs after the members below are built, so the services are in place when the pools are
    // created. The destructor body releases the pools before those members go.
    TetraBallTestPools() { CEffectMemoryMgr::CreateInstance(); }
    ~TetraBallTestPools() { CEffectMemoryMgr::DestroyInstance(); }

    testkit::TempFolder folder;
    // Needs the folder's path and is pointed to by the services in the next line, so these members
    // have to keep their order.
    platform::PosixFileSystem files{folder.Path()};
    testkit::ScopedServices services{platform::Services{.files = &files}};
    ScopedArchiveSet archives;
};

TEST(CTetraBallEffectTest, PlacesHoldOneBallEach) {
    // Declared before the effect so that it is destroyed after it.
    const TetraBallTestPools pools;
    CTetraBallEffect balls;
    balls.m_effectId = 1262;  // as the manager stores it before Init
    // Creates the first ball from m_effectId. The id therefore has to be set beforehand, and the
    // count is 1 before any AddBall.
    balls.Init();
    EXPECT_EQ(balls.CountBalls(), 1);
    balls.MoveFirstBall(0);
    EXPECT_EQ(balls.GetBallKind(0), 1262);
    // The ball is moved, not copied: place 0 reads 0 afterwards.
    balls.MoveFirstBall(3);
    EXPECT_EQ(balls.GetBallKind(0), 0);
    EXPECT_EQ(balls.GetBallKind(3), 1262);
    // Place 3 already holds 1262, so the new ball replaces it and the count stays 1. The next two
    // calls name places outside 0 to 4 and change nothing.
    balls.AddBall(1265, 3);
    balls.AddBall(1263, 5);
    balls.RemoveBall(-1);
    EXPECT_EQ(balls.GetBallKind(3), 1265);
    EXPECT_EQ(balls.CountBalls(), 1);
}

// ---- Party mark, missiles, attached effects ----

TEST_F(CGameActorEffectStatesTest, PartyMarkOnPvpMapsForListedMembersOnly) {
    PARTY_MEMBER_RECORD member;
    member.m_aid = 8100;
    member.m_name = "friend";
    // The listed id 8100 is what MarkIfListed looks for; 8200 below is not in the list.
    GetClientState().AddPartyMember(member);

    m_actor.MarkIfListed(8100);
    EXPECT_EQ(m_actor.CountEffects(160), 0u);  // not a PvP map

    // The same call with the same member has an effect only from here on, so the map flag is what
    // was missing before.
    m_world.m_isSecondPvpMap = 1;
    m_actor.MarkIfListed(8200);
    EXPECT_EQ(m_actor.CountEffects(160), 0u);
    m_actor.MarkIfListed(8100);
    // The second call finds the mark already there and does not launch another.
    m_actor.MarkIfListed(8100);
    EXPECT_EQ(m_actor.CountEffects(160), 1u);
}

// The job decides both whether anything is launched and which of the mode's two launch calls is
// used, the root attack or the ordinary missile.
struct MissileCase {
    int32_t job;
    bool launched;
    bool rootAttack;
};

TEST_F(CGameActorEffectStatesTest, MonsterMissilesByDisplayJob) {
    // Some of the refused jobs sit right beside accepted ones, 1663 below 1664 and 6027 above
    // 6026, so a range that is one too wide fails.
    const std::vector<MissileCase> cases = {
        {1016, true, false},  {1664, true, false},  {1667, true, false},  {6026, true, false},
        {20585, true, false}, {1020, true, true},   {1959, true, true},   {20491, true, true},
        {1002, false, false}, {1663, false, false}, {6027, false, false}, {1962, false, false},
    };
    m_actor.m_pos = {3.0f, 4.0f, 5.0f};
    for (const MissileCase& c : cases) {
        // The mode and the actor are shared by all rows, so the previous launch has to go before
        // the count is checked.
        m_mode.m_missileLaunches.clear();
        m_actor.m_job = c.job;
        m_actor.LaunchMonsterMissile(42, 28.0f);
        // Stops the test on a wrong count, because the entry at index 0 is read next.
        ASSERT_EQ(m_mode.m_missileLaunches.size(), c.launched ? 1u : 0u) << c.job;
        if (!c.launched) continue;
        const testkit::LaunchRecordingMode::MissileLaunch& launch = m_mode.m_missileLaunches[0];
        EXPECT_EQ(launch.rootAttack, c.rootAttack) << c.job;
        EXPECT_EQ(launch.targetId, 42) << c.job;
        EXPECT_EQ(launch.value, c.job) << c.job;
        // Delay and position are compared for ordinary missiles only.
        if (!c.rootAttack) {
            EXPECT_EQ(launch.delay, 28.0f) << c.job;
            EXPECT_EQ(launch.position.x, 3.0f) << c.job;
            EXPECT_EQ(launch.position.z, 5.0f) << c.job;
        }
    }
}

struct AttachedCase {
    std::vector<size_t> heldIn;
    int32_t cleared;  // -1: none
};

// The search does not go by ascending index: slot 1 comes before 0, 0 before 2, 8 before 7, and 7
// before 10. One call empties one slot, so a second slot with the same object keeps it.
TEST_F(CGameActorEffectStatesTest, ClearAttachedEffectEmptiesTheFirstSlotInSearchOrder) {
    const std::vector<AttachedCase> cases = {
        {{0, 1}, 1}, {{0, 2}, 0}, {{7, 8}, 8}, {{7, 10}, 7}, {{12}, 12}, {{}, -1},
    };
    CGameObject object;
    CGameObject other;
    for (const AttachedCase& c : cases) {
        // A second object fills the remaining slots, so that a slot cleared by mistake differs
        // from one left alone.
        m_actor.m_attachedEffects.fill(&other);
        for (size_t slot : c.heldIn) m_actor.m_attachedEffects[slot] = &object;
        m_actor.ClearAttachedEffect(&object);
        for (size_t slot = 0; slot < m_actor.m_attachedEffects.size(); ++slot) {
            const bool held = std::find(c.heldIn.begin(), c.heldIn.end(), slot) != c.heldIn.end();
            // For {0, 2} with 0 cleared, slot 0 must be null, slot 2 still holds object, and the
            // others still hold other.
            const CGameObject* expected =
                static_cast<int32_t>(slot) == c.cleared ? nullptr : (held ? &object : &other);
            EXPECT_EQ(m_actor.m_attachedEffects[slot], expected) << "slot " << slot;
        }
    }
}

}  // namespace
