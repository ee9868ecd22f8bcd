#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"
#include "ui/controls/UIEditCtrl.h"

class UIStaticText;
struct DragRecord;

// The count input (window 15): asks how many pieces of a dragged stack are
// to be moved. The window that received the stack shows it and tells it the
// move's purpose (message 13); OK (or Enter) clamps the number to what the
// source holds and to the purpose's limits, writes it into the game mode's
// drag record and hands the move to the purpose's target window (its
// take-in message 38), or drops the item on the ground. Every path ends the
// drag and hides the window.
class UIItemDropCntWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 15;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kMsgSetPurpose = 13;
    static constexpr int32_t kMsgSetName = 29;
    static constexpr int32_t kMsgTakeDraggedItem = 38;
    // The purpose that asks for a cash-shop count and shows its value.
    static constexpr int32_t kPurposeCashShopCount = 20;
    static constexpr int32_t kPurchaseLimit = 30000;
    static constexpr int32_t kCashShopLimit = 100;

    UIItemDropCntWnd();
    ~UIItemDropCntWnd() override;

    void SetShow(int32_t shown) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The number a text starts with; 0 when it starts with no digit.
    static int32_t ReadCount(const char* text);

    UIEditCtrl* m_countEdit = nullptr;   // a child
    UIStaticText* m_nameText = nullptr;  // a child
    int32_t m_purpose = 0;

private:
    void FillFromDrag();
    void OnOk();
    // Carries out the purpose with the entered value; false when the drag
    // ends without a move.
    void ApplyPurpose(int32_t purpose, int32_t value);
    // Moves min(available, value) (with `atLeastOne`, value is raised to 1
    // first; without it a value below 1 moves nothing) to a window's take-in.
    void MoveLimited(int32_t windowId, int32_t available, int32_t value, bool atLeastOne, intptr_t argument);
    void SetDragCount(int32_t count);
    void SendTakeIn(int32_t windowId, intptr_t argument);
    DragRecord* Drag() const;
};
