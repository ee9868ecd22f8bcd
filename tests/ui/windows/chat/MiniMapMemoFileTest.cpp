/*
 * Pins down how mini map memos go between text lines, memory and a file per map. Parse and
 * FormatLine are checked on plain strings first, then PathFor, Load, Append and Rewrite are run
 * against a client folder on disk. A memo line is x, y and text. The text gains a leading space
 * when it is parsed, so the expected memos carry that space while freshly appended lines don't.
 * The disk tests pass the path from PathFor to the memo functions and look at the same file
 * through m_client.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "ui/windows/chat/MiniMapMemoFile.h"

namespace {

// The mini map's default size: memos may lie in 1..516 x 1..559.
constexpr int32_t kMemoWindowWidth = 516;
constexpr int32_t kMemoWindowHeight = 559;

// One row of the parse table: name labels a failure, file is the raw text, and memos is what Parse
// must return in order. An empty memos list means that reading ends before a single memo is taken.
struct MemoParseCase {
    const char* name;
    std::string file;
    std::vector<MiniMapMemo> memos;
};

// The sizes are compared first, so the loop can index b by a's positions without running past its
// end. Order matters: the same memos in another order don't match.
bool SameMemos(const std::vector<MiniMapMemo>& a, const std::vector<MiniMapMemo>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].text != b[i].text) return false;
    }
    return true;
}

std::string MemoLines(int32_t count, const char* word) {
    std::string text;
    // Counting starts at 1 because a coordinate of 0 ends the reading. Memo i lies at (i, i), so a
    // dropped or swapped line shows up in the coordinates.
    for (int32_t i = 1; i <= count; ++i) text += std::to_string(i) + "\t" + std::to_string(i) + "\t" + word + "\r\n";
    return text;
}

std::vector<MiniMapMemo> FirstMemos(int32_t count, const char* word) {
    std::vector<MiniMapMemo> memos;
    // Mirrors MemoLines as Parse returns it: the same coordinates, but the word has a space in
    // front.
    for (int32_t i = 1; i <= count; ++i) memos.push_back({i, i, std::string(" ") + word});
    return memos;
}

TEST(MiniMapMemoFileTest, ParsesLinesAsTheReaderSplitsThem) {
    const std::string longWord(1494, 'a');
    const std::vector<MemoParseCase> cases = {
        {"tabs", "12\t40\tnear the gate\r\n", {{12, 40, " near the gate"}}},
        {"commas and spaces", "12, 40, two words\r\n", {{12, 40, " two words"}}},
        {"a one-word line is skipped", "hello\r\n12\t40\tx\r\n", {{12, 40, " x"}}},
        {"no text", "12 40\r\n", {{12, 40, ""}}},
        {"x 0 ends the reading", "0\t40\ta\r\n12\t40\tb\r\n", {}},
        {"y past the height ends the reading", "12\t40\ta\r\n12\t560\tb\r\n12\t41\tc\r\n", {{12, 40, " a"}}},
        {"x past the width ends the reading", "517\t40\ta\r\n", {}},
        {"the corner cells count", "516\t559\ta\r\n1\t1\tb\r\n", {{516, 559, " a"}, {1, 1, " b"}}},
        // 11, 22, 33 bytes: the fourth word finds the text over 30.
        {"words stop after the text passes 30",
         "5\t5\taaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd\r\n",
         {{5, 5, " aaaaaaaaaa bbbbbbbbbb cccccccccc"}}},
        {"25 memos give the first 20", MemoLines(25, "m"), FirstMemos(20, "m")},
        // A 1500-byte line is read as a piece of 1023 bytes and a rest.
        {"a long line is read in pieces",
         "12\t40\t" + longWord + "\r\n",
         {{12, 40, " " + longWord.substr(0, 1017)}}},
    };
    for (const MemoParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MiniMapMemo> memos = MiniMapMemoFile::Parse(c.file, kMemoWindowWidth, kMemoWindowHeight);
        EXPECT_TRUE(SameMemos(memos, c.memos)) << memos.size() << " memos";
    }
}

TEST(MiniMapMemoFileTest, ReadsNoFurtherThanLineThirtyNine) {
    std::string file;
    for (int32_t i = 0; i < 38; ++i) file += "word\r\n";
    file += "3\t4\tthirty-nine\r\n5\t6\tforty\r\n";
    const std::vector<MiniMapMemo> memos = MiniMapMemoFile::Parse(file, kMemoWindowWidth, kMemoWindowHeight);
    EXPECT_TRUE(SameMemos(memos, {{3, 4, " thirty-nine"}}));
}

TEST(MiniMapMemoFileTest, ARewrittenTextReadsBackTheSame) {
    // Appended as typed, read with a space in front; written back with that
    // space, it reads the same again.
    const std::string appended = MiniMapMemoFile::FormatLine(12, 40, "two words");
    EXPECT_EQ(appended, "12\t40\ttwo words\r\n");
    const std::vector<MiniMapMemo> first = MiniMapMemoFile::Parse(appended, kMemoWindowWidth, kMemoWindowHeight);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].text, " two words");
    // The text goes back with its leading space, so the line has a tab and then a space before the
    // first word. Parse treats the run of separators as one, so spaces don't pile up with every
    // rewrite.
    const std::string rewritten = MiniMapMemoFile::FormatLine(first[0].x, first[0].y, first[0].text);
    const std::vector<MiniMapMemo> second = MiniMapMemoFile::Parse(rewritten, kMemoWindowWidth, kMemoWindowHeight);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, " two words");
}

class MiniMapMemoFileDiskTest : public testkit::ClientFolderTest {};

TEST_F(MiniMapMemoFileDiskTest, PathsAreMadeOnlyOfPlainMapNames) {
    EXPECT_EQ(MiniMapMemoFile::PathFor("meadow.rsw"), "Memo\\$$meadow.txt");
    EXPECT_EQ(MiniMapMemoFile::PathFor("meadow"), "Memo\\$$meadow.txt");
    // None of these is a plain name: an empty one, a parent folder, separators of both kinds and a
    // drive prefix. Append must also fail on the path that PathFor returns for them.
    for (const char* hostile : {"", "..", "a\\..\\..\\b", "../b", "c:x"}) {
        SCOPED_TRACE(hostile);
        EXPECT_EQ(MiniMapMemoFile::PathFor(hostile), "");
        EXPECT_FALSE(MiniMapMemoFile::Append(MiniMapMemoFile::PathFor(hostile), 5, 5, "x"));
    }
    // A refused append must leave no trace, not even the folder it would have written to.
    EXPECT_FALSE(std::filesystem::exists(m_client.File("Memo")));
}

TEST_F(MiniMapMemoFileDiskTest, AppendsMakeTheFileAndLoadReadsThemInOrder) {
    const std::string path = MiniMapMemoFile::PathFor("meadow");
    // A map without a memo file is an ordinary case: Load gives an empty list. The first Append
    // then has to make both the folder and the file.
    EXPECT_TRUE(MiniMapMemoFile::Load(path, kMemoWindowWidth, kMemoWindowHeight).empty());
    ASSERT_TRUE(MiniMapMemoFile::Append(path, 12, 40, "note one"));
    ASSERT_TRUE(MiniMapMemoFile::Append(path, 30, 50, "second"));
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("Memo/$$meadow.txt")), "12\t40\tnote one\r\n30\t50\tsecond\r\n");
    EXPECT_TRUE(SameMemos(MiniMapMemoFile::Load(path, kMemoWindowWidth, kMemoWindowHeight),
                          {{12, 40, " note one"}, {30, 50, " second"}}));

    // Rewrite replaces the whole content instead of adding to it. The text is in its loaded form
    // here, which is why a space follows the tab on disk.
    ASSERT_TRUE(MiniMapMemoFile::Rewrite(path, {{30, 50, " second"}}));
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("Memo/$$meadow.txt")), "30\t50\t second\r\n");
}

TEST_F(MiniMapMemoFileDiskTest, AFileTooLargeToReadIsNeitherLoadedNorReplaced) {
    std::filesystem::create_directories(m_client.File("Memo"));
    // The first line is a valid memo, so an empty result from Load shows that the size was refused
    // and not that nothing could be parsed. The file is 7 bytes longer than 2 MiB.
    const std::string huge = "1\t1\tx\r\n" + std::string(2 * 1024 * 1024, 'z');
    testkit::WriteDiskFile(m_client.File("Memo/$$meadow.txt"), huge);
    const std::string path = MiniMapMemoFile::PathFor("meadow");
    EXPECT_TRUE(MiniMapMemoFile::Load(path, kMemoWindowWidth, kMemoWindowHeight).empty());
    EXPECT_FALSE(MiniMapMemoFile::Append(path, 5, 5, "lost"));
    // The unchanged size shows that the failed Append neither added its line nor cut the file down
    // to the part it could read.
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("Memo/$$meadow.txt")).size(), huge.size());
}

}  // namespace
