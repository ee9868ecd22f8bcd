// What a shown window shows, read from the X server, while the OpenGL device
// presents frames. PresentShownLater sends the frame to the GL and its swap
// waits until the next frame first reaches the back buffer, at the latest
// until the next scene ends: by then the window must show that frame whole,
// with nothing of what is drawn or written after it, also where the next
// frame's clear is held back or its start is put back from a copy, and the
// last frame must show when the device goes. Present shows the frame at
// once.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gpu/GlTestDevice.h"
#include "gpu/ShownWindowVideo.h"
#include "platform/native/GlRenderDevice.h"
#include "platform/native/GlRenderDeviceFactory.h"
#include "platform/native/SdlWindow.h"

// Last: their macros (None, Bool, ...) would break the headers above.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace presented_frame {
namespace {

using namespace platform;

constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;
constexpr uint32_t kRed = 0xFFE01010;
constexpr uint32_t kGreen = 0xFF10E010;
constexpr uint32_t kBlue = 0xFF1010E0;
constexpr uint32_t kYellow = 0xFFE0E010;

// Pixels 0xRRGGBB, rows top-down.
using Picture = std::vector<uint32_t>;

// A picture of `width` x `height` in `colour`, with `block` (left, top,
// right, bottom; right and bottom excluded) in `blockColour`.
Picture Expected(int32_t width, int32_t height, uint32_t colour, const SurfaceRect& block = {},
                 uint32_t blockColour = 0) {
    Picture picture;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool inBlock = x >= block.left && x < block.right && y >= block.top && y < block.bottom;
            picture.push_back((inBlock ? blockColour : colour) & 0xFFFFFF);
        }
    }
    return picture;
}

// The pixels where two pictures differ, for the failure message.
std::string Differences(const Picture& shown, const Picture& expected, int32_t width) {
    if (shown.size() != expected.size()) return "the window could not be read";
    std::string text;
    int32_t count = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == expected[i]) continue;
        if (++count <= 4) {
            text += " (" + std::to_string(i % static_cast<size_t>(width)) + ", " +
                    std::to_string(i / static_cast<size_t>(width)) + ") " + std::to_string(shown[i]);
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ:" + text;
}

// What the X server shows in the window: the pixels a swap has put there.
Picture Shown(SDL_Window* window, int32_t width, int32_t height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    Picture picture;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) picture.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return picture;
}

// The whole back buffer cleared to `colour`, in a scene of its own.
void ClearFrame(RenderDevice& device, uint32_t colour) {
    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(device.Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, colour, 1.0f, 0));
    ASSERT_TRUE(device.EndScene());
}

void DrawQuad(RenderDevice& device, const SurfaceRect& rect, uint32_t colour) {
    ASSERT_TRUE(gpu_test::DrawTriangles(
        device, gpu_test::OneUvQuad(static_cast<float>(rect.left), static_cast<float>(rect.top),
                                    static_cast<float>(rect.right), static_cast<float>(rect.bottom), 0.0f, colour)));
}

using gpu_test::WriteBlock;

class GlPresentedFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_video.DisplayRuns()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_video.Start()) << SDL_GetError();
    }

    // A device drawing colours as they are given, in `window`.
    std::unique_ptr<RenderDevice> OpenDevice(SdlWindow& window) {
        GlRenderDeviceFactory factory(&window);
        DeviceOpenRequest request;
        request.width = kWidth;
        request.height = kHeight;
        DeviceOpenResult result = factory.Open(request);
        EXPECT_NE(result.device, nullptr) << result.message;
        if (result.device == nullptr) return nullptr;
        RenderDevice& device = *result.device;
        device.SetRenderState(RenderState::ZEnable, 0);
        device.SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
        device.SetTextureStageState(0, StageState::ColorArg2, TextureArg::Diffuse);
        device.SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg2);
        device.SetTextureStageState(0, StageState::AlphaArg2, TextureArg::Diffuse);
        return std::move(result.device);
    }

    // The window, `windowWidth` x kHeight, and the device drawing in it.
    void OpenWindowAndDevice(int32_t windowWidth) {
        ASSERT_TRUE(m_window.Create("window", 0, 0, windowWidth, kHeight));
        m_device = OpenDevice(m_window);
        ASSERT_NE(m_device, nullptr);
    }
    // The window shows `expected`, `width` x kHeight.
    void ExpectShown(const Picture& expected, int32_t width = kWidth) {
        EXPECT_EQ(Differences(Shown(m_window.GetSdlWindow(), width, kHeight), expected, width), "");
    }

    gpu_test::ShownWindowVideo m_video;
    SdlWindow m_window;
    std::unique_ptr<RenderDevice> m_device;
};

// The next frame's draws and clears reach the window only after the frame
// before them is swapped: the window shows each frame whole and alone.
TEST_F(GlPresentedFrameTest, TheWindowShowsEachPresentedFrameBeforeTheNextIsDrawnIntoIt) {
    OpenWindowAndDevice(kWidth);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(dynamic_cast<GlRenderDevice&>(*m_device).DrawsIntoWindow());

    ClearFrame(*m_device, kRed);
    ASSERT_TRUE(m_device->PresentShownLater());
    // The next frame: a green quad over the red it keeps.
    ASSERT_TRUE(m_device->BeginScene());
    DrawQuad(*m_device, SurfaceRect{8, 4, 24, 20}, kGreen);
    ASSERT_TRUE(m_device->EndScene());
    ExpectShown(Expected(kWidth, kHeight, kRed));

    ASSERT_TRUE(m_device->PresentShownLater());
    ClearFrame(*m_device, kBlue);
    ExpectShown(Expected(kWidth, kHeight, kRed, SurfaceRect{8, 4, 24, 20}, kGreen));
}

// CPU pixels written after a present belong to the next frame: the frame
// presented before them shows without them, the next one with them.
TEST_F(GlPresentedFrameTest, CpuPixelsWrittenAfterAPresentShowWithTheNextFrame) {
    OpenWindowAndDevice(kWidth);
    if (HasFatalFailure()) return;

    ClearFrame(*m_device, kRed);
    ASSERT_TRUE(m_device->PresentShownLater());
    const SurfaceRect block{40, 30, 52, 40};
    WriteBlock(*m_device, block, kYellow);
    ASSERT_TRUE(m_device->PresentShownLater());
    ExpectShown(Expected(kWidth, kHeight, kRed));
    ClearFrame(*m_device, kBlue);
    ExpectShown(Expected(kWidth, kHeight, kRed, block, kYellow));
}

// The last frame presented shows when the device goes (as at quitting),
// though nothing is drawn after it.
TEST_F(GlPresentedFrameTest, TheLastPresentedFrameShowsWhenTheDeviceGoes) {
    OpenWindowAndDevice(kWidth);
    if (HasFatalFailure()) return;

    ClearFrame(*m_device, kGreen);
    ASSERT_TRUE(m_device->PresentShownLater());
    m_device.reset();
    ExpectShown(Expected(kWidth, kHeight, kGreen));
}

// A frame presented to show at once (a loading screen's, before long work
// without draws) is in the window when Present returns.
TEST_F(GlPresentedFrameTest, PresentShowsTheFrameAtOnce) {
    OpenWindowAndDevice(kWidth);
    if (HasFatalFailure()) return;

    ClearFrame(*m_device, kRed);
    ASSERT_TRUE(m_device->Present());
    ExpectShown(Expected(kWidth, kHeight, kRed));
}

// A frame left for later shows when the GL finishes it in the time the
// frame loop gives before its sleep, and before a present that shows its
// own frame at once (a loading screen's after the game's frame).
TEST_F(GlPresentedFrameTest, AFrameLeftForLaterShowsWhenAskedAndBeforeAFrameShownAtOnce) {
    OpenWindowAndDevice(kWidth);
    if (HasFatalFailure()) return;

    ClearFrame(*m_device, kRed);
    ASSERT_TRUE(m_device->PresentShownLater());
    m_device->ShowPresentedFrameIfDoneWithin(1000.0);
    ExpectShown(Expected(kWidth, kHeight, kRed));
    ClearFrame(*m_device, kGreen);
    ASSERT_TRUE(m_device->PresentShownLater());
    ClearFrame(*m_device, kBlue);
    ASSERT_TRUE(m_device->Present());
    ExpectShown(Expected(kWidth, kHeight, kBlue));
}

// Frames that start alike (cleared to red, then blue over the whole window)
// get the start of the third put back from a copy taken in the second, in
// place of its clear and first draw. The copy goes into the window's back
// buffer only after the second frame, with its green block, is swapped.
TEST_F(GlPresentedFrameTest, AFrameStartPutBackGoesInAfterTheFrameBeforeIsShown) {
    OpenWindowAndDevice(kWidth);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(dynamic_cast<GlRenderDevice&>(*m_device).DrawsIntoWindow());
    const SurfaceRect everything{0, 0, kWidth, kHeight};
    const SurfaceRect greenBlock{8, 4, 24, 20};
    const SurfaceRect yellowBlock{40, 30, 52, 40};
    // The blocks are depth-tested (and pass: they lie nearer than the clear)
    // and the ground is not, so that they are draws of their own after it.
    m_device->SetRenderState(RenderState::ZFunc, Compare::LessEqual);
    m_device->SetRenderState(RenderState::ZWriteEnable, 1);
    const auto frame = [&](const SurfaceRect* block, uint32_t colour) {
        ASSERT_TRUE(m_device->BeginScene());
        ASSERT_TRUE(m_device->Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, kRed, 1.0f, 0));
        m_device->SetRenderState(RenderState::ZEnable, 0);
        DrawQuad(*m_device, everything, kBlue);
        m_device->SetRenderState(RenderState::ZEnable, 1);
        if (block != nullptr) DrawQuad(*m_device, *block, colour);
        ASSERT_TRUE(m_device->EndScene());
    };
    const auto& counts = dynamic_cast<GlRenderDevice&>(*m_device).GetCallCounts();

    frame(nullptr, 0);
    ASSERT_TRUE(m_device->PresentShownLater());
    frame(&greenBlock, kGreen);
    ExpectShown(Expected(kWidth, kHeight, kBlue));
    ASSERT_TRUE(m_device->PresentShownLater());
    frame(&yellowBlock, kYellow);
    ASSERT_EQ(counts.restoredStarts, 1u);
    ExpectShown(Expected(kWidth, kHeight, kBlue, greenBlock, kGreen));
    ASSERT_TRUE(m_device->Present());
    ExpectShown(Expected(kWidth, kHeight, kBlue, yellowBlock, kYellow));
}

// A window of another size than the back buffer gets each frame copied
// (scaled) into it at the present, and shows it before the next frame is
// drawn.
TEST_F(GlPresentedFrameTest, AWindowOfAnotherSizeShowsEachFrameBeforeTheNextIsDrawn) {
    constexpr int32_t kWindowWidth = kWidth + 16;
    OpenWindowAndDevice(kWindowWidth);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(dynamic_cast<GlRenderDevice&>(*m_device).DrawsIntoWindow());

    ClearFrame(*m_device, kRed);
    ASSERT_TRUE(m_device->PresentShownLater());
    ClearFrame(*m_device, kBlue);
    ExpectShown(Expected(kWindowWidth, kHeight, kRed), kWindowWidth);
    ASSERT_TRUE(m_device->PresentShownLater());
    ClearFrame(*m_device, kGreen);
    ExpectShown(Expected(kWindowWidth, kHeight, kBlue), kWindowWidth);
}

}  // namespace
}  // namespace presented_frame
