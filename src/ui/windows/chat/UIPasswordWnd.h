#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEditCtrl;
class UIStaticText;

// The password window of a private chat room (window id 29): the room's
// title balloon opens it and names the room with message 47; OK (or Enter)
// hands the room id and the typed password to the game mode as its join
// message 45 and closes the window. The password lives only in the input
// until it is sent. There is no cancel: Escape does nothing.
class UIPasswordWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 29;
    static constexpr int32_t kMsgSetRoom = 47;
    static constexpr int32_t kOkId = 169;
    // The password field of the join request holds 8 bytes.
    static constexpr int32_t kMaxPasswordLength = 8;

    UIPasswordWnd();
    ~UIPasswordWnd() override;

    void SetShow(int32_t shown) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIEditCtrl* m_passwordEdit = nullptr;  // children, owned through the child list
    UIStaticText* m_label = nullptr;
    int32_t m_roomId = 0;

private:
    void SendJoinRequest();
};
