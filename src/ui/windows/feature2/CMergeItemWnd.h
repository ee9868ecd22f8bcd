#pragma once

#include <cstdint>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;

// The item merge window (227): the server offers inventory items that may be
// merged into one stack; the window shows them as a resizable grid of icons,
// each with a hidden check box holding the item's inventory index. The player
// ticks at least two and presses OK; the server's result closes the window.
class CMergeItemWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 227;

    // Window messages.
    static constexpr int32_t kMsgToggleItem = 2;
    static constexpr int32_t kMsgClick = 6;
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgGripResize = 14;
    static constexpr int32_t kMsgSetItems = 34;
    static constexpr int32_t kMsgSetItemCount = 60;

    // Button ids.
    static constexpr int32_t kOkButtonId = 169;
    static constexpr int32_t kCancelButtonId = 170;
    static constexpr int32_t kCloseButtonId = 186;

    // Packets this window sends.
    static constexpr uint16_t kMergeRequestPacket = 0x096E;
    static constexpr uint16_t kMergeCancelPacket = 0x0974;

    // Grid geometry: cells of 35 x 35 from (10, 20).
    static constexpr int32_t kCellSize = 35;
    static constexpr int32_t kGridLeft = 10;
    static constexpr int32_t kGridTop = 20;

    CMergeItemWnd();
    ~CMergeItemWnd() override;

    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void MakeChildren();
    // Appends one hidden check box per offered inventory index, in list order.
    void AddItems(const int16_t* indices, int32_t count);
    // The merged stack's new amount: the inventory item is removed and added
    // again with `count`; an index the inventory no longer holds is ignored.
    void SetItemCount(int32_t index, int32_t count);
    void ScrollRows(int32_t rows);
    // Snaps the window to whole cells (5 to 10 columns, 3 to 6 rows).
    void SnapSize(int32_t w, int32_t h);
    void UpdateScrollRange();
    void ToggleItemWithCtrl(int32_t index);
    void SendMergeRequest();
    void Cancel();
    // The item id of the inventory item with `index`; 0 when there is none.
    int32_t GetItemIdOfIndex(int32_t index) const;
    // The inventory index of the box whose icon is under (x, y), or -1.
    int32_t HitTestItem(int32_t x, int32_t y) const;

    UIBitmapButton* m_okButton = nullptr;      // a child
    UIBitmapButton* m_cancelButton = nullptr;  // a child
    UIBitmapButton* m_closeButton = nullptr;   // a child
    std::vector<UICheckBox*> m_cells;          // children, in the server's order
    UIResizer* m_resizeGrip = nullptr;         // a child
    UIScrollBar* m_scrollBar = nullptr;        // a child
    int32_t m_itemCount = 0;
    int32_t m_columns = 0;
    int32_t m_visibleRows = 0;
    int32_t m_visibleCells = 0;
    int32_t m_firstRow = 0;
    int32_t m_scrollMax = 0;
};
