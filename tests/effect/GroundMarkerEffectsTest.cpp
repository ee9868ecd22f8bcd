/*
 * Tests three flat ground markers on their own, without the effect manager: a floor of two turning
 * quads, a trap sized by its effect id, and warning squares that pulse until an end time. Each
 * test calls Process on the effect itself and then reads the particles it owns.
 * GroundMarkerCorners applies a particle's matrix to its corners, and the bearing, turn and
 * flatness helpers judge the result as geometry, so the tests need not know how the matrix was
 * composed. The warning tests also replace the multimedia timer, because that effect's life
 * depends on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CBindTrapEffect.h"
#include "effect/CCommonFloorEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CParticle.h"
#include "effect/CWarningPlaneEffect.h"
#include "effect/MapEffectFixture.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr double kGroundMarkerTestRadiansPerDegree = 3.14159265358979 / 180.0;

// Where the particle's matrix puts each of its four corners.
std::vector<C3dVector> GroundMarkerCorners(const CParticle& particle, const C3dMatrix& matrix) {
    // The matrix is a separate argument so that a caller can pass the particle's own or one
    // already combined with the camera turn, as the trap test does.
    std::vector<C3dVector> placed;
    for (const TLVERTEX& corner : particle.corners)
        placed.push_back(matrix.TransformPoint(C3dVector(corner.x, corner.y, corner.z)));
    return placed;
}

// The bearing in degrees of a point on the ground plane (x, z).
double GroundMarkerBearing(const C3dVector& point) {
    // A point on the +x axis has bearing 0 and one on the +z axis has bearing 90.
    return std::atan2(static_cast<double>(point.z), static_cast<double>(point.x)) /
           kGroundMarkerTestRadiansPerDegree;
}

// The difference of two bearings brought into -180..180.
double GroundMarkerTurn(double from, double to) {
    // fmod keeps the sign of its first operand and stays inside -360..360, so one correction
    // either way is enough. From 170 to -170 gives -340, which becomes a turn of 20.
    double turn = std::fmod(to - from, 360.0);
    if (turn > 180.0) turn -= 360.0;
    if (turn < -180.0) turn += 360.0;
    return turn;
}

// A flat quad of size s: all corners at one height, each corner s * sqrt(2) from the centre on the ground.
void ExpectLyingFlat(const std::vector<C3dVector>& corners, float size) {
    for (const C3dVector& corner : corners) {
        EXPECT_NEAR(corner.y, corners[0].y, 1e-4f);
        // The unit quad's corners lie at 1 or -1 on both axes, so at size 15 each should be about
        // 21.21 from the centre.
        EXPECT_NEAR(std::hypot(corner.x, corner.z), size * std::sqrt(2.0f), 1e-3f);
    }
}

// ---- The turning floor ----

class CommonFloorTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        m_floor.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_floor.Init();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can index
        // both quads without checking again.
        ASSERT_EQ(m_floor.GetQuads().size(), 2u);
    }
    void TearDown() override {
        // The floor is a member and outlives this function, so its quads are given back here while
        // the base fixture is still up.
        m_floor.Release();
        MapEffectTest::TearDown();
    }
    CCommonFloorEffect m_floor;
};

TEST_F(CommonFloorTest, TwoQuadsHalfATurnApartTurnSixDegreesAFrameAndWrap) {
    const CParticle& first = *m_floor.GetQuads()[0];
    const CParticle& second = *m_floor.GetQuads()[1];
    EXPECT_EQ(TextureName(&first), "effect\\ra_unlimit.tga");
    EXPECT_EQ(first.alpha, 90);
    EXPECT_EQ(first.renderFlags, 5);
    EXPECT_FLOAT_EQ(first.scale, 15.0f);
    EXPECT_EQ(first.angle, 0.0f);
    EXPECT_EQ(second.angle, 180.0f);
    EXPECT_EQ(second.index, 1);

    // The expected angles of both quads after a total number of frames since Init; the counts are
    // cumulative, not increments.
    struct Step {
        int32_t frames;
        float first;
        float second;
    };
    // 6 degrees a frame from 0 and 180; 180 + 6 x 30 = 360 wraps to 0.
    const std::vector<Step> steps = {
        {1, 6.0f, 186.0f}, {29, 174.0f, 354.0f}, {30, 180.0f, 0.0f}, {31, 186.0f, 6.0f}, {60, 0.0f, 180.0f}};
    int32_t done = 0;
    for (const Step& step : steps) {
        // The counter carries over between steps, so the second entry runs 28 more frames to reach
        // 29.
        for (; done < step.frames; ++done) m_floor.Process();
        // Exact comparison is sound here because small whole numbers are represented exactly in a
        // float.
        EXPECT_EQ(first.angle, step.first) << "frame " << step.frames;
        EXPECT_EQ(second.angle, step.second) << "frame " << step.frames;
    }
    EXPECT_EQ(first.age, 60);
}

TEST_F(CommonFloorTest, QuadsLieFlatOnTheEffectAndTurnAboutTheVerticalAxis) {
    // Moved after Init, so the quads can only have the new position if Process passes it on each
    // frame.
    m_floor.m_pos = C3dVector{3.0f, -2.0f, 50.0f};
    m_floor.Process();
    const CParticle& first = *m_floor.GetQuads()[0];
    const CParticle& second = *m_floor.GetQuads()[1];
    EXPECT_EQ(first.pos, m_floor.m_pos);
    // These are copies of the placed points, so they still describe this frame after the next
    // Process has rewritten the matrix.
    const std::vector<C3dVector> a = GroundMarkerCorners(first, first.matrix);
    const std::vector<C3dVector> b = GroundMarkerCorners(second, second.matrix);
    ExpectLyingFlat(a, 15.0f);
    ExpectLyingFlat(b, 15.0f);
    // Half a turn apart: the same corner lies on the opposite side.
    EXPECT_NEAR(std::fabs(GroundMarkerTurn(GroundMarkerBearing(a[0]), GroundMarkerBearing(b[0]))), 180.0,
                0.01);

    m_floor.Process();
    const std::vector<C3dVector> next = GroundMarkerCorners(first, first.matrix);
    // The absolute value leaves the sense of rotation open; only the step of 6 degrees is fixed.
    EXPECT_NEAR(std::fabs(GroundMarkerTurn(GroundMarkerBearing(a[0]), GroundMarkerBearing(next[0]))), 6.0,
                0.01);
}

TEST_F(CommonFloorTest, ToolInfoRestartsBothQuadsAtTheSameAngle) {
    // One frame first, so that age 1 and angle 6 are there for the restart to clear.
    m_floor.Process();
    m_floor.SetToolFloat(CCommonFloorEffect::kToolScale, 20.0f);
    m_floor.SetToolInt(CCommonFloorEffect::kToolAngle, 45);
    m_floor.SetToolInt(CCommonFloorEffect::kToolAlpha, 200);
    m_floor.ApplyToolInfo();
    for (const CParticle* quad : m_floor.GetQuads()) {
        // Init puts the second quad half a turn ahead, but the restart does not: both get 45, not
        // 45 and 225.
        EXPECT_EQ(quad->angle, 45.0f);
        EXPECT_FLOAT_EQ(quad->scale, 20.0f);
        EXPECT_EQ(quad->alpha, 200);
        EXPECT_EQ(quad->srcBlend, 5);
        EXPECT_EQ(quad->destBlend, 7);
        EXPECT_EQ(quad->age, 0);
    }
    m_floor.Process();
    // One frame of 6 degrees from 45.
    EXPECT_EQ(m_floor.GetQuads()[0]->angle, 51.0f);
    EXPECT_EQ(m_floor.GetQuads()[1]->angle, 51.0f);

    // A script alpha outside a byte is kept to one.
    m_floor.SetToolInt(CCommonFloorEffect::kToolAlpha, 1000);
    m_floor.ApplyToolInfo();
    EXPECT_EQ(m_floor.GetQuads()[0]->alpha, 255);
}

TEST_F(CommonFloorTest, ColourAndTextureReachBothQuads) {
    m_floor.SetParticleColor(10, 20, 30);
    m_floor.SetTextureName("effect\\other.tga");
    for (const CParticle* quad : m_floor.GetQuads()) {
        EXPECT_EQ(quad->red, 10);
        EXPECT_EQ(quad->green, 20);
        EXPECT_EQ(quad->blue, 30);
        EXPECT_EQ(TextureName(quad), "effect\\other.tga");
    }
}

// ---- The bind trap ----

class BindTrapTest : public MapEffectTest {};

TEST_F(BindTrapTest, EffectIdChoosesTheSize) {
    struct Case {
        int32_t effectId;
        // An empty value marks an id for which Init creates no quad.
        std::optional<float> scale;
    };
    const std::vector<Case> cases = {
        {1069, 9.0f}, {1070, 15.0f}, {1071, 21.0f}, {1068, std::nullopt}, {1072, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        CBindTrapEffect trap;
        // Read before the id is set and before Init runs, so the duration comes from construction
        // and is the same for every id.
        EXPECT_EQ(trap.m_duration, 8000);
        // The id has to be in place before Init, which picks the size from it.
        trap.m_effectId = c.effectId;
        trap.Init();
        if (!c.scale) {
            EXPECT_TRUE(trap.GetQuads().empty());
            continue;
        }
        ASSERT_EQ(trap.GetQuads().size(), 1u);
        const CParticle& quad = *trap.GetQuads()[0];
        EXPECT_FLOAT_EQ(quad.scale, *c.scale);
        EXPECT_EQ(quad.alpha, 255);
        EXPECT_EQ(quad.effectId, c.effectId);
        EXPECT_EQ(TextureName(&quad), "effect\\hero_011.tga");
        trap.Process();
        ExpectLyingFlat(GroundMarkerCorners(quad, quad.matrix), *c.scale);
        trap.Release();
    }
}

// Replays the camera turn that drawing adds and checks that the trap cancels it. The first yaw
// gives the reference corners, and the two later yaws must place every corner at the same spot.
TEST_F(BindTrapTest, TrapKeepsItsBearingWhileTheCameraTurns) {
    CBindTrapEffect trap;
    trap.m_effectId = 1070;
    trap.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    trap.Init();
    ASSERT_EQ(trap.GetQuads().size(), 1u);
    const CParticle& quad = *trap.GetQuads()[0];
    // The draw turns the matrix by the camera's yaw; what it then places must not depend on the yaw.
    std::vector<C3dVector> reference;
    // Kept so that the end of the test can prove the camera moved; with a still camera the
    // comparisons would hold without testing anything.
    std::vector<float> yaws;
    for (float target : {0.0f, 35.0f, -120.0f}) {
        m_view.SetDestLongitude(target);
        m_view.Update();
        // The yaw is read back because the target is only a destination, and the test does not
        // assume that one update reaches it.
        const float yaw = m_view.GetLongitude();
        yaws.push_back(yaw);
        trap.Process();
        C3dMatrix turn;
        // The view gives degrees and the matrix takes radians.
        turn.MakeRotateY(yaw / 180.0f * kPi);
        C3dMatrix drawn;
        // The quad's own matrix comes first, then the camera turn, so the turn acts on corners
        // that are already placed.
        drawn.MakeProduct(quad.matrix, turn);
        const std::vector<C3dVector> corners = GroundMarkerCorners(quad, drawn);
        if (reference.empty()) reference = corners;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, reference[i].x, 1e-3f) << "yaw " << yaw;
            EXPECT_NEAR(corners[i].y, reference[i].y, 1e-3f) << "yaw " << yaw;
            EXPECT_NEAR(corners[i].z, reference[i].z, 1e-3f) << "yaw " << yaw;
        }
    }
    // The camera did turn between the draws.
    EXPECT_GT(std::fabs(yaws[1] - yaws[0]), 1.0f);
    EXPECT_GT(std::fabs(yaws[2] - yaws[1]), 1.0f);
    EXPECT_EQ(quad.age, 3);
    trap.Release();
}

// ---- The warning squares ----

// A warning plane effect and a manual multimedia timer standing at 100000 ms.
class WarningPlaneTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        m_clockScope.emplace(platform::Services{.clock = &m_clock});
    }
    void TearDown() override {
        // Released while the clock scope and the base fixture still stand, since the member itself
        // is destroyed later.
        m_plane.Release();
        m_clockScope.reset();
        MapEffectTest::TearDown();
    }

    testkit::ManualClock m_clock{10'000'000, 100000};
    std::optional<testkit::ScopedServices> m_clockScope;
    CWarningPlaneEffect m_plane;
};

TEST_F(WarningPlaneTest, SquaresWaitForTheEndTimeBeforeTheyChangeOrShow) {
    // No Init is needed here: AddPlane creates the square at once, at its own position and not at
    // the effect's.
    m_plane.AddPlane(1.0f, 2.0f, 100.0f);
    ASSERT_EQ(m_plane.GetQuads().size(), 1u);
    const CParticle& square = *m_plane.GetQuads()[0];
    EXPECT_EQ(square.pos, (C3dVector{1.0f, 2.0f, 100.0f}));
    EXPECT_EQ(TextureName(&square), "warning_plane.tga");
    EXPECT_FLOAT_EQ(square.scale, 2.5f);
    EXPECT_EQ(square.GetArgb(), 0x96FF0000u);  // alpha 150, red
    // Without an end time these frames do nothing to the square: its alpha stays 150 and its age
    // 0.
    for (int32_t frame = 0; frame < 5; ++frame) m_plane.Process();
    EXPECT_EQ(square.alpha, 150);
    EXPECT_EQ(square.age, 0);
    m_plane.Render();
    EXPECT_TRUE(DrawFrame().empty());
    EXPECT_TRUE(m_plane.IsAlive());

    m_plane.SetEndTime(m_clock.TimeGetTime() + 1000);
    m_plane.Process();
    // The first frame with an end time takes off 2, from 150 to 148, which is the 0x94 in the
    // drawn colour below.
    EXPECT_EQ(square.alpha, 148);
    ExpectLyingFlat(GroundMarkerCorners(square, square.matrix), 2.5f);
    m_plane.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0x94FF0000u);
}

TEST_F(WarningPlaneTest, OneSquarePulsesBetweenFiftyAndTwoHundredFifty) {
    m_plane.AddPlane(0.0f, 0.0f, 0.0f);
    // The manual clock is not advanced in this test, so the end time stays ahead however many
    // frames run.
    m_plane.SetEndTime(m_clock.TimeGetTime() + 60000);
    const CParticle& square = *m_plane.GetQuads()[0];
    // 150 falls by 2 to 50 in 50 frames, rises to 250 in 100 more, then falls again.
    const std::vector<std::pair<int32_t, int32_t>> trace = {{1, 148},  {49, 52},   {50, 50},   {51, 52},
                                                            {52, 54},  {149, 248}, {150, 250}, {151, 248},
                                                            {250, 50}, {251, 52}};
    int32_t done = 0;
    for (const auto& [frame, alpha] : trace) {
        for (; done < frame; ++done) m_plane.Process();
        EXPECT_EQ(square.alpha, alpha) << "frame " << frame;
    }
}

// The pulse direction belongs to the effect and not to a square. Squares are stepped in order, so
// one that reaches a bound changes the direction for those after it within the same frame.
TEST_F(WarningPlaneTest, TheSharedDirectionTurnsForTheSquaresAfterTheOneAtTheBound) {
    m_plane.AddPlane(0.0f, 0.0f, 0.0f);
    m_plane.AddPlane(5.0f, 0.0f, 0.0f);
    m_plane.SetEndTime(m_clock.TimeGetTime() + 60000);
    // 49 steps of 2 bring both squares from 150 to 52, one step above the lower bound.
    for (int32_t frame = 0; frame < 49; ++frame) m_plane.Process();
    EXPECT_EQ(m_plane.GetQuads()[0]->alpha, 52);
    EXPECT_EQ(m_plane.GetQuads()[1]->alpha, 52);
    // The first square reaches 50 and turns the direction; the second already rises in that frame.
    m_plane.Process();
    EXPECT_EQ(m_plane.GetQuads()[0]->alpha, 50);
    // 52 + 2: the two squares started equal and are now 4 apart.
    EXPECT_EQ(m_plane.GetQuads()[1]->alpha, 54);
    EXPECT_TRUE(m_plane.IsBrightening());
}

// The end time is compared by wrapped difference, not by size. From 0xFFFFFF00 to 0x100 is 0x200,
// or 512 ms ahead, although the end is the smaller number. The last case is the reverse, 512 ms
// past. An end time of 0 means that none was set, so it does not count as long past.
TEST_F(WarningPlaneTest, EndsOnceTheTimerPassesTheEndTimeAcrossTheTimerWrap) {
    struct Case {
        const char* name;
        uint32_t now;
        uint32_t endTime;
        bool alive;
    };
    const std::vector<Case> cases = {
        {"no end time yet", 100000, 0, true},
        {"ends in a second", 100000, 101000, true},
        {"ends now", 100000, 100000, true},
        {"ended a millisecond ago", 100001, 100000, false},
        {"ended five seconds ago", 105000, 100000, false},
        // The end lies past the 32-bit wrap of the timer: still ahead.
        {"end after the wrap", 0xFFFFFF00u, 0x00000100u, true},
        {"now after the wrap, end before it", 0x00000100u, 0xFFFFFF00u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case installs its own clock over the fixture's, and the scope takes it out again at
        // the end of the pass.
        testkit::ManualClock clock{10'000'000, c.now};
        testkit::ScopedServices scope(platform::Services{.clock = &clock});
        m_plane.SetEndTime(c.endTime);
        EXPECT_EQ(m_plane.IsAlive(), c.alive);
    }
}

TEST_F(WarningPlaneTest, AnEndedWarningEndsEvenWhileItsOwnerExists) {
    m_plane.SetOwner(kPlayerAid);
    // 95000, a real end time in the past and not the 0 that means unset; the existing player does
    // not keep the effect alive.
    m_plane.SetEndTime(m_clock.TimeGetTime() - 5000);
    EXPECT_FALSE(m_plane.IsAlive());
    m_plane.SetEndTime(m_clock.TimeGetTime() + 5000);
    EXPECT_TRUE(m_plane.IsAlive());
    // The end time is still 5000 ms ahead, so only the missing owner can end the effect here.
    m_plane.SetOwner(kPlayerAid + 1);  // nobody in the world
    EXPECT_FALSE(m_plane.IsAlive());
}

}  // namespace
