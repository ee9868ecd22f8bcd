#pragma once

#include <cstdint>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIWindow.h"

class UICashShopWnd_CartItem;
class UIScrollBar_Custom;

// The cash shop cart: up to eight different items with their quantities
// (1 to 100 each), six rows shown at a time. Every change reports the total
// (price x quantity over the entries) to the window as message 155.
// Messages: 7, 9, 10 scroll by a number of rows; 31 (record, delta) adds
// or changes a quantity and answers -1 when refused; 104 (item id) removes.
class UICashShopWnd_Cart : public UIWindow {
public:
    static constexpr size_t kMaxEntries = 8;
    static constexpr int32_t kVisibleRows = 6;
    static constexpr int32_t kMaxQuantity = 100;
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgScrollUp = 9;
    static constexpr int32_t kMsgScrollDown = 10;
    static constexpr int32_t kMsgAdd = 31;
    static constexpr int32_t kMsgRemove = 104;
    static constexpr int32_t kMsgTotal = 155;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Empties the cart (the window's "empty the cart").
    void Clear();
    // The sum of price x quantity; 64 bits, never wraps.
    int64_t Total() const;
    const ITEM_RECORD* FindEntry(int32_t itemId) const;

    std::vector<UICashShopWnd_CartItem*> m_rows;  // children
    std::vector<ITEM_RECORD> m_entries;
    UIScrollBar_Custom* m_scrollBar = nullptr;  // a child
    int32_t m_top = 0;

private:
    int32_t Add(const ITEM_RECORD* record, int32_t delta);
    void Remove(int32_t itemId);
    void Scroll(int32_t delta);
    void UpdateBar();
    void ShowRows();
    void ReportTotal();
};

// Shows an OK box of the cash shop ("메시지", 280 x 120).
void ShowCashShopBox(const char* text);
