/*
 * Checks the values that ring, glyph, wall and disc effects write into the layers of the
 * primitives they launch, and the frames on which they launch them. Each test starts an effect
 * with LaunchFor, then either drives its whole case with Step or calls one routine through
 * RunFrame, and reads the primitives handed back. The layer fields are general slots, so the same
 * field can hold a tilt in one primitive and an angle or a heading in another. Player position,
 * scripted random draws and audible waves are set up before the step that uses them, because the
 * launch values depend on them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "app/CClientState.h"
#include "data/CSkillInfo.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// Effects launched on the player; the cases run through the effect's own
// frame step, single routines at the frame the test sets.
class LayeredRingGlyphTest : public spritescripttest::SpriteScriptTest {};

// ---- The magic circle ----

TEST_F(LayeredRingGlyphTest, MagicCircleRaisesFourWallsFromItsTable) {
    // The launch duration of 40 differs from the 70 expected below, so the check on m_duration
    // proves that the routine sets it itself.
    CMorEffect& effect = LaunchFor(54, 40);
    const std::vector<CEffectPrim*> launched =
        RunFrame(effect, 0, [](CMorEffect& e) { e.MagicCircle("effect\\ring_blue.tga", 2); });
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& circle = *launched[0];
    EXPECT_EQ(effect.m_duration, 70);
    EXPECT_EQ(circle.m_lifeTime, 70);
    EXPECT_EQ(circle.m_renderFlags, 5);
    struct Wall {
        int16_t alpha, arc;
        float height;
        int16_t angle, tilt;
        float radius;
    };
    // The first three walls are open arcs of 315 degrees set 90 degrees apart, and as their radius
    // grows from 4.5 to 5.5 their height and tilt drop. The fourth is a faint closed ring, far
    // taller at 250 and almost upright at 89.
    const Wall walls[] = {{180, 315, 25.0f, 0, 70, 4.5f},
                          {180, 315, 22.0f, 90, 57, 5.0f},
                          {180, 315, 19.0f, 180, 45, 5.5f},
                          {70, 360, 250.0f, 0, 89, 4.0f}};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The wall's values sit in fields with other names: the arc in spin, the height in size,
        // the tilt in word and the radius in fvalue.
        const PrimLayer& layer = circle.m_layer[k];
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.alpha, walls[k].alpha);
        EXPECT_EQ(layer.spin, walls[k].arc);
        EXPECT_FLOAT_EQ(layer.size, walls[k].height);
        EXPECT_EQ(layer.angle, walls[k].angle);
        EXPECT_EQ(layer.word, walls[k].tilt);
        EXPECT_FLOAT_EQ(layer.fvalue, walls[k].radius);
        EXPECT_EQ(layer.frame, 0);
    }
}

// One row for each effect id. A scale of 0 is an expected value like the others, not a mark for
// "do not check".
struct LrgCircleCase {
    int32_t effectId;
    int32_t primId;
    float scale;
    const char* texture;
    bool sound;
};

TEST_F(LayeredRingGlyphTest, CircleCasesCastOnFrameZeroOnlyAndTheCircleStays) {
    const LrgCircleCase cases[] = {
        {54, 23, 2.0f, "effect\\ring_blue.tga", true},
        {55, 23, 1.0f, "effect\\ring_yellow.tga", true},
        {56, 25, 0.0f, "effect\\Magic_Green.tga", true},
        {57, 23, 0.0f, "effect\\ring_yellow.tga", true},
        {59, 25, 0.0f, "effect\\Magic_Violet.tga", true},
        {172, 23, 3.0f, "effect\\ring_black.tga", false},
        {173, 23, 3.0f, "effect\\ring_red.tga", false},
        {174, 23, 3.0f, "effect\\ring_blue.tga", false},
        {175, 23, 3.0f, "effect\\ring_yellow.tga", false},
        {176, 23, 3.0f, "effect\\ring_jadu.tga", false},
        {177, 23, 3.0f, "effect\\ring_brown.tga", false},
        {178, 23, 3.0f, "effect\\ring_white.tga", false},
        {179, 23, 3.0f, "effect\\ring_purple.tga", false},
        {1449, 23, 2.0f, "effect\\new_jackfrost\\ring_ice.tga", true},
        {1664, 25, 0.0f, "effect\\ring_yellow.tga", true},
    };
    // The wave is made audible once for all rows, so the silence expected of 172 to 179 comes from
    // their cases and not from a wave that could not be heard.
    HearWaves({"effect\\EF_BeginSpell.wav"});
    for (const LrgCircleCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        // The previous row left the player at (8, 0, 6). Without this reset the next effect would
        // start there, and the final check for x = 0 would fail.
        PlacePlayer(0.0f, 0.0f, 0.0f);
        CMorEffect& effect = LaunchFor(c.effectId, 20);
        std::vector<int32_t> sounds;
        std::vector<CEffectPrim*> launched;
        // The step runs inside the sound probe, so a single pass over frame 0 yields both the
        // primitives and the sound frames. A second step just to listen would cast the circle
        // twice.
        sounds = SoundFrames(effect, 0, 0, [&] { launched = Step(effect, 0); });
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0]->m_primId, c.primId);
        EXPECT_FLOAT_EQ(launched[0]->m_scale, c.scale);
        EXPECT_EQ(TextureNames(*launched[0]), std::vector<std::string>{c.texture});
        EXPECT_EQ(effect.m_duration, 70);
        EXPECT_EQ(sounds.size(), c.sound ? 1u : 0u);
        // The caster walks away: later frames neither launch nor move the effect.
        PlacePlayer(8.0f, 0.0f, 6.0f);
        // Two separate checks share this line: the inner one wants no primitive on frame 1, the
        // outer one no sound.
        EXPECT_TRUE(SoundFrames(effect, 1, 1, [&] { EXPECT_TRUE(Step(effect, 1).empty()); }).empty());
        EXPECT_FLOAT_EQ(effect.m_pos.x, 0.0f);
    }
}

// ---- Spinning arcs ----

TEST_F(LayeredRingGlyphTest, SpinArcsSpaceTheirCallsBy22DegreesOr7ForKindThree) {
    // The scripted 33 comes back as the angle of each layer below, which shows that the angle is a
    // random draw and not a table value.
    ScriptRandom({33});
    struct SpinCase {
        int32_t effectId;
        int32_t calls;
        int32_t spacing;
        int32_t firstFrame;
        float kind;
    };
    // Spacing and first frame go with the kind: kind 3 alone is spaced by 7, and kinds 0, 4 and 5
    // begin at -24 while 2, 3 and 6 begin at 0. Two effects, 400 and 628, share kind 5 and so
    // expect equal values.
    const SpinCase cases[] = {{366, 5, 22, -24, 0.0f}, {377, 8, 22, 0, 2.0f},   {386, 12, 7, 0, 3.0f},
                              {399, 6, 22, -24, 4.0f}, {400, 6, 22, -24, 5.0f}, {628, 6, 22, -24, 5.0f},
                              {885, 8, 22, 0, 6.0f}};
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 100);
        std::vector<CEffectPrim*> arcs;
        // Only primitives with id 89 are counted, so anything else a case launches on the same
        // frame does not upset the number of calls.
        for (CEffectPrim* prim : Step(effect, 0))
            if (prim->m_primId == 89) arcs.push_back(prim);
        ASSERT_EQ(arcs.size(), static_cast<size_t>(c.calls));
        for (size_t i = 0; i < arcs.size(); ++i) {
            for (size_t k = 0; k < 4; ++k) {
                const PrimLayer& layer = arcs[i]->m_layer[k];
                // The four layers of an arc stand 90 degrees apart and each further call turns
                // them by the spacing. For 386 the last layer of the last call has 3 * 90 + 11 * 7
                // = 347. The sum is not wrapped: the eighth call of 377 reaches 270 + 7 * 22 =
                // 424.
                EXPECT_EQ(layer.word, static_cast<int32_t>(k) * 90 + static_cast<int32_t>(i) * c.spacing);
                EXPECT_EQ(layer.frame, c.firstFrame);
                EXPECT_FLOAT_EQ(layer.values[4], c.kind);
                EXPECT_FLOAT_EQ(layer.values[0], -12.0f);
                EXPECT_FLOAT_EQ(layer.fvalue, 2.0f);
                EXPECT_EQ(layer.angle, 33);
            }
        }
        EXPECT_TRUE(Step(effect, 1).empty());
    }
}

// ---- Glyph discs ----

TEST_F(LayeredRingGlyphTest, AsuraGlyphsCastTwoRingsThenThreeGlyphsOnFramesOneAndTwentyOne) {
    struct AsuraCase {
        int32_t effectId;
        float radius;
        float step;
        uint8_t motion;
        const char* firstTexture;
        const char* laterTexture;
    };
    // In both rows the step between glyphs is two thirds of the radius: 12 for 18 and 16 for 24.
    const AsuraCase cases[] = {{328, 18.0f, 12.0f, 0, "effect\\asura3.tga", "effect\\asura4.tga"},
                               {510, 24.0f, 16.0f, 3, "effect\\asura13.tga", "effect\\asura14.tga"}};
    for (const AsuraCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, 100);
        // Frame 0 has to be stepped first: it raises the duration from 100 to 350, and the glyphs
        // of frames 1 and 21 are expected to live for the same 350.
        const std::vector<CEffectPrim*> rings = Step(effect, 0);
        EXPECT_EQ(effect.m_duration, 350);
        ASSERT_EQ(rings.size(), 2u);
        EXPECT_EQ(rings[0]->m_primId, 30);
        EXPECT_EQ(rings[1]->m_primId, 30);
        for (const int32_t frame : {1, 21}) {
            const std::vector<CEffectPrim*> glyphs = Step(effect, frame);
            ASSERT_EQ(glyphs.size(), 1u);
            const CEffectPrim& prim = *glyphs[0];
            EXPECT_EQ(prim.m_primId, 68);
            EXPECT_EQ(prim.m_lifeTime, 350);
            EXPECT_EQ(prim.m_numTexture, 3);
            EXPECT_EQ(TextureNames(prim)[0], frame == 1 ? c.firstTexture : c.laterTexture);
            // The two launches mirror each other around the centre. With a step of 12, frame 1
            // places its glyphs at -6, -18 and -30, and frame 21 at 6, 18 and 30.
            const float sign = frame == 1 ? -1.0f : 1.0f;
            for (int32_t k = 0; k < 3; ++k) {
                const PrimLayer& layer = prim.m_layer[static_cast<size_t>(k)];
                EXPECT_EQ(layer.state, 1);
                // The start counts are -40, -20, 0 for the first launch and -40, -60, -80 for the
                // second. If a count rises by one each frame, the six glyphs reach 0 on frames 1,
                // 21, 41, 61, 81 and 101, in order from offset -30 to 30.
                EXPECT_EQ(layer.frame, frame == 1 ? -40 + 20 * k : -40 - 20 * k);
                EXPECT_EQ(layer.bytes[0], k);
                EXPECT_FLOAT_EQ(layer.fvalue, c.radius);
                EXPECT_FLOAT_EQ(layer.values[0], sign * (c.step / 2.0f + c.step * static_cast<float>(k)));
                EXPECT_EQ(layer.bytes[4], c.motion);
            }
            // Three glyphs fill three layers, so the fourth must stay switched off.
            EXPECT_EQ(prim.m_layer[3].state, 0);
        }
        EXPECT_TRUE(Step(effect, 2).empty());
    }
}

TEST_F(LayeredRingGlyphTest, SoulLettersSpellTwoWordsOnFramesOneAndTwentyOne) {
    CMorEffect& effect = LaunchFor(503, 200);
    std::vector<CEffectPrim*> letters;
    // Letters are gathered in launch order and read only after the last step. The checks therefore
    // need the first word to be still alive by then, with its layers as they were at launch.
    for (int32_t frame = 0; frame <= 30; ++frame) {
        for (CEffectPrim* prim : Step(effect, frame))
            if (prim->m_primId == 68) letters.push_back(prim);
    }
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(TextureNames(*letters[0]),
              (std::vector<std::string>{"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga",
                                        "effect\\soul_s.tga"}));
    EXPECT_EQ(TextureNames(*letters[1]),
              (std::vector<std::string>{"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga",
                                        "effect\\soul_l.tga"}));
    // Each word is stored from its last letter to its first, and the start counts run the same
    // way. In the first word layer 3 has count 0 and offset -22, while layer 0 has -60 and -4. The
    // second word continues from layer 3 at offset 4 to layer 0 at 22, with counts 60 lower
    // throughout.
    for (int32_t k = 0; k < 4; ++k) {
        const PrimLayer& first = letters[0]->m_layer[static_cast<size_t>(k)];
        const PrimLayer& second = letters[1]->m_layer[static_cast<size_t>(k)];
        EXPECT_EQ(first.frame, -60 + 20 * k);
        EXPECT_EQ(second.frame, -120 + 20 * k);
        EXPECT_FLOAT_EQ(first.values[0], -4.0f - 6.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(second.values[0], 22.0f - 6.0f * static_cast<float>(k));
        EXPECT_EQ(first.bytes[4], 2);
        EXPECT_FLOAT_EQ(first.fvalue, 5.0f);
    }
}

TEST_F(LayeredRingGlyphTest, SymbolDiscsWaitForTheirFrameAndShowSkillIcons) {
    // 803: one disc on each of the frames 1, 31, ..., 271, a random skill icon each.
    ScriptRandom({0, 5});
    CMorEffect& random = LaunchFor(803, 400);
    std::vector<int32_t> frames;
    for (int32_t frame = 0; frame <= 300; ++frame) {
        const std::vector<CEffectPrim*> launched = Step(random, frame);
        for (const CEffectPrim* prim : launched) {
            // The frame is stored once per primitive, so two discs on one frame would show up as a
            // repeated entry and fail the comparison.
            frames.push_back(frame);
            // rand() % 2 == 0 picks rand() % 12 + 9: skill 14.
            EXPECT_EQ(TextureNames(*prim),
                      std::vector<std::string>{"유저인터페이스\\item\\" + GetSkillIdNameById(14) + ".bmp"});
            EXPECT_FLOAT_EQ(prim->m_layer[0].fvalue, 5.0f);
            EXPECT_FLOAT_EQ(prim->m_layer[0].values[0], 1.0f);
            EXPECT_EQ(prim->m_layer[0].bytes[4], 4);
        }
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 31, 61, 91, 121, 151, 181, 211, 241, 271}));

    // 808: five discs, all with the icon of skill 2285.
    CMorEffect& fixed = LaunchFor(808, 400);
    size_t discs = 0;
    for (int32_t frame = 0; frame <= 300; ++frame) {
        for (const CEffectPrim* prim : Step(fixed, frame)) {
            ++discs;
            EXPECT_EQ(TextureNames(*prim),
                      std::vector<std::string>{"유저인터페이스\\item\\" + GetSkillIdNameById(2285) + ".bmp"});
        }
    }
    EXPECT_EQ(discs, 5u);

    // 467: the moon glyph at frame 0.
    CMorEffect& moon = LaunchFor(467, 100);
    const std::vector<CEffectPrim*> glyph = Step(moon, 0);
    ASSERT_EQ(glyph.size(), 1u);
    EXPECT_EQ(TextureNames(*glyph[0]), std::vector<std::string>{"effect\\hanmoon1.tga"});
    EXPECT_FLOAT_EQ(glyph[0]->m_layer[0].fvalue, 18.0f);
    // This byte is the motion listed in the Asura table: 1 for the moon here, 4 for the random
    // skill icons and 2 for the soul letters.
    EXPECT_EQ(glyph[0]->m_layer[0].bytes[4], 1);
    EXPECT_EQ(glyph[0]->m_layer[1].state, 0);
}

// ---- Discs, walls and ring sets ----

TEST_F(LayeredRingGlyphTest, GlowDiscShrinksWithItsNumberAndSinksTheEffect) {
    // The second value is the expected radius of layer 0.
    const std::array<std::pair<int32_t, float>, 3> cases{{{334, 65.0f}, {475, 130.0f}, {484, 40.0f}}};
    for (const auto& [id, radius] : cases) {
        SCOPED_TRACE(id);
        // The player's y is deliberately not 0: the effect has to end at -11, a shift of -9 from
        // this -2, so a missing shift is told apart from a wrong start.
        PlacePlayer(0.0f, -2.0f, 0.0f);
        CMorEffect& effect = LaunchFor(id, 100);
        const std::vector<CEffectPrim*> launched = Step(effect, 0);
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0]->m_primId, 71);
        // Only this one bit is required; the mask leaves the other render flags free.
        EXPECT_EQ(launched[0]->m_renderFlags & 0x200, 0x200);
        EXPECT_FLOAT_EQ(launched[0]->m_layer[0].fvalue, radius);
        EXPECT_EQ(launched[0]->m_layer[0].bytes[0], id == 334 ? 0 : 1);
        EXPECT_EQ(TextureNames(*launched[0]),
                  (std::vector<std::string>{"effect\\fullb.tga", "effect\\white02.bmp"}));
        EXPECT_FLOAT_EQ(effect.m_pos.y, -11.0f);
    }
}

TEST_F(LayeredRingGlyphTest, WallLayersTakeTheirKindsValuesAndTenAndElevenFadeWithTheDuration) {
    // Each array holds one value for the first call and one for the second. The fades are read
    // from viewAngle, the heights from size and the radius from fvalue.
    struct WallCase {
        int32_t effectId;
        int32_t duration;
        std::array<float, 2> heights;      // layer 0 of each of the two calls
        std::array<int16_t, 2> innerFade;  // layer 0
        std::array<int16_t, 2> outerFade;  // layer 2
        std::array<float, 2> outerRadius;  // layer 3
    };
    // In each row the second call's radius is 1.5 times the first, as in 53.2 and 79.8. The fade
    // of 715 is its duration less 90, 500 - 90 = 410. The same sum for 716 would give 39910,
    // beyond the 32767 an int16_t can hold, and 30000 is expected instead.
    const WallCase cases[] = {
        {374, 3000, {30.0f, 20.0f}, {2415, 2385}, {2415, 2415}, {53.2f, 79.8f}},
        {715, 500, {30.0f, 20.0f}, {410, 410}, {410, 410}, {30.2f, 45.3f}},
        {716, 40000, {30.0f, 20.0f}, {30000, 30000}, {30000, 30000}, {30.2f, 45.3f}},
        {802, 3000, {30.0f, 20.0f}, {2170, 2140}, {2170, 2170}, {30.2f, 45.3f}},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = LaunchFor(c.effectId, c.duration);
        const std::vector<CEffectPrim*> walls = Step(effect, 0);
        ASSERT_EQ(walls.size(), 2u);
        for (size_t call = 0; call < 2; ++call) {
            const CEffectPrim& prim = *walls[call];
            EXPECT_EQ(prim.m_primId, 90);
            EXPECT_FLOAT_EQ(prim.m_layer[0].size, c.heights[call]);
            // The outermost layer stands 3 above the innermost: 33 for the first call and 23 for
            // the second.
            EXPECT_FLOAT_EQ(prim.m_layer[3].size, c.heights[call] + 3.0f);
            EXPECT_EQ(prim.m_layer[0].viewAngle, c.innerFade[call]);
            EXPECT_EQ(prim.m_layer[2].viewAngle, c.outerFade[call]);
            EXPECT_FLOAT_EQ(prim.m_layer[3].fvalue, c.outerRadius[call]);
            EXPECT_EQ(prim.m_layer[2].alpha, 15);
            // The second call has half the alpha in whole numbers: 65 / 2 = 32.
            EXPECT_EQ(prim.m_layer[0].alpha, call == 0 ? 65 : 32);
        }
    }
    // Kind 0's segment heights: 12.5 and 12.9 close in, 13.3 and 26.6 outside.
    CMorEffect& effect = LaunchFor(374, 3000);
    const std::vector<CEffectPrim*> walls = Step(effect, 0);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_FLOAT_EQ(walls[0]->m_layer[1].values[0], 12.9f);
    EXPECT_FLOAT_EQ(walls[0]->m_layer[2].values[0], 13.3f);
    EXPECT_FLOAT_EQ(walls[0]->m_layer[2].values[3], 26.6f);
    EXPECT_FLOAT_EQ(walls[1]->m_layer[0].values[0], 14.0f);
}

TEST_F(LayeredRingGlyphTest, ShockLinePointsAQuarterTurnFromTheTargetHeading) {
    ScriptRandom({123});
    CMorEffect& effect = LaunchFor(416, 100);
    // The target is set after the launch but before the first step, which reads it. It lies within
    // a tenth of a degree of straight along negative z, so that the quarter turn lands exactly on
    // the wrap.
    effect.m_param = C3dVector{1.0f, -3.0f, -1000.0f};
    const std::vector<CEffectPrim*> launched = Step(effect, 0);
    ASSERT_EQ(launched.size(), 1u);
    const PrimLayer& line = launched[0]->m_layer[0];
    // The heading to (1, -1000) is 270: a quarter turn on gives 360, which wraps to 0.
    EXPECT_EQ(line.word, 0);
    EXPECT_EQ(line.spin, 123);
    EXPECT_FLOAT_EQ(line.point[0].z, -1000.0f);
    EXPECT_FLOAT_EQ(line.point[0].y, -3.0f);
    EXPECT_FLOAT_EQ(line.fvalue, 5.0f);
    EXPECT_EQ(launched[0]->m_layer[1].state, 0);
}

TEST_F(LayeredRingGlyphTest, RingSetsLaunchOnTheirFrames) {
    // 437: the globe at frame 0 (after the white flash of its case).
    CMorEffect& globe = LaunchFor(437, 100);
    // The white flash is launched on the same frame, so the globe is picked out by its id before
    // counting.
    std::vector<CEffectPrim*> globes;
    for (CEffectPrim* prim : Step(globe, 0))
        if (prim->m_primId == 105) globes.push_back(prim);
    ASSERT_EQ(globes.size(), 1u);
    EXPECT_EQ(globes[0]->m_renderFlags, 0x201);
    EXPECT_FLOAT_EQ(globes[0]->m_scale, 100.0f);
    EXPECT_EQ(globes[0]->m_layer[3].word, 135);
    EXPECT_FLOAT_EQ(globes[0]->m_layer[2].values[0], 20.0f);
    // 438: spheres at frames 0 and 4.
    CMorEffect& sphere = LaunchFor(438, 100);
    std::vector<int32_t> sphereFrames;
    for (int32_t frame = 0; frame <= 10; ++frame) {
        for (const CEffectPrim* prim : Step(sphere, frame)) {
            sphereFrames.push_back(frame);
            EXPECT_EQ(prim->m_primId, 106);
            EXPECT_FLOAT_EQ(prim->m_layer[3].values[1], 66.0f);
            EXPECT_FLOAT_EQ(prim->m_layer[3].values[0], 10.0f);
            EXPECT_EQ(prim->m_layer[3].word, 135);
        }
    }
    EXPECT_EQ(sphereFrames, (std::vector<int32_t>{0, 4}));
    // 487: the funnel at frame 1, turned by a degree at frame 2, none at 0.
    CMorEffect& funnel = LaunchFor(487, 100);
    EXPECT_TRUE(Step(funnel, 0).empty());
    // Both funnels are read after the second step, so the first must outlive it and keep its
    // launch values. From frame 1 to frame 2 the angle goes from 270 to 271 and the radius in
    // layer 3 from 10 to 10.2.
    const std::vector<CEffectPrim*> first = Step(funnel, 1);
    const std::vector<CEffectPrim*> second = Step(funnel, 2);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0]->m_layer[0].angle, 270);
    EXPECT_EQ(second[0]->m_layer[0].angle, 271);
    EXPECT_FLOAT_EQ(first[0]->m_layer[3].fvalue, 10.0f);
    EXPECT_FLOAT_EQ(first[0]->m_layer[3].size, 10.0f);
    EXPECT_FLOAT_EQ(second[0]->m_layer[3].fvalue, 10.2f);
    EXPECT_EQ(second[0]->m_layer[3].word, 49);
}

TEST_F(LayeredRingGlyphTest, TwinCastingCirclesLaunchABrightWhiteAndAFainterYellowRing) {
    CMorEffect& effect = LaunchFor(367, 100);
    // The order counts: the white ring is launched first and the yellow one second, and the alpha
    // comparison relies on it. It checks only which is brighter, not exact alphas.
    const std::vector<CEffectPrim*> rings = Step(effect, 0);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(TextureNames(*rings[0]), std::vector<std::string>{"effect\\ring_white.tga"});
    EXPECT_EQ(TextureNames(*rings[1]), std::vector<std::string>{"effect\\ring_yellow.tga"});
    // The base alphas 45 and 25: the yellow ring is the fainter.
    EXPECT_GT(rings[0]->m_layer[3].alpha, rings[1]->m_layer[3].alpha);
}

TEST_F(LayeredRingGlyphTest, FireWallRingsSoundAndRiseOnceWhereTheCasterStoodAtFrameZero) {
    HearWaves({"effect\\EF_FireWall.wav"});
    // A start away from the origin lets the last position check tell a kept position from one that
    // was never set.
    PlacePlayer(4.0f, 0.0f, 2.0f);
    CMorEffect& effect = LaunchFor(537, 100);
    std::vector<CEffectPrim*> launched;
    EXPECT_EQ(SoundFrames(effect, 0, 0,
                          [&] {
                              launched = RunFrame(effect, 0, [](CMorEffect& e) {
                                  e.FireWallRings("effect\\ring_black.tga");
                              });
                          }),
              std::vector<int32_t>{0});
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0]->m_primId, 118);
    EXPECT_FLOAT_EQ(launched[0]->m_scale, 13.0f);
    EXPECT_EQ(launched[0]->m_layer[3].spin, 360);
    EXPECT_FLOAT_EQ(launched[0]->m_layer[3].size, 30.0f);
    EXPECT_EQ(launched[0]->m_layer[1].word, 57);
    EXPECT_FLOAT_EQ(launched[0]->m_layer[2].fvalue, 3.0f);
    PlacePlayer(9.0f, 0.0f, 9.0f);
    // The routine is called directly here, so it depends on SoundFrames to put frames 1 to 5 on
    // the effect. The player has moved to x = 9 by then, and the effect must still be at 4.
    EXPECT_TRUE(
        SoundFrames(effect, 1, 5, [&effect] { effect.FireWallRings("effect\\ring_black.tga"); }).empty());
    EXPECT_FLOAT_EQ(effect.m_pos.x, 4.0f);
    // Through the case of 537.
    CMorEffect& cased = LaunchFor(537, 100);
    const std::vector<CEffectPrim*> byCase = Step(cased, 0);
    ASSERT_EQ(byCase.size(), 1u);
    EXPECT_EQ(TextureNames(*byCase[0]), std::vector<std::string>{"effect\\ring_black.tga"});
}

}  // namespace
