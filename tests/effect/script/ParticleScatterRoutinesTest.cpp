/*
 * Checks the scatter routines of CMorEffect, which launch a primitive and fill its layers with
 * randomly drawn values. Some cases step the effect through its own dispatch to see which frames
 * launch; others use RunFrame to call one routine at a chosen frame and inspect the primitives it
 * returns. ScriptRandom fixes the draws, so a layer value can be traced back to the number it came
 * from. Where draws are counted, the total is taken as a difference around the call, which leaves
 * out draws made while launching the effect.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "SpriteScriptFixture.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// Effects launched on the player; the cases run through the effect's own
// frame step, single routines at the frame the test sets.
class ParticleScatterTest : public spritescripttest::SpriteScriptTest {
protected:
    static void SetAux(CMorEffect& effect, size_t index, float value) {
        // The aux slots are integers that carry the bits of a float, so a plain conversion would
        // store the wrong pattern: 1.0f has to arrive as 0x3F800000 and not as 1. AuxValueAsFloat
        // reads such a slot back.
        effect.m_auxValue[index] = std::bit_cast<int32_t>(value);
    }
};

// ---- Scattered rings ----

struct PscScatterCase {
    // The name only labels the trace. Kind, aimed and random are the inputs of a row, and the
    // fields after them are the expected results.
    const char* name;
    int32_t kind;
    bool aimed;
    int random;  // every draw returns it
    float scale;
    int16_t alpha;
    float layer1Height;
    int32_t frame;
    float speed;
};

TEST_F(ParticleScatterTest, ScatteredRingsTakeTheValuesOfTheirKind) {
    // The start frame shows how a kind uses its draw. With draw 7 most rows give 60 + 7 = 67, kind
    // 12 gives 50 + 7 = 57 and kind 10 gives 7. Kind 12 has a second row with draw 2, where frame
    // and speed follow to 52 and 2.
    const PscScatterCase cases[] = {
        {"kind 0", 0, false, 7, 4.0f, 150, 120.0f, 67, 5.0f},
        {"kind 2", 2, false, 7, 7.0f, 150, 120.0f, 67, 5.0f},
        {"kind 3", 3, false, 7, 6.0f, 150, 120.0f, 67, 5.0f},
        {"kind 10", 10, false, 7, 6.0f, 150, 120.0f, 7, 7.0f},
        {"kind 11", 11, false, 7, 5.0f, 50, 80.0f, 67, 6.7f},
        {"kind 12", 12, false, 7, 40.0f, 130, 60.0f, 57, 7.0f},
        {"kind 12 draws 2", 12, false, 2, 41.0f, 130, 60.0f, 52, 2.0f},
        {"kind 7 keeps the default scale", 7, false, 7, 1.0f, 150, 120.0f, 67, 5.0f},
        {"aimed kind 12 is another kind", 12, true, 7, 1.0f, 150, 120.0f, 67, 5.0f},
        {"aimed kind 10", 10, true, 7, 6.0f, 150, 120.0f, 7, 7.0f},
    };
    for (const PscScatterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRandom({c.random});
        CMorEffect& effect = LaunchFor(800, 100);
        // Set after the launch. The aimed variant copies x and z of this point into point[3],
        // while the plain one leaves them 0.
        effect.m_param = C3dVector{10.0f, -4.0f, 20.0f};
        const int32_t kind = c.kind;
        // The direct call bypasses the dispatch, so a single ring comes back instead of the
        // several that case 800 launches.
        const std::vector<CEffectPrim*> launched = RunFrame(effect, 0, [kind, &c](CMorEffect& e) {
            if (c.aimed) {
                e.LaunchAimedRingScatter("effect\\ring_red.tga", kind);
            } else {
                e.LaunchRingScatter("effect\\ring_red.tga", kind);
            }
        });
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_EQ(prim.m_primId, 137);
        EXPECT_EQ(prim.m_renderFlags, 5);
        EXPECT_EQ(prim.m_lifeTime, 100);
        EXPECT_FLOAT_EQ(prim.m_scale, c.scale);
        const PrimLayer& layer = prim.m_layer[1];
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.spin, 360);
        EXPECT_EQ(layer.angle, 90);
        EXPECT_EQ(layer.alpha, c.alpha);
        EXPECT_FLOAT_EQ(layer.size, c.layer1Height);
        EXPECT_EQ(layer.frame, c.frame);
        // The direction is the same draw as every other here.
        const int32_t direction = c.random % 360;
        // The ring moves by its speed along the drawn direction, so draw 7 with speed 5 gives (cos
        // 7 * 5, sin 7 * 5). Cosine belongs to x and sine to z.
        EXPECT_NEAR(layer.point[0].x, CosDeg(direction) * c.speed, 1e-4f);
        EXPECT_NEAR(layer.point[0].z, SinDeg(direction) * c.speed, 1e-4f);
        // Draw 7 gives 7 * 0.015 + 0.15 = 0.255, and draw 2 gives 0.18.
        EXPECT_FLOAT_EQ(layer.fvalue, static_cast<float>(c.random % 11) * 0.015f + 0.15f);
        EXPECT_EQ(layer.word, 90);
        EXPECT_FLOAT_EQ(layer.point[3].x, c.aimed ? 10.0f : 0.0f);
        EXPECT_FLOAT_EQ(layer.point[3].z, c.aimed ? 20.0f : 0.0f);
        // On frame 1 the same effect gets no further ring, so the routine can be called on each
        // frame without piling them up.
        EXPECT_TRUE(RunFrame(effect, 1, [](CMorEffect& e) {
                        e.LaunchRingScatter("effect\\ring_red.tga", 3);
                    }).empty());
    }
}

TEST_F(ParticleScatterTest, ScatterCasesLaunchTheirCallsOnFrameZero) {
    const std::pair<int32_t, size_t> cases[] = {{800, 3}, {899, 6}, {804, 7}, {970, 7}};
    for (const auto& [id, count] : cases) {
        SCOPED_TRACE(id);
        CMorEffect& effect = LaunchFor(id, 200);
        // PrimFrames lists the frame of each launch with the given primitive id. A vector of zeros
        // therefore checks two things at once: the number of launches on frame 0 and the absence
        // of more up to frame 5.
        EXPECT_EQ(PrimFrames(effect, 0, 5, 137), std::vector<int32_t>(count, 0));
    }
}

// ---- Sparks, shards, orbs ----

TEST_F(ParticleScatterTest, SphereSparksStartOnASphereOfRadiusSeventy) {
    // The first spark takes the three values in order: 37 becomes a negative start frame, 200 and
    // 75 are its two angles.
    ScriptRandom({37, 200, 75});
    CMorEffect& effect = LaunchFor(909, 100);
    const std::vector<CEffectPrim*> launched = Step(effect, 0);
    ASSERT_EQ(launched.size(), 40u);
    // Stops at the first foreign primitive, so the layer values below are read from the kind of
    // primitive they belong to.
    for (const CEffectPrim* prim : launched) ASSERT_EQ(prim->m_primId, 159);
    const PrimLayer& layer = launched[0]->m_layer[0];
    EXPECT_EQ(layer.frame, -37);
    EXPECT_EQ(layer.word, 200);
    EXPECT_EQ(layer.angle, 75);
    EXPECT_EQ(layer.bytes[2], 2);
    EXPECT_FLOAT_EQ(layer.values[1], 0.5f);
    const C3dVector& p = layer.point[0];
    // The centre of the sphere lies at y = -5, hence the + 5 before squaring.
    EXPECT_NEAR(std::sqrt(p.x * p.x + (p.y + 5.0f) * (p.y + 5.0f) + p.z * p.z), 70.0f, 1e-3f);
    // z depends on the first angle alone: sin 200 * 70 is about -23.94. The second angle turns the
    // rest between x and y.
    EXPECT_NEAR(p.z, SinDeg(200) * 70.0f, 1e-4f);
    EXPECT_TRUE(Step(effect, 1).empty());
}

TEST_F(ParticleScatterTest, LaunchScheduleOfTheParticleCases) {
    struct ScheduleCase {
        // first and last bound the frames that are run, both included; primId filters the
        // launches, so other primitives of the same effect do not disturb the list.
        int32_t effectId;
        int32_t first;
        int32_t last;
        int32_t primId;
        std::vector<int32_t> frames;
    };
    // The ranges run past the last expected launch. Case 331 goes on to 40, where a seventh orb
    // would have come at 24, and case 726 goes on to 110, past 104. Case 944 starts at 985 to
    // catch 990 and to show that 1000 and 1010 launch nothing.
    const ScheduleCase cases[] = {
        // Shards every tenth frame below 1000.
        {857, 0, 25, 157, {0, 10, 20}},
        {944, 985, 1010, 157, {990}},
        // Rising orbs at most six times, snow thirteen times.
        {331, 0, 40, 59, {0, 4, 8, 12, 16, 20}},
        {785, 0, 40, 59, {0, 4, 8, 12, 16, 20}},
        {726, 0, 110, 59, {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96}},
        // Notes on frames 0, 10 and 20, two textures each.
        {854, 0, 40, 155, {0, 0, 10, 10, 20, 20}},
        {1584, 0, 40, 155, {0, 0, 0, 10, 10, 10, 20, 20, 20}},
        // Cloud strikes on frames 0 and 1.
        {892, 0, 30, 69, {0, 1}},
        {1030, 0, 30, 69, {0, 1}},
        // The light pillar once, two for 931.
        {849, 0, 10, 151, {0}},
        {931, 0, 10, 151, {0, 0}},
        // Forty ice shards on frame 0.
        {846, 0, 3, 150, std::vector<int32_t>(40, 0)},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        // The duration of 2000 lies well beyond frame 1010, the highest one stepped here.
        CMorEffect& effect = LaunchFor(c.effectId, 2000);
        EXPECT_EQ(PrimFrames(effect, c.first, c.last, c.primId), c.frames);
    }
}

TEST_F(ParticleScatterTest, ShardRainFillsFourFallingShards) {
    ScriptRandom({17});
    CMorEffect& effect = LaunchFor(944, 100);
    // The scripted source is already active during the launch, so the count is taken here and
    // subtracted later.
    const size_t before = RandomDraws();
    const std::vector<CEffectPrim*> launched =
        RunFrame(effect, 0, [](CMorEffect& e) { e.LaunchShardRain("effect\\stone_part.bmp", 0); });
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_FLOAT_EQ(launched[0]->m_scale, 0.0f);
    // Each draw is 17, so the layers are expected to be identical and one set of values serves
    // them all.
    for (const PrimLayer& layer : launched[0]->m_layer) {
        EXPECT_EQ(layer.state, 1);
        EXPECT_FLOAT_EQ(layer.size, 2.67f);
        EXPECT_FLOAT_EQ(layer.fvalue, 8.7f);
        EXPECT_EQ(layer.spin, 17);
        EXPECT_FLOAT_EQ(layer.values[0], 17.0f);
        EXPECT_FLOAT_EQ(layer.point[0].y, -63.0f);
        EXPECT_EQ(layer.bytes[0], 2);
    }
    // Six draws for each of the four shards.
    EXPECT_EQ(RandomDraws() - before, 24u);
}

TEST_F(ParticleScatterTest, RisingOrbsByKind) {
    ScriptRandom({13});
    PlacePlayer(100.0f, -10.0f, 200.0f);
    // first is the expected first texture, look the value expected in bytes[2], and on the layers
    // that are switched on.
    struct OrbCase {
        int32_t kind;
        const char* first;
        uint8_t look;
        std::array<uint8_t, 4> on;
        float radius;  // layer 0
        float offset;  // 13 % 19 - 9 or 13 % 7 - 3
    };
    // Kind 2 is the odd one: it keeps the texture it is given, uses two of the four layers, and
    // spreads wider. Draw 13 gives 13 % 19 - 9 = 4 for it and 13 % 7 - 3 = 3 for the others.
    const OrbCase cases[] = {
        {0, "effect\\pok1.tga", 11, {1, 1, 1, 1}, 1.8f, 3.0f},
        {1, "effect\\pok1.tga", 1, {1, 1, 1, 1}, 1.8f, 3.0f},
        {2, "유저인터페이스\\item\\스패너.bmp", 11, {1, 1, 0, 0}, 2.2f, 4.0f},
        {3, "effect\\pok1.tga", 18, {1, 1, 1, 1}, 1.8f, 3.0f},
    };
    for (const OrbCase& c : cases) {
        SCOPED_TRACE(c.kind);
        CMorEffect& effect = LaunchFor(785, 100);
        const int32_t kind = c.kind;
        // Frame 4 is one of the launch frames, which come every four frames. The other kinds are
        // handed white02.bmp on purpose, since the expected texture is pok1.tga and the argument
        // must not show through.
        const std::vector<CEffectPrim*> launched = RunFrame(effect, 4, [kind, &c](CMorEffect& e) {
            e.LaunchRisingOrbs(c.kind == 2 ? c.first : "effect\\white02.bmp", kind);
        });
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_EQ(TextureNames(prim), (std::vector<std::string>{c.first, "effect\\pok3.tga"}));
        EXPECT_FLOAT_EQ(prim.m_pos.x, 100.0f);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(prim.m_layer[k].state, c.on[k]) << k;
        // Only the first layer is compared in detail, because it is on for each of the kinds.
        const PrimLayer& layer = prim.m_layer[0];
        EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
        EXPECT_FLOAT_EQ(layer.point[0].x, 100.0f + c.offset);
        EXPECT_FLOAT_EQ(layer.point[0].z, 200.0f + c.offset);
        EXPECT_FLOAT_EQ(layer.point[0].y, -16.0f);
        EXPECT_FLOAT_EQ(layer.values[2], 0.33f);
        EXPECT_EQ(layer.bytes[1], 1);
        EXPECT_EQ(layer.bytes[2], c.look);
    }
}

TEST_F(ParticleScatterTest, RisingOrbsPlayTheirKindsSoundAtFrameZero) {
    // A name outside ASCII goes through the client folder's own name mapping.
    testkit::WriteDiskFile(m_files.HostPath("data\\wav\\effect\\흡기.wav"),
                           testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
    HearWaves({"_heal_effect.wav"});
    // Kinds 0 and 1 sound once, kinds 2 and 3 stay silent. The second number is how many entries
    // are expected.
    for (const auto& [kind, count] : {std::pair<int32_t, size_t>{0, 1}, {1, 1}, {2, 0}, {3, 0}}) {
        SCOPED_TRACE(kind);
        CMorEffect& effect = LaunchFor(331, 100);
        const int32_t k = kind;
        // Frames 0 to 8 include the launches at 4 and 8, so a single entry of 0 shows that the
        // sound goes with the first launch and not with each orb.
        EXPECT_EQ(SoundFrames(effect, 0, 8, [&effect, k] { effect.LaunchRisingOrbs("effect\\white02.bmp", k); }),
                  std::vector<int32_t>(count, 0));
    }
}

TEST_F(ParticleScatterTest, SnowOrbsSpreadWithinFortyUnits) {
    // Radius 0.1 steps, distance, direction, drop, rise.
    ScriptRandom({3, 40, 90, 5, 7});
    CMorEffect& effect = LaunchFor(726, 200);
    const std::vector<CEffectPrim*> launched =
        RunFrame(effect, 8, [](CMorEffect& e) { e.LaunchSnowOrbs("", 1); });
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(TextureNames(*launched[0]),
              (std::vector<std::string>{"effect\\E9_snow03.tga", "effect\\E9_snow02.tga"}));
    const PrimLayer& layer = launched[0]->m_layer[0];
    // Draw 3 adds three steps of 0.1 to a base of 1.5.
    EXPECT_FLOAT_EQ(layer.fvalue, 1.8f);
    // Distance 40 in direction 90 puts the orb entirely on z. The cosine of 90 degrees is not
    // exactly 0 in float, which is why these two checks use a tolerance.
    EXPECT_NEAR(layer.point[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(layer.point[0].z, 40.0f, 1e-4f);
    EXPECT_FLOAT_EQ(layer.point[0].y, -11.0f);
    EXPECT_FLOAT_EQ(layer.values[2], 0.17f);
    EXPECT_EQ(layer.bytes[2], 1);
}

// ---- Pillar, notes, clouds ----

TEST_F(ParticleScatterTest, LightPillarReachesTheTargetHeight) {
    ScriptRandom({400});
    CMorEffect& effect = LaunchFor(849, 100);
    // The y of the target is what matters here; it is expected unchanged in values[10]. Negative y
    // points up.
    effect.m_param = C3dVector{0.0f, -120.0f, 0.0f};
    const std::vector<CEffectPrim*> launched = Step(effect, 0);
    ASSERT_EQ(launched.size(), 1u);
    const PrimLayer& layer = launched[0]->m_layer[0];
    EXPECT_FLOAT_EQ(layer.values[10], -120.0f);
    EXPECT_FLOAT_EQ(layer.values[3], 40.0f);
    EXPECT_FLOAT_EQ(layer.fvalue, 2.5f);
    EXPECT_FLOAT_EQ(layer.point[1].x, 5.0f);
    EXPECT_FLOAT_EQ(layer.point[2].x, -30.0f);
    EXPECT_FLOAT_EQ(layer.point[2].y, -40.0f);
    EXPECT_EQ(layer.bytes[0], 0);
    // The pillar uses the first layer and leaves the second switched off.
    EXPECT_EQ(launched[0]->m_layer[1].state, 0);
}

TEST_F(ParticleScatterTest, NoteSwingsAreBroughtIntoAFullTurn) {
    ScriptRandom({0});
    CMorEffect& effect = LaunchFor(854, 100);
    // Places the target 100 units away at a heading of 10 degrees, small enough that subtracting
    // 45 falls below zero.
    effect.m_param = C3dVector{CosDeg(10) * 100.0f, 0.0f, SinDeg(10) * 100.0f};
    const std::vector<CEffectPrim*> launched =
        RunFrame(effect, 0, [](CMorEffect& e) { e.LaunchNoteFlight("effect\\melody_a.bmp", 1); });
    ASSERT_EQ(launched.size(), 1u);
    const PrimLayer& layer = launched[0]->m_layer[0];
    // The heading is stored in whole degrees and may land next to 10 after the round trip through
    // float coordinates. The test takes the stored value, bounds it, and derives the other angles
    // from it.
    const int32_t a = layer.word;
    ASSERT_GE(a, 9);
    ASSERT_LE(a, 11);
    // a - 45 + 0 is below 0: a turn is added (325 for a heading of 10).
    EXPECT_FLOAT_EQ(layer.values[1], static_cast<float>(a - 45 + 360));
    EXPECT_FLOAT_EQ(layer.values[7], static_cast<float>(a - 45 + 360));
    // The heading itself is already within a full turn and is stored without a correction.
    EXPECT_FLOAT_EQ(layer.values[0], static_cast<float>(a));
    EXPECT_FLOAT_EQ(layer.values[3], 180.0f);
    EXPECT_FLOAT_EQ(layer.point[0].y, -5.0f);
    EXPECT_FLOAT_EQ(layer.point[2].y, -5.0f);
    EXPECT_EQ(layer.bytes[0], 1);
}

TEST_F(ParticleScatterTest, CloudStrikesBackOffFromTheTarget) {
    // jitter, backOff, radius and kind are expected layer values; kind is a float because the
    // layer keeps it in its float array.
    struct CloudCase {
        int32_t effectId;
        float jitter;
        float backOff;
        float radius;
        float kind;
        size_t drawsPerLayer;
    };
    // Every draw is 50: frame -10, jitter 50 x step - base, back-off 7.5 or 100.
    const CloudCase cases[] = {{892, 0.0f, 7.5f, 30.0f, 4.0f, 6}, {1030, 0.0f, 100.0f, 125.0f, 5.0f, 5}};
    for (const CloudCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        ScriptRandom({50});
        CMorEffect& effect = LaunchFor(c.effectId, 100);
        // The target straight ahead along x: the clouds back off along -x.
        effect.m_param = C3dVector{200.0f, -3.0f, 0.0f};
        const size_t before = RandomDraws();
        const std::vector<CEffectPrim*> launched = Step(effect, 0);
        ASSERT_EQ(launched.size(), 1u);
        // Four layers are filled, which makes 24 draws for 892 and 20 for 1030.
        EXPECT_EQ(RandomDraws() - before, 4 * c.drawsPerLayer);
        const CEffectPrim& prim = *launched[0];
        // The target becomes the offset of the primitive, and the layer points below are relative
        // to it.
        EXPECT_FLOAT_EQ(prim.m_offset.x, 200.0f);
        EXPECT_FLOAT_EQ(prim.m_offset.y, -3.0f);
        const PrimLayer& layer = prim.m_layer[2];
        EXPECT_EQ(layer.frame, -10);
        EXPECT_EQ(layer.angle, 0);
        EXPECT_FLOAT_EQ(layer.values[1], c.backOff);
        // The heading is 0, so the back-off acts on x alone: 0 - 7.5 for 892 and 0 - 100 for 1030,
        // while z keeps just the jitter.
        EXPECT_NEAR(layer.point[0].x, c.jitter - c.backOff, 1e-4f);
        EXPECT_NEAR(layer.point[0].z, c.jitter, 1e-4f);
        EXPECT_FLOAT_EQ(layer.point[1].x, layer.point[0].x);
        EXPECT_FLOAT_EQ(layer.point[1].z, layer.point[0].z);
        EXPECT_FLOAT_EQ(layer.values[0], 10.0f);
        EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
        EXPECT_FLOAT_EQ(layer.values[4], c.kind);
        EXPECT_FLOAT_EQ(layer.size, 0.25f);
    }
}

TEST_F(ParticleScatterTest, CloudStrikesSoundTheirHitsAtTenAndTwenty) {
    HearWaves({"effect\\EF_hit2.wav", "effect\\EF_hit4.wav"});
    CMorEffect& effect = LaunchFor(892, 100);
    // The routine is called on each frame from 0 to 30, and the sounds come later than the
    // launches on frames 0 and 1. Both wave names are registered, so a hit counts whichever of
    // them plays.
    EXPECT_EQ(SoundFrames(effect, 0, 30, [&effect] { effect.LaunchCloudStrike(); }), (std::vector<int32_t>{10, 20}));
}

// ---- Ice shards ----

TEST_F(ParticleScatterTest, IceShardsTakeTheirSizeTurnAndLookFromTheMessageValues) {
    // param0 to param2 are written as float bits into the aux slots. raisedParam0 is what slot 0
    // must hold afterwards, because the routine writes its lower limit of 10 back.
    struct ShardCase {
        const char* name;
        float param0;
        float param1;
        float param2;
        float raisedParam0;
        int16_t tilt;
        int16_t turn;
        std::array<uint8_t, 3> look;
    };
    // The third value packs the look as pairs of decimal digits: 1234567 splits into 23, 45 and
    // 67. A negative value counts as 0, and 1.0e12 is held at 4294967295, whose last pairs are 96,
    // 72 and 95. The turn is brought into 0 to 359, so 400 becomes 40 and -30 becomes 330.
    const ShardCase cases[] = {
        {"small size raised to 10", 4.0f, 30.0f, 1234567.0f, 10.0f, 10, 30, {23, 45, 67}},
        {"size 25", 25.0f, 400.0f, 99.0f, 25.0f, 25, 40, {0, 0, 99}},
        {"a negative turn stays in the tables", 10.0f, -30.0f, -5.0f, 10.0f, 10, 330, {0, 0, 0}},
        {"a look past 32 bits takes the largest", 10.0f, 0.0f, 1.0e12f, 10.0f, 10, 0, {96, 72, 95}},
    };
    for (const ShardCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRandom({5});
        CMorEffect& effect = LaunchFor(846, 100);
        SetAux(effect, 0, c.param0);
        SetAux(effect, 1, c.param1);
        SetAux(effect, 2, c.param2);
        const std::vector<CEffectPrim*> launched =
            RunFrame(effect, 0, [](CMorEffect& e) { e.LaunchIceShards(0, 0); });
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_FLOAT_EQ(effect.AuxValueAsFloat(0), c.raisedParam0);
        const CEffectPrim& prim = *launched[0];
        // The first draw is 5 and not 0, so the shard is ice and not a water drop.
        EXPECT_EQ(TextureNames(prim), std::vector<std::string>{"effect\\freeze_a_small.bmp"});
        EXPECT_FLOAT_EQ(prim.m_scale, 4.0f);
        for (const PrimLayer& layer : prim.m_layer) {
            EXPECT_EQ(layer.word, c.tilt);
            EXPECT_EQ(layer.spin, c.turn);
            EXPECT_EQ(layer.bytes[10], c.look[0]);
            EXPECT_EQ(layer.bytes[11], c.look[1]);
            EXPECT_EQ(layer.bytes[12], c.look[2]);
            EXPECT_EQ(layer.bytes[0], 2);
            // Integer division on purpose: size 25 gives a factor of 2 and not 2.5, so fvalue is 9
            // and the height 10.
            const float f = static_cast<float>(c.tilt / 10);
            EXPECT_FLOAT_EQ(layer.fvalue, f * 4.5f);
            // Every draw is 5: the offset (5 - 22, 5, 5 - 5) scaled by f and turned.
            const float x = -17.0f * f;
            // The z offset before the turn is 5 - 5 = 0, so the rotated point depends on x alone,
            // through the cosine for x and the sine for z.
            EXPECT_NEAR(layer.point[0].x, CosDeg(c.turn) * x, 1e-3f);
            EXPECT_NEAR(layer.point[0].z, SinDeg(c.turn) * x, 1e-3f);
            EXPECT_FLOAT_EQ(layer.point[0].y, 5.0f * f);
            EXPECT_FLOAT_EQ(layer.values[15], 5.0f);
        }
    }
}

TEST_F(ParticleScatterTest, OneIceShardInTenIsAWaterDrop) {
    // The leading 0 selects the water drop. The list then goes on with 3, 20, 7 and starts again
    // at 0, which explains the order of the angles checked below.
    ScriptRandom({0, 3, 20, 7});
    CMorEffect& effect = LaunchFor(846, 100);
    SetAux(effect, 0, 20.0f);
    const size_t before = RandomDraws();
    const std::vector<CEffectPrim*> launched =
        RunFrame(effect, 0, [](CMorEffect& e) { e.LaunchIceShards(0, 0); });
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(TextureNames(*launched[0]), std::vector<std::string>{"effect\\waterp1.tga"});
    // Size 20 gives the factor 2, and a water drop uses 7 per unit where an ice shard uses 4.5.
    EXPECT_FLOAT_EQ(launched[0]->m_layer[0].fvalue, 14.0f);
    // The first point draws its height, then four angles, then x and z.
    const PrimLayer& layer = launched[0]->m_layer[0];
    // The height takes draw 3 and is scaled by the factor 2; the four angles after it are stored
    // unscaled.
    EXPECT_FLOAT_EQ(layer.point[2].y, 3.0f * 2.0f);
    EXPECT_FLOAT_EQ(layer.values[0], 20.0f);
    EXPECT_FLOAT_EQ(layer.values[1], 7.0f);
    EXPECT_FLOAT_EQ(layer.values[2], 0.0f);
    EXPECT_FLOAT_EQ(layer.values[3], 3.0f);
    // One draw chooses the look for the whole primitive. Each of the four layers then takes 28,
    // which is four times the seven draws of a point: height, four angles, x and z.
    EXPECT_EQ(RandomDraws() - before, 1u + 4u * 28u);
}

}  // namespace
