#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

// The clickable control every button derives from: a three-state face
// (0 normal, 1 hover, 2 pressed), the mouse capture while pressed, the click
// message 6 to the parent, the hover tooltip and the pointing cursor. State
// 3 is set only from outside and marks a button as handled (no face).
class UIButton : public UIWindow {
public:
    static constexpr int32_t kStateNormal = 0;
    static constexpr int32_t kStateHover = 1;
    static constexpr int32_t kStatePressed = 2;
    // The cursor action of an enabled button.
    static constexpr int32_t kPointingCursor = 2;

    UIButton();
    ~UIButton() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnMousePosition(int32_t screenX, int32_t screenY) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    // Disables and hides the button at once, or enables and shows it.
    virtual void SetActive(bool active);

    // Stores the state and redraws.
    void SetState(int32_t state);
    // A null text leaves the tooltip as it is; an empty one clears it.
    void SetToolTip(const char* text);

    std::string m_caption;
    std::string m_toolTip;
    bool m_disabled = false;
    bool m_drawDefaultFace = false;
    int32_t m_clickParam = 0;

protected:
    bool IsInside(int32_t x, int32_t y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }
    bool HoldsCapture() const;
    // The click of a release inside: message 6 to the parent (or message 0
    // to the current mode when there is no parent).
    void DeliverClick();
    // The hover behaviour shared by the button classes: OnMouseMove, then the
    // tooltip balloon 20 pixels above the button.
    void ShowHoverToolTip(int32_t x, int32_t y);

private:
    void UpdateFrameButtonToolTip();
};
