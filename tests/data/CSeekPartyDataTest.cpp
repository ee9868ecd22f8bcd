#include <gtest/gtest.h>

#include <filesystem>
#include <lua.hpp>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CSeekPartyData.h"
#include "platform/ByteStream.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "ui/UIWindowMgr.h"

namespace {

// Two regions (ids 2 and 3) with two and one maps, every message text
// "M<id>", and a maximum base level of 99.
class CSeekPartyDataTest : public testkit::ClientFolderTest {
protected:
    CSeekPartyDataTest() {
        std::string table;
        for (int32_t id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#";
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
        m_lua.Init();
        EXPECT_EQ(luaL_dostring(m_lua.GetState(),
                                "regions = { [2] = 'North', [3] = 'South' }\n"
                                "maps = { [2] = { 'lowmarsh', 'saltby' }, [3] = { 'elmir' } }\n"
                                "function queryRegionInfo(id) return id, regions[id] end\n"
                                "function queryMapInfo(id, n)\n"
                                "  local name = maps[id] and maps[id][n]\n"
                                "  return 0, 0, name, 0x1FF, 2, 3\n"
                                "end\n"),
                  0);
        GetClientState().m_luaState = &m_lua;
        GetClientState().m_maxBaseLevel = 99;
        m_data.LoadRegionsAndMaps();
    }
    ~CSeekPartyDataTest() override {
        GetClientState().m_luaState = nullptr;
        GetClientState().m_maxBaseLevel = m_savedMaxBaseLevel;
        std::filesystem::remove(m_client.File("data/msgStringTable.txt"));
        LoadMsgStringTable();
    }

    static SeekPartyEntry Entry(int32_t id, int16_t level = 50, uint8_t region = 1, uint8_t map = 0) {
        SeekPartyEntry entry;
        entry.id = id;
        entry.characterName = "Char" + std::to_string(id);
        entry.level = level;
        entry.regionNumber = region;
        entry.mapIndex = map;
        entry.jobs = {0, -1, -1, -1, -1, -1};
        return entry;
    }
    std::vector<int32_t> ListIds() const {
        std::vector<int32_t> ids;
        for (const auto& [id, row] : m_data.m_list) ids.push_back(id);
        return ids;
    }

    CLuaBridge m_lua;
    CSeekPartyData m_data;
    int32_t m_savedMaxBaseLevel = GetClientState().m_maxBaseLevel;
};

TEST_F(CSeekPartyDataTest, RegionsAndMapsComeFromTheQueryFunctions) {
    EXPECT_EQ(m_data.m_regionNames, (std::vector<std::string>{"North", "South"}));
    ASSERT_EQ(m_data.m_mapLists.size(), 2u);
    ASSERT_EQ(m_data.m_mapLists.at(2).size(), 2u);
    EXPECT_EQ(m_data.m_mapLists.at(2)[1].name, "saltby");
    EXPECT_EQ(m_data.m_mapLists.at(2)[1].packed, 0x0302FF);
    EXPECT_EQ(m_data.m_mapLists.at(3)[0].name, "elmir");
}

TEST_F(CSeekPartyDataTest, FailedCallsSkipAnIdAndThreeInARowEndTheWalk) {
    ASSERT_EQ(luaL_dostring(m_lua.GetState(),
                            "function queryRegionInfo(id)\n"
                            "  if id == 3 or id == 5 or id == 6 then error('skip', 0) end\n"
                            "  if id < 8 then return id, 'R' .. id end\n"
                            "  error('broken', 0)\n"
                            "end\n"
                            "function queryMapInfo(id, n)\n"
                            "  if n == 2 then error('skip', 0) end\n"
                            "  if n < 4 then return 0, 0, 'm' .. n, 1, 0, 0 end\n"
                            "end\n"),
              0);
    const size_t before = m_boxes.ShownBoxes().size();
    CSeekPartyData data;
    data.LoadRegionsAndMaps();
    EXPECT_EQ(data.m_regionNames, (std::vector<std::string>{"R2", "R4", "R7"}));
    // Ids 8, 9 and 10 fail: the walk ends there, and regions 2 to 10 get maps 1 and 3.
    ASSERT_EQ(data.m_mapLists.size(), 9u);
    ASSERT_EQ(data.m_mapLists.at(10).size(), 2u);
    EXPECT_EQ(data.m_mapLists.at(10)[1].name, "m3");
    EXPECT_EQ(data.m_mapLists.at(10)[1].packed, 1);
    EXPECT_EQ(m_boxes.ShownBoxes().size() - before, 6u + 9u);
}

TEST_F(CSeekPartyDataTest, AMissingQueryFunctionEndsTheWalkAfterThreeFailures) {
    ASSERT_EQ(luaL_dostring(m_lua.GetState(), "queryRegionInfo = nil"), 0);
    const size_t before = m_boxes.ShownBoxes().size();
    CSeekPartyData data;
    data.LoadRegionsAndMaps();
    EXPECT_TRUE(data.m_regionNames.empty());
    EXPECT_EQ(m_boxes.ShownBoxes().size() - before, 3u);
}

TEST_F(CSeekPartyDataTest, FormatEntryBuildsTheRowOrReportsAnUnknownPlace) {
    SeekPartyEntry entry = Entry(5, 95, 2, 0);
    entry.jobs = {-1, 0, 7, -1, -1, -1};
    SeekPartyRow row;
    ASSERT_TRUE(m_data.FormatEntry(entry, row));
    EXPECT_EQ(row.levelText, "95~99");
    EXPECT_EQ(row.locationText, "South elmir");
    EXPECT_EQ(row.jobText, "M1711,M1631");
    EXPECT_EQ(row.characterName, "Char5");
    EXPECT_EQ(row.characterNameAgain, "Char5");
    EXPECT_EQ(row.timeText.size(), std::string(" 00 : 00 ").size());
    EXPECT_EQ(row.more, 0);

    ASSERT_TRUE(m_data.FormatEntry(Entry(6, 7, 1, 0), row));
    EXPECT_EQ(row.levelText, "07~22");
    EXPECT_EQ(row.locationText, "North lowmarsh");
    // Region number 0 takes the first region name with the maps of region id 1: none.
    EXPECT_FALSE(m_data.FormatEntry(Entry(7, 7, 0, 0), row));
    EXPECT_TRUE(m_data.FormatEntry(Entry(8, 7, 1, 1), row));
    EXPECT_EQ(row.locationText, "North saltby");
    EXPECT_FALSE(m_data.FormatEntry(Entry(9, 7, 1, 2), row));
    EXPECT_FALSE(m_data.FormatEntry(Entry(10, 7, 3, 0), row));
}

TEST_F(CSeekPartyDataTest, JobValuesBecomeCommaSeparatedNames) {
    const std::pair<std::array<int16_t, 6>, const char*> cases[] = {
        {{-1, -1, -1, -1, -1, -1}, ""},
        {{4, -1, -1, -1, -1, -1}, "M1715"},
        {{5, 0, -1, -1, -1, -1}, "M1629,M1711"},
        {{-1, 0, 7, -1, -1, -1}, "M1711,M1631"},
        {{0, 1, 2, 3, 4, 5}, "M1711,M1712,M1713,M1714,M1715,M1629"},
    };
    for (const auto& [jobs, text] : cases) EXPECT_EQ(CSeekPartyData::MakeJobText(jobs), text) << text;
}

TEST_F(CSeekPartyDataTest, APageWithMoreEndsWithAPseudoRow) {
    m_data.AddListPage({Entry(10), Entry(11), Entry(12)}, 1);
    EXPECT_EQ(ListIds(), (std::vector<int32_t>{10, 11, 12, 13}));
    EXPECT_EQ(m_data.m_list.at(13).more, 1);
    EXPECT_EQ(m_data.m_list.at(13).characterName, "");
    EXPECT_EQ(m_data.m_lastId, 12);
    EXPECT_TRUE(m_data.m_more);
}

TEST_F(CSeekPartyDataTest, UnknownPlacesAndDuplicatesChangeNothing) {
    m_data.AddListPage({Entry(10, 40)}, 0);
    m_data.AddListPage({Entry(10, 60), Entry(11, 60, 3, 0)}, 0);
    EXPECT_EQ(ListIds(), std::vector<int32_t>{10});
    EXPECT_EQ(m_data.m_list.at(10).levelText, "40~55");
    EXPECT_EQ(m_data.m_lastId, 10);
    EXPECT_FALSE(m_data.m_more);
}

TEST_F(CSeekPartyDataTest, APageWithoutMoreMovesElevenPendingEntries) {
    for (int32_t id = 100; id < 115; ++id) m_data.AddAcceptedEntry(Entry(id));
    ASSERT_EQ(m_data.m_pending.size(), 15u);
    m_data.AddListPage({Entry(1), Entry(2)}, 0);
    // 100-110 moved at the first entry; the pseudo-row follows the last entry.
    EXPECT_EQ(m_data.m_pending.size(), 4u);
    EXPECT_EQ(m_data.m_pending.begin()->first, 111);
    EXPECT_EQ(m_data.m_list.size(), 2u + 11u + 1u);
    EXPECT_EQ(m_data.m_list.at(3).more, 1);
    EXPECT_FALSE(m_data.ProcessPending());
    EXPECT_TRUE(m_data.m_pending.empty());
    EXPECT_FALSE(m_data.ProcessPending());
}

TEST_F(CSeekPartyDataTest, ProcessPendingMovesAtMostElevenAtATime) {
    const std::pair<int32_t, bool> cases[] = {{1, false}, {11, false}, {12, true}, {30, true}};
    for (const auto& [count, remains] : cases) {
        m_data.ClearLists();
        for (int32_t id = 0; id < count; ++id) m_data.m_pending.emplace(id, SeekPartyRow{});
        EXPECT_EQ(m_data.ProcessPending(), remains) << count;
        EXPECT_EQ(m_data.m_list.size(), static_cast<size_t>(std::min(count, 11))) << count;
        EXPECT_EQ(m_data.m_pending.size(), static_cast<size_t>(count - std::min(count, 11))) << count;
    }
}

TEST_F(CSeekPartyDataTest, AcceptedEntriesJoinTheListOnceNoMorePagesAreOutstanding) {
    m_data.AddListPage({Entry(1)}, 0);
    m_data.AddAcceptedEntry(Entry(2));
    EXPECT_EQ(ListIds(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(m_data.m_pending.empty());
}

TEST_F(CSeekPartyDataTest, LevelLocationAndJobFiltersTakeOrRefuseEntries) {
    const std::pair<int32_t, bool> levelCases[] = {{34, false}, {35, true}, {50, true},
                                                   {51, false}, {0, true},  {-1, true}};
    for (const auto& [filter, passes] : levelCases) {
        m_data.SetFilters(filter, -1, -1);
        EXPECT_EQ(m_data.PassesFilters(Entry(1, 50)), passes) << filter;
    }
    SeekPartyEntry entry = Entry(1, 50, 2, 1);
    entry.jobs = {-1, 12, -1, -1, -1, 4};
    m_data.SetFilters(-1, 0x0201, 4);
    EXPECT_TRUE(m_data.PassesFilters(entry));
    m_data.SetFilters(-1, 0x0102, -1);
    EXPECT_FALSE(m_data.PassesFilters(entry));
    m_data.SetFilters(-1, -1, 5);
    EXPECT_FALSE(m_data.PassesFilters(entry));
}

TEST_F(CSeekPartyDataTest, UpdateAndRemoveReachTheListThenPending) {
    m_data.AddListPage({Entry(1)}, 1);
    m_data.AddAcceptedEntry(Entry(5));
    m_data.UpdateJobs(1, {1, -1, -1, -1, -1, -1});
    m_data.UpdateJobs(5, {2, 3, -1, -1, -1, -1});
    m_data.UpdateJobs(99, {2, 3, -1, -1, -1, -1});
    EXPECT_EQ(m_data.m_list.at(1).jobText, "M1712");
    EXPECT_EQ(m_data.m_pending.at(5).jobText, "M1713,M1714");
    const size_t listSize = m_data.m_list.size();
    m_data.RemoveEntry(99);
    EXPECT_EQ(m_data.m_list.size(), listSize);
    m_data.RemoveEntry(5);
    m_data.EraseRow(1);
    EXPECT_TRUE(m_data.m_pending.empty());
    EXPECT_EQ(m_data.m_list.count(1), 0u);
    m_data.Reset();
    EXPECT_TRUE(m_data.m_list.empty());
    EXPECT_EQ(m_data.m_lastId, -1);
    EXPECT_TRUE(m_data.m_more);
}

TEST(SeekPartyEntryRead, FieldsComeFromTheirOffsets) {
    platform::ByteWriter writer;
    writer.U32(0xFFFFFFFE);
    const std::string name(24, 'N');
    for (const char c : name) writer.U8(static_cast<uint8_t>(c));
    writer.U32(1700000000);
    writer.U16(0xFFF6);
    writer.U8(3);
    writer.U8(2);
    for (const uint16_t job : {0xFFFFu, 7u, 0u, 0u, 0u, 0x8000u}) writer.U16(static_cast<uint16_t>(job));
    const std::vector<uint8_t> bytes = writer.Bytes();
    ASSERT_EQ(bytes.size(), SeekPartyEntry::kSize);
    const std::optional<SeekPartyEntry> entry = SeekPartyEntry::Read(bytes.data(), bytes.size());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->id, -2);
    EXPECT_EQ(entry->characterName, name);
    EXPECT_EQ(entry->time, 1700000000u);
    EXPECT_EQ(entry->level, -10);
    EXPECT_EQ(entry->Location(), 0x0203);
    EXPECT_EQ(entry->jobs[0], -1);
    EXPECT_EQ(entry->jobs[1], 7);
    EXPECT_EQ(entry->jobs[5], -32768);
    EXPECT_FALSE(SeekPartyEntry::Read(bytes.data(), bytes.size() - 1).has_value());
}

}  // namespace

namespace {

struct AlarmCase {
    uint8_t alarm;
    uint8_t listReceived;
    int32_t levelFilter;
    bool rings;
};

TEST_F(CSeekPartyDataTest, TheAlarmRingsForEntriesTheFiltersTakeOnceAListArrived) {
    const AlarmCase cases[] = {
        {1, 1, 35, true}, {1, 1, 51, false}, {1, 0, 51, true}, {0, 1, 35, false}, {0, 0, -1, false},
    };
    g_windowMgr.TakePendingChatLines();
    for (const AlarmCase& test : cases) {
        m_data.m_alarm = test.alarm;
        m_data.m_listReceived = test.listReceived;
        m_data.SetFilters(test.levelFilter, -1, -1);
        m_data.AddNewEntry(Entry(1, 50));
        const std::vector<UIWindowMgr::PendingChatLine> lines = g_windowMgr.TakePendingChatLines();
        ASSERT_EQ(lines.size(), test.rings ? 1u : 0u) << test.levelFilter;
        if (!test.rings) continue;
        EXPECT_EQ(lines[0].text, "M1753");
        EXPECT_EQ(lines[0].colour, 0xFFFF00u);
    }
    EXPECT_TRUE(m_data.m_list.empty());
}

}  // namespace
