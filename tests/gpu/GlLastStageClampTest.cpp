/*
 * Draws a small scene through two texture stages and judges the last stage's clamp in two ways.
 * The parameterised test passes a switch of the GL device and a function drawing one whole frame
 * to a shared helper, which expects the same picture whichever way the switch is set. Each case
 * supplies stage operations, blend factors, alpha test and fog, and the fixture owns the device
 * and the three textures the frame reads. The last test needs no second drawing: it compares one
 * saturated sum with a fixed colour, so an error common to both drawings would still show there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "platform/PixelFormats.h"
#include "platform/native/GlRenderDevice.h"

// Texture stages whose results leave 0..1 (sums, differences, products
// scaled up), drawn over a textured ground with and without blending, the
// alpha test and fog: the last stage leaves the clamp of its result to the
// GL, and the picture is the one of every stage clamping its own result.

namespace {

using namespace platform;

constexpr int32_t kClampScreen = 48;
constexpr uint32_t kTextureFactorState = 60;

// A stage's operation and arguments, for its colour or its alpha.
struct ClampStageOp {
    uint32_t op;
    uint32_t arg1;
    uint32_t arg2;
};

// One row of the table: the state of the second quad in DrawFrame. The ground beneath it is drawn
// the same way for each case.
struct ClampCase {
    const char* name;
    ClampStageOp firstColour;
    ClampStageOp firstAlpha;
    ClampStageOp secondColour;  // the second stage runs unless its colour operation is Disable
    ClampStageOp secondAlpha;
    bool blend;
    uint32_t sourceBlend;
    uint32_t destBlend;
    // The value also serves as the switch: DrawFrame enables the alpha test just when it is not 0.
    uint32_t alphaFunc;  // 0: no alpha test
    bool fog;
};

// As a second stage this is never sent to the device: DrawFrame sees Disable and skips SetStage,
// so the two zero arguments have no effect.
constexpr ClampStageOp kClampOff{TextureOp::Disable, 0, 0};

class LastStageClampTest : public ::testing::TestWithParam<ClampCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu_test::OpenOffscreenGlDevice(kClampScreen, kClampScreen, device, gl));
        // DrawFrame begins with the same clear and ground draw each time. With this off, a frame's
        // start is not put back from a copy, and each compared frame comes from its own draws.
        gl->SetPutsBackFrameStarts(false);
        // With no culling, the winding of the quads' triangles does not matter.
        device->SetRenderState(RenderState::CullMode, Cull::None);
        ground = gpu_test::MakeFilledTexture(*device, 8, 8, [](int32_t x, int32_t y) {
            // Each channel must stay within its byte, or it would spill into the next one. Blue is
            // lowest at x = y = 7: 240 - 147 = 93.
            return 0xFF000000u | (static_cast<uint32_t>(x * 32) << 16) |
                   (static_cast<uint32_t>(y * 32) << 8) | static_cast<uint32_t>(0xF0 - x * y * 3);
        });
        // Bright and dark texels, opaque and faint, so that sums, differences
        // and scaled products run past both ends.
        bright = gpu_test::MakeFilledTexture(*device, 8, 8, [](int32_t x, int32_t y) {
            // Alpha runs from 48 at y = 0 to 244 at y = 7, and red from 224 at x = 0 down to 56 at
            // x = 7. Against the quad's diffuse alpha of 192 and red of 160, these ranges give
            // sums above 255 and differences below 0.
            return (static_cast<uint32_t>(0x30 + y * 28) << 24) |
                   (static_cast<uint32_t>(0xE0 - x * 24) << 16) |
                   (static_cast<uint32_t>(0x40 + x * y * 2) << 8) | static_cast<uint32_t>(0x10 + y * 30);
        });
        glow = gpu_test::MakeFilledTexture(*device, 8, 8, [](int32_t x, int32_t y) {
            // x * 8 is at most 56, below the 0x40 bit already set in blue, so the OR acts as an
            // addition: blue runs from 64 to 120.
            return (static_cast<uint32_t>(0xFF - x * 20) << 24) |
                   (static_cast<uint32_t>(0x80 + y * 10) << 16) | 0x00006040u | static_cast<uint32_t>(x * 8);
        });
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(bright, nullptr);
        ASSERT_NE(glow, nullptr);
    }

    void SetStage(int32_t stage, const ClampStageOp& colour, const ClampStageOp& alpha) {
        device->SetTextureStageState(stage, StageState::ColorOp, colour.op);
        device->SetTextureStageState(stage, StageState::ColorArg1, colour.arg1);
        device->SetTextureStageState(stage, StageState::ColorArg2, colour.arg2);
        device->SetTextureStageState(stage, StageState::AlphaOp, alpha.op);
        device->SetTextureStageState(stage, StageState::AlphaArg1, alpha.arg1);
        device->SetTextureStageState(stage, StageState::AlphaArg2, alpha.arg2);
    }

    // The specular colour is put into the vertices after the quad is built, because its alpha
    // carries the fog factor.
    void DrawQuad(float x0, float y0, float x1, float y1, uint32_t diffuse, uint32_t specular) {
        std::vector<gpu_test::TlVertex> quad = gpu_test::TwoTriangleQuad(x0, y0, x1, y1, 0.5f, 0.5f, diffuse);
        for (gpu_test::TlVertex& vertex : quad) vertex.specular = specular;
        ASSERT_TRUE(device->DrawPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2, quad.data(),
                                          static_cast<int32_t>(quad.size())));
    }

    // Draws the ground over the whole target, then the case's quad from (4, 6) to (44, 42), which
    // leaves a border of bare ground. It runs several times on one device, so it must set again
    // each state it changes and take nothing from the frame before.
    void DrawFrame(const ClampCase& frame) {
        ASSERT_TRUE(device->Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000, 1.0f, 0));
        ASSERT_TRUE(device->BeginScene());
        // Without a depth test the order of the draws decides: the quad always lands on the ground
        // it is blended with.
        device->SetRenderState(RenderState::ZEnable, 0);
        // The frame before left the case's own blend, alpha test and fog switched on or off. They
        // are cleared here so that the ground comes out the same each time.
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        device->SetRenderState(RenderState::AlphaTestEnable, 0);
        device->SetRenderState(RenderState::FogEnable, 0);
        gpu_test::UseTextureTimesDiffuse(*device);
        device->SetTexture(0, ground.get());
        device->SetTexture(1, nullptr);
        DrawQuad(0.0f, 0.0f, kClampScreen, kClampScreen, 0xFFFFFFFF, 0xFFFFFFFF);

        device->SetRenderState(RenderState::AlphaBlendEnable, frame.blend ? 1 : 0);
        device->SetRenderState(RenderState::SrcBlend, frame.sourceBlend);
        device->SetRenderState(RenderState::DestBlend, frame.destBlend);
        device->SetRenderState(RenderState::AlphaTestEnable, frame.alphaFunc != 0 ? 1 : 0);
        device->SetRenderState(RenderState::AlphaFunc, frame.alphaFunc);
        // The reference is 144. In AlphaBelowZeroTested the alpha is at most 244 - 192 = 52, so
        // Less passes both for the small positive results and for those clamped to 0.
        device->SetRenderState(RenderState::AlphaRef, 0x90);
        device->SetRenderState(RenderState::FogEnable, frame.fog ? 1 : 0);
        device->SetRenderState(RenderState::FogColor, 0xFF2040C0);
        // Set for each case, though only SignedSumTimesTarget has a stage that reads TFactor.
        device->SetRenderState(static_cast<RenderState>(kTextureFactorState), 0xB0C0D0E0);
        SetStage(0, frame.firstColour, frame.firstAlpha);
        device->SetTexture(0, bright.get());
        // In one-stage cases the first stage is the last one and its clamp is the one under test.
        // With a second stage, the first stage's clamp has to remain, since its result is read
        // again.
        if (frame.secondColour.op != TextureOp::Disable) {
            SetStage(1, frame.secondColour, frame.secondAlpha);
            device->SetTexture(1, glow.get());
        }
        // The specular alpha is the fog factor: half fogged.
        DrawQuad(4.0f, 6.0f, 44.0f, 42.0f, 0xC0A0E070, 0x80FFFFFF);
        device->SetTexture(1, nullptr);
        ASSERT_TRUE(device->EndScene());
        ASSERT_TRUE(device->Present());
    }

    // Members are destroyed in reverse order, so the textures declared below go before the device
    // that made them. Keep the device first.
    std::unique_ptr<RenderDevice> device;
    // Borrowed: the same device seen as its GL type, valid only as long as the fixture's device
    // lives.
    GlRenderDevice* gl = nullptr;
    std::unique_ptr<Surface> ground;
    std::unique_ptr<Surface> bright;
    std::unique_ptr<Surface> glow;
};

TEST_P(LastStageClampTest, PictureIsThatOfEveryStageClamped) {
    const ClampCase& frame = GetParam();
    // GL clamps colours written to a fixed-point target before it blends them, which is why the
    // shader's last clamp can be left out there. Fog and a following stage use the result earlier,
    // so the cases cover them too. The last argument is the pixel count of the target, 48 * 48 =
    // 2304.
    gpu_test::ExpectCutKeepsPicture(
        *gl, &GlRenderDevice::SetLeavesLastClampToGl, [&] { DrawFrame(frame); }, 2,
        static_cast<size_t>(kClampScreen * kClampScreen));
}

constexpr ClampStageOp kClampTexturePlusDiffuse{TextureOp::Add, TextureArg::Texture, TextureArg::Diffuse};
// As alpha this runs from 48 - 192 = -144 to 244 - 192 = 52. Used as a blend factor, -144 has to
// count as 0 and leave the ground unchanged; unclamped, the inverse factor would be about 1.56.
constexpr ClampStageOp kClampTextureMinusDiffuse{TextureOp::Subtract, TextureArg::Texture,
                                                 TextureArg::Diffuse};
constexpr ClampStageOp kClampDiffuseMinusTexture{TextureOp::Subtract, TextureArg::Diffuse,
                                                 TextureArg::Texture};
// The largest alpha is 244 * 192 / 255 * 4, about 735, far past 255.
constexpr ClampStageOp kClampTextureTimesDiffuse4x{TextureOp::Modulate4x, TextureArg::Texture,
                                                   TextureArg::Diffuse};
// Adds the arguments, takes off one half and doubles the rest. Red 224 with the factor's 192 gives
// (224 + 192 - 127.5) * 2 = 577, which must count as 255.
constexpr ClampStageOp kClampTextureSignedFactor2x{TextureOp::AddSigned2x, TextureArg::Texture,
                                                   TextureArg::TFactor};
constexpr ClampStageOp kClampTextureTimesDiffuse{TextureOp::Modulate, TextureArg::Texture,
                                                 TextureArg::Diffuse};
// In the second stage Texture is the glow texture and Current the first stage's result. Where
// bright's red is 224, the first sum is 384, clamped to 255; times a glow red of 128 that gives
// 128, while the unclamped sum would give about 193.
constexpr ClampStageOp kClampGlowTimesCurrent{TextureOp::Modulate, TextureArg::Texture, TextureArg::Current};
constexpr ClampStageOp kClampGlowPlusCurrent{TextureOp::Add, TextureArg::Texture, TextureArg::Current};

// The fog rows show why the clamp must come before the mix: a red sum of 384 clamped to 255, half
// mixed with fog red 32, gives about 144, but about 209 if clamped only afterwards.
const ClampCase kClampCases[] = {
    {"SumPastOneWritten", kClampTexturePlusDiffuse, kClampTexturePlusDiffuse, kClampOff, kClampOff, false,
     Blend::One, Blend::Zero, 0, false},
    {"DifferenceBelowZeroWritten", kClampTextureMinusDiffuse, kClampDiffuseMinusTexture, kClampOff, kClampOff,
     false, Blend::One, Blend::Zero, 0, false},
    // The source alpha past one, or below zero, as the blend factor.
    {"AlphaPastOneBlendedOver", kClampTextureTimesDiffuse4x, kClampTexturePlusDiffuse, kClampOff, kClampOff,
     true, Blend::SrcAlpha, Blend::InvSrcAlpha, 0, false},
    {"AlphaBelowZeroBlendedOver", kClampTexturePlusDiffuse, kClampTextureMinusDiffuse, kClampOff, kClampOff,
     true, Blend::SrcAlpha, Blend::InvSrcAlpha, 0, false},
    {"SumsAdded", kClampTexturePlusDiffuse, kClampTexturePlusDiffuse, kClampOff, kClampOff, true, Blend::One,
     Blend::One, 0, false},
    {"SignedSumTimesTarget", kClampTextureSignedFactor2x, kClampTextureSignedFactor2x, kClampOff, kClampOff,
     true, Blend::DestColor, Blend::SrcAlpha, 0, false},
    {"AlphaPastOneTested", kClampTextureTimesDiffuse4x, kClampTextureTimesDiffuse4x, kClampOff, kClampOff,
     true, Blend::SrcAlpha, Blend::InvSrcAlpha, Compare::GreaterEqual, false},
    {"AlphaBelowZeroTested", kClampTextureMinusDiffuse, kClampTextureMinusDiffuse, kClampOff, kClampOff,
     false, Blend::One, Blend::Zero, Compare::Less, false},
    // The first stage's result past one feeds the second stage, clamped.
    {"SecondStageReadsFirstClamped", kClampTexturePlusDiffuse, kClampTexturePlusDiffuse,
     kClampGlowTimesCurrent, kClampGlowTimesCurrent, true, Blend::SrcAlpha, Blend::InvSrcAlpha, 0, false},
    {"SecondStageSumPastOne", kClampTextureTimesDiffuse, kClampTextureTimesDiffuse, kClampGlowPlusCurrent,
     kClampGlowPlusCurrent, true, Blend::SrcAlpha, Blend::InvSrcAlpha, 0, false},
    // Fog mixes the stage's result, clamped, with the fog colour.
    {"FogMixesTheClampedSum", kClampTexturePlusDiffuse, kClampTexturePlusDiffuse, kClampOff, kClampOff, false,
     Blend::One, Blend::Zero, 0, true},
    {"FogMixesTheClampedDifference", kClampTextureMinusDiffuse, kClampTextureTimesDiffuse, kClampOff,
     kClampOff, true, Blend::SrcAlpha, Blend::InvSrcAlpha, 0, true},
};

// The case name becomes part of the test's name, so a new row needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LastStageClampTest, ::testing::ValuesIn(kClampCases),
                         [](const ::testing::TestParamInfo<ClampCase>& param) { return param.param.name; });

// One texel over the whole quad, not blended: each channel of texel plus
// diffuse, saturated at 255 where the sum runs past it.
TEST(LastStageClampSumTest, SumSaturatesAtFullIntensity) {
    DeviceOpenResult result = gpu_test::OpenOffscreenGlDevice(16, 16);
    ASSERT_EQ(result.error, DeviceOpenError::None) << result.message;
    RenderDevice& device = *result.device;
    // With the same colour in each texel, neither texture coordinates nor filtering can change the
    // result. It is declared after the device's owner and so is destroyed before it.
    std::unique_ptr<Surface> texel =
        gpu_test::MakeFilledTexture(device, 4, 4, [](int32_t, int32_t) { return 0xFF20C080u; });
    ASSERT_NE(texel, nullptr);
    ASSERT_TRUE(device.Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000, 1.0f, 0));
    ASSERT_TRUE(device.BeginScene());
    device.SetRenderState(RenderState::CullMode, Cull::None);
    device.SetRenderState(RenderState::ZEnable, 0);
    device.SetTextureStageState(0, StageState::ColorOp, TextureOp::Add);
    device.SetTextureStageState(0, StageState::ColorArg1, TextureArg::Texture);
    device.SetTextureStageState(0, StageState::ColorArg2, TextureArg::Diffuse);
    device.SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg1);
    device.SetTextureStageState(0, StageState::AlphaArg1, TextureArg::Texture);
    device.SetTextureStageState(1, StageState::ColorOp, TextureOp::Disable);
    device.SetTexture(0, texel.get());
    const std::vector<gpu_test::TlVertex> quad =
        gpu_test::TwoTriangleQuad(0, 0, 16, 16, 0.5f, 0.5f, 0xFF30A0A0);
    ASSERT_TRUE(device.DrawPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2, quad.data(),
                                     static_cast<int32_t>(quad.size())));
    ASSERT_TRUE(device.EndScene());
    // Red 0x20 + 0x30; green 0xC0 + 0xA0 and blue 0x80 + 0xA0 run past 0xFF.
    const std::vector<uint32_t> pixels = gpu_test::ReadBackBufferPixels(device);
    ASSERT_EQ(pixels.size(), 256u);
    // The read pixels carry no alpha. A sum that wrapped round instead of saturating would leave
    // green 0x60 and blue 0x20.
    for (const uint32_t pixel : pixels) EXPECT_EQ(pixel, 0x50FFFFu);
}

}  // namespace
