/*
 * Runs the ring, wall, screen and column launches of CMorEffect and compares the CEffectPrim
 * objects they produce with tables of expected values. LaunchFor makes an effect with an id and a
 * duration. A test then calls one launch routine on a chosen frame through RunFrame, or uses
 * Dispatch, where the effect id picks the routines and the result is one list of primitives per
 * frame, from 0 up to and including the last frame asked for. The player's place, the target and
 * the scripted random numbers have to be set before that frame runs, because the layers take their
 * values from them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// Adds nothing to the shared fixture; TEST_F takes its suite name from a class, so the empty
// subclass gives these tests a suite of their own.
class RingWallEffectRoutinesTest : public spritescripttest::SpriteScriptTest {};

// The tiered ring raises a short effect to 56 frames; up to 60 its walls
// start one after another with alpha 0, from 61 on they keep their alphas.
TEST_F(RingWallEffectRoutinesTest, TieredRingsStaggerTheirWallsInShortEffects) {
    // The rows sit on both edges: 56 is left as it is, 60 is the last duration with staggered
    // walls and 61 the first without.
    const struct {
        int32_t duration;
        int32_t expected;
        bool staggered;
    } rows[] = {{30, 56, true}, {56, 56, true}, {60, 60, true}, {61, 61, false}, {200, 200, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.duration);
        CMorEffect& effect = LaunchFor(805, row.duration);
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [](CMorEffect& e) { e.LaunchTieredRing(25, "effect\\ring_white.tga", 0); });
        // A failed ASSERT leaves the whole test at once, so prims[0] is never read from an empty
        // list.
        ASSERT_EQ(prims.size(), 1u);
        // The routine writes the raised duration back into the effect and gives the primitive the
        // same lifetime, so the two end together: 30 becomes 56 in both.
        EXPECT_EQ(effect.m_duration, row.expected);
        EXPECT_EQ(prims[0]->m_lifeTime, row.expected);
        // The first argument, 25, is the alpha of the last wall, and each wall before it is 45
        // stronger: 25 + 3 x 45 = 160 for layer 0.
        const int16_t alphas[] = {160, 115, 70, 25};
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = prims[0]->m_layer[k];
            EXPECT_EQ(layer.alpha, row.staggered ? 0 : alphas[k]);
            // Staggered walls begin at frames 0, -5, -10 and -15, so each waits five frames longer
            // than the one before. The cast keeps the product signed; -5 times a size_t would wrap
            // to a huge unsigned number.
            EXPECT_EQ(layer.frame, row.staggered ? -5 * static_cast<int32_t>(k) : 0);
        }
    }
}

// The wall heights by kind, and the two rings of effect 805 from its dispatch.
TEST_F(RingWallEffectRoutinesTest, TieredRingHeightsFollowTheKindAndTheDispatchLaunchesTwo) {
    const struct {
        int32_t kind;
        float top;
    } rows[] = {{2, 25.0f}, {22, 15.0f}, {0, 20.0f}};
    for (const auto& row : rows) {
        CMorEffect& effect = LaunchFor(805, 200);
        const std::vector<CEffectPrim*> prims = RunFrame(
            effect, 0, [&row](CMorEffect& e) { e.LaunchTieredRing(45, "effect\\ring_white.tga", row.kind); });
        ASSERT_EQ(prims.size(), 1u);
        for (size_t k = 0; k < 4; ++k) {
            // Each wall is one unit lower than the one before, so kind 2 gives 25, 24, 23 and 22.
            // These whole numbers are exact in a float, which is why a plain EXPECT_EQ is enough.
            EXPECT_EQ(prims[0]->m_layer[k].size, row.top - static_cast<float>(k));
            EXPECT_EQ(prims[0]->m_layer[k].viewAngle, row.kind);
        }
    }
    CMorEffect& effect = LaunchFor(805, 200);
    // The run covers frames 0 to 2. Both rings have to come out on frame 0, and the empty list for
    // frame 1 shows that the launch is not repeated on the next frame.
    const std::vector<std::vector<CEffectPrim*>> frames = Dispatch(effect, 2);
    ASSERT_EQ(frames[0].size(), 2u);
    EXPECT_TRUE(frames[1].empty());
    EXPECT_EQ(frames[0][0]->m_primId, 139);
    EXPECT_EQ(frames[0][0]->m_layer[0].alpha, 160);
    // The second ring follows the same step of 45 per wall: 180 - 3 x 45 = 45 on layer 3. The
    // first ring starts at 160, so the two differ by 20 in strength.
    EXPECT_EQ(frames[0][1]->m_layer[0].alpha, 180);
    EXPECT_EQ(frames[0][1]->m_layer[3].alpha, 45);
    EXPECT_EQ(frames[0][1]->m_scale, 4.0f);
}

TEST_F(RingWallEffectRoutinesTest, FreezeRingsLaunchOnFramesZeroAndTen) {
    CMorEffect& effect = LaunchFor(865, 200);
    const std::vector<std::vector<CEffectPrim*>> frames = Dispatch(effect, 20);
    // LaunchFrames reduces the lists to the numbers of the frames that launched something, so an
    // extra launch on a frame between 0 and 10 would fail here too.
    EXPECT_EQ(LaunchFrames(frames), (std::vector<int32_t>{0, 10}));
    // The values are read from the second launch, on frame 10, so they show that the repeat sets
    // up its layers in full.
    const CEffectPrim& prim = *frames[10][0];
    EXPECT_EQ(prim.m_primId, 132);
    for (size_t k = 0; k < 4; ++k) {
        // The walls are staggered by 20 frames: layer 3 starts at -60. In the lines below,
        // values[3] holds the layer's own index, while values[5] and the alpha are the same on all
        // four.
        EXPECT_EQ(prim.m_layer[k].frame, -20 * static_cast<int32_t>(k));
        EXPECT_EQ(prim.m_layer[k].values[3], static_cast<float>(k));
        EXPECT_EQ(prim.m_layer[k].values[5], 3.0f);
        EXPECT_EQ(prim.m_layer[k].alpha, 100);
    }
}

// The shock wave rings launch on frames 0 to 2; over the three frames the
// twelve walls stand at tilts 0, 30, ..., 330.
TEST_F(RingWallEffectRoutinesTest, WaveRingsSpreadTwelveWallsOverThreeFrames) {
    // The four effects share their launch frames and tilts. They differ in the primitive id, which
    // rises with the effect id, and in radius, height and alpha; 898 is the row with radius and
    // alpha 0.
    const struct {
        int32_t effectId;
        int32_t primId;
        float radius;
        float height;
        int16_t alpha;
    } rows[] = {{895, 162, 100.0f, 0.0f, 255},
                {896, 163, 50.0f, 0.0f, 255},
                {897, 164, 100.0f, 15.0f, 255},
                {898, 165, 0.0f, 15.0f, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = LaunchFor(row.effectId, 200);
        const std::vector<std::vector<CEffectPrim*>> frames = Dispatch(effect, 5);
        EXPECT_EQ(LaunchFrames(frames), (std::vector<int32_t>{0, 1, 2}));
        // Gathers the tilts of all three primitives in launch order. Layer k of frame f stands at
        // 30 x (4f + k), so layer 2 of frame 1 is at 180. The final comparison checks order and
        // count as well as values, so a swapped or missing wall fails.
        std::vector<int16_t> tilts;
        for (int32_t frame = 0; frame <= 2; ++frame) {
            const CEffectPrim& prim = *frames[static_cast<size_t>(frame)][0];
            EXPECT_EQ(prim.m_primId, row.primId);
            for (const PrimLayer& layer : prim.m_layer) {
                tilts.push_back(layer.word);
                EXPECT_EQ(layer.fvalue, row.radius);
                EXPECT_EQ(layer.size, row.height);
                EXPECT_EQ(layer.alpha, row.alpha);
                EXPECT_EQ(layer.values[0], -5.0f);
            }
        }
        EXPECT_EQ(tilts, (std::vector<int16_t>{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}));
    }
}

// Two rings of different radius launch together on each of the two frames, the inner one first in
// the list. The layer values are read from the pair of frame 1.
TEST_F(RingWallEffectRoutinesTest, PairedShockRingsLaunchTwoOnFramesZeroAndOne) {
    CMorEffect& effect = LaunchFor(900, 200);
    const std::vector<std::vector<CEffectPrim*>> frames = Dispatch(effect, 3);
    EXPECT_EQ(LaunchFrames(frames), (std::vector<int32_t>{0, 1}));
    ASSERT_EQ(frames[1].size(), 2u);
    const CEffectPrim& inner = *frames[1][0];
    const CEffectPrim& outer = *frames[1][1];
    EXPECT_EQ(inner.m_primId, 166);
    EXPECT_EQ(inner.m_layer[0].fvalue, 6.0f);
    EXPECT_EQ(inner.m_layer[0].alpha, 205);
    // EXPECT_FLOAT_EQ allows a difference of a few units in the last place, which suits values
    // that arithmetic may have rounded.
    EXPECT_FLOAT_EQ(inner.m_layer[0].values[2], 0.01f);
    EXPECT_EQ(outer.m_layer[0].fvalue, 10.5f);
    EXPECT_EQ(outer.m_layer[0].alpha, 255);
    EXPECT_EQ(outer.m_layer[0].values[3], 1.0f);
    EXPECT_EQ(inner.m_layer[0].word, 180);
    // The inner ring's first wall is at 180 and the outer ring's last at 315, which is 135 degrees
    // further on, or three steps of 45.
    EXPECT_EQ(outer.m_layer[3].word, 315);
}

// The halo has the heights, radii, scale and fade value that the pillar tests expect from the
// third stage of GrowingGlassWall. A change to numbers shared by the two would show in both
// places.
TEST_F(RingWallEffectRoutinesTest, TripleHaloLightsThreeLayers) {
    CMorEffect& effect = LaunchFor(884, 200);
    const std::vector<std::vector<CEffectPrim*>> frames = Dispatch(effect, 1);
    ASSERT_EQ(frames[0].size(), 1u);
    const CEffectPrim& prim = *frames[0][0];
    EXPECT_EQ(prim.m_primId, 60);
    EXPECT_EQ(prim.m_scale, 16.0f);
    // Height and radius run against each other: each layer is 3 higher and 0.3 narrower than the
    // one before.
    const float heights[] = {74.0f, 77.0f, 80.0f};
    const float radii[] = {1.3f, 1.0f, 0.7f};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(prim.m_layer[k].state, 1);
        EXPECT_EQ(prim.m_layer[k].size, heights[k]);
        EXPECT_EQ(prim.m_layer[k].fvalue, radii[k]);
        EXPECT_EQ(prim.m_layer[k].viewAngle, 3080);
    }
    // State 1 marks a layer that was set up; the fourth stays at 0 and takes no part.
    EXPECT_EQ(prim.m_layer[3].state, 0);
}

// The electric rings stand square to the owner's facing; the dispatch starts two.
TEST_F(RingWallEffectRoutinesTest, ElectricRingsStandSquareToTheOwner) {
    // The tilts fit the facing less 90, brought into 0 to 359 and cut to whole degrees: 45 - 90 =
    // -45 gives 315, and 100.5 - 90 = 10.5 gives 10. The 90 row is the point where the result is
    // exactly 0.
    const struct {
        float facing;
        int16_t tilt;
    } rows[] = {{45.0f, 315}, {100.5f, 10}, {90.0f, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.facing);
        // The rows share one player, so the facing is set again for each row, before the effect is
        // launched and run.
        m_world.GetPlayer()->m_rotation = row.facing;
        CMorEffect& effect = LaunchFor(794, 200);
        const std::vector<std::vector<CEffectPrim*>> frames = Dispatch(effect, 1);
        ASSERT_EQ(frames[0].size(), 2u);
        EXPECT_TRUE(frames[1].empty());
        for (size_t n = 0; n < 2; ++n) {
            const CEffectPrim& prim = *frames[0][n];
            EXPECT_EQ(prim.m_primId, 135);
            EXPECT_EQ(TextureNames(prim), std::vector<std::string>{"effect\\elec1.tga"});
            const int16_t alphas[] = {250, 110, 80, 50};
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(prim.m_layer[k].word, row.tilt);
                EXPECT_EQ(prim.m_layer[k].alpha, alphas[k]);
                // Among the fields checked here, viewAngle alone tells the two rings apart: 0 on
                // the first and 1 on the second.
                EXPECT_EQ(prim.m_layer[k].viewAngle, static_cast<int16_t>(n));
                EXPECT_EQ(prim.m_layer[k].point[1].y, 20.0f);
            }
        }
    }
}

TEST_F(RingWallEffectRoutinesTest, TwinCirclesTakeTheirScaleAndRadiusByKind) {
    // Each kind has its own scale, but only kind 3 leaves the radius of 15 for 24.
    const struct {
        int32_t kind;
        float scale;
        float radius;
    } rows[] = {{1, 15.0f, 15.0f}, {2, 17.0f, 15.0f}, {3, 18.0f, 24.0f}, {0, 4.0f, 15.0f}};
    for (const auto& row : rows) {
        CMorEffect& effect = LaunchFor(831, 200);
        const std::vector<CEffectPrim*> prims = RunFrame(
            effect, 0, [&row](CMorEffect& e) { e.LaunchTwinCircle("effect\\cir0002.bmp", row.kind); });
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(prims[0]->m_renderFlags, 5u);
        EXPECT_EQ(prims[0]->m_scale, row.scale);
        // Radius and angle are read from the second wall, at 180. Layer 2 is at state 0, so the
        // pair ends there.
        EXPECT_EQ(prims[0]->m_layer[1].fvalue, row.radius);
        EXPECT_EQ(prims[0]->m_layer[1].word, 180);
        EXPECT_EQ(prims[0]->m_layer[2].state, 0);
    }
}

// Ground rings open every 100 frames: an effect shorter than 100 frames
// launches only on frame 0. The sized form sets its scale and the fade of layer 3.
TEST_F(RingWallEffectRoutinesTest, GroundRingsOpenEveryHundredFrames) {
    // A duration of 250 leaves room for launches on 0, 100 and 200, and the run to 240 stays
    // inside it.
    CMorEffect& effect = LaunchFor(1655, 250);
    const std::vector<std::vector<CEffectPrim*>> frames = Dispatch(effect, 240);
    EXPECT_EQ(LaunchFrames(frames), (std::vector<int32_t>{0, 100, 200}));
    const CEffectPrim& prim = *frames[0][0];
    EXPECT_EQ(prim.m_primId, 63);
    EXPECT_EQ(prim.m_scale, 29.0f);
    // Layer 3 is checked apart from the walls because its viewAngle holds the fade: 5 for this
    // effect, 4 through LaunchGroundRings and 1 through the sized form.
    EXPECT_EQ(prim.m_layer[3].viewAngle, 5);
    // The three walls start ten frames apart, with angles 0, 25 and 50 and tilts 2, 3 and 4.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(prim.m_layer[k].frame, -10 * static_cast<int32_t>(k));
        EXPECT_EQ(prim.m_layer[k].angle, static_cast<int16_t>(25 * k));
        EXPECT_EQ(prim.m_layer[k].word, static_cast<int16_t>(2 + k));
        EXPECT_EQ(prim.m_layer[k].bytes[20], 1);
        EXPECT_FLOAT_EQ(prim.m_layer[k].size, 6.001f);
    }

    CMorEffect& brief = LaunchFor(827, 90);
    EXPECT_EQ(LaunchFrames(Dispatch(brief, 88)), std::vector<int32_t>{0});

    // The scales do not rise with the kind: kind 2 lies between kinds 0 and 1.
    const struct {
        int32_t kind;
        float scale;
    } kinds[] = {{0, 4.0f}, {1, 8.0f}, {2, 6.0f}};
    for (const auto& row : kinds) {
        CMorEffect& ring = LaunchFor(827, 200);
        const std::vector<CEffectPrim*> prims =
            RunFrame(ring, 0, [&row](CMorEffect& e) { e.LaunchGroundRings(row.kind); });
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(prims[0]->m_scale, row.scale);
        EXPECT_EQ(prims[0]->m_layer[3].viewAngle, 4);
    }
    CMorEffect& sized = LaunchFor(1569, 200);
    const std::vector<CEffectPrim*> prims =
        RunFrame(sized, 0, [](CMorEffect& e) { e.LaunchGroundRingsSized(28); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_layer[3].viewAngle, 1);
}

TEST_F(RingWallEffectRoutinesTest, FreezingSticksRiseInFourLayers) {
    // Three different coordinates are used so that a mix-up of axes cannot pass unseen.
    PlacePlayer(4.0f, -2.0f, 6.0f);
    CMorEffect& effect = LaunchFor(811, 200);
    const std::vector<std::vector<CEffectPrim*>> frames = Dispatch(effect, 1);
    ASSERT_EQ(frames[0].size(), 1u);
    const CEffectPrim& prim = *frames[0][0];
    EXPECT_EQ(prim.m_primId, 141);
    for (size_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = prim.m_layer[k];
        EXPECT_EQ(layer.frame, -10 * static_cast<int32_t>(k));
        // A smaller y is higher. The layers stand at -32, -22, -12 and -2, so the first is 30
        // above the owner and the last is at the owner's own height of -2.
        EXPECT_EQ(layer.point[2].y, -32.0f + 10.0f * static_cast<float>(k));
        EXPECT_EQ(layer.point[0].x, 4.0f);
        EXPECT_EQ(layer.point[0].z, 6.0f);
        EXPECT_EQ(layer.spin, 215);
        EXPECT_EQ(layer.bytes[2], 2);
    }
}

TEST_F(RingWallEffectRoutinesTest, TheWhiteFlashStandsAtTheOwner) {
    PlacePlayer(4.0f, -2.0f, 6.0f);
    CMorEffect& effect = LaunchFor(796, 200);
    // The scripted draw has to be in place before the flash runs. It ends up in values[2], where
    // 0.23 fits 0.1 + 13 x 0.01.
    ScriptRandom({13});
    const std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.LaunchWhiteFlash("effect\\white01.bmp", 0); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 136);
    EXPECT_EQ(prims[0]->m_pos.x, 4.0f);
    const PrimLayer& layer = prims[0]->m_layer[0];
    EXPECT_EQ(layer.point[0].y, -2.0f);
    EXPECT_FLOAT_EQ(layer.values[2], 0.23f);
    EXPECT_EQ(layer.spin, 45);
    EXPECT_EQ(layer.bytes[1], 1);
    EXPECT_EQ(prims[0]->m_layer[1].state, 0);
    // Effect 796 runs the storm swirl first, then the flash.
    CMorEffect& storm = LaunchFor(796, 200);
    const std::vector<std::vector<CEffectPrim*>> frames = Dispatch(storm, 0);
    // The swirl's primitives come first and their number is not fixed here, so the flash is taken
    // from the end of the list. Calling back() on an empty vector is undefined, hence the ASSERT
    // before it.
    ASSERT_FALSE(frames[0].empty());
    EXPECT_EQ(frames[0].back()->m_primId, 136);
}

// The water column: 117 frames, the radius and angle from the message values.
TEST_F(RingWallEffectRoutinesTest, TheWaterColumnReadsItsRadiusAndAngle) {
    // Each limit is tried from both sides. A radius under 20 is replaced by 40, not raised to 20,
    // so 19.9 gives 40 while 20.0 stays. An angle of 360 becomes 0, and 359.9 loses its fraction
    // and becomes 359.
    const struct {
        float radius;
        float angle;
        float expectedRadius;
        int16_t expectedAngle;
    } rows[] = {{19.9f, 360.0f, 40.0f, 0}, {20.0f, 359.9f, 20.0f, 359}, {55.0f, 30.0f, 55.0f, 30}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.radius);
        CMorEffect& effect = LaunchFor(821, 200);
        // The message slots are 32-bit integers that carry the bits of a float. An ordinary cast
        // would store 19 for 19.9, and those bits read back as a float would be a tiny number
        // close to zero.
        effect.m_auxValue[0] = std::bit_cast<int32_t>(row.radius);
        effect.m_auxValue[1] = std::bit_cast<int32_t>(row.angle);
        const std::vector<std::vector<CEffectPrim*>> frames = Dispatch(effect, 1);
        ASSERT_EQ(frames[0].size(), 1u);
        EXPECT_TRUE(frames[1].empty());
        const CEffectPrim& prim = *frames[0][0];
        EXPECT_EQ(prim.m_primId, 142);
        EXPECT_EQ(prim.m_layer[0].fvalue, row.expectedRadius);
        EXPECT_EQ(prim.m_layer[0].angle, row.expectedAngle);
        EXPECT_EQ(prim.m_layer[0].alpha, 230);
        const std::vector<std::string> names = TextureNames(prim);
        // The names below mark where each block begins: 30 frames from 0, 30 from 30, 27 from 60
        // and 30 from 87, which makes 117. The ASSERT keeps names[116] inside the list.
        ASSERT_EQ(names.size(), 117u);
        EXPECT_EQ(names[0], "effect\\W_C_water_00.tga");
        EXPECT_EQ(names[30], "effect\\W_B_water_00.tga");
        EXPECT_EQ(names[60], "effect\\W_bubble01.tga");
        EXPECT_EQ(names[87], "effect\\W_A_water_00.tga");
        EXPECT_EQ(names[116], "effect\\W_A_water_29.tga");
    }
}

// The tv screens: one every 25 frames up to 75, the screen by effect id
// (804 leaves it 0), eight screen textures, at the target.
TEST_F(RingWallEffectRoutinesTest, TvScreensShowTheirScreenByEffect) {
    // The screen numbers do not follow the order of the effect ids, so each id needs its own row.
    const struct {
        int32_t effectId;
        uint8_t screen;
    } rows[] = {{804, 0}, {970, 20}, {971, 18}, {972, 17}, {973, 19}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = LaunchFor(row.effectId, 200);
        effect.m_param = C3dVector{10.0f, -5.0f, 20.0f};
        std::vector<int32_t> frames;
        std::vector<CEffectPrim*> screens;
        // The loop goes on to frame 100, one step past the last launch at 75, so a fifth screen
        // would show up in the list.
        for (int32_t frame = 0; frame <= 100; ++frame) {
            const std::vector<CEffectPrim*> prims =
                RunFrame(effect, frame, [](CMorEffect& e) { e.LaunchTvScreenRing(4); });
            if (!prims.empty()) frames.push_back(frame);
            screens.insert(screens.end(), prims.begin(), prims.end());
        }
        EXPECT_EQ(frames, (std::vector<int32_t>{0, 25, 50, 75}));
        const CEffectPrim& prim = *screens[0];
        EXPECT_EQ(prim.m_primId, 140);
        EXPECT_EQ(TextureNames(prim),
                  (std::vector<std::string>{"effect\\tv-1.bmp", "effect\\tv-2.bmp", "effect\\tv-3.bmp",
                                            "effect\\tv-4.bmp", "effect\\tv-5.bmp", "effect\\tv-6.bmp",
                                            "effect\\tv-7.bmp", "effect\\tv-8.bmp"}));
        const PrimLayer& layer = prim.m_layer[0];
        EXPECT_EQ(layer.bytes[2], row.screen);
        EXPECT_EQ(layer.spin, 120);
        EXPECT_EQ(layer.fvalue, 30.0f);
        EXPECT_EQ(layer.point[0].x, 10.0f);
        // The screen stands 35 above the target: -5 - 35 = -40, as a smaller y is higher.
        EXPECT_EQ(layer.point[0].y, -40.0f);
        EXPECT_EQ(layer.point[0].z, 20.0f);
        EXPECT_EQ(layer.alpha, 200);
        EXPECT_EQ(layer.bytes[4], 4);
    }
    // The same effect id with kind 1 instead of 4 has no textures, takes screen 17 instead of 0
    // and has a spin of 135 instead of 120, so both the id and the kind decide the look.
    CMorEffect& plain = LaunchFor(804, 200);
    const std::vector<CEffectPrim*> prims =
        RunFrame(plain, 0, [](CMorEffect& e) { e.LaunchTvScreenRing(1); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_TRUE(prims[0]->m_texture.empty());
    EXPECT_EQ(prims[0]->m_layer[0].bytes[2], 17);
    EXPECT_EQ(prims[0]->m_layer[0].spin, 135);
}

TEST_F(RingWallEffectRoutinesTest, TvScreensPlayTheirSoundsOnTheirFrames) {
    ScriptRandom({0});
    HearWaves({"effect\\wizard_meteo.wav", "effect\\hunter_blastmine.wav", "effect\\wl_tetravortex.wav"});
    CMorEffect& effect = LaunchFor(970, 200);
    // The list has one entry for each sound, so the double 0 means two sounds on the first frame.
    // The sounds do not follow the launches at 0, 25, 50 and 75; the last comes on 80, after the
    // last screen.
    EXPECT_EQ(SoundFrames(effect, 0, 100, [&effect] { effect.LaunchTvScreenRing(4); }),
              (std::vector<int32_t>{0, 0, 10, 20, 50, 80}));
}

TEST_F(RingWallEffectRoutinesTest, PillarRingsTakeTheirLookByKind) {
    PlacePlayer(0.0f, -4.0f, 0.0f);
    // The owner stands at y -4. Kinds 30 and 31 put the ring at that height, while kind 2 puts it
    // 10 higher, at -14, with a much smaller radius.
    const struct {
        int32_t kind;
        float radius;
        float lift;
        uint8_t look;
    } rows[] = {{30, 36.0f, -4.0f, 19}, {31, 36.0f, -4.0f, 21}, {2, 5.0f, -14.0f, 2}};
    for (const auto& row : rows) {
        CMorEffect& effect = LaunchFor(883, 200);
        const std::vector<CEffectPrim*> prims = RunFrame(
            effect, 0, [&row](CMorEffect& e) { e.LaunchPillarRing("effect\\ef_epitree.tga", row.kind); });
        ASSERT_EQ(prims.size(), 1u);
        // This is the primitive id of the tv screens as well, and the two share a layout: bytes[2]
        // holds the look and bytes[4] the kind.
        EXPECT_EQ(prims[0]->m_primId, 140);
        EXPECT_EQ(prims[0]->m_layer[0].fvalue, row.radius);
        EXPECT_EQ(prims[0]->m_layer[0].point[2].y, row.lift);
        EXPECT_EQ(prims[0]->m_layer[0].bytes[2], row.look);
        EXPECT_EQ(prims[0]->m_layer[0].bytes[4], static_cast<uint8_t>(row.kind));
    }
}

// Bubble rings open toward the target (heading + 195, less 360 past a turn); the
// sonic wave launches on frames 0, 20 and 40.
TEST_F(RingWallEffectRoutinesTest, OpenRingsFaceTheTarget) {
    CMorEffect& bubble = LaunchFor(943, 200);
    // A target on the -x side gives a heading of 180, and 180 + 195 = 375 passes a full turn, so
    // the angle becomes 15. The wave below aims at +x with heading 0 and keeps 195.
    bubble.m_param = C3dVector{-30.0f, 0.0f, 0.0f};
    std::vector<std::vector<CEffectPrim*>> frames = Dispatch(bubble, 3);
    EXPECT_EQ(LaunchFrames(frames), std::vector<int32_t>{0});
    const CEffectPrim& prim = *frames[0][0];
    std::vector<std::string> bubbles;
    // Only the even numbers are used, from 02 to 26, which makes 13 textures; numbers below 10 get
    // a leading zero.
    for (int32_t n = 2; n <= 26; n += 2)
        bubbles.push_back("effect\\W_bubble" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".tga");
    EXPECT_EQ(TextureNames(prim), bubbles);
    for (size_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = prim.m_layer[k];
        EXPECT_EQ(layer.angle, 180 + 195 - 360);
        EXPECT_EQ(layer.frame, -8 * static_cast<int32_t>(k));
        EXPECT_FLOAT_EQ(layer.fvalue, 3.0f - 0.1f * static_cast<float>(k));
        // The tilts are 70, 65, 60 and 55. The cast of k keeps the arithmetic signed before the
        // result is narrowed.
        EXPECT_EQ(layer.word, static_cast<int16_t>((14 - static_cast<int32_t>(k)) * 5));
        EXPECT_EQ(layer.point[3].x, 7.0f);
        EXPECT_EQ(layer.size, 30.0f);
    }

    CMorEffect& wave = LaunchFor(1678, 200);
    wave.m_param = C3dVector{30.0f, 0.0f, 0.0f};
    frames = Dispatch(wave, 50);
    EXPECT_EQ(LaunchFrames(frames), (std::vector<int32_t>{0, 20, 40}));
    // Each wave launch makes two rings. The pair of frame 20 is read, and its second walls differ
    // in size, 20 against 30, and in radius, 8.9 against 5.9.
    ASSERT_EQ(frames[20].size(), 2u);
    EXPECT_EQ(frames[20][0]->m_layer[0].angle, 195);
    EXPECT_EQ(frames[20][0]->m_layer[1].size, 20.0f);
    EXPECT_FLOAT_EQ(frames[20][0]->m_layer[1].fvalue, 8.9f);
    EXPECT_EQ(frames[20][1]->m_layer[1].size, 30.0f);
    EXPECT_FLOAT_EQ(frames[20][1]->m_layer[1].fvalue, 5.9f);
    EXPECT_EQ(frames[20][1]->m_layer[0].point[3].x, 0.0f);
}

}  // namespace
