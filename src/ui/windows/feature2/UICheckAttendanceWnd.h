#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBmpTextButton;
class UICheckAttendanceWnd_Banner;

// The daily attendance window (window id 328): a grid of up to twenty reward
// days, of which the player claims one a day by clicking today's slot; the
// server confirms and the day shows stamped. An advertisement strip above
// the grid shows the main script's banners.
class UICheckAttendanceWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 328;
    static constexpr int32_t kWidth = 488;
    static constexpr int32_t kHeight = 413;
    static constexpr int32_t kBannerHeight = 42;
    static constexpr int32_t kConfirmButtonId = 186;
    static constexpr int32_t kSlotButtonId = 169;
    static constexpr int32_t kMsgState = 34;
    static constexpr uint16_t kAttendanceRequestPacket = 0x0AEF;
    static constexpr int32_t kSlotLookPressed = 2;

    UICheckAttendanceWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    void DrawTextures() override;

    // The slot (0 .. 19) under a point, -1 for none.
    int32_t HitSlot(int32_t x, int32_t y) const;
    // The main script's banners go to the strip.
    void AddBanner(const char* image, const char* address, int32_t windowId, int32_t argument);
    // Whole days until the event's last day, as the window counts them.
    static int32_t CountDaysLeft(int32_t endDate, int64_t now);

    int32_t m_rewardDays = 0;
    uint8_t m_todayOpen = 0;
    int32_t m_attendedDays = 0;
    int32_t m_daysLeft = 0;
    int32_t m_slotLook = 0;
    UICheckAttendanceWnd_Banner* m_bannerStrip = nullptr;  // children
    UIBmpTextButton* m_confirmButton = nullptr;

private:
    int32_t BannerShift() const;
    int32_t GridTop() const;
    void TakeState(int32_t value);
    void SendAttendanceRequest() const;
    void DrawStatusText(int32_t shift);
    void DrawRewards(int32_t shift);
};
