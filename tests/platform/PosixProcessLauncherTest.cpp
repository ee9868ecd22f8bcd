/*
 * Starts real programs through the launcher and checks both its true or false answer and what the
 * started program received. The argument tests write a small shell script into a temporary folder,
 * start it with known arguments, then poll for the file the script leaves beside itself, because
 * the result comes from another process. The address test needs no file: it compares the address
 * check with the answer of OpenUrl for the same text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/PosixProcessLauncher.h"
#include "support/TempFolder.h"

namespace {

using platform::PosixProcessLauncher;

// Waits up to five seconds for a started program to leave its file.
std::string WaitForFile(const std::string& path) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        const std::string text = content.str();
        // The final newline marks a complete line; a file that is absent or still empty gives
        // empty text and is polled again.
        if (!text.empty() && text.back() == '\n') return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

// A stand-in opener that writes its arguments, each followed by '|', as one line.
std::string WriteArgumentRecorder(const testkit::TempFolder& folder) {
    const std::string script = folder.File("record-args");
    std::ofstream out(script);
    // The script writes under a temporary name and renames last, so a poll of the .out name finds
    // either nothing or the whole line.
    out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > \"$0.out.tmp\"\n"
           "echo >> \"$0.out.tmp\"\nmv \"$0.out.tmp\" \"$0.out\"\n";
    // Closing flushes the script before it is started; a system can also refuse to run a file that
    // is still open for writing.
    out.close();
    chmod(script.c_str(), 0700);
    return script;
}

TEST(PosixProcessLauncherTest, StartsAProgramFromItsArgumentVector) {
    PosixProcessLauncher launcher;
    EXPECT_TRUE(launcher.StartProgram({"true"}));
    EXPECT_TRUE(launcher.StartProgram({"/bin/true", "ignored argument"}));
}

TEST(PosixProcessLauncherTest, ReportsProgramsThatCannotStart) {
    testkit::TempFolder folder;
    PosixProcessLauncher launcher;
    EXPECT_FALSE(launcher.StartProgram({}));
    EXPECT_FALSE(launcher.StartProgram({""}));
    EXPECT_FALSE(launcher.StartProgram({folder.File("no-such-program")}));
    // The explicit length 9 keeps the null byte inside the string (3 + 1 + 5). As a C argument it
    // would end after "cut", so the start must fail rather than pass a shortened text.
    EXPECT_FALSE(launcher.StartProgram({"true", std::string("cut\0short", 9)}));
}

TEST(PosixProcessLauncherTest, PassesArgumentsUnchangedWithoutAShell) {
    testkit::TempFolder folder;
    const std::string recorder = WriteArgumentRecorder(folder);
    PosixProcessLauncher launcher;
    ASSERT_TRUE(launcher.StartProgram({recorder, "a b", "$(touch x);", "*"}));
    // A shell would split "a b", run the substitution and expand the star.
    EXPECT_EQ(WaitForFile(recorder + ".out"), "a b|$(touch x);|*|\n");
}

TEST(PosixProcessLauncherTest, HandsAnAddressToTheOpenerAsOneArgument) {
    testkit::TempFolder folder;
    const std::string recorder = WriteArgumentRecorder(folder);
    PosixProcessLauncher launcher(recorder);
    ASSERT_TRUE(launcher.OpenUrl("https://example.org/page?a=1&b=$HOME"));
    // The single bar at the end shows that the ampersand and $HOME stayed within one argument.
    EXPECT_EQ(WaitForFile(recorder + ".out"), "https://example.org/page?a=1&b=$HOME|\n");
}

TEST(PosixProcessLauncherTest, OpensOnlyPlainWebAddresses) {
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.org/", true},
        {"HTTPS://example.org/x", true},
        {"", false},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"example.org", false},
        {"-http://example.org", false},
        {"http://example.org/a b", false},
        {"http://example.org/\tx", false},
        {"http://example.org/\nx", false},
        {"http://example.org/\x7f", false},
    };
    // An opener that would succeed, so a refusal can only come from the check.
    PosixProcessLauncher launcher("true");
    for (const Case& c : cases) {
        EXPECT_EQ(PosixProcessLauncher::IsOpenableAddress(c.address), c.openable) << c.address;
        EXPECT_EQ(launcher.OpenUrl(c.address), c.openable) << c.address;
    }
}

}  // namespace
