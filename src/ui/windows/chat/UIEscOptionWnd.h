#pragma once

#include <array>
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;

// The escape menu: a column of bitmap buttons that leave for the character
// selection, open the graphics or hot-key settings, restart, close the menu
// or quit. Which buttons it shows depends on whether the player is dead,
// fixed when the menu is made.
class UIEscOptionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 155;
    static constexpr int32_t kButtonCount = 7;

    // Button ids, in the order of the buttons.
    static constexpr int32_t kCharacterSelectId = 356;
    static constexpr int32_t kGraphicsId = 443;
    static constexpr int32_t kHotKeysId = 355;
    static constexpr int32_t kExitGameId = 236;
    static constexpr int32_t kCloseId = 170;
    static constexpr int32_t kEscapeItemId = 338;
    static constexpr int32_t kReturnToSavePointId = 357;
    // A message-6 id without a button of its own.
    static constexpr int32_t kToggle236Id = 442;

    // The layouts: alive (0), dead (1), dead with a way out (2).
    static constexpr int32_t kLayoutAlive = 0;
    static constexpr int32_t kLayoutDead = 1;
    static constexpr int32_t kLayoutDeadWithEscape = 2;

    UIEscOptionWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The layout for the game mode's state now.
    static int32_t CurrentLayoutKind();
    // True when the inventory holds one of the items that get a dead player
    // out (with a count above 0).
    static bool HasEscapeItem();

    std::array<UIBitmapButton*, kButtonCount> m_buttons{};  // children
    int32_t m_layoutKind = kLayoutAlive;
    int32_t m_titleHeight = 17;

private:
    void PressButton(int32_t id);
};
