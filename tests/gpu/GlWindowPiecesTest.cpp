#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "platform/PixelFormats.h"
#include "platform/native/GlRenderDevice.h"

// A window drawn as four pieces side by side (each its own texture, so each
// its own batch) over depth-tested world quads and a figure across the
// window's seams: the picture is the same whether or not the device hides
// the world under the window, and the pieces hide as one box only where
// every pixel along their seams is set opaque.

namespace window_pieces {

using namespace platform;

constexpr int32_t kScreen = 256;
constexpr float kLeft = 48.0f;
constexpr float kTop = 40.0f;
constexpr float kSplitX = 144.0f;  // where the left pieces meet the right ones
constexpr float kSplitY = 104.0f;  // where the upper pieces meet the lower ones
constexpr float kBottom = 168.0f;

enum class Layout {
    Tiled,         // the four pieces meet along whole common edges
    RightApart,    // the right pieces start a pixel past the left ones' edge
    SplitsDiffer,  // the lower pieces meet at another x than the upper ones
};

struct PiecesCase {
    const char* name;
    Layout layout;
    uint32_t address;      // of the pieces' textures
    bool clearSeamColumn;  // the right pieces' first texel column is half clear
    int32_t boxes;         // cover boxes a frame, worked out from the pieces' texels and edges
    bool figureHidden;     // the figure across the seams is left out
};

class WindowPiecesTest : public ::testing::TestWithParam<PiecesCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu_test::OpenOffscreenGlDevice(kScreen, kScreen, device, gl));
        device->SetRenderState(RenderState::CullMode, Cull::None);
        gpu_test::UseTextureTimesDiffuse(*device);
        ground = gpu_test::MakeFilledTexture(*device, 8, 8, [](int32_t x, int32_t y) {
            return 0xFF000000u | (static_cast<uint32_t>(x * 30) << 16) |
                   (static_cast<uint32_t>(y * 30) << 8) | 0x40u;
        });
        figure = gpu_test::MakeFilledTexture(*device, 16, 16, [](int32_t x, int32_t y) {
            return (x + y) % 3 == 0 ? 0x00000000u : 0xFFE0C020u;
        });
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(figure, nullptr);
    }

    // The four pieces, left to right then top to bottom.
    struct Piece {
        float left, top, right, bottom;
    };

    static std::vector<Piece> Pieces(Layout layout) {
        constexpr float kRightWidth = 64.0f;
        const float upperSplit = kSplitX;
        const float lowerSplit = layout == Layout::SplitsDiffer ? kSplitX - 16.0f : kSplitX;
        const float gap = layout == Layout::RightApart ? 1.0f : 0.0f;
        return {{kLeft, kTop, upperSplit, kSplitY},
                {upperSplit + gap, kTop, upperSplit + gap + kRightWidth, kSplitY},
                {kLeft, kSplitY, lowerSplit, kBottom},
                {lowerSplit + gap, kSplitY, upperSplit + gap + kRightWidth, kBottom}};
    }

    void MakePieces(const PiecesCase& frame) {
        pieces.clear();
        int32_t at = 0;
        for (const Piece& piece : Pieces(frame.layout)) {
            const bool right = at % 2 == 1;
            const bool clearColumn = right && frame.clearSeamColumn;
            const auto width = static_cast<int32_t>(piece.right - piece.left);
            const auto height = static_cast<int32_t>(piece.bottom - piece.top);
            pieces.push_back(gpu_test::MakeFilledTexture(*device, width, height, [=](int32_t x, int32_t y) {
                const uint32_t colour =
                    0x00306090u + (static_cast<uint32_t>(x) << 16) + static_cast<uint32_t>(y + at);
                return (clearColumn && x == 0 ? 0x80000000u : 0xFF000000u) | colour;
            }));
            ASSERT_NE(pieces.back(), nullptr);
            ++at;
        }
    }

    void Draw(const std::vector<gpu_test::TlVertex>& vertices) {
        ASSERT_TRUE(device->DrawPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2,
                                          vertices.data(), static_cast<int32_t>(vertices.size())));
    }

    void DrawFrame(const PiecesCase& frame, bool withFigure) {
        ASSERT_TRUE(gpu_test::BeginGroundScene(*device, *ground));
        for (int32_t tile = 0; tile < 16; ++tile) {
            const float x = static_cast<float>(tile % 4) * 64.0f;
            const float y = static_cast<float>(tile / 4) * 64.0f;
            Draw(gpu_test::TwoTriangleQuad(x, y, x + 64.0f, y + 64.0f, 0.7f, 0.7f, 0xFFFFFFFF));
        }
        if (withFigure) {
            gpu_test::UseSpriteBlending(*device);
            device->SetTexture(0, figure.get());
            // Across both seams, inside the window.
            Draw(gpu_test::TwoTriangleQuad(kSplitX - 10.0f, kSplitY - 9.0f, kSplitX + 11.0f, kSplitY + 12.0f,
                                           0.5f, 0.5f, 0xFFFFFFFF));
            device->SetRenderState(RenderState::AlphaTestEnable, 0);
        }
        device->SetRenderState(RenderState::ZEnable, 0);
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
        device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
        device->SetTextureStageState(0, StageState::MagFilter, TextureFilter::Linear);
        device->SetTextureStageState(0, StageState::AddressU, frame.address);
        device->SetTextureStageState(0, StageState::AddressV, frame.address);
        const std::vector<Piece> layout = Pieces(frame.layout);
        for (size_t at = 0; at < layout.size(); ++at) {
            const Piece& piece = layout[at];
            device->SetTexture(0, pieces[at].get());
            Draw(gpu_test::TwoTriangleQuad(piece.left, piece.top, piece.right, piece.bottom, 0.0f, 0.0f,
                                           0xFFFFFFFF));
        }
        device->SetTextureStageState(0, StageState::AddressU, TextureAddress::Wrap);
        device->SetTextureStageState(0, StageState::AddressV, TextureAddress::Wrap);
        ASSERT_TRUE(device->EndScene());
        ASSERT_TRUE(device->Present());
    }

    std::unique_ptr<RenderDevice> device;
    GlRenderDevice* gl = nullptr;
    std::unique_ptr<Surface> ground;
    std::unique_ptr<Surface> figure;
    std::vector<std::unique_ptr<Surface>> pieces;
};

TEST_P(WindowPiecesTest, PictureIsThatOfEveryDrawShaded) {
    const PiecesCase& frame = GetParam();
    MakePieces(frame);

    gl->SetHidesCoveredDraws(false);
    DrawFrame(frame, true);
    const std::vector<uint32_t> expected = gpu_test::ReadBackBufferPixels(*device);

    gl->SetHidesCoveredDraws(true);
    for (int32_t run = 0; run < 2; ++run) {
        const GlCallCounts before = gl->GetCallCounts();
        DrawFrame(frame, true);
        const GlCallCounts after = gl->GetCallCounts();
        EXPECT_EQ(gpu_test::FirstPixelDifference(gpu_test::ReadBackBufferPixels(*device), expected, kScreen),
                  "")
            << "frame " << run;
        EXPECT_EQ(after.coveredBoxes - before.coveredBoxes, static_cast<uint64_t>(frame.boxes))
            << "frame " << run;
    }
}

TEST_P(WindowPiecesTest, FigureAcrossTheSeamsIsSentOnlyWhenSeen) {
    const PiecesCase& frame = GetParam();
    MakePieces(frame);
    // Draws of the second of two frames alike.
    const auto drawsOfFrame = [&](bool hides) {
        gl->SetHidesCoveredDraws(hides);
        DrawFrame(frame, true);
        const uint64_t before = gl->GetCallCounts().draws;
        DrawFrame(frame, true);
        return gl->GetCallCounts().draws - before;
    };
    const uint64_t everyDraw = drawsOfFrame(false);
    const uint64_t hiding = drawsOfFrame(true);
    EXPECT_EQ(hiding, frame.figureHidden ? everyDraw - 1 : everyDraw);
}

// Boxes: pixels x from floor(left) + 1 to floor(right), likewise for y, of
// the pieces or of the rectangle they tile; a pixel that a piece may draw
// counts when its bilinear footprint, with half a texel to spare, reads
// opaque texels only (edge texels past the edges when clamped).
const PiecesCase kPiecesCases[] = {
    // One box, 49..208 x 41..168, over the figure.
    {"TiledOpaque", Layout::Tiled, TextureAddress::Clamp, false, 1, true},
    // The seam column (x 144) and the next (145) read the half-clear
    // texels: the left pieces and the right ones make a box each.
    {"SeeThroughSeam", Layout::Tiled, TextureAddress::Clamp, true, 2, false},
    // Column 144 is drawn by no piece: a box for the left pieces, one for the right.
    {"GapBetweenPieces", Layout::RightApart, TextureAddress::Clamp, false, 2, false},
    // The upper pieces' seam ends where no lower seam does: a box above, one below.
    {"SeamsDoNotLineUp", Layout::SplitsDiffer, TextureAddress::Clamp, false, 2, false},
    // Past the edges the samples read the clear border: each piece keeps a
    // box clear of its edges.
    {"BorderedTextures", Layout::Tiled, TextureAddress::Border, false, 4, false},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowPiecesTest, ::testing::ValuesIn(kPiecesCases),
                         [](const ::testing::TestParamInfo<PiecesCase>& param) { return param.param.name; });

// More opaque panels than a flush gives a near depth: the largest, drawn
// last, keeps its box, so the figure under it is left out.
TEST(ManyPanelsTest, LargestPanelHidesWhatLiesUnderIt) {
    constexpr int32_t kScreenSize = 512;
    std::unique_ptr<RenderDevice> device;
    GlRenderDevice* gl = nullptr;
    ASSERT_TRUE(gpu_test::OpenOffscreenGlDevice(kScreenSize, kScreenSize, device, gl));
    device->SetRenderState(RenderState::CullMode, Cull::None);
    gpu_test::UseTextureTimesDiffuse(*device);
    auto ground = gpu_test::MakeFilledTexture(*device, 8, 8, [](int32_t x, int32_t y) {
        return 0xFF000000u | (static_cast<uint32_t>(x * 30) << 16) | (static_cast<uint32_t>(y * 30) << 8);
    });
    auto figure = gpu_test::MakeFilledTexture(
        *device, 16, 16, [](int32_t x, int32_t) { return x % 2 == 0 ? 0xFFE0C020u : 0x00000000u; });
    auto panel = gpu_test::MakeFilledTexture(
        *device, 8, 8, [](int32_t x, int32_t y) { return 0xFF203040u + static_cast<uint32_t>(x * 8 + y); });
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(panel, nullptr);
    const auto draw = [&](const std::vector<gpu_test::TlVertex>& vertices) {
        ASSERT_TRUE(device->DrawPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2,
                                          vertices.data(), static_cast<int32_t>(vertices.size())));
    };
    const auto drawFrame = [&] {
        ASSERT_TRUE(gpu_test::BeginGroundScene(*device, *ground));
        draw(gpu_test::TwoTriangleQuad(0.0f, 0.0f, 512.0f, 512.0f, 0.7f, 0.7f, 0xFFFFFFFF));
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
        device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
        device->SetTexture(0, figure.get());
        draw(gpu_test::TwoTriangleQuad(340.0f, 340.0f, 400.0f, 400.0f, 0.5f, 0.5f, 0xFFFFFFFF));
        device->SetRenderState(RenderState::ZEnable, 0);
        device->SetTextureStageState(0, StageState::AddressU, TextureAddress::Clamp);
        device->SetTextureStageState(0, StageState::AddressV, TextureAddress::Clamp);
        device->SetTexture(0, panel.get());
        // Sixteen small panels apart from each other, then a large one.
        for (int32_t at = 0; at < 16; ++at) {
            const auto x = static_cast<float>(8 + (at % 6) * 72);
            const auto y = static_cast<float>(8 + (at / 6) * 72);
            draw(gpu_test::TwoTriangleQuad(x, y, x + 64.0f, y + 64.0f, 0.0f, 0.0f, 0xFFFFFFFF));
        }
        draw(gpu_test::TwoTriangleQuad(300.0f, 300.0f, 460.0f, 460.0f, 0.0f, 0.0f, 0xFFFFFFFF));
        ASSERT_TRUE(device->EndScene());
        ASSERT_TRUE(device->Present());
    };
    // Draws of the second of two frames alike, and its picture.
    const auto drawsOfFrame = [&](bool hides, std::vector<uint32_t>& picture) {
        gl->SetHidesCoveredDraws(hides);
        drawFrame();
        const uint64_t before = gl->GetCallCounts().draws;
        drawFrame();
        picture = gpu_test::ReadBackBufferPixels(*device);
        return gl->GetCallCounts().draws - before;
    };
    std::vector<uint32_t> expected;
    std::vector<uint32_t> actual;
    const uint64_t everyDraw = drawsOfFrame(false, expected);
    const uint64_t hiding = drawsOfFrame(true, actual);
    EXPECT_EQ(hiding, everyDraw - 1);
    EXPECT_TRUE(actual == expected);
}

}  // namespace window_pieces
