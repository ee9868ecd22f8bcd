/*
 * Runs the effect routines for casting circles, cloud rings, scatters, ring walls, marks and wind,
 * and compares the primitives they build with fixed numbers. A test launches an effect by id, then
 * either calls one routine on a chosen frame through RunFrame or lets Dispatch pick the routines
 * from the id. The returned CEffectPrim objects are read layer by layer, as the routines put their
 * results into the layers' general-purpose slots. Player position, effect parameters, level and
 * scripted random values have to be in place before that call, because the routines read them
 * while they build the layers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// Adds no state or setup. The launch helpers, the scripted random numbers and m_view come from the
// base fixture.
class CloudRingWindRoutinesTest : public spritescripttest::SpriteScriptTest {};

// ---- Casting circles ----

TEST_F(CloudRingWindRoutinesTest, CastingCircleScaleAndWallHeightFollowTheFadeFrame) {
    // The scale has no single formula. From 20 to 23 it is the fade frame plus 4, so 20 gives 24,
    // but 31, 42 and 43 give the number itself, and 0, 2 and 9 share 5. The first layer's size is
    // 20 except for 2, which gives 25, and 22, which gives 15.
    const struct {
        uint8_t fadeFrame;
        float scale;
        float largest;
    } cases[] = {
        {0, 5.0f, 20.0f},
        {1, 8.0f, 20.0f},
        {2, 5.0f, 25.0f},
        {3, 10.0f, 20.0f},
        {5, 4.0f, 20.0f},
        {6, 12.0f, 20.0f},
        {15, 7.0f, 20.0f},
        {20, 24.0f, 20.0f},
        {21, 25.0f, 20.0f},
        {22, 26.0f, 15.0f},
        {23, 27.0f, 20.0f},
        {31, 31.0f, 20.0f},
        {9, 5.0f, 20.0f},
        // Kept from the older table of the same ring.
        {4, 11.0f, 20.0f},
        {42, 42.0f, 20.0f},
        {43, 43.0f, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.fadeFrame});
        CMorEffect& effect = LaunchFor(58, 80);
        const std::vector<CEffectPrim*> prims = RunFrame(
            effect, 0, [&c](CMorEffect& e) { e.CastingCircle(45, "effect\\ring_white.tga", c.fadeFrame); });
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_FLOAT_EQ(prims[0]->m_scale, c.scale);
        for (size_t k = 0; k < 4; ++k) {
            // Sizes drop by one per layer, so fade frame 2 gives 25, 24, 23 and 22.
            EXPECT_FLOAT_EQ(prims[0]->m_layer[k].size, c.largest - static_cast<float>(k));
            // The fade frame picks the scale and is also stored unchanged in the layers, so a new
            // number needs both checks.
            EXPECT_EQ(prims[0]->m_layer[k].viewAngle, c.fadeFrame);
        }
    }
}

TEST_F(CloudRingWindRoutinesTest, CastingCircleArcsFadeInOneAfterAnotherUpTo60Frames) {
    // The rows sit on both sides of two limits. A duration of 30 is raised to 56 while 56 itself
    // stays, and 60 is the last duration with a fade-in, as 61 already starts at full strength.
    const struct {
        int32_t duration;
        int32_t lengthened;
        bool fadeIn;
    } cases[] = {{30, 56, true}, {56, 56, true}, {60, 60, true}, {61, 61, false}, {90, 90, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        CMorEffect& effect = LaunchFor(58, c.duration);
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [](CMorEffect& e) { e.CastingCircle(25, "effect\\ring_white.tga", 0); });
        ASSERT_EQ(prims.size(), 1u);
        // The longer duration is written back to the effect and also given to the primitive, so
        // the two end together.
        EXPECT_EQ(effect.m_duration, c.lengthened);
        EXPECT_EQ(prims[0]->m_lifeTime, c.lengthened);
        // Starting alphas fall by 45 per layer, from 160 down to 25.
        const std::array<int16_t, 4> alphas{160, 115, 70, 25};
        for (int32_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = prims[0]->m_layer[static_cast<size_t>(k)];
            // With the fade-in the layers start invisible at frames 0, -5, -10 and -15, which
            // staggers the arcs by five frames. Without it they start at frame 0 with their alphas
            // already set.
            EXPECT_EQ(layer.alpha, c.fadeIn ? 0 : alphas[static_cast<size_t>(k)]);
            EXPECT_EQ(layer.frame, c.fadeIn ? -5 * k : 0);
            EXPECT_FLOAT_EQ(layer.values[20], 0.0f);
            EXPECT_EQ(layer.bytes[20], 0);
        }
    }
}

TEST_F(CloudRingWindRoutinesTest, Effect1556MakesTwoCirclesOfDifferentScalesAnd1418One) {
    // The scales agree with the fade-frame table of the casting circle: 20 gives 24 and 21 gives
    // 25. Effect 58 launches two circles with the same fade frame, so a pair need not differ.
    const struct {
        int32_t effectId;
        std::vector<float> scales;
        std::vector<int16_t> fadeFrames;
    } cases[] = {{1556, {24.0f, 25.0f}, {20, 21}}, {1418, {24.0f}, {20}}, {58, {5.0f, 5.0f}, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 80);
        // The counts are per frame, from frame 0 to the frame given to Dispatch. The trailing 0
        // shows that frame 1 does not launch the circles again.
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{c.scales.size(), 0}));
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), c.scales.size());
        for (size_t i = 0; i < prims.size(); ++i) {
            EXPECT_EQ(prims[i]->m_primId, 30);
            EXPECT_FLOAT_EQ(prims[i]->m_scale, c.scales[i]);
            EXPECT_EQ(prims[i]->m_layer[0].viewAngle, c.fadeFrames[i]);
        }
    }
}

// ---- Cloud rings ----

TEST_F(CloudRingWindRoutinesTest, CloudRingKindsSetTheirHeightsRadiiAndFade) {
    // Kinds 0 and 1 stack upwards in steps of 2 with one radius for the four layers. Kinds 2 and 3
    // go down in steps of 5 while the radius shrinks by 2 or by 1 per layer.
    const struct {
        int32_t kind;
        float scale;
        std::array<float, 4> heights;
        std::array<float, 4> radii;
        int16_t fadeFrame;
    } cases[] = {
        // Kinds 0 and 1 draw the radius (50 here) before the tilt (7).
        {0, 5.0f, {5.0f, 7.0f, 9.0f, 11.0f}, {6.0f, 6.0f, 6.0f, 6.0f}, 1},
        {1, 8.0f, {3.0f, 5.0f, 7.0f, 9.0f}, {3.0f, 3.0f, 3.0f, 3.0f}, 1},
        {2, 5.0f, {48.0f, 43.0f, 38.0f, 33.0f}, {14.0f, 12.0f, 10.0f, 8.0f}, 2},
        {3, 5.0f, {28.0f, 23.0f, 18.0f, 13.0f}, {6.0f, 5.0f, 4.0f, 3.0f}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CMorEffect& effect = LaunchFor(389, 60);
        // Kinds 2 and 3 draw only the tilts.
        if (c.kind <= 1) {
            // The list is in draw order and starts over for the next layer, so the four layers
            // come out with the same radius and tilt. A draw added to or dropped from the routine
            // would shift the values of the layers after it.
            ScriptRandom({50, 7});
        } else {
            ScriptRandom({7});
        }
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [&c](CMorEffect& e) { e.CloudRings(c.kind); });
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(prims[0]->m_primId, 62);
        EXPECT_EQ(FirstTexture(*prims[0]), "effect\\cloud11.tga");
        EXPECT_FLOAT_EQ(prims[0]->m_scale, c.scale);
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = prims[0]->m_layer[k];
            EXPECT_FLOAT_EQ(layer.size, c.heights[k]);
            EXPECT_FLOAT_EQ(layer.fvalue, c.radii[k]);
            EXPECT_EQ(layer.viewAngle, c.fadeFrame);
            // The drawn tilt of 7 ends up here as 87 for the four kinds, although kinds 0 and 1
            // reach it on their second draw and kinds 2 and 3 on their first.
            EXPECT_EQ(layer.word, 87);
            EXPECT_EQ(layer.spin, 30);
            // The layers are a quarter turn apart: 0, 90, 180 and 270.
            EXPECT_EQ(layer.angle, static_cast<int16_t>(90 * k));
            EXPECT_FLOAT_EQ(layer.values[10], 1.0f);
        }
    }
}

TEST_F(CloudRingWindRoutinesTest, StormEffectsAddTwoCloudRingsAfterTheSwirl) {
    CMorEffect& effect = LaunchFor(435, 60);
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{3, 0}));
    const std::vector<CEffectPrim*> prims = Prims(effect);
    EXPECT_EQ(prims[0]->m_primId, 103);
    EXPECT_EQ(prims[1]->m_primId, 62);
    // The first-layer heights tell the ring kinds apart: 48 belongs to kind 2 and 28 to kind 3, so
    // the order of the two launches is checked as well.
    EXPECT_FLOAT_EQ(prims[1]->m_layer[0].size, 48.0f);
    EXPECT_FLOAT_EQ(prims[2]->m_layer[0].size, 28.0f);
}

// ---- Scatters ----

TEST_F(CloudRingWindRoutinesTest, ScattersFlyFromTheLoweredEffectToTheTarget) {
    // The lambdas capture nothing, which lets them convert to the plain function pointer in the
    // row. The last column shows that the mode is not stored as it is: 0 becomes 2 and 1 becomes
    // 6, while 7 stays 7.
    const struct {
        const char* name;
        void (*call)(CMorEffect&);
        float spin;
        float value;
        uint8_t look;
    } cases[] = {
        {"icons mode 0", [](CMorEffect& e) { e.ScatterIcons("effect\\sword.bmp", 9.0f, 0); }, 1.0f, 9.0f, 2},
        {"icons mode 1", [](CMorEffect& e) { e.ScatterIcons("effect\\sword.bmp", 6.0f, 1); }, 1.0f, 6.0f, 6},
        {"icons mode 7", [](CMorEffect& e) { e.ScatterIcons("effect\\sword.bmp", 5.0f, 7); }, 1.0f, 5.0f, 7},
        {"coins", [](CMorEffect& e) { e.CoinScatter("effect\\coin_a.bmp"); }, 1.5f, 3.5f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlacePlayer(0.0f, -4.0f, 0.0f);
        CMorEffect& effect = LaunchFor(495, 60);
        effect.m_param = C3dVector{30.0f, -2.0f, 40.0f};
        // Five different values make it visible where a draw lands: 12 in fvalue, 100 in word, 200
        // in spin, 300 in angle and 350 in values[2].
        ScriptRandom({12, 100, 200, 300, 350});
        const std::vector<CEffectPrim*> prims = RunFrame(effect, 0, c.call);
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(prims[0]->m_primId, 43);
        // The routine moves the effect itself and not just its primitive: with the player at -4,
        // the effect's y ends at -16.
        EXPECT_FLOAT_EQ(effect.m_pos.y, -16.0f);
        for (const PrimLayer& layer : prims[0]->m_layer) {
            EXPECT_EQ(layer.point[0], effect.m_param);
            EXPECT_EQ(layer.frame, -30);
            EXPECT_EQ(layer.word, 100);
            EXPECT_EQ(layer.spin, 200);
            EXPECT_EQ(layer.angle, 300);
            EXPECT_FLOAT_EQ(layer.values[2], 350.0f);
            EXPECT_FLOAT_EQ(layer.values[0], c.spin);
            EXPECT_FLOAT_EQ(layer.values[1], c.value);
            EXPECT_EQ(layer.bytes[0], c.look);
            EXPECT_FLOAT_EQ(layer.fvalue, 12.0f);
        }
        // RunFrame returns the primitives added by that call, so an empty result on frame 1 means
        // the scatter happens once.
        EXPECT_TRUE(RunFrame(effect, 1, c.call).empty());
    }
}

TEST_F(CloudRingWindRoutinesTest, Effect495FlingsEightItemsOnFrameZero) {
    CMorEffect& effect = LaunchFor(495, 60);
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{8, 0}));
}

// ---- Ring walls ----

TEST_F(CloudRingWindRoutinesTest, PortalReadyRaisesThreeRingsAndSoundsEvery14Frames) {
    HearWaves({"effect\\EF_ReadyPortal.wav"});
    CMorEffect& effect = LaunchFor(316, 100);
    // The range ends at 45, before the next multiple of 14, which is 56.
    EXPECT_EQ(SoundFrames(effect, 0, 45, [&effect] { effect.PortalReady(); }),
              (std::vector<int32_t>{0, 14, 28, 42}));
    const std::vector<CEffectPrim*> prims = Prims(effect);
    // The routine ran on the whole range but left one primitive, so the sound repeats while the
    // rings are launched once.
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 63);
    EXPECT_FLOAT_EQ(prims[0]->m_scale, 5.0f);
    EXPECT_EQ(FirstTexture(*prims[0]), "effect\\ring_blue.tga");
    // The three rings start 10 frames apart (0, -10, -20) and are turned by 25 degrees from one to
    // the next (0, 25, 50).
    for (int32_t k = 0; k < 3; ++k) {
        const PrimLayer& layer = prims[0]->m_layer[static_cast<size_t>(k)];
        EXPECT_EQ(layer.frame, -10 * k);
        EXPECT_EQ(layer.angle, 25 * k);
        EXPECT_EQ(layer.word, 2 + k);
        EXPECT_EQ(layer.viewAngle, 100);
        EXPECT_FLOAT_EQ(layer.size, 6.001f);
        EXPECT_EQ(layer.bytes[5], 1);
    }
    // The fourth layer is switched off, yet its viewAngle is still set, to 1 and not to the 100 of
    // the raised rings.
    EXPECT_EQ(prims[0]->m_layer[3].state, 0);
    EXPECT_EQ(prims[0]->m_layer[3].viewAngle, 1);
}

TEST_F(CloudRingWindRoutinesTest, WhiteRingPulseAddsARingEvery100Frames) {
    CMorEffect& effect = LaunchFor(754, 1000);
    // Unlike the portal rings, this routine launches again at each multiple of 100. The duration
    // of 1000 keeps the whole range inside the effect's life.
    EXPECT_EQ(LaunchFrames(effect, 0, 350, [&effect] { effect.WhiteRingPulse(); }),
              (std::vector<int32_t>{0, 100, 200, 300}));
    EXPECT_FLOAT_EQ(Prims(effect)[0]->m_scale, 16.0f);
    EXPECT_EQ(FirstTexture(*Prims(effect)[0]), "effect\\ring_white.tga");
}

TEST_F(CloudRingWindRoutinesTest, QuadRingTallAndQuarterRingsLayOutTheirLayers) {
    CMorEffect& effect = LaunchFor(248, 60);
    std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.QuadRingTall("effect\\ring_yellow.tga", 0); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 41);
    for (int32_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = prims[0]->m_layer[static_cast<size_t>(k)];
        // The four layers share frame, size and alpha. What separates them is the radius, 6.0 to
        // 7.5 in steps of 0.5, and word, which falls from 83 to 80.
        EXPECT_EQ(layer.frame, 200);
        EXPECT_FLOAT_EQ(layer.size, 120.0f);
        EXPECT_EQ(layer.alpha, 40);
        EXPECT_FLOAT_EQ(layer.fvalue, 6.0f + 0.5f * static_cast<float>(k));
        EXPECT_EQ(layer.word, 83 - k);
    }
    // The same effect is used again on frame 0. The result holds the new primitive alone, so the
    // tall ring from the first call is not counted.
    prims = RunFrame(effect, 0, [](CMorEffect& e) { e.QuarterRings(45); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 75);
    EXPECT_EQ(FirstTexture(*prims[0]), "effect\\magic_blue.tga");
    // The argument is added to each quarter turn, giving 45, 135, 225 and 315.
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(prims[0]->m_layer[static_cast<size_t>(k)].angle, 90 * k + 45);
}

TEST_F(CloudRingWindRoutinesTest, Effect444LaunchesTwoQuarterRingSets) {
    CMorEffect& effect = LaunchFor(444, 60);
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{2, 0}));
    // The second set is the turned one; its first layer starts at 45 degrees.
    EXPECT_EQ(Prims(effect)[1]->m_layer[0].angle, 45);
}

TEST_F(CloudRingWindRoutinesTest, CameraDiscFacesTheCamera) {
    m_view.SetDestLongitude(30.5f);
    // The view moves towards its destination over many updates, so it is run until it has settled
    // before the longitude is read.
    for (int32_t i = 0; i < 400; ++i) m_view.Update();
    // The cast drops the fraction: a longitude of 30.5 gives 329.5, stored as 329. Taking the
    // longitude from the view keeps the expected value right even if the view stops slightly short
    // of its destination.
    const auto expected = static_cast<int16_t>(360.0f - m_view.GetLongitude());
    ASSERT_GT(expected, 328);
    CMorEffect& effect = LaunchFor(410, 60);
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{1, 0}));
    const CEffectPrim& disc = *Prims(effect)[0];
    EXPECT_EQ(disc.m_primId, 93);
    EXPECT_EQ(disc.m_layer[0].viewAngle, expected);
    EXPECT_EQ(disc.m_layer[0].word, expected);
    EXPECT_EQ(disc.m_layer[0].spin, 180);
    EXPECT_FLOAT_EQ(disc.m_layer[0].fvalue, 50.0f);
    EXPECT_EQ(disc.m_layer[1].state, 0);
}

// ---- Marks and target rings ----

TEST_F(CloudRingWindRoutinesTest, ColourMarksTakeTheirColourWithoutAlpha) {
    // The colours have a zero top byte, so a routine that added an alpha of 0xFF would fail the
    // comparison.
    const struct {
        int32_t effectId;
        uint32_t colour;
        uint8_t index;
    } cases[] = {{669, 0x0000FFu, 1}, {673, 0xFF0000u, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        PlacePlayer(0.0f, -1.0f, 0.0f);
        CMorEffect& effect = LaunchFor(c.effectId, 60);
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 0)), std::vector<size_t>{1});
        const CEffectPrim& mark = *Prims(effect)[0];
        EXPECT_EQ(mark.m_primId, 172);
        EXPECT_EQ(mark.m_renderFlags, 0x201);
        EXPECT_EQ(mark.m_color, c.colour);
        EXPECT_EQ(mark.m_layer[0].bytes[10], c.index);
        EXPECT_EQ(FirstTexture(mark), "effect\\white02.bmp");
        // With the player at -1, the effect's own y ends at -10.
        EXPECT_FLOAT_EQ(effect.m_pos.y, -10.0f);
    }
}

TEST_F(CloudRingWindRoutinesTest, TargetRingsShrinkWhenTheSecondPointHasAHeight) {
    // The rows differ in the second point's y alone. Zero gives radii of 3.4, 3.6 and 3.8, and -5
    // gives 2.4, 2.6 and 2.8, so a negative height counts as a height too.
    const struct {
        float secondY;
        float radius0;
    } cases[] = {{0.0f, 3.4f}, {-5.0f, 2.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondY);
        CMorEffect& effect = LaunchFor(552, 60);
        effect.m_param = C3dVector{1.0f, 2.0f, 3.0f};
        effect.m_param2 = C3dVector{4.0f, c.secondY, 6.0f};
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{1, 0}));
        const CEffectPrim& rings = *Prims(effect)[0];
        EXPECT_EQ(rings.m_primId, 121);
        // Both points reach the primitive unchanged, the first as its offset and the second as its
        // relative position.
        EXPECT_EQ(rings.m_offset, (C3dVector{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(rings.m_relPos, (C3dVector{4.0f, c.secondY, 6.0f}));
        const std::array<float, 3> heights{13.0f, 11.0f, 9.0f};
        const std::array<int16_t, 3> tilts{55, 50, 45};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(rings.m_layer[k].fvalue, c.radius0 + 0.2f * static_cast<float>(k));
            EXPECT_FLOAT_EQ(rings.m_layer[k].size, heights[k]);
            EXPECT_EQ(rings.m_layer[k].word, tilts[k]);
            EXPECT_EQ(rings.m_layer[k].spin, 315);
            EXPECT_EQ(rings.m_layer[k].viewAngle, 0);
        }
        EXPECT_EQ(rings.m_layer[3].state, 0);
    }
    // Effect 1205 puts 99 in the viewAngle of its three rings, where effect 552 leaves 0.
    CMorEffect& blue = LaunchFor(1205, 60);
    EXPECT_EQ(LaunchCounts(Dispatch(blue, 0)), std::vector<size_t>{1});
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(Prims(blue)[0]->m_layer[k].viewAngle, 99);
    EXPECT_EQ(FirstTexture(*Prims(blue)[0]), "effect\\ring_blue.tga");
}

TEST_F(CloudRingWindRoutinesTest, RisingColumnHasNoTextureAndStaggeredLayers) {
    PlacePlayer(10.0f, -20.0f, 30.0f);
    CMorEffect& effect = LaunchFor(1204, 60);
    ScriptRandom({3});
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{1, 0}));
    const CEffectPrim& column = *Prims(effect)[0];
    EXPECT_EQ(column.m_primId, 120);
    // The count and the list must agree, since code that walks the textures by count would
    // otherwise read past an empty list.
    EXPECT_EQ(column.m_numTexture, 0);
    EXPECT_TRUE(column.m_texture.empty());
    for (int32_t k = 0; k < 4; ++k) {
        const PrimLayer& layer = column.m_layer[static_cast<size_t>(k)];
        // The start frames run from -3 to 0, so the last layer is the first to start. Other
        // staggered routines here hold back the higher layers instead.
        EXPECT_EQ(layer.frame, k - 3);
        EXPECT_EQ(layer.point[0], (C3dVector{10.0f, -27.0f, 30.0f}));
        EXPECT_EQ(layer.bytes[0], 99);
        EXPECT_FLOAT_EQ(layer.values[1], 0.8f);
    }
}

// ---- Wind ----

TEST_F(CloudRingWindRoutinesTest, WindSpiralKindsPickRadiusAndLook) {
    // The kinds come in pairs that differ in the turn flag, which is 1 for odd kinds. Kinds 2 and
    // 3 are the narrow pair with radius 6; the others keep 25.
    const struct {
        int32_t kind;
        float radius;
        uint8_t turn;
        uint8_t spread;
        uint8_t narrow;
    } cases[] = {{0, 25.0f, 0, 0, 0}, {1, 25.0f, 1, 0, 0}, {2, 6.0f, 0, 2, 1},
                 {3, 6.0f, 1, 2, 1},  {4, 25.0f, 0, 3, 0}, {5, 25.0f, 1, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CMorEffect& effect = LaunchFor(553, 60);
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [&c](CMorEffect& e) { e.WindSpiral("effect\\270바람.tga", c.kind); });
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(prims[0]->m_primId, 122);
        for (int32_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = prims[0]->m_layer[static_cast<size_t>(k)];
            EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
            EXPECT_EQ(layer.bytes[2], c.turn);
            EXPECT_EQ(layer.bytes[3], c.spread);
            EXPECT_EQ(layer.bytes[4], c.narrow);
            // The layer's own index is stored in word, which keeps four otherwise equal layers
            // distinct.
            EXPECT_EQ(layer.word, k);
            EXPECT_FLOAT_EQ(layer.values[1], 2.0f);
        }
    }
    CMorEffect& effect = LaunchFor(1206, 60);
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{2, 0}));
}

TEST_F(CloudRingWindRoutinesTest, WindSealLaunchesOnePrimitivePerLevelAlternatingKinds) {
    // The level is the number of primitives, so level 0 launches none and is still a valid call.
    // The kinds alternate from 0, which makes level 3 give 0, 1, 0.
    const struct {
        int32_t level;
        std::vector<uint8_t> kinds;
    } cases[] = {{0, {}}, {3, {0, 1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        CMorEffect& effect = LaunchFor(621, 60);
        // The level has to be set before the dispatch, because the launches happen on frame 0.
        effect.m_level = c.level;
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{c.kinds.size(), 0}));
        const std::vector<CEffectPrim*> prims = Prims(effect);
        for (size_t i = 0; i < prims.size(); ++i) {
            EXPECT_EQ(prims[i]->m_primId, 125);
            EXPECT_EQ(prims[i]->m_layer[0].bytes[2], c.kinds[i]);
            EXPECT_EQ(prims[i]->m_layer[0].bytes[3], 1);
        }
    }
}

TEST_F(CloudRingWindRoutinesTest, WindSealDrawsRadiusThenSpeedPerLayer) {
    CMorEffect& effect = LaunchFor(621, 60);
    // Two values serve four layers: for each layer the 4 ends as a radius of 12 and the 10 as a
    // speed of 2.
    ScriptRandom({4, 10});
    const std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.WindSeal("effect\\270바람.tga", 1); });
    ASSERT_EQ(prims.size(), 1u);
    for (const PrimLayer& layer : prims[0]->m_layer) {
        EXPECT_FLOAT_EQ(layer.fvalue, 12.0f);
        EXPECT_FLOAT_EQ(layer.values[1], 2.0f);
    }
}

TEST_F(CloudRingWindRoutinesTest, WindBurstLaunchesFiveShiftedBurstsOnTheFirstFiveFrames) {
    PlacePlayer(100.0f, -10.0f, 200.0f);
    CMorEffect& effect = LaunchFor(624, 60);
    ScriptRandom({2});
    // Seven counts cover frames 0 to 6, and the two zeros at the end show that the launches stop
    // after the fifth.
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 6)), (std::vector<size_t>{1, 1, 1, 1, 1, 0, 0}));
    const std::vector<CEffectPrim*> prims = Prims(effect);
    // One burst sits on the player and the other four lie 5 units away, along x first and then
    // along z. There is one launch per frame, so the index is also the launch frame.
    const std::array<std::array<float, 2>, 5> places{
        {{100.0f, 200.0f}, {105.0f, 200.0f}, {95.0f, 200.0f}, {100.0f, 205.0f}, {100.0f, 195.0f}}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prims[i]->m_primId, 126);
        const PrimLayer& layer = prims[i]->m_layer[1];
        EXPECT_FLOAT_EQ(layer.point[0].x, places[i][0]);
        EXPECT_FLOAT_EQ(layer.point[0].z, places[i][1]);
        EXPECT_FLOAT_EQ(layer.point[0].y, -18.0f);
        // The scripted 2 appears unchanged as the angle.
        EXPECT_EQ(layer.angle, 2);
        EXPECT_EQ(layer.frame, -2);
    }
}

}  // namespace
