#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// One non-blocking TCP connection to a server. Nothing here waits: each call
// does what the socket allows at once. Destroying the object closes the
// connection.
class Socket {
public:
    enum class ConnectStatus { kConnected, kPending, kFailed };

    virtual ~Socket() = default;

    // Whether the connect that opened this socket has finished.
    virtual ConnectStatus CheckConnect() = 0;
    // Reads up to `size` bytes into `buffer`. Returns the count read, 0 when
    // nothing is available now, -1 when the peer closed the connection or it
    // failed.
    virtual int64_t Receive(uint8_t* buffer, size_t size) = 0;
    // Writes up to `size` bytes. Returns the count the socket took (0 when it
    // takes nothing now), -1 when the connection failed.
    virtual int64_t Send(const uint8_t* bytes, size_t size) = 0;
};

// Opens connections. The host is a dotted address or a name to resolve.
class SocketFactory {
public:
    virtual ~SocketFactory() = default;

    // Opens a non-blocking TCP socket and starts connecting it to host:port.
    // Null when the connect fails at once; a connect still under way gives a
    // socket whose CheckConnect is kPending. A host name may be looked up in
    // the background: its socket is kPending meanwhile, and kFailed when the
    // name does not resolve.
    virtual std::unique_ptr<Socket> Connect(const std::string& host, uint16_t port) = 0;
};

}  // namespace platform
