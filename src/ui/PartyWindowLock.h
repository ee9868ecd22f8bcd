#pragma once

#include <cstdint>

// The party window lock that the messenger's lock buttons set: 0 unlocked,
// 1 locked. While it is 1 the party rows' commands and menus and the drags
// of the mini party windows are ignored. It outlives the windows.
extern uint8_t g_partyWindowLock;
