#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/item/UIItemPurchaseWnd.h"

// The barter purchase window's buy button: hovering it lists the material
// units the whole purchase needs, material by material.
class UIPurchaseButton : public UIBitmapButton {
public:
    // At most this many balloon lines: the last one reads "..." when more
    // materials are needed.
    static constexpr int32_t kBalloonLines = 30;

    void OnMouseHover(int32_t x, int32_t y) override;

    // The balloon text of the material totals in ascending material id;
    // `lines` gets the number of lines it holds (0 without totals).
    static std::string MaterialTotalsText(int32_t& lines);
};

// The barter purchase list (window 335): the offers the player dragged over
// from the barter market (334) with the amounts chosen and the material
// units each line costs. Buy checks the inventory room, the materials and
// the piece limit before the game mode sends the purchase; a failed check
// and cancel end the barter. The height follows the grip; the width stays.
// Its placement record is the NPC purchase window's.
class UIBarterItemPurchaseWnd : public UIItemPurchaseWnd {
public:
    static constexpr int32_t kWindowId = 335;
    // Game-mode requests: send the barter purchase, end the NPC deal.
    static constexpr int32_t kModeMsgBarterPurchase = 308;
    static constexpr int32_t kModeMsgEndNpcDeal = 40;

    UIBarterItemPurchaseWnd();
    ~UIBarterItemPurchaseWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The checks of the buy button; a failure tells why and cancels the barter.
    bool CheckPurchase();
    // The count of the first inventory stack of an item id; 0 without one.
    static int32_t InventoryAmount(int64_t itemId);

private:
    void OnBarterClick(int32_t id);
    void Buy();
    void Cancel();
    void ResizeHeight(int32_t direction, int32_t width, int32_t height);
    void RefreshLines();
    void PlaceButtons();
    // Adds the dragged offer (with the drag's amount) to the purchase list.
    void AddDraggedOffer();
    // A refused purchase: the reason in the chat, then the barter ends.
    bool FailPurchase(const std::string& text);
};
