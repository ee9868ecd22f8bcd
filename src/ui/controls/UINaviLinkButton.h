#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UITextButton.h"

// A navigation link shown in a text: a press starts the route guide to the
// map position of its link "<NAVIL>" name xxyy "</NAVIL>".
class UINaviLinkButton : public UITextButton {
public:
    static constexpr int32_t kWindowId = 423;

    UINaviLinkButton();
    ~UINaviLinkButton() override;

    // Reads the link whether the button is enabled or not; takes no capture.
    void OnLBtnDown(int32_t x, int32_t y) override;

    // A copy of the whole link span.
    std::string GetLinkTag() const { return m_linkText; }

    std::string m_linkText;
    // Set by the owner: the link's x within its line and the line's index.
    int32_t m_xOffset = 0;
    int32_t m_lineIndex = 0;
};
