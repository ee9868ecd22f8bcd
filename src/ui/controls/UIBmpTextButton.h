#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIBitmapButton.h"

// The caption style of one face of a UIBmpTextButton.
struct BmpTextStyle {
    int32_t key = 0;  // 0, 1, 2: the state; 3: disabled
    int32_t x = 0;
    int32_t y = 0;
    int32_t height = 12;
    uint8_t bold = 0;
    uint32_t colour = 0;  // 0x00BBGGRR
    uint8_t shadow = 0;   // 1: the light copy is drawn as well
};

// A bitmap button with its caption (UIButton::m_caption) written over the
// face in a raised or pressed-in look, styled per face.
class UIBmpTextButton : public UIBitmapButton {
public:
    // An x or y of this value is replaced by the centred position.
    static constexpr int32_t kCentred = -1000;

    UIBmpTextButton();
    ~UIBmpTextButton() override;

    void OnDraw() override;

    // Appends the style of a face unless that face has one. The caption and
    // the size must be set before, for kCentred to centre them.
    void AddText(int32_t key, int32_t height, uint32_t colour, bool bold, bool shadow, int32_t x, int32_t y);

    // Replaces the caption and redraws.
    void SetCaption(const char* text);

    std::vector<BmpTextStyle> m_styles;

private:
    const BmpTextStyle* FindStyle(int32_t key) const;
    void DrawStyledCaption(int32_t face, const BmpTextStyle& style);
    void DrawCentredCaption(int32_t face);
};

// One text of a UIBmpTextButton2.
struct BmpButtonText {
    std::string text;
    int32_t x = 0;  // -1000: centred at draw time
    int32_t y = 0;  // -1000: centred at draw time
    int32_t height = 12;
    uint8_t bold = 0;
    uint32_t colour = 0;  // 0x00BBGGRR
    uint8_t shadow = 0;   // 1: with the light copy of the face
};

// A bitmap button with any number of texts, each centred or placed; a
// disabled button takes state 3.
class UIBmpTextButton2 : public UIBitmapButton {
public:
    static constexpr int32_t kCentred = -1000;

    void OnDraw() override;

    // Filled by the owner.
    std::vector<BmpButtonText> m_texts;

private:
    void DrawOneText(const BmpButtonText& text);
};

// The light copy and the caption placement of one face, shared by the
// bitmap text buttons and the bitmap radio buttons. Face 3 is the disabled
// look; 2 and 3 look pressed in (the caption one pixel right and down).
struct CaptionFaceLook {
    uint32_t lightColour = 0;
    int32_t lightDx = 0;
    int32_t lightDy = 0;
    int32_t textDx = 0;
    int32_t textDy = 0;
};
CaptionFaceLook GetCaptionFaceLook(int32_t face);
// The caption colour of the centred caption without a style.
uint32_t GetCentredCaptionColour(int32_t face);
// A caption of `window` at (x, y) in the look of `face`: the face's light
// copy first when `shadow` is set (never bold on the disabled face 3), then
// the text in `colour`.
void DrawCaptionInFaceLook(UIWindow& window, const char* text, int32_t face, int32_t x, int32_t y, int32_t height,
                           int32_t bold, uint32_t colour, bool shadow);
// A caption centred in `window` in the plain look of `face` (height 12, not
// bold, always with its light copy).
void DrawCentredCaptionInFaceLook(UIWindow& window, const char* text, int32_t face);
