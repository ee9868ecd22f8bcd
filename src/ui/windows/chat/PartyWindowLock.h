#pragma once

#include <cstdint>

// The party window lock: 0 unlocked, 1 locked. The messenger's lock buttons
// set it; while it is 1 the messenger's row commands, double click and row
// menu and the drags of the mini party windows are ignored. It outlives the
// windows.
inline uint8_t g_partyWindowLock = 0;

inline bool IsPartyWindowLocked() { return g_partyWindowLock != 0; }
