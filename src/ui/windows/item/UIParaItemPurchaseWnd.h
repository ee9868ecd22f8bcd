#pragma once

#include <cstdint>
#include <vector>

#include "ui/windows/item/UIItemBaseWnd.h"

class UIStaticText;
class WindowPlacement;

// The para shop's purchase list (window 255): the goods dragged over from
// the para shop window (254), with their counts and the total in Zido, and
// a buy and a cancel button. Goods come in only within the player's Zido,
// 30000 pieces of one item, the shop's stock and the weight the player can
// still carry; they leave the shop list as they come in.
class UIParaItemPurchaseWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 255;
    static constexpr int32_t kParaShopWnd = 254;
    // Window messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgSetMode = 36;
    static constexpr int32_t kMsgAdd = 38;
    static constexpr int32_t kMsgRestore = 123;
    // Buttons.
    static constexpr int32_t kBuyButtonId = 169;
    static constexpr int32_t kCancelButtonId = 170;
    // Game-mode requests: buy goods named by id or by index, leave the shop.
    static constexpr int32_t kModeMsgBuyById = 262;
    static constexpr int32_t kModeMsgBuyByIndex = 263;
    static constexpr int32_t kModeMsgLeaveShop = 292;
    static constexpr int32_t kModeMsgEndNpcDeal = 40;
    // Count window purpose of an amount to add.
    static constexpr int32_t kCountPurposeAdd = 21;
    // Tags of the saved replay state.
    static constexpr uint16_t kSnapshotBegin = 20700;
    static constexpr uint16_t kSnapshotEnd = 20701;
    // Chat notices of refused additions.
    static constexpr int32_t kMsgOnlyOnePiece = 119;
    static constexpr int32_t kMsgPieceLimit = 1704;
    static constexpr int32_t kMsgOverStock = 2531;
    static constexpr int32_t kMsgNotEnoughZido = 55;
    static constexpr int32_t kMsgTooHeavy = 2536;

    UIParaItemPurchaseWnd();
    ~UIParaItemPurchaseWnd() override;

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

    // Item types of which a purchase holds one piece at most and that come
    // in without the count question.
    static bool IsSinglePieceType(int32_t type);

    UIStaticText* m_totalText = nullptr;  // a child
    WindowPlacement* m_placement = nullptr;
    int32_t m_selectedIndex = -1;

private:
    void OnClick(int32_t id);
    void ResizeFromGrip(int32_t width, int32_t height);
    void ApplyPlacement(WindowPlacement* placement);
    void Refresh();
    // Takes the dragged goods in with the amount asked for (0 when no
    // amount was asked).
    void Add(int32_t requested);
    void Restore(const uint8_t* bytes, size_t length);
    void SelectAt(int32_t x, int32_t y);
};
