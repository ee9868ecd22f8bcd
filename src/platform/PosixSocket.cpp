#include "platform/PosixSocket.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Opens a socket for one resolved address and starts the connect. -1 when
// the socket cannot be opened or the connect fails at once.
int StartConnect(const addrinfo& address, bool& connected) {
    const int descriptor =
        socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (descriptor < 0) return -1;
    const int result = connect(descriptor, address.ai_addr, address.ai_addrlen);
    // An interrupted connect goes on in the background, like one in progress.
    if (result == 0 || errno == EINPROGRESS || errno == EINTR) {
        connected = result == 0;
        return descriptor;
    }
    close(descriptor);
    return -1;
}

}  // namespace

PosixSocket::PosixSocket(int descriptor, bool connected) : m_descriptor(descriptor), m_connected(connected) {}

PosixSocket::~PosixSocket() { close(m_descriptor); }

Socket::ConnectStatus PosixSocket::CheckConnect() {
    if (m_connected) return ConnectStatus::kConnected;
    pollfd entry{};
    entry.fd = m_descriptor;
    entry.events = POLLOUT;
    const int ready = poll(&entry, 1, 0);
    if (ready < 0) return errno == EINTR ? ConnectStatus::kPending : ConnectStatus::kFailed;
    if (ready == 0) return ConnectStatus::kPending;
    int error = 0;
    socklen_t errorSize = sizeof(error);
    if (getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &errorSize) != 0 || error != 0) {
        return ConnectStatus::kFailed;
    }
    if ((entry.revents & POLLOUT) == 0) return ConnectStatus::kFailed;
    m_connected = true;
    return ConnectStatus::kConnected;
}

int64_t PosixSocket::Receive(uint8_t* buffer, size_t size) {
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
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) return nullptr;
    std::unique_ptr<Socket> opened;
    for (const addrinfo* address = addresses; address != nullptr && !opened; address = address->ai_next) {
        bool connected = false;
        const int descriptor = StartConnect(*address, connected);
        if (descriptor >= 0) opened = std::make_unique<PosixSocket>(descriptor, connected);
    }
    freeaddrinfo(addresses);
    return opened;
}

}  // namespace platform
