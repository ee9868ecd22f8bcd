#pragma once

#include <cstdint>
#include <string>

#include "data/ItemRecord.h"
#include "ui/UIWindow.h"

// The icon of an item record. Hovering shows the item's name; a right click
// opens the item description window with the record.
class UIStaticItem : public UIWindow {
public:
    UIStaticItem();
    ~UIStaticItem() override;

    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;

    // Filled by the owner.
    ITEM_RECORD m_item;

protected:
    // Draws the first of the two bitmaps that the resource cache has, keyed.
    void DrawFirstBitmap(const std::string& path, const std::string& fallback);
    // The identified or unidentified resource name of the item, by its flag.
    std::string ItemResName() const;
};

// The collection illustration of an item record; no hover name.
class UIStaticItem_Illust : public UIStaticItem {
public:
    UIStaticItem_Illust();
    ~UIStaticItem_Illust() override;

    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
};
