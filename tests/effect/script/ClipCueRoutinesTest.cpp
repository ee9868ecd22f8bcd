/*
 * Checks effect routines that tie sounds and view shakes to frames, and how they behave when a
 * clip plays along or is absent. Some tests call a routine directly after setting the frame
 * counter. Others wrap it in a small effect class whose own frame step runs it until it returns
 * false. The fixture swaps in a game mode that counts shakes and writes short clips to the test
 * data. A clip has to be written before the effect that uses it is created.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "resource/AniClipLayer.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "support/EffectClipWriter.h"

namespace {

using ClipCueTestRoutine = bool (CMorEffect::*)();

// A game mode that notes the frames of the view shakes the effects ask for.
class ClipCueShakeMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        // Other messages go on to the real mode, so the rest of the game logic behaves as usual
        // during a test.
        if (message != kMsgCameraShake) return CGameMode::SendMsg(message, value1, value2, value3, value4);
        // The bitwise OR is zero only when all four values are zero, so one check covers them all.
        EXPECT_EQ(value1 | value2 | value3 | value4, 0);
        ++shakes;
        return 0;
    }
    int32_t shakes = 0;
};

// An effect whose script is one cue routine, set up by the production Init
// and run by its own frame step.
class ClipCueTestEffect : public CMorEffect {
public:
    explicit ClipCueTestEffect(ClipCueTestRoutine routine) : m_routine(routine) {}

protected:
    // Replaces the choice of routine by effect number with the one given to the constructor. Its
    // result goes back to the frame step, which is how a finished clip ends the effect.
    bool ProcessMainTable() override { return (this->*m_routine)(); }

private:
    ClipCueTestRoutine m_routine;
};

// Every wave the cue routines name, as the scripts spell them.
const std::vector<std::string> kClipCueWaves = {
    "effect\\ab_offertorium.wav",
    "effect\\all_full_throttle.wav",
    "effect\\EF_Angelus.wav",
    "effect\\knight_autocounter.wav",
    "effect\\priest_benedictio.wav",
    "effect\\hunter_blastmine.wav",
    "effect\\hunter_claymoretrap.wav",
    "effect\\ac_concentration.wav",
    "effect\\wizard_fire_pillar_b.wav",
    "effect\\Acolyte_cure.wav",
    "_enemy_hit_fire1.wav",
    "_enemy_hit_fire2.wav",
    "effect\\wizard_fire_pillar_a.wav",
    "effect\\hunter_freezingtrap.wav",
    "effect\\priest_gloria.wav",
    "effect\\gn_illusiondoping.wav",
    "effect\\thief_invenom.wav",
    "effect\\priest_kyrie_eleison_b.wav",
    "effect\\priest_kyrie_eleison_a.wav",
    "effect\\priest_lexaeterna.wav",
    "effect\\priest_lexdivina.wav",
    "effect\\wizard_meteo.wav",
    "effect\\priest_magnificat.wav",
    "effect\\priest_magnus.wav",
    "effect\\black_maximize_power_circle.wav",
    "effect\\black_maximize_power_sword.wav",
    "effect\\black_maximize_power_sword_bic.wav",
    "effect\\wizard_meteor.wav",
    "effect\\st_mvp.wav",
    "effect\\assasin_cloaking.wav",
};

class ClipCueRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    void SetUp() override {
        SpriteScriptTest::SetUp();
        // Static because the resource cache is a singleton that is handed its address. A local
        // object would be gone while the cache still had it registered.
        static CEZeffectRes clipType;
        CResourceCache::GetInstance().RegisterType("str", "texture\\effect\\", &clipType);
        m_shakeMode.m_view = &m_view;
        m_shakeMode.m_world = &m_world;
        // Made live only after its view and world are filled in, so nothing can reach the mode
        // while they are missing. TearDown goes the other way round: it restores the normal mode
        // first and then clears them.
        SetLiveGameMode(&m_shakeMode);
        HearWaves(kClipCueWaves);
    }
    void TearDown() override {
        // The player goes before the effects when the world is cleared, and it
        // does not list these effects: they let go of it first.
        for (CMorEffect* effect : m_addedEffects)
            effect->SendMsg(nullptr, CMorEffect::kMsgOwnerGone, 0, 0, 0, 0);
        SetLiveGameMode(&m_mode);
        m_shakeMode.m_world = nullptr;
        m_shakeMode.m_view = nullptr;
        SpriteScriptTest::TearDown();
    }

    // A clip of one layer whose play runs from frame 0 to `lastFrame`.
    void WriteClip(const std::string& name, int32_t lastFrame) {
        AniClipKey first;
        AniClipKey last;
        // Two keys span the play, and both ends count: a last frame of 10 means 11 frames, 0 to
        // 10.
        last.frame = lastFrame;
        testkit::EffectClipWriter writer;
        writer.AddLayer({"a"}, {first, last});
        WriteData("texture/effect/" + name, writer.Bytes());
    }

    ClipCueTestEffect& AddEffect(int32_t effectId, ClipCueTestRoutine routine) {
        auto* effect = new ClipCueTestEffect(routine);
        // Init comes before the effect joins the world, so the world never holds one that is not
        // set up. The clip file must already exist, because the tests look at m_strRes right after
        // this call.
        effect->Init(m_world.GetPlayer(), effectId, C3dVector{});
        m_world.AddObject(effect);
        // This list is just for TearDown, which has to detach these effects from the player. The
        // fixture never deletes through it.
        m_addedEffects.push_back(effect);
        return *effect;
    }

    // The frames at which `routine` plays a sound when run at every frame
    // from 0 to `last`, once per sound. The voices are freed after each frame.
    std::vector<int32_t> CueSoundFrames(CMorEffect& effect, ClipCueTestRoutine routine, int32_t last) {
        std::vector<int32_t> frames;
        for (int32_t frame = 0; frame <= last; ++frame) {
            // Start and end are the same frame, so one frame is run per call. Two sounds in one
            // frame give two entries, as the double 0 expected for MeteorRain shows.
            for (int32_t played : SoundFrames(effect, frame, frame, [&] { (effect.*routine)(); }))
                frames.push_back(played);
            CSoundMgr::GetInstance()->StopAllSamples();
        }
        return frames;
    }
    // The frames of the view shakes `routine` asks for from frame 0 to `last`.
    std::vector<int32_t> CueShakeFrames(CMorEffect& effect, ClipCueTestRoutine routine, int32_t last) {
        std::vector<int32_t> frames;
        for (int32_t frame = 0; frame <= last; ++frame) {
            // The mode's counter runs on through the whole test, so the shakes of one frame are
            // the difference from this value. The frame is noted once per shake.
            const int32_t before = m_shakeMode.shakes;
            effect.m_stateCnt = frame;
            (effect.*routine)();
            for (int32_t i = before; i < m_shakeMode.shakes; ++i) frames.push_back(frame);
            CSoundMgr::GetInstance()->StopAllSamples();
        }
        return frames;
    }
    // Runs the effect by its frame step until it ends (at most `limit`
    // frames) and returns the number of sounds it played.
    size_t SoundsOfWholeRun(CMorEffect& effect, int32_t limit) {
        size_t sounds = 0;
        for (int32_t frame = 0; frame < limit; ++frame) {
            bool goesOn = true;
            // Passing the current counter as both ends gives one step at the frame the effect has
            // reached by itself. The lambda keeps the result of OnProcess, and the sounds of the
            // final step are added before the function returns.
            sounds += SoundFrames(effect, effect.m_stateCnt, effect.m_stateCnt, [&] {
                          goesOn = effect.OnProcess();
                      }).size();
            CSoundMgr::GetInstance()->StopAllSamples();
            if (!goesOn) return sounds;
        }
        // Reached only when the limit runs out. It marks the test as failed but still lets it
        // return a count.
        ADD_FAILURE() << "the effect did not end";
        return sounds;
    }

    ClipCueShakeMode m_shakeMode;
    std::vector<CMorEffect*> m_addedEffects;
};

TEST_F(ClipCueRoutinesTest, EachRoutinePlaysItsCuesAtTheirFrames) {
    struct Case {
        int32_t effectId;
        ClipCueTestRoutine routine;
        std::vector<int32_t> soundFrames;
        std::vector<int32_t> shakeFrames;
    };
    const Case cases[] = {
        {1047, &CMorEffect::Offertorium, {0}, {}},
        {1042, &CMorEffect::FullThrottle, {0}, {}},
        {41, &CMorEffect::Angelus, {0}, {}},
        {131, &CMorEffect::AutoCounter, {0}, {}},
        {91, &CMorEffect::Benedictio, {0}, {}},
        {106, &CMorEffect::BlastMine, {20}, {}},
        {107, &CMorEffect::ClaymoreTrap, {0}, {}},
        {153, &CMorEffect::Concentration, {0}, {}},
        {795, &CMorEffect::FirePillarBurst, {30}, {35}},
        {66, &CMorEffect::Cure, {0}, {}},
        {49, &CMorEffect::FireHit, {0}, {}},
        {96, &CMorEffect::FirePillarA, {75}, {}},
        {97, &CMorEffect::FirePillarB, {0}, {}},
        {108, &CMorEffect::FreezingTrap, {0}, {}},
        {75, &CMorEffect::Gloria, {0}, {}},
        {1049, &CMorEffect::IllusionDoping, {0}, {}},
        {65, &CMorEffect::Invenom, {0}, {}},
        {112, &CMorEffect::KyrieEleison, {0, 15}, {}},
        {85, &CMorEffect::LexAeterna, {15}, {}},
        {87, &CMorEffect::LexDivina, {0, 20, 35, 60, 70}, {}},
        // Two sounds in the first frame; shakes on the multiples of 50 below 300.
        {90,
         &CMorEffect::MeteorRain,
         {0, 0, 10, 20, 50, 80, 100, 130, 140, 180, 200},
         {50, 100, 150, 200, 250}},
        {76, &CMorEffect::Magnificat, {0}, {}},
        {113, &CMorEffect::Magnus, {0}, {}},
        {104, &CMorEffect::MaximizePower, {0, 40, 47, 65}, {}},
        {92, &CMorEffect::Meteor, {0}, {40}},
        {68, &CMorEffect::Mvp, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(c.effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(effect, nullptr);
        // Running through frame 300 also covers the silence after the last cue. For the shakes of
        // MeteorRain it tests the upper bound: 250 is the last multiple of 50 that counts, and 300
        // must give none.
        EXPECT_EQ(CueSoundFrames(*effect, c.routine, 300), c.soundFrames);
        EXPECT_EQ(CueShakeFrames(*effect, c.routine, 300), c.shakeFrames);
    }
}

TEST_F(ClipCueRoutinesTest, WithoutAClipTheFirstFrameStillCuesAndTheEffectEnds) {
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(41, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(effect->m_strRes, nullptr);
    // Starts as true, so the false expected below can only come from the routine.
    bool result = true;
    EXPECT_EQ(SoundFrames(*effect, 0, 0, [&] { result = effect->Angelus(); }).size(), 1u);
    EXPECT_FALSE(result);
}

TEST_F(ClipCueRoutinesTest, RoutinesReturnTheClipStep) {
    WriteClip("Angelus.str", 10);
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(41, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect->m_strRes, nullptr);
    for (int32_t frame = 0; frame <= 10; ++frame) {
        effect->m_stateCnt = frame;
        EXPECT_TRUE(effect->Angelus()) << frame;
    }
    // One frame past the last key, so the clip step reports the end and the routine passes that
    // on.
    effect->m_stateCnt = 11;
    EXPECT_FALSE(effect->Angelus());  // the single play is over
}

TEST_F(ClipCueRoutinesTest, ALaterCueSoundsOnEveryRepeatAndAFirstFrameCueOnlyOnce) {
    // Plays of 26 frames (0 to 25), two repeats: three plays.
    WriteClip("BlastMine.str", 25);
    WriteClip("Angelus.str", 25);
    ClipCueTestEffect& blastMine = AddEffect(106, &CMorEffect::BlastMine);
    ClipCueTestEffect& angelus = AddEffect(41, &CMorEffect::Angelus);
    for (CMorEffect* effect : {static_cast<CMorEffect*>(&blastMine), static_cast<CMorEffect*>(&angelus)}) {
        // Two repeats mean three plays, 3 * 26 = 78 frames, well below the limit of 200 steps.
        effect->m_strRepeat = 2;
        // Long enough that the clip, and not the effect's duration, brings the run to its end.
        effect->SetDuration(1000);
    }
    EXPECT_EQ(SoundsOfWholeRun(blastMine, 200), 3u);
    EXPECT_EQ(blastMine.m_strPlayCnt, 3);
    EXPECT_EQ(SoundsOfWholeRun(angelus, 200), 1u);
    EXPECT_EQ(angelus.m_strPlayCnt, 3);
}

TEST_F(ClipCueRoutinesTest, AClipThatEndsBeforeTheCueFrameEndsTheEffectSilently) {
    struct Case {
        int32_t effectId;
        const char* clip;
        ClipCueTestRoutine routine;
    };
    const Case cases[] = {
        {106, "BlastMine.str", &CMorEffect::BlastMine},    // cue at 20
        {96, "FirePillar.str", &CMorEffect::FirePillarA},  // cue at 75
        {85, "LexAeterna.str", &CMorEffect::LexAeterna},   // cue at 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        // The clip ends at frame 10, before the earliest of the three cues at 15, so none of them
        // is ever reached.
        WriteClip(c.clip, 10);
        ClipCueTestEffect& effect = AddEffect(c.effectId, c.routine);
        effect.SetDuration(1000);
        EXPECT_EQ(SoundsOfWholeRun(effect, 100), 0u);
        EXPECT_EQ(effect.m_stateCnt, 11);  // ended in the step after frame 10
    }
}

TEST_F(ClipCueRoutinesTest, ProcessClipOrStopLeavesTheStopMarkWhenItEndsTheEffect) {
    WriteClip("Freeze.str", 5);
    ClipCueTestEffect& effect = AddEffect(133, &CMorEffect::ProcessClipOrStop);
    effect.SetDuration(1000);
    int32_t frames = 0;
    while (effect.OnProcess()) ASSERT_LT(++frames, 100);
    // Frames 0 to 5 each go on, which makes six steps. The seventh ends the effect and is not
    // counted.
    EXPECT_EQ(frames, 6);
    // The mark replaces the frame count, so a stopped effect can be told from one that merely
    // reached its last frame. ProcessClip, tested below, leaves the plain count of 6.
    EXPECT_EQ(effect.m_stateCnt, 9999);

    // Without a clip it ends in its first frame, with the same mark.
    ClipCueTestEffect& bare = AddEffect(134, &CMorEffect::ProcessClipOrStop);
    ASSERT_EQ(bare.m_strRes, nullptr);
    EXPECT_FALSE(bare.OnProcess());
    EXPECT_EQ(bare.m_stateCnt, 9999);

    // ProcessClip ends the same way but leaves the counter.
    WriteClip("IceCrash.str", 5);
    ClipCueTestEffect& plain = AddEffect(135, &CMorEffect::ProcessClip);
    plain.SetDuration(1000);
    while (plain.OnProcess()) ASSERT_LT(plain.m_stateCnt, 100);
    EXPECT_EQ(plain.m_stateCnt, 6);
}

TEST_F(ClipCueRoutinesTest, RoutinesThatIgnoreTheClipStepStillPlayTheClipAndOutliveIt) {
    struct Case {
        int32_t effectId;
        const char* clip;
        ClipCueTestRoutine routine;
    };
    const Case cases[] = {
        {10, "Maemor.str", &CMorEffect::Coins},
        {13, "SafetyWall.str", &CMorEffect::GlassWall},
        {86, "Aspersio.str", &CMorEffect::Aspersio},
        {170, "CartRevolution.str", &CMorEffect::DoubleBlast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        // The clip is over at frame 3 while the loop below runs to 5, so the last two calls show
        // that the routine still returns true without a running clip.
        WriteClip(c.clip, 3);
        CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(c.effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(effect->m_strRes, nullptr);
        effect->SetDuration(1000);
        effect->m_stateCnt = 0;
        EXPECT_TRUE((effect->*c.routine)());
        // Read right after frame 0, while the clip is still playing. The same field must be 0 at
        // the end, which shows that the clip was really stepped and then hidden.
        EXPECT_EQ(effect->m_strLayerDrawn[0], 1);  // the clip stepped
        for (int32_t frame = 1; frame <= 5; ++frame) {
            effect->m_stateCnt = frame;
            EXPECT_TRUE((effect->*c.routine)()) << frame;
        }
        // The play ended with its last key at frame 3: nothing is shown after it.
        EXPECT_GE(effect->m_strPlayCnt, 1);
        EXPECT_EQ(effect->m_strLayerDrawn[0], 0);
    }
}

TEST_F(ClipCueRoutinesTest, CloakingKeepsTheOwnerAtAlphaFiftyEveryFrame) {
    CPlayer& owner = *m_world.GetPlayer();
    owner.SetARGB(255, 17, 34, 51);
    CMorEffect* effect = owner.LaunchEffect(120, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    std::vector<int32_t> sounds;
    for (int32_t frame = 0; frame <= 5; ++frame) {
        // The alpha goes back to 255 before each call, so a value of 50 must have been set in that
        // very frame. The -1 arguments leave the colours alone: 17, 34 and 51 are still there
        // afterwards.
        owner.SetARGB(255, -1, -1, -1);  // other code lifts the alpha between frames
        for (int32_t played : SoundFrames(*effect, frame, frame, [&] { effect->Cloaking(); }))
            sounds.push_back(played);
        EXPECT_EQ(owner.GetAlpha(), 50) << frame;
        EXPECT_EQ(owner.GetRed(), 17);
        EXPECT_EQ(owner.GetGreen(), 34);
        EXPECT_EQ(owner.GetBlue(), 51);
    }
    // The alpha is renewed in each frame, but the cue belongs to frame 0 and sounds once over the
    // six frames.
    EXPECT_EQ(sounds, (std::vector<int32_t>{0}));
}

}  // namespace
