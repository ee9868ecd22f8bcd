#pragma once

#include <cstdint>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UISpriteButton;
class UIStaticText;

// The roulette board (window 269): the prize icons of the seven rows, the
// three counters, the arrow at the row being played, the won and the
// selected prize, a start button that asks the server for a spin and a
// get-prize button that asks for the won prize. The board's state lives in
// CRoulletteMgr, which also draws the spinning highlight over the window.
// The window cannot be dragged.
class UIRoulletteWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 269;
    static constexpr int32_t kStartButtonId = 394;
    static constexpr int32_t kGetPrizeButtonId = 395;
    static constexpr int32_t kMsgRedraw = 60;
    // The requests: a spin (the id alone) and the won prize (the id and a byte).
    static constexpr uint16_t kSpinRequest = 0x0A1F;
    static constexpr uint16_t kPrizeRequest = 0x0A21;
    // The SPRITEMODE setting under which the buttons get animated overlays.
    static constexpr int32_t kOverlaySpriteMode = 2;

    UIRoulletteWnd();
    ~UIRoulletteWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The prize of the cell under (x, y), or an empty record; remembers the
    // cell in the hit row and column (0 and 0 when none).
    ITEM_RECORD ItemAtPoint(int32_t x, int32_t y);
    // How many rows above the stage the next spin plays.
    static int32_t ArrowRowOffset();
    // Whether a start request may be sent; the roulette manager clears it
    // when a spin begins and sets it when the spin stops or fails.
    void SetStartEnabled(uint8_t enabled) { m_startEnabled = enabled; }
    uint8_t IsStartEnabled() const { return m_startEnabled; }

    UIBitmapButton* GetStartButton() const { return m_startButton; }
    UIBitmapButton* GetPrizeButton() const { return m_prizeButton; }
    UISpriteButton* GetStartOverlay() const { return m_startOverlay; }
    UISpriteButton* GetPrizeOverlay() const { return m_prizeOverlay; }
    UISpriteButton* GetArrowOverlay() const { return m_arrowOverlay; }
    int32_t GetHitRow() const { return m_hitRow; }
    int32_t GetHitColumn() const { return m_hitColumn; }
    const UIStaticText* GetCounterText(int32_t n) const { return m_counterTexts[n]; }

private:
    UIBitmapButton* MakeButton(const char* normal, const char* pressed, int32_t id);
    UISpriteButton* MakeOverlay(const char* sprite, const char* action, int32_t w, int32_t h);
    void PlaceButtons();
    void DrawPrizes();
    void ProcessWithoutOverlays();
    void ProcessOverlays();
    // The item under the pointer as hover and right click see it: a cell,
    // the won prize or the selected prize; (pointX, pointY) is where its
    // balloon goes.
    ITEM_RECORD ItemUnderPointer(int32_t x, int32_t y, int32_t& pointX, int32_t& pointY);
    void RequestSpin();
    void RequestPrize(uint8_t choice);
    void Close();

    UIBitmapButton* m_startButton = nullptr;
    UISpriteButton* m_startOverlay = nullptr;
    UIBitmapButton* m_prizeButton = nullptr;
    UISpriteButton* m_prizeOverlay = nullptr;
    UISpriteButton* m_arrowOverlay = nullptr;
    uint8_t m_startEnabled = 1;
    int32_t m_hitColumn = 0;
    int32_t m_hitRow = 0;
    UIStaticText* m_counterTexts[3] = {nullptr, nullptr, nullptr};
};

// The open roulette window, or null.
UIRoulletteWnd* OpenRoulletteWnd();
