#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/DiskFiles.h"
#include "ui/controls/ChatHistoryFile.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UIChatHisBoxVariants.h"

namespace {

using listtest::RecordingParent;

// This file is compiled with the game's code page: the two Korean
// characters are the four bytes BE C8 B3 E7.
const std::string kHello = "안녕";

// Chat room boxes of 200 x 70 in a parent window, with the temp client
// folder as the file system.
class ChatHistoryFileTest : public listtest::ListControlTest {
protected:
    UIChatHisBox2* OpenBox(const std::vector<std::string>& lines) {
        auto* parent = new RecordingParent();
        parent->Create(300, 200);
        g_windowMgr.AddWindow(parent);
        auto* box = new UIChatHisBox2();
        box->Create(10, 10, 200, 70, 0);
        parent->AddChild(box);
        for (const std::string& line : lines) box->AddLine(line.c_str(), 0, nullptr);
        return box;
    }
    std::string Disk(const std::string& relative) const {
        return testkit::ReadDiskFile(m_client.File(relative));
    }
    std::vector<std::string> FolderNames(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_client.File(relative)))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST(ChatReportKeyTest, GroupsAreBase36LeastSignificantDigitFirst) {
    struct Case {
        uint32_t value;
        const char* group;
    };
    const Case cases[] = {
        {0, "0000000"}, {35, "Z000000"}, {36, "0100000"}, {2176782336u, "0000001"}, {0xFFFFFFFFu, "3Z141Z1"},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeChatReportKeyGroup(c.value), c.group) << c.value;
}

// The expected files: the keys come from an MD5 computed apart from this
// program (d41d8cd9... for the empty input, c13b6afe... over "abc" CR LF,
// d21e296f... over "abc" CR LF and the Korean line with CR LF).
TEST_F(ChatHistoryFileTest, WritesTheLinesAndTheReportKeyByteForByte) {
    ASSERT_EQ(kHello, "\xBE\xC8\xB3\xE7");
    struct Case {
        std::vector<std::string> lines;
        std::string plain;
        std::string report;
    };
    const Case cases[] = {
        {{}, "", "Key value:4GP0DO17QEWA10XQMN661GVW61Z0"},
        {{"abc"}, "abc\r\n", "abc\r\nKey value:L73ALY1RT2YXT0O0MFP315VJFL80"},
        {{"abc", kHello},
         "abc\r\n" + kHello + "\r\n",
         "abc\r\n" + kHello + "\r\nKey value:QUOCUU0NVVZ1Q05DTXNO0QSBEZF0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        UIChatHisBox2* box = OpenBox(c.lines);
        ASSERT_EQ(box->m_items, c.lines);
        ASSERT_TRUE(box->SaveToFile("plain.txt")) << box->GetSaveError();
        ASSERT_TRUE(box->SaveToFileWithHash("report.txt")) << box->GetSaveError();
        EXPECT_EQ(Disk("plain.txt"), c.plain);
        EXPECT_EQ(Disk("report.txt"), c.report);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(ChatHistoryFileTest, ColourCodesAndCaptionsAreWrittenAsStored) {
    UIChatHisBox2* box = OpenBox({"^ff0000red <Sword> here"});
    ASSERT_TRUE(box->SaveToFile("log.txt"));
    EXPECT_EQ(Disk("log.txt"), "^ff0000red <Sword> here\r\n");
}

TEST_F(ChatHistoryFileTest, ASaveReplacesAnOlderFileWholeAndLeavesNothingBeside) {
    testkit::WriteDiskFile(m_client.File("Chat/old.txt"), "an older and much longer text\r\n");
    UIChatHisBox2* box = OpenBox({"new"});
    ASSERT_TRUE(box->SaveToFileWithHash("chat\\OLD.txt")) << box->GetSaveError();
    const std::string written = Disk("Chat/old.txt");
    EXPECT_EQ(written.substr(0, 15), "new\r\nKey value:");
    EXPECT_EQ(written.size(), 15 + kChatReportKeyLength);
    EXPECT_EQ(FolderNames("Chat"), std::vector<std::string>{"old.txt"});
}

TEST_F(ChatHistoryFileTest, ATargetThatCannotBeWrittenIsRefusedAndTheLinesStay) {
    std::filesystem::create_directories(m_client.File("Chat/taken.txt"));
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"Chat\\taken.txt", "a folder has that name"},
        {"Missing\\log.txt", "the file cannot be written"},
        {"..\\outside.txt", "the path leaves the client folder"},
    };
    UIChatHisBox2* box = OpenBox({"first", "second"});
    for (const Case& c : cases) {
        for (const bool withKey : {false, true}) {
            SCOPED_TRACE(c.path);
            const bool saved = withKey ? box->SaveToFileWithHash(c.path) : box->SaveToFile(c.path);
            EXPECT_FALSE(saved);
            EXPECT_EQ(box->GetSaveError(), std::string(c.path) + " is not saved: " + c.reason);
            EXPECT_EQ(box->m_items, (std::vector<std::string>{"first", "second"}));
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(m_client.File("Chat/taken.txt")));
    EXPECT_TRUE(std::filesystem::is_empty(m_client.File("Chat/taken.txt")));
    EXPECT_FALSE(std::filesystem::exists(m_client.File("Missing")));
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(m_client.Path()).parent_path() / "outside.txt"));
    EXPECT_FALSE(box->SaveToFile(nullptr));
    EXPECT_FALSE(box->GetSaveError().empty());
}

TEST_F(ChatHistoryFileTest, SaveNamesStayInTheirFolderAndNeverTakeAnExistingFile) {
    struct Case {
        ChatSaveKind kind;
        std::string name;
        std::vector<std::string> existing;
        std::string path;
    };
    const Case cases[] = {
        {ChatSaveKind::ChatTab, "General", {}, "Chat\\Chat_General.txt"},
        {ChatSaveKind::ChatTab,
         "General",
         {"Chat/Chat_General.txt", "Chat/Chat_General_001.txt"},
         "Chat\\Chat_General_002.txt"},
        {ChatSaveKind::ChatRoom, "who?:me", {}, "Chat\\who__me.txt"},
        {ChatSaveKind::ChatRoom, "room", {"Chat/room.txt"}, "Chat\\room001.txt"},
        {ChatSaveKind::Whisper, "..\\..\\x", {}, "Whisper\\.._.._x.txt"},
        {ChatSaveKind::Whisper, kHello, {}, "Whisper\\" + kHello + ".txt"},
        {ChatSaveKind::Report, "a/b|c*\"<>", {"Report/a_b_c____.txt"}, "Report\\a_b_c____001.txt"},
        {ChatSaveKind::ChatTab, "../../etc/x", {}, "Chat\\Chat_.._.._etc_x.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (const std::string& file : c.existing) testkit::WriteDiskFile(m_client.File(file), "kept");
        EXPECT_EQ(MakeChatSavePath(c.kind, c.name), c.path);
        for (const std::string& file : c.existing) EXPECT_EQ(Disk(file), "kept");
    }
    for (const char* folder : {"Chat", "Whisper", "Report"})
        EXPECT_TRUE(std::filesystem::is_directory(m_client.File(folder))) << folder;
}

TEST_F(ChatHistoryFileTest, TwoSavesOfOneBoxUnderOneNameMakeTwoFiles) {
    UIChatHisBox2* box = OpenBox({"hello"});
    for (int save = 0; save < 2; ++save) {
        const std::string path = MakeChatSavePath(ChatSaveKind::ChatRoom, "Room");
        ASSERT_TRUE(box->SaveToFile(path.c_str())) << box->GetSaveError();
    }
    EXPECT_EQ(Disk("Chat/Room.txt"), "hello\r\n");
    EXPECT_EQ(Disk("Chat/Room001.txt"), "hello\r\n");
}

TEST_F(ChatHistoryFileTest, NoPathWhenTheFolderCannotBeMade) {
    testkit::WriteDiskFile(m_client.File("Report"), "a file where the folder would be");
    EXPECT_EQ(MakeChatSavePath(ChatSaveKind::Report, "me"), "");
}

}  // namespace
