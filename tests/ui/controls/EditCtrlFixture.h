#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/CFontTable.h"
#include "app/MainWindow.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "platform/KeyboardState.h"
#include "platform/PosixFileSystem.h"
#include "platform/TextInput.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "support/FakeClipboard.h"
#include "support/FakeTextInput.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedLanguageSettings.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"

namespace edittest {

inline std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// A window holding edit controls: records the messages it gets and, for
// message 0, the sender's text at that moment.
class FormWindow : public UIWindow {
public:
    struct Received {
        UIWindow* sender = nullptr;
        int32_t message = 0;
        intptr_t a1 = 0;
        std::string senderText;
    };
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override {
        std::string text;
        if (auto* edit = dynamic_cast<UIEditCtrl*>(sender); edit != nullptr && message == kWndMsgEnter) {
            text = edit->GetText();
        }
        received.push_back({sender, message, a1, text});
        return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    void OnWheel(int32_t delta) override { wheels.push_back(delta); }
    std::vector<Received> received;
    std::vector<int32_t> wheels;
};

// Edit controls in a top-level window of the manager, with the language
// object of code page 949 fed by the window procedure from a fake input
// method, a memory clipboard and a text rasterizer whose characters are
// each 6 pixels wide.
class EditCtrlTest : public ::testing::Test {
protected:
    static constexpr int32_t kAdvance = 6;

    EditCtrlTest() {
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        m_language = std::make_unique<CLanguage>();
        GetLanguageSettings().current = m_language.get();
        CLanguage::SetFocusEditQuery([] { return g_windowMgr.GetFocusEdit() != nullptr; });
        m_rasterizer.advance = kAdvance;
        platform::GetKeyboardState().Clear();
        m_form = new FormWindow();
        m_form->Create(400, 100);
        g_windowMgr.AddWindow(m_form);
    }
    ~EditCtrlTest() override {
        g_windowMgr.RemoveAllWindows();
        CLanguage::SetFocusEditQuery({});
        CFontTable::DestroyInstance();
        platform::GetKeyboardState().Clear();
    }

    template <typename Edit = UIEditCtrl>
    Edit* AddEdit(int32_t x, int32_t y, int32_t w, int32_t h) {
        auto* edit = new Edit();
        edit->Create(w, h);
        edit->Move(x, y);
        m_form->AddChild(edit);
        return edit;
    }

    // Keys and characters as the window procedure gets them.
    void Key(uint32_t key, bool shift = false, bool ctrl = false) {
        m_textInput.modifiers = {shift, ctrl};
        if (shift) WndProc(platform::WM_KEYDOWN, platform::VK_SHIFT, 0);
        WndProc(platform::WM_KEYDOWN, key, 0);
        if (shift) WndProc(platform::WM_KEYUP, platform::VK_SHIFT, 0);
        m_textInput.modifiers = {};
    }
    // Each character after its key's key-down, as the keyboard sends them.
    void Type(const std::string& text) {
        for (const char c : text) {
            const auto byte = static_cast<uint8_t>(c);
            const uint32_t key = (byte >= 'a' && byte <= 'z') ? byte - 'a' + 'A' : byte;
            WndProc(platform::WM_KEYDOWN, key, 0);
            WndProc(platform::WM_CHAR, byte, 0);
        }
    }
    void Backspace() {
        Key(platform::VK_BACK);
        WndProc(platform::WM_CHAR, platform::VK_BACK, 0);
    }
    // The input method shows `utf8` as the running composition.
    void Compose(const std::string& utf8) {
        m_textInput.composition = utf8;
        WndProc(platform::WM_IME_COMPOSITION, 0, platform::GCS_COMPSTR);
    }
    // The input method finishes its composition as `utf8`.
    void Commit(const std::string& utf8) {
        m_textInput.composition.clear();
        m_textInput.result = utf8;
        WndProc(platform::WM_IME_COMPOSITION, 0, platform::GCS_COMPSTR | platform::GCS_RESULTSTR);
        WndProc(platform::WM_IME_ENDCOMPOSITION, 0, 0);
    }

    std::pair<int, int> LanguageSelection() const {
        int anchor = -1;
        int caret = -1;
        m_language->GetSelection(anchor, caret);
        return {anchor, caret};
    }

    // Time in the even (caret shown) or odd half second.
    void CaretPhase(bool shown) {
        const uint32_t phase = (m_clock.TimeGetTime() / 500) % 2;
        if ((phase == 0) != shown) m_clock.AdvanceMilliseconds(500);
    }

    testkit::ManualClock m_clock;
    // The selection colour reaches the disk once another test of the program
    // has registered a loader for bitmaps: an empty client folder.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::FakeTextInput m_textInput;
    testkit::FakeClipboard m_clipboard;
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock,
                                                          .messageBoxes = &m_boxes,
                                                          .files = &m_files,
                                                          .textInput = &m_textInput,
                                                          .clipboard = &m_clipboard,
                                                          .text = &m_rasterizer}};
    testkit::ScopedLanguageSettings m_settings{0, 0, false};
    std::unique_ptr<CLanguage> m_language;
    FormWindow* m_form = nullptr;
};

}  // namespace edittest
