#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIWindow.h"

namespace uitest {

// One message a window received.
struct ReceivedMsg {
    UIWindow* sender = nullptr;
    int32_t message = 0;
    intptr_t a1 = 0;
    intptr_t a2 = 0;
    intptr_t a3 = 0;
    intptr_t a4 = 0;
};

// A window that records what the base class asks of it and answers the
// focus and enable queries as set.
class ProbeWindow : public UIWindow {
public:
    explicit ProbeWindow(uint8_t drawMode = 0, int* deletions = nullptr)
        : UIWindow(drawMode), m_deletions(deletions) {}
    ~ProbeWindow() override {
        if (m_deletions != nullptr) ++*m_deletions;
    }

    bool CanGetFocus() override { return focusable; }
    bool IsEnabled() override { return enabled; }
    void OnCreate(int32_t w, int32_t h) override { calls.push_back("OnCreate " + Size(w, h)); }
    void OnSize(int32_t w, int32_t h) override { calls.push_back("OnSize " + Size(w, h)); }
    void OnDraw() override { ++draws; }
    void OnFullRedraw() override { ++fullRedraws; }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        received.push_back({sender, message, a1, a2, a3, a4});
        return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }

    bool focusable = false;
    bool enabled = true;
    int draws = 0;
    int fullRedraws = 0;
    std::vector<std::string> calls;
    std::vector<ReceivedMsg> received;

private:
    static std::string Size(int32_t w, int32_t h) { return std::to_string(w) + "x" + std::to_string(h); }
    int* m_deletions;
};

// Windows read the clock when they are made and when they fade: a test
// clock is installed for the length of the test.
class WindowTest : public ::testing::Test {
protected:
    testkit::ManualClock m_clock{10'000'000, 5'000};
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
};

}  // namespace uitest
