#pragma once

#include <array>
#include <cstdint>

#include "ui/UIFrameWnd.h"

class StatusWndPlacement;
class UIBitmapButton;

// The player's six basic statistics with their bonuses and raise costs, the
// values derived from them, the status points left and the guild name. An
// arrow button beside a statistic raises it by one point while the points
// cover its cost; hovering a label explains it.
class UIStatusWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 11;
    static constexpr int32_t kRowCount = 6;
    // The raise buttons' ids: kFirstRaiseButton + row.
    static constexpr int32_t kFirstRaiseButton = 190;
    // Message 35: the status values changed.
    static constexpr int32_t kMsgStatusChanged = 35;
    // The game-mode request that raises a statistic (its number, the amount).
    static constexpr int32_t kModeMsgRaiseStatus = 30;
    // The number of the statistic of row 0 in the raise request.
    static constexpr int32_t kFirstStatusNumber = 13;
    static constexpr int32_t kFoldedHeight = 17;
    // Where a raise button stands while it can be used, and where it goes
    // while it cannot (outside the window).
    static constexpr int32_t kRaiseButtonX = 79;
    static constexpr int32_t kHiddenRaiseButtonX = 79 - 340;

    // The y offset of each row below the title bar.
    static constexpr std::array<int32_t, kRowCount> kRowOffsets = {6, 22, 38, 54, 70, 86};

    UIStatusWnd();

    bool WantsFullRedraw() override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Whether the raise button of a row is shown: the cost is not 0 and the
    // status points cover it.
    static bool CanRaise(int32_t cost, int32_t statusPoints);
    // The attack speed shown for an attack delay in ms.
    static int32_t AttackSpeedOf(int32_t attackDelay);
    // The hover cell that holds (x, y), or -1.
    static int32_t HoverCellAt(int32_t x, int32_t y);

    std::array<UIBitmapButton*, kRowCount> m_raiseButtons{};  // children
    int32_t m_unfoldedHeight = 0;

private:
    void PlaceRaiseButtons();
    void Raise(int32_t row);
    void ToggleFold();
    void AdoptPlacement(StatusWndPlacement* record);
    void DrawRows();
    void DrawDerivedValues();

    // The window manager's record of this window; not owned.
    StatusWndPlacement* m_placement = nullptr;
};
