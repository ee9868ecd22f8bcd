/*
 * Controls the play-back of a replay by turning button clicks into messages to the current mode
 * and calls on CReplayMgr. Clicks reach SendMsg and go on to HandleCommand; the play and pause
 * buttons send a second message that exchanges them. OnProcess copies the player's position into
 * two members that the progress bar reads through pointers, while the text lines change when
 * RefreshTexts is called. Seeking goes straight to the player, not through the mode.
 */
#include "ui/windows/replay/UIReplayControlWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "net/CReplayMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIReplayBarGraph.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/replay/ReplayWindowTexts.h"
#include "ui/windows/replay/UIReplayButton.h"

namespace {

// Buttons are hidden by moving them off the window, not by destroying them.
constexpr int32_t kHiddenX = -100;
constexpr int32_t kHiddenY = -100;
// Play and pause share this place, one of them being parked at the hidden position.
constexpr int32_t kPlayX = 5;
constexpr int32_t kPlayY = 89;

// The hotkeys whose key names are the buttons' tooltips.
constexpr int32_t kHotKeySet = 1;
constexpr int32_t kPlayPauseHotKey = 39;
constexpr int32_t kFasterHotKey = 40;
constexpr int32_t kSlowerHotKey = 41;

constexpr int32_t kControlLabelWidth = 188;
constexpr int32_t kControlLabelHeight = 14;

// Without a current mode the message is dropped.
void SendToCurrentMode(int message) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, 0, 0, 0);
}

std::string HotKeyName(int32_t index) { return GetClientState().GetHotKey(kHotKeySet, index).keyName; }

// The button type decides the click behaviour: UIReplayButton also asks for a swap, UIBitmapButton
// is used for the rest.
template <typename Button>
Button* MakeButton(UIWindow& parent, const char* baseName, int32_t id, int32_t x, int32_t y) {
    auto* button = new Button();
    SetReplayButtonFaces(*button, baseName);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

UIStaticText* MakeLabel(UIWindow& parent, int32_t y) {
    auto* label = new UIStaticText();
    label->Create(kControlLabelWidth, kControlLabelHeight);
    label->Move(8, y);
    label->SetTextColor(100, 100, 200);
    parent.AddChild(label);
    return label;
}

}  // namespace

UIReplayControlWnd::UIReplayControlWnd() = default;

UIReplayControlWnd::~UIReplayControlWnd() = default;

bool UIReplayControlWnd::WantsFullRedraw() { return true; }

void UIReplayControlWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_stopButton = MakeButton<UIBitmapButton>(*this, "replay_stop_", kStopId, 101, 89);
    m_endButton = MakeButton<UIBitmapButton>(*this, "replay_end_", kEndId, 149, 89);
    m_fasterButton = MakeButton<UIBitmapButton>(*this, "replay_speedadd_", kFasterId, 53, 89);
    m_slowerButton = MakeButton<UIBitmapButton>(*this, "replay_speedmin_", kSlowerId, 53, 111);
    m_playButton = MakeButton<UIReplayButton>(*this, "replay_start_", kPlayId, kPlayX, kPlayY);
    m_pauseButton = MakeButton<UIReplayButton>(*this, "replay_pause_", kPauseId, kHiddenX, kHiddenY);

    // The key names are read once here, so a hotkey changed later does not alter the tooltips of
    // an open window.
    m_fasterButton->SetToolTip(HotKeyName(kFasterHotKey).c_str());
    m_slowerButton->SetToolTip(HotKeyName(kSlowerHotKey).c_str());
    const std::string playPause = HotKeyName(kPlayPauseHotKey);
    m_playButton->SetToolTip(playPause.c_str());
    m_pauseButton->SetToolTip(playPause.c_str());

    m_progressBar = new UIReplayBarGraph();
    m_progressBar->Create(188, 11);
    m_progressBar->Move(5, 72);
    m_progressBar->m_noLowColor = 1;
    m_progressBar->m_seekThreshold = kSeekThreshold;
    // Fills both values before the bar is given their addresses, so it starts with the player's
    // figures and not with zeros.
    TakePlayerPosition();
    // The bar keeps to these two members of the window, which must therefore exist as long as the
    // bar does.
    m_progressBar->SetValueSource(&m_position, &m_totalLength);
    AddChild(m_progressBar);

    m_timeLabel = MakeLabel(*this, 26);
    m_speedLabel = MakeLabel(*this, 40);
    m_locationLabel = MakeLabel(*this, 54);
    RefreshTexts();
}

void UIReplayControlWnd::TakePlayerPosition() {
    CReplayMgr& player = CReplayMgr::GetInstance();
    // Lengths beyond the 32-bit range the bar reads stay at its top.
    const auto clamp = [](uint32_t ms) { return static_cast<int32_t>(std::min<uint32_t>(ms, INT32_MAX)); };
    m_position = clamp(player.GetReplayTime());
    m_totalLength = clamp(player.GetTotalLength());
}

// Feeds the bar alone; the time line waits for kMsgRefreshTexts.
void UIReplayControlWnd::OnProcess() { TakePlayerPosition(); }

void UIReplayControlWnd::OnDraw() {
    const std::string path = std::string(kReplayInterfaceFolder) + "replay_base.bmp";
    DrawBitmap(0, 0, LoadUIBitmap(path.c_str()), false);
}

// Messages handled here return 0 and do not reach UIFrameWnd; the rest do.
intptr_t UIReplayControlWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            HandleCommand(static_cast<int32_t>(a1));
            return 0;
        case kMsgSwapButtons:
            SwapPlayAndPause();
            return 0;
        case kMsgRefreshTexts:
            RefreshTexts();
            return 0;
        case kMsgSeek:
            Seek(a1, a2);
            return 0;
        case kMsgIgnored:
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIReplayControlWnd::HandleCommand(int32_t childId) {
    CReplayMgr& player = CReplayMgr::GetInstance();
    switch (childId) {
        case kPlayId:
            SendToCurrentMode(kModeMsgPlay);
            break;
        case kPauseId:
            SendToCurrentMode(kModeMsgPause);
            break;
        case kStopId:
            SendToCurrentMode(kModeMsgStop);
            // Puts the speed back to normal, so a fast or slow setting does not outlast the stop.
            player.SetSpeed(1.0f);
            break;
        case kEndId:
            // The removal is posted because the click being handled comes from a child of this
            // window, which must survive until the call returns.
            g_windowMgr.PostRemoveWindow(this);
            SendToCurrentMode(kModeMsgEnd);
            player.SetSpeed(1.0f);
            break;
        case kFasterId:
            SendToCurrentMode(kModeMsgFaster);
            // The mode gets its message first, so the speed line is read after the change.
            SendMsg(this, kMsgRefreshTexts);
            break;
        case kSlowerId:
            SendToCurrentMode(kModeMsgSlower);
            SendMsg(this, kMsgRefreshTexts);
            break;
        default:
            break;
    }
}

// Runs on the second message of a play or pause click, after the command itself. The flag and both
// positions must change together, since the flag alone decides the next swap.
void UIReplayControlWnd::SwapPlayAndPause() {
    if (m_pauseShown == 0) {
        m_playButton->Move(kHiddenX, kHiddenY);
        m_pauseButton->Move(kPlayX, kPlayY);
        m_pauseShown = 1;
    } else {
        m_playButton->Move(kPlayX, kPlayY);
        m_pauseButton->Move(kHiddenX, kHiddenY);
        m_pauseShown = 0;
    }
    InvalidateAll();
}

void UIReplayControlWnd::Seek(intptr_t clicked, intptr_t current) {
    // Seeking goes forward only; a click at or before the current point does nothing.
    if (clicked <= current) return;
    CReplayMgr& player = CReplayMgr::GetInstance();
    // Points are thousandths of the length. For a replay of 600000 ms, point 500 gives 500 * 600 =
    // 300000 ms, and 995 is first cut to 990, giving 594000 ms. Working in double avoids the
    // overflow a 32-bit product of length and point could have.
    const intptr_t point = std::min<intptr_t>(clicked, kLastSeekPoint);
    const auto target = static_cast<uint32_t>(static_cast<double>(point) *
                                              (static_cast<double>(player.GetTotalLength()) / 1000.0));
    player.SeekTo(target);
    player.SeekUpdate(target);
}

void UIReplayControlWnd::RefreshTexts() {
    CReplayMgr& player = CReplayMgr::GetInstance();
    const uint32_t seconds = player.GetReplayTime() / 1000;
    const uint32_t total = player.GetPlayTime();
    // 3725 seconds split into 1, 2 and 5 for hours, minutes and seconds. The total is packed
    // instead: the low 16 bits, the next 8 and the top 8 follow in that order, so 0x05020001 gives
    // 1, 2 and 5.
    const std::string time = FormatReplayText(
        kMsgTimeLine,
        {seconds / 3600, seconds / 60 % 60, seconds % 60, total & 0xFFFF, (total >> 16) & 0xFF, total >> 24});
    m_timeLabel->SetTextWithEllipsis(time.c_str());

    const int32_t speedIndex = player.GetSpeedIndex();
    // Index 0 means a speed outside the list. The others count from 1, so index 1 takes text 1956
    // and index 3 takes 1958.
    const int32_t speedText = speedIndex == 0 ? kMsgOtherSpeed : kMsgFirstSpeed + speedIndex - 1;
    m_speedLabel->SetText(FormatReplayText(speedText, {}).c_str(), 0);

    const std::string location =
        g_liveGameMode != nullptr ? g_liveGameMode->GetLocationText() : std::string();
    m_locationLabel->SetText(location.c_str(), 0);
    InvalidateAll();
}
