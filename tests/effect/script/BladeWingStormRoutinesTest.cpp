/*
 * Checks the CMorEffect routines for angels, petals, boomerangs, slashes, wings, light, ivy and
 * storms by the prims they launch and the values in the prim layers. Tests create an effect with
 * LaunchFor, giving id and duration, and then drive it in one of three ways: a single routine on a
 * chosen frame, a routine over a range of frames, or the dispatch by effect id. Random draws are
 * scripted where a value depends on them, which also fixes the order and number of draws. The
 * player is placed first where positions are checked, because the routines start from the owner's
 * position.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

class BladeWingStormRoutinesTest : public spritescripttest::SpriteScriptTest {};

// ---- Angels ----

TEST_F(BladeWingStormRoutinesTest, AngelSpritesLaunchOnTheirFramesAndRingsOnlyForTheAngels) {
    // Kinds 0 and 10 show one sprite on frame 0 and then a ring on frames 65 and 66. Kinds 1 and
    // 11 launch every third frame up to 18, seven times in all. Kinds 2 and 4 launch once and get
    // no rings.
    const struct {
        int32_t kind;
        std::vector<int32_t> frames;
    } cases[] = {
        {0, {0, 65, 66}},  {1, {0, 3, 6, 9, 12, 15, 18}},  {2, {0}}, {4, {0}},
        {10, {0, 65, 66}}, {11, {0, 3, 6, 9, 12, 15, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The duration of 100 outlasts frame 66, so the late rings are not lost to the effect
        // running out.
        CMorEffect& effect = LaunchFor(338, 100);
        EXPECT_EQ(LaunchFrames(effect, 0, 80, [&effect, &c] { effect.AngelSprites(c.kind); }), c.frames);
    }
}

// Checks the kinds in two passes, first on frame 12 and then on frame 0. Frame 12 is a multiple of
// three within the wing series, so just kinds 1 and 11 launch there, and a copy launched later in
// the series can be inspected.
TEST_F(BladeWingStormRoutinesTest, AngelSpriteKindsPickSpriteFlagsAndHeight) {
    const struct {
        int32_t kind;
        const char* sprite;
        int32_t renderFlags;
        float rise;
    } cases[] = {
        {0, "천사", 5, 40.0f},          {1, "천사날개", 5, 40.0f},        {3, "깃털2", 5, 40.0f},
        {10, "한복천사", 0x201, 30.0f}, {11, "한복천사(날개)", 5, 30.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Written ahead of the early continue, so that the sprites of all five kinds exist by the
        // time the second loop looks for them without writing any.
        WriteEffectSprite(c.sprite);
        PlacePlayer(5.0f, -2.0f, 7.0f);
        CMorEffect& effect = LaunchFor(582, 90);
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 12, [&c](CMorEffect& e) { e.AngelSprites(c.kind); });
        if (c.kind != 1 && c.kind != 11) {
            EXPECT_TRUE(prims.empty());
            continue;
        }
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& angel = *prims[0];
        EXPECT_EQ(angel.m_primId, 85);
        EXPECT_EQ(angel.m_lifeTime, 90);
        EXPECT_TRUE(HoldsEffectSprite(angel, c.sprite));
        EXPECT_EQ(angel.m_renderFlags, c.renderFlags);
        // Negative y is up, so the rise is subtracted from the player's -2: kind 1 starts at -42
        // and kind 11 at -32.
        EXPECT_EQ(angel.m_layer[0].point[0], (C3dVector{5.0f, -2.0f - c.rise, 7.0f}));
        EXPECT_EQ(angel.m_layer[0].bytes[0], c.kind);
        // The launch frame is stored in the layer, which lets copies of the same series be told
        // apart later. Together with bytes[0] it identifies kind and moment.
        EXPECT_EQ(angel.m_layer[0].bytes[1], 12);
        // The sprite starts fully transparent, although its lifetime is already set to the whole
        // duration of the effect.
        EXPECT_FLOAT_EQ(angel.m_alpha, 0.0f);
        EXPECT_EQ(angel.m_animLoop, 1);
        EXPECT_EQ(angel.m_layer[1].state, 0);
    }
    // The frame-0 sprites of the other kinds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        PlacePlayer(5.0f, -2.0f, 7.0f);
        CMorEffect& effect = LaunchFor(582, 90);
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [&c](CMorEffect& e) { e.AngelSprites(c.kind); });
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_TRUE(HoldsEffectSprite(*prims[0], c.sprite));
        // Kind 10 is the one row with different flags, and this pass is where they get checked,
        // because the first loop skips that kind.
        EXPECT_EQ(prims[0]->m_renderFlags, c.renderFlags);
        EXPECT_FLOAT_EQ(prims[0]->m_layer[0].point[0].y, -2.0f - c.rise);
    }
}

// The ring of frame 66 is offset by 45 degrees, so its layers at 45, 135, 225 and 315 fall midway
// between those of frame 65 at 0, 90, 180 and 270.
TEST_F(BladeWingStormRoutinesTest, TheAngelsRingsTurnByHalfAQuarterOnTheSecondFrame) {
    CMorEffect& effect = LaunchFor(338, 100);
    const std::vector<CEffectPrim*> first = RunFrame(effect, 65, [](CMorEffect& e) { e.AngelSprites(0); });
    // Runs on the same effect while the first ring is still listed, and yet a single prim comes
    // back: RunFrame reports what this frame added.
    const std::vector<CEffectPrim*> second = RunFrame(effect, 66, [](CMorEffect& e) { e.AngelSprites(0); });
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(first[0]->m_layer[static_cast<size_t>(k)].angle, 90 * k);
        EXPECT_EQ(second[0]->m_layer[static_cast<size_t>(k)].angle, 90 * k + 45);
        EXPECT_FLOAT_EQ(second[0]->m_layer[static_cast<size_t>(k)].fvalue, 2.0f);
    }
    EXPECT_EQ(first[0]->m_primId, 75);
    EXPECT_EQ(TextureNames(*first[0]), std::vector<std::string>{"effect\\ring_blue.tga"});
    EXPECT_FLOAT_EQ(first[0]->m_scale, 4.0f);
}

TEST_F(BladeWingStormRoutinesTest, Effect338ShowsTheAngelItsWingsAndTwoFeathersOnFrameZero) {
    CMorEffect& effect = LaunchFor(338, 100);
    // Dispatch takes the last frame to run and yields one count per frame, so 3 means the four
    // frames 0 to 3. The single launch on frame 3 is the second step of the three-frame wing
    // series.
    const std::vector<size_t> counts = LaunchCounts(Dispatch(effect, 3));
    EXPECT_EQ(counts, (std::vector<size_t>{4, 0, 0, 1}));
}

// ---- Petals ----

TEST_F(BladeWingStormRoutinesTest, SakuraPetalsFallOnEvenFramesBelow300AndStartOver) {
    CMorEffect& effect = LaunchFor(163, 99999999);
    std::vector<int32_t> expected;
    for (int32_t frame = 0; frame < 300; frame += 2) expected.push_back(frame);
    EXPECT_EQ(LaunchFrames(effect, 0, 320, [&effect] { effect.SakuraPetals(); }), expected);
    EXPECT_EQ(expected.size(), 150u);
    // The restart marker makes the routine set the counter back to 0 and launch within the same
    // call, so the list grows from 150 to 151. The duration keeps its endless value.
    effect.m_stateCnt = 99999998;
    effect.SakuraPetals();
    EXPECT_EQ(effect.m_stateCnt, 0);
    EXPECT_EQ(effect.m_duration, 99999999);
    EXPECT_EQ(effect.GetPrimList().size(), 151u);
}

// Every draw has a different value, so a swapped pair of draws would put a wrong number into some
// field.
TEST_F(BladeWingStormRoutinesTest, APetalDrawsItsValuesInOrderWithAFractionalScale) {
    WriteEffectSprite("sakura01");
    PlacePlayer(10.0f, 0.0f, 20.0f);
    CMorEffect& effect = LaunchFor(163, 500);
    ScriptRandom({1, 5, 10, 20, 30, 40, 150, 299, 2});
    const std::vector<CEffectPrim*> prims = RunFrame(effect, 0, [](CMorEffect& e) { e.SakuraPetals(); });
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& petal = *prims[0];
    const PrimLayer& layer = petal.m_layer[0];
    EXPECT_EQ(petal.m_primId, 40);
    EXPECT_EQ(petal.m_renderFlags, 1);
    // The picture comes from the sprite checked further down, so the texture list stays empty.
    EXPECT_TRUE(petal.m_texture.empty());
    EXPECT_FLOAT_EQ(layer.size, 0.3f);      // (1 + 2) x 0.1
    // 27 / 100 has to be a floating point division; with integers the petal would get a scale of
    // 0.
    EXPECT_FLOAT_EQ(petal.m_scale, 0.27f);  // (5 + 22) / 100
    // Draws three to six fill values[0] to values[3] in order; the first and last of the four are
    // checked.
    EXPECT_FLOAT_EQ(layer.values[0], 10.0f);
    EXPECT_FLOAT_EQ(layer.values[3], 40.0f);
    // Draws seven and eight spread the petal around the player, centred by subtracting 150. For x
    // this gives 10 + 150 - 150 = 10, for z 20 + 299 - 150 = 169. The height is a fixed 200 above.
    EXPECT_EQ(layer.point[2], (C3dVector{10.0f, -200.0f, 20.0f + 299.0f - 150.0f}));
    EXPECT_FLOAT_EQ(petal.m_alpha, 200.0f);
    EXPECT_TRUE(HoldsEffectSprite(petal, "sakura01"));
    EXPECT_EQ(RandomDraws(), 9u);
}

// ---- Boomerangs ----

TEST_F(BladeWingStormRoutinesTest, BoomerangSpinLaunchesFiveBladesBehindTheEffectAndSoundsOnce) {
    PlacePlayer(100.0f, -4.0f, 100.0f);
    CMorEffect& effect = LaunchFor(520, 60);
    ScriptRandom({90});
    HearWaves({"effect\\cru_shield boomerang.wav"});
    EXPECT_EQ(SoundFrames(effect, 0, 20, [&effect] { effect.BoomerangSpin("effect\\shield_boomerang.bmp"); }),
              std::vector<int32_t>{0});
    const std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 5u);
    const PrimLayer& layer = prims[0]->m_layer[0];
    EXPECT_EQ(prims[0]->m_primId, 116);
    EXPECT_EQ(layer.angle, 90);
    // With the angle at 90 the sideways offset is a cosine that is almost but not exactly 0 in
    // floating point, hence the tolerance. The whole 37.5 goes into z instead: 100 - 37.5 = 62.5.
    EXPECT_NEAR(layer.point[0].x, 100.0f, 1e-4f);
    EXPECT_FLOAT_EQ(layer.point[0].z, 100.0f - 37.5f);
    // The player's -4 less 8, so the blade starts 8 units above the owner's position.
    EXPECT_FLOAT_EQ(layer.point[0].y, -12.0f);
    EXPECT_EQ(layer.alpha, 25);
    // The last layer is on but starts at alpha 0, while layer 0 starts at 25. A check of state
    // alone would not show the difference.
    EXPECT_EQ(prims[0]->m_layer[3].state, 1);
    EXPECT_EQ(prims[0]->m_layer[3].alpha, 0);
}

// The distance is measured on the ground: sqrt(30 x 30 + 40 x 40) = 50, with the height of -10
// left out. The climb per step is then 2 / 50 x -10 = -0.4, so 25 steps cover the full height.
TEST_F(BladeWingStormRoutinesTest, ThrowBoomerangClimbsByTheHeightOverTheDistance) {
    const struct {
        C3dVector target;
        float distance;
        float climb;
    } cases[] = {
        {{30.0f, -10.0f, 40.0f}, 50.0f, 2.0f / 50.0f * -10.0f},
        // A target right above the thrower: no distance, and no climb rather than a division by zero.
        {{0.0f, -10.0f, 0.0f}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        CMorEffect& effect = LaunchFor(249, 60);
        effect.m_param = c.target;
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{1, 0}));
        const CEffectPrim& boomerang = *Prims(effect)[0];
        EXPECT_EQ(boomerang.m_primId, 42);
        // The offset holds the target as it was passed in m_param, while the layer holds the
        // distance and climb derived from it.
        EXPECT_EQ(boomerang.m_offset, c.target);
        EXPECT_EQ(TextureNames(boomerang), std::vector<std::string>{"effect\\shield_boomerang.bmp"});
        const PrimLayer& layer = boomerang.m_layer[0];
        EXPECT_FLOAT_EQ(layer.size, c.distance);
        EXPECT_FLOAT_EQ(layer.values[2], c.climb);
        EXPECT_TRUE(std::isfinite(layer.values[2]));
        EXPECT_EQ(layer.alpha, 255);
        EXPECT_FLOAT_EQ(layer.fvalue, 7.0f);
    }
}

// ---- Clip ----

TEST_F(BladeWingStormRoutinesTest, ClipUntilDoneEndsAnEffectWithoutAClipAtOnce) {
    CMorEffect& effect = LaunchFor(246, 60);
    effect.m_strClip = nullptr;
    EXPECT_FALSE(effect.ClipUntilDone());
    EXPECT_FALSE(effect.OnProcess());
    EXPECT_EQ(effect.m_stateCnt, 0);
}

// ---- Slashes ----

TEST_F(BladeWingStormRoutinesTest, Effect409LaunchesEightPurpleSlashesWithOneLagEach) {
    PlacePlayer(0.0f, -5.0f, 0.0f);
    CMorEffect& effect = LaunchFor(409, 60);
    ScriptRandom({2});
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{8, 0}));
    const std::vector<CEffectPrim*> prims = Prims(effect);
    for (int32_t i = 0; i < 8; ++i) {
        const CEffectPrim& slash = *prims[static_cast<size_t>(i)];
        EXPECT_EQ(slash.m_primId, 92);
        EXPECT_EQ(TextureNames(slash), std::vector<std::string>{"effect\\purpleslash.tga"});
        for (int32_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = slash.m_layer[static_cast<size_t>(k)];
            EXPECT_EQ(layer.angle, 45 * i);
            EXPECT_EQ(layer.frame, k - 30);
            EXPECT_FLOAT_EQ(layer.point[0].y, -13.0f);
        }
    }
    // One lag and four heights per slash.
    EXPECT_EQ(RandomDraws(), 40u);
}

// Three effect ids share one prim and differ in the kind passed by the dispatch. Kind 1 loads four
// textures for its animation, while kinds 0 and 2 use the same single one.
TEST_F(BladeWingStormRoutinesTest, SonicSlashKindOneAnimatesFourTextures) {
    const struct {
        int32_t effectId;
        int32_t kind;
        std::vector<std::string> textures;
    } cases[] = {
        {720,
         1,
         {"effect\\sonic_wave1.tga", "effect\\sonic_wave2.tga", "effect\\sonic_wave3.tga",
          "effect\\sonic_wave4.tga"}},
        {361, 0, {"effect\\purpleslash.tga"}},
        {1082, 2, {"effect\\purpleslash.tga"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 60);
        effect.m_param = C3dVector{9.0f, 8.0f, 7.0f};
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{1, 0}));
        const CEffectPrim& slash = *Prims(effect)[0];
        EXPECT_EQ(slash.m_primId, 86);
        EXPECT_EQ(TextureNames(slash), c.textures);
        EXPECT_EQ(slash.m_offset, (C3dVector{9.0f, 8.0f, 7.0f}));
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(slash.m_layer[static_cast<size_t>(k)].frame, k - 28);
            // The kind is written to every layer, so it can be read from whichever layer is at
            // hand.
            EXPECT_EQ(slash.m_layer[static_cast<size_t>(k)].bytes[1], c.kind);
        }
    }
}

// Runs two routines on one effect, both on frame 0. The list is replaced by the second RunFrame,
// which returns the wings without the blades launched before.
TEST_F(BladeWingStormRoutinesTest, WindBladesAndWingsFillTheirLayers) {
    PlacePlayer(1.0f, -2.0f, 3.0f);
    CMorEffect& effect = LaunchFor(547, 60);
    ScriptRandom({4});
    std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.WindBlades("effect\\270바람.tga"); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 119);
    for (int32_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = prims[0]->m_layer[static_cast<size_t>(k)];
        // The four blades start one frame apart, from -3 to 0, and word holds the layer's index.
        // They share one starting point, 6 above the player's -2.
        EXPECT_EQ(layer.frame, k - 3);
        EXPECT_EQ(layer.word, k);
        EXPECT_EQ(layer.point[0], (C3dVector{1.0f, -8.0f, 3.0f}));
    }
    prims = RunFrame(effect, 0, [](CMorEffect& e) { e.Wings("effect\\wing003.bmp"); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 76);
    EXPECT_FLOAT_EQ(prims[0]->m_scale, 4.0f);
    // Wings come as a pair with identical values in layers 0 and 1; the third layer stays off.
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(prims[0]->m_layer[k].alpha, 200);
        EXPECT_FLOAT_EQ(prims[0]->m_layer[k].values[0], -8.0f);
        EXPECT_FLOAT_EQ(prims[0]->m_layer[k].size, 10.0f);
    }
    EXPECT_EQ(prims[0]->m_layer[2].state, 0);
}

// ---- White light ----

TEST_F(BladeWingStormRoutinesTest, WhiteLightPillarRisesToTheTargetHeight) {
    CMorEffect& effect = LaunchFor(503, 200);
    effect.m_param = C3dVector{0.0f, -70.0f, 0.0f};
    std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.WhiteLightPillar("effect\\whitelight.tga"); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 109);
    EXPECT_EQ(prims[0]->m_renderFlags, 5);
    const PrimLayer& layer = prims[0]->m_layer[0];
    EXPECT_FLOAT_EQ(layer.values[10], -70.0f);
    EXPECT_FLOAT_EQ(layer.fvalue, 2.5f);
    EXPECT_EQ(layer.point[2], (C3dVector{-30.0f, -40.0f, 0.0f}));
    EXPECT_EQ(prims[0]->m_layer[1].state, 0);
}

TEST_F(BladeWingStormRoutinesTest, WhiteLightBurstFillsOnlyTheFirstTwoLayers) {
    // The last slot tells the three effects apart. For 932 it comes from the draw, 7 % 3 + 1 = 2,
    // and so lies between 1 and 3 for non-negative draws; 506 and 850 expect 0 and 4, outside that
    // range.
    const struct {
        int32_t effectId;
        float last;
    } cases[] = {{506, 0.0f}, {850, 4.0f}, {932, 2.0f}};  // kind 3: 7 % 3 + 1
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 60);
        effect.m_param = C3dVector{1.0f, 2.0f, 3.0f};
        ScriptRandom({7});
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{1, 0}));
        const CEffectPrim& burst = *Prims(effect)[0];
        EXPECT_EQ(burst.m_primId, 111);
        for (size_t k = 0; k < 2; ++k) {
            const PrimLayer& layer = burst.m_layer[k];
            EXPECT_EQ(layer.state, 1);
            // Three of the four points start on the target itself.
            EXPECT_EQ(layer.point[0], effect.m_param);
            EXPECT_EQ(layer.point[2], effect.m_param);
            EXPECT_EQ(layer.point[3], effect.m_param);
            EXPECT_FLOAT_EQ(layer.fvalue, 1.7f);
            EXPECT_FLOAT_EQ(layer.values[15], c.last);
        }
        EXPECT_EQ(burst.m_layer[2].state, 0);
        EXPECT_EQ(burst.m_layer[3].state, 0);
    }
}

// ---- Ivy ----

TEST_F(BladeWingStormRoutinesTest, IvyBurstAndIvyRingsTurnFromTheirStartAngle) {
    CMorEffect& burstEffect = LaunchFor(408, 60);
    ScriptRandom({5});
    EXPECT_EQ(LaunchCounts(Dispatch(burstEffect, 1)), (std::vector<size_t>{5, 0}));
    const std::vector<CEffectPrim*> bursts = Prims(burstEffect);
    for (int32_t i = 0; i < 5; ++i) {
        const CEffectPrim& ivy = *bursts[static_cast<size_t>(i)];
        EXPECT_EQ(ivy.m_primId, 91);
        EXPECT_FLOAT_EQ(ivy.m_scale, 10.0f);
        for (int32_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = ivy.m_layer[static_cast<size_t>(k)];
            // For i = 2 and k = 3 this is 18 + 135 = 153.
            EXPECT_EQ(layer.word, 9 * i + 45 * k);
            EXPECT_EQ(layer.frame, -5);
            EXPECT_FLOAT_EQ(layer.size, 3.0f);
            EXPECT_EQ(layer.spin, 185);
            EXPECT_FLOAT_EQ(layer.values[1], 4.0f);
            EXPECT_FLOAT_EQ(layer.values[0], -10.0f);
        }
    }
    const struct {
        int32_t effectId;
        float scale;
    } rings[] = {{346, 4.0f}, {394, 10.0f}};
    for (const auto& c : rings) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 60);
        // Here the dispatch runs frame 0 alone, hence a single count. The two ids differ in the
        // scale they pass.
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 0)), std::vector<size_t>{5});
        const CEffectPrim& ivy = *Prims(effect)[2];
        EXPECT_EQ(ivy.m_primId, 77);
        EXPECT_FLOAT_EQ(ivy.m_scale, c.scale);
        // Third prim, second layer: 2 x 9 + 45 = 63, the same spacing as in the burst above.
        EXPECT_EQ(ivy.m_layer[1].word, 18 + 45);
        EXPECT_EQ(ivy.m_layer[1].frame, 0);
        EXPECT_EQ(ivy.m_layer[1].alpha, 100);
        EXPECT_FLOAT_EQ(ivy.m_layer[1].fvalue, 14.0f);
    }
}

// ---- Storms ----

TEST_F(BladeWingStormRoutinesTest, StormSwirlKindsTenAndTwoChangeTheSwirl) {
    const struct {
        int32_t kind;
        float height;
        float radius;
        float reach;
        uint8_t look;
        uint8_t variant;
    } cases[] = {{0, 40.0f, 2.0f, 50.0f, 10, 0},
                 {2, 40.0f, 2.0f, 50.0f, 10, 10},
                 {8, 40.0f, 2.0f, 50.0f, 10, 0},
                 {10, 14.0f, 0.0f, 70.0f, 14, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CMorEffect& effect = LaunchFor(796, 60);
        ScriptRandom({123});
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [&c](CMorEffect& e) { e.StormSwirl("effect\\storm2.tga", c.kind); });
        ASSERT_EQ(prims.size(), 1u);
        const PrimLayer& layer = prims[0]->m_layer[0];
        EXPECT_EQ(prims[0]->m_primId, 103);
        EXPECT_FLOAT_EQ(layer.size, c.height);
        EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
        EXPECT_FLOAT_EQ(layer.values[0], c.reach);
        EXPECT_EQ(layer.bytes[0], c.look);
        EXPECT_EQ(layer.bytes[4], c.kind);
        EXPECT_EQ(layer.bytes[5], c.variant);
        // The scripted draw becomes the start angle unchanged, for every kind.
        EXPECT_EQ(layer.angle, 123);
        EXPECT_EQ(prims[0]->m_layer[1].state, 0);
    }
}

}  // namespace
