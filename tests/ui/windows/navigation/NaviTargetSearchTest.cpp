/*
 * Checks the target search from the typed text to the grouped result list. A query is first
 * classed as keywords, levels, a key, or everything, then Search collects matching maps and
 * objects, and RunSearch sorts them into m_targetList and builds groups of indexes into it. The
 * special query words come from the message table, so the fixture loads its own table before a
 * test runs and empties it afterwards. The last test covers the step that follows a search, where
 * the selected target becomes the guide's target.
 */
#include <gtest/gtest.h>

#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "ui/windows/NumberedMessageTable.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace {

using navitest::NaviWorldBuilder;

// A target reduced to what can be compared and printed, with the map and object pointers left out.
struct TargetRow {
    int32_t kind;
    std::string text;
    int32_t x;
    int32_t y;
    bool operator==(const TargetRow&) const = default;
};

// GoogleTest finds this operator through the type's namespace and uses it to print rows when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const TargetRow& row) {
    return out << "{" << row.kind << " " << row.text << " " << row.x << "," << row.y << "}";
}

class NaviTargetSearchTest : public testkit::ClientFolderTest {
protected:
    NaviTargetSearchTest() {
        // These four messages are the query syntax: the special prefix, the level prefix, the
        // range sign and the word for everything. The file has to be written before the table is
        // loaded from it.
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{2322, "$$"}, {2323, "$$lv"}, {2324, "~"}, {2325, "$$all"}}));
        LoadMsgStringTable();
        m_meadow = m_world.Map("meadow", kNaviFieldMapType, "Green Field");
        m_inn = m_world.Map("meadow_in01", 5002, "Quiet Inn");
        m_hall = m_world.Map("gl_in01", 5002, "Glass Hall");
        m_world.Npc(m_meadow, "Merchant", 50, 40);
        m_world.Npc(m_inn, "Inn Merchant", 5, 6);
        m_world.Monster(m_meadow, "Rabbit", 10, "RABBIT");
        m_world.Monster(m_meadow, "Wolf", 30, "WOLF");
        m_world.Monster(m_hall, "Ghost", 20, "GHOST");
        m_world.Monster(m_inn, "Rat", 200, "RAT");
    }
    // The loaded table outlives the fixture, so an empty one replaces it for later tests. The base
    // class is destroyed after this body, so its data folder can still be written here.
    ~NaviTargetSearchTest() override {
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    std::vector<TargetRow> Rows(const std::string& text, int32_t kind = 0) {
        std::vector<NAVI_TARGET> out;
        // The result is kept in a member because the function returns the rows. Every call
        // overwrites it.
        m_lastSearchOk = m_navi.Search(text, kind, out);
        std::vector<TargetRow> rows;
        for (const NAVI_TARGET& target : out) rows.push_back({target.kind, target.text, target.x, target.y});
        return rows;
    }

    CNaviMgr m_navi;
    // Takes m_navi by reference, so it must stay declared after it. Both exist by the time the
    // constructor's body adds maps and objects.
    NaviWorldBuilder m_world{m_navi};
    NAVI_MAP_RECORD* m_meadow = nullptr;
    NAVI_MAP_RECORD* m_inn = nullptr;
    NAVI_MAP_RECORD* m_hall = nullptr;
    bool m_lastSearchOk = false;
};

// A monster found by its own name has its level as x and 0 as y, as in "Rabbit" 10, 0. One listed
// because its map matched has -1000 for both. The meadow's NPC is not listed under the map.
TEST_F(NaviTargetSearchTest, KeywordsMatchMapsByEitherNameAndObjectsByName) {
    // "field" occurs only in the meadow's display name, in another case:
    // the map and every monster under it (at -1000, -1000).
    EXPECT_EQ(Rows("field"), (std::vector<TargetRow>{{1, "meadow", -1, -1},
                                                      {3, "Rabbit", -1000, -1000},
                                                      {3, "Wolf", -1000, -1000}}));
    // Every word must occur; NPCs of interiors are found too.
    EXPECT_EQ(Rows("MERCH inn"), (std::vector<TargetRow>{{2, "Inn Merchant", 5, 6}}));
    // Two blanks between words make no empty word.
    EXPECT_EQ(Rows("rab  bit"), (std::vector<TargetRow>{{3, "Rabbit", 10, 0}}));
    // Interiors are not listed as maps, except "gl_in01".
    EXPECT_EQ(Rows("Quiet"), (std::vector<TargetRow>{}));
    // The Ghost comes along because its map is listed. "Quiet" above matched the inn, which is not
    // listed, so the Rat there did not appear.
    EXPECT_EQ(Rows("Glass"), (std::vector<TargetRow>{{1, "gl_in01", -1, -1}, {3, "Ghost", -1000, -1000}}));
    // Kind 2 keeps the map step but only NPC rows of the objects.
    EXPECT_EQ(Rows("Merchant", 2), (std::vector<TargetRow>{{2, "Merchant", 50, 40}, {2, "Inn Merchant", 5, 6}}));
}

TEST_F(NaviTargetSearchTest, LevelQueries) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // Both ends of a range count, so 20~30 finds levels 20 and 30. Names are compared in order,
    // and Search returns them map by map, not by level: Wolf (30) comes before Ghost (20).
    const Case cases[] = {
        {"$$lv30", {"Wolf"}},
        {"$$lv20~30", {"Wolf", "Ghost"}},
        {"$$lv30~", {"Wolf"}},          // 30 to 199: the rat of level 200 is left out
        {"$$lv10~10", {"Rabbit"}},
        {"$$lv200", {"Rat"}},
        {"$$lv30~20", {}},              // no level search: keywords, which match nothing
        {"$$lv0", {}},
        {"$$lv201", {}},
    };
    for (const Case& test : cases) {
        std::vector<std::string> names;
        for (const TargetRow& row : Rows(test.text)) {
            // The kind passed is 0, which does not narrow the search, so it is the level query
            // itself that keeps maps and NPCs out.
            EXPECT_EQ(row.kind, kNaviTargetMonster) << test.text;
            names.push_back(row.text);
        }
        EXPECT_EQ(names, test.names) << test.text;
    }
}

TEST_F(NaviTargetSearchTest, ClassifyQueryModes) {
    struct Case {
        std::vector<std::string> words;
        int32_t mode;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{"Rabbit"}, CNaviMgr::kQueryKeywords, {"Rabbit"}},
        {{"$$lv5~9"}, CNaviMgr::kQueryLevels, {"5", "9"}},
        {{"$$lv7"}, CNaviMgr::kQueryLevels, {"7", "7"}},
        {{"$$lv"}, CNaviMgr::kQueryUnknown, {"$$lv"}},
        {{"$$all"}, CNaviMgr::kQueryAll, {"$$all"}},
        {{"$$DB", "WOLF"}, CNaviMgr::kQueryKey, {"$$DB", "WOLF"}},
        {{"$$what"}, CNaviMgr::kQueryUnknown, {"$$what"}},
    };
    for (const Case& test : cases) {
        // ClassifyQuery changes the words it is given, so it works on a copy. A level query is
        // replaced by its two bounds, "$$lv7" becoming "7" and "7", while the other modes leave
        // the words as they were.
        std::vector<std::string> words = test.words;
        EXPECT_EQ(CNaviMgr::ClassifyQuery(words), test.mode) << test.words.front();
        EXPECT_EQ(words, test.after) << test.words.front();
    }
}

TEST_F(NaviTargetSearchTest, ListAllAndKeySearches) {
    // Interiors are never listed as maps here, not even "gl_in01".
    EXPECT_EQ(Rows("$$all", 1), (std::vector<TargetRow>{{1, "meadow", -1, -1}}));
    // All four monsters are listed, including the two on interior maps, although those maps
    // themselves are not.
    EXPECT_EQ(Rows("$$all", 3).size(), 4u);
    // The key is the monster's separate key string, not its shown name. Exactly one key is needed:
    // none or two find nothing.
    EXPECT_EQ(Rows("$$DB WOLF"), (std::vector<TargetRow>{{3, "Wolf", 30, 0}}));
    EXPECT_TRUE(Rows("$$DB").empty());
    EXPECT_TRUE(Rows("$$DB WOLF RAT").empty());
    // This looks at the "$$DB WOLF RAT" call just before it: a search that finds nothing still
    // succeeds. Text made of blanks has no words, and that is what fails.
    EXPECT_TRUE(m_lastSearchOk);
    EXPECT_TRUE(Rows("   ").empty());
    EXPECT_FALSE(m_lastSearchOk);
}

// Sorted by text, greatest first; the same name on two maps shares a group;
// the group headed by the exact search text comes first.
TEST_F(NaviTargetSearchTest, RunSearchSortsGroupsAndPutsTheExactNameFirst) {
    // A second "Merchant" on another map gives two list entries with one text, which must share a
    // group.
    m_world.Npc(m_hall, "Merchant", 7, 7);
    m_navi.m_searchText = "Merchant";

    ASSERT_TRUE(m_navi.RunSearch());

    std::vector<std::string> texts;
    for (const NAVI_TARGET& target : m_navi.m_targetList) texts.push_back(target.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Merchant", "Merchant", "Inn Merchant"}));
    ASSERT_EQ(m_navi.m_targetGroups.size(), 2u);
    EXPECT_EQ(m_navi.m_targetGroups[0], (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(m_navi.m_targetGroups[1], (std::vector<int32_t>{2}));

    // The order of the words does not matter, and the new result replaces the earlier three
    // entries.
    m_navi.m_searchText = "Merchant Inn";
    ASSERT_TRUE(m_navi.RunSearch());
    EXPECT_EQ(m_navi.m_targetList.size(), 1u);

    // "Zed Merchant" sorts first, but the exact "Merchant" group moves ahead.
    m_world.Npc(m_meadow, "Zed Merchant", 1, 1);
    m_navi.m_searchText = "Merchant";
    ASSERT_TRUE(m_navi.RunSearch());
    ASSERT_EQ(m_navi.m_targetGroups.size(), 3u);
    // The texts are read through the groups' indexes, because the exact match changes the order of
    // the groups and the list position alone would not show it.
    EXPECT_EQ(m_navi.m_targetList[static_cast<size_t>(m_navi.m_targetGroups[0].front())].text, "Merchant");
    EXPECT_EQ(m_navi.m_targetList[static_cast<size_t>(m_navi.m_targetGroups[1].front())].text, "Zed Merchant");
}

TEST_F(NaviTargetSearchTest, MapsHeadTheMonstersListedUnderThem) {
    m_navi.m_searchText = "field";
    m_navi.m_searchKind = 0;

    ASSERT_TRUE(m_navi.RunSearch());

    // Sorted: meadow, Wolf, Rabbit (lower-case letters sort above capitals).
    ASSERT_EQ(m_navi.m_targetList.size(), 3u);
    EXPECT_EQ(m_navi.m_targetList[0].text, "meadow");
    // The two monsters do not get groups of their own, since they join the group of the map they
    // were listed under.
    ASSERT_EQ(m_navi.m_targetGroups.size(), 1u);
    EXPECT_EQ(m_navi.m_targetGroups[0], (std::vector<int32_t>{0, 1, 2}));

    // GroupTargets regroups the list already there, without a new search. Kind 2 finds no NPC
    // among the three entries and makes no group, and kind 1 keeps just the map at index 0.
    m_navi.m_searchKind = 2;
    EXPECT_EQ(m_navi.GroupTargets(), 3);
    EXPECT_TRUE(m_navi.m_targetGroups.empty());
    m_navi.m_searchKind = 1;
    m_navi.GroupTargets();
    EXPECT_EQ(m_navi.m_targetGroups, (std::vector<std::vector<int32_t>>{{0}}));
}

TEST_F(NaviTargetSearchTest, GuideToSelectedTakesOnlyRealTargets) {
    m_navi.m_selected = {kNaviTargetMap, m_meadow, nullptr, -1, -1, "meadow"};
    EXPECT_EQ(m_navi.GuideToSelected(), 0);
    EXPECT_EQ(m_navi.m_guide.map, m_meadow);
    // The object is a real NPC, so the refusal comes from the kind: a route step cannot be a
    // guide's target. An NPC target without an object, below, is refused with a different code.
    m_navi.m_selected = {kNaviTargetRouteStep, nullptr, m_meadow->GetNpcs()[0].get(), 0, 0, ""};
    EXPECT_EQ(m_navi.GuideToSelected(), -92);
    m_navi.m_selected = {kNaviTargetNpc, nullptr, nullptr, 0, 0, ""};
    EXPECT_EQ(m_navi.GuideToSelected(), -97);
}

}  // namespace
