#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CDCBitmap.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "framework/CMouse.h"
#include "platform/RenderDevice.h"
#include "platform/native/GlRenderDeviceFactory.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/ImageWriter.h"
#include "support/InterfaceBitmaps.h"
#include "support/PngImage.h"
#include "support/SourceTree.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;
// Mesa's rounding of blends and filtered texels may differ by a step between versions.
constexpr int32_t kTolerance = 3;

// The names of the interface pictures are written in UTF-8 on disk; the
// test's own narrow literals are in the game's code page.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string ExpectedPath(const char* name) {
    return testkit::SourcePath(std::string("tests/gpu/data/") + name).string();
}

// A window painted red with a green inset and a see-through square (the
// surface's key colour); fill colours are 0xAABBGGRR.
class PaintedWindow : public UIWindow {
public:
    static constexpr uint32_t kBody = 0xFF2020E0;
    static constexpr uint32_t kInset = 0xFF20E020;
    static constexpr uint32_t kSeeThrough = 0xFFFF00FF;

    void OnDraw() override {
        ClearDC(kBody);
        FillBox(8, 8, 24, 16, kInset);
        FillBox(40, 8, 16, 16, kSeeThrough);
    }
};

// A window or control that fills itself with one colour (0xAABBGGRR), which a test may change.
class OneColourWindow : public UIWindow {
public:
    explicit OneColourWindow(uint32_t fill) : m_fill(fill) {}
    void OnDraw() override { ClearDC(m_fill); }
    void SetFill(uint32_t fill) {
        m_fill = fill;
        Invalidate();
    }

private:
    uint32_t m_fill;
};

// The manager and the process-wide device drawing on the OpenGL device at
// 640 x 480, with the pictures the tests write into a temp client folder.
class UIWindowMgrPictureTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        CResourceCache::GetInstance().RegisterType("tga", "texture\\", &bitmapType);
        g_mouse = CMouse();
        m_twoStageBlend = g_twoStageBlend;
        m_mipmapSurfaceFlags = g_mipmapSurfaceFlags;
        m_mipmapCapsFlags = g_mipmapCapsFlags;
        m_managerWidth = g_windowMgr.m_screenWidth;
        m_managerHeight = g_windowMgr.m_screenHeight;

        C3dDevice& device = GetC3dDevice();
        device.SetCalibrationEnabled(false);
        ASSERT_EQ(device.Open(m_factory, DisplayModeDesc{kScreenWidth, kScreenHeight, 32, 0}, 0), 0);
        g_renderer = device.CreateRenderer();
        ASSERT_NE(g_renderer, nullptr);
        g_windowMgr.SetScreenSize(kScreenWidth, kScreenHeight);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.GetLoginBackdrop() = UIWindowMgr::LoginBackdrop();
        CTextureCache::GetInstance().DeleteAllTextures();
        CResourceCache::GetInstance().ReleaseAll();
        C3dDevice& device = GetC3dDevice();
        device.DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        device.Release();
        device.SetCalibrationEnabled(true);
        g_twoStageBlend = m_twoStageBlend;
        g_mipmapSurfaceFlags = m_mipmapSurfaceFlags;
        g_mipmapCapsFlags = m_mipmapCapsFlags;
        g_windowMgr.m_screenWidth = m_managerWidth;
        g_windowMgr.m_screenHeight = m_managerHeight;
        g_mouse = CMouse();
    }

    platform::RenderDevice& Device() { return *GetC3dDevice().GetRenderDevice(); }

    void ClearScreen(uint32_t colour) {
        ASSERT_TRUE(Device().Clear(nullptr, platform::ClearFlags::Target | platform::ClearFlags::ZBuffer,
                                   colour, 1.0f, 0));
    }

    // Every `step`-th pixel of the rectangle (left, top, w, h) of the back buffer, taken at the middle of its
    // cell.
    testkit::RgbaImage ReadScreen(int32_t left, int32_t top, int32_t w, int32_t h, int32_t step) {
        testkit::RgbaImage image;
        platform::Surface& back = Device().GetBackBuffer();
        platform::LockedPixels locked;
        EXPECT_TRUE(back.Lock(nullptr, platform::LockAccess::ReadOnly, locked));
        if (locked.bits == nullptr) return image;
        image.width = w / step;
        image.height = h / step;
        for (int32_t y = 0; y < image.height; ++y) {
            for (int32_t x = 0; x < image.width; ++x) {
                uint32_t value = 0;
                const int32_t sx = left + x * step + step / 2;
                const int32_t sy = top + y * step + step / 2;
                std::memcpy(&value, locked.bits + sy * locked.pitch + sx * 4, 4);
                image.pixels.push_back(value | 0xFF000000);
            }
        }
        back.Unlock();
        return image;
    }

    void WriteBmp(const std::string& utf8Name, int32_t w, int32_t h, uint32_t colour) {
        WriteDataFile(testkit::InterfaceBitmapDataPath(utf8Name), testkit::SolidBmpFile(w, h, colour));
    }
    void WriteTga(const std::string& utf8Name, int32_t w, int32_t h, uint32_t colour) {
        const std::vector<uint8_t> tga =
            testkit::WriteTga(w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), colour), 32, false);
        WriteDataFile(testkit::InterfaceBitmapDataPath(utf8Name), std::string(tga.begin(), tga.end()));
    }

    platform::GlRenderDeviceFactory m_factory;
    testkit::ScopedServices m_deviceServices{platform::Services{.renderDevices = &m_factory}};
    uint8_t m_twoStageBlend = 0;
    uint32_t m_mipmapSurfaceFlags = 0;
    uint32_t m_mipmapCapsFlags = 0;
    int32_t m_managerWidth = 0;
    int32_t m_managerHeight = 0;
};

TEST_F(UIWindowMgrPictureTest, LoginBackdropTilesTapeAndMark) {
    // Tiles in three colours by row, the left and right columns darker; a
    // half-transparent white tape; an opaque yellow mark. The other pictures
    // are missing and draw nothing.
    const uint32_t rowColours[3] = {0xFF2040A0, 0xFF20A040, 0xFFA04020};
    for (int32_t row = 1; row <= 3; ++row) {
        for (int32_t column = 1; column <= 4; ++column) {
            const uint32_t colour = (column == 1 || column == 4)
                                        ? ((rowColours[row - 1] >> 1) & 0x7F7F7F) | 0xFF000000
                                        : rowColours[row - 1];
            WriteBmp(Utf8(u8"T_배경") + std::to_string(row) + "-" + std::to_string(column) + ".bmp", 8, 8,
                     colour);
        }
    }
    for (int32_t k = 1; k <= 4; ++k)
        WriteTga(Utf8(u8"T_테입") + std::to_string(k) + ".tga", 8, 8, 0x80FFFFFF);
    WriteTga("T_GameGrade.tga", 32, 16, 0xFFF0F000);

    ClearScreen(0xFF000000);
    g_windowMgr.DrawLoginBackdrop();
    ASSERT_TRUE(g_renderer->DrawScene());

    // The mark found its picture's size and sits 10 pixels from the top right.
    EXPECT_EQ(g_windowMgr.GetLoginBackdrop().markX, kScreenWidth - 32 - 10);
    EXPECT_EQ(g_windowMgr.GetLoginBackdrop().tapeTop, 400);
    // One pixel in four each way: 160 x 120.
    EXPECT_EQ(testkit::MatchPng(ReadScreen(0, 0, kScreenWidth, kScreenHeight, 4),
                                ExpectedPath("login_backdrop.png"), kTolerance),
              "");
}

TEST_F(UIWindowMgrPictureTest, WindowFadedToHalfIsBlendedOverTheBackground) {
    auto* window = new PaintedWindow();
    window->Create(64, 32);
    window->Move(16, 16);
    window->m_alpha = 128;
    window->m_targetAlpha = 128;
    g_windowMgr.AddWindow(window);

    ClearScreen(0xFF2020C0);
    g_windowMgr.Render();
    ASSERT_TRUE(g_renderer->DrawScene());

    // The window and a margin of 16 around it, every pixel.
    EXPECT_EQ(testkit::MatchPng(ReadScreen(0, 0, 96, 64, 1), ExpectedPath("faded_window.png"), kTolerance),
              "");
}

TEST_F(UIWindowMgrPictureTest, ARepaintedControlShowsItsNewColourAndTheRestOfTheWindowStays) {
    // A blue 64 x 48 window at (16, 16) holding a red and a green 16 x 12
    // control; fill colours are 0xAABBGGRR. Every channel is 0 or 255, so
    // the window's 16-bit texels show them exactly.
    constexpr uint32_t kBlue = 0xFFFF0000;
    constexpr uint32_t kRedFill = 0xFF0000FF;
    constexpr uint32_t kGreenFill = 0xFF00FF00;
    constexpr uint32_t kYellowFill = 0xFF00FFFF;
    auto* window = new OneColourWindow(kBlue);
    window->Create(64, 48);
    window->Move(16, 16);
    auto* changing = new OneColourWindow(kRedFill);
    changing->Create(16, 12);
    changing->Move(8, 8);
    window->AddChild(changing);
    auto* steady = new OneColourWindow(kGreenFill);
    steady->Create(16, 12);
    steady->Move(32, 8);
    window->AddChild(steady);
    g_windowMgr.AddWindow(window);

    ClearScreen(0xFF000000);
    g_windowMgr.Render();
    ASSERT_TRUE(g_renderer->DrawScene());

    // A white square written into the window's pixels without telling the
    // window: only what was drawn since the last upload reaches the texture,
    // so the screen keeps showing blue there after the repaint.
    CDCBitmap* surface = window->GetSurface();
    ASSERT_NE(surface->GetPixels(), nullptr);
    for (uint32_t y = 36; y < 40; ++y) {
        for (uint32_t x = 50; x < 54; ++x) surface->GetPixels()[y * surface->GetWidth() + x] = 0xFFFFFFFF;
    }

    changing->SetFill(kYellowFill);
    ClearScreen(0xFF000000);
    g_windowMgr.Render();
    ASSERT_TRUE(g_renderer->DrawScene());

    // Screen colours as 0xRRGGBB: black around the window, blue inside, the
    // changed control yellow, the other one still green.
    const auto expectedAt = [](int32_t x, int32_t y) -> uint32_t {
        const auto inside = [x, y](int32_t left, int32_t top, int32_t w, int32_t h) {
            return x >= left && x < left + w && y >= top && y < top + h;
        };
        if (!inside(16, 16, 64, 48)) return 0x000000;
        if (inside(16 + 8, 16 + 8, 16, 12)) return 0xFFFF00;
        if (inside(16 + 32, 16 + 8, 16, 12)) return 0x00FF00;
        return 0x0000FF;
    };
    const testkit::RgbaImage screen = ReadScreen(0, 0, 96, 80, 1);
    ASSERT_EQ(screen.width, 96);
    int32_t wrong = 0;
    for (int32_t y = 0; y < screen.height; ++y) {
        for (int32_t x = 0; x < screen.width; ++x) {
            const uint32_t actual = screen.At(x, y) & 0xFFFFFF;
            const uint32_t expected = expectedAt(x, y);
            bool close = true;
            for (const int32_t shift : {0, 8, 16}) {
                const auto a = static_cast<int32_t>((actual >> shift) & 0xFF);
                const auto e = static_cast<int32_t>((expected >> shift) & 0xFF);
                if (std::abs(a - e) > kTolerance) close = false;
            }
            if (!close && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): 0x" << std::hex << actual
                              << ", expected 0x" << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
