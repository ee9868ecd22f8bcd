#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

// The making window (window 80): shows the item chosen in the make-target
// list with its material lines, and three slots into which extra materials
// are dragged from the inventory. OK asks the game mode to make the item with
// the slotted materials; Cancel withdraws the request and gives the
// materials back to the inventory.
class UIMakeTargetProcessWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 80;
    static constexpr int32_t kSlotCount = 3;
    static constexpr int32_t kOkButtonId = 169;
    static constexpr int32_t kCancelButtonId = 170;
    // Window messages.
    static constexpr int32_t kMsgSetTarget = 40;
    static constexpr int32_t kMsgGiveBackMaterial = 75;
    static constexpr int32_t kMsgRestore = 123;
    // Game-mode requests: make (or cancel with item id 0) with the three
    // material records, take a slotted material up as a drag, end the drag.
    static constexpr int32_t kModeMsgMakeItem = 130;
    static constexpr int32_t kModeMsgTakeMaterial = 134;
    static constexpr int32_t kModeMsgEndDrag = 18;
    // Save data tags.
    static constexpr uint16_t kSaveBegin = 22000;
    static constexpr uint16_t kSaveEnd = 22001;
    static constexpr uint16_t kSaveTarget = 22002;

    using MaterialSlots = std::array<ITEM_RECORD, kSlotCount>;

    UIMakeTargetProcessWnd();
    ~UIMakeTargetProcessWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    // Targets 994 to 1000 are made without extra materials: no slots.
    bool HasMaterialSlots() const;
    // The slot (0 to 2) under a point of the window, -1 for none.
    int32_t GetSlotItemAt(int32_t x, int32_t y) const;

    int32_t m_targetItemId = 0;
    MaterialSlots m_materials{};

private:
    static bool IsFilled(const ITEM_RECORD& slot) { return slot.m_index != 0; }
    void OnButton(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4);
    void TakeFromInventory(int32_t inventoryIndex);
    void GiveBackMaterial(const char* idText);
    void Cancel();
    void Restore(const uint8_t* bytes, size_t length);
    void DrawMaterialSlots();
    void DrawTargetLines();
};
