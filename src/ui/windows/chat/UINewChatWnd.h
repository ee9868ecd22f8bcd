#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/UIEditTextAccess.h"
#include "ui/UIPlainFrameWnd.h"
#include "ui/UIWindowMgr.h"

// Stand-in: one input line of the chat window; it keeps its text and counts
// how often the text was set.
class UIChatInputEdit : public UIWindow, public UIEditTextAccess {
public:
    static constexpr int32_t kEditKind = 2;

    bool CanGetFocus() override { return true; }
    int32_t GetKind() override { return kEditKind; }
    const char* GetText() override { return m_text.c_str(); }
    int32_t GetTextLength() override { return static_cast<int32_t>(m_text.size()); }
    void SetText(const char* text) override;
    bool IsPasswordField() override { return false; }

    int32_t m_setTextCount = 0;

private:
    std::string m_text;
};

// Stand-in: the chat window (id 1) as far as the window manager drives it.
// It keeps the messages it is sent, the pending chat lines it took over when
// it was made, its whisper-name list and its two input lines, and counts the
// log saves, input-bar layouts and input-line toggles asked of it.
class UINewChatWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kMsgToggleShow = 2;
    static constexpr int32_t kMsgCommandText = 15;
    static constexpr int32_t kMsgShown = 16;
    static constexpr int32_t kMsgAddLine = 37;
    static constexpr int32_t kMsgWhisperNameIndex = 39;
    static constexpr int32_t kMsgAddSecondLine = 115;

    // A message the window received with its values; the text of the
    // messages that carry one (15, 37 and 115) is copied.
    struct Received {
        int32_t message = 0;
        std::array<intptr_t, 4> values{};
        std::string text;
    };

    UINewChatWnd();

    // Takes over the pending chat lines and makes the two input lines.
    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SaveChatLog() { ++m_savedLogCount; }
    // True while the window does not let itself be hidden.
    bool IsBusy() const { return m_busy; }
    void LayOutInputBar() { ++m_inputBarLayoutCount; }
    void ToggleInputLine() { ++m_inputLineToggleCount; }
    // Input line 0 (the chat line) or 1 (the whisper-name line).
    UIChatInputEdit* GetInput(int32_t index) const;

    // ---- Chat line filter ----
    // A chat line as the chat window shows it, after the word filter.
    // Stand-in: the manner filter's text.
    virtual std::string FilterChatLine(std::string_view text);
    // ---- end of the chat line filter ----

    std::vector<std::string> m_whisperNames;
    int32_t m_whisperNameIndex = 0;
    std::vector<Received> m_received;
    std::vector<UIWindowMgr::PendingChatLine> m_takenPendingLines;
    bool m_busy = false;
    int32_t m_savedLogCount = 0;
    int32_t m_inputBarLayoutCount = 0;
    int32_t m_inputLineToggleCount = 0;

private:
    UIChatInputEdit* m_inputs[2] = {};
};
