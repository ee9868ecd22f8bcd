/*
 * Checks two primitive kinds whose layer 0 follows the owner effect: 156, a square with randomly
 * uneven corners and four glow copies, and 160, a square standing on its centre that fades in.
 * MakeGlyphPrim builds a primitive with four textures and runs one frame, SetGlyph then switches a
 * layer on, and a test either steps it with Process or draws it with RenderFaces. Expected corners
 * are computed in world space and projected to the screen, so face order and vertex order are part
 * of what is checked. Random corner steps are scripted before the faces are rendered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

// The owner effect stands in front of the default camera; both kinds follow it.
const C3dVector kGlyphTestOwner{0.0f, 0.0f, 100.0f};

// Compares screen x and y within a twentieth of a pixel and leaves depth unchecked. A corner that
// is wrong only along the view direction can therefore pass.
void ExpectGlyphVertexAt(const TLVERTEX& vertex, const C3dVector& world) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.05f);
    EXPECT_NEAR(vertex.y, expected.y, 0.05f);
}

// With the default camera (yaw 0, pitch 0) a horizontal corner (x, 0, z)
// turned to the camera becomes (x, z, 0).
C3dVector GlyphTestFacing(const C3dVector& centre, float x, float z) {
    return centre + C3dVector{x, z, 0.0f};
}

// Angle 0 points along x and angle 90 along z, which this camera shows as downward. The shift is
// taken off z and so lifts the point on the screen: angle 90 with radius 10 and shift 10 lands
// exactly on the centre.
C3dVector GlyphTestCircle(const C3dVector& centre, int32_t angle, float radius, float zShift = 0.0f) {
    return GlyphTestFacing(centre, radius * CosDeg(angle), radius * SinDeg(angle) - zShift);
}

// The quad A B C D as AddQuad hands it over: faces (A, B, C) and (D, C, A).
void ExpectGlyphQuad(const std::vector<primtest::SubmittedFace>& faces, size_t quad,
                     const std::array<C3dVector, 4>& abcd) {
    // A failed ASSERT leaves only this helper and the calling test goes on. The tests therefore
    // assert the face count themselves before they index into the faces.
    ASSERT_GT(faces.size(), 2 * quad + 1);
    const primtest::SubmittedFace& first = faces[2 * quad];
    const primtest::SubmittedFace& second = faces[2 * quad + 1];
    ExpectGlyphVertexAt(first.vertices[0], abcd[0]);
    ExpectGlyphVertexAt(first.vertices[1], abcd[1]);
    ExpectGlyphVertexAt(first.vertices[2], abcd[2]);
    // The second face starts with D, the one corner that the first face does not contain.
    ExpectGlyphVertexAt(second.vertices[0], abcd[3]);
}

class LightningGlyphPrimsTest : public primtest::PrimTest {
protected:
    // A primitive of `primId` with four textures whose camera angles are set.
    CEffectPrim* MakeGlyphPrim(int32_t primId) {
        m_effect->m_pos = kGlyphTestOwner;
        CEffectPrim* prim = MakePrim(primId);
        for (const char* name : {"effect\\a.tga", "effect\\b.tga", "effect\\c.tga", "effect\\d.tga"})
            prim->AddTexture(name);
        prim->m_lifeTime = 1000;
        // This frame runs while the test has not yet switched a layer on, so a layer's own frame
        // count still starts at 0 when SetGlyph is used afterwards. The primitive's count is
        // already at one, which matters for tests of its lifetime.
        EXPECT_TRUE(Process(*prim));
        return prim;
    }

    static PrimLayer& SetGlyph(CEffectPrim& prim, size_t k, int16_t spin, float radius, int16_t alpha,
                               const C3dVector& centre) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.spin = spin;
        layer.fvalue = radius;
        layer.alpha = alpha;
        layer.point[0] = centre;
        return layer;
    }
};

TEST_F(LightningGlyphPrimsTest, LightningStepBobsLayerZeroSixAboveTheOwnerAndPulses) {
    CEffectPrim* prim = MakeGlyphPrim(156);
    PrimLayer& layer = SetGlyph(*prim, 0, 45, 6.0f, 200, {});
    PrimLayer& other = SetGlyph(*prim, 1, 45, 6.0f, 200, {});
    // Both angles start just below 360 to show the wrap in one step: the bob angle goes 359 + 1 to
    // 0, and the pulse angle goes 357 + 5 = 362 to 2.
    layer.angle = 359;
    layer.values[8] = 357.0f;
    m_effect->m_pos = C3dVector{4.0f, -2.0f, 90.0f};
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_pos.x, 4.0f);
    EXPECT_EQ(layer.frame, 1);
    EXPECT_EQ(layer.angle, 0);
    EXPECT_FLOAT_EQ(layer.values[8], 2.0f);
    // The base height is the owner's y less 6, so -2 - 6 = -8. The bob is added to point[0] only:
    // at angle 0 it is nothing, and after 30 more frames it is 3 * sin 30 = 1.5.
    EXPECT_FLOAT_EQ(layer.point[2].y, -8.0f);
    EXPECT_FLOAT_EQ(layer.point[0].x, 4.0f);
    EXPECT_FLOAT_EQ(layer.point[0].y, -8.0f);
    EXPECT_FLOAT_EQ(layer.point[0].z, 90.0f);
    ASSERT_TRUE(Process(*prim, 30));
    EXPECT_EQ(layer.angle, 30);
    EXPECT_FLOAT_EQ(layer.values[8], 152.0f);
    EXPECT_FLOAT_EQ(layer.point[0].y, -8.0f + 3.0f * SinDeg(30));
    // Only layer 0 is stepped.
    EXPECT_EQ(other.frame, 0);
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
}

TEST_F(LightningGlyphPrimsTest, LightningSquareTakesThreeRandomCornerStepsAndAddsFourShiftedGlows) {
    CEffectPrim* prim = MakeGlyphPrim(156);
    const C3dVector centre{0.0f, -6.0f, 100.0f};
    PrimLayer& layer = SetGlyph(*prim, 0, 45, 6.0f, 201, centre);
    layer.bytes[0] = 2;
    // A corner step is 85 degrees plus a draw, and three draws fix the whole shape, since the
    // first corner is the layer's spin. The glow copies reuse these corners; separate draws would
    // raise the count above 3 and make the copies differ from the square.
    ScriptRandom({0, 15, 5});
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    EXPECT_EQ(RandomDraws(), 3u);
    ASSERT_EQ(faces.size(), 10u);
    // Corner angles 45, 45 + 85, + 15 + 85, + 5 + 85: 45, 130, 230, 320.
    const std::array<int32_t, 4> angles{45, 130, 230, 320};
    std::array<C3dVector, 4> c{};
    for (size_t i = 0; i < 4; ++i) c[i] = GlyphTestCircle(centre, angles[i], 6.0f);
    ExpectGlyphQuad(faces, 0, {c[1], c[0], c[3], c[2]});
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xC9FFFFFFu);
    EXPECT_EQ(faces[0].destBlend, platform::Blend::InvSrcAlpha);
    EXPECT_EQ(faces[0].texture, prim->TextureAt(2));
    // The shifts are added in world space after the corners were turned to the camera. The last
    // two therefore move a copy along the view direction, so only the first two are compared for a
    // sideways shift on the screen.
    const std::array<C3dVector, 4> shifts{C3dVector{0.2f, 0.0f, 0.0f}, C3dVector{-0.2f, 0.0f, 0.0f},
                                          C3dVector{0.0f, 0.0f, 0.2f}, C3dVector{0.0f, 0.0f, -0.2f}};
    for (size_t g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        ExpectGlyphQuad(faces, g + 1,
                        {c[1] + shifts[g], c[0] + shifts[g], c[3] + shifts[g], c[2] + shifts[g]});
        // The half is a whole-number division: 201 / 2 = 100, which is 0x64, while the square
        // keeps 201, which is 0xC9.
        EXPECT_EQ(faces[2 * g + 2].vertices[0].diffuse, 0x64FFFFFFu);  // alpha 201 / 2
        EXPECT_EQ(faces[2 * g + 2].srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(faces[2 * g + 2].destBlend, platform::Blend::One);
        EXPECT_EQ(faces[2 * g + 2].texture, prim->TextureAt(2));
    }
    // The glow copies in x show a visible shift on the screen.
    EXPECT_GT(faces[2].vertices[0].x, faces[0].vertices[0].x);
    EXPECT_LT(faces[4].vertices[0].x, faces[0].vertices[0].x);
}

TEST_F(LightningGlyphPrimsTest, LightningCornerAnglesStayBelow360AndDifferEveryFrame) {
    CEffectPrim* prim = MakeGlyphPrim(156);
    const C3dVector centre{0.0f, -6.0f, 100.0f};
    SetGlyph(*prim, 0, 300, 6.0f, 200, centre);
    // The first drawing uses the three 15s and the second the three 0s. No frame is processed
    // between them, so the new shape comes from drawing itself and two drawings of the same state
    // differ.
    ScriptRandom({15, 15, 15, 0, 0, 0});
    std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 10u);
    // 300, 400 -> 40, 140, 240.
    ExpectGlyphQuad(faces, 0,
                    {GlyphTestCircle(centre, 40, 6.0f), GlyphTestCircle(centre, 300, 6.0f),
                     GlyphTestCircle(centre, 240, 6.0f), GlyphTestCircle(centre, 140, 6.0f)});
    faces = RenderFaces(*prim);
    // 300, 385 -> 25, 110, 195.
    ExpectGlyphQuad(faces, 0,
                    {GlyphTestCircle(centre, 25, 6.0f), GlyphTestCircle(centre, 300, 6.0f),
                     GlyphTestCircle(centre, 195, 6.0f), GlyphTestCircle(centre, 110, 6.0f)});
}

TEST_F(LightningGlyphPrimsTest, LightningPulseAngleOutOfRangeIsResetOnRender) {
    const struct {
        float pulse;
        float radius;
        float pulseAfter;
    } cases[] = {{400.0f, 6.0f, 0.0f},
                 {-5.0f, 6.0f, 0.0f},
                 {90.0f, 6.3f, 90.0f},
                 {359.5f, 6.0f + 0.3f * SinDeg(359), 359.5f}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.pulse);
        CEffectPrim* prim = MakeGlyphPrim(156);
        const C3dVector centre{0.0f, -6.0f, 100.0f};
        PrimLayer& layer = SetGlyph(*prim, 0, 0, 6.0f, 200, centre);
        layer.values[8] = entry.pulse;
        ScriptRandom({5});  // every step 90 degrees
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 10u);
        EXPECT_FLOAT_EQ(layer.values[8], entry.pulseAfter);
        ExpectGlyphVertexAt(faces[0].vertices[1], GlyphTestCircle(centre, 0, entry.radius));
        ExpectGlyphVertexAt(faces[0].vertices[0], GlyphTestCircle(centre, 90, entry.radius));
    }
}

// bytes[1] of layer 0 decides the blend of the squares and the colour of the glows, and the
// differing mode of layer 1 has no effect. Mode 1 tints the glows, mode 2 makes the squares
// additive, and the unlisted mode 7 looks like mode 0.
TEST_F(LightningGlyphPrimsTest, LightningGlowModeOfLayerZeroHoldsForEveryLayer) {
    const struct {
        uint8_t mode0;
        uint8_t mode1;
        uint32_t squareDest;
        uint32_t glowRgb;
    } cases[] = {{0, 1, platform::Blend::InvSrcAlpha, 0xFFFFFF},
                 {1, 0, platform::Blend::InvSrcAlpha, 0x0505FF},
                 {2, 1, platform::Blend::One, 0xFFFFFF},
                 {7, 2, platform::Blend::InvSrcAlpha, 0xFFFFFF}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.mode0));
        CEffectPrim* prim = MakeGlyphPrim(156);
        SetGlyph(*prim, 0, 45, 6.0f, 200, {0.0f, -6.0f, 100.0f}).bytes[1] = entry.mode0;
        SetGlyph(*prim, 1, 45, 6.0f, 100, {5.0f, -6.0f, 100.0f}).bytes[1] = entry.mode1;
        SetGlyph(*prim, 2, 45, 6.0f, 0, {5.0f, -6.0f, 100.0f});  // alpha 0: not drawn
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 20u);
        // A drawn layer gives ten faces, two for the square and eight for its glows, so the second
        // layer starts at face 10 and its first glow at face 12. That glow has half of its own
        // layer's alpha, 100 / 2 = 50.
        for (const size_t square : {0u, 10u}) {
            EXPECT_EQ(faces[square].destBlend, entry.squareDest);
            EXPECT_EQ(faces[square].vertices[0].diffuse & 0xFFFFFFu, 0xFFFFFFu);
            EXPECT_EQ(faces[square + 2].destBlend, platform::Blend::One);
            EXPECT_EQ(faces[square + 2].vertices[0].diffuse & 0xFFFFFFu, entry.glowRgb);
        }
        EXPECT_EQ(faces[12].vertices[0].diffuse >> 24, 50u);
    }
}

TEST_F(LightningGlyphPrimsTest, GlyphStepFadesInFastOrSlowlyAndClampsTheAlpha) {
    const struct {
        uint8_t fade;
        int16_t start;
        int32_t frames;
        int16_t alpha;
    } cases[] = {{31, 0, 29, 232}, {31, 0, 40, 232},  {0, 0, 20, 60}, {0, 0, 29, 60},   {5, 58, 1, 60},
                 {0, 300, 1, 255}, {31, 250, 1, 255}, {0, -20, 1, 0}, {0, 100, 10, 100}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(entry.fade) << " " << entry.start << " " << entry.frames);
        CEffectPrim* prim = MakeGlyphPrim(160);
        PrimLayer& layer = SetGlyph(*prim, 0, 45, 10.0f, entry.start, {});
        layer.bytes[4] = entry.fade;
        ASSERT_TRUE(Process(*prim, entry.frames));
        EXPECT_EQ(layer.frame, entry.frames);
        EXPECT_EQ(layer.alpha, entry.alpha);
    }
}

TEST_F(LightningGlyphPrimsTest, GlyphStepStandsLayerZeroOverTheOwnerAndPulses) {
    CEffectPrim* prim = MakeGlyphPrim(160);
    PrimLayer& layer = SetGlyph(*prim, 0, 45, 10.0f, 100, {});
    PrimLayer& other = SetGlyph(*prim, 1, 45, 10.0f, 100, {});
    layer.point[2].y = -15.0f;
    layer.values[8] = 358.0f;
    m_effect->m_pos = C3dVector{4.0f, -2.0f, 90.0f};
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_FLOAT_EQ(layer.values[8], 0.0f);
    EXPECT_FLOAT_EQ(layer.point[0].x, 4.0f);
    // The height comes from point[2] alone. The owner's y of -2 is not added, unlike in kind 156,
    // where the square hangs a fixed distance above the owner.
    EXPECT_FLOAT_EQ(layer.point[0].y, -15.0f);
    EXPECT_FLOAT_EQ(layer.point[0].z, 90.0f);
    EXPECT_EQ(other.frame, 0);
    EXPECT_EQ(other.alpha, 100);
}

TEST_F(LightningGlyphPrimsTest, GlyphSquareStandsOnItsCentreWithAPulsingCopy) {
    CEffectPrim* prim = MakeGlyphPrim(160);
    const C3dVector centre{0.0f, 0.0f, 100.0f};
    PrimLayer& layer = SetGlyph(*prim, 0, 45, 10.0f, 200, centre);
    layer.bytes[0] = 3;
    layer.values[8] = 90.0f;  // the copy is 5 per cent larger
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 4u);
    // Corners at 45, 315, 225, 135; the largest z (at 45 and 135) moves onto the centre.
    const std::array<int32_t, 4> angles{45, 315, 225, 135};
    for (const float radius : {10.0f, 10.5f}) {
        SCOPED_TRACE(radius);
        // The largest z among the corners is subtracted from all of them. The larger copy has its
        // own value, 10.5 * sin 45 = 7.42 against 7.07, so both squares keep their lower edge on
        // the centre and the pulse grows upward.
        const float top = radius * SinDeg(45);
        std::array<C3dVector, 4> c{};
        for (size_t i = 0; i < 4; ++i) c[i] = GlyphTestCircle(centre, angles[i], radius, top);
        ExpectGlyphQuad(faces, radius == 10.0f ? 0 : 1, c);
    }
    // The glyph stands on its centre: its corners are at or above it.
    EXPECT_NEAR(faces[0].vertices[0].y, 240.0f, 0.05f);
    EXPECT_LT(faces[0].vertices[1].y, 200.0f);
    EXPECT_EQ(faces[0].vertices[0].diffuse, 0xC8FFFFFFu);
    EXPECT_EQ(faces[0].destBlend, platform::Blend::InvSrcAlpha);
    EXPECT_EQ(faces[0].texture, prim->TextureAt(3));
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[0].tv, 1.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[2].tu, 1.0f);
    EXPECT_FLOAT_EQ(faces[0].vertices[2].tv, 0.0f);
}

TEST_F(LightningGlyphPrimsTest, GlyphShapeKindsSetTheCornerAngles) {
    const struct {
        float kind;
        int16_t spin;
        std::array<int32_t, 4> angles;
    } cases[] = {{1.0f, 0, {0, 300, 180, 120}},
                 {2.0f, 0, {0, 230, 180, 50}},
                 {0.0f, -30, {330, 240, 150, 60}},
                 {5.0f, 20, {20, 20, 20, 20}}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.kind);
        CEffectPrim* prim = MakeGlyphPrim(160);
        const C3dVector centre{0.0f, 0.0f, 100.0f};
        PrimLayer& layer = SetGlyph(*prim, 0, entry.spin, 10.0f, 200, centre);
        layer.values[10] = entry.kind;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 4u);
        float top = SinDeg(entry.angles[0]);
        // The lift depends on the shape: for kind 1 the largest sine is that of 120, so the
        // corners move by 8.66, while kind 2 moves by 10 * sin 50 = 7.66.
        for (const int32_t angle : entry.angles) top = std::max(top, SinDeg(angle));
        std::array<C3dVector, 4> c{};
        for (size_t i = 0; i < 4; ++i) c[i] = GlyphTestCircle(centre, entry.angles[i], 10.0f, 10.0f * top);
        ExpectGlyphQuad(faces, 0, c);
    }
}

TEST_F(LightningGlyphPrimsTest, GlyphColourModesChooseQuadsColoursAndBlends) {
    constexpr uint32_t kOne = platform::Blend::One;
    constexpr uint32_t kInv = platform::Blend::InvSrcAlpha;
    struct GlyphQuadLook {
        uint32_t rgb;
        uint32_t dest;
        bool mirrored;
    };
    const struct {
        uint8_t mode;
        // Modes 19 to 21 swap the first two corners, which mirrors the image, and differ in the
        // number of quads, their colours and their blends. Mode 7 submits nothing at all, whereas
        // an unlisted glow mode of kind 156 is still drawn.
        std::vector<GlyphQuadLook> quads;
    } cases[] = {
        {0, {{0xFFFFFF, kInv, false}, {0xFFFFFF, kInv, false}}},
        {3, {{0xFFFFFF, kInv, false}, {0xFFFFFF, kInv, false}}},
        {19, {{0xCDFFCD, kOne, true}, {0x69FF69, kOne, true}}},
        {20,
         {{0xFF0505, kOne, true}, {0xFF9B9B, kOne, true}, {0xFF0505, kOne, true}, {0xFF9B9B, kOne, true}}},
        {21, {{0xE1FFE1, kInv, true}}},
        {7, {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.mode));
        CEffectPrim* prim = MakeGlyphPrim(160);
        const C3dVector centre{0.0f, 0.0f, 100.0f};
        PrimLayer& layer = SetGlyph(*prim, 0, 0, 10.0f, 200, centre);
        layer.bytes[2] = entry.mode;
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2 * entry.quads.size());
        // Corners at 0, 270, 180, 90 around a centre lifted by the radius.
        std::array<C3dVector, 4> c{};
        const std::array<int32_t, 4> angles{0, 270, 180, 90};
        // One set of corners serves for all quads of a mode, because the pulse angle is not set
        // here and the pulsing copy then has the same size as the square.
        for (size_t i = 0; i < 4; ++i) c[i] = GlyphTestCircle(centre, angles[i], 10.0f, 10.0f);
        for (size_t q = 0; q < entry.quads.size(); ++q) {
            SCOPED_TRACE(q);
            const GlyphQuadLook& look = entry.quads[q];
            EXPECT_EQ(faces[2 * q].vertices[0].diffuse, 0xC8000000u | look.rgb);
            EXPECT_EQ(faces[2 * q].destBlend, look.dest);
            ExpectGlyphVertexAt(faces[2 * q].vertices[0], look.mirrored ? c[1] : c[0]);
            ExpectGlyphVertexAt(faces[2 * q].vertices[1], look.mirrored ? c[0] : c[1]);
        }
    }
}

TEST_F(LightningGlyphPrimsTest, GlyphDrawsEveryActiveLayerWithItsOwnFields) {
    CEffectPrim* prim = MakeGlyphPrim(160);
    SetGlyph(*prim, 0, 45, 10.0f, 200, {0.0f, 0.0f, 100.0f});
    PrimLayer& third = SetGlyph(*prim, 3, 45, 5.0f, 90, {20.0f, 0.0f, 100.0f});
    third.bytes[2] = 21;
    SetGlyph(*prim, 2, 45, 5.0f, 0, {20.0f, 0.0f, 100.0f});  // alpha 0: not drawn
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    // Layer 0 gives two quads and layer 3 in mode 21 gives one, so there are 4 + 2 faces and layer
    // 3 starts at face 4. Here the mode is read from the layer itself, not from layer 0 as in kind
    // 156.
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces[4].vertices[0].diffuse, 0x5AE1FFE1u);
}

TEST_F(LightningGlyphPrimsTest, BothKindsEndByLifetimeOrWhenTheOwnerGoes) {
    for (const int32_t primId : {156, 160}) {
        SCOPED_TRACE(primId);
        CEffectPrim* prim = MakeGlyphPrim(primId);
        // MakeGlyphPrim has already run one frame, so the two frames that follow bring the count
        // to three, and the next call reports the end.
        prim->m_lifeTime = 3;
        SetGlyph(*prim, 0, 45, 6.0f, 200, {});
        EXPECT_TRUE(Process(*prim, 2));
        EXPECT_FALSE(prim->OnProcess());
    }
    CEffectPrim* prim = MakeGlyphPrim(160);
    // The lifetime is still 1000 here, so the false result comes from the message alone.
    prim->OnOwnerMsg(nullptr, CEffectPrim::kMsgOwnerGone, 0);
    EXPECT_FALSE(prim->OnProcess());
}

}  // namespace
