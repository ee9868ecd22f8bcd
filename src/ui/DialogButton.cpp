/*
 * Builds buttons with normal, hover and pressed bitmaps and adds them to a parent window. Both
 * public functions prefix the interface folder and hand their own suffix set to one shared
 * builder, so for the base name "ok" the hover file is "ok_a.bmp" in one and "okb.bmp" in the
 * other.
 */
#include "ui/DialogButton.h"

#include <string>

#include "ui/controls/UIBitmapButton.h"

namespace {

UIBitmapButton* AddThreeStateButton(UIWindow& parent, const std::string& base, const char* normal, const char* hover,
                               const char* pressed, int32_t id, int32_t x, int32_t y) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName((base + normal).c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + hover).c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + pressed).c_str(), UIButton::kStatePressed);
    // The bitmaps are set first because the size comes from the button's largest bitmap width and
    // height.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

}  // namespace

UIBitmapButton* AddDialogButton(UIWindow& parent, const char* baseName, int32_t id, int32_t x, int32_t y) {
    const std::string base = std::string("유저인터페이스\\") + baseName;
    return AddThreeStateButton(parent, base, ".bmp", "_a.bmp", "_b.bmp", id, x, y);
}

UIBitmapButton* AddLetterStateButton(UIWindow& parent, const char* baseName, int32_t id, int32_t x, int32_t y) {
    const std::string base = std::string("유저인터페이스\\") + baseName;
    return AddThreeStateButton(parent, base, "a.bmp", "b.bmp", "c.bmp", id, x, y);
}
