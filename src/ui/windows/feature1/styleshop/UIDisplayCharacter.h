#pragma once

#include <cstdint>
#include <memory>

#include "ui/UIWindow.h"
#include "ui/windows/feature1/styleshop/StyleLook.h"

class CCharacterRender;
class CTexture;

// The player's own character wearing a look that is being tried on in the
// styling shop, and that look as data. With controls it has arrows for the
// hair style and the clothes colour, turn buttons, a reset to the player's
// current look and a favourite button; without controls (a favourite slot)
// it only shows the look.
//
// The window's own back buffer holds the white ground and the shadow; the
// character is drawn by the character layer renderer over it each frame.
class UIDisplayCharacter : public UIWindow {
public:
    // Control ids.
    static constexpr int32_t kPreviousHairStyleId = 435;
    static constexpr int32_t kNextHairStyleId = 436;
    static constexpr int32_t kPreviousClothesColourId = 339;
    static constexpr int32_t kNextClothesColourId = 340;
    static constexpr int32_t kFavouriteId = 341;
    static constexpr int32_t kResetId = 170;
    static constexpr int32_t kTurnLeftId = 212;
    static constexpr int32_t kTurnRightId = 211;

    static constexpr const char* kShadowOff = "유저인터페이스\\styleshop\\shadow_chr_off.bmp";
    static constexpr const char* kShadowOn = "유저인터페이스\\styleshop\\shadow_chr_on.bmp";
    static constexpr const char* kFavouriteOff = "유저인터페이스\\styleshop\\btn_favorite_off.bmp";
    static constexpr const char* kFavouriteOn = "유저인터페이스\\styleshop\\btn_favorite_on.bmp";

    UIDisplayCharacter();
    explicit UIDisplayCharacter(bool noControls);
    ~UIDisplayCharacter() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void DrawTextures() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Takes the other preview's look (slot, facing and every value);
    // shadow, controls and creation time stay.
    void CopyFrom(const UIDisplayCharacter& other);
    void SetLook(const StyleLook& look);
    // The look values become the player's current ones; facing, slot and
    // accessory items stay.
    void ResetToPlayerLook();
    void SetShadow(bool on);
    void SetShadowPosition(int32_t x, int32_t y);

    StyleLook& Look() { return m_look; }
    const StyleLook& Look() const { return m_look; }
    UIBitmapButton* GetFavouriteButton() const { return m_favouriteButton; }
    const char* GetShadowBitmap() const { return m_shadowBitmap; }
    int32_t GetShadowX() const { return m_shadowX; }
    int32_t GetShadowY() const { return m_shadowY; }
    bool HasControls() const { return m_noControls == 0; }
    uint32_t GetCreationTime() const { return m_creationTime; }

private:
    void MakeControls();
    void OnControl(int32_t id);
    void Turn(int32_t step);
    void SaveAsFavourite();
    // True while this window and every window above it are shown.
    bool IsShownOnScreen() const;
    // The character's look handed to the layer renderer.
    void ApplyLookToRender();

    const char* m_shadowBitmap = kShadowOff;
    StyleLook m_look;
    uint32_t m_creationTime = 0;
    UIBitmapButton* m_favouriteButton = nullptr;
    uint8_t m_noControls = 0;
    int32_t m_shadowX = 0;
    int32_t m_shadowY = 0;
    std::unique_ptr<CCharacterRender> m_render;
    CTexture* m_figure = nullptr;  // owned: the character drawn at this window's size
};
