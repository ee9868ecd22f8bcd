/*
 * Checks three effects built from flat quads: a kiss that bobs, a ring wall that rises and turns,
 * and a grid of square walls that pulse and fade. For each, Init builds the quads, Process works
 * out heights, matrices and colours from a phase or an age, and Render passes the quads on for
 * DrawFrame to collect. Random draws are scripted before Init where results depend on them, so
 * expected values can be worked out exactly. A last test runs the three side by side through the
 * effect manager, which looks them up by id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffectMgr.h"
#include "effect/CFortuneKiss.h"
#include "effect/CFriggSongEffect.h"
#include "effect/CParticle.h"
#include "effect/CRectUpEffect.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr double kFloatingQuadTestRadiansPerDegree = 3.14159265358979 / 180.0;

// Works in double precision, so that the expected values add next to no rounding of their own to
// the float results under test.
double FloatingQuadTestCos(int32_t degrees) { return std::cos(degrees * kFloatingQuadTestRadiansPerDegree); }
double FloatingQuadTestSin(int32_t degrees) { return std::sin(degrees * kFloatingQuadTestRadiansPerDegree); }

// For untransformed corners in the effect's own space, unlike ExpectScreenVertex, which takes
// projected points.
void ExpectFloatingQuadCorner(const TLVERTEX& corner, double x, double y, double z) {
    EXPECT_NEAR(corner.x, x, 1e-3);
    EXPECT_NEAR(corner.y, y, 1e-3);
    EXPECT_NEAR(corner.z, z, 1e-3);
}

// ---- The kiss ----

// A kiss at (0, 0, 100) made with the draws 7 (bob -5 - 7 % 5 = -7) and 100 (phase 100).
class FortuneKissTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        // Init consumes the draws in this order, so they have to be queued before it. Swapped,
        // they would give a bob of -5 - 100 % 5 = -5 and a phase of 7.
        ScriptRandom({7, 100});
        m_kiss.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_kiss.Init();
        ASSERT_EQ(m_kiss.GetQuads().size(), 1u);
    }
    void TearDown() override {
        m_kiss.Release();
        MapEffectTest::TearDown();
    }
    const CParticle& Quad() const { return *m_kiss.GetQuads().front(); }

    CFortuneKiss m_kiss;
};

// Process advances the phase first and then uses it, so the first step takes the cosine of 101
// degrees, about -0.191. The bob moves by -0.05 times that to about -6.9905, and the widening by
// 0.02 times that to about -0.0038. Both add up over the frames instead of being computed afresh.
TEST_F(FortuneKissTest, BobsAndBreathesWithTheCosineOfItsPhase) {
    EXPECT_EQ(TextureName(&Quad()), "effect\\kiss.bmp");
    EXPECT_EQ(Quad().effectId, 293);
    EXPECT_EQ(Quad().renderFlags, 5);
    EXPECT_FLOAT_EQ(CFortuneKiss::GetBob(Quad()), -7.0f);
    EXPECT_FLOAT_EQ(CFortuneKiss::GetWiden(Quad()), 0.0f);
    EXPECT_EQ(m_kiss.m_phase, 100);

    m_kiss.Process();
    EXPECT_EQ(m_kiss.m_phase, 101);
    const double c = FloatingQuadTestCos(101);
    const double bob = -7.0 - c * 0.05;
    const double widen = c * 0.02;
    EXPECT_NEAR(CFortuneKiss::GetBob(Quad()), bob, 1e-5);
    EXPECT_NEAR(CFortuneKiss::GetWiden(Quad()), widen, 1e-6);
    // Scale (10 + widen, 20, 1), half a turn about x, raised by the bob.
    const double expected[4][3] = {
        {10.0 + widen, 0.0, 0.0}, {0.0, -20.0, 0.0}, {0.0, 0.0, -1.0}, {0.0, bob, 0.0}};
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 3; ++column)
            EXPECT_NEAR(Quad().matrix.m[row][column], expected[row][column], 1e-4) << row << column;
    }
    EXPECT_EQ(Quad().age, 1);

    m_kiss.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].textureId, TextureId(Quad().texture));
    EXPECT_EQ(drawn[0].srcBlend, 5u);
    EXPECT_EQ(drawn[0].destBlend, 2u);
    // Corner (-1, 1, 1) becomes (-(10 + widen), -20 + bob, -1) at (0, 0, 100).
    ExpectScreenVertex(drawn[0].vertices[0], Projected(static_cast<float>(-(10.0 + widen)),
                                                       static_cast<float>(-20.0 + bob), 99.0f));
}

TEST_F(FortuneKissTest, PhaseThreeSixtyIsUsedOnceThenWrapsToZero) {
    m_kiss.m_phase = 359;
    const double bob = CFortuneKiss::GetBob(Quad());
    m_kiss.Process();
    EXPECT_EQ(m_kiss.m_phase, 360);
    EXPECT_NEAR(CFortuneKiss::GetBob(Quad()), bob - 0.05, 1e-5);
    m_kiss.Process();
    EXPECT_EQ(m_kiss.m_phase, 0);
    EXPECT_NEAR(CFortuneKiss::GetBob(Quad()), bob - 0.1, 1e-5);
    EXPECT_NEAR(CFortuneKiss::GetWiden(Quad()), 0.04, 1e-6);
    m_kiss.Process();
    EXPECT_EQ(m_kiss.m_phase, 1);
}

// ---- The ring wall ----

class FriggSongTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        m_song.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_song.Init();
        ASSERT_EQ(m_song.GetQuads().size(), 22u);
    }
    void TearDown() override {
        m_song.Release();
        MapEffectTest::TearDown();
    }
    const CParticle& Quad(size_t i) const { return *m_song.GetQuads()[i]; }
    void Run(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) m_song.Process();
    }

    CFriggSongEffect m_song;
};

// Quad i spans 18 x (i - 1) to 18 x i degrees, and the right edge of quad 20 comes back to 0
// degrees to close the ring. Neighbours must agree on their shared edge, or gaps would show in the
// wall.
TEST_F(FriggSongTest, SegmentsShareEdgesAroundARingOfRadiusTwoAndAHalf) {
    EXPECT_EQ(m_song.m_duration, 350);
    EXPECT_EQ(TextureName(&Quad(0)), "effect\\ring_blue.tga");
    EXPECT_EQ(Quad(5).alpha, 50);
    // Alpha 0x32 is the 50 checked above; the colour is red 50, green 200, blue 50.
    EXPECT_EQ(Quad(5).GetArgb(), 0x3232C832u);
    EXPECT_FLOAT_EQ(Quad(5).speed, 120.0f);
    EXPECT_FLOAT_EQ(Quad(5).scale, 2.5f);
    // Quad 1 spans 0 to 18 degrees: a vertical wall 120 high.
    const auto bottom = [](int32_t a) {
        return std::vector<double>{2.5 * FloatingQuadTestCos(a), 0.0, 2.5 * FloatingQuadTestSin(a)};
    };
    const struct {
        size_t quad;
        int32_t left;
        int32_t right;
    } spans[] = {{1, 0, 18}, {2, 18, 36}, {19, 324, 342}, {20, 342, 0}};
    for (const auto& span : spans) {
        SCOPED_TRACE(span.quad);
        const std::vector<double> left = bottom(span.left);
        const std::vector<double> right = bottom(span.right);
        // Corners 0 and 1 are the top edge, 2 and 3 the bottom one. Up is negative y, so the top
        // lies at -120.
        ExpectFloatingQuadCorner(Quad(span.quad).corners[0], left[0], -120.0, left[2]);
        ExpectFloatingQuadCorner(Quad(span.quad).corners[2], left[0], 0.0, left[2]);
        ExpectFloatingQuadCorner(Quad(span.quad).corners[1], right[0], -120.0, right[2]);
        ExpectFloatingQuadCorner(Quad(span.quad).corners[3], right[0], 0.0, right[2]);
    }
    // The first and the last of the 22 quads are no part of the ring, and their corners stay at
    // zero.
    for (size_t unused : {size_t{0}, size_t{21}}) {
        for (const TLVERTEX& corner : Quad(unused).corners) ExpectFloatingQuadCorner(corner, 0.0, 0.0, 0.0);
    }
}

struct FriggSongHeightCase {
    int32_t frames;  // Process calls; the last one sees age frames - 1
    // The value GetHeight should return. The matrix scales y by factor / 100 x 1.1, so 120 becomes
    // 1.32.
    double factor;
};

// The height is 1 at ages 0 and 19, then follows 120 x sin(age - 20): 0 at age 20, 60 at age 50
// and the full 120 at age 110. A sinking step takes off 0.5 and a hundredth of the height: 120 -
// 0.5 - 1.2 = 118.3 at age 141, then 118.3 - 0.5 - 1.183 = 116.617.
TEST_F(FriggSongTest, WallRisesOnASineThenSinksAndTurnsADegreeAFrame) {
    const std::vector<FriggSongHeightCase> cases = {
        {1, 1.0},     {20, 1.0},
        {21, 0.0},    {51, 120.0 * FloatingQuadTestSin(30)},
        {111, 120.0}, {141, 120.0 * FloatingQuadTestSin(120)},
        {142, 118.3}, {143, 118.3 - 0.5 - 1.183},
    };
    int32_t done = 0;
    for (const FriggSongHeightCase& c : cases) {
        SCOPED_TRACE(c.frames);
        // One effect runs through the whole table, so frames is a running total and the cases have
        // to stay in rising order.
        Run(c.frames - done);
        done = c.frames;
        const CParticle& quad = Quad(7);
        EXPECT_NEAR(CFriggSongEffect::GetHeight(quad), c.factor, 1e-3);
        EXPECT_NEAR(quad.matrix.m[1][1], c.factor / 100.0 * 1.1, 1e-5);
        // The age goes up after it is used, so call number n works with age n - 1, which is also
        // the turn about y in degrees.
        const int32_t age = c.frames - 1;
        EXPECT_NEAR(quad.matrix.m[0][0], FloatingQuadTestCos(age), 1e-5);
        EXPECT_NEAR(quad.matrix.m[0][2], FloatingQuadTestSin(age), 1e-5);
        EXPECT_FLOAT_EQ(quad.pos.z, 100.0f);
    }
    EXPECT_NEAR(Quad(7).matrix.m[1][1], 1.1 * (118.3 - 0.5 - 1.183) / 100.0, 1e-5);
}

TEST_F(FriggSongTest, RenderDrawsSegmentsOneToTwentyWithTheTextureOnceAround) {
    // The last call sees age 110, where the sine is at its peak and the wall at its full height.
    Run(111);
    m_song.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 20u);
    EXPECT_FLOAT_EQ(drawn[0].vertices[0].tu, 0.0f);
    // Quad i takes u from (i - 1) / 21 to i / 21, so the last one drawn, quad 20, ends at 20 / 21.
    EXPECT_FLOAT_EQ(drawn[0].vertices[1].tu, 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(drawn[19].vertices[0].tu, 19.0f / 21.0f);
    EXPECT_FLOAT_EQ(drawn[19].vertices[3].tu, 20.0f / 21.0f);
    EXPECT_FLOAT_EQ(drawn[0].vertices[3].tv, 1.0f);
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0x3232C832u);
    // Age 110: turned by -110 degrees about y and 1.32 times as high. Quad 1's
    // bottom right corner (2.5 cos 18, 0, 2.5 sin 18) turns to 2.5 (cos 128, sin 128).
    ExpectScreenVertex(drawn[0].vertices[3],
                       Projected(static_cast<float>(2.5 * FloatingQuadTestCos(128)), 0.0f,
                                 static_cast<float>(100.0 + 2.5 * FloatingQuadTestSin(128))));
    // Its top corner stands 120 x 1.32 above it.
    ExpectScreenVertex(drawn[0].vertices[1],
                       Projected(static_cast<float>(2.5 * FloatingQuadTestCos(128)), -158.4f,
                                 static_cast<float>(100.0 + 2.5 * FloatingQuadTestSin(128))));
}

// ---- The square ring walls ----

// Walls at (0, 0, 100) made with the draws 249 (height phase) and 7 (tint base 107).
class RectUpTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        // Init is left to the tests, because one of them has to change the effect id before it.
        ScriptRandom({249, 7});
        m_walls.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    }
    void TearDown() override {
        m_walls.Release();
        MapEffectTest::TearDown();
    }
    const CParticle& Quad(size_t i) const { return *m_walls.GetQuads()[i]; }
    void Run(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) m_walls.Process();
    }

    CRectUpEffect m_walls;
};

// Quad i belongs to ring i / 5, which stands in column ring % 3 and row ring / 3: quad 27 is in
// ring 5, at x 5 and z 0. The angles 45, 135, 225, 315 and 405 are five corners for four sides,
// the last one repeating the first. The two random values are the same in all 45 quads, so the
// rings pulse in step.
TEST_F(RectUpTest, NineRingsOfFiveQuadsOnAThreeByThreeGrid) {
    m_walls.Init();
    m_walls.PlaySound();
    ASSERT_EQ(m_walls.GetQuads().size(), 45u);
    EXPECT_EQ(m_walls.m_fadeStart, 1880);
    const float grid[3] = {-5.0f, 0.0f, 5.0f};
    for (size_t i = 0; i < 45; ++i) {
        SCOPED_TRACE(i);
        const CParticle& quad = Quad(i);
        const size_t ring = i / 5;
        EXPECT_FLOAT_EQ(quad.offset.x, grid[ring % 3]);
        EXPECT_FLOAT_EQ(quad.offset.z, grid[ring / 3]);
        EXPECT_EQ(quad.index, static_cast<int32_t>(i % 5));
        EXPECT_FLOAT_EQ(quad.angle, static_cast<float>(45 + 90 * (i % 5)));
        EXPECT_EQ(CRectUpEffect::GetSlot(quad, CRectUpEffect::kHeightPhaseSlot), 249);
        EXPECT_EQ(CRectUpEffect::GetSlot(quad, CRectUpEffect::kTintBaseSlot), 107);
        EXPECT_EQ(quad.alpha, 120);
        EXPECT_FLOAT_EQ(quad.scale, 3.5f);
        EXPECT_FLOAT_EQ(quad.speed, 16.0f);
        EXPECT_EQ(TextureName(&quad), "effect\\ring_yellow.tga");
    }
    ASSERT_EQ(m_walls.GetEvents().size(), 1u);
    EXPECT_EQ(m_walls.GetEvents()[0].soundName, "effect\\EF_FireWall.wav");
    EXPECT_EQ(m_walls.GetEvents()[0].frame, 0);
    EXPECT_EQ(m_walls.GetEvents()[0].kind, CEffectEvent::kKindSound);
}

// The walls and the sound both depend on the effect id, and Process and Render have to cope with
// the empty list that any refused id, here 1089, leaves behind.
TEST_F(RectUpTest, OtherIdsMakeNoWallsAndNoSound) {
    m_walls.m_effectId = 1089;
    m_walls.Init();
    m_walls.PlaySound();
    EXPECT_TRUE(m_walls.GetQuads().empty());
    EXPECT_TRUE(m_walls.GetEvents().empty());
    m_walls.Process();
    m_walls.Render();
    EXPECT_TRUE(DrawFrame().empty());
}

struct RectUpCase {
    // Total of Process calls since Init, not the calls since the previous case.
    int32_t frames;
    double height;
    int32_t alpha;
};

TEST_F(RectUpTest, HeightGrowsInPulsesAndTheWallsFadeAfterFrame1880) {
    m_walls.Init();
    // Swings between 0.3 and 1 times the full height of 16, that is from 4.8 to 16. The phase
    // moves before use: in call 201 it is (249 + 201) % 360 = 90, the peak.
    const auto pulse = [](int32_t phase) { return FloatingQuadTestSin(phase) * 16.0 * 0.35 + 16.0 * 0.65; };
    // While the walls grow in, the pulse is multiplied by the sine of the age, hence sin 45 in
    // call 46. Fading takes 2 off the alpha per frame from call 1882 on, so the 120 are used up
    // after 60 frames, in call 1941. In call 1950 the alpha is still 0 and has not gone below it.
    const std::vector<RectUpCase> cases = {
        {1, 0.0, 120},                                    // age 0: sin 0
        {46, pulse(295) * FloatingQuadTestSin(45), 120},  // growing in
        {201, 16.0, 120},                                 // phase 90 at age 200
        {1881, pulse((249 + 1881) % 360), 120},           // age 1880
        {1882, pulse((249 + 1882) % 360), 118},           // age 1881: fading
        {1941, pulse((249 + 1941) % 360), 0},
        {1950, pulse((249 + 1950) % 360), 0},
    };
    int32_t done = 0;
    for (const RectUpCase& c : cases) {
        SCOPED_TRACE(c.frames);
        Run(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(CRectUpEffect::GetHeight(Quad(12)), c.height, 1e-3);
        EXPECT_EQ(Quad(12).alpha, c.alpha);
        EXPECT_EQ(Quad(12).age, c.frames);
    }
    // Faded walls stay alive: an alpha of 0 does not end this effect.
    EXPECT_TRUE(m_walls.IsAlive());
}

TEST_F(RectUpTest, RenderJoinsEachSideToThePreviousCornerAndFlickersBlue) {
    m_walls.Init();
    Run(201);
    // Tint phase 201: blue = trunc(sin 201 x 100 + 107) = 71.
    EXPECT_EQ(Quad(0).blue, 71);
    m_walls.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    // The first quad of a ring has no corner before it to join to, so five quads give four sides:
    // 36 drawn out of 45.
    ASSERT_EQ(drawn.size(), 9u * 4u);
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0x78FFFF47u);
    // Ring 0 sits at (-5, 0, 95); its first drawn side runs from 45 to 135 degrees, 16 high.
    const auto corner = [](int32_t degrees, float y) {
        return Projected(static_cast<float>(3.5 * FloatingQuadTestCos(degrees) - 5.0), y,
                         static_cast<float>(3.5 * FloatingQuadTestSin(degrees) + 95.0));
    };
    ExpectScreenVertex(drawn[0].vertices[0], corner(45, -16.0f));
    ExpectScreenVertex(drawn[0].vertices[1], corner(135, -16.0f));
    ExpectScreenVertex(drawn[0].vertices[2], corner(45, 0.0f));
    ExpectScreenVertex(drawn[0].vertices[3], corner(135, 0.0f));
    // The fourth side closes the ring: 315 to 405 = 45 degrees.
    ExpectScreenVertex(drawn[3].vertices[0], corner(315, -16.0f));
    ExpectScreenVertex(drawn[3].vertices[3], corner(45, 0.0f));
}

// ---- Through the manager ----

class FloatingQuadLaunchTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
    }
    void TearDown() override {
        // The kiss and the walls are still running when their test ends, so the manager goes
        // first, while the services of the base fixture are still up.
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }
    static CEffect* Launch(int32_t effectId) {
        return CEffectMgr::GetInstance()->LaunchEffect(CEffectMgr::kNoOwner, effectId, 0.0f, 0.0f, 100.0f, 0,
                                                       -1, false);
    }
};

TEST_F(FloatingQuadLaunchTest, KissSongAndWallsRunByIdAndTheSongEndsAfter350Frames) {
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    ASSERT_NE(dynamic_cast<CFortuneKiss*>(Launch(293)), nullptr);
    ASSERT_NE(dynamic_cast<CFriggSongEffect*>(Launch(1059)), nullptr);
    auto* walls = dynamic_cast<CRectUpEffect*>(Launch(1088));
    ASSERT_NE(walls, nullptr);
    // The test does not call PlaySound itself, so the queued sound event shows that launching did.
    EXPECT_EQ(walls->GetEvents().size(), 1u);
    manager.ProcessAll();
    // Counts quads, not visible area: at age 0 the square walls still have height 0 and yet give
    // their 36 sides.
    manager.RenderAll();
    // The kiss, 20 wall segments, 36 ring sides.
    EXPECT_EQ(DrawFrame().size(), 1u + 20u + 36u);

    // One ProcessAll has run already, so this loop brings the total to 350. The song is still
    // listed then, and it is the next pass that finds its duration used up and removes it. The
    // other two go on.
    for (int32_t step = 1; step < 350; ++step) manager.ProcessAll();
    EXPECT_TRUE(manager.HasEffect(CEffectMgr::kNoOwner, 1059));
    manager.ProcessAll();
    EXPECT_FALSE(manager.HasEffect(CEffectMgr::kNoOwner, 1059));
    EXPECT_TRUE(manager.HasEffect(CEffectMgr::kNoOwner, 293));
    EXPECT_TRUE(manager.HasEffect(CEffectMgr::kNoOwner, 1088));
}

}  // namespace
