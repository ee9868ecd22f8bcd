#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

// The popup menu (window id 18): text items and separators that its opener
// adds, laid out with message 30 and moved to the mouse. A text item fills
// two rows of half the line height, a separator one row. A click on an item
// reports the item's index (message 48) to the target window, or to the
// current mode as message 24 when the target is the game mode, and closes
// the menu; a click on a separator does nothing.
//
// Messages: 30 lay out, 31 a1 = text: add an item, 72 add a separator,
// 75 remove all rows, 83 a1 = target window id, a2 = mini party slot.
class UIMenuWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 18;
    static constexpr int32_t kMsgLayout = 30;
    static constexpr int32_t kMsgAddItem = 31;
    static constexpr int32_t kMsgAddSeparator = 72;
    static constexpr int32_t kMsgClear = 75;
    static constexpr int32_t kMsgSetTarget = 83;
    // What the target gets: the index of the chosen item.
    static constexpr int32_t kMsgChosen = 48;
    // The current mode's message for a choice meant for the game mode.
    static constexpr int32_t kModeMsgPopupChoice = 24;
    // Target ids: the game mode, and the mini party window of the target slot.
    static constexpr int32_t kTargetGameMode = 346;
    static constexpr int32_t kTargetMiniParty = 301;
    static constexpr const char* kSeparator = "-";

    UIMenuWnd();
    ~UIMenuWnd() override;

    void Move(int32_t x, int32_t y) override;
    // The menu is not dragged: a press neither captures the mouse nor fades
    // the menu, so a click on a separator leaves the mouse free.
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The row under a point of the window, or -1 outside it or without rows.
    int32_t GetRowAtPoint(int32_t x, int32_t y) const;
    // The index of the text item that row `row` belongs to, counting text
    // items only.
    int32_t GetItemIndex(int32_t row) const;

    int32_t m_targetId = kTargetGameMode;
    int32_t m_targetSlot = 0;
    int32_t m_hoveredRow = -1;
    int32_t m_lineHeight = 14;
    std::vector<std::string> m_rows;

private:
    bool IsSeparatorRow(int32_t row) const;
    // The first of the two rows of the item that text row `row` belongs to.
    int32_t FirstRowOfItem(int32_t row) const;
    void Layout();
    void HoverRow(int32_t row);
    void ReportChoice(int32_t index);
    void DrawCorners();
};
