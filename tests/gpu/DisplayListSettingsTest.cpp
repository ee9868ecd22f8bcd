// The display list as the start-up takes it from SDL's video driver, shown
// by the graphic settings window. The driver is SDL's offscreen one unless
// the environment names another: under Xvfb, SDL_VIDEODRIVER=x11 asks the X
// server, whose screen then gives the modes.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "app/CClientState.h"
#include "platform/native/GlRenderDeviceFactory.h"
#include "support/ClientFolderTest.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedServices.h"
#include "support/XvfbDisplay.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/DisplayDeviceEnum.h"
#include "ui/windows/feature1/UIGraphicSettingWnd.h"

namespace {

using testkit::ScopedEnvironment;

using SdlMode = std::tuple<int32_t, int32_t, int32_t>;  // width, height, bits

// The modes SDL reports for the first display, asked here directly: every
// listed mode once, or its desktop mode when it lists none, with the bits
// of its pixel size, sorted by width, height and bits.
std::vector<SdlMode> SdlModesOfTheFirstDisplay() {
    std::vector<SdlMode> modes;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return modes;
    const auto bitsOf = [](const SDL_DisplayMode& mode) {
        return static_cast<int32_t>(SDL_BYTESPERPIXEL(mode.format)) * 8;
    };
    for (int index = 0; index < SDL_GetNumDisplayModes(0); ++index) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, index, &mode) == 0) modes.emplace_back(mode.w, mode.h, bitsOf(mode));
    }
    SDL_DisplayMode desktop{};
    if (modes.empty() && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        modes.emplace_back(desktop.w, desktop.h, bitsOf(desktop));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::sort(modes.begin(), modes.end());
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

int32_t SdlDisplayCount() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    const int count = SDL_GetNumVideoDisplays();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return count;
}

// The settings window's rule: 664 to 1440 pixels high, at most 2048 wide,
// 16 or 32 bits.
bool IsOffered(const SdlMode& mode) {
    const auto [width, height, bits] = mode;
    return height >= 664 && height <= 1440 && width <= 2048 && (bits == 16 || bits == 32);
}

std::string ModeText(const SdlMode& mode) {
    char text[48];
    std::snprintf(text, sizeof(text), "%d x %d x %d", std::get<0>(mode), std::get<1>(mode), std::get<2>(mode));
    return text;
}

class DisplayListSettingsTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ResetClientStateForTests();
        ClearDisplayDeviceTable();
        m_managerWidth = g_windowMgr.m_screenWidth;
        m_managerHeight = g_windowMgr.m_screenHeight;
        g_windowMgr.SetScreenSize(1024, 768);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        ClearDisplayDeviceTable();
        ResetClientStateForTests();
        g_windowMgr.m_screenWidth = m_managerWidth;
        g_windowMgr.m_screenHeight = m_managerHeight;
    }

    platform::GlRenderDeviceFactory m_factory;
    testkit::FakeTextRasterizer m_text;
    testkit::ScopedServices m_deviceServices{platform::Services{.renderDevices = &m_factory, .text = &m_text}};
    int32_t m_managerWidth = 0;
    int32_t m_managerHeight = 0;
};

// Enumerates the displays as the start-up does, opens the settings window
// and checks it against what SDL reports when asked directly.
UIGraphicSettingWnd* OpenSettingsAndCompareWithSdl() {
    const std::vector<SdlMode> sdlModes = SdlModesOfTheFirstDisplay();
    EXPECT_FALSE(sdlModes.empty()) << "SDL's video driver reports no display";
    if (sdlModes.empty()) return nullptr;
    const int32_t displays = SdlDisplayCount();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("SDL video driver %s: %d display(s), first display modes:", driver != nullptr ? driver : "?",
                displays);
    for (const SdlMode& mode : sdlModes) std::printf(" %s", ModeText(mode).c_str());
    std::printf("\n");

    // Every display has the one OpenGL renderer, in hardware: the start-up
    // accepts every device, so each display with a mode is usable.
    const auto acceptEveryDevice = [](const DisplayDeviceInfo&) { return 0; };
    EXPECT_EQ(EnumerateDisplayDevices(acceptEveryDevice), kDisplayEnumOk);
    EXPECT_EQ(GetEnumeratedDisplayDeviceCount(), displays);

    std::vector<std::string> offered;
    for (const SdlMode& mode : sdlModes) {
        if (IsOffered(mode)) offered.push_back(ModeText(mode));
    }
    // The current mode is the first offered one, when there is one.
    CClientState& state = GetClientState();
    const auto current = std::find_if(sdlModes.begin(), sdlModes.end(), IsOffered);
    if (current != sdlModes.end()) {
        state.m_screenWidth = std::get<0>(*current);
        state.m_screenHeight = std::get<1>(*current);
        state.m_bitPerPixel = std::get<2>(*current);
    }

    auto* window = dynamic_cast<UIGraphicSettingWnd*>(g_windowMgr.MakeWindow(UIGraphicSettingWnd::kWindowId));
    EXPECT_NE(window, nullptr);
    if (window == nullptr || window->m_deviceNames.empty()) {
        ADD_FAILURE() << "the settings window lists no display device";
        return nullptr;
    }
    // The primary display's device is named after the renderer.
    EXPECT_EQ(window->m_deviceNames.front(), "OpenGL 3.3");
    EXPECT_EQ(window->m_deviceIndex, 0);
    EXPECT_EQ(window->m_modeTexts, offered);
    if (current != sdlModes.end()) {
        EXPECT_EQ(window->m_modeIndex, 0);
        EXPECT_EQ(state.m_modeCount, 0);
    }
    return window;
}

TEST_F(DisplayListSettingsTest, TheWindowOffersTheRendererAndTheModesSdlReports) {
    EXPECT_NE(OpenSettingsAndCompareWithSdl(), nullptr);
}

// Under an X server of the test's own, SDL's X11 driver gives the screen's
// mode, 1024 x 768 at 24 bits of colour in 32-bit pixels, which the window
// offers.
TEST_F(DisplayListSettingsTest, UnderAnXServerTheWindowOffersTheScreensMode) {
    testkit::XvfbDisplay display;
    if (!display.IsRunning()) GTEST_SKIP() << "Xvfb is not installed";
    ScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
    ScopedEnvironment name("DISPLAY", display.Name());
    // One connection stays open for the whole test: the X server resets when
    // its last client leaves, and a client that connects during the reset
    // finds no screen.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    UIGraphicSettingWnd* window = OpenSettingsAndCompareWithSdl();
    const std::vector<std::string> offered = window != nullptr ? window->m_modeTexts : std::vector<std::string>{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(std::find(offered.begin(), offered.end(), "1024 x 768 x 32"), offered.end());
}

}  // namespace
