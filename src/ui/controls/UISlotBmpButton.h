#pragma once

#include <cstdint>

#include "ui/controls/UIBitmapButton.h"

class UIStaticBitmap;
struct CharacterRecord;

// One character slot of the character selection window: the slot face, the
// job icon of the character shown, an animated selection overlay, a hint
// balloon on the first slot of an account without characters, and the
// record's time in two lines.
class UISlotBmpButton : public UIBitmapButton {
public:
    static constexpr int32_t kMsgSetSelected = 13;
    static constexpr int32_t kMsgSetSlotKind = 416;
    static constexpr int32_t kOverlayFrames = 8;

    explicit UISlotBmpButton(int32_t slotIndex);
    ~UISlotBmpButton() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Shows the character of `slot` (negative: none) with its job icon.
    void SetCharacterSlot(int32_t slot);

    int32_t m_slotIndex = 0;
    bool m_selected = false;
    int32_t m_slotKind = 0;  // 0: the "img_slot2" faces, 1: the "img_slot" faces
    int32_t m_characterSlot = -1;
    UIStaticBitmap* m_jobIcon = nullptr;  // a child, owned by the window tree
    int16_t m_frameCounter = 0;
    int16_t m_ticksPerFrame = 5;

private:
    void SendToParent(int32_t message, intptr_t a1, intptr_t a2);
    void DrawSelectionOverlay();
    void DrawFirstCharacterHint();
    void DrawRecord(const CharacterRecord& record);
};

// The character record of `slot` from the current mode, or null.
const CharacterRecord* GetCharacterSlotRecord(int32_t slot);
