#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

// What the game keeps of the mileage between maps: the mileage window is
// rebuilt from these after every map change.
struct MileageState {
    bool active = false;
    int32_t points = 0;
    int32_t variant = 1;
    int32_t elapsedSeconds = 0;
};
MileageState& GetMileageState();

// The mileage badge (window 267) of the internet-cafe service: the points and,
// while they are below 300, the time left of the current hour of play,
// counted down here. A click asks the server about the service.
class UIMileageWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 267;
    // Message 34 (active, points, elapsed seconds, variant): the state.
    static constexpr int32_t kMsgState = 34;
    static constexpr int32_t kPointsGoal = 300;
    static constexpr int32_t kHourSeconds = 3600;
    static constexpr uint16_t kServiceRequest = 0x0A16;
    static constexpr size_t kServiceRequestSize = 26;
    static constexpr const char* kServiceKind = "SILVERROOM";
    // The size without the background picture.
    static constexpr int32_t kFallbackWidth = 150;
    static constexpr int32_t kFallbackHeight = 70;

    UIMileageWnd();
    ~UIMileageWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // What the mileage packet does: opens the badge when it is not open and
    // hands it the state.
    static void ShowState(bool active, int32_t points, int32_t elapsedSeconds, int32_t variant);
    // After a map change the badge comes back from the kept state while the
    // service is active.
    static void RestoreAfterMapChange();
    // After the visibility option changed: an open badge shows while the
    // service is active and the option lets it, and hides otherwise.
    static void ApplyVisibilityOption();
    // The background picture of a variant, as the skin resolves it.
    static std::string BackgroundName(int32_t variant);
    // The time as shown: "MM : SS" of the remaining seconds, or "-- : --"
    // once the points reach the goal.
    std::string TimeText() const;

    uint32_t m_lastTick = 0;
    int32_t m_points = 0;
    int32_t m_remaining = 0;
    int32_t m_variant = 1;
    std::string m_toolTip;

private:
    void TakeState(bool active, int32_t points, int32_t elapsed, int32_t variant);
    void SendServiceRequest();
};
