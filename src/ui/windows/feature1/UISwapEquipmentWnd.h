#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"
#include "ui/controls/UIBitmapButton.h"

class UICharacterFigure;

// The swap button: its bitmaps and caption turn grey for ten seconds after
// the whole set was exchanged.
class UISwapBitmapButton : public UIBitmapButton {
public:
    static constexpr uint32_t kCaptionColour = 0x172842;
    static constexpr uint32_t kDisabledCaptionColour = 0x969696;
    static constexpr uint32_t kExchangePause = 10000;

    void OnDraw() override;

    std::string m_caption;
    uint32_t m_captionColour = kCaptionColour;
};

// The panel under the equipment window that shows and edits the second
// equipment set, the one a single press exchanges with the worn equipment.
// It holds no items: every draw reads the swap set and the worn items from
// the client state. Mode 1 shows the normal set, mode 2 the costume set.
class UISwapEquipmentWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kHeight = 179;
    static constexpr int32_t kNormalMode = 1;
    static constexpr int32_t kCostumeMode = 2;
    static constexpr int32_t kSwapButtonId = 493;
    static constexpr int32_t kCloseId = 170;
    static constexpr int32_t kAmmunitionPosition = 15;
    static constexpr int32_t kNoPosition = -1;
    static constexpr int32_t kMsgRefresh = 60;

    // Game-mode requests.
    static constexpr int32_t kModeMsgEndDrag = 18;
    static constexpr int32_t kModeMsgPut = 302;
    static constexpr int32_t kModeMsgTakeOut = 303;
    static constexpr int32_t kModeMsgExchangeAll = 304;
    static constexpr int32_t kModeMsgExchangeOne = 305;

    // The place of the figure's feet: (width / 2 + 1, height - kFigureFeetRise).
    static constexpr int32_t kFigureFeetRise = 53;

    UISwapEquipmentWnd();
    ~UISwapEquipmentWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The equipment position under a window point (0-9, 15), or kNoPosition.
    int32_t PositionAt(int32_t x, int32_t y) const;
    // The swap-set item at a position of the current mode's set; an empty
    // record for none (the costume set has no ammunition).
    ITEM_RECORD SwapItemAt(int32_t position) const;
    // Asks the game mode to exchange the whole set unless a refusal applies.
    void RequestWholeExchange();
    // The character the last draw showed.
    const UICharacterFigure& GetFigure() const { return *m_figure; }

    int32_t m_mode = 0;
    uint32_t m_creationTime = 0;
    // The look numbers the last draw found at positions 0, 8, 9 and 2:
    // bottom, top and middle headgear, and the robe.
    int32_t m_bottomViewId = 0;
    int32_t m_topViewId = 0;
    int32_t m_middleViewId = 0;
    int32_t m_robeViewId = 0;

    UISwapBitmapButton* m_swapButton = nullptr;  // child

private:
    void DrawPosition(int32_t position);
    void DrawAmmunition();
    // The player wearing what the panel shows.
    void DrawFigure();
    void RecordViewId(int32_t position, const ITEM_RECORD& item);
    void LinkIntoFocusedInput(const ITEM_RECORD& item);

    std::unique_ptr<UICharacterFigure> m_figure;
};
