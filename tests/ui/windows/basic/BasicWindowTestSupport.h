#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../controls/ControlTestSupport.h"
#include "../NumberedMessageTable.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "mode/CGameMode.h"
#include "script/MsgStr.h"
#include "support/FakeServerConnection.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"

namespace basicwindowtest {

// The real game mode, without a map: its Run runs the test's body, so that
// the windows' requests go through the game mode's own message handling to
// the (fake) server connection.
class BodyGameMode : public CGameMode {
public:
    explicit BodyGameMode(std::function<void()> body) : m_body(std::move(body)) {}
    void OnInit(const char* /*worldName*/) override {}
    int Run() override {
        if (m_body) m_body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnExit() override {}

private:
    std::function<void()> m_body;
};

// An 800 x 600 screen, a numbered message table ("m<id>"), a fresh client
// state, the fake font of the control tests (6 pixels a character) and a
// fake map-server connection.
class BasicWindowTest : public controltest::ControlTest {
protected:
    BasicWindowTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable());
        LoadMsgStringTable();
        EXPECT_TRUE(CConfigMgr::CreateInstance());
        ResetClientStateForTests();
        g_windowMgr.RemoveAllWindows();
        // The windows write their placements back when they close: each
        // test starts from the default records.
        g_windowMgr.GetWindowLayout() = WindowLayout();
        g_modeHost.Reset();
        g_sysQuit = 0;
    }
    ~BasicWindowTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.GetWindowLayout() = WindowLayout();
        g_windowMgr.TakePendingChatLines();
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_sysQuit = 0;
        ResetClientStateForTests();
        CConfigMgr::DestroyInstance();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // Runs `body` while the real game mode (without a map) is the current mode.
    void RunInGameMode(std::function<void()> body) {
        g_modeHost.SetModeFactory([&body](int) { return std::make_unique<BodyGameMode>(body); });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }

    template <typename Window>
    static Window* Open() {
        return dynamic_cast<Window*>(g_windowMgr.MakeWindow(Window::kWindowId));
    }
    static void Press(UIWindow& window, int32_t id) { window.SendMsg(nullptr, kWndMsgCommand, id); }

    // The texts drawn by one draw pass of `window`.
    std::vector<std::string> DrawnTexts(UIWindow& window) {
        TakeTextDraws();
        Draw(window);
        return TakeTextDraws();
    }
    static bool Has(const std::vector<std::string>& draws, const std::string& draw) {
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    }
    static bool HasText(const std::vector<std::string>& draws, const std::string& text) {
        return std::any_of(draws.begin(), draws.end(),
                           [&text](const std::string& draw) { return draw.rfind(text + "@", 0) == 0; });
    }
    static std::string At(const std::string& text, int32_t x, int32_t y, const char* colour = "000000") {
        return text + "@" + std::to_string(x) + "," + std::to_string(y) + "#" + colour;
    }
    // The fake font's width of a text: 6 pixels a character.
    static int32_t WidthOf(const std::string& text) { return static_cast<int32_t>(text.size()) * 6; }
    // A text whose right edge is at `right`.
    static std::string RightAt(const std::string& text, int32_t right, int32_t y, const char* colour = "000000") {
        return At(text, right - WidthOf(text), y, colour);
    }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::FakeServerConnection m_server;
};

}  // namespace basicwindowtest
