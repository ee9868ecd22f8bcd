#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/item/UIShopListWnd.h"

class UIEditCtrl;
class UIStaticText;

// The NPC purchase window (window 23): the client state's purchase list,
// the goods the player dragged over from the shop window, with their
// running total. Buy asks the game mode to send the purchase; in points
// mode a field takes the points of the first balance to spend and a
// confirmation box comes first.
class UIItemPurchaseWnd : public UIShopListWnd {
public:
    static constexpr int32_t kWindowId = 23;
    static constexpr int32_t kBuyButtonId = 169;
    static constexpr int32_t kCancelButtonId = 170;
    // Enter arrives as a click of this id, which no child has.
    static constexpr int32_t kEnterId = 256;
    // The tags of the replay snapshot.
    static constexpr uint16_t kSnapshotBegin = 20700;
    static constexpr uint16_t kSnapshotEnd = 20701;
    // Entries a points purchase may hold.
    static constexpr int32_t kPointsEntryLimit = 10;

    UIItemPurchaseWnd();
    ~UIItemPurchaseWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    std::string HoverText(const ITEM_RECORD& item) const;
    // Item types of which a purchase takes one piece at a time.
    static bool IsSinglePieceType(int32_t type);
    // The purchase list's total in 64 bits, so that large prices never wrap.
    static int64_t PurchaseTotal();

    UIStaticText* m_totalText = nullptr;  // a child
    int32_t m_pointsMode = 0;
    UIEditCtrl* m_pointsEdit = nullptr;  // a child

protected:
    // The grip's resize: the size snaps; when it changed, the rows and the
    // scroll bar fit the height less `belowList` pixels; the bottom lines
    // and buttons follow in every case.
    void ResizeFromGrip(int32_t direction, int32_t width, int32_t height, int32_t belowList);
    // A replay snapshot restores the shop window `shopWindowId` (created
    // when missing) and this window, both in buy mode.
    void Restore(const uint8_t* bytes, size_t length, int32_t shopWindowId);

private:
    void OnClick(int32_t id);
    void SetMode(int32_t pointsFlag);
    void Refresh();
    void AddDraggedItem();
    void BuyForPoints();
    void ClampPointsField(int64_t upper);
    void PlacePointsField();
    // "Total : <amount> <unit>" of the current mode.
    std::string TotalText(const std::string& amount) const;
};
