/*
 * Each conversion here asks the renderer for its size anew, so a changed resolution counts from
 * the next call; while no renderer exists, a default ScreenSize does the conversion.
 */
#include "3dlib/CRenderer.h"
#include "ui/ScreenLayout.h"
#include "ui/UIWindowMgr.h"

ScreenSize CurrentScreenSize() {
    if (g_renderer == nullptr) return {};
    return {g_renderer->GetWidth(), g_renderer->GetHeight()};
}

int32_t ScaleToScreenHeight(int32_t y) { return CurrentScreenSize().ScaleY(y); }

int32_t UIWindowMgr::ScaleX(int32_t x) const { return CurrentScreenSize().ScaleX(x); }

int32_t UIWindowMgr::CenterX(int32_t x) const { return CurrentScreenSize().CenterX(x); }

int32_t UIWindowMgr::CenterY(int32_t y) const { return CurrentScreenSize().CenterY(y); }
