#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../ui/controls/ControlTestSupport.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "app/LaunchSettings.h"
#include "app/MainWindow.h"
#include "framework/CConfigMgr.h"
#include "mode/CLoginMode.h"
#include "net/CMorConnection.h"
#include "platform/MemorySettingsStore.h"
#include "script/MsgStr.h"
#include "support/BodyMode.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"

namespace logintest {

// What a login run showed: the box texts with the sub-state each came in,
// the sub-states entered, and the frames run.
struct LoginRun {
    std::vector<std::string> boxes;
    std::vector<int> boxStates;
    std::vector<int> states;
    int frames = 0;
};

// The login mode run by the mode host in a test: before each of its frames
// it runs the test's script, it answers every modal box with OK, and it
// notes what it showed in the fixture's LoginRun. A run that goes on for
// kFrameLimit frames fails the test rather than hanging it.
class HarnessLoginMode : public CLoginMode {
public:
    static constexpr int kFrameLimit = 20000;

    HarnessLoginMode(LoginRun& run, std::function<void(HarnessLoginMode&)> script)
        : m_run(run), m_script(std::move(script)) {}

    void OnUpdate() override {
        if (++m_run.frames > kFrameLimit) {
            ADD_FAILURE() << "the login mode ran " << kFrameLimit << " frames in sub-state " << GetSubState();
            g_sysQuit = 1;
            return;
        }
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow())) {
            m_run.boxes.push_back(box->m_shownText);
            m_run.boxStates.push_back(GetSubState());
            box->SendMsg(nullptr, kWndMsgEnter);
            return;
        }
        if (m_script) m_script(*this);
        CLoginMode::OnUpdate();
    }
    void OnChangeState(int subState) override {
        m_run.states.push_back(subState);
        CLoginMode::OnChangeState(subState);
    }
    // Ends the run at the end of this frame.
    void Stop() {
        StopRunning();
        g_modeHost.StopRunning();
    }
    const LoginRun& Results() const { return m_run; }

private:
    LoginRun& m_run;
    std::function<void(HarnessLoginMode&)> m_script;
};

// What the game mode saw when the login mode handed over to it.
struct GameModeEntry {
    bool entered = false;
    std::string worldName;
    bool connected = false;
    bool holdingSends = true;
};

// A client folder with a message table of "m<id>" texts, the login mode's
// connection, and a mode host that runs a HarnessLoginMode for type 0 and,
// for type 1, a game mode that notes how it was entered and ends the run.
class LoginModeFixture : public controltest::ControlTest {
protected:
    LoginModeFixture() {
        EXPECT_TRUE(CConfigMgr::CreateInstance());
        WriteMessageTable();
        g_modeHost.Reset();
        g_sysQuit = 0;
        GetLaunchSettings() = LaunchSettings{};
        g_newCharacterRecord.fill(0);
        GetGameSession().Clear();
        CMorConnection::CreateInstance();
    }
    ~LoginModeFixture() override {
        CMorConnection::DestroyInstance();
        g_windowMgr.RemoveAllWindows();
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_sysQuit = 0;
        GetLaunchSettings() = LaunchSettings{};
        GetClientState().m_serviceType = 0;
        GetGameSession().Clear();
        CConfigMgr::DestroyInstance();
    }

    void WriteMessageTable() {
        std::string file;
        for (int32_t id = 0; id < kMsgStringCount; ++id) file += "m" + std::to_string(id) + "#\r\n";
        WriteDataFile("msgStringTable.txt", file);
        LoadMsgStringTable();
    }

    // Runs the login mode from `firstSubState` with `script` until the script
    // stops it or the game mode is entered.
    void RunLogin(int firstSubState, std::function<void(HarnessLoginMode&)> script) {
        GetLaunchSettings().loginFirstSubState = firstSubState;
        m_game = {};
        m_run = {};
        g_modeHost.SetModeFactory([this, &script](int type) -> std::unique_ptr<CMode> {
            if (type == MODE_LOGIN) return std::make_unique<HarnessLoginMode>(m_run, script);
            return std::make_unique<testkit::BodyMode>([this](CMode&) { NoteGameEntry(); });
        });
        g_modeHost.Run(MODE_LOGIN, "login.rsw");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }

    void NoteGameEntry() {
        m_game.entered = true;
        m_game.worldName = g_modeHost.GetWorldName();
        CMorConnection* connection = CMorConnection::GetInstance();
        m_game.connected = connection->HasSocket();
        m_game.holdingSends = connection->IsHoldingSends();
    }

    LoginRun m_run;
    GameModeEntry m_game;
    platform::MemorySettingsStore m_settings;
    testkit::ScopedServices m_settingsServices{
        platform::Services{.settings = &m_settings, .codePage = platform::GetServices().codePage}};
};

}  // namespace logintest
