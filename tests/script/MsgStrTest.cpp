/*
 * Loads message tables from text files, in which '#' ends a message, and checks the texts that
 * each number then gives. A test writes data/msgStringTable.txt into a temp folder, loads it, and
 * reads it back through MsgStr, which can put a charset tag in front, or GetRawMsgStr, which does
 * not. The table and the selected language outlive a single call, so the fixture resets both
 * before each test, and tests that need tags switch them on before the lookups they check.
 */
#include "script/MsgStr.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "framework/CLanguage.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"
#include "support/DiskFiles.h"
#include "support/FakeTextInput.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

constexpr uint32_t kInputLanguageChanged = 0x0051;
constexpr uint16_t kKorean = 0x0412;   // charset 129: tag "|81"
constexpr uint16_t kEnglish = 0x0409;  // charset 0: tag "|00"

// The message table over a client folder in a temp folder. Each test starts
// from the table that a missing file gives.
class MsgStrTest : public ::testing::Test {
protected:
    void SetUp() override {
        SelectLanguage(0, 0);
        // The temp folder is still empty here, so this load finds no file and clears any texts an
        // earlier test left in the table.
        LoadMsgStringTable();
    }
    void TearDown() override { DestroyLanguages(); }

    void WriteTable(const std::string& content) {
        testkit::WriteDiskFile(folder.File("data/msgStringTable.txt"), content);
    }
    void LoadTable(const std::string& content) {
        WriteTable(content);
        LoadMsgStringTable();
    }
    void RemoveTable() { std::remove(folder.File("data/msgStringTable.txt").c_str()); }

    void UseService(int serviceType, bool charsetTags) {
        SelectLanguage(serviceType, 0);
        // Set after SelectLanguage so that the flag holds for the service type just chosen,
        // whatever the selection does to the settings.
        GetLanguageSettings().layoutCodePage = charsetTags;
    }
    void SwitchInputLanguage(uint16_t language) {
        bool handled = false;
        GetLanguageSettings().current->OnImeMessage(kInputLanguageChanged, 0, language, handled);
    }

    testkit::TempFolder folder;
    platform::PosixFileSystem files{folder.Path()};
    testkit::FakeTextInput textInput;
    testkit::RecordingMessageBoxes boxes;
    // Declared after the fakes because it holds their addresses: members are destroyed in reverse
    // order, so the services go before the objects they point to.
    testkit::ScopedServices services{
        platform::Services{.messageBoxes = &boxes, .files = &files, .textInput = &textInput}};
    ScopedArchiveSet archives;
};

// Service type 0 reads the file too: its built-in texts are not part of the program.
TEST_F(MsgStrTest, EveryServiceTypeNumbersTheFileMessagesFromZero) {
    for (const int serviceType : {0, 1, 19}) {
        UseService(serviceType, false);
        // The note line is skipped whole. If its '#' marks counted, its pieces would take numbers
        // of their own and "c" would no longer be message 2.
        LoadTable("a#b#\r\n// a note # with # marks\r\nc#\r\n");
        EXPECT_STREQ(MsgStr(0), "a") << serviceType;
        EXPECT_STREQ(MsgStr(1), "b") << serviceType;
        EXPECT_STREQ(MsgStr(2), "c") << serviceType;
        EXPECT_STREQ(MsgStr(3), "NO MSG") << serviceType;
        EXPECT_STREQ(MsgStr(kMsgStringCount - 1), "NO MSG") << serviceType;
    }
}

TEST_F(MsgStrTest, KeepsSpacesAndDropsTextWithoutHash) {
    // The first line and "tail" have no '#' before their line ends, so they give no message and
    // take no number. The lone '#' is an empty message, which does take one: number 2.
    LoadTable("no hash here\r\n first # second#tail\r\n#\r\n");
    EXPECT_STREQ(MsgStr(0), " first ");
    EXPECT_STREQ(MsgStr(1), " second");
    EXPECT_STREQ(MsgStr(2), "");
    EXPECT_STREQ(MsgStr(3), "NO MSG");
}

TEST_F(MsgStrTest, UsesTheFirst3809MessagesOfALongerFile) {
    std::string table;
    // The loop includes kMsgStringCount itself, so the file holds one message too many: m0 to
    // m3809, where the last valid id is 3808.
    for (int i = 0; i <= kMsgStringCount; ++i) table += "m" + std::to_string(i) + "#";
    LoadTable(table);
    EXPECT_STREQ(MsgStr(0), "m0");
    EXPECT_STREQ(MsgStr(3808), "m3808");
    EXPECT_STREQ(MsgStr(3809), "NO MSG : 3809");
    EXPECT_STREQ(GetRawMsgStr(3808), "m3808");
}

TEST_F(MsgStrTest, IdsOutsideTheTableNameTheId) {
    LoadTable("a#");
    // The first id past the end, a negative one and both int limits. Ids inside the table that
    // have no text give a plain "NO MSG" instead, without the number.
    const std::pair<int32_t, const char*> rows[] = {{3809, "NO MSG : 3809"},
                                                    {INT_MAX, "NO MSG : 2147483647"},
                                                    {-1, "NO MSG : -1"},
                                                    {INT_MIN, "NO MSG : -2147483648"}};
    for (const auto& [id, expected] : rows) {
        EXPECT_STREQ(MsgStr(id), expected);
        EXPECT_STREQ(GetRawMsgStr(id), expected);
    }
}

struct BadTable {
    const char* what;
    bool missing;
    std::string content;
    const char* first;
};

class MsgStrBadTableTest : public MsgStrTest, public ::testing::WithParamInterface<BadTable> {};

// A reload over a good table: nothing of the old texts may be left behind.
TEST_P(MsgStrBadTableTest, GivesNoMsgWithoutCrashing) {
    const BadTable& row = GetParam();
    // Two old messages are needed: no bad file fills id 1, so "old1" would still show there if a
    // reload replaced only the entries it reads.
    LoadTable("old0#old1#");
    if (row.missing) {
        RemoveTable();
        LoadMsgStringTable();
    } else {
        LoadTable(row.content);
    }
    EXPECT_STREQ(MsgStr(0), row.first) << row.what;
    EXPECT_STREQ(MsgStr(1), "NO MSG") << row.what;
    EXPECT_STREQ(MsgStr(3808), "NO MSG") << row.what;
}

// The zero byte row passes its length, 6, because a plain literal would end at the zero; the
// message then reads as "ab". In the last row the '#' must end the message even though the byte
// before it could begin a double-byte character.
INSTANTIATE_TEST_SUITE_P(Inputs, MsgStrBadTableTest,
                         ::testing::Values(BadTable{"missing", true, "", "NO MSG"},
                                           BadTable{"empty", false, "", "NO MSG"},
                                           BadTable{"no hash at all", false, "garbage\r\n\x01\xff", "NO MSG"},
                                           BadTable{"zero byte", false, std::string("ab\0cd#", 6), "ab"},
                                           BadTable{"lone lead byte", false, "\xb0#", "\xb0"}));

TEST_F(MsgStrTest, CharsetTagsGoInFrontOfOrdinaryTextsOnly) {
    LoadTable("/h or /help: 명령어 일람#보통 문장#");
    EXPECT_STREQ(MsgStr(1), "보통 문장");

    // Message 1 was already read untagged above, so this also shows that an earlier lookup without
    // tags does not keep the tag away later. The text starting with '/' and the "NO MSG" filler
    // stay untagged.
    UseService(0, true);
    EXPECT_STREQ(MsgStr(0), "/h or /help: 명령어 일람");
    EXPECT_STREQ(MsgStr(1), "|81보통 문장");
    EXPECT_STREQ(MsgStr(2), "NO MSG");
    EXPECT_STREQ(GetRawMsgStr(1), "보통 문장");
}

TEST_F(MsgStrTest, TagOfTheFirstCallStaysOutsideServiceType19) {
    UseService(0, true);
    LoadTable("first#second#");
    EXPECT_STREQ(MsgStr(0), "|81first");
    // "first" already got its tag under the old input language and keeps it. "second" is looked up
    // for the first time after the switch, so it gets the new one.
    SwitchInputLanguage(kEnglish);
    EXPECT_STREQ(MsgStr(0), "|81first");
    EXPECT_STREQ(MsgStr(1), "|00second");
}

TEST_F(MsgStrTest, TagFollowsTheInputLanguageInServiceType19) {
    UseService(19, true);
    textInput.keyboardLanguage = kKorean;
    SwitchInputLanguage(kKorean);
    LoadTable("text#");
    EXPECT_STREQ(MsgStr(0), "|81text");
    // Only the message reports English; the fake keyboard still says Korean. The text was already
    // tagged "|81", so the old tag must be replaced, not kept or added to.
    SwitchInputLanguage(kEnglish);
    EXPECT_STREQ(MsgStr(0), "|00text");
}

TEST_F(MsgStrTest, ReloadedTableIsTaggedAfresh) {
    UseService(0, true);
    LoadTable("old#");
    EXPECT_STREQ(MsgStr(0), "|81old");
    // Outside service type 19 a text keeps its first tag, so the load has to discard the tagged
    // text as well, or id 0 would still give "|81old".
    LoadTable("new#");
    EXPECT_STREQ(MsgStr(0), "|81new");
}

TEST_F(MsgStrTest, TaggedTextIsCutTo259Bytes) {
    UseService(0, true);
    LoadTable(std::string(300, 'x') + "#");
    const std::string tagged = MsgStr(0);
    // The limit counts the tag: 3 bytes of "|81" plus 256 of the text make 259, so the last 44 of
    // the 300 are dropped.
    EXPECT_EQ(tagged, "|81" + std::string(256, 'x'));
}

}  // namespace
