#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"
#include "ui/UIWindow.h"

// The guild emblem shown next to an actor on maps that show emblems; it
// follows the actor on the screen by itself and goes off the screen while the
// actor is not in view.
class UIEmblemWnd : public UIWindow {
public:
    static constexpr int32_t kMsgSetActor = 34;
    static constexpr int32_t kMsgEmblemChanged = 60;

    UIEmblemWnd();
    ~UIEmblemWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // No position yet: the first actor position found always places the window.
    static constexpr int32_t kNoScreenPos = INT32_MIN;

    int32_t m_lastScreenX = kNoScreenPos;
    int32_t m_lastScreenY = kNoScreenPos;
    int32_t m_actorId = 0;
    int32_t m_guildId = 0;
};

// A marker bitmap shown next to an actor (on battlefields); it follows the
// actor like the emblem window.
class UIWordDisplayWnd : public UIFrameWnd {
public:
    static constexpr int32_t kMsgSetActor = 34;

    UIWordDisplayWnd();
    ~UIWordDisplayWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    std::string m_word;  // stays empty
    int32_t m_lastScreenX = UIEmblemWnd::kNoScreenPos;
    int32_t m_lastScreenY = UIEmblemWnd::kNoScreenPos;
    int32_t m_actorId = 0;
};
