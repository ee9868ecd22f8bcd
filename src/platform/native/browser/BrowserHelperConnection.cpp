/*
 * Carries messages between the client's socket and the helper's main loop. When the watch fires,
 * the received bytes go to the reader, which yields complete messages for the handler. A closed
 * connection, a broken message or a failed write ends in Stop, which quits the main loop once.
 */
#include "platform/native/browser/BrowserHelperConnection.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

BrowserHelperConnection::BrowserHelperConnection(int descriptor, MessageHandler handler)
    : m_descriptor(descriptor), m_handler(std::move(handler)) {}

BrowserHelperConnection::~BrowserHelperConnection() {
    // The watch holds a pointer to this object and must not outlive it.
    if (m_watch != 0) g_source_remove(m_watch);
}

bool BrowserHelperConnection::Start() {
    m_watch = g_unix_fd_add(m_descriptor, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                            &BrowserHelperConnection::OnReadable, this);
    return m_watch != 0;
}

gboolean BrowserHelperConnection::OnReadable(gint /*descriptor*/, GIOCondition /*condition*/, gpointer self) {
    auto* connection = static_cast<BrowserHelperConnection*>(self);
    if (connection->ReadAvailable()) return G_SOURCE_CONTINUE;
    // Returning G_SOURCE_REMOVE destroys the watch, so its id is cleared to keep the destructor
    // from removing it again.
    connection->m_watch = 0;
    connection->Stop();
    return G_SOURCE_REMOVE;
}

bool BrowserHelperConnection::ReadAvailable() {
    char chunk[4096];
    ssize_t received = 0;
    do {
        received = recv(m_descriptor, chunk, sizeof(chunk), MSG_DONTWAIT);
    } while (received < 0 && errno == EINTR);
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // Zero bytes means the client has closed its end.
    if (received <= 0) return false;
    if (!m_reader.Feed(std::string_view(chunk, static_cast<size_t>(received)))) return false;
    BrowserMessage message;
    // One chunk may hold several messages, and a handler's own Send may stop the connection
    // between them.
    while (!m_stopped) {
        const BrowserMessageCodec::Status status = m_reader.Take(message);
        if (status == BrowserMessageCodec::Status::Incomplete) return true;
        if (status == BrowserMessageCodec::Status::Broken) return false;
        m_handler(message);
    }
    return !m_stopped;
}

void BrowserHelperConnection::Send(const BrowserMessage& message) {
    if (m_stopped) return;
    const std::string bytes = BrowserMessageCodec::Encode(message);
    size_t offset = 0;
    while (offset < bytes.size()) {
        // MSG_NOSIGNAL turns a closed connection into an error instead of a SIGPIPE. A partial
        // write continues at the offset: after 4 of 10 bytes, 6 remain.
        const ssize_t sent = send(m_descriptor, bytes.data() + offset, bytes.size() - offset, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) {
            Stop();
            return;
        }
        offset += static_cast<size_t>(sent);
    }
}

void BrowserHelperConnection::Send(BrowserMessageType type, const std::string& payload) {
    Send(BrowserMessage{type, payload});
}

void BrowserHelperConnection::Stop() {
    if (m_stopped) return;
    m_stopped = true;
    gtk_main_quit();
}

}  // namespace platform
