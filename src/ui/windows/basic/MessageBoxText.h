#pragma once

#include <cstdint>

class UIFrameWnd;
class UITextViewer;

// The text part of the small message boxes (the wait, disconnected and
// notice boxes): a viewer at (10, 22) of the box's width - 20 by height - 55
// on colour chip (2, 2), holding `text` wrapped at 38 bytes.
UITextViewer* AddMessageBoxViewer(UIFrameWnd& box, int32_t w, int32_t h, const char* text);

// Empties the viewer and shows `text` wrapped at 38 bytes.
void ShowMessageBoxText(UITextViewer& viewer, const char* text);

// Draws the message-box background at the box's (0, 0).
void DrawMessageBoxBack(UIFrameWnd& box);
