/*
 * Checks how ring band primitives are drawn and how their layers change from frame to frame. A
 * test builds a primitive through the fixture class, fills some of its four layers by hand, then
 * either renders it at once or steps it a chosen number of frames first. Drawing tests compare the
 * submitted triangles with points worked out here from radius, angle, height, tilt and lift;
 * stepping tests compare layer fields with per-frame rates worked out by hand. Process calls add
 * up within a test, so the expected numbers depend on the total frames run so far. The last test
 * sends one primitive through the world and the device until it is deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <list>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/RingBandPrims.h"
#include "platform/RenderStates.h"

namespace {

// The centre of the drawn bands: in front of the default camera.
const C3dVector kRingBandTestCentre{0.0f, 0.0f, 100.0f};

// Compares the projected screen x and y within 0.05; depth, rhw, colour and texture coordinates
// are not looked at here.
void ExpectRingBandVertexAt(const TLVERTEX& vertex, const C3dVector& world) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
}

// Point on the band's inner circle, which lies in the x-z plane around the test centre. A positive
// lift is subtracted from y, so radius 10, angle 90 and lift 2 give the centre plus (0, -2, 10).
C3dVector RingBandInner(float radius, int32_t angle, float lift = 0.0f) {
    return kRingBandTestCentre + C3dVector{radius * CosDeg(angle), -lift, radius * SinDeg(angle)};
}

// Point on the outer edge. The tilt splits the height between widening the circle and moving along
// negative y: with radius 10 and height 4, tilt 90 keeps the distance at 10 and puts y at -4,
// while tilt 0 gives distance 14 and y 0.
C3dVector RingBandOuter(float radius, int32_t angle, float height, int32_t tilt, float lift = 0.0f) {
    const float out = radius + height * CosDeg(tilt);
    return kRingBandTestCentre +
           C3dVector{out * CosDeg(angle), -(height * SinDeg(tilt) + lift), out * SinDeg(angle)};
}

// point[0].y of a layer that the ten-segment drawing displaces by point[0].
constexpr float kRingBandDisplaceMarkerForTest = 1234.5f;

// sin(9j) of segment j.
float RingBandTestProfile(int32_t segment) { return SinDeg(9 * segment); }

// Builds the primitives for the tests below. Steps of the kinds that follow their owner overwrite
// the position set here, so a test that steps such a kind and then checks drawn points must first
// move m_effect to the centre as well.
class RingBandPrimsTest : public primtest::PrimTest {
protected:
    // A primitive of `primId` centred in front of the camera, white preset 0.
    CEffectPrim* MakeBandPrim(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        prim->AddTexture("effect\\ring_blue.tga");
        // m_scale carries the preset number as a float; the preset three test stores 3.0 here.
        prim->m_scale = 0.0f;
        prim->m_pos = kRingBandTestCentre;
        return prim;
    }

    // Activates layer k and returns it by reference, so a caller can go on to set what is not a
    // parameter, such as size, viewAngle, bytes or point. Those fields keep whatever value they
    // had before the call.
    static PrimLayer& SetBand(CEffectPrim& prim, size_t k, int16_t arc, int16_t angle, float radius,
                              int16_t tilt, float height, int16_t alpha = 200) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.spin = arc;
        layer.angle = angle;
        layer.fvalue = radius;
        layer.word = tilt;
        // One height for the whole array gives a band of even height. The array has 21 entries,
        // one for each point 0 to 20 of a twenty-segment circle.
        layer.values.fill(height);
        layer.alpha = alpha;
        return layer;
    }
};

// A full circle is cut into 20 segments of 360 / 20 = 18 degrees, and a quad is submitted as two
// triangles, hence 40 faces.
TEST_F(RingBandPrimsTest, FullCircleDrawsTwentyQuadsAlongTheStripAndClosesOnItsFirstPoint) {
    CEffectPrim* prim = MakeBandPrim(23);
    SetBand(*prim, 0, 360, 30, 10.0f, 90, 4.0f);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 40u);
    for (int32_t quad = 0; quad < 20; ++quad) {
        SCOPED_TRACE(quad);
        const int32_t from = 30 + 18 * quad;
        // The end angle is brought back below 360, so quad 18 ends at (30 + 342) % 360 = 12. The
        // last quad ends on the band's first angle.
        const int32_t to = quad == 19 ? 30 : (30 + 18 * (quad + 1)) % 360;
        // Faces 2q and 2q + 1 belong to quad q. The first triangle runs inner start, inner end,
        // outer end; the second begins with the outer start, so these four vertices cover the
        // quad's corners.
        const primtest::SubmittedFace& first = faces[static_cast<size_t>(2 * quad)];
        const primtest::SubmittedFace& second = faces[static_cast<size_t>(2 * quad + 1)];
        ExpectRingBandVertexAt(first.vertices[0], RingBandInner(10.0f, from));
        ExpectRingBandVertexAt(first.vertices[1], RingBandInner(10.0f, to));
        ExpectRingBandVertexAt(first.vertices[2], RingBandOuter(10.0f, to, 4.0f, 90));
        ExpectRingBandVertexAt(second.vertices[0], RingBandOuter(10.0f, from, 4.0f, 90));
        // Segment n shows frame n of the 21-frame strip; the inner edge takes the top of the texture.
        EXPECT_FLOAT_EQ(first.vertices[0].tu, static_cast<float>(quad) / 21.0f);
        // The end of a quad uses the next strip position, so the last quad ends at 20/21 and the
        // texture coordinate does not go back to 0 where the circle closes.
        EXPECT_FLOAT_EQ(first.vertices[1].tu, static_cast<float>(quad + 1) / 21.0f);
        EXPECT_FLOAT_EQ(first.vertices[0].tv, 1.0f);
        EXPECT_FLOAT_EQ(first.vertices[2].tv, 0.0f);
        // 0xC8 is 200, the default alpha of SetBand, over the white of preset 0.
        EXPECT_EQ(first.vertices[0].diffuse, 0xC8FFFFFFu);
        EXPECT_EQ(first.srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(first.destBlend, platform::Blend::InvSrcAlpha);
        EXPECT_EQ(first.texture, prim->TextureAt(0));
    }
    // The closing point is exactly the first point.
    EXPECT_FLOAT_EQ(faces[38].vertices[1].x, faces[0].vertices[0].x);
    // Face 38 is the first triangle of quad 19, and its vertex 1 is the inner point on which the
    // band closes.
    EXPECT_FLOAT_EQ(faces[38].vertices[1].y, faces[0].vertices[0].y);
}

struct RingBandFaceCountCase {
    int32_t primId;
    int16_t arc;
    size_t faces;
};

// The counts follow from integer division. For id 23 the step is arc / 20, and the quads are arc /
// step: 90 gives step 4 and 22 quads (44 faces), 361 gives step 18 and 20 quads, 19 gives step 0
// and draws nothing. Id 36 divides by 10, so 95 gives step 9 and 10 quads. Id 34 fits a division
// by 9 with 8 quads between the 9 points. Zero and negative arcs draw nothing.
TEST_F(RingBandPrimsTest, FacesPerArcOfEachDrawing) {
    const RingBandFaceCountCase cases[] = {
        {23, 360, 40}, {23, 180, 40}, {23, 90, 44},  {23, 361, 40}, {23, 20, 40}, {23, 19, 0},
        {23, 0, 0},    {23, -90, 0},  {36, 360, 20}, {36, 95, 20},  {36, 9, 0},   {34, 360, 16},
        {34, 90, 16},  {34, 8, 0},    {34, 0, 0},    {34, -45, 0},
    };
    for (const RingBandFaceCountCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << "id " << entry.primId << " arc " << entry.arc);
        CEffectPrim* prim = MakeBandPrim(entry.primId);
        // The band sits in layer 1 while the others stay as created, so the count also shows that
        // a band does not need layer 0 to be active.
        SetBand(*prim, 1, entry.arc, 0, 10.0f, 45, 3.0f);
        EXPECT_EQ(RenderFaces(*prim).size(), entry.faces);
    }
}

// Layers 0 and 2 give 40 faces each. Layer 1 was never set up and layer 3 has state 2, so neither
// adds to the 80.
TEST_F(RingBandPrimsTest, OnlyLayersInStateOneAreDrawn) {
    CEffectPrim* prim = MakeBandPrim(23);
    SetBand(*prim, 0, 360, 0, 10.0f, 45, 3.0f);
    SetBand(*prim, 2, 180, 0, 12.0f, 45, 3.0f);
    SetBand(*prim, 3, 360, 0, 14.0f, 45, 3.0f).state = 2;
    EXPECT_EQ(RenderFaces(*prim).size(), 80u);
}

TEST_F(RingBandPrimsTest, QuarterArcRepeatsTheLastHeightPastSegmentTwenty) {
    CEffectPrim* prim = MakeBandPrim(24);
    PrimLayer& layer = SetBand(*prim, 0, 90, 0, 10.0f, 90, 0.0f);
    // Storing the index as the height makes an outer point reveal which entry it was built from.
    for (size_t j = 0; j < layer.values.size(); ++j) layer.values[j] = static_cast<float>(j);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 44u);  // 23 points 4 degrees apart
    // Quad q ends on point q + 1; its outer point has the height of segment min(q + 1, 20).
    for (int32_t quad = 17; quad < 22; ++quad) {
        SCOPED_TRACE(quad);
        // The arc has points 0 to 22 but the heights end at entry 20. Quad 18 ends with height 19,
        // and quads 19, 20 and 21 all end with height 20; an index that was not held at 20 would
        // run past the array.
        const float height = static_cast<float>(std::min(quad + 1, 20));
        ExpectRingBandVertexAt(faces[static_cast<size_t>(2 * quad)].vertices[2],
                               RingBandOuter(10.0f, 4 * (quad + 1), height, 90));
        // It starts on point q, inner and outer, as the quad before ended.
        const float startHeight = static_cast<float>(std::min(quad, 20));
        ExpectRingBandVertexAt(faces[static_cast<size_t>(2 * quad)].vertices[0],
                               RingBandInner(10.0f, 4 * quad));
        ExpectRingBandVertexAt(faces[static_cast<size_t>(2 * quad + 1)].vertices[0],
                               RingBandOuter(10.0f, 4 * quad, startHeight, 90));
    }
    // Face 42 opens quad 21, whose start is strip position 21, so the coordinate reaches exactly
    // 1.
    EXPECT_FLOAT_EQ(faces[42].vertices[0].tu, 21.0f / 21.0f);
}

// The lift is chosen by exact float equality with the size: 6.001f lifts by 2 and 24.001f by 1,
// while the close values 6.0f and 6.0011f lift nothing. Any rounding of size on its way to the
// drawing would lose the lift.
TEST_F(RingBandPrimsTest, ExactLiftMarkersRaiseTheBand) {
    const struct {
        float size;
        float lift;
    } cases[] = {{6.001f, 2.0f}, {24.001f, 1.0f}, {6.0f, 0.0f}, {24.0f, 0.0f}, {6.0011f, 0.0f}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.size);
        CEffectPrim* prim = MakeBandPrim(23);
        SetBand(*prim, 0, 360, 0, 10.0f, 90, 3.0f).size = entry.size;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 40u);
        ExpectRingBandVertexAt(faces[0].vertices[0], RingBandInner(10.0f, 0, entry.lift));
        // With tilt 90 the full height 3 goes along negative y, so a lift of 2 puts this outer
        // point at y -5. The lift moves both edges by the same amount and leaves the band's height
        // unchanged.
        ExpectRingBandVertexAt(faces[0].vertices[2], RingBandOuter(10.0f, 18, 3.0f, 90, entry.lift));
    }
}

TEST_F(RingBandPrimsTest, TenSegmentBandIsDisplacedByTheMarkedPointTurnedByLayerTwo) {
    CEffectPrim* prim = MakeBandPrim(36);
    PrimLayer& layer = SetBand(*prim, 0, 360, 0, 10.0f, 0, 2.0f);
    // This size would lift a twenty-segment band by 2. The expected points below carry no lift, so
    // they would fail if the ten-segment drawing read the marker.
    layer.size = 6.001f;  // no lift in this drawing
    layer.point[0] = C3dVector{10.0f, 1234.5f, 0.0f};
    prim->m_layer[2].viewAngle = 90;  // layer 2 is off but still gives the angle
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 20u);
    // Turning (10, 0) by 90 degrees in the x-z plane gives (0, 10). The y of point[0] serves
    // purely as the marker and adds nothing to the shift.
    const C3dVector shift{0.0f, 0.0f, 10.0f};
    for (int32_t quad = 0; quad < 10; ++quad) {
        SCOPED_TRACE(quad);
        // Ten segments are 36 degrees apart; quad 9 starts at 324 and closes on angle 0.
        const int32_t to = quad == 9 ? 0 : 36 * (quad + 1);
        ExpectRingBandVertexAt(faces[static_cast<size_t>(2 * quad)].vertices[0],
                               RingBandInner(10.0f, 36 * quad) + shift);
        ExpectRingBandVertexAt(faces[static_cast<size_t>(2 * quad)].vertices[2],
                               RingBandOuter(10.0f, to, 2.0f, 0) + shift);
    }
    // Without the exact marker the band stays on its centre.
    layer.point[0].y = 1234.0f;
    // The marker is also matched exactly: 1234.0 is not 1234.5, so the same layer is now drawn
    // without the shift.
    faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 20u);
    ExpectRingBandVertexAt(faces[0].vertices[0], RingBandInner(10.0f, 0));
}

// One full-circle band of a drawing: its radius, first angle, height, the
// lift marker in size and the displacement point (y 1234.5 marks it).
struct FullCircleBandCase {
    float radius;
    int16_t angle;
    float height;
    float size;
    C3dVector displacement;
};

// One drawing with a band for each of the four layers. The segment count must agree with what the
// id draws, 20 for id 23 and 10 for id 36, because the angle step and the expected face count are
// derived from it.
struct FullCircleDrawingCase {
    const char* name;
    int32_t primId;
    int32_t segments;
    std::array<FullCircleBandCase, 4> bands;
};

// The vertex a band point must have: the point on its own through the
// one-point projection and fog of a preset quad's corner.
void ExpectSameVertex(const TLVERTEX& vertex, const TLVERTEX& expected) {
    // Comparing bit patterns is stricter than comparing floats: a difference in the last bit
    // fails, and so does 0.0 against -0.0. Colour and texture coordinates are left out, as the
    // one-point projection is used here for position and fog.
    EXPECT_EQ(std::bit_cast<uint32_t>(vertex.x), std::bit_cast<uint32_t>(expected.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(vertex.y), std::bit_cast<uint32_t>(expected.y));
    EXPECT_EQ(std::bit_cast<uint32_t>(vertex.z), std::bit_cast<uint32_t>(expected.z));
    EXPECT_EQ(std::bit_cast<uint32_t>(vertex.rhw), std::bit_cast<uint32_t>(expected.rhw));
    EXPECT_EQ(vertex.specular, expected.specular);
}

// Bands of one drawing that share their radius, tilt and first angles a
// quarter turn apart share their inner circle's points; every band must
// still get exactly the vertices of its own points, whether it shares the
// radius but not the angles, the lift or the displacement, or follows a
// band of another radius.
TEST_F(RingBandPrimsTest, FullCircleBandsGetTheVerticesOfTheirOwnPointsBitForBit) {
    // Serves both as "no displacement" in the table and as the zero shift in the point calculation
    // below.
    const C3dVector none{};
    const C3dVector shifted{2.0f, kRingBandDisplaceMarkerForTest, -3.0f};
    const FullCircleDrawingCase cases[] = {
        {"quarter turns, off the grid, lifted",
         23,
         20,
         {{{10.0f, 30, 4.0f, 0.0f, none},
           {10.0f, 120, 3.0f, 0.0f, none},
           {10.0f, 39, 2.0f, 0.0f, none},
           {10.0f, 120, 1.5f, 6.001f, none}}}},
        {"radius changes and back",
         23,
         20,
         {{{10.0f, 0, 4.0f, 24.001f, none},
           {10.5f, 90, 3.0f, 24.001f, none},
           {10.0f, 180, 2.0f, 24.001f, none},
           {10.0f, 270, 1.0f, 6.001f, none}}}},
        {"first angles past a turn or below zero",
         23,
         20,
         {{{10.0f, 390, 4.0f, 0.0f, none},
           {10.0f, 30, 3.0f, 0.0f, none},
           {10.0f, -36, 2.0f, 0.0f, none},
           {10.0f, 324, 1.0f, 0.0f, none}}}},
        {"ten segments, displaced or not",
         36,
         10,
         {{{8.0f, 0, 2.0f, 0.0f, none},
           {8.0f, 108, 2.5f, 0.0f, shifted},
           {8.0f, 72, 3.0f, 0.0f, none},
           {8.0f, 36, 3.5f, 0.0f, shifted}}}},
    };
    // At 60 degrees the height feeds both directions: radius 10 and height 4 give an outer
    // distance of 12 and a y of about -3.46. Tilts 0 or 90 would leave one of the two terms close
    // to zero.
    constexpr int16_t kTilt = 60;
    for (const FullCircleDrawingCase& drawing : cases) {
        SCOPED_TRACE(drawing.name);
        CEffectPrim* prim = MakeBandPrim(drawing.primId);
        for (size_t k = 0; k < drawing.bands.size(); ++k) {
            const FullCircleBandCase& band = drawing.bands[k];
            PrimLayer& layer = SetBand(*prim, k, 360, band.angle, band.radius, kTilt, band.height);
            layer.size = band.size;
            layer.point[0] = band.displacement;
        }
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        const int32_t step = 360 / drawing.segments;
        // Four bands of two faces per segment: 160 faces for twenty segments, 80 for ten.
        ASSERT_EQ(faces.size(), 4u * 2u * static_cast<size_t>(drawing.segments));
        for (size_t k = 0; k < drawing.bands.size(); ++k) {
            const FullCircleBandCase& band = drawing.bands[k];
            const bool tenSegments = drawing.segments == 10;
            float lift = 0.0f;
            // The lift applies to the twenty-segment drawing alone, just as the displacement below
            // applies to the ten-segment one.
            if (!tenSegments && band.size == 6.001f) lift = 2.0f;
            if (!tenSegments && band.size == 24.001f) lift = 1.0f;
            // Layer 2's viewAngle is 0: the displacement is the point as it is.
            const bool displaced = tenSegments && band.displacement.y == kRingBandDisplaceMarkerForTest;
            const C3dVector shift =
                displaced ? C3dVector{band.displacement.x, 0.0f, band.displacement.z} : none;
            // Computes the point relative to the primitive's position, without adding the centre,
            // since that is the form ProjectPresetCorner takes here. The results are compared bit
            // by bit, so the order of these float operations is part of the expectation;
            // regrouping the sums can change the last bit.
            const auto point = [&](int32_t angle, bool outer) {
                const float height = outer ? band.height : 0.0f;
                // For an inner point the height is 0, so the distance is exactly the band's radius
                // whatever the tilt.
                const float out = band.radius + height * CosDeg(kTilt);
                const float y = outer ? -(height * SinDeg(kTilt) + lift) : -lift;
                return prim->ProjectPresetCorner(
                    C3dVector{out * CosDeg(angle) + shift.x, y + shift.y, out * SinDeg(angle) + shift.z},
                    View());
            };
            for (int32_t quad = 0; quad < drawing.segments; ++quad) {
                SCOPED_TRACE(testing::Message() << "band " << k << " quad " << quad);
                // The remainder keeps its sign in C++: a band that starts at -36 begins at -36,
                // -18 and then 0, while one that starts at 390 begins at 30.
                const int32_t from = (band.angle + step * quad) % 360;
                // The closing point uses the first angle as it was given, 390 or -36, without
                // reducing it.
                const int32_t to =
                    quad == drawing.segments - 1 ? band.angle : (band.angle + step * (quad + 1)) % 360;
                // Bands follow one another in layer order, each taking two faces per segment. Band
                // 2, quad 3 of a twenty-segment drawing starts at face 2 * (2 * 20 + 3) = 86.
                const size_t face =
                    2 * (k * static_cast<size_t>(drawing.segments) + static_cast<size_t>(quad));
                ExpectSameVertex(faces[face].vertices[0], point(from, false));
                ExpectSameVertex(faces[face].vertices[1], point(to, false));
                ExpectSameVertex(faces[face].vertices[2], point(to, true));
                ExpectSameVertex(faces[face + 1].vertices[0], point(from, true));
            }
        }
    }
}

// The outer edge is not placed by radius and tilt as in the other drawings but leans away from its
// inner point by an angle that falls as the band advances. Layers 0 and 1 start from 90 and 270,
// so at the same point they lean in exactly opposite directions.
TEST_F(RingBandPrimsTest, SwirlBandsLeanSidewaysInOppositeDirectionsAndDoNotClose) {
    CEffectPrim* prim = MakeBandPrim(34);
    PrimLayer& first = SetBand(*prim, 0, 360, 10, 10.0f, 0, 3.0f);
    // The offset bytes are read as signed values, so 0xFB is 251 - 256 = -5. Layer 1 leaves its
    // bytes alone and expects no offset.
    first.bytes[0] = 0xFB;  // x offset -5
    first.bytes[1] = 3;     // z offset 3
    SetBand(*prim, 1, 360, 10, 10.0f, 0, 3.0f);
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 32u);
    const struct {
        size_t firstFace;
        int32_t leanBase;
        C3dVector offset;
    } layers[] = {{0, 90, {-5.0f, 0.0f, 3.0f}}, {16, 270, {}}};
    for (const auto& expected : layers) {
        for (int32_t quad = 0; quad < 8; ++quad) {
            SCOPED_TRACE(testing::Message() << "lean " << expected.leanBase << " quad " << quad);
            const int32_t from = 10 + 40 * quad;
            const int32_t to = from + 40;  // the last quad ends at 330: the band stays open
            // Adding 360 before the second remainder keeps the angle in 0 to 359. For layer 0 the
            // first quad ends at 50 and leans at 40; the third ends at 130, where 90 - 130 = -40
            // becomes 320.
            const int32_t lean = ((expected.leanBase - to) % 360 + 360) % 360;
            const C3dVector inner = RingBandInner(10.0f, to) + expected.offset;
            // With tilt 0 the whole height of 3 lies in the x-z plane, so y does not change.
            const C3dVector outer = inner + C3dVector{3.0f * CosDeg(lean), 0.0f, 3.0f * SinDeg(lean)};
            const primtest::SubmittedFace& face = faces[expected.firstFace + static_cast<size_t>(2 * quad)];
            ExpectRingBandVertexAt(face.vertices[0], RingBandInner(10.0f, from) + expected.offset);
            ExpectRingBandVertexAt(face.vertices[1], inner);
            ExpectRingBandVertexAt(face.vertices[2], outer);
        }
    }
}

// A count of 40 shows the twenty-segment drawing and 20 the ten-segment one. Nothing is stepped
// here, so the test says nothing about how these kinds move.
TEST_F(RingBandPrimsTest, SharedRingBandDrawingsServeTheKindsOfOtherFamilies) {
    const struct {
        int32_t primId;
        size_t faces;
    } cases[] = {{60, 40},  {63, 40},  {65, 40},  {107, 40}, {108, 40},
                 {113, 40}, {118, 40}, {139, 40}, {110, 20}, {169, 20}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.primId);
        CEffectPrim* prim = MakeBandPrim(entry.primId);
        SetBand(*prim, 0, 360, 0, 10.0f, 45, 3.0f);
        EXPECT_EQ(RenderFaces(*prim).size(), entry.faces);
    }
}

TEST_F(RingBandPrimsTest, CastingRingsFadeInTurnRiseInNinetyFramesAndFadeOut) {
    CEffectPrim* prim = MakeBandPrim(23);
    prim->m_lifeTime = 100;
    SetBand(*prim, 0, 360, 350, 5.0f, 90, 0.0f, 0).size = 10.0f;
    SetBand(*prim, 1, 360, 0, 5.0f, 90, 0.0f, 0).size = 10.0f;
    PrimLayer& noFadeIn = SetBand(*prim, 2, 360, 0, 5.0f, 90, 0.0f, 0);
    noFadeIn.size = 10.0f;
    // On this kind a viewAngle of 1 keeps the layer from fading in: its alpha is still 0 after 19
    // frames, though it turns like the others.
    noFadeIn.viewAngle = 1;
    SetBand(*prim, 3, 360, 0, 5.0f, 90, 0.0f, 0).size = 10.0f;
    m_effect->m_pos = C3dVector{1.0f, 2.0f, 3.0f};

    // Nineteen frames would bring layer 0 to 190 and layer 3 to 152, so both have met their caps.
    ASSERT_TRUE(Process(*prim, 19));
    EXPECT_EQ(prim->m_pos, (C3dVector{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(prim->m_layer[0].alpha, 180);  // +10 per frame, at most 180
    EXPECT_EQ(prim->m_layer[2].alpha, 0);
    EXPECT_EQ(prim->m_layer[3].alpha, 60);  // +8 per frame, at most 60
    EXPECT_EQ(prim->m_layer[0].angle, 47);  // 350 + 3 * 19, below 360
    // The turning speed depends on the layer: 3, 4 and 5 degrees per frame for layers 0, 1 and 2,
    // and none for layer 3.
    EXPECT_EQ(prim->m_layer[1].angle, 76);
    EXPECT_EQ(prim->m_layer[2].angle, 95);
    EXPECT_EQ(prim->m_layer[3].angle, 0);
    // A height is size times the profile sin(9j) times the sine of the counter. Entry 10 is the
    // crest, where 9 * 10 = 90 degrees; entries 0 and 20 lie at 0 and 180 degrees, which brings
    // the wall down to the ground at both ends.
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[10], 10.0f * SinDeg(90) * SinDeg(19));
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[5], 10.0f * RingBandTestProfile(5) * SinDeg(19));
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[0], 0.0f);

    ASSERT_TRUE(Process(*prim, 41));  // counter 60 = lifetime - 40: the fade starts
    // Layer 0 loses 5 per frame and layer 3 loses 2, starting with this very frame.
    EXPECT_EQ(prim->m_layer[0].alpha, 175);
    EXPECT_EQ(prim->m_layer[3].alpha, 58);

    ASSERT_TRUE(Process(*prim, 31));  // counter 91: the wall has risen and stands
    for (int32_t j = 0; j <= 20; ++j) {
        EXPECT_FLOAT_EQ(prim->m_layer[1].values[static_cast<size_t>(j)],
                        10.0f * RingBandTestProfile(j) * SinDeg(90))
            << j;
    }
    // Takes a copy, so that the comparison four frames later is against the old heights and not
    // the live layer.
    const std::array<float, 21> risen = prim->m_layer[1].values;
    ASSERT_TRUE(Process(*prim, 4));
    EXPECT_EQ(prim->m_layer[1].values, risen);
    // The 36 fading frames are counters 60 to 95. Layer 3 would reach 60 - 72 = -12 and is held at
    // 0.
    EXPECT_EQ(prim->m_layer[0].alpha, 0);  // 180 - 5 * 36
    EXPECT_EQ(prim->m_layer[3].alpha, 0);
}

// With preset 3 the step passes over layers 0 to 2: layer 0 keeps its frame, angle, alpha and
// heights, yet it is still active and so still drawn.
TEST_F(RingBandPrimsTest, CastingRingsWithPresetThreeAnimateOnlyLayerThree) {
    CEffectPrim* prim = MakeBandPrim(23);
    prim->m_scale = 3.0f;
    SetBand(*prim, 0, 360, 40, 5.0f, 90, 7.0f, 50).size = 10.0f;
    SetBand(*prim, 3, 360, 40, 5.0f, 90, 0.0f, 0).size = 10.0f;
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_EQ(prim->m_layer[0].frame, 0);
    EXPECT_EQ(prim->m_layer[0].angle, 40);
    EXPECT_EQ(prim->m_layer[0].alpha, 50);
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[10], 7.0f);
    EXPECT_EQ(prim->m_layer[3].frame, 5);
    EXPECT_EQ(prim->m_layer[3].alpha, 40);
    // The step copies the owner's position, so the owner must stand at the test centre, and one
    // more step must run, before the drawn points can be compared with it.
    m_effect->m_pos = kRingBandTestCentre;
    ASSERT_TRUE(Process(*prim, 1));
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 80u);  // layer 0 is still drawn with its set-up heights
    // Layer 0 still starts at 40 degrees, so its first quad ends at 40 + 18 = 58.
    ExpectRingBandVertexAt(faces[0].vertices[2], RingBandOuter(5.0f, 58, 7.0f, 90));
    // The alpha comes from the preset here and not from the layer, which holds 50.
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 80u);  // preset 3 draws with alpha 80
}

TEST_F(RingBandPrimsTest, PulsingRingsLayerThreePulsesOnceRisen) {
    CEffectPrim* prim = MakeBandPrim(25);
    prim->m_lifeTime = 200;
    PrimLayer& ring = SetBand(*prim, 0, 360, 0, 5.0f, 90, 0.0f, 0);
    ring.size = 10.0f;
    ring.viewAngle = 1;  // no effect on this kind's fade-in
    SetBand(*prim, 3, 360, 0, 5.0f, 90, 0.0f, 0).size = 10.0f;
    // Both layers are still below their caps: layer 0 gains 10 per frame and layer 3 gains 8.
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_EQ(prim->m_layer[0].alpha, 50);
    EXPECT_EQ(prim->m_layer[3].alpha, 40);
    ASSERT_TRUE(Process(*prim, 14));
    EXPECT_EQ(prim->m_layer[0].alpha, 180);
    // Layer 3 is capped at 100 on this kind; 19 frames at 8 would give 152.
    EXPECT_EQ(prim->m_layer[3].alpha, 100);
    EXPECT_EQ(prim->m_layer[3].angle, 0);
    EXPECT_EQ(prim->m_layer[0].angle, 57);

    ASSERT_TRUE(Process(*prim, 72));  // counter 91
    for (int32_t j = 0; j <= 20; ++j) {
        const auto index = static_cast<size_t>(j);
        // Past counter 90 layer 3 swings between 0.1 and 1.0 of its full height with the sine of
        // the counter, while layer 0 stands still at full height. At counter 91 the factor is just
        // under 1, so the pulse takes over without a visible jump.
        EXPECT_FLOAT_EQ(prim->m_layer[3].values[index],
                        10.0f * RingBandTestProfile(j) * (0.55f + 0.45f * SinDeg(91)))
            << j;
        // The step marks every segment of layer 3 in bytes once it has risen.
        EXPECT_EQ(prim->m_layer[3].bytes[index], 1) << j;
        EXPECT_FLOAT_EQ(prim->m_layer[0].values[index], 10.0f * RingBandTestProfile(j) * SinDeg(90)) << j;
    }
    ASSERT_TRUE(Process(*prim, 109));  // counter 200: the pulse keeps going
    // At counter 200 the sine is about -0.342, so the factor is 0.55 - 0.154, about 0.396.
    EXPECT_FLOAT_EQ(prim->m_layer[3].values[10], 10.0f * SinDeg(90) * (0.55f + 0.45f * SinDeg(200)));
    EXPECT_EQ(prim->m_layer[3].alpha, 0);  // faded by 3 per frame from counter 160
}

TEST_F(RingBandPrimsTest, WavingRingsTurnBrightenFadeAndWaveAsArches) {
    CEffectPrim* prim = MakeBandPrim(24);
    prim->m_lifeTime = 100;
    for (size_t k = 0; k < 3; ++k) SetBand(*prim, k, 360, 0, 5.0f, 90, 0.0f, 0).size = 10.0f;
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_EQ(prim->m_layer[0].angle, 10);
    // Layer 1 turns by 2 degrees per frame, layers 0 and 2 by 1.
    EXPECT_EQ(prim->m_layer[1].angle, 20);
    EXPECT_EQ(prim->m_layer[2].angle, 10);
    EXPECT_EQ(prim->m_layer[0].alpha, 10);
    // Phases at counter 10: layer 0 10, layer 1 100, layer 2 2 * (10 + 90) = 200.
    const float arch = 10.0f * SinDeg(90);
    // The wave adds up to 30 per cent of the arch itself, so the crest is 10 + 3 * sin(10), about
    // 10.52, and the ends of the arch, where the profile is 0, do not move.
    EXPECT_FLOAT_EQ(prim->m_layer[0].values[10], arch + arch * 0.3f * SinDeg(10));
    EXPECT_FLOAT_EQ(prim->m_layer[1].values[5],
                    10.0f * RingBandTestProfile(5) + 10.0f * RingBandTestProfile(5) * 0.3f * SinDeg(100));
    EXPECT_FLOAT_EQ(prim->m_layer[2].values[10], arch + arch * 0.3f * SinDeg(200));
    EXPECT_FLOAT_EQ(prim->m_layer[2].values[0], 0.0f);
    ASSERT_TRUE(Process(*prim, 69));
    EXPECT_EQ(prim->m_layer[0].alpha, 79);
    ASSERT_TRUE(Process(*prim, 1));  // counter 80 = lifetime - 20
    // The fade of 5 replaces the gain of 1 from this frame on: 79 - 5 = 74.
    EXPECT_EQ(prim->m_layer[0].alpha, 74);
}

// One ripple's life: the radius grows by 0.07 and the tilt drops by 1 per frame. Alpha gains 10
// while the radius is below 4 and then loses 3 per frame; when it runs out, the ring starts again
// from a radius of 3.37 and tilt 74.
TEST_F(RingBandPrimsTest, RippleRingsFlattenWidenFadeAndRestart) {
    CEffectPrim* prim = MakeBandPrim(30);
    prim->m_lifeTime = 200;
    PrimLayer& layer = SetBand(*prim, 0, 360, 0, 3.0f, 74, 0.0f, 0);
    layer.size = 8.0f;
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_FLOAT_EQ(layer.values[10], 8.0f + 8.0f * SinDeg(90) * 0.3f * SinDeg(5));
    // Unlike the arches, the base height here is the full size all round and only the wave follows
    // the profile, so entry 0 stays at 8.
    EXPECT_FLOAT_EQ(layer.values[0], 8.0f);
    ASSERT_TRUE(Process(*prim, 9));  // frame 14: radius 3.98, still below 4
    EXPECT_EQ(layer.alpha, 140);
    EXPECT_EQ(layer.word, 60);
    EXPECT_NEAR(layer.fvalue, 3.98f, 1e-4f);
    EXPECT_EQ(layer.angle, 0);
    ASSERT_TRUE(Process(*prim, 1));
    // At frame 15 the radius is 4.05, past the limit of 4, and the first loss of 3 applies.
    EXPECT_EQ(layer.alpha, 137);
    ASSERT_TRUE(Process(*prim, 45));  // frame 60
    // 140 less 46 frames of 3 leaves 2; the next frame would go below 0.
    EXPECT_EQ(layer.alpha, 2);
    EXPECT_EQ(layer.word, 14);
    ASSERT_TRUE(Process(*prim, 1));  // frame 61: faded out, a new ripple starts
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_FLOAT_EQ(layer.fvalue, 3.37f);
    EXPECT_EQ(layer.word, 74);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 10);
    EXPECT_EQ(layer.word, 73);
    EXPECT_NEAR(layer.fvalue, 3.44f, 1e-4f);
}

TEST_F(RingBandPrimsTest, RippleRingsSlowVariantAndTiltFloor) {
    CEffectPrim* slowPrim = MakeBandPrim(30);
    slowPrim->m_lifeTime = 200;
    PrimLayer& slow = SetBand(*slowPrim, 0, 360, 0, 3.0f, 74, 0.0f, 0);
    // A viewAngle of 22 selects the slow variant: alpha gains 5 per frame instead of 10, and a
    // restart sets the tilt to 64 instead of 74.
    slow.viewAngle = 22;
    ASSERT_TRUE(Process(*slowPrim, 14));
    EXPECT_EQ(slow.alpha, 70);
    ASSERT_TRUE(Process(*slowPrim, 24));  // 70 - 3 * 24 < 0 at frame 38
    EXPECT_EQ(slow.alpha, 0);
    EXPECT_FLOAT_EQ(slow.fvalue, 3.37f);
    EXPECT_EQ(slow.word, 64);

    CEffectPrim* steepPrim = MakeBandPrim(30);
    // Starting at tilt 12 reaches the floor of 10 in two frames, long before the radius of 3 grows
    // past 4, so the floor is tested while the ring is still fading in.
    PrimLayer& steep = SetBand(*steepPrim, 0, 360, 0, 3.0f, 12, 0.0f, 0);
    ASSERT_TRUE(Process(*steepPrim, 2));
    EXPECT_EQ(steep.word, 10);
    EXPECT_EQ(steep.alpha, 20);
    ASSERT_TRUE(Process(*steepPrim, 1));  // the tilt would drop below 10: held, the alpha starts again
    EXPECT_EQ(steep.word, 10);
    EXPECT_EQ(steep.alpha, 10);
}

TEST_F(RingBandPrimsTest, RippleRingsDoNotRestartInTheirLastThirtyFrames) {
    CEffectPrim* prim = MakeBandPrim(30);
    prim->m_lifeTime = 80;
    PrimLayer& layer = SetBand(*prim, 0, 360, 0, 3.0f, 74, 0.0f, 0);
    // A restart would have put the radius back to 3.37 and the tilt to 74. Here both simply run
    // on, to 7.27 and 13.
    ASSERT_TRUE(Process(*prim, 61));  // faded out at counter 61 >= 80 - 30
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_NEAR(layer.fvalue, 3.0f + 0.07f * 61.0f, 1e-3f);
    EXPECT_EQ(layer.word, 13);
    // Alpha stays at 0 because the radius is beyond 4, so the fade-in cannot begin again.
    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_GT(layer.fvalue, 4.0f);
}

// The same pattern with other rates: radius +0.04, alpha +20 while the radius is below 2.5 and
// then -2 per frame. Here the tilt, falling from 74, reaches its floor first, with alpha still at
// 136 after 240 - 2 * 52.
TEST_F(RingBandPrimsTest, SmallRipplesRestartWhenFadedOrWhenTheTiltBottomsOut) {
    CEffectPrim* prim = MakeBandPrim(36);
    prim->m_lifeTime = 300;
    PrimLayer& layer = SetBand(*prim, 2, 360, 0, 2.0f, 74, 0.0f, 0);
    layer.size = 4.0f;
    ASSERT_TRUE(Process(*prim, 12));  // radius 2.48, still below 2.5
    EXPECT_EQ(layer.alpha, 240);
    // Layer 2 waves at twice the speed with a lead of 90 degrees, so its phase at frame 12 is 204.
    EXPECT_FLOAT_EQ(layer.values[10], 4.0f + 4.0f * SinDeg(90) * 0.3f * SinDeg(2 * (12 + 90)));
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 238);
    ASSERT_TRUE(Process(*prim, 51));  // frame 64
    EXPECT_EQ(layer.word, 10);
    EXPECT_EQ(layer.alpha, 136);
    // Reaching the tilt floor forces alpha to 0, and this same frame then treats the ring as faded
    // and restarts it at radius 2.14.
    ASSERT_TRUE(Process(*prim, 1));  // the tilt falls below 10: alpha 0, and the faded ring restarts
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_FLOAT_EQ(layer.fvalue, 2.14f);
    EXPECT_EQ(layer.word, 74);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 20);
    EXPECT_NEAR(layer.fvalue, 2.18f, 1e-4f);
}

// The mode sets the motion and the fade kind sets the alpha. In 12 frames the fast mode turns 5
// and widens 0.3 per frame, the slow mode 3 and 0.1. After frame 10 alpha drops per frame by 2 for
// kinds 0 and 1, by 8 for kind 2 and by 5 for kinds 3 and 4; kind 1 also fades in at half the
// rate.
TEST_F(RingBandPrimsTest, SpinRingsByModeAndFadeKind) {
    const struct {
        bool slowMode;
        int16_t fadeKind;
        int16_t alphaAt10;
        int16_t alphaAt12;
        int16_t angleAt12;
        float radiusAt12;
        int16_t tiltAt12;
    } cases[] = {
        {false, 0, 200, 196, 60, 4.6f, 40}, {true, 0, 200, 196, 36, 2.2f, 33},
        {false, 1, 100, 96, 60, 4.6f, 40},  {false, 2, 200, 184, 60, 4.6f, 40},
        {false, 3, 200, 190, 60, 4.6f, 40}, {true, 4, 200, 190, 36, 2.2f, 33},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << "slow " << entry.slowMode << " fade kind " << entry.fadeKind);
        CEffectPrim* prim = MakeBandPrim(31);
        // An m_speedAccel of 99 acts as a switch to the slow mode.
        prim->m_speedAccel = entry.slowMode ? 99.0f : 0.0f;
        PrimLayer& layer = SetBand(*prim, 0, 360, 0, 1.0f, 45, 0.0f, 0);
        layer.viewAngle = entry.fadeKind;
        ASSERT_TRUE(Process(*prim, 10));
        EXPECT_EQ(layer.alpha, entry.alphaAt10);
        ASSERT_TRUE(Process(*prim, 2));
        EXPECT_EQ(layer.alpha, entry.alphaAt12);
        EXPECT_EQ(layer.angle, entry.angleAt12);
        EXPECT_NEAR(layer.fvalue, entry.radiusAt12, 1e-4f);
        EXPECT_EQ(layer.word, entry.tiltAt12);
    }
}

TEST_F(RingBandPrimsTest, SpinRingsArchesUseOnePhaseRuleForAllLayers) {
    CEffectPrim* prim = MakeBandPrim(31);
    SetBand(*prim, 2, 360, 0, 1.0f, 45, 0.0f, 0).size = 10.0f;
    ASSERT_TRUE(Process(*prim, 5));
    const float arch = 10.0f * SinDeg(90);
    // The phase is the counter plus 90 degrees per layer index, so layer 2 gets 5 + 180 without
    // the doubled speed it has on ids 24 and 36. The wave is also weaker, 0.15 of the arch instead
    // of 0.3.
    EXPECT_FLOAT_EQ(prim->m_layer[2].values[10], arch + arch * 0.15f * SinDeg(5 + 180));
}

// The wall's life by counter: height 0 up to 200, then a rise by the sine of counter - 200 until
// 290, then full height, and from 800 on the size shrinks by 1 per frame until it is 0.
TEST_F(RingBandPrimsTest, LateWallShowsNothingForTwoHundredFramesThenRisesAndLaterSinks) {
    CEffectPrim* prim = MakeBandPrim(41);
    prim->m_lifeTime = 2000;
    PrimLayer& layer = SetBand(*prim, 0, 360, 0, 5.0f, 90, 3.0f, 100);
    layer.size = 10.0f;
    layer.viewAngle = 1;
    // Holds the layer by reference, so each call reads the current heights. The small tolerance
    // absorbs float rounding; a wall of this kind has the same height at all 21 entries.
    const auto allHeights = [&layer](float height) {
        return std::all_of(layer.values.begin(), layer.values.end(),
                           [height](float value) { return std::fabs(value - height) < 1e-5f; });
    };
    ASSERT_TRUE(Process(*prim, 199));
    // The heights were set up as 3, so the step itself clears them during the wait.
    EXPECT_TRUE(allHeights(0.0f));
    ASSERT_TRUE(Process(*prim, 46));  // counter 245
    EXPECT_TRUE(allHeights(10.0f * SinDeg(45)));
    ASSERT_TRUE(Process(*prim, 5));  // counter 250
    EXPECT_EQ(layer.alpha, 100);
    ASSERT_TRUE(Process(*prim, 40));  // counter 290
    EXPECT_TRUE(allHeights(10.0f * SinDeg(90)));
    // Alpha drops by 1 per frame after counter 250, which makes 40 by counter 290.
    EXPECT_EQ(layer.alpha, 60);
    ASSERT_TRUE(Process(*prim, 10));  // counter 300
    EXPECT_TRUE(allHeights(10.0f));
    EXPECT_EQ(layer.angle, 300);
    ASSERT_TRUE(Process(*prim, 499));  // counter 799
    EXPECT_FLOAT_EQ(layer.size, 10.0f);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_FLOAT_EQ(layer.size, 9.0f);
    EXPECT_TRUE(allHeights(9.0f));
    ASSERT_TRUE(Process(*prim, 15));
    // Fifteen more frames would take 9 down to -6, so the size is held at 0.
    EXPECT_FLOAT_EQ(layer.size, 0.0f);
    EXPECT_TRUE(allHeights(0.0f));
}

// On this kind viewAngle is the wobble angle, advancing 1 degree per frame. The radius is set to 3
// plus its sine, so the starting radius of 1 is overwritten; at 30 degrees it is 3.5.
TEST_F(RingBandPrimsTest, WobbleRingsSwingTheirRadiusWithTheWobbleAngle) {
    CEffectPrim* prim = MakeBandPrim(50);
    PrimLayer& layer = SetBand(*prim, 1, 360, 0, 1.0f, 45, 0.0f, 90);
    layer.size = 6.0f;
    ASSERT_TRUE(Process(*prim, 30));
    EXPECT_EQ(layer.viewAngle, 30);
    EXPECT_FLOAT_EQ(layer.fvalue, 3.0f + SinDeg(30));
    EXPECT_EQ(layer.angle, 90);
    EXPECT_EQ(layer.alpha, 90);
    const float arch = 6.0f * SinDeg(90);
    EXPECT_FLOAT_EQ(layer.values[10], arch + arch * 0.3f * SinDeg(30 + 90));
    layer.viewAngle = 359;
    ASSERT_TRUE(Process(*prim, 1));
    // The angle wraps from 359 to 0 and stays a valid degree; the radius is then back at exactly
    // 3.
    EXPECT_EQ(layer.viewAngle, 0);
    EXPECT_FLOAT_EQ(layer.fvalue, 3.0f);
}

TEST_F(RingBandPrimsTest, FlareRingRisesOnceAndFadesWhereItWasLaunched) {
    CEffectPrim* prim = MakeBandPrim(57);
    const C3dVector launchPoint = prim->m_pos;
    PrimLayer& layer = SetBand(*prim, 0, 360, 0, 5.0f, 90, 0.0f, 50);
    // The amplitude byte is signed: 0xF6 is 246 - 256 = -10, which gives this ring a negative
    // size.
    layer.bytes[1] = 0xF6;  // amplitude -10
    PrimLayer& outer = SetBand(*prim, 2, 360, 0, 6.0f, 90, 0.0f, 50);
    outer.bytes[1] = 20;
    m_effect->m_pos = C3dVector{7.0f, 0.0f, 7.0f};
    ASSERT_TRUE(Process(*prim, 10));
    // This kind does not follow its owner, so moving m_effect leaves the position alone.
    EXPECT_EQ(prim->m_pos, launchPoint);
    EXPECT_EQ(layer.angle, 50);
    EXPECT_EQ(outer.angle, 30);
    // The size is the amplitude times the sine of twice the counter, so one rise and fall takes 90
    // frames.
    EXPECT_FLOAT_EQ(layer.size, -10.0f * SinDeg(20));
    const float height = 20.0f * SinDeg(20);
    EXPECT_FLOAT_EQ(outer.values[10], height + height * SinDeg(90) * 0.3f * SinDeg(3 * (10 + 60)));
    // 2 * 67 = 134 is just under the fade threshold of 135.
    ASSERT_TRUE(Process(*prim, 57));  // counter 67
    EXPECT_EQ(layer.alpha, 50);
    ASSERT_TRUE(Process(*prim, 1));  // 2 * 68 >= 135
    EXPECT_EQ(layer.alpha, 49);
    ASSERT_TRUE(Process(*prim, 21));  // counter 89
    // Counters 68 to 89 are 22 frames at 1 each, from 50 down to 28.
    EXPECT_EQ(layer.alpha, 28);
    EXPECT_EQ(layer.bytes[0], 0);
    ASSERT_TRUE(Process(*prim, 1));  // counter 90: the falling phase begins
    // bytes[0] records that the falling phase has begun. The frame that sets it leaves alpha
    // alone; from the next one on alpha drops by 10 per frame, 28 to 8, and is then held at 0.
    EXPECT_EQ(layer.bytes[0], 1);
    EXPECT_EQ(layer.alpha, 28);
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(layer.alpha, 8);
    ASSERT_TRUE(Process(*prim, 1));
    EXPECT_EQ(layer.alpha, 0);
}

TEST_F(RingBandPrimsTest, SwirlBandsFadeInThenOutAndSwitchOffAfterThirtyFrames) {
    CEffectPrim* prim = MakeBandPrim(34);
    PrimLayer& layer = SetBand(*prim, 0, 360, 0, 10.0f, 45, 0.0f, 0);
    layer.size = 5.0f;
    // Starting at -100, layer 1 is still at -10 after nine gains of 10, so it is found spent on
    // the first fading frame.
    PrimLayer& early = SetBand(*prim, 1, 360, 0, 10.0f, 45, 0.0f, -100);
    ASSERT_TRUE(Process(*prim, 9));
    EXPECT_EQ(layer.alpha, 90);
    EXPECT_NEAR(layer.fvalue, 9.91f, 1e-4f);
    // All entries take the same height, size times the sine of the counter, with no arch profile.
    for (const float value : layer.values) EXPECT_FLOAT_EQ(value, 5.0f * SinDeg(9));
    ASSERT_TRUE(Process(*prim, 1));  // counter 10: the fade-out begins, and layer 1 is spent early
    EXPECT_EQ(layer.alpha, 89);
    EXPECT_EQ(early.alpha, 0);
    EXPECT_EQ(early.state, 1);  // not yet past counter 30
    EXPECT_FLOAT_EQ(early.fvalue, 20.0f);
    EXPECT_EQ(early.word, 90);
    // At counter 10 alpha was 89, so 89 more losses of 1 bring it to 0. The counter is past 30 by
    // then, and the layer is therefore switched off in the same step.
    ASSERT_TRUE(Process(*prim, 89));  // counter 99
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_EQ(layer.state, 0);
    EXPECT_FLOAT_EQ(layer.fvalue, 20.0f);
    EXPECT_EQ(layer.word, 90);
    // Turns layer 1 off by hand, so an empty drawing depends on layer 0 having switched itself
    // off.
    early.state = 0;
    EXPECT_TRUE(RenderFaces(*prim).empty());
}

// An alpha of 600 keeps the layer alive: 600 + 90 - 391 is still 299 at counter 400. The angle for
// the height is held at 360 there; using 400 would give 5 * sin(40), about 3.2, instead of nearly
// 0.
TEST_F(RingBandPrimsTest, SwirlBandHeightsStayInsideTheSineTableForLongLivedLayers) {
    CEffectPrim* prim = MakeBandPrim(34);
    prim->m_lifeTime = 1000;
    PrimLayer& layer = SetBand(*prim, 0, 360, 0, 10.0f, 45, 0.0f, 600);
    layer.size = 5.0f;
    ASSERT_TRUE(Process(*prim, 400));
    EXPECT_EQ(layer.state, 1);
    for (const float value : layer.values) EXPECT_NEAR(value, 5.0f * SinDeg(360), 1e-6f);
}

TEST_F(RingBandPrimsTest, CastingCircleRunsInTheWorldReachesTheDeviceAndEnds) {
    CEffectPrim* prim = MakeBandPrim(23);
    prim->m_lifeTime = 50;
    SetBand(*prim, 0, 360, 0, 10.0f, 90, 0.0f, 0).size = 4.0f;
    // The step moves the ring to its owner, so the owner has to be in front of the camera for
    // anything to be seen.
    m_effect->m_pos = kRingBandTestCentre;
    for (int32_t frame = 0; frame < 3; ++frame) ProcessWorld();
    ASSERT_EQ(prim->m_frame, 3);
    EXPECT_EQ(prim->m_layer[0].alpha, 30);
    prim->Render(View());
    const std::vector<mapeffecttest::DrawnQuad> draws = DrawFrame();
    size_t vertices = 0;
    for (const mapeffecttest::DrawnQuad& draw : draws) {
        vertices += draw.vertices.size();
        // Alpha 30 is 0x1E. Since every vertex of the frame is checked, the band must be the only
        // thing drawn in it.
        for (const TLVERTEX& vertex : draw.vertices) EXPECT_EQ(vertex.diffuse, 0x1EFFFFFFu);
    }
    EXPECT_EQ(vertices, 120u);  // 20 quads of two triangles
    // The rings turned by 3 degrees per frame: the first inner point now stands at 9 degrees.
    const C3dVector first = RingBandInner(10.0f, 9);
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(first.x, first.y, first.z);
    // The point is searched for among all vertices, so the test does not depend on the order in
    // which the device receives the triangles.
    bool found = false;
    for (const mapeffecttest::DrawnQuad& draw : draws) {
        for (const TLVERTEX& vertex : draw.vertices) {
            found = found ||
                    (std::fabs(vertex.x - expected.x) < 0.05f && std::fabs(vertex.y - expected.y) < 0.05f);
        }
    }
    EXPECT_TRUE(found);

    // Runs up to frame 50, equal to the lifetime, at which the primitive must still be in the
    // world.
    for (int32_t frame = 3; frame < 50; ++frame) ProcessWorld();
    const CWorld::ObjectList& alive = m_world.GetObjects();
    ASSERT_NE(std::find(alive.begin(), alive.end(), prim), alive.end());
    ProcessWorld();  // frame 51 is past the lifetime: the world deletes the primitive
    const CWorld::ObjectList& objects = m_world.GetObjects();
    // The primitive has been deleted, so prim is now only a pointer value to look for in the list
    // and must not be dereferenced.
    EXPECT_EQ(std::find(objects.begin(), objects.end(), prim), objects.end());
}

}  // namespace
