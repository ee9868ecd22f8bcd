#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class WindowPlacement;

// The guild start panel (window 212) that a player without a guild opens
// from the guild icon or key: a help button that toggles the guild tips
// (214), a button that toggles the guild name input (213) beside the panel,
// and OK, which closes all three. The panel is dragged by its title bar; the
// name input follows it and fades while it moves.
class UIGuildHelperWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 212;
    static constexpr int32_t kCreateWindowId = 213;
    static constexpr int32_t kTipWindowId = 214;

    // Control ids of message 6.
    static constexpr int32_t kHelpId = 328;
    static constexpr int32_t kCreateId = 433;
    static constexpr int32_t kOkId = 169;
    // Message 34 hands over the placement record.
    static constexpr int32_t kMsgPlacement = 34;
    // Presses at or above this line of the panel drag it.
    static constexpr int32_t kTitleBarBottom = 16;
    // The gap between the panel and the name input beside it.
    static constexpr int32_t kCompanionGap = 2;

    UIGuildHelperWnd();
    ~UIGuildHelperWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The window manager's record of window 212; not owned.
    WindowPlacement* m_placement = nullptr;

protected:
    // The frame every guild side window draws: the title bar with the base
    // button and `titleMsg`, the plain panel below it and two rows of the
    // bottom button bar.
    void DrawGuildSideFrame(int32_t titleMsg);

private:
    void TakePlacement(WindowPlacement* record);
    void ToggleTips();
    void ToggleNameInput();
    // Puts the open name input (213) at the panel's right.
    void PlaceNameInputBeside();
    // Fades the open name input (213) toward `alpha` from now on.
    static void FadeNameInput(uint32_t alpha);
};
