#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "gpu/ShownWindowVideo.h"
#include "platform/PixelFormats.h"
#include "platform/native/GlRenderDevice.h"
#include "platform/native/SdlWindow.h"

// Frames that start alike (the same clear, then the same ground) and go on
// with other draws give the pixels of a device that draws every frame in
// full, whether it puts the start back from a copy or, where something in
// the start changed, must draw it again.

namespace {

using namespace platform;

constexpr int32_t kStartScreen = 128;
constexpr uint32_t kStartClear = 0xFF102030;

using StartVertex = gpu_test::TlVertex;

// A quad whose depth runs from `zLeft` at its left edge to `zRight` at its right.
std::vector<StartVertex> StartQuad(float x0, float y0, float x1, float y1, float zLeft, float zRight,
                                   uint32_t diffuse) {
    return gpu_test::TwoTriangleQuad(x0, y0, x1, y1, zLeft, zRight, diffuse);
}

// What the third frame does otherwise than the first two.
enum class Change {
    None,               // nothing: every frame starts alike
    VertexByte,         // one byte of a ground vertex's colour
    TextureLocked,      // a ground texel, written through a lock of the same texture
    TextureRemade,      // the ground texture destroyed and another made in its place
    ClearColour,        // the clear's colour
    CoverBox,           // the window moves, and with it the box given a near depth
    BackBufferWritten,  // the CPU writes into the back buffer after the clear
    // Not a change of the third frame: the quad drawn after the ground stays
    // for two frames before it moves, so that the frame's draws repeat in
    // full now and then. The copy of the ground alone, which fits every
    // frame, is kept: one of the whole frame would fit only now and then.
    QuadStandsTwoFrames,
};

struct StartCase {
    const char* name;
    Change change;
    int32_t frames;
    uint64_t restoredStarts;  // by the device that puts starts back
    bool stencil = false;     // the back buffer has a stencil part, which the clears clear too
};

// The frames of a case, drawn with a device.
class StartFrames {
public:
    explicit StartFrames(RenderDevice& drawing) : device(&drawing) {}

    // A texture whose texels are ARGB values `texel(x, y)`.
    template <typename Texel>
    std::unique_ptr<Surface> MakeTexture(int32_t width, int32_t height, Texel texel) {
        return gpu_test::MakeFilledTexture(*device, width, height, texel);
    }

    // Ground texels with holes that the alpha test drops, so that the clear shows through.
    std::unique_ptr<Surface> MakeGround(uint32_t tint) {
        return MakeTexture(8, 8, [tint](int32_t x, int32_t y) {
            const uint32_t alpha = (x + y) % 3 == 0 ? 0x40u : 0xFFu;
            return (alpha << 24) |
                   (tint + static_cast<uint32_t>(x * 24) * 0x10000u + static_cast<uint32_t>(y * 24));
        });
    }

    void MakeTextures() {
        groundLeft = MakeGround(0x002000u);
        groundRight = MakeGround(0x004010u);
        window = MakeTexture(80, 80, [](int32_t x, int32_t y) {
            return 0xFF000000u | (static_cast<uint32_t>(x * 3) << 16) | (static_cast<uint32_t>(y * 5) << 8) |
                   0x80u;
        });
        ASSERT_NE(groundLeft, nullptr);
        ASSERT_NE(groundRight, nullptr);
        ASSERT_NE(window, nullptr);
    }

    void Draw(const std::vector<StartVertex>& vertices) {
        ASSERT_TRUE(device->DrawPrimitive(PrimitiveType::TriangleList, VertexFormat::TLVertex2,
                                          vertices.data(), static_cast<int32_t>(vertices.size())));
    }

    void WriteBackBuffer() {
        Surface& back = device->GetBackBuffer();
        const SurfaceRect rect{0, 0, kStartScreen, 16};
        LockedPixels locked;
        ASSERT_TRUE(back.Lock(&rect, LockAccess::ReadWrite, locked));
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < kStartScreen; ++x) {
                const uint32_t value = 0xFFC0A000u | static_cast<uint32_t>(x);
                std::memcpy(locked.bits + y * locked.pitch + x * 4, &value, 4);
            }
        }
        back.Unlock();
    }

    // The ground: two alpha-tested, bilinear, depth-tested and depth-written
    // halves whose depth runs from near on the left to far on the right.
    void DrawGround(bool changed, Change change) {
        device->SetRenderState(RenderState::ZEnable, 1);
        device->SetRenderState(RenderState::ZWriteEnable, 1);
        device->SetRenderState(RenderState::ZFunc, Compare::LessEqual);
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        device->SetRenderState(RenderState::AlphaTestEnable, 1);
        device->SetRenderState(RenderState::AlphaFunc, Compare::GreaterEqual);
        device->SetRenderState(RenderState::AlphaRef, 207);
        device->SetTextureStageState(0, StageState::MagFilter, TextureFilter::Linear);
        device->SetTextureStageState(0, StageState::MinFilter, TextureFilter::Linear);
        device->SetTexture(0, groundLeft.get());
        std::vector<StartVertex> left = StartQuad(0.0f, 0.0f, 64.0f, 128.0f, 0.2f, 0.5f, 0xFFFFFFFF);
        if (changed && change == Change::VertexByte) left[4].diffuse ^= 0x00000100u;
        Draw(left);
        device->SetTexture(0, groundRight.get());
        Draw(StartQuad(64.0f, 0.0f, 128.0f, 128.0f, 0.5f, 0.8f, 0xFFE0F0FF));
        device->SetRenderState(RenderState::AlphaTestEnable, 0);
    }

    // Draws that differ from frame to frame, then a depth-tested probe over
    // the lower part, which shows the ground's depth.
    void DrawRest(int32_t frame, bool changed, Change change) {
        device->SetTexture(0, groundRight.get());
        const int32_t step = change == Change::QuadStandsTwoFrames ? frame / 2 : frame;
        const float x = 8.0f + static_cast<float>(step) * 20.0f;
        Draw(StartQuad(x, 64.0f, x + 16.0f, 76.0f, 0.1f, 0.1f, 0xFFFF8080));
        // The window, opaque and not depth-tested, over the upper ground.
        device->SetRenderState(RenderState::ZEnable, 0);
        device->SetTextureStageState(0, StageState::MagFilter, TextureFilter::Point);
        device->SetTextureStageState(0, StageState::MinFilter, TextureFilter::Point);
        device->SetTexture(0, window.get());
        const float windowLeft = changed && change == Change::CoverBox ? 24.0f : 16.0f;
        Draw(StartQuad(windowLeft, 2.0f, windowLeft + 80.0f, 82.0f, 0.0f, 0.0f, 0xFFFFFFFF));
        device->SetRenderState(RenderState::ZEnable, 1);
        device->SetRenderState(RenderState::ZWriteEnable, 0);
        device->SetTexture(0, nullptr);
        device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
        device->SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg2);
        Draw(StartQuad(0.0f, 96.0f, 128.0f, 128.0f, 0.45f, 0.45f, 0xFF00FF00));
        gpu_test::UseTextureTimesDiffuse(*device);
    }

    // The back buffer after each frame of the case.
    std::vector<std::vector<uint32_t>> Run(const StartCase& run) {
        std::vector<std::vector<uint32_t>> pictures;
        device->SetRenderState(RenderState::CullMode, Cull::None);
        gpu_test::UseTextureTimesDiffuse(*device);
        MakeTextures();
        for (int32_t frame = 0; frame < run.frames; ++frame) {
            const bool changed = frame >= 2;
            if (changed && run.change == Change::TextureLocked) {
                LockedPixels locked;
                const SurfaceRect texel{2, 2, 3, 3};
                EXPECT_TRUE(groundLeft->Lock(&texel, LockAccess::WriteOnly, locked));
                const uint32_t value = 0xFFFFFFFFu;
                std::memcpy(locked.bits, &value, 4);
                groundLeft->Unlock();
            }
            if (changed && run.change == Change::TextureRemade && frame == 2) {
                const Surface* old = groundLeft.get();
                groundLeft.reset();
                groundLeft = MakeGround(0x600000u);
                remadeAtSameAddress = groundLeft.get() == old;
            }
            const uint32_t colour = changed && run.change == Change::ClearColour ? 0xFF102031 : kStartClear;
            const uint32_t flags =
                ClearFlags::Target | ClearFlags::ZBuffer | (run.stencil ? ClearFlags::Stencil : 0u);
            EXPECT_TRUE(device->Clear(nullptr, flags, colour, 1.0f, 0x5A));
            if (changed && run.change == Change::BackBufferWritten) WriteBackBuffer();
            EXPECT_TRUE(device->BeginScene());
            DrawGround(changed, run.change);
            DrawRest(frame, changed, run.change);
            EXPECT_TRUE(device->EndScene());
            pictures.push_back(gpu_test::ReadBackBufferPixels(*device));
            EXPECT_TRUE(device->Present());
        }
        groundLeft.reset();
        groundRight.reset();
        window.reset();
        return pictures;
    }

    // Whether the texture remade in the third frame got the address of the one it replaced.
    bool RemadeAtSameAddress() const { return remadeAtSameAddress; }

private:
    RenderDevice* device;
    std::unique_ptr<Surface> groundLeft;
    std::unique_ptr<Surface> groundRight;
    std::unique_ptr<Surface> window;
    bool remadeAtSameAddress = false;
};

// Draws the case's frames with the rule off, then on, and compares.
void ExpectPicturesOfFramesDrawnInFull(GlRenderDevice& gl, const StartCase& run) {
    gl.SetPutsBackFrameStarts(false);
    const std::vector<std::vector<uint32_t>> expected = StartFrames(gl).Run(run);
    ASSERT_EQ(gl.GetCallCounts().restoredStarts, 0u);

    gl.SetPutsBackFrameStarts(true);
    const uint64_t coveredBefore = gl.GetCallCounts().coveredBoxes;
    StartFrames frames(gl);
    const std::vector<std::vector<uint32_t>> pictures = frames.Run(run);
    EXPECT_EQ(gl.GetCallCounts().restoredStarts, run.restoredStarts);
    // The window hides the ground under it, so the starts hold boxes of near depth.
    EXPECT_GT(gl.GetCallCounts().coveredBoxes, coveredBefore);
    ASSERT_EQ(pictures.size(), expected.size());
    for (size_t frame = 0; frame < pictures.size(); ++frame) {
        ASSERT_EQ(pictures[frame].size(), static_cast<size_t>(kStartScreen * kStartScreen));
        EXPECT_EQ(gpu_test::FirstPixelDifference(pictures[frame], expected[frame], kStartScreen), "")
            << "frame " << frame;
    }
    if (run.change == Change::TextureRemade && !frames.RemadeAtSameAddress()) {
        std::printf("note: the remade texture got another address\n");
    }
}

class FrameStartCopyTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(FrameStartCopyTest, PicturesAreThoseOfFramesDrawnInFull) {
    const StartCase& run = GetParam();
    DeviceOpenResult result = gpu_test::OpenOffscreenGlDevice(kStartScreen, kStartScreen, run.stencil);
    ASSERT_EQ(result.error, DeviceOpenError::None) << result.message;
    auto* gl = dynamic_cast<GlRenderDevice*>(result.device.get());
    ASSERT_NE(gl, nullptr);
    ExpectPicturesOfFramesDrawnInFull(*gl, run);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FrameStartCopyTest,
    ::testing::Values(StartCase{"SameStartEveryFrame", Change::None, 4, 2},
                      StartCase{"SameStartWithStencil", Change::None, 4, 2, true},
                      StartCase{"VertexByteDiffers", Change::VertexByte, 3, 0},
                      StartCase{"TextureWrittenThroughLock", Change::TextureLocked, 3, 0},
                      StartCase{"TextureRemadeInPlace", Change::TextureRemade, 3, 0},
                      StartCase{"ClearColourDiffers", Change::ClearColour, 3, 0},
                      StartCase{"CoverBoxMoves", Change::CoverBox, 3, 0},
                      StartCase{"BackBufferWrittenAfterClear", Change::BackBufferWritten, 3, 0},
                      // Frame 1 repeats frame 0 whole and is copied; frame 2 repeats only the
                      // ground, which is copied then and put back in frames 3, 4 and 5.
                      StartCase{"QuadStandsTwoFrames", Change::QuadStandsTwoFrames, 6, 3}),
    [](const ::testing::TestParamInfo<StartCase>& tested) { return std::string(tested.param.name); });

// The back buffer in a shown window (rows bottom-up, the window's own depth
// and stencil) is copied and put back as well.
TEST(FrameStartCopyInWindowTest, PicturesAreThoseOfFramesDrawnInFull) {
    gpu_test::ShownWindowVideo video;
    if (!video.DisplayRuns()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(video.Start()) << SDL_GetError();
    for (const bool stencil : {false, true}) {
        SdlWindow window;
        ASSERT_TRUE(window.Create("window", 0, 0, kStartScreen, kStartScreen));
        DeviceOpenResult result = gpu_test::OpenWindowGlDevice(window, kStartScreen, kStartScreen, stencil);
        ASSERT_EQ(result.error, DeviceOpenError::None) << result.message;
        auto* gl = dynamic_cast<GlRenderDevice*>(result.device.get());
        ASSERT_NE(gl, nullptr);
        ASSERT_TRUE(gl->DrawsIntoWindow());
        ExpectPicturesOfFramesDrawnInFull(*gl, StartCase{"InWindow", Change::None, 4, 2, stencil});
    }
}

}  // namespace
