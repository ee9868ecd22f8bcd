#pragma once

#include <cstdint>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/windows/feature2/UILapineBoxFrameWnd.h"

class UILapineBox_IngredientListWnd;

// The lapine box window (window id 290): the player moves the ingredients
// the box's recipe asks for out of the inventory list into up to ten box
// slots; the make button sends them and the server answers with a result.
// Beyond the shared box messages: 104 remove the box entry of an inventory
// index.
class UILapineBoxWnd : public UILapineBoxFrameWnd {
public:
    static constexpr int32_t kWindowId = 290;
    static constexpr size_t kMaxBoxItems = 10;
    static constexpr uint16_t kPacketMake = 0x0A4F;
    static constexpr uint16_t kPacketClosed = 0x0A70;

    UILapineBoxWnd();
    ~UILapineBoxWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void LoadRecipe(int32_t boxItemId);
    void AddIngredient(int32_t itemId, int32_t requiredCount);
    bool AddToBox(int32_t inventoryIndex, int32_t count);
    // The window position of box slot n (0 <= n <= box items), else (0, 0).
    void GetSlotPos(int32_t n, int32_t& x, int32_t& y) const;
    // The box entry whose slot holds the point; an empty record otherwise.
    ITEM_RECORD GetSlotItemAt(int32_t x, int32_t y) const;
    // True while the box holds fewer items than its recipe needs.
    bool HasRoom() const { return static_cast<int32_t>(m_boxItems.size()) < m_needCount; }

    UILapineBox_IngredientListWnd* m_list = nullptr;  // a child
    std::vector<ITEM_RECORD> m_boxItems;
    int32_t m_needCount = 0;

protected:
    void OnClick(int32_t id) override;
    bool FindFilledSlot(int32_t x, int32_t y, FilledSlot& slot) const override;
    void TakeOutOfSlot(int32_t inventoryIndex) override;

private:
    void Make();
    void MoveSelectedRow();
    void RemoveFromBox(int32_t inventoryIndex);
    // The index of the box entry under the point; -1 when none.
    int32_t SlotEntryAt(int32_t x, int32_t y) const;
};
