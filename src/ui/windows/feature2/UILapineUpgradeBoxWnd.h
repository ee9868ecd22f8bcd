#pragma once

#include <cstdint>

#include "data/ItemRecord.h"
#include "ui/windows/feature2/UILapineBoxFrameWnd.h"

class UILapineUpgradeBox_IngredientListWnd;

// The lapine upgrade box window (window id 302): the player picks one
// inventory item from the list as the upgrade's target and the make button
// sends it to the server. Beyond the shared box messages: 23 load the
// recipe of a box item, 31 set the target, 104 remove the target.
class UILapineUpgradeBoxWnd : public UILapineBoxFrameWnd {
public:
    static constexpr int32_t kWindowId = 302;
    static constexpr uint16_t kPacketUpgrade = 0x0AB6;
    static constexpr uint16_t kPacketClosed = 0x0AB5;

    UILapineUpgradeBoxWnd();
    ~UILapineUpgradeBoxWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void LoadRecipe(int32_t boxItemId);
    void AddIngredient(int32_t itemId);
    bool HasTarget() const { return m_target.m_index != 0; }
    static bool InTargetSlot(int32_t x, int32_t y);

    UILapineUpgradeBox_IngredientListWnd* m_list = nullptr;  // a child
    ITEM_RECORD m_target;
    int32_t m_minOptionCount = 0;

protected:
    void OnClick(int32_t id) override;
    bool FindFilledSlot(int32_t x, int32_t y, FilledSlot& slot) const override;
    void TakeOutOfSlot(int32_t inventoryIndex) override;

private:
    void Make();
    void SetTarget(int32_t inventoryIndex);
    void RemoveTarget(int32_t inventoryIndex);
};
