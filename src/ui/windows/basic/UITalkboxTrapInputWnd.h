#pragma once

#include <array>
#include <cstdint>

#include "ui/UIPlainFrameWnd.h"

class UIEditCtrl;

// What the trap text window hands the game mode with message 131: the four
// values its opener gave it and the text typed (valid during the call).
struct TrapTextRequest {
    std::array<int32_t, 4> values{};
    const char* text = nullptr;
};

// The trap text input window (window id 84): a text of at most 78
// characters, OK and Cancel. OK sends the text with the four values of its
// opener (message 68) to the game mode as message 131; OK and Cancel close
// the window, Escape does nothing.
class UITalkboxTrapInputWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kMsgSetContext = 68;
    static constexpr int32_t kMsgTrapText = 131;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kMaxTextLength = 78;
    static constexpr int32_t kTitleMsg = 435;
    static constexpr int32_t kPromptMsg = 436;

    UITalkboxTrapInputWnd();
    ~UITalkboxTrapInputWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // Message 68: a1 points to the four 32-bit context values.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    std::array<int32_t, 4> m_context{};
    UIEditCtrl* m_textEdit = nullptr;  // child

private:
    void SendTrapText();
};
