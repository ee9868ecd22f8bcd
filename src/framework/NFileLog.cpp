#include "framework/NFileLog.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/NSyncObject.h"
#include "platform/AsciiCase.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr size_t kMessageBufferSize = NFileLog::kMaxMessageLength + 1;

// The local date and time of the platform clock, with the milliseconds of its
// tick; nothing when no clock is installed or the time cannot be broken down.
struct LocalNow {
    platform::LocalDateTime fields;
    uint32_t millisecond = 0;
};

std::optional<LocalNow> ReadLocalNow(int64_t secondsBack = 0) {
    platform::Clock* const clock = platform::GetServices().clock;
    if (clock == nullptr) return std::nullopt;
    const std::optional<platform::LocalDateTime> fields =
        platform::BreakDownLocalTime(clock->UnixTime() - secondsBack);
    if (!fields) return std::nullopt;
    return LocalNow{*fields, clock->TimeGetTime() % 1000};
}

std::string Truncated(const char* text, size_t maxLength) {
    std::string result = text != nullptr ? text : "";
    if (result.size() > maxLength) result.resize(maxLength);
    return result;
}

// printf-style formatting into a string of any length.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measure;
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(arguments);
    return text;
}

// The part of a source file name after its last '\' or '/'.
const char* SourceName(const char* sourceFile) {
    if (sourceFile == nullptr) return "";
    const char* name = sourceFile;
    for (const char* at = sourceFile; *at != '\0'; ++at) {
        if (*at == '\\' || *at == '/') name = at + 1;
    }
    return name;
}

// Reads `count` digits from the front of `text` (at least `count` when
// `orMore`), removing them; nothing when they are not there.
std::optional<int64_t> TakeDigits(std::string_view& text, size_t count, bool orMore) {
    size_t length = 0;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9') ++length;
    if (length < count || (!orMore && length != count)) return std::nullopt;
    int64_t value = 0;
    for (size_t i = 0; i < length; ++i) value = value * 10 + (text[i] - '0');
    text.remove_prefix(length);
    return value;
}

// The date (YYYYMMDD) of a file named as the log's files are named:
// "<log>(YYYYMMDD).txt" or "<log>(YYYYMMDD)-NNNN.txt"; nothing for any other name.
std::optional<int64_t> LogFileDate(std::string_view fileName, std::string_view logName) {
    if (fileName.size() <= logName.size() ||
        !platform::EqualsIgnoringAsciiCase(fileName.substr(0, logName.size()), logName)) {
        return std::nullopt;
    }
    std::string_view rest = fileName.substr(logName.size());
    if (rest.empty() || rest.front() != '(') return std::nullopt;
    rest.remove_prefix(1);
    const std::optional<int64_t> date = TakeDigits(rest, 8, false);
    if (!date || rest.empty() || rest.front() != ')') return std::nullopt;
    rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '-') {
        rest.remove_prefix(1);
        if (!TakeDigits(rest, 4, true)) return std::nullopt;
    }
    if (!platform::EqualsIgnoringAsciiCase(rest, ".txt")) return std::nullopt;
    return date;
}

}  // namespace

NFileLog::NFileLog(const char* folderName, const char* logName, bool enabled) : m_enabled(enabled) {
    m_ok = Open(folderName, logName);
}

NFileLog::~NFileLog() = default;

bool NFileLog::Open(const char* folderName, const char* logName) {
    // Relative game paths start at the client folder, which is the current folder.
    m_folderPath = Truncated(folderName, kMaxNameLength);
    m_logName = Truncated(logName, kMaxNameLength);

    platform::FileSystem* const files = platform::GetServices().files;
    const std::optional<LocalNow> now = ReadLocalNow();
    if (files == nullptr || !now) return false;
    files->CreateDirectories(m_folderPath);
    m_date = Date{static_cast<int32_t>(now->fields.year), static_cast<int32_t>(now->fields.month),
                  static_cast<int32_t>(now->fields.day)};

    DeleteOldLogs(m_folderPath.c_str(), m_logName.c_str(), kKeepDays);

    int32_t firstMissing = 0;
    while (files->Exists(DayFileName(m_date, firstMissing))) ++firstMissing;
    return ChooseContinuation(*files, firstMissing);
}

bool NFileLog::ChooseContinuation(platform::FileSystem& files, int32_t firstMissing) {
    if (firstMissing >= 1) {
        const int32_t last = firstMissing - 1;
        std::unique_ptr<platform::HostFile> file =
            files.Open(DayFileName(m_date, last), platform::FileMode::Read);
        if (file != nullptr && file->Size() < kMaxFileBytes) {
            m_continuationIndex = last;
            m_bytesWritten = static_cast<uint32_t>(file->Size());
            return last < kMaxFilesPerDay;
        }
    }
    m_continuationIndex = firstMissing;
    m_bytesWritten = 0;
    return firstMissing < kMaxFilesPerDay;
}

std::string NFileLog::DayFileName(const Date& date, int32_t index) const {
    const std::string base = FormatText("%s\\%s(%04d%02d%02d)", m_folderPath.c_str(), m_logName.c_str(),
                                        date.year, date.month, date.day);
    if (index == 0) return FormatText("%s.txt", base.c_str());
    return FormatText("%s-%04d.txt", base.c_str(), index);
}

void NFileLog::Write(NFileLog* log, const char* sourceFile, int line, const char* format, ...) {
    if (log == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    WriteV(log, sourceFile, line, format, arguments);
    va_end(arguments);
}

void NFileLog::WriteIfEnabled(NFileLog* log, const char* sourceFile, int line, const char* format, ...) {
    if (log == nullptr || !log->m_enabled) return;
    va_list arguments;
    va_start(arguments, format);
    WriteV(log, sourceFile, line, format, arguments);
    va_end(arguments);
}

bool NFileLog::IsEnabled(const NFileLog* log) { return log != nullptr && log->m_enabled; }

void NFileLog::SetEnabled(NFileLog* log, bool enabled) {
    if (log != nullptr) log->m_enabled = enabled;
}

void NFileLog::WriteV(NFileLog* log, const char* sourceFile, int line, const char* format,
                      va_list arguments) {
    char message[kMessageBufferSize] = {};
    if (format != nullptr) std::vsnprintf(message, sizeof(message), format, arguments);
    log->WriteLine(SourceName(sourceFile), line, message);
}

void NFileLog::WriteLine(const char* sourceName, int line, const char* message) {
    NSyncObject lock(&m_criticalSection);

    platform::FileSystem* const files = platform::GetServices().files;
    const std::optional<LocalNow> now = ReadLocalNow();
    if (files == nullptr || !now) return;
    const platform::LocalDateTime& local = now->fields;
    const Date today{static_cast<int32_t>(local.year), static_cast<int32_t>(local.month),
                     static_cast<int32_t>(local.day)};
    if (today != m_date) {
        m_date = today;
        m_continuationIndex = 0;
        m_bytesWritten = 0;
    }

    std::unique_ptr<platform::HostFile> file =
        files->Open(DayFileName(m_date, m_continuationIndex), platform::FileMode::Append);
    if (file == nullptr) {
        // The folder may have gone; make it again so that a later line can be written.
        files->CreateDirectories(m_folderPath);
        return;
    }

    const std::string position = FormatText("%s(%d)", sourceName, line);
    const std::string text =
        FormatText("%-30s [%02d-%02d-%02d %02d:%02d:%02d.%03d] %s\n", position.c_str(),
                   static_cast<int>(local.year), static_cast<int>(local.month), static_cast<int>(local.day),
                   static_cast<int>(local.hour), static_cast<int>(local.minute),
                   static_cast<int>(local.second), static_cast<int>(now->millisecond), message);
    m_bytesWritten += static_cast<uint32_t>(file->Write(text.data(), text.size()));
    if (m_bytesWritten > kMaxFileBytes) {
        ++m_continuationIndex;
        m_bytesWritten = 0;
    }
}

void NFileLog::DeleteOldLogs(const char* folderPath, const char* logName, int32_t days) {
    if (days < 0 || days > kMaxDeleteDays) return;
    platform::FileSystem* const files = platform::GetServices().files;
    const std::optional<LocalNow> cutOff = ReadLocalNow(static_cast<int64_t>(days) * kSecondsPerDay);
    if (files == nullptr || !cutOff || folderPath == nullptr || logName == nullptr) return;
    const int64_t cutOffDate = cutOff->fields.year * 10000 + cutOff->fields.month * 100 + cutOff->fields.day;

    for (const platform::DirectoryEntry& entry : files->List(FormatText("%s\\%s*.*", folderPath, logName))) {
        if (entry.isDirectory) continue;
        const std::optional<int64_t> date = LogFileDate(entry.name, logName);
        if (date && *date < cutOffDate)
            files->RemoveFile(FormatText("%s\\%s", folderPath, entry.name.c_str()));
    }
}
