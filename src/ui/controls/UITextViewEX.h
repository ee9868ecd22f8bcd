#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/UITextViewer.h"

class UIString;

// A text viewer that lays its text out piece by piece: every word, colour
// run ("^RRGGBB" text "^RRGGBB") and marked-up piece ("<" attributes ">"
// text "<\end>") becomes a UIString window of its own, child of the viewer,
// and the pieces flow into lines of the viewer's width, 21 pixels apart.
// A line feed in the text starts a new line.
//
// Messages it takes: 29 (a = text) replaces the text; 7 (a lines), 9 and 10
// (pages) scroll by layout lines and answer the lines moved; 18 and 19 one
// line up and down while the text does not fit. Others go to the list box.
class UITextViewEX : public UITextViewer {
public:
    static constexpr int32_t kLineHeight = 21;
    // Horizontal room between two pieces, and what a line keeps free at its right.
    static constexpr int32_t kPieceGap = 5;
    static constexpr int32_t kRightRoom = 15;
    static constexpr int32_t kFirstLineY = 7;
    // An item piece's 24-pixel icon stands this much above the line.
    static constexpr int32_t kIconRise = 7;

    UITextViewEX();
    ~UITextViewEX() override;

    using UITextViewer::Create;
    void Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t transparent) override;
    // Removes the pieces and the lines as well as what the text viewer holds.
    void ClearItems() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    // The number of layout lines: what the scrolling and the bar count.
    int32_t GetItemCount() const override;

    const std::vector<UIString*>& GetPieces() const { return m_pieces; }
    const std::vector<std::vector<UIString*>>& GetLayoutLines() const { return m_layoutLines; }

private:
    void SetText(const char* text);
    void RemovePieces();
    void AddPiece(const std::string& text, bool joined, uint32_t colour);
    void SplitPlainRun(std::string_view run, bool& afterBlank);
    void LayOutPieces();

    std::vector<UIString*> m_pieces;                    // children: freed with the children
    std::vector<std::vector<UIString*>> m_layoutLines;  // into m_pieces
};
