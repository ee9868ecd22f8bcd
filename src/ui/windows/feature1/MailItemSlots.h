#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"

class UIFrameWnd;

// The five item slots of the mail compose and contents windows: the items
// they show (copies of the client state's held items), where the slots lie,
// what a point hits, what they draw and the balloon of an item.
class MailItemSlots {
public:
    static constexpr int32_t kSlotCount = 5;

    // The items become the copies of the held items whose count is above 0.
    void Rebuild();
    const std::vector<ITEM_RECORD>& Items() const { return m_items; }
    // The item of the slot under a point; an empty record outside the items.
    ITEM_RECORD ItemAt(int32_t x, int32_t y) const;
    // The five empty slots, then each item on its slot with its count; items
    // are tinted red when `tinted` is set.
    void Draw(UIFrameWnd& window, bool tinted) const;
    // The balloon of the item under a point, above its slot.
    void ShowBalloon(UIFrameWnd& window, int32_t x, int32_t y) const;
    // The item description window with the item under a point.
    void ShowDescription(UIFrameWnd& window, int32_t x, int32_t y) const;

private:
    // The slot under a window point; -1 outside every slot.
    static int32_t SlotAt(int32_t x, int32_t y);
    // The item's name, or its name and option count for an identified item
    // with random options.
    static std::string BalloonText(const ITEM_RECORD& item);

    std::vector<ITEM_RECORD> m_items;
};
