#pragma once

#include <cstdint>
#include <string>

class UIWindow;

// Mouse helpers shared by the display-only controls and the two-state boxes.

// Passes a mouse event of `child` on to the same handler of its parent, with
// the point made relative to the parent; nothing without a parent.
void ForwardMouseToParent(UIWindow& child, void (UIWindow::*handler)(int32_t, int32_t), int32_t x, int32_t y);

// Shows `text` in white in the current mode's hover balloon at (dx, dy)
// relative to `control`; nothing for an empty text or without a mode.
void ShowControlBalloon(const UIWindow& control, const std::string& text, int32_t dx, int32_t dy);

// Sets the current mode's cursor action (nothing without a mode).
void SetModeCursor(int32_t cursorAction);
