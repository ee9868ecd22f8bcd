/*
 * Draws one frame on an offscreen 256 x 256 OpenGL device and checks that leaving out covered
 * draws keeps its picture. SetUp opens the device and fills three textures. DrawFrame then lays
 * down the ground, a batch of nine figures and a batch of nine tiles, in that order, since the
 * tiles cover by being drawn last. The test hands DrawFrame and the device's hiding switch to a
 * shared helper, which does the comparing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "platform/native/GlRenderDevice.h"

// A window drawn as a grid of nine opaque tiles over alpha-tested figures,
// one figure wholly under each tile: every tile hides the figure under it,
// so that only the ground and the window are drawn, in the picture of every
// draw shaded.

namespace {

using namespace platform;

constexpr int32_t kTiledScreen = 256;
constexpr int32_t kTilesASide = 3;
// Three tiles from 8 reach 8 + 3 * 80 = 248, so an 8 pixel rim of ground stays visible around the
// window.
constexpr float kTileSize = 80.0f;
constexpr float kGridLeft = 8.0f;
// Tile 0 spans 8 to 88 and its figure 38 to 58, which leaves 30 covered pixels on every side of
// the figure.
constexpr float kFigureInset = 30.0f;
constexpr float kFigureSize = 20.0f;

using TileVertex = gpu_test::TlVertex;

void AddQuad(std::vector<TileVertex>& out, float x0, float y0, float x1, float y1, float z) {
    const std::vector<TileVertex> quad = gpu_test::TwoTriangleQuad(x0, y0, x1, y1, z, z, 0xFFFFFFFF);
    out.insert(out.end(), quad.begin(), quad.end());
}

// The top-left corner of tile `index` of the grid.
float TileX(int32_t index) { return kGridLeft + static_cast<float>(index % kTilesASide) * kTileSize; }
// The grid is square, so kGridLeft is the top margin too. Index 5 is column 2, row 1: its corner
// is at (168, 88).
float TileY(int32_t index) { return kGridLeft + static_cast<float>(index / kTilesASide) * kTileSize; }

class TiledWindowCoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceOpenResult result = gpu_test::OpenOffscreenGlDevice(kTiledScreen, kTiledScreen);
        ASSERT_EQ(result.error, DeviceOpenError::None) << result.message;
        device = std::move(result.device);
        gl = dynamic_cast<GlRenderDevice*>(device.get());
        ASSERT_NE(gl, nullptr);
        gl->SetPutsBackFrameStarts(false);
        device->SetRenderState(RenderState::CullMode, Cull::None);
        gpu_test::UseTextureTimesDiffuse(*device);
        ground = gpu_test::MakeFilledTexture(*device, 8, 8, [](int32_t x, int32_t y) {
            return 0xFF000000u | (static_cast<uint32_t>(x * 30) << 16) | (static_cast<uint32_t>(y * 30) << 8);
        });
        // Clear, half-clear and opaque stripes.
        figure = gpu_test::MakeFilledTexture(*device, 16, 16, [](int32_t x, int32_t y) {
            const int32_t stripe = (x + y) % 3;
            const uint32_t alpha = stripe == 0 ? 0u : stripe == 1 ? 0x80u : 0xFFu;
            return (alpha << 24) | 0x00C0A020u;
        });
        // One texel per screen pixel of a tile. The sums stay within their bytes (red up to 0x6F,
        // blue up to 0xAF), so nothing carries into alpha and every texel is opaque.
        tile = gpu_test::MakeFilledTexture(*device, 80, 80, [](int32_t x, int32_t y) {
            return 0xFF204060u + (static_cast<uint32_t>(x) << 16) + static_cast<uint32_t>(y);
        });
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(tile, nullptr);
    }

    void Draw(const std::vector<TileVertex>& vertices) {
        ASSERT_TRUE(device->DrawPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2,
                                          vertices.data(), static_cast<int32_t>(vertices.size())));
    }

    void DrawFrame() {
        ASSERT_TRUE(gpu_test::BeginGroundScene(*device, *ground));
        std::vector<TileVertex> quads;
        AddQuad(quads, 0.0f, 0.0f, kTiledScreen, kTiledScreen, 0.7f);
        Draw(quads);

        gpu_test::UseSpriteBlending(*device);
        device->SetTextureStageState(0, StageState::MagFilter, TextureFilter::Linear);
        device->SetTexture(0, figure.get());
        quads.clear();
        // All nine figures go into one draw spanning 38 to 218, more than any single 80 pixel tile
        // covers.
        for (int32_t index = 0; index < kTilesASide * kTilesASide; ++index) {
            const float x = TileX(index) + kFigureInset;
            const float y = TileY(index) + kFigureInset;
            AddQuad(quads, x, y, x + kFigureSize, y + kFigureSize, 0.5f);
        }
        Draw(quads);
        device->SetRenderState(RenderState::AlphaTestEnable, 0);

        // With depth testing and blending off, the tiles replace whatever lies beneath them by
        // draw order alone.
        device->SetRenderState(RenderState::ZEnable, 0);
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        device->SetTextureStageState(0, StageState::MagFilter, TextureFilter::Point);
        device->SetTexture(0, tile.get());
        quads.clear();
        for (int32_t index = 0; index < kTilesASide * kTilesASide; ++index) {
            AddQuad(quads, TileX(index), TileY(index), TileX(index) + kTileSize, TileY(index) + kTileSize,
                    0.0f);
        }
        Draw(quads);
        ASSERT_TRUE(device->EndScene());
        ASSERT_TRUE(device->Present());
    }

    // Members are destroyed in reverse order, so the surfaces go before the device that made them;
    // gl is only a borrowed view of that device.
    std::unique_ptr<RenderDevice> device;
    GlRenderDevice* gl = nullptr;
    std::unique_ptr<Surface> ground;
    std::unique_ptr<Surface> figure;
    std::unique_ptr<Surface> tile;
};

TEST_F(TiledWindowCoverTest, EveryTileHidesTheFigureUnderIt) {
    // The ground and the window: no triangle of the figures is left.
    gpu_test::ExpectCutKeepsPicture(
        *gl, &GlRenderDevice::SetHidesCoveredDraws, [&] { DrawFrame(); }, 2,
        static_cast<size_t>(kTiledScreen * kTiledScreen));
}

}  // namespace
