#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CMapInfoMgr.h"
#include "data/CMapPropertyMgr.h"
#include "platform/MemorySettingsStore.h"
#include "platform/MessageBoxes.h"
#include "support/ClientFolderTest.h"
#include "support/GraphicsFixture.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

using platform::RegistryRoot;

// A client folder with a fresh client state, the map managers and an
// in-memory registry.
class CClientStateTextTablesTest : public testkit::ClientFolderTest {
protected:
    CClientStateTextTablesTest() {
        ResetClientStateForTests();
        CMapInfoMgr::CreateInstance();
        CMapPropertyMgr::CreateInstance();
    }
    ~CClientStateTextTablesTest() override {
        CMapPropertyMgr::DestroyInstance();
        CMapInfoMgr::DestroyInstance();
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }

    platform::MemorySettingsStore m_settings;
    testkit::ScopedServices m_settingsService{platform::Services{.settings = &m_settings}};
};

TEST_F(CClientStateTextTablesTest, MusicTableIsSortedAndLookedUpByMapKey) {
    WriteDataFile("mp3NameTable.txt",
                  "// map#music#\r\n"
                  "zeta.rsw#bgm\\30.mp3#\r\n"
                  "lowmarsh.rsw#bgm\\08.mp3#ignored text\r\n"
                  "1@tower.rsw#bgm\\11.mp3#\r\n"
                  "quayton.rsw#bgm\\12.mp3");
    CClientState& state = State();
    ASSERT_TRUE(state.LoadMp3NameTable());

    EXPECT_EQ(state.m_mp3NameTable.size(), 3u);
    EXPECT_STREQ(state.GetMapBgmName("lowmarsh.rsw"), "bgm\\08.mp3");
    EXPECT_STREQ(state.GetMapBgmName("zeta.rsw"), "bgm\\30.mp3");
    EXPECT_STREQ(state.GetMapBgmName("0011@tower.rsw"), "bgm\\11.mp3");
    // The last line lacks its closing '#': its key stays without a partner.
    EXPECT_STREQ(state.GetMapBgmName("quayton.rsw"), "bgm\\01.mp3");
    EXPECT_STREQ(state.GetMapBgmName("lowmarsh"), "bgm\\01.mp3");

    // Loading again does not add the entries twice.
    ASSERT_TRUE(state.LoadMp3NameTable());
    EXPECT_EQ(state.m_mp3NameTable.size(), 3u);
}

TEST_F(CClientStateTextTablesTest, InstancePrefixKeepsOnlyItsLastByte) {
    WriteDataFile("indoorRswTable.txt", "prt_in.rsw#1@tower.rsw#12@tower.rsw#\r\n123@tower.rsw#");
    CClientState& state = State();
    ASSERT_TRUE(state.LoadIndoorMapTable());

    const struct {
        const char* name;
        bool indoor;
    } cases[] = {
        {"prt_in.rsw", true},   {"prt_in", false},       {"0011@tower.rsw", true},
        {"12@tower.rsw", true}, {"123@tower.rsw", true}, {"9912@tower.rsw", false},
        {"@tower.rsw", false},  {"1@tower.rsw", true},   {"", false},
    };
    for (const auto& item : cases) EXPECT_EQ(state.IsIndoorMap(item.name), item.indoor) << item.name;
}

TEST_F(CClientStateTextTablesTest, MissingFilesLeaveEveryLookupAtItsDefault) {
    CClientState& state = State();
    EXPECT_FALSE(state.LoadMp3NameTable());
    EXPECT_FALSE(state.LoadIndoorMapTable());
    EXPECT_FALSE(state.LoadMapNameTable());
    EXPECT_FALSE(state.LoadBuyingStoreItemList());
    EXPECT_FALSE(state.LoadMinimapExceptionTable());
    EXPECT_FALSE(state.LoadFogParameterTable());
    EXPECT_FALSE(state.LoadViewPointTable());
    state.m_mapPosCount = -1;
    EXPECT_FALSE(state.LoadMapPosTable());

    int32_t found = 7;
    EXPECT_STREQ(state.GetMapBgmName("lowmarsh.rsw"), "bgm\\01.mp3");
    EXPECT_EQ(state.GetFogParameters("lowmarsh.rsw", &found), std::vector<std::string>(4));
    EXPECT_EQ(found, 0);
    found = 7;
    EXPECT_EQ(state.GetViewPointValues("lowmarsh.rsw", &found), std::vector<std::string>(9));
    EXPECT_EQ(found, 0);
    EXPECT_FALSE(state.IsIndoorMap("lowmarsh.rsw"));
    state.m_curMapName = "lowmarsh";
    EXPECT_TRUE(state.IsMinimapShown());
    EXPECT_FALSE(state.IsBuyingStoreItem(0));
    EXPECT_TRUE(state.m_mapPosAll.empty());
    EXPECT_TRUE(state.m_mapPosGroupRects.empty());
    EXPECT_EQ(state.m_mapPosCount, -1);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CClientStateTextTablesTest, FogRecordsTakeFourValuesWhereverTheyStand) {
    // The record of "aa" has only three values, so the next name becomes its
    // fourth; what follows is a record left incomplete and dropped.
    WriteDataFile("fogParameterTable.txt",
                  "zz.rsw#1#2#3#4#\r\n"
                  "aa.rsw#10#20#30#\r\n"
                  "bb.rsw#5#6#7#8#\r\n");
    CClientState& state = State();
    ASSERT_TRUE(state.LoadFogParameterTable());

    int32_t found = 0;
    EXPECT_EQ(state.GetFogParameters("aa.rsw", &found),
              (std::vector<std::string>{"10", "20", "30", "bb.rsw"}));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(state.GetFogParameters("zz.rsw", &found), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(state.GetFogParameters("bb.rsw", &found), std::vector<std::string>(4));
    EXPECT_EQ(found, 0);
    EXPECT_EQ(state.m_fogParameterTable.size(), 2u);

    ASSERT_TRUE(state.LoadFogParameterTable());
    EXPECT_EQ(state.m_fogParameterTable.size(), 2u);
}

TEST_F(CClientStateTextTablesTest, ViewPointsHaveNineValuesAndUseTheMapKey) {
    WriteDataFile("ViewPointTable.txt",
                  "z.rsw#9#8#7#6#5#4#3#2#1#\r\n"
                  "1@gef.rsw#1#2#3#4#5#6#7#8#9#\r\n"
                  "cut.rsw#1#2#");
    CClientState& state = State();
    ASSERT_TRUE(state.LoadViewPointTable());

    int32_t found = 0;
    EXPECT_EQ(state.GetViewPointValues("0001@gef.rsw", &found),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(state.GetViewPointValues("z.rsw", &found)[0], "9");
    EXPECT_EQ(state.GetViewPointValues("cut.rsw", &found), std::vector<std::string>(9));
    EXPECT_EQ(found, 0);
}

TEST_F(CClientStateTextTablesTest, BuyingStoreIdsReadTheLeadingNumberInFileOrder) {
    WriteDataFile("BuyingStoreItemList.txt", "501#-3#abc#+7#\r\n12x#99999999999#");
    CClientState& state = State();
    ASSERT_TRUE(state.LoadBuyingStoreItemList());
    EXPECT_EQ(state.m_buyingStoreItemIds, (std::vector<int32_t>{501, -3, 0, 7, 12, 2147483647}));
    EXPECT_TRUE(state.IsBuyingStoreItem(12));
    EXPECT_TRUE(state.IsBuyingStoreItem(0));
    EXPECT_FALSE(state.IsBuyingStoreItem(13));

    ASSERT_TRUE(state.LoadBuyingStoreItemList());
    EXPECT_EQ(state.m_buyingStoreItemIds.size(), 6u);
}

TEST_F(CClientStateTextTablesTest, MiniMapIsHiddenOnListedMapsOnly) {
    WriteDataFile("ExceptionMinimapNameTable.txt", "lowmarsh#\r\n// tarrow#\r\ndunesk#");
    CClientState& state = State();
    ASSERT_TRUE(state.LoadMinimapExceptionTable());
    EXPECT_EQ(state.m_minimapExceptionTable, (std::vector<std::string>{"dunesk", "lowmarsh"}));

    state.m_curMapName = "lowmarsh";
    EXPECT_FALSE(state.IsMinimapShown());
    state.m_curMapName = "tarrow";
    EXPECT_TRUE(state.IsMinimapShown());
}

TEST_F(CClientStateTextTablesTest, MapNamesGoToTheMapInformationManager) {
    WriteDataFile("mapNameTable.txt", "lowmarsh.rsw#Lowmarsh#\r\ntarrow.rsw#Tarrow#\r\nlonely.rsw#");
    ASSERT_TRUE(State().LoadMapNameTable());
    const CMapInfoMgr& mapInfo = *CMapInfoMgr::GetInstance();
    EXPECT_EQ(mapInfo.GetDisplayName("lowmarsh.rsw"), "Lowmarsh");
    EXPECT_EQ(mapInfo.GetDisplayName("tarrow.rsw"), "Tarrow");
    EXPECT_EQ(mapInfo.GetDisplayName("lonely.rsw"), "");
}

TEST_F(CClientStateTextTablesTest, LanguageReloadLoadsTheWordFilterAndTheMapNamesAgain) {
    CClientState& state = State();
    WriteDataFile("mapNameTable.txt", "lowmarsh.rsw#Lowmarsh#");
    WriteDataFile("mp3NameTable.txt", "lowmarsh.rsw#bgm\\08.mp3#");
    state.LoadMapNameTable();
    CMannerFilter::GetInstance().ClearWords();

    WriteDataFile("mapNameTable.txt", "lowmarsh.rsw#Lowmarsh Castle#");
    WriteDataFile("manner.txt", "darn\r\n");
    state.ReloadLanguageTables();

    EXPECT_TRUE(CMannerFilter::GetInstance().HasBadWord("oh darn it"));
    CMannerFilter::GetInstance().ClearWords();
    EXPECT_EQ(CMapInfoMgr::GetInstance()->GetDisplayName("lowmarsh.rsw"), "Lowmarsh Castle");
    // The music table is not one of the reloaded tables.
    EXPECT_TRUE(state.m_mp3NameTable.empty());
}

TEST_F(CClientStateTextTablesTest, RecordsOfTheFirstGroupNumberChangeStartANewGroup) {
    // The count and the first group number share the first field ("3@1"),
    // which reads as 3; the first group has no entry yet, so it stays 0.
    WriteDataFile("mapPosTable.txt",
                  "3@1#prt#10#20#30#40#\r\n"
                  "1#gef#50#60#70#80#\r\n"
                  "1#alb#0#100#20#120#\r\n");
    CClientState& state = State();
    state.m_mapPosCount = -1;
    ASSERT_TRUE(state.LoadMapPosTable());

    EXPECT_EQ(state.m_mapPosCount, 3);
    ASSERT_EQ(state.m_mapPosGroups.size(), 3u);
    EXPECT_EQ(state.m_mapPosGroups[0].size(), 1u);
    EXPECT_EQ(state.m_mapPosGroups[0].count("prt"), 1u);
    EXPECT_EQ(state.m_mapPosGroups[1].size(), 2u);
    EXPECT_TRUE(state.m_mapPosGroups[2].empty());

    const MAP_POS_RECT& gef = state.m_mapPosGroups[1].at("gef");
    EXPECT_EQ(gef.left, 50);
    EXPECT_EQ(gef.top, 60);
    EXPECT_EQ(gef.right, 70);
    EXPECT_EQ(gef.bottom, 80);
    EXPECT_EQ(gef.valid, 1);
    EXPECT_EQ(state.m_mapPosAll.size(), 3u);

    ASSERT_EQ(state.m_mapPosGroupRects.size(), 2u);
    const MAP_POS_RECT first = state.m_mapPosGroupRects.front();
    const MAP_POS_RECT second = state.m_mapPosGroupRects.back();
    EXPECT_EQ((std::vector<int32_t>{first.left, first.top, first.right, first.bottom}),
              (std::vector<int32_t>{10, 20, 30, 40}));
    EXPECT_EQ((std::vector<int32_t>{second.left, second.top, second.right, second.bottom}),
              (std::vector<int32_t>{0, 60, 70, 120}));
}

TEST_F(CClientStateTextTablesTest, DamagedWorldMapTablesLoseNoMemorySafety) {
    const struct {
        const char* text;
        int32_t count;
        size_t allMaps;
    } cases[] = {
        // A group number beyond the count has no group map; the name is still known.
        {"1@\r\n0#a#1#1#2#2#\r\n7#b#3#3#4#4#\r\n", 1, 2},
        // A count that the file cannot hold gives no groups.
        {"999999999@\r\n0#a#1#1#2#2#\r\n", 0, 1},
        {"-4@\r\n0#a#1#1#2#2#\r\n", 0, 1},
        // Without a count there are no groups either; a cut record is dropped.
        {"0#a#1#1#2#2#\r\n0#b#1#", -1, 1},
    };
    for (const auto& item : cases) {
        WriteDataFile("mapPosTable.txt", item.text);
        CClientState& state = State();
        state.m_mapPosCount = -1;
        state.m_mapPosGroups.clear();
        ASSERT_TRUE(state.LoadMapPosTable()) << item.text;
        EXPECT_EQ(state.m_mapPosCount, item.count) << item.text;
        EXPECT_EQ(state.m_mapPosGroups.size(), static_cast<size_t>(std::max(item.count, 0))) << item.text;
        EXPECT_EQ(state.m_mapPosAll.size(), item.allMaps) << item.text;
    }
}

// Writes a grid of `rows` lines of 27 numbers, each number row * 100 +
// column + 1, with `lineEnd` after each line.
std::string MapInfoGrid(int32_t rows, const std::string& lineEnd) {
    std::string text;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < 27; ++column) {
            text += std::to_string(row * 100 + column + 1);
            text += column == 26 ? lineEnd : (column % 2 == 0 ? " " : "\t");
        }
    }
    return text;
}

TEST_F(CClientStateTextTablesTest, MapPropertyGridFillsThirtyRowsOfTwentySevenColumns) {
    for (const std::string lineEnd : {"\r\n", "\n"}) {
        CMapPropertyMgr::GetInstance()->Clear();
        WriteDataFile("MapInfoTable.scp",
                      "// rows of map properties 5 6 7\r\n/* 8\r\n9 */" + MapInfoGrid(31, lineEnd));
        State().LoadMapInfoTable();

        const CMapPropertyMgr& properties = *CMapPropertyMgr::GetInstance();
        EXPECT_EQ(properties.GetProperty(0, 0), 1);
        EXPECT_EQ(properties.GetProperty(0, 26), 27);
        EXPECT_EQ(properties.GetProperty(1, 0), 101);
        EXPECT_EQ(properties.GetProperty(29, 26), 2927);
        EXPECT_EQ(properties.GetProperty(30, 0), 0);
        EXPECT_EQ(properties.GetProperty(0, 27), 0);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CClientStateTextTablesTest, MapPropertyTokensReadTheirLeadingNumber) {
    WriteDataFile("MapInfoTable.scp", "1 / 2x -3 abc /x 4");
    State().LoadMapInfoTable();
    const CMapPropertyMgr& properties = *CMapPropertyMgr::GetInstance();
    // The lone '/' is skipped; "/x" skips its '/' and reads "x" as 0.
    const int32_t expected[] = {1, 2, -3, 0, 0, 4};
    for (int32_t column = 0; column < 6; ++column) {
        EXPECT_EQ(properties.GetProperty(0, column), expected[column]) << column;
    }
}

TEST_F(CClientStateTextTablesTest, MissingMapPropertyGridIsReportedOnlyByTheMainService) {
    CClientState& state = State();
    CMapPropertyMgr::GetInstance()->SetProperty(3, 4, 5);

    state.m_serviceType = 1;
    state.LoadMapInfoTable();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(CMapPropertyMgr::GetInstance()->GetProperty(3, 4), 0);

    CMapPropertyMgr::GetInstance()->SetProperty(3, 4, 5);
    state.m_serviceType = 0;
    state.LoadMapInfoTable();
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "Load MapInfoTable Failed!");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
    EXPECT_EQ(CMapPropertyMgr::GetInstance()->GetProperty(3, 4), 5);
}

TEST_F(CClientStateTextTablesTest, InstallFolderIsWrittenUnderTheServerTypesValueName) {
    const std::string folder = m_files.HostPath("") + "/";
    const struct {
        int32_t serverType;
        const char* valueName;
        const char* otherName;
    } cases[] = {{0, "MorPath", "VantorPath"}, {1, "VantorPath", "MorPath"}, {2, "MorPath", "VantorPath"}};
    for (const auto& item : cases) {
        platform::MemorySettingsStore settings;
        testkit::ScopedServices scoped{platform::Services{.settings = &settings}};
        State().m_serverType = item.serverType;
        State().WriteInstallPath();

        const auto value = settings.QueryValue(RegistryRoot::CurrentUser, "Software\\Kestrel\\MorvaniaOnline",
                                               item.valueName);
        ASSERT_TRUE(value.has_value()) << item.valueName;
        EXPECT_EQ(value->type, platform::REG_SZ);
        // The data holds the text without its terminating zero.
        EXPECT_EQ(std::string(value->data.begin(), value->data.end()), folder);
        EXPECT_FALSE(
            settings
                .QueryValue(RegistryRoot::CurrentUser, "Software\\Kestrel\\MorvaniaOnline", item.otherName)
                .has_value());
    }
}

// World-map rectangles on a 640 x 480 screen.
class MapPosScalingTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        testkit::GraphicsFixture::SetUp();
        ResetClientStateForTests();
    }
    void TearDown() override {
        ResetClientStateForTests();
        testkit::GraphicsFixture::TearDown();
    }
};

TEST_F(MapPosScalingTest, GroupRectanglesFollowTheScreenSize) {
    CClientState& state = GetClientState();
    const MAP_POS_RECT rect{.left = 101, .top = 100, .right = 1279, .bottom = 1024, .valid = 1};
    state.m_mapPosGroups.assign(1, {{"prt", rect}});
    state.m_mapPosAll["prt"] = rect;
    state.m_mapPosGroupRects.push_back(rect);

    EXPECT_TRUE(state.ScaleMapPosTable());

    // x * 0.5 and y * 463 / 1024, rounded, below a margin of 17 rows.
    const MAP_POS_RECT& scaled = state.m_mapPosGroups[0].at("prt");
    EXPECT_EQ(scaled.left, 51);
    EXPECT_EQ(scaled.top, 45 + 17);
    EXPECT_EQ(scaled.right, 640);
    EXPECT_EQ(scaled.bottom, 463 + 17);
    EXPECT_EQ(state.m_mapPosGroupRects.front().left, 51);
    EXPECT_EQ(state.m_mapPosGroupRects.front().bottom, 480);
    // The table of all maps keeps the reference coordinates.
    EXPECT_EQ(state.m_mapPosAll.at("prt").left, 101);
}

}  // namespace
