#include "mode/RefineItemInfoRelay.h"

#include <cstdio>

#include "ui/UIWindow.h"

// The refining window reads the information in UIRefiningWnd::OnRefineItemInfo;
// the window of id 295 is still the factory's plain frame, which has no use
// for it, so the information is only noted.
void PassRefineItemInfo(UIWindow& /*refiningWnd*/, int32_t itemIndex, int32_t count,
                        const uint8_t* /*entries*/, int32_t extraNeeded) {
    std::fprintf(stderr, "refining window: item %d with %d materials (extra %d) not taken\n", itemIndex,
                 count, extraNeeded);
}
