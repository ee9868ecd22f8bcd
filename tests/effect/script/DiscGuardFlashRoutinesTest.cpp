/*
 * Checks the effect routines for blasts, guard shells, star bursts, ground marks, footprints,
 * healing discs, flashes and magic circles. Most tests launch an effect by id, prepare its
 * duration, target or random values, call one routine directly and read textures, scale and layers
 * from the primitives it adds. Where the frame matters, such tests set m_stateCnt by hand. Others
 * step the effect with OnProcess, so that the dispatch decides which routines run and on which
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

class DiscGuardFlashRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // Collects the names in slot order and takes their number from m_numTexture, so one comparison
    // checks both count and order. A primitive without textures gives an empty list, so callers
    // that use front() need at least one texture.
    static std::vector<std::string> DiscTextureNames(const CEffectPrim& prim) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < prim.m_numTexture; ++i) names.push_back(TextureNameAt(prim, i));
        return names;
    }
};

TEST_F(DiscGuardFlashRoutinesTest, BlastsTakeTheirScaleAndDelayFromTheTable) {
    struct BlastRow {
        int32_t effectId;
        const char* texture;
        int32_t start;
        int8_t kind;
        float scale;
        float radius;
    };
    // The scale goes by kind and follows no formula: 1 and 2 give 101 and 102, but 3 gives 111, 4
    // gives 113 and 10 gives 114. Kind 3 is also the one with a radius of 13.
    const BlastRow rows[] = {
        {906, "effect\\explosive_1_128.bmp", -28, 0, 1.0f, 15.0f},
        {894, "effect\\explosive_1_128.bmp", 0, 4, 113.0f, 15.0f},
        {905, "effect\\explosive_1_128.bmp", 0, 10, 114.0f, 15.0f},
        {497, "effect\\bbbb.bmp", -16, 1, 101.0f, 15.0f},
        {498, "effect\\bbbb.bmp", -16, 2, 102.0f, 15.0f},
        {799, "effect\\thunder_ball_0001.bmp", -10, 3, 111.0f, 13.0f},
    };
    for (const BlastRow& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = Launch(row.effectId);
        effect.m_duration = 80;
        ScriptRandom({9});
        effect.Blast(row.texture, row.start, row.kind);
        // The second call, on frame 1, must add nothing. The check for a single primitive covers
        // both calls.
        effect.m_stateCnt = 1;
        effect.Blast(row.texture, row.start, row.kind);
        ASSERT_EQ(Prims(effect).size(), 1u);
        const CEffectPrim& blast = *Prims(effect)[0];
        EXPECT_EQ(blast.m_primId, 88);
        EXPECT_EQ(blast.m_lifeTime, 80);
        EXPECT_EQ(DiscTextureNames(blast), std::vector<std::string>{row.texture});
        EXPECT_FLOAT_EQ(blast.m_scale, row.scale);
        EXPECT_EQ(LayersOn(blast), 1);
        const PrimLayer& layer = blast.m_layer[0];
        // The start is stored as the layer's frame, so a negative value such as -28 delays the
        // blast by that many frames.
        EXPECT_EQ(layer.frame, row.start);
        EXPECT_FLOAT_EQ(layer.fvalue, row.radius);
        // Kind 3 sinks -5 less 9 % 6; the others -5.
        EXPECT_FLOAT_EQ(layer.values[0], row.kind == 3 ? -8.0f : -5.0f);
        // Kind 3 takes one random number and the rest take none. An extra draw would change the
        // numbers that later routines receive from the same sequence.
        EXPECT_EQ(RandomDraws(), row.kind == 3 ? 1u : 0u);
    }
}

TEST_F(DiscGuardFlashRoutinesTest, ThunderBallsStartFourFramesApartThroughTheDispatch) {
    CMorEffect& effect = Launch(799);
    effect.m_duration = 60;
    for (int32_t frame = 0; frame < 20; ++frame) EXPECT_TRUE(effect.OnProcess());
    std::vector<int32_t> starts;
    std::vector<std::string> textures;
    for (const CEffectPrim* prim : Prims(effect)) {
        // Other primitives of the effect are passed over; 88 is the id that the blasts carry.
        if (prim->m_primId != 88) continue;
        starts.push_back(prim->m_layer[0].frame);
        textures.push_back(DiscTextureNames(*prim).front());
    }
    // Ball i starts at -10 - 4 * i, so the sixth one starts at -30. Launch order matches the
    // texture numbers, 0001 to 0006.
    EXPECT_EQ(starts, (std::vector<int32_t>{-10, -14, -18, -22, -26, -30}));
    ASSERT_EQ(textures.size(), 6u);
    EXPECT_EQ(textures.front(), "effect\\thunder_ball_0001.bmp");
    EXPECT_EQ(textures.back(), "effect\\thunder_ball_0006.bmp");
}

TEST_F(DiscGuardFlashRoutinesTest, GuardShellsMarkOnlyTheirKnownKinds) {
    // Kinds 2 to 5 are stored as their own mark. The neighbours 1 and 6 and a negative kind fall
    // back to 0 and still give a complete shell.
    const struct {
        int8_t kind;
        uint8_t mark;
    } rows[] = {{0, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {1, 0}, {6, 0}, {-2, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        CMorEffect& effect = Launch(336);
        effect.GuardShell("effect\\guardK.tga", row.kind);
        ASSERT_EQ(Prims(effect).size(), 1u);
        const CEffectPrim& shell = *Prims(effect)[0];
        EXPECT_EQ(shell.m_primId, 61);
        // The caller passes just the first texture; the routine adds the second by itself.
        EXPECT_EQ(DiscTextureNames(shell),
                  (std::vector<std::string>{"effect\\guardK.tga", "effect\\guardK2.tga"}));
        EXPECT_FLOAT_EQ(shell.m_scale, 11.0f);
        EXPECT_FLOAT_EQ(shell.m_layer[0].size, 7.8f);
        EXPECT_FLOAT_EQ(shell.m_layer[0].fvalue, 1.0f);
        EXPECT_EQ(shell.m_layer[0].bytes[0], row.mark);
        EXPECT_EQ(LayersOn(shell), 1);
    }
    CMorEffect& holy = Launch(782);
    holy.HolyShell("effect\\성체강복.tga");
    ASSERT_EQ(Prims(holy).size(), 1u);
    EXPECT_EQ(DiscTextureNames(*Prims(holy)[0]),
              (std::vector<std::string>{"effect\\성체강복.tga", "effect\\a01.bmp"}));
    EXPECT_FLOAT_EQ(Prims(holy)[0]->m_layer[0].size, 10.0f);
    // The holy shell sets mark 1, which none of the guard kinds above produces.
    EXPECT_EQ(Prims(holy)[0]->m_layer[0].bytes[0], 1);
}

TEST_F(DiscGuardFlashRoutinesTest, StarBurstsFillTheirLayersInDrawOrder) {
    // The layer count is held between 0 and 4: -1 turns on none and 9 turns on four. Even with no
    // layer on, the primitive is launched with its five textures.
    const struct {
        int8_t layers;
        int32_t on;
    } counts[] = {{1, 1}, {2, 2}, {4, 4}, {0, 0}, {-1, 0}, {9, 4}};
    for (const auto& row : counts) {
        SCOPED_TRACE(static_cast<int>(row.layers));
        CMorEffect& effect = Launch(203);
        effect.StarBurst(row.layers, 0);
        ASSERT_EQ(Prims(effect).size(), 1u);
        EXPECT_EQ(LayersOn(*Prims(effect)[0]), row.on);
        EXPECT_EQ(Prims(effect)[0]->m_numTexture, 5);
    }
    // Per point: a depth below 10, then a spread below 5 and an angle below 360.
    CMorEffect& effect = Launch(455);
    // Three draws for each of four points. The first point takes 13, 7 and 200, which become depth
    // 3, spread 2 and angle 200; the second takes 4, 8 and 300, which become 4, 3 and 300.
    ScriptRandom({13, 7, 200, 4, 8, 300, 15, 9, 100, 6, 11, 50});
    effect.StarBurst(1, 1);
    EXPECT_EQ(RandomDraws(), 12u);
    const PrimLayer& layer = Prims(effect)[0]->m_layer[0];
    EXPECT_FLOAT_EQ(layer.fvalue, 3.5f);
    // The depths are stored as negative heights, and the points are filled in the order 2, 0, 3,
    // 1. The checks follow that order, so they read -3, -4, -5, -6.
    EXPECT_FLOAT_EQ(layer.point[2].y, -3.0f);
    EXPECT_FLOAT_EQ(layer.point[0].y, -4.0f);
    EXPECT_FLOAT_EQ(layer.point[3].y, -5.0f);
    EXPECT_FLOAT_EQ(layer.point[1].y, -6.0f);
    // Four numbers per point, in draw order: a fixed 10, an angle that grows by 60 from 70 to 250,
    // then the drawn spread and the drawn angle.
    const float angles[16] = {10, 70, 2, 200, 10, 130, 3, 300, 10, 190, 4, 100, 10, 250, 1, 50};
    for (size_t i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(layer.values[i], angles[i]) << i;
    EXPECT_EQ(layer.bytes[4], 1);
}

TEST_F(DiscGuardFlashRoutinesTest, GroundCrossAndRingTurnBlackWhenDark) {
    // The arms are listed in layer order, which is not the order of their angles. Between them
    // they use the four possible pairings of 23 and 233, so swapping two layers would show.
    const struct {
        int16_t angle;
        uint8_t kind0;
        uint8_t kind1;
    } arms[] = {{180, 23, 23}, {90, 23, 233}, {0, 233, 233}, {270, 233, 23}};
    for (const int8_t dark : {int8_t{0}, int8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(dark));
        CMorEffect& effect = Launch(dark != 0 ? 450 : 226);
        effect.GroundCross(0, dark);
        effect.GroundRing(dark);
        // The cross is launched before the ring, which fixes their places at index 0 and 1.
        ASSERT_EQ(Prims(effect).size(), 2u);
        const CEffectPrim& cross = *Prims(effect)[0];
        EXPECT_EQ(cross.m_primId, 34);
        EXPECT_EQ(DiscTextureNames(cross).front(),
                  dark != 0 ? "effect\\ring_black.tga" : "effect\\ring_white.tga");
        EXPECT_FLOAT_EQ(cross.m_scale, dark != 0 ? 12.0f : 1.0f);
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = cross.m_layer[k];
            EXPECT_EQ(layer.spin, 90);
            EXPECT_FLOAT_EQ(layer.size, 120.0f);
            EXPECT_FLOAT_EQ(layer.fvalue, 19.9f);
            EXPECT_EQ(layer.word, 90);
            EXPECT_EQ(layer.angle, arms[k].angle);
            EXPECT_EQ(layer.bytes[0], arms[k].kind0);
            EXPECT_EQ(layer.bytes[1], arms[k].kind1);
            EXPECT_EQ(layer.bytes[4], static_cast<uint8_t>(dark));
        }
        const CEffectPrim& ring = *Prims(effect)[1];
        EXPECT_EQ(ring.m_primId, 37);
        // The two routines share the black texture when dark but differ otherwise: the cross is
        // white and the ring yellow.
        EXPECT_EQ(DiscTextureNames(ring).front(),
                  dark != 0 ? "effect\\ring_black.tga" : "effect\\ring_yellow.tga");
        EXPECT_EQ(LayersOn(ring), 2);
        EXPECT_EQ(ring.m_layer[1].angle, 90);
        EXPECT_FLOAT_EQ(ring.m_layer[0].values[0], 24.0f);
        EXPECT_FLOAT_EQ(ring.m_layer[0].values[1], 3.2f);
    }
    // Through the dispatch: the cross and the ring on frame 0, nothing after.
    CMorEffect& effect = Launch(226);
    effect.m_duration = 30;
    for (int32_t frame = 0; frame < 5; ++frame) EXPECT_TRUE(effect.OnProcess());
    ASSERT_EQ(Prims(effect).size(), 2u);
    EXPECT_EQ(Prims(effect)[0]->m_primId, 34);
    EXPECT_EQ(Prims(effect)[1]->m_primId, 37);
}

TEST_F(DiscGuardFlashRoutinesTest, FootprintsTurnToTheHeadingInTheTarget) {
    const struct {
        // The heading loses its fraction towards zero, so 123.7 gives 123 and -45.5 gives -45. NaN
        // and 1.0e12 have no int16_t value, and converting them directly would be undefined, so
        // the expected angle for both is 0.
        int32_t effectId;
        int8_t large;
        float heading;
        int16_t angle;
    } rows[] = {{326, 0, 123.7f, 123}, {447, 1, -45.5f, -45}, {448, 1, NAN, 0}, {327, 0, 1.0e12f, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effectId);
        CMorEffect& effect = Launch(row.effectId);
        // The heading travels in the x of the effect's target, so it must be set before the call.
        effect.m_param.x = row.heading;
        effect.Footprint("effect\\foot_l2.tga", row.large);
        ASSERT_EQ(Prims(effect).size(), 1u);
        const CEffectPrim& print = *Prims(effect)[0];
        EXPECT_EQ(print.m_primId, 67);
        EXPECT_EQ(print.m_renderFlags, 1);
        EXPECT_FLOAT_EQ(print.m_scale, row.large == 1 ? 100.0f : 0.0f);
        EXPECT_FLOAT_EQ(print.m_layer[0].fvalue, row.large == 1 ? 6.0f : 5.0f);
        EXPECT_EQ(print.m_layer[0].angle, row.angle);
        EXPECT_EQ(print.m_layer[0].alpha, 150);
        EXPECT_FLOAT_EQ(print.m_layer[0].values[0], -0.2f);
        EXPECT_EQ(LayersOn(print), 1);
    }
}

TEST_F(DiscGuardFlashRoutinesTest, HealDiscMarkAndFlashTakeTheirSlots) {
    // The player is placed first because the disc takes its position from there: x and z are kept,
    // and y goes from -2 to -14.
    PlacePlayer(4.0f, -2.0f, 6.0f);
    CMorEffect& heal = Launch(309);
    // Both draws are larger than a full turn and come out wrapped at 360: 400 becomes a spin of 40
    // and 725 becomes 5.
    ScriptRandom({400, 725});
    heal.HealSparkleDisc();
    ASSERT_EQ(Prims(heal).size(), 1u);
    const CEffectPrim& disc = *Prims(heal)[0];
    EXPECT_EQ(disc.m_primId, 58);
    EXPECT_FLOAT_EQ(disc.m_scale, 0.0f);
    const PrimLayer& layer = disc.m_layer[0];
    EXPECT_FLOAT_EQ(layer.point[0].x, 4.0f);
    EXPECT_FLOAT_EQ(layer.point[0].y, -14.0f);
    EXPECT_FLOAT_EQ(layer.point[0].z, 6.0f);
    EXPECT_EQ(layer.spin, 40);
    EXPECT_FLOAT_EQ(layer.values[8], 5.0f);
    EXPECT_FLOAT_EQ(layer.values[6], 0.02f);
    EXPECT_EQ(layer.bytes[2], 1);
    EXPECT_EQ(LayersOn(disc), 1);

    CMorEffect& mark = Launch(513);
    mark.TargetMark();
    ASSERT_EQ(Prims(mark).size(), 1u);
    EXPECT_EQ(Prims(mark)[0]->m_primId, 112);
    EXPECT_EQ(LayersOn(*Prims(mark)[0]), 1);

    CMorEffect& flash = Launch(436);
    flash.WhiteFlash("effect\\white02.bmp");
    ASSERT_EQ(Prims(flash).size(), 1u);
    const CEffectPrim& white = *Prims(flash)[0];
    EXPECT_EQ(white.m_primId, 104);
    // 513 is 0x201, so the bits 0x200 and 0x1 are both set.
    EXPECT_EQ(white.m_renderFlags, 513);
    EXPECT_EQ(white.m_layer[0].spin, 180);
    EXPECT_FLOAT_EQ(white.m_layer[0].fvalue, 8.0f);
    // A call on the next frame leaves the count at one, so the flash is launched once.
    flash.m_stateCnt = 1;
    flash.WhiteFlash("effect\\white02.bmp");
    EXPECT_EQ(Prims(flash).size(), 1u);
}

TEST_F(DiscGuardFlashRoutinesTest, MagicCirclesComeOnTheirFrameWithQuarterTurns) {
    CMorEffect& green = Launch(337);
    green.m_duration = 40;
    std::vector<int32_t> frames;
    for (int32_t frame = 0; frame < 20; ++frame) {
        // The count is taken before the calls so that any growth can be tied to this frame.
        const size_t before = Prims(green).size();
        green.m_stateCnt = frame;
        green.GreenCircle(0);
        // Only the angle-0 call plays the clip; this effect has none, so it answers false.
        EXPECT_TRUE(green.GreenCircle(45));
        if (Prims(green).size() != before) frames.push_back(frame);
    }
    // Both calls launch on frame 5, so the frame is recorded once although two primitives exist. A
    // circle launched on another frame would add a second entry.
    EXPECT_EQ(frames, std::vector<int32_t>{5});
    ASSERT_EQ(Prims(green).size(), 2u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(Prims(green)[0]->m_layer[k].angle, static_cast<int16_t>(90 * k));
        // The second circle is turned by 45 degrees, which puts its quarters at 45, 135, 225 and
        // 315, between those of the first.
        EXPECT_EQ(Prims(green)[1]->m_layer[k].angle, static_cast<int16_t>(90 * k + 45));
    }
    EXPECT_FLOAT_EQ(Prims(green)[0]->m_scale, 9.0f);
    EXPECT_FLOAT_EQ(Prims(green)[0]->m_layer[0].size, 2.0f);

    // Effect 590 launches its two blue circles on frame 15 only.
    CMorEffect& blue = Launch(590);
    blue.m_duration = 40;
    std::vector<int32_t> blueFrames;
    // Here the dispatch picks the frame. The duration of 40 is longer than the 30 steps, and
    // OnProcess is expected to answer true throughout.
    for (int32_t frame = 0; frame < 30; ++frame) {
        const size_t before = Prims(blue).size();
        EXPECT_TRUE(blue.OnProcess());
        if (Prims(blue).size() != before) blueFrames.push_back(frame);
    }
    EXPECT_EQ(blueFrames, std::vector<int32_t>{15});
    ASSERT_EQ(Prims(blue).size(), 2u);
    EXPECT_FLOAT_EQ(Prims(blue)[0]->m_scale, 4.0f);
    EXPECT_FLOAT_EQ(Prims(blue)[1]->m_layer[0].size, 1.5f);
    // Layer 1 adds a quarter turn to the second circle's offset: 90 + 45 = 135.
    EXPECT_EQ(Prims(blue)[1]->m_layer[1].angle, 135);
    EXPECT_EQ(DiscTextureNames(*Prims(blue)[0]).front(), "effect\\magic_blue.tga");
}

}  // namespace
