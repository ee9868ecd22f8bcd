#pragma once

#include <cstdint>

class UIWindow;

// Hands the open refining window (window 295) the item index, the material
// entries (`count` entries of 9 bytes from `entries`) and the extra-material
// byte of the server's refine information.
void PassRefineItemInfo(UIWindow& refiningWnd, int32_t itemIndex, int32_t count, const uint8_t* entries,
                        int32_t extraNeeded);
