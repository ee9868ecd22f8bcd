#pragma once

#include <cstdint>
#include <string>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UILapineUpgradeBox_IngredientListWnd;

// The lapine upgrade box window (window id 302): the player picks one
// inventory item from the list as the upgrade's target and the make button
// sends it to the server.
class UILapineUpgradeBoxWnd : public UIFrameWnd {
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
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void LoadRecipe(int32_t boxItemId);
    void AddIngredient(int32_t itemId);
    void SetBusy(int32_t busy);
    bool HasTarget() const { return m_target.m_index != 0; }
    static bool InTargetSlot(int32_t x, int32_t y);

    UIBitmapButton* m_cancelButton = nullptr;                // a child
    UIBitmapButton* m_makeButton = nullptr;                  // a child
    UIBitmapButton* m_moveItemButton = nullptr;              // a child
    UILapineUpgradeBox_IngredientListWnd* m_list = nullptr;  // a child
    int32_t m_boxItemId = 0;
    std::string m_title;
    ITEM_RECORD m_target;
    int32_t m_minOptionCount = 0;
    std::string m_sourceText;
    std::string m_noticeText;
    uint32_t m_noticeStart = 0;
    uint32_t m_noticeDuration = 3000;
    uint8_t m_busy = 0;

private:
    void OnClick(int32_t id);
    void Make();
    void SetTarget(int32_t inventoryIndex);
    void RemoveTarget(int32_t inventoryIndex);
    void ShowNotice(const char* text);
};
