#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "platform/PixelFormats.h"
#include "platform/native/GlRenderDevice.h"

// A quad whose corners have a diffuse alpha of 0 (some of them, or all)
// drawn over a textured, depth-written ground, then a probe quad that tests
// depth behind it: the device leaves out the points, lines and triangles that
// could change no pixel and no depth, and the picture is the one of every
// draw sent.

namespace {

using namespace platform;

constexpr int32_t kClearScreen = 64;
constexpr float kClearQuadLeft = 8.0f;
constexpr float kClearQuadTop = 8.0f;
constexpr float kClearQuadRight = 56.0f;
constexpr float kClearQuadBottom = 52.0f;
constexpr float kClearGroundDepth = 0.6f;
constexpr float kClearQuadDepth = 0.2f;
constexpr float kClearProbeDepth = 0.4f;

// A stage's alpha operation and arguments.
struct ClearAlphaStage {
    uint32_t op;
    uint32_t arg1;
    uint32_t arg2;
};

constexpr ClearAlphaStage kTextureTimesDiffuse{TextureOp::Modulate, TextureArg::Texture, TextureArg::Diffuse};
constexpr ClearAlphaStage kNoSecondStage{TextureOp::Disable, 0, 0};

struct ClearCase {
    const char* name;
    bool blend;
    uint32_t sourceBlend;
    uint32_t destBlend;
    bool depthWrite;
    ClearAlphaStage first;
    ClearAlphaStage second;  // runs, with a texture of its own, unless disabled
    uint8_t cornerAlpha[4];  // top left, top right, bottom left, bottom right
    PrimitiveType type;  // TriangleList: the quad's two triangles; LineList: its four edges
    // GL draws of the frame with the cut on: the ground and the probe, and
    // the quad when any primitive of it stays.
    uint64_t draws;
};

class ClearPrimitivesTest : public ::testing::TestWithParam<ClearCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu_test::OpenOffscreenGlDevice(kClearScreen, kClearScreen, device, gl));
        gl->SetPutsBackFrameStarts(false);
        gl->SetHidesCoveredDraws(false);
        device->SetRenderState(RenderState::CullMode, Cull::None);
        ground = gpu_test::MakeFilledTexture(*device, 8, 8, [](int32_t x, int32_t y) {
            return 0xFF000000u | (static_cast<uint32_t>(x * 30) << 16) | (static_cast<uint32_t>(y * 30) << 8) | 0x40u;
        });
        // Every texel has some alpha and some colour, so that any alpha the
        // shader takes from it shows.
        spark = gpu_test::MakeFilledTexture(*device, 8, 8, [](int32_t x, int32_t y) {
            return (static_cast<uint32_t>(0x40 + x * 20) << 24) | 0x00F08010u | static_cast<uint32_t>(y * 16);
        });
        glow = gpu_test::MakeFilledTexture(*device, 8, 8, [](int32_t x, int32_t y) {
            return (static_cast<uint32_t>(0xFF - y * 10) << 24) | 0x0030C0E0u | static_cast<uint32_t>(x);
        });
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(spark, nullptr);
        ASSERT_NE(glow, nullptr);
    }

    void Draw(PrimitiveType type, const std::vector<gpu_test::TlVertex>& vertices) {
        ASSERT_TRUE(device->DrawPrimitive(type, VertexFormat::TLVertex2, vertices.data(),
                                          static_cast<int32_t>(vertices.size())));
    }

    void SetAlphaStage(int32_t stage, const ClearAlphaStage& alpha) {
        device->SetTextureStageState(stage, StageState::AlphaOp, alpha.op);
        device->SetTextureStageState(stage, StageState::AlphaArg1, alpha.arg1);
        device->SetTextureStageState(stage, StageState::AlphaArg2, alpha.arg2);
    }

    void DrawOpaque(Surface* texture, float x0, float y0, float x1, float y1, float z) {
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        device->SetRenderState(RenderState::ZWriteEnable, 1);
        gpu_test::UseTextureTimesDiffuse(*device);
        device->SetTexture(0, texture);
        device->SetTexture(1, nullptr);
        Draw(PrimitiveType::TriangleList, gpu_test::TwoTriangleQuad(x0, y0, x1, y1, z, z, 0xFFFFFFFF));
    }

    static std::vector<gpu_test::TlVertex> CaseVertices(const ClearCase& frame) {
        std::vector<gpu_test::TlVertex> quad =
            gpu_test::TwoTriangleQuad(kClearQuadLeft, kClearQuadTop, kClearQuadRight, kClearQuadBottom,
                                      kClearQuadDepth, kClearQuadDepth, 0);
        // The quad's vertices are a, b, c, b, d, c.
        const int32_t corners[6] = {0, 1, 2, 1, 3, 2};
        for (size_t i = 0; i < quad.size(); ++i) {
            quad[i].diffuse = (static_cast<uint32_t>(frame.cornerAlpha[corners[i]]) << 24) | 0x00FFE0C0u;
        }
        if (frame.type == PrimitiveType::TriangleList) return quad;
        const gpu_test::TlVertex a = quad[0], b = quad[1], c = quad[2], d = quad[4];
        return {a, b, b, d, d, c, c, a};
    }

    void DrawCase(const ClearCase& frame) {
        device->SetRenderState(RenderState::AlphaBlendEnable, frame.blend ? 1 : 0);
        device->SetRenderState(RenderState::SrcBlend, frame.sourceBlend);
        device->SetRenderState(RenderState::DestBlend, frame.destBlend);
        device->SetRenderState(RenderState::ZWriteEnable, frame.depthWrite ? 1 : 0);
        gpu_test::UseTextureTimesDiffuse(*device);
        SetAlphaStage(0, frame.first);
        device->SetTexture(0, spark.get());
        if (frame.second.op != TextureOp::Disable) {
            device->SetTextureStageState(1, StageState::ColorOp, TextureOp::Modulate);
            device->SetTextureStageState(1, StageState::ColorArg1, TextureArg::Texture);
            device->SetTextureStageState(1, StageState::ColorArg2, TextureArg::Current);
            SetAlphaStage(1, frame.second);
            device->SetTexture(1, glow.get());
        }
        device->SetRenderState(static_cast<RenderState>(60), 0x80FFFFFF);  // the texture factor
        Draw(frame.type, CaseVertices(frame));
        device->SetTexture(1, nullptr);
    }

    // Clears the frame and starts its scene with the depth test on and the ground drawn.
    void StartGroundFrame() {
        ASSERT_TRUE(device->Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000, 1.0f, 0));
        ASSERT_TRUE(device->BeginScene());
        device->SetRenderState(RenderState::ZEnable, 1);
        device->SetRenderState(RenderState::ZFunc, Compare::LessEqual);
        DrawOpaque(ground.get(), 0.0f, 0.0f, kClearScreen, kClearScreen, kClearGroundDepth);
    }

    void DrawFrame(const ClearCase& frame) {
        StartGroundFrame();
        DrawCase(frame);
        // Hidden wherever the quad wrote its depth.
        DrawOpaque(glow.get(), 0.0f, 20.0f, kClearScreen, 40.0f, kClearProbeDepth);
        ASSERT_TRUE(device->EndScene());
        ASSERT_TRUE(device->Present());
    }

    std::unique_ptr<RenderDevice> device;
    GlRenderDevice* gl = nullptr;
    std::unique_ptr<Surface> ground;
    std::unique_ptr<Surface> spark;
    std::unique_ptr<Surface> glow;
};

TEST_P(ClearPrimitivesTest, PictureIsThatOfEveryPrimitiveDrawn) {
    const ClearCase& frame = GetParam();
    // The buffer of a draw's indices is reused by the second frame with the cut.
    gpu_test::ExpectCutKeepsPicture(*gl, &GlRenderDevice::SetDropsClearPrimitives, [&] { DrawFrame(frame); },
                                    frame.draws, static_cast<size_t>(kClearScreen * kClearScreen));
}

constexpr ClearAlphaStage kTextureAlpha{TextureOp::SelectArg1, TextureArg::Texture, 0};
constexpr ClearAlphaStage kFactorAlpha{TextureOp::SelectArg1, TextureArg::TFactor, 0};
constexpr ClearAlphaStage kTextureTimesInverseDiffuse{TextureOp::Modulate, TextureArg::Texture,
                                                 TextureArg::Diffuse | TextureArg::Complement};
constexpr ClearAlphaStage kGlowTimesCurrent{TextureOp::Modulate, TextureArg::Texture, TextureArg::Current};
constexpr ClearAlphaStage kDiffuseAlpha{TextureOp::SelectArg2, TextureArg::Texture, TextureArg::Diffuse};

const ClearCase kClearCases[] = {
    // Left out: the blend keeps the target where the alpha is 0, no depth is written.
    {"AddedLeftOut", true, Blend::SrcAlpha, Blend::One, false, kTextureTimesDiffuse, kNoSecondStage,
     {0, 0, 0, 0}, PrimitiveType::TriangleList, 2},
    {"BlendedOverLeftOut", true, Blend::SrcAlpha, Blend::InvSrcAlpha, false, kTextureTimesDiffuse,
     kNoSecondStage, {0, 0, 0, 0}, PrimitiveType::TriangleList, 2},
    {"BothSourceAlphaLeftOut", true, Blend::BothSrcAlpha, Blend::Zero, false, kTextureTimesDiffuse,
     kNoSecondStage, {0, 0, 0, 0}, PrimitiveType::TriangleList, 2},
    {"DiffuseAlphaSelectedLeftOut", true, Blend::SrcAlpha, Blend::InvSrcAlpha, false, kDiffuseAlpha,
     kNoSecondStage, {0, 0, 0, 0}, PrimitiveType::TriangleList, 2},
    {"SecondStageTimesCurrentLeftOut", true, Blend::SrcAlpha, Blend::One, false, kTextureTimesDiffuse,
     kGlowTimesCurrent, {0, 0, 0, 0}, PrimitiveType::TriangleList, 2},
    {"ClearLinesLeftOut", true, Blend::SrcAlpha, Blend::One, false, kTextureTimesDiffuse, kNoSecondStage,
     {0, 0, 0, 0}, PrimitiveType::LineList, 2},
    // Partly: the triangle with a corner of alpha is drawn, the other one left out.
    {"OneCornerWithAlphaKeepsItsTriangle", true, Blend::SrcAlpha, Blend::InvSrcAlpha, false,
     kTextureTimesDiffuse, kNoSecondStage, {0, 0, 0, 0xC0}, PrimitiveType::TriangleList, 3},
    {"OneCornerWithAlphaKeepsItsLines", true, Blend::SrcAlpha, Blend::One, false, kTextureTimesDiffuse,
     kNoSecondStage, {0, 0x01, 0, 0}, PrimitiveType::LineList, 3},
    // Kept: the clear quad writes depth, darkens the target, or its alpha is not 0.
    {"DepthWrittenKept", true, Blend::SrcAlpha, Blend::InvSrcAlpha, true, kTextureTimesDiffuse, kNoSecondStage,
     {0, 0, 0, 0}, PrimitiveType::TriangleList, 3},
    {"TargetTimesZeroKept", true, Blend::SrcAlpha, Blend::Zero, false, kTextureTimesDiffuse, kNoSecondStage,
     {0, 0, 0, 0}, PrimitiveType::TriangleList, 3},
    {"NotBlendedKept", false, Blend::One, Blend::Zero, false, kTextureTimesDiffuse, kNoSecondStage,
     {0, 0, 0, 0}, PrimitiveType::TriangleList, 3},
    {"TextureAlphaKept", true, Blend::SrcAlpha, Blend::InvSrcAlpha, false, kTextureAlpha, kNoSecondStage,
     {0, 0, 0, 0}, PrimitiveType::TriangleList, 3},
    {"TextureFactorAlphaKept", true, Blend::SrcAlpha, Blend::One, false, kFactorAlpha, kNoSecondStage,
     {0, 0, 0, 0}, PrimitiveType::TriangleList, 3},
    {"InverseDiffuseAlphaKept", true, Blend::SrcAlpha, Blend::InvSrcAlpha, false, kTextureTimesInverseDiffuse,
     kNoSecondStage, {0, 0, 0, 0}, PrimitiveType::TriangleList, 3},
    {"SecondStageTextureAlphaKept", true, Blend::SrcAlpha, Blend::One, false, kTextureTimesDiffuse,
     kTextureAlpha, {0, 0, 0, 0}, PrimitiveType::TriangleList, 3},
};

INSTANTIATE_TEST_SUITE_P(Frames, ClearPrimitivesTest, ::testing::ValuesIn(kClearCases),
                         [](const ::testing::TestParamInfo<ClearCase>& param) { return param.param.name; });

// The same clear quad twice: under a blend that keeps the target it is left
// out, then under one that darkens it, it is drawn.
TEST_F(ClearPrimitivesTest, BlendChangedBetweenTwoClearDrawsKeepsTheSecond) {
    ClearCase kept = kClearCases[0];
    ClearCase darkened = kClearCases[0];
    darkened.destBlend = Blend::Zero;
    const auto drawBoth = [&] {
        StartGroundFrame();
        DrawCase(kept);
        DrawCase(darkened);
        ASSERT_TRUE(device->EndScene());
        ASSERT_TRUE(device->Present());
    };
    gl->SetDropsClearPrimitives(false);
    drawBoth();
    const std::vector<uint32_t> expected = gpu_test::ReadBackBufferPixels(*device);
    gl->SetDropsClearPrimitives(true);
    const uint64_t drawsBefore = gl->GetCallCounts().draws;
    drawBoth();
    EXPECT_EQ(gl->GetCallCounts().draws - drawsBefore, 2u);
    EXPECT_EQ(gpu_test::ReadBackBufferPixels(*device), expected);
    // The darkened quad shows black.
    EXPECT_EQ(expected[static_cast<size_t>(30 * kClearScreen + 30)], 0u);
}

}  // namespace
