/*
 * Plays the network side of a connection from a script the test holds. Sockets and tests share one
 * peer record: the socket consumes its queued connect answers, incoming chunks and write budgets,
 * and appends what it sent. Nothing blocks or waits, so each call's outcome follows from the
 * record's state at that moment.
 */
#include "support/FakeSocket.h"

#include <algorithm>
#include <cstring>

namespace testkit {

std::vector<uint8_t> FakePeer::SentBytes() const {
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>& write : writes) bytes.insert(bytes.end(), write.begin(), write.end());
    return bytes;
}

platform::Socket::ConnectStatus FakeSocket::CheckConnect() {
    if (m_peer->connectAnswers.empty()) return ConnectStatus::kConnected;
    const ConnectStatus answer = m_peer->connectAnswers.front();
    // The last answer stays: a connect that finished does not go back.
    if (m_peer->connectAnswers.size() > 1 || answer == ConnectStatus::kPending) {
        // A pending answer is dropped even when it is the last, so a lone kPending gives kPending
        // once and kConnected afterwards.
        m_peer->connectAnswers.pop_front();
    }
    return answer;
}

int64_t FakeSocket::Receive(uint8_t* buffer, size_t size) {
    if (m_peer->incoming.empty() && m_peer->floodBytesSent < m_peer->floodBytes) {
        const std::vector<uint8_t>& packet = m_peer->floodPacket;
        const size_t count = std::min(size, m_peer->floodBytes - m_peer->floodBytesSent);
        // Continues the pattern across reads: with a 4-byte packet and 6 bytes already sent, the
        // next read starts at packet[2].
        for (size_t i = 0; i < count; ++i) buffer[i] = packet[(m_peer->floodBytesSent + i) % packet.size()];
        m_peer->floodBytesSent += count;
        return static_cast<int64_t>(count);
    }
    // Reached only once the flood is used up too; 0 means no data yet, -1 a closed connection.
    if (m_peer->incoming.empty()) return m_peer->closesAfterIncoming ? -1 : 0;
    std::vector<uint8_t>& chunk = m_peer->incoming.front();
    const size_t count = std::min(size, chunk.size());
    std::memcpy(buffer, chunk.data(), count);
    chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
    if (chunk.empty()) m_peer->incoming.pop_front();
    return static_cast<int64_t>(count);
}

int64_t FakeSocket::Send(const uint8_t* bytes, size_t size) {
    size_t count = size;
    if (!m_peer->writeBudgets.empty()) {
        const int64_t budget = m_peer->writeBudgets.front();
        m_peer->writeBudgets.pop_front();
        if (budget < 0) return -1;
        // A budget of 3 for a 10-byte send takes 3 and leaves the other 7 to the caller.
        count = std::min(size, static_cast<size_t>(budget));
    }
    if (count > 0) m_peer->writes.emplace_back(bytes, bytes + count);
    return static_cast<int64_t>(count);
}

std::shared_ptr<FakePeer> FakeSocketFactory::QueuePeer() {
    auto peer = std::make_shared<FakePeer>();
    m_answers.push_back(peer);
    return peer;
}

std::unique_ptr<platform::Socket> FakeSocketFactory::Connect(const std::string& host, uint16_t port) {
    m_requests.emplace_back(host, port);
    std::shared_ptr<FakePeer> peer = std::make_shared<FakePeer>();
    if (!m_answers.empty()) {
        peer = m_answers.front();
        m_answers.pop_front();
        // A queued refusal is still listed in the requests, but m_lastPeer keeps the previous
        // peer.
        if (peer == nullptr) return nullptr;
    }
    m_lastPeer = peer;
    return std::make_unique<FakeSocket>(peer);
}

}  // namespace testkit
