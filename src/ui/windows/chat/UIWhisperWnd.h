#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class WindowPlacement;

// Stand-in: a one-to-one whisper window as far as the window manager drives
// it: its character name, title, account code text and placement record,
// and the messages it is sent (the text of message 37 and 154 is copied).
class UIWhisperWnd : public UIFrameWnd {
public:
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgAddLine = 37;
    static constexpr int32_t kMsgNotify = 48;
    static constexpr int32_t kMsgWhisperName = 154;

    struct Received {
        int32_t message = 0;
        std::array<intptr_t, 4> values{};
        std::string text;
    };

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }

    std::string m_title;
    std::string m_accountCode;
    const WindowPlacement* m_placement = nullptr;  // not owned
    std::vector<Received> m_received;

private:
    std::string m_name;
};
