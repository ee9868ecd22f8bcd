/*
 * Shows the mileage badge and counts its hour down locally between the states it is handed.
 * ShowState opens the window and sends it kMsgState, which SendMsg unpacks for TakeState; from
 * there OnProcess lowers m_remaining about once a second and OnDraw paints the result. Active
 * states and ticks are mirrored into one static MileageState, so a badge rebuilt by
 * RestoreAfterMapChange goes on from the last counted second. Releasing the left button on the
 * badge sends a service request.
 */
#include "ui/windows/guild/UIMileageWnd.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kMileageMsgToolTip = 2619;
constexpr uint32_t kMileageKey = 0xFFFF00FF;
constexpr uint32_t kMileageTextWhite = 0xFFFFFF;
constexpr uint32_t kMileageTextOutline = 0x000000;
constexpr int32_t kMileageFontHeight = 12;
constexpr int32_t kMileageTimeY = 15;
constexpr int32_t kMileagePointsRightMargin = 9;
constexpr int32_t kMileagePointsBottomOffset = 16;
constexpr int32_t kMileageToolTipX = 10;
constexpr int32_t kMileageToolTipY = -20;
constexpr size_t kMileageServiceKindField = 24;

uint32_t MileageNowMs() { return platform::GetClock().TimeGetTime(); }

bool MileageBadgeAllowed() { return GetClientState().m_gameWindowFlags.mileageShown != 0; }

}  // namespace

MileageState& GetMileageState() {
    static MileageState state;
    return state;
}

UIMileageWnd::UIMileageWnd() = default;

UIMileageWnd::~UIMileageWnd() = default;

void UIMileageWnd::ShowState(bool active, int32_t points, int32_t elapsedSeconds, int32_t variant) {
    UIWindow* window = g_windowMgr.MakeWindow(kWindowId);
    if (window != nullptr) window->SendMsg(nullptr, kMsgState, active ? 1 : 0, points, elapsedSeconds, variant);
}

// An inactive kept state opens no window. Time between the last counted tick and the rebuild is
// not taken off, because TakeState starts a new tick.
void UIMileageWnd::RestoreAfterMapChange() {
    const MileageState& kept = GetMileageState();
    if (kept.active) ShowState(true, kept.points, kept.elapsedSeconds, kept.variant);
}

void UIMileageWnd::ApplyVisibilityOption() {
    UIWindow* window = g_windowMgr.GetWindow(kWindowId);
    if (window == nullptr) return;
    // Both conditions are needed: the option alone would bring up a badge whose service is not
    // active.
    window->SetShow(GetMileageState().active && MileageBadgeAllowed() ? 1 : 0);
}

std::string UIMileageWnd::BackgroundName(int32_t variant) {
    char name[96];
    std::snprintf(name, sizeof(name), "유저인터페이스\\basic_interface\\mileage_bg%d.bmp", variant);
    return name;
}

void UIMileageWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // When formatting fails the text is left empty, which OnMouseHover takes as a sign to show no
    // balloon.
    if (!CheckedFormat(m_toolTip, MsgStr(kMileageMsgToolTip), {kPointsGoal}).IsOk()) m_toolTip.clear();
}

// An inactive state clears the kept flag and hides the window; points, variant and time keep their
// old values.
void UIMileageWnd::TakeState(bool active, int32_t points, int32_t elapsed, int32_t variant) {
    MileageState& kept = GetMileageState();
    kept.active = active;
    SetShow(active ? 1 : 0);
    if (active) {
        m_points = points;
        kept.points = points;
        m_variant = variant;
        kept.variant = variant;
        // Elapsed seconds become remaining ones, cut off at zero: 600 gives 3000, and 4000 gives
        // 0. The kept value is worked back from that result, so 4000 is kept as 3600.
        m_remaining = std::max(0, kHourSeconds - elapsed);
        kept.elapsedSeconds = kHourSeconds - m_remaining;
        m_lastTick = MileageNowMs();
        // This overrides the SetShow above, so an active badge still stays hidden while the option
        // forbids it.
        SetShow(MileageBadgeAllowed() ? 1 : 0);
    }
    Invalidate();
}

void UIMileageWnd::OnProcess() {
    // A hidden badge leaves m_lastTick alone, so the first pass after it is shown again takes off
    // the whole seconds that went by meanwhile.
    if (m_isShown == 0 || m_points >= kPointsGoal || m_remaining <= 0) return;
    const uint32_t now = MileageNowMs();
    // Unsigned subtraction keeps the difference right when the millisecond counter wraps past
    // zero.
    const uint32_t ms = now - m_lastTick;
    if (ms < 1000) return;
    m_remaining = std::max(0, m_remaining - static_cast<int32_t>(ms / 1000));
    // The uncounted part of a second is carried over: after 2350 ms two seconds come off and the
    // tick is set 350 ms back, so uneven frames cause no drift.
    m_lastTick = now - ms % 1000;
    Invalidate();
    GetMileageState().elapsedSeconds = kHourSeconds - m_remaining;
}

std::string UIMileageWnd::TimeText() const {
    if (m_points >= kPointsGoal) return "-- : --";
    char text[32];
    // 125 seconds read as "02 : 05" and a full hour as "60 : 00".
    std::snprintf(text, sizeof(text), "%02d : %02d", m_remaining / 60, m_remaining % 60);
    return text;
}

void UIMileageWnd::OnDraw() {
    ClearDC(kMileageKey);
    DrawBitmap(0, 0, LoadUIBitmap(BackgroundName(m_variant).c_str()), true);
    const std::string time = TimeText();
    const int32_t timeWidth = GetTextWidth(time.c_str(), 0, 0, kMileageFontHeight, 0, 0);
    DrawOutlinedText((m_width - timeWidth) >> 1, kMileageTimeY, time.c_str(), 0, kMileageTextWhite, kMileageTextOutline, 0,
                     kMileageFontHeight, 0, 0);
    const std::string points = std::to_string(m_points);
    const int32_t pointsWidth = GetTextWidth(points.c_str(), 0, 0, kMileageFontHeight, 0, 0);
    DrawOutlinedText(m_width - pointsWidth - kMileagePointsRightMargin, m_height - kMileagePointsBottomOffset, points.c_str(), 0,
                     kMileageTextWhite, kMileageTextOutline, 0, kMileageFontHeight, 0, 0);
}

void UIMileageWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UIMileageWnd::OnMouseMove(int32_t /*x*/, int32_t /*y*/) {}

void UIMileageWnd::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    if (m_toolTip.empty()) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(m_toolTip.c_str(), screenX + kMileageToolTipX, screenY + kMileageToolTipY, 0xFFFFFFFF, 0);
}

void UIMileageWnd::SendServiceRequest() {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter packet;
    packet.U16(kServiceRequest);
    const std::string kind = kServiceKind;
    // The field has a fixed length, so the ten letters of the kind are followed by 14 zero bytes;
    // with the two bytes of the request id the packet comes to 26.
    for (size_t i = 0; i < kMileageServiceKindField; ++i) packet.U8(i < kind.size() ? static_cast<uint8_t>(kind[i]) : 0);
    const std::vector<uint8_t>& bytes = packet.Bytes();
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

void UIMileageWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) { SendServiceRequest(); }

intptr_t UIMileageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    if (message == kMsgState) {
        TakeState(a1 != 0, static_cast<int32_t>(a2), static_cast<int32_t>(a3), static_cast<int32_t>(a4));
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
