/*
 * Checks how CCommonObject cuts a text file into a list of char pointers in modes 0, 1 and 2. The
 * fixture writes a table below data/ in a temporary folder, loads it by its bare name and copies
 * the pointed-to texts into strings for comparison. A parameterised suite repeats those steps over
 * the edge cases of line ends, comments and unclosed fields. The last tests cover failed loads and
 * the lifetime of the pointers, which stay usable until FreeLines.
 */
#include "resource/CCommonObject.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Null entries (mode 2) show as "<null>".
std::vector<std::string> Texts(const std::vector<char*>& lines) {
    std::vector<std::string> texts;
    for (const char* line : lines) texts.emplace_back(line ? line : "<null>");
    return texts;
}

using Texts_t = std::vector<std::string>;

class CCommonObjectTest : public ::testing::Test {
protected:
    void WriteTable(const std::string& name, const std::string& content) {
        // The table goes below data/ although LoadTextLines is given the bare name, so the prefix
        // is added on the loading side.
        const std::string path = m_folder.File("data/" + name);
        fs::create_directories(fs::path(path).parent_path());
        // Binary mode keeps CR LF and lone LF as written, and the temporary stream closes at the
        // end of this statement, so the file is complete before it is loaded.
        std::ofstream(path, std::ios::binary) << content;
    }

    Texts_t Load(const std::string& content, int mode) {
        WriteTable("table.txt", content);
        std::vector<char*> lines;
        EXPECT_TRUE(m_object.LoadTextLines(lines, "table.txt", mode));
        return Texts(lines);
    }

    // Declaration order matters: m_files takes the folder's path and m_services points to m_files,
    // and members are destroyed in reverse order.
    testkit::TempFolder m_folder;
    platform::PosixFileSystem m_files{m_folder.Path()};
    testkit::ScopedServices m_services{{.files = &m_files}};
    ScopedArchiveSet m_archives;
    CCommonObject m_object;
};

TEST_F(CCommonObjectTest, ModesTakeFieldsLinesAndMarkers) {
    // Mode 0 takes just the fields closed by '#', so c is dropped. Mode 1 also takes what a line
    // end closes. Mode 2 adds a null after each text that '#' closed, so c has none. The comment
    // line gives nothing in any of them, in spite of its two '#'.
    const std::string table = "a#b#c\r\n//x#y#\r\nd#\r\n";
    EXPECT_EQ(Load(table, 0), (Texts_t{"a", "b", "d"}));
    EXPECT_EQ(Load(table, 1), (Texts_t{"a", "b", "c", "d"}));
    EXPECT_EQ(Load(table, 2), (Texts_t{"a", "<null>", "b", "<null>", "c", "d", "<null>"}));
}

TEST_F(CCommonObjectTest, ReadsAnItemTableField) {
    EXPECT_EQ(Load("501#Red Potion#\r\n502#Orange Potion#\r\n", 0),
              (Texts_t{"501", "Red Potion", "502", "Orange Potion"}));
}

struct TableCase {
    const char* what;
    std::string content;
    int mode;
    Texts_t expected;
};

class CCommonObjectTableTest : public CCommonObjectTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(CCommonObjectTableTest, CutsTheTextAsDescribed) {
    EXPECT_EQ(Load(GetParam().content, GetParam().mode), GetParam().expected);
}

// In mode 0 a line end closes no field but does start a new one. The zero byte case needs its
// explicit length of 8, because a string built from the bare literal would end at the zero; its
// first field then reads as a.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CCommonObjectTableTest,
    ::testing::Values(TableCase{"empty fields", "##\r\n", 0, {"", ""}},
                      TableCase{"CR LF line ends", "a#b\r\nc\r\n", 1, {"a", "b", "c"}},
                      TableCase{"LF line ends", "a#b\nc\n", 1, {"a", "b", "c"}},
                      TableCase{"LF line ends in item mode", "a#b\nc#\n", 2, {"a", "<null>", "b", "c", "<null>"}},
                      TableCase{"no final line end", "a\r\nb", 1, {"a", "b"}},
                      TableCase{"no final line end after LF", "a\nb#c", 1, {"a", "b", "c"}},
                      TableCase{"empty lines are not texts", "\r\n\n\na\r\n\r\n", 1, {"a"}},
                      TableCase{"a comment line without a line end", "a\n//b", 1, {"a"}},
                      TableCase{"LF moves the field start", "x\ny#\n", 0, {"y"}},
                      TableCase{"a field without '#' is never taken", "a#b\r\n", 0, {"a"}},
                      TableCase{"a last field without '#' is never taken", "a#b", 0, {"a"}},
                      TableCase{"a comment hides its '#'", "//a#b#\r\nc#\r\n", 1, {"c"}},
                      TableCase{"a comment after a field", "a#//b#c\r\n", 1, {"a"}},
                      TableCase{"a lone slash at the end", "a#/", 1, {"a", "/"}},
                      TableCase{"zero bytes end texts early", std::string("a\0b#c#\r\n", 8), 0, {"a", "c"}},
                      TableCase{"CR alone ends a line", "a\rb\r", 1, {"a", "b"}}),
    [](const ::testing::TestParamInfo<TableCase>& param) {
        // Test names may hold only letters, digits and underscores, and must be unique, so
        // descriptions that differ only in punctuation would clash.
        std::string name;
        for (const char c : std::string(param.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(CCommonObjectTest, AMissingOrEmptyFileFailsWithTheListEmptied) {
    WriteTable("empty.txt", "");
    char stale[] = "stale";
    std::vector<char*> lines = {stale};
    EXPECT_FALSE(m_object.LoadTextLines(lines, "missing.txt", 0));
    EXPECT_TRUE(lines.empty());
    EXPECT_GE(lines.capacity(), 4096u);
    // The stale entry is put back so that the second failure, too, has something to empty.
    lines.push_back(stale);
    EXPECT_FALSE(m_object.LoadTextLines(lines, "empty.txt", 1));
    EXPECT_TRUE(lines.empty());
}

TEST_F(CCommonObjectTest, EarlierTablesStayValidUntilFreed) {
    WriteTable("first.txt", "one#\r\n");
    WriteTable("second.txt", "two#\r\n");
    std::vector<char*> first;
    std::vector<char*> second;
    ASSERT_TRUE(m_object.LoadTextLines(first, "first.txt", 0));
    ASSERT_TRUE(m_object.LoadTextLines(second, "second.txt", 0));
    EXPECT_EQ(Texts(first), (Texts_t{"one"}));
    EXPECT_EQ(Texts(second), (Texts_t{"two"}));
    // From here the pointers in first and second are dangling; the next load replaces those in
    // first, and second is not read again.
    m_object.FreeLines();
    // Loading again after freeing works on fresh buffers.
    ASSERT_TRUE(m_object.LoadTextLines(first, "first.txt", 0));
    EXPECT_EQ(Texts(first), (Texts_t{"one"}));
}

}  // namespace
