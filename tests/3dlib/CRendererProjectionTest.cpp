/*
 * Checks the renderer's projection arithmetic, pick rays, render mode presets, fog set-up and
 * batch vertex projection against a recording device. Expected values come from the renderer's own
 * scale fields, from tables, or from a second path that must agree with the first. View depth runs
 * from a near plane at 10 to a far plane at 1500, and projection works with rhw, which is 1/z. Fog
 * takes two steps: SetFog marks it as pending, and the next ApplyFog sends the states once. The
 * fog settings are a shared global, which the fixture saves and restores.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "platform/RecordingRenderDevice.h"
#include "support/GraphicsFixture.h"

namespace {

using platform::StageState;

// Supplies the recording device and protects the global fog settings, which several tests change
// through a reference.
class CRendererProjectionTest : public testkit::GraphicsFixture {
protected:
    // The trace is cleared after the base set-up, so a test that expects an empty trace sees its
    // own calls only. The fog settings are saved as a copy, not as the reference the tests write
    // through.
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_NE(nullptr, g_renderer);
        m_device = &Device();
        m_device->ClearTrace();
        m_savedFog = GetFogSettings();
    }

    void TearDown() override {
        GetFogSettings() = m_savedFog;
        GraphicsFixture::TearDown();
    }

    platform::RecordingRenderDevice* m_device = nullptr;
    FogSettings m_savedFog;
};

// The values hang together: the aspect is 480 / 640 = 0.75, and the vertical scale is half the
// height times the cotangent, 240 * 7.5957, or about 1823. The horizontal scale is 320 * 7.5957 *
// 0.75, which is the same number, so pixels are square.
TEST_F(CRendererProjectionTest, ScreenFieldsOf640x480) {
    EXPECT_EQ(640, g_renderer->GetWidth());
    EXPECT_EQ(480, g_renderer->GetHeight());
    EXPECT_EQ(320, g_renderer->GetHalfWidth());
    EXPECT_EQ(240, g_renderer->GetHalfHeight());
    EXPECT_FLOAT_EQ(0.75f, g_renderer->GetAspect());
    EXPECT_NEAR(1822.98f, g_renderer->GetProjScaleY(), 0.01f);
    EXPECT_FLOAT_EQ(g_renderer->GetProjScaleY(), g_renderer->GetProjScaleX());
    EXPECT_NEAR(7.5957f, g_renderer->GetCotHalfFov(), 0.0001f);
    EXPECT_FLOAT_EQ(g_renderer->GetCotHalfFov() * 0.75f, g_renderer->GetCotHalfFovAspect());
    EXPECT_FLOAT_EQ(1.0f, g_renderer->GetScreenXRatio());
    EXPECT_FLOAT_EQ(1.0f, g_renderer->GetScreenYRatio());
    EXPECT_FLOAT_EQ(0.8375f, ScreenSpriteScale);
    EXPECT_FLOAT_EQ(0.16f, SpriteTiltA);
    EXPECT_FLOAT_EQ(0.16f, SpriteTiltB);
}

// Both ratios are relative to 640x480: 1024 / 640 and 768 / 480 are 1.6. The sprite scale grows
// with the ratio, 0.8375 * 1.6 = 1.34, while the tilt shrinks with it, 0.16 / 1.6 = 0.1.
TEST_F(CRendererProjectionTest, ScreenFieldsOf1024x768) {
    g_renderer->SetScreenSize(1024, 768);
    EXPECT_NEAR(2916.77f, g_renderer->GetProjScaleY(), 0.01f);
    EXPECT_FLOAT_EQ(1.6f, g_renderer->GetScreenXRatio());
    EXPECT_FLOAT_EQ(1.6f, g_renderer->GetScreenYRatio());
    EXPECT_FLOAT_EQ(1.34f, ScreenSpriteScale);
    EXPECT_FLOAT_EQ(0.1f, SpriteTiltA);
    g_renderer->SetScreenSize(0, 0);  // no division by zero
    // For an empty screen the test asks only that the results are finite, not for particular
    // values.
    EXPECT_TRUE(std::isfinite(g_renderer->GetProjScaleX()));
    EXPECT_TRUE(std::isfinite(SpriteTiltA));
}

// CalcProjectedZ takes rhw, not z. The results fit 1500 / 1490 * (1 - 10 * rhw): rhw 0.1 is z 10
// and gives 0, rhw 1/1500 gives 1, and rhw 1/3000 gives about 1.0034, so depths beyond the far
// plane are not clamped to 1.
TEST_F(CRendererProjectionTest, ProjectedDepthRange) {
    EXPECT_FLOAT_EQ(0.0f, CalcProjectedZ(0.1f));
    EXPECT_NEAR(1.0f, CalcProjectedZ(1.0f / 1500.0f), 1e-6f);
    EXPECT_GT(CalcProjectedZ(1.0f / 3000.0f), 1.0f);
    // No finite depth: the limit just beyond the far plane, never NaN or inf.
    const float limit = std::bit_cast<float>(uint32_t{0x3F80DBEB});
    // The limit is 1500 / 1490, about 1.00671, the value the depth formula reaches at rhw 0.
    // Negative and infinite rhw are mapped to the same number.
    EXPECT_FLOAT_EQ(limit, CalcProjectedZ(0.0f));
    EXPECT_FLOAT_EQ(limit, CalcProjectedZ(-0.5f));
    EXPECT_FLOAT_EQ(limit, CalcProjectedZ(std::numeric_limits<float>::infinity()));
}

TEST_F(CRendererProjectionTest, ProjectPointThroughTheMatrix) {
    C3dMatrix matrix;
    matrix.MakeTranslate(0.0f, 0.0f, 50.0f);
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    // The translation puts the point at view z 100, so rhw is 0.01. At 640x480 x becomes about
    // 182.3 + 320 = 502.3 and y about -364.6 + 240 = -124.6. The point lies above the screen and
    // still counts as projectable; off-screen points are not rejected.
    ASSERT_TRUE(g_renderer->ProjectPoint(C3dVector(10.0f, -20.0f, 50.0f), matrix, x, y, rhw));
    const float scale = g_renderer->GetProjScaleX();
    EXPECT_FLOAT_EQ(0.01f, rhw);
    EXPECT_FLOAT_EQ(10.0f * 0.01f * scale + 320.0f, x);
    EXPECT_FLOAT_EQ(-20.0f * 0.01f * scale + 240.0f, y);

    ASSERT_TRUE(
        g_renderer->ProjectPointCentred(C3dVector(10.0f, -20.0f, 50.0f), matrix, x, y, rhw, 256, 128));
    // The scale stays that of the screen; only the centre changes, to half of the 256 by 128
    // passed in.
    EXPECT_FLOAT_EQ(10.0f * 0.01f * scale + 128.0f, x);
    EXPECT_FLOAT_EQ(-20.0f * 0.01f * scale + 64.0f, y);

    TLVERTEX vertex;
    // View z is 1450 + 50 = 1500, the far plane, so the depth is 1.
    ASSERT_TRUE(g_renderer->ProjectVertex(C3dVector(0.0f, 0.0f, 1450.0f), matrix, vertex));
    EXPECT_FLOAT_EQ(320.0f, vertex.x);
    EXPECT_FLOAT_EQ(240.0f, vertex.y);
    EXPECT_NEAR(1.0f, vertex.z, 1e-6f);
    TLVERTEX2 vertex2;
    // Set beforehand to show that the projection leaves the second texture coordinates alone. The
    // point below lands on the near plane, at view z 50 - 40 = 10, where the depth is 0.
    vertex2.tu2 = 0.25f;
    ASSERT_TRUE(g_renderer->ProjectVertex(C3dVector(0.0f, 0.0f, -40.0f), matrix, vertex2));
    EXPECT_FLOAT_EQ(0.0f, vertex2.z);
    EXPECT_FLOAT_EQ(0.25f, vertex2.tu2);
}

// The projection with the view z answers what ProjectPoint and the
// matrix's own TransformPoint answer, bit for bit, behind the eye too.
TEST_F(CRendererProjectionTest, ProjectionWithTheViewZMatchesProjectPointAndTransformPoint) {
    C3dMatrix matrix;
    matrix.MakeRotateY(0.7f);
    matrix.SetTranslation(C3dVector(3.5f, -12.25f, 140.0f));
    // The first two points end up in front of the eye; the third, at z -400, stays behind it even
    // after the translation of 140.
    for (const C3dVector& point :
         {C3dVector(10.0f, -20.0f, 50.0f), C3dVector(-33.3f, 7.1f, -91.7f), C3dVector(0.1f, 0.2f, -400.0f)}) {
        float x = 0.0f;
        float y = 0.0f;
        float rhw = 0.0f;
        const bool projectable = g_renderer->ProjectPoint(point, matrix, x, y, rhw);
        // These start at 1 while the other path's outputs start at 0, so an output that either
        // function fails to write shows up as a difference.
        float withX = 1.0f;
        float withY = 1.0f;
        float withRhw = 1.0f;
        float viewZ = 1.0f;
        EXPECT_EQ(g_renderer->ProjectPointWithViewZ(point, matrix, withX, withY, withRhw, viewZ),
                  projectable);
        EXPECT_EQ(withX, x);
        EXPECT_EQ(withY, y);
        EXPECT_EQ(withRhw, rhw);
        // The view z must be delivered for the point behind the eye as well, where the projection
        // itself returns false.
        EXPECT_EQ(viewZ, matrix.TransformPoint(point).z);
    }
}

// Covers zero of both signs, a negative depth and the tiny positive 1e-45, whose reciprocal
// overflows to infinity. A rejected point still gets defined outputs: the screen centre, rhw 0 and
// a finite depth, so a caller that ignores the result draws no garbage coordinates.
TEST_F(CRendererProjectionTest, PointsAtOrBehindTheEyeAreNotProjectable) {
    const C3dMatrix& identity = C3dMatrix::Identity();
    for (float z : {0.0f, -0.0f, -5.0f, 1e-45f}) {
        TLVERTEX vertex;
        EXPECT_FALSE(g_renderer->ProjectVertex(C3dVector(3.0f, 4.0f, z), identity, vertex)) << "z " << z;
        EXPECT_FLOAT_EQ(320.0f, vertex.x);
        EXPECT_FLOAT_EQ(240.0f, vertex.y);
        EXPECT_FLOAT_EQ(0.0f, vertex.rhw);
        EXPECT_TRUE(std::isfinite(vertex.z));
        EXPECT_GT(vertex.z, 1.0f);  // beyond the far plane
        // Starting at 1 shows that the outputs are overwritten even when the call returns false.
        float x = 1.0f;
        float y = 1.0f;
        float rhw = 1.0f;
        EXPECT_FALSE(g_renderer->ProjectPoint(C3dVector(3.0f, 4.0f, z), identity, x, y, rhw));
        EXPECT_FLOAT_EQ(320.0f, x);
        EXPECT_FLOAT_EQ(0.0f, rhw);
    }
}

// A point is projectable only while its screen x, y and rhw are all finite:
// an infinity or NaN in the point, an rhw that overflows (z near 0) or a
// screen coordinate that overflows leaves it in the screen's centre at rhw 0.
TEST_F(CRendererProjectionTest, PointsWhoseScreenValuesAreNotFiniteAreNotProjectable) {
    const float infinity = std::numeric_limits<float>::infinity();
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    struct FiniteCase {
        const char* name;
        C3dVector point;
        bool projectable;
    };
    // A float ends near 3.4e38. 1 / 1e-40 is 1e40 and overflows at once; 3e38 divided by 0.5 is
    // 6e38; 3e35 survives the division but not the scale of about 1823, giving 5.5e38. The last
    // row stays at about 5.5e37 and is accepted, so size alone is no reason to reject a point.
    const FiniteCase cases[] = {
        {"x infinite", C3dVector(infinity, 4.0f, 5.0f), false},
        {"y infinite", C3dVector(3.0f, -infinity, 5.0f), false},
        {"x not a number", C3dVector(notANumber, 4.0f, 5.0f), false},
        {"rhw overflows", C3dVector(3.0f, 4.0f, 1e-40f), false},
        {"x overflows after the division", C3dVector(3e38f, 4.0f, 0.5f), false},
        {"y overflows after the scale", C3dVector(3.0f, 3e35f, 1.0f), false},
        {"large but finite", C3dVector(3e34f, 4.0f, 1.0f), true},
    };
    const C3dMatrix& identity = C3dMatrix::Identity();
    for (const FiniteCase& test : cases) {
        SCOPED_TRACE(test.name);
        float x = 1.0f;
        float y = 1.0f;
        float rhw = 1.0f;
        EXPECT_EQ(g_renderer->ProjectPoint(test.point, identity, x, y, rhw), test.projectable);
        if (test.projectable) {
            // The comparisons below are exact, so the expected values repeat the renderer's order
            // of operations: times rhw, times scale, plus centre. Regrouping the factors could
            // change the last bit.
            const float pointRhw = 1.0f / test.point.z;
            EXPECT_EQ(rhw, pointRhw);
            EXPECT_EQ(x, test.point.x * pointRhw * g_renderer->GetProjScaleX() + 320.0f);
            EXPECT_EQ(y, test.point.y * pointRhw * g_renderer->GetProjScaleY() + 240.0f);
        } else {
            EXPECT_EQ(x, 320.0f);
            EXPECT_EQ(y, 240.0f);
            EXPECT_EQ(rhw, 0.0f);
        }
        TLVERTEX vertex;
        // The vertex form must reach the same decision as ProjectPoint for each row.
        EXPECT_EQ(g_renderer->ProjectVertex(test.point, identity, vertex), test.projectable);
    }
}

// Both results fit length / 7 * scale: a length of 7 gives the full projection scale, about 1823
// at 640x480, and 0 gives 0.
TEST_F(CRendererProjectionTest, ScaleToScreen) {
    EXPECT_FLOAT_EQ(g_renderer->GetProjScaleX(), g_renderer->ScaleToScreen(7.0f));
    EXPECT_FLOAT_EQ(0.0f, g_renderer->ScaleToScreen(0.0f));
}

// The screen centre has no sideways offset, so with the identity rotation the direction is exactly
// +z. The origin is the position passed in, and the length set beforehand is not touched.
TEST_F(CRendererProjectionTest, PickRayAtTheCentreLooksAlongZ) {
    C3dRay ray;
    ray.length = 5.0f;
    g_renderer->GetPickRay(320.0f, 240.0f, C3dMatrix::Identity(), C3dVector(1.0f, 2.0f, 3.0f), ray);
    EXPECT_EQ(C3dVector(1.0f, 2.0f, 3.0f), ray.origin);
    EXPECT_EQ(C3dVector(0.0f, 0.0f, 1.0f), ray.direction);
    EXPECT_FLOAT_EQ(5.0f, ray.length);
}

// Round trip: pixel to ray, then ray back to pixel. The tolerance of 0.01 pixel allows for
// rounding in the normalisation and the two rotations.
TEST_F(CRendererProjectionTest, PickRayProjectsBackToItsPixel) {
    C3dMatrix rotation;
    rotation.MakeRotateY(0.3f);
    C3dRay ray;
    g_renderer->GetPickRay(100.0f, 400.0f, rotation, C3dVector(), ray);
    const C3dVector& direction = ray.direction;
    EXPECT_NEAR(1.0f, direction.Length(), 1e-5f);
    // Undo the rotation (its inverse is its transpose) and project.
    C3dMatrix inverse;
    inverse.MakeOrthogonalInverse(rotation);
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    // The factor of 100 does not affect the pixel, because x / z and y / z cancel it; it just
    // picks a point further along the ray.
    ASSERT_TRUE(g_renderer->ProjectPoint(direction * 100.0f, inverse, x, y, rhw));
    EXPECT_NEAR(100.0f, x, 0.01f);
    EXPECT_NEAR(400.0f, y, 0.01f);
}

// The stage states a preset sets; kLeft: left alone.
constexpr uint32_t kLeft = 99;

// One row of expected states: seven columns for mode and stage 0, then six for stage 1. There is
// no column for the second alpha argument of stage 1, because the loop expects it to be left alone
// in each mode.
struct ModeCase {
    int32_t mode;
    uint32_t colourOp0, colourArg1_0, colourArg2_0, alphaOp0, alphaArg1_0, alphaArg2_0;
    uint32_t texIndex1, colourOp1, colourArg1_1, colourArg2_1, alphaOp1, alphaArg1_1;
};

TEST_F(CRendererProjectionTest, RenderModePresets) {
    namespace Op = platform::TextureOp;
    constexpr uint32_t T = platform::TextureArg::Texture;
    constexpr uint32_t D = platform::TextureArg::Diffuse;
    constexpr uint32_t C = platform::TextureArg::Current;
    // Arguments are flag words: the complement and alpha-replicate modifiers are combined with the
    // texture source.
    constexpr uint32_t TC = T | platform::TextureArg::Complement;
    constexpr uint32_t TA = T | platform::TextureArg::AlphaReplicate;
    constexpr uint32_t Off = Op::Disable;
    // An argument that its operation does not read is expected to stay unset: SelectArg1 leaves
    // argument 2 alone, SelectArg2 leaves argument 1. Mode 3, for example, adds texture and
    // diffuse for colour and takes alpha from diffuse alone. Modes 0 to 4 switch stage 1 off;
    // modes 5 to 15 feed it the result of stage 0 as the current colour.
    const ModeCase cases[] = {
        {0, Op::Modulate, T, D, Op::Modulate, T, D, kLeft, Off, kLeft, kLeft, Off, kLeft},
        {1, Op::Modulate, T, D, Op::SelectArg1, T, kLeft, kLeft, Off, kLeft, kLeft, Off, kLeft},
        {2, Op::Modulate, T, D, Op::SelectArg1, T, kLeft, kLeft, Off, kLeft, kLeft, Off, kLeft},
        {3, Op::Add, T, D, Op::SelectArg2, kLeft, D, kLeft, Off, kLeft, kLeft, Off, kLeft},
        {4, Op::BlendTextureAlpha, T, D, Op::SelectArg2, kLeft, D, kLeft, Off, kLeft, kLeft, Off, kLeft},
        {5, Op::Modulate, T, D, Op::SelectArg2, kLeft, D, 1, Op::Modulate, T, C, Op::SelectArg1, T},
        {6, Op::Modulate, TC, D, Op::SelectArg2, kLeft, D, 1, Op::Modulate, TC, C, Op::SelectArg1, T},
        {7, Op::SelectArg1, T, kLeft, Op::SelectArg1, T, kLeft, 1, Op::Modulate, TA, C, Op::SelectArg1, T},
        {8, Op::Modulate, T, D, Op::SelectArg1, T, kLeft, 1, Op::Add, T, C, Op::SelectArg1, T},
        {9, Op::Modulate, T, D, Op::SelectArg2, kLeft, D, 1, Op::BlendTextureAlpha, T, C, Op::SelectArg1, T},
        {10, Op::Modulate, T, D, Op::SelectArg2, kLeft, D, 1, Op::BlendDiffuseAlpha, T, C, Op::SelectArg1, T},
        {11, Op::Modulate, T, D, Op::SelectArg2, kLeft, D, 1, Op::Add, T, C, Op::SelectArg1, T},
        {12, Op::Modulate, T, D, Op::SelectArg2, kLeft, D, 1, Op::Add, TC, C, Op::SelectArg1, T},
        {13, Op::Add, T, D, Op::SelectArg1, T, kLeft, 1, Op::Modulate, T, C, Op::SelectArg1, T},
        {14, Op::Modulate, T, D, Op::SelectArg2, kLeft, D, 1, Op::Modulate2x, T, C, Op::SelectArg1, T},
        {15, Op::Modulate, T, D, Op::SelectArg2, kLeft, D, 1, Op::AddSigned, T, C, Op::SelectArg1, T},
    };
    const StageState states[] = {StageState::ColorOp,      StageState::ColorArg1, StageState::ColorArg2,
                                 StageState::AlphaOp,      StageState::AlphaArg1, StageState::AlphaArg2,
                                 StageState::TexCoordIndex};
    for (const ModeCase& c : cases) {
        for (int32_t stage = 0; stage < 2; ++stage) {
            // Overwrites both stages before each mode, so that a value left by the previous row
            // cannot pass for one this mode sets. The marker goes straight to the device. Modes 1
            // and 2 have equal rows, so SetRenderMode must send its states again rather than skip
            // those it sent last time.
            for (StageState state : states) m_device->SetTextureStageState(stage, state, kLeft);
        }
        g_renderer->SetRenderMode(c.mode);
        auto stage0 = [&](StageState state) { return m_device->GetTextureStageState(0, state); };
        auto stage1 = [&](StageState state) { return m_device->GetTextureStageState(1, state); };
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        EXPECT_EQ(c.colourOp0, stage0(StageState::ColorOp));
        EXPECT_EQ(c.colourArg1_0, stage0(StageState::ColorArg1));
        EXPECT_EQ(c.colourArg2_0, stage0(StageState::ColorArg2));
        EXPECT_EQ(c.alphaOp0, stage0(StageState::AlphaOp));
        EXPECT_EQ(c.alphaArg1_0, stage0(StageState::AlphaArg1));
        EXPECT_EQ(c.alphaArg2_0, stage0(StageState::AlphaArg2));
        // Has no column, since all modes are expected to use coordinate set 0 on stage 0.
        EXPECT_EQ(0u, stage0(StageState::TexCoordIndex));
        EXPECT_EQ(c.texIndex1, stage1(StageState::TexCoordIndex));
        EXPECT_EQ(c.colourOp1, stage1(StageState::ColorOp));
        EXPECT_EQ(c.colourArg1_1, stage1(StageState::ColorArg1));
        EXPECT_EQ(c.colourArg2_1, stage1(StageState::ColorArg2));
        EXPECT_EQ(c.alphaOp1, stage1(StageState::AlphaOp));
        EXPECT_EQ(c.alphaArg1_1, stage1(StageState::AlphaArg1));
        // Still the marker in each mode: stage 1 alpha is either off or takes argument 1 only.
        EXPECT_EQ(kLeft, stage1(StageState::AlphaArg2));
    }
}

// Tries the first two values past mode 15, a negative one and a large one. SetUp cleared the
// trace, so an empty trace means that no device call was made.
TEST_F(CRendererProjectionTest, RenderModesOutsideThePresetsChangeNothing) {
    for (int32_t mode : {16, 17, -1, 1000}) g_renderer->SetRenderMode(mode);
    EXPECT_TRUE(m_device->GetTrace().empty());
}

// Follows the pending flag through a whole cycle: SetFog arms it, the first ApplyFog sends the
// states, the second sends nothing.
TEST_F(CRendererProjectionTest, LinearFogWithVertexFogIsAppliedOnceAtTheNextFlush) {
    // This is a reference to the live settings, so the checks after SetFog see the mode and range
    // flag it wrote back.
    FogSettings& fog = GetFogSettings();
    fog.start = 0.25f;
    fog.end = 0.5f;
    fog.colour = 0xFF808080;
    fog.density = 0.5f;
    fog.mode = platform::FogMode::Exp;  // SetFog makes it linear
    g_renderer->SetFog(1);
    EXPECT_EQ(1u, m_device->GetRenderState(platform::RenderState::FogEnable));
    EXPECT_EQ(platform::FogMode::Linear, fog.mode);
    EXPECT_EQ(1, fog.rangeFog);
    // SetFog sends the fog enable state itself; clearing here keeps that out of the list expected
    // from ApplyFog.
    m_device->ClearTrace();
    g_renderer->ApplyFog();
    // Start and end are fractions of the depth range and are sent as view depths: 0.25 * 1490 + 10
    // = 382.5 and 0.5 * 1490 + 10 = 755. Float states travel as their bit patterns, hence the
    // bit_cast. The colour is 0xFF808080 in decimal. With vertex fog the table mode is off and the
    // vertex mode is linear.
    const std::vector<std::string> expected = {
        "SetTransform World",
        "SetTransform View",
        "SetTransform Projection",
        "SetRenderState FOGCOLOR 4286611584",
        "SetRenderState FOGSTART " + std::to_string(std::bit_cast<uint32_t>(0.25f * 1490.0f + 10.0f)),
        "SetRenderState FOGEND " + std::to_string(std::bit_cast<uint32_t>(0.5f * 1490.0f + 10.0f)),
        "SetRenderState FOGDENSITY " + std::to_string(std::bit_cast<uint32_t>(0.5f)),
        "SetRenderState FOGTABLEMODE 0",
        "SetRenderState FOGVERTEXMODE 3",
        "SetRenderState RANGEFOGENABLE 1",
    };
    EXPECT_EQ(expected, m_device->TakeTrace());
    g_renderer->ApplyFog();
    EXPECT_TRUE(m_device->GetTrace().empty());
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CRendererProjectionTest, LinearFogWithoutVertexFogSwitchesFogOffQuietly) {
    // Must come before SetFog, which is where the renderer updates what IsVertexFogCapable
    // answers.
    RemoveVertexFogCapability();
    g_renderer->SetFog(1);
    EXPECT_FALSE(g_renderer->IsVertexFogCapable());
    g_renderer->ApplyFog();
    EXPECT_EQ(0u, m_device->GetRenderState(platform::RenderState::FogEnable));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CRendererProjectionTest, OtherFogModeWithoutVertexFogShowsTheBoxOncePerSetFog) {
    RemoveVertexFogCapability();
    g_renderer->SetFog(1);
    // Written after SetFog, because SetFog sets the mode to linear and would undo it.
    GetFogSettings().mode = platform::FogMode::Exp2;
    GetFogSettings().density = 0.75f;
    g_renderer->ApplyFog();
    // The second call finds nothing pending, so the count below stays at one box.
    g_renderer->ApplyFog();
    ASSERT_EQ(1u, m_boxes.ShownBoxes().size());
    EXPECT_EQ("Your graphic accelerator does not support fog effect.", m_boxes.ShownBoxes()[0].text);
    EXPECT_EQ("Error", m_boxes.ShownBoxes()[0].title);
    // The density is still sent, as a bit pattern, although the box was shown.
    EXPECT_EQ(std::bit_cast<uint32_t>(0.75f), m_device->GetRenderState(platform::RenderState::FogDensity));
    // Shown again after the next SetFog.
    g_renderer->SetFog(1);
    GetFogSettings().mode = platform::FogMode::Exp2;
    g_renderer->ApplyFog();
    // The count is cumulative: one box from each of the two SetFog calls.
    EXPECT_EQ(2u, m_boxes.ShownBoxes().size());
}

// Vertex fog takes over the chosen mode while table fog stays off, so the two never apply
// together, and no box appears.
TEST_F(CRendererProjectionTest, OtherFogModeWithVertexFogSetsTheVertexMode) {
    g_renderer->SetFog(1);
    GetFogSettings().mode = platform::FogMode::Exp2;
    g_renderer->ApplyFog();
    EXPECT_EQ(platform::FogMode::None, m_device->GetRenderState(platform::RenderState::FogTableMode));
    EXPECT_EQ(platform::FogMode::Exp2, m_device->GetRenderState(platform::RenderState::FogVertexMode));
    EXPECT_EQ(1u, m_device->GetRenderState(platform::RenderState::RangeFogEnable));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

// SetFog(0) sends the switch-off itself, so ApplyFog has nothing pending and makes no device call.
TEST_F(CRendererProjectionTest, FogOffAppliesNothing) {
    g_renderer->SetFog(0);
    EXPECT_EQ(0u, m_device->GetRenderState(platform::RenderState::FogEnable));
    m_device->ClearTrace();
    g_renderer->ApplyFog();
    EXPECT_TRUE(m_device->GetTrace().empty());
}

// The batch projection must give each point the very vertex of the one-point
// path: ProjectVertex into a fresh vertex, then FogVertex.
void ExpectSameVertexBits(const TLVERTEX& expected, const TLVERTEX& actual, size_t index) {
    SCOPED_TRACE("point " + std::to_string(index));
    // Bit patterns are compared instead of float values, because a NaN never equals itself and -0
    // equals 0; only the bits show that both paths gave the same result.
    EXPECT_EQ(std::bit_cast<uint32_t>(expected.x), std::bit_cast<uint32_t>(actual.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(expected.y), std::bit_cast<uint32_t>(actual.y));
    EXPECT_EQ(std::bit_cast<uint32_t>(expected.z), std::bit_cast<uint32_t>(actual.z));
    EXPECT_EQ(std::bit_cast<uint32_t>(expected.rhw), std::bit_cast<uint32_t>(actual.rhw));
    EXPECT_EQ(expected.diffuse, actual.diffuse);
    EXPECT_EQ(expected.specular, actual.specular);
    EXPECT_EQ(std::bit_cast<uint32_t>(expected.tu), std::bit_cast<uint32_t>(actual.tu));
    EXPECT_EQ(std::bit_cast<uint32_t>(expected.tv), std::bit_cast<uint32_t>(actual.tv));
}

// Runs the batch on growing prefixes of one point table and compares each vertex with the
// one-point path. With 9 points the counts include two full groups, at 8, and a tail of one, two
// or three after a group, at 5 to 7.
void ExpectBatchMatchesOnePointPath(const C3dMatrix& view) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In front of the eye near and far, off the screen, on the eye's plane,
    // behind it, beyond the far plane, and points no number can place.
    const std::vector<C3dVector> points = {
        {0.0f, 0.0f, 100.0f},     {12.5f, -7.25f, 37.0f}, {-400.0f, 300.0f, 20.0f},
        {5.0f, 5.0f, 0.0f},       {1.0f, 2.0f, -50.0f},   {0.5f, 0.25f, 4000.0f},
        {kInfinity, 1.0f, 10.0f}, {1.0f, nan, 10.0f},     {3.0f, 1.0f, 1499.0f},
    };
    // Every count up to the table's: whole groups of four and every shorter tail.
    for (size_t count = 1; count <= points.size(); ++count) {
        SCOPED_TRACE("count " + std::to_string(count));
        // One slot more than the batch needs; the extra one acts as a guard behind the output.
        std::vector<TLVERTEX> batch(count + 1);
        batch[count].diffuse = 0x12345678;  // past the last point: left alone
        // The stale 9 must vanish from the slots that are written, since the vertex compared with
        // them starts out fresh. In the guard slot it must remain.
        for (TLVERTEX& vertex : batch) vertex.tu = 9.0f;
        g_renderer->ProjectFoggedVertices(points.data(), count, view, batch.data());
        for (size_t i = 0; i < count; ++i) {
            // Projection comes before fog, because FogVertex works on the vertex that
            // ProjectVertex has filled in.
            TLVERTEX single{};
            g_renderer->ProjectVertex(points[i], view, single);
            g_renderer->FogVertex(single);
            ExpectSameVertexBits(single, batch[i], i);
        }
        // Catches a batch that rounds its count up to a full group and writes past the end, for
        // example 8 vertices for a count of 5.
        EXPECT_EQ(0x12345678u, batch[count].diffuse);
        EXPECT_EQ(9.0f, batch[count].tu);
    }
}

// Whole groups of four points in front of the eye, the common case, and
// groups with one point that needs the projection's fallbacks in each place
// of the group in turn: each vertex is the one-point path's.
void ExpectGroupsInFrontMatchTheOnePointPath(const C3dMatrix& view) {
    // Eight points make two full groups without a tail. Their depths run from just past the near
    // plane to just short of the far plane.
    const std::vector<C3dVector> inFront = {
        {0.0f, 0.0f, 100.0f}, {12.5f, -7.25f, 37.0f}, {-40.0f, 30.0f, 220.0f}, {3.0f, 1.0f, 1499.0f},
        {0.5f, 0.25f, 11.0f}, {-2.0f, 9.5f, 640.0f},  {75.0f, -60.0f, 300.0f}, {1.0f, 1.0f, 1200.0f},
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Points that the projection has to treat specially: zero or negative depth, an infinite or
    // NaN coordinate, and a depth so small that its reciprocal overflows.
    const std::vector<C3dVector> odd = {{5.0f, 5.0f, 0.0f},
                                        {1.0f, 2.0f, -50.0f},
                                        {kInfinity, 1.0f, 10.0f},
                                        {1.0f, std::numeric_limits<float>::quiet_NaN(), 10.0f},
                                        {0.0f, 0.0f, 1e-40f}};
    std::vector<std::vector<C3dVector>> batches = {inFront};
    for (const C3dVector& point : odd) {
        for (size_t place = 0; place < 4; ++place) {
            std::vector<C3dVector> batch = inFront;
            // Replaces a point in the second group only. The first group stays ordinary, so a
            // batch that carries the special handling over from one group to another would show up
            // in either. The five odd points in four places give 20 batches, 21 with the plain
            // one.
            batch[4 + place] = point;
            batches.push_back(batch);
        }
    }
    for (size_t b = 0; b < batches.size(); ++b) {
        // Batch 0 is the plain one. For the others, (b - 1) / 4 is the odd point and (b - 1) % 4
        // its place: batch 7 holds the second odd point in the third place.
        SCOPED_TRACE("batch " + std::to_string(b));
        const std::vector<C3dVector>& points = batches[b];
        std::vector<TLVERTEX> vertices(points.size());
        g_renderer->ProjectFoggedVertices(points.data(), points.size(), view, vertices.data());
        for (size_t i = 0; i < points.size(); ++i) {
            TLVERTEX single{};
            g_renderer->ProjectVertex(points[i], view, single);
            g_renderer->FogVertex(single);
            ExpectSameVertexBits(single, vertices[i], i);
        }
    }
}

// Runs the same comparison with fog off and then on, because the fog step could differ between the
// two paths even where the projection agrees.
TEST_F(CRendererProjectionTest, BatchProjectionOfGroupsInFrontGivesTheOnePointVertices) {
    C3dMatrix view;
    view.MakeRotateX(-0.2f);
    // Fog counts as off until SetFog has run; the assertion makes sure the first round really
    // covers the case without it.
    ASSERT_FALSE(g_renderer->IsVertexFogCapable());
    ExpectGroupsInFrontMatchTheOnePointPath(view);
    FogSettings& fog = GetFogSettings();
    // These fractions correspond to view depths of 159 and 904, so the points of the helper lie
    // before, inside and past the fog range.
    fog.start = 0.1f;
    fog.end = 0.6f;
    g_renderer->SetFog(1);
    ASSERT_TRUE(g_renderer->IsVertexFogCapable());
    ExpectGroupsInFrontMatchTheOnePointPath(view);
}

// The rotation about y mixes x into the depth, so the infinite x also reaches the view z.
TEST_F(CRendererProjectionTest, BatchProjectionGivesTheOnePointVerticesWithoutFog) {
    C3dMatrix view;
    view.MakeRotateY(0.3f);
    ASSERT_FALSE(g_renderer->IsVertexFogCapable());
    ExpectBatchMatchesOnePointPath(view);
}

TEST_F(CRendererProjectionTest, BatchProjectionGivesTheOnePointVerticesWithFog) {
    C3dMatrix view;
    view.MakeRotateX(-0.2f);
    FogSettings& fog = GetFogSettings();
    fog.start = 0.1f;
    fog.end = 0.6f;
    g_renderer->SetFog(1);
    // Without this check the comparison could pass with fog inactive in both paths and prove
    // nothing about it.
    ASSERT_TRUE(g_renderer->IsVertexFogCapable());
    ExpectBatchMatchesOnePointPath(view);
    // A fog without range takes the depth fraction as it is.
    fog.end = fog.start;
    // With start equal to end, dividing by the range would divide by zero; both paths have to
    // treat this case alike, down to the last bit.
    ExpectBatchMatchesOnePointPath(view);
}

}  // namespace
