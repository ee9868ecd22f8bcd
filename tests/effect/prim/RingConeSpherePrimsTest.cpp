/*
 * Steps the primitives of ids 12, 13 and 14 through frames and compares their fields, and the
 * faces they submit, with worked values. A test takes a primitive from MakePrim, sets its fields
 * directly, advances it with Process and then reads fields back or collects triangles through
 * RenderFaces. Expected corners are worked out in world space and projected by a shared vertex
 * helper, so a misplaced point shows up as a difference on the screen. Two of the drawing tests
 * skip Process and set position and colour by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"

// The owner effect stands 100 units in front of the camera and outlives
// every primitive of these tests (no fading with the owner).
class RingConeSpherePrimsTest : public primtest::PrimTest {
protected:
    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_effect->m_duration = 100000;
    }
};

namespace {

// Takes the expected point in world units and projects it, so callers can reason in ring and cone
// geometry instead of pixels. Screen x and y may differ by 0.02, while rhw, a small reciprocal,
// needs the much finer 1e-6 to mean anything. The colour must match exactly; the depth z is not
// compared.
void ExpectRingConeVertex(const TLVERTEX& vertex, const C3dVector& world, uint32_t color, float u, float v) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.02f);
    EXPECT_NEAR(vertex.y, expected.y, 0.02f);
    EXPECT_NEAR(vertex.rhw, expected.rhw, 1e-6f);
    EXPECT_EQ(vertex.diffuse, color);
    EXPECT_NEAR(vertex.tu, u, 1e-5f);
    EXPECT_NEAR(vertex.tv, v, 1e-5f);
}

// The point (0, 0, r) turned about x by `lat`, then about y by `lon` (whole degrees), plus `centre`.
C3dVector RingConeSphereTestPoint(float radius, int32_t lat, int32_t lon, const C3dVector& centre) {
    // The order matters: the tilt about x sets the latitude, and the turn about y then swings the
    // tilted point round to its longitude. At latitude -90 the point lies on the y axis, so the
    // second turn leaves it in place whatever the longitude.
    C3dMatrix matrix;
    matrix.MakeRotateX(DegToRad(lat));
    matrix.AppendRotateY(DegToRad(lon));
    return matrix.TransformPoint(C3dVector{0.0f, 0.0f, radius}) + centre;
}

}  // namespace

// ---- Id 12: flat ring ----

TEST_F(RingConeSpherePrimsTest, FlatRingIsADiscUntilItsRadiusPassesTheBaseRadius) {
    // Without flag 0x1 the band is the smaller of radius and base radius: 5 and 10 pass through,
    // while 15 and 20 are both held at 12. With the flag the band keeps equal to the radius, so
    // the ring stays a filled disc.
    struct BandRow {
        uint32_t flags;
        std::array<float, 4> width;  // band width after frames 0..3 at radius 5, 10, 15, 20
    };
    for (const BandRow& row :
         {BandRow{0x0, {5.0f, 10.0f, 12.0f, 12.0f}}, BandRow{0x1, {5.0f, 10.0f, 15.0f, 20.0f}}}) {
        SCOPED_TRACE(row.flags);
        CEffectPrim* ring = MakePrim(12);
        ring->m_flags = row.flags;
        ring->m_baseRadius = 12.0f;
        ring->m_radiusSpeed = 5.0f;
        for (float width : row.width) {
            ASSERT_TRUE(Process(*ring));
            // m_scale carries the band width here, and it is the step that refreshes it, so one
            // Process comes before each comparison.
            EXPECT_FLOAT_EQ(ring->m_scale, width);
        }
    }
}

// The change values replace speed and acceleration before that frame's acceleration is added, and
// the radius moves last. At frame 2 the speed is therefore 3 + 1 = 4 and the radius 3.5 + 4 = 7.5;
// taking the change after the acceleration would give 6.5.
TEST_F(RingConeSpherePrimsTest, FlatRingTakesTheChangeRadiusSpeedAtTheChangeFrame) {
    CEffectPrim* ring = MakePrim(12);
    ring->m_radiusSpeed = 1.0f;
    ring->m_radiusAccel = 0.5f;
    ring->m_changeFrame = 2;
    ring->m_chgSpeed = 3.0f;
    ring->m_chgSpeedAccel = 1.0f;
    // Speeds 1.5, 2, then 3 + 1 = 4 at frame 2, then 5.
    for (float radius : {1.5f, 3.5f, 7.5f, 12.5f}) {
        ASSERT_TRUE(Process(*ring));
        EXPECT_FLOAT_EQ(ring->m_radius, radius);
    }
}

// The yaw is stepped before the move, so the first frame already flies at 80 + 10 = 90 degrees.
// Moving first would use heading 80 and end near x 1.97, z 100.35. The result is the owner's
// position plus m_relPos plus the 2 units travelled.
TEST_F(RingConeSpherePrimsTest, FlatRingFliesAlongItsHeading) {
    CEffectPrim* ring = MakePrim(12);
    ring->m_relPos = C3dVector{0.0f, -5.0f, 0.0f};
    ring->m_yaw = 80.0f;
    ring->m_yawSpeed = 10.0f;  // heading 90 on the first frame: along +x
    ring->m_speed = 2.0f;
    ASSERT_TRUE(Process(*ring));
    EXPECT_NEAR(ring->m_pos.x, 2.0f, 1e-4f);
    EXPECT_NEAR(ring->m_pos.y, -5.0f, 1e-4f);
    EXPECT_NEAR(ring->m_pos.z, 100.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ring->m_yaw, 90.0f);
}

TEST_F(RingConeSpherePrimsTest, FlatRingDrawsItsBandAtEveryTrailRecordWithTheTextureRunningOn) {
    CEffectPrim* ring = MakePrim(12);
    ring->AddTexture("effect\\ring.tga");
    ring->m_segAngle = 120.0f;
    ring->m_trailCount = 2;
    ring->m_radius = 10.0f;
    ring->m_baseRadius = 4.0f;
    ring->m_speed = 5.0f;  // heading 0: along +z
    ring->m_alpha = 200.0f;
    ring->m_renderFlags = 5;
    // Two frames are needed to give both trail records a position of their own: the ring reaches z
    // 105 in the first and z 110 in the second. Record 0 is the newest one.
    ASSERT_TRUE(Process(*ring, 2));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*ring);
    ASSERT_EQ(faces.size(), 12u);  // 2 records x 3 segments x 2 faces

    struct SegmentRow {
        // Index of the first of a segment's two faces, 2 * (3 * record + segment). Face 8 is thus
        // record 1, segment 1. The texture step counts segments across both records, so that one
        // is the fifth segment and starts again at u 0.
        size_t face;
        float z;         // the record's position
        int32_t angle;   // a
        float u;         // e
        uint32_t color;  // the record's colour
    };
    // Record 0 (z 110, alpha 200) has e = 0, 0.25, 0.5; record 1 (z 105,
    // alpha 100) carries on with 0.75, 0, 0.25.
    for (const SegmentRow& row :
         {SegmentRow{0, 110.0f, 0, 0.0f, 0xC8FFFFFF}, SegmentRow{4, 110.0f, 240, 0.5f, 0xC8FFFFFF},
          SegmentRow{6, 105.0f, 0, 0.75f, 0x64FFFFFF}, SegmentRow{8, 105.0f, 120, 0.0f, 0x64FFFFFF}}) {
        SCOPED_TRACE(row.face);
        // The ring lies flat in the plane z = row.z. Its outer radius is 10 and its inner radius
        // 10 - 4 = 6, the radius less the band width.
        const auto point = [&](float radius, int32_t angle) {
            return C3dVector{radius * CosDeg(angle), radius * SinDeg(angle), row.z};
        };
        const int32_t next = row.angle + 120;
        const primtest::SubmittedFace& first = faces[row.face];
        const primtest::SubmittedFace& second = faces[row.face + 1];
        // The texture's v is 1 on the inner edge and 0 on the outer one. The two triangles share
        // the diagonal from the outer point at the segment's start to the inner point at its end,
        // which is why those two corners appear in both.
        ExpectRingConeVertex(first.vertices[0], point(6.0f, row.angle), row.color, row.u, 1.0f);
        ExpectRingConeVertex(first.vertices[1], point(6.0f, next), row.color, row.u + 0.25f, 1.0f);
        ExpectRingConeVertex(first.vertices[2], point(10.0f, row.angle), row.color, row.u, 0.0f);
        ExpectRingConeVertex(second.vertices[0], point(10.0f, next), row.color, row.u + 0.25f, 0.0f);
        ExpectRingConeVertex(second.vertices[1], point(10.0f, row.angle), row.color, row.u, 0.0f);
        ExpectRingConeVertex(second.vertices[2], point(6.0f, next), row.color, row.u + 0.25f, 1.0f);
        EXPECT_EQ(first.list, RL_CUSTOM);  // the ring's own render flags
        EXPECT_EQ(first.texture, ring->TextureAt(0));
    }
}

TEST_F(RingConeSpherePrimsTest, FlatRingFaceCountBySegmentAngleAndTrail) {
    struct CountRow {
        float segAngle;
        int32_t trailCount;
        size_t faces;
    };
    // The count is 2 faces per segment, times the segments in a circle, times the trail records.
    // An angle of 22.5 gives 16 segments and 32 faces. With 1 degree the first record alone would
    // ask for 720, so the limit of 510 is met before the second record begins.
    const std::array<CountRow, 6> rows{{
        {36.0f, 1, 20u},
        {22.5f, 1, 32u},
        {400.0f, 1, 0u},  // wider than the circle: nothing
        {0.0f, 1, 0u},    // would never finish the circle: nothing
        {-10.0f, 1, 0u},
        {1.0f, 3, 510u},  // 2160 faces asked: the face buffer stops at 510
    }};
    for (const CountRow& row : rows) {
        SCOPED_TRACE(row.segAngle);
        CEffectPrim* ring = MakePrim(12);
        ring->m_segAngle = row.segAngle;
        ring->m_trailCount = row.trailCount;
        ring->m_radius = 10.0f;
        ASSERT_TRUE(Process(*ring));
        EXPECT_EQ(RenderFaces(*ring).size(), row.faces);
    }
}

// ---- Id 13: cone ----

TEST_F(RingConeSpherePrimsTest, ConeClosesItsTopFromTheFadeOutFrameToTheEndOfLife) {
    CEffectPrim* cone = MakePrim(13);
    cone->m_flags = 0x1;
    cone->m_fadeOutFrame = 40;
    cone->m_lifeTime = 60;
    cone->m_topRadius = 21.0f;
    // The closing speed spreads the radius over the frames from 40 to 60 inclusive, 60 - 40 + 1 =
    // 21 of them, giving -21 / 21 = -1. Because it is set after frame 40's growth, the radius
    // itself is still 21 here.
    ASSERT_TRUE(Process(*cone, 41));  // frames 0..40: the speed -21 / 21 is set after the frame's growth
    EXPECT_FLOAT_EQ(cone->m_topRadius, 21.0f);
    EXPECT_FLOAT_EQ(cone->m_topRadiusSpeed, -1.0f);
    ASSERT_TRUE(Process(*cone, 19));  // frames 41..59
    EXPECT_FLOAT_EQ(cone->m_topRadius, 2.0f);
    // The step still moves the radius in the frame that ends the primitive, so 20 of the 21 shares
    // are used by now and a radius of 1 is left, not 0.
    EXPECT_FALSE(Process(*cone));  // frame 60, the last one
    EXPECT_FLOAT_EQ(cone->m_topRadius, 1.0f);
}

// The count of closing frames comes out as -1 - 0 + 1 = 0 here, which would be a division by zero.
// The speed must stay exactly 0 and the radius untouched, while Process reports the end of the
// life at once.
TEST_F(RingConeSpherePrimsTest, ConeClosingOnAnAlreadyEndedLifeLeavesTheTopAlone) {
    CEffectPrim* cone = MakePrim(13);
    cone->m_flags = 0x1;
    cone->m_lifeTime = -1;  // no frames left to close in
    cone->m_fadeOutFrame = 0;
    cone->m_topRadius = 5.0f;
    EXPECT_FALSE(Process(*cone));
    EXPECT_EQ(cone->m_topRadiusSpeed, 0.0f);
    EXPECT_FLOAT_EQ(cone->m_topRadius, 5.0f);
}

TEST_F(RingConeSpherePrimsTest, ConeFaceCountBySegmentAngle) {
    struct ConeRow {
        float segAngle;
        size_t faces;
    };
    // An angle of 10 gives 36 segments and 72 faces. An angle of 0 can never close the circle and
    // draws nothing, and 0.5 would need 1440 faces, so it is cut at 510.
    for (const ConeRow& row :
         {ConeRow{36.0f, 20u}, ConeRow{10.0f, 72u}, ConeRow{0.0f, 0u}, ConeRow{0.5f, 510u}}) {
        SCOPED_TRACE(row.segAngle);
        CEffectPrim* cone = MakePrim(13);
        cone->m_segAngle = row.segAngle;
        cone->m_baseRadius = 10.0f;
        cone->m_height = 10.0f;
        ASSERT_TRUE(Process(*cone));
        EXPECT_EQ(RenderFaces(*cone).size(), row.faces);
    }
}

TEST_F(RingConeSpherePrimsTest, ConeHeightStopsAtItsMaximum) {
    CEffectPrim* cone = MakePrim(13);
    // The maximum is not set here: the limit of 100 comes with the primitive from MakePrim. The
    // fourth frame would reach 120 and is held at 100, and the fifth stays there although the
    // speed is still 30.
    cone->m_heightSpeed = 30.0f;
    for (float height : {30.0f, 60.0f, 90.0f, 100.0f, 100.0f}) {
        ASSERT_TRUE(Process(*cone));
        EXPECT_FLOAT_EQ(cone->m_height, height);
    }
}

// The cone's axis is the turn about x by its pitch's whole degrees, then
// about y by its yaw's, bit for bit as the matrix builders make it from the
// radians: angles on both sides of zero, past a full turn and beyond what an
// integer holds.
TEST_F(RingConeSpherePrimsTest, ConeAxisIsTheTurnByTheWholeDegreesOfItsPitchAndYaw) {
    struct Angles {
        float pitch;
        float yaw;
    };
    const Angles cases[] = {{0.0f, 0.0f},     {90.0f, 10.0f},    {45.7f, -30.2f}, {-90.0f, 180.0f},
                            {-1.0f, -359.0f}, {360.0f, 361.0f},  {725.0f, -725.0f}, {-180.0f, 271.0f},
                            {1.0e10f, 33.0f}, {12.0f, -1.0e10f}, {-0.5f, 0.5f}};
    for (const Angles& angles : cases) {
        CEffectPrim* cone = MakePrim(13);
        cone->m_pitch = angles.pitch;
        cone->m_yaw = angles.yaw;
        ASSERT_TRUE(Process(*cone));
        ASSERT_EQ(cone->m_pitch, angles.pitch);  // no speeds: the step turns by the angles as set
        ASSERT_EQ(cone->m_yaw, angles.yaw);
        // Cuts towards zero, so 45.7 becomes 45, -30.2 becomes -30 and -0.5 becomes 0. Converting
        // a float outside the range of int32_t is undefined in C++, hence the bounds; 2147483520
        // is the largest float below 2^31. A value such as 1.0e10 counts as 0 degrees.
        const auto whole = [](float degrees) {
            return degrees > -2147483520.0f && degrees < 2147483520.0f ? static_cast<int32_t>(degrees) : 0;
        };
        C3dMatrix expected;
        expected.MakeRotateX(DegToRad(whole(angles.pitch)));
        expected.AppendRotateY(DegToRad(whole(angles.yaw)));
        for (size_t row = 0; row < 4; ++row) {
            for (size_t column = 0; column < 3; ++column) {
                // Comparing bit patterns also tells 0 from -0, which an ordinary float comparison
                // treats as equal.
                EXPECT_EQ(std::bit_cast<uint32_t>(cone->m_matrix.m[row][column]),
                          std::bit_cast<uint32_t>(expected.m[row][column]))
                    << angles.pitch << " " << angles.yaw << " at " << row << "," << column;
            }
        }
    }
}

TEST_F(RingConeSpherePrimsTest, ConeTurnsByTwiceItsYawSpeedAndRisesAlongItsTiltedAxis) {
    CEffectPrim* cone = MakePrim(13);
    cone->m_yawSpeed = 10.0f;
    cone->m_pitchSpeed = 90.0f;  // pitch 90 from the first frame: the axis lies along z
    cone->m_speed = 2.0f;
    ASSERT_TRUE(Process(*cone));
    EXPECT_FLOAT_EQ(cone->m_yaw, 20.0f);
    EXPECT_FLOAT_EQ(cone->m_pitch, 90.0f);
    // The axis is expected at yaw 10 although m_yaw ends the frame at 20, so the rise uses the yaw
    // after the first of its two additions. The pitch counts in full, 90 degrees. Up is negative
    // y, so a speed of 2 moves the point (0, -2, 0) through this turn.
    C3dMatrix axis;
    axis.MakeRotateX(DegToRad(90));
    axis.AppendRotateY(DegToRad(10));
    const C3dVector expected =
        axis.TransformPoint(C3dVector{0.0f, -2.0f, 0.0f}) + C3dVector{0.0f, 0.0f, 100.0f};
    EXPECT_NEAR(cone->m_pos.x, expected.x, 1e-4f);
    EXPECT_NEAR(cone->m_pos.y, expected.y, 1e-4f);
    EXPECT_NEAR(cone->m_pos.z, expected.z, 1e-4f);
}

TEST_F(RingConeSpherePrimsTest, ConeDrawsAWallBetweenItsBaseAndTopRings) {
    // Four segments of 90 degrees, and 36 of 10: enough that the wall's
    // edges are worked out in several groups, whose first segments start on
    // the edge the group before ended on.
    struct Case {
        int32_t segmentDegrees;
        size_t faces;
        std::vector<int32_t> segments;
    };
    // The segments picked for the fine cone lie on both sides of 16 and 32, and include the last
    // one, 35, whose end angle is 360.
    const Case cases[] = {
        {90, 8u, {0, 3}},
        {10, 72u, {1, 15, 16, 17, 31, 32, 33, 35}},
    };
    const auto low = [](int32_t a) { return C3dVector{10.0f * CosDeg(a), 0.0f, 100.0f + 10.0f * SinDeg(a)}; };
    const auto high = [](int32_t a) {
        return C3dVector{5.0f * CosDeg(a), -20.0f, 100.0f + 5.0f * SinDeg(a)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segmentDegrees);
        CEffectPrim* cone = MakePrim(13);
        cone->AddTexture("effect\\cone.tga");
        cone->m_segAngle = static_cast<float>(c.segmentDegrees);
        cone->m_baseRadius = 10.0f;
        cone->m_topRadius = 5.0f;
        cone->m_height = 20.0f;
        // No frame is stepped in this test, so the position and the packed colour that rendering
        // reads are filled in directly.
        cone->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        cone->m_color = 0x80402010;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*cone);
        ASSERT_EQ(faces.size(), c.faces);
        for (int32_t segment : c.segments) {
            SCOPED_TRACE(segment);
            const int32_t a = c.segmentDegrees * segment;
            const int32_t b = a + c.segmentDegrees;
            // The texture repeats after four segments. Segment 35 gives 35 % 4 = 3, so it runs
            // from u 0.75 to 1 and the circle closes on a whole repeat.
            const float e = 0.25f * static_cast<float>(segment % 4);
            const primtest::SubmittedFace& first = faces[static_cast<size_t>(2 * segment)];
            const primtest::SubmittedFace& second = faces[static_cast<size_t>(2 * segment + 1)];
            ExpectRingConeVertex(first.vertices[0], low(a), 0x80402010, e, 1.0f);
            ExpectRingConeVertex(first.vertices[1], low(b), 0x80402010, e + 0.25f, 1.0f);
            ExpectRingConeVertex(first.vertices[2], high(a), 0x80402010, e, 0.0f);
            ExpectRingConeVertex(second.vertices[0], high(b), 0x80402010, e + 0.25f, 0.0f);
            ExpectRingConeVertex(second.vertices[1], high(a), 0x80402010, e, 0.0f);
            ExpectRingConeVertex(second.vertices[2], low(b), 0x80402010, e + 0.25f, 1.0f);
            EXPECT_EQ(first.texture, cone->TextureAt(0));
            EXPECT_NE(first.list, RL_CUSTOM);
            // Segment 0 has no face before it: the index 2 * 0 - 1 would turn into a huge size_t
            // and read outside the vector.
            if (segment == 0) continue;
            // The start of a segment is the end of the one before, to the bit.
            const primtest::SubmittedFace& before = faces[static_cast<size_t>(2 * segment - 1)];
            // A tolerance would hide a hairline gap between neighbouring segments, so the shared
            // edge is compared by bits: x at the base ring, then y at the top ring.
            EXPECT_EQ(std::bit_cast<uint32_t>(first.vertices[0].x),
                      std::bit_cast<uint32_t>(before.vertices[2].x));
            EXPECT_EQ(std::bit_cast<uint32_t>(first.vertices[2].y),
                      std::bit_cast<uint32_t>(before.vertices[0].y));
        }
    }
}

TEST_F(RingConeSpherePrimsTest, ConeLivesOnAfterItsAnimationAndKeepsShowingTheLastTexture) {
    CEffectPrim* cone = MakePrim(13);
    cone->AddTexture("effect\\cone_a.tga");
    cone->AddTexture("effect\\cone_b.tga");
    // The two textures have to differ, or the check at the end could not tell the last texture
    // from the first.
    ASSERT_NE(cone->TextureAt(0), cone->TextureAt(1));
    cone->m_animLoop = 0;
    cone->m_animDelay = 1;
    cone->m_baseRadius = 10.0f;
    ASSERT_TRUE(Process(*cone, 5));  // the animation is over at frame 1
    // The motion counter has run past the last texture index, 1, while Process still returns true.
    // Rendering therefore has to hold the index at the last texture rather than use the counter as
    // it stands.
    EXPECT_GE(cone->m_curMotion, cone->m_numTexture);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*cone);
    ASSERT_EQ(faces.size(), 20u);
    EXPECT_EQ(faces[0].texture, cone->TextureAt(1));
}

// ---- Id 14: sphere ----

TEST_F(RingConeSpherePrimsTest, SphereFollowsItsOwnerAndGrows) {
    CEffectPrim* sphere = MakePrim(14);
    sphere->m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
    sphere->m_radiusSpeed = 1.0f;
    sphere->m_radiusAccel = 0.5f;
    sphere->m_yawSpeed = 7.0f;
    ASSERT_TRUE(Process(*sphere));
    // Moving the owner between the frames shows that the position is worked out afresh from owner
    // plus m_relPos. The radius grows by 1.5 and then 2, as the acceleration is added before the
    // growth.
    m_effect->m_pos = C3dVector{20.0f, 0.0f, 100.0f};
    ASSERT_TRUE(Process(*sphere));
    EXPECT_EQ(sphere->m_pos, (C3dVector{20.0f, -10.0f, 100.0f}));
    EXPECT_FLOAT_EQ(sphere->m_radius, 3.5f);
    EXPECT_FLOAT_EQ(sphere->m_yaw, 14.0f);
}

TEST_F(RingConeSpherePrimsTest, SphereFaceCountBySegmentAngle) {
    struct SphereRow {
        float segAngle;
        size_t faces;
    };
    // The sphere has 360 / angle columns and 180 / angle rows, with two faces per cell: 36 gives
    // 10 * 5 * 2 = 100 and 30 gives 12 * 6 * 2 = 144. An angle of 5 would ask for 5184 and stops
    // at 510.
    for (const SphereRow& row :
         {SphereRow{36.0f, 100u}, SphereRow{30.0f, 144u}, SphereRow{0.0f, 0u}, SphereRow{5.0f, 510u}}) {
        SCOPED_TRACE(row.segAngle);
        CEffectPrim* sphere = MakePrim(14);
        sphere->m_segAngle = row.segAngle;
        sphere->m_radius = 10.0f;
        ASSERT_TRUE(Process(*sphere));
        EXPECT_EQ(RenderFaces(*sphere).size(), row.faces);
    }
}

TEST_F(RingConeSpherePrimsTest, SphereCellsRunFromTheBottomRowWithTheirTextureSteps) {
    CEffectPrim* sphere = MakePrim(14);
    sphere->AddTexture("effect\\sphere.tga");
    sphere->m_radius = 10.0f;
    sphere->m_yaw = 10.5f;
    sphere->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    sphere->m_color = 0x90A0B0C0;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*sphere);
    ASSERT_EQ(faces.size(), 100u);
    const C3dVector centre{0.0f, 0.0f, 100.0f};
    struct CellRow {
        // First face of the cell, 2 * (10 * row + column). Face 98 is cell 49, row 4 and column 9:
        // latitude -90 + 4 * 36 = 54, longitude 10.5 + 324 = 334.5 cut to 334, u 0.9 and v 0.8.
        size_t face;
        int32_t lat;
        int32_t lon;      // the cell's longitude angle, yaw + lon truncated
        int32_t nextLon;  // yaw + lon + 36 + 0.25 truncated
        float u;
        float v;
    };
    // u steps by 36 / 360, v by 36 / 180.
    for (const CellRow& row : {CellRow{0, -90, 10, 46, 0.0f, 0.0f}, CellRow{2, -90, 46, 82, 0.1f, 0.0f},
                               CellRow{20, -54, 10, 46, 0.0f, 0.2f}, CellRow{98, 54, 334, 370, 0.9f, 0.8f}}) {
        SCOPED_TRACE(row.face);
        // p2 is one row on from p1, p3 one column on, and p4 both; the two faces share the edge
        // from p2 to p3. In the bottom row p1 and p3 meet at the pole, so the first face has no
        // area, yet it is still submitted and counted.
        const C3dVector p1 = RingConeSphereTestPoint(10.0f, row.lat, row.lon, centre);
        const C3dVector p2 = RingConeSphereTestPoint(10.0f, row.lat + 36, row.lon, centre);
        const C3dVector p3 = RingConeSphereTestPoint(10.0f, row.lat, row.nextLon, centre);
        const C3dVector p4 = RingConeSphereTestPoint(10.0f, row.lat + 36, row.nextLon, centre);
        const primtest::SubmittedFace& first = faces[row.face];
        const primtest::SubmittedFace& second = faces[row.face + 1];
        ExpectRingConeVertex(first.vertices[0], p1, 0x90A0B0C0, row.u, row.v);
        ExpectRingConeVertex(first.vertices[1], p2, 0x90A0B0C0, row.u, row.v + 0.2f);
        ExpectRingConeVertex(first.vertices[2], p3, 0x90A0B0C0, row.u + 0.1f, row.v);
        ExpectRingConeVertex(second.vertices[0], p4, 0x90A0B0C0, row.u + 0.1f, row.v + 0.2f);
        ExpectRingConeVertex(second.vertices[1], p3, 0x90A0B0C0, row.u + 0.1f, row.v);
        ExpectRingConeVertex(second.vertices[2], p2, 0x90A0B0C0, row.u, row.v + 0.2f);
        EXPECT_EQ(first.texture, sphere->TextureAt(0));
    }
}
