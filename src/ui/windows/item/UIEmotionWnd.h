#pragma once

#include <array>
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIEditCtrl2;
class UIStaticText;
class WindowPlacement;

// The emotion shortcut window (window id 86): the ten chat texts bound to
// Alt + 1 .. Alt + 9 and Alt + 0. Enter, and saving the window's place,
// store the texts in the registry under "ShortCutList" and in the client
// state; the view button opens and closes the emotion list (window 87).
class UIEmotionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 86;
    static constexpr int32_t kListWindowId = 87;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kViewButtonId = 268;
    static constexpr int32_t kLineCount = 10;
    static constexpr int32_t kMaxLineLength = 50;
    // The user hotkey set whose descriptions replace the line labels.
    static constexpr int32_t kUserHotKeySet = 2;

    UIEmotionWnd();
    ~UIEmotionWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Sets shortcut line `line`'s text; line -1 is the line with the
    // keyboard focus (nothing when none of the ten has it).
    void SetLineText(const char* text, int32_t line);
    // Writes the ten texts to the registry and the non-empty ones to the
    // client state; nothing when the registry key cannot be made.
    void SaveTexts();

    std::array<UIStaticText*, kLineCount> m_labels{};  // children, owned through the child list
    std::array<UIEditCtrl2*, kLineCount> m_lines{};
    WindowPlacement* m_placement = nullptr;  // not owned; the manager's layout
    UIBitmapButton* m_viewButton = nullptr;

private:
    void TakePlacement(WindowPlacement* record);
};
