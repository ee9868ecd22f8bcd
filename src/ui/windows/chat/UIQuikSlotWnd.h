#pragma once

#include <array>
#include <cstdint>

#include "app/ClientStateRecords.h"
#include "ui/UIFrameWnd.h"

class WindowPlacement;

// The two quick slots beside the shortcut bar: server slots 36 and 37 of the
// shortcut list, filled by drops and used by a double click like a bar slot
// (without the bar's level test). Shown and hidden with the bar.
class UIQuikSlotWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 159;
    static constexpr int32_t kSlotCount = 2;
    // The drag source kind of a quick slot.
    static constexpr int32_t kDragSource = 16;

    // Window messages.
    static constexpr int32_t kMsgRefresh = 23;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgUseSlot = 41;

    UIQuikSlotWnd();

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The slot under (x, y) of the window, -1 for none (and for points left
    // of or above the window).
    int32_t HitTestSlot(int32_t x, int32_t y) const;
    // The x of slot i's icon; -1 for a slot other than 0 and 1.
    static int32_t SlotX(int32_t slot);

    int32_t m_hoverSlot = -1;
    WindowPlacement* m_placement = nullptr;  // the window manager's
    // Checked copies of the two stored quick slots (empty when the skill or
    // item is not there).
    std::array<SHORTCUT_SLOT, kSlotCount> m_quickSlots{};

private:
    void Refresh();
    void TakePlacement(WindowPlacement* placement);
    void UseSlot(int32_t slot);
    void DropSkill(int32_t x, int32_t y, const DragRecord& drag);
    void DropItem(int32_t x, int32_t y, const DragRecord& drag);
    void DrawCooldowns();
};
