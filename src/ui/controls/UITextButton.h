#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIButton.h"

// A bare text that changes colour under the pointer, optionally outlined and
// underlined. A left click sends the parent message 98, a right click
// message 99, each with the button's id and m_linkParam.
class UITextButton : public UIButton {
public:
    static constexpr int32_t kMsgLeftClick = 98;
    static constexpr int32_t kMsgRightClick = 99;

    UITextButton();
    ~UITextButton() override;

    void OnDraw() override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    // Sets the caption, one colour for every state and the font, then sizes
    // the button to the text's byte length (see the .cpp).
    void SetTextAndStyle(const char* text, uint32_t colour, int32_t fontIndex, int32_t fontHeight,
                         bool outlined, bool underlined);
    // Sizes the button to its measured caption.
    void SizeToText();
    // As SizeToText; then, when the text is wider than maxWidth, shows the
    // caption cut with "..." and takes the size (maxWidth, height).
    void FitToWidth(int32_t maxWidth, int32_t height);
    // Centres the button in a box of width x height whose corner is where
    // the button stands.
    void CentreIn(int32_t width, int32_t height);
    // A copy of link argument n; empty when there is none.
    std::string GetLinkArg(int32_t n) const;

    uint32_t m_textColour = 0;
    uint32_t m_normalColour = 0;
    uint32_t m_hoverColour = 0;
    uint32_t m_outlineColour = 0xFFFFFF;
    bool m_outlined = false;
    bool m_underlined = false;
    int32_t m_fontHeight = 12;
    int32_t m_fontIndex = 0;
    int32_t m_linkParam = 0;
    std::string m_displayText;
    std::vector<std::string> m_linkArgs;

protected:
    // The drawing of OnDraw with the text at y.
    void DrawCaptionAt(int32_t y);
    void SendToParent(int32_t message, intptr_t c = 0);
};
