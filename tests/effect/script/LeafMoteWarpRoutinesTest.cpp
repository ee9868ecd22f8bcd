/*
 * Checks the CMorEffect routines that launch warp rings, leaves, held sprites, marks, motes,
 * flares and a firework sound. A typical test launches an effect by id, scripts the random draws,
 * then runs frames either with Dispatch, where the effect id selects the work, or by calling one
 * routine directly. The launched prims are read back and their layers compared with values worked
 * out from the script. Player position, sprites and draws must be in place before the frame that
 * reads them, and swapping two draws inside a routine changes the expected numbers.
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

// Adds nothing to the shared fixture; it only gives these tests their own suite name. The launch,
// frame and random helpers used below without a qualifier are inherited.
class LeafMoteWarpRoutinesTest : public spritescripttest::SpriteScriptTest {};

// ---- Warp rings ----

TEST_F(LeafMoteWarpRoutinesTest, WarpRingsLaunchTheCircleTheRisingRingsAndTheCloudOnFramesZeroToTwo) {
    // Both effects go through the same checks, so each column is something that differs between
    // them. The kind is not visible in the circle; it is looked for in the rings prim further
    // down.
    const struct {
        int32_t effectId;
        int32_t kind;
        const char* circleTexture;
        const char* ringTexture;
        float scale;
        int32_t ringDelay;
    } cases[] = {
        {317, 0, "effect\\magic_violet.tga", "effect\\ring_blue.tga", 4.0f, 10},
        {341, 3, "effect\\ring_red.tga", "effect\\ring_red.tga", 10.0f, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 100);
        ScriptRandom({77});
        // One count per frame, with the last frame included: passing 3 gives four entries. The
        // closing 0 shows that launching stops after frame 2.
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 3)), (std::vector<size_t>{1, 1, 1, 0}));
        // The prims are in launch order, so index 0 is the circle of frame 0, index 1 the rings of
        // frame 1 and index 2 the cloud of frame 2.
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 3u);

        const CEffectPrim& circle = *prims[0];
        EXPECT_EQ(circle.m_primId, 60);
        EXPECT_EQ(circle.m_renderFlags, 5);
        EXPECT_EQ(circle.m_lifeTime, 100);
        EXPECT_EQ(TextureNames(circle), std::vector<std::string>{c.circleTexture});
        EXPECT_FLOAT_EQ(circle.m_scale, c.scale);
        const std::array<float, 3> radii{4.0f, 3.0f, 2.0f};
        for (size_t k = 0; k < 3; ++k) {
            const PrimLayer& layer = circle.m_layer[k];
            EXPECT_EQ(layer.state, 1);
            EXPECT_EQ(layer.spin, 360);
            EXPECT_FLOAT_EQ(layer.size, 50.0f);
            EXPECT_EQ(layer.angle, 77);
            EXPECT_EQ(layer.word, 90);
            EXPECT_EQ(layer.viewAngle, 1400);
            EXPECT_FLOAT_EQ(layer.fvalue, radii[k]);
            EXPECT_EQ(layer.bytes[20], 1);
        }
        // The circle uses three of its four layers. The last must stay at state 0, or a fourth
        // circle would be active.
        EXPECT_EQ(circle.m_layer[3].state, 0);

        const CEffectPrim& rings = *prims[1];
        EXPECT_EQ(rings.m_primId, 63);
        EXPECT_EQ(TextureNames(rings), std::vector<std::string>{c.ringTexture});
        EXPECT_FLOAT_EQ(rings.m_scale, c.scale);
        for (int32_t k = 0; k < 3; ++k) {
            const PrimLayer& layer = rings.m_layer[static_cast<size_t>(k)];
            EXPECT_EQ(layer.state, 1);
            EXPECT_FLOAT_EQ(layer.size, 6.001f);
            EXPECT_EQ(layer.viewAngle, 3111);
            // The rings are staggered by starting their counters further below zero. With a delay
            // of 10 they start at 0, -10 and -20, with a delay of 20 at 0, -20 and -40.
            EXPECT_EQ(layer.frame, -c.ringDelay * k);
            EXPECT_EQ(layer.angle, 25 * k);
            EXPECT_EQ(layer.word, 2 + k);
        }
        EXPECT_EQ(rings.m_layer[3].state, 0);
        // The fourth layer is inactive, yet its viewAngle still carries the kind, 0 or 3 here.
        // Clearing unused layers after the launch would lose it.
        EXPECT_EQ(rings.m_layer[3].viewAngle, c.kind);

        const CEffectPrim& cloud = *prims[2];
        EXPECT_EQ(cloud.m_primId, 62);
        EXPECT_EQ(TextureNames(cloud), std::vector<std::string>{"effect\\cloud11.tga"});
        const std::array<float, 4> cloudRadii{9.0f, 7.5f, 6.0f, 4.5f};
        for (int32_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = cloud.m_layer[static_cast<size_t>(k)];
            EXPECT_EQ(layer.spin, 30);
            // The four cloud layers grow by 2 in size, 1.5, 3.5, 5.5 and 7.5, while their radii
            // shrink by 1.5 from 9 to 4.5, and each is turned 90 degrees from the one before.
            EXPECT_FLOAT_EQ(layer.size, 1.5f + 2.0f * static_cast<float>(k));
            EXPECT_EQ(layer.angle, 90 * k);
            EXPECT_FLOAT_EQ(layer.fvalue, cloudRadii[static_cast<size_t>(k)]);
            EXPECT_FLOAT_EQ(layer.values[20], 1.5f);
            EXPECT_EQ(layer.bytes[0], 0);
        }
    }
}

TEST_F(LeafMoteWarpRoutinesTest, WarpRingsStayWhereTheyStartedOnFrameZeroAndFollowAfterwards) {
    CMorEffect& effect = LaunchFor(317, 100);
    // The player moves after the launch, so the effect's own position and the player's differ.
    // That makes it visible which frame copies the player's place: x is still 0 after frame 0 and
    // 30 after frame 1.
    PlacePlayer(30.0f, 0.0f, 40.0f);
    effect.m_stateCnt = 0;
    effect.WarpRings(0);
    EXPECT_FLOAT_EQ(effect.m_pos.x, 0.0f);
    effect.m_stateCnt = 1;
    effect.WarpRings(0);
    EXPECT_FLOAT_EQ(effect.m_pos.x, 30.0f);
    // A later start launches only the frames still ahead.
    CMorEffect& late = LaunchFor(317, 100);
    // Starting at frame 2 leaves only the cloud to launch. The circle and rings belong to frames 0
    // and 1 and are not made up for later.
    EXPECT_EQ(LaunchFrames(late, 2, 10, [&late] { late.WarpRings(0); }), (std::vector<int32_t>{2}));
}

TEST_F(LeafMoteWarpRoutinesTest, LowWarpRingsSkipTheRisingRings) {
    // The two low variants differ here only in the viewAngle of the circle layers: 1400 for 561
    // and -1 for 562. Everything else in the loop must match for both.
    const struct {
        int32_t effectId;
        int16_t fadeFrame;
    } cases[] = {{561, 1400}, {562, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 100);
        // Frame 1 stays empty, so the cloud is the second prim here, at index 1, and not the third
        // as in the full version.
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 2)), (std::vector<size_t>{1, 0, 1}));
        const std::vector<CEffectPrim*> prims = Prims(effect);
        ASSERT_EQ(prims.size(), 2u);
        const std::array<float, 3> radii{7.0f, 5.5f, 4.0f};
        for (size_t k = 0; k < 3; ++k) {
            const PrimLayer& layer = prims[0]->m_layer[k];
            EXPECT_FLOAT_EQ(layer.size, 80.0f);
            EXPECT_FLOAT_EQ(layer.fvalue, radii[k]);
            EXPECT_EQ(layer.viewAngle, c.fadeFrame);
            EXPECT_EQ(layer.bytes[7], 3);
        }
        EXPECT_EQ(TextureNames(*prims[0]), std::vector<std::string>{"effect\\magic_violet.tga"});
        EXPECT_EQ(prims[1]->m_primId, 62);
        const std::array<float, 4> heights{2.5f, 5.0f, 7.5f, 10.0f};
        // Written out because the steps are uneven: the radii drop by 2, 2 and then 1, so no
        // single formula in k would give them.
        const std::array<float, 4> cloudRadii{13.0f, 11.0f, 9.0f, 8.0f};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(prims[1]->m_layer[k].size, heights[k]);
            EXPECT_FLOAT_EQ(prims[1]->m_layer[k].fvalue, cloudRadii[k]);
            EXPECT_EQ(prims[1]->m_layer[k].viewAngle, 3);
        }
    }
}

// ---- Leaves ----

TEST_F(LeafMoteWarpRoutinesTest, MapleLeavesFallOnEveryEvenFrameBelow200AndStartOverAtTheMarker) {
    CMorEffect& effect = LaunchFor(333, 9999);
    std::vector<int32_t> expected;
    for (int32_t frame = 0; frame < 200; frame += 2) expected.push_back(frame);
    // Running on to frame 210 shows that the leaves stop. The last one falls on frame 198, which
    // makes 100 launches.
    EXPECT_EQ(LaunchFrames(effect, 0, 210, [&effect] { effect.MapleLeaves(); }), expected);
    // The marker value is set by hand, as counting up to it would take far too long. The call that
    // meets it rewinds the counter to 0 and replaces the 9999 given at launch with a duration of
    // 99999999.
    effect.m_stateCnt = 99999998;
    effect.MapleLeaves();
    EXPECT_EQ(effect.m_stateCnt, 0);
    EXPECT_EQ(effect.m_duration, 99999999);
    // The 100 leaves from the loop plus one from the marker call, so that call both rewinds and
    // launches.
    EXPECT_EQ(effect.GetPrimList().size(), 101u);
}

TEST_F(LeafMoteWarpRoutinesTest, AMapleLeafDrawsItsValuesInOrder) {
    WriteEffectSprite("단풍");
    PlacePlayer(100.0f, -5.0f, 200.0f);
    CMorEffect& effect = LaunchFor(333, 400);
    // Eight different values, so that a swapped draw shows up. In order they feed the size, the
    // scale, the x offset, values[0] to values[3] and the z offset.
    ScriptRandom({1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<CEffectPrim*> prims = RunFrame(effect, 0, [](CMorEffect& e) { e.MapleLeaves(); });
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& leaf = *prims[0];
    const PrimLayer& layer = leaf.m_layer[0];
    EXPECT_EQ(leaf.m_primId, 40);
    EXPECT_EQ(leaf.m_lifeTime, 400);
    EXPECT_EQ(leaf.m_renderFlags, 1);
    EXPECT_FLOAT_EQ(layer.size, 3.0f * 0.03f);  // (1 + 2) x 0.03
    EXPECT_FLOAT_EQ(leaf.m_scale, 0.37f);       // (2 + 35) / 100
    // Offsets are taken from the player with 150 subtracted: x is 100 + 3 - 150 = -47 and z is 200
    // + 8 - 150 = 58. The height uses no draw and is the player's -5 less 200.
    EXPECT_FLOAT_EQ(layer.point[2].x, 100.0f + 3.0f - 150.0f);
    EXPECT_EQ((std::array<float, 4>{layer.values[0], layer.values[1], layer.values[2], layer.values[3]}),
              (std::array<float, 4>{4.0f, 5.0f, 6.0f, 7.0f}));
    EXPECT_FLOAT_EQ(layer.point[2].y, -205.0f);
    EXPECT_FLOAT_EQ(layer.point[2].z, 200.0f + 8.0f - 150.0f);
    EXPECT_EQ(layer.bytes[0], 1);
    EXPECT_FLOAT_EQ(leaf.m_alpha, 200.0f);
    EXPECT_TRUE(HoldsEffectSprite(leaf, "단풍"));
    EXPECT_EQ(leaf.m_layer[1].state, 0);
    EXPECT_EQ(leaf.m_layer[3].state, 0);
}

// ---- Held sprites and marks ----

TEST_F(LeafMoteWarpRoutinesTest, HoldSpriteKindsPickTheirSpriteAndAnimation) {
    // Both sprites are written before the loop, since each case checks that its prim really holds
    // the sprite named in the table.
    WriteEffectSprite("스톱");
    WriteEffectSprite("cconfine");
    const struct {
        int32_t effectId;
        int32_t kind;
        const char* sprite;
        float alpha;
        int32_t animDelay;
        uint8_t loop;
        uint32_t flags;
        float raise;
    } cases[] = {
        {453, 0, "스톱", 200.0f, 4, 1, 0, 7.0f},
        {604, 2, "cconfine", 100.0f, 12, 0, 0x800, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        PlacePlayer(10.0f, -3.0f, 20.0f);
        CMorEffect& effect = LaunchFor(c.effectId, 90);
        EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{1, 0}));
        const CEffectPrim& prim = *Prims(effect)[0];
        EXPECT_EQ(prim.m_primId, 51);
        EXPECT_EQ(prim.m_renderFlags, 0x201);
        EXPECT_EQ(prim.m_lifeTime, 90);
        EXPECT_FLOAT_EQ(prim.m_alpha, c.alpha);
        EXPECT_EQ(prim.m_animDelay, c.animDelay);
        EXPECT_EQ(prim.m_animLoop, c.loop);
        EXPECT_EQ(prim.m_flags, c.flags);
        EXPECT_TRUE(HoldsEffectSprite(prim, c.sprite));
        // The raise is subtracted from y, so effect 453 puts its sprite at -3 - 7 = -10 while 604
        // stays at the player's -3.
        EXPECT_EQ(prim.m_layer[0].point[2], (C3dVector{10.0f, -3.0f - c.raise, 20.0f}));
        EXPECT_EQ(prim.m_layer[0].bytes[4], 1);
        EXPECT_EQ(prim.m_layer[1].state, 0);
    }
}

TEST_F(LeafMoteWarpRoutinesTest, PoisonMarkLowersTheEffectAndCarriesItsKind) {
    PlacePlayer(0.0f, -20.0f, 0.0f);
    CMorEffect& effect = LaunchFor(335, 99999999);
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 0)), std::vector<size_t>{1});
    const CEffectPrim& mark = *Prims(effect)[0];
    EXPECT_EQ(mark.m_primId, 72);
    EXPECT_EQ(mark.m_renderFlags, 0x201);
    EXPECT_EQ(TextureNames(mark), std::vector<std::string>{"effect\\poison_f.bmp"});
    // The shift is applied to the effect's own position and not just to the mark: the player's -20
    // becomes -29, a change of 9.
    EXPECT_FLOAT_EQ(effect.m_pos.y, -29.0f);
    EXPECT_EQ(mark.m_layer[0].state, 1);
    EXPECT_FLOAT_EQ(mark.m_layer[0].fvalue, 30.0f);
    EXPECT_EQ(mark.m_layer[0].bytes[10], 0);
    EXPECT_EQ(mark.m_layer[1].state, 0);
}

TEST_F(LeafMoteWarpRoutinesTest, FallingIconKindsSetTheirDropAndLook) {
    const struct {
        int32_t kind;
        float radius;
        float drop;
        uint8_t look;
        uint8_t tint;
    } cases[] = {
        {0, 12.0f, -115.0f, 7, 0}, {1, 8.0f, -80.0f, 9, 1},           {2, 8.0f, -80.0f, 9, 3},
        {3, 8.0f, -80.0f, 9, 4},   {4, 14.0f, -115.0f - 40.0f, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The kind 4 drop draws before the heading: 40 then 100.
        CMorEffect& effect = LaunchFor(930, 60);
        // The routine is called directly with the kind from the table, so effect 930 serves only
        // as a carrier for all five cases.
        ScriptRandom({40, 100});
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [&c](CMorEffect& e) { e.FallingIcon("effect\\shield.bmp", c.kind); });
        ASSERT_EQ(prims.size(), 1u);
        const PrimLayer& layer = prims[0]->m_layer[0];
        EXPECT_EQ(prims[0]->m_primId, 87);
        EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
        EXPECT_FLOAT_EQ(layer.point[2].y, c.drop);
        // Kinds 0 to 3 use the first draw, 40, as the heading. Kind 4 has already spent it on the
        // drop, -115 - 40 = -155, so its heading is the second draw, 100.
        EXPECT_EQ(layer.spin, c.kind == 4 ? 100 : 40);
        EXPECT_EQ(layer.bytes[2], c.look);
        EXPECT_EQ(layer.bytes[3], c.tint);
        EXPECT_EQ(layer.bytes[4], c.kind);
        EXPECT_FLOAT_EQ(layer.values[1], 3.0f);
        for (size_t k = 1; k < 4; ++k) EXPECT_EQ(prims[0]->m_layer[k].state, 1);
    }
}

// ---- Motes ----

TEST_F(LeafMoteWarpRoutinesTest, ThunderMotesDrawSixValuesPerLayerInOrder) {
    PlacePlayer(50.0f, -2.0f, 60.0f);
    CMorEffect& effect = LaunchFor(310, 80);
    // One value for each of a layer's six draws. The expectations are the same for all four
    // layers, so the list has to start over for each layer; a seventh draw would shift the later
    // ones.
    ScriptRandom({3, 5, 8, 0, 7, 39});
    // Effect 310 calls the routine twenty times on frame 0.
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{20, 0}));
    const CEffectPrim& mote = *Prims(effect)[0];
    EXPECT_EQ(mote.m_primId, 59);
    EXPECT_EQ(TextureNames(mote), std::vector<std::string>{"effect\\thunder_center.bmp"});
    for (const PrimLayer& layer : mote.m_layer) {
        EXPECT_EQ(layer.frame, -7);
        EXPECT_FLOAT_EQ(layer.fvalue, 5.0f * 0.03f + 0.1f);
        // The mote is scattered around the player: x is 50 + 4 and z is 60 - 4, which fits the
        // draws 8 and 0 with 4 taken off each. The height is the player's, unchanged.
        EXPECT_EQ(layer.point[0], (C3dVector{54.0f, -2.0f, 56.0f}));
        EXPECT_FLOAT_EQ(layer.values[1], 0.07f);
        EXPECT_FLOAT_EQ(layer.values[2], 0.39f + 0.2f);
        EXPECT_EQ(layer.bytes[2], 10);
    }
}

TEST_F(LeafMoteWarpRoutinesTest, PokMotesComeEveryFourthFrameOfTheirWindow) {
    const struct {
        int32_t effectId;
        int32_t kind;
        int32_t first;
        uint8_t look;
    } cases[] = {{543, 1, 0, 1}, {546, 2, 40, 1}, {572, 3, 0, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CMorEffect& effect = LaunchFor(c.effectId, 200);
        std::vector<int32_t> expected;
        // Both ends of the window count. Kind 2 runs from 40 to 120, which is why the frames below
        // go on to 130, past the end of every window.
        for (int32_t frame = c.first; frame <= c.first + 80; frame += 4) expected.push_back(frame);
        EXPECT_EQ(
            LaunchFrames(effect, 0, 130, [&effect, &c] { effect.PokMotes("effect\\white02.bmp", c.kind); }),
            expected);
        // 80 / 4 + 1 = 21 launches in each window, whatever its first frame.
        ASSERT_EQ(expected.size(), 21u);
        const CEffectPrim& mote = *Prims(effect)[0];
        // The texture passed in is white02.bmp, but for these three kinds the prim holds the two
        // pok textures instead.
        EXPECT_EQ(TextureNames(mote), (std::vector<std::string>{"effect\\pok1.tga", "effect\\pok3.tga"}));
        EXPECT_EQ(mote.m_layer[0].bytes[2], c.look);
        EXPECT_EQ(mote.m_layer[0].bytes[1], 1);
    }
}

TEST_F(LeafMoteWarpRoutinesTest, ThunderBallSparksGatherAtTheTargetPoint) {
    CMorEffect& effect = LaunchFor(556, 60);
    ScriptRandom({4});
    // The target is set after the launch and before the first frame, because the sparks take their
    // place from m_param when they are launched. They sit 6 below its y value: -10 becomes -16.
    effect.m_param = C3dVector{100.0f, -10.0f, 200.0f};
    EXPECT_EQ(LaunchCounts(Dispatch(effect, 1)), (std::vector<size_t>{1, 0}));
    const CEffectPrim& spark = *Prims(effect)[0];
    EXPECT_EQ(TextureNames(spark),
              (std::vector<std::string>{"effect\\thunder_ball_0002.bmp", "effect\\thunder_ball_0003.bmp"}));
    for (const PrimLayer& layer : spark.m_layer) {
        EXPECT_EQ(layer.point[0], (C3dVector{100.0f, -16.0f, 200.0f}));
        EXPECT_FLOAT_EQ(layer.fvalue, 4.0f * 0.08f + 1.2f);
        EXPECT_EQ(layer.bytes[2], 1);
    }
}

TEST_F(LeafMoteWarpRoutinesTest, PlayerMotesStayOnThePlayerCharacter) {
    CMorEffect& effect = LaunchFor(297, 100);
    // The owner is elsewhere: the effect still takes the player's place.
    effect.m_pos = C3dVector{500.0f, 0.0f, 500.0f};
    PlacePlayer(20.0f, -1.0f, 30.0f);
    ScriptRandom({10});
    const std::vector<CEffectPrim*> prims = RunFrame(effect, 0, [](CMorEffect& e) { e.PlayerPokMotes(); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(TextureNames(*prims[0]),
              (std::vector<std::string>{"effect\\pok1.tga", "effect\\pok3.tga", "effect\\pok2.tga"}));
    // On the launch frame the effect lands at x = 5, which is 15 less than the player's 20, and
    // the mote is placed at that shifted point. The old 500 is gone in both x and z.
    EXPECT_EQ(effect.m_pos, (C3dVector{5.0f, -1.0f, 30.0f}));
    const PrimLayer& layer = prims[0]->m_layer[0];
    EXPECT_EQ(layer.frame, -310);
    EXPECT_EQ(layer.point[0], effect.m_pos);
    EXPECT_EQ(layer.point[1], effect.m_pos);
    EXPECT_EQ(layer.bytes[2], 40);
    PlacePlayer(21.0f, -1.0f, 30.0f);
    EXPECT_TRUE(RunFrame(effect, 1, [](CMorEffect& e) { e.PlayerPokMotes(); }).empty());
    // Frame 1 launches nothing but still moves the effect, this time to the player's exact x with
    // no offset.
    EXPECT_FLOAT_EQ(effect.m_pos.x, 21.0f);
}

TEST_F(LeafMoteWarpRoutinesTest, Effect411LaunchesThirtyMotesAndSixteenBurstsOnFrame35And1150OnFrameZero) {
    const struct {
        int32_t effectId;
        int32_t frame;
    } cases[] = {{411, 35}, {1150, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 60);
        // Covers frames 0 to 39, so that frame 35 of effect 411 is included and the frames around
        // it can be checked for stray launches.
        const std::vector<size_t> counts = LaunchCounts(Dispatch(effect, 39));
        for (int32_t frame = 0; frame < 40; ++frame)
            EXPECT_EQ(counts[static_cast<size_t>(frame)], frame == c.frame ? 46u : 0u) << frame;
        size_t motes = 0;
        size_t bursts = 0;
        // The split is counted by prim id, since the 46 total alone would also accept a wrong mix.
        // Launch order between motes and bursts is left open.
        for (const CEffectPrim* prim : Prims(effect)) {
            motes += prim->m_primId == 96 ? 1 : 0;
            bursts += prim->m_primId == 94 ? 1 : 0;
        }
        EXPECT_EQ(motes, 30u);
        EXPECT_EQ(bursts, 16u);
    }
}

TEST_F(LeafMoteWarpRoutinesTest, PeongBurstSpreadsItsPuffsOverAQuarterTurnFromTheBase) {
    CMorEffect& effect = LaunchFor(1150, 60);
    // In order: the draw for fvalue, 5 x 0.2 + 2.5 = 3.5, the angle added to the base, the start
    // delay, and the draws for values[0] to values[3].
    ScriptRandom({5, 30, 4, 1, 2, 3, 4});
    const std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.PeongBurst("effect\\peong1.tga", 270, 1); });
    ASSERT_EQ(prims.size(), 1u);
    const PrimLayer& layer = prims[0]->m_layer[0];
    EXPECT_FLOAT_EQ(layer.fvalue, 5.0f * 0.2f + 2.5f);
    // The base of 270 plus the drawn 30. The position below follows from it: at 300 degrees and
    // radius 4, x is 2 and z about -3.46.
    EXPECT_EQ(layer.word, 300);
    EXPECT_EQ(layer.frame, -4);
    EXPECT_NEAR(layer.point[2].x, 4.0 * std::cos(300.0 * 3.14159265 / 180.0), 1e-4);
    EXPECT_NEAR(layer.point[2].z, 4.0 * std::sin(300.0 * 3.14159265 / 180.0), 1e-4);
    EXPECT_FLOAT_EQ(layer.point[0].y, -4.0f);
    EXPECT_FLOAT_EQ(layer.values[0], 1.0f);
    EXPECT_FLOAT_EQ(layer.values[3], 4.0f);
    EXPECT_FLOAT_EQ(layer.size, 0.03f);
}

TEST_F(LeafMoteWarpRoutinesTest, WhiteMotesFillOneLayerInModeZeroAndFourInModeOne) {
    CMorEffect& effect = LaunchFor(462, 60);
    ScriptRandom({10});
    // Mode 0 is run on frame 35 and mode 1 on frame 0. Each mode has its own launch frame, radius
    // and layer count.
    std::vector<CEffectPrim*> prims = RunFrame(effect, 35, [](CMorEffect& e) { e.WhiteMotes("w", 0); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_layer[0].state, 1);
    EXPECT_EQ(prims[0]->m_layer[1].state, 0);
    EXPECT_FLOAT_EQ(prims[0]->m_layer[0].fvalue, 10.0f * 0.1f + 3.0f);
    EXPECT_FLOAT_EQ(prims[0]->m_layer[0].point[2].y, -2.0f);
    EXPECT_NEAR(prims[0]->m_layer[0].point[2].x, 2.5 * std::cos(10.0 * 3.14159265 / 180.0), 1e-4);
    EXPECT_EQ(prims[0]->m_layer[0].bytes[0], 1);

    // The single scripted 10 serves this launch as well. RunFrame hands back only the new prim, so
    // the size is 1 again although the effect already holds the first mote.
    prims = RunFrame(effect, 0, [](CMorEffect& e) { e.WhiteMotes("w", 1); });
    ASSERT_EQ(prims.size(), 1u);
    for (const PrimLayer& layer : prims[0]->m_layer) {
        EXPECT_EQ(layer.state, 1);
        EXPECT_FLOAT_EQ(layer.size, 10.0f * 0.005f + 0.08f);
        EXPECT_NEAR(layer.point[2].x, 3.5 * std::cos(10.0 * 3.14159265 / 180.0), 1e-4);
        EXPECT_EQ(layer.bytes[0], 2);
    }
    // Mode 1 must stay silent on the frame that mode 0 uses.
    EXPECT_TRUE(RunFrame(effect, 35, [](CMorEffect& e) { e.WhiteMotes("w", 1); }).empty());
}

TEST_F(LeafMoteWarpRoutinesTest, FirePillarFlaresComeOnFrame30) {
    CMorEffect& effect = LaunchFor(518, 60);
    ScriptRandom({7});
    EXPECT_EQ(
        LaunchFrames(effect, 0, 40, [&effect] { effect.FirePillarFlares("effect\\whitelight.tga", 0); }),
        std::vector<int32_t>{30});
    const PrimLayer& layer = Prims(effect)[0]->m_layer[2];
    EXPECT_EQ(Prims(effect)[0]->m_primId, 115);
    // The drawn 7 is reduced to 1 before scaling, giving 2.6, while values[10] below keeps the
    // full 7.
    EXPECT_FLOAT_EQ(layer.fvalue, 1.0f * 0.1f + 2.5f);
    EXPECT_FLOAT_EQ(layer.values[12], 230.0f);
    EXPECT_FLOAT_EQ(layer.values[14], 230.0f);
    EXPECT_FLOAT_EQ(layer.values[15], 2.0f);  // 7 % 3 + 1
    EXPECT_FLOAT_EQ(layer.values[10], 7.0f);
}

TEST_F(LeafMoteWarpRoutinesTest, FireworksRepeatEvery2002FramesAndNeverEndTheEffect) {
    // The wave's name is not plain ASCII: it is written through the client's own name mapping.
    HearWaves({});
    testkit::WriteDiskFile(m_files.HostPath("data\\wav\\effect\\폭죽.wav"),
                           testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
    CMorEffect& effect = LaunchFor(301, 3000);
    std::vector<int32_t> soundCalls;
    // The test advances the counter itself, one step per call, so that a rewind made by the
    // routine survives into the next call. 4400 calls are enough for three sounds.
    for (int32_t call = 0; call < 4400; ++call) {
        // Both ends of the range are the current counter, so exactly one frame is run and the
        // counter is not moved to another place.
        const std::vector<int32_t> played =
            SoundFrames(effect, effect.m_stateCnt, effect.m_stateCnt, [&effect] { effect.FireworksSound(); });
        // The call number is recorded because the counter repeats after a rewind and could not
        // tell the sounds apart.
        if (!played.empty()) soundCalls.push_back(call);
        ++effect.m_stateCnt;
    }
    EXPECT_EQ(soundCalls, (std::vector<int32_t>{300, 2302, 4304}));
    // Without a rewind the counter would stand at 4400 by now. Staying at or under 2301 also keeps
    // it below the 3000 given at launch.
    EXPECT_LE(effect.m_stateCnt, 2301);
}

}  // namespace
