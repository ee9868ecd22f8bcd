/*
 * Runs the CMorEffect routines that build walls, tilted rings, clouds, pillars and sparkles, and
 * checks both when they launch and what they write into the layers. A routine decides from the
 * effect's current frame, m_stateCnt, whether to launch, so a test either steps through frames or
 * sets the counter by hand. The duration and the scripted random numbers have to be set before the
 * call. Prims then lists the effect's primitives in launch order, with those of earlier frames
 * still in front. The last test goes through OnProcess instead, where the effect id picks the
 * routine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SpriteScriptFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

using RingWallCall = std::function<void(CMorEffect&)>;

// One wall as the tests expect it: height, angle, radius, tilt, fade frame, segment kind.
struct RingWallExpect {
    float height;
    int16_t angle;
    float radius;
    int16_t tilt;
    // Compared with the layer's viewAngle, which is where these routines keep the fade frame.
    int16_t fade;
    // The same number is expected in two places of the layer, bytes[0] and bytes[20].
    uint8_t kind;
};

class RingWallPillarRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // The primitive ids launched on each frame 0..last that launched anything.
    static std::vector<std::pair<int32_t, std::vector<int32_t>>> Schedule(CMorEffect& effect, int32_t last,
                                                                          const RingWallCall& call) {
        // Frames without a launch are left out, so a table names just the frames that matter while
        // an unexpected launch still adds an entry. RunFrame returns the primitives of its own
        // frame only, so earlier ones are not counted again.
        std::vector<std::pair<int32_t, std::vector<int32_t>>> schedule;
        for (int32_t frame = 0; frame <= last; ++frame) {
            const std::vector<int32_t> ids = PrimIds(RunFrame(effect, frame, call));
            if (!ids.empty()) schedule.emplace_back(frame, ids);
        }
        return schedule;
    }
    // Holds what the plain walls have in common: they start at frame 0 with alpha 0 and span the
    // full 360. Tilted rings span 315 and are therefore checked field by field in their own test.
    static void ExpectWall(const PrimLayer& layer, const RingWallExpect& wall) {
        EXPECT_EQ(layer.state, 1);
        EXPECT_EQ(layer.frame, 0);
        EXPECT_EQ(layer.spin, 360);
        EXPECT_EQ(layer.alpha, 0);
        EXPECT_FLOAT_EQ(layer.size, wall.height);
        EXPECT_EQ(layer.angle, wall.angle);
        EXPECT_FLOAT_EQ(layer.fvalue, wall.radius);
        EXPECT_EQ(layer.word, wall.tilt);
        EXPECT_EQ(layer.viewAngle, wall.fade);
        EXPECT_EQ(layer.bytes[0], wall.kind);
        EXPECT_EQ(layer.bytes[20], wall.kind);
        EXPECT_FLOAT_EQ(layer.values[10], 0.0f);
    }
};

TEST_F(RingWallPillarRoutinesTest, EachRoutineLaunchesOnItsFrames) {
    // The call is stored as a std::function so that routines with different arguments fit in one
    // table. The field last is the final frame run, itself included.
    struct ScheduleCase {
        const char* name;
        int32_t effectId;
        RingWallCall call;
        int32_t last;
        std::vector<std::pair<int32_t, std::vector<int32_t>>> expected;
    };
    const std::vector<int32_t> ring{60};
    const std::vector<int32_t> spark{59};
    // Most routines launch once, on frame 0. The growing wall adds a stage every 30 frames, and
    // its short form leaves out the one on 60. The heal pillar adds sparkles every 6 frames up to
    // 48, or up to 24 in the short form; its run goes on to 60 to show that they stop.
    const ScheduleCase cases[] = {
        {"portal", 344, [](CMorEffect& e) { e.PortalRing(); }, 40, {{0, ring}}},
        {"teleport", 314, [](CMorEffect& e) { e.TeleportBeam("effect\\ring_purple.tga"); }, 40, {{0, ring}}},
        {"tilted rings",
         488,
         [](CMorEffect& e) {
             // Both variants run in one call, so frame 0 lists id 108 twice.
             e.TiltedRing("effect\\ring_blue.tga", 4, 0);
             e.TiltedRing("effect\\ring_blue.tga", 4, 1);
         },
         40,
         {{0, {108, 108}}}},
        {"cloud", 307, [](CMorEffect& e) { e.GatherCloud("effect\\cloud11.tga", 0); }, 40, {{0, {66}}}},
        {"wide ring", 514, [](CMorEffect& e) { e.WideRing("effect\\ring_blue.tga"); }, 40, {{0, {113}}}},
        {"glass wall", 315, [](CMorEffect& e) { e.GlassWall("effect\\alpha_down.tga"); }, 40, {{0, ring}}},
        {"growing glass",
         754,
         [](CMorEffect& e) { e.GrowingGlassWall("effect\\alpha_down.tga", 0); },
         100,
         {{0, ring}, {30, ring}, {60, ring}}},
        {"short growing glass",
         883,
         [](CMorEffect& e) { e.GrowingGlassWall("effect\\alpha_down.tga", 1); },
         100,
         {{0, ring}, {30, ring}}},
        {"heal pillar",
         312,
         [](CMorEffect& e) { e.HealPillar("effect\\alpha_down.tga", 0); },
         60,
         {{0, ring},
          {6, spark},
          {12, spark},
          {18, spark},
          {24, spark},
          {30, spark},
          {36, spark},
          {42, spark},
          {48, spark}}},
        {"short heal pillar",
         320,
         [](CMorEffect& e) { e.HealPillar("effect\\alpha_down.tga", 1); },
         60,
         {{0, ring}, {6, spark}, {12, spark}, {18, spark}, {24, spark}}},
        {"ring dot",
         343,
         [](CMorEffect& e) { e.RingDot("effect\\ring_red.tga", 1.0f, 2.0f); },
         40,
         {{0, {110}}}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMorEffect& effect = Launch(c.effectId);
        // The duration is longer than the longest run of 100 frames, so no routine reaches its end
        // inside the table.
        effect.m_duration = 200;
        EXPECT_EQ(Schedule(effect, c.last, c.call), c.expected);
    }
}

TEST_F(RingWallPillarRoutinesTest, PortalAndTeleportWallsTakeTheirValues) {
    // Random angles are drawn wall by wall.
    PlacePlayer(5.0f, -1.0f, 7.0f);
    CMorEffect& portal = Launch(344);
    ScriptRandom({10, 20, 30, 40});
    portal.m_duration = 300;
    portal.PortalRing();
    ASSERT_EQ(Prims(portal).size(), 1u);
    const CEffectPrim& ring = *Prims(portal)[0];
    EXPECT_FLOAT_EQ(portal.m_pos.x, 5.0f);
    EXPECT_FLOAT_EQ(ring.m_scale, 4.0f);
    EXPECT_EQ(ring.m_renderFlags, 5);
    // The primitive takes its lifetime from the effect at launch, so m_duration has to be set
    // before PortalRing is called.
    EXPECT_EQ(ring.m_lifeTime, 300);
    EXPECT_EQ(TextureNameAt(ring, 0), "effect\\ring_blue.tga");
    // Each wall uses one draw for its angle, so 10, 20, 30 and 40 appear in layer order. The first
    // two walls are 30 high with tilt 90; the other two are only 4 high with tilts of 10 and 5.
    ExpectWall(ring.m_layer[0], {30.0f, 10, 3.7f, 90, 1400, 2});
    ExpectWall(ring.m_layer[1], {30.0f, 20, 3.4f, 90, 1400, 2});
    ExpectWall(ring.m_layer[2], {4.0f, 30, 3.6f, 10, 1400, 2});
    ExpectWall(ring.m_layer[3], {4.0f, 40, 3.7f, 5, 1400, 2});

    CMorEffect& teleport = Launch(314);
    teleport.TeleportBeam("effect\\ring_purple.tga");
    ASSERT_EQ(Prims(teleport).size(), 1u);
    const CEffectPrim& beam = *Prims(teleport)[0];
    EXPECT_EQ(TextureNameAt(beam, 0), "effect\\ring_purple.tga");
    EXPECT_FLOAT_EQ(beam.m_scale, 4.0f);
    // The beam's angles are fixed at 270, 180, 90 and 0, whatever the random script holds. From
    // wall to wall the height drops, the radius grows by 0.2 and the tilt falls by 2; the first
    // wall fades at 58, two frames before the others.
    ExpectWall(beam.m_layer[0], {180.0f, 270, 1.8f, 90, 58, 0});
    ExpectWall(beam.m_layer[1], {70.0f, 180, 2.0f, 88, 60, 0});
    ExpectWall(beam.m_layer[2], {45.0f, 90, 2.2f, 86, 60, 0});
    ExpectWall(beam.m_layer[3], {20.0f, 0, 2.4f, 84, 60, 0});
}

TEST_F(RingWallPillarRoutinesTest, TiltedRingsFollowTheirVariantTable) {
    struct TiltRow {
        float radius;
        int16_t tilt;
        float height;
        int16_t angle;
    };
    // The second table has wider radii and smaller tilts. Its heights fall from 30 to 27 where the
    // first table's rise from 27 to 30, and its angles are a quarter turn ahead, so the last one
    // wraps round to 0.
    const TiltRow variants[2][4] = {
        {{4.5f, 85, 27.0f, 0}, {5.0f, 80, 28.0f, 90}, {5.5f, 70, 29.0f, 180}, {5.0f, 75, 30.0f, 270}},
        {{5.5f, 50, 30.0f, 90}, {6.0f, 55, 29.0f, 180}, {6.5f, 65, 28.0f, 270}, {6.0f, 60, 27.0f, 0}},
    };
    for (int8_t variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        CMorEffect& effect = Launch(488);
        effect.TiltedRing("effect\\ring_blue.tga", 4, variant);
        ASSERT_EQ(Prims(effect).size(), 1u);
        const CEffectPrim& prim = *Prims(effect)[0];
        EXPECT_EQ(prim.m_primId, 108);
        EXPECT_FLOAT_EQ(prim.m_scale, 4.0f);
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = prim.m_layer[k];
            const TiltRow& row = variants[variant][k];
            EXPECT_EQ(layer.state, 1);
            EXPECT_EQ(layer.spin, 315);
            EXPECT_EQ(layer.alpha, 0);
            EXPECT_EQ(layer.viewAngle, 0);
            EXPECT_FLOAT_EQ(layer.fvalue, row.radius);
            EXPECT_EQ(layer.word, row.tilt);
            EXPECT_FLOAT_EQ(layer.size, row.height);
            EXPECT_EQ(layer.angle, row.angle);
            // The tilt and the height again in the first auxiliary point.
            EXPECT_FLOAT_EQ(layer.point[1].x, static_cast<float>(row.tilt));
            EXPECT_FLOAT_EQ(layer.point[1].y, row.height);
        }
    }
    // Only variants 0 and 1 have a table; variant 2 must launch nothing.
    CMorEffect& other = Launch(488);
    other.TiltedRing("effect\\ring_blue.tga", 4, 2);
    EXPECT_TRUE(Prims(other).empty());
}

TEST_F(RingWallPillarRoutinesTest, GatheringCloudsMoveTheTargetAboveTheOwner) {
    struct CloudRow {
        int8_t kind;
        int16_t alpha;
        float heights[4];
        float back;
        float up;
    };
    // The heights come in three sizes: kinds 0 and 10 use the base set, 1 and 11 double it, and 2,
    // 12 and 13 halve it. Kind 10 alone keeps its cloud close, 15 back and 60 up.
    const CloudRow rows[] = {
        {0, 40, {2.0f, 3.0f, 4.0f, 2.0f}, 70.0f, 300.0f},  {1, 40, {4.0f, 6.0f, 8.0f, 4.0f}, 70.0f, 300.0f},
        {2, 30, {1.0f, 1.5f, 2.0f, 1.0f}, 70.0f, 300.0f},  {10, 25, {2.0f, 3.0f, 4.0f, 2.0f}, 15.0f, 60.0f},
        {11, 0, {4.0f, 6.0f, 8.0f, 4.0f}, 70.0f, 300.0f},  {12, 30, {1.0f, 1.5f, 2.0f, 1.0f}, 70.0f, 300.0f},
        {13, 30, {1.0f, 1.5f, 2.0f, 1.0f}, 70.0f, 300.0f},
    };
    PlacePlayer(10.0f, -4.0f, 20.0f);
    for (const CloudRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        CMorEffect& effect = Launch(307);
        effect.GatherCloud("effect\\cloud11.tga", row.kind);
        ASSERT_EQ(Prims(effect).size(), 1u);
        const CEffectPrim& cloud = *Prims(effect)[0];
        EXPECT_EQ(cloud.m_primId, 66);
        // The routine works out the target itself and stores it in m_param. For the player at (10,
        // -4, 20), kind 0 gives (-60, -304, -50) and kind 10 gives (-5, -64, 5); a smaller y is
        // higher.
        const C3dVector target{10.0f - row.back, -4.0f - row.up, 20.0f - row.back};
        EXPECT_FLOAT_EQ(effect.m_param.x, target.x);
        EXPECT_FLOAT_EQ(effect.m_param.y, target.y);
        EXPECT_FLOAT_EQ(effect.m_param.z, target.z);
        for (size_t k = 0; k < 4; ++k) {
            const PrimLayer& layer = cloud.m_layer[k];
            EXPECT_EQ(layer.state, 1);
            // The last layer has the same height as the first but begins at frame 180, while the
            // other three begin at 0.
            EXPECT_EQ(layer.frame, k == 3 ? 180 : 0);
            EXPECT_EQ(layer.alpha, row.alpha);
            EXPECT_FLOAT_EQ(layer.size, row.heights[k]);
            EXPECT_FLOAT_EQ(layer.values[0], row.heights[k]);
            EXPECT_EQ(layer.angle, static_cast<int16_t>(25 * k));
            // point[1] holds the owner's place and point[3] the target, so the layer carries both
            // ends.
            EXPECT_FLOAT_EQ(layer.point[1].x, 10.0f);
            EXPECT_FLOAT_EQ(layer.point[3].y, target.y);
            EXPECT_EQ(layer.bytes[0], static_cast<uint8_t>(row.kind));
        }
    }
}

TEST_F(RingWallPillarRoutinesTest, GlassWallsGrowInStagesAndEndOnTheDuration) {
    HearWaves({"effect\\EF_GlassWall.wav"});
    CMorEffect& effect = Launch(754);
    effect.m_duration = 100;
    // The routine runs on every frame from 0 to 70, which passes all three stages, yet the sound
    // is heard on 30 alone. The walls launched on the way stay with the effect and are read below
    // in stage order.
    EXPECT_EQ(SoundFrames(effect, 0, 70, [&effect] { effect.GrowingGlassWall("effect\\alpha_down.tga", 0); }),
              (std::vector<int32_t>{30}));
    const std::vector<CEffectPrim*> walls = Prims(effect);
    ASSERT_EQ(walls.size(), 3u);
    struct Stage {
        float heights[3];
        float radii[3];
        int16_t tilt;
    };
    // The second stage grows taller and changes the tilt from 25 to 90. The third is taller again,
    // but its radii shrink from 3.6 to 1.3 on the first layer.
    const Stage stages[] = {{{13.0f, 14.0f, 15.0f}, {3.6f, 3.3f, 3.0f}, 25},
                            {{34.0f, 37.0f, 40.0f}, {3.6f, 3.3f, 3.0f}, 90},
                            {{74.0f, 77.0f, 80.0f}, {1.3f, 1.0f, 0.7f}, 90}};
    for (size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FLOAT_EQ(walls[s]->m_scale, 16.0f);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(walls[s]->m_layer[k].size, stages[s].heights[k]);
            EXPECT_FLOAT_EQ(walls[s]->m_layer[k].fvalue, stages[s].radii[k]);
            EXPECT_EQ(walls[s]->m_layer[k].word, stages[s].tilt);
            EXPECT_EQ(walls[s]->m_layer[k].viewAngle, 3080);
        }
        EXPECT_EQ(walls[s]->m_layer[3].state, 0);
    }

    CMorEffect& shortForm = Launch(883);
    shortForm.m_duration = 100;
    // Setting the counter by hand jumps straight to the second stage, so this effect holds one
    // primitive and not two. The short form's walls are 10 lower there: 24 and 30 instead of 34
    // and 40.
    shortForm.m_stateCnt = 30;
    EXPECT_TRUE(shortForm.GrowingGlassWall("effect\\alpha_down.tga", 1));
    ASSERT_EQ(Prims(shortForm).size(), 1u);
    EXPECT_FLOAT_EQ(Prims(shortForm)[0]->m_layer[0].size, 24.0f);
    EXPECT_FLOAT_EQ(Prims(shortForm)[0]->m_layer[2].size, 30.0f);
    // The routine returns true while the effect runs and false once the counter equals the
    // duration, so frame 100 of 100 is already the end. GlassWall is held to the same edge below,
    // at 50 of 50.
    shortForm.m_stateCnt = 100;
    EXPECT_FALSE(shortForm.GrowingGlassWall("effect\\alpha_down.tga", 1));

    CMorEffect& glass = Launch(315);
    glass.m_duration = 50;
    EXPECT_TRUE(glass.GlassWall("effect\\alpha_down.tga"));
    ASSERT_EQ(Prims(glass).size(), 1u);
    const CEffectPrim& three = *Prims(glass)[0];
    EXPECT_FLOAT_EQ(three.m_scale, 10.0f);
    // The first wall has a fade value of its own, 5500; the second has the 3080 seen on the
    // growing walls.
    EXPECT_EQ(three.m_layer[0].viewAngle, 5500);
    EXPECT_EQ(three.m_layer[1].viewAngle, 3080);
    EXPECT_FLOAT_EQ(three.m_layer[2].size, 40.0f);
    EXPECT_EQ(three.m_layer[3].state, 0);
    glass.m_stateCnt = 50;
    EXPECT_FALSE(glass.GlassWall("effect\\alpha_down.tga"));
}

TEST_F(RingWallPillarRoutinesTest, HealPillarWallsAndSparklesFollowTheForm) {
    // Short form: height 40 + 7, angle 100, radius 4.5 + 50 x 0.005, then the second wall's angle 200.
    CMorEffect& pillar = Launch(320);
    ScriptRandom({7, 100, 50, 200});
    pillar.HealPillar("effect\\alpha_down.tga", 1);
    ASSERT_EQ(Prims(pillar).size(), 1u);
    const CEffectPrim& walls = *Prims(pillar)[0];
    EXPECT_FLOAT_EQ(walls.m_scale, 5.0f);
    ExpectWall(walls.m_layer[0], {47.0f, 100, 4.75f, 90, 30, 0});
    // The second wall draws only its angle. It reuses the first wall's height of 47 and adds 0.2
    // to its radius: 4.75 + 0.2 = 4.95.
    ExpectWall(walls.m_layer[1], {47.0f, 200, 4.95f, 90, 30, 0});
    EXPECT_EQ(walls.m_layer[2].state, 0);
    EXPECT_EQ(walls.m_layer[3].state, 0);
    // Three draws for the first wall and one for the second. An extra draw would shift the values
    // of everything drawn after it.
    EXPECT_EQ(RandomDraws(), 4u);

    // Sparkles: per layer radius, x, z, then the rise.
    ScriptRandom({3, 8, 2, 25});
    // Frame 6 is the first one with sparkles. The walls of frame 0 are still in the list, so the
    // sparkles are the second primitive.
    pillar.m_stateCnt = 6;
    pillar.HealPillar("effect\\alpha_down.tga", 1);
    ASSERT_EQ(Prims(pillar).size(), 2u);
    const CEffectPrim& sparks = *Prims(pillar)[1];
    EXPECT_EQ(sparks.m_primId, 59);
    EXPECT_EQ(sparks.m_numTexture, 2);
    EXPECT_EQ(TextureNameAt(sparks, 1), "effect\\pok3.tga");
    EXPECT_FLOAT_EQ(sparks.m_scale, 0.0f);
    // The four layers need sixteen draws, but the script holds four numbers and starts again for
    // each layer, so all layers come out alike. The places fit the draw less 6: 8 gives x 2 and 2
    // gives z -4.
    for (const PrimLayer& layer : sparks.m_layer) {
        EXPECT_EQ(layer.state, 1);
        EXPECT_FLOAT_EQ(layer.fvalue, 2.3f);
        EXPECT_FLOAT_EQ(layer.point[0].x, 2.0f);
        EXPECT_FLOAT_EQ(layer.point[0].z, -4.0f);
        EXPECT_FLOAT_EQ(layer.values[2], 0.65f);
        EXPECT_EQ(layer.bytes[1], 1);
        EXPECT_EQ(layer.bytes[2], 11);
    }

    ScriptRandom({0});
    CMorEffect& tall = Launch(312);
    tall.HealPillar("effect\\alpha_down.tga", 0);
    // With each draw at 0 the tall form shows its base values: height 40, radii 4.6 and 4.8, and a
    // fade at 60 where the short form has 30.
    ExpectWall(Prims(tall)[0]->m_layer[0], {40.0f, 0, 4.6f, 90, 60, 0});
    ExpectWall(Prims(tall)[0]->m_layer[1], {40.0f, 0, 4.8f, 90, 60, 0});
    EXPECT_FLOAT_EQ(Prims(tall)[0]->m_scale, 9.0f);
    // 48 is the last sparkle frame of the tall form. These sparkles use one texture and have
    // bytes[1] at 0, against two textures and 1 in the short form.
    tall.m_stateCnt = 48;
    tall.HealPillar("effect\\alpha_down.tga", 0);
    const CEffectPrim& plain = *Prims(tall)[1];
    EXPECT_EQ(plain.m_numTexture, 1);
    EXPECT_EQ(TextureNameAt(plain, 0), "effect\\pok1.tga");
    EXPECT_FLOAT_EQ(plain.m_layer[0].values[2], 0.3f);
    EXPECT_EQ(plain.m_layer[0].bytes[1], 0);
}

TEST_F(RingWallPillarRoutinesTest, RingDotsStandOnTheGroundAndFadeBeforeTheEnd) {
    CMorEffect& heart = Launch(343);
    ScriptRandom({33, 66});
    heart.m_duration = 125;
    heart.RingDot("effect\\ring_red.tga", -3.51f, 11.88f);
    ASSERT_EQ(Prims(heart).size(), 1u);
    const CEffectPrim& dot = *Prims(heart)[0];
    EXPECT_FLOAT_EQ(dot.m_scale, 10.0f);
    // The fade begins 25 frames before the end: 125 - 25 = 100. The angles 33 and 66 are the two
    // scripted draws, one for each wall.
    ExpectWall(dot.m_layer[0], {12.0f, 33, 2.3f, 86, 100, 0});
    ExpectWall(dot.m_layer[1], {25.0f, 66, 2.0f, 90, 100, 0});
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_FLOAT_EQ(dot.m_layer[k].point[0].x, -3.51f);
        // RingDot receives only x and z; the height is the ground level the fixture reports at
        // that place.
        EXPECT_FLOAT_EQ(dot.m_layer[k].point[0].y, 1234.5f);
        EXPECT_FLOAT_EQ(dot.m_layer[k].point[0].z, 11.88f);
    }
    EXPECT_EQ(dot.m_layer[2].state, 0);
    EXPECT_EQ(dot.m_layer[3].state, 0);

    // An effect longer than the layer's fade field can hold fades as late as it can.
    CMorEffect& endless = Launch(343);
    endless.m_duration = 99999999;
    endless.RingDot("effect\\ring_red.tga", 0.0f, 0.0f);
    ASSERT_EQ(Prims(endless).size(), 1u);
    // 99999999 - 25 is far above the int16_t maximum, so the fade frame is held at 32767. Keeping
    // just the low 16 bits of 99999974 would give -7962 instead.
    EXPECT_EQ(Prims(endless)[0]->m_layer[0].viewAngle, 32767);
}

TEST_F(RingWallPillarRoutinesTest, DispatchRunsThePortalAndThePillarCases) {
    CMorEffect& portal = Launch(344);
    portal.m_duration = 50;
    // Ten frames run but one primitive is expected, since the portal launches on frame 0 only.
    // OnProcess must keep returning true while the duration of 50 is not reached.
    for (int32_t frame = 0; frame < 10; ++frame) EXPECT_TRUE(portal.OnProcess());
    ASSERT_EQ(Prims(portal).size(), 1u);
    EXPECT_EQ(Prims(portal)[0]->m_primId, 60);
    // Several routines share id 60, so the last wall's tilt of 5 is what shows that PortalRing
    // ran.
    EXPECT_EQ(Prims(portal)[0]->m_layer[3].word, 5);

    CMorEffect& pillar = Launch(320);
    pillar.m_duration = 60;
    for (int32_t frame = 0; frame < 30; ++frame) EXPECT_TRUE(pillar.OnProcess());
    size_t sparkles = 0;
    // The pillar's list also holds the walls of frame 0, so the sparkles are picked out by their
    // id. The 30 calls cover frames 0 to 29.
    for (const CEffectPrim* prim : Prims(pillar)) sparkles += prim->m_primId == 59 ? 1 : 0;
    EXPECT_EQ(sparkles, 4u);  // frames 6, 12, 18 and 24

    CMorEffect& cloud = Launch(825);
    cloud.m_duration = 50;
    EXPECT_TRUE(cloud.OnProcess());
    // A lift of 300 above the player shows that the dispatch did not use kind 10, which rises only
    // 60.
    EXPECT_FLOAT_EQ(cloud.m_param.y, m_world.GetPlayer()->m_pos.y - 300.0f);
}

}  // namespace
