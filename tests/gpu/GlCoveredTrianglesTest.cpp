#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "platform/PixelFormats.h"
#include "platform/native/GlRenderDevice.h"

// Alpha-tested figures on a depth-tested ground, with an opaque window drawn
// over part of them: the device leaves out the figures' triangles that lie
// wholly under the window, and the picture is the one of every draw shaded.

namespace {

using namespace platform;

constexpr int32_t kTrianglesScreen = 128;
constexpr float kCoverLeft = 24.0f;
constexpr float kCoverTop = 24.0f;
constexpr float kCoverSize = 80.0f;

using TriangleVertex = gpu_test::TlVertex;

void AddTriangleQuad(std::vector<TriangleVertex>& out, float x0, float y0, float x1, float y1, float z) {
    const std::vector<TriangleVertex> quad = gpu_test::TwoTriangleQuad(x0, y0, x1, y1, z, z, 0xFFFFFFFF);
    out.insert(out.end(), quad.begin(), quad.end());
}

struct FigureQuad {
    float left, top;  // 20 pixels a side
};

struct TrianglesCase {
    const char* name;
    std::vector<FigureQuad> figures;
    uint32_t figureDepthFunc;
    bool figuresAfterWindow;  // drawn after the window, without the depth test
    // GL draws of the frame with covered draws hidden: the ground, the
    // figures unless every triangle of theirs is left out, the window.
    uint64_t draws;
};

class CoveredTrianglesTest : public ::testing::TestWithParam<TrianglesCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu_test::OpenOffscreenGlDevice(kTrianglesScreen, kTrianglesScreen, device, gl));
        gl->SetPutsBackFrameStarts(false);
        device->SetRenderState(RenderState::CullMode, Cull::None);
        gpu_test::UseTextureTimesDiffuse(*device);
        ground = gpu_test::MakeFilledTexture(*device, 8, 8, [](int32_t x, int32_t y) {
            return 0xFF000000u | (static_cast<uint32_t>(x * 30) << 16) | (static_cast<uint32_t>(y * 30) << 8);
        });
        // Mostly opaque up to its edges, with clear texels that the alpha
        // test drops and half-clear ones between.
        figure = gpu_test::MakeFilledTexture(*device, 16, 16, [](int32_t x, int32_t y) {
            const int32_t stripe = (x + y) % 5;
            const uint32_t alpha = stripe == 0 ? 0u : stripe == 1 ? 0x80u : 0xFFu;
            return (alpha << 24) | 0x00E0C020u | static_cast<uint32_t>(x * 8);
        });
        window = gpu_test::MakeFilledTexture(*device, 80, 80, [](int32_t x, int32_t y) {
            return 0xFF204060u + (static_cast<uint32_t>(x) << 16) + static_cast<uint32_t>(y);
        });
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(window, nullptr);
    }

    void Draw(const std::vector<TriangleVertex>& vertices) {
        ASSERT_TRUE(device->DrawPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2, vertices.data(),
                                          static_cast<int32_t>(vertices.size())));
    }

    void DrawFigures(const TrianglesCase& frame) {
        device->SetRenderState(RenderState::ZEnable, frame.figuresAfterWindow ? 0 : 1);
        device->SetRenderState(RenderState::ZFunc, frame.figureDepthFunc);
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
        device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
        device->SetRenderState(RenderState::AlphaTestEnable, 1);
        device->SetRenderState(RenderState::AlphaFunc, Compare::GreaterEqual);
        device->SetRenderState(RenderState::AlphaRef, 207);
        device->SetTextureStageState(0, StageState::MagFilter, TextureFilter::Linear);
        device->SetTexture(0, figure.get());
        std::vector<TriangleVertex> quads;
        for (const FigureQuad& quad : frame.figures) {
            AddTriangleQuad(quads, quad.left, quad.top, quad.left + 20.0f, quad.top + 20.0f, 0.5f);
        }
        Draw(quads);
        device->SetRenderState(RenderState::AlphaTestEnable, 0);
    }

    void DrawWindow() {
        device->SetRenderState(RenderState::ZEnable, 0);
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        device->SetTextureStageState(0, StageState::MagFilter, TextureFilter::Point);
        device->SetTexture(0, window.get());
        std::vector<TriangleVertex> quad;
        AddTriangleQuad(quad, kCoverLeft, kCoverTop, kCoverLeft + kCoverSize, kCoverTop + kCoverSize, 0.0f);
        Draw(quad);
    }

    void DrawFrame(const TrianglesCase& frame) {
        ASSERT_TRUE(gpu_test::BeginGroundScene(*device, *ground));
        std::vector<TriangleVertex> tile;
        AddTriangleQuad(tile, 0.0f, 0.0f, kTrianglesScreen, kTrianglesScreen, 0.7f);
        Draw(tile);
        if (!frame.figuresAfterWindow) DrawFigures(frame);
        DrawWindow();
        if (frame.figuresAfterWindow) DrawFigures(frame);
        ASSERT_TRUE(device->EndScene());
        ASSERT_TRUE(device->Present());
    }

    std::unique_ptr<RenderDevice> device;
    GlRenderDevice* gl = nullptr;
    std::unique_ptr<Surface> ground;
    std::unique_ptr<Surface> figure;
    std::unique_ptr<Surface> window;
};

TEST_P(CoveredTrianglesTest, PictureIsThatOfEveryTriangleShaded) {
    const TrianglesCase& frame = GetParam();
    // The buffer of the triangles kept is reused by the second frame with the cut.
    gpu_test::ExpectCutKeepsPicture(*gl, &GlRenderDevice::SetHidesCoveredDraws, [&] { DrawFrame(frame); },
                                    frame.draws, static_cast<size_t>(kTrianglesScreen * kTrianglesScreen));
}

// The window spans 24..104 on both axes.
const TrianglesCase kTrianglesCases[] = {
    {"AllUnderTheWindowLeftOut", {{40, 40}, {60, 62}, {70, 34}}, Compare::LessEqual, false, 2},
    {"OnePixelPastTheEdgeKept", {{23, 50}}, Compare::LessEqual, false, 3},
    {"SomeUnderTheWindowSomeNot", {{40, 40}, {95, 90}, {60, 62}, {2, 2}}, Compare::LessEqual, false, 3},
    {"DepthTestPassingFartherDepthKept", {{40, 40}, {60, 62}}, Compare::Greater, false, 3},
    {"DrawnAfterTheWindowKept", {{40, 40}, {60, 62}}, Compare::LessEqual, true, 3},
};

INSTANTIATE_TEST_SUITE_P(Frames, CoveredTrianglesTest, ::testing::ValuesIn(kTrianglesCases),
                         [](const ::testing::TestParamInfo<TrianglesCase>& param) { return param.param.name; });

}  // namespace
