/*
 * Checks the routines that launch the two casting rings, and the sound that goes with them. Each
 * test launches an effect on the player, fixes its duration, calls the routine directly and reads
 * the primitives from the effect's own list. The duration decides which form the rings take: a
 * long effect starts with its layers at full alpha, while a short one is lengthened and fades in
 * layer by layer. A raised frame counter must bring neither new rings nor another sound.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "../EffectSoundFixture.h"
#include "../MapEffectFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

class CastingCircleRoutinesTest : public mapeffecttest::MapEffectTest {
protected:
    CPlayer& Player() { return *m_world.GetPlayer(); }
    // An effect launched on the player the way the game launches one.
    CMorEffect& Launch(int32_t duration) {
        CMorEffect* effect = Player().LaunchEffect(0, 0.0f, 0.0f, 0.0f, 0.0f);
        // ASSERT_NE cannot be used here, because it returns without a value and this function
        // returns a reference. A null effect is therefore reported but does not stop the function.
        EXPECT_NE(effect, nullptr);
        // Has to be set before the routine runs, since the rings take their life from it.
        effect->m_duration = duration;
        return *effect;
    }
    static std::vector<CEffectPrim*> Prims(const CMorEffect& effect) {
        return {effect.GetPrimList().begin(), effect.GetPrimList().end()};
    }
    static std::string CastingCircleTextureName(const CEffectPrim& prim) {
        // Anything but exactly one non-null texture gives an empty name, so a wrong texture list
        // shows up as a failed name comparison and not as a bad access.
        if (prim.m_texture.size() != 1 || prim.m_texture[0] == nullptr) return "";
        return prim.m_texture[0]->GetName();
    }
};

using CastingCircleRoutine = void (CMorEffect::*)();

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
        // Each ring loses 45 alpha per layer, and the second ring is 20 fainter throughout: 180
        // against 160 down to 45 against 25.
        const std::array<std::array<int16_t, 4>, 2> alphas{{{180, 135, 90, 45}, {160, 115, 70, 25}}};
        // The layers stand a quarter turn apart, starting at 180 and wrapping at 360: 180, 270, 0,
        // 90.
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
        // The rings belong to frame 0. A call at frame 1 must leave the list at two.
        effect.m_stateCnt = 1;
        (effect.*c.routine)();
        EXPECT_EQ(effect.GetPrimList().size(), 2u);
    }
}

TEST_F(CastingCircleRoutinesTest, ShortSpellRingsAreRaisedTo56FramesAndFadeInLayerByLayer) {
    CMorEffect& effect = Launch(30);
    effect.BeginSpellWhiteRings();
    // 30 lies below the minimum of 56, so the routine writes the longer duration back to the
    // effect, and the rings get the same 56 frames as their life.
    EXPECT_EQ(effect.m_duration, 56);
    for (const CEffectPrim* prim : Prims(effect)) {
        EXPECT_EQ(prim->m_lifeTime, 56);
        // Layers begin at negative frame counts, 5 apart, so the last one trails the first by 15
        // frames. They start at alpha 0, in contrast to the 80-frame case, where alpha is full and
        // the frames are 0.
        const std::array<int32_t, 4> frames{0, -5, -10, -15};
        for (size_t layer = 0; layer < 4; ++layer) {
            EXPECT_EQ(prim->m_layer[layer].alpha, 0);
            EXPECT_EQ(prim->m_layer[layer].frame, frames[layer]);
        }
    }
}

}  // namespace

namespace {

class CastingCircleSoundTest : public effectsoundtest::EffectSoundTest {
protected:
    CastingCircleSoundTest() : EffectSoundTest("wav/effect/EF_BeginSpell.wav") {}
};

TEST_F(CastingCircleSoundTest, TheCastingSoundPlaysOnceAtFrameZero) {
    CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(0, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->BeginSpellWhiteRings();
    EXPECT_EQ(SoundsPlayed(), 1u);
    // The effect's own counter serves as the loop variable, so the routine sees frames 1 to 4. The
    // sound total has to stay at the one from frame 0.
    for (effect->m_stateCnt = 1; effect->m_stateCnt < 5; ++effect->m_stateCnt) effect->BeginSpellWhiteRings();
    EXPECT_EQ(SoundsPlayed(), 1u);
}

}  // namespace
