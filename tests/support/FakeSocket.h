#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Socket.h"

namespace testkit {

// The far end of one fake connection: what it will send, how much it takes
// per write, and everything it was sent. It outlives the socket, so a test
// can read it after the connection closed.
struct FakePeer {
    // Answers of CheckConnect in order; once used up, kConnected.
    std::deque<platform::Socket::ConnectStatus> connectAnswers;
    // Each Receive hands out at most one chunk (or its front part when the
    // caller reads less).
    std::deque<std::vector<uint8_t>> incoming;
    // After the incoming chunks, the peer closes the connection.
    bool closesAfterIncoming = false;
    // After the incoming chunks, the peer sends floodBytes bytes of this
    // packet over and over, as fast as they are read.
    std::vector<uint8_t> floodPacket;
    size_t floodBytes = 0;
    // The bytes of the flood handed out so far.
    size_t floodBytesSent = 0;
    // Bytes the socket takes per Send call, in order; -1 fails the call.
    // Once used up, each call takes everything.
    std::deque<int64_t> writeBudgets;
    // The bytes taken by each Send call that took any.
    std::vector<std::vector<uint8_t>> writes;
    bool socketClosed = false;

    void Deliver(std::vector<uint8_t> bytes) { incoming.push_back(std::move(bytes)); }
    // Everything sent so far, in order.
    std::vector<uint8_t> SentBytes() const;
};

class FakeSocket final : public platform::Socket {
public:
    explicit FakeSocket(std::shared_ptr<FakePeer> peer) : m_peer(std::move(peer)) {}
    ~FakeSocket() override { m_peer->socketClosed = true; }

    FakeSocket(const FakeSocket&) = delete;
    FakeSocket& operator=(const FakeSocket&) = delete;

    ConnectStatus CheckConnect() override;
    int64_t Receive(uint8_t* buffer, size_t size) override;
    int64_t Send(const uint8_t* bytes, size_t size) override;

private:
    std::shared_ptr<FakePeer> m_peer;
};

// Hands out fake sockets. Each Connect takes the next queued answer: a
// refusal (null) or a socket over a queued peer; without one it makes a
// socket over a new peer that is connected at once.
class FakeSocketFactory final : public platform::SocketFactory {
public:
    std::unique_ptr<platform::Socket> Connect(const std::string& host, uint16_t port) override;

    void QueueRefusal() { m_answers.push_back(nullptr); }
    std::shared_ptr<FakePeer> QueuePeer();

    // The host and port of each Connect call.
    const std::vector<std::pair<std::string, uint16_t>>& Requests() const { return m_requests; }
    // The peer of the last socket handed out; null before the first.
    const std::shared_ptr<FakePeer>& LastPeer() const { return m_lastPeer; }

private:
    std::deque<std::shared_ptr<FakePeer>> m_answers;
    std::vector<std::pair<std::string, uint16_t>> m_requests;
    std::shared_ptr<FakePeer> m_lastPeer;
};

}  // namespace testkit
