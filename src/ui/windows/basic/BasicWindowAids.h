#pragma once

#include <cstdint>

// Closes the window of `id` when it is open, else makes it; true when it
// made (opened) the window.
bool ToggleWindowById(int32_t id);
