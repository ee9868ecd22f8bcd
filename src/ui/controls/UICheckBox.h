#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

// A check box drawn from a checked and an unchecked bitmap, with an optional
// label to its right. A click toggles the state (0 off, 1 on) and reports
// it to the parent as message 6 (id, state), then optionally as message 2
// (extraValue). Clicks are ignored while replay playback locks the interface.
class UICheckBox : public UIWindow {
public:
    static constexpr int32_t kDefaultId = 198;
    static constexpr int32_t kMsgExtraNotice = 2;

    UICheckBox();
    ~UICheckBox() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;

    // Stores both faces and takes the checked bitmap's size into the size
    // fields (no Resize); a bitmap that cannot be loaded keeps the old size.
    void SetBitmaps(const char* checked, const char* unchecked);
    // Stores both faces and the label, then fits the width to the label.
    void SetBitmapsAndLabel(const char* checked, const char* unchecked, const char* label);
    // Width = label width + width of the current state's face + 3, when there
    // is a label.
    void FitToLabel();
    // Sets the state and reports it as message 6 (no message 2).
    void SetCheck(int32_t state);
    // Sets the state without any message.
    void SetCheckSilent(int32_t state);
    void SetToolTip(const char* text);
    void SetHidden(bool hidden);

    int32_t m_disabled = 0;
    std::string m_checkedBitmap;
    std::string m_uncheckedBitmap;
    std::string m_label;
    std::string m_toolTip;
    uint8_t m_hidden = 0;
    uint32_t m_labelColor = 0;
    int32_t m_labelFontHeight = 12;
    int32_t m_extraValue = -1;
    int32_t m_notifyExtra = 0;

private:
    void StoreState(int32_t state);
};
