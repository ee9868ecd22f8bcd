#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The slot machine of monster taming (window id 91): an animated
// "SlotMachine" sprite. A click sends the taming request; the server's answer
// (message 80 with a non-zero first value) decides on which frame the reels
// stop, and the window closes itself two seconds after they stand still.
// It answers no other message and has no close button; without its sprite
// files it closes at its first frame.
class UIPetTamingDeceiveWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 91;
    // a1 0: a2 is the value the request sends; a1 not 0: a2 is the frame to stop on.
    static constexpr int32_t kMsgTaming = 80;
    // The game-mode message of the request, with the request value.
    static constexpr int32_t kModeMsgTamingRequest = 149;
    static constexpr int32_t kClickTargetFrame = 7;
    static constexpr int32_t kAnswerDivisor = 7;
    static constexpr int32_t kFirstSlowDownLimit = 10000;
    static constexpr uint32_t kCloseDelayMs = 2000;
    static constexpr int32_t kNone = -1;

    UIPetTamingDeceiveWnd();
    ~UIPetTamingDeceiveWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The frame shown now: counter / frame divisor.
    int32_t CurrentFrame() const { return m_counter / m_frameDivisor; }

    int32_t m_frameDivisor = 1;  // counter steps per animation frame
    int32_t m_action = 0;        // the slot machine action being played
    int32_t m_counter = 0;
    int32_t m_requestValue = 0;
    int32_t m_targetFrame = kNone;  // the frame the animation stops on
    int32_t m_slowDownLimit = kFirstSlowDownLimit;
    int32_t m_stopTime = kNone;  // ms: when the animation first stood on the target frame
    bool m_clicked = false;
};
