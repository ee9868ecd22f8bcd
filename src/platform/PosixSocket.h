#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Socket.h"

namespace platform {

// A non-blocking TCP socket over the POSIX calls. Writes never raise SIGPIPE;
// a peer that went away shows as a failed Send instead.
class PosixSocket final : public Socket {
public:
    // Takes ownership of an open, non-blocking socket descriptor whose
    // connect has finished (`connected`) or is under way.
    PosixSocket(int descriptor, bool connected);
    ~PosixSocket() override;

    PosixSocket(const PosixSocket&) = delete;
    PosixSocket& operator=(const PosixSocket&) = delete;

    ConnectStatus CheckConnect() override;
    int64_t Receive(uint8_t* buffer, size_t size) override;
    int64_t Send(const uint8_t* bytes, size_t size) override;

private:
    int m_descriptor;
    bool m_connected;
};

// Resolves the host with getaddrinfo and starts a non-blocking connect to
// the first address that accepts one.
class PosixSocketFactory final : public SocketFactory {
public:
    std::unique_ptr<Socket> Connect(const std::string& host, uint16_t port) override;
};

}  // namespace platform
