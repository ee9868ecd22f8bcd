/*
 * Writes a report when the program crashes and then ends the process with the crash's signal.
 * InstallCrashHandler copies the setup, the program's details and the module list into static
 * storage, because the handler must not allocate when it runs later. A signal enters through
 * OnSignal and an uncaught C++ failure through OnTerminate; both go to ReportCrash, which builds
 * the text in g_report, writes it out, runs the viewer and calls the last hook. EndWithSignal then
 * ends the process, so neither entry point returns to the code that failed.
 */
#include "platform/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

extern char** environ;

namespace platform {

// ---------------------------------------------------------------------------
// CrashReportText

void CrashReportText::Append(const char* text) {
    if (text != nullptr) Append(text, std::strlen(text));
}

// Keeps the part of the text that still fits and drops the rest. m_size never exceeds kCapacity,
// so the subtraction cannot wrap, and m_cut stays set until Clear.
void CrashReportText::Append(const char* text, size_t length) {
    const size_t room = kCapacity - m_size;
    if (length > room) {
        length = room;
        m_cut = true;
    }
    std::memcpy(m_text + m_size, text, length);
    m_size += length;
}

void CrashReportText::AppendDecimal(int64_t value) {
    if (value < 0) {
        Append("-", 1);
        // Negate in unsigned arithmetic so that the smallest value works too.
        AppendDigits(0 - static_cast<uint64_t>(value), 1, 10, false);
        return;
    }
    AppendDigits(static_cast<uint64_t>(value), 1, 10, false);
}

void CrashReportText::AppendHex(uint64_t value, int minDigits) { AppendDigits(value, minDigits, 16, false); }

void CrashReportText::AppendHexUpper(uint64_t value, int minDigits) {
    AppendDigits(value, minDigits, 16, true);
}

// Digits come out lowest first, are padded with zeros and then reversed: 0x2a with minDigits 4
// fills the buffer as "a200" and appends "002a". The do-while makes zero print as "0" even when
// minDigits is 0. A 64-bit value needs at most 20 decimal digits, so 32 places are enough.
void CrashReportText::AppendDigits(uint64_t value, int minDigits, int base, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char buffer[32];
    int count = 0;
    do {
        buffer[count++] = digits[value % static_cast<uint64_t>(base)];
        value /= static_cast<uint64_t>(base);
    } while (value != 0 && count < 32);
    while (count < minDigits && count < 32) buffer[count++] = '0';
    char text[32];
    for (int index = 0; index < count; ++index) text[index] = buffer[count - 1 - index];
    Append(text, static_cast<size_t>(count));
}

void CrashReportText::Clear() {
    m_size = 0;
    m_cut = false;
}

namespace {

// ---------------------------------------------------------------------------
// What the handler needs, prepared at installation so that the handler only
// reads it.

constexpr int kMaxFrames = 512;
// Modules beyond this number are not recorded; a frame inside one is reported by its address
// alone.
constexpr size_t kMaxModules = 256;
constexpr size_t kNameSize = 256;
// Room kept free while the call stack is written, for the registers and the
// game's lines after it.
constexpr size_t kRoomAfterStack = 2048;
constexpr int kHandledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// The address range is half-open: `end` is the first address after the module.
struct Module {
    uintptr_t start = 0;
    uintptr_t end = 0;
    char name[kNameSize] = {};
};

Module g_modules[kMaxModules];
size_t g_moduleCount = 0;

char g_programPath[kNameSize] = {};
uint32_t g_timeStamp = 0;
char g_timeStampText[64] = {};
char g_reportPath[4096] = {};

// The limit counts the report path too, so a viewer command can have at most 31 strings of its
// own.
constexpr size_t kMaxViewerArguments = 32;
// Holds the viewer's arguments one after another, each with its terminator; g_viewerArgv points
// into it, so both must be rebuilt together.
char g_viewerStrings[8192] = {};
char* g_viewerArgv[kMaxViewerArguments + 2] = {};

void (*g_appendGameFields)(CrashReportText&) = nullptr;
void (*g_afterReport)() = nullptr;

bool g_installed = false;
// A stack overflow leaves no room on the thread's normal stack, so the handler needs one of its
// own.
alignas(16) char g_alternateStack[256 * 1024];
// Static because the 64 KiB text would take a large part of the signal stack.
CrashReportText g_report;

// Set by the first crash and never cleared: one process writes one report.
std::atomic<bool> g_reporting{false};
std::atomic<long> g_reportingThread{0};

// Cuts the source to size - 1 characters and always terminates it: "abcdef" into 4 bytes gives
// "abc". `size` must be at least 1.
void CopyBounded(char* target, size_t size, const char* source) {
    size_t length = 0;
    while (length + 1 < size && source[length] != '\0') ++length;
    std::memcpy(target, source, length);
    target[length] = '\0';
}

// The name of the module that holds `address`, with the address's offset in it.
const Module* FindModule(uintptr_t address) {
    for (size_t index = 0; index < g_moduleCount; ++index) {
        if (address >= g_modules[index].start && address < g_modules[index].end) return &g_modules[index];
    }
    return nullptr;
}

// Callback of dl_iterate_phdr, where a nonzero return stops the walk. A module's range runs from
// its lowest to its highest loadable segment. With a load address of 0x1000, a segment at 0x200 of
// size 0x300 covers 0x1200 up to 0x1500.
int AddModule(struct dl_phdr_info* info, size_t, void*) {
    if (g_moduleCount >= kMaxModules) return 1;
    uintptr_t low = UINTPTR_MAX;
    uintptr_t high = 0;
    for (int index = 0; index < info->dlpi_phnum; ++index) {
        const ElfW(Phdr)& header = info->dlpi_phdr[index];
        if (header.p_type != PT_LOAD) continue;
        const uintptr_t start = info->dlpi_addr + header.p_vaddr;
        if (start < low) low = start;
        if (start + header.p_memsz > high) high = start + header.p_memsz;
    }
    // No loadable segment was found, so there is no range to record; the walk goes on.
    if (high == 0) return 0;
    Module& module = g_modules[g_moduleCount++];
    module.start = low;
    module.end = high;
    // The loader gives the main program an empty name, so its path comes from g_programPath.
    const bool isProgram = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
    CopyBounded(module.name, kNameSize, isProgram ? g_programPath : info->dlpi_name);
    return 0;
}

void CollectProgramInfo() {
    // readlink adds no terminator, hence the byte held back and the explicit one below. A failure
    // returns -1 and leaves the path empty.
    const ssize_t length = readlink("/proc/self/exe", g_programPath, kNameSize - 1);
    g_programPath[length > 0 ? length : 0] = '\0';
    struct stat status {};
    g_timeStamp = 0;
    g_timeStampText[0] = '\0';
    if (stat(g_programPath, &status) == 0) {
        // The report's time stamp is the modification time of the program file, which identifies
        // the build, and not the time of the crash.
        const time_t modified = status.st_mtime;
        g_timeStamp = static_cast<uint32_t>(modified);
        if (ctime_r(&modified, g_timeStampText) == nullptr) g_timeStampText[0] = '\0';
    }
    g_moduleCount = 0;
    // Must come after g_programPath is filled, because AddModule copies it.
    dl_iterate_phdr(AddModule, nullptr);
}

// False when the command does not fit the fixed tables.
bool PrepareViewer(const CrashHandlerSetup& setup) {
    g_viewerArgv[0] = nullptr;
    if (setup.viewerCommand.empty()) return true;
    size_t used = 0;
    size_t count = 0;
    auto add = [&](const std::string& text) {
        // The extra 1 is the terminator, which has to fit as well.
        if (count >= kMaxViewerArguments || used + text.size() + 1 > sizeof(g_viewerStrings)) return false;
        std::memcpy(g_viewerStrings + used, text.c_str(), text.size() + 1);
        g_viewerArgv[count++] = g_viewerStrings + used;
        used += text.size() + 1;
        return true;
    };
    bool fits = true;
    for (const std::string& argument : setup.viewerCommand) fits = fits && add(argument);
    fits = fits && add(setup.reportPath);
    // When something did not fit, the first entry becomes null, so RunViewer starts nothing rather
    // than a shortened command.
    g_viewerArgv[fits ? count : 0] = nullptr;
    return fits;
}

const char* SignalName(int signalNumber) {
    switch (signalNumber) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGILL:
            return "SIGILL";
        case SIGFPE:
            return "SIGFPE";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

// ---------------------------------------------------------------------------
// Building and writing the report (async-signal-safe from here on).

void AppendHeader(CrashReportText& report, int signalNumber, const siginfo_t* info, bool fromTerminate) {
    report.Append("Module Name: ");
    report.Append(g_programPath);
    report.Append("\r\nTime Stamp: 0x");
    report.AppendHex(g_timeStamp, 8);
    report.Append(" - ");
    report.Append(g_timeStampText);
    report.Append("\r\n\r\nException Type: 0x");
    report.AppendHex(static_cast<uint32_t>(signalNumber), 8);
    report.Append("\r\nSignal: ");
    report.Append(SignalName(signalNumber));
    if (fromTerminate) report.Append(" (std::terminate)");
    if (info != nullptr) {
        report.Append(", code ");
        report.AppendDecimal(info->si_code);
        // For an abort, siginfo_t holds the sender's details in the place of si_addr, so an
        // address would be meaningless.
        if (signalNumber != SIGABRT) {
            report.Append(", address 0x");
            report.AppendHex(reinterpret_cast<uintptr_t>(info->si_addr), 16);
        }
    }
    report.Append("\r\n\r\n");
}

// Writes the offset from the module's start, which stays the same wherever the module is loaded:
// 0x401234 in a module starting at 0x400000 gives "+0x1234".
void AppendFrame(CrashReportText& report, uintptr_t address) {
    report.Append("0x");
    report.AppendHex(address, 16);
    report.Append("\t");
    const Module* module = FindModule(address);
    if (module != nullptr) {
        report.Append(module->name);
        report.Append("+0x");
        report.AppendHex(address - module->start, 1);
    }
    report.Append("\r\n");
}

// The call stack from the faulting instruction (or from here without one),
// at most kMaxFrames frames.
void AppendCallStack(CrashReportText& report, uintptr_t faultAddress) {
    // Static to spare the signal stack; ReportCrash lets only one thread get here. The 16 extra
    // entries make up for the handler's own frames, which are skipped below.
    static void* frames[kMaxFrames + 16];
    const int count = backtrace(frames, kMaxFrames + 16);
    int first = 0;
    if (faultAddress != 0) {
        // Skip the handler's own frames: start where the unwinder passed
        // through the faulting instruction.
        for (int index = 0; index < count; ++index) {
            if (reinterpret_cast<uintptr_t>(frames[index]) == faultAddress) {
                first = index;
                break;
            }
        }
        // `first` is 0 both when the match is frame 0 and when there is none, so frame 0 is
        // compared again. Without a match the faulting address is written first and the whole
        // stack follows.
        if (first == 0 && reinterpret_cast<uintptr_t>(frames[0]) != faultAddress) {
            AppendFrame(report, faultAddress);
        }
    }
    int written = 0;
    for (int index = first; index < count && written < kMaxFrames; ++index) {
        if (frames[index] == nullptr) break;
        if (report.Room() < kRoomAfterStack) {
            report.Append("[call stack cut]\r\n");
            break;
        }
        AppendFrame(report, reinterpret_cast<uintptr_t>(frames[index]));
        ++written;
    }
}

// Only the instruction, stack and frame pointers: the other registers can
// hold a password or a login token.
void AppendRegisters(CrashReportText& report, const void* context) {
#if defined(__x86_64__)
    if (context == nullptr) return;
    const auto* userContext = static_cast<const ucontext_t*>(context);
    const greg_t* registers = userContext->uc_mcontext.gregs;
    report.Append("\r\nrip: 0x");
    report.AppendHex(static_cast<uint64_t>(registers[REG_RIP]), 16);
    report.Append("\trsp: 0x");
    report.AppendHex(static_cast<uint64_t>(registers[REG_RSP]), 16);
    report.Append("\r\nrbp: 0x");
    report.AppendHex(static_cast<uint64_t>(registers[REG_RBP]), 16);
    report.Append("\r\n");
#else
    (void)report;
    (void)context;
#endif
}

// Returns 0 when the address is not known, which makes AppendCallStack start at the handler's own
// frames.
uintptr_t FaultingInstruction(const void* context) {
#if defined(__x86_64__)
    if (context == nullptr) return 0;
    return static_cast<uintptr_t>(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
    return 0;
#endif
}

// write may take only part of the data or be interrupted by a signal, so it is repeated for the
// remainder. Any other error ends the loop silently.
void WriteAll(int descriptor, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void WriteReportFile(const CrashReportText& report) {
    if (g_reportPath[0] == '\0') return;
    // A link planted at the report's name is refused, never written through.
    const int descriptor = open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        const char failure[] = "The crash report file could not be written.\n";
        WriteAll(STDERR_FILENO, failure, sizeof(failure) - 1);
        return;
    }
    WriteAll(descriptor, report.Data(), report.Size());
    close(descriptor);
}

void RunViewer() {
    if (g_viewerArgv[0] == nullptr) return;
    const pid_t child = fork();
    if (child == 0) {
        execve(g_viewerArgv[0], g_viewerArgv, environ);
        // _exit skips the exit handlers and the stdio buffers that the child inherited from the
        // crashed process.
        _exit(127);
    }
    if (child < 0) return;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// Ends the process with `signalNumber` and its default action.
[[noreturn]] void EndWithSignal(int signalNumber) {
    // The default action must be back before raise, or the signal would enter OnSignal again.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
    // A signal is blocked while its own handler runs; without this, raise would only leave it
    // pending.
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signalNumber);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signalNumber);
    // Reached only if the signal did not end the process; SIGSEGV, 11 on Linux, would give status
    // 139.
    _exit(128 + signalNumber);
}

void ReportCrash(int signalNumber, const siginfo_t* info, const void* context, bool fromTerminate) {
    const long thread = syscall(SYS_gettid);
    if (g_reporting.exchange(true)) {
        // A crash while reporting: on this thread the report itself failed,
        // so end at once; another thread waits for the first report to end
        // the process.
        if (g_reportingThread.load() == thread) EndWithSignal(signalNumber);
        for (;;) pause();
    }
    g_reportingThread.store(thread);

    CrashReportText& report = g_report;
    report.Clear();
    AppendHeader(report, signalNumber, info, fromTerminate);
    AppendCallStack(report, FaultingInstruction(context));
    AppendRegisters(report, context);
    if (g_appendGameFields != nullptr) g_appendGameFields(report);
    if (report.WasCut()) report.Append("\r\n[report cut]\r\n");

    // Standard error and the file come before the viewer, which receives the file's path and may
    // keep the process waiting for long.
    WriteAll(STDERR_FILENO, report.Data(), report.Size());
    WriteReportFile(report);
    RunViewer();
    if (g_afterReport != nullptr) g_afterReport();
}

void OnSignal(int signalNumber, siginfo_t* info, void* context) {
    ReportCrash(signalNumber, info, context, false);
    EndWithSignal(signalNumber);
}

// There is no signal context here, so the report has no code, address or registers.
void OnTerminate() {
    ReportCrash(SIGABRT, nullptr, nullptr, true);
    EndWithSignal(SIGABRT);
}

bool InstallSignalHandlers() {
    stack_t stack {};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof(g_alternateStack);
    stack.ss_flags = 0;
    if (sigaltstack(&stack, nullptr) != 0) return false;

    // The alternate stack is already registered, as SA_ONSTACK needs it. The empty mask lets a
    // different fault during reporting reach ReportCrash, which then ends the process.
    struct sigaction action {};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kHandledSignals) {
        if (sigaction(signalNumber, &action, nullptr) != 0) return false;
    }
    std::set_terminate(OnTerminate);
    return true;
}

}  // namespace

bool InstallCrashHandler(const CrashHandlerSetup& setup) {
    // The path needs a terminator, so the longest accepted one has 4095 bytes. A longer path is
    // refused rather than cut, as it would name another file.
    if (setup.reportPath.size() >= sizeof(g_reportPath)) return false;
    CopyBounded(g_reportPath, sizeof(g_reportPath), setup.reportPath.c_str());
    g_appendGameFields = setup.appendGameFields;
    g_afterReport = setup.afterReport;
    if (!PrepareViewer(setup)) return false;
    // A repeated call has replaced the setup by now; the program details and module list of the
    // first installation stay.
    if (g_installed) return true;

    CollectProgramInfo();
    // The first backtrace() loads the unwinder; done here so that the
    // handler never has to load (and allocate) it.
    void* warmUp[4];
    backtrace(warmUp, 4);
    if (!InstallSignalHandlers()) return false;
    g_installed = true;
    return true;
}

bool IsCrashHandlerInstalled() { return g_installed; }

}  // namespace platform
