#pragma once

#include <cstdint>

// A look tried on in the styling shop: the favourite slot it sits in or came
// from, the facing, and the values the shop can change. Headgears are held as
// the view ids that are drawn and, beside them, the accessory items that show
// those views (a purchase names items).
struct StyleLook {
    int32_t slotNumber = 0;
    int32_t direction = 0;
    int32_t robe = 0;
    int32_t hairStyle = 0;
    int32_t bodyStyle = 0;
    int32_t hairPalette = 0;
    int32_t bodyPalette = 0;
    int32_t topView = 0;
    int32_t midView = 0;
    int32_t bottomView = 0;
    int32_t topItem = 0;
    int32_t midItem = 0;
    int32_t bottomItem = 0;

    // The values a saved favourite is compared by: robe, facing and items do
    // not make two looks different.
    bool SameStyleAs(const StyleLook& other) const {
        return hairStyle == other.hairStyle && hairPalette == other.hairPalette &&
               bodyPalette == other.bodyPalette && topView == other.topView && midView == other.midView &&
               bottomView == other.bottomView && bodyStyle == other.bodyStyle;
    }
};
