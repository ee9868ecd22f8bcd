#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIButton.h"

class CActRes;
class CSprRes;

// A button whose face is a sprite: the motion (action, motion) of an action
// file drawn from its sprite file, centred on the button, optionally through
// another palette. With `m_animate` set every redraw advances one motion.
// Mouse events also reach the top-level window that holds the button.
class UISpriteButton : public UIButton {
public:
    UISpriteButton();
    ~UISpriteButton() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;

    // `path` ends in a three-letter extension: the sprite file takes it with
    // "spr", the action file with "act".
    void SetSpriteName(const char* path);
    void SetActName(const char* name);
    void SetPaletteName(const char* name);
    // The size of the image the first clip of the motion shows; 0 when the
    // files or the image are missing.
    int32_t GetFrameWidth(int32_t action, int32_t motion) const;
    int32_t GetFrameHeight(int32_t action, int32_t motion) const;

    int32_t m_action = 0;
    int32_t m_motion = 0;
    int32_t m_animate = 0;
    std::string m_sprName;
    std::string m_actName;
    std::string m_paletteName;

protected:
    const CActRes* LoadAct() const;
    const CSprRes* LoadSpr() const;
    // The palette that replaces the sprite's own, or null.
    const uint32_t* LoadPalette() const;

private:
    // The top-level window holding the button; null when the button is one.
    UIWindow* ContainingWindow();
    void AdvanceMotion(const CActRes& act);
};

// A sprite button that shows the second clip of motion 0 of its action
// still, at its top-left corner (the head sprites of the mini map).
class UIHeadsprButton : public UISpriteButton {
public:
    void OnDraw() override;
};

// A button that draws nothing: an invisible hot spot that still takes the
// mouse, shows its tooltip and sends its click.
class UINoneVisibleButton : public UIButton {
public:
    void OnDraw() override;
};
