#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIStaticText;
class UITextViewer;

// The ready window (210): the server calls the player into the battle. It
// counts down 20 steps of a second and sends the acceptance (OK) or the
// refusal (cancel, or the end of the count).
class UIEntryQueueRequestWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 210;
    static constexpr int32_t kWidth = 300;
    static constexpr int32_t kHeight = 250;
    static constexpr int32_t kOkId = 0;
    static constexpr int32_t kCancelId = 1;
    static constexpr int32_t kCountdownSeconds = 20;

    UIEntryQueueRequestWnd();
    ~UIEntryQueueRequestWnd() override;

    // Sizes and places the window and fills it; the window factory calls it
    // right after construction.
    void Build();

    void OnDestroy() override {}
    // Counts one step when more than a step's time passed since the last one.
    void OnProcess() override;
    // Shows the seconds left; at 0 the window refuses by itself.
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Whole seconds left: 20 - ((elapsed / 1000) mod 60).
    int32_t GetRemainingSeconds() const;
    UITextViewer* GetViewer() const { return m_viewer; }
    UIStaticText* GetCountdownText() const { return m_countdownText; }

private:
    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    uint32_t m_step = 1000;
    uint32_t m_elapsed = 0;
    uint32_t m_lastDelta = 0;
    uint32_t m_lastStepTick = 0;
    UIStaticText* m_countdownText = nullptr;
};
