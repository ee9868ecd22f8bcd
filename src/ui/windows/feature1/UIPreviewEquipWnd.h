#pragma once

#include <cstdint>
#include <memory>

#include "ui/UIFrameWnd.h"

class CCharacterRender;
class UIBasicButton;
class WindowPlacement;

// The equipment preview (window 294): the player's own character, turned in
// eight directions, wearing a headgear or garment the player only looks at.
// The item description window hands it the item; the reset button returns to
// what the player wears. The window draws from its quad list every frame:
// a black ground, the background picture and the character's quads.
class UIPreviewEquipWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 294;
    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kHeight = 260;
    // Window messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgPreviewItem = 23;
    // Control ids.
    static constexpr int32_t kTurnLeftId = 369;
    static constexpr int32_t kTurnRightId = 370;
    static constexpr int32_t kResetId = 348;
    // Equipment location masks of the headgear places and the garment.
    static constexpr uint32_t kBottom = 0x0001;
    static constexpr uint32_t kTop = 0x0100;
    static constexpr uint32_t kMiddle = 0x0200;
    static constexpr uint32_t kGarment = 0x0004;
    // The character's place in the viewport.
    static constexpr float kViewportOffsetX = -5.0f;
    static constexpr float kViewportOffsetY = 136.0f;

    UIPreviewEquipWnd();
    ~UIPreviewEquipWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // A costume location mask as the normal mask it stands for; other masks
    // unchanged.
    static uint32_t NormalLocationMask(uint32_t mask);

    // Puts the player's current look on the character.
    void ResetToPlayer();
    // Puts the look of `item` on the character; masks that are no headgear
    // or garment change nothing.
    void PreviewItem(const ITEM_RECORD& item);

    CCharacterRender* GetRender() const { return m_render.get(); }
    UIBitmapButton* GetTurnLeftButton() const { return m_turnLeftButton; }
    UIBitmapButton* GetTurnRightButton() const { return m_turnRightButton; }
    UIBasicButton* GetResetButton() const { return m_resetButton; }
    WindowPlacement* GetPlacement() const { return m_placement; }

private:
    void MakeTitle();
    void MakeButtons(int32_t w, int32_t h);
    void UsePlacement(WindowPlacement* record);
    // Turns the character one direction: +1 or -1, wrapping within 0..7.
    void Turn(int32_t step);
    // Sets the occupant masks of the headgear fields from the worn items.
    void ReadWornOccupants();

    WindowPlacement* m_placement = nullptr;
    std::unique_ptr<CCharacterRender> m_render;
    UIBitmapButton* m_turnLeftButton = nullptr;
    UIBitmapButton* m_turnRightButton = nullptr;
    UIBasicButton* m_resetButton = nullptr;
};
