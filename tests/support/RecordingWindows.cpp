/*
 * Drives the process-wide window manager and mode host for tests and turns what happens into logs.
 * Windows of one RecordingWindows set append to the single log it owns, so the order of events
 * across windows is kept. RunInMode installs a temporary mode whose Run is the test's body, and
 * collects the messages that mode receives. Both helpers put back the global state they set up
 * when they finish.
 */
#include "support/RecordingWindows.h"

#include <memory>
#include <utility>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"

namespace testkit {

namespace {

// Holds references only: the body, frames and messages belong to RunInMode and must outlive the
// mode.
class BodyMode final : public CMode {
public:
    BodyMode(const std::function<void()>& body, std::vector<std::function<void()>>& frames,
             std::vector<int>& messages)
        : m_body(body), m_frames(frames), m_messages(messages) {}
    int Run() override {
        m_body();
        // No mode of type -1 exists: the host ends after this mode.
        g_modeHost.Switch(-1, "");
        return 0;
    }
    void OnUpdate() override {
        if (m_nextFrame < m_frames.size()) {
            // The index moves on before the frame runs, so a frame that opens another modal loop
            // continues with the next frame instead of repeating itself.
            m_frames[m_nextFrame++]();
            return;
        }
        // Set again on each later update, so every modal loop still open after the script gets an
        // answer too.
        g_windowMgr.m_modalAnswer = UIWindowMgr::kAnswerCancel;
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t /*arg2*/, intptr_t /*arg3*/,
                     intptr_t /*arg4*/) override {
        m_messages.push_back(message);
        // Message 5 with arg1 7 adds 5, 7; with arg1 0 it adds only 5.
        if (arg1 != 0) m_messages.push_back(static_cast<int>(arg1));
        return 0;
    }

private:
    const std::function<void()>& m_body;
    std::vector<std::function<void()>>& m_frames;
    std::vector<int>& m_messages;
    size_t m_nextFrame = 0;
};

}  // namespace

std::vector<int> RunInMode(int modeType, const std::function<void()>& body,
                           std::vector<std::function<void()>> frames) {
    std::vector<int> messages;
    // The modal loop's frame pacing reads the configuration.
    const bool madeConfig = CConfigMgr::CreateInstance();
    g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        if (type != modeType) return nullptr;
        return std::make_unique<BodyMode>(body, frames, messages);
    });
    g_modeHost.Run(modeType, "");
    g_modeHost.Reset();
    // The factory captures locals of this function by reference, so the host must drop it before
    // they go.
    g_modeHost.SetModeFactory({});
    // A configuration that existed before the call is left in place.
    if (madeConfig) CConfigMgr::DestroyInstance();
    return messages;
}

RecordingWindow::RecordingWindow(WindowLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}

RecordingWindow::~RecordingWindow() { Log("destroyed"); }

// The id is read for each entry, so an unnamed window is logged under the id it has at that
// moment.
std::string RecordingWindow::Name() const { return m_name.empty() ? std::to_string(m_id) : m_name; }

void RecordingWindow::Log(const std::string& event) { m_log.events.push_back(Name() + " " + event); }

void RecordingWindow::LogPoint(const char* event, int32_t x, int32_t y) {
    Log(std::string(event) + " " + std::to_string(x) + "," + std::to_string(y));
}

void RecordingWindow::SaveInfo() { Log("SaveInfo"); }
void RecordingWindow::OnSetFocus() { Log("OnSetFocus"); }
void RecordingWindow::OnKillFocus() { Log("OnKillFocus"); }
void RecordingWindow::OnFullRedraw() { Log("OnFullRedraw"); }
void RecordingWindow::OnLBtnDown(int32_t x, int32_t y) { LogPoint("OnLBtnDown", x, y); }
void RecordingWindow::OnLBtnDblClk(int32_t x, int32_t y) { LogPoint("OnLBtnDblClk", x, y); }
void RecordingWindow::OnMouseMove(int32_t x, int32_t y) { LogPoint("OnMouseMove", x, y); }
void RecordingWindow::OnMouseHover(int32_t x, int32_t y) { LogPoint("OnMouseHover", x, y); }
void RecordingWindow::OnSetCursor(int32_t x, int32_t y) { LogPoint("OnSetCursor", x, y); }
void RecordingWindow::OnRBtnDown(int32_t x, int32_t y) { LogPoint("OnRBtnDown", x, y); }
void RecordingWindow::OnRBtnUp(int32_t x, int32_t y) { LogPoint("OnRBtnUp", x, y); }
void RecordingWindow::OnRBtnDblClk(int32_t x, int32_t y) { LogPoint("OnRBtnDblClk", x, y); }
void RecordingWindow::OnWheel(int32_t delta) { Log("OnWheel " + std::to_string(delta)); }
void RecordingWindow::OnDrop(int32_t x, int32_t y, const DragRecord* /*drag*/) { LogPoint("OnDrop", x, y); }
void RecordingWindow::OnHoverGroupEnter() { Log("OnHoverGroupEnter"); }
void RecordingWindow::OnHoverGroupLeave() { Log("OnHoverGroupLeave"); }

void RecordingWindow::OnLBtnUp(int32_t x, int32_t y) {
    // Logged before the callback, so the click precedes whatever the callback causes.
    LogPoint("OnLBtnUp", x, y);
    if (onLBtnUp) onLBtnUp();
}

intptr_t RecordingWindow::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2,
                                  intptr_t a3, intptr_t a4) {
    m_log.messages.push_back({m_id, message, {a1, a2, a3, a4}});
    return answer;
}

void RecordingWindow::Invalidate() {
    m_log.invalidated.push_back(m_id);
    UIWindow::Invalidate();
}

RecordingWindows::RecordingWindows() {
    platform::Services& services = platform::GetServices();
    if (services.clock == nullptr) {
        services.clock = &m_clock;
        m_installedClock = true;
    }
}

RecordingWindows::~RecordingWindows() {
    // Must happen while the log and the clock still exist: windows write to the log even from
    // their destructor.
    g_windowMgr.RemoveAllWindows();
    if (m_installedClock) platform::GetServices().clock = nullptr;
}

RecordingWindow& RecordingWindows::Open(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                                        std::string name) {
    auto* window = new RecordingWindow(log, std::move(name));
    // The rectangle is set before registration, so the manager first sees the window at its final
    // place and size.
    window->m_x = x;
    window->m_y = y;
    window->m_width = w;
    window->m_height = h;
    g_windowMgr.RegisterWindow(id, window);
    g_windowMgr.AddWindow(window);
    return *window;
}

RecordingWindow& RecordingWindows::AddChild(UIWindow& parent, std::string name, int32_t x, int32_t y,
                                            int32_t w, int32_t h) {
    // No id is registered for a child, so its name is what tells it apart in the log.
    auto* child = new RecordingWindow(log, std::move(name));
    child->m_x = x;
    child->m_y = y;
    child->m_width = w;
    child->m_height = h;
    parent.AddChild(child);
    return *child;
}

}  // namespace testkit
