/*
 * Calls ring, beam, disc and spark routines of CMorEffect and checks the numbers they write into
 * the prims they launch. A typical test launches an effect by id, sets the fields the routine
 * reads (frame counter, duration, parameters, scripted random draws), calls the routine and then
 * inspects the prim's four layers. One test goes through OnProcess instead, to cover the dispatch
 * by effect id. The frame counter m_stateCnt decides whether a call launches anything, so tests
 * either set it by hand or let a fixture helper step it. Layer fields such as word, fvalue and
 * values serve different purposes from one prim id to the next, so an expected number holds just
 * for the routine that wrote it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CBlurPC.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

using BeamCall = std::function<void(CMorEffect&)>;

// Adds two readers to the shared script fixture and no state of its own. What the steps of one
// test share, such as the player and the launched objects, lives in the base fixture and its
// m_world.
class BeamRingLayerRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // Copies the raw state byte of each layer in layer order. Comparing the result with {1, 1, 0,
    // 0} therefore checks which layers are on as well as how many, and a state other than 0 or 1
    // would fail too.
    static std::vector<uint8_t> BeamLayersOn(const CEffectPrim& prim) {
        std::vector<uint8_t> on;
        for (const PrimLayer& layer : prim.m_layer) on.push_back(layer.state);
        return on;
    }
    // Counts across the whole world, not per effect, so the copies left by two effects in one test
    // add up. The dynamic_cast yields null for any object that is not a CBlurPC, and such an
    // object adds 0.
    size_t BlurCopies() const {
        size_t count = 0;
        for (CGameObject* object : m_world.GetObjects())
            count += dynamic_cast<CBlurPC*>(object) != nullptr ? 1 : 0;
        return count;
    }
};

// Runs the eight kinds with every random draw answering 52, so each computed field can be worked
// out by hand from that one number.
TEST_F(BeamRingLayerRoutinesTest, PointLayersFollowTheirKind) {
    struct PointRow {
        int32_t effectId;
        int8_t kind;
        const char* texture;
        float scale;
        float radius;
        float height;
        std::vector<uint8_t> on;
        uint8_t segment0;
        // Plain kinds draw 80 times: 4 layers x (16 angle slots + 4 point heights). Kinds 3 and 6
        // also move their points sideways, which costs 32 more draws, two for each of the 16
        // points, giving 112.
        size_t draws;
    };
    const std::vector<uint8_t> all{1, 1, 1, 1};
    const PointRow rows[] = {
        {202, 0, "effect\\freezing_circle.bmp", 0.0f, 0.8f, 0.15f, all, 0, 80},
        {362, 1, "effect\\whitelight.tga", 0.0f, 2.4f, 0.15f, all, 1, 80},
        {678, 2, "effect\\whitelight.tga", 7.0f, 0.8f, 0.15f, all, 0, 80},
        {692, 3, "effect\\ghost.bmp", 0.0f, 3.2f, 0.6f, {1, 0, 0, 0}, 11, 112},
        {703, 4, "effect\\whitelight.tga", 0.0f, 2.4f, 0.15f, all, 14, 80},
        {710, 5, "effect\\whitelight.tga", 0.0f, 2.4f, 0.15f, all, 15, 80},
        {711, 6, "effect\\whitelight.tga", 0.0f, 2.4f, 0.15f, all, 16, 112},
        {712, 7, "effect\\whitelight.tga", 0.0f, 0.8f, 0.15f, {1, 1, 0, 0}, 15, 80},
    };
    for (const PointRow& row : rows) {
        // The cast matters because an int8_t streams as a character, so the trace would show a
        // control code instead of the kind's number.
        SCOPED_TRACE(static_cast<int>(row.kind));
        CMorEffect& effect = Launch(row.effectId);
        // The draw count compared below belongs to this row alone and is not a running total over
        // the rows. A draw added to or removed from the routine shows up here first, before any
        // shifted values.
        ScriptRandom({52});
        effect.PointLayers(row.kind);
        EXPECT_EQ(RandomDraws(), row.draws);
        ASSERT_EQ(Prims(effect).size(), 1u);
        const CEffectPrim& prim = *Prims(effect)[0];
        EXPECT_EQ(prim.m_primId, 29);
        EXPECT_EQ(TextureNameAt(prim, 0), row.texture);
        EXPECT_FLOAT_EQ(prim.m_scale, row.scale);
        EXPECT_EQ(BeamLayersOn(prim), row.on);
        // Walks the layers that are switched off as well. Kinds 3 and 7 turn layers off through
        // state, yet radius, height, segment byte and angle slots are still expected in them.
        for (const PrimLayer& layer : prim.m_layer) {
            EXPECT_FLOAT_EQ(layer.fvalue, row.radius);
            EXPECT_FLOAT_EQ(layer.size, row.height);
            EXPECT_EQ(layer.bytes[0], row.segment0);
            // Every angle slot of the four points holds 52.
            EXPECT_FLOAT_EQ(layer.values[0], 52.0f);
            EXPECT_FLOAT_EQ(layer.values[15], 52.0f);
        }
        // Point heights: 52 % 100, except where the kind overrides them.
        const PrimLayer& layer = prim.m_layer[0];
        // The points are read in the order 2, 0, 3, 1, because that is the order in which the
        // fixed heights of kind 4 descend: -40, -50, -60, -70. Reading them by index would give
        // -50, -70, -40, -60.
        const float a = layer.point[2].y;
        const float b = layer.point[0].y;
        const float c = layer.point[3].y;
        const float d = layer.point[1].y;
        switch (row.kind) {
            case 4:
                // The heights are constants here, yet the row still expects 80 draws. The random
                // numbers are consumed even though the result is replaced, and skipping them would
                // shift the values of any later draw.
                EXPECT_EQ((std::vector<float>{a, b, c, d}),
                          (std::vector<float>{-40.0f, -50.0f, -60.0f, -70.0f}));
                break;
            case 5:
            case 7:
                EXPECT_EQ((std::vector<float>{a, b, c, d}), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
                // Kinds 5 and 7 both carry 15 in bytes[0] and flat heights of 0, so bytes[5] is
                // the byte that tells them apart.
                EXPECT_EQ(layer.bytes[5], static_cast<uint8_t>(row.kind));
                break;
            case 6:
                // -40 - 52 % 40; x = 52 % 35 - 17 and z 0.
                EXPECT_FLOAT_EQ(a, -52.0f);
                // This zero is computed: 52 % 35 = 17, and 17 - 17 = 0. The height above it is -40
                // - 12 = -52.
                EXPECT_FLOAT_EQ(layer.point[2].x, 0.0f);
                EXPECT_FLOAT_EQ(layer.point[2].z, 0.0f);
                break;
            case 3:
                // x and z = 52 % 15 - 8.
                EXPECT_FLOAT_EQ(a, 52.0f);
                // 52 % 15 = 7, and 7 - 8 = -1 for both axes. The height stays at the plain 52 %
                // 100.
                EXPECT_FLOAT_EQ(layer.point[2].x, -1.0f);
                EXPECT_FLOAT_EQ(layer.point[2].z, -1.0f);
                break;
            default:
                EXPECT_FLOAT_EQ(a, 52.0f);
                EXPECT_FLOAT_EQ(layer.point[1].x, 0.0f);
                break;
        }
    }
}

// Setting m_stateCnt to 99999998 marks an endless effect that is due to start over. The triple,
// twin and point routines answer by resetting the counter to 0, raising the duration to 99999999
// and launching in the same call. The quad and flat twin routines ignore the marker: they launch
// nothing and leave both fields alone.
TEST_F(BeamRingLayerRoutinesTest, RestartMarkerLaunchesTheRingsAgain) {
    struct RestartCase {
        const char* name;
        int32_t effectId;
        BeamCall call;
        bool restarts;
    };
    const RestartCase cases[] = {
        {"triple", 200, [](CMorEffect& e) { e.TripleRing("effect\\ring_blue.tga", 0); }, true},
        {"twin", 201, [](CMorEffect& e) { e.TwinRing("effect\\pikapika2.bmp", 0); }, true},
        {"points", 202, [](CMorEffect& e) { e.PointLayers(0); }, true},
        {"quad", 231, [](CMorEffect& e) { e.QuadRing("effect\\ring_blue.tga", 0); }, false},
        {"flat twin", 650, [](CMorEffect& e) { e.TwinRingFlat("effect\\pikapika2.bmp"); }, false},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMorEffect& effect = Launch(c.effectId);
        // A value different from 99999999, so that the check below can tell a duration the routine
        // rewrote from one it left untouched.
        effect.m_duration = 9999;
        effect.m_stateCnt = 99999998;
        c.call(effect);
        EXPECT_EQ(Prims(effect).size(), c.restarts ? 1u : 0u);
        EXPECT_EQ(effect.m_stateCnt, c.restarts ? 0 : 99999998);
        EXPECT_EQ(effect.m_duration, c.restarts ? 99999999 : 9999);
        // On frame 1 nobody may launch. The prim count stays at 1 for the routines that restarted
        // and at 0 for the others, which shows that a restart yields one prim and not one per
        // frame.
        effect.m_stateCnt = 1;
        c.call(effect);
        EXPECT_EQ(Prims(effect).size(), c.restarts ? 1u : 0u);
    }
}

// Checks the size tables of four ring routines. The second argument of TripleRing, TwinRing and
// QuadRing selects a row of scale, radius or alpha, while the spacing between the layers stays
// fixed.
TEST_F(BeamRingLayerRoutinesTest, CastingRingsTakeTheirSizes) {
    CMorEffect& triple = Launch(679);
    triple.TripleRing("effect\\ring_white.tga", 1);
    const CEffectPrim& walls = *Prims(triple)[0];
    EXPECT_EQ(walls.m_primId, 23);
    EXPECT_FLOAT_EQ(walls.m_scale, 7.0f);
    EXPECT_EQ(BeamLayersOn(walls), (std::vector<uint8_t>{1, 1, 1, 0}));
    const float heights[3] = {15.0f, 13.0f, 11.0f};
    const int16_t angles[3] = {0, 90, 180};
    const float radii[3] = {3.9f, 4.1f, 4.3f};
    const int16_t tilts[3] = {55, 50, 45};
    // Stops at three because the fourth layer is off. Across k the height falls by 2, the angle
    // grows by 90, the radius grows by 0.2 and the tilt falls by 5; k = 2 gives 11, 180, 4.3 and
    // 45.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(walls.m_layer[k].spin, 315);
        EXPECT_EQ(walls.m_layer[k].alpha, 120);
        EXPECT_FLOAT_EQ(walls.m_layer[k].size, heights[k]);
        EXPECT_EQ(walls.m_layer[k].angle, angles[k]);
        EXPECT_FLOAT_EQ(walls.m_layer[k].fvalue, radii[k]);
        EXPECT_EQ(walls.m_layer[k].word, tilts[k]);
    }

    CMorEffect& low = Launch(650);
    low.TripleRingLow("effect\\ring_blue.tga");
    const CEffectPrim& lowWalls = *Prims(low)[0];
    EXPECT_FLOAT_EQ(lowWalls.m_scale, 0.0f);
    EXPECT_FLOAT_EQ(lowWalls.m_layer[2].fvalue, 13.3f);
    EXPECT_EQ(lowWalls.m_layer[1].alpha, 50);
    EXPECT_EQ(lowWalls.m_layer[0].viewAngle, 1);

    // The size argument changes the scale in every row, but the radius only for size 3, which goes
    // from 15 to 24.
    const struct {
        int8_t size;
        float scale;
        float radius;
    } twins[] = {{0, 4.0f, 15.0f}, {1, 15.0f, 15.0f}, {2, 17.0f, 15.0f}, {3, 18.0f, 24.0f}};
    for (const auto& row : twins) {
        SCOPED_TRACE(static_cast<int>(row.size));
        CMorEffect& effect = Launch(881);
        effect.TwinRing("effect\\cir0002.bmp", row.size);
        const CEffectPrim& twin = *Prims(effect)[0];
        EXPECT_EQ(twin.m_primId, 28);
        EXPECT_EQ(twin.m_renderFlags, 13);
        EXPECT_FLOAT_EQ(twin.m_scale, row.scale);
        EXPECT_EQ(BeamLayersOn(twin), (std::vector<uint8_t>{1, 1, 0, 0}));
        EXPECT_FLOAT_EQ(twin.m_layer[1].fvalue, row.radius);
        // The two rings get words 0 and 180, so they differ by a half turn's worth of degrees
        // whatever the size argument is.
        EXPECT_EQ(twin.m_layer[0].word, 0);
        EXPECT_EQ(twin.m_layer[1].word, 180);
        EXPECT_EQ(twin.m_layer[1].alpha, 200);
        EXPECT_FLOAT_EQ(twin.m_layer[0].values[0], -1.0f);
    }

    // Kind 1 alone changes alpha and starting radius; kinds 2 and 3 differ from kind 0 in scale
    // alone.
    const struct {
        int8_t kind;
        float scale;
        int16_t alpha;
        float radius0;
    } quads[] = {{0, 4.0f, 50, 2.0f}, {1, 4.0f, 70, 11.0f}, {2, 7.0f, 50, 2.0f}, {3, 6.0f, 50, 2.0f}};
    for (const auto& row : quads) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        CMorEffect& effect = Launch(231);
        effect.QuadRing("effect\\ring_blue.tga", row.kind);
        const CEffectPrim& quad = *Prims(effect)[0];
        EXPECT_EQ(quad.m_primId, 41);
        EXPECT_FLOAT_EQ(quad.m_scale, row.scale);
        for (size_t i = 0; i < 4; ++i) {
            // Layers are spaced evenly in time, angle and radius. For kind 1 the radii are 11,
            // 11.5, 12 and 12.5, while frames run 0, 30, 60, 90 and angles 0, 90, 180, 270.
            EXPECT_EQ(quad.m_layer[i].frame, static_cast<int32_t>(30 * i));
            EXPECT_EQ(quad.m_layer[i].angle, static_cast<int16_t>(90 * i));
            EXPECT_EQ(quad.m_layer[i].alpha, row.alpha);
            EXPECT_FLOAT_EQ(quad.m_layer[i].fvalue, row.radius0 + 0.5f * static_cast<float>(i));
            EXPECT_EQ(quad.m_layer[i].word, 89);
            EXPECT_FLOAT_EQ(quad.m_layer[i].size, 120.0f);
        }
    }
}

// The target's id travels as a float in m_param.y and has to match an actor or the player exactly.
// The player stands at x = 3 and the other actor at x = 30, so the end point of the beam reveals
// which of them was picked.
TEST_F(BeamRingLayerRoutinesTest, LinkBeamsFindTheirTargetByExactId) {
    PlacePlayer(3.0f, -1.0f, 4.0f);
    auto* other = new CGameActor();
    other->m_id = 777;
    other->m_pos = C3dVector{30.0f, 0.0f, 40.0f};
    m_world.AddActor(other);

    struct LinkCase {
        const char* name;
        float id;
        bool linked;
        float targetX;
    };
    const LinkCase cases[] = {
        {"player", static_cast<float>(kPlayerAid), true, 3.0f},
        {"actor", 777.0f, true, 30.0f},
        {"missing", 778.0f, false, 0.0f},
        {"zero", 0.0f, false, 0.0f},
        {"negative", -777.0f, false, 0.0f},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMorEffect& effect = Launch(384);
        effect.m_param.y = c.id;
        effect.TargetLinkCenter();
        // The second call runs on frame 1 and must add no prim; the size of 1 asserted below
        // covers both calls.
        effect.m_stateCnt = 1;
        effect.TargetLinkCenter();
        ASSERT_EQ(Prims(effect).size(), 1u);
        const CEffectPrim& beam = *Prims(effect)[0];
        EXPECT_EQ(beam.m_primId, 38);
        // Just the first layer is ever used, and its state doubles as the link flag. An unmatched
        // id still launches the beam prim, but with that layer off.
        EXPECT_EQ(BeamLayersOn(beam),
                  (std::vector<uint8_t>{static_cast<uint8_t>(c.linked ? 1 : 0), 0, 0, 0}));
        const PrimLayer& layer = beam.m_layer[0];
        // The id is stored as given, even when it is zero, negative or unknown. Point 1 holds the
        // player's end of the beam; point 3 holds the target's end and stays at 0 when nothing
        // matched.
        EXPECT_FLOAT_EQ(layer.values[0], c.id);
        EXPECT_FLOAT_EQ(layer.point[1].x, 3.0f);
        EXPECT_FLOAT_EQ(layer.point[3].x, c.targetX);
        EXPECT_FLOAT_EQ(layer.size, 0.2f);
        EXPECT_FLOAT_EQ(layer.values[4], 2.0f);
    }

    // An own id past 2^24 is not the float's value: the beam must not pick the player.
    GetClientState().m_aid = 16777217;
    CMorEffect& near = Launch(395);
    // A float has 24 significant bits, so 16777217 rounds to 16777216 here. Converting the
    // player's own id to float before comparing would round it the same way and link by mistake;
    // comparing as integers keeps 16777216 and 16777217 apart.
    near.m_param.y = static_cast<float>(16777217);
    near.TargetLinkWide();
    const PrimLayer& layer = Prims(near)[0]->m_layer[0];
    EXPECT_EQ(layer.targetAid, 16777216u);
    EXPECT_EQ(layer.state, 0);
    EXPECT_FLOAT_EQ(layer.size, 0.7f);
    EXPECT_FLOAT_EQ(layer.values[4], 3.0f);

    const struct {
        int8_t variant;
        float slot4;
    } clouds[] = {{0, 0.0f}, {2, 4.0f}};
    for (const auto& row : clouds) {
        CMorEffect& cloud = Launch(232);
        // Aims at the other actor, so the player id changed above has no bearing on these rows.
        cloud.m_param.y = 777.0f;
        cloud.TargetLinkCloud(row.variant);
        const CEffectPrim& beam = *Prims(cloud)[0];
        EXPECT_EQ(TextureNameAt(beam, 0), "effect\\cloud11.tga");
        EXPECT_EQ(beam.m_layer[0].alpha, 45);
        EXPECT_FLOAT_EQ(beam.m_layer[0].size, 0.4f);
        EXPECT_FLOAT_EQ(beam.m_layer[0].values[4], row.slot4);
        EXPECT_EQ(beam.m_layer[0].targetAid, 777u);
    }
}

// Ten launches from frame 27 to frame 54, three frames apart: (54 - 27) / 3 + 1 = 10. The duration
// of 100 lies beyond the frames stepped, so it does not cut the series short.
TEST_F(BeamRingLayerRoutinesTest, MagnumBreakLaunchesTenRingsEveryThirdFrame) {
    CMorEffect& effect = Launch(339);
    effect.m_duration = 100;
    effect.m_workValue = 5;
    EXPECT_EQ(LaunchFrames(effect, 0, 70, [&effect] { effect.MagnumRings("effect\\ring_yellow.tga"); }),
              (std::vector<int32_t>{27, 30, 33, 36, 39, 42, 45, 48, 51, 54}));
    // Prims are listed in launch order, so the first one is the ring of frame 27 and its sizes are
    // those of that step, not of the last.
    const CEffectPrim& first = *Prims(effect)[0];
    EXPECT_EQ(first.m_primId, 73);
    EXPECT_FLOAT_EQ(first.m_scale, 5.0f);
    EXPECT_EQ(BeamLayersOn(first), (std::vector<uint8_t>{1, 1, 0, 0}));
    // Frame 27: k = 2.
    EXPECT_FLOAT_EQ(first.m_layer[0].size, 18.6f);
    EXPECT_EQ(first.m_layer[0].angle, 12);
    EXPECT_EQ(first.m_layer[1].angle, 21);
    EXPECT_FLOAT_EQ(first.m_layer[0].fvalue, 5.4f);
    EXPECT_EQ(first.m_layer[0].word, 66);
    EXPECT_EQ(first.m_layer[1].word, 58);
    EXPECT_EQ(first.m_layer[0].viewAngle, 0);
    EXPECT_EQ(first.m_layer[1].viewAngle, 1);
    EXPECT_EQ(first.m_layer[1].spin, 360);
}

// Both routines recolour the player and drop blur copies, the slow one every 20 frames and the
// fast one every 10. The copy counts are cumulative over the test.
TEST_F(BeamRingLayerRoutinesTest, AfterimagesTintTheOwnerAndLeaveCopiesOnTheirCadence) {
    CMorEffect& slow = Launch(617);
    for (int32_t frame = 0; frame <= 40; ++frame) {
        slow.m_stateCnt = frame;
        slow.AfterimageSlow();
    }
    EXPECT_EQ(BlurCopies(), 3u);  // frames 0, 20 and 40
    const CPlayer& player = *m_world.GetPlayer();
    EXPECT_EQ(player.GetRed(), 155);
    EXPECT_EQ(player.GetBlue(), 255);
    // m_pos.x carries the same 155 as the owner's red.
    EXPECT_FLOAT_EQ(slow.m_pos.x, 155.0f);

    CMorEffect& fast = Launch(752);
    // Starts at 1, since frame 0 is also a multiple of ten and would add a copy. Four new copies
    // on top of the three slow ones make 7.
    for (int32_t frame = 1; frame <= 40; ++frame) {
        fast.m_stateCnt = frame;
        fast.AfterimageFast();
    }
    EXPECT_EQ(BlurCopies(), 7u);  // and frames 10, 20, 30 and 40
    EXPECT_EQ(player.GetRed(), 225);
    // Frame 9998 wraps the counter to 0. It is not a multiple of ten itself, so the eighth copy
    // belongs to the restarted frame 0.
    fast.m_stateCnt = 9998;
    fast.AfterimageFast();
    EXPECT_EQ(fast.m_stateCnt, 0);
    EXPECT_EQ(BlurCopies(), 8u);
}

TEST_F(BeamRingLayerRoutinesTest, MagicCircleDiscsTakeTheirKindAndRadius) {
    const struct {
        int8_t kind;
        // The float radius passed as raw bits, because m_auxValue holds integers. Kinds 4 and 14
        // read it: 55.0 is taken as it is, while 0 and -3.0 are not positive and fall back to 40.
        // Kind 5 ignores the 55.0 and keeps 30.
        uint32_t param0;
        float scale;
        float radius;
        int16_t angle;
        int16_t alpha;
        float sink;
    } rows[] = {
        {0, 0, 110.0f, 30.0f, 0, 200, -0.5f},
        {1, 0, 110.0f, 30.0f, 358, 50, -0.4f},
        {2, 0, 110.0f, 40.0f, 0, 200, -0.5f},
        {3, 0, 110.0f, 40.0f, 358, 50, -0.4f},
        {4, std::bit_cast<uint32_t>(55.0f), 111.0f, 55.0f, 0, 250, -0.5f},
        {14, 0, 111.0f, 40.0f, 0, 250, -0.5f},
        {14, std::bit_cast<uint32_t>(-3.0f), 111.0f, 40.0f, 0, 250, -0.5f},
        {5, std::bit_cast<uint32_t>(55.0f), 112.0f, 30.0f, 0, 250, -0.5f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        CMorEffect& effect = Launch(687);
        // The conversion must keep the bit pattern. The bits of -3.0f are 0xC0400000, above the
        // int32_t maximum, and wrap to a negative integer with the same bits.
        effect.m_auxValue[0] = static_cast<int32_t>(row.param0);
        effect.MagicCircleDisc("effect\\마법진1-1.bmp", row.kind);
        ASSERT_EQ(Prims(effect).size(), 1u);
        const CEffectPrim& disc = *Prims(effect)[0];
        EXPECT_EQ(disc.m_primId, 26);
        EXPECT_FLOAT_EQ(disc.m_scale, row.scale);
        EXPECT_EQ(BeamLayersOn(disc), (std::vector<uint8_t>{1, 0, 0, 0}));
        EXPECT_FLOAT_EQ(disc.m_layer[0].fvalue, row.radius);
        EXPECT_EQ(disc.m_layer[0].angle, row.angle);
        EXPECT_EQ(disc.m_layer[0].alpha, row.alpha);
        EXPECT_FLOAT_EQ(disc.m_layer[0].values[0], row.sink);
        EXPECT_FLOAT_EQ(disc.m_layer[0].values[4], static_cast<float>(row.kind));
    }
}

// Uses OnProcess so that the mapping from effect id to routines is covered too. The totals are
// taken after two calls, and a launch repeated on the second frame would raise them.
TEST_F(BeamRingLayerRoutinesTest, SparkColumnsAndBlueSparksComeThroughTheDispatch) {
    // 651: two discs and ten spark columns, 2 x step above the owner.
    CMorEffect& columns = Launch(651);
    columns.m_duration = 20;
    EXPECT_TRUE(columns.OnProcess());
    EXPECT_TRUE(columns.OnProcess());
    std::vector<float> heights;
    size_t discs = 0;
    for (const CEffectPrim* prim : Prims(columns)) {
        if (prim->m_primId == 26) ++discs;
        if (prim->m_primId != 27) continue;
        // Heights are collected in launch order, so the comparison below checks the sequence as
        // well. Negative y is up, which puts the last column 40 above the owner.
        heights.push_back(prim->m_layer[0].point[2].y);
        EXPECT_FLOAT_EQ(prim->m_layer[3].point[1].y, prim->m_layer[0].point[2].y);
        EXPECT_EQ(prim->m_layer[1].bytes[0], 1);
        EXPECT_EQ(prim->m_layer[1].bytes[1], 0);
        EXPECT_FLOAT_EQ(prim->m_layer[2].size, 0.15f);
    }
    EXPECT_EQ(discs, 2u);
    EXPECT_EQ(heights, (std::vector<float>{-4, -8, -12, -16, -20, -24, -28, -32, -36, -40}));

    // 381: eighty sparks beside the billboard, each with an empty second texture slot.
    CMorEffect& sparks = Launch(381);
    sparks.m_duration = 20;
    EXPECT_TRUE(sparks.OnProcess());
    EXPECT_TRUE(sparks.OnProcess());
    size_t count = 0;
    for (const CEffectPrim* prim : Prims(sparks)) {
        if (prim->m_primId != 81) continue;
        ++count;
        EXPECT_EQ(prim->m_numTexture, 2);
        EXPECT_EQ(TextureNameAt(*prim, 0), "effect\\white02.bmp");
        // The empty slot still counts in m_numTexture, so code walking the slots of this prim
        // meets a null at index 1.
        EXPECT_EQ(prim->TextureAt(1), nullptr);
    }
    EXPECT_EQ(count, 80u);

    // Spark colours follow the last draw of each layer.
    CMorEffect& one = Launch(348);
    // The first three draws land unchanged in word, angle and spin, in that order, so reordering
    // the draws in the routine breaks these checks. Layer 0 is read because it is filled from the
    // head of the script.
    ScriptRandom({10, 20, 30, 1, 0});
    one.BlueSparks("effect\\white02.bmp");
    const PrimLayer& layer = Prims(one)[0]->m_layer[0];
    EXPECT_EQ(layer.word, 10);
    EXPECT_EQ(layer.angle, 20);
    EXPECT_EQ(layer.spin, 30);
    EXPECT_FLOAT_EQ(layer.size, 2.0f);
    EXPECT_FLOAT_EQ(layer.values[0], 105.0f);
    EXPECT_FLOAT_EQ(layer.values[2], 255.0f);
    EXPECT_FLOAT_EQ(layer.values[3], 10.0f);
    EXPECT_EQ(layer.alpha, 40);
}

// Counts twenty petal launches and finds sounds on frames 12 to 15. The sound pass runs on the
// same effect afterwards, but the first prim is still the petal from the start of the first pass.
TEST_F(BeamRingLayerRoutinesTest, CherryPetalsComeTwentyFramesWithArrowSounds) {
    WriteEffectSprite("sakura01");
    HearWaves({"effect\\EF_FireArrow1.wav"});
    CMorEffect& effect = Launch(618);
    effect.m_duration = 100;
    EXPECT_EQ(LaunchFrames(effect, 0, 30, [&effect] { effect.FireArrowPetals(); }).size(), 20u);
    // rand() answers 0: the first of the three waves on each of the frames 12 to 15.
    EXPECT_EQ(SoundFrames(effect, 10, 16, [&effect] { effect.FireArrowPetals(); }),
              (std::vector<int32_t>{12, 13, 14, 15}));
    const CEffectPrim& petal = *Prims(effect)[0];
    EXPECT_EQ(petal.m_primId, 124);
    // The division has to be done in floating point: 22 / 70 is about 0.314, while integer
    // division would give a scale of 0.
    EXPECT_FLOAT_EQ(petal.m_scale, 22.0f / 70.0f);
    EXPECT_FLOAT_EQ(petal.m_alpha, 250.0f);
    EXPECT_FLOAT_EQ(petal.m_layer[0].size, 0.3f);
    // Angle 0: the petal starts 8 units along x.
    EXPECT_FLOAT_EQ(petal.m_layer[0].point[2].x, 8.0f);
    EXPECT_FLOAT_EQ(petal.m_layer[0].point[2].z, 0.0f);
    EXPECT_TRUE(HoldsEffectSprite(petal, "sakura01"));
}

}  // namespace
