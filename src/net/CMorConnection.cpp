/*
 * Moves bytes between a non-blocking socket and the queues, and cuts what arrives into packets.
 * Poll fills the receive queue and drains the send queue; RecvPacket, RecvRaw and SkipRawPrefix
 * take from the front of the first, while Send scrambles the id and appends to the send or held
 * queue. A failed read, write or connect sets m_error, which makes Poll answer false until a new
 * Connect or a Disconnect clears it. Poll must be called repeatedly, because Send writes only what
 * the socket takes at that moment.
 */
#include "net/CMorConnection.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "framework/CPacketKeyGen.h"
#include "net/CPacketLengthTable.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/Socket.h"

CMorConnection* CMorConnection::s_instance = nullptr;

namespace {

// The smallest length word: the id and the word itself.
constexpr int32_t kMinVariableLength = 4;
constexpr int32_t kMinPacketLength = 2;
constexpr size_t kReadChunkSize = 16384;

// Puts the low byte first whatever the host's byte order or the pointer's alignment: AE 08 gives
// 0x08AE.
uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

}  // namespace

uint16_t GetPacketId(const uint8_t* packet) { return ReadU16(packet); }

bool CMorConnection::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CMorConnection();
    return true;
}

// Clearing the pointer lets CreateInstance succeed again; a call without an instance does nothing.
void CMorConnection::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CMorConnection::CMorConnection() = default;
// Defined here because the header only declares platform::Socket, and the unique_ptr needs the
// complete type to delete it.
CMorConnection::~CMorConnection() = default;

bool CMorConnection::Connect(const ConnectionTarget& target) {
    // Checked before the cast to 16 bits, which would turn 65537 into port 1. A refused target
    // leaves the present socket as it is.
    if (target.port <= 0 || target.port > 0xFFFF) return false;
    const std::string& host = target.domain.empty() ? target.address : target.domain;
    if (host.empty()) return false;
    m_socket = platform::GetSocketFactory().Connect(host, static_cast<uint16_t>(target.port));
    m_error = false;
    return m_socket != nullptr;
}

// The hold and drop-all flags survive a disconnect; only the bytes already held are lost.
void CMorConnection::Disconnect() {
    m_socket.reset();
    ResetQueues();
    m_error = false;
    // A prefix still awaited belonged to the closed connection: the next
    // server's first bytes are a packet.
    m_rawPrefix = false;
    m_connectionStatus[kConnectionStatusKey] = {0, 0};
}

bool CMorConnection::Poll() {
    if (m_socket == nullptr) return true;
    if (m_error) return false;
    switch (m_socket->CheckConnect()) {
        case platform::Socket::ConnectStatus::kPending:
            return true;
        case platform::Socket::ConnectStatus::kFailed:
            m_error = true;
            return false;
        case platform::Socket::ConnectStatus::kConnected:
            break;
    }
    // Tested before reading, so a poll may fill the queue to the limit; it is an error only if the
    // queue is still that full at the next poll.
    if (m_recvQueue.Size() >= kMaxReceivedBytes) {
        ++m_receiveOverflowCount;
        m_error = true;
        return false;
    }
    // Both steps run before either result is tested, so queued bytes can still leave when the read
    // fails.
    const bool received = PumpReceive();
    const bool flushed = FlushSend();
    if (!received || !flushed) m_error = true;
    return !m_error;
}

int32_t CMorConnection::RecvPacket(uint8_t* buffer) {
    const int32_t length = FrontPacketLength();
    // After a refused length word nothing tells where the next packet starts, so everything
    // received goes. The connection stays open and m_error is not set.
    if (length < 0) {
        m_recvQueue.Reset();
        ++m_framingErrorCount;
        return 0;
    }
    // Nothing is consumed here, so the next call examines the same packet again with whatever has
    // arrived since.
    if (length == 0 || m_recvQueue.Size() < static_cast<size_t>(length)) return 0;
    std::memcpy(buffer, m_recvQueue.Data(), static_cast<size_t>(length));
    m_recvQueue.Consume(static_cast<size_t>(length));
    return length;
}

int32_t CMorConnection::FrontPacketLength() const {
    const size_t queued = m_recvQueue.Size();
    if (queued < static_cast<size_t>(kMinPacketLength)) return 0;
    const uint8_t* front = m_recvQueue.Data();
    const uint16_t id = GetPacketId(front);
    // These two ids come before the table lookup, so their sizes hold for a table set by
    // SetPacketLengthTable too.
    if (id == kPacketId703) return kPacketSize703;
    if (id == kPacketId704) return kPacketSize704;
    const CPacketLengthTable& table = LengthTable();
    // The lower bound of 2 keeps a table length of 0 from being taken for "not known yet", which
    // would block the queue for good.
    if (table.IsKnown(id) && !table.IsVariable(id)) return std::max(kMinPacketLength, table.MinLength(id));
    // A variable packet, or one without an entry: framed by its length word.
    if (queued < static_cast<size_t>(kMinVariableLength)) return 0;
    const int32_t length = ReadU16(front + 2);  // a u16 never exceeds kMaxPacketLength
    // With a table minimum of 10, a length word of 8 is refused. An id without an entry has
    // minimum 0, so only the bound of 4 applies.
    if (length < kMinVariableLength || length < table.MinLength(id)) return -1;
    return length;
}

int32_t CMorConnection::RecvRaw(uint8_t* buffer, int32_t count, bool exact) {
    if (count <= 0) return 0;
    const size_t queued = m_recvQueue.Size();
    const size_t wanted = static_cast<size_t>(count);
    // With 3 bytes queued and a count of 4, an exact read takes none and leaves them for a later
    // call; otherwise all 3 are taken.
    if (exact && queued < wanted) return 0;
    const size_t taken = std::min(queued, wanted);
    std::memcpy(buffer, m_recvQueue.Data(), taken);
    m_recvQueue.Consume(taken);
    return static_cast<int32_t>(taken);
}

bool CMorConnection::SkipRawPrefix() {
    if (!m_rawPrefix) return false;
    std::array<uint8_t, kRawPrefixLength> prefix{};
    // A prefix that arrives in pieces stays queued, with the flag still set, until all its bytes
    // can be dropped together.
    if (RecvRaw(prefix.data(), kRawPrefixLength, true) == kRawPrefixLength) m_rawPrefix = false;
    return true;
}

// The packet is framed like received bytes, so its length must agree with the table or its length
// word. Of several injected packets, the last comes out first.
void CMorConnection::InjectRecvPacket(int32_t length, const uint8_t* packet) {
    if (length <= 0 || packet == nullptr) return;
    m_recvQueue.Prepend(packet, static_cast<size_t>(length));
}

void CMorConnection::ResetQueues() {
    m_recvQueue.Reset();
    m_sendQueue.Reset();
    m_heldQueue.Reset();
}

bool CMorConnection::Send(int32_t length, const uint8_t* packet) {
    if (m_dropAll) return true;
    // A packet shorter than its id has no id to scramble and is not sent.
    if (length < kMinPacketLength || packet == nullptr) return true;
    m_lastSendTime = platform::GetClock().TimeGetTime();
    // One key is used per packet, stepped before the socket test. Only its low 16 bits count: key
    // 0x1234 turns the id bytes BF 02 into 8B 10.
    const int32_t key = NextKey();
    const uint8_t scrambledId[2] = {static_cast<uint8_t>(packet[0] ^ (key & 0xFF)),
                                    static_cast<uint8_t>(packet[1] ^ ((key >> 8) & 0xFF))};
    if (m_socket == nullptr) return true;
    // The id is scrambled before the packet is held, so keys follow the order of the Send calls
    // and release needs no further change.
    ByteQueue& queue = m_holdSend ? m_heldQueue : m_sendQueue;
    queue.Append(scrambledId, sizeof(scrambledId));
    queue.Append(packet + 2, static_cast<size_t>(length) - 2);
    if (!m_holdSend && !FlushSend()) m_error = true;
    return true;
}

void CMorConnection::SetHoldSend(bool hold) {
    m_holdSend = hold;
    if (hold) return;
    // Held bytes go behind any the socket has not yet taken, which keeps the order of sending.
    m_sendQueue.Append(m_heldQueue.Data(), m_heldQueue.Size());
    m_heldQueue.Reset();
    if (!FlushSend()) m_error = true;
}

void CMorConnection::DiscardHeld() { m_heldQueue.Reset(); }

int32_t CMorConnection::GetPacketSize(uint16_t id) const {
    if (id == kPacketId703) return kPacketSize703;
    if (id == kPacketId704) return kPacketSize704;
    const int32_t length = LengthTable().MinLength(id);  // 0 without an entry
    return length < 3 ? kMinPacketLength : length;
}

// The table set by the caller is borrowed, so it must outlive its use here.
const CPacketLengthTable& CMorConnection::LengthTable() const {
    return m_lengthTable != nullptr ? *m_lengthTable : CPacketLengthTable::GetInstance();
}

int32_t CMorConnection::NextKey() {
    if (m_keySource) return m_keySource();
    CPacketKeyGen* keyGen = InstanceCPacketKeyGen();
    // Key 0 leaves the id unchanged.
    return keyGen != nullptr ? keyGen->NextKey(CPacketKeyGen::kStep) : 0;
}

bool CMorConnection::PumpReceive() {
    std::array<uint8_t, kReadChunkSize> chunk{};
    while (m_recvQueue.Size() < kMaxReceivedBytes) {
        // The room shrinks near the limit: with 100 bytes left, at most 100 are read.
        const size_t room = std::min(chunk.size(), kMaxReceivedBytes - m_recvQueue.Size());
        const int64_t count = m_socket->Receive(chunk.data(), room);
        if (count < 0) return false;
        if (count == 0) return true;
        m_recvQueue.Append(chunk.data(), static_cast<size_t>(count));
    }
    return true;
}

bool CMorConnection::FlushSend() {
    if (m_socket == nullptr) return true;
    const platform::Socket::ConnectStatus status = m_socket->CheckConnect();
    if (status == platform::Socket::ConnectStatus::kFailed) return false;
    // A pending connect is no failure: the bytes wait for a later Poll.
    if (status == platform::Socket::ConnectStatus::kPending) return true;
    while (!m_sendQueue.Empty()) {
        const int64_t count = m_socket->Send(m_sendQueue.Data(), m_sendQueue.Size());
        if (count < 0) return false;
        if (count == 0) return true;
        // After a partial write, the bytes not taken stay at the front for the next attempt.
        m_sendQueue.Consume(static_cast<size_t>(count));
    }
    return true;
}
