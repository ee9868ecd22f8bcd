#pragma once

#include <string>

#include "ui/controls/UIBitmapButton.h"

// The on/off button of one wanted role on the party-board windows. Every
// release of the left button toggles it (wherever the mouse is released);
// the parent also gets the usual click message.
class UIJobSlotButton : public UIBitmapButton {
public:
    UIJobSlotButton(std::string onImage, std::string offImage);
    ~UIJobSlotButton() override;

    void OnLBtnUp(int32_t x, int32_t y) override;

    // Selected: normal and hover show the on image, pressed the off image;
    // not selected, the other way round.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }

private:
    std::string m_onImage;
    std::string m_offImage;
    bool m_selected = false;
};
