/*
 * Launches clip effects by hand or through the effect manager and checks the clip each id picks,
 * its sounds, placement, drawing and end of life. Each effect takes one particle from a shared
 * pool, and that particle carries the play settings, the clip frame and the life that the tests
 * read back. Hat effects also ask a Lua script, which logs the questions in order. Clips bound to
 * an owner live as long as that actor is in the world; the others end with their particle. A
 * managed effect that has ended keeps its particle until the deletes are flushed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/EffectStateBits.h"
#include "effect/CAllocator.h"
#include "effect/CEZ2STREffect.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "mode/CGameMode.h"
#include "resource/CBitmapRes.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "script/CLuaBridge.h"
#include "support/EffectClipWriter.h"
#include "support/ScriptedRandom.h"
#include "support/SpriteFilesFixture.h"

namespace {

// Hat scripts for the clip effect tests: hat 1 names a clip, hat 2 is drawn
// before the characters, hat 3 sits left of and below the head (both
// offsets negative); hat -922 (effect 1012) follows the owner's body scale.
// The hat questions are noted in `clipHatCalls`.
constexpr const char* kClipEffectTestScript = R"(
clipHatCalls = {}
local function note(name, index) clipHatCalls[#clipHatCalls + 1] = name .. " " .. index end
function GetHatEfResName(i) note("GetHatEfResName", i) if i == 1 then return "hat\\one.str" end return nil end
function GetHatEfPosX(i) note("GetHatEfPosX", i) if i == 3 then return -2 end return 0 end
function GetHatEfPos(i) note("GetHatEfPos", i) if i == 3 then return -40 end return 0 end
function IsIgnoredRidingState(i) note("IsIgnoredRidingState", i) return false end
function IsAdjustSizeWhenShrinkState(i) note("IsAdjustSizeWhenShrinkState", i) return i == -922 end
function IsAdjustPositionWhenShrinkState(i) note("IsAdjustPositionWhenShrinkState", i) return i == -922 end
function IsRenderBeforeCharacter(i) note("IsRenderBeforeCharacter", i) return i == 2 end
function IsForceRenderEffect(id) return false end
)";

// The clip particles' quads, handed over by the draw callback.
std::vector<RPRIM*> g_clipEffectQuads;
// The tests only count these pointers and never read through them, so the list must not be relied
// on to keep the quads themselves.
void CaptureClipEffectQuad(RPRIM* prim, uint32_t /*flags*/) { g_clipEffectQuads.push_back(prim); }

AniClipKey ClipEffectBaseKey(int32_t frame) {
    AniClipKey key;
    key.frame = frame;
    key.type = 0;
    return key;
}

// A clip of `frameCount` frames whose layer 0 has no keys and whose layer 1
// has base keys at frames 0 and frameCount - 1: it plays once through.
testkit::EffectClipWriter ClipEffectOneLayer(int32_t frameCount) {
    testkit::EffectClipWriter writer;
    writer.SetFrameCount(frameCount);
    writer.AddLayer();
    // For 11 frames the keys sit at 0 and 10, because frames count from 0.
    writer.AddLayer({}, {ClipEffectBaseKey(0), ClipEffectBaseKey(frameCount - 1)});
    return writer;
}

// The clip pool, the effect manager (whose registry plays the clip ids with
// the clip effect), the hat scripts, clip files read through the resource cache, and
// a game mode whose world has the player at the origin, character 77 and an
// identity view (a point at z 100 projects to the screen centre).
class ClipEffectTest : public testkit::SpriteFilesFixture {
protected:
    static constexpr int32_t kPlayerId = 2000;
    static constexpr int32_t kOwnerId = 77;

    void SetUp() override {
        SpriteFilesFixture::SetUp();
        // Static because the cache is given their addresses: the two type objects have to outlive
        // any single test's fixture.
        static CEZeffectRes clipType;
        static CBitmapRes bitmapType;
        CResourceCache& cache = CResourceCache::GetInstance();
        cache.RegisterType("str", "texture\\effect\\", &clipType);
        cache.RegisterType("bmp", "texture\\", &bitmapType);
        ResetClientStateForTests();
        // The local account gets the player's id, so character 77, which carries the effects in
        // these tests, is somebody other than the player.
        GetClientState().m_aid = kPlayerId;
        GetClientState().m_isEffectOn = 1;
        m_lua.Init();
        // luaL_dostring returns 0 on success. The script has to be loaded before any hat is
        // launched, since launching already asks its questions.
        ASSERT_EQ(luaL_dostring(m_lua.GetState(), kClipEffectTestScript), 0);
        GetClientState().m_luaState = &m_lua;
        // The particle pool comes before the manager whose effects draw on it; TearDown takes them
        // down in the opposite order.
        ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        m_mode.m_view = &m_view;
        m_mode.m_world = &m_world;
        SetLiveGameMode(&m_mode);
        m_world.CreatePlayer();
        m_world.GetPlayer()->m_id = kPlayerId;
        // The fixture has no delete for this actor: once added it is left to the world, and
        // TearDown empties that with ClearObjects. After RemoveActor no test touches m_owner
        // again.
        m_owner = new CPc();
        m_owner->m_id = kOwnerId;
        m_owner->m_job = 1;
        m_owner->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_world.AddActor(m_owner);
        g_clipEffectQuads.clear();
    }
    void TearDown() override {
        // Effects go first, while the pool they return particles to, the world they look owners up
        // in and the script still exist.
        CEffectMgr::DestroyInstance();
        CEffectMemoryMgr::DestroyInstance();
        m_world.ClearObjects();
        SetLiveGameMode(nullptr);
        m_mode.m_view = nullptr;
        m_mode.m_world = nullptr;
        GetClientState().m_luaState = nullptr;  // the client state would delete it
        ResetClientStateForTests();
        g_clipEffectQuads.clear();
        SpriteFilesFixture::TearDown();
    }

    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    // Writes under the folder registered for "str" files, so a path here is the clip's own name
    // with forward slashes: test_effect/00/00.str for the clip test_effect\00\00.str.
    void WriteClip(const std::string& path, const testkit::EffectClipWriter& writer) {
        WriteData("texture/effect/" + path, writer.Bytes());
    }
    // A clip effect launched by hand, as the manager would: fields, Init, PlaySound.
    static std::unique_ptr<CEZ2STREffect> MakeClipEffect(int32_t effectId, int32_t ownerId = kOwnerId) {
        // The manager does not know this effect, so the test steps and draws it itself and the
        // unique_ptr ends it. Init must come before PlaySound, because Init takes the particle on
        // which PlaySound sets the render flags.
        auto effect = std::make_unique<CEZ2STREffect>();
        effect->m_effectId = effectId;
        effect->m_ownerId = ownerId;
        effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        effect->Init();
        effect->PlaySound();
        return effect;
    }
    // The hat questions asked since the last look, emptied.
    std::vector<std::string> TakeClipHatCalls() {
        // Lua joins the log with '|' and replaces it with an empty table in the same chunk, so
        // each call returns only what was asked since the previous one. The script's entries
        // contain no '|', which keeps the split unambiguous.
        lua_State* state = m_lua.GetState();
        EXPECT_EQ(
            luaL_dostring(state, "local c = clipHatCalls clipHatCalls = {} return table.concat(c, '|')"), 0);
        // Copied into a std::string before the pop, because Lua guarantees the returned pointer
        // only while the value is on its stack.
        const std::string joined = lua_tostring(state, -1);
        lua_pop(state, 1);
        std::vector<std::string> calls;
        size_t start = 0;
        // For "a 1|b 2" the first part ends at 3 and the next starts at 4; the second finds no
        // separator, ends at 7 and moves start to 8, which stops the loop. An empty log gives no
        // parts at all.
        while (start < joined.size()) {
            size_t end = joined.find('|', start);
            if (end == std::string::npos) end = joined.size();
            calls.push_back(joined.substr(start, end - start));
            start = end + 1;
        }
        return calls;
    }
    // The screen point of a world point through the game mode's view.
    static TLVERTEX Projected(const C3dVector& point) {
        TLVERTEX vertex;
        g_renderer->ProjectVertex(point, g_liveGameMode->m_view->GetViewMatrix(), vertex);
        return vertex;
    }

    CLuaBridge m_lua;
    CView m_view;
    CGameMode m_mode;
    // Declared after m_mode because it is built from its address; members are then destroyed in
    // reverse order, the world before the mode.
    CWorld m_world{&m_mode};
    CPc* m_owner = nullptr;
};

// ---- Launch ----

struct ClipEffectInitCase {
    // One launch and what it should give. A null clipName leaves the clip's name unchecked for
    // that id.
    int32_t effectId;
    bool persistent;
    bool loopForever;
    const char* clipName;
};

TEST_F(ClipEffectTest, InitTakesAClipParticleChoosesItsClipAndSetsLoopingAndPersistenceById) {
    testkit::ScriptedRandom random{4};  // 141: 4 % 3 + 1 = 2
    // Installs the scripted source for this scope. It holds a pointer to random, which is
    // therefore declared first and destroyed last.
    testkit::ScopedServices services(platform::Services{.random = &random});
    // Some names follow from the id: 1253 - 1244 = 9 gives folder and file "09", and 1935 - 1934 =
    // 1 is the hat index that the script answers with a clip.
    const std::vector<ClipEffectInitCase> cases = {
        {999, false, false, "ez_cure.str"},
        {141, false, false, "Pneuma2.str"},
        {1090, false, true, nullptr},
        {1221, false, true, nullptr},
        {1244, false, true, "test_effect\\00\\00.str"},
        {1253, false, true, "test_effect\\09\\09.str"},
        {1362, true, true, nullptr},
        {1412, true, true, CEZ2STREffect::kDefaultClipName},
        {1611, true, true, "blue_wave\\ef_mon_electric.str"},
        {1012, true, true, "cloudh.str"},
        {1935, true, true, "hat\\one.str"},  // the script's clip for hat 1
    };
    for (const ClipEffectInitCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        const std::unique_ptr<CEZ2STREffect> effect = MakeClipEffect(c.effectId);
        CEZ2STRParticle* particle = effect->GetClipParticle();
        ASSERT_NE(particle, nullptr);
        EXPECT_EQ(particle->poolKind, kParticlePoolClip);
        EXPECT_EQ(particle->pos, effect->m_pos);
        EXPECT_EQ(particle->attachActorId, kOwnerId);
        EXPECT_EQ(effect->m_isPersistent, c.persistent);
        // loopForever is a number in the particle, so it is turned into a bool before it is
        // compared.
        EXPECT_EQ(particle->loopForever != 0, c.loopForever);
        if (c.clipName != nullptr) {
            EXPECT_EQ(particle->GetClipName(), c.clipName);
        }
        // A fresh particle starts with the corners of the unit quad; the expected values come from
        // the same helper and not from numbers repeated here.
        TLVERTEX unitQuad[4];
        CParticle::SetUnitQuad(unitQuad);
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(particle->corners[i].x, unitQuad[i].x);
            EXPECT_EQ(particle->corners[i].y, unitQuad[i].y);
        }
    }
}

TEST_F(ClipEffectTest, ReducedEffectsPlayTheReducedClipWhereTheRowHasOne) {
    GetClientState().m_minEffect = 1;
    // The temporary effect lives until the end of the whole statement, so its particle is still
    // there when the name is compared. Of the two ids only 1392 has a reduced clip; 1393 keeps its
    // normal one under the same setting.
    EXPECT_EQ(MakeClipEffect(1392)->GetClipParticle()->GetClipName(),
              "mineffect\\new_counter_slash\\new_counter_slash\\new_counter_slash.str");
    EXPECT_EQ(MakeClipEffect(1393)->GetClipParticle()->GetClipName(),
              "new_counter_slash\\new_counter_slash_bottom\\new_counter_slash_bottom.str");
}

TEST_F(ClipEffectTest, HatQuestionsGoToTheScriptWithTheHatIndex) {
    // A fixed hat below the script ids asks only the two shrink questions, with index 1012 - 1934.
    const std::unique_ptr<CEZ2STREffect> fixedHat = MakeClipEffect(1012);
    EXPECT_EQ(TakeClipHatCalls(), (std::vector<std::string>{"IsAdjustSizeWhenShrinkState -922",
                                                            "IsAdjustPositionWhenShrinkState -922"}));
    EXPECT_EQ(fixedHat->GetClipParticle()->attachToActor, 1);
    // The script says yes to both shrink questions for index -922 alone, so this flag and
    // attachToActor above are set here and attachToActor stays 0 for the script hat below.
    EXPECT_TRUE(fixedHat->GetAdjustPosWhenShrink());

    // A script hat without a clip name has no clip; it still lives with its owner.
    const std::unique_ptr<CEZ2STREffect> scriptHat = MakeClipEffect(1936);
    // The log spans Init and PlaySound and is compared in order, so asking the same questions in
    // another sequence fails too. The index is 1936 - 1934 = 2.
    EXPECT_EQ(TakeClipHatCalls(),
              (std::vector<std::string>{"IsAdjustSizeWhenShrinkState 2", "IsAdjustPositionWhenShrinkState 2",
                                        "GetHatEfResName 2", "IsRenderBeforeCharacter 2"}));
    EXPECT_FALSE(scriptHat->GetClipParticle()->HasClip());
    EXPECT_EQ(scriptHat->GetClipParticle()->attachToActor, 0);
    // Hats are bound to their owner, so having nothing to play does not end this one while
    // character 77 is in the world.
    EXPECT_TRUE(scriptHat->IsAlive());
}

// ---- Launch sounds and render flags ----

// An effect's events as "kind sound frame height" lines.
std::vector<std::string> ClipEffectEventLines(const CEffect& effect) {
    // The height is cut to a whole number. Events of kind 1 carry no sound name, which leaves two
    // spaces in a row, as in "1  50 0".
    std::vector<std::string> lines;
    for (const CEffectEvent& event : effect.GetEvents())
        lines.push_back(std::to_string(event.kind) + " " + event.soundName + " " +
                        std::to_string(event.frame) + " " +
                        std::to_string(static_cast<int32_t>(event.height)));
    return lines;
}

// The events are written in the format of ClipEffectEventLines and must match in order as well as
// in content.
struct ClipEffectSoundCase {
    int32_t effectId;
    int32_t renderFlags;
    std::vector<std::string> events;
};

TEST_F(ClipEffectTest, PlaySoundSchedulesTheLaunchEventsAndSetsTheRenderFlags) {
    // Flags of 5 are the plain case; 13 is 5 + 8 and 517 is 5 + 512, so the special ids add one
    // bit each. Hats 1936 and 1937 differ only in what the script answers for index 2 and index 3.
    const std::vector<ClipEffectSoundCase> cases = {
        {999, 5, {}},
        {1162,
         5,
         {"0 effect\\wizard_meteo.wav 0 0", "0 effect\\hunter_blastmine.wav 0 0",
          "0 effect\\hunter_blastmine.wav 10 0", "0 effect\\wizard_meteo.wav 20 0",
          "0 effect\\wizard_meteo.wav 50 0", "0 effect\\wizard_meteo.wav 80 0",
          "0 effect\\wizard_meteo.wav 100 0", "0 effect\\wizard_meteo.wav 130 0",
          "0 effect\\wizard_meteo.wav 140 0", "0 effect\\wizard_meteo.wav 180 0",
          "0 effect\\wizard_meteo.wav 200 0", "1  50 0", "1  100 0", "1  150 0", "1  200 0", "1  250 0"}},
        {1426, 13, {"0 effect\\EF_BeginSpell.wav 0 0"}},
        {1607, 517, {}},
        {1609, 517, {"1  180 0"}},
        {1611, 5, {}},
        {1654, 5, {"0 effect\\EF_GlassWall.wav 30 0"}},
        {1936, 13, {}},  // the script draws hat 2 before the characters
        {1937, 5, {}},
    };
    for (const ClipEffectSoundCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        const std::unique_ptr<CEZ2STREffect> effect = MakeClipEffect(c.effectId);
        EXPECT_EQ(effect->GetClipParticle()->renderFlags, c.renderFlags);
        EXPECT_EQ(ClipEffectEventLines(*effect), c.events);
    }
}

TEST_F(ClipEffectTest, TheQuagmireSoundPlaysInOneLaunchOfTwelve) {
    // One value is used up per launch. 24 % 12 = 0 plays the sound, while 1 to 11 leave a
    // remainder and stay silent. A second draw in the launch would shift the values and break the
    // pattern.
    testkit::ScriptedRandom random{24, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    testkit::ScopedServices services(platform::Services{.random = &random});
    std::vector<std::vector<std::string>> launches;
    for (int32_t i = 0; i < 12; ++i) launches.push_back(ClipEffectEventLines(*MakeClipEffect(1161)));
    EXPECT_EQ(launches[0], (std::vector<std::string>{"0 effect\\wizard_quagmire.wav 0 -100"}));
    for (size_t i = 1; i < launches.size(); ++i) EXPECT_TRUE(launches[i].empty()) << i;
}

// ---- Clip controls ----

TEST_F(ClipEffectTest, ControlsWriteThePlaySettingsOfTheClipParticle) {
    WriteClip("ez_cure.str", ClipEffectOneLayer(11));
    const std::unique_ptr<CEZ2STREffect> effect = MakeClipEffect(999);
    CEZ2STRParticle& particle = *effect->GetClipParticle();

    effect->SetStrRepeat(1);
    // The particle counts the repeats after the first run, so a request for n plays is stored as n
    // - 1.
    EXPECT_EQ(particle.repeatCount, 0);  // played once in all
    effect->SetStrRepeat(3);
    EXPECT_EQ(particle.repeatCount, 2);
    effect->SetStrDuration(250.9f);
    EXPECT_EQ(particle.endTime, 250);
    effect->SetStrDuration(-3.7f);
    // The fraction is cut towards zero and not rounded down, so -3.7 gives -3, just as 250.9 gives
    // 250.
    EXPECT_EQ(particle.endTime, -3);
    effect->SetStrDelay(40);
    EXPECT_EQ(particle.startDelay, 40);
    effect->SetStrRotation(30.0f);
    EXPECT_EQ(particle.clipRotation, 30.0f);
    effect->SetStrScale(1.5f);
    EXPECT_EQ(particle.clipScale, 1.5f);
    effect->SetStrFlag(0.25f);
    EXPECT_EQ(particle.alphaScale, 0.25f);
    effect->SetStrDrawLayer(13);
    EXPECT_EQ(particle.renderFlags, 13);
    effect->SetDrawCallback(&CaptureClipEffectQuad);
    EXPECT_EQ(particle.drawCallback, &CaptureClipEffectQuad);

    effect->SetStrAttachObject(1.0f, 2.0f, 3.0f, false, 9);
    EXPECT_EQ(particle.attachOffset, (C3dVector{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(particle.attached, 0);
    // Without the attach switch the id 9 is dropped and -1 stored, but the offset is taken over
    // either way.
    EXPECT_EQ(particle.attachId, -1);
    effect->SetStrAttachObject(4.0f, 5.0f, 6.0f, true, 9);
    EXPECT_EQ(particle.attachOffset, (C3dVector{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(particle.attached, 1);
    EXPECT_EQ(particle.attachId, 9);

    // The delay of 40 and the end time of -3 set above are cleared first, so that neither can
    // affect the frames counted next.
    effect->SetStrDelay(0);
    effect->SetStrDuration(0.0f);
    // 0.5 x 11 = 5.5, cut to 5 whole advances.
    effect->AdvanceStrFrames(0.5f);  // half of 11 frames: 5 advances
    EXPECT_EQ(particle.GetClipFrame(), 5);
}

TEST_F(ClipEffectTest, SetStrFileNameRestartsWithAFreshParticleWithoutASecondLaunchSound) {
    CEffect* own = Manager().LaunchEffect(kOwnerId, 1412, 0.0f, 0.0f, 100.0f, 0, -1, false);
    ASSERT_NE(own, nullptr);
    auto* ownClip = static_cast<CEZ2STREffect*>(own);
    // Stored as 2 on the first particle. The new name below swaps that particle for a fresh one
    // and the count falls back to 0, so play settings have to be made after the file name, not
    // before.
    ownClip->SetStrRepeat(3);
    ownClip->SetStrFileName("tool\\own.str");
    ASSERT_NE(ownClip->GetClipParticle(), nullptr);
    EXPECT_EQ(ownClip->GetClipParticle()->GetClipName(), "tool\\own.str");
    EXPECT_EQ(ownClip->GetClipParticle()->repeatCount, 0);
    EXPECT_EQ(ownClip->GetStrFileName(), "tool\\own.str");

    // Other ids keep the clip of their row; the events of the launch stay as they were.
    auto* meteor =
        static_cast<CEZ2STREffect*>(Manager().LaunchEffect(kOwnerId, 1162, 0.0f, 0.0f, 100.0f, 0, -1, false));
    ASSERT_NE(meteor, nullptr);
    // A copy of the string, since the particle it is read from is replaced by the next call.
    const std::string meteorClip = meteor->GetClipParticle()->GetClipName();
    meteor->SetStrFileName("tool\\own.str");
    EXPECT_EQ(meteor->GetClipParticle()->GetClipName(), meteorClip);
    // 11 sounds and 5 events of kind 1 were scheduled at launch; scheduling them again on top
    // would give 32.
    EXPECT_EQ(meteor->GetEvents().size(), 16u);

    // Ending, flushing and destroying give every particle back exactly once
    // (the sanitizers see a second release when the pool is destroyed).
    Manager().ClearAll();
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 0u);
}

TEST_F(ClipEffectTest, WithoutAClipParticleEveryOperationIsSafe) {
    // TearDown destroys the pool once more, so DestroyInstance has to cope with there being no
    // instance.
    CEffectMemoryMgr::DestroyInstance();  // no pool: no particle
    // The ids cover different paths: a plain clip, the clip that darkens the screen, an
    // owner-bound clip and a hat.
    for (int32_t effectId : {999, 1607, 1611, 1012}) {
        SCOPED_TRACE(effectId);
        const std::unique_ptr<CEZ2STREffect> effect = MakeClipEffect(effectId);
        // The launch has already gone through Init and PlaySound without a particle by this point;
        // the calls below cover the remaining entry points.
        EXPECT_EQ(effect->GetClipParticle(), nullptr);
        effect->SetDrawCallback(&CaptureClipEffectQuad);
        effect->AdvanceStrFrames(0.5f);
        effect->SetStrDuration(100.0f);
        effect->SetStrRepeat(2);
        effect->SetStrDelay(10);
        effect->SetStrRotation(1.0f);
        effect->SetStrDrawLayer(13);
        effect->SetStrScale(2.0f);
        effect->SetStrFlag(0.5f);
        effect->SetStrAttachObject(1.0f, 2.0f, 3.0f, true, 4);
        effect->SetStrFileName(nullptr);
        EXPECT_EQ(effect->GetStrFileName(), "");
        effect->PrefetchOwnLines();
        effect->Process();
        effect->Render();
        EXPECT_EQ(effect->GetFadeColor(), 0u);
        EXPECT_TRUE(g_clipEffectQuads.empty());
        // Nothing to play ends a clip at once; owner-bound clips live with their owner.
        EXPECT_EQ(effect->IsAlive(), effectId == 1611 || effectId == 1012);
        effect->Release();
    }
}

// ---- Life ----

struct ClipEffectLifeCase {
    float life;
    int32_t age;
    bool alive;
};

// A life of 0 sets no limit, a negative one means the clip is over, and a positive one is compared
// with the age: 0.5 lasts through age 29 and ends at 30, which fits 60 frames per unit.
TEST_F(ClipEffectTest, TheParticleDecidesTheLifeOfClipsThatAreNotOwnerBound) {
    const std::unique_ptr<CEZ2STREffect> clip = MakeClipEffect(999);
    const std::vector<ClipEffectLifeCase> cases = {
        {0.0f, 1000, true},
        {-1.0f, 0, false},
        {0.5f, 29, true},
        {0.5f, 30, false},
    };
    for (const ClipEffectLifeCase& c : cases) {
        clip->GetClipParticle()->life = c.life;
        clip->GetClipParticle()->age = c.age;
        EXPECT_EQ(clip->IsAlive(), c.alive) << c.life << " " << c.age;
    }
    // An owner-bound clip ignores the particle and asks for its owner.
    const std::unique_ptr<CEZ2STREffect> bound = MakeClipEffect(1611);
    // This value would end clip 999 at once, which shows that the particle is not consulted here.
    bound->GetClipParticle()->life = -1.0f;
    EXPECT_TRUE(bound->IsAlive());
    ASSERT_TRUE(m_world.RemoveActor(kOwnerId));
    EXPECT_FALSE(bound->IsAlive());
}

// ---- Placement on the owner ----

struct ClipEffectPlaceCase {
    // One launch, the state of its owner and the move expected. View-space y grows downwards, so a
    // negative viewDy lifts the clip.
    const char* what;
    int32_t effectId;
    int32_t ownerId;
    int32_t job;
    bool shrunk;
    bool placed;
    float viewDx;  // the particle's view-space move
    float viewDy;
};

TEST_F(ClipEffectTest, HatsAndAnchoredClipsMoveToTheOwnersHeadInViewSpace) {
    // A camera looking down at the owner from 45 degrees, so that view and world axes differ.
    m_view.Reset();
    m_view.Update();
    const std::vector<ClipEffectPlaceCase> cases = {
        {"hat on a body: 18 - 7 up", 1012, kOwnerId, 1, false, true, 0.0f, -11.0f},
        {"anchored clip 1219: x 0.5, 18 - 4 - 7 up", 1219, kOwnerId, 1, false, true, 0.5f, -7.0f},
        {"hat clip named strangelights: x 5, 18 + 5 - 7 up", 1035, kOwnerId, 1, false, true, 5.0f, -16.0f},
        {"small body scales the offsets by 0.75", 1012, kOwnerId, 4023, false, true, 0.0f, -9.0f * 0.75f},
        {"shrunk small body with the scripts' position option", 1012, kOwnerId, 4023, true, true, 0.0f,
         -9.0f * 0.75f * 0.5f},
        {"clip that is not anchored", 1244, kOwnerId, 1, false, false, 0.0f, 0.0f},
        {"both offsets negative", 1937, kOwnerId, 1, false, false, 0.0f, 0.0f},
        {"owner not in the world", 1012, 5, 1, false, false, 0.0f, 0.0f},
    };
    for (const ClipEffectPlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The body is set up before the launch and stays the same through Process, so both see the
        // same owner. Job 4023 is the small body of the table.
        m_owner->m_job = c.job;
        m_owner->m_drawFlags = c.shrunk ? CRenderObject::kDrawShrinkPulse : 0;
        m_owner->m_shrinkPulse = 46;  // the body scale of a shrunk actor is then 0.5
        const std::unique_ptr<CEZ2STREffect> effect = MakeClipEffect(c.effectId, c.ownerId);
        // The effect stands away from its owner on purpose: the expected move is measured from the
        // effect's own position, not from the actor's.
        effect->m_pos = C3dVector{3.0f, -4.0f, 5.0f};
        effect->Process();
        const C3dMatrix& view = m_view.GetViewMatrix();
        // Both points go through the same view and only their difference is checked, so the
        // camera's own position cancels out. The unchanged z shows that the move stays in the
        // screen plane.
        const C3dVector before = view.TransformPoint(effect->m_pos);
        const C3dVector after = view.TransformPoint(effect->GetClipParticle()->pos);
        EXPECT_NEAR(after.x - before.x, c.viewDx, 1e-3f);
        EXPECT_NEAR(after.y - before.y, c.viewDy, 1e-3f);
        EXPECT_NEAR(after.z - before.z, 0.0f, 1e-3f);
        // This second call matters only for its result; the position was compared above, so a
        // further move of the particle does no harm. Rows that are not placed also expect no move
        // at all.
        EXPECT_EQ(effect->PlaceOnOwner(effect->GetClipParticle()), c.placed);
    }
}

TEST_F(ClipEffectTest, UnplacedClipsAreAnchoredEightyScreenUnitsHigher) {
    WriteClip("test_effect/00/00.str", ClipEffectOneLayer(4));
    WriteClip("cloudh.str", ClipEffectOneLayer(4));
    WriteClip("tool/own.str", ClipEffectOneLayer(4));
    struct AnchorCase {
        int32_t effectId;
        float lift;
    };
    // Screen y grows downwards, so -80 is a lift. The hat 1012 is placed on its owner and gets
    // none, nor does 1412 when it plays a file named by the caller.
    for (const AnchorCase c : {AnchorCase{1244, -80.0f}, AnchorCase{1012, 0.0f}, AnchorCase{1412, 0.0f}}) {
        SCOPED_TRACE(c.effectId);
        const std::unique_ptr<CEZ2STREffect> effect = MakeClipEffect(c.effectId);
        // Has to come before the reference below is taken, because naming a file replaces the
        // particle and would leave that reference pointing at the old one.
        if (c.effectId == 1412) effect->SetStrFileName("tool\\own.str");
        CEZ2STRParticle& particle = *effect->GetClipParticle();
        ASSERT_TRUE(particle.HasClip());
        effect->Process();
        effect->Process();
        EXPECT_EQ(particle.age, 2);
        EXPECT_EQ(particle.GetClipFrame(), 2);
        // The particle's position is projected and not the effect's, because for the hat Process
        // has moved the particle to the owner's head.
        const TLVERTEX projected = Projected(particle.pos);
        EXPECT_NEAR(particle.GetAnchor().x, projected.x, 1e-3f);
        EXPECT_NEAR(particle.GetAnchor().y, projected.y + c.lift, 1e-3f);
    }
}

// ---- Drawing ----

TEST_F(ClipEffectTest, AHatIsNotDrawnWhileItsOwnerIsHiddenButOtherClipsAre) {
    WriteClip("cloudh.str", ClipEffectOneLayer(30));
    WriteClip("ez_cure.str", ClipEffectOneLayer(30));
    // Confirms that the mask used in the table is the bit which the helper tests, so the second
    // row really covers that state.
    ASSERT_TRUE(TestEffectStateBit2(1u << 2));
    struct HiddenCase {
        const char* what;
        uint32_t effectState;
        uint8_t visible;
        uint8_t shown;
        size_t hatQuads;
    };
    const HiddenCase cases[] = {
        {"shown", 0, 1, 1, 1},
        {"effect-state bit 2", 1u << 2, 1, 1, 0},
        {"not visible", 0, 0, 1, 0},
        {"not shown", 0, 1, 0, 0},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_owner->m_effectState = c.effectState;
        m_owner->m_visible = c.visible;
        m_owner->m_shown = c.shown;
        // Clip 999 is the control: it must give its one quad in each state, so a missing hat quad
        // cannot come from drawing being broken altogether.
        for (int32_t effectId : {1012, 999}) {
            const std::unique_ptr<CEZ2STREffect> effect = MakeClipEffect(effectId);
            effect->SetDrawCallback(&CaptureClipEffectQuad);
            effect->Process();
            // Emptied after Process so that only quads handed over by Render are counted.
            g_clipEffectQuads.clear();
            effect->Render();
            EXPECT_EQ(g_clipEffectQuads.size(), effectId == 1012 ? c.hatQuads : 1u) << effectId;
        }
    }
}

// The colour of the full-screen rectangle in the render lists; 0 without one.
uint32_t ClipEffectVeilColour() {
    // Searches each list, since the veil's place in them is not fixed here. A quad counts when
    // corner 0 is at (0, 0) and corner 3 at (640, 480). Entries are read as RPRIM_QUAD without a
    // check, so use this only when the lists hold quads.
    for (int32_t list = 0; list < RL_COUNT; ++list) {
        for (size_t i = 0; i < g_renderer->GetListSize(RenderListId(list)); ++i) {
            const auto* quad =
                static_cast<const RPRIM_QUAD*>(g_renderer->GetListEntry(RenderListId(list), i));
            if (quad->quad[0].x == 0.0f && quad->quad[0].y == 0.0f && quad->quad[3].x == 640.0f &&
                quad->quad[3].y == 480.0f)
                return quad->quad[0].diffuse;
        }
    }
    return 0;
}

TEST_F(ClipEffectTest, EnchantClip1607DarkensTheScreenByTwoAFrameUpTo170) {
    const std::unique_ptr<CEZ2STREffect> veil = MakeClipEffect(1607);
    const std::unique_ptr<CEZ2STREffect> plain = MakeClipEffect(999);
    for (uint32_t frame = 1; frame <= 90; ++frame) {
        // Without this the veil of an earlier frame would still be in the lists and could be found
        // first.
        g_renderer->ClearRenderLists();
        // No Process is called in this loop, so it is Render that moves the darkening on, by one
        // step per call.
        veil->Render();
        // Frame 84 gives 168 and frame 85 reaches 2 x 85 = 170; frames 86 to 90 check that it
        // stays there. The colour is black with only the alpha byte set.
        const uint32_t alpha = frame < 85 ? 2 * frame : 170;
        ASSERT_EQ(ClipEffectVeilColour(), alpha << 24) << frame;
    }
    g_renderer->ClearRenderLists();
    plain->Render();
    EXPECT_EQ(ClipEffectVeilColour(), 0u);
}

// ---- Through the effect manager ----

TEST_F(ClipEffectTest, ALaunchedClipPlaysThroughTheManagerEndsWhenFinishedAndIsDeletedAtTheFlush) {
    WriteClip("ez_cure.str", ClipEffectOneLayer(4));  // frames 0 .. 3
    CEffect* launched = Manager().LaunchEffect(kOwnerId, 999, 0.0f, 0.0f, 100.0f, 0, -1, false);
    ASSERT_NE(launched, nullptr);
    auto* clip = static_cast<CEZ2STREffect*>(launched);
    CEZ2STRParticle* particle = clip->GetClipParticle();
    ASSERT_NE(particle, nullptr);
    clip->SetDrawCallback(&CaptureClipEffectQuad);

    // The state after one ProcessAll and one RenderAll. A changed order of the two would shift the
    // quads against the frames.
    struct ClipTraceStep {
        int32_t clipFrame;
        float life;
        size_t liveEffects;
        size_t pendingDeletes;
        size_t quads;
    };
    // Four frames play and are drawn; the fifth advance finds the clip over
    // (life -1) and the last state is drawn once more; the next pass ends the
    // effect, which then waits for the flush.
    const ClipTraceStep expected[] = {
        {1, 0.0f, 1, 0, 1}, {2, 0.0f, 1, 0, 1},  {3, 0.0f, 1, 0, 1},
        {4, 0.0f, 1, 0, 1}, {4, -1.0f, 1, 0, 1}, {4, -1.0f, 0, 1, 0},
    };
    for (size_t step = 0; step < std::size(expected); ++step) {
        SCOPED_TRACE(step + 1);
        g_clipEffectQuads.clear();
        Manager().ProcessAll();
        Manager().RenderAll();
        // Also read in the last step, when the effect has already left the live list. The particle
        // is still there because an ended effect gives it back at the flush and not before.
        EXPECT_EQ(particle->GetClipFrame(), expected[step].clipFrame);
        EXPECT_EQ(particle->life, expected[step].life);
        EXPECT_EQ(Manager().GetLiveEffectCount(), expected[step].liveEffects);
        EXPECT_EQ(Manager().GetPendingDeleteCount(), expected[step].pendingDeletes);
        EXPECT_EQ(g_clipEffectQuads.size(), expected[step].quads);
    }
    Manager().FlushDeletes();
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 0u);
    // The particle went back to the pool: the next clip gets it again.
    CEffect* next = Manager().LaunchEffect(kOwnerId, 999, 0.0f, 0.0f, 100.0f, 0, -1, false);
    ASSERT_NE(next, nullptr);
    // Getting the same pointer back shows that the flush returned the particle and that the pool
    // hands it out again.
    EXPECT_EQ(static_cast<CEZ2STREffect*>(next)->GetClipParticle(), particle);
}

TEST_F(ClipEffectTest, AClipThatEndsAmongOthersLeavesTheEmptySlotBehindAndTheOthersPlayOn) {
    WriteClip("ez_cure.str", ClipEffectOneLayer(4));  // frames 0 .. 3
    std::vector<CEZ2STRParticle*> particles;
    for (int32_t i = 0; i < 5; ++i) {
        // Clip 999 is not persistent, so five launches for the same owner make five effects, each
        // with its own particle.
        auto* clip = static_cast<CEZ2STREffect*>(
            Manager().LaunchEffect(kOwnerId, 999, 0.0f, 0.0f, 100.0f, 0, -1, false));
        ASSERT_NE(clip, nullptr);
        ASSERT_NE(clip->GetClipParticle(), nullptr);
        clip->SetDrawCallback(&CaptureClipEffectQuad);
        particles.push_back(clip->GetClipParticle());
    }
    Manager().ProcessAll();
    Manager().RenderAll();
    EXPECT_EQ(g_clipEffectQuads.size(), 5u);

    // The third clip is over: the next step's life check ends it, and the
    // step and the draw walk past its empty slot.
    particles[2]->life = -1.0f;
    g_clipEffectQuads.clear();
    Manager().ProcessAll();
    Manager().RenderAll();

    EXPECT_EQ(Manager().GetLiveEffectCount(), 4u);
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 1u);
    // The ended clip is missing from the draw in the very pass that ends it, although its effect
    // still waits for deletion.
    EXPECT_EQ(g_clipEffectQuads.size(), 4u);
    // Two passes, two frames: none of the others was skipped or stepped twice when the slot
    // between them became empty.
    for (size_t i : {0u, 1u, 3u, 4u}) EXPECT_EQ(particles[i]->GetClipFrame(), 2) << "clip " << i;
}

TEST_F(ClipEffectTest, APersistentClipLaunchedTwiceForOneOwnerRunsOnceUntilTheOwnerLeaves) {
    CEffect* first = Manager().LaunchEffect(kOwnerId, 1611, 0.0f, 0.0f, 100.0f, 0, -1, false);
    ASSERT_NE(first, nullptr);
    // The second launch returns the effect that is already running and creates none, so callers
    // may get a pointer they hold already.
    EXPECT_EQ(Manager().LaunchEffect(kOwnerId, 1611, 0.0f, 0.0f, 100.0f, 0, -1, false), first);
    EXPECT_EQ(Manager().GetLiveEffectCount(), 1u);
    for (int32_t step = 0; step < 100; ++step) Manager().ProcessAll();  // loops on
    EXPECT_EQ(Manager().GetLiveEffectCount(), 1u);
    ASSERT_TRUE(m_world.RemoveActor(kOwnerId));
    // Removing the owner does not end the effect by itself; the life check of the next pass
    // notices it and moves the effect to the pending deletes.
    Manager().ProcessAll();
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 1u);
}

}  // namespace
