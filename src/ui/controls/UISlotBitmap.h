#pragma once

#include <cstdint>

#include "ui/controls/UIStaticBitmap.h"

class UIBitmapButton;

// A static bitmap used as a selectable slot, optionally carrying an "add"
// button (id 188) in its middle. Presses become slot messages to the parent:
// 13 with the slot index, then 6 with the slot's id.
class UISlotBitmap : public UIStaticBitmap {
public:
    static constexpr int32_t kKindWithAddButton = 1;
    static constexpr int32_t kAddButtonId = 188;

    explicit UISlotBitmap(int32_t slotIndex);
    UISlotBitmap(int32_t slotIndex, int32_t kind);
    ~UISlotBitmap() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    // 6 from the add button is passed on with the slot index; 13 sets the
    // state (0 shown, 1 blank) without redrawing.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t m_kind = 0;
    UIBitmapButton* m_addButton = nullptr;  // a child, owned by the window tree
    int32_t m_slotIndex = 0;

private:
    void SendToParent(int32_t message, intptr_t a1, intptr_t a2);
};
