#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../controls/ControlTestSupport.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "framework/CConfigMgr.h"
#include "framework/CLanguage.h"
#include "mode/CLoginMode.h"
#include "platform/KeyboardState.h"
#include "platform/MemorySettingsStore.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "script/MsgStr.h"
#include "support/FakeClipboard.h"
#include "support/FakeTextInput.h"
#include "support/RecordingProcessLauncher.h"
#include "ui/UIMessageBox.h"

namespace logintest {

// One request a window sent the current mode; texts are copied when sent.
struct ModeRequest {
    int message = 0;
    intptr_t value = 0;
    std::string text;

    bool operator==(const ModeRequest&) const = default;
};

// How a test answers a modal box: Enter or Escape.
enum class BoxAnswer { Enter, Escape };

// The login mode while a test body runs: it records the requests it gets
// and answers each modal box in the frame after it opened, recording its text.
class RecordingLoginMode : public CLoginMode {
public:
    // The requests whose first value is a text.
    static bool CarriesText(int message) {
        return message == kMsgKeepPassword || message == kMsgKeepAccount || message == kMsgKeepAccountClass ||
               message == kMsgKeepOneTimePassword;
    }

    int Run() override {
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    // The test's fake connection outlives the mode: leaving does not drop it.
    void OnExit() override {}
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) override {
        ModeRequest request{message, arg1, {}};
        if (CarriesText(message)) {
            request.value = 0;
            request.text = reinterpret_cast<const char*>(arg1);
        }
        requests.push_back(request);
        return CLoginMode::SendMsg(message, arg1, arg2, arg3, 0);
    }
    void OnUpdate() override {
        // A box that is never answered fails the test instead of hanging it.
        if (++frames > kFrameLimit) {
            ADD_FAILURE() << "the modal loop ran " << kFrameLimit << " frames";
            g_sysQuit = 1;
            return;
        }
        auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow());
        if (box == nullptr) return;
        boxes.push_back(box->m_shownText);
        const BoxAnswer answer = answers.empty() ? BoxAnswer::Enter : answers.front();
        if (!answers.empty()) answers.pop_front();
        box->SendMsg(nullptr, answer == BoxAnswer::Enter ? kWndMsgEnter : kWndMsgEscape);
    }

    static constexpr int kFrameLimit = 2000;

    int frames = 0;
    std::function<void()> body;
    std::vector<ModeRequest> requests;
    std::vector<std::string> boxes;
    std::deque<BoxAnswer> answers;
};

// A client folder with interface bitmaps, the fake rasterizer, the mouse
// and keyboard driven through the window procedure, a language object for
// the edit fields, a memory settings store, recorded browser openings and a
// message table of "m<id>" texts with the formats a test gives.
class LoginWindowTest : public controltest::ControlTest {
protected:
    LoginWindowTest() {
        // Message boxes read their settings.
        EXPECT_TRUE(CConfigMgr::CreateInstance());
        m_language = std::make_unique<CLanguage>();
        GetLanguageSettings().current = m_language.get();
        CLanguage::SetFocusEditQuery([] { return g_windowMgr.GetFocusEdit() != nullptr; });
        platform::GetKeyboardState().Clear();
        g_modeHost.Reset();
        g_sysQuit = 0;
        WriteMessageTable({});
    }
    ~LoginWindowTest() override {
        g_windowMgr.RemoveAllWindows();
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_sysQuit = 0;
        CLanguage::SetFocusEditQuery({});
        GetLanguageSettings().current = nullptr;
        platform::GetKeyboardState().Clear();
        WriteMessageTable({});
        CConfigMgr::DestroyInstance();
    }

    // Message i reads "m<i>" unless `texts` gives it another text.
    void WriteMessageTable(const std::vector<std::pair<int32_t, std::string>>& texts) {
        std::vector<std::string> table(kMsgStringCount);
        for (int32_t id = 0; id < kMsgStringCount; ++id) table[id] = "m" + std::to_string(id);
        for (const auto& [id, text] : texts) table[id] = text;
        std::string file;
        for (const std::string& text : table) file += text + "#\r\n";
        WriteDataFile("msgStringTable.txt", file);
        LoadMsgStringTable();
    }

    // Runs `body` inside a live login mode; what the mode got is kept after.
    void RunInLoginMode(const std::function<void()>& body) {
        g_modeHost.Reset();
        g_modeHost.SetModeFactory([this, &body](int) {
            auto mode = std::make_unique<RecordingLoginMode>();
            mode->body = [this, &body] {
                body();
                m_requests = m_mode->requests;
                m_boxTexts = m_mode->boxes;
            };
            mode->answers = m_answers;
            m_mode = mode.get();
            return mode;
        });
        m_requests.clear();
        m_boxTexts.clear();
        g_modeHost.Run(MODE_LOGIN, "");
        m_mode = nullptr;
        g_modeHost.SetModeFactory(nullptr);
    }

    // Each character after its key's key-down, as the keyboard sends them.
    static void Type(const std::string& text) {
        for (const char c : text) {
            const auto byte = static_cast<uint8_t>(c);
            const uint32_t key = (byte >= 'a' && byte <= 'z') ? byte - 'a' + 'A' : byte;
            WndProc(platform::WM_KEYDOWN, key, 0);
            WndProc(platform::WM_CHAR, byte, 0);
        }
    }
    static void PressKey(uint32_t key) {
        WndProc(platform::WM_KEYDOWN, key, 0);
        WndProc(platform::WM_KEYUP, key, 0);
    }
    // A click at the centre of `window`.
    void ClickOn(const UIWindow& window) {
        int32_t x = 0;
        int32_t y = 0;
        window.GetGlobalCoor(x, y);
        Click(x + window.m_width / 2, y + window.m_height / 2);
    }

    std::unique_ptr<CLanguage> m_language;
    testkit::FakeTextInput m_textInput;
    testkit::FakeClipboard m_clipboard;
    platform::MemorySettingsStore m_settings;
    testkit::RecordingProcessLauncher m_launcher;
    testkit::ScopedServices m_loginServices{platform::Services{.settings = &m_settings,
                                                               .textInput = &m_textInput,
                                                               .clipboard = &m_clipboard,
                                                               .processes = &m_launcher}};
    RecordingLoginMode* m_mode = nullptr;
    std::deque<BoxAnswer> m_answers;
    std::vector<ModeRequest> m_requests;
    std::vector<std::string> m_boxTexts;
};

}  // namespace logintest
