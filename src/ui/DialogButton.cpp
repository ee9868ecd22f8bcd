#include "ui/DialogButton.h"

#include <string>

#include "ui/controls/UIBitmapButton.h"

UIBitmapButton* AddDialogButton(UIWindow& parent, const char* baseName, int32_t id, int32_t x, int32_t y) {
    const std::string base = std::string("유저인터페이스\\") + baseName;
    auto* button = new UIBitmapButton();
    button->SetBitmapName((base + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "_b.bmp").c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}
