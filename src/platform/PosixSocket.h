#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/HostAddresses.h"
#include "platform/Socket.h"

namespace platform {

// A non-blocking TCP socket over the POSIX calls. Writes never raise SIGPIPE;
// a peer that went away shows as a failed Send instead.
//
// A socket to a host name first waits for its lookup, which runs on a thread
// of its own: until the addresses are known, CheckConnect answers kPending
// and Receive and Send move nothing. Then the connect starts, to the first
// address that takes one; a host without one fails.
class PosixSocket final : public Socket {
public:
    // Takes ownership of an open, non-blocking socket descriptor whose
    // connect has finished (`connected`) or is under way.
    PosixSocket(int descriptor, bool connected);
    // Starts looking up host:port with `resolver` on a new thread. Null when
    // the thread cannot be started.
    static std::unique_ptr<PosixSocket> ConnectWhenResolved(const std::string& host, uint16_t port,
                                                            HostResolver resolver);
    ~PosixSocket() override;

    PosixSocket(const PosixSocket&) = delete;
    PosixSocket& operator=(const PosixSocket&) = delete;

    ConnectStatus CheckConnect() override;
    int64_t Receive(uint8_t* buffer, size_t size) override;
    int64_t Send(const uint8_t* bytes, size_t size) override;

private:
    // What the lookup thread hands over; shared, so that a socket closed
    // during the lookup does not wait for it.
    struct Lookup;

    PosixSocket() = default;
    // While the lookup runs: false. Once it ended: true, with the connect
    // started (or the descriptor -1 when no address took one).
    bool TakeLookupResult();

    int m_descriptor = -1;
    bool m_connected = false;
    std::shared_ptr<Lookup> m_lookup;
};

// Opens sockets: a numeric address connects at once; a host name is looked
// up by the resolver off the calling thread.
class PosixSocketFactory final : public SocketFactory {
public:
    explicit PosixSocketFactory(HostResolver resolver = ResolveHost) : m_resolver(std::move(resolver)) {}

    std::unique_ptr<Socket> Connect(const std::string& host, uint16_t port) override;

private:
    HostResolver m_resolver;
};

}  // namespace platform
