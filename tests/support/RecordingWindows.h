#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/ManualClock.h"
#include "ui/UIWindow.h"

namespace testkit {

// A message one recording window received.
struct ReceivedWindowMessage {
    int32_t windowId = 0;
    int32_t message = 0;
    std::array<intptr_t, 4> values{};
};

// What the recording windows of one RecordingWindows set saw, in order.
struct WindowLog {
    std::vector<ReceivedWindowMessage> messages;
    std::vector<int32_t> invalidated;  // window ids, once per Invalidate
    // "<name> <event>" entries: the handlers, SaveInfo and destruction.
    std::vector<std::string> events;
};

// A window that writes what reaches it into a shared log. Its name is its
// window id unless one is given.
class RecordingWindow : public UIWindow {
public:
    explicit RecordingWindow(WindowLog& log, std::string name = {});
    ~RecordingWindow() override;

    bool IsFrameWnd() override { return frameWnd; }
    bool CanGetFocus() override { return focusable; }
    bool WantsFullRedraw() override { return fullRedraw; }
    void OnFullRedraw() override;
    bool IsMouseTransparent() override { return mouseTransparent; }
    void SaveInfo() override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDblClk(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnHoverGroupEnter() override;
    void OnHoverGroupLeave() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    void Invalidate() override;

    std::string Name() const;

    bool frameWnd = false;
    bool focusable = false;
    bool mouseTransparent = false;
    bool fullRedraw = false;
    // Runs inside OnLBtnUp (for example a window closing itself).
    std::function<void()> onLBtnUp;
    // What SendMsg answers.
    intptr_t answer = 0;

private:
    void Log(const std::string& event);
    void LogPoint(const char* event, int32_t x, int32_t y);

    WindowLog& m_log;
    std::string m_name;
};

// Opens recording windows in the process-wide window manager and removes
// every window when it goes. Installs a manual clock for the windows when no
// clock is installed.
class RecordingWindows {
public:
    RecordingWindows();
    ~RecordingWindows();
    RecordingWindows(const RecordingWindows&) = delete;
    RecordingWindows& operator=(const RecordingWindows&) = delete;

    // A top-level window of `id` at (x, y) of w x h, registered under its id
    // and added on top.
    RecordingWindow& Open(int32_t id, int32_t x = 0, int32_t y = 0, int32_t w = 0, int32_t h = 0,
                          std::string name = {});
    // A child of `parent` at (x, y) of w x h.
    RecordingWindow& AddChild(UIWindow& parent, std::string name, int32_t x, int32_t y, int32_t w, int32_t h);

    WindowLog log;

private:
    ManualClock m_clock;
    bool m_installedClock = false;
};

// Runs `body` as the frame loop of a live mode of `modeType` and answers the
// messages the mode was sent (each followed by its first value when that is
// not 0). A modal loop inside `body` runs one of `frames` per frame, in
// order; once they are used up, the running modal window is answered 170.
std::vector<int> RunInMode(int modeType, const std::function<void()>& body,
                           std::vector<std::function<void()>> frames = {});

}  // namespace testkit
