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
#include "support/SourceTree.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace listtest {

inline constexpr uint32_t kKey = 0xFFFF00FF;  // the surface's transparent colour

// One message a window received.
struct Received {
    UIWindow* sender = nullptr;
    int32_t message = 0;
    intptr_t a1 = 0;
    intptr_t a2 = 0;
    intptr_t a3 = 0;
};

// A window that keeps the messages and mouse calls it gets.
class RecordingParent : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t = 0) override {
        received.push_back({sender, message, a1, a2, a3});
        return answer;
    }
    void OnLBtnDown(int32_t x, int32_t y) override { Log("down", x, y); }
    void OnLBtnDblClk(int32_t x, int32_t y) override { Log("dblclk", x, y); }
    void OnLBtnUp(int32_t x, int32_t y) override { Log("up", x, y); }
    void OnRBtnUp(int32_t x, int32_t y) override { Log("rup", x, y); }
    void OnMouseMove(int32_t x, int32_t y) override { Log("move", x, y); }
    void OnWheel(int32_t delta) override { mouse.push_back("wheel " + std::to_string(delta)); }
    bool IsMouseTransparent() override { return transparentToMouse; }

    std::vector<int32_t> Messages() const {
        std::vector<int32_t> ids;
        for (const Received& r : received) ids.push_back(r.message);
        return ids;
    }

    std::vector<Received> received;
    std::vector<std::string> mouse;
    intptr_t answer = 0;
    bool transparentToMouse = false;

private:
    void Log(const char* what, int32_t x, int32_t y) {
        mouse.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

// A temp client folder for interface bitmaps, the code page 949 language
// settings, a fixed-width fake rasterizer (6 pixels a character) and the
// mouse driven through the window procedure and the manager's input pass.
class ListControlTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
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
    void TearDown() override {
        g_windowMgr.ReleaseCapture();
        g_windowMgr.RemoveAllWindows();
        SetMainEventPump(nullptr);
        g_mouse = CMouse();
        CResourceCache::GetInstance().ReleaseAll();
        CFontTable::DestroyInstance();
        GetLanguageSettings() = m_savedLanguage;
    }

    void WriteInterfaceBitmap(const std::string& utf8Name, int32_t width, int32_t height, uint32_t colour) {
        WriteDataFile(testkit::InterfaceBitmapDataPath(utf8Name),
                      testkit::SolidBmpFile(width, height, colour));
    }

    static platform::WindowMessage Move(int x, int y) {
        return {platform::WM_MOUSEMOVE, 0, platform::MakeLParam(x, y)};
    }
    static platform::WindowMessage Message(uint32_t message) { return {message, 0, 0}; }
    static platform::WindowMessage Wheel(int delta) {
        return {platform::WM_MOUSEWHEEL, platform::MakeWParam(0, static_cast<uint32_t>(delta)), 0};
    }
    // One frame of window messages through the manager's input pass.
    int32_t Frame(const std::vector<platform::WindowMessage>& messages) {
        for (const platform::WindowMessage& message : messages) m_pump.PostMessage(message);
        PumpWindowMessages();
        g_mouse.Update();
        return g_windowMgr.ProcessInput();
    }
    void Press(int x, int y) { Frame({Move(x, y), Message(platform::WM_LBUTTONDOWN)}); }
    void Release() { Frame({Message(platform::WM_LBUTTONUP)}); }
    void Click(int x, int y) {
        Press(x, y);
        Release();
    }
    // A second press at once after a click is a double click.
    void DoubleClick(int x, int y) {
        Click(x, y);
        Frame({Message(platform::WM_LBUTTONDOWN)});
        Release();
    }

    static uint32_t Pixel(const UIWindow& window, int32_t x, int32_t y) {
        const CDCBitmap* surface = window.GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    }
    static std::string MatchExpected(const UIWindow& window, const char* name) {
        testkit::RgbaImage image;
        image.width = window.m_width;
        image.height = window.m_height;
        const CDCBitmap* surface = window.GetSurface();
        image.pixels.assign(surface->GetPixels(), surface->GetPixels() + image.width * image.height);
        return testkit::MatchPng(image, testkit::SourcePath(std::string("tests/ui/data/") + name).string(),
                                 0);
    }
    // The texts drawn so far as "text@x,y#colour", and forgets them.
    std::vector<std::string> TakeTextDraws() {
        std::vector<std::string> draws;
        for (const testkit::FakeTextDraw& draw : m_rasterizer.draws) {
            std::string text(draw.text.begin(), draw.text.end());
            char colour[16];
            std::snprintf(colour, sizeof colour, "%06X", draw.colour & 0xFFFFFF);
            draws.push_back(text + "@" + std::to_string(draw.x) + "," + std::to_string(draw.y) + "#" +
                            colour);
        }
        m_rasterizer.draws.clear();
        return draws;
    }

    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    platform::QueuedEventPump m_pump;
    LanguageSettings m_savedLanguage;
};

}  // namespace listtest
