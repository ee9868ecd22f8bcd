#pragma once

#include <array>
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UITextButton;
class WindowPlacement;

// The overlay at the right edge of the screen (window id 271) that follows
// the pinned achievements: each with its name, its condition lines (folded
// or not) and a button that opens the achievement window on it. It reads
// the client state's tracing list on every draw.
class UIAchTracingWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 271;
    static constexpr int32_t kNameButtonId = 463;
    static constexpr int32_t kGoButtonId = 464;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr size_t kPairs = 3;

    // Above the ordinary windows (layer 4).
    static constexpr int32_t kLayer = 5;

    UIAchTracingWnd();
    bool IsMouseTransparent() override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    WindowPlacement* m_placement = nullptr;  // the window manager's record
    std::array<UITextButton*, kPairs> m_nameButtons{};  // children
    std::array<UITextButton*, kPairs> m_goButtons{};    // children
};
