#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/controls/UIButton.h"

class CActRes;
class CSprRes;
struct CSprImage;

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
    // The image of the first clip of the motion, or null.
    const CSprImage* FrameImage(int32_t action, int32_t motion) const;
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

// A flat button in colour-chip colours with a shadowed, centred caption.
class UIColorButton : public UIButton {
public:
    UIColorButton();
    void OnDraw() override;

    uint32_t m_faceColour = 0;    // 0x00BBGGRR
    uint32_t m_activeColour = 0;  // hover and pressed
};

// A button drawn from textures over the interface (normal, hover, pressed,
// disabled); in toggle mode a click flips the toggled flag, which shows the
// pressed texture while the button is at rest.
class UITextureButton : public UIButton {
public:
    static constexpr int32_t kTextureNormal = 0;
    static constexpr int32_t kTextureHover = 1;
    static constexpr int32_t kTexturePressed = 2;
    static constexpr int32_t kTextureDisabled = 3;

    UITextureButton();

    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void DrawTextures() override;

    void SetTextureNames(const char* normal, const char* hover, const char* pressed, const char* disabled);
    // The texture of the current state, or null when it has no name.
    const std::string* CurrentTextureName() const;

    std::array<std::string, 4> m_textureNames;
    int32_t m_toggleMode = 0;
    bool m_toggled = false;
};
