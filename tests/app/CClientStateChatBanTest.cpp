/*
 * Checks the log of chat bans: adding and reducing entries, counting them, and keeping them in a
 * binary file with a text export. An entry is built from an actor in the world, its name card, the
 * login server name and the clock, so the fixture sets up a live game mode with a world before a
 * ban can be recorded. Changes are saved as they happen, which lets a test imitate a restart by
 * clearing the client state and loading the file again. Results are read from the list, the files
 * and the message boxes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "3dlib/CFontTable.h"
#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "platform/ByteStream.h"
#include "platform/LocalTime.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FakeTextRasterizer.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedServices.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"

namespace {

// Shown when the target has no ban on record that a reduction could apply to.
constexpr const char* kFailed = "채팅 로그 삭제 실패 : 채팅 금지를 준 기록이 없습니다.";
// Shown when the reduction is shorter than the target's latest ban; the entry then stays in the
// list.
constexpr const char* kRefused =
    "채팅 로그 삭제 안함 : 마이너스 된 시간이 기존의 채팅 금지 시간보다 짧습니다.";
constexpr const char* kDone = "채팅 로그 삭제 성공";

class CClientStateChatBanTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        ResetClientStateForTests();
        g_windowMgr.RemoveAllWindows();
        m_mode.m_world = &m_world;
        SetLiveGameMode(&m_mode);
        GetClientState().m_loginServerName = "Sv";
    }
    // The live mode is detached first, because the global pointer would otherwise outlive m_mode,
    // a member of the fixture. The font table goes while m_rasterizer still exists, as members are
    // destroyed only after TearDown.
    void TearDown() override {
        SetLiveGameMode(nullptr);
        g_windowMgr.RemoveAllWindows();
        ResetClientStateForTests();
        CFontTable::DestroyInstance();  // its fonts come from this test's rasterizer
    }

    // The message boxes' text viewers measure their lines.
    testkit::FakeTextRasterizer m_rasterizer;
    // Declared after the rasterizer it points to, so it is destroyed before it.
    testkit::ScopedServices m_textService{platform::Services{.text = &m_rasterizer}};

    // A player actor in the world with its name card.
    void AddTarget(int32_t aid, uint32_t charId, const std::string& name) {
        auto* actor = new CGameActor();
        actor->m_id = aid;
        actor->m_gid = charId;
        m_world.AddActor(actor);
        m_mode.GetNameCards().SetName(static_cast<uint32_t>(aid), name);
    }

    // The client starts again and reads the log.
    void Restart() {
        // The reset clears the server name, so it is carried over by hand. Without it the loaded
        // entries would no longer match the current server in the counts.
        const std::string server = GetClientState().m_loginServerName;
        ResetClientStateForTests();
        GetClientState().m_loginServerName = server;
        GetClientState().LoadChatBanLog();
    }

    // The message boxes shown, oldest first (without a running mode each
    // box is refused at once and waits for the next input pass).
    static std::vector<const UIMessageBox*> BoxesShown() {
        std::vector<const UIMessageBox*> boxes;
        for (const UIWindow* window : g_windowMgr.GetWindowList()) {
            // The window list can hold other kinds of window; the cast yields null for those and
            // they are skipped.
            if (const auto* box = dynamic_cast<const UIMessageBox*>(window)) boxes.push_back(box);
        }
        return boxes;
    }
    static std::vector<std::string> BoxTextsShown() {
        std::vector<std::string> texts;
        for (const UIMessageBox* box : BoxesShown()) texts.push_back(box->m_formatText);
        return texts;
    }

    std::string LogPath() const { return m_client.File("ProhibitionLog.gd"); }

    // Reads up to the first NUL, so it relies on the stored field being terminated within its
    // kNameSize bytes.
    static std::string Field(const std::array<char, CHAT_BAN_ENTRY::kNameSize>& field) {
        return std::string(field.data());
    }

    CGameMode m_mode;
    CWorld m_world{&m_mode};
};

TEST_F(CClientStateChatBanTest, ReductionsRemoveOnlyACoveredLastBan) {
    // One ban of 60 minutes goes through all three outcomes: 30 is less than 60 and is refused, 60
    // covers it and removes the entry, and the next 60 finds nothing left. The boxes appear in
    // that order.
    AddTarget(5, 500, "Alice");
    GetClientState().AddChatBanLogEntry(5, 60);
    GetClientState().RemoveChatBanLogEntry(5, 30);
    EXPECT_EQ(GetClientState().m_chatBanList.size(), 1u);
    GetClientState().RemoveChatBanLogEntry(5, 60);
    EXPECT_TRUE(GetClientState().m_chatBanList.empty());
    GetClientState().RemoveChatBanLogEntry(5, 60);
    EXPECT_EQ(BoxTextsShown(), (std::vector<std::string>{kRefused, kDone, kFailed}));
    const UIMessageBox& box = *BoxesShown().front();
    EXPECT_EQ(box.m_defPushId, kAnswerOk);  // an OK box
    EXPECT_EQ(box.m_title, "메시지");
    EXPECT_EQ(box.m_width, 280);
    EXPECT_EQ(box.m_height, 120);
}

TEST_F(CClientStateChatBanTest, AReductionLooksAtTheLaterBanOnly) {
    AddTarget(5, 500, "Alice");
    GetClientState().AddChatBanLogEntry(5, 10);
    GetClientState().AddChatBanLogEntry(5, 60);
    // 30 minutes would cover the older ban of 10 but not the later one of 60. Only the later one
    // is compared, so the reduction is refused and both entries stay.
    GetClientState().RemoveChatBanLogEntry(5, 30);
    EXPECT_EQ(GetClientState().m_chatBanList.size(), 2u);
    EXPECT_EQ(BoxTextsShown(), (std::vector<std::string>{kRefused}));
}

TEST_F(CClientStateChatBanTest, NegativeMinutesCompareUnsigned) {
    AddTarget(5, 500, "Alice");
    // Read as unsigned, -1 is 4,294,967,295 minutes, far above the 1000 taken off, so the
    // reduction is refused. A signed comparison would have removed the entry.
    GetClientState().AddChatBanLogEntry(5, -1);
    GetClientState().RemoveChatBanLogEntry(5, 1000);
    EXPECT_EQ(BoxTextsShown(), (std::vector<std::string>{kRefused}));
}

TEST_F(CClientStateChatBanTest, AnEntryRecordsTheTargetTheServerAndTheLocalTime) {
    const int32_t when = *platform::MakeLocalTime32({2021, 3, 4, 5, 6, 7});
    // Moves the test clock by the difference between its present time and `when`, so the entry is
    // stamped with exactly that second. The LL factor keeps the nanosecond count in 64 bits.
    m_clock.AdvanceNanoseconds((when - m_clock.UnixTime()) * 1'000'000'000LL);
    AddTarget(5, 500, "Alice");
    GetClientState().AddChatBanLogEntry(5, 45);
    GetClientState().AddChatBanLogEntry(6, 45);  // not in the world
    ASSERT_EQ(GetClientState().m_chatBanList.size(), 1u);
    const CHAT_BAN_ENTRY& entry = GetClientState().m_chatBanList[0];
    EXPECT_EQ(entry.targetId, 5u);
    EXPECT_EQ(entry.targetCharId, 500u);
    EXPECT_EQ(entry.minutes, 45);
    // Year, month and day are packed as year << 16, month << 8 and day, giving 0x07E50304 here.
    // The time uses the same scheme for hour, minute and second: 0x00050607.
    EXPECT_EQ(entry.date, (2021u << 16) + (3u << 8) + 4u);
    EXPECT_EQ(entry.time, (5u << 16) + (6u << 8) + 7u);
    EXPECT_EQ(Field(entry.targetName), "Alice");
    EXPECT_EQ(Field(entry.serverName), "Sv");
}

TEST_F(CClientStateChatBanTest, TheFileHoldsTheListInItsLayout) {
    AddTarget(5, 500, "Al");
    GetClientState().AddChatBanLogEntry(5, 60);
    CHAT_BAN_ENTRY& entry = GetClientState().m_chatBanList[0];
    // Date and time are overwritten in memory to make the bytes predictable. The export below then
    // has to write the binary log again, or the file would still hold the clock's values.
    entry.date = 0x07E50304;
    entry.time = 0x00050607;
    GetClientState().ExportChatBanLog();
    // In order: the entry count, the target's name and the server's name, each after its length
    // including the NUL, then account id, character id, minutes, date and time. Numbers are 32-bit
    // little-endian, so 500 (0x1F4) is stored as F4010000.
    const std::vector<uint8_t> expected = testkit::HexBytes(
        "01000000"
        "03000000416C00"
        "03000000537600"
        "05000000F40100003C000000"
        "0403E50707060500");
    EXPECT_EQ(testkit::ReadDiskFile(LogPath()), std::string(expected.begin(), expected.end()));
}

TEST_F(CClientStateChatBanTest, TheLogSurvivesARestartIncludingReductions) {
    AddTarget(5, 500, "Alice");
    AddTarget(6, 600, "Bob");
    GetClientState().AddChatBanLogEntry(5, 10);
    GetClientState().AddChatBanLogEntry(6, 20);
    GetClientState().AddChatBanLogEntry(5, 30);
    // Removes Alice's later ban of 30 and leaves her ban of 10 and Bob's. No export follows, so
    // the two entries found after the restart show that the removal itself was saved.
    GetClientState().RemoveChatBanLogEntry(5, 30);
    Restart();
    ASSERT_EQ(GetClientState().m_chatBanList.size(), 2u);
    EXPECT_EQ(Field(GetClientState().m_chatBanList[0].targetName), "Alice");
    EXPECT_EQ(GetClientState().m_chatBanList[0].minutes, 10);
    EXPECT_EQ(Field(GetClientState().m_chatBanList[1].targetName), "Bob");
    EXPECT_EQ(GetClientState().m_chatBanList[1].targetCharId, 600u);
    // No temporary file is left beside the log once saving has finished.
    EXPECT_FALSE(std::filesystem::exists(m_client.File("ProhibitionLog.gd.tmp")));
}

TEST_F(CClientStateChatBanTest, CountsOnlyTheCurrentServerAndCharacter) {
    AddTarget(5, 500, "Alice");
    GetClientState().AddChatBanLogEntry(5, 10);
    GetClientState().AddChatBanLogEntry(5, 10);
    GetClientState().m_loginServerName = "Other";
    GetClientState().AddChatBanLogEntry(5, 10);
    GetClientState().m_loginServerName = "Sv";
    // The log now holds two entries for Sv with character 500, one for Other with 500, and the
    // next call adds one for Sv with 501.
    m_world.GetActor(5)->m_gid = 501;  // the same name, another character
    GetClientState().AddChatBanLogEntry(5, 10);

    EXPECT_EQ(GetClientState().GetChatBanCount(5), 1);
    // A count also leaves the queried character's id behind in m_chatBanQueryId.
    EXPECT_EQ(GetClientState().m_chatBanQueryId, 501);
    m_world.GetActor(5)->m_gid = 500;
    EXPECT_EQ(GetClientState().GetChatBanCount(5), 2);
    // -1 means the actor is not in the world, which differs from a known actor with 0 bans.
    EXPECT_EQ(GetClientState().GetChatBanCount(9), -1);
    // Counting by name ignores the character id but not the server: 2 + 1 entries on Sv, without
    // the one on Other. The whole name has to match, so "Alic" finds none.
    EXPECT_EQ(GetClientState().CountChatBansByName("Alice"), 3);
    EXPECT_EQ(GetClientState().CountChatBansByName("Alic"), 0);
}

TEST_F(CClientStateChatBanTest, LongNamesAreCutTo31Bytes) {
    const std::string longName(40, 'n');
    // A field has 32 bytes, one of them for the NUL, so 31 bytes of the name remain.
    AddTarget(5, 500, longName);
    GetClientState().m_loginServerName = std::string(35, 's');
    GetClientState().AddChatBanLogEntry(5, 10);
    Restart();
    ASSERT_EQ(GetClientState().m_chatBanList.size(), 1u);
    EXPECT_EQ(Field(GetClientState().m_chatBanList[0].targetName), std::string(31, 'n'));
    // The current server's name is cut the same way when it is compared.
    EXPECT_EQ(GetClientState().GetChatBanCount(5), 1);
    EXPECT_EQ(GetClientState().CountChatBansByName(std::string(31, 'n')), 1);
    // The name passed in is compared as it is, without being cut, so the full 40 bytes do not
    // match the stored 31.
    EXPECT_EQ(GetClientState().CountChatBansByName(longName), 0);
}

TEST_F(CClientStateChatBanTest, DamagedFilesLoadTheEntriesBeforeTheDamage) {
    platform::ByteWriter good;
    // The count promises two entries, but only one whole entry follows. The loader must therefore
    // go on into each damaged tail instead of stopping after the first.
    good.U32(2);
    good.U32(2);
    good.U8('A');
    good.U8(0);
    good.U32(3);
    for (char c : std::string("Sv")) good.U8(static_cast<uint8_t>(c));
    good.U8(0);
    for (uint32_t value : {5u, 500u, 10u, 1u, 2u}) good.U32(value);
    const std::vector<uint8_t> oneEntry = good.Bytes();

    struct Case {
        const char* what;
        std::vector<uint8_t> tail;
    };
    // The first two tails carry a length above the 32-byte field, which must be rejected before
    // any bytes are copied. The third has a valid name but ends two bytes into the length of the
    // server name. The last has nothing after the first entry.
    const std::vector<Case> cases = {
        {"name length above 32", {33, 0, 0, 0}},
        {"huge name length", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"entry cut in the middle", {2, 0, 0, 0, 'B', 0, 3, 0}},
        {"second entry missing", {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = oneEntry;
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        testkit::WriteDiskFile(LogPath(), std::string(bytes.begin(), bytes.end()));
        Restart();
        ASSERT_EQ(GetClientState().m_chatBanList.size(), 1u) << c.what;
        EXPECT_EQ(Field(GetClientState().m_chatBanList[0].targetName), "A") << c.what;
    }

    // Neither file holds the four bytes of the count, so the list stays empty. The explicit length
    // 2 keeps the NUL byte in the second string.
    for (const std::string& tiny : {std::string(), std::string("\x01\x00", 2)}) {
        testkit::WriteDiskFile(LogPath(), tiny);
        Restart();
        EXPECT_TRUE(GetClientState().m_chatBanList.empty());
    }
}

TEST_F(CClientStateChatBanTest, AStoredNameWithoutItsNulStaysTerminated) {
    platform::ByteWriter writer;
    writer.U32(1);
    // 32 is the largest length accepted and fills the field completely. The last byte has to give
    // way to the NUL, which leaves 31 of the 32 letters.
    writer.U32(32);
    for (int i = 0; i < 32; ++i) writer.U8('x');
    // A length of 0 is valid too and gives an empty server name.
    writer.U32(0);
    for (uint32_t value : {5u, 500u, 10u, 1u, 2u}) writer.U32(value);
    testkit::WriteDiskFile(LogPath(), std::string(writer.Bytes().begin(), writer.Bytes().end()));
    Restart();
    ASSERT_EQ(GetClientState().m_chatBanList.size(), 1u);
    EXPECT_EQ(Field(GetClientState().m_chatBanList[0].targetName), std::string(31, 'x'));
    EXPECT_EQ(Field(GetClientState().m_chatBanList[0].serverName), "");
}

TEST_F(CClientStateChatBanTest, AFailedWriteKeepsThePreviousFileAndTheEntry) {
    AddTarget(5, 500, "Alice");
    GetClientState().AddChatBanLogEntry(5, 10);
    const std::string before = testkit::ReadDiskFile(LogPath());
    {
        // No room for the longer log.
        testkit::FileSizeLimit limit(before.size());
        // The limit equals the size of the log with one entry, so the two-entry log cannot be
        // written in full. The entry stays in memory, the old file keeps its bytes and one message
        // box names the file.
        GetClientState().AddChatBanLogEntry(5, 20);
    }
    EXPECT_EQ(GetClientState().m_chatBanList.size(), 2u);
    EXPECT_EQ(testkit::ReadDiskFile(LogPath()), before);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("ProhibitionLog.gd"), std::string::npos);
}

TEST_F(CClientStateChatBanTest, ExportWritesTheTextLines) {
    // With an empty list the export creates no text file.
    GetClientState().ExportChatBanLog();
    EXPECT_FALSE(std::filesystem::exists(m_client.File("ProhibitionLog.txt")));

    AddTarget(5, 500, "Al");
    GetClientState().AddChatBanLogEntry(5, 60);
    CHAT_BAN_ENTRY& entry = GetClientState().m_chatBanList[0];
    entry.date = (2021u << 16) + (3u << 8) + 4u;
    entry.time = (5u << 16) + (6u << 8) + 7u;
    GetClientState().ExportChatBanLog();
    // Both names are written with their NUL, so the expected string needs the explicit length 22;
    // without it the text would end after "Al". Month, day and time are written without leading
    // zeros.
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("ProhibitionLog.txt")),
              std::string("Al\0 - Sv\0 - 5 - 500 - ", 22) + "60분채금\t2021년 3월 4일\t5시 6분 7초\r\n");
}

}  // namespace
