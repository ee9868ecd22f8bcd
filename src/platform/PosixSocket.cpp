/*
 * Connects, reads and writes TCP sockets without making the caller wait.
 * PosixSocketFactory::Connect picks the path: a numeric host gets its descriptor right away, any
 * other goes through ConnectWhenResolved, whose thread leaves the addresses in a shared Lookup.
 * CheckConnect moves such a socket on: it collects the lookup result, starts the connect and polls
 * for its outcome, so it must be called until the answer is no longer kPending. The mutex in
 * Lookup guards what the two threads share; the descriptor and m_connected stay on the caller's
 * side.
 */
#include "platform/PosixSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// The socket and the lookup thread each hold a shared_ptr to this, so the last one to let go frees
// it. The addresses count only once done is true; an empty list then means the host has none to
// try.
struct PosixSocket::Lookup {
    std::mutex mutex;
    bool done = false;
    std::vector<ResolvedAddress> addresses;
};

namespace {

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Opens a socket for one address and starts the connect. -1 when the socket
// cannot be opened or the connect fails at once.
int StartConnect(const ResolvedAddress& address, bool& connected) {
    // Both flags are set as the socket is created: the connect below then cannot block, and a
    // program started in the meantime does not inherit the descriptor.
    const int descriptor =
        socket(address.family, address.socketType | SOCK_NONBLOCK | SOCK_CLOEXEC, address.protocol);
    if (descriptor < 0) return -1;
    const int result =
        connect(descriptor, reinterpret_cast<const sockaddr*>(&address.address), address.length);
    // An interrupted connect goes on in the background, like one in progress.
    if (result == 0 || errno == EINPROGRESS || errno == EINTR) {
        connected = result == 0;
        return descriptor;
    }
    close(descriptor);
    return -1;
}

// The connect to the first address that takes one; -1 when none does.
int StartConnectToFirst(const std::vector<ResolvedAddress>& addresses, bool& connected) {
    // A connect that is still in progress counts as taken, so later addresses are not tried if
    // that one fails afterwards.
    for (const ResolvedAddress& address : addresses) {
        const int descriptor = StartConnect(address, connected);
        if (descriptor >= 0) return descriptor;
    }
    return -1;
}

}  // namespace

PosixSocket::PosixSocket(int descriptor, bool connected) : m_descriptor(descriptor), m_connected(connected) {}

std::unique_ptr<PosixSocket> PosixSocket::ConnectWhenResolved(const std::string& host, uint16_t port,
                                                              HostResolver resolver) {
    std::unique_ptr<PosixSocket> opened(new PosixSocket());
    opened->m_lookup = std::make_shared<Lookup>();
    try {
        std::thread([lookup = opened->m_lookup, resolver = std::move(resolver), host, port] {
            // The resolver runs before the lock is taken, so TakeLookupResult never waits on the
            // mutex for a slow lookup.
            std::vector<ResolvedAddress> addresses = resolver(host, port);
            const std::lock_guard<std::mutex> lock(lookup->mutex);
            lookup->addresses = std::move(addresses);
            lookup->done = true;
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return opened;
}

PosixSocket::~PosixSocket() {
    if (m_descriptor >= 0) close(m_descriptor);
}

bool PosixSocket::TakeLookupResult() {
    std::vector<ResolvedAddress> addresses;
    {
        const std::lock_guard<std::mutex> lock(m_lookup->mutex);
        if (!m_lookup->done) return false;
        addresses = std::move(m_lookup->addresses);
    }
    // Dropping the lookup marks it as over. Receive and Send rely on this: without a descriptor
    // they return 0 while m_lookup is set and -1 once it is gone.
    m_lookup.reset();
    m_descriptor = StartConnectToFirst(addresses, m_connected);
    return true;
}

Socket::ConnectStatus PosixSocket::CheckConnect() {
    if (m_lookup != nullptr && !TakeLookupResult()) return ConnectStatus::kPending;
    if (m_descriptor < 0) return ConnectStatus::kFailed;
    if (m_connected) return ConnectStatus::kConnected;
    pollfd entry{};
    entry.fd = m_descriptor;
    entry.events = POLLOUT;
    const int ready = poll(&entry, 1, 0);
    if (ready < 0) return errno == EINTR ? ConnectStatus::kPending : ConnectStatus::kFailed;
    if (ready == 0) return ConnectStatus::kPending;
    int error = 0;
    socklen_t errorSize = sizeof(error);
    // A connect that failed also ends the wait in poll, so the socket's pending error has to be
    // read before the connection counts as made.
    if (getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &errorSize) != 0 || error != 0) {
        return ConnectStatus::kFailed;
    }
    if ((entry.revents & POLLOUT) == 0) return ConnectStatus::kFailed;
    m_connected = true;
    return ConnectStatus::kConnected;
}

int64_t PosixSocket::Receive(uint8_t* buffer, size_t size) {
    if (m_descriptor < 0) return m_lookup != nullptr ? 0 : -1;
    // With a size of 0, recv could return 0, which the loop below takes for a closed connection.
    if (size == 0) return 0;
    for (;;) {
        const ssize_t count = recv(m_descriptor, buffer, size, 0);
        if (count > 0) return count;
        if (count == 0) return -1;  // the peer closed the connection
        if (errno == EINTR) continue;
        return WouldBlock(errno) ? 0 : -1;
    }
}

int64_t PosixSocket::Send(const uint8_t* bytes, size_t size) {
    if (m_descriptor < 0) return m_lookup != nullptr ? 0 : -1;
    if (size == 0) return 0;
    for (;;) {
        const ssize_t count = send(m_descriptor, bytes, size, MSG_NOSIGNAL);
        if (count >= 0) return count;
        if (errno == EINTR) continue;
        return WouldBlock(errno) ? 0 : -1;
    }
}

std::unique_ptr<Socket> PosixSocketFactory::Connect(const std::string& host, uint16_t port) {
    if (host.empty()) return nullptr;
    const std::vector<ResolvedAddress> numeric = ResolveNumericHost(host, port);
    if (numeric.empty()) return PosixSocket::ConnectWhenResolved(host, port, m_resolver);
    bool connected = false;
    const int descriptor = StartConnectToFirst(numeric, connected);
    // A numeric address that fails at once gives null here, while a host name that fails shows
    // later as kFailed from CheckConnect.
    if (descriptor < 0) return nullptr;
    return std::make_unique<PosixSocket>(descriptor, connected);
}

}  // namespace platform
