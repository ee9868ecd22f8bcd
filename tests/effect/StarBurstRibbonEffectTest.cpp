/*
 * Checks two effects, a burst made of a sphere and a flat ring, and a set of three ribbon arms, by
 * comparing their particles and drawn quads with positions worked out from closed formulas. Most
 * tests drive an effect directly: set the id and position, call Init, step it with Process, then
 * Render and read the quads from DrawFrame. Others go through the effect manager, where
 * LaunchEffect, ProcessAll and RenderAll take those roles and the question is when an effect ends.
 * The expected numbers depend on how many steps have run, so adding or dropping a Process call
 * shifts the checks that follow it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CItem.h"
#include "effect/CEffectMgr.h"
#include "effect/CParticle.h"
#include "effect/CRandomOptEffect.h"
#include "effect/CStarEmperorEffect.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr double kStarBurstTestRadiansPerDegree = 3.14159265358979 / 180.0;
// Serves both as the ground id of the item and as the owner id under which the manager files its
// ribbons, so one number finds either.
constexpr int32_t kStarBurstItemId = 4242;

// Takes degrees and works in double, so the expected values carry far less rounding error than the
// float vertices they are compared with.
double StarBurstCos(double degrees) { return std::cos(degrees * kStarBurstTestRadiansPerDegree); }
double StarBurstSin(double degrees) { return std::sin(degrees * kStarBurstTestRadiansPerDegree); }

// The tolerance is absolute, not relative: the same 0.001 applies to a unit sphere point and to a
// ribbon tip 120 units up.
void StarBurstExpectCorner(const TLVERTEX& corner, double x, double y, double z) {
    EXPECT_NEAR(corner.x, x, 1e-3);
    EXPECT_NEAR(corner.y, y, 1e-3);
    EXPECT_NEAR(corner.z, z, 1e-3);
}

// ---- CStarEmperorEffect ----

class StarEmperorTest : public MapEffectTest {
protected:
    // The id has to be set before Init, because the duration the tests read afterwards differs by
    // id. The count checks guard the fixed indices used later, such as patch 71 and ring segment
    // 9. The function must return void, since the ASSERT macros leave it with a plain return.
    void Launch(CStarEmperorEffect& burst, int32_t effectId) {
        burst.m_effectId = effectId;
        burst.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        burst.Init();
        ASSERT_EQ(burst.GetPatches().size(), 72u);
        ASSERT_EQ(burst.GetRings().size(), 10u);
    }
    // Processes until the particles have seen age `age`.
    static void RunThroughAge(CStarEmperorEffect& burst, int32_t age) {
        while (burst.GetPatches()[0]->age <= age) burst.Process();
    }
    // A sphere point: (0, 0, -1) turned about x by the latitude, then about y by the longitude.
    static std::array<double, 3> SpherePoint(int32_t latitude, int32_t longitude) {
        // The first turn gives (0, sin lat, -cos lat); the second spreads the z part over x and z.
        // For latitude -60 and longitude -90 the result is (0.5, -0.866, 0). At latitude 90 the
        // cosine is 0, so every longitude meets in the pole (0, 1, 0).
        return {-StarBurstCos(latitude) * StarBurstSin(longitude), StarBurstSin(latitude),
                -StarBurstCos(latitude) * StarBurstCos(longitude)};
    }
};

TEST_F(StarEmperorTest, InitBuildsASphereOfSeventyTwoPatchesAndATenSegmentRing) {
    CStarEmperorEffect burst;
    Launch(burst, 1202);
    EXPECT_EQ(burst.m_duration, 30);
    // Band 1, patch 2: latitudes -60 and -30, longitudes -60 and -90.
    const CParticle& patch = *burst.GetPatches()[1 * 12 + 2];
    // Pairs are {latitude, longitude}. A band is 30 degrees high and starts at -90 + 30 x band, so
    // band 1 runs from -60 to -30. A patch is 30 degrees wide and steps towards negative
    // longitudes, so patch 2 runs from -60 to -90. Corners 0 and 1 share the lower latitude value,
    // corners 2 and 3 the higher one.
    const std::array<std::array<int32_t, 2>, 4> corners = {{{-60, -60}, {-60, -90}, {-30, -60}, {-30, -90}}};
    for (size_t c = 0; c < 4; ++c) {
        const auto point = SpherePoint(corners[c][0], corners[c][1]);
        StarBurstExpectCorner(patch.corners[c], point[0], point[1], point[2]);
    }
    // The picture is spread once over the whole sphere: u is patch / 12 and v is band / 6, with
    // the far edges one step further on.
    EXPECT_FLOAT_EQ(patch.corners[0].tu, 2.0f / 12.0f);
    EXPECT_FLOAT_EQ(patch.corners[3].tu, 3.0f / 12.0f);
    EXPECT_FLOAT_EQ(patch.corners[0].tv, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(patch.corners[3].tv, 2.0f / 6.0f);
    EXPECT_EQ(patch.renderFlags, 1);
    EXPECT_EQ(TextureName(&patch), "effect\\star_emperor\\boom.tga");
    // The last patch ends at the pole and the picture's corner.
    const CParticle& last = *burst.GetPatches()[71];
    // Index 71 is 5 x 12 + 11, so the latitude ends at -90 + 30 x 6 = 90.
    StarBurstExpectCorner(last.corners[3], 0.0, 1.0, 0.0);
    EXPECT_FLOAT_EQ(last.corners[3].tu, 1.0f);
    EXPECT_FLOAT_EQ(last.corners[3].tv, 1.0f);
    for (int32_t k = 0; k < 10; ++k) {
        const CParticle& segment = *burst.GetRings()[static_cast<size_t>(k)];
        EXPECT_EQ(segment.index, k);
        EXPECT_EQ(segment.effectId, 1202);
        EXPECT_EQ(segment.renderFlags, 513);
        // Ten segments of 36 degrees close the full circle.
        EXPECT_EQ(segment.userData[CStarEmperorEffect::kArcSlot], 36u);
        EXPECT_EQ(TextureName(&segment), "effect\\star_emperor\\ring_white.tga");
    }
    burst.Release();
    CStarEmperorEffect twice;
    Launch(twice, 1203);
    EXPECT_EQ(twice.m_duration, 60);
    twice.Release();
}

// One row of expected values at a given age. In the formulas below, a is the pulse and m the
// duration, 30 for 1202 and 60 for 1203. They are sums of shrinking steps: step k adds 1.15 x (1 -
// k / 2m), so growth slows down but never turns round within the pulse range.
struct StarEmperorPulseCase {
    int32_t age;
    // For 1202 the pulse is age + 1. For 1203 it is the distance of the age from 30, so that burst
    // shrinks from 30 to 0 and then grows again.
    int32_t pulse;
    // Follows from the pulse alone: 17 a up to a = 15, which gives 255, then 17 x (30 - a). Pulse
    // 16 gives 17 x 14 = 238, and both ends, 0 and 30, give 0.
    int32_t alpha;
    double size;  // 1.15 a - (1.15 / m / 2) x a(a + 1)/2
    double ring;  // 1.75 a - (1.75 / m / 2) x a(a + 1)/2
};

TEST_F(StarEmperorTest, BurstGrowsTurnsAndFadesInAndOutByThePulse) {
    struct IdCase {
        int32_t effectId;
        std::vector<StarEmperorPulseCase> ages;
    };
    const std::vector<IdCase> ids = {
        {1202,
         {{0, 1, 17, 1.15 - 1.15 / 60.0, 1.75 - 1.75 / 60.0},
          {14, 15, 255, 17.25 - 1.15 / 60.0 * 120.0, 26.25 - 1.75 / 60.0 * 120.0},
          {15, 16, 238, 18.4 - 1.15 / 60.0 * 136.0, 28.0 - 1.75 / 60.0 * 136.0},
          {29, 30, 0, 34.5 - 1.15 / 60.0 * 465.0, 52.5 - 1.75 / 60.0 * 465.0}}},
        {1203,
         {{0, 30, 0, 34.5 - 1.15 / 120.0 * 465.0, 52.5 - 1.75 / 120.0 * 465.0},
          {15, 15, 255, 17.25 - 1.15 / 120.0 * 120.0, 26.25 - 1.75 / 120.0 * 120.0},
          {30, 0, 0, 0.0, 0.0},
          {45, 15, 255, 17.25 - 1.15 / 120.0 * 120.0, 26.25 - 1.75 / 120.0 * 120.0},
          {59, 29, 17, 33.35 - 1.15 / 120.0 * 435.0, 50.75 - 1.75 / 120.0 * 435.0}}},
    };
    for (const IdCase& id : ids) {
        CStarEmperorEffect burst;
        Launch(burst, id.effectId);
        for (const StarEmperorPulseCase& c : id.ages) {
            SCOPED_TRACE(testing::Message() << id.effectId << " age " << c.age);
            // The same burst carries on from row to row, so the ages of an id must be listed in
            // rising order. An age already passed would run no step and compare the row with a
            // later state.
            RunThroughAge(burst, c.age);
            EXPECT_EQ(burst.PulseValue(c.age), c.pulse);
            const CParticle& patch = *burst.GetPatches()[40];
            EXPECT_EQ(patch.alpha, c.alpha);
            EXPECT_EQ(patch.age, c.age + 1);
            // Scale(s, s, s) x RotateY(3a): (1, 0, 0) -> (s cos 3a, 0, -s sin 3a).
            const C3dVector x = patch.matrix.TransformPoint(C3dVector(1.0f, 0.0f, 0.0f));
            // At age 14 of 1202 the pulse is 15, the size 17.25 - 2.3 = 14.95 and the turn 45
            // degrees, so x is 10.57 and z is -10.57.
            EXPECT_NEAR(x.x, c.size * StarBurstCos(3 * c.pulse), 1e-3);
            EXPECT_NEAR(x.z, -c.size * StarBurstSin(3 * c.pulse), 1e-3);
            // A turn about y leaves the y axis alone, so this reads the scale by itself.
            EXPECT_NEAR(patch.matrix.TransformPoint(C3dVector(0.0f, 1.0f, 0.0f)).y, c.size, 1e-3);
            // Ring segment 2 spans 72 to 108 degrees, 12 units wide once it is wider than 12.
            const CParticle& segment = *burst.GetRings()[2];
            EXPECT_EQ(segment.alpha, c.alpha);
            // The ring carries its size in its corners, not in a scale. At age 14 of 1202 the
            // outer radius is 26.25 - 3.5 = 22.75 and the inner one 10.75. Up to a radius of 12
            // the inner edge stays at 0, or it would come out on the far side of the centre.
            const double inner = c.ring > 12.0 ? c.ring - 12.0 : 0.0;
            StarBurstExpectCorner(segment.corners[0], StarBurstCos(72) * c.ring, StarBurstSin(72) * c.ring,
                                  0.0);
            StarBurstExpectCorner(segment.corners[1], StarBurstCos(108) * c.ring, StarBurstSin(108) * c.ring,
                                  0.0);
            StarBurstExpectCorner(segment.corners[2], StarBurstCos(72) * inner, StarBurstSin(72) * inner,
                                  0.0);
            StarBurstExpectCorner(segment.corners[3], StarBurstCos(108) * inner, StarBurstSin(108) * inner,
                                  0.0);
        }
        burst.Release();
    }
}

TEST_F(StarEmperorTest, RenderedFrameDrawsPatchesWithTheirPartOfThePictureAndTheRingFlat) {
    CStarEmperorEffect burst;
    Launch(burst, 1202);
    RunThroughAge(burst, 0);
    burst.Render();
    std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 72u + 10u);
    std::vector<const DrawnQuad*> rings;
    for (const DrawnQuad& quad : drawn) {
        // The texture tells ring quads from patch quads. The list holds pointers into drawn, so
        // drawn must stay unchanged while they are in use. The checks below also rely on the
        // segments being drawn in index order.
        if (quad.textureId == TextureId(burst.GetRings()[0]->texture)) rings.push_back(&quad);
    }
    ASSERT_EQ(rings.size(), 10u);
    // Ring segment 0 at d = 1.72 (a filled sector: the inner corners at the
    // centre), laid flat: (x, y, 0) -> (x, 0, y).
    const double d = 1.75 - 1.75 / 60.0;
    // Vertex 1 is the outer corner at 36 degrees: x is 0.809 x 1.72 = 1.39, and the ring's y
    // becomes depth, 100 + 1.01.
    ExpectScreenVertex(rings[0]->vertices[1], Projected(static_cast<float>(StarBurstCos(36) * d), 0.0f,
                                                        static_cast<float>(100.0 + StarBurstSin(36) * d)));
    ExpectScreenVertex(rings[0]->vertices[3], Projected(0.0f, 0.0f, 100.0f));
    EXPECT_FLOAT_EQ(rings[0]->vertices[1].tu, 0.25f);
    EXPECT_FLOAT_EQ(rings[0]->vertices[3].tv, 1.0f);
    EXPECT_EQ(rings[0]->vertices[0].diffuse, 0x11FFFFFFu);  // alpha 17
    // Every patch keeps its own part of the picture.
    const TLVERTEX& corner = burst.GetPatches()[14]->prim.quad[3];
    // Patch 14 is band 1, patch 2 again, so its last corner must still hold the values that Init
    // gave it.
    EXPECT_FLOAT_EQ(corner.tu, 3.0f / 12.0f);
    EXPECT_FLOAT_EQ(corner.tv, 2.0f / 6.0f);

    // 1203 at age 30: the ring has shrunk to nothing and is not drawn.
    CStarEmperorEffect twice;
    Launch(twice, 1203);
    RunThroughAge(twice, 30);
    burst.Release();
    twice.Render();
    // The sphere is scaled to 0 at this pulse as well, but its 72 quads are still submitted; only
    // the ring is left out.
    EXPECT_EQ(DrawFrame().size(), 72u);
    twice.Release();
}

// ---- Through the effect manager ----

class StarBurstLaunchTest : public MapEffectTest {
protected:
    // The base fixture is set up first and torn down last, so the manager lives entirely inside
    // its lifetime. A new instance for each test keeps effects from leaking into the next one.
    void SetUp() override {
        MapEffectTest::SetUp();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
    }
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }
    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
};

TEST_F(StarBurstLaunchTest, BurstsEndByTheirOwnClockAndTheLongOneHasTwoSounds) {
    // Owner 5555 is not in the world: the bursts stay for their frames anyway.
    auto* once = dynamic_cast<CStarEmperorEffect*>(
        Manager().LaunchEffect(5555, 1202, 0.0f, 0.0f, 60.0f, 0, -1, false));
    // Both bursts share an owner id, so the lookups below tell them apart by effect id.
    auto* twice = dynamic_cast<CStarEmperorEffect*>(
        Manager().LaunchEffect(5555, 1203, 0.0f, 0.0f, 60.0f, 0, -1, false));
    ASSERT_NE(once, nullptr);
    ASSERT_NE(twice, nullptr);
    EXPECT_TRUE(once->GetEvents().empty());
    // The second sound comes 30 frames after the first, matching the 1203 pulse, which starts to
    // grow again at age 30.
    ASSERT_EQ(twice->GetEvents().size(), 2u);
    EXPECT_EQ(twice->GetEvents()[0].soundName, "effect\\wizard_fire_pillar_a.wav");
    EXPECT_EQ(twice->GetEvents()[0].frame, 1);
    EXPECT_EQ(twice->GetEvents()[1].soundName, "effect\\wizard_fire_pillar_b.wav");
    EXPECT_EQ(twice->GetEvents()[1].frame, 31);
    Manager().ProcessAll();
    Manager().RenderAll();
    EXPECT_EQ(DrawFrame().size(), 2u * 82u);
    // Together with the pass above this makes 30 passes. A burst is still there after as many
    // passes as its duration and goes in the next: 1202 in pass 31, 1203 in pass 61. From here on
    // the test asks by id and leaves the pointers alone, since the effects may be gone.
    for (int32_t frame = 2; frame <= 30; ++frame) Manager().ProcessAll();
    EXPECT_TRUE(Manager().HasEffect(5555, 1202));
    Manager().ProcessAll();
    EXPECT_FALSE(Manager().HasEffect(5555, 1202));
    for (int32_t frame = 32; frame <= 60; ++frame) Manager().ProcessAll();
    EXPECT_TRUE(Manager().HasEffect(5555, 1203));
    Manager().ProcessAll();
    EXPECT_FALSE(Manager().HasEffect(5555, 1203));
    DrawFrame();
}

TEST_F(StarBurstLaunchTest, GradedItemOnTheGroundWearsRibbonsUntilItIsPickedUp) {
    auto* item = new CItem();
    m_world.AddItem(item);
    GROUND_ITEM_INFO info;
    info.idText = {'5', '0', '1'};
    info.groundId = kStarBurstItemId;
    info.showEffect = 1;
    info.grade = 3;
    // The message carries the address of the local info as an integer, so info must stay alive for
    // the call. The ribbons can be found as soon as it returns, before any pass of the manager.
    item->SendMsg(nullptr, CItem::kMsgSetUp, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
    auto* ribbons = dynamic_cast<CRandomOptEffect*>(Manager().FindEffect(kStarBurstItemId, 1189));
    ASSERT_NE(ribbons, nullptr);
    ASSERT_EQ(ribbons->GetRibbons().size(), 66u);
    EXPECT_EQ(ribbons->GetRibbons()[0]->GetArgb() & 0xFFFFFFu, 0xFFFF80u);
    Manager().ProcessAll();
    Manager().RenderAll();
    // Each of the three arms has 22 segments but draws 21, because segment 0 is skipped: 66
    // particles, 63 quads.
    EXPECT_EQ(DrawFrame().size(), 63u);
    // A further pass with the item still in place shows that the ribbons outlast a single frame,
    // so their end below is due to the removal.
    Manager().ProcessAll();
    EXPECT_TRUE(Manager().HasEffect(kStarBurstItemId, 1189));
    ASSERT_TRUE(m_world.RemoveItem(kStarBurstItemId));
    Manager().ProcessAll();
    EXPECT_FALSE(Manager().HasEffect(kStarBurstItemId, 1189));
    // Without an owner the ribbons end in the first pass.
    ASSERT_NE(Manager().LaunchEffect(CEffectMgr::kNoOwner, 1186, 0.0f, 0.0f, 60.0f, 0, -1, false), nullptr);
    // The launch itself succeeds; it is the pass that drops the effect. The bursts differ here, as
    // they run their full time even with an owner that cannot be found.
    Manager().ProcessAll();
    EXPECT_FALSE(Manager().HasEffect(CEffectMgr::kNoOwner, 1186));
    DrawFrame();
}

// ---- CRandomOptEffect ----

class RandomOptTest : public MapEffectTest {
protected:
    void Launch(CRandomOptEffect& ribbons, int32_t effectId) {
        ribbons.m_effectId = effectId;
        ribbons.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        ribbons.Init();
        ASSERT_EQ(ribbons.GetRibbons().size(), 66u);
    }
    // The ribbons lie arm after arm, 22 to an arm, so arm 2, segment 5 is index 49. The index is
    // not checked: arm must be 0 to 2 and s 0 to 21.
    static CParticle& Segment(const CRandomOptEffect& ribbons, int32_t arm, int32_t s) {
        return *ribbons.GetRibbons()[static_cast<size_t>(arm * 22 + s)];
    }
    // Gives the upper point, then the lower point, of the curtain edge that segment s adds at
    // angle a, before the arm's own turn and the effect position are applied.
    static std::array<std::array<double, 3>, 2> Curtain(int32_t a, int32_t s, int32_t tilt, double radius,
                                                        double width) {
        // The height follows a sine over the segments: 0 at s = 0 and full at s = 10, where 9 x 10
        // = 90 degrees. Up is negative y. The tilt splits the height into a vertical part and the
        // sideways part h, which is nearly 0 at tilt 90. For tilt 91, radius 96 and s = 5, y is
        // -67.87 and h is -1.18, a slight lean inwards.
        const double f = StarBurstSin(9 * s);
        const double h = StarBurstCos(tilt) * f * radius;
        return {
            {{StarBurstCos(a) * (h + width), -StarBurstSin(tilt) * f * radius, StarBurstSin(a) * (h + width)},
             {StarBurstCos(a) * width, 0.0, StarBurstSin(a) * width}}};
    }
};

// Expected look of one id, with a radius and a width for each arm. Every further arm loses a tenth
// of the first radius and gains four tenths of the first width. The sizes of 1186 are those of the
// other ids times 1.2.
struct RandomOptLookCase {
    int32_t effectId;
    uint32_t colour;
    std::array<float, 3> radii;
    std::array<float, 3> widths;
};

TEST_F(RandomOptTest, EachIdHasItsColourAndArmShape) {
    const std::vector<RandomOptLookCase> cases = {
        {1186, 0xFFC8FF, {120.0f, 108.0f, 96.0f}, {0.6f, 0.84f, 1.08f}},
        {1187, 0xC0C0C0, {100.0f, 90.0f, 80.0f}, {0.5f, 0.7f, 0.9f}},
        {1188, 0x006496, {100.0f, 90.0f, 80.0f}, {0.5f, 0.7f, 0.9f}},
        {1189, 0xFFFF80, {100.0f, 90.0f, 80.0f}, {0.5f, 0.7f, 0.9f}},
        {1190, 0x8000FF, {100.0f, 90.0f, 80.0f}, {0.5f, 0.7f, 0.9f}},
        {1191, 0xFF8000, {100.0f, 90.0f, 80.0f}, {0.5f, 0.7f, 0.9f}},
    };
    for (const RandomOptLookCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CRandomOptEffect ribbons;
        Launch(ribbons, c.effectId);
        for (int32_t arm = 0; arm < 3; ++arm) {
            const CParticle& segment = Segment(ribbons, arm, 7);
            const auto k = static_cast<size_t>(arm);
            // The arms get fainter in turn, with alpha 50, 40 and 30; arm 1 of 1186 is 0x28FFC8FF.
            EXPECT_EQ(segment.GetArgb(), (static_cast<uint32_t>(50 - 10 * arm) << 24) | c.colour);
            EXPECT_NEAR(segment.speed, c.radii[k], 1e-4);
            EXPECT_NEAR(segment.scale, c.widths[k], 1e-5);
            EXPECT_EQ(segment.angle, static_cast<float>(120 * arm));
            EXPECT_EQ(segment.userData[CRandomOptEffect::kTiltSlot], arm == 2 ? 91u : 90u);
            EXPECT_EQ(segment.userData[CRandomOptEffect::kSweepSlot], 360u);
            EXPECT_EQ(segment.srcBlend, 5);
            EXPECT_EQ(segment.destBlend, 6);
            EXPECT_EQ(segment.type, 3);
            EXPECT_EQ(segment.subIndex, arm);
            EXPECT_EQ(segment.renderFlags, 5);
            EXPECT_EQ(TextureName(&segment), "effect\\alpha_down.tga");
        }
        ribbons.Release();
    }
}

TEST_F(RandomOptTest, ArmsAreCurtainsEighteenDegreesASegmentRisingToTheirRadius) {
    CRandomOptEffect ribbons;
    Launch(ribbons, 1186);
    // Arm 2 of 1186: tilt 91, radius 96, width 1.08, arm angle 240; segment 5 at 330, 4 at 312.
    const auto now = Curtain(330, 5, 91, 96.0, 1.08);
    const auto before = Curtain(312, 4, 91, 96.0, 1.08);
    // Corners 1 and 3 lie on the segment's own edge, corners 0 and 2 on the edge of the segment
    // before it, so neighbours join without a gap. The angles come from 18 degrees a segment: 240
    // + 5 x 18 = 330.
    const CParticle& segment = Segment(ribbons, 2, 5);
    StarBurstExpectCorner(segment.corners[1], now[0][0], now[0][1], now[0][2]);
    StarBurstExpectCorner(segment.corners[3], now[1][0], now[1][1], now[1][2]);
    StarBurstExpectCorner(segment.corners[0], before[0][0], before[0][1], before[0][2]);
    StarBurstExpectCorner(segment.corners[2], before[1][0], before[1][1], before[1][2]);
    // Segment 10 of arm 0 stands straight up to the full radius 120.
    EXPECT_NEAR(Segment(ribbons, 0, 10).corners[1].y, -120.0, 1e-3);
    // Segment 0 of every arm keeps the unit quad's first and third corners.
    for (int32_t arm = 0; arm < 3; ++arm) {
        // It has no segment before it to supply that left edge, which fits with drawing starting
        // at segment 1.
        StarBurstExpectCorner(Segment(ribbons, arm, 0).corners[0], -1.0, 1.0, 1.0);
        StarBurstExpectCorner(Segment(ribbons, arm, 0).corners[2], -1.0, -1.0, 1.0);
    }
    ribbons.Release();
}

TEST_F(RandomOptTest, ArmsTurnAtTheirOwnSpeedAndSegmentsOneToTwentyOneAreDrawn) {
    CRandomOptEffect ribbons;
    Launch(ribbons, 1188);
    for (int32_t frame = 0; frame < 100; ++frame) ribbons.Process();
    // The arms turn 3, 4 and 5 degrees a frame from their starts at 0, 120 and 240: 120 + 400 =
    // 520 and 240 + 500 = 740. The angle is not wrapped at 360.
    EXPECT_EQ(Segment(ribbons, 0, 3).angle, 300.0f);
    EXPECT_EQ(Segment(ribbons, 1, 3).angle, 520.0f);
    EXPECT_EQ(Segment(ribbons, 2, 3).angle, 740.0f);
    ribbons.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 63u);
    // Arm 0 segment 1, turned by 300 degrees about y.
    const CParticle& segment = Segment(ribbons, 0, 1);
    const double c = StarBurstCos(300);
    const double s = StarBurstSin(300);
    for (size_t i = 0; i < 4; ++i) {
        const TLVERTEX& corner = segment.corners[i];
        // The corners stay as they were built; the turn and the depth of 100 are applied only for
        // drawing. Quad 0 is segment 1, since segment 0 is not drawn.
        ExpectScreenVertex(drawn[0].vertices[i],
                           Projected(static_cast<float>(corner.x * c + corner.z * s), corner.y,
                                     static_cast<float>(-corner.x * s + corner.z * c + 100.0)));
        EXPECT_EQ(drawn[0].vertices[i].diffuse, 0x32006496u);
    }
    EXPECT_EQ(drawn[0].srcBlend, 5u);
    EXPECT_EQ(drawn[0].destBlend, 6u);
    EXPECT_FLOAT_EQ(drawn[0].vertices[1].tu, 1.0f / 21.0f);
    // Quad 62 is the last segment, 21, of arm 2. A segment's right edge has u = s / 21, so the
    // picture ends exactly there.
    EXPECT_FLOAT_EQ(drawn[62].vertices[1].tu, 1.0f);
    ribbons.Release();
}

TEST_F(RandomOptTest, ColourAndTextureReachEverySegmentAndMinusOneKeepsAChannel) {
    CRandomOptEffect ribbons;
    Launch(ribbons, 1190);
    ribbons.SetParticleColor(10, -1, -1);
    ribbons.SetTextureName("effect\\other.tga");
    for (const CParticle* segment : ribbons.GetRibbons()) {
        // Id 1190 starts as 0x8000FF. Red becomes 10, or 0x0A, while -1 leaves green at 0 and blue
        // at 0xFF. Alpha is masked out because it differs from arm to arm.
        EXPECT_EQ(segment->GetArgb() & 0xFFFFFFu, 0x0A00FFu);
        EXPECT_EQ(TextureName(segment), "effect\\other.tga");
    }
    ribbons.Release();
}

}  // namespace
