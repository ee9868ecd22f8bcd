#pragma once

#include <cstdint>

#include "ui/windows/guild/GuildTabRows.h"
#include "ui/windows/guild/UIGuildWnd.h"

class UIStaticText;

// A guild tab that lists entries of the guild store on the tab grid, a page
// of rows at a time: the scroll bar beside the rows, the row selected by a
// click, the wheel, the scroll and page messages and the close button. The
// tab says how many entries there are and draws the page.
class UIGuildListTab : public UIGuildWnd {
public:
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    // The first row takes the mouse from this y, every row one grid pitch.
    static constexpr int32_t kRowsTop = 65;
    static constexpr int32_t kRowsLeft = 4;

    explicit UIGuildListTab(int32_t pageRows);
    ~UIGuildListTab() override;

    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void UpdateScrollRange();

    int32_t FirstVisibleRow() const { return m_rows.FirstRow(); }
    int32_t ScrollMaximum() const { return m_rows.Maximum(); }

    int32_t m_selected = 0;

protected:
    // The entries the list holds.
    virtual int32_t EntryCount() const = 0;
    // The scroll bar at (w - 15, 63) beside the rows of a w × h tab.
    void MakeListScrollBar(int32_t w, int32_t h);
    // A hidden text of `width` × 15 as a child, for one cell of a row.
    UIStaticText* MakeRowText(int32_t width);

private:
    intptr_t ScrollBy(int32_t delta);

    GuildTabRows m_rows;
};
