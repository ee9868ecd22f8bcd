#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/UIWindow.h"

// The attributes and the text of one marked-up piece, e.g.
// `<link="poring">Poring</link>` or `<image="501">Red Potion`.
struct UIStringMarkup {
    std::string link;
    std::string image;
    std::string fontName;
    bool hasColour = false;
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    bool hasSize = false;
    int32_t fontSize = 0;
    std::string text;
};

// Reads one piece: leading blanks and tabs are dropped; a piece that does
// not start with "<" is all text; otherwise the tag's attributes (image,
// link, font in double quotes; color and size as a token after a blank) and
// the text after ">" up to the next "<".
UIStringMarkup ParseUIStringMarkup(std::string_view piece);

// One piece of marked-up text in an extended text viewer: plain text, a
// link that opens the monster window, or an item icon followed by text that
// opens the item window.
class UIString : public UIWindow {
public:
    static constexpr int32_t kLinkColourR = 10;
    static constexpr int32_t kLinkColourG = 10;
    static constexpr int32_t kLinkColourB = 255;

    UIString();
    ~UIString() override;

    void OnDraw() override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;

    // Creates the piece at width x height, then parses the text and sizes the
    // piece to it; "\n" makes a 5 x 5 line break.
    virtual void SetString(int32_t width, int32_t height, const std::string& text);
    void SetTextColor(int32_t r, int32_t g, int32_t b);

    // The owning viewer's join mark (not read by the piece).
    int32_t m_viewerValue = 1;
    std::string m_link;
    int32_t m_textR = 0;
    int32_t m_textG = 0;
    int32_t m_textB = 0;
    int32_t m_fontSize = 0;
    std::string m_image;
    std::string m_fontName;
    std::string m_text;

private:
    uint32_t TextColour() const;
    void OpenMonsterWindow();
    void OpenItemWindow();
};
