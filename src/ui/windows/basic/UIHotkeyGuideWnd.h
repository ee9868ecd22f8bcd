#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBasicButton;

// Where a key of the guide's keyboard is drawn, in window pixels.
struct KEY_RECT {
    // Caption placements (the text-alignment values left, right, centre).
    static constexpr uint8_t kAlignLeft = 0;
    static constexpr uint8_t kAlignRight = 2;
    static constexpr uint8_t kAlignCentre = 6;

    KEY_RECT() = default;
    KEY_RECT(int32_t left, int32_t top, uint8_t captionAlign, uint8_t keyWidth, uint8_t captionMargin,
             uint8_t keyHeight)
        : present(true),
          x(left),
          y(top),
          align(captionAlign),
          width(keyWidth),
          margin(captionMargin),
          height(keyHeight) {}
    void Clear() { *this = KEY_RECT(); }

    bool present = false;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t align = kAlignCentre;
    uint8_t width = 0;
    uint8_t margin = 0;
    uint8_t height = 0;
};

// One key of the keyboard picture; Enter and Shift are shown twice.
struct HOTKEY_GUIDE_KEY {
    std::string caption;
    KEY_RECT rect1;
    KEY_RECT rect2;
};

// One shortcut row: its label (a message id, also the id of its button) and
// the key and modifier bound to it (0 for none).
struct HOTKEY_GUIDE_ENTRY {
    int32_t labelId = 0;
    int32_t key = 0;
    int32_t modifier = 0;
};

// The hotkey guide: a keyboard picture and eighteen interface shortcuts with
// the keys bound to them when the window opened. While the left button is
// held on a shortcut's label, that shortcut's key and modifier light up on
// the keyboard. A button opens the key settings window and closes the guide.
class UIHotkeyGuideWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 303;
    static constexpr int32_t kKeySettingsButtonId = 327;
    // No label is pressed (no message id is this large).
    static constexpr int32_t kNoPressedEntry = 3809;

    UIHotkeyGuideWnd();
    ~UIHotkeyGuideWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // A lit key cap: one bitmap for a 36-pixel key, else slices of 6 pixels.
    void DrawKeyCap(const KEY_RECT& rect);
    void DrawKeyCaption(const std::string& caption, const KEY_RECT& rect);

    std::map<int32_t, HOTKEY_GUIDE_KEY> m_keyTable;
    std::vector<HOTKEY_GUIDE_ENTRY> m_entries;
    std::vector<UIBasicButton*> m_labelButtons;  // children of the window
    int32_t m_pressedEntry = kNoPressedEntry;
    std::vector<int32_t> m_highlightKeys;

private:
    void FillKeyTable();
    void ReadBindings();
    void MakeLabelButtons();
    void MakeKeySettingsButton();
    // The caption of a key; empty for a key not on the keyboard.
    std::string CaptionOf(int32_t key) const;
    std::string BindingText(const HOTKEY_GUIDE_ENTRY& entry) const;
    void DrawFixedTexts();
};
