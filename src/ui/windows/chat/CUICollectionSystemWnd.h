#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class CActRes;
class CSprRes;

// The collection slot machine (window 196): the frames of an action file
// cycle; a click pulls (the item id goes to the server through the game
// mode), the server's answer names the frame to stop on, and two seconds
// after the machine stops the window closes itself.
class CUICollectionSystemWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 196;
    // Message 80 (a, b): a = 0 gives the item id b; any other a gives the
    // stop frame b.
    static constexpr int32_t kMsgSlotMachine = 80;
    static constexpr int32_t kModeMsgPull = 282;
    static constexpr int32_t kIdleFrameDelay = 15;
    static constexpr int32_t kStoppingFrameDelay = 200;
    static constexpr uint32_t kCloseDelay = 2000;

    CUICollectionSystemWnd();
    ~CUICollectionSystemWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t m_frameDelay = kIdleFrameDelay;
    int32_t m_itemId = -1;
    int32_t m_action = 0;
    int32_t m_frame = 0;
    int32_t m_stopFrame = -1;
    bool m_stopped = false;
    uint32_t m_tick = 0;
    CActRes* m_act = nullptr;  // owned by the resource cache; null when the file is missing
    CSprRes* m_spr = nullptr;  // owned by the resource cache; null when the file is missing

private:
    void DrawMotion();
    // True once the frame shown is the stop frame; an answer naming a frame
    // the action does not have counts as reached at once, so the window
    // still closes.
    bool StopFrameReached() const;
};
