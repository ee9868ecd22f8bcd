/*
 * Runs a browser as a child process and exchanges messages with it over a socket pair, without
 * blocking the caller. Requests pass through Send, which encodes them and appends them to
 * m_unsent, and Flush hands the socket as much as it takes. Replies travel the other way when
 * TakeEvent runs: ReadAvailable feeds the reader, and TakeMessages turns decoded messages into
 * queued events. Create has to succeed before other requests have an effect. m_running guards both
 * directions, and since LoseHelper can clear it inside a send or a read, code that goes on
 * afterwards tests it again.
 */
#include "platform/HelperProcessWebBrowser.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// The helper finds its end of the connection at this descriptor.
constexpr int kHelperConnectionDescriptor = 3;

// Reaps the helper on a detached thread: it may take `graceMilliseconds` to
// end by itself, then it is killed. The caller never waits.
void ReapHelperInBackground(pid_t child, int graceMilliseconds) {
    // The thread captures only copies of its two values, so it may outlive the browser object that
    // started it.
    std::thread([child, graceMilliseconds] {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMilliseconds);
        // With a grace of 3000 ms this polls about 150 times, 20 ms apart. With a grace of 0 the
        // body never runs and the kill follows at once.
        while (std::chrono::steady_clock::now() < deadline) {
            const pid_t ended = waitpid(child, &status, WNOHANG);
            // WNOHANG gives 0 while the child still runs. An error other than EINTR means there is
            // no such child left to wait for, so polling on would be pointless.
            if (ended == child || (ended < 0 && errno != EINTR)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(child, SIGKILL);
        // SIGKILL only ends the process; this wait collects its status, without which it would
        // stay behind as a zombie. Blocking is acceptable because the thread has no other work.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// Both a failed load and a refused navigation come out as LoadFailed. Types without an event give
// nothing, and TakeMessages then drops the message but keeps the connection.
std::optional<WebBrowserEvent::Kind> BrowserEventKindOf(BrowserMessageType type) {
    using Kind = WebBrowserEvent::Kind;
    switch (type) {
        case BrowserMessageType::LoadStarted:
            return Kind::LoadStarted;
        case BrowserMessageType::LoadFinished:
            return Kind::LoadFinished;
        case BrowserMessageType::LoadFailed:
        case BrowserMessageType::NavigationRefused:
            return Kind::LoadFailed;
        case BrowserMessageType::LocationChanged:
            return Kind::LocationChanged;
        case BrowserMessageType::TitleChanged:
            return Kind::TitleChanged;
        case BrowserMessageType::NewWindowRequested:
            return Kind::NewWindowRequested;
        case BrowserMessageType::AddressEntered:
            return Kind::AddressEntered;
        case BrowserMessageType::PointerEntered:
            return Kind::PointerEntered;
        case BrowserMessageType::PointerLeft:
            return Kind::PointerLeft;
        case BrowserMessageType::CloseRequested:
            return Kind::CloseRequested;
        default:
            return std::nullopt;
    }
}

}  // namespace

HelperProcessWebBrowser::HelperProcessWebBrowser(std::string helperPath, uintptr_t handle)
    : m_helperPath(std::move(helperPath)), m_handle(handle) {}

HelperProcessWebBrowser::~HelperProcessWebBrowser() { Destroy(); }

bool HelperProcessWebBrowser::Create(const WebBrowserRect& rect, const std::string& title) {
    // An object runs at most one helper in its life: neither a successful Create nor a Destroy can
    // be followed by another Create. A failed attempt leaves m_created false and may be repeated.
    if (m_created || m_destroyed || m_helperPath.empty()) return false;
    const BrowserMessage create =
        BrowserMessageCodec::MakeSize(BrowserMessageType::Create, rect.width, rect.height, title);
    // Tested before the helper starts, so a size or title that cannot be sent costs no process.
    if (!BrowserMessageCodec::IsWellFormed(create)) return false;
    if (!StartHelper()) return false;
    m_created = true;
    // Has to precede the Send below, which drops messages while m_running is false.
    m_running = true;
    // A helper that ends at once is reported closed by the next events.
    Send(create);
    return true;
}

bool HelperProcessWebBrowser::StartHelper() {
    int ends[2] = {-1, -1};
    // Close-on-exec on both ends keeps our own end out of the helper and out of other programs
    // this process starts.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 leaves the copy open across exec; every other descriptor of ours
    // is closed on exec.
    posix_spawn_file_actions_adddup2(&actions, ends[1], kHelperConnectionDescriptor);
    std::vector<char*> argv{m_helperPath.data(), nullptr};
    pid_t child = -1;
    // posix_spawn returns its error number instead of setting errno. The helper gets this
    // process's environment and no arguments beyond its own path.
    const int spawned = posix_spawn(&child, m_helperPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The helper has its own copy by now. If ours stayed open, recv on the other end would never
    // report the end of the connection when the helper exits.
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return false;
    }
    m_child = child;
    m_connection = ends[0];
    return true;
}

bool HelperProcessWebBrowser::Navigate(const std::string& typedAddress) {
    // The address is completed first, so the checks below judge exactly the text that is sent.
    const std::string address = BrowserMessageCodec::CompleteWebAddress(typedAddress);
    if (!m_running || !BrowserMessageCodec::IsWebPageAddress(address)) return false;
    const BrowserMessage navigate{BrowserMessageType::Navigate, address};
    if (!BrowserMessageCodec::IsWellFormed(navigate)) return false;
    Send(navigate);
    m_visible = true;
    // Send may have lost the helper, so the flag is read again. The m_visible set above does no
    // harm then, as IsVisible also requires m_running.
    return m_running;
}

void HelperProcessWebBrowser::SetVisible(bool visible) {
    if (!m_running) return;
    Send(BrowserMessageCodec::MakeFlag(BrowserMessageType::SetVisible, visible));
    m_visible = visible;
}

void HelperProcessWebBrowser::ShowAddressBar(bool show) {
    if (m_running) Send(BrowserMessageCodec::MakeFlag(BrowserMessageType::ShowAddressBar, show));
}

void HelperProcessWebBrowser::SetAddressText(const std::string& text) {
    const BrowserMessage message{BrowserMessageType::SetAddressText, text};
    // Text that does not fit the message format is dropped silently; the helper keeps running.
    if (m_running && BrowserMessageCodec::IsWellFormed(message)) Send(message);
}

void HelperProcessWebBrowser::SetSize(int32_t width, int32_t height) {
    const BrowserMessage message = BrowserMessageCodec::MakeSize(BrowserMessageType::SetSize, width, height);
    if (m_running && BrowserMessageCodec::IsWellFormed(message)) Send(message);
}

void HelperProcessWebBrowser::Destroy() {
    // Makes a repeated call harmless, such as the one from the destructor after an explicit
    // Destroy.
    if (m_destroyed) return;
    m_destroyed = true;
    if (!m_running) return;
    Send(BrowserMessage{BrowserMessageType::Close, {}});
    m_running = false;
    m_visible = false;
    CloseConnection();
    ReapHelperInBackground(m_child, kCloseGraceMilliseconds);
    m_child = -1;
}

std::optional<WebBrowserEvent> HelperProcessWebBrowser::TakeEvent() {
    if (m_running) {
        // Bytes the socket refused earlier are retried here or at the next Send, so a caller that
        // stops taking events can leave requests waiting.
        Flush();
        ReadAvailable();
    }
    // Events queued before the helper was lost can still be taken, in order, with Closed as the
    // last.
    if (m_events.empty()) return std::nullopt;
    WebBrowserEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

void HelperProcessWebBrowser::Send(const BrowserMessage& message) {
    if (!m_running) return;
    const std::string bytes = BrowserMessageCodec::Encode(message);
    if (bytes.empty()) return;
    // Exactly 1048576 waiting bytes are still accepted. With 1048570 waiting, a message of 10
    // bytes would make 1048580, and the helper is given up.
    if (m_unsent.size() + bytes.size() > kMaxUnsentBytes) {
        LoseHelper();
        return;
    }
    m_unsent += bytes;
    Flush();
}

void HelperProcessWebBrowser::Flush() {
    while (m_running && !m_unsent.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // by default end the whole process.
        const ssize_t sent = send(m_connection, m_unsent.data(), m_unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            // The socket may take only a part: if it accepts 600 of 1000 bytes, the other 400 stay
            // in front, so messages never mix or change order.
            m_unsent.erase(0, static_cast<size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            LoseHelper();
        }
    }
}

void HelperProcessWebBrowser::ReadAvailable() {
    char chunk[4096];
    while (m_running) {
        const ssize_t received = recv(m_connection, chunk, sizeof(chunk), MSG_DONTWAIT);
        if (received > 0) {
            if (!m_reader.Feed(std::string_view(chunk, static_cast<size_t>(received)))) {
                LoseHelper();
                return;
            }
            // Decoding after each chunk queues the helper's last complete messages before a closed
            // connection adds Closed.
            TakeMessages();
        } else if (received < 0 && errno == EINTR) {
            continue;
        } else if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            // The helper closed its end or the connection failed.
            LoseHelper();
        }
    }
}

void HelperProcessWebBrowser::TakeMessages() {
    BrowserMessage message;
    while (m_running) {
        const BrowserMessageCodec::Status status = m_reader.Take(message);
        // The rest of a split message comes with a later chunk.
        if (status == BrowserMessageCodec::Status::Incomplete) return;
        if (status == BrowserMessageCodec::Status::Broken) {
            LoseHelper();
            return;
        }
        if (const std::optional<WebBrowserEvent::Kind> kind = BrowserEventKindOf(message.type))
            m_events.push_back(WebBrowserEvent{*kind, std::move(message.payload)});
    }
}

void HelperProcessWebBrowser::LoseHelper() {
    // Ensures a single Closed event, and that kill below never sees the -1 stored at the end.
    if (!m_running) return;
    m_running = false;
    m_visible = false;
    m_unsent.clear();
    CloseConnection();
    kill(m_child, SIGKILL);
    ReapHelperInBackground(m_child, 0);
    m_child = -1;
    m_events.push_back(WebBrowserEvent{WebBrowserEvent::Kind::Closed, {}});
}

void HelperProcessWebBrowser::CloseConnection() {
    if (m_connection >= 0) close(m_connection);
    // The reset keeps a second call from closing a descriptor number that has since been reused.
    m_connection = -1;
}

std::unique_ptr<WebBrowser> HelperProcessWebBrowserFactory::CreateWebBrowser() {
    if (m_helperPath.empty()) return nullptr;
    // Counting starts at 1 because GetNativeHandle reports 0 for a browser without a window.
    return std::make_unique<HelperProcessWebBrowser>(m_helperPath, m_nextHandle++);
}

}  // namespace platform
