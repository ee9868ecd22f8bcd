#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIListBox;

// The destinations a warp service offers (window id 308): each map file
// name the server sent is shown by the map's display name, "Random" and
// "cancel" by their message texts.
class UIShowWarpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 308;
    static constexpr int32_t kEnterId = 169;
    static constexpr int32_t kMsgLineUp = 18;
    static constexpr int32_t kMsgLineDown = 19;
    static constexpr int32_t kMsgAddDestination = 34;
    static constexpr int32_t kMsgStrRandom = 212;
    static constexpr int32_t kMsgStrCancel = 218;

    UIShowWarpWnd();
    ~UIShowWarpWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIListBox* m_list = nullptr;  // child

private:
    void AddDestination(const char* text);
};
