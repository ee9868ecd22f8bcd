#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <string>

#include "platform/Sync.h"

namespace platform {
class FileSystem;
}

// A text log per day in a folder of its own. A day's file is
// "<folder>\<log name>(YYYYMMDD).txt"; once it grows past kMaxFileBytes the
// next lines go to "<log name>(YYYYMMDD)-0001.txt", then -0002 and so on.
// Files older than kKeepDays are deleted when the log is opened. Files are
// opened for each line and never held open; several threads may write to one
// log. A line that cannot be written is lost without a report.
class NFileLog {
public:
    // A day's file is continued in the next one once it holds more than this.
    static constexpr uint32_t kMaxFileBytes = 0x300000;
    // Opening fails once a day has this many files.
    static constexpr int32_t kMaxFilesPerDay = 10000;
    // Files older than this are deleted when the log is opened.
    static constexpr int32_t kKeepDays = 180;
    // DeleteOldLogs does nothing for more days than this.
    static constexpr int32_t kMaxDeleteDays = 365;
    // The folder path and the log name keep at most this many characters.
    static constexpr size_t kMaxNameLength = 1023;
    // A formatted message keeps at most this many characters.
    static constexpr size_t kMaxMessageLength = 2047;

    // Opens the log in `folderName` under the client folder; IsOk tells whether
    // that worked. `enabled` is what WriteIfEnabled looks at.
    NFileLog(const char* folderName, const char* logName, bool enabled);
    virtual ~NFileLog();

    NFileLog(const NFileLog&) = delete;
    NFileLog& operator=(const NFileLog&) = delete;

    bool IsOk() const { return m_ok; }

    // Creates the folder, deletes the log's files older than kKeepDays and picks
    // today's file: the last one when it still has room, else a new one. False
    // when the day has kMaxFilesPerDay files already or the date is unknown.
    bool Open(const char* folderName, const char* logName);

    // Append one line "<file>(<line>) [date time.ms] <message>" to the log; both
    // do nothing when `log` is empty, WriteIfEnabled also when it is disabled.
    // `sourceFile` is cut to the name after its last path separator.
    static void Write(NFileLog* log, const char* sourceFile, int line, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    static void WriteIfEnabled(NFileLog* log, const char* sourceFile, int line, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    static bool IsEnabled(const NFileLog* log);
    static void SetEnabled(NFileLog* log, bool enabled);

    // Deletes the files of the log in `folderPath` dated before the day `days`
    // days back. Does nothing for a negative count or one above kMaxDeleteDays.
    // Only files named exactly as this log names its files are touched.
    static void DeleteOldLogs(const char* folderPath, const char* logName, int32_t days);

    // The file and byte count that the next line continues; read them only while
    // no other thread writes.
    int32_t GetContinuationIndex() const { return m_continuationIndex; }
    uint32_t GetBytesWritten() const { return m_bytesWritten; }

private:
    struct Date {
        int32_t year = 0;
        int32_t month = 0;
        int32_t day = 0;

        bool operator==(const Date&) const = default;
    };

    static void WriteV(NFileLog* log, const char* sourceFile, int line, const char* format,
                       va_list arguments);
    void WriteLine(const char* sourceName, int line, const char* message);

    std::string DayFileName(const Date& date, int32_t index) const;
    // Resumes the day's last file (the one before `firstMissing`) when it still has
    // room, else picks `firstMissing`; false when that reaches kMaxFilesPerDay.
    bool ChooseContinuation(platform::FileSystem& files, int32_t firstMissing);

    bool m_ok = false;
    // Read by every writing thread without the lock.
    std::atomic<bool> m_enabled{false};
    platform::CriticalSection m_criticalSection;
    std::string m_folderPath;
    std::string m_logName;
    Date m_date;
    int32_t m_continuationIndex = 0;
    uint32_t m_bytesWritten = 0;
};
