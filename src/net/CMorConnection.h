#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "net/ByteQueue.h"
#include "net/ConnectionTarget.h"

namespace platform {
class Socket;
}
class CPacketLengthTable;

// The one connection to the game's servers: a non-blocking TCP socket with a
// receive queue that is cut into packets by the packet-length table, a send
// queue that goes out as the socket takes it, and a held queue that collects
// sends while a server change is under way.
//
// A packet starts with its u16 id (little-endian); a variable-length packet
// carries its whole length as the u16 after the id. Sent ids are XOR-ed with
// the next value of the packet key sequence.
class CMorConnection {
public:
    // Every queue starts with, and is reset to, this capacity.
    static constexpr size_t kQueueCapacity = 40960;
    // The most received bytes the queue holds: at this size the socket is not
    // read until the queue's user has taken some.
    static constexpr size_t kMaxReceivedBytes = 4u * 1024 * 1024;
    // The largest packet RecvPacket hands out; the caller's buffer holds this many bytes.
    static constexpr int32_t kMaxPacketLength = 65536;
    // Packet ids whose size GetPacketSize and the framing fix in place of the table.
    static constexpr uint16_t kPacketId703 = 703;
    static constexpr uint16_t kPacketId704 = 704;
    static constexpr int32_t kPacketSize703 = 12;
    static constexpr int32_t kPacketSize704 = 4;
    // The status-map entry that Disconnect zeroes.
    static constexpr int32_t kConnectionStatusKey = 5;
    // The count of bytes that follow the character-server login and are no packet.
    static constexpr int32_t kRawPrefixLength = 4;

    // The value each sent id is XOR-ed with; by default the next step of the
    // process's CPacketKeyGen (0 when it does not exist).
    using KeySource = std::function<int32_t()>;

    static bool CreateInstance();
    static void DestroyInstance();
    static CMorConnection* GetInstance() { return s_instance; }

    // Start and end of the socket layer. POSIX sockets need no library start,
    // so StartWinSock always succeeds.
    static bool StartWinSock() { return true; }
    static void StopWinSock() {}

    CMorConnection();
    ~CMorConnection();
    CMorConnection(const CMorConnection&) = delete;
    CMorConnection& operator=(const CMorConnection&) = delete;

    // Opens a socket to the target (its domain when not empty, else its
    // address) and starts the connect. True when the connect succeeded or is
    // under way.
    bool Connect(const ConnectionTarget& target);
    // Closes the socket, empties every queue, clears the error and raw-prefix
    // flags and zeroes status entry 5.
    void Disconnect();
    // True from a successful Connect until Disconnect, whether or not the
    // connect has finished.
    bool HasSocket() const { return m_socket != nullptr; }

    // Reads what the socket has into the receive queue, up to
    // kMaxReceivedBytes queued, and writes what it takes of the send queue.
    // True when there is no socket or both succeed; false once the connect or
    // the connection failed, or when the queue is still full from the last
    // poll (its user does not keep up with the server: counted as an
    // overflow).
    bool Poll();

    // Copies the next complete packet to `buffer` (kMaxPacketLength bytes) and
    // returns its length; 0 when no packet is complete. A length word below 4
    // or below the id's minimum is a protocol error: the receive queue is
    // emptied and the error counted.
    int32_t RecvPacket(uint8_t* buffer);
    // Takes up to `count` bytes from the receive queue into `buffer`; with
    // `exact`, exactly `count` bytes or none. Returns the count taken.
    int32_t RecvRaw(uint8_t* buffer, int32_t count, bool exact);
    // When the raw-prefix flag is set: drops the kRawPrefixLength bytes that
    // follow the character-server login once they have all arrived, then
    // clears the flag. True when the flag was set at the call, so the
    // caller's receive step ends without reading a packet.
    bool SkipRawPrefix();
    // Puts a packet in front of the unread received bytes, so that the next
    // RecvPacket returns it.
    void InjectRecvPacket(int32_t length, const uint8_t* packet);
    // Empties the receive, send and held queues.
    void ResetQueues();

    // Sends one packet: its id is XOR-ed with the next key and the bytes are
    // queued (held while SetHoldSend(true) is in force) and written as far as
    // the socket takes them. Without a socket nothing leaves, but the key
    // sequence still steps. While the drop-all flag is set the packet is
    // discarded. The caller's bytes are not changed. Always true.
    bool Send(int32_t length, const uint8_t* packet);
    // true: later sends go to the held queue. false: the held bytes move to
    // the send queue, in order, and are written.
    void SetHoldSend(bool hold);
    bool IsHoldingSends() const { return m_holdSend; }
    // Drops every held byte.
    void DiscardHeld();

    // The length to send a packet with: the table's fixed length or a
    // variable packet's minimum; 2 for an id without an entry or an entry
    // below 3.
    int32_t GetPacketSize(uint16_t id) const;

    // The length table that the framing and GetPacketSize read; null puts
    // back the generated table.
    void SetPacketLengthTable(const CPacketLengthTable* table) { m_lengthTable = table; }
    // Null puts back the process's key sequence.
    void SetKeySource(KeySource source) { m_keySource = std::move(source); }

    uint32_t GetLastSendTime() const { return m_lastSendTime; }
    bool HasError() const { return m_error; }
    // Length words refused by the framing since the connection was made.
    int32_t GetFramingErrorCount() const { return m_framingErrorCount; }
    // Polls that found the receive queue still full since the connection was made.
    int32_t GetReceiveOverflowCount() const { return m_receiveOverflowCount; }
    size_t GetReceivedByteCount() const { return m_recvQueue.Size(); }
    size_t GetQueuedSendByteCount() const { return m_sendQueue.Size(); }
    size_t GetHeldByteCount() const { return m_heldQueue.Size(); }

    // While set, Send discards every packet without stepping the key.
    bool m_dropAll = false;
    // Set by the login mode just before its character-server login request.
    bool m_rawPrefix = false;
    // When the next keep-alive is due (milliseconds of the clock).
    uint32_t m_nextKeepAliveTime = 0;
    // Integer pairs kept by key for the connection's users.
    std::map<int32_t, std::pair<int32_t, int32_t>> m_connectionStatus;

private:
    const CPacketLengthTable& LengthTable() const;
    // The length of the packet at the front of the receive queue: 0 while
    // its length is not known yet, -1 for a refused length word.
    int32_t FrontPacketLength() const;
    int32_t NextKey();
    bool PumpReceive();
    bool FlushSend();

    std::unique_ptr<platform::Socket> m_socket;
    ByteQueue m_recvQueue{kQueueCapacity};
    ByteQueue m_sendQueue{kQueueCapacity};
    ByteQueue m_heldQueue{kQueueCapacity};
    bool m_holdSend = false;
    bool m_error = false;
    uint32_t m_lastSendTime = 0;
    int32_t m_framingErrorCount = 0;
    int32_t m_receiveOverflowCount = 0;
    const CPacketLengthTable* m_lengthTable = nullptr;
    KeySource m_keySource;

    static CMorConnection* s_instance;
};

// The id of a packet: the u16 at its start.
uint16_t GetPacketId(const uint8_t* packet);
