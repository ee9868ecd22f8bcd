#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WindowMessages.h"
#include "ui/UIWindow.h"
#include "ui/controls/ControlTestSupport.h"

namespace listtest {

using controltest::kKey;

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

// The control fixture with the presses, double clicks and wheel turns that
// lists are driven by.
class ListControlTest : public controltest::ControlTest {
protected:
    static platform::WindowMessage Wheel(int delta) {
        return {platform::WM_MOUSEWHEEL, platform::MakeWParam(0, static_cast<uint32_t>(delta)), 0};
    }
    void Press(int x, int y) { Frame({Move(x, y), Message(platform::WM_LBUTTONDOWN)}); }
    void Release() { Frame({Message(platform::WM_LBUTTONUP)}); }
    // A second press at once after a click is a double click.
    void DoubleClick(int x, int y) {
        Click(x, y);
        Frame({Message(platform::WM_LBUTTONDOWN)});
        Release();
    }
};

}  // namespace listtest
