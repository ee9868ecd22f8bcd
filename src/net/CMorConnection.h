#pragma once

#include <cstdint>
#include <vector>

// The connection to the game server. Only sending is here so far: the
// connection and replay subsystem adds the socket, the queues and the
// packet-id key sequence. Sent packets are kept so that callers can be
// checked.
class CMorConnection {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CMorConnection* GetInstance() { return s_instance; }

    // Takes `length` bytes of `packet`; true in every case.
    bool Send(int32_t length, const uint8_t* packet);

    const std::vector<std::vector<uint8_t>>& GetSentPackets() const { return m_sentPackets; }

    // Process start and end of the socket layer. POSIX sockets need no
    // library start, so StartWinSock always succeeds.
    static bool StartWinSock() { return true; }
    static void StopWinSock() {}
    // Closes the socket when open and empties the queues; no socket exists yet.
    void Disconnect() {}

private:
    static CMorConnection* s_instance;
    std::vector<std::vector<uint8_t>> m_sentPackets;
};
