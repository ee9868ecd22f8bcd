#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/item/UIItemBaseWnd.h"

class UIStaticText;
class WindowPlacement;

// Another player's shop as its customer sees it: window 43 for a vending
// shop (kind 0, the owner sells) and 177 for a buying shop (kind 1, the
// owner buys). It lists the client state's merchant shop list in one column
// that grows to show every entry, titled with the owner's name, with each
// entry's price and, in a buying shop, the wanted amount and the shop's
// budget. Vending entries are dragged from here into the purchase list and
// dropped back here to take them out again. The remaining open time of the
// shop, when the server gave one, counts down at the bottom.
class UIMerchantItemShopWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kVendingWindowId = 43;
    static constexpr int32_t kBuyingWindowId = 177;
    // The tags of the replay snapshot.
    static constexpr uint16_t kVendingSnapshotBegin = 21200;
    static constexpr uint16_t kVendingSnapshotEnd = 21201;
    static constexpr uint16_t kBuyingSnapshotBegin = 21250;
    static constexpr uint16_t kBuyingSnapshotEnd = 21251;
    static constexpr uint16_t kBuyingSnapshotBudget = 21253;

    explicit UIMerchantItemShopWnd(int32_t shopKind);
    ~UIMerchantItemShopWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    // Starts the countdown of the shop's remaining open time (milliseconds;
    // 0 shows none).
    void SetOpenTime(int32_t durationMs);
    // The title: the shop word, then " - " and the owner's name once the
    // game mode knows it.
    std::string TitleText() const;
    // The balloon text of an entry.
    static std::string HoverText(const ITEM_RECORD& item);

    int32_t m_extraHeight = 0;
    WindowPlacement* m_placement = nullptr;  // the window manager's
    int32_t m_selectedIndex = -1;
    int32_t m_ownerId = 0;
    UIStaticText* m_limitText = nullptr;  // a child; buying shops only
    int32_t m_buyLimit = 0;
    int32_t m_shopKind = 0;
    uint32_t m_openStamp = 0;
    int32_t m_openDuration = 0;

private:
    bool IsVending() const;
    std::string OwnerName() const;
    void Refresh();
    void ApplyPlacement(WindowPlacement* placement);
    void ResizeFromPlacement(int32_t direction, int32_t width, int32_t height);
    void SetBudget(int32_t budget);
    void TakeBack();
    void Restore(const uint8_t* bytes, size_t length);
    // Highlights the row under the point; answers its item.
    ITEM_RECORD SelectAt(int32_t x, int32_t y);
    void DrawRow(int32_t row, const ITEM_RECORD& item, bool selected);
    void DrawOpenTime();
};
