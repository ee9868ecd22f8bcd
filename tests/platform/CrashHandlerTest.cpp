/*
 * Lets death-test children crash and checks the report that each one leaves on disk. A crash
 * function installs the handler with a report path, then dies from a bad memory access or
 * std::terminate; the parent checks which signal ended the child and reads the file back. Both
 * processes must arrive at the same path, so SetUp publishes a folder through an environment
 * variable that the child inherits. The last test runs in the parent itself and checks a setup
 * that must be refused.
 */
#include "platform/CrashHandler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "support/DiskFiles.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kSecret = "hunter2-login-token";

// A password-bearing local on the crashing stack: the report must not show it.
volatile char g_sink = 0;

// Finding this text in the report proves that the callback ran while the report was being written.
void AppendMarker(platform::CrashReportText& report) { report.Append("\r\nGame field marker\r\n"); }

// Exit codes 3 and 4 stand for a failed installation and a fault that did not end the process.
// EXPECT_EXIT demands death by a signal, so either code fails the test.
[[noreturn]] void CrashWithSegv(const std::string& reportPath) {
    platform::CrashHandlerSetup setup;
    setup.reportPath = reportPath;
    setup.appendGameFields = AppendMarker;
    if (!platform::InstallCrashHandler(setup)) std::_Exit(3);
    char password[32];
    std::strcpy(password, kSecret);
    g_sink = password[0];
    // A page without access: a real fault that no sanitizer checks first.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = password[1];
    std::_Exit(4);
}

[[noreturn]] void CrashWithTerminate(const std::string& reportPath) {
    platform::CrashHandlerSetup setup;
    setup.reportPath = reportPath;
    if (!platform::InstallCrashHandler(setup)) std::_Exit(3);
    std::terminate();
}

// The death-test child is a fresh run of this program that makes its own
// temp folder; it finds the parent's folder through the environment.
constexpr const char* kFolderVariable = "MORVANIA_CRASH_TEST_FOLDER";

// Called in both processes: the child runs the test body again up to its EXPECT_EXIT, and the
// inherited variable gives it the parent's path. Without the variable the path is relative to the
// working directory.
std::string ReportPath(const char* name) {
    const char* folder = std::getenv(kFolderVariable);
    return std::string(folder != nullptr ? folder : ".") + "/" + name;
}

int g_depth = 0;
[[noreturn]] void RecurseThenFault(int depth) {
    g_depth = depth;
    if (depth > 0) RecurseThenFault(depth - 1);
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = g_depth;
    std::_Exit(4);
}

// Depths 700 down to 0 make 701 nested calls, well past the 512 frames the report may list.
[[noreturn]] void CrashDeep(const std::string& reportPath) {
    platform::CrashHandlerSetup setup;
    setup.reportPath = reportPath;
    if (!platform::InstallCrashHandler(setup)) std::_Exit(3);
    RecurseThenFault(700);
}

// A frame line has 0x in its first column and a tab further on; a register line such as "rip:
// 0x..." starts differently and is not counted. A last line without a line end is still examined,
// after which start lies past the end and the loop stops.
size_t CountFrameLines(const std::string& report) {
    size_t count = 0;
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find("\r\n", start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        if (line.rfind("0x", 0) == 0 && line.find('\t') != std::string::npos) ++count;
        start = end + 2;
    }
    return count;
}

class CrashHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The child is a fresh run of this program: the sanitizer must leave
        // the crash signals to the handler under test.
        const char* previous = std::getenv("ASAN_OPTIONS");
        // Copied into a string before setenv runs, because setenv may invalidate the pointer that
        // getenv returned.
        m_savedAsanOptions = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        std::string options = previous != nullptr ? std::string(previous) + ":" : std::string();
        // Added behind the existing options, so "a=1" becomes "a=1:handle_segv=0:..." and
        // unrelated choices of the caller stay in force.
        options += "handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:handle_abort=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // In the child the variable is already set; overwriting it would send the report to the
        // child's own folder, where the parent does not look.
        if (std::getenv(kFolderVariable) == nullptr) setenv(kFolderVariable, m_folder.Path().c_str(), 1);
    }
    // The folder variable has to go, or the next SetUp would find it set and keep this test's
    // folder.
    void TearDown() override {
        unsetenv(kFolderVariable);
        if (m_savedAsanOptions) {
            setenv("ASAN_OPTIONS", m_savedAsanOptions->c_str(), 1);
        } else {
            unsetenv("ASAN_OPTIONS");
        }
    }

    testkit::TempFolder m_folder;
    std::optional<std::string> m_savedAsanOptions;
};

TEST_F(CrashHandlerTest, SegmentationFaultWritesReportAndEndsWithTheSignal) {
    const std::string path = ReportPath("crash.txt");
    // The pattern is matched against the child's stderr, so the handler has to print there as well
    // as write the file. 0x0b is 11, the number of SIGSEGV.
    EXPECT_EXIT(CrashWithSegv(path), ::testing::KilledBySignal(SIGSEGV), "Exception Type: 0x0000000b");

    const std::string report = testkit::ReadDiskFile(path);
    EXPECT_EQ(report.rfind("Module Name: /", 0), 0u) << report;
    EXPECT_NE(report.find("\r\nTime Stamp: 0x"), std::string::npos);
    EXPECT_NE(report.find("Exception Type: 0x0000000b\r\nSignal: SIGSEGV, code "), std::string::npos);
    EXPECT_NE(report.find("\r\nrip: 0x"), std::string::npos);
    EXPECT_NE(report.find("\trsp: 0x"), std::string::npos);
    EXPECT_NE(report.find("\r\nrbp: 0x"), std::string::npos);
    EXPECT_NE(report.find("test_platform+0x"), std::string::npos) << report;
    EXPECT_GT(CountFrameLines(report), 1u);
    EXPECT_NE(report.find("\r\nGame field marker\r\n"), std::string::npos);
    // No registers that can carry data, no raw stack bytes, no secrets.
    EXPECT_EQ(report.find("rax"), std::string::npos);
    EXPECT_EQ(report.find("rdi"), std::string::npos);
    EXPECT_EQ(report.find("stack "), std::string::npos);
    EXPECT_EQ(report.find(kSecret), std::string::npos);
    EXPECT_EQ(report.find("68 75 6E 74"), std::string::npos);  // "hunt" as dumped bytes
}

TEST_F(CrashHandlerTest, TerminateWritesReportAndAborts) {
    const std::string path = ReportPath("terminate.txt");
    EXPECT_EXIT(CrashWithTerminate(path), ::testing::KilledBySignal(SIGABRT), "std::terminate");

    const std::string report = testkit::ReadDiskFile(path);
    EXPECT_NE(report.find("Exception Type: 0x00000006\r\nSignal: SIGABRT (std::terminate)\r\n"),
              std::string::npos)
        << report;
    EXPECT_GT(CountFrameLines(report), 1u);
}

TEST_F(CrashHandlerTest, DeepCallStackListsAtMost512Frames) {
    const std::string path = ReportPath("deep.txt");
    EXPECT_EXIT(CrashDeep(path), ::testing::KilledBySignal(SIGSEGV), "");

    const std::string report = testkit::ReadDiskFile(path);
    // The count must be exactly 512, and stopping at that cap must not add the cut marker.
    EXPECT_EQ(CountFrameLines(report), 512u);
    EXPECT_EQ(report.find("[call stack cut]"), std::string::npos);
}

TEST(CrashHandlerSetupTest, ViewerCommandThatDoesNotFitIsRefused) {
    platform::CrashHandlerSetup setup;
    setup.reportPath = "unused.txt";
    setup.viewerCommand.assign(40, "argument");
    EXPECT_FALSE(platform::InstallCrashHandler(setup));
    // The other tests install the handler in children only, so this process has none unless the
    // refused call left one behind.
    EXPECT_FALSE(platform::IsCrashHandlerInstalled());
}

}  // namespace
