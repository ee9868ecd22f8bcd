#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "app/MainWindow.h"
#include "framework/CLanguage.h"
#include "framework/CMouse.h"
#include "platform/CodePage.h"
#include "platform/QueuedEventPump.h"
#include "platform/WindowMessages.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/FakeTextRasterizer.h"
#include "support/InterfaceBitmaps.h"
#include "support/PngImage.h"
#include "support/RecordingWindows.h"
#include "support/SourceTree.h"
#include "ui/UIWindowMgr.h"

namespace controltest {

inline constexpr uint32_t kKey = 0xFFFF00FF;  // the transparent key of back buffers

// A temp client folder for interface bitmaps, the Korean code page, a fake
// rasterizer whose characters are 6 pixels wide, and the mouse driven
// through the event pump, the mouse state and the window manager's input pass.
class ControlTest : public testkit::ClientFolderTest {
protected:
    ControlTest() {
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        m_savedLanguage = GetLanguageSettings();
        GetLanguageSettings() = LanguageSettings{};
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        m_rasterizer.advance = 6;
        g_mouse = CMouse();
        SetMainEventPump(&m_pump);
        Frame({Move(-50, -50)});
    }
    ~ControlTest() override {
        g_windowMgr.ReleaseCapture();
        g_windowMgr.RemoveAllWindows();
        SetMainEventPump(nullptr);
        g_mouse = CMouse();
        CResourceCache::GetInstance().ReleaseAll();
        CFontTable::DestroyInstance();
        GetLanguageSettings() = m_savedLanguage;
    }

    // Writes "유저인터페이스/<utf8Name>" as a solid bitmap.
    void WriteInterfaceBitmap(const std::string& utf8Name, int32_t width, int32_t height, uint32_t colour) {
        WriteDataFile(testkit::InterfaceBitmapDataPath(utf8Name), testkit::SolidBmpFile(width, height, colour));
    }

    static platform::WindowMessage Move(int x, int y) {
        return {platform::WM_MOUSEMOVE, 0, platform::MakeLParam(x, y)};
    }
    static platform::WindowMessage Message(uint32_t message) { return {message, 0, 0}; }

    // One input frame with these window messages.
    int32_t Frame(const std::vector<platform::WindowMessage>& messages) {
        for (const platform::WindowMessage& message : messages) m_pump.PostMessage(message);
        PumpWindowMessages();
        g_mouse.Update();
        return g_windowMgr.ProcessInput();
    }
    void Click(int x, int y) {
        Frame({Move(x, y), Message(platform::WM_LBUTTONDOWN)});
        Frame({Message(platform::WM_LBUTTONUP)});
    }
    void RightClick(int x, int y) {
        Frame({Move(x, y), Message(platform::WM_RBUTTONDOWN)});
        Frame({Message(platform::WM_RBUTTONUP)});
    }

    // The pixel at (x, y) of a window's back buffer.
    static uint32_t Pixel(const UIWindow& window, int32_t x, int32_t y) {
        const CDCBitmap* surface = window.GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    }
    // "" when the window's back buffer matches tests/ui/data/<name>.
    static std::string MatchExpected(const UIWindow& window, const char* name) {
        testkit::RgbaImage image;
        image.width = window.m_width;
        image.height = window.m_height;
        const CDCBitmap* surface = window.GetSurface();
        image.pixels.assign(surface->GetPixels(), surface->GetPixels() + image.width * image.height);
        return testkit::MatchPng(image, testkit::SourcePath(std::string("tests/ui/data/") + name).string(), 0);
    }
    // The texts drawn so far as "text@x,y#RRGGBB-ordered GDI colour", then forgets them.
    std::vector<std::string> TakeTextDraws() {
        std::vector<std::string> draws;
        for (const testkit::FakeTextDraw& draw : m_rasterizer.draws) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "%06X", draw.colour & 0xFFFFFF);
            draws.push_back(platform::Utf16ToUtf8(draw.text) + "@" + std::to_string(draw.x) + "," +
                            std::to_string(draw.y) + "#" + colour);
        }
        m_rasterizer.draws.clear();
        return draws;
    }
    // Runs the draw pass of a window (OnDraw only runs while it is marked).
    static void Draw(UIWindow& window) {
        window.Invalidate();
        window.UpdateSurface(1);
    }

    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    platform::QueuedEventPump m_pump;
    testkit::RecordingWindows m_windows;
    LanguageSettings m_savedLanguage;
};

}  // namespace controltest
