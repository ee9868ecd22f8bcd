#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The chat-ban log of one account on the current server (window 103): each
// ban this client gave it, with its length and time, and a command list of
// three moderation commands for the administrators of the client-info lists.
class UIProhibitListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 103;
    static constexpr int32_t kCommandButtonId = 253;
    // Message 34: a = the account whose log is shown.
    static constexpr int32_t kMsgSetAccount = 34;
    // The command list's answer: a = the chosen entry (0 to 2).
    static constexpr int32_t kMsgChoice = 39;
    // The game mode's requests: a chat ban taken off and given, a = minutes.
    static constexpr int32_t kModeMsgReduceBan = 151;
    static constexpr int32_t kModeMsgGiveBan = 152;
    static constexpr int32_t kFullBanMinutes = 30000;

    UIProhibitListWnd();
    ~UIProhibitListWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t m_shownRecordCount = 0;
    int32_t m_accountId = 0;

private:
    void OpenCommandList();
    void OnChoice(int32_t entry);
    // The number input window that sends the typed minutes with `request`.
    static void OpenMinutesInput(int32_t request, int32_t promptMessage);
    void DrawRecords();
};
