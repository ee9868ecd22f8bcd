// The OpenGL device with its back buffer in a shown window (the window's own
// back buffer, rows bottom-up) against the device with a back buffer of its
// own (a hidden window's device): the same draws give the same pixels, read
// upright, before and after a present, with CPU writes in between.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "gpu/GlTestDevice.h"
#include "gpu/ShownWindowVideo.h"
#include "3dlib/CRenderer.h"
#include "platform/PixelFormats.h"
#include "platform/native/GlRenderDevice.h"
#include "platform/native/GlRenderDeviceFactory.h"
#include "platform/native/JpegImageCodec.h"
#include "platform/native/SdlWindow.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/ScopedServices.h"

namespace window_back_buffer {
namespace {

using namespace platform;

constexpr int32_t kWidth = 96;
constexpr int32_t kHeight = 64;

// The back buffer's pixels, rows top-down, alpha left out.
using Picture = std::vector<uint32_t>;

Picture ReadBackBuffer(RenderDevice& device) { return gpu_test::ReadBackBufferPixels(device); }

uint32_t At(const Picture& picture, int32_t x, int32_t y) {
    return picture.at(static_cast<size_t>(y * kWidth + x));
}

// The pixels where two pictures differ, for the failure message.
std::string Differences(const Picture& a, const Picture& b) {
    if (a.size() != b.size()) return "the sizes differ";
    std::string text;
    int32_t count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (++count <= 8) {
            text += " (" + std::to_string(i % kWidth) + ", " + std::to_string(i / kWidth) + ")";
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ:" + text;
}

using gpu_test::DrawTriangles;
using gpu_test::OneUvQuad;
using gpu_test::TlVertex1;

using gpu_test::WriteBlock;

// What each device draws, and the pictures it reads on the way.
struct Pictures {
    Picture drawn;         // read before the present
    Picture presented;     // read right after it, as a screenshot does
    Picture drawnOnTop;    // after draws on the presented picture without a clear
    Picture clearedAgain;  // after a full clear and a draw, presented twice
};

// A texture of 2 x 2 texels: red, green above blue, white (rows top-down).
std::unique_ptr<Surface> MakeTexture(RenderDevice& device) {
    TextureDesc desc;
    desc.width = 2;
    desc.height = 2;
    desc.format = kFormatArgb8888;
    std::unique_ptr<Surface> texture = device.CreateTexture(desc);
    if (texture == nullptr) return nullptr;
    LockedPixels locked;
    if (!texture->Lock(nullptr, LockAccess::WriteOnly, locked)) return nullptr;
    const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (int32_t y = 0; y < 2; ++y) std::memcpy(locked.bits + y * locked.pitch, texels + y * 2, 8);
    texture->Unlock();
    return texture;
}

void DrawScene(RenderDevice& device, Pictures& pictures) {
    auto texture = MakeTexture(device);
    ASSERT_NE(texture, nullptr);
    device.SetRenderState(RenderState::ZEnable, 1);
    device.SetRenderState(RenderState::ZWriteEnable, 1);
    device.SetRenderState(RenderState::ZFunc, Compare::LessEqual);
    device.SetTextureStageState(0, StageState::ColorOp, TextureOp::Modulate);
    device.SetTextureStageState(0, StageState::ColorArg1, TextureArg::Texture);
    device.SetTextureStageState(0, StageState::ColorArg2, TextureArg::Diffuse);
    device.SetTextureStageState(0, StageState::AlphaOp, TextureOp::Modulate);
    device.SetTextureStageState(0, StageState::AlphaArg1, TextureArg::Texture);
    device.SetTextureStageState(0, StageState::AlphaArg2, TextureArg::Diffuse);
    device.SetTextureStageState(0, StageState::MinFilter, TextureFilter::Linear);
    device.SetTextureStageState(0, StageState::MagFilter, TextureFilter::Linear);
    device.SetTextureStageState(1, StageState::ColorOp, TextureOp::Disable);
    device.SetTextureStageState(1, StageState::AlphaOp, TextureOp::Disable);
    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(device.Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF203040, 1.0f, 0));
    // A band at the top cleared on its own.
    const SurfaceRect band{0, 0, kWidth, 6};
    ASSERT_TRUE(device.Clear(&band, ClearFlags::Target, 0xFF806000, 1.0f, 0));
    // The texture filtered over a quad in the upper left, at fractional corners.
    device.SetTexture(0, texture.get());
    ASSERT_TRUE(DrawTriangles(device, OneUvQuad(3.3f, 7.6f, 40.7f, 37.2f, 0.5f, 0xFFFFFFFF)));
    // Nearer and farther quads across it: the depth test keeps the nearer.
    device.SetTexture(0, nullptr);
    ASSERT_TRUE(DrawTriangles(device, OneUvQuad(20.0f, 20.0f, 60.0f, 50.0f, 0.3f, 0xFF00C0C0)));
    ASSERT_TRUE(DrawTriangles(device, OneUvQuad(30.0f, 10.0f, 70.0f, 60.0f, 0.7f, 0xFFC000C0)));
    // Culling: of two quads wound either way, the counter-clockwise one is culled.
    device.SetRenderState(RenderState::CullMode, Cull::CounterClockwise);
    ASSERT_TRUE(DrawTriangles(device, OneUvQuad(72.0f, 4.0f, 92.0f, 20.0f, 0.1f, 0xFFFFFF00, true)));
    ASSERT_TRUE(DrawTriangles(device, OneUvQuad(72.0f, 24.0f, 92.0f, 40.0f, 0.1f, 0xFFFF00FF, false)));
    device.SetRenderState(RenderState::CullMode, Cull::None);
    // A triangle with a slanted edge, through a viewport that cuts it.
    DeviceViewport viewport{10, 40, 50, 20, 0.0f, 1.0f};
    ASSERT_TRUE(device.SetViewport(viewport));
    const std::vector<TlVertex1> slanted = {{5.0f, 35.0f, 0.0f, 1.0f, 0xFF40FF40, 0xFFFFFFFF, 0, 0},
                                         {58.5f, 47.25f, 0.0f, 1.0f, 0xFFFF4040, 0xFFFFFFFF, 0, 0},
                                         {12.75f, 63.0f, 0.0f, 1.0f, 0xFF4040FF, 0xFFFFFFFF, 0, 0}};
    ASSERT_TRUE(DrawTriangles(device, slanted));
    viewport = {0, 0, kWidth, kHeight, 0.0f, 1.0f};
    ASSERT_TRUE(device.SetViewport(viewport));
    // Half-transparent blending over the lower right.
    device.SetRenderState(RenderState::ZEnable, 0);
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    device.SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device.SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
    ASSERT_TRUE(DrawTriangles(device, OneUvQuad(50.0f, 30.0f, 90.0f, 62.0f, 0.0f, 0x80FF8000)));
    ASSERT_TRUE(device.EndScene());
    // A CPU write into the back buffer, then a blended draw over part of it.
    WriteBlock(device, SurfaceRect{80, 44, 94, 58}, 0xFF10E010);
    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(DrawTriangles(device, OneUvQuad(84.0f, 50.0f, 96.0f, 64.0f, 0.0f, 0x80FFFFFF)));
    ASSERT_TRUE(device.EndScene());
    pictures.drawn = ReadBackBuffer(device);

    ASSERT_TRUE(device.Present());
    pictures.presented = ReadBackBuffer(device);

    // On the presented picture, without a clear: a draw and a CPU write.
    ASSERT_TRUE(device.Present());
    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(DrawTriangles(device, OneUvQuad(2.0f, 44.0f, 14.0f, 62.0f, 0.0f, 0x80FFFFFF)));
    ASSERT_TRUE(device.EndScene());
    ASSERT_TRUE(device.Present());
    WriteBlock(device, SurfaceRect{60, 2, 64, 4}, 0xFFE01010);
    ASSERT_TRUE(device.Present());
    pictures.drawnOnTop = ReadBackBuffer(device);

    // A frame as the game draws it: a full clear first, then a present shown twice.
    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(device.Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000, 1.0f, 0));
    device.SetRenderState(RenderState::AlphaBlendEnable, 0);
    ASSERT_TRUE(DrawTriangles(device, OneUvQuad(10.0f, 10.0f, 30.0f, 20.0f, 0.0f, 0xFF0080FF)));
    ASSERT_TRUE(device.EndScene());
    ASSERT_TRUE(device.Present());
    ASSERT_TRUE(device.Present());
    pictures.clearedAgain = ReadBackBuffer(device);
    device.SetTexture(0, nullptr);
}

class GlWindowBackBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_video.DisplayRuns()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_video.Start()) << SDL_GetError();
    }

    // Draws the scene with a device in `window` (null: a hidden window of the device's own).
    Pictures DrawWith(SdlWindow* window, bool expectInWindow) {
        Pictures pictures;
        GlRenderDeviceFactory factory(window);
        DeviceOpenResult result = gpu_test::OpenGlDevice(factory, kWidth, kHeight, false);
        EXPECT_EQ(result.error, DeviceOpenError::None) << result.message;
        if (result.device == nullptr) return pictures;
        auto* device = dynamic_cast<GlRenderDevice*>(result.device.get());
        EXPECT_NE(device, nullptr);
        if (device == nullptr) return pictures;
        EXPECT_EQ(device->DrawsIntoWindow(), expectInWindow);
        DrawScene(*device, pictures);
        return pictures;
    }

    gpu_test::ShownWindowVideo m_video;
};

TEST_F(GlWindowBackBufferTest, TheWindowShowsThePixelsOfABackBufferOfItsOwn) {
    const Pictures own = DrawWith(nullptr, false);
    SdlWindow window;
    ASSERT_TRUE(window.Create("window", 0, 0, kWidth, kHeight));
    const Pictures inWindow = DrawWith(&window, true);
    ASSERT_FALSE(own.drawn.empty());

    // Upright: the texture's red texel in the upper left, its blue one below;
    // the band cleared on its own at the top; the clockwise quad drawn, the
    // other culled; the CPU's block where it was written.
    const uint32_t upperLeft = At(inWindow.drawn, 6, 10);
    const uint32_t lowerLeft = At(inWindow.drawn, 6, 35);
    EXPECT_GT(upperLeft >> 16, upperLeft & 0xFF) << std::hex << upperLeft;
    EXPECT_GT(lowerLeft & 0xFF, lowerLeft >> 16) << std::hex << lowerLeft;
    EXPECT_EQ(At(inWindow.drawn, 2, 2), 0x806000u);
    EXPECT_EQ(At(inWindow.drawn, 2, 62), 0x203040u);
    EXPECT_EQ(At(inWindow.drawn, 82, 12), 0xFFFF00u);
    EXPECT_EQ(At(inWindow.drawn, 91, 26), 0x203040u);
    EXPECT_EQ(At(inWindow.drawn, 81, 45), 0x10E010u);

    EXPECT_EQ(Differences(inWindow.drawn, own.drawn), "");
    EXPECT_EQ(Differences(inWindow.presented, inWindow.drawn), "");
    EXPECT_EQ(Differences(inWindow.presented, own.presented), "");
    EXPECT_EQ(Differences(inWindow.drawnOnTop, own.drawnOnTop), "");
    EXPECT_NE(At(inWindow.drawnOnTop, 5, 50), At(inWindow.drawn, 5, 50));
    EXPECT_EQ(At(inWindow.drawnOnTop, 61, 3), 0xE01010u);
    EXPECT_EQ(Differences(inWindow.clearedAgain, own.clearedAgain), "");
    EXPECT_EQ(At(inWindow.clearedAgain, 15, 15), 0x0080FFu);
}

// A window that does not have the back buffer's size gets a back buffer of
// the device's own, copied to the window by each present.
TEST_F(GlWindowBackBufferTest, AWindowOfAnotherSizeKeepsABackBufferOfItsOwn) {
    SdlWindow window;
    ASSERT_TRUE(window.Create("window", 0, 0, kWidth + 10, kHeight));
    const Pictures other = DrawWith(&window, false);
    const Pictures own = DrawWith(nullptr, false);
    ASSERT_FALSE(own.drawn.empty());
    EXPECT_EQ(Differences(other.drawn, own.drawn), "");
    EXPECT_EQ(Differences(other.drawnOnTop, own.drawnOnTop), "");
}

// The window changes its size after the device opened: the back buffer
// moves out of the window into a framebuffer of the device's own, and the
// frames after it are drawn there and show as before.
TEST_F(GlWindowBackBufferTest, AResizedWindowGetsABackBufferOfTheDevicesOwn) {
    SdlWindow window;
    ASSERT_TRUE(window.Create("window", 0, 0, kWidth, kHeight));
    DeviceOpenResult result = gpu_test::OpenWindowGlDevice(window, kWidth, kHeight);
    ASSERT_EQ(result.error, DeviceOpenError::None) << result.message;
    auto* device = dynamic_cast<GlRenderDevice*>(result.device.get());
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->DrawsIntoWindow());
    device->SetRenderState(RenderState::ZEnable, 0);
    device->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
    device->SetTextureStageState(0, StageState::ColorArg2, TextureArg::Diffuse);
    device->SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg2);
    device->SetTextureStageState(0, StageState::AlphaArg2, TextureArg::Diffuse);
    ASSERT_TRUE(device->Present());
    SDL_SetWindowSize(window.GetSdlWindow(), kWidth * 2, kHeight * 2);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window.GetSdlWindow(), &width, &height);
    if (width != kWidth * 2) GTEST_SKIP() << "the window kept its size";
    ASSERT_TRUE(device->Present());
    EXPECT_FALSE(device->DrawsIntoWindow());
    ASSERT_TRUE(device->Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000, 1.0f, 0));
    ASSERT_TRUE(DrawTriangles(*device, OneUvQuad(0.0f, 0.0f, 16.0f, 8.0f, 0.0f, 0xFFFF8000)));
    ASSERT_TRUE(device->Present());
    const Picture picture = ReadBackBuffer(*device);
    EXPECT_EQ(At(picture, 4, 4), 0xFF8000u);
    EXPECT_EQ(At(picture, 4, 12), 0x000000u);
    EXPECT_EQ(At(picture, 20, 4), 0x000000u);
}

// A screenshot (the renderer's, taken after the frame is presented) of a
// frame drawn into the window is the one of the same frame drawn into a back
// buffer of the device's own, and it stands upright.
class GlWindowScreenshotTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        if (!m_video.DisplayRuns()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_video.Start()) << SDL_GetError();
    }

    // The screenshot's file of a frame: red in the upper left, blue in the lower right.
    std::string ScreenshotWith(SdlWindow* window, bool expectInWindow, const std::string& name) {
        GlRenderDeviceFactory factory(window);
        C3dDevice& device = GetC3dDevice();
        device.SetCalibrationEnabled(false);
        EXPECT_EQ(device.Open(factory, DisplayModeDesc{kWidth, kHeight, 32, 0}, 0), 0);
        g_renderer = device.CreateRenderer();
        std::string shot;
        auto* gl = dynamic_cast<GlRenderDevice*>(device.GetRenderDevice());
        if (g_renderer != nullptr && gl != nullptr) {
            EXPECT_EQ(gl->DrawsIntoWindow(), expectInWindow);
            gl->SetRenderState(RenderState::ZEnable, 0);
            gl->SetRenderState(RenderState::CullMode, Cull::None);
            gl->SetTexture(0, nullptr);
            gl->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg2);
            gl->SetTextureStageState(0, StageState::ColorArg2, TextureArg::Diffuse);
            gl->SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg2);
            gl->SetTextureStageState(0, StageState::AlphaArg2, TextureArg::Diffuse);
            EXPECT_TRUE(gl->Clear(nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000, 1.0f, 0));
            EXPECT_TRUE(DrawTriangles(*gl, OneUvQuad(0.0f, 0.0f, 32.0f, 24.0f, 0.0f, 0xFFFF0000)));
            EXPECT_TRUE(DrawTriangles(*gl, OneUvQuad(64.0f, 40.0f, 96.0f, 64.0f, 0.0f, 0xFF0000FF)));
            g_renderer->Flip(false);
            EXPECT_TRUE(g_renderer->SaveScreenshot(name.c_str(), nullptr));
            shot = testkit::ReadDiskFile(m_client.File(name));
        }
        device.DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        device.Release();
        device.SetCalibrationEnabled(true);
        return shot;
    }

    gpu_test::ShownWindowVideo m_video;
    JpegImageCodec m_codec;
    testkit::ScopedServices m_codecService{Services{.imageCodec = &m_codec}};
};

TEST_F(GlWindowScreenshotTest, TheWindowsScreenshotIsTheOneOfABackBufferOfItsOwn) {
    const std::string own = ScreenshotWith(nullptr, false, "own.jpg");
    SdlWindow window;
    ASSERT_TRUE(window.Create("window", 0, 0, kWidth, kHeight));
    const std::string inWindow = ScreenshotWith(&window, true, "window.jpg");
    ASSERT_FALSE(own.empty());
    EXPECT_TRUE(inWindow == own) << "the screenshots differ";

    DecodedImage image;
    ASSERT_TRUE(
        m_codec.DecodeJpeg(reinterpret_cast<const uint8_t*>(inWindow.data()), inWindow.size(), image));
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    auto bgrAt = [&image](int32_t x, int32_t y) {
        return &image.bgr[static_cast<size_t>((y * image.width + x) * 3)];
    };
    EXPECT_GT(bgrAt(8, 8)[2], 200);  // red, upper left
    EXPECT_LT(bgrAt(8, 8)[0], 60);
    EXPECT_GT(bgrAt(88, 56)[0], 200);  // blue, lower right
    EXPECT_LT(bgrAt(88, 56)[2], 60);
    EXPECT_LT(bgrAt(8, 56)[2], 60);  // black where neither is
}

}  // namespace
}  // namespace window_back_buffer
