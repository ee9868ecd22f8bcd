#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIListBox;
class UIStaticText;

// The stopwatch in the bottom-right corner (window 202): a running clock,
// start, stop, restart, record, reset and exit buttons and a foldable list
// of recorded times. The stopwatch itself lives in process-wide state, so
// that it goes on running while the window is remade at a map change.
class UIStopWatchWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 202;
    static constexpr int32_t kWidth = 167;
    static constexpr int32_t kHeight = 93;
    static constexpr int32_t kFoldedHeight = 34;
    // Button ids.
    static constexpr int32_t kStartId = 405;
    static constexpr int32_t kStopId = 406;
    static constexpr int32_t kRestartId = 407;
    static constexpr int32_t kRecordId = 408;
    static constexpr int32_t kResetId = 409;
    static constexpr int32_t kExitId = 410;
    static constexpr int32_t kListOnId = 342;
    static constexpr int32_t kListOffId = 343;
    // Messages.
    static constexpr int32_t kMsgAddLine = 31;
    static constexpr int32_t kMsgRedrawAll = 60;
    // States.
    static constexpr int32_t kReset = 0;
    static constexpr int32_t kRunning = 1;
    static constexpr int32_t kStopped = 2;

    // The stopwatch, kept for the whole run of the program.
    struct State {
        int32_t state = kReset;
        uint32_t startTick = 0;
        uint32_t elapsed = 0;
        std::vector<uint32_t> recorded;
        bool listShown = false;
        bool windowShown = false;
    };
    static State& Stopwatch();
    // The chat command: resets the stopwatch, then closes the open window,
    // or makes one and remembers that the stopwatch is shown.
    static void ToggleByCommand();

    // "%02d:%02d:%02d:%02d": hours, minutes, seconds, hundredths.
    static std::string ClockText(uint32_t elapsed);
    // The clock text of recorded time k with its lap " -mm:ss:hh" behind.
    static std::string RecordText(const std::vector<uint32_t>& recorded, size_t k);

    UIStopWatchWnd();
    ~UIStopWatchWnd() override;

    bool WantsFullRedraw() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    enum ButtonIndex { kStart, kStop, kRestart, kRecord, kResetButton, kExit, kListOn, kListOff, kButtonCount };
    std::array<UIBitmapButton*, kButtonCount> m_buttons{};
    UIStaticText* m_clock = nullptr;
    UIListBox* m_list = nullptr;

private:
    void OnButton(int32_t id);
    void LayOutButtons();
    void Record();
    void Unfold();
    void Fold();
    void DrawPanel(int32_t top, int32_t height);
    UIBitmapButton* Button(ButtonIndex index) const { return m_buttons[static_cast<size_t>(index)]; }
};
