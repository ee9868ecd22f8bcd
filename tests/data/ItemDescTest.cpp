/*
 * Writes small item text tables below the data folder, loads them with LoadItemTables and checks
 * what the lookups then return. The loaded table is shared state behind free functions such as
 * GetItemDesc and GetCardNameInfo, so a test first writes its files, then loads, then asks, and
 * the fixture clears the table afterwards. The item info script is a second source of items and is
 * run before the load. Problems met while loading appear as message boxes, which the fixture hands
 * out for comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/CItemInfoMgr.h"
#include "data/ItemDesc.h"
#include "support/ClientFolderTest.h"

namespace {

using Lines = std::vector<std::string>;

// An item table loaded from text tables written below the data folder; the
// item-move file is written unless a test removes it.
class ItemDescTest : public testkit::ClientFolderTest {
protected:
    // A load without this file shows a "Can't open file" box, which would upset the tests that
    // compare boxes. One comment line is enough for a table without entries.
    void SetUp() override { WriteDataFile("ItemMoveInfoV5.txt", "// no entries\r\n"); }
    // The item table and the manager outlive the fixture object, so entries left here would reach
    // the next test. DestroyInstance also runs after tests that never created a manager.
    void TearDown() override {
        ClearItemDescs();
        CItemInfoMgr::DestroyInstance();
    }

    // Gives title and text pairs in the order shown, so that one comparison covers the number,
    // order and wording of the boxes.
    std::vector<std::pair<std::string, std::string>> Boxes() const {
        std::vector<std::pair<std::string, std::string>> boxes;
        for (const auto& box : m_boxes.ShownBoxes()) boxes.emplace_back(box.title, box.text);
        return boxes;
    }
    // Runs an item info script from the client folder.
    void LoadItemInfoScript(const std::string& source) {
        // The script file and the manager must both exist before LoadScript runs. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        testkit::WriteDiskFile(m_client.File(CItemInfoMgr::kScriptName), source);
        ASSERT_TRUE(CItemInfoMgr::CreateInstance());
        ASSERT_TRUE(CItemInfoMgr::GetInstance()->LoadScript());
    }
};

// A block is the id, the identified name, its lines up to a lone '#', then the same again for the
// unidentified state. The "idenitfied equal unidentified" marker replaces the second half and
// copies name and lines from the first; it is matched as spelled here. Underscores in names turn
// into blanks.
TEST_F(ItemDescTest, ItemFileBlocksGiveNamesAndLinesOfBothStates) {
    WriteDataFile("item.txt",
                  "// items of the test\r\n"
                  "501#\r\nRed_Potion#\r\nHeals a little.\r\nWeight: 7\r\n#\r\n"
                  "Red_Bottle#\r\nA bottle.\r\n#\r\n"
                  "1201#\r\nKnife#\r\nA knife.\r\n#\r\nidenitfied equal unidentified#\r\n"
                  "909#\r\nBlobbyy#\r\n#\r\n#\r\n#\r\n");
    LoadItemTables();

    const ITEM_DESC& potion = GetItemDesc(501);
    EXPECT_EQ(potion.identifiedDisplayName, "Red Potion");
    // The closing '#' token is a line too.
    EXPECT_EQ(potion.identifiedDescLines, (Lines{"Heals a little.", "Weight: 7", ""}));
    EXPECT_EQ(potion.unidentifiedDisplayName, "Red Bottle");
    EXPECT_EQ(potion.unidentifiedDescLines, (Lines{"A bottle.", ""}));

    const ITEM_DESC& knife = GetItemDesc(1201);
    EXPECT_EQ(knife.unidentifiedDisplayName, "Knife");
    EXPECT_EQ(knife.unidentifiedDescLines, (Lines{"A knife.", ""}));

    // An empty unidentified name is a name of its own.
    const ITEM_DESC& blobbyy = GetItemDesc(909);
    // Of the three lone '#' in this block, the first closes the identified lines, the second is
    // the empty unidentified name and the third closes the unidentified lines.
    EXPECT_EQ(blobbyy.identifiedDescLines, (Lines{""}));
    EXPECT_EQ(blobbyy.unidentifiedDisplayName, "");
    EXPECT_EQ(blobbyy.unidentifiedDescLines, (Lines{""}));
    EXPECT_TRUE(Boxes().empty());
}

// eventItem.txt is read after item.txt. For a repeated id the names are replaced but the lines are
// appended, each block with its own closing empty line. "Bottle" also replaces the unidentified
// name that the marker had copied from "Red Potion".
TEST_F(ItemDescTest, BothItemFilesAddUpAndTheLaterNameWins) {
    WriteDataFile("item.txt", "501#\r\nRed_Potion#\r\nfirst\r\n#\r\nidenitfied equal unidentified#\r\n");
    WriteDataFile("eventItem.txt", "501#\r\nBig_Potion#\r\nsecond\r\n#\r\nBottle#\r\n#\r\n");
    LoadItemTables();
    EXPECT_EQ(GetItemDesc(501).identifiedDisplayName, "Big Potion");
    EXPECT_EQ(GetItemDesc(501).identifiedDescLines, (Lines{"first", "", "second", ""}));
    EXPECT_EQ(GetItemDesc(501).unidentifiedDisplayName, "Bottle");
}

// Block 502 ends before the '#' that would close its lines. The error ends only item.txt:
// eventItem.txt is still read, so 503 is there.
TEST_F(ItemDescTest, ATruncatedBlockStopsItsFileWithOneBoxAndKeepsWhatCameBefore) {
    WriteDataFile("item.txt",
                  "501#\r\nRed_Potion#\r\nline\r\n#\r\nBottle#\r\n#\r\n502#\r\nOrange#\r\nno end\r\n");
    WriteDataFile("eventItem.txt", "503#\r\nYellow#\r\n#\r\nidenitfied equal unidentified#\r\n");
    LoadItemTables();
    EXPECT_EQ(
        Boxes(),
        (std::vector<std::pair<std::string, std::string>>{{"Error", "item.txt 스크립트를 확인해주세요."}}));
    EXPECT_EQ(GetItemDesc(501).unidentifiedDisplayName, "Bottle");
    // A name is stored as soon as it is read, so even the broken block leaves its identified name
    // behind.
    EXPECT_EQ(GetItemDesc(502).identifiedDisplayName, "Orange");
    EXPECT_EQ(GetItemDesc(503).identifiedDisplayName, "Yellow");
}

TEST_F(ItemDescTest, WithoutItemFilesTheEventTablesAndTheItemInfoScriptFillTheTable) {
    // The EventNum2 tables fill the unidentified state and the EventIdNum2 tables the identified
    // one. In the name tables id and name alternate, each closed by '#'; the last id here has no
    // name after it.
    WriteDataFile("EventNum2ItemDisplayNameTable.txt", "501#Red_Bottle#\r\n502#");
    // In the description tables an id stands on its own line, and its lines run up to a blank line
    // or the end of the file. The blank line is not stored.
    WriteDataFile("EventNum2itemDescTable.txt", "501\r\nA bottle.\r\n\r\n502\r\nOrange bottle.\r\n");
    WriteDataFile("EventIdNum2ItemDisplayNameTable.txt", "501#Red_Potion#\r\n");
    WriteDataFile("EventIdNum2itemDescTable.txt", "501\r\nHeals.\r\n");
    WriteDataFile("EventNum2ItemResNameTable.txt", "501#bottle_red#\r\n");
    WriteDataFile("EventIdNum2ItemResNameTable.txt", "501#potion_red#\r\n");
    // After the id, AddItem takes the unidentified name and resource, the identified name and
    // resource, the slot count and the class number.
    LoadItemInfoScript(R"(
        AddItem(1201, "Dull_Knife", "knife_u", "Knife", "knife", 3, 1)
        AddItemIdentifiedDesc(1201, "Sharp.")
        function main() return true, "ok" end)");
    LoadItemTables();

    const ITEM_DESC& potion = GetItemDesc(501);
    EXPECT_EQ(potion.unidentifiedDisplayName, "Red Bottle");
    EXPECT_EQ(potion.identifiedDisplayName, "Red Potion");
    // Service type 0 (the default) stores the event lines in its letter substitution.
    EXPECT_EQ(potion.unidentifiedDescLines, (Lines{"N obggyr."}));
    // Letters move 13 places, so "H" becomes "U" and "e" becomes "r", while the full stop stays.
    // The script's line "Sharp." further down is stored unchanged.
    EXPECT_EQ(potion.identifiedDescLines, (Lines{"Urnyf."}));
    EXPECT_EQ(potion.unidentifiedResName, "bottle_red");  // underscores kept
    EXPECT_EQ(potion.identifiedResName, "potion_red");
    // 502 has no complete name pair, yet its description alone is enough to give it an entry.
    EXPECT_EQ(GetItemDesc(502).unidentifiedDescLines, (Lines{"Benatr obggyr."}));

    const ITEM_DESC& knife = GetItemDesc(1201);
    EXPECT_EQ(knife.identifiedDisplayName, "Knife");  // taken as it is
    EXPECT_EQ(knife.unidentifiedDisplayName, "Dull_Knife");
    EXPECT_EQ(knife.identifiedDescLines, (Lines{"Sharp."}));
    EXPECT_EQ(knife.slotCount, 3);
    EXPECT_EQ(knife.classNum, 1);
}

// The presence of item.txt selects the source of names: "Other" from the event table must not
// replace "Red Potion", and item 1201 of the script never gets an entry. The resource table is
// read in either case.
TEST_F(ItemDescTest, WithAnItemFileTheEventNamesAndTheScriptAreNotUsedButResourceNamesAre) {
    WriteDataFile("item.txt", "501#\r\nRed_Potion#\r\n#\r\nBottle#\r\n#\r\n");
    WriteDataFile("EventIdNum2ItemDisplayNameTable.txt", "501#Other#\r\n");
    WriteDataFile("EventIdNum2ItemResNameTable.txt", "501#potion_red#\r\n");
    LoadItemInfoScript(R"(
        AddItem(1201, "a", "b", "Knife", "knife", 3, 1)
        function main() return true, "ok" end)");
    LoadItemTables();
    EXPECT_EQ(GetItemDesc(501).identifiedDisplayName, "Red Potion");
    EXPECT_EQ(GetItemDesc(501).identifiedResName, "potion_red");
    EXPECT_EQ(GetItemDesc(1201).identifiedDisplayName, "Unknown Item");  // the default entry
}

TEST_F(ItemDescTest, SlotParameterBookAndMetalTablesTakeWholeGroupsOnly) {
    // Pairs of id and location: 1202 has no value after it, so its location stays 0.
    WriteDataFile("itemSlotTable.txt", "1201#2#1202#");
    // Groups of an id and two numbers. The second group for 1201 is appended to the first, giving
    // 5, 6, 7, 8, while "1202#9#" lacks a number and is dropped whole.
    WriteDataFile("itemParamTable.txt", "1201#5#6#1201#7#8#1202#9#");
    WriteDataFile("BookItemNameTable.txt", "7001#7002#7001#");
    // A line holding a number starts the list of that id, and the lines after it belong to it.
    // "stray" comes before any id and so lands under 0.
    WriteDataFile("MetalProcessItemList.txt", "stray\r\n1000\r\nIron\r\nSteel\r\n\r\n1001\r\nGold\r\n");
    LoadItemTables();
    EXPECT_EQ(GetItemDesc(1201).equipLocation, 2);
    EXPECT_EQ(GetItemDesc(1201).params, (std::vector<int32_t>{5, 6, 7, 8}));
    EXPECT_TRUE(GetItemDesc(1202).params.empty());
    EXPECT_EQ(GetItemDesc(1202).equipLocation, 0);
    EXPECT_TRUE(IsBookItem(7001));
    EXPECT_TRUE(IsBookItem(7002));
    EXPECT_FALSE(IsBookItem(7003));
    EXPECT_EQ(GetMetalProcessList(0), (Lines{"stray"}));
    EXPECT_EQ(GetMetalProcessList(1000), (Lines{"Iron", "Steel"}));
    EXPECT_EQ(GetMetalProcessList(1001), (Lines{"Gold"}));
    EXPECT_TRUE(GetMetalProcessList(1002).empty());
}

// The postfix table holds ids only. The word itself comes from the prefix table and moves over
// when the id is listed, so 4002 ends with an empty prefix and the postfix "of_Power", its
// underscore kept.
TEST_F(ItemDescTest, CardTablesGivePrefixesAndMovePostfixWordsBehindTheName) {
    WriteDataFile("CardItemNameTable.txt", "4001#4002#4003#");
    WriteDataFile("Num2CardIllustNameTable.txt", "4001#blobby#4009#hopling#");
    WriteDataFile("CardPrefixNameTable.txt", "4001#Lucky#4002#of_Power#");
    WriteDataFile("CardPostfixNameTable.txt", "4002#");
    LoadItemTables();

    EXPECT_EQ(GetCardNameInfo(4001).illustName, "blobby");
    EXPECT_EQ(GetCardNameInfo(4001).prefixName, "Lucky");
    EXPECT_EQ(GetCardNameInfo(4002).prefixName, "");
    EXPECT_EQ(GetCardNameInfo(4002).postfixName, "of_Power");
    EXPECT_TRUE(IsCardItem(4003));
    EXPECT_TRUE(IsCardItem(4009));  // an illustration adds the card
    EXPECT_FALSE(IsCardItem(501));
    // An id that is no card still gets an answer, with "sorry" as its illustration and no words.
    EXPECT_EQ(GetCardNameInfo(501).illustName, "sorry");
    EXPECT_EQ(GetCardNameInfo(501).prefixName, "");
}

// The second load is the point here: if the default entry were not reset, its line "Unknown Item"
// would appear twice.
TEST_F(ItemDescTest, UnknownIdsShowTheDefaultEntryAndReloadsDoNotStackItsLines) {
    LoadItemTables();
    LoadItemTables();
    const ITEM_DESC& unknown = GetItemDesc(12345);
    EXPECT_EQ(unknown.identifiedDisplayName, "Unknown Item");
    EXPECT_EQ(unknown.unidentifiedDisplayName, "Unknown Item");
    EXPECT_EQ(unknown.identifiedResName, "사과");
    EXPECT_EQ(unknown.unidentifiedResName, "\xBB\xE7\xB0\xFA");
    EXPECT_EQ(unknown.identifiedDescLines, (Lines{"Unknown Item"}));
    EXPECT_EQ(unknown.unidentifiedDescLines, (Lines{"Unknown Item"}));
}

// With id 0 in a table, the unknown names go to that entry and not to the shared default. Id -1
// first gets location 9 and is then overwritten by the copy of id 0, which leaves 4.
TEST_F(ItemDescTest, AListedIdZeroTakesTheUnknownNamesAndIdMinusOneCopiesIt) {
    WriteDataFile("itemSlotTable.txt", "0#4#-1#9#");
    LoadItemTables();
    EXPECT_EQ(GetItemDesc(0).identifiedDisplayName, "Unknown Item");
    EXPECT_EQ(GetItemDesc(-1).identifiedDisplayName, "Unknown Item");
    EXPECT_EQ(GetItemDesc(-1).equipLocation, 4);            // a copy of id 0
    EXPECT_EQ(GetItemDesc(777).identifiedDisplayName, "");  // the shared default stays empty
}

// Nine numbers make a group, an id and eight flags, and a group may run across line ends. Digits
// behind "//" do not count, or the first line would shift all groups. In the 503 row the last 0
// stands before the line end and is not read, so 504 becomes the eighth flag, and the eight zeros
// after it are too few for a group.
TEST_F(ItemDescTest, ItemMoveNumbersNeedABlankOrTabAfterThem) {
    WriteDataFile("ItemMoveInfoV5.txt",
                  "// id and eight flags 1 2 3\r\n"
                  "501\t1\t0\t0\t0\t0\t0\t0\t1\t\r\n"
                  "502 0 1 0 0 0 0 0 0 // trailing words 7 7\r\n"
                  "501\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"  // a repeated id keeps its first entry
                  "503\t1\t1\t1\t1\t1\t1\t1\t0\r\n"    // the last number is not read
                  "504\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n");
    LoadItemTables();
    const ItemMoveInfo& potion = GetItemMoveInfo(501);
    EXPECT_EQ(potion.itemId, 501);
    EXPECT_TRUE(potion.moveFlags[0]);
    EXPECT_FALSE(potion.moveFlags[1]);
    EXPECT_TRUE(potion.moveFlags[7]);
    EXPECT_TRUE(GetItemMoveInfo(502).moveFlags[1]);
    EXPECT_FALSE(GetItemMoveInfo(502).moveFlags[2]);
    // 503's group takes 504 as its last flag; the rest is an incomplete group.
    EXPECT_EQ(GetItemMoveInfo(503).itemId, 503);
    EXPECT_TRUE(GetItemMoveInfo(503).moveFlags[7]);
    // An id without an entry answers with item id 0, which is how a caller can tell it from a
    // found one.
    EXPECT_EQ(GetItemMoveInfo(504).itemId, 0);
}

TEST_F(ItemDescTest, AMissingItemMoveFileIsReportedAndKeepsTheTable) {
    WriteDataFile("ItemMoveInfoV5.txt", "501\t1\t0\t0\t0\t0\t0\t0\t0\t\r\n");
    LoadItemTables();
    // The first load has filled the table by now, so the second one shows what a failed open does
    // to existing entries.
    std::filesystem::remove(m_client.File("data/ItemMoveInfoV5.txt"));
    LoadItemTables();
    EXPECT_EQ(Boxes(),
              (std::vector<std::pair<std::string, std::string>>{{"ErrorMessage", "Can't open file"}}));
    EXPECT_EQ(GetItemMoveInfo(501).itemId, 501);
    EXPECT_EQ(GetItemMoveInfo(502).itemId, 0);
}

// The names are written out of id order on purpose of the check: results must come back sorted by
// id, not by file position.
TEST_F(ItemDescTest, SearchByNameFindsNamesAndCardWordsInIdOrder) {
    WriteDataFile("EventIdNum2ItemDisplayNameTable.txt",
                  "4002#Power_Card#4001#Lucky_Card#1201#Knife#1202#Knife#501#Red_Potion#");
    WriteDataFile("CardItemNameTable.txt", "4001#4002#4003#");
    WriteDataFile("CardPrefixNameTable.txt", "4001#Lucky#4002#Mighty#");
    WriteDataFile("CardPostfixNameTable.txt", "4002#");
    LoadItemTables();

    // Without partial the query must equal a whole name or card word; with it, a part is enough.
    // An empty partial query therefore matches each item that has a name.
    struct Case {
        const char* query;
        bool cardsOnly;
        bool partial;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"", false, true, {501, 1201, 1202, 4001, 4002}},
        {"", true, true, {4001, 4002}},  // 4003 has no name
        {"Knife", false, false, {1201, 1202}},
        {"Knif", false, false, {}},
        {"Knif", false, true, {1201, 1202}},
        {"Mighty", true, false, {4002}},  // the postfix word
        {"Luck", true, true, {4001}},
        {"knife", false, true, {}},  // case counts
    };
    for (const Case& c : cases) {
        // "Mighty" can be found only through the card word, because item 4002 is named "Power
        // Card".
        EXPECT_EQ(SearchItemsByName(c.query, c.cardsOnly, c.partial), c.expected) << c.query;
    }
}

}  // namespace
