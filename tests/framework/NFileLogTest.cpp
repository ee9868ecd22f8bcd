/*
 * Checks the log class against a real temporary folder while time comes from a clock that moves
 * when a test advances it, so file names and line stamps are predictable. The fixture installs its
 * clock and file system as the process services, which the log picks up when it opens, writes and
 * deletes. A test usually prepares files, constructs a log, writes through the static functions
 * and compares the resulting text or file names. Files are prepared before the log is constructed,
 * because construction already picks the day's file and removes old ones.
 */
#include "framework/NFileLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalTime.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

// Seconds since 1970 of a local time.
int64_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    // A local time that cannot be converted gives an empty result, which becomes 0 here, so a
    // wrong date shows up as a failing comparison and not as an exception.
    const std::optional<int32_t> time = platform::MakeLocalTime32({year, month, day, hour, minute, second});
    return time.value_or(0);
}

// "name(line)" padded to 30 characters, as the log writes the source position.
std::string Position(const std::string& position) {
    // The size is compared first because the subtraction is unsigned: for a 41-character position,
    // 30 - 41 would wrap to a huge count. "a.cpp(1)" has 8 characters and gets 22 spaces; a
    // position of 30 or more stays as it is.
    return position + std::string(position.size() < 30 ? 30 - position.size() : 0, ' ');
}

class NFileLogTest : public ::testing::Test {
protected:
    // The clock starts at 14:15:04 on 10 December 2026, which is why the tests expect 20261210 in
    // file names. Services receive the addresses of the fixture's own clock and file system, so
    // both must outlive the services member.
    NFileLogTest()
        : files(folder.Path()),
          clock(10'000'000, 0, LocalTime(2026, 12, 10, 14, 15, 4)),
          services(platform::Services{.clock = &clock, .files = &files}) {}

    // Returns the whole file as text. A file that cannot be opened gives "<missing>", which keeps
    // it apart from an empty file in a failed comparison.
    std::string Read(const std::string& gamePath) {
        std::unique_ptr<platform::HostFile> file = files.Open(gamePath, platform::FileMode::Read);
        if (file == nullptr) return "<missing>";
        std::string text(file->Size(), '\0');
        // Cuts the buffer to the bytes really read, so a short read leaves no trailing zero
        // characters.
        text.resize(file->Read(text.data(), text.size()));
        return text;
    }
    // A file of `size` bytes (sparse: only the last byte is written).
    void MakeFile(const std::string& gamePath, uint64_t size) {
        // The path needs a backslash: without one, rfind gives npos, substr returns the full path,
        // and a folder would be made under the file's own name. A failed assertion here leaves the
        // helper but not the calling test.
        ASSERT_TRUE(files.CreateDirectories(gamePath.substr(0, gamePath.rfind('\\'))));
        std::unique_ptr<platform::HostFile> file = files.Open(gamePath, platform::FileMode::Create);
        ASSERT_NE(file, nullptr) << gamePath;
        // An empty file is finished once created; going on would seek to position -1.
        if (size == 0) return;
        ASSERT_TRUE(file->Seek(static_cast<int64_t>(size) - 1, platform::HostFile::Origin::Begin));
        ASSERT_EQ(file->Write("x", 1), 1u);
    }
    // Moves the clock by the difference to the target, in nanoseconds. Going from 14:15:04 to
    // 00:00:01 on the next day is 35,097 seconds when no clock change lies between.
    void AdvanceTo(int64_t unixTime) {
        clock.AdvanceNanoseconds((unixTime - clock.UnixTime()) * 1'000'000'000);
    }

    // The order of these members matters. They are built from top to bottom, and files needs the
    // folder's path while services needs clock and files; destruction runs the other way, so the
    // services go before the objects they point to.
    testkit::TempFolder folder;
    platform::PosixFileSystem files;
    testkit::ManualClock clock;
    testkit::ScopedServices services;
};

// Covers both path separators: the folders before the last backslash or slash are dropped. The
// third position is 41 characters long, more than the 30-character column, and is written uncut
// with a single space after it.
TEST_F(NFileLogTest, LineHoldsSourcePositionLocalTimeAndMessage) {
    clock.AdvanceMilliseconds(123);
    NFileLog log("Logs", "login", true);
    ASSERT_TRUE(log.IsOk());
    NFileLog::Write(&log, "C:\\client\\src\\login.cpp", 120, "login %s", "ok");
    NFileLog::Write(&log, "/home/dev/src/mode.cpp", 7, "%d items", 3);
    NFileLog::Write(&log, "a_source_file_with_a_long_name.cpp", 12345, "long");

    EXPECT_EQ(Read("Logs\\login(20261210).txt"),
              Position("login.cpp(120)") + " [2026-12-10 14:15:04.123] login ok\n" + Position("mode.cpp(7)") +
                  " [2026-12-10 14:15:04.123] 3 items\n" +
                  "a_source_file_with_a_long_name.cpp(12345) [2026-12-10 14:15:04.123] long\n");
}

// The limit applies to the formatted message alone: of 3000 characters 2047 remain, while the
// position, the time and the closing newline are still complete.
TEST_F(NFileLogTest, MessagesAreCutTo2047Characters) {
    NFileLog log("Logs", "login", true);
    const std::string longText(3000, 'x');
    NFileLog::Write(&log, "a.cpp", 1, "%s", longText.c_str());
    const std::string line = Read("Logs\\login(20261210).txt");
    EXPECT_EQ(line, Position("a.cpp(1)") + " [2026-12-10 14:15:04.000] " + std::string(2047, 'x') + "\n");
}

TEST_F(NFileLogTest, OpenResumesTheDaysLastFileWhileItHasRoom) {
    struct Case {
        std::vector<uint64_t> existingSizes;  // by index
        int32_t expectedIndex;
        uint32_t expectedBytes;
    };
    // Sizes are listed by continuation index. Four files with 1000 bytes in the last one resume at
    // index 3 with a count of 1000, although files 0 to 2 have room as well: the last file
    // decides. If that one is exactly at the limit, the log moves on to index 4 with a count of 0;
    // one byte below the limit still counts as room.
    const Case cases[] = {
        {{}, 0, 0},
        {{10, 10, 10, 1000}, 3, 1000},
        {{10, 10, 10, NFileLog::kMaxFileBytes}, 4, 0},
        {{NFileLog::kMaxFileBytes - 1}, 0, NFileLog::kMaxFileBytes - 1},
    };
    int caseNumber = 0;
    for (const Case& test : cases) {
        // Gives each case its own folder, so files left by an earlier case cannot influence which
        // index is chosen.
        const std::string logFolder = "Case" + std::to_string(++caseNumber);
        ASSERT_TRUE(files.CreateDirectories(logFolder));
        for (size_t index = 0; index < test.existingSizes.size(); ++index) {
            // Index 0 has no suffix and index 3 becomes "-0003". The fixed "-000" yields four
            // digits for indexes up to 9, which is enough for this table.
            const std::string suffix = index == 0 ? ".txt" : "-000" + std::to_string(index) + ".txt";
            MakeFile(logFolder + "\\login(20261210)" + suffix, test.existingSizes[index]);
        }
        NFileLog log(logFolder.c_str(), "login", true);
        EXPECT_TRUE(log.IsOk()) << logFolder;
        EXPECT_EQ(log.GetContinuationIndex(), test.expectedIndex) << logFolder;
        EXPECT_EQ(log.GetBytesWritten(), test.expectedBytes) << logFolder;
    }
}

TEST_F(NFileLogTest, LineCrossingTheSizeLimitStaysWholeAndTheNextGoesToTheNextFile) {
    // Leaves 10 bytes of room. The first line takes 63 bytes (30 for the position, 27 for the time
    // with its brackets and spaces, 6 for "first" and the newline), so it ends 53 bytes past the
    // limit.
    const uint64_t startSize = NFileLog::kMaxFileBytes - 10;
    MakeFile("Logs\\login(20261210).txt", startSize);
    NFileLog log("Logs", "login", true);
    ASSERT_EQ(log.GetBytesWritten(), startSize);

    NFileLog::Write(&log, "a.cpp", 1, "first");
    const std::string firstLine = Position("a.cpp(1)") + " [2026-12-10 14:15:04.000] first\n";
    EXPECT_EQ(files.FileSize("Logs\\login(20261210).txt"), startSize + firstLine.size());
    // The switch to the next index happens at the end of the write that crossed the limit, not at
    // the start of the following one, so the index is 1 and the count 0 before the second line.
    EXPECT_EQ(log.GetContinuationIndex(), 1);
    EXPECT_EQ(log.GetBytesWritten(), 0u);

    NFileLog::Write(&log, "a.cpp", 2, "second");
    const std::string secondLine = Position("a.cpp(2)") + " [2026-12-10 14:15:04.000] second\n";
    EXPECT_EQ(Read("Logs\\login(20261210)-0001.txt"), secondLine);
    EXPECT_EQ(log.GetBytesWritten(), secondLine.size());
}

TEST_F(NFileLogTest, FirstLineAfterMidnightGoesToTheNewDaysFirstFile) {
    // A full first file forces the log to continuation 1, so the test can show that the index goes
    // back to 0 with the new day instead of being carried over.
    MakeFile("Logs\\login(20261210).txt", NFileLog::kMaxFileBytes);
    NFileLog log("Logs", "login", true);
    NFileLog::Write(&log, "a.cpp", 1, "late");
    EXPECT_TRUE(files.Exists("Logs\\login(20261210)-0001.txt"));

    AdvanceTo(LocalTime(2026, 12, 11, 0, 0, 1));
    NFileLog::Write(&log, "a.cpp", 2, "early");
    EXPECT_EQ(Read("Logs\\login(20261211).txt"), Position("a.cpp(2)") + " [2026-12-11 00:00:01.000] early\n");
    EXPECT_FALSE(files.Exists("Logs\\login(20261211)-0001.txt"));
    EXPECT_EQ(log.GetContinuationIndex(), 0);
}

TEST_F(NFileLogTest, OpeningDeletesOnlyTheLogsOwnFilesOlderThan180Days) {
    // 180 days before 10 December 2026 is 13 June 2026.
    struct Case {
        const char* name;
        bool deleted;
    };
    // The first four names are due for deletion. 12 June is 181 days back and goes, 13 June is
    // exactly 180 days back and stays. The others are too recent or miss the name pattern: other
    // text before the bracket, seven date digits, a two-digit continuation or a different ending.
    const Case cases[] = {
        {"login(20260101).txt", true},
        {"login(20260101)-0001.txt", true},
        {"login(20260612).txt", true},
        {"LOGIN(20260101).txt", true},
        {"login(20260613).txt", false},
        {"login(20261210)-0002.txt", false},
        {"login 2.txt", false},
        {"login(2026010).txt", false},
        {"login(20260101).bak", false},
        {"login(20260101)-01.txt", false},
        {"loginx(20260101).txt", false},
        {"other(20260101).txt", false},
        {"login(20260101).txt.keep", false},
    };
    for (const Case& test : cases) MakeFile(std::string("Logs\\") + test.name, 1);
    // A folder whose name fits the pattern of an old log, to show that the name alone is not
    // enough for deletion.
    ASSERT_TRUE(files.CreateDirectories("Logs\\login(20260101)-0002.txt"));

    NFileLog log("Logs", "login", true);
    for (const Case& test : cases) {
        EXPECT_EQ(files.Exists(std::string("Logs\\") + test.name), !test.deleted) << test.name;
    }
    EXPECT_TRUE(files.IsDirectory("Logs\\login(20260101)-0002.txt")) << "folders are never deleted";
}

TEST_F(NFileLogTest, DeleteOldLogsCountsDaysBackFromToday) {
    struct Case {
        int32_t days;
        std::vector<bool> deleted;  // for 9 December 2026, 1 December 2026, 11 December 2025
    };
    // Seen from 10 December 2026 the three files are 1, 9 and 364 days old, and a file goes when
    // its age is greater than the given days. So 5 removes the last two, 363 still removes the
    // oldest, and 364 keeps it. Zero removes everything before today, and a negative count removes
    // nothing.
    const Case cases[] = {
        {0, {true, true, true}},     {5, {false, true, true}},     {365, {false, false, false}},
        {363, {false, false, true}}, {364, {false, false, false}}, {366, {false, false, false}},
        {-1, {false, false, false}},
    };
    const std::vector<std::string> names = {"Logs\\login(20261209).txt", "Logs\\login(20261201)-0003.txt",
                                            "Logs\\login(20251211).txt"};
    for (const Case& test : cases) {
        // Makes the three files again for each case, since the case before may have deleted some.
        for (const std::string& name : names) MakeFile(name, 1);
        NFileLog::DeleteOldLogs("Logs", "login", test.days);
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(files.Exists(names[i]), !test.deleted[i]) << test.days << " days, " << names[i];
        }
    }
}

TEST_F(NFileLogTest, OpenFailsOnceTheDayHasTenThousandFiles) {
    ASSERT_TRUE(files.CreateDirectories("Logs"));
    // Made directly on disk: ten thousand files through the case-insensitive
    // lookup would take long.
    for (int index = 0; index < NFileLog::kMaxFilesPerDay; ++index) {
        char name[64];
        if (index == 0) {
            std::snprintf(name, sizeof(name), "/Logs/login(20261210).txt");
        } else {
            std::snprintf(name, sizeof(name), "/Logs/login(20261210)-%04d.txt", index);
        }
        std::FILE* file = std::fopen((folder.Path() + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    {
        NFileLog log("Logs", "login", true);
        // Ten thousand files occupy indexes 0 to 9999. The last one is empty, so opening resumes
        // it and succeeds.
        EXPECT_TRUE(log.IsOk()) << "the last file has room";
        EXPECT_EQ(log.GetContinuationIndex(), NFileLog::kMaxFilesPerDay - 1);
    }
    // Filling the last file pushes the next open to index 10000, one past the permitted range.
    // IsOk reports that as a failure, yet a later write still creates the file, now with a
    // five-digit suffix.
    MakeFile("Logs\\login(20261210)-9999.txt", NFileLog::kMaxFileBytes);
    NFileLog log("Logs", "login", true);
    EXPECT_FALSE(log.IsOk());
    EXPECT_EQ(log.GetContinuationIndex(), NFileLog::kMaxFilesPerDay);
    NFileLog::Write(&log, "a.cpp", 1, "still written");
    EXPECT_TRUE(files.Exists("Logs\\login(20261210)-10000.txt")) << "the log stays usable";
}

TEST_F(NFileLogTest, WriteFailuresAreSilentAndTheFolderComesBack) {
    NFileLog log("Logs", "login", true);
    ASSERT_TRUE(files.RemoveDirectoryTree("Logs"));
    // While a plain file holds the name, the folder cannot be created, so the next write has no
    // place to go. The handle is a temporary and is closed before that write.
    ASSERT_TRUE(files.Open("Logs", platform::FileMode::Create) != nullptr);  // a file in the folder's place
    NFileLog::Write(&log, "a.cpp", 1, "lost");
    ASSERT_TRUE(files.RemoveFile("Logs"));

    // The folder is still absent at this point. This write fails and makes the folder, but its
    // line is not tried again; the next write is the first to be kept.
    NFileLog::Write(&log, "a.cpp", 2, "lost too");
    EXPECT_TRUE(files.IsDirectory("Logs")) << "a failed write makes the folder again";
    NFileLog::Write(&log, "a.cpp", 3, "kept");
    EXPECT_EQ(Read("Logs\\login(20261210).txt"), Position("a.cpp(3)") + " [2026-12-10 14:15:04.000] kept\n");
}

TEST_F(NFileLogTest, MissingServicesLoseLinesButNeverTheProcess) {
    NFileLog log("Logs", "login", true);
    // Takes the file system away after the log was opened, so that the write itself meets the
    // missing service; the second log meets it while being constructed.
    platform::GetServices().files = nullptr;
    NFileLog::Write(&log, "a.cpp", 1, "lost");
    NFileLog unopened("Other", "login", true);
    EXPECT_FALSE(unopened.IsOk());
    platform::GetServices().files = &files;
    platform::GetServices().clock = nullptr;
    NFileLog::Write(&log, "a.cpp", 1, "lost");
    platform::GetServices().clock = &clock;
    // Both services are back by now, and the lost lines were not held for later: no file has
    // appeared.
    EXPECT_FALSE(files.Exists("Logs\\login(20261210).txt"));
}

TEST_F(NFileLogTest, EnabledFlagGatesOnlyWriteIfEnabled) {
    // A null log is accepted by these static functions: writes and SetEnabled do nothing, and
    // IsEnabled answers false.
    NFileLog::Write(nullptr, "a.cpp", 1, "nothing");
    NFileLog::WriteIfEnabled(nullptr, "a.cpp", 1, "nothing");
    NFileLog::SetEnabled(nullptr, true);
    EXPECT_FALSE(NFileLog::IsEnabled(nullptr));

    NFileLog log("Logs", "login", false);
    EXPECT_FALSE(NFileLog::IsEnabled(&log));
    NFileLog::WriteIfEnabled(&log, "a.cpp", 1, "skipped");
    // The log was constructed with its flag off, and this line is written all the same; the flag
    // is consulted by WriteIfEnabled.
    NFileLog::Write(&log, "a.cpp", 2, "written");
    NFileLog::SetEnabled(&log, true);
    EXPECT_TRUE(NFileLog::IsEnabled(&log));
    NFileLog::WriteIfEnabled(&log, "a.cpp", 3, "now written");
    EXPECT_EQ(Read("Logs\\login(20261210).txt"),
              Position("a.cpp(2)") + " [2026-12-10 14:15:04.000] written\n" + Position("a.cpp(3)") +
                  " [2026-12-10 14:15:04.000] now written\n");
}

TEST_F(NFileLogTest, ConcurrentWritersKeepEveryLineWhole) {
    constexpr int kThreads = 4;
    constexpr int kLinesPerThread = 100;
    NFileLog log("Logs", "login", true);
    std::vector<std::thread> writers;
    for (int thread = 0; thread < kThreads; ++thread) {
        writers.emplace_back([&log, thread] {
            for (int line = 0; line < kLinesPerThread; ++line) {
                NFileLog::Write(&log, "a.cpp", 1, "thread %d line %d", thread, line);
            }
        });
    }
    // The file is read after every writer has been joined, so no line is still on its way.
    for (std::thread& writer : writers) writer.join();

    std::istringstream text(Read("Logs\\login(20261210).txt"));
    const std::string prefix = Position("a.cpp(1)") + " [2026-12-10 14:15:04.000] ";
    std::set<std::string> messages;
    std::string line;
    while (std::getline(text, line)) {
        // rfind with position 0 can match only at the start, which makes it a starts-with test. A
        // line broken into by another thread would fail here or reduce the number of distinct
        // messages below 400.
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        messages.insert(line.substr(prefix.size()));
    }
    EXPECT_EQ(messages.size(), static_cast<size_t>(kThreads * kLinesPerThread));
    EXPECT_EQ(messages.count("thread 3 line 99"), 1u);
    // The log's own byte count must agree with the file, which shows that no thread's update of
    // the count was lost.
    EXPECT_EQ(files.FileSize("Logs\\login(20261210).txt"), log.GetBytesWritten());
}

}  // namespace
