/*
 * Runs small Lua scripts through the item info manager and checks what their callbacks store,
 * which failures reach a message box and how the entries are copied into an item table. A script
 * is written to the manager's script path and loaded; its top level makes the callback calls, then
 * main returns a success flag and a text. The manager is a singleton, created before and destroyed
 * after each test, while the shown boxes are collected by the base fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/CItemInfoMgr.h"
#include "data/ItemDesc.h"
#include "support/ClientFolderTest.h"

namespace {

using Lines = std::vector<std::string>;

class CItemInfoMgrTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override { ASSERT_TRUE(CItemInfoMgr::CreateInstance()); }
    void TearDown() override { CItemInfoMgr::DestroyInstance(); }

    CItemInfoMgr& Mgr() { return *CItemInfoMgr::GetInstance(); }
    bool RunScript(const std::string& source) {
        testkit::WriteDiskFile(m_client.File(CItemInfoMgr::kScriptName), source);
        return Mgr().LoadScript();
    }
    // Returns the boxes shown since the test began, so tests that load more than once must skip
    // the earlier ones.
    std::vector<std::pair<std::string, std::string>> Boxes() const {
        std::vector<std::pair<std::string, std::string>> boxes;
        for (const auto& box : m_boxes.ShownBoxes()) boxes.emplace_back(box.title, box.text);
        return boxes;
    }
};

// SetUp has already created the instance, so a second creation must fail.
TEST_F(CItemInfoMgrTest, OnlyOneInstanceAtATime) { EXPECT_FALSE(CItemInfoMgr::CreateInstance()); }

// The script hands the callbacks' answers back through its failure text.
TEST_F(CItemInfoMgrTest, CallbacksCheckTheirArgumentsFromTheLastOne) {
    // Each call's result is noted as "ok message", and main returns false with the notes joined,
    // so they arrive as the error text of one box. The raw string ends at the first closing
    // parenthesis directly followed by a double quote, so the Lua code must not contain that pair.
    EXPECT_FALSE(RunScript(R"(
        local answers = {}
        local function note(ok, message) answers[#answers + 1] = tostring(ok) .. " " .. message end
        note(AddItem(501, "Bottle", "bottle", "Red_Potion", "potion", 0, 2))
        note(AddItem(502, 5, "r", "n", "r", "1", 2))
        note(AddItem(503, "u", "r", "n", "r", 1, "x"))
        note(AddItem(503, "u", "r", "n", "r", "x", 1))
        note(AddItem(503, "u", "r", "n", {}, 1, 1))
        note(AddItem(503, "u", "r", nil, "r", 1, 1))
        note(AddItem(503, "u", {}, "n", "r", 1, 1))
        note(AddItem(503, true, "r", "n", "r", 1, 1))
        note(AddItem("x", "u", "r", "n", "r", 1, 1))
        note(AddItem())
        note(AddItemIdentifiedDesc(501, "first"))
        note(AddItemIdentifiedDesc(501, 2))
        note(AddItemIdentifiedDesc("x", "line"))
        note(AddItemUnidentifiedDesc(501, {}))
        note(AddItemEffectInfo(501, 12.9))
        note(AddItemEffectInfo(501, "x"))
        note(AddItemIsCostume(501, 1))
        note(AddItemIsCostume("504", true))
        function main() return false, table.concat(answers, "|") end)"));
    // One answer per note call, in the same order, compared character for character. AddItem()
    // reports the 7th argument because checking starts from the last. The item id is added for
    // arguments 6 down to 1; an id that is not a number shows as 0.
    const std::vector<std::string> answers = {
        "true good",
        "true good",
        "false 7th argment is must number",
        "false 6th argment is must number [itemID:503]",
        "false 5th argment is must string [itemID:503]",
        "false 4th argment is must string [itemID:503]",
        "false 3th argment is must string [itemID:503]",
        "false 2nd argment is must string [itemID:503]",
        "false 1st argment is must number [itemID:0]",
        "false 7th argment is must number",
        "true good",
        "true good",
        "false 1st argment is must number",
        "false 2nd argment is must string",
        "true good",
        "false 2nd argment is must number",
        "false 2nd argment is must boolean",
        "true good",
    };
    std::string joined;
    for (const std::string& answer : answers) joined += (joined.empty() ? "" : "|") + answer;
    EXPECT_EQ(Boxes(),
              (std::vector<std::pair<std::string, std::string>>{{"CItemInfoMgr", "error found :" + joined}}));

    // Failed calls made no entries; the successful ones stay after the failure.
    const auto& items = Mgr().GetItems();
    // The entries are 501, 502 and 504, the last made by the costume call alone; the failed calls
    // for 503 left none.
    EXPECT_EQ(items.size(), 3u);
    const CItemInfoMgr::lcData& potion = items.at(501);
    EXPECT_EQ(potion.unidentifiedDisplayName, "Bottle");
    EXPECT_EQ(potion.unidentifiedResName, "bottle");
    EXPECT_EQ(potion.identifiedDisplayName, "Red_Potion");
    EXPECT_EQ(potion.identifiedResName, "potion");
    EXPECT_EQ(potion.classNum, 2);
    EXPECT_EQ(potion.identifiedDescLines, (Lines{"first", "2"}));
    EXPECT_EQ(items.at(502).unidentifiedDisplayName, "5");  // a number is taken as its text
    EXPECT_EQ(items.at(502).slotCount, 1);                  // a numeric text as its number
    // 12.9 is cut to 12, not rounded.
    EXPECT_EQ(Mgr().GetEffectInfo(501), 12);
    // The costume flag must be a real boolean: the number 1 was refused, so 501 stays at 0. The id
    // is looser, and the text "504" was taken as a number.
    EXPECT_EQ(Mgr().IsCostume(501), 0);
    EXPECT_EQ(Mgr().IsCostume(504), 1);
}

// A load succeeds when main returns true and a string. A true result with a missing or non-string
// second value still fails, and nil as the first counts as false. The null box texts stand for
// syntax, runtime and missing-main errors, whose wording is left to the script engine.
TEST_F(CItemInfoMgrTest, ScriptFailuresAreShownInTheManagersBox) {
    struct Case {
        const char* source;  // null: no script file
        const char* box;
    };
    const Case cases[] = {
        {nullptr, "cannot open System/iteminfo_Van.lub"},
        {"function main( return true, 'x' end", nullptr},
        {"error('broken')", nullptr},
        {"x = 1", nullptr},  // no main
        {"function main() return true end", "second return value is not string..."},
        {"function main() return true, {} end", "second return value is not string..."},
        {"function main() return nil, 'why' end", "error found :why"},
    };
    for (const Case& c : cases) {
        // A fresh manager for each case keeps entries from carrying over. The box list is not
        // reset, so its size is noted below and just the newer boxes are compared.
        CItemInfoMgr::DestroyInstance();
        ASSERT_TRUE(CItemInfoMgr::CreateInstance());
        const size_t before = m_boxes.ShownBoxes().size();
        if (c.source == nullptr) {
            std::filesystem::remove(m_client.File(CItemInfoMgr::kScriptName));
            EXPECT_FALSE(Mgr().LoadScript());
        } else {
            EXPECT_FALSE(RunScript(c.source)) << c.source;
        }
        const auto all = Boxes();
        const std::vector<std::pair<std::string, std::string>> boxes(all.begin() + static_cast<long>(before),
                                                                     all.end());
        ASSERT_EQ(boxes.size(), 1u) << (c.source != nullptr ? c.source : "missing");
        EXPECT_EQ(boxes[0].first, "CItemInfoMgr");
        if (c.box != nullptr) {
            EXPECT_EQ(boxes[0].second, c.box);
        } else {
            EXPECT_FALSE(boxes[0].second.empty());  // the script engine's own error text
        }
    }
}

TEST_F(CItemInfoMgrTest, ASuccessfulScriptShowsNothing) {
    // The callback runs at the script's top level, before main is called, and its entry is in
    // place once the load returns.
    EXPECT_TRUE(RunScript("AddItemEffectInfo(7, 3) function main() return true, 'done' end"));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Mgr().GetEffectInfo(7), 3);
}

TEST_F(CItemInfoMgrTest, QueriesOfUnknownIdsAndTheCopyIntoTheItemTable) {
    ASSERT_TRUE(RunScript(R"(
        AddItem(501, "Bottle", "bottle", "Red Potion", "potion", 2, 7)
        AddItemIdentifiedDesc(501, "Heals.")
        AddItemIdentifiedDesc(501, "Heals.")
        AddItemUnidentifiedDesc(501, "A bottle.")
        AddItemIsCostume(501, true)
        function main() return true, "ok" end)"));
    // The order of these four checks matters: the costume query adds an entry for 777, so the
    // proof that the effect query adds none has to come first.
    EXPECT_EQ(Mgr().GetEffectInfo(777), -1);
    EXPECT_EQ(Mgr().GetItems().count(777), 0u);  // the effect query makes no entry
    EXPECT_EQ(Mgr().IsCostume(777), 0);
    EXPECT_EQ(Mgr().GetItems().count(777), 1u);  // the costume query does

    std::map<int32_t, ITEM_DESC> table;
    // The table starts with an entry for 501 to show how SetItemInfo merges. Names, slot count and
    // class are overwritten, description lines are appended after "older" with the repeated
    // "Heals." kept, and equipLocation stays 16.
    table[501].identifiedDescLines = {"older"};
    table[501].equipLocation = 16;
    Mgr().SetItemInfo(table);
    const ITEM_DESC& potion = table.at(501);
    EXPECT_EQ(potion.identifiedDisplayName, "Red Potion");
    EXPECT_EQ(potion.identifiedResName, "potion");
    EXPECT_EQ(potion.unidentifiedDisplayName, "Bottle");
    EXPECT_EQ(potion.unidentifiedResName, "bottle");
    EXPECT_EQ(potion.identifiedDescLines, (Lines{"older", "Heals.", "Heals."}));
    EXPECT_EQ(potion.unidentifiedDescLines, (Lines{"A bottle."}));
    EXPECT_EQ(potion.slotCount, 2);
    EXPECT_EQ(potion.classNum, 7);
    EXPECT_EQ(potion.equipLocation, 16);
    // The entry made by the costume query is copied like the others, so merely asking about an
    // unknown id can add a nameless item to the table.
    ASSERT_EQ(table.count(777), 1u);  // copied as an item without names
    EXPECT_EQ(table.at(777).identifiedDisplayName, "");
}

}  // namespace
