#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The window manager owns every window of the client and is the one entry
// through which other code talks to the user interface.
//
// So far only the start of its chat path exists: no window can be made yet,
// so there is never a chat window, and every chat line is kept as a pending
// line for the chat window to take over when it is made.
class UIWindowMgr {
public:
    static constexpr int kMsgChatLine = 1;
    static constexpr uint32_t kColourWhite = 0xFFFFFF;

    // A chat line waiting for the chat window. Colours are 0xBBGGRR values.
    struct PendingChatLine {
        std::string text;
        uint32_t colour = kColourWhite;
    };

    UIWindowMgr() = default;
    virtual ~UIWindowMgr() = default;

    UIWindowMgr(const UIWindowMgr&) = delete;
    UIWindowMgr& operator=(const UIWindowMgr&) = delete;

    // Message kMsgChatLine: a chat line `text` in colour `a` (0 means white).
    // `b` and `c` are meant for the chat window; a pending line keeps only
    // its text and colour. Every other message does nothing. Returns 0.
    int SendMsg(int message, const char* text, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);

    // Hands the pending chat lines over (to the chat window when it is made)
    // and forgets them.
    std::vector<PendingChatLine> TakePendingChatLines();

private:
    std::vector<PendingChatLine> m_pendingChatLines;
};

// The one window manager of the client.
extern UIWindowMgr g_windowMgr;
