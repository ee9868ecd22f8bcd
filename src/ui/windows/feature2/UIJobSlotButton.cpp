/*
 * Flips the button's selection on each left release and gives the three button states their images
 * to match.
 */
#include "ui/windows/feature2/UIJobSlotButton.h"

#include <utility>

UIJobSlotButton::UIJobSlotButton(std::string onImage, std::string offImage)
    : m_onImage(std::move(onImage)), m_offImage(std::move(offImage)) {}

UIJobSlotButton::~UIJobSlotButton() = default;

void UIJobSlotButton::OnLBtnUp(int32_t x, int32_t y) {
    UIBitmapButton::OnLBtnUp(x, y);
    SetSelected(!m_selected);
}

void UIJobSlotButton::SetSelected(bool selected) {
    m_selected = selected;
    SetState(kStateNormal);
    const std::string& shown = selected ? m_onImage : m_offImage;
    // The pressed state previews the opposite selection, which is what the release will bring: a
    // selected button shows its off image while held down.
    const std::string& pressed = selected ? m_offImage : m_onImage;
    SetBitmapName(shown.c_str(), kStateNormal);
    SetBitmapName(shown.c_str(), kStateHover);
    SetBitmapName(pressed.c_str(), kStatePressed);
    Invalidate();
}
