/*
 * Checks how CRenewQuestMgr carries its quests outside memory: as two Lua list files under
 * SaveData and as a byte snapshot of the ongoing quests. Tests fill entries through QuestEntryFor
 * and RecommendedEntryFor, save them, and compare the exact text or bytes or read them back into
 * an emptied manager. A snapshot is a 4-byte count, then for each quest a 24-byte head followed by
 * 44 bytes per hunt. Manager and client state are shared by the tests, so the fixture resets both
 * around each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CRenewQuestMgr.h"
#include "platform/ByteStream.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"

namespace {

// Both heads are compared byte for byte, CRLF line ends included. Each id follows as tab, number,
// comma and CRLF, and the closing brace has no line end after it.
constexpr const char* kSimpleViewHead = "OngoingSimpleViewList = {}\r\n\r\nOngoingSimpleViewList = \r\n{\r\n";
constexpr const char* kActiveHead = "RecommendedActiveList = {}\r\n\r\nRecommendedActiveList = \r\n{\r\n";

// The quest manager over a temp client folder with a "SaveData" folder and
// no main script state (the snapshot reader then stores entries as read).
class CRenewQuestMgrFilesTest : public testkit::ClientFolderTest {
protected:
    // The reset comes first: a script state left by an earlier test would change how snapshot
    // entries are completed.
    void SetUp() override {
        ResetClientStateForTests();
        std::filesystem::create_directories(m_client.File("SaveData"));
        // Fatal, because Manager() dereferences the instance without a check.
        ASSERT_TRUE(CRenewQuestMgr::CreateInstance());
    }
    void TearDown() override {
        CRenewQuestMgr::DestroyInstance();
        ResetClientStateForTests();
    }

    // Valid only between CreateInstance and DestroyInstance; references to entries taken through
    // it end with the manager too.
    static CRenewQuestMgr& Manager() { return *CRenewQuestMgr::GetInstance(); }

    std::string ReadSaved(const std::string& name) const {
        return testkit::ReadDiskFile(m_client.File("SaveData/" + name));
    }

    // The fields get different values, so two swapped fields show up in a comparison. The -1 also
    // shows whether a level keeps its sign.
    static QuestHunt MakeHunt(int64_t ident, const std::string& name) {
        QuestHunt hunt;
        hunt.huntIdent = ident;
        hunt.conditionFlags = 0x20010;
        hunt.monsterId = 1002;
        hunt.minLevel = 3;
        hunt.maxLevel = -1;
        hunt.currentCount = 4;
        hunt.requiredCount = 10;
        // strncpy writes no terminator when the name fills the limit, so a long name relies on the
        // last byte of the array already being zero.
        std::strncpy(hunt.monsterName, name.c_str(), QuestHunt::kNameSize - 1);
        return hunt;
    }

    // The buffer has exactly the announced size, so the writer is tested with no spare room.
    std::vector<uint8_t> Snapshot() const {
        std::vector<uint8_t> bytes(Manager().OngoingSnapshotSize());
        EXPECT_TRUE(Manager().WriteOngoingSnapshot(bytes));
        return bytes;
    }
};

// With nothing to list, the file is still written as head and brace. Afterwards 15 is entered
// before 7 but listed after it, and 9 stays out because its flag is 1.
TEST_F(CRenewQuestMgrFilesTest, TheSimpleViewFileListsTheHiddenQuestsInIdOrder) {
    EXPECT_TRUE(Manager().SaveSimpleViewList());
    EXPECT_EQ(ReadSaved("OngoingSimpleViewList.lua"), std::string(kSimpleViewHead) + "}");

    Manager().QuestEntryFor(15).simpleView = 0;
    Manager().QuestEntryFor(7).simpleView = 0;
    Manager().QuestEntryFor(9).simpleView = 1;
    EXPECT_TRUE(Manager().SaveSimpleViewList());
    EXPECT_EQ(ReadSaved("OngoingSimpleViewList.lua"), std::string(kSimpleViewHead) + "\t7,\r\n\t15,\r\n}");
}

TEST_F(CRenewQuestMgrFilesTest, TheActiveFileListsOnlyTheRecommendedQuestsMarkedActive) {
    Manager().RecommendedEntryFor(4).inactive = 1;
    EXPECT_TRUE(Manager().SaveRecommendedActiveList());
    EXPECT_EQ(ReadSaved("RecommendedActiveList.lua"), std::string(kActiveHead) + "}");

    // This id is above 2147483647, so it would come out as -294967296 if it were written as a
    // signed 32-bit number.
    Manager().RecommendedEntryFor(4000000000u).inactive = 0;
    Manager().RecommendedEntryFor(2).inactive = 0;
    EXPECT_TRUE(Manager().SaveRecommendedActiveList());
    EXPECT_EQ(ReadSaved("RecommendedActiveList.lua"),
              std::string(kActiveHead) + "\t2,\r\n\t4000000000,\r\n}");
}

// A folder in the file's place cannot be replaced by the new file.
TEST_F(CRenewQuestMgrFilesTest, AFileThatCannotBeWrittenIsReportedAndNothingElseChanges) {
    std::filesystem::create_directories(m_client.File("SaveData/OngoingSimpleViewList.lua"));
    // The inner folder makes this one non-empty, so a plain remove cannot clear it out of the way
    // either.
    std::filesystem::create_directories(m_client.File("SaveData/RecommendedActiveList.lua/inside"));
    Manager().QuestEntryFor(1).simpleView = 0;
    Manager().RecommendedEntryFor(2).inactive = 0;

    EXPECT_FALSE(Manager().SaveSimpleViewList());
    EXPECT_FALSE(Manager().SaveRecommendedActiveList());

    // Each failed save shows one box of its own whose text is the file name, in the order of the
    // calls.
    const std::vector<std::string> expected = {CRenewQuestMgr::kSimpleViewFile,
                                               CRenewQuestMgr::kRecommendedActiveFile};
    EXPECT_EQ(BoxTexts(), expected);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
    EXPECT_TRUE(std::filesystem::is_directory(m_client.File("SaveData/RecommendedActiveList.lua/inside")));
    // A failed save leaves the entries in memory as they were.
    EXPECT_EQ(Manager().GetQuestInfo(1).simpleView, 0);
    EXPECT_EQ(Manager().GetRecommendedInfo(2).inactive, 0);
}

TEST_F(CRenewQuestMgrFilesTest, TheSavedActiveListComesBackThroughTheQuestScripts) {
    testkit::WriteDiskFile(m_client.File("system/RecommendedQuestInfoList_Vantor.lua"), R"(
function RecommendedQuestInfoLoad()
    for id = 1, 3 do InsertRecommededQuestInfo(id, "t", "i", "s", "m", "a", "n", 0, 0) end
end
function RecommendedQuestActiveLoad()
    for _, id in ipairs(RecommendedActiveList) do SetRecommendedQuestActive(id) end
end
)");
    Manager().RecommendedEntryFor(3).inactive = 0;
    Manager().RecommendedEntryFor(1).inactive = 0;
    ASSERT_TRUE(Manager().SaveRecommendedActiveList());

    // A new manager starts with empty lists, so quests 1 and 3 can become active again only
    // through the saved file. The script inserts all three as inactive, and 2 stays that way.
    CRenewQuestMgr::DestroyInstance();
    ASSERT_TRUE(CRenewQuestMgr::CreateInstance());
    // Added only now: LoadScripts fails without a main state, while saving works without one.
    GetClientState().m_luaState = new CLuaBridge();
    GetClientState().m_luaState->Init();
    EXPECT_TRUE(Manager().LoadScripts());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Manager().GetRecommendedInfo(1).inactive, 0);
    EXPECT_EQ(Manager().GetRecommendedInfo(2).inactive, 1);
    EXPECT_EQ(Manager().GetRecommendedInfo(3).inactive, 0);
}

TEST_F(CRenewQuestMgrFilesTest, AnEmptyListGivesFourZeroBytes) {
    EXPECT_EQ(Manager().OngoingSnapshotSize(), 4u);
    EXPECT_EQ(Snapshot(), std::vector<uint8_t>(4, 0));
}

// Quest 30 is filled before quest 8 and with two hunts, so the test covers the order of the
// records as well as the step from a bare head to one with hunts.
TEST_F(CRenewQuestMgrFilesTest, ThePayloadLaysOutHeadsAndHuntsFieldByField) {
    QuestInfoEntry& first = Manager().QuestEntryFor(30);
    first.active = 0;
    first.huntCount = 2;
    first.endYear = 2026;
    first.endMonth = 12;
    first.endDay = 13;
    first.endHour = 16;
    first.endMinute = 25;
    first.hunts[0] = MakeHunt(0x1234567890LL, std::string(30, 'N'));
    first.hunts[1] = MakeHunt(-5, "Blobby");
    Manager().QuestEntryFor(8).huntCount = 0;

    const std::vector<uint8_t> bytes = Snapshot();
    // 140 bytes: the count, the bare head of quest 8, then the head of quest 30 with two hunts of
    // 44 bytes.
    ASSERT_EQ(bytes.size(), 4u + 24u + (24u + 88u));
    platform::ByteReader reader(bytes.data(), bytes.size());
    EXPECT_EQ(reader.U32(), 2u);
    // Quest 8 comes first: ids ascend.
    EXPECT_EQ(reader.U32(), 8u);
    EXPECT_EQ(reader.U8(), 1);
    // The id and the active flag took 5 of the head's 24 bytes, which leaves 19.
    reader.Skip(19);
    // The second head starts right after the first quest's records.
    EXPECT_EQ(reader.Position(), 28u);
    EXPECT_EQ(reader.U32(), 30u);
    EXPECT_EQ(reader.U8(), 0);
    // A zero byte stands between the active flag and the hunt count.
    EXPECT_EQ(reader.U8(), 0);
    EXPECT_EQ(reader.I16(), 2);
    for (int16_t value : {2026, 12, 13, 16, 25}) EXPECT_EQ(reader.I16(), value);
    // Id, two single bytes, hunt count and five time values make 18 bytes; six zeros fill the head
    // up to 24.
    EXPECT_TRUE(reader.Matches(std::vector<uint8_t>(6, 0).data(), 6));
    // Only the low 32 bits of the identifier are written: 0x1234567890 becomes 0x34567890.
    EXPECT_EQ(reader.U32(), 0x34567890u);
    EXPECT_EQ(reader.I32(), 0x20010);
    EXPECT_EQ(reader.I32(), 1002);
    EXPECT_EQ(reader.I16(), 3);
    EXPECT_EQ(reader.I16(), -1);
    EXPECT_EQ(reader.I16(), 4);
    EXPECT_EQ(reader.I16(), 10);
    // A 30-byte name keeps its first 23 bytes and a zero.
    const std::string name(23, 'N');
    EXPECT_TRUE(reader.Matches(name.c_str(), 24));
    // Steps over the numeric fields of the second hunt, 4 + 4 + 4 + 4 * 2 bytes, to reach its
    // name.
    reader.Skip(20);
    EXPECT_TRUE(reader.Matches("Blobby\0\0", 8));
    // 8 of the 24 name bytes were compared; the remaining 16 end the payload exactly.
    EXPECT_TRUE(reader.Skip(16));
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(CRenewQuestMgrFilesTest, ABufferSmallerThanThePayloadIsNotWritten) {
    Manager().QuestEntryFor(1).huntCount = 1;
    // One byte short is enough for a refusal. The 0xEE filling would reveal even a partly written
    // payload, which zeros could hide.
    std::vector<uint8_t> bytes(Manager().OngoingSnapshotSize() - 1, 0xEE);
    EXPECT_FALSE(Manager().WriteOngoingSnapshot(bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>(bytes.size(), 0xEE));
}

// An entry holds three hunts, so a count of 100 is written as 3 with three records, and -3 adds no
// records. That makes 4 + 24 + 132 + 24 = 184 bytes.
TEST_F(CRenewQuestMgrFilesTest, AHuntCountBeyondTheEntryIsWrittenAsTheHuntsItHolds) {
    Manager().QuestEntryFor(1).huntCount = 100;
    Manager().QuestEntryFor(2).huntCount = -3;
    const std::vector<uint8_t> bytes = Snapshot();
    ASSERT_EQ(bytes.size(), 4u + 24u + 3u * 44u + 24u);
    platform::ByteReader reader(bytes.data(), bytes.size());
    // The count, the id and two single bytes come before the hunt count of the first quest.
    reader.Skip(10);
    EXPECT_EQ(reader.I16(), 3);
    reader.Skip(18 + 3 * 44);
    reader.Skip(6);
    EXPECT_EQ(reader.I16(), 0);
}

TEST_F(CRenewQuestMgrFilesTest, ReadingBackRebuildsIdsFlagsTimesAndHunts) {
    QuestInfoEntry& entry = Manager().QuestEntryFor(30);
    entry.active = 0;
    entry.huntCount = 2;
    entry.endYear = 2026;
    entry.endMinute = 59;
    // Texts are not part of the payload, and with no main script state nothing fills them in
    // again, so the title comes back empty.
    entry.title = "not in the payload";
    // The low 32 bits of this identifier are 0xFFFFFFFF, which reads back as -1; the 77 below fits
    // and returns unchanged.
    entry.hunts[0] = MakeHunt(0x1FFFFFFFFLL, std::string(30, 'N'));
    entry.hunts[1] = MakeHunt(77, "Blobby");
    Manager().QuestEntryFor(8).huntCount = 0;
    const std::vector<uint8_t> bytes = Snapshot();

    // The list must be empty first, since a quest already listed takes nothing but the active flag
    // from a payload.
    Manager().ClearOngoingQuests();
    EXPECT_TRUE(Manager().ReadOngoingSnapshot(bytes));

    ASSERT_EQ(Manager().GetOngoingList().size(), 2u);
    const QuestInfoEntry& back = Manager().GetQuestInfo(30);
    EXPECT_EQ(back.active, 0);
    EXPECT_EQ(back.huntCount, 2);
    EXPECT_EQ(back.endYear, 2026);
    EXPECT_EQ(back.endMinute, 59);
    EXPECT_TRUE(back.title.empty());
    // The identifier keeps its low 32 bits, widened with their sign.
    EXPECT_EQ(back.hunts[0].huntIdent, -1);
    EXPECT_STREQ(back.hunts[0].monsterName, std::string(23, 'N').c_str());
    EXPECT_EQ(back.hunts[0].conditionFlags, 0x20010);
    EXPECT_EQ(back.hunts[0].monsterId, 1002);
    EXPECT_EQ(back.hunts[0].minLevel, 3);
    EXPECT_EQ(back.hunts[0].maxLevel, -1);
    EXPECT_EQ(back.hunts[0].currentCount, 4);
    EXPECT_EQ(back.hunts[0].requiredCount, 10);
    EXPECT_EQ(back.hunts[1].huntIdent, 77);
    EXPECT_STREQ(back.hunts[1].monsterName, "Blobby");
    // The third hunt lies beyond huntCount and keeps the value an untouched hunt starts with.
    EXPECT_EQ(back.hunts[2].monsterId, 31999);
    EXPECT_EQ(Manager().GetQuestInfo(8).huntCount, 0);
}

TEST_F(CRenewQuestMgrFilesTest, AQuestAlreadyListedOnlyTakesTheActiveFlag) {
    QuestInfoEntry& entry = Manager().QuestEntryFor(5);
    entry.huntCount = 1;
    entry.hunts[0] = MakeHunt(1, "Old");
    entry.active = 0;
    Manager().QuestEntryFor(6).huntCount = 0;
    const std::vector<uint8_t> bytes = Snapshot();

    // This reference was taken before quest 6 was added, so the list must not move its entries
    // when it grows.
    entry.active = 1;
    entry.hunts[0] = MakeHunt(2, "Kept");
    // Quest 6 is removed so that finding it again proves its record was read. That works only if
    // the reader steps over the 44 bytes of quest 5's hunt although it does not store them.
    Manager().EraseOngoingQuest(6);
    EXPECT_TRUE(Manager().ReadOngoingSnapshot(bytes));
    EXPECT_EQ(Manager().GetQuestInfo(5).active, 0);
    EXPECT_STREQ(Manager().GetQuestInfo(5).hunts[0].monsterName, "Kept");
    // The record after the stepped-over hunts is read in its place.
    EXPECT_NE(Manager().FindQuestInfo(6), nullptr);
}

// A payload of one good quest (id 1) followed by a damaged second record.
std::vector<uint8_t> PayloadWithSecondHead(uint32_t announced, int16_t huntCount, size_t huntBytes) {
    // The first record is an id and 20 zero bytes, a complete head without hunts. huntCount and
    // huntBytes are passed separately so that the announced and the present hunts can disagree.
    platform::ByteWriter writer;
    writer.U32(announced);
    writer.U32(1);
    writer.Zeros(20);
    writer.U32(2);
    writer.U8(1);
    writer.U8(0);
    // A count of -1 travels as 0xFFFF and has to be read as signed again.
    writer.U16(static_cast<uint16_t>(huntCount));
    writer.Zeros(16);
    writer.Zeros(huntBytes);
    return writer.Bytes();
}

std::vector<uint8_t> WithoutLastByte(std::vector<uint8_t> bytes) {
    bytes.pop_back();
    return bytes;
}

// A damaged record is dropped whole: with 44 + 43 bytes the first hunt of quest 2 is complete, yet
// only quest 1 stays. Four hunts are refused even though their 176 bytes are present, and an
// announced count of 0xFFFFFFFF ends with the data after two quests.
TEST_F(CRenewQuestMgrFilesTest, DamagedPayloadsKeepWhatWasReadAndReportTheRest) {
    const struct {
        const char* what;
        std::vector<uint8_t> payload;
        size_t questsRead;
    } cases[] = {
        {"four hunts announced", PayloadWithSecondHead(2, 4, 4 * 44), 1},
        {"negative hunt count", PayloadWithSecondHead(2, -1, 0), 1},
        {"hunt record cut", PayloadWithSecondHead(2, 2, 44 + 43), 1},
        {"more quests announced than present", PayloadWithSecondHead(0xFFFFFFFF, 0, 0), 2},
        {"head cut", WithoutLastByte(PayloadWithSecondHead(2, 0, 0)), 1},
        {"no count", {1, 0, 0}, 0},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) {
        // Empties the list so that its size counts only what this payload added.
        Manager().ClearOngoingQuests();
        EXPECT_FALSE(Manager().ReadOngoingSnapshot(c.payload)) << c.what;
        EXPECT_EQ(Manager().GetOngoingList().size(), c.questsRead) << c.what;
        // Whatever was kept must have a hunt count that fits the entry, or a loop over its hunts
        // would run past the array.
        for (const auto& [questId, entry] : Manager().GetOngoingList())
            EXPECT_LE(entry.huntCount, QuestInfoEntry::kMaxHunts) << c.what;
    }
}

}  // namespace
