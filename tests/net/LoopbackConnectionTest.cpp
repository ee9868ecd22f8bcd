#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "net/CMorConnection.h"
#include "platform/PosixSocket.h"
#include "platform/Services.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A step waits in slices of kLoopbackConnectionWaitSliceMs and gives up after kLoopbackConnectionPatienceSlices
// of them (at least 30 s): far beyond what a loaded machine needs, and only
// reached when something is broken.
constexpr int kLoopbackConnectionWaitSliceMs = 20;
constexpr int kLoopbackConnectionPatienceSlices = 1500;

class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_descriptor; }
    void Close() {
        if (m_descriptor >= 0) close(m_descriptor);
        m_descriptor = -1;
    }

private:
    int m_descriptor;
};

// A listening TCP socket on 127.0.0.1 with a port the system picks. It is
// closed when the test ends.
class LoopbackListener {
public:
    LoopbackListener() : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof(address);
        m_ready = m_socket.Get() >= 0 &&
                  bind(m_socket.Get(), reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                  listen(m_socket.Get(), 4) == 0 &&
                  getsockname(m_socket.Get(), reinterpret_cast<sockaddr*>(&address), &size) == 0;
        m_port = ntohs(address.sin_port);
    }

    bool Ready() const { return m_ready; }
    uint16_t Port() const { return m_port; }
    void Close() { m_socket.Close(); }
    // Connections accepted later take few bytes at a time, so that a sender
    // soon meets a full socket.
    bool ShrinkReceiveBuffer() {
        const int size = 4096;
        return setsockopt(m_socket.Get(), SOL_SOCKET, SO_RCVBUF, &size, sizeof(size)) == 0;
    }

    // The next connection that comes in; -1 when none comes in time.
    int Accept() {
        pollfd entry{m_socket.Get(), POLLIN, 0};
        if (poll(&entry, 1, kLoopbackConnectionWaitSliceMs * kLoopbackConnectionPatienceSlices) != 1) return -1;
        return accept4(m_socket.Get(), nullptr, nullptr, SOCK_CLOEXEC);
    }

private:
    Descriptor m_socket;
    bool m_ready = false;
    uint16_t m_port = 0;
};

// Polls the connection until `done` says so or the patience runs out.
template <typename Done>
bool PollUntil(CMorConnection& connection, Done done) {
    for (int slice = 0; slice < kLoopbackConnectionPatienceSlices; ++slice) {
        const bool polled = connection.Poll();
        if (done(polled)) return true;
        poll(nullptr, 0, kLoopbackConnectionWaitSliceMs);
    }
    return false;
}

// Reads at the server's end, polling the connection in between, until
// `count` bytes have come or none has come for kLoopbackConnectionPatienceSlices slices.
Bytes ReadAtServer(int descriptor, size_t count, CMorConnection& connection) {
    Bytes received;
    std::vector<uint8_t> chunk(65536);
    for (int idleSlices = 0; received.size() < count && idleSlices < kLoopbackConnectionPatienceSlices;) {
        connection.Poll();
        pollfd entry{descriptor, POLLIN, 0};
        const ssize_t got =
            poll(&entry, 1, kLoopbackConnectionWaitSliceMs) == 1 ? recv(descriptor, chunk.data(), chunk.size(), 0) : 0;
        if (got > 0) {
            received.insert(received.end(), chunk.begin(), chunk.begin() + got);
        } else {
            ++idleSlices;
        }
    }
    return received;
}

class LoopbackConnectionTest : public ::testing::Test {
protected:
    testkit::ManualClock m_clock;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    LoopbackListener m_listener;
};

TEST_F(LoopbackConnectionTest, ConnectsSendsAndReceivesOverTheLoopback) {
    ASSERT_TRUE(m_listener.Ready());
    CMorConnection connection;
    ASSERT_TRUE(connection.Connect({"127.0.0.1", m_listener.Port(), ""}));
    Descriptor server(m_listener.Accept());
    ASSERT_GE(server.Get(), 0);

    // A packet sent before the connect finished goes out once it has.
    const Bytes request = {0x25, 0x0A, 1, 2, 3, 4};
    connection.Send(static_cast<int32_t>(request.size()), request.data());
    EXPECT_EQ(ReadAtServer(server.Get(), request.size(), connection), request);

    // Two 11-byte map acceptances (0x0073) and the start of a third.
    Bytes reply;
    for (uint8_t n = 0; n < 2; ++n) {
        const Bytes accepted = {0x73, 0x00, n, 0, 0, 0, 0, 0, 0, 5, 5};
        reply.insert(reply.end(), accepted.begin(), accepted.end());
    }
    reply.insert(reply.end(), {0x73, 0x00, 9});
    ASSERT_EQ(send(server.Get(), reply.data(), reply.size(), 0), static_cast<ssize_t>(reply.size()));

    std::vector<Bytes> packets;
    Bytes buffer(CMorConnection::kMaxPacketLength);
    ASSERT_TRUE(PollUntil(connection, [&](bool polled) {
        EXPECT_TRUE(polled);
        while (const int32_t length = connection.RecvPacket(buffer.data())) {
            packets.emplace_back(buffer.begin(), buffer.begin() + length);
        }
        return packets.size() == 2 && connection.GetReceivedByteCount() == 3;
    }));
    EXPECT_EQ(packets[0], Bytes(reply.begin(), reply.begin() + 11));
    EXPECT_EQ(packets[1], Bytes(reply.begin() + 11, reply.begin() + 22));

    // The server going away makes Poll fail.
    server.Close();
    EXPECT_TRUE(PollUntil(connection, [](bool polled) { return !polled; }));
    connection.Disconnect();
    EXPECT_TRUE(connection.Poll());
}

// More than the sockets can hold: the rest stays queued and goes out, in
// order, as the server reads.
TEST_F(LoopbackConnectionTest, WhatTheSocketDoesNotTakeGoesOutAtLaterPolls) {
    ASSERT_TRUE(m_listener.ShrinkReceiveBuffer());
    ASSERT_TRUE(m_listener.Ready());
    CMorConnection connection;
    ASSERT_TRUE(connection.Connect({"127.0.0.1", m_listener.Port(), ""}));
    Descriptor server(m_listener.Accept());
    ASSERT_GE(server.Get(), 0);
    ASSERT_TRUE(PollUntil(connection, [&](bool) { return connection.GetQueuedSendByteCount() == 0; }));

    constexpr size_t kPacketSize = 65536;
    Bytes expected;
    for (uint32_t n = 0; n < 256; ++n) {
        Bytes packet(kPacketSize, static_cast<uint8_t>(n));
        packet[0] = 0x25;
        packet[1] = 0x0A;
        connection.Send(static_cast<int32_t>(packet.size()), packet.data());
        expected.insert(expected.end(), packet.begin(), packet.end());
    }
    ASSERT_GT(connection.GetQueuedSendByteCount(), 0u);
    const Bytes received = ReadAtServer(server.Get(), expected.size(), connection);
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected);
    EXPECT_EQ(connection.GetQueuedSendByteCount(), 0u);
}

TEST_F(LoopbackConnectionTest, ConnectToAPortNobodyListensOnFails) {
    ASSERT_TRUE(m_listener.Ready());
    const uint16_t port = m_listener.Port();
    m_listener.Close();
    CMorConnection connection;
    // The refusal comes at once or from the pending connect.
    if (connection.Connect({"127.0.0.1", port, ""})) {
        EXPECT_TRUE(PollUntil(connection, [](bool polled) { return !polled; }));
    }
    EXPECT_TRUE(connection.HasError() || !connection.HasSocket());
}

}  // namespace
