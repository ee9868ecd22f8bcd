#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIStaticText;
class WindowPlacement;

// The base of the clan windows: the common clan frame (header strip, panel,
// one row of bottom bar) and the placement record the window manager hands
// over with message 34. A record of another size than the window's is
// replaced by the defaults; only its position is applied.
class UIClanWnd : public UIFrameWnd {
public:
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgRefresh = 60;

    UIClanWnd();
    ~UIClanWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override = 0;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // What the clan page answers its frame; every clan page has one.
    virtual int32_t GetClanPageValue() = 0;

    // The window manager's record; not owned.
    WindowPlacement* m_placement = nullptr;
    UIStaticText* m_caption = nullptr;  // child

protected:
    void DrawClanFrame();
    void TakePlacement(WindowPlacement* record);
    // Marks the window and every child for redrawing.
    void InvalidateAll();
};
