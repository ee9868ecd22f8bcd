#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"

class UIFrameWnd;

// The five item slots of the mail compose and contents windows: where they
// lie, what a point hits, what they draw and the balloon of an item.
namespace mailslots {

inline constexpr int32_t kSlotCount = 5;

// The slot under a window point; -1 outside every slot.
int32_t SlotAt(int32_t x, int32_t y);
// The item of the slot under a point; an empty record outside the items.
ITEM_RECORD ItemAt(const std::vector<ITEM_RECORD>& items, int32_t x, int32_t y);
// The five empty slots, then each item on its slot with its count; items are
// tinted red when `tinted` is set.
void DrawSlots(UIFrameWnd& window, const std::vector<ITEM_RECORD>& items, bool tinted);
// The copies of the client state's held items whose count is above 0.
std::vector<ITEM_RECORD> HeldItems();
// The item's name, or its name and option count for an identified item with
// random options.
std::string BalloonText(const ITEM_RECORD& item);
// The balloon of the item under a point, above its slot.
void ShowBalloon(UIFrameWnd& window, const std::vector<ITEM_RECORD>& items, int32_t x, int32_t y);
// The item description window with the item under a point.
void ShowDescription(UIFrameWnd& window, const std::vector<ITEM_RECORD>& items, int32_t x, int32_t y);

}  // namespace mailslots
