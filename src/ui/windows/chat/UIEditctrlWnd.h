#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEditCtrl;

// The one-line note of a new mini-map memo (window id 274). OK (or Enter
// with a text) appends the memo at the position the mini map stored in its
// record to the current map's memo file and closes the window.
class UIEditctrlWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 274;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kMaxLength = 20;

    UIEditctrlWnd();
    ~UIEditctrlWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIEditCtrl* m_edit = nullptr;  // child

private:
    void AppendMemo();
};
