#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "support/InterfaceBitmaps.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/basic/UITalkboxTrapInputWnd.h"

namespace inputwndtest {

// One request a window handed the current mode; the texts its pointer
// arguments named are copied at the time of the call.
struct ModeRequest {
    int message = 0;
    intptr_t a1 = 0;
    intptr_t a2 = 0;
    std::string text1;  // a1 read as a text (messages that pass a text first)
    std::string text2;  // a2 read as a text
    std::string text3;  // a3 read as a text
    bool hasText3 = false;
    std::vector<int32_t> values;  // the four values of a ground text record
};

// A mode of the given type whose frame loop is the test's body; it logs
// what it is sent. Messages 10012 (text in a1), 98 (text in a2), 164 (texts
// in a2 and a3) and 131 (ground text record in a1) have their texts copied.
class RecordingMode final : public CMode {
public:
    RecordingMode(std::vector<ModeRequest>& log, std::function<void()> body) : m_log(log), m_body(std::move(body)) {}
    int Run() override {
        if (m_body) m_body();
        g_modeHost.Switch(-1, "");
        return 0;
    }
    intptr_t SendMsg(int message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t /*a4*/) override {
        ModeRequest request{message, a1, a2, {}, {}, {}, false, {}};
        const auto text = [](intptr_t value) { return std::string(reinterpret_cast<const char*>(value)); };
        if (message == 10012 && a1 != 0) request.text1 = text(a1);
        if ((message == 98 || message == 164) && a2 != 0) request.text2 = text(a2);
        if (message == 164 && a3 != 0) {
            request.text3 = text(a3);
            request.hasText3 = true;
        }
        if (message == 131 && a1 != 0) {
            const auto* record = reinterpret_cast<const TrapTextRequest*>(a1);
            request.values.assign(record->values.begin(), record->values.end());
            request.text1 = record->text != nullptr ? record->text : "";
        }
        m_log.push_back(request);
        return 0;
    }

private:
    std::vector<ModeRequest>& m_log;
    std::function<void()> m_body;
};

// Dialogs on an 800 x 600 screen with "m<id>" message texts and the OK and
// cancel bitmaps (40 x 20); the chat lines they print are collected.
class InputWindowTest : public uitest::DialogTest {
protected:
    InputWindowTest() { g_windowMgr.TakePendingChatLines(); }
    ~InputWindowTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
    }

    // Runs `body` while a recording mode of `modeType` is the current mode;
    // answers what the mode was sent.
    static std::vector<ModeRequest> RunInMode(int modeType, const std::function<void()>& body) {
        std::vector<ModeRequest> log;
        const bool madeConfig = CConfigMgr::CreateInstance();
        g_modeHost.SetModeFactory([&log, &body, modeType](int type) -> std::unique_ptr<CMode> {
            if (type != modeType) return nullptr;
            return std::make_unique<RecordingMode>(log, body);
        });
        g_modeHost.Run(modeType, "");
        g_modeHost.Reset();
        g_modeHost.SetModeFactory({});
        if (madeConfig) CConfigMgr::DestroyInstance();
        return log;
    }

    template <typename Window>
    static Window* OpenWindow() {
        auto* window = dynamic_cast<Window*>(g_windowMgr.MakeWindow(Window::kWindowId));
        EXPECT_NE(window, nullptr);
        return window;
    }

    // The chat lines printed since the last call, as "text#RRGGBB-ordered GDI colour".
    static std::vector<std::string> TakeChatLines() {
        std::vector<std::string> lines;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines()) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "%06X", line.colour & 0xFFFFFF);
            lines.push_back(line.text + "#" + colour);
        }
        return lines;
    }

    testkit::ScreenFixture m_screen{800, 600};
};

}  // namespace inputwndtest
