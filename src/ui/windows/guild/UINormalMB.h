#pragma once

#include <cstdint>

#include "ui/UIMessageBox.h"

// Stand-in: the plain non-modal message box of the service windows, as far
// as the information windows use it. A pressed button is reported to the
// owner as message 6 with id 473 and the button's id; then the box removes
// itself.
class UINormalMB : public UIMessageBox {
public:
    static constexpr int32_t kAnswerId = 473;
    static constexpr int32_t kYesNoButtons = 2;

    using UIWindow::Create;
    // Buttons 2 give Yes (172) and No (173), anything else OK (169). The
    // flag and the unused values are taken for the callers' sake.
    void Create(UIWindow* owner, const char* text, int32_t buttons, int32_t flag, int32_t unused,
                int32_t width, int32_t height, int32_t unused2);
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The window that hears the answer; the owner clears it when it goes first.
    UIWindow* m_owner = nullptr;
};
