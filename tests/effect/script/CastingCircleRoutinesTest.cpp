#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "../EffectSoundFixture.h"
#include "../MapEffectFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

class CastingCircleRoutinesTest : public mapeffecttest::MapEffectTest {
protected:
    CPlayer& Player() { return *m_world.GetPlayer(); }
    // An effect launched on the player the way the game launches one.
    CMorEffect& Launch(int32_t duration) {
        CMorEffect* effect = Player().LaunchEffect(0, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(effect, nullptr);
        effect->m_duration = duration;
        return *effect;
    }
    static std::vector<CEffectPrim*> Prims(const CMorEffect& effect) {
        return {effect.GetPrimList().begin(), effect.GetPrimList().end()};
    }
    static std::string CastingCircleTextureName(const CEffectPrim& prim) {
        if (prim.m_texture.size() != 1 || prim.m_texture[0] == nullptr) return "";
        return prim.m_texture[0]->GetName();
    }
};

using CastingCircleRoutine = void (CMorEffect::*)();

struct CastingCircleCase {
    const char* name;
    CastingCircleRoutine routine;
    bool followsOwner;
    int32_t primId;
    const char* texture;
    float scale;
};

TEST_F(CastingCircleRoutinesTest, EachRoutineLaunchesOneCircleAtFrameZeroOnly) {
    const CastingCircleCase cases[] = {
        {"BeginSpellBlue", &CMorEffect::BeginSpellBlue, true, 23, "effect\\ring_blue.tga", 2.0f},
        {"BeginSpellYellow", &CMorEffect::BeginSpellYellow, true, 23, "effect\\ring_yellow.tga", 1.0f},
        {"BeginSpellGreen", &CMorEffect::BeginSpellGreen, true, 25, "effect\\Magic_Green.tga", 0.0f},
        {"BeginSpellYellow2", &CMorEffect::BeginSpellYellow2, true, 23, "effect\\ring_yellow.tga", 0.0f},
        {"BeginSpellViolet", &CMorEffect::BeginSpellViolet, true, 25, "effect\\Magic_Violet.tga", 0.0f},
        {"BeginSpellYellow3", &CMorEffect::BeginSpellYellow3, true, 25, "effect\\ring_yellow.tga", 0.0f},
        {"CastRingBlack", &CMorEffect::CastRingBlack, false, 23, "effect\\ring_black.tga", 3.0f},
        {"CastRingRed", &CMorEffect::CastRingRed, false, 23, "effect\\ring_red.tga", 3.0f},
        {"CastRingBlue", &CMorEffect::CastRingBlue, false, 23, "effect\\ring_blue.tga", 3.0f},
        {"CastRingYellow", &CMorEffect::CastRingYellow, false, 23, "effect\\ring_yellow.tga", 3.0f},
        {"CastRingJadu", &CMorEffect::CastRingJadu, false, 23, "effect\\ring_jadu.tga", 3.0f},
        {"CastRingBrown", &CMorEffect::CastRingBrown, false, 23, "effect\\ring_brown.tga", 3.0f},
        {"CastRingWhite", &CMorEffect::CastRingWhite, false, 23, "effect\\ring_white.tga", 3.0f},
        {"CastRingPurple", &CMorEffect::CastRingPurple, false, 23, "effect\\ring_purple.tga", 3.0f},
    };
    for (const CastingCircleCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlacePlayer(0.0f, 0.0f, 0.0f);
        CMorEffect& effect = Launch(40);
        // The caster has moved before the first frame: every circle starts there.
        PlacePlayer(5.0f, -1.0f, 7.0f);
        (effect.*c.routine)();
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& prim = *prims[0];
        EXPECT_EQ(effect.m_lastPrim, prims[0]);
        EXPECT_EQ(effect.m_duration, 70);
        EXPECT_EQ(prim.m_primId, c.primId);
        EXPECT_EQ(prim.m_lifeTime, 70);
        EXPECT_EQ(prim.m_renderFlags, 5);
        EXPECT_FLOAT_EQ(prim.m_scale, c.scale);
        EXPECT_EQ(CastingCircleTextureName(prim), c.texture);
        EXPECT_FLOAT_EQ(effect.m_pos.x, 5.0f);
        EXPECT_FLOAT_EQ(effect.m_pos.z, 7.0f);

        // Later frames launch nothing; only a casting circle follows its caster.
        PlacePlayer(9.0f, -1.0f, 11.0f);
        effect.m_stateCnt = 1;
        (effect.*c.routine)();
        EXPECT_EQ(effect.GetPrimList().size(), 1u);
        EXPECT_FLOAT_EQ(effect.m_pos.x, c.followsOwner ? 9.0f : 5.0f);
        EXPECT_FLOAT_EQ(effect.m_pos.z, c.followsOwner ? 11.0f : 7.0f);
    }
}

TEST_F(CastingCircleRoutinesTest, TheCircleRaisesThreeTiltedWallsAndATallUprightOne) {
    CMorEffect& effect = Launch(40);
    effect.BeginSpellBlue();
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 1u);
    struct {
        int16_t alpha;
        int16_t arc;
        float height;
        int16_t angle;
        int16_t tilt;
        float radius;
    } const expected[4] = {{180, 315, 25.0f, 0, 70, 4.5f},
                           {180, 315, 22.0f, 90, 57, 5.0f},
                           {180, 315, 19.0f, 180, 45, 5.5f},
                           {70, 360, 250.0f, 0, 89, 4.0f}};
    for (size_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = prims[0]->m_layer[k];
        EXPECT_EQ(layer.state, 1) << k;
        EXPECT_EQ(layer.alpha, expected[k].alpha) << k;
        EXPECT_EQ(layer.spin, expected[k].arc) << k;
        EXPECT_FLOAT_EQ(layer.size, expected[k].height) << k;
        EXPECT_EQ(layer.angle, expected[k].angle) << k;
        EXPECT_EQ(layer.word, expected[k].tilt) << k;
        EXPECT_FLOAT_EQ(layer.fvalue, expected[k].radius) << k;
        EXPECT_EQ(layer.frame, 0) << k;
        EXPECT_FLOAT_EQ(layer.point[0].y, 0.0f) << k;
    }
}

TEST_F(CastingCircleRoutinesTest, ALongerEffectKeepsItsDurationForTheCircle) {
    CMorEffect& effect = Launch(90);
    effect.BeginSpellBlue();
    ASSERT_NE(effect.m_lastPrim, nullptr);
    EXPECT_EQ(effect.m_duration, 90);
    EXPECT_EQ(effect.m_lastPrim->m_lifeTime, 90);
}

struct CastingCircleRingsCase {
    const char* name;
    CastingCircleRoutine routine;
    const char* texture;
    float scale;
    int16_t kind;  // the fade frame passed on
};

TEST_F(CastingCircleRoutinesTest, SpellRingRoutinesLaunchABrightAndAFaintRing) {
    const CastingCircleRingsCase cases[] = {
        {"BeginSpellWhiteRings", &CMorEffect::BeginSpellWhiteRings, "effect\\ring_white.tga", 5.0f, 0},
        {"BeginSpellYellowRings", &CMorEffect::BeginSpellYellowRings, "effect\\ring_yellow.tga", 8.0f, 1},
    };
    for (const CastingCircleRingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Longer than 60 frames: the layers start at their full alphas.
        CMorEffect& effect = Launch(80);
        (effect.*c.routine)();
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 2u);
        EXPECT_EQ(effect.m_lastPrim, prims[1]);
        EXPECT_EQ(effect.m_duration, 80);
        const std::array<std::array<int16_t, 4>, 2> alphas{{{180, 135, 90, 45}, {160, 115, 70, 25}}};
        const std::array<int16_t, 4> angles{180, 270, 0, 90};
        for (size_t ring = 0; ring < 2; ++ring) {
            const CEffectPrim& prim = *prims[ring];
            EXPECT_EQ(prim.m_primId, 30);
            EXPECT_EQ(prim.m_lifeTime, 80);
            EXPECT_EQ(prim.m_renderFlags, 5);
            EXPECT_FLOAT_EQ(prim.m_scale, c.scale);
            EXPECT_EQ(CastingCircleTextureName(prim), c.texture);
            for (size_t layer = 0; layer < 4; ++layer) {
                EXPECT_EQ(prim.m_layer[layer].state, 1);
                EXPECT_FLOAT_EQ(prim.m_layer[layer].size, 20.0f - static_cast<float>(layer));
                EXPECT_EQ(prim.m_layer[layer].angle, angles[layer]);
                EXPECT_EQ(prim.m_layer[layer].alpha, alphas[ring][layer]);
                EXPECT_EQ(prim.m_layer[layer].frame, 0);
                // A closed wall of radius 4.1 tilted 80 degrees, fading from the kind's frame.
                EXPECT_EQ(prim.m_layer[layer].spin, 360);
                EXPECT_FLOAT_EQ(prim.m_layer[layer].fvalue, 4.1f);
                EXPECT_EQ(prim.m_layer[layer].word, 80);
                EXPECT_EQ(prim.m_layer[layer].viewAngle, c.kind);
            }
        }
        effect.m_stateCnt = 1;
        (effect.*c.routine)();
        EXPECT_EQ(effect.GetPrimList().size(), 2u);
    }
}

TEST_F(CastingCircleRoutinesTest, ShortSpellRingsAreRaisedTo56FramesAndFadeInLayerByLayer) {
    CMorEffect& effect = Launch(30);
    effect.BeginSpellWhiteRings();
    EXPECT_EQ(effect.m_duration, 56);
    for (const CEffectPrim* prim : Prims(effect)) {
        EXPECT_EQ(prim->m_lifeTime, 56);
        const std::array<int32_t, 4> frames{0, -5, -10, -15};
        for (size_t layer = 0; layer < 4; ++layer) {
            EXPECT_EQ(prim->m_layer[layer].alpha, 0);
            EXPECT_EQ(prim->m_layer[layer].frame, frames[layer]);
        }
    }
}

TEST_F(CastingCircleRoutinesTest, EarthDriveTakesTheReducedTextureOnlyForMinimalEffectFlagOne) {
    const struct {
        int32_t flag;
        const char* texture;
    } cases[] = {
        {0, "effect\\new_earthdrive\\ring_brown.tga"},
        {1, "effect\\mineffect\\new_earthdrive\\ring_brown.tga"},
        {2, "effect\\new_earthdrive\\ring_brown.tga"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        GetClientState().m_minEffect = c.flag;
        CMorEffect& effect = Launch(40);
        effect.BeginSpellEarthDrive();
        ASSERT_NE(effect.m_lastPrim, nullptr);
        EXPECT_EQ(effect.m_lastPrim->m_primId, 25);
        EXPECT_FLOAT_EQ(effect.m_lastPrim->m_scale, 0.0f);
        EXPECT_EQ(CastingCircleTextureName(*effect.m_lastPrim), c.texture);
    }
}

TEST_F(CastingCircleRoutinesTest, TheEffectRunsTheRaisedDuration) {
    CMorEffect& effect = Launch(40);
    effect.BeginSpellBlue();
    int32_t frames = 0;
    while (effect.OnProcess() && frames < 200) ++frames;
    // OnProcess counts the frame after the script: the last live frame is 69.
    EXPECT_EQ(effect.m_stateCnt, 70);
}

}  // namespace

namespace {

class CastingCircleSoundTest : public effectsoundtest::EffectSoundTest {
protected:
    CastingCircleSoundTest() : EffectSoundTest("wav/effect/EF_BeginSpell.wav") {}
};

TEST_F(CastingCircleSoundTest, TheCastingSoundPlaysOnceAtFrameZeroAndNotForPlainRings) {
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(0, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->BeginSpellWhiteRings();
    EXPECT_EQ(SoundsPlayed(), 1u);
    for (effect->m_stateCnt = 1; effect->m_stateCnt < 5; ++effect->m_stateCnt) effect->BeginSpellWhiteRings();
    EXPECT_EQ(SoundsPlayed(), 1u);

    CMorEffect* plain = m_world.GetPlayer()->LaunchEffect(0, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(plain, nullptr);
    plain->CastRingBlue();
    EXPECT_EQ(SoundsPlayed(), 1u);
}

}  // namespace
