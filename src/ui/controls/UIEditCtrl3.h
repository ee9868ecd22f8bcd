#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/controls/ItemLinkCaptions.h"
#include "ui/controls/UIEditCtrlVariants.h"

class UIItemTagButton;
class UIScrollBar;

// The edit control for texts of several lines (mail bodies, posts, notices).
// The text stays the single-line control's string; this class divides it
// into display lines by pixel width on every draw, with CR LF as a hard
// break that Enter types, scrolls the lines with a vertical bar, moves the
// caret between lines and steps over a CR LF as one unit. Item links in a
// set text are shown as "<name>" with an item-tag button over each name, and
// the navigation-link buttons of the single-line control are placed per line.
//
// Offsets are bytes into the text as divided: the charset tag of the
// language object (usually empty) followed by the control's text.
class UIEditCtrl3 : public UIEditCtrl2 {
public:
    // Messages besides those of the single-line control.
    static constexpr int32_t kMsgScrollLines = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgArrowUp = 18;
    static constexpr int32_t kMsgArrowDown = 19;
    static constexpr int32_t kDefaultLineHeight = 14;
    // Lines the mouse wheel scrolls per notch.
    static constexpr int32_t kWheelLines = 3;
    // The mail hosts whose text stands one pixel lower.
    static constexpr int32_t kMailBodyId = 476;
    static constexpr int32_t kMailViewId = 489;

    UIEditCtrl3();
    ~UIEditCtrl3() override;

    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    void SetText(const char* text) override;
    void DrawEditText() override;
    // Cuts the text to the maximum length on a character boundary, pads a
    // cut double-byte character with a blank and, while focused, reloads the
    // language object with the result.
    void ClampLength() override;

    // ---- New virtual operation ----
    // Range and position of the bar from the line count and the view.
    virtual void UpdateScrollBar();

    // The pixel height of the current text divided as for drawing.
    int32_t GetContentHeight();
    // The lines as last drawn, navigation links in their tag form, joined;
    // the store is emptied.
    std::string TakeShownText();
    // Caption and hover colours of every item-tag button (0x00BBGGRR).
    void SetTagButtonColour(uint32_t colour);
    // Removes and deletes every item-tag button.
    void ClearTagButtons();

    // Each readable item link of `text` replaced by "<" + the item's name
    // (cut to half the control's width) + ">"; unreadable links stay as
    // they are.
    std::string ConvertItemLinks(const std::string& text);
    // Splits `lines` further where a line is too wide and moves a "<..."
    // that a line ends in to the next line when that line holds a '>', so
    // that a bracketed name is not split over two lines.
    void KeepTagsWhole(std::vector<std::string>& lines, std::vector<bool>& hardBreaks);

    // ---- State, set by the owning windows ----
    std::vector<std::vector<UIItemTagButton*>> m_tagButtonRows;  // children
    std::vector<std::string> m_shownLines;
    UIScrollBar* m_scrollBar = nullptr;  // child
    int32_t m_scrollBarShown = 0;
    int32_t m_lineHeight = kDefaultLineHeight;
    int32_t m_lineCount = 0;
    int32_t m_caretLineLength = 0;
    int32_t m_caretColumn = 0;
    int32_t m_bytesAfterCaret = 0;
    int32_t m_caretX = 0;
    int32_t m_verticalMoveBytes = 0;
    int32_t m_caretAfterVerticalMove = 0;
    int32_t m_firstVisibleLine = 0;
    bool m_userScrolled = false;
    bool m_lastMoveUp = false;
    bool m_lastMoveDown = false;
    std::string m_lineAbove;
    std::string m_lineBelow;
    std::vector<std::string> m_lines;
    std::vector<bool> m_hardBreaks;
    bool m_caretAtLineEnd = false;
    bool m_viewMode = false;

protected:
    // A readable item link as shown: where its caption starts in the shown text.
    using ItemCaption = ItemLinkCaption;
    std::string ConvertItemLinks(const std::string& text, std::vector<ItemCaption>& captions);
    // The text as divided: the charset tag and the control's text.
    std::string DividedText() const;
    int32_t CharsetTagLength() const;
    // Divides `text` at the current wrap width; answers the line count
    // (with the extra line of view mode).
    int32_t DivideText(const std::string& text, std::vector<std::string>& lines,
                       std::vector<bool>& hardBreaks);
    int32_t WrapWidth() const;
    int32_t VisibleLines() const;
    // Where line `index` starts (the sum of the lengths before it).
    int32_t LineStart(size_t index) const;
    // Bytes of the line break at the end of a line (2 for CR LF, 1 for a lone CR).
    static int32_t BreakLength(const std::string& line);
    int32_t LineWidth(const std::string& line, int32_t bytes);

    // ---- Drawing ----
    void DrawSelectionPart(size_t index, int32_t x0, int32_t y);
    void DrawLine(size_t index, int32_t x0, int32_t y);
    void HideTagButtonsOutside(int32_t first, int32_t end);
    void PlaceTagButtons(size_t index, int32_t x0, int32_t y);
    void PlaceNaviLinks(size_t index, int32_t x0, int32_t y, int32_t end);
    // The caret's line by the caret offset (see m_caretAtLineEnd).
    size_t FindCaretLine(int32_t offset) const;
    // Caret bookkeeping, composition, caret drawing and the followed view.
    void UpdateCaret(size_t line, int32_t offset, int32_t x0);
    void FollowCaretLine(int32_t line, int32_t move);
    void ShiftCaretPastComposition(size_t line, int32_t lineStart);

    // ---- Keys and scrolling ----
    intptr_t Scroll(int32_t message, int32_t amount);
    void MoveCaretVertically(bool up);
    bool CanMoveDown() const;
    // The column of `line` nearest to the pixel offset `x`, before its line break.
    int32_t ColumnAtX(const std::string& line, int32_t x);
    void OnKeyDownMsg(uint32_t key);
    void OnEnter(UIWindow* sender, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);

    // ---- Text and item links ----
    // Steps 1, 2 and 4 of SetText: the text, the language object, the parent.
    void ReplaceText(const std::string& text);
    void ApplyItemLinks(const std::string& text);
    // Makes the buttons of the captions that lie whole in `line`, which
    // starts at `lineStart` of the shown text.
    void BuildTaggedLine(const std::string& line, size_t lineStart, int32_t index,
                         const std::vector<ItemCaption>& captions);
};
