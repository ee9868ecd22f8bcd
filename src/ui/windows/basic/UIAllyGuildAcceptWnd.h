#pragma once

#include <cstdint>

#include "ui/windows/basic/UIExchangeAcceptWnd.h"

// The alliance request window (window id 72): names the guild that asks
// for an alliance; OK accepts and Cancel refuses. The answer goes to the
// current mode as message 120 (a1 the requester id, a2 1 accepted or 0
// refused) after the window asked for its own closing. Escape does nothing.
class UIAllyGuildAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 72;
    static constexpr int32_t kMsgSetRequest = 74;
    static constexpr int32_t kMsgAnswer = 120;
    static constexpr int32_t kRequestTextMsg = 393;

    UIAllyGuildAcceptWnd();
    ~UIAllyGuildAcceptWnd() override;

    // Message 74: a1 the requester id, a2 the guild name.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

private:
    void Answer(int32_t accepted);
};
