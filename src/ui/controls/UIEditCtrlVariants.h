#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIEditCtrl.h"

// Small variants of the edit control; each changes one or two behaviours.

// A field of a form chain: Enter moves the focus on as Tab does and then
// tells the parent (message 0); the text stays.
class UIEditCtrl2 : public UIEditCtrl {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

// The Enter of a form chain: the focus moves on as Tab moves it, then the
// parent gets message 0 from `control`; the text stays.
intptr_t EnterMovesFocusOn(UIEditCtrl& control, UIWindow* sender, intptr_t a1, intptr_t a2, intptr_t a3,
                           intptr_t a4);

// A field with a hint: gaining the focus empties it; unfocused in hint mode
// 1 it shows its text, or the hint when empty, in the hint colour.
class UIEditCtrl4 : public UIEditCtrl {
public:
    void OnSetFocus() override;
    void DrawEditText() override;

    // Stores the hint and, when focused, loads it into the language object;
    // then everything is selected and the parent invalidated.
    void SetHintText(const char* text);
    void SetHintColor(int32_t colour) { m_hintColor = colour; }
    void SetHintMode(uint8_t mode) { m_hintMode = mode; }

    int32_t m_hintColor = -1;  // 0x00BBGGRR
    std::string m_hintText;
    uint8_t m_hintMode = 0;
};

// A hint field in a form chain.
class UIEditCtrl5 : public UIEditCtrl4 {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

// A field drawn on a bitmap instead of a box.
class UIBitmapEditCtrl : public UIEditCtrl {
public:
    void OnDraw() override;
    // Stores the name and takes the bitmap's size as the control's size (the
    // back buffer keeps its size). A bitmap that cannot be loaded leaves the
    // size as it was.
    void SetBitmapName(const char* name);

    std::string m_bitmapName;
};

// A field that reports itself to its parent as a clicked button does
// (message 6 with its window id), on Enter and when it loses the focus.
class UIEditCtrlVarId : public UIEditCtrl {
public:
    void OnKillFocus() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    void SetText(const char* text) override;
};

// A field that passes the mouse wheel to its parent.
class UIEditCtrlWheel : public UIEditCtrl {
public:
    void OnWheel(int32_t delta) override;
};
