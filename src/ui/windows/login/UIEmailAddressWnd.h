#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEditCtrl;

// The modal e-mail box that confirms a character deletion: a prompt, a
// masked edit for the account's e-mail address and OK. OK hands the text to
// the current mode (message 10012) and answers 169; Escape answers 551.
// UIWindowMgr::RunEmailAddressBox makes and runs it.
class UIEmailAddressWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kHeight = 48;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kMaxLength = 49;
    static constexpr int32_t kModeMsgStoreEmail = 10012;

    UIEmailAddressWnd();
    ~UIEmailAddressWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIEditCtrl* m_edit = nullptr;  // child
};
