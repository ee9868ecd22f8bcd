#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIEditCtrl;
class UIStaticText;

// The reason the player gives for leaving the guild (window 75): a prompt,
// a one-line reason field and OK / cancel. OK hands the reason to the game
// mode, which sends the leave request, and closes the window.
class UIGuildLeaveReasonDescWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 75;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    // The request's reason field holds 39 bytes and the terminator.
    static constexpr int32_t kMaxReasonLength = 39;
    static constexpr int32_t kModeMsgLeaveGuild = 110;

    UIGuildLeaveReasonDescWnd();
    ~UIGuildLeaveReasonDescWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIEditCtrl* m_reasonField = nullptr;  // child
    UIStaticText* m_prompt = nullptr;     // child

protected:
    // The typed reason, cut to the request's field on a whole character.
    std::string Reason() const;
};

// The reason for expelling a guild member (window 76). The member tab hands
// the member's ids with message 34 right after opening it; OK closes the
// window and then hands the ids and the reason to the game mode.
class UIGuildBanReasonDescWnd : public UIGuildLeaveReasonDescWnd {
public:
    static constexpr int32_t kWindowId = 76;
    static constexpr int32_t kMsgMemberIds = 34;
    static constexpr int32_t kModeMsgExpelMember = 111;

    UIGuildBanReasonDescWnd();
    ~UIGuildBanReasonDescWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The guild id, the member's account id and character id.
    std::array<int32_t, 3> m_memberIds = {0, 0, 0};
};
