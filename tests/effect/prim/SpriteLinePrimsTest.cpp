/*
 * Checks primitive kinds 133 and 134 in two halves: what a frame step does to their layers, and
 * which quads drawing submits. MakeLinePrim places the primitive and SetLine writes a layer's
 * fields directly; Process then runs frames and RenderFaces returns the submitted triangles. The
 * corner helpers work out the expected world points, which are projected to the screen and
 * compared with the vertices. Tests that need exact drawing values call Process once before
 * SetLine: the step supplies the camera angles, and a layer filled afterwards keeps the alpha and
 * frame it was given.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

// The primitive stands in front of the default camera, which looks along +z.
const C3dVector kSpriteLineTestPos{0.0f, 0.0f, 100.0f};

void ExpectSpriteLineVertexAt(const TLVERTEX& vertex, const C3dVector& world) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    // Screen positions are compared within a twentieth of a pixel, because the expected point and
    // the drawn one reach the screen through separate float calculations. Depth is not compared.
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
}

// A corner at `angle` of a quad of size `size` centred t units along the
// heading 0 (+x), 12 above the primitive. With the default camera (yaw 0,
// pitch 0) the horizontal corner (x, 0, z) turns into (x, z, 0): it faces
// the camera.
C3dVector SpriteLineTestCorner(float t, float size, int32_t angle) {
    // World y grows downward, so a positive sine moves a corner down. For t 8, size 4 and angle 45
    // the corner is (8 + 2.83, -12 + 2.83, 100) = (10.83, -9.17, 100).
    return kSpriteLineTestPos + C3dVector{t + size * CosDeg(angle), -12.0f + size * SinDeg(angle), 0.0f};
}

// The four corners P1..P4 of a square (shape 0) with corner angle 45.
std::array<C3dVector, 4> SpriteLineTestSquare(float t, float size) {
    // The angles go down by 90 from corner to corner, which gives lower right, upper right, upper
    // left, lower left. The expected vertex order of every square below rests on this sequence.
    return {SpriteLineTestCorner(t, size, 45), SpriteLineTestCorner(t, size, 315),
            SpriteLineTestCorner(t, size, 225), SpriteLineTestCorner(t, size, 135)};
}

// The quad A B C D as AddQuad hands it over: faces (A, B, C) and (D, C, A).
void ExpectSpriteLineQuad(const primtest::SubmittedFace& first, const primtest::SubmittedFace& second,
                          const C3dVector& a, const C3dVector& b, const C3dVector& c, const C3dVector& d) {
    ExpectSpriteLineVertexAt(first.vertices[0], a);
    ExpectSpriteLineVertexAt(first.vertices[1], b);
    ExpectSpriteLineVertexAt(first.vertices[2], c);
    // The other two vertices of the second face repeat C and A, which the first face has already
    // covered, so D is the one corner left to check.
    ExpectSpriteLineVertexAt(second.vertices[0], d);
}

class SpriteLinePrimsTest : public primtest::PrimTest {
protected:
    // A primitive of `primId` in front of the camera, owned by an effect
    // that stands elsewhere (these kinds do not follow their owner).
    CEffectPrim* MakeLinePrim(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        // Each AddTexture call also raises m_numTexture, so the primitive starts with four
        // textures, entries 0 to 3, for the layers' texture bytes to select.
        for (const char* name : {"effect\\a.tga", "effect\\b.tga", "effect\\c.tga", "effect\\d.tga"})
            prim->AddTexture(name);
        // A primitive that took its owner's position would land at (50, 0, 50) instead of (0, 0,
        // 100), and every projected corner would miss.
        prim->m_pos = kSpriteLineTestPos;
        m_effect->m_pos = C3dVector{50.0f, 0.0f, 50.0f};
        return prim;
    }

    // A layer heading along +x toward a target `distance` away (off the
    // line, only its horizontal distance counts), square quads of `size`.
    static PrimLayer& SetLine(CEffectPrim& prim, size_t k, float distance, float size, int16_t alpha) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.alpha = alpha;
        // The spin is the angle of the first corner in degrees; the other three are derived from
        // it by the shape in values[10]. At 45 the square of shape 0 has sides parallel to the
        // screen axes.
        layer.spin = 45;
        layer.word = 0;
        layer.fvalue = size;
        layer.values[10] = 0.0f;
        // The target lies toward +z while the quads run along +x, so the direction must come from
        // `word` and only the length from the target. The height of -30 exposes a distance taken
        // in three dimensions: for 24 it would be 38.4.
        layer.point[0] = kSpriteLineTestPos + C3dVector{0.0f, -30.0f, distance};
        return layer;
    }
};

TEST_F(SpriteLinePrimsTest, LineStepAdvancesTextureEveryFourthFrameAndFadesInAndOut) {
    CEffectPrim* prim = MakeLinePrim(133);
    PrimLayer& layer = SetLine(*prim, 0, 24.0f, 14.0f, 0);
    PrimLayer& other = SetLine(*prim, 1, 24.0f, 14.0f, 40);
    prim->m_numTexture = 4;
    // Frame: texture entry, alpha (from 0: + 10 below frame 30, clamped at
    // 255 from frame 26, held to frame 80, then - 3 per frame down to 0).
    const struct {
        // The entry is frame / 4, wrapped at the four textures: frame 25 gives 6 and so 2, frame
        // 164 gives 41 and so 1. The fade takes 84 x 3 = 252 from 255 by frame 164, which leaves
        // 3, and frame 165 reaches 0 exactly.
        int32_t frame;
        uint8_t entry;
        int16_t alpha;
    } expected[] = {{1, 0, 10},   {3, 0, 30},   {4, 1, 40},   {8, 2, 80},   {12, 3, 120},
                    {16, 0, 160}, {25, 2, 250}, {26, 2, 255}, {29, 3, 255}, {80, 0, 255},
                    {81, 0, 252}, {164, 1, 3},  {165, 1, 0},  {170, 2, 0}};
    prim->m_lifeTime = 1000;
    int32_t frame = 0;
    for (const auto& entry : expected) {
        SCOPED_TRACE(entry.frame);
        // Process takes a number of frames to run, not a frame to reach, hence the difference. The
        // table must therefore stay in ascending frame order.
        ASSERT_TRUE(Process(*prim, entry.frame - frame));
        frame = entry.frame;
        EXPECT_EQ(layer.frame, entry.frame);
        EXPECT_EQ(layer.bytes[0], entry.entry);
        EXPECT_EQ(layer.alpha, entry.alpha);
    }
    // Only layer 0 is stepped; the line stays where it was launched.
    EXPECT_EQ(other.frame, 0);
    EXPECT_EQ(other.alpha, 40);
    EXPECT_EQ(prim->m_pos.x, kSpriteLineTestPos.x);
    EXPECT_EQ(prim->m_pos.z, kSpriteLineTestPos.z);
    // The step also stores two angles taken from the camera, the second of them in layer 1 even
    // though that layer is not stepped. Drawing reads them, so a primitive has to be processed
    // once before it is rendered.
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
}

TEST_F(SpriteLinePrimsTest, LineStepTextureEntryIsASignedByteAndOffLayersDoNotStep) {
    CEffectPrim* prim = MakeLinePrim(133);
    PrimLayer& layer = SetLine(*prim, 0, 24.0f, 14.0f, 0);
    prim->m_numTexture = 4;
    // The next step makes this frame 4, a multiple of four, so the texture entry is due to advance
    // at once.
    layer.frame = 3;
    layer.bytes[0] = 200;  // -56 as a signed byte: + 1 is below the count
    ASSERT_TRUE(Process(*prim));
    // An unsigned comparison would find 201 above the count of 4 and start again at 0; as a signed
    // byte it is -55 and is kept.
    EXPECT_EQ(layer.bytes[0], 201);
    layer.state = 0;
    // Eight frames would cover two more texture steps and 80 more alpha, so a layer that still ran
    // while off could not go unnoticed.
    ASSERT_TRUE(Process(*prim, 8));
    EXPECT_EQ(layer.frame, 4);
    EXPECT_EQ(layer.alpha, 10);
}

TEST_F(SpriteLinePrimsTest, LineDrawsFourteenGrowingQuadsFromAThirdToSeventeenTwelfthsOfTheDistance) {
    CEffectPrim* prim = MakeLinePrim(133);
    ASSERT_TRUE(Process(*prim));  // the camera angles
    PrimLayer& layer = SetLine(*prim, 0, 24.0f, 14.0f, 200);
    layer.bytes[0] = 2;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 28u);
    for (int32_t i = 4; i <= 17; ++i) {
        SCOPED_TRACE(i);
        // s = i x 14 / 14 x (i + 46) / 50; t = 24 / 12 x i.
        const float size = static_cast<float>(i * (i + 46)) / 50.0f;
        // The first quad, i = 4, is centred 8 units out with size 4 x 50 / 50 = 4. The last, i =
        // 17, is centred at 34 with size 17 x 63 / 50 = 21.42, beyond the target at 24.
        const std::array<C3dVector, 4> p = SpriteLineTestSquare(2.0f * static_cast<float>(i), size);
        const size_t quad = static_cast<size_t>(i - 4);
        const primtest::SubmittedFace& first = faces[2 * quad];
        const primtest::SubmittedFace& second = faces[2 * quad + 1];
        ExpectSpriteLineQuad(first, second, p[0], p[1], p[2], p[3]);
        EXPECT_EQ(first.vertices[0].diffuse, 0xC8FFFFFFu);
        EXPECT_EQ(first.srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(first.destBlend, platform::Blend::InvSrcAlpha);
        // In this style all fourteen quads share the layer's current entry; style 4 moves on by
        // one entry per quad instead.
        EXPECT_EQ(first.texture, prim->TextureAt(2));
        EXPECT_FLOAT_EQ(first.vertices[0].tu, 0.0f);
        EXPECT_FLOAT_EQ(first.vertices[0].tv, 1.0f);
        EXPECT_FLOAT_EQ(first.vertices[2].tu, 1.0f);
        EXPECT_FLOAT_EQ(first.vertices[2].tv, 0.0f);
    }
}

TEST_F(SpriteLinePrimsTest, LineRunsAlongItsHeadingAndBreathesWithItsSizeAngle) {
    CEffectPrim* prim = MakeLinePrim(133);
    ASSERT_TRUE(Process(*prim));
    PrimLayer& layer = SetLine(*prim, 0, 12.0f, 14.0f, 200);
    // The heading turns the direction of the run but not the quads: the corner at 45 degrees still
    // lies on the +x side of its centre.
    layer.word = 180;         // toward -x
    layer.values[8] = 90.7f;  // truncated to 90: + 0.05 x 14
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 28u);
    // The first quad is 12 / 12 x 4 = 4 units out, now toward -x, and its size is 4 + 0.7 = 4.7.
    const float size = 4.0f * 50.0f / 50.0f + 0.7f;  // i = 4
    const C3dVector centre = kSpriteLineTestPos + C3dVector{-4.0f, -12.0f, 0.0f};
    ExpectSpriteLineVertexAt(faces[0].vertices[0],
                             centre + C3dVector{size * CosDeg(45), size * SinDeg(45), 0.0f});
}

TEST_F(SpriteLinePrimsTest, LineStyleFourMirrorsTintsAndShowsTheNextTextureOnEachQuad) {
    CEffectPrim* prim = MakeLinePrim(133);
    ASSERT_TRUE(Process(*prim));
    // Eight textures make the shift per quad visible. With four, the first quad would show (3 + 4)
    // % 4 = 3, the same entry the layer holds.
    for (const char* name : {"effect\\e.tga", "effect\\f.tga", "effect\\g.tga", "effect\\h.tga"})
        prim->AddTexture(name);
    ASSERT_EQ(prim->m_numTexture, 8);
    PrimLayer& layer = SetLine(*prim, 0, 24.0f, 14.0f, 200);
    layer.bytes[0] = 3;
    layer.bytes[2] = 4;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 28u);
    for (int32_t i = 4; i <= 17; ++i) {
        SCOPED_TRACE(i);
        const float size = static_cast<float>(i * (i + 46)) / 50.0f;
        const std::array<C3dVector, 4> p = SpriteLineTestSquare(2.0f * static_cast<float>(i), size);
        const size_t quad = static_cast<size_t>(i - 4);
        // Mirroring swaps the corners within each pair, P1 with P2 and P3 with P4, so the quad
        // covers the same area with its image flipped.
        ExpectSpriteLineQuad(faces[2 * quad], faces[2 * quad + 1], p[1], p[0], p[3], p[2]);
        EXPECT_EQ(faces[2 * quad].vertices[0].diffuse, 0xC8FF9696u);
        EXPECT_EQ(faces[2 * quad].destBlend, platform::Blend::One);
        // Counting starts from the layer's entry 3 plus i and wraps at the texture count: i = 4
        // shows entry 7, i = 5 shows entry 0.
        EXPECT_EQ(faces[2 * quad].texture, prim->TextureAt((3 + i) % 8));
    }
}

TEST_F(SpriteLinePrimsTest, EveryLayerTakesLayerZerosStyleWithItsOwnAlphaAndTexture) {
    const struct {
        uint8_t style;
        // 56 faces are two drawn layers of 14 quads with two faces each. Styles 1 and 9 draw
        // nothing for any layer, although the alphas are above 0.
        size_t faces;
    } cases[] = {{0, 56}, {3, 56}, {4, 56}, {1, 0}, {9, 0}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.style));
        CEffectPrim* prim = MakeLinePrim(133);
        ASSERT_TRUE(Process(*prim));
        SetLine(*prim, 0, 24.0f, 14.0f, 200).bytes[2] = entry.style;
        // Layer 1 stays off between the two drawn layers, so drawing has to pass over a gap and
        // not stop at the first inactive layer.
        PrimLayer& second = SetLine(*prim, 2, 24.0f, 14.0f, 90);
        second.bytes[0] = 1;
        second.bytes[2] = 9;                 // a layer's own style plays no part
        SetLine(*prim, 3, 24.0f, 14.0f, 0);  // not drawn: alpha 0
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), entry.faces);
        if (entry.style == 0) {
            // Faces come out layer by layer, so face 28 is the first of layer 2. Its alpha 0x5A is
            // that layer's 90, while the white comes from layer 0's style.
            EXPECT_EQ(faces[28].vertices[0].diffuse, 0x5AFFFFFFu);
            EXPECT_EQ(faces[28].texture, prim->TextureAt(1));
        }
    }
}

TEST_F(SpriteLinePrimsTest, QuadShapesFollowTheirCornerAngles) {
    const struct {
        float shape;
        // In shapes 0 to 2 opposite corners are 180 degrees apart, which keeps the quad centred on
        // its point on the line. Shape 5 leaves all four corners at the spin, so the quad shrinks
        // to one point.
        std::array<int32_t, 4> angles;
    } cases[] = {{0.0f, {30, 300, 210, 120}},
                 {1.0f, {30, 330, 210, 150}},
                 {2.0f, {30, 260, 210, 80}},
                 {5.0f, {30, 30, 30, 30}}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.shape);
        CEffectPrim* prim = MakeLinePrim(133);
        ASSERT_TRUE(Process(*prim));
        PrimLayer& layer = SetLine(*prim, 0, 24.0f, 14.0f, 200);
        layer.spin = 30;
        layer.values[10] = entry.shape;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 28u);
        const float size = 4.0f * 50.0f / 50.0f;
        ExpectSpriteLineQuad(faces[0], faces[1], SpriteLineTestCorner(8.0f, size, entry.angles[0]),
                             SpriteLineTestCorner(8.0f, size, entry.angles[1]),
                             SpriteLineTestCorner(8.0f, size, entry.angles[2]),
                             SpriteLineTestCorner(8.0f, size, entry.angles[3]));
    }
}

TEST_F(SpriteLinePrimsTest, TrainStepTurnsAndFadesEveryActiveLayer) {
    CEffectPrim* prim = MakeLinePrim(134);
    prim->m_lifeTime = 1000;
    PrimLayer& first = SetLine(*prim, 0, 40.0f, 4.0f, 0);
    first.spin = 358;
    PrimLayer& third = SetLine(*prim, 2, 40.0f, 4.0f, 250);
    PrimLayer& off = prim->m_layer[3];
    off.alpha = 50;
    // Frame: spin of layer 0, alphas of layers 0 and 2 (+ 25 below frame
    // 10, - 5 from frame 41, within 0..255).
    const struct {
        int32_t frame;
        // The spin gains one degree per frame and wraps at 360: 358 + 85 = 443 becomes 83. Layer 0
        // gains 9 x 25 = 225 and loses it again in 45 frames, by frame 85. Layer 2 is capped at
        // 255 and needs 51 frames, until 91.
        int16_t spin;
        int16_t alpha0;
        int16_t alpha2;
    } expected[] = {{1, 359, 25, 255},  {2, 0, 50, 255},    {9, 7, 225, 255}, {10, 8, 225, 255},
                    {40, 38, 225, 255}, {41, 39, 220, 250}, {85, 83, 0, 30},  {91, 89, 0, 0}};
    int32_t frame = 0;
    for (const auto& entry : expected) {
        SCOPED_TRACE(entry.frame);
        ASSERT_TRUE(Process(*prim, entry.frame - frame));
        frame = entry.frame;
        EXPECT_EQ(first.frame, entry.frame);
        EXPECT_EQ(third.frame, entry.frame);
        EXPECT_EQ(first.spin, entry.spin);
        EXPECT_EQ(first.alpha, entry.alpha0);
        EXPECT_EQ(third.alpha, entry.alpha2);
    }
    EXPECT_EQ(off.frame, 0);
    EXPECT_EQ(off.alpha, 50);
}

TEST_F(SpriteLinePrimsTest, TrainReachesTheTargetAfterItsTravelTimeWithFainterQuadsTwoUnitsApart) {
    CEffectPrim* prim = MakeLinePrim(134);
    ASSERT_TRUE(Process(*prim));
    PrimLayer& layer = SetLine(*prim, 0, 40.0f, 4.0f, 255);
    layer.bytes[0] = 3;
    layer.bytes[2] = 1;
    // bytes[5] is the travel time in frames. A distance of 40 over 20 frames gives 2 units per
    // frame, so at frame 20 the leading quad stands on the target.
    layer.bytes[5] = 20;
    layer.frame = 20;
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 10u);
    // The leading quad has the layer's full alpha; quad k behind it has 255 - 100 - 20 k, so 135
    // for k = 1 and 75 for k = 4.
    const std::array<uint32_t, 5> alphas{255, 135, 115, 95, 75};
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const std::array<C3dVector, 4> p = SpriteLineTestSquare(40.0f - 2.0f * static_cast<float>(k), 4.0f);
        ExpectSpriteLineQuad(faces[2 * k], faces[2 * k + 1], p[1], p[0], p[3], p[2]);
        EXPECT_EQ(faces[2 * k].vertices[0].diffuse, alphas[k] << 24 | 0x6969FFu);
        EXPECT_EQ(faces[2 * k].srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(faces[2 * k].destBlend, platform::Blend::One);
        EXPECT_EQ(faces[2 * k].texture, prim->TextureAt(3));
    }
}

TEST_F(SpriteLinePrimsTest, TrainStartsAtThePrimitiveAndPassesTheTargetAtTheSameSpeed) {
    const struct {
        int32_t frame;
        // Quad k lies at 2 x frame - 2 k, but not below 0: at frame 3 the last one would be at -2
        // and waits at the start. There is no upper stop, so frame 30 puts the leader at 60, past
        // the target at 40.
        std::array<float, 5> along;
    } cases[] = {{1, {2.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
                 {3, {6.0f, 4.0f, 2.0f, 0.0f, 0.0f}},
                 {30, {60.0f, 58.0f, 56.0f, 54.0f, 52.0f}}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.frame);
        CEffectPrim* prim = MakeLinePrim(134);
        ASSERT_TRUE(Process(*prim));
        PrimLayer& layer = SetLine(*prim, 0, 40.0f, 4.0f, 255);
        layer.bytes[5] = 20;
        layer.frame = entry.frame;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 10u);
        // The train draws its quads mirrored, so corner P1 at 45 degrees is vertex 1 of each
        // quad's first face, not vertex 0.
        for (size_t k = 0; k < 5; ++k)
            ExpectSpriteLineVertexAt(faces[2 * k].vertices[1],
                                     SpriteLineTestCorner(entry.along[k], 4.0f, 45));
    }
}

TEST_F(SpriteLinePrimsTest, TrainColourKindsOfLayerZero) {
    const struct {
        uint8_t kind;
        uint32_t rgb;
        size_t faces;
    } cases[] = {{0, 0x3737FF, 20}, {1, 0x6969FF, 20}, {2, 0x4B4BFF, 20}, {3, 0x5555FF, 20}, {4, 0, 0}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.kind));
        CEffectPrim* prim = MakeLinePrim(134);
        ASSERT_TRUE(Process(*prim));
        PrimLayer& layer = SetLine(*prim, 0, 40.0f, 4.0f, 255);
        layer.bytes[2] = entry.kind;
        layer.bytes[5] = 20;
        SetLine(*prim, 1, 40.0f, 4.0f, 100).bytes[2] = 7;  // drawn in layer 0's colour
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), entry.faces);
        // Kind 4 submits nothing, so the checks below would index an empty vector.
        if (entry.faces == 0) continue;
        EXPECT_EQ(faces[0].vertices[0].diffuse, 0xFF000000u | entry.rgb);
        EXPECT_EQ(faces[10].vertices[0].diffuse, 0x64000000u | entry.rgb);
        // The trailing quads of a faint layer have alpha 0.
        EXPECT_EQ(faces[12].vertices[0].diffuse, entry.rgb);
    }
}

TEST_F(SpriteLinePrimsTest, TrainWithoutATravelTimeArrivesOnItsFirstFrame) {
    // A travel time of 0 or below (a signed byte) would divide by zero.
    for (const uint8_t travel : {uint8_t{0}, uint8_t{200}}) {
        SCOPED_TRACE(static_cast<int>(travel));
        CEffectPrim* prim = MakeLinePrim(134);
        ASSERT_TRUE(Process(*prim));
        PrimLayer& layer = SetLine(*prim, 0, 10.0f, 4.0f, 255);
        // 200 reads as -56 in a signed byte, so it takes the same path as 0.
        layer.bytes[5] = travel;
        layer.frame = 3;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 10u);
        for (const primtest::SubmittedFace& face : faces) {
            for (const TLVERTEX& vertex : face.vertices) {
                EXPECT_TRUE(std::isfinite(vertex.x));
                EXPECT_TRUE(std::isfinite(vertex.y));
            }
        }
        // The speed is then the whole distance per frame: 3 frames x 10 units = 30, which is
        // already past the target at 10.
        ExpectSpriteLineVertexAt(faces[0].vertices[1], SpriteLineTestCorner(30.0f, 4.0f, 45));
    }
}

TEST_F(SpriteLinePrimsTest, BothKindsEndWithTheirLifetimeAndDegenerateShapesShowNothing) {
    const struct {
        int32_t primId;
        size_t faces;
    } cases[] = {{133, 28}, {134, 10}};
    for (const auto& entry : cases) {
        const int32_t primId = entry.primId;
        SCOPED_TRACE(primId);
        CEffectPrim* prim = MakeLinePrim(primId);
        prim->m_lifeTime = 5;
        // Here the layer is filled before the steps, so it fades in during them: 200 rises to 250
        // for kind 133 and to the cap of 255 for kind 134. Neither reaches 0, which would leave
        // kind 133 with no quads to count.
        PrimLayer& layer = SetLine(*prim, 0, 40.0f, 4.0f, 200);
        layer.values[10] = 5.0f;
        layer.bytes[5] = 20;
        EXPECT_TRUE(Process(*prim, 5));
        // Every quad collapses onto one point: nothing visible.
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        // Collapsed quads are submitted like any others, so the face counts match those of a
        // normal shape.
        ASSERT_EQ(faces.size(), entry.faces);
        for (const primtest::SubmittedFace& face : faces) {
            EXPECT_FLOAT_EQ(face.vertices[0].x, face.vertices[1].x);
            EXPECT_FLOAT_EQ(face.vertices[0].y, face.vertices[2].y);
        }
        // The lifetime of 5 allows five successful steps; the sixth call reports the end.
        EXPECT_FALSE(prim->OnProcess());
    }
}

}  // namespace
