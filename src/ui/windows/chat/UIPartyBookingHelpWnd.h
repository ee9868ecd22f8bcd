#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UITextViewer;

// The party booking help (window 173): a title, a close button and the help
// text of the data scripts in a scrolling viewer.
class UIPartyBookingHelpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 173;
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 199;

    UIPartyBookingHelpWnd();
    ~UIPartyBookingHelpWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UITextViewer* GetViewer() const { return m_viewer; }

private:
    UITextViewer* m_viewer = nullptr;
};
