/*
 * Checks a floor effect built from six spinning rings and eight bands of 21 segments, from its
 * state after Init to the quads it finally draws. The fixture scripts the random numbers before
 * Init, so start angles and tilts are known and expected points can be worked out by hand. Process
 * then moves the state on frame by frame, and the tests compare particle fields, matrices and
 * corners with values recomputed from sine and cosine. Render comes last, after at least one
 * Process, because the quads are checked against the corners and angles which that frame stored.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CMagicFloorEffect.h"
#include "effect/CParticle.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

// Expected points are computed in double from whole degrees, apart from the effect's own
// arithmetic, so comparisons against its results need a tolerance.
constexpr double kMagicFloorTestRadiansPerDegree = 3.14159265358979 / 180.0;

double MagicFloorTestCos(int32_t degrees) { return std::cos(degrees * kMagicFloorTestRadiansPerDegree); }
double MagicFloorTestSin(int32_t degrees) { return std::sin(degrees * kMagicFloorTestRadiansPerDegree); }

// A magic floor at (0, 0, 100) made with the random draws 400, 3, 4, 400, 3, 4 ...
// Each band takes 22 draws (its start angle, then 21 tilts), so band
// B = 4 x set + band starts with draw 22 B: the start angles are
// 400 mod 360 = 40, 3, 4, 40, 3, 4, 40, 3, and segment j of band 0 tilts by
// 80 + (3, 4, 400 mod 21 = 1, 3, ...).
class MagicFloorTest : public MapEffectTest {
protected:
    // The order matters: the random script and the position must be in place before Init, which
    // draws the angles and tilts. The two size checks are fatal, so no test body goes on to index
    // the particle lists when a count is wrong. 168 is 8 bands x 21 segments.
    void SetUp() override {
        MapEffectTest::SetUp();
        ScriptRandom({400, 3, 4});
        m_floor.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_floor.Init();
        ASSERT_EQ(m_floor.GetRingParticles().size(), 6u);
        ASSERT_EQ(m_floor.GetBandParticles().size(), 168u);
    }
    // The floor is released while the base fixture is still set up, in the reverse order of SetUp.
    void TearDown() override {
        m_floor.Release();
        MapEffectTest::TearDown();
    }

    // Segment j of band B (B = 4 x set + band).
    CParticle& Segment(int32_t band, int32_t j) const {
        // There is no range check: band must be 0..7 and j 0..20. Segment(7, 20) gives 7 x 21 + 20
        // = 167, the last entry.
        return *m_floor.GetBandParticles()[static_cast<size_t>(band * 21 + j)];
    }
    // Advances by a number of frames and not to a frame number; tests with absolute frame counts
    // pass the difference.
    void Run(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) m_floor.Process();
    }
    static void ExpectCorner(const TLVERTEX& corner, double x, double y, double z) {
        EXPECT_NEAR(corner.x, x, 1e-3);
        EXPECT_NEAR(corner.y, y, 1e-3);
        EXPECT_NEAR(corner.z, z, 1e-3);
    }

    CMagicFloorEffect m_floor;
};

// No Process runs here, so these are the values Init alone leaves. The size of 30 and the alpha of
// 200 change with the first frame.
TEST_F(MagicFloorTest, InitLaysSixRingsAndTwoSetsOfFourBands) {
    const std::array<const char*, 6> rings = {"effect\\hero_011.tga", "effect\\hero_001.tga",
                                              "effect\\hero_021.tga", "effect\\hero_002.tga",
                                              "effect\\hero_031.tga", "effect\\hero_003.tga"};
    for (int32_t i = 0; i < 6; ++i) {
        const CParticle& ring = *m_floor.GetRingParticles()[static_cast<size_t>(i)];
        EXPECT_EQ(TextureName(&ring), rings[static_cast<size_t>(i)]);
        EXPECT_EQ(ring.index, i);
        EXPECT_EQ(ring.subIndex, 0);
        EXPECT_EQ(ring.type, 1);
        EXPECT_EQ(ring.effectId, 1025);
        EXPECT_EQ(ring.alpha, 255);
        EXPECT_FLOAT_EQ(ring.scale, 30.0f);
        EXPECT_EQ(ring.renderFlags, 5);
    }
    struct BandExpectation {
        int32_t band;  // 4 x set + band
        float startAngle;
        float height;
        float radius;
    };
    // The height falls by 5 per band across both sets: 48 - 5 x 7 = 13 for band 7. The radius
    // depends on the set, 11 for the first and 22 for the second.
    const std::vector<BandExpectation> bands = {{0, 40.0f, 48.0f, 11.0f}, {1, 3.0f, 43.0f, 11.0f},
                                                {2, 4.0f, 38.0f, 11.0f},  {3, 40.0f, 33.0f, 11.0f},
                                                {4, 3.0f, 28.0f, 22.0f},  {7, 3.0f, 13.0f, 22.0f}};
    for (const BandExpectation& band : bands) {
        SCOPED_TRACE(band.band);
        // The first and last segment stand for the whole band, since the start angle, height and
        // radius are shared along it.
        for (int32_t j : {0, 20}) {
            const CParticle& segment = Segment(band.band, j);
            EXPECT_EQ(segment.index, j);
            EXPECT_EQ(segment.subIndex, band.band % 4);
            EXPECT_FLOAT_EQ(segment.angle, band.startAngle);
            EXPECT_FLOAT_EQ(segment.speed, band.height);
            EXPECT_FLOAT_EQ(segment.scale, band.radius);
            EXPECT_EQ(segment.alpha, 200);
            // The mask drops the alpha byte, which the line before has already checked as 200.
            EXPECT_EQ(segment.GetArgb() & 0xFFFFFFu, 0xFF6464u);
            EXPECT_EQ(segment.userData[CMagicFloorEffect::kSizeSlot], 30u);
            // The slot holds the bit pattern of a float in an unsigned integer. Comparing it as a
            // number would not give 1, so it is turned back first.
            EXPECT_EQ(std::bit_cast<float>(segment.userData[CMagicFloorEffect::kHeightFactorSlot]), 1.0f);
            EXPECT_EQ(TextureName(&segment), "effect\\cloud11.tga");
        }
    }
    // Draw 0 is the start angle, so the tilts begin with draw 1: 80 + 3 = 83, 80 + 4 = 84, then 80
    // + 400 mod 21 = 81. Band 1 starts at draw 22, so its first tilt is draw 23, and 23 mod 3 = 2
    // picks the 4.
    EXPECT_EQ(Segment(0, 0).userData[CMagicFloorEffect::kTiltSlot], 83u);
    EXPECT_EQ(Segment(0, 1).userData[CMagicFloorEffect::kTiltSlot], 84u);
    EXPECT_EQ(Segment(0, 2).userData[CMagicFloorEffect::kTiltSlot], 81u);
    EXPECT_EQ(Segment(1, 0).userData[CMagicFloorEffect::kTiltSlot], 84u);
    // The 176 draws are used up by the bands. One more draw, say for a ring, would shift the later
    // angles and tilts.
    EXPECT_EQ(RandomDraws(), 8u * 22u);
}

struct MagicFloorRingCase {
    // Counted from Init, not from the previous case; the cases must therefore rise.
    int32_t frames;
    std::array<float, 6> angles;
};

TEST_F(MagicFloorTest, RingsTurnByOneTwoAndMinusOneDegreeAndWrapAtAFullTurn) {
    // Rings 0 and 1 gain 1 degree a frame, 2 and 3 gain 2, and 4 and 5 lose 1. After 359 frames
    // the middle pair is at 718 - 360 = 358 and the last pair at 360 - 359 = 1.
    const std::vector<MagicFloorRingCase> cases = {
        {1, {1.0f, 1.0f, 2.0f, 2.0f, 359.0f, 359.0f}},
        {180, {180.0f, 180.0f, 0.0f, 0.0f, 180.0f, 180.0f}},
        {359, {359.0f, 359.0f, 358.0f, 358.0f, 1.0f, 1.0f}},
        {360, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    };
    int32_t done = 0;
    for (const MagicFloorRingCase& c : cases) {
        SCOPED_TRACE(c.frames);
        Run(c.frames - done);
        done = c.frames;
        // Whole degrees are exact in a float, so plain equality holds and a full turn must read 0,
        // not 360.
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(m_floor.GetRingParticles()[i]->angle, c.angles[i]) << i;
    }
    // The age keeps counting when the angle wraps.
    EXPECT_EQ(m_floor.GetRingParticles()[0]->age, 360);
}

TEST_F(MagicFloorTest, RingMatrixTurnsTheDiscAndLaysItFlat) {
    Run(90);
    // scale 30 x rotation about z by 90 degrees x rotation about x by pi / 2.
    const CParticle& ring = *m_floor.GetRingParticles()[0];
    ASSERT_EQ(ring.angle, 90.0f);
    // The rows are the images of the x, y and z axes. The x axis becomes (0, 30, 0) after scale
    // and turn, then (0, 0, 30) once laid flat. The z axis keeps length 1, so the scale works in
    // the plane of the disc only. The last row is zero because the position is kept in pos.
    const float expected[4][3] = {
        {0.0f, 0.0f, 30.0f}, {-30.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 3; ++column)
            EXPECT_NEAR(ring.matrix.m[row][column], expected[row][column], 1e-4f) << row << column;
    }
    EXPECT_FLOAT_EQ(ring.pos.z, 100.0f);
}

struct MagicFloorPulseCase {
    int32_t frames;
    int32_t alpha;
};

TEST_F(MagicFloorTest, BandAlphaPulsesEveryThreeHundredFrames) {
    // Process n sees age n - 1: 50 + 1 at the start of the period, +1 up to
    // d = 11, held to d = 100, then -1 a frame down to 0.
    const std::vector<MagicFloorPulseCase> cases = {{1, 51},   {2, 52},   {12, 62}, {13, 62},
                                                    {101, 62}, {102, 61}, {162, 1}, {163, 0},
                                                    {300, 0},  {301, 51}, {302, 52}};
    // Traced: frame 12 has d = 11 and 51 + 11 = 62, frame 102 has d = 101 and 61, frame 163 has d
    // = 162 and 0. It stays at 0 until d returns to 0 in frame 301. The first frame already
    // replaces the 200 set by Init.
    int32_t done = 0;
    for (const MagicFloorPulseCase& c : cases) {
        SCOPED_TRACE(c.frames);
        Run(c.frames - done);
        done = c.frames;
        EXPECT_EQ(Segment(0, 0).alpha, c.alpha);
        EXPECT_EQ(Segment(7, 20).alpha, c.alpha);
    }
}

TEST_F(MagicFloorTest, BandSegmentsJoinTheirPredecessorWithinEachBand) {
    Run(1);
    // Band 0 of set 0: size 33 -> 1 degree per segment, angle 40 + 5 = 45,
    // height 48, radius 11, height factor 1.
    const auto high = [](int32_t k, int32_t tilt, double height, double radius) {
        // The high point lies one unit from the low one, leaning outwards by the tilt. With tilt
        // 83 and radius 11 the distance from the axis is about 11.12 and y about -48.99; larger
        // heights mean smaller y.
        const double outer = MagicFloorTestCos(tilt) + radius;
        return std::array<double, 3>{outer * MagicFloorTestCos(k), -height - MagicFloorTestSin(tilt),
                                     outer * MagicFloorTestSin(k)};
    };
    const auto low = [](int32_t k, double height, double radius) {
        return std::array<double, 3>{radius * MagicFloorTestCos(k), -height, radius * MagicFloorTestSin(k)};
    };
    const CParticle& first = Segment(0, 0);
    const CParticle& second = Segment(0, 1);
    EXPECT_EQ(first.userData[CMagicFloorEffect::kSizeSlot], 33u);
    EXPECT_EQ(first.angle, 45.0f);
    // Segment j sits at k = 45 + j, because 33 / 20 is 1 in whole numbers. The tilts 83 and 84 are
    // those drawn in Init.
    const auto high0 = high(45, 83, 48.0, 11.0);
    const auto low0 = low(45, 48.0, 11.0);
    const auto high1 = high(46, 84, 48.0, 11.0);
    const auto low1 = low(46, 48.0, 11.0);
    // Corners 1 and 3 are a segment's own high and low points; corners 0 and 2 are taken over from
    // the segment before it.
    ExpectCorner(first.corners[1], high0[0], high0[1], high0[2]);
    ExpectCorner(first.corners[3], low0[0], low0[1], low0[2]);
    // Segment 0 starts its band: its left corners keep their defaults.
    ExpectCorner(first.corners[0], -1.0, 1.0, 1.0);
    ExpectCorner(first.corners[2], -1.0, -1.0, 1.0);
    // The shared edge uses the tilt of segment 0, not of segment 1, so neighbouring quads meet
    // without a gap.
    ExpectCorner(second.corners[0], high0[0], high0[1], high0[2]);
    ExpectCorner(second.corners[2], low0[0], low0[1], low0[2]);
    ExpectCorner(second.corners[1], high1[0], high1[1], high1[2]);
    ExpectCorner(second.corners[3], low1[0], low1[1], low1[2]);
    // The next band does not join the last segment of this one.
    ExpectCorner(Segment(1, 0).corners[0], -1.0, 1.0, 1.0);
    // The points of the last segment processed: set 1, band 3, segment 20
    // (radius 22, height 13, angle 3 + 5, k = 20 + 8).
    const auto lastLow = low(28, 13.0, 22.0);
    // The last low point is one member used by all the bands and still holds a value when a new
    // band begins, which is why a first segment must not join it.
    EXPECT_NEAR(m_floor.m_bandLastLow.x, lastLow[0], 1e-3);
    EXPECT_NEAR(m_floor.m_bandLastLow.y, lastLow[1], 1e-3);
    EXPECT_NEAR(m_floor.m_bandLastLow.z, lastLow[2], 1e-3);
}

struct MagicFloorSpanCase {
    int32_t frames;
    uint32_t size;
    float angle;
    int32_t lastK;  // k of segment 20 of band 0
};

TEST_F(MagicFloorTest, BandsGrowToNineDegreesPerSegmentAndTurnFiveDegreesAFrame) {
    // size = min(30 + 3 n, 180); angle = (40 + 5 n) mod 360; k = (size / 20) x 20 + angle, mod 360.
    const std::vector<MagicFloorSpanCase> cases = {{1, 33, 45.0f, 65},     {10, 60, 90.0f, 150},
                                                   {49, 177, 285.0f, 85},  {50, 180, 290.0f, 110},
                                                   {60, 180, 340.0f, 160}, {100, 180, 180.0f, 0}};
    // Traced for frame 49: size 177, 177 / 20 = 8, 8 x 20 + 285 = 445, which wraps to 85. From
    // frame 50 the size stays at 180, so segment 20 lies 9 x 20 = 180 degrees beyond segment 0 and
    // the band spans half a circle.
    int32_t done = 0;
    for (const MagicFloorSpanCase& c : cases) {
        SCOPED_TRACE(c.frames);
        Run(c.frames - done);
        done = c.frames;
        const CParticle& last = Segment(0, 20);
        EXPECT_EQ(last.userData[CMagicFloorEffect::kSizeSlot], c.size);
        EXPECT_EQ(last.angle, c.angle);
        // The low corner is used because it does not depend on the tilt.
        ExpectCorner(last.corners[3], 11.0 * MagicFloorTestCos(c.lastK), -48.0,
                     11.0 * MagicFloorTestSin(c.lastK));
    }
}

TEST_F(MagicFloorTest, ToolInfoRestartsTheRingsFromTheTuningValues) {
    Run(5);
    m_floor.SetToolFloat(CMagicFloorEffect::kToolRingScale, 45.5f);
    m_floor.SetToolInt(CMagicFloorEffect::kToolRingAngle, 30);
    m_floor.SetToolFloat(CMagicFloorEffect::kToolRingSpread, 2.0f);
    m_floor.SetToolInt(CMagicFloorEffect::kToolRingAlpha, 128);
    // The floor is moved after Init to show that applying the values also hands the new position
    // to the rings.
    m_floor.m_pos = C3dVector{1.0f, 2.0f, 3.0f};
    m_floor.ApplyToolInfo();
    for (const CParticle* ring : m_floor.GetRingParticles()) {
        EXPECT_FLOAT_EQ(ring->scale, 45.5f);
        EXPECT_EQ(ring->angle, 30.0f);
        EXPECT_EQ(ring->userData[CMagicFloorEffect::kTiltSlot], 0u);  // ring sub-index 0 x 2
        EXPECT_EQ(ring->alpha, 128);
        EXPECT_EQ(ring->srcBlend, 5);
        EXPECT_EQ(ring->destBlend, 7);
        EXPECT_EQ(ring->renderFlags, 5);
        EXPECT_EQ(ring->age, 0);
        EXPECT_FLOAT_EQ(ring->pos.y, 2.0f);
    }
    // The bands are left alone.
    EXPECT_EQ(Segment(0, 0).alpha, 55);
    // The bands keep blend 2 while the rings have changed to 7. Their alpha of 55 is 50 + 5 after
    // five frames.
    EXPECT_EQ(Segment(0, 0).destBlend, 2);
    // The restart sets the angle but keeps each ring's own speed: 30 + 1 for ring 0 and 30 - 1 for
    // ring 4.
    m_floor.Process();
    EXPECT_EQ(m_floor.GetRingParticles()[0]->angle, 31.0f);
    EXPECT_EQ(m_floor.GetRingParticles()[4]->angle, 29.0f);

    // Alphas outside 0..255 are limited.
    m_floor.SetToolInt(CMagicFloorEffect::kToolRingAlpha, 300);
    // Limiting differs from keeping the low byte, which would turn 300 into 44 and -5 into 251.
    m_floor.ApplyToolInfo();
    EXPECT_EQ(m_floor.GetRingParticles()[0]->alpha, 255);
    m_floor.SetToolInt(CMagicFloorEffect::kToolRingAlpha, -5);
    m_floor.ApplyToolInfo();
    EXPECT_EQ(m_floor.GetRingParticles()[0]->alpha, 0);
}

TEST_F(MagicFloorTest, RenderedFrameDrawsTheRingsThenSegmentsOneToTwenty) {
    Run(1);
    m_floor.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    // Segment 0 of each band is not drawn, as it has no left neighbour and its left corners are
    // mere defaults; that leaves 20 quads for each of 8 bands.
    ASSERT_EQ(drawn.size(), 6u + 8u * 20u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(drawn[i].textureId, TextureId(m_floor.GetRingParticles()[i]->texture)) << i;
        EXPECT_EQ(drawn[i].srcBlend, 5u);
        EXPECT_EQ(drawn[i].destBlend, 2u);
    }
    // Without differing textures the loop above could not tell the order of the rings.
    EXPECT_NE(drawn[0].textureId, drawn[1].textureId);

    // Ring 0 at 1 degree: corner (-1, 1, 1) scaled by 30, turned about z,
    // laid flat ((x, y, z) -> (x, -z, y)), moved to (0, 0, 100).
    const double c = MagicFloorTestCos(1);
    const double s = MagicFloorTestSin(1);
    // The scaled corner is (-30, 30, 1), as z is not scaled. Turning gives x = -30 (c + s) and y =
    // 30 (c - s); laying flat moves that y to z and makes the new y -1.
    ExpectScreenVertex(drawn[0].vertices[0], Projected(static_cast<float>(-30.0 * (c + s)), -1.0f,
                                                       static_cast<float>(100.0 + 30.0 * (c - s))));
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0xFFFFFFFFu);

    // The first band draw is segment 1 of band 0, over the texture's first 21st.
    const DrawnQuad& band = drawn[6];
    const int32_t cloud = TextureId(Segment(0, 1).texture);
    EXPECT_EQ(band.textureId, cloud);
    const CParticle& segment = Segment(0, 1);
    // Segment corners are relative to the floor, so its z of 100 is added before projecting.
    for (int32_t i = 0; i < 4; ++i) {
        const TLVERTEX& corner = segment.corners[i];
        ExpectScreenVertex(band.vertices[static_cast<size_t>(i)],
                           Projected(corner.x, corner.y, corner.z + 100.0f));
        EXPECT_EQ(band.vertices[static_cast<size_t>(i)].diffuse, 0x33FF6464u);  // alpha 51
    }
    EXPECT_FLOAT_EQ(band.vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(band.vertices[1].tu, 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(band.vertices[1].tv, 0.0f);
    EXPECT_FLOAT_EQ(band.vertices[3].tv, 1.0f);
    // The last draw is segment 20 of the last band: 19/21 .. 20/21.
    EXPECT_FLOAT_EQ(drawn.back().vertices[0].tu, 19.0f / 21.0f);
    // Segment j covers (j - 1) / 21 to j / 21, so the texture's last 21st is not used.
    EXPECT_FLOAT_EQ(drawn.back().vertices[3].tu, 20.0f / 21.0f);
    for (size_t i = 6; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].textureId, cloud);
}

}  // namespace
