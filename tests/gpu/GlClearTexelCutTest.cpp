#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "platform/PixelFormats.h"
#include "platform/native/GlRenderDevice.h"

// A quad over a textured ground whose texture is clear (alpha 0) but for one
// block: the device draws the quad only within a box round the pixels whose
// sample may reach a texel of the block, and the picture is the one of the
// quad drawn whole.

namespace {

using namespace platform;

constexpr int32_t kCutScreen = 96;
// The quad's corners; its texture coordinates run 0..1 over it.
constexpr float kQuadNear = 8.0f;
constexpr float kQuadFar = 88.0f;
// The pixels the quad's vertices may touch (two to spare either side), the
// box of the batch: 84 x 84.
constexpr uint64_t kBatchPixels = 84 * 84;

// Texels of a texture: clear outside [left, right) x [top, bottom).
struct TexelBlock {
    int32_t size;  // the texture is size x size
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct CutCase {
    const char* name;
    TexelBlock block;
    uint32_t sourceBlend;
    uint32_t destBlend;
    bool depthTest;
    bool depthWrite;
    uint32_t alphaOp;
    uint32_t alphaArg1;
    uint32_t address;
    uint32_t filter;
    // The texture coordinates at the quad's left and top edges (1 at the others).
    float firstUv;
    // Pixels of the batch's box that the quad's scissor leaves out a frame,
    // and the GL draws of a frame (the ground, and the quad unless it is
    // left out whole).
    uint64_t cutPixels;
    uint64_t draws;
};

class ClearTexelCutTest : public ::testing::TestWithParam<CutCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu_test::OpenOffscreenGlDevice(kCutScreen, kCutScreen, device, gl));
        gl->SetPutsBackFrameStarts(false);
        gl->SetHidesCoveredDraws(false);
        device->SetRenderState(RenderState::CullMode, Cull::None);
        ground = gpu_test::MakeFilledTexture(*device, 16, 16, [](int32_t x, int32_t y) {
            return 0xFF000000u | (static_cast<uint32_t>(x * 15) << 16) |
                   (static_cast<uint32_t>(y * 15) << 8) | 0x40u;
        });
        ASSERT_NE(ground, nullptr);
    }

    // The texture of `block`: varied colours and alphas inside it, so that
    // any texel of it the quad reads shows, and clear texels of varied
    // colours outside.
    void MakeQuadTexture(const TexelBlock& block) {
        quadTexture =
            gpu_test::MakeFilledTexture(*device, block.size, block.size, [block](int32_t x, int32_t y) {
                const uint32_t colour = (static_cast<uint32_t>(x * 3) << 16) |
                                        (static_cast<uint32_t>(255 - y * 3) << 8) |
                                        static_cast<uint32_t>((x + y) & 0xFF);
                const bool inside = x >= block.left && x < block.right && y >= block.top && y < block.bottom;
                return inside ? (static_cast<uint32_t>(0x80 + (x * 7 + y) % 0x80) << 24) | colour : colour;
            });
        ASSERT_NE(quadTexture, nullptr);
    }

    void DrawQuad(Surface* texture, float x0, float y0, float x1, float y1, uint32_t diffuse,
                  float firstUv = 0.0f) {
        std::vector<gpu_test::TlVertex> quad = gpu_test::TwoTriangleQuad(x0, y0, x1, y1, 0.5f, 0.5f, diffuse);
        for (gpu_test::TlVertex& vertex : quad) {
            if (vertex.u0 == 0.0f) vertex.u0 = firstUv;
            if (vertex.v0 == 0.0f) vertex.v0 = firstUv;
        }
        device->SetTexture(0, texture);
        ASSERT_TRUE(device->DrawPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2, quad.data(),
                                          static_cast<int32_t>(quad.size())));
    }

    void DrawFrame(const CutCase& frame) {
        ASSERT_TRUE(device->Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000, 1.0f, 0));
        ASSERT_TRUE(device->BeginScene());
        device->SetRenderState(RenderState::ZEnable, 0);
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        gpu_test::UseTextureTimesDiffuse(*device);
        device->SetTextureStageState(0, StageState::Address, TextureAddress::Clamp);
        device->SetTextureStageState(0, StageState::MinFilter, TextureFilter::Point);
        device->SetTextureStageState(0, StageState::MagFilter, TextureFilter::Point);
        DrawQuad(ground.get(), 0.0f, 0.0f, kCutScreen, kCutScreen, 0xFFFFFFFF);

        device->SetRenderState(RenderState::ZEnable, frame.depthTest ? 1 : 0);
        device->SetRenderState(RenderState::ZFunc, Compare::LessEqual);
        device->SetRenderState(RenderState::ZWriteEnable, frame.depthWrite ? 1 : 0);
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, frame.sourceBlend);
        device->SetRenderState(RenderState::DestBlend, frame.destBlend);
        device->SetTextureStageState(0, StageState::AlphaOp, frame.alphaOp);
        device->SetTextureStageState(0, StageState::AlphaArg1, frame.alphaArg1);
        device->SetTextureStageState(0, StageState::Address, frame.address);
        device->SetTextureStageState(0, StageState::MinFilter, frame.filter);
        device->SetTextureStageState(0, StageState::MagFilter, frame.filter);
        DrawQuad(quadTexture.get(), kQuadNear, kQuadNear, kQuadFar, kQuadFar, 0xFFF0E0D0, frame.firstUv);
        ASSERT_TRUE(device->EndScene());
        ASSERT_TRUE(device->Present());
    }

    std::unique_ptr<RenderDevice> device;
    GlRenderDevice* gl = nullptr;
    std::unique_ptr<Surface> ground;
    std::unique_ptr<Surface> quadTexture;
};

TEST_P(ClearTexelCutTest, PictureIsThatOfTheWholeQuad) {
    const CutCase& frame = GetParam();
    MakeQuadTexture(frame.block);
    const uint64_t cutBefore = gl->GetCallCounts().clearPixelsCut;
    // One frame without the cut, two with it.
    gpu_test::ExpectCutKeepsPicture(
        *gl, &GlRenderDevice::SetCutsClearTexels, [&] { DrawFrame(frame); }, frame.draws,
        static_cast<size_t>(kCutScreen * kCutScreen));
    EXPECT_EQ(gl->GetCallCounts().clearPixelsCut - cutBefore, 2 * frame.cutPixels);
}

// A quad left out whole shows only the ground; a quad drawn shows its block
// (the cut boxes are checked against pictures that show it).
TEST_F(ClearTexelCutTest, BlockShowsOverTheGround) {
    const CutCase frame{"",
                        {80, 30, 20, 40, 30},
                        Blend::SrcAlpha,
                        Blend::InvSrcAlpha,
                        false,
                        false,
                        TextureOp::Modulate,
                        TextureArg::Texture,
                        TextureAddress::Clamp,
                        TextureFilter::Linear,
                        0.0f,
                        0,
                        2};
    MakeQuadTexture(frame.block);
    gl->SetCutsClearTexels(false);
    DrawFrame(frame);
    const std::vector<uint32_t> withQuad = gpu_test::ReadBackBufferPixels(*device);
    quadTexture.reset();
    MakeQuadTexture({80, 0, 0, 0, 0});
    DrawFrame(frame);
    const std::vector<uint32_t> groundOnly = gpu_test::ReadBackBufferPixels(*device);
    // Texel (35, 25) shows at pixel (43, 33); texel (5, 5) is clear.
    EXPECT_NE(withQuad[33 * kCutScreen + 43], groundOnly[33 * kCutScreen + 43]);
    EXPECT_EQ(withQuad[13 * kCutScreen + 13], groundOnly[13 * kCutScreen + 13]);
}

// The block at texels [30, 40) x [20, 30) of an 80 x 80 texture drawn one to
// one from (8, 8): pixel x samples texel x - 8 (and a 256th). Rows 27..38
// have a sample within a texel of the block; the columns of the box run a
// pixel further either way, 36..49: 14 x 12 pixels are kept.
constexpr TexelBlock kBlock{80, 30, 20, 40, 30};
constexpr uint64_t kBlockCut = kBatchPixels - 14 * 12;
// The block at the left edge, [0, 10) x [20, 30), with the texture
// coordinates running from -0.25: pixel x samples texel 1.25 x - 30, and the
// samples left of the edge read its texels too, so the box reaches the
// batch's left end: columns 6..33, rows 40..48.
constexpr TexelBlock kEdgeBlock{80, 0, 20, 10, 30};
constexpr float kBeforeTheEdge = -0.25f;
constexpr uint64_t kEdgeBlockCut = kBatchPixels - 28 * 9;
// A 40 x 40 texture over the 80 pixels, the block at [15, 20) x [10, 15):
// pixel x samples texel (x - 8) / 2; rows 26..39 and columns 35..50 are kept.
constexpr TexelBlock kMagnifiedBlock{40, 15, 10, 20, 15};
constexpr uint64_t kMagnifiedBlockCut = kBatchPixels - 16 * 14;
constexpr TexelBlock kNoBlock{80, 0, 0, 0, 0};

constexpr uint32_t kModulate = TextureOp::Modulate;
constexpr uint32_t kTexture = TextureArg::Texture;
constexpr uint32_t kClamp = TextureAddress::Clamp;
constexpr uint32_t kLinear = TextureFilter::Linear;

const CutCase kCutCases[] = {
    // Cut: the blend keeps the target at alpha 0, no depth is written.
    {"BlendedOverCut", kBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, false, false, kModulate, kTexture, kClamp,
     kLinear, 0.0f, kBlockCut, 2},
    {"AddedCut", kBlock, Blend::SrcAlpha, Blend::One, false, false, kModulate, kTexture, kClamp, kLinear,
     0.0f, kBlockCut, 2},
    {"BothSourceAlphaCut", kBlock, Blend::BothSrcAlpha, Blend::Zero, false, false, kModulate, kTexture,
     kClamp, kLinear, 0.0f, kBlockCut, 2},
    {"TextureAlphaSelectedCut", kBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, false, false,
     TextureOp::SelectArg1, kTexture, kClamp, kLinear, 0.0f, kBlockCut, 2},
    {"DepthTestedWithoutWritingCut", kBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, true, false, kModulate,
     kTexture, kClamp, kLinear, 0.0f, kBlockCut, 2},
    {"PointSampledCut", kBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, false, false, kModulate, kTexture,
     kClamp, TextureFilter::Point, 0.0f, kBlockCut, 2},
    {"BlockAtTheEdgeCut", kEdgeBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, false, false, kModulate, kTexture,
     kClamp, kLinear, kBeforeTheEdge, kEdgeBlockCut, 2},
    {"MagnifiedCut", kMagnifiedBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, false, false, kModulate, kTexture,
     kClamp, kLinear, 0.0f, kMagnifiedBlockCut, 2},
    // A texture clear throughout: the quad is left out.
    {"ClearTextureLeftOut", kNoBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, false, false, kModulate, kTexture,
     kClamp, kLinear, 0.0f, kBatchPixels, 1},
    // Kept whole: wrapped texels, a blend that darkens the target, depth
    // written, or an alpha that is not the texel's.
    {"WrappedKept", kBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, false, false, kModulate, kTexture,
     TextureAddress::Wrap, kLinear, 0.0f, 0, 2},
    {"TargetTimesZeroKept", kBlock, Blend::SrcAlpha, Blend::Zero, false, false, kModulate, kTexture, kClamp,
     kLinear, 0.0f, 0, 2},
    {"DepthWrittenKept", kBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, true, true, kModulate, kTexture, kClamp,
     kLinear, 0.0f, 0, 2},
    {"InverseTextureAlphaKept", kBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, false, false, kModulate,
     kTexture | TextureArg::Complement, kClamp, kLinear, 0.0f, 0, 2},
    {"DiffuseAlphaKept", kBlock, Blend::SrcAlpha, Blend::InvSrcAlpha, false, false, TextureOp::SelectArg1,
     TextureArg::Diffuse, kClamp, kLinear, 0.0f, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Frames, ClearTexelCutTest, ::testing::ValuesIn(kCutCases),
                         [](const ::testing::TestParamInfo<CutCase>& param) { return param.param.name; });

}  // namespace
