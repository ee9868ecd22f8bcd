#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The text of a crash report, built inside a signal handler: a fixed buffer,
// no allocation, every append bounded. Appends past the end are dropped and
// remembered, so that the report can say it was cut.
class CrashReportText {
public:
    static constexpr size_t kCapacity = 64 * 1024;

    void Append(const char* text);
    void Append(const char* text, size_t length);
    void AppendDecimal(int64_t value);
    // Lower-case hexadecimal, zero-padded to at least `minDigits` digits.
    void AppendHex(uint64_t value, int minDigits);
    // Upper-case hexadecimal, zero-padded to at least `minDigits` digits.
    void AppendHexUpper(uint64_t value, int minDigits);

    void Clear();
    const char* Data() const { return m_text; }
    size_t Size() const { return m_size; }
    size_t Room() const { return kCapacity - m_size; }
    bool WasCut() const { return m_cut; }

private:
    void AppendDigits(uint64_t value, int minDigits, int base, bool upper);

    char m_text[kCapacity] = {};
    size_t m_size = 0;
    bool m_cut = false;
};

// What the crash handler does when the program crashes.
struct CrashHandlerSetup {
    // The file the report is written to (created with mode 0600, replaced).
    std::string reportPath;
    // Appends the game's own report lines. Runs inside the signal handler:
    // it may only read plain memory and append to the report.
    void (*appendGameFields)(CrashReportText& report) = nullptr;
    // A program started after the report is written (program path first,
    // then its arguments; the report path is added as the last argument).
    // It shows the report to the player; the crashed process waits for it to
    // end. Empty: nothing is started.
    std::vector<std::string> viewerCommand;
    // Called last, before the process ends; must be async-signal-safe.
    void (*afterReport)() = nullptr;
};

// Installs the crash handler: handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE
// and SIGABRT on an alternate stack, and a std::terminate handler. A later
// call replaces the setup and keeps the handlers. False when the handlers
// cannot be installed.
//
// On a crash the handler writes the report (program, time stamp, signal,
// call stack with module names, the instruction, stack and frame pointers,
// then the game's lines) to the report file and to standard error, starts
// the viewer, calls `afterReport`, and ends the process with the same signal.
// The report holds no raw stack bytes and no general-purpose registers: they
// can carry a password or a login token.
bool InstallCrashHandler(const CrashHandlerSetup& setup);
bool IsCrashHandlerInstalled();

}  // namespace platform
