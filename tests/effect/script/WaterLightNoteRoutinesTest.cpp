/*
 * Checks the CMorEffect routines for waterfalls, light shafts, notes, flat signs, bubbles, sheets,
 * line fans and orbs. Most tests launch an effect by id, dispatch frame 0 and compare the ids,
 * textures and layer fields of the primitives in its list; others call a routine directly to
 * choose its arguments. Inputs reach the routines through the effect's duration, its target in
 * m_param, the message values in m_auxValue and the scripted draws of rand(). Some routines raise
 * the duration themselves, so it is read again after the run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// The names of a texture series: prefix, the number with two digits, suffix.
std::vector<std::string> WaterTestSeries(const std::string& prefix, const std::string& suffix, int32_t first,
                                         int32_t last, int32_t step = 1) {
    std::vector<std::string> names;
    // Both ends are included and numbers below 10 get a leading zero: 1 to 13 yields 01, 02 and so
    // on up to 13. A first above last gives an empty list.
    for (int32_t n = first; n <= last; n += step)
        names.push_back(prefix + (n < 10 ? "0" : "") + std::to_string(n) + suffix);
    return names;
}

// The message values are integers whose bits the routines read as a float, so a test has to store
// the bit pattern; a plain conversion would turn 300.7f into 300.
int32_t WaterTestFloatBits(float value) { return std::bit_cast<int32_t>(value); }

class WaterLightNoteRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // Removes the effect manager that the storm test creates, before the fixture takes down its
    // own services. The base call must stay, because it shuts down the sound manager.
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        SpriteScriptTest::TearDown();
    }
};

// Each waterfall effect launches one fall and forty (wide) or twenty
// (narrow) spray primitives on frame 0, with its texture set.
TEST_F(WaterLightNoteRoutinesTest, WaterfallEffectsLaunchOneFallAndTheirSpray) {
    const struct {
        int32_t effectId;
        uint8_t turned;
        // Selects both the number of sprays, 20 instead of 40, and the narrower width of the fall.
        bool narrow;
        // Digit in the texture names: set 3 gives waterfall31.tga, waterfall32.tga and
        // waterfall33.tga.
        const char* set;
    } rows[] = {{349, 0, false, "1"}, {350, 1, false, "1"}, {351, 0, true, "1"}, {352, 1, true, "1"},
                {353, 0, false, "3"}, {354, 1, false, "3"}, {355, 0, true, "3"}, {356, 1, true, "3"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = LaunchFor(row.effectId, 200);
        const std::vector<int32_t> ids = PrimIds(Dispatch(effect, 0)[0]);
        // Filled with the spray id 80; the first entry is then replaced, as the fall, 79, has to
        // come before its spray.
        std::vector<int32_t> expected(row.narrow ? 21 : 41, 80);
        expected[0] = 79;
        EXPECT_EQ(ids, expected);
        const CEffectPrim& fall = *effect.GetPrimList().front();
        const std::string base = std::string("effect\\waterfall") + row.set;
        EXPECT_EQ(TextureNames(fall),
                  (std::vector<std::string>{base + "1.tga", base + "2.tga", base + "3.tga"}));
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = fall.m_layer[k];
            EXPECT_EQ(layer.bytes[0], row.turned);
            // The width grows by 1 per layer, 36 to 39 or 18 to 21, so the sheets do not coincide.
            EXPECT_EQ(layer.fvalue, static_cast<float>(k) + (row.narrow ? 18.0f : 36.0f));
            // The layers get shorter towards the last: 80, 67, 54 and 41.
            EXPECT_EQ(layer.size, 80.0f - 13.0f * static_cast<float>(k));
            EXPECT_EQ(layer.point[0].z, static_cast<float>(k) - 1.0f);
            EXPECT_EQ(layer.values[19], 760.0f);
            EXPECT_EQ(layer.alpha, 80);
        }
        // Running frame 0 again launches the full set once more: the routine goes by the counter
        // alone and does not remember an earlier launch.
        EXPECT_EQ(PrimIds(Dispatch(effect, 0)[0]).size(), 41u - (row.narrow ? 20u : 0u));
        effect.m_stateCnt = 1;
        // On frame 1 the effect must go on without adding anything.
        const size_t before = effect.GetPrimList().size();
        EXPECT_TRUE(effect.OnProcess());
        EXPECT_EQ(effect.GetPrimList().size(), before);
    }
}

// The flow byte of the fall is the low byte of the first message-46 value read as a float.
TEST_F(WaterLightNoteRoutinesTest, TheWaterfallFlowComesFromTheFirstMessageValue) {
    CMorEffect& effect = LaunchFor(349, 200);
    effect.m_auxValue[0] = WaterTestFloatBits(300.7f);
    const std::vector<CEffectPrim*> prims =
        RunFrame(effect, 0, [](CMorEffect& e) { e.Waterfall("", 0, 0, 0); });
    ASSERT_EQ(prims.size(), 1u);
    // 300.7 is cut to 300, which does not fit a byte; 300 - 256 = 44 remains.
    EXPECT_EQ(prims[0]->m_layer[3].bytes[2], 300 % 256);
}

// One spray in ten is the large drop; x spreads over the width, y down the
// fall and z in depth; a turned fall swaps x and z.
TEST_F(WaterLightNoteRoutinesTest, SprayPointsSpreadAcrossTheFallAndTurnWithIt) {
    struct Row {
        // First draw, which picks the texture: 0 gives the large drop, 3 the small one.
        int32_t first;
        int32_t turned;
        int32_t narrow;
        const char* texture;
        float width;
        // Expected first point. With draws of 40 the wide fall gives x = 18 and depth 2; the
        // narrow one gives 6, and turning swaps the two into x = 2 and z = 6.
        C3dVector pointA;
    };
    // rand(): texture pick, then x, y, z and four angles per point (all 40 but the pick).
    const Row rows[] = {
        {0, 0, 0, "effect\\waterp1.tga", 7.0f, {18.0f, 10.0f, 2.0f}},
        {3, 0, 0, "effect\\freeze_a_small.bmp", 4.5f, {18.0f, 10.0f, 2.0f}},
        {3, 1, 1, "effect\\freeze_a_small.bmp", 4.5f, {2.0f, 10.0f, 6.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.texture);
        CMorEffect& effect = LaunchFor(352, 200);
        // The eight values repeat over all 113 draws, so the pick comes back inside later points.
        // That is harmless, as the point checked below is built from the 40s.
        ScriptRandom({row.first, 40, 40, 40, 40, 40, 40, 40});
        const std::vector<CEffectPrim*> prims =
            RunFrame(effect, 0, [&row](CMorEffect& e) { e.WaterSpray(row.turned, row.narrow); });
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& spray = *prims[0];
        EXPECT_EQ(spray.m_primId, 80);
        EXPECT_EQ(spray.m_renderFlags, 5u);
        EXPECT_EQ(spray.m_scale, 4.0f);
        EXPECT_EQ(TextureNames(spray), std::vector<std::string>{row.texture});
        const PrimLayer& layer = spray.m_layer[0];
        EXPECT_EQ(layer.fvalue, row.width);
        EXPECT_EQ(layer.point[2].x, row.pointA.x);
        EXPECT_EQ(layer.point[2].y, row.pointA.y);
        EXPECT_EQ(layer.point[2].z, row.pointA.z);
        EXPECT_EQ(layer.values[0], 40.0f);
        // The arguments are kept in the layer as well, next to the point they were used for.
        EXPECT_EQ(layer.bytes[11], row.turned);
        EXPECT_EQ(layer.bytes[12], row.narrow);
        EXPECT_EQ(layer.bytes[0], 2);
        // One pick and 4 layers x 4 points x 7 values.
        EXPECT_EQ(RandomDraws(), 1u + 4u * 4u * 7u);
    }
}

// A single shaft (kind 1) keeps layers 1 to 3 off and its first point at the
// centre; the routine starts again at the marker frame and then runs on.
TEST_F(WaterLightNoteRoutinesTest, LightShaftsRestartAndKindOneIsASingleShaft) {
    // A constant script, so it does not matter how many draws come before the ones checked.
    ScriptRandom({30});
    CMorEffect& single = LaunchFor(714, 200);
    EXPECT_EQ(PrimIds(Dispatch(single, 0)[0]), std::vector<int32_t>{130});
    const CEffectPrim& prim = *single.GetPrimList().front();
    EXPECT_EQ(prim.m_renderFlags, 5u);
    EXPECT_EQ(TextureNames(prim), std::vector<std::string>{"effect\\whitelight.tga"});
    EXPECT_EQ(prim.m_layer[0].state, 1);
    for (size_t k = 1; k < 4; ++k) EXPECT_EQ(prim.m_layer[k].state, 0);
    EXPECT_EQ(prim.m_layer[0].point[2].x, 0.0f);
    EXPECT_EQ(prim.m_layer[0].point[2].z, 0.0f);
    // The end point is the drawn 30 less 20, and can thus lie on either side of the centre.
    EXPECT_EQ(prim.m_layer[0].point[0].x, 30.0f - 20.0f);
    EXPECT_EQ(prim.m_layer[0].bytes[5], 8);

    // Kind 2 uses all four layers, and its first point is moved by the same 30 - 20 = 10 that kind
    // 1 leaves at 0.
    CMorEffect& wide = LaunchFor(946, 9999);
    std::vector<CEffectPrim*> prims = RunFrame(wide, 0, [](CMorEffect& e) { e.LightShafts(2); });
    ASSERT_EQ(prims.size(), 1u);
    for (const PrimLayer& layer : prims[0]->m_layer) {
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.point[2].x, 10.0f);
        EXPECT_EQ(layer.bytes[5], 10);
        EXPECT_EQ(layer.bytes[0], 2);
    }
    // The marker frame is one below the duration of 99999999 that the routine sets. There it
    // launches anew and puts the counter back to 0, so the effect does not run out.
    prims = RunFrame(wide, 99999998, [](CMorEffect& e) { e.LightShafts(2); });
    EXPECT_EQ(prims.size(), 1u);
    EXPECT_EQ(wide.m_stateCnt, 0);
    EXPECT_EQ(wide.m_duration, 99999999);
}

// Notes leave on frames 0, 10 and 20 whatever the duration; their angles
// are the heading to the target plus a random turn, brought into 0..360.
TEST_F(WaterLightNoteRoutinesTest, NotesStreamOnFramesZeroTenAndTwentyOnly) {
    // The duration of 500 leaves room for more rounds, which shows that the launches stop after
    // frame 20 by themselves.
    CMorEffect& effect = LaunchFor(969, 500);
    effect.m_param = C3dVector{0.0f, 0.0f, -50.0f};
    std::vector<int32_t> frames;
    for (int32_t frame = 0; frame <= 60; ++frame) {
        // Set by hand on each round, so the frame under test does not depend on how the counter
        // moves.
        effect.m_stateCnt = frame;
        const size_t before = effect.GetPrimList().size();
        EXPECT_TRUE(effect.OnProcess());
        if (effect.GetPrimList().size() != before) {
            // Four notes leave together on each launching frame.
            EXPECT_EQ(effect.GetPrimList().size() - before, 4u);
            frames.push_back(frame);
        }
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 10, 20}));

    // The large draw of 200 pushes the turned angle past 360 and so tests the reduction.
    ScriptRandom({200});
    CMorEffect& rev = LaunchFor(1594, 200);
    // A target along -x gives the heading 180.
    rev.m_param = C3dVector{-50.0f, 0.0f, 0.0f};
    const std::vector<CEffectPrim*> prims = RunFrame(
        rev, 0, [](CMorEffect& e) { e.NoteStream("effect\\new_reverberation\\rev_note_01.tga", 3); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_primId, 170);
    const PrimLayer& layer = prims[0]->m_layer[0];
    EXPECT_EQ(layer.word, 180);
    // 200 % 21 is 11, so the size is 0.411; in the same way 200 % 41 is 36 and the next field
    // becomes 4.6.
    EXPECT_FLOAT_EQ(layer.size, 200 % 21 * 0.001f + 0.4f);
    EXPECT_FLOAT_EQ(layer.fvalue, 200 % 41 * 0.1f + 1.0f);
    EXPECT_EQ(layer.values[0], 180.0f);
    // Heading 180 plus the turn of 200 is 380, brought back to 20. Slots 0 and 3 keep the plain
    // heading.
    EXPECT_EQ(layer.values[1], 380.0f - 360.0f);
    EXPECT_EQ(layer.values[7], 380.0f - 360.0f);
    EXPECT_EQ(layer.values[3], 180.0f);
    EXPECT_EQ(layer.point[2].y, -5.0f);
    EXPECT_EQ(layer.point[0].y, -5.0f);
    EXPECT_EQ(layer.bytes[0], 3);
}

// Flat signs: radius and sign kind by kind.
TEST_F(WaterLightNoteRoutinesTest, FlatSignsTakeTheirRadiusAndSignByKind) {
    const struct {
        int32_t effectId;
        const char* texture;
        float radius;
        // Expected in byte 4 of layer 0; the two counter textures share the value 5.
        uint8_t sign;
    } rows[] = {{758, "effect\\회전카운터1.tga", 13.0f, 5},
                {767, "effect\\회전카운터10.tga", 13.0f, 5},
                {859, "effect\\priest_spell.bmp", 21.0f, 6},
                {879, "effect\\kiss2.bmp", 21.0f, 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = LaunchFor(row.effectId, 200);
        EXPECT_EQ(PrimIds(Dispatch(effect, 0)[0]), std::vector<int32_t>{147});
        const CEffectPrim& prim = *effect.GetPrimList().front();
        EXPECT_EQ(TextureNames(prim), std::vector<std::string>{row.texture});
        EXPECT_EQ(prim.m_layer[0].state, 1);
        // A sign is a single flat picture, so the second layer stays off.
        EXPECT_EQ(prim.m_layer[1].state, 0);
        EXPECT_EQ(prim.m_layer[0].fvalue, row.radius);
        EXPECT_EQ(prim.m_layer[0].bytes[4], row.sign);
    }
}

// Bubble rings make the effect last at least 100 frames and take 27 bubble
// frames; their walls fade in from the step.
TEST_F(WaterLightNoteRoutinesTest, BubbleRingsLastAtLeastAHundredFrames) {
    const struct {
        int32_t effectId;
        // Duration given at launch: 40 lies below the minimum and is raised to 100, while 150 is
        // kept.
        int32_t duration;
        int32_t expected;
        int32_t primId;
        float radius;
    } rows[] = {{880, 40, 100, 158, 3.5f}, {880, 150, 150, 158, 3.5f}, {830, 40, 100, 144, 4.1f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = LaunchFor(row.effectId, row.duration);
        // Two rings of the same kind are launched, and the checks below look at the first.
        EXPECT_EQ(PrimIds(Dispatch(effect, 0)[0]), (std::vector<int32_t>{row.primId, row.primId}));
        EXPECT_EQ(effect.m_duration, row.expected);
        const CEffectPrim& prim = *effect.GetPrimList().front();
        // The primitive takes the raised duration, so the routine has to raise it before it
        // launches; otherwise the ring would get a life of 40.
        EXPECT_EQ(prim.m_lifeTime, row.expected);
        EXPECT_EQ(TextureNames(prim), WaterTestSeries("effect\\W_bubble", ".tga", 1, 27));
        EXPECT_EQ(prim.m_scale, 4.0f);
        // Each layer is fainter by 45 and lower by 1 than the one before it.
        const int16_t alphas[] = {180, 135, 90, 45};
        const float heights[] = {30.0f, 29.0f, 28.0f, 27.0f};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(prim.m_layer[k].alpha, alphas[k]);
            EXPECT_EQ(prim.m_layer[k].size, heights[k]);
            EXPECT_EQ(prim.m_layer[k].fvalue, row.radius);
            EXPECT_EQ(prim.m_layer[k].word, 80);
        }
    }
}

// Bubble columns last at least 120 frames: fire frames for kind 10, bubbles otherwise.
TEST_F(WaterLightNoteRoutinesTest, BubbleColumnsTakeFireOrBubbleFrames) {
    const struct {
        int32_t effectId;
        std::vector<std::string> textures;
        // Expected in viewAngle of each layer, which carries the kind here and not an angle.
        int16_t kind;
    } rows[] = {{903, WaterTestSeries("effect\\YBfire_", ".bmp", 1, 4), 10},
                {840, WaterTestSeries("effect\\W_bubble", ".tga", 1, 27), 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        // 60 frames are below the minimum for columns, so the duration becomes 120.
        CMorEffect& effect = LaunchFor(row.effectId, 60);
        EXPECT_EQ(PrimIds(Dispatch(effect, 0)[0]), std::vector<int32_t>{149});
        EXPECT_EQ(effect.m_duration, 120);
        const CEffectPrim& prim = *effect.GetPrimList().front();
        EXPECT_EQ(TextureNames(prim), row.textures);
        // From steep to flat, in drops of 12, 11 and 12.
        const int16_t tilts[] = {75, 63, 52, 40};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(prim.m_layer[k].word, tilts[k]);
            EXPECT_EQ(prim.m_layer[k].viewAngle, row.kind);
            EXPECT_FLOAT_EQ(prim.m_layer[k].fvalue, 4.3f);
        }
    }
    // Effect 831 adds the twin circle after its column.
    CMorEffect& twin = LaunchFor(831, 200);
    EXPECT_EQ(PrimIds(Dispatch(twin, 0)[0]), (std::vector<int32_t>{149, 161}));
}

TEST_F(WaterLightNoteRoutinesTest, TheBubbleColumnPlaysItsSpellSound) {
    // The script has to come before HearWaves, as the fixture asks.
    ScriptRandom({0});
    HearWaves({"effect\\EF_BeginSpell.wav"});
    CMorEffect& effect = LaunchFor(841, 200);
    // The routine runs on four frames in a row, and the wave may play on the first of them alone.
    EXPECT_EQ(SoundFrames(effect, 0, 3, [&effect] { effect.BubbleColumn(45, "", 4); }),
              std::vector<int32_t>{0});
}

// The music cylinder of effect 1286: four cylinders of radius 3, 3, 8, 8 with
// nine music frames, and the rain effect every 30 frames.
TEST_F(WaterLightNoteRoutinesTest, TheStormRaisesFourMusicCylinders) {
    // The storm launches another effect, its rain, so the effect manager has to exist before frame
    // 0 runs; TearDown destroys it.
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CMorEffect& effect = LaunchFor(1286, 50);
    EXPECT_EQ(PrimIds(Dispatch(effect, 0)[0]), (std::vector<int32_t>{173, 173, 173, 173}));
    EXPECT_EQ(effect.m_duration, 120);
    const std::vector<CEffectPrim*> prims(effect.GetPrimList().begin(), effect.GetPrimList().end());
    // Two inner and two outer cylinders, in the order of their launch.
    const float radii[] = {3.0f, 3.0f, 8.0f, 8.0f};
    for (size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(TextureNames(*prims[n]),
                  WaterTestSeries("effect\\new_severerainstorm\\new_severerainstorm_cylinder\\music_", ".tga",
                                  1, 9));
        // Layer 2 stands for the cylinder here; the other layers are not compared.
        EXPECT_EQ(prims[n]->m_layer[2].fvalue, radii[n]);
        EXPECT_EQ(prims[n]->m_layer[2].spin, 120);
        EXPECT_EQ(prims[n]->m_layer[2].angle, 180);
        EXPECT_EQ(prims[n]->m_layer[2].word, 65);
        EXPECT_EQ(prims[n]->m_layer[2].viewAngle, 3);
    }
}

// Sheets of kind 2 and the compass take their radius and angle from the
// message-46 values: below 5 the radius is 20, outside 0..359 the angle 45.
TEST_F(WaterLightNoteRoutinesTest, SheetsReadRadiusAndAngleFromTheMessageValues) {
    const struct {
        float radius;
        float angle;
        // The limit of 5 itself is accepted: 4.9 falls back to 20, while 5.0 stays 5.
        float expectedRadius;
        // A valid angle loses its fraction, 90.7 becoming 90. Both -1 and 360 lie outside the
        // range and give 45, but 0 is valid and stays 0.
        int16_t expectedAngle;
    } rows[] = {{4.9f, -1.0f, 20.0f, 45},
                {5.0f, 360.0f, 5.0f, 45},
                {30.0f, 90.7f, 30.0f, 90},
                {0.0f, 0.0f, 20.0f, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.radius);
        CMorEffect& dust = LaunchFor(838, 200);
        // Radius first, angle second, both as bit patterns.
        dust.m_auxValue[0] = WaterTestFloatBits(row.radius);
        dust.m_auxValue[1] = WaterTestFloatBits(row.angle);
        EXPECT_EQ(PrimIds(Dispatch(dust, 0)[0]), std::vector<int32_t>{143});
        const PrimLayer& sheet = dust.GetPrimList().front()->m_layer[0];
        EXPECT_EQ(sheet.fvalue, row.expectedRadius);
        EXPECT_EQ(sheet.angle, row.expectedAngle);
        EXPECT_EQ(sheet.values[2], 1.0f);
        CMorEffect& compass = LaunchFor(839, 200);
        // The same two values go to the compass, so both routines must apply the same limits to
        // them.
        compass.m_auxValue = dust.m_auxValue;
        EXPECT_EQ(PrimIds(Dispatch(compass, 0)[0]), std::vector<int32_t>{148});
        const CEffectPrim& prim = *compass.GetPrimList().front();
        // The compass takes two pictures out of its series, not a run of frames.
        EXPECT_EQ(TextureNames(prim),
                  (std::vector<std::string>{"effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga"}));
        EXPECT_EQ(prim.m_layer[0].fvalue, row.expectedRadius);
        EXPECT_EQ(prim.m_layer[0].angle, row.expectedAngle);
        EXPECT_EQ(prim.m_layer[1].state, 0);
    }
}

// Dust sheets: dust frames for kind 0, red torch frames for kind 1 at the
// three given angles, the 51 water frames from 00 for kind 2.
TEST_F(WaterLightNoteRoutinesTest, DustSheetsTakeTheirFramesAndAngleByKind) {
    CMorEffect& torches = LaunchFor(829, 200);
    std::vector<CEffectPrim*> prims;
    const std::vector<int32_t> ids = PrimIds(Dispatch(torches, 0)[0]);
    EXPECT_EQ(ids, (std::vector<int32_t>{143, 143, 143, 63}));
    prims.assign(torches.GetPrimList().begin(), torches.GetPrimList().end());
    const int16_t angles[] = {0, 120, 240};
    // Covers the three torches; the fourth primitive has another id and is left out.
    for (size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(TextureNames(*prims[n]), WaterTestSeries("effect\\torch_red", ".bmp", 1, 13));
        EXPECT_EQ(prims[n]->m_layer[0].angle, angles[n]);
        EXPECT_EQ(prims[n]->m_layer[0].fvalue, 18.0f);
        EXPECT_EQ(prims[n]->m_layer[0].alpha, 200);
    }
    CMorEffect& dust = LaunchFor(827, 200);
    EXPECT_EQ(PrimIds(Dispatch(dust, 0)[0]), (std::vector<int32_t>{143, 63}));
    // Effect 827 launches a single sheet with the nine dust frames, where the torches above use
    // thirteen.
    EXPECT_EQ(TextureNames(*dust.GetPrimList().front()), WaterTestSeries("effect\\dust", ".bmp", 1, 9));
    CMorEffect& water = LaunchFor(838, 200);
    // Called for the launch alone; the ids are checked in the test above.
    PrimIds(Dispatch(water, 0)[0]);
    const std::vector<std::string> names = TextureNames(*water.GetPrimList().front());
    // Numbers 00 to 50 make 51 names. The assertion also guards front() and back() below, which
    // need a list that is not empty.
    ASSERT_EQ(names.size(), 51u);
    EXPECT_EQ(names.front(), "effect\\W_c_00.tga");
    EXPECT_EQ(names.back(), "effect\\W_c_50.tga");
}

TEST_F(WaterLightNoteRoutinesTest, MelodyNotesFloatAboveTheOwner) {
    // The three coordinates differ, so a mixed-up axis would show.
    PlacePlayer(3.0f, -2.0f, 7.0f);
    CMorEffect& effect = LaunchFor(860, 200);
    ScriptRandom({400});
    EXPECT_EQ(PrimIds(Dispatch(effect, 0)[0]), std::vector<int32_t>{156});
    const PrimLayer& layer = effect.GetPrimList().front()->m_layer[0];
    EXPECT_EQ(layer.alpha, 120);
    EXPECT_EQ(layer.fvalue, 6.0f);
    EXPECT_EQ(layer.point[0].x, 3.0f);
    EXPECT_EQ(layer.point[0].z, 7.0f);
    // Up is negative y: 6 units above the player's -2 gives -8.
    EXPECT_EQ(layer.point[2].y, -8.0f);
    // The draw of 400 is reduced by a full turn of 360.
    EXPECT_EQ(layer.angle, 40);
    EXPECT_EQ(layer.spin, 45);
    EXPECT_EQ(layer.bytes[1], 1);
}

// Fans of lines open to one side or the other; each look has its own texture,
// flags and ranges.
TEST_F(WaterLightNoteRoutinesTest, LineFansOpenToTheirSideWithTheirLook) {
    struct Row {
        const char* name;
        int32_t effectId;
        // Holds the call itself, since the three routines take different arguments.
        std::function<void(CMorEffect&)> call;
        const char* texture;
        uint32_t flags;
        // Expected sideways offset: negative when the last digit of the argument is 0, positive
        // when it is 1.
        float side;
        float size;
        // Expected reach: the drawn 7 on top of 20, or on top of 40 for the thrown look.
        float reach;
        // Expected layer byte. Both thrown fans store 11, although they are called with 10 and 11.
        uint8_t kind;
        // Expected speed: 7 * 0.1 from the draw, plus 1.5 for the line looks and 1.0 for the
        // thrown one.
        float speed;
    };
    // Every rand() value is 7.
    const Row rows[] = {
        {"fan left", 893, [](CMorEffect& e) { e.LineFan(0); }, "effect\\line3.tga", 5u, -22.0f,
         3 * 0.1f + 0.3f, 27.0f, 31, 0.7f + 1.5f},
        {"fan right", 893, [](CMorEffect& e) { e.LineFan(1); }, "effect\\line3.tga", 5u, 22.0f,
         3 * 0.1f + 0.3f, 27.0f, 31, 0.7f + 1.5f},
        {"thrown left", 836, [](CMorEffect& e) { e.LineFanTextured(10, "effect\\throw.bmp"); },
         "effect\\throw.bmp", 0x201u, -22.0f, 1 * 0.1f + 0.5f, 47.0f, 11, 0.7f + 1.0f},
        {"thrown right", 836, [](CMorEffect& e) { e.LineFanTextured(11, "effect\\throw.bmp"); },
         "effect\\throw.bmp", 0x201u, 22.0f, 1 * 0.1f + 0.5f, 47.0f, 11, 0.7f + 1.0f},
        {"yellow", 1409, [](CMorEffect& e) { e.LineFanYellow(1); }, "effect\\line3y.tga", 0x201u, 22.0f,
         3 * 0.1f + 0.3f, 27.0f, 1, 0.7f + 1.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMorEffect& effect = LaunchFor(row.effectId, 200);
        // The target along -x makes the heading 180, which each layer keeps in word.
        effect.m_param = C3dVector{-30.0f, 0.0f, 0.0f};
        ScriptRandom({7});
        const std::vector<CEffectPrim*> prims = RunFrame(effect, 0, row.call);
        // A direct call launches one line; the eight lines at the end of this test come from the
        // dispatch of the whole effect.
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(prims[0]->m_primId, 56);
        EXPECT_EQ(TextureNames(*prims[0]), std::vector<std::string>{row.texture});
        EXPECT_EQ(prims[0]->m_renderFlags, row.flags);
        for (const PrimLayer& layer : prims[0]->m_layer) {
            EXPECT_EQ(layer.state, 1);
            EXPECT_EQ(layer.fvalue, 100.0f);
            EXPECT_EQ(layer.values[0], row.side);
            EXPECT_EQ(layer.values[1], 7.0f);
            EXPECT_FLOAT_EQ(layer.size, row.size);
            EXPECT_EQ(layer.values[2], row.reach);
            EXPECT_EQ(layer.bytes[0], row.kind);
            EXPECT_FLOAT_EQ(layer.values[3], row.speed);
            EXPECT_EQ(layer.word, 180);
        }
    }
    CMorEffect& fan = LaunchFor(893, 200);
    EXPECT_EQ(PrimIds(Dispatch(fan, 0)[0]), std::vector<int32_t>(8, 56));
    // Effect 1568 must also arrive at eight lines with the same primitive id.
    CMorEffect& cross = LaunchFor(1568, 200);
    EXPECT_EQ(PrimIds(Dispatch(cross, 0)[0]), std::vector<int32_t>(8, 56));
}

TEST_F(WaterLightNoteRoutinesTest, LineBeamsAimAtTheTarget) {
    CMorEffect& effect = LaunchFor(863, 200);
    // As with the fans, a target along -x is expected as 180 in word.
    effect.m_param = C3dVector{-30.0f, 0.0f, 0.0f};
    EXPECT_EQ(PrimIds(Dispatch(effect, 0)[0]), std::vector<int32_t>{154});
    const CEffectPrim& prim = *effect.GetPrimList().front();
    EXPECT_EQ(TextureNames(prim), std::vector<std::string>{"effect\\line3.tga"});
    const PrimLayer& layer = prim.m_layer[0];
    EXPECT_EQ(layer.word, 180);
    EXPECT_EQ(layer.fvalue, 100.0f);
    EXPECT_EQ(layer.values[0], 50.0f);
    EXPECT_EQ(layer.size, 5.0f);
    EXPECT_EQ(layer.values[2], 80.0f);
    EXPECT_EQ(layer.bytes[0], 2);
    // One beam uses one layer, where a line of a fan fills all four.
    EXPECT_EQ(prim.m_layer[1].state, 0);
}

// The orb count comes from the target's x: at most five, shared evenly over
// the circle by the given count; none for 0 or less.
TEST_F(WaterLightNoteRoutinesTest, OrbitOrbsShareTheCircleByTheGivenCount) {
    const struct {
        // Written to the x of the target, which this effect reads as a number of orbs and not as a
        // position.
        float count;
        // Expected angle of each orb. For 7 the step stays 360 / 7, about 51.4, although five orbs
        // are launched, so the last stands at about 205.7 and the rest of the circle is empty.
        std::vector<float> shares;
    } rows[] = {{3.0f, {0.0f, 120.0f, 240.0f}},
                {7.0f, {0.0f, 360.0f / 7.0f, 720.0f / 7.0f, 1080.0f / 7.0f, 1440.0f / 7.0f}},
                {0.0f, {}},
                {-2.0f, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        CMorEffect& effect = LaunchFor(833, 200);
        effect.m_param.x = row.count;
        const std::vector<int32_t> ids = PrimIds(Dispatch(effect, 0)[0]);
        // Has to stop the test on a mismatch, because the loop below indexes shares once per
        // primitive.
        ASSERT_EQ(ids.size(), row.shares.size());
        size_t orb = 0;
        for (const CEffectPrim* prim : effect.GetPrimList()) {
            EXPECT_EQ(prim->m_primId, 145);
            EXPECT_FLOAT_EQ(prim->m_layer[0].values[6], row.shares[orb++]);
            EXPECT_EQ(TextureNames(*prim),
                      (std::vector<std::string>{"effect\\thunder_center.bmp", "effect\\freeze_a.bmp"}));
            EXPECT_EQ(prim->m_layer[0].state, 1);
            EXPECT_EQ(prim->m_layer[1].state, 0);
            // Layer 3 starts at a frame below zero, unlike a layer that begins at 0.
            EXPECT_EQ(prim->m_layer[3].frame, -60);
            EXPECT_EQ(prim->m_layer[3].word, 200);
        }
    }
}

}  // namespace
