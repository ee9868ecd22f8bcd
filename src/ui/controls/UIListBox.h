#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

class UIScrollBar;

// The scrolling list of one-line texts: the rows that fit into its height,
// a selection bar, a vertical and a horizontal scroll bar as children, the
// scroll and selection messages, and a double click reported to the parent
// as message 6 (window id, selected row). The base of the list variants,
// the combo lists, the text viewers and the chat history boxes, which reuse
// its fields, hit test and messages.
//
// Messages it accepts (SendMsg):
//   7  a = rows to scroll        answers the rows really scrolled
//   9 / 10  page up / down       answers the rows really scrolled
//   8  a = pixels to scroll      answers the pixels really scrolled
//   11 / 12  15 pixels left / right
//   18 / 19  selection one row up / down
//   40 a = row to select
//   98 c = item record, d = flag: shows the item's description
class UIListBox : public UIWindow {
public:
    static constexpr int32_t kMsgScrollVertical = 7;
    static constexpr int32_t kMsgScrollHorizontal = 8;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgScrollLeft = 11;
    static constexpr int32_t kMsgScrollRight = 12;
    static constexpr int32_t kMsgSelectUp = 18;
    static constexpr int32_t kMsgSelectDown = 19;
    static constexpr int32_t kMsgSelectRow = 40;
    static constexpr int32_t kMsgItemLink = 98;

    static constexpr int32_t kBarThickness = 13;
    static constexpr int32_t kHorizontalStep = 15;
    static constexpr int32_t kWheelRows = 3;
    static constexpr uint32_t kTransparentKey = 0xFFFF00FF;

    UIListBox();
    ~UIListBox() override;

    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    using UIWindow::Create;
    // Sizes the list, places it at (x, y) and makes its scroll bars
    // (OnCreate); the owner then adds it as a child.
    virtual void Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t transparent);
    // Appends a copy of the text and widens the horizontal limit; does not redraw.
    virtual void AddItem(const char* text);
    // Removes every item; nothing selected, back at the top.
    virtual void ClearItems();
    // The vertical bar's range from the number of items and visible rows.
    virtual void UpdateScrollBars();

    // The row under a point of the list, or -1 (always -1 while the list
    // is not selectable).
    int32_t GetRowAtPoint(int32_t x, int32_t y);
    // The number of rows. Lists that keep their rows elsewhere answer theirs.
    virtual int32_t GetItemCount() const;

    int32_t m_backColorR = 255;
    int32_t m_backColorG = 255;
    int32_t m_backColorB = 255;
    std::vector<std::string> m_items;
    int32_t m_selected = 0;  // -1: none
    int32_t m_topLine = 0;
    int32_t m_scrollX = 0;
    int32_t m_maxItemWidth = 0;
    int32_t m_scrollable = 0;
    int32_t m_extraLines = 0;
    UIScrollBar* m_vertScrollBar = nullptr;  // a child: freed with the children
    UIScrollBar* m_horzScrollBar = nullptr;  // a child: freed with the children
    int32_t m_transparent = 0;
    int32_t m_lineHeight = 16;
    uint32_t m_selColor = 202 | 223 << 8 | 251 << 16;  // 0x00BBGGRR
    uint8_t m_selectable = 1;
    uint32_t m_textColor = 0;  // 0x00BBGGRR
    uint8_t m_centerText = 0;

protected:
    // Rows that fit into the height.
    int32_t GetVisibleRows() const;
    // The largest first visible row.
    int32_t GetMaxTopLine() const;
    uint32_t GetBackColor() const;
    // The row under a point whatever `m_selectable` says, or -1.
    int32_t RowAtPoint(int32_t x, int32_t y) const;
    // The width of an item's text in font 0, height 12.
    int32_t MeasureItem(const char* text);
    // Widens `m_maxItemWidth` to the text, then UpdateScrollBars.
    void NoteItemAdded(const char* text);
    // What clearing does to the view: nothing selected, back at the top and
    // the left, no widest item, not scrollable, no reserved rows.
    void ResetView();

    // Messages 7, 9 and 10: moves the first visible row to `newTop`, within
    // its limits; answers the rows really moved.
    int32_t ScrollToLine(int32_t newTop);
    // Messages 8, 11 and 12: the same for the horizontal offset in pixels.
    int32_t ScrollToX(int32_t newX);
    // Messages 18, 19 and 40. On an empty list each leaves nothing selected.
    void SelectPrevious();
    void SelectNext();
    void SelectRow(int32_t row);
    // On an empty list: selects nothing and answers true.
    bool ClearSelectionIfEmpty();
    // Message 98: the item description window (and the comparison window).
    void ShowItemDescription(intptr_t item, intptr_t flag);
    // Answers the scroll and selection messages; false for any other.
    bool HandleListMessage(int32_t message, intptr_t a1, intptr_t& answer);

    // Drawing steps shared with the variants: the background (transparent
    // or the background colour), the selection bar of visible row `i`, and
    // the last row drawn.
    void DrawBackground();
    void DrawSelectionBar(int32_t i);
    int32_t GetLastDrawnRow() const;
};
