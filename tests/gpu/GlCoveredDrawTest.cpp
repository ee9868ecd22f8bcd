#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "platform/PixelFormats.h"
#include "platform/native/GlRenderDevice.h"

// A frame of depth-tested world quads with a window drawn over part of it
// gives the same pixels whether or not the device hides the world draws
// under the window's opaque pixels behind a near depth.

namespace {

using namespace platform;

constexpr int32_t kScreen = 256;
constexpr int32_t kWindowWidth = 160;
constexpr int32_t kWindowHeight = 128;
constexpr float kWindowLeft = 48.0f;
constexpr float kWindowTop = 40.0f;

using CoveredVertex = gpu_test::TlVertex;

std::vector<CoveredVertex> CoveredQuad(float x0, float y0, float x1, float y1, float z, uint32_t diffuse) {
    return gpu_test::TwoTriangleQuad(x0, y0, x1, y1, z, z, diffuse);
}

// How the window's texels are see-through.
enum class WindowEdge {
    Opaque,      // every texel of alpha 255
    SeeThrough,  // a clear rim two texels wide, then a half-clear one, and clear corners
};

struct CoveredCase {
    const char* name;
    WindowEdge edge;
    uint32_t windowAlpha;     // of the window's vertices
    bool additive;            // the window is added to what is below (ONE, ONE)
    float scale;              // of the window's texels on the screen, bilinear when not 1
    bool depthTestedOverlay;  // a depth-tested quad is drawn over the window after it
    bool hides;               // the device is expected to hide world draws under the window
    const PixelFormat* format = &kFormatArgb8888;  // of the window's texture
};

class CoveredDrawTest : public ::testing::TestWithParam<CoveredCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu_test::OpenOffscreenGlDevice(kScreen, kScreen, device, gl));
        device->SetRenderState(RenderState::CullMode, Cull::None);
        gpu_test::UseTextureTimesDiffuse(*device);
        ground = MakeTexture(8, 8, [](int32_t x, int32_t y) {
            return 0xFF000000u | (static_cast<uint32_t>(x * 30) << 16) | (static_cast<uint32_t>(y * 30) << 8) | 0x40u;
        });
        // A figure: a solid disc on a clear background.
        figure = MakeTexture(16, 16, [](int32_t x, int32_t y) {
            const int32_t dx = x - 8;
            const int32_t dy = y - 8;
            return dx * dx + dy * dy < 40 ? 0xFFE0C020u : 0x00000000u;
        });
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(figure, nullptr);
    }

    // A texture of `format` whose texels are ARGB values `texel(x, y)`.
    template <typename Texel>
    std::unique_ptr<Surface> MakeTexture(int32_t width, int32_t height, Texel texel,
                                         const PixelFormat& format = kFormatArgb8888) {
        return gpu_test::MakeFilledTexture(*device, width, height, texel, format);
    }

    static uint32_t WindowTexel(WindowEdge edge, int32_t x, int32_t y) {
        const uint32_t colour = 0x00204060u + (static_cast<uint32_t>(x) << 16) + static_cast<uint32_t>(y);
        if (edge == WindowEdge::Opaque) return 0xFF000000u | colour;
        const int32_t fromEdge = std::min({x, y, kWindowWidth - 1 - x, kWindowHeight - 1 - y});
        const bool corner = std::min(x, kWindowWidth - 1 - x) < 8 && std::min(y, kWindowHeight - 1 - y) < 8;
        if (fromEdge < 2 || corner) return colour;
        if (fromEdge < 4) return 0x80000000u | colour;
        return 0xFF000000u | colour;
    }

    void Draw(const std::vector<CoveredVertex>& vertices) {
        ASSERT_TRUE(device->DrawPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2, vertices.data(),
                                          static_cast<int32_t>(vertices.size())));
    }

    // Ground tiles at two depths, figures between them, the window, and
    // the overlay when asked.
    void DrawFrame(const CoveredCase& frame, Surface& window) {
        ASSERT_TRUE(gpu_test::BeginGroundScene(*device, *ground));
        for (int32_t tile = 0; tile < 16; ++tile) {
            const float x = static_cast<float>(tile % 4) * 64.0f;
            const float y = static_cast<float>(tile / 4) * 64.0f;
            Draw(CoveredQuad(x, y, x + 64.0f, y + 64.0f, tile % 3 == 0 ? 0.3f : 0.7f, 0xFFFFFFFF - tile * 0x000A0A00u));
        }
        gpu_test::UseSpriteBlending(*device);
        device->SetTexture(0, figure.get());
        for (int32_t at = 0; at < 36; ++at) {
            const float x = static_cast<float>(at % 6) * 41.0f + 3.0f;
            const float y = static_cast<float>(at / 6) * 41.0f + 5.0f;
            Draw(CoveredQuad(x, y, x + 40.0f, y + 40.0f, 0.5f, 0xFFFFFFFF));
        }
        device->SetRenderState(RenderState::AlphaTestEnable, 0);
        device->SetRenderState(RenderState::ZEnable, 0);
        if (frame.additive) {
            device->SetRenderState(RenderState::SrcBlend, Blend::One);
            device->SetRenderState(RenderState::DestBlend, Blend::One);
        }
        const bool bilinear = frame.scale != 1.0f;
        device->SetTextureStageState(0, StageState::MagFilter, bilinear ? TextureFilter::Linear : TextureFilter::Point);
        device->SetTexture(0, &window);
        Draw(CoveredQuad(kWindowLeft, kWindowTop, kWindowLeft + kWindowWidth * frame.scale,
                  kWindowTop + kWindowHeight * frame.scale, 0.0f, (frame.windowAlpha << 24) | 0xFFFFFFu));
        if (frame.depthTestedOverlay) {
            device->SetRenderState(RenderState::ZEnable, 1);
            device->SetRenderState(RenderState::AlphaBlendEnable, 0);
            device->SetTexture(0, ground.get());
            Draw(CoveredQuad(80.0f, 60.0f, 180.0f, 150.0f, 0.5f, 0xFF80FF80));
        }
        ASSERT_TRUE(device->EndScene());
        ASSERT_TRUE(device->Present());
    }

    std::vector<uint32_t> ReadBackBuffer() { return gpu_test::ReadBackBufferPixels(*device); }

    std::unique_ptr<RenderDevice> device;
    GlRenderDevice* gl = nullptr;
    std::unique_ptr<Surface> ground;
    std::unique_ptr<Surface> figure;
};

TEST_P(CoveredDrawTest, PictureIsThatOfEveryDrawShaded) {
    const CoveredCase& frame = GetParam();
    auto window = MakeTexture(kWindowWidth, kWindowHeight,
                              [&frame](int32_t x, int32_t y) { return WindowTexel(frame.edge, x, y); },
                              *frame.format);
    ASSERT_NE(window, nullptr);

    gl->SetHidesCoveredDraws(false);
    DrawFrame(frame, *window);
    const std::vector<uint32_t> expected = ReadBackBuffer();

    gl->SetHidesCoveredDraws(true);
    // Two frames: the second starts from the depth that the first left.
    for (int32_t run = 0; run < 2; ++run) {
        const uint64_t coveredBefore = gl->GetCallCounts().coveredBoxes;
        DrawFrame(frame, *window);
        EXPECT_EQ(gpu_test::FirstPixelDifference(ReadBackBuffer(), expected, kScreen), "") << "frame " << run;
        EXPECT_EQ(gl->GetCallCounts().coveredBoxes > coveredBefore, frame.hides) << "frame " << run;
    }
}

const CoveredCase kCoveredCases[] = {
    {"OpaqueWindow", WindowEdge::Opaque, 255, false, 1.0f, false, true},
    {"SeeThroughEdge", WindowEdge::SeeThrough, 255, false, 1.0f, false, true},
    {"SeeThroughEdgeScaledBilinear", WindowEdge::SeeThrough, 255, false, 1.25f, false, true},
    {"TranslucentVertices", WindowEdge::Opaque, 254, false, 1.0f, false, false},
    {"AddedToTheTarget", WindowEdge::Opaque, 255, true, 1.0f, false, false},
    {"DepthTestedDrawOverTheWindow", WindowEdge::Opaque, 255, false, 1.0f, true, false},
    {"SixteenBitSeeThroughEdge", WindowEdge::SeeThrough, 255, false, 1.0f, false, true, &kFormatArgb4444},
};

INSTANTIATE_TEST_SUITE_P(Frames, CoveredDrawTest, ::testing::ValuesIn(kCoveredCases),
                         [](const ::testing::TestParamInfo<CoveredCase>& param) { return param.param.name; });

}  // namespace
