#pragma once

#include <cstdint>

#include "ui/windows/guild/UIGuildWnd.h"

class UIBitmapButton;
class UIEditCtrl3;
class UIEditCtrlVarId;

// Tab 5 of the guild window (window 65): the guild notice, a subject line
// and a body of several lines, as the store held them when the tab opened.
// The guild master sends a new notice with the send button; a notice
// holding a listed word is refused.
class UIGuildNoticeWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 65;
    static constexpr int32_t kTabIndex = 5;
    static constexpr int32_t kSubjectId = 266;
    static constexpr int32_t kSendId = 262;
    static constexpr int32_t kSubjectMaxLength = 60;
    static constexpr int32_t kBodyMaxLength = 119;

    UIGuildNoticeWnd();
    ~UIGuildNoticeWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    int32_t GetTabIndex() override { return kTabIndex; }

    UIEditCtrlVarId* m_subjectEdit = nullptr;  // a child
    UIEditCtrl3* m_bodyEdit = nullptr;         // a child
    UIBitmapButton* m_sendButton = nullptr;    // a child

private:
    void SendNotice();
};
