#pragma once

#include <cstdint>

// Draws `text` on the back buffer at (x, y) with the default font at size 12
// in `colour` (0x00BBGGRR), transparent background. Nothing without a
// renderer or text.
void DrawTextOnBackBuffer(int32_t x, int32_t y, const char* text, uint32_t colour);

// The size in pixels of `text` (its first `length` bytes; 0: up to the NUL)
// in the font of face, size and weight. A null text, or an empty one with
// length 0, gives (0, 0).
void MeasureTextOnBackBuffer(const char* text, int32_t length, int32_t face, int32_t size, int32_t weight,
                             int32_t& width, int32_t& height);
