#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/item/UIItemBaseWnd.h"

class UIStaticText;
struct ITEM_PACKET_ENTRY;

// What a para shop purchase brought (window 256): its own list of the
// bought goods with their prices, the total in Zido and an OK button that
// leaves the shop. It grows to the height the result handler asks for and
// stays centred on the screen.
class UIParaResultWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 256;
    // Window messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgSetHeight = 36;
    static constexpr int32_t kOkButtonId = 169;
    // Game-mode requests: leave the para shop, end the NPC deal.
    static constexpr int32_t kModeMsgLeaveShop = 292;
    static constexpr int32_t kModeMsgEndNpcDeal = 40;

    UIParaResultWnd();
    ~UIParaResultWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Appends a bought item of a packet entry with its amount.
    void AddResultItem(const ITEM_PACKET_ENTRY& entry, int32_t amount);
    // Appends a copy of a ready record.
    void AppendItem(const ITEM_RECORD& record);

    UIStaticText* m_titleText = nullptr;  // a child
    UIStaticText* m_totalText = nullptr;  // a child
    int32_t m_selectedIndex = -1;
    int32_t m_bottomHeight = 29;
    int32_t m_extraHeight = 0;

private:
    int32_t RowsForHeight(int32_t height) const;
    void ResizeFromGrip(int32_t width, int32_t height);
    void SetTotal(int64_t total);
    void SelectAt(int32_t x, int32_t y);
};
