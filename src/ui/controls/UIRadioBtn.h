#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

// A radio button with a label, drawn from the default radio bitmaps or from
// two faces of its own. A click only reports message 6 (id, clickParam); the
// parent runs the group and sets each button's state with message 13.
class UIRadioBtn : public UIWindow {
public:
    static constexpr int32_t kDefaultId = 200;
    static constexpr int32_t kMsgSetState = 13;
    static constexpr uint32_t kGreyLabel = 0xB5B5B5;

    UIRadioBtn();
    ~UIRadioBtn() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    // 13 sets the state; every other message is ignored (Enter and Escape too).
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SetText(const char* text);

    std::string m_label;
    int32_t m_enabled = 1;
    int32_t m_style = 0;
    int32_t m_clickParam = 0;
    std::string m_toolTip;
    std::string m_onBitmap;
    std::string m_offBitmap;
    int32_t m_labelFontHeight = 12;
    uint32_t m_labelColor = 0;

private:
    void DrawDefaultFace();
    void DrawOwnFace();
};

// The caption placement of one face of a UIBmpRadioBtn.
struct CaptionStyle {
    int32_t face = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t fontHeight = 12;
    int32_t bold = 0;
    uint32_t color = 0;  // 0x00BBGGRR
    int32_t shadow = 0;  // 1: the face's light copy is drawn as well
};

// A tab-like radio button drawn from four faces (normal, hover, checked,
// disabled) with a caption over the face. Reports like UIRadioBtn, also
// while disabled.
class UIBmpRadioBtn : public UIWindow {
public:
    static constexpr int32_t kFaceNormal = 0;
    static constexpr int32_t kFaceHover = 1;
    static constexpr int32_t kFaceChecked = 2;
    static constexpr int32_t kFaceDisabled = 3;
    static constexpr int32_t kCentred = -1000;

    UIBmpRadioBtn();
    ~UIBmpRadioBtn() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    void OnHoverGroupEnter() override;
    void OnHoverGroupLeave() override;

    // Grows the button to the bitmap and stores it as face 0 to 3 (another
    // face number only grows the button); false when the bitmap cannot be
    // loaded (nothing changes then).
    bool SetBitmapName(const char* name, uint32_t face);
    // Stores (or replaces) the caption style of a face; kCentred centres the
    // caption, which must be set first.
    void SetCaptionStyle(int32_t face, int32_t fontHeight, uint32_t colour, int32_t bold, uint8_t shadow, int32_t x,
                         int32_t y);

    std::string m_faceBitmaps[4];
    uint8_t m_hover = 0;
    std::string m_toolTip;
    uint8_t m_disabled = 0;
    int32_t m_clickParam = 0;
    std::vector<CaptionStyle> m_captionStyles;
    std::string m_caption;

private:
    int32_t CurrentFace() const;
    void DrawStyledCaption(int32_t face, const CaptionStyle& style);
    void DrawCentredCaption(int32_t face);
};
