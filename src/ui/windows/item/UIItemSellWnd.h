#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/item/UIShopListWnd.h"

class UIStaticText;

// The NPC sell window (window 24): the client state's sell list, the items
// the player moved over from the shop window in sell mode, with their total.
// Sell asks the game mode to send the list; cancel closes both windows.
class UIItemSellWnd : public UIShopListWnd {
public:
    static constexpr int32_t kWindowId = 24;
    static constexpr int32_t kSellButtonId = 169;
    static constexpr int32_t kCancelButtonId = 170;
    // The tags of the replay snapshot.
    static constexpr uint16_t kSnapshotBegin = 20750;
    static constexpr uint16_t kSnapshotEnd = 20751;

    UIItemSellWnd();
    ~UIItemSellWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    std::string HoverText(const ITEM_RECORD& item) const;

    UIStaticText* m_totalText = nullptr;  // a child

private:
    void OnClick(int32_t id);
    void ResizeFromGrip(int32_t direction, int32_t width, int32_t height);
    void Refresh();
    void AddDraggedItem();
    void CloseAndClear();
    void Restore(const uint8_t* bytes, size_t length);
};
