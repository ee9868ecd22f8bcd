#pragma once

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/BrowserMessageCodec.h"
#include "platform/WebBrowser.h"

namespace platform {

// A web browser run by a helper program in a process of its own (with its
// own window and event loop), driven over a local stream socket with the
// messages of BrowserMessageCodec. No call waits for the helper: requests
// are queued and sent as far as the socket takes them, replies are read
// without blocking when events are taken. When the helper ends, crashes,
// stops reading or breaks the message format, it is killed and the browser
// reports itself closed; the game goes on.
class HelperProcessWebBrowser final : public WebBrowser {
public:
    // Requests waiting for a helper that reads nothing beyond this many bytes
    // end it.
    static constexpr size_t kMaxUnsentBytes = 1 << 20;
    // How long a helper asked to close may take before it is killed.
    static constexpr int kCloseGraceMilliseconds = 3000;

    // `helperPath`: the helper program; empty when there is none to run.
    // `handle`: the window handle this browser reports once created.
    HelperProcessWebBrowser(std::string helperPath, uintptr_t handle);
    ~HelperProcessWebBrowser() override;

    HelperProcessWebBrowser(const HelperProcessWebBrowser&) = delete;
    HelperProcessWebBrowser& operator=(const HelperProcessWebBrowser&) = delete;

    bool Create(const WebBrowserRect& rect, const std::string& title) override;
    // An address without a scheme is taken as an http address.
    bool Navigate(const std::string& typedAddress) override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_running && m_visible; }
    void ShowAddressBar(bool show) override;
    void SetAddressText(const std::string& text) override;
    void SetSize(int32_t width, int32_t height) override;
    void Destroy() override;
    uintptr_t GetNativeHandle() const override { return m_created && !m_destroyed ? m_handle : 0; }
    std::optional<WebBrowserEvent> TakeEvent() override;

    // The helper's process id; -1 when none runs.
    pid_t GetHelperProcessId() const { return m_running ? m_child : -1; }

private:
    bool StartHelper();
    void Send(const BrowserMessage& message);
    void Flush();
    void ReadAvailable();
    void TakeMessages();
    // The helper is gone or unusable: it is killed and reaped, and Closed is reported.
    void LoseHelper();
    void CloseConnection();

    std::string m_helperPath;
    uintptr_t m_handle = 0;
    pid_t m_child = -1;
    int m_connection = -1;
    bool m_created = false;
    bool m_destroyed = false;
    bool m_running = false;
    bool m_visible = false;
    std::string m_unsent;
    BrowserMessageCodec m_reader{BrowserMessageCodec::Direction::ToClient};
    std::deque<WebBrowserEvent> m_events;
};

// Makes helper-process browsers with the handles 1, 2, 3 ...
class HelperProcessWebBrowserFactory final : public WebBrowserFactory {
public:
    // `helperPath`: the helper program; empty when browsers cannot be run
    // (no helper, or no display to show them on): no browser is then made.
    explicit HelperProcessWebBrowserFactory(std::string helperPath) : m_helperPath(std::move(helperPath)) {}

    std::unique_ptr<WebBrowser> CreateWebBrowser() override;

private:
    std::string m_helperPath;
    uintptr_t m_nextHandle = 1;
};

}  // namespace platform
