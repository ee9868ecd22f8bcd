#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIReplayBarGraph;
class UIReplayButton;
class UIStaticText;

// The play-back control of a replay being watched (window 187): play and
// pause (one shown at a time), stop, end, faster and slower, a position bar
// that seeks forward when clicked, and the time, speed and location lines.
// It drives the play-back through the current mode's messages and the
// replay player.
class UIReplayControlWnd : public UIFrameWnd {
public:
    // Child ids.
    static constexpr int32_t kPlayId = 386;
    static constexpr int32_t kPauseId = 387;
    static constexpr int32_t kStopId = 388;
    static constexpr int32_t kEndId = 389;
    static constexpr int32_t kFasterId = 390;
    static constexpr int32_t kSlowerId = 391;

    // Window messages.
    static constexpr int32_t kMsgSwapButtons = 35;
    static constexpr int32_t kMsgRefreshTexts = 60;
    static constexpr int32_t kMsgSeek = 125;
    static constexpr int32_t kMsgIgnored = 236;

    // Current-mode messages.
    static constexpr int kModeMsgPlay = 276;
    static constexpr int kModeMsgPause = 277;
    static constexpr int kModeMsgStop = 278;
    static constexpr int kModeMsgFaster = 279;
    static constexpr int kModeMsgSlower = 280;
    static constexpr int kModeMsgEnd = 281;

    // Texts: the time line, then the speed lines of 0.25 to 16 and of any
    // other speed.
    static constexpr int32_t kMsgTimeLine = 1955;
    static constexpr int32_t kMsgFirstSpeed = 1956;
    static constexpr int32_t kMsgOtherSpeed = 1963;

    // A seek goes at most this far, in thousandths of the length.
    static constexpr int32_t kLastSeekPoint = 990;
    // Replays shorter than this (ms) cannot be sought.
    static constexpr int32_t kSeekThreshold = 300'000;

    UIReplayControlWnd();
    ~UIReplayControlWnd() override;

    bool WantsFullRedraw() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The time, speed and location lines from the player and the game mode.
    void RefreshTexts();

    UIReplayButton* m_playButton = nullptr;  // children: freed with the window
    UIReplayButton* m_pauseButton = nullptr;
    UIBitmapButton* m_stopButton = nullptr;
    UIBitmapButton* m_endButton = nullptr;
    UIBitmapButton* m_fasterButton = nullptr;
    UIBitmapButton* m_slowerButton = nullptr;
    UIReplayBarGraph* m_progressBar = nullptr;
    UIStaticText* m_timeLabel = nullptr;
    UIStaticText* m_speedLabel = nullptr;
    UIStaticText* m_locationLabel = nullptr;
    // 0 while the play button is shown, 1 while the pause button is.
    uint8_t m_pauseShown = 0;
    // What the position bar shows: the player's position and the replay's
    // length in ms, taken from the player every frame.
    int32_t m_position = 0;
    int32_t m_totalLength = 0;

private:
    void HandleCommand(int32_t childId);
    void SwapPlayAndPause();
    void Seek(intptr_t clicked, intptr_t current);
    void TakePlayerPosition();
};
