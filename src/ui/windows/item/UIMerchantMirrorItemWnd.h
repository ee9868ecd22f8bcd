#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/windows/item/UIShopListWnd.h"


// The working copy of the items that may go into a player's shop (the
// client state's mirror list), shown beside the vending set-up window (42,
// kind 0: the cart), the buying set-up window (175, kind 1: inventory items
// the shop may buy) or another player's buying shop (179, kind 2: inventory
// items that shop buys, at its prices). Items are dragged from here into
// the set-up or sell window and back.
class UIMerchantMirrorItemWnd : public UIShopListWnd {
public:
    static constexpr int32_t kVendingWindowId = 42;
    static constexpr int32_t kBuyingWindowId = 175;
    static constexpr int32_t kBuyerWindowId = 179;
    // Drag sources started here, by kind.
    static constexpr int32_t kDragVending = 11;
    static constexpr int32_t kDragBuying = 20;
    static constexpr int32_t kDragBuyer = 22;
    // Replay snapshot tags.
    static constexpr uint16_t kSnapshotBegin = 21400;
    static constexpr uint16_t kSnapshotEnd = 21401;

    // 0 vending set-up, 1 buying set-up, 2 another player's buying shop.
    explicit UIMerchantMirrorItemWnd(int32_t shopKind);
    ~UIMerchantMirrorItemWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    int32_t WindowId() const;
    int32_t DragSource() const;

    int32_t m_shopKind = 0;

private:
    void Refresh();
    void ResizeFromGrip(int32_t width, int32_t height);
    void TakeDraggedItem();
    void Restore(const uint8_t* bytes, size_t length);
};
