/*
 * Creates and refills the text viewer of small message boxes; the creating call ends in the same
 * refill function that later text changes can use, so both wrap alike.
 */
#include "ui/windows/basic/MessageBoxText.h"

#include "ui/UIFrameWnd.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/basic/GameExitRequests.h"

namespace {

constexpr int32_t kMessageBoxWrapBytes = 38;
constexpr uint32_t kMessageBoxOpaque = 0xFF000000u;

}  // namespace

UITextViewer* AddMessageBoxViewer(UIFrameWnd& box, int32_t w, int32_t h, const char* text) {
    auto* viewer = new UITextViewer();
    viewer->Create(10, 22, w - 20, h - 55, 0);
    viewer->m_colour = GetColorChipGdi(2, 2) | kMessageBoxOpaque;
    viewer->Invalidate();
    box.AddChild(viewer);
    ShowMessageBoxText(*viewer, text);
    return viewer;
}

void ShowMessageBoxText(UITextViewer& viewer, const char* text) {
    viewer.ClearItems();
    // The text travels as an integer message argument; a null pointer is replaced by an empty
    // string first, so the viewer is never handed null.
    viewer.SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text != nullptr ? text : ""),
                   kMessageBoxWrapBytes);
}

void DrawMessageBoxBack(UIFrameWnd& box) { box.DrawBitmap(0, 0, LoadUIBitmap(kMessageBoxBackground), false); }
