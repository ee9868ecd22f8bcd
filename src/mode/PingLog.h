#pragma once

#include <cstdint>
#include <deque>
#include <string>

// The ping log "PingLog.txt": while it is switched on, each map entry writes
// a block naming the server and the map, and every answered keep-alive a
// line with the time it was sent (seconds since the first keep-alive after
// the map entry) and how long the answer took (ms). A file that cannot be
// written is skipped; the keep-alive books are kept all the same.
class PingLog {
public:
    static constexpr const char* kFileName = "PingLog.txt";

    bool IsOn() const { return m_on; }
    // Switching it off forgets the keep-alives that wait for their answer.
    void SetOn(bool on);

    // A keep-alive went out at `sendTime` (ms of the game clock); the first
    // one after the map entry starts the log's time.
    void AddPendingRequest(uint32_t sendTime);
    // The block of a map entry: "\nserver:<server>\nip:<address>\nmap:<map>.gat\n"
    // and "time:<calendar time in the C library's ctime form>\n\n"; then the
    // pending keep-alives are forgotten and the start time cleared.
    void WriteMapEntry(const std::string& serverName, const std::string& address, const std::string& mapName);
    // The answer to the oldest pending keep-alive arrived at `now`: one line
    // "%10.2f\t%10d\n"; nothing without a pending keep-alive.
    void WriteAnswer(uint32_t now);

    size_t GetPendingCount() const { return m_pendingSendTimes.size(); }

private:
    void Append(const std::string& text) const;

    bool m_on = false;
    uint32_t m_startTime = 0;
    std::deque<uint32_t> m_pendingSendTimes;
};

// The ping log of the game session: it outlives the game modes.
PingLog& GetPingLog();
