/*
 * Adds two bitmap buttons to a window as children, using one picture for the normal, hover and
 * pressed faces.
 */
#include "ui/UIWindow.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

constexpr const char* kTransButtonBitmap = "유저인터페이스\\login_interface\\win_transbtn.bmp";

struct TransButton {
    int32_t id;
    int32_t x;
    int32_t y;
};
constexpr TransButton kTransButtons[] = {{344, 1, 1}, {345, 141, 1}};

}  // namespace

void UIWindow::AddTransButtons() {
    for (const TransButton& spot : kTransButtons) {
        auto* button = new UIBitmapButton();
        for (int32_t face : {UIButton::kStateNormal, UIButton::kStateHover, UIButton::kStatePressed}) {
            button->SetBitmapName(kTransButtonBitmap, face);
        }
        // Sized from the button's largest bitmap, so the faces have to be set before this call.
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->m_id = spot.id;
        button->Move(spot.x, spot.y);
        AddChild(button);
    }
}
