#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/item/UIItemBaseWnd.h"

class UIStaticText;
class WindowPlacement;

// The customer's list at another player's shop: window 44, what the
// customer picked from a vending shop (kind 0), or window 178, what the
// customer offers a buying shop (kind 1). Both show the client state's
// merchant purchase list with its total in one column that grows to show
// every entry. Adding an item keeps to what the shop offers or wants, to
// 30,000 pieces an item and to the customer's zido. Buy hands the list to
// the confirmation window; sell checks the shop's budget and sends the sale.
class UIMerchantItemPurchaseWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kVendingWindowId = 44;
    static constexpr int32_t kBuyingWindowId = 178;
    // The tags of the replay snapshot.
    static constexpr uint16_t kVendingSnapshotBegin = 21150;
    static constexpr uint16_t kVendingSnapshotEnd = 21151;
    static constexpr uint16_t kBuyingSnapshotBegin = 21100;
    static constexpr uint16_t kBuyingSnapshotEnd = 21101;

    // Making the window empties the merchant purchase list.
    explicit UIMerchantItemPurchaseWnd(int32_t shopKind);
    ~UIMerchantItemPurchaseWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    // The balloon text of an entry.
    static std::string HoverText(const ITEM_RECORD& item);

    int32_t m_extraHeight = 0;
    UIStaticText* m_totalText = nullptr;  // a child
    int32_t m_ownerId = 0;
    WindowPlacement* m_placement = nullptr;  // the window manager's
    int32_t m_selectedIndex = -1;
    int32_t m_storeId = 0;
    int32_t m_shopKind = 0;

private:
    bool IsVending() const;
    void Refresh();
    void ApplyPlacement(WindowPlacement* placement);
    void ResizeFromPlacement(int32_t direction, int32_t width, int32_t height);
    void PlaceBottomControls(int32_t totalY);
    void AddDraggedItem();
    // The pieces of the dragged item the shop offers (vending, by index) or
    // wants (buying, by item id).
    int32_t ShopAmountFor(const ITEM_RECORD& item) const;
    void OnClick(int32_t id, int32_t a2, int32_t a3, int32_t a4);
    void Buy();
    void Sell();
    void Cancel();
    void Restore(const uint8_t* bytes, size_t length);
    ITEM_RECORD SelectAt(int32_t x, int32_t y);
    // Starts a drag of the list entry shown as `item`, with its whole count.
    void DragEntry(const ITEM_RECORD& item, int32_t source);
};
