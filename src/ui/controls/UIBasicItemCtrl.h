#pragma once

#include <cstdint>
#include <string>

#include "data/ItemRecord.h"
#include "ui/UIWindow.h"

// A slot that takes an item dragged from one drag source and shows its icon
// and count. Owners set the filters, the source kind and the hint, and read
// the item record back.
class UIBasicItemCtrl : public UIWindow {
public:
    static constexpr int32_t kAnyType = -1;
    static constexpr int32_t kAnyLocation = -1;

    UIBasicItemCtrl();
    ~UIBasicItemCtrl() override;

    // Stores the source kind and sizes the slot to 36 x 32.
    void Create(uint8_t sourceKind);

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnDraw() override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;

    // The slot shows the inventory item of that id (or keeps the id when the
    // player holds none).
    void SetItemById(int32_t itemId, uint8_t identified);
    // The slot shows the inventory item of that index.
    void SetItemByIndex(int32_t itemIndex, uint8_t identified);
    // Whether an item passes the type and location filters.
    bool Accepts(const ITEM_RECORD& item) const;

    int32_t m_acceptedType = kAnyType;
    int32_t m_acceptedLocations = kAnyLocation;
    uint8_t m_sourceKind = 0;
    std::string m_hint;
    ITEM_RECORD m_item;

private:
    bool HasItemId() const;
    void RedrawTopWindow();
    void DrawCount();
};
