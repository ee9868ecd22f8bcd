#pragma once

#include <cstdint>

#include "ui/windows/item/UIItemPurchaseWnd.h"

// The para shop's purchase list (window 255): the goods dragged over from
// the para shop window (254), with their counts and the total in Zido, and
// a buy and a cancel button. Goods come in only within the player's Zido,
// 30000 pieces of one item, the shop's stock and the weight the player can
// still carry; they leave the shop list as they come in. Its look, the
// mouse and the placement are the NPC purchase window's; it has no points
// mode.
class UIParaItemPurchaseWnd : public UIItemPurchaseWnd {
public:
    static constexpr int32_t kWindowId = 255;
    static constexpr int32_t kParaShopWnd = 254;
    // Window messages of its own.
    static constexpr int32_t kMsgSetMode = 36;
    static constexpr int32_t kMsgAdd = 38;
    static constexpr int32_t kMsgRestore = 123;
    // Game-mode requests: buy goods named by id or by index, leave the shop.
    static constexpr int32_t kModeMsgBuyById = 262;
    static constexpr int32_t kModeMsgBuyByIndex = 263;
    static constexpr int32_t kModeMsgLeaveShop = 292;
    static constexpr int32_t kModeMsgEndNpcDeal = 40;
    // Count window purpose of an amount to add.
    static constexpr int32_t kCountPurposeAdd = 21;
    // Chat notices of refused additions.
    static constexpr int32_t kMsgOnlyOnePiece = 119;
    static constexpr int32_t kMsgPieceLimit = 1704;
    static constexpr int32_t kMsgOverStock = 2531;
    static constexpr int32_t kMsgNotEnoughZido = 55;
    static constexpr int32_t kMsgTooHeavy = 2536;

    UIParaItemPurchaseWnd();
    ~UIParaItemPurchaseWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

private:
    void OnParaClick(int32_t id);
    // Takes the dragged goods in with the amount asked for (0 when no
    // amount was asked).
    void Add(int32_t requested);
};
