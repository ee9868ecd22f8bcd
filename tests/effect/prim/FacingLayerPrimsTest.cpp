/*
 * Checks how camera-facing squares are drawn from the layers of a primitive, and how primitives
 * 33, 47, 49 and 58 animate those layers frame by frame. A test takes a primitive from MakePrim
 * and writes its layer fields directly. It then steps it with Process, or sets just the facing
 * angles with StepCameraAngles, and reads the outcome from the layers or from the faces of
 * RenderFaces. The angles are stored in layers 0 and 1 but serve all layers, so they must be set
 * before corners are compared. Drawn layers come out in layer order, two triangles each, and
 * drawing can write back into a layer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/FacingLayerPrims.h"
#include "platform/RenderStates.h"

namespace {

using FacingLayerPrimsTest = primtest::PrimTest;

// A square of the test: the default camera (yaw 0, pitch 0) gives the
// facing angles 360 and 90, which stand the square upright across the
// view, so its corners lie in the plane z = point.z: corner angle a of the
// square sits at (R cos a, R sin a) from the centre (y grows downward).
constexpr float kFacingLayerTestSize = 10.0f;
// The centre lies off the view axis in x and y, so a square drawn without its centre offset would
// miss the expected corners.
const C3dVector kFacingLayerTestCentre{5.0f, -3.0f, 100.0f};

// Sets just what a layer needs to be drawn: state 1, a non-zero alpha, a size and a centre. Spin,
// pulse, texture index and scheme stay as MakePrim left them, so a test can set them before or
// after this call.
void SetFacingLayerTestSquare(PrimLayer& layer, int16_t alpha = 200) {
    layer.state = 1;
    layer.alpha = alpha;
    layer.fvalue = kFacingLayerTestSize;
    layer.point[0] = kFacingLayerTestCentre;
}

// The corners A, B, C, D of the drawn quad as the faces carry them (face 0
// is A B C, face 1 is D C A).
struct FacingLayerTestQuad {
    TLVERTEX a;
    TLVERTEX b;
    TLVERTEX c;
    TLVERTEX d;
};

// Quad q is read from faces 2q and 2q + 1, so quad 1 uses faces 2 and 3. D appears only in the
// second face, as its vertex 0; that face's other two vertices repeat C and A and are not
// returned. A missing face makes at() throw instead of reading past the end.
FacingLayerTestQuad FacingLayerTestCorners(const std::vector<primtest::SubmittedFace>& faces, size_t quad) {
    const primtest::SubmittedFace& first = faces.at(quad * 2);
    const primtest::SubmittedFace& second = faces.at(quad * 2 + 1);
    return {first.vertices[0], first.vertices[1], first.vertices[2], second.vertices[0]};
}

// Projects the expected world point with the fixture's own camera maths and compares on screen.
// Checking rhw as well catches a corner that lands on the right pixel at the wrong depth.
void ExpectFacingLayerTestCorner(const TLVERTEX& vertex, const C3dVector& world) {
    const mapeffecttest::ScreenVertex expected = mapeffecttest::Projected(world.x, world.y, world.z);
    EXPECT_NEAR(vertex.x, expected.x, 0.01f);
    EXPECT_NEAR(vertex.y, expected.y, 0.01f);
    EXPECT_NEAR(vertex.rhw, expected.rhw, 1e-6f);
}

TEST_F(FacingLayerPrimsTest, StepStoresTheCameraFacingAngles) {
    CEffectPrim* prim = MakePrim(58);
    ASSERT_TRUE(Process(*prim));
    // 360 - yaw 0; 450 - pitch 0 = 450, less 360.
    EXPECT_EQ(prim->m_layer[0].viewAngle, 360);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 90);
}

TEST_F(FacingLayerPrimsTest, FacingAnglesFollowTheCameraYawAndPitch) {
    // The view moves toward its target over many updates, so the test asserts a one-degree range,
    // not an exact angle. The expected 330 means the longitude loses its fraction before the
    // subtraction: 360 - 30.5 = 329.5 would truncate to 329.
    m_view.SetDestLongitude(30.5f);
    m_view.SetDestLatitude(-40.5f);
    for (int32_t i = 0; i < 400; ++i) m_view.Update();
    ASSERT_GT(m_view.GetLongitude(), 30.0f);
    ASSERT_LT(m_view.GetLongitude(), 31.0f);
    ASSERT_LT(m_view.GetLatitude(), -40.0f);
    ASSERT_GT(m_view.GetLatitude(), -41.0f);
    CEffectPrim* prim = MakePrim(47);
    ASSERT_TRUE(Process(*prim));
    // 360 - 30; 450 + 40 = 490, less 360.
    EXPECT_EQ(prim->m_layer[0].viewAngle, 330);
    EXPECT_EQ(prim->m_layer[1].viewAngle, 130);
}

TEST_F(FacingLayerPrimsTest, SquareFacesTheCameraWithItsCornersTexturedAndColoured) {
    CEffectPrim* prim = MakePrim(58);
    SetFacingLayerTestSquare(prim->m_layer[0]);
    prim->AddTexture("effect\\facing_a.tga");
    // Sets the facing angles without a full Process step, which for primitive 58 would also change
    // the alpha of layer 0 that the colour check below relies on.
    prim->StepCameraAngles();

    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    const FacingLayerTestQuad quad = FacingLayerTestCorners(faces, 0);
    // A = P90, B = P0, C = P270, D = P180 of a square with half diagonal 10.
    const C3dVector& centre = kFacingLayerTestCentre;
    // Corner angles fall by 90 from A to D: A at 90 degrees is (10 cos 90, 10 sin 90) = (0, 10), B
    // at 0 is (10, 0), C at 270 is (0, -10).
    ExpectFacingLayerTestCorner(quad.a, centre + C3dVector{0.0f, 10.0f, 0.0f});
    ExpectFacingLayerTestCorner(quad.b, centre + C3dVector{10.0f, 0.0f, 0.0f});
    ExpectFacingLayerTestCorner(quad.c, centre + C3dVector{0.0f, -10.0f, 0.0f});
    ExpectFacingLayerTestCorner(quad.d, centre + C3dVector{-10.0f, 0.0f, 0.0f});
    // The second triangle runs D, C, A, so both triangles share the edge between C and A. If these
    // two vertices differed from the first face's, the square would show a gap or an overlap.
    ExpectFacingLayerTestCorner(faces[1].vertices[1], centre + C3dVector{0.0f, -10.0f, 0.0f});
    ExpectFacingLayerTestCorner(faces[1].vertices[2], centre + C3dVector{0.0f, 10.0f, 0.0f});
    // u 0 left, 1 right; v 1 top (A, B), 0 bottom (C, D).
    EXPECT_FLOAT_EQ(quad.a.tu, 0.0f);
    EXPECT_FLOAT_EQ(quad.a.tv, 1.0f);
    EXPECT_FLOAT_EQ(quad.b.tu, 1.0f);
    EXPECT_FLOAT_EQ(quad.b.tv, 1.0f);
    EXPECT_FLOAT_EQ(quad.c.tu, 1.0f);
    EXPECT_FLOAT_EQ(quad.c.tv, 0.0f);
    EXPECT_FLOAT_EQ(quad.d.tu, 0.0f);
    EXPECT_FLOAT_EQ(quad.d.tv, 0.0f);
    for (const primtest::SubmittedFace& face : faces) {
        // The layer's bytes[0] was not touched, so the square takes the first texture that was
        // added.
        EXPECT_EQ(face.texture, prim->m_texture[0]);
        for (const TLVERTEX& vertex : face.vertices)
            EXPECT_EQ(vertex.diffuse, primtest::PackedColor(200, 255, 255, 255));
        // Scheme 0 blends normally.
        EXPECT_EQ(face.srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(face.destBlend, platform::Blend::InvSrcAlpha);
    }
}

// One row sets three inputs of layer 0 and lists where the corners must land, relative to the
// centre of the test square.
struct FacingLayerShapeCase {
    const char* name;
    // Degrees added to every corner angle. With 90, A moves from 90 to 180 degrees, which is (-10,
    // 0); with -90 it moves to 0 degrees, which is (10, 0).
    int16_t spin;
    // Degrees of the size pulse, valid from 0 up to but not including 360. At 0 the corner
    // distance stays 10, at 90 it is 10 x 1.05 = 10.5.
    float pulse;        // values[8]
    // A marker and not a distance: 10 moves all four corners by 4 in x, so B goes from 10 to 14
    // and D from -10 to -6, while 9 moves nothing.
    float shiftMarker;  // values[9]
    // Offsets of A, B, C, D from the layer's centre.
    C3dVector a;
    C3dVector b;
    C3dVector c;
    C3dVector d;
};

TEST_F(FacingLayerPrimsTest, SpinPulseAndShiftShapeTheSquare) {
    const FacingLayerShapeCase cases[] = {
        {"spin 90 turns the corners a quarter",
         90,
         0.0f,
         0.0f,
         {-10, 0, 0},
         {0, 10, 0},
         {10, 0, 0},
         {0, -10, 0}},
        {"a negative spin wraps (-90 is 270)",
         -90,
         0.0f,
         0.0f,
         {10, 0, 0},
         {0, -10, 0},
         {-10, 0, 0},
         {0, 10, 0}},
        {"pulse 90 breathes to 1.05 times",
         0,
         90.0f,
         0.0f,
         {0, 10.5f, 0},
         {10.5f, 0, 0},
         {0, -10.5f, 0},
         {-10.5f, 0, 0}},
        {"pulse 400 counts as 0", 0, 400.0f, 0.0f, {0, 10, 0}, {10, 0, 0}, {0, -10, 0}, {-10, 0, 0}},
        {"pulse -1 counts as 0", 0, -1.0f, 0.0f, {0, 10, 0}, {10, 0, 0}, {0, -10, 0}, {-10, 0, 0}},
        {"marker 10 shifts 4 along x", 0, 0.0f, 10.0f, {4, 10, 0}, {14, 0, 0}, {4, -10, 0}, {-6, 0, 0}},
        {"other markers do not shift", 0, 0.0f, 9.0f, {0, 10, 0}, {10, 0, 0}, {0, -10, 0}, {-10, 0, 0}},
    };
    for (const FacingLayerShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        // Each row gets a new primitive, because the drawing may change the layer and a reset
        // pulse must not carry over into the next row.
        CEffectPrim* prim = MakePrim(58);
        SetFacingLayerTestSquare(prim->m_layer[0]);
        prim->m_layer[0].spin = shape.spin;
        prim->m_layer[0].values[8] = shape.pulse;
        prim->m_layer[0].values[9] = shape.shiftMarker;
        prim->StepCameraAngles();
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        const FacingLayerTestQuad quad = FacingLayerTestCorners(faces, 0);
        ExpectFacingLayerTestCorner(quad.a, kFacingLayerTestCentre + shape.a);
        ExpectFacingLayerTestCorner(quad.b, kFacingLayerTestCentre + shape.b);
        ExpectFacingLayerTestCorner(quad.c, kFacingLayerTestCentre + shape.c);
        ExpectFacingLayerTestCorner(quad.d, kFacingLayerTestCentre + shape.d);
        // An out-of-range pulse is not merely ignored for one drawing: the layer itself holds 0
        // afterwards. Code that reads values[8] after a drawing must expect this.
        if (shape.pulse >= 360.0f || shape.pulse < 0.0f) {
            EXPECT_EQ(prim->m_layer[0].values[8], 0.0f);
        }
    }
}

// One row gives the scheme bytes of layer 0 and the colour and blend expected for the whole
// primitive. The alpha is not part of the row, since it comes from each layer.
struct FacingLayerSchemeCase {
    uint8_t scheme;
    // Goes to bytes[3]. The table gives it a value other than 0 just for scheme 9, where it picks
    // the colour and also whether anything is drawn: 0 and 7 draw nothing.
    uint8_t subScheme;
    // When false, no face may come out of either layer, and the colour and blend fields of the row
    // are not looked at.
    bool drawn;
    uint32_t red;
    uint32_t green;
    uint32_t blue;
    bool additive;
};

// The loop expects the alpha of each layer to reach the vertices unchanged. Scheme 18 halves it
// and so has a test of its own below. The rows 26 and 255 show that a number past the last scheme
// draws nothing.
TEST_F(FacingLayerPrimsTest, ColourSchemesGiveColourAndBlend) {
    // Every scheme of the colour-scheme table, with the sub-schemes of scheme 9.
    const FacingLayerSchemeCase cases[] = {
        {0, 0, true, 255, 255, 255, false},  {1, 0, true, 150, 150, 250, true},
        {2, 0, true, 130, 130, 250, true},   {3, 0, true, 200, 200, 100, true},
        {4, 0, true, 255, 255, 255, false},  {5, 0, false, 0, 0, 0, false},
        {6, 0, false, 0, 0, 0, false},       {7, 0, true, 255, 255, 255, true},
        {8, 0, true, 135, 255, 135, false},  {9, 0, false, 0, 0, 0, false},
        {9, 1, true, 255, 135, 135, false},  {9, 2, true, 255, 205, 135, false},
        {9, 3, true, 255, 255, 135, false},  {9, 4, true, 255, 255, 255, false},
        {9, 5, true, 135, 135, 255, false},  {9, 6, true, 255, 255, 255, true},
        {9, 7, false, 0, 0, 0, false},       {10, 0, true, 250, 250, 150, true},
        {11, 0, true, 220, 250, 220, true},  {12, 0, true, 252, 171, 143, false},
        {13, 0, true, 250, 100, 100, true},  {14, 0, true, 94, 0, 0, false},
        {15, 0, true, 255, 200, 255, false}, {16, 0, true, 0, 0, 0, false},
        {17, 0, true, 255, 180, 180, false}, {19, 0, false, 0, 0, 0, false},
        {20, 0, false, 0, 0, 0, false},      {21, 0, false, 0, 0, 0, false},
        {22, 0, false, 0, 0, 0, false},      {23, 0, true, 255, 255, 255, true},
        {24, 0, true, 63, 72, 204, true},    {25, 0, true, 255, 255, 255, true},
        {26, 0, false, 0, 0, 0, false},      {255, 0, false, 0, 0, 0, false},
    };
    for (const FacingLayerSchemeCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "scheme " << int{row.scheme} << " sub " << int{row.subScheme});
        CEffectPrim* prim = MakePrim(58);
        // Different alphas for the two layers make it possible to tell their faces apart when both
        // have the same colour.
        SetFacingLayerTestSquare(prim->m_layer[0], 101);
        SetFacingLayerTestSquare(prim->m_layer[1], 120);
        prim->m_layer[0].bytes[2] = row.scheme;
        prim->m_layer[0].bytes[3] = row.subScheme;
        // The scheme is the whole primitive's: layer 1's own scheme byte is not read.
        prim->m_layer[1].bytes[2] = 5;
        prim->StepCameraAngles();
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        if (!row.drawn) {
            EXPECT_TRUE(faces.empty());
            continue;
        }
        // Scheme 5 draws nothing, so four faces prove that layer 1 followed the scheme of layer 0.
        // Had it used its own byte, two faces would be left.
        ASSERT_EQ(faces.size(), 4u);
        for (size_t i = 0; i < faces.size(); ++i) {
            // Faces 0 and 1 belong to layer 0 and faces 2 and 3 to layer 1, because the layers are
            // drawn in order.
            const uint32_t alpha = i < 2 ? 101 : 120;
            EXPECT_EQ(faces[i].vertices[0].diffuse,
                      primtest::PackedColor(alpha, row.red, row.green, row.blue));
            EXPECT_EQ(faces[i].srcBlend, platform::Blend::SrcAlpha);
            EXPECT_EQ(faces[i].destBlend, row.additive ? platform::Blend::One : platform::Blend::InvSrcAlpha);
        }
    }
}

TEST_F(FacingLayerPrimsTest, SchemeEighteenHalvesTheAlpha) {
    CEffectPrim* prim = MakePrim(58);
    SetFacingLayerTestSquare(prim->m_layer[0], 101);
    prim->m_layer[0].bytes[2] = 18;
    prim->StepCameraAngles();
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    // The halving is an integer division: 101 / 2 gives 50, and the odd remainder is dropped.
    EXPECT_EQ(faces[0].vertices[0].diffuse, primtest::PackedColor(50, 255, 255, 255));
    EXPECT_EQ(faces[0].destBlend, platform::Blend::One);
    // The halving applies to the drawn colour and not to the stored alpha. If it were written
    // back, the square would fade by half with every drawing.
    EXPECT_EQ(prim->m_layer[0].alpha, 101);
}

TEST_F(FacingLayerPrimsTest, SchemeTwentyFiveLiftsTheSquareBy110) {
    CEffectPrim* prim = MakePrim(58);
    SetFacingLayerTestSquare(prim->m_layer[0]);
    prim->m_layer[0].bytes[2] = 25;
    prim->StepCameraAngles();
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 2u);
    const FacingLayerTestQuad quad = FacingLayerTestCorners(faces, 0);
    // The y axis grows downward, so a lift is a negative offset: the centre goes from y = -3 to
    // -113, and corner A from 7 to -103.
    const C3dVector lifted = kFacingLayerTestCentre + C3dVector{0.0f, -110.0f, 0.0f};
    ExpectFacingLayerTestCorner(quad.a, lifted + C3dVector{0.0f, 10.0f, 0.0f});
    ExpectFacingLayerTestCorner(quad.b, lifted + C3dVector{10.0f, 0.0f, 0.0f});
    ExpectFacingLayerTestCorner(quad.c, lifted + C3dVector{0.0f, -10.0f, 0.0f});
    ExpectFacingLayerTestCorner(quad.d, lifted + C3dVector{-10.0f, 0.0f, 0.0f});
}

TEST_F(FacingLayerPrimsTest, OnlyActiveLayersWithAlphaAreDrawnEachWithItsOwnTexture) {
    CEffectPrim* prim = MakePrim(58);
    prim->AddTexture("effect\\facing_a.tga");
    prim->AddTexture("effect\\facing_b.tga");
    SetFacingLayerTestSquare(prim->m_layer[0], 0);   // alpha 0: not drawn
    SetFacingLayerTestSquare(prim->m_layer[1], 60);  // drawn with texture 1
    // bytes[0] is the index of the layer's texture among those added to the primitive, independent
    // of the layer's own number.
    prim->m_layer[1].bytes[0] = 1;
    SetFacingLayerTestSquare(prim->m_layer[2], 70);
    prim->m_layer[2].state = 2;                      // only state 1 is drawn
    SetFacingLayerTestSquare(prim->m_layer[3], 80);  // a texture the primitive does not have
    prim->m_layer[3].bytes[0] = 9;
    prim->StepCameraAngles();

    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    // Layers 1 and 3 are left, with two faces each. Skipped layers leave no gap in the list, so
    // layer 1 starts at face 0 and layer 3 at face 2.
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 60u);
    EXPECT_EQ(faces[0].texture, prim->m_texture[1]);
    EXPECT_EQ(faces[1].texture, prim->m_texture[1]);
    EXPECT_EQ(faces[2].vertices[0].diffuse >> 24, 80u);
    // An index with no texture behind it, here 9 with two textures added, gives a null texture;
    // the square is still submitted.
    EXPECT_EQ(faces[2].texture, nullptr);
}

// The name of the current world decides whether the clamp applies. Alphas of 100 or less pass
// through, as the 90 of layer 1 shows.
TEST_F(FacingLayerPrimsTest, DimMapClampsTheStoredAlphaTo100) {
    m_mode.SetWorldName("ecl_fild01.rsw");
    CEffectPrim* prim = MakePrim(58);
    SetFacingLayerTestSquare(prim->m_layer[0], 180);
    SetFacingLayerTestSquare(prim->m_layer[1], 90);
    prim->StepCameraAngles();
    const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(faces[0].vertices[0].diffuse >> 24, 100u);
    EXPECT_EQ(faces[2].vertices[0].diffuse >> 24, 90u);
    // Unlike the halving of scheme 18, the clamp is stored in the layer, so the original 180 is
    // lost once the square has been drawn on this map.
    EXPECT_EQ(prim->m_layer[0].alpha, 100);
    EXPECT_EQ(prim->m_layer[1].alpha, 90);

    m_mode.SetWorldName("prontera.rsw");
    // The earlier drawing left 100 here. Without setting 180 again, the check below could not show
    // that the other map leaves the alpha alone.
    prim->m_layer[0].alpha = 180;
    EXPECT_EQ(RenderFaces(*prim)[0].vertices[0].diffuse >> 24, 180u);
}

TEST_F(FacingLayerPrimsTest, EveryKindOfTheSharingGroupDrawsFacingSquares) {
    // These primitive ids share one way of drawing. Layer 2 is used to show that the angles kept
    // in layers 0 and 1 also turn the other layers, and corner B alone is enough to recognise the
    // square.
    for (int32_t primId : {33, 42, 45, 47, 49, 53, 58, 59, 87, 97, 116, 123, 127}) {
        SCOPED_TRACE(testing::Message() << "primitive " << primId);
        CEffectPrim* prim = MakePrim(primId);
        SetFacingLayerTestSquare(prim->m_layer[2]);
        prim->StepCameraAngles();
        const std::vector<primtest::SubmittedFace> faces = RenderFaces(*prim);
        ASSERT_EQ(faces.size(), 2u);
        ExpectFacingLayerTestCorner(faces[0].vertices[1],
                                    kFacingLayerTestCentre + C3dVector{10.0f, 0.0f, 0.0f});
    }
}

TEST_F(FacingLayerPrimsTest, OwnBlendFlagsReachTheDeviceAdditive) {
    CEffectPrim* prim = MakePrim(58);
    SetFacingLayerTestSquare(prim->m_layer[0]);
    prim->m_layer[0].bytes[2] = 1;  // additive
    prim->m_renderFlags = 5;        // sorted, own blend
    ProcessWorld();
    prim->Render(View());
    // Looks at what reaches the device after a whole frame, not at the submitted faces, so the
    // blend must survive the sorted drawing that the render flags ask for.
    const std::vector<mapeffecttest::DrawnQuad> drawn = DrawFrame();
    ASSERT_FALSE(drawn.empty());
    // The two triangles may arrive in one draw or in several, so the vertices are summed over all
    // draws: 2 x 3 = 6.
    size_t vertices = 0;
    for (const mapeffecttest::DrawnQuad& quad : drawn) {
        EXPECT_EQ(quad.srcBlend, platform::Blend::SrcAlpha);
        EXPECT_EQ(quad.destBlend, platform::Blend::One);
        vertices += quad.vertices.size();
    }
    EXPECT_EQ(vertices, 6u);
}

// ---- Id 33: weather clouds ----

// A cloud of kind `kind` in layer 0 with a long lifetime.
PrimLayer& SetFacingLayerTestCloud(CEffectPrim& prim, float kind) {
    // The returned reference points into the primitive, so a test can go on changing the cloud
    // between steps and see the results through it.
    PrimLayer& cloud = prim.m_layer[0];
    cloud.state = 1;
    cloud.values[7] = kind;
    // The angle serves as the lifetime that the frame counter is measured against. At 30000 the
    // short tests never reach the fade-out; the respawn tests set it to 0 to start the fade-out at
    // once.
    cloud.angle = 30000;
    cloud.point[0] = C3dVector{1.0f, -40.0f, 2.0f};
    return cloud;
}

struct FacingLayerFadeInCase {
    float kind;
    int32_t limit;  // the counter must stay below it
    // Alpha gained per frame while the counter is below the limit.
    int16_t step;
};

TEST_F(FacingLayerPrimsTest, CloudsFadeInByKindUntilTheirLimit) {
    // Kind 2.5 gains 3 a frame like kinds 4, 9 and 15, not 2 like kind 2. The kind is therefore
    // compared as a float and not cut to a whole number first.
    const FacingLayerFadeInCase cases[] = {
        {2, 80, 2},  {5, 80, 2}, {3, 170, 1}, {11, 70, 1}, {12, 70, 1},   {13, 70, 1},
        {14, 70, 1}, {4, 80, 3}, {9, 80, 3},  {15, 80, 3}, {2.5f, 80, 3},
    };
    for (const FacingLayerFadeInCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind);
        CEffectPrim* prim = MakePrim(33);
        PrimLayer& cloud = SetFacingLayerTestCloud(*prim, row.kind);
        cloud.alpha = 10;
        // The counter goes up before it is compared. For kind 2 it moves from 78 to 79, below 80,
        // and the alpha rises from 10 to 12; the next step makes it 80 and the alpha stays 12.
        cloud.frame = row.limit - 2;  // the counter becomes limit - 1
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(cloud.frame, row.limit - 1);
        EXPECT_EQ(cloud.alpha, 10 + row.step);
        ASSERT_TRUE(Process(*prim));  // the counter reaches the limit
        EXPECT_EQ(cloud.alpha, 10 + row.step);
    }
}

TEST_F(FacingLayerPrimsTest, FogCloudFadesInOnlyWhileTheOwnerIsAboveTheCeiling) {
    m_effect->m_pos = C3dVector{0.0f, -20.0f, 0.0f};
    CEffectPrim* prim = MakePrim(33);
    PrimLayer& cloud = SetFacingLayerTestCloud(*prim, 0.0f);
    // Height is compared with y growing downward: -20 is less than -10, so the owner counts as
    // above and three frames add 3 x 2 = 6.
    cloud.values[6] = -10.0f;  // owner y -20 is above (smaller than) the ceiling
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(cloud.alpha, 6);
    EXPECT_EQ(prim->m_pos.y, -20.0f);

    cloud.values[6] = -30.0f;  // now the owner is below it
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_EQ(cloud.alpha, 6);
}

TEST_F(FacingLayerPrimsTest, FogCloudBelowTheCeilingRespawnsAtCounter300AndStaysFaded) {
    // The scripted numbers are handed out in order, x first: 200 % 300 - 150 = 50 gives 100 + 50 =
    // 150, and 50 % 300 - 150 = -100 gives 200 - 100 = 100.
    ScriptRandom({200, 50});
    m_effect->m_pos = C3dVector{100.0f, 0.0f, 200.0f};
    CEffectPrim* prim = MakePrim(33);
    PrimLayer& cloud = SetFacingLayerTestCloud(*prim, 0.0f);
    cloud.values[6] = -10.0f;  // owner y 0 is below the ceiling
    cloud.angle = 0;           // lifetime over: fades out
    // An alpha of 1 reaches 0 in a single fade step, and the respawn happens within that same
    // step.
    cloud.alpha = 1;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(cloud.alpha, 0);
    EXPECT_EQ(cloud.frame, 300);
    // x and z offsets 200 % 300 - 150 and 50 % 300 - 150 around the owner; y kept.
    EXPECT_FLOAT_EQ(cloud.point[0].x, 150.0f);
    EXPECT_FLOAT_EQ(cloud.point[0].y, -40.0f);
    EXPECT_FLOAT_EQ(cloud.point[0].z, 100.0f);
    prim->StepCameraAngles();
    EXPECT_TRUE(RenderFaces(*prim).empty());

    ASSERT_TRUE(Process(*prim, 5));
    EXPECT_EQ(cloud.alpha, 0);
    // The counter reads 300 after five more steps and not 305, and the alpha stays 0, so a cloud
    // under the ceiling waits out of sight until the owner is above it again.
    EXPECT_EQ(cloud.frame, 300);
}

struct FacingLayerRespawnCase {
    const char* name;
    float kind;
    const char* map;
    // Consumed in order: the x and z distances first, then the height term for kind 3 or the two
    // signs for kind 4. The list only refers to its numbers, which live as long as the array of
    // rows; a row copied out of that array must not outlive it.
    std::initializer_list<int> random;
    C3dVector point;  // expected, with the owner at (100, 0, 200)
};

TEST_F(FacingLayerPrimsTest, CloudsRespawnAroundTheOwnerByKind) {
    // Kind 2 gives 100 + (10 - 150) = -40 and 200 + (290 - 150) = 340. On the dim map kind 4 takes
    // 250 % 400 + 25 = 275, kept by the odd 3, so x is 375; with the usual range of 200 it would
    // be 75 and x 175.
    const FacingLayerRespawnCase cases[] = {
        {"kind 2: -150..149 each", 2.0f, "prontera.rsw", {10, 290}, {-40.0f, -40.0f, 340.0f}},
        // Ground height 0 without a ground, less 20, less 3 % 5.
        {"kind 3: ground height - 20 - r", 3.0f, "prontera.rsw", {10, 290, 3}, {-40.0f, -23.0f, 340.0f}},
        // 10 % 200 + 25 = 35 negated (even), 21 % 200 + 25 = 46 kept (odd).
        {"kind 4: 25..224, random signs", 4.0f, "prontera.rsw", {10, 21, 2, 3}, {65.0f, -40.0f, 246.0f}},
        {"kind 4 on the dim map: 25..424", 4.0f, "ecl_fild01.rsw", {250, 21, 3, 2}, {375.0f, -40.0f, 154.0f}},
    };
    for (const FacingLayerRespawnCase& row : cases) {
        SCOPED_TRACE(row.name);
        ScriptRandom(row.random);
        m_mode.SetWorldName(row.map);
        m_effect->m_pos = C3dVector{100.0f, 0.0f, 200.0f};
        CEffectPrim* prim = MakePrim(33);
        PrimLayer& cloud = SetFacingLayerTestCloud(*prim, row.kind);
        cloud.frame = 200;  // past every fade-in and past its lifetime
        cloud.angle = 0;
        cloud.alpha = 1;
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(cloud.alpha, 0);
        // These kinds start again from counter 0 and can fade in once more, whereas the fog cloud
        // under its ceiling is put at 300.
        EXPECT_EQ(cloud.frame, 0);
        EXPECT_FLOAT_EQ(cloud.point[0].x, row.point.x);
        EXPECT_FLOAT_EQ(cloud.point[0].y, row.point.y);
        EXPECT_FLOAT_EQ(cloud.point[0].z, row.point.z);
    }
}

TEST_F(FacingLayerPrimsTest, StarsTwinkleThroughSixTexturesEvery14Frames) {
    CEffectPrim* prim = MakePrim(33);
    PrimLayer& star = SetFacingLayerTestCloud(*prim, 2.0f);
    // Scheme 23 marks the cloud as a star, whose texture index changes with the counter.
    star.bytes[2] = 23;
    star.bytes[0] = 4;
    star.frame = 12;
    ASSERT_TRUE(Process(*prim));  // counter 13
    EXPECT_EQ(star.bytes[0], 4);
    ASSERT_TRUE(Process(*prim));  // counter 14
    EXPECT_EQ(star.bytes[0], 5);
    // Fourteen more steps bring the counter to 28, the next multiple of 14. The index would go
    // from 5 to 6 and wraps to 0, as the textures used are 0 to 5.
    ASSERT_TRUE(Process(*prim, 14));  // counter 28
    EXPECT_EQ(star.bytes[0], 0);
}

struct FacingLayerWanderCase {
    const char* name;
    float angle;
    float target;
    // The next random number, which matters just in the rows where the angle passes its target and
    // a new one is drawn.
    int random;
    float expectedAngle;
    float expectedTarget;
};

TEST_F(FacingLayerPrimsTest, WanderingAnglesStepTowardTheirTargetsAndDrawNewOnes) {
    // The angle moves by 1 first, and the new target is computed from the moved angle: 10 becomes
    // 11 and 25 % 11 = 3; falling, 10 becomes 9 and 359 - 25 % 9 = 352. An angle of 0 cannot be a
    // divisor, so its target is 359. The capped angle never passes 400, so that target stays.
    const FacingLayerWanderCase cases[] = {
        {"climbs toward the target", 10.0f, 20.0f, 7, 11.0f, 20.0f},
        {"passes the target: rand % angle", 10.0f, 10.5f, 25, 11.0f, 3.0f},
        {"falls toward the target", 10.0f, 5.0f, 7, 9.0f, 5.0f},
        {"reaches the target: 359 - rand % angle", 10.0f, 9.5f, 25, 9.0f, 352.0f},
        {"at 0 the new target is 359", 0.0f, 0.0f, 25, 0.0f, 359.0f},
        {"capped at 359", 359.0f, 400.0f, 7, 359.0f, 400.0f},
    };
    for (const FacingLayerWanderCase& row : cases) {
        SCOPED_TRACE(row.name);
        ScriptRandom({row.random});
        CEffectPrim* prim = MakePrim(33);
        PrimLayer& cloud = SetFacingLayerTestCloud(*prim, 2.0f);
        cloud.values[2] = row.angle;
        cloud.values[3] = row.target;
        ASSERT_TRUE(Process(*prim));
        EXPECT_FLOAT_EQ(cloud.values[2], row.expectedAngle);
        EXPECT_FLOAT_EQ(cloud.values[3], row.expectedTarget);
    }
}

// Expected movement of one frame in x and z, with the sine at 1 for x and at -1 for z.
struct FacingLayerDriftCase {
    float kind;
    float dx;
    float dz;
};

TEST_F(FacingLayerPrimsTest, CloudsDriftWithTheSinesOfTheirWanderingAngles) {
    // The angles step to 90 (sine 1) and 270 (sine -1) before the drift.
    const FacingLayerDriftCase cases[] = {
        {3.0f, 0.015f, -0.015f}, {4.0f, 0.2f, -0.05f}, {5.0f, 0.035f, -0.035f}, {2.0f, 0.05f, -0.05f}};
    for (const FacingLayerDriftCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind);
        CEffectPrim* prim = MakePrim(33);
        PrimLayer& cloud = SetFacingLayerTestCloud(*prim, row.kind);
        // values[0] and values[1] are the angle and target for x, values[2] and values[3] those
        // for z. Both targets lie above their angles, so each angle climbs by 1: 89 to 90 and 269
        // to 270.
        cloud.values[0] = 89.0f;
        cloud.values[1] = 200.0f;
        cloud.values[2] = 269.0f;
        cloud.values[3] = 300.0f;
        ASSERT_TRUE(Process(*prim));
        EXPECT_NEAR(cloud.point[0].x, 1.0f + row.dx, 1e-5f);
        EXPECT_NEAR(cloud.point[0].z, 2.0f + row.dz, 1e-5f);
        EXPECT_FLOAT_EQ(cloud.point[0].y, -40.0f);
    }
    // Kind 4 drifts along x the same way whatever the sign of the sine.
    CEffectPrim* prim = MakePrim(33);
    PrimLayer& cloud = SetFacingLayerTestCloud(*prim, 4.0f);
    // The target 0 lies below, so the angle falls to 270 with sine -1. The cloud still moves by
    // +0.2, from 1 to 1.2, where the other kinds would move the opposite way.
    cloud.values[0] = 271.0f;
    cloud.values[1] = 0.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_NEAR(cloud.point[0].x, 1.2f, 1e-5f);
}

TEST_F(FacingLayerPrimsTest, CloudKindsFrom99OnlyBreathe) {
    CEffectPrim* prim = MakePrim(33);
    PrimLayer& cloud = SetFacingLayerTestCloud(*prim, 99.0f);
    cloud.alpha = 40;
    // The pulse is the one value that moves here: 359 wraps to 0 in one step, while the counter,
    // alpha, position and wandering angle must stay as set.
    cloud.values[8] = 359.0f;
    cloud.values[0] = 90.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(cloud.frame, 0);
    EXPECT_EQ(cloud.alpha, 40);
    EXPECT_EQ(cloud.values[0], 90.0f);
    EXPECT_FLOAT_EQ(cloud.point[0].x, 1.0f);
    EXPECT_EQ(cloud.values[8], 0.0f);
}

// ---- Id 47: shedding glow ----

TEST_F(FacingLayerPrimsTest, SheddingGlowBobsAboveTheOwnerAndSpinsWithScheme7) {
    m_effect->m_pos = C3dVector{10.0f, -20.0f, 30.0f};
    CEffectPrim* prim = MakePrim(47);
    PrimLayer& glow = prim->m_layer[0];
    glow.state = 1;
    glow.alpha = 200;
    // The angle advances before the height is taken from it, so 89 becomes 90 and the sine is
    // exactly 1: -20 - 6 + 3 = -23.
    glow.angle = 89;
    glow.bytes[2] = 7;
    glow.spin = 355;
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(glow.angle, 90);
    // 6 above the owner plus 3 x sin 90.
    EXPECT_FLOAT_EQ(glow.point[0].x, 10.0f);
    EXPECT_NEAR(glow.point[0].y, -23.0f, 1e-5f);
    EXPECT_FLOAT_EQ(glow.point[0].z, 30.0f);
    // The spin gains 10 a frame and wraps: 355 + 10 - 360 = 5.
    EXPECT_EQ(glow.spin, 5);
    EXPECT_EQ(glow.values[8], 5.0f);
}

TEST_F(FacingLayerPrimsTest, SheddingGlowWithTheOtherLayersOffShedsNothing) {
    CEffectPrim* prim = MakePrim(47);
    prim->m_layer[0].state = 1;
    prim->m_layer[0].alpha = 200;
    prim->m_layer[0].fvalue = 4.0f;
    // Twelve frames include two copying frames, 6 and 12, so layers that are off must have been
    // passed over twice.
    ASSERT_TRUE(Process(*prim, 12));
    for (size_t k = 1; k < 4; ++k) {
        EXPECT_EQ(prim->m_layer[k].alpha, 0);
        EXPECT_EQ(prim->m_layer[k].fvalue, 0.0f);
    }
}

// With each step down the chain a copy grows by 0.5 and loses 50 alpha: 4, 4.5, 5, 5.5 and 200,
// 150, 100, 50. The far end of the chain must be filled first; if layer 1 were overwritten before
// layer 2 copied it, all copies would show the same moment.
TEST_F(FacingLayerPrimsTest, SheddingGlowPassesCopiesDownTheChainEverySixthFrame) {
    m_effect->m_pos = C3dVector{10.0f, -20.0f, 30.0f};
    CEffectPrim* prim = MakePrim(47);
    for (PrimLayer& layer : prim->m_layer) layer.state = 1;
    PrimLayer& glow = prim->m_layer[0];
    glow.alpha = 200;
    glow.fvalue = 4.0f;
    glow.bytes[0] = 2;
    glow.bytes[2] = 7;
    ASSERT_TRUE(Process(*prim, 18));
    // After k frames the glow has angle k, spin 10k and pulse 5k. The copies
    // are taken at frames 6, 12 and 18 before the glow moves: layer 1 holds
    // the glow of frame 17, layer 2 that of frame 11, layer 3 that of frame 5.
    struct Expected {
        size_t layer;
        // The frame whose glow the copy shows. Spin, pulse and bob all follow from it: at 11 they
        // are 110, 55 and 3 x sin 11.
        int32_t glowFrame;
        float size;
        int16_t alpha;
    };
    for (const Expected& copy :
         {Expected{1, 17, 4.5f, 150}, Expected{2, 11, 5.0f, 100}, Expected{3, 5, 5.5f, 50}}) {
        SCOPED_TRACE(testing::Message() << "layer " << copy.layer);
        const PrimLayer& layer = prim->m_layer[copy.layer];
        EXPECT_EQ(layer.spin, 10 * copy.glowFrame);
        EXPECT_EQ(layer.values[8], 5.0f * static_cast<float>(copy.glowFrame));
        EXPECT_FLOAT_EQ(layer.fvalue, copy.size);
        EXPECT_EQ(layer.alpha, copy.alpha);
        EXPECT_EQ(layer.bytes[0], 2);
        const float bob = 3.0f * static_cast<float>(std::sin(copy.glowFrame * 3.14159265358979 / 180.0));
        // The resting height is the owner's -20 less 6. The copies keep the bob they were taken
        // with and do not move on their own.
        EXPECT_NEAR(layer.point[0].y, -26.0f + bob, 1e-4f);
        EXPECT_FLOAT_EQ(layer.point[0].x, 10.0f);
    }
    // Shedding leaves the source as it was: the alpha is still 200, and the spin has simply
    // reached 18 x 10 = 180.
    EXPECT_EQ(glow.alpha, 200);
    EXPECT_EQ(glow.spin, 180);
}

// ---- Id 49: rising sparkles ----

TEST_F(FacingLayerPrimsTest, SparklesFadeInThenRiseWhileFading) {
    CEffectPrim* prim = MakePrim(49);
    PrimLayer& sparkle = prim->m_layer[1];
    sparkle.state = 1;
    sparkle.point[0] = C3dVector{5.0f, -30.0f, 7.0f};
    // The alpha gains 25 a frame up to 250 at frame 10, and the sparkle does not rise during that
    // time.
    ASSERT_TRUE(Process(*prim, 10));
    EXPECT_EQ(sparkle.alpha, 250);
    EXPECT_FLOAT_EQ(sparkle.point[0].y, -30.0f);
    // From frame 11 on each step takes 5 alpha and lifts by 0.2, so two steps give 240 and -30.4.
    // The pulse has run all along, 12 x 5 = 60.
    ASSERT_TRUE(Process(*prim, 2));
    EXPECT_EQ(sparkle.alpha, 240);
    EXPECT_FLOAT_EQ(sparkle.point[0].y, -30.4f);
    EXPECT_EQ(sparkle.frame, 12);
    EXPECT_EQ(sparkle.values[8], 60.0f);
    EXPECT_EQ(sparkle.spin, 0);
}

TEST_F(FacingLayerPrimsTest, SparkleRestartsAtTheOwnersHeight) {
    struct Row {
        uint8_t flag;
        float y;
        int16_t spin;
    };
    // The height is reset before the step's own rise of 0.2 is applied: -20 - 0.2 = -20.2. With
    // the flag set the sparkle starts 5 higher, at -25.2, and also spins by 5 a frame.
    for (const Row& row : {Row{0, -20.2f, 0}, Row{1, -25.2f, 5}}) {
        SCOPED_TRACE(testing::Message() << "bytes[1] " << int{row.flag});
        m_effect->m_pos = C3dVector{100.0f, -20.0f, 100.0f};
        CEffectPrim* prim = MakePrim(49);
        PrimLayer& sparkle = prim->m_layer[0];
        sparkle.state = 1;
        sparkle.bytes[1] = row.flag;
        sparkle.alpha = 5;
        // Frame 10 is the end of the fade-in, so the next step takes 5 from the alpha, reaches 0
        // and triggers the restart.
        sparkle.frame = 10;
        sparkle.point[0] = C3dVector{5.0f, -60.0f, 7.0f};
        ASSERT_TRUE(Process(*prim));
        EXPECT_EQ(sparkle.alpha, 0);
        EXPECT_EQ(sparkle.frame, 1);
        EXPECT_FLOAT_EQ(sparkle.point[0].y, row.y);
        // Just the height comes from the owner. The sparkle keeps its own x and z although the
        // owner stands at 100 in both.
        EXPECT_FLOAT_EQ(sparkle.point[0].x, 5.0f);
        EXPECT_FLOAT_EQ(sparkle.point[0].z, 7.0f);
        EXPECT_EQ(sparkle.spin, row.spin);
        ASSERT_TRUE(Process(*prim));  // fading in again
        EXPECT_EQ(sparkle.alpha, 25);
    }
}

// ---- Id 58: pulsing glow ----

TEST_F(FacingLayerPrimsTest, PulsingGlowFadesInHoldsAndFadesOutAfterFrame100) {
    CEffectPrim* prim = MakePrim(58);
    // The test runs 190 frames, and the primitive must still be alive at the end for Process to
    // return true.
    prim->m_lifeTime = 500;
    PrimLayer& glow = prim->m_layer[0];
    glow.state = 1;
    glow.point[0] = C3dVector{1.0f, 2.0f, 3.0f};
    PrimLayer& other = prim->m_layer[1];
    other.state = 1;
    other.alpha = 30;
    ASSERT_TRUE(Process(*prim, 20));
    EXPECT_EQ(glow.alpha, 80);
    ASSERT_TRUE(Process(*prim, 80));
    EXPECT_EQ(glow.alpha, 80);
    ASSERT_TRUE(Process(*prim, 20));
    EXPECT_EQ(glow.alpha, 60);
    EXPECT_EQ(glow.values[8], 0.0f);  // 120 x 3 = 360 wraps
    ASSERT_TRUE(Process(*prim, 70));
    // After frame 100 the alpha falls by 1 a frame, so frame 190 would give 80 - 90 = -10; it is
    // held at 0.
    EXPECT_EQ(glow.alpha, 0);
    EXPECT_EQ(glow.point[0], (C3dVector{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(other.alpha, 30);  // only layer 0 pulses
    EXPECT_EQ(other.frame, 0);
}

}  // namespace

namespace {

// Script values no script should give: they must neither crash nor read
// outside the degree tables, and the drawing stays within its 8 faces.
TEST_F(FacingLayerPrimsTest, OutOfRangeScriptValuesAreSurvived) {
    // Every ordered comparison with NaN is false, so a check such as "below 0 or at least 360"
    // does not catch it.
    const float nan = std::nanf("");
    // A finite float, but far beyond the range of any integer type used for degrees; converting it
    // to one without a range check is undefined behaviour in C++.
    const float huge = 3.0e38f;
    for (int32_t primId : {33, 47, 49, 58}) {
        SCOPED_TRACE(testing::Message() << "primitive " << primId);
        CEffectPrim* prim = MakePrim(primId);
        // Longer than the 300 frames of the loop, so a false result from OnProcess cannot come
        // from the lifetime running out.
        prim->m_lifeTime = 400;
        for (PrimLayer& layer : prim->m_layer) {
            layer.state = 1;
            layer.alpha = 32767;
            // The lowest 16-bit value, whose negation does not fit in 16 bits, so wrapping code
            // cannot simply flip the sign in that type.
            layer.spin = -32768;
            layer.angle = -32768;
            layer.frame = 1000000;
            layer.fvalue = 5.0f;
            layer.bytes[0] = 255;
            // Scheme 9 with sub-scheme 6 is one that draws. A hidden scheme would skip the drawing
            // code and leave the odd values below untried there.
            layer.bytes[2] = 9;
            layer.bytes[3] = 6;
            layer.point[0] = C3dVector{0.0f, 0.0f, 100.0f};
        }
        // Bad values reach each role in turn: the wandering angles and targets in 0 to 3, the
        // ceiling in 6, the kind in 7, the pulse in 8 and the shift marker in 9.
        prim->m_layer[0].values = {huge, nan, -huge, huge, 0, 0, nan, 1.5f, nan, nan};
        prim->m_layer[1].values = {nan, huge, nan, -huge, 0, 0, huge, -huge, huge, 10.0f};
        prim->m_layer[2].values[7] = nan;
        prim->m_layer[3].values[7] = -huge;
        // At this size adding 1 or subtracting 360 is lost to rounding and leaves the float
        // unchanged, so a loop that subtracts 360 until the angle fits would never end.
        prim->m_layer[3].values[0] = huge;  // a wandering angle whose target is at or above it
        prim->m_layer[3].values[1] = huge;
        for (int32_t frame = 0; frame < 300; ++frame) {
            // Stepping and drawing alternate on the same layers, so each also meets the values the
            // other has written back.
            ASSERT_TRUE(prim->OnProcess());
            // Four layers with two triangles each give the limit of 8. Fewer are fine, since
            // layers may fade out during the run.
            EXPECT_LE(RenderFaces(*prim).size(), 8u);
        }
    }
}

}  // namespace
