/*
 * Measures how long keep-alives take to be answered and appends the results to a text file. Send
 * times wait in a queue, and each answer is paired with the oldest one, so answers are taken to
 * arrive in the order of the requests. A map entry empties the queue and restarts the time base.
 * The state lives in the game session, while the file is opened anew for each write.
 */
#include "mode/PingLog.h"

#include <cstdio>
#include <memory>

#include "app/CMode.h"
#include "mode/GameSession.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"

namespace {

// The local time as the C library's ctime writes it: "Tue Nov 14 22:13:20
// 2023\n"; "?\n" when it cannot be broken down.
std::string CtimeText(int64_t unixTime) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto local = platform::BreakDownLocalTime(unixTime);
    // The month is checked because it indexes kMonths below, less one.
    if (!local || local->month < 1 || local->month > 12) return "?\n";
    const int weekday = DayOfWeek(local->year, local->month, local->day);
    char text[64];
    std::snprintf(text, sizeof(text), "%s %s %2d %02d:%02d:%02d %d\n", kDays[weekday % 7],
                  kMonths[local->month - 1], static_cast<int>(local->day), static_cast<int>(local->hour),
                  static_cast<int>(local->minute), static_cast<int>(local->second),
                  static_cast<int>(local->year));
    return text;
}

}  // namespace

void PingLog::SetOn(bool on) {
    m_on = on;
    // The start time is kept, so switching on again before a map entry continues the old time
    // base.
    if (!on) m_pendingSendTimes.clear();
}

void PingLog::AddPendingRequest(uint32_t sendTime) {
    if (!m_on) return;
    // Zero marks a time base that is not set yet.
    if (m_startTime == 0) m_startTime = sendTime;
    m_pendingSendTimes.push_back(sendTime);
}

void PingLog::WriteMapEntry(const std::string& serverName, const std::string& address,
                            const std::string& mapName) {
    if (!m_on) return;
    Append("\nserver:" + serverName + "\nip:" + address + "\nmap:" + mapName +
           ".gat\ntime:" + CtimeText(platform::GetClock().UnixTime()) + "\n\n");
    m_pendingSendTimes.clear();
    m_startTime = 0;
}

void PingLog::WriteAnswer(uint32_t now) {
    if (!m_on || m_pendingSendTimes.empty()) return;
    const uint32_t sendTime = m_pendingSendTimes.front();
    m_pendingSendTimes.pop_front();
    char line[64];
    // Seconds since the start, then the delay in ms: start 5000, sent 17000 and answered 17045
    // give 12.00 and 45. Unsigned subtraction keeps both differences right when the millisecond
    // clock wraps.
    std::snprintf(line, sizeof(line), "%10.2f\t%10d\n", static_cast<double>(sendTime - m_startTime) / 1000.0,
                  static_cast<int32_t>(now - sendTime));
    Append(line);
}

void PingLog::Append(const std::string& text) const {
    std::unique_ptr<platform::HostFile> file =
        platform::GetFileSystem().Open(kFileName, platform::FileMode::Append);
    // A file that does not open loses only this text; callers have no result to check.
    if (file != nullptr) file->Write(text.data(), text.size());
}

PingLog& GetPingLog() { return GetGameSession().pingLog; }
