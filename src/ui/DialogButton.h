#pragma once

#include <cstdint>

class UIBitmapButton;
class UIWindow;

// Adds to `parent` a button drawn from the user-interface bitmaps
// baseName + ".bmp", "_a.bmp" and "_b.bmp" (normal, hover, pressed), sized to
// its bitmaps, at (x, y) with the control id `id`.
UIBitmapButton* AddDialogButton(UIWindow& parent, const char* baseName, int32_t id, int32_t x, int32_t y);

// Adds to `parent` a button drawn from the user-interface bitmaps
// baseName + "a.bmp", "b.bmp" and "c.bmp" (normal, hover, pressed), sized to
// its bitmaps, at (x, y) with the control id `id`.
UIBitmapButton* AddLetterStateButton(UIWindow& parent, const char* baseName, int32_t id, int32_t x, int32_t y);
