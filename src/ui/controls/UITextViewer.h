#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

// A list of wrapped text lines drawn one below the other.
//
// Stand-in of the text viewer list box: the lines only (no scrolling and no
// link buttons), which is what the message boxes use.
class UITextViewer : public UIWindow {
public:
    static constexpr int32_t kMsgAddText = 29;
    static constexpr int32_t kDefaultCharsPerLine = 35;
    static constexpr int32_t kLineHeight = 18;

    UITextViewer();
    ~UITextViewer() override;

    // Places and sizes the viewer; `transparent` clears it to the colour key
    // instead of white.
    virtual void Create(int32_t x, int32_t y, int32_t w, int32_t h, bool transparent);
    // Removes every line.
    virtual void ClearItems();

    void OnDraw() override;
    // Message 29: appends the text a1 wrapped at a2 characters (35 for 0).
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    const std::vector<std::string>& GetLines() const { return m_lines; }

    uint32_t m_textColour = 0;  // 0x00BBGGRR
    bool m_transparent = false;

private:
    std::vector<std::string> m_lines;
};
