/*
 * Checks how recording names are cleaned and built, how the replay folder is listed, and how a
 * selected entry is opened. Two tests call free functions; the others drive the shared
 * CReplayFileMgr instance, whose name, flags, list and selection carry over from one call to the
 * next. Files added to the folder reach the list through RefreshFileList, and SelectEntry has to
 * succeed before OpenReplayFile can load anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplayTestFixture.h"
#include "net/CReplayFileMgr.h"
#include "platform/CodePage.h"

namespace {

class CReplayFileMgrTest : public replaytest::ReplayTest {
protected:
    static CReplayFileMgr& Files() { return CReplayFileMgr::GetInstance(); }

    // Creates the folder first, then a one-byte file: enough for tests of names and lists, but
    // OpenReplayFile refuses it.
    void Touch(const std::string& gamePath) {
        ASSERT_TRUE(m_files.CreateDirectories(kReplayFolder));
        ASSERT_TRUE(m_files.WriteFileAtomically(gamePath, "x", 1));
    }
};

TEST(SanitiseReplayNameTest, NamesStayOneFileInsideTheFolder) {
    struct Case {
        std::string given;
        std::string kept;
    };
    // Pairs of dots go and a single dot stays, so "..." leaves ".". Control characters are dropped
    // before the pairs are looked for: "a.\x01.b" becomes "a..b" and then "ab". The limit is 80
    // bytes, so 79 letters plus a two-byte character keep just the letters.
    const Case cases[] = {
        {"my fight", "my fight"},
        {"..\\..\\etc\\passwd", "etcpasswd"},
        {"../up", "up"},
        {"a/b\\c", "abc"},
        {"C:\\x", "Cx"},
        {"...", "."},
        {"a.\x01.b", "ab"},
        {"tab\there\nnew\x7F", "tabherenew"},
        {"<>:\"|?*", ""},
        {"v1.2 final", "v1.2 final"},
        {"", ""},
        {std::string(100, 'n'), std::string(80, 'n')},
        // A double-byte character is never cut in half.
        {std::string(79, 'n') + "\xB0\xA1", std::string(79, 'n')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SanitiseReplayName(platform::kCodePageKorean, c.given), c.kept) << c.given;
    }
    // A double-byte character whose second byte is '\' stays whole.
    EXPECT_EQ(SanitiseReplayName(platform::kCodePageJapanese, "\x95\x5C/a"),
              "\x95\x5C"
              "a");
}

TEST(MakeReplayTimeNameTest, DigitsArePadded) {
    platform::LocalDateTime time;
    time.year = 2026;
    time.month = 3;
    time.day = 4;
    time.hour = 5;
    time.minute = 6;
    time.second = 7;
    EXPECT_EQ(MakeReplayTimeName(time), "20260304_050607");
}

TEST_F(CReplayFileMgrTest, RecordingPathsFromTheTimeOrTheUsersName) {
    const auto now = platform::BreakDownLocalTime(m_clock.UnixTime());
    ASSERT_TRUE(now.has_value());
    const std::string timeName = "Replay\\" + MakeReplayTimeName(*now);
    EXPECT_EQ(Files().MakeRecordingPath(), timeName + ".mrf");

    // The name has no effect until m_useFileName is set. Then the separators, the dots and the
    // given extension go, and one ".mrf" is added.
    Files().SetFileName("..\\boss/run.MRF");
    EXPECT_EQ(Files().MakeRecordingPath(), timeName + ".mrf");
    Files().m_useFileName = 1;
    EXPECT_EQ(Files().MakeRecordingPath(), "Replay\\bossrun.mrf");
    // Nothing is left of this name after cleaning, so the path falls back to the time.
    Files().SetFileName("\\/..");
    EXPECT_EQ(Files().MakeRecordingPath(), timeName + ".mrf");
}

TEST_F(CReplayFileMgrTest, TheRepeatCheckFindsAFreeName) {
    Files().m_useFileName = 1;
    Files().SetFileName("duel");
    Touch("Replay\\duel.mrf");
    EXPECT_EQ(Files().MakeRecordingPath(), "Replay\\duel.mrf");
    Files().m_checkRepeat = 1;
    EXPECT_EQ(Files().MakeRecordingPath(), "Replay\\duel_1.mrf");
    Touch("Replay\\duel_1.mrf");
    // The upper-case file also takes its number, so the search ignores case and goes on to _3.
    Touch("Replay\\DUEL_2.MRF");
    EXPECT_EQ(Files().MakeRecordingPath(), "Replay\\duel_3.mrf");
}

TEST_F(CReplayFileMgrTest, TheListHoldsTheReplayFilesAndTheSelectionIsBounded) {
    Touch("Replay\\b.mrf");
    Touch("Replay\\a.mrf");
    Touch("Replay\\notes.txt");
    ASSERT_TRUE(m_files.CreateDirectories("Replay\\dir.mrf"));
    Files().RefreshFileList();
    EXPECT_EQ(Files().GetFileList(), (std::vector<std::string>{"a.mrf", "b.mrf"}));
    EXPECT_EQ(Files().GetSelectedEntry(), -1);

    struct Case {
        int32_t index;
        bool accepted;
        int32_t selected;
    };
    // The cases build on each other: 7 is past the end but accepted with the last entry selected,
    // while -1 is refused and leaves entry 1 selected.
    const Case cases[] = {{0, true, 0}, {1, true, 1}, {7, true, 1}, {-1, false, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Files().SelectEntry(c.index), c.accepted) << c.index;
        EXPECT_EQ(Files().GetSelectedEntry(), c.selected) << c.index;
    }
}

TEST_F(CReplayFileMgrTest, OpeningNeedsASelectedGoodFile) {
    Files().RefreshFileList();
    EXPECT_FALSE(Files().SelectEntry(0));
    EXPECT_EQ(Files().OpenReplayFile(), 0);
    EXPECT_FALSE(Files().GetLastError().empty());

    Touch("Replay\\junk.mrf");
    Files().RefreshFileList();
    ASSERT_TRUE(Files().SelectEntry(0));
    EXPECT_EQ(Files().OpenReplayFile(), 0);
    EXPECT_FALSE(Replay().HasLoadedFile());

    ReplayInfo info;
    info.accountId = 2000123;
    info.sex = 1;
    const std::vector<uint8_t> bytes = EncodeReplayHeader(info);
    // Same path, so the selection still holds without a refresh. A header with no records is
    // enough to open.
    ASSERT_TRUE(m_files.WriteFileAtomically("Replay\\junk.mrf", bytes.data(), bytes.size()));
    EXPECT_EQ(Files().OpenReplayFile(), 1) << Files().GetLastError();
    EXPECT_EQ(Files().m_viewerAccountId, 2000123);
    EXPECT_EQ(Files().m_viewerSex, 1);
    // Closing unloads the file but keeps its info readable.
    Replay().CloseFile();
    EXPECT_FALSE(Replay().HasLoadedFile());
    EXPECT_EQ(Replay().GetFileInfo().accountId, 2000123);
}

}  // namespace
