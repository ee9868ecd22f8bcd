/*
 * Loads quest scripts into CRenewQuestMgr and checks the entries they leave, the boxes they cause
 * and the texts built from them. LoadScripts calls the function that inserts recommended quests
 * and then the one that marks them active; QueryOngoingQuestInfo completes a single quest from the
 * caller's values and script functions called with its id. These functions run in the main Lua
 * state held by the client state, so the fixture prepares that state before any loading. The last
 * tests need no manager instance and turn icon names, level limits and condition flags into text.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <lua.hpp>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CRenewQuestMgr.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FakeTextRasterizer.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"

namespace {

// The quest manager with a main script state over a temp client folder.
// Quest scripts are written as plain ".lua" files where the manager looks
// for them.
class CRenewQuestMgrTest : public testkit::ClientFolderTest {
protected:
    // Starts from a reset client state, so globals defined by the scripts of an earlier test
    // cannot be called in this one.
    void SetUp() override {
        ResetClientStateForTests();
        GetClientState().m_luaState = new CLuaBridge();
        GetClientState().m_luaState->Init();
        ASSERT_TRUE(CRenewQuestMgr::CreateInstance());
    }
    void TearDown() override {
        CRenewQuestMgr::DestroyInstance();
        ResetClientStateForTests();
    }

    static CRenewQuestMgr& Manager() { return *CRenewQuestMgr::GetInstance(); }

    void WriteClientFile(const std::string& relative, const std::string& content) {
        testkit::WriteDiskFile(m_client.File(relative), content);
    }
    // This script belongs to the data folder, whereas the recommended one lies in the client's own
    // system folder, hence the two different writers.
    void WriteQuestInfoScript(const std::string& content) {
        WriteDataFile("LuaFiles514/Lua Files/DataInfo/QuestInfo_f.lua", content);
    }
    void WriteRecommendedScript(const std::string& content) {
        WriteClientFile("system/RecommendedQuestInfoList_Vantor.lua", content);
    }
    std::string ReadClientFile(const std::string& relative) const {
        return testkit::ReadDiskFile(m_client.File(relative));
    }
};

// The recommended-quest scripts of a small catalogue: quests 5 and 9, the
// active ones taken from the saved table.
constexpr const char* kCatalogueScript = R"(
function RecommendedQuestInfoLoad()
    InsertRecommededQuestInfo(5, "Five", "ico_dq_a", "sum5", "img5", "aux5", "npc5", 7.9, -2.5)
    AddRecommendedQuestInfo(5, 0, "first\\nline")
    AddRecommendedQuestInfo(5, 2, "third")
    InsertRecommededQuestInfo(9, "Nine", "plain", "sum9", "img9", "aux9", "npc9", 0, 0)
end
function RecommendedQuestActiveLoad()
    for _, id in ipairs(RecommendedActiveList or {}) do SetRecommendedQuestActive(id) end
end
)";

// The catalogue inserts 5 and 9 as inactive; the saved table then names 5 and 77. So 5 becomes
// active, 9 stays inactive and 77 is passed over without a box.
TEST_F(CRenewQuestMgrTest, LoadScriptsFillsTheCatalogueAndMarksTheSavedActiveQuests) {
    WriteRecommendedScript(kCatalogueScript);
    WriteClientFile("SaveData/RecommendedActiveList.lua",
                    "RecommendedActiveList = \r\n{\r\n\t5,\r\n\t77,\r\n}");

    EXPECT_TRUE(Manager().LoadScripts());
    EXPECT_TRUE(BoxTexts().empty());

    ASSERT_EQ(Manager().GetRecommendedList().size(), 2u);
    const RecommendedQuestEntry& five = Manager().GetRecommendedInfo(5);
    EXPECT_EQ(five.inactive, 0);
    EXPECT_EQ(five.title, "Five");
    // The kind comes from the icon name: "ico_dq_a" contains "ico_dq", while "plain" on quest 9
    // contains no known word and gives the normal kind.
    EXPECT_EQ(five.kindText, "DAILY QUEST");
    EXPECT_EQ(five.summary, "sum5");
    EXPECT_EQ(five.imageName, "img5");
    EXPECT_EQ(five.auxText, "aux5");
    EXPECT_EQ(five.npcSpriteName, "npc5");
    // Fractions are cut toward zero: 7.9 becomes 7 and -2.5 becomes -2.
    EXPECT_EQ(five.npcSpriteValue1, 7);
    EXPECT_EQ(five.npcSpriteValue2, -2);
    // The raw literal hands Lua two backslashes and an n, which Lua reads as one backslash and an
    // n. The stored line has a real line break in place of that pair.
    EXPECT_EQ(five.lines[0], std::vector<std::string>{"first\nline"});
    EXPECT_TRUE(five.lines[1].empty());
    EXPECT_EQ(five.lines[2], std::vector<std::string>{"third"});
    EXPECT_EQ(Manager().GetRecommendedInfo(9).inactive, 1);
    EXPECT_EQ(Manager().GetRecommendedInfo(9).kindText, "NORMAL QUEST");
    // The saved id 77 has no catalogue entry and gets none.
    EXPECT_EQ(Manager().FindRecommendedInfo(77), nullptr);
}

// The saved choices are anyone's to edit: they are read as data, and code in
// them reaches neither the natives nor the main state.
TEST_F(CRenewQuestMgrTest, ASavedChoicesFileRunsAsDataOnly) {
    WriteRecommendedScript(kCatalogueScript);
    // This file calls a script function that the other scripts may use. Here the call fails, which
    // shows that a saved file does not see it.
    WriteClientFile("SaveData/OngoingSimpleViewList.lua",
                    "InsertRecommededQuestInfo(66, 't', 'i', 's', 'm', 'a', 'n', 0, 0)");
    WriteClientFile("SaveData/RecommendedActiveList.lua",
                    "RecommendedActiveList = { 9 }\r\nInjected = print");

    // One bad choices file costs a box, but loading still succeeds and the other file is still
    // applied, so quest 9 turns active.
    EXPECT_TRUE(Manager().LoadScripts());
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "savedata\\OngoingSimpleViewList");
    EXPECT_EQ(Manager().FindRecommendedInfo(66), nullptr);
    EXPECT_EQ(Manager().GetRecommendedInfo(9).inactive, 0);
    EXPECT_FALSE(GetClientState().m_luaState->IsTable("Injected"));
    // IsTable would also be false for a function, so the global is fetched directly and must be
    // nil.
    lua_State* state = GetClientState().m_luaState->GetState();
    lua_getglobal(state, "Injected");
    EXPECT_TRUE(lua_isnil(state, -1));
    // Takes the value pushed by lua_getglobal off again, so the shared stack is left as it was
    // found.
    lua_pop(state, 1);
}

// Adding a line creates a missing entry, inserting replaces an existing one, and marking active
// does neither: 3 appears without a title, 4 loses its earlier line and 8 never appears.
TEST_F(CRenewQuestMgrTest, RecommendedCallbacksReplaceCreateAndDropAsTheirRulesSay) {
    WriteRecommendedScript(R"(
function RecommendedQuestInfoLoad()
    AddRecommendedQuestInfo(3, 1, "before insert")
    AddRecommendedQuestInfo(3, 3, "no such list")
    AddRecommendedQuestInfo(4, 1, "line of 4")
    InsertRecommededQuestInfo(4, "Four", "ico_ev", "s", "i", "a", "n", 1, 2)
end
function RecommendedQuestActiveLoad() SetRecommendedQuestActive(8) end
)");
    // List number 3 is outside 0 to 2. Its line is dropped, but that does not count as an error,
    // so loading still reports success.
    EXPECT_TRUE(Manager().LoadScripts());

    const RecommendedQuestEntry& three = Manager().GetRecommendedInfo(3);
    EXPECT_EQ(three.inactive, 1);
    EXPECT_TRUE(three.title.empty());
    EXPECT_EQ(three.lines[1], std::vector<std::string>{"before insert"});
    EXPECT_TRUE(three.lines[0].empty() && three.lines[2].empty());
    // Inserting replaces the whole entry, lines included.
    const RecommendedQuestEntry& four = Manager().GetRecommendedInfo(4);
    EXPECT_EQ(four.title, "Four");
    EXPECT_EQ(four.kindText, "EVENT QUEST");
    EXPECT_TRUE(four.lines[1].empty());
    EXPECT_EQ(Manager().FindRecommendedInfo(8), nullptr);
}

// The two functions are called separately, so an error in the first does not keep the second from
// running: each gives a box titled with its function name, in call order, and LoadScripts returns
// false at the end.
TEST_F(CRenewQuestMgrTest, AWrongArgumentEndsTheScriptCallWithABoxAndNoChange) {
    WriteRecommendedScript(R"(
function RecommendedQuestInfoLoad() AddRecommendedQuestInfo(3, "x", "text") end
function RecommendedQuestActiveLoad() SetRecommendedQuestActive("not a number") end
)");
    EXPECT_FALSE(Manager().LoadScripts());
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 2u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "RecommendedQuestInfoLoad");
    // Only this part of Lua's message is compared, which leaves the rest of its wording open.
    EXPECT_NE(BoxTexts()[0].find("bad argument #2"), std::string::npos);
    EXPECT_EQ(m_boxes.ShownBoxes()[1].title, "RecommendedQuestActiveLoad");
    // Quest 3 was not created although its id was valid, so the arguments have to be checked
    // before the entry is made.
    EXPECT_TRUE(Manager().GetRecommendedList().empty());
}

TEST_F(CRenewQuestMgrTest, LoadScriptsWithoutAMainStateFails) {
    // The manager itself stays alive, so the missing state is the only reason for the failure.
    ResetClientStateForTests();
    EXPECT_FALSE(Manager().LoadScripts());
}

// The ongoing-quest scripts: quest 7 has texts, a description and a reward.
constexpr const char* kOngoingScript = R"(
function RecommendedQuestInfoLoad() end
function RecommendedQuestActiveLoad() end
function GetOngoingQuestInfoByID(id)
    return false, "Title " .. id, "x_ico_jq", "Summary", "aux", "npcSprite", nil, "info2", 3.7, -4
end
function GetOngoingDescription(id) AddOngoingDescription(id, "a\\nb") end
function GetOngoingRewardInfo(id) AddOngoingRewardInfo(id, 501, 2) end
)";

TEST_F(CRenewQuestMgrTest, QueryCompletesTheEntryFromTheScriptsAndARefreshDoesNotRepeatLines) {
    // This script also defines the two recommended-quest functions, with empty bodies, so that
    // LoadScripts can call them and succeed.
    WriteQuestInfoScript(kOngoingScript);
    ASSERT_TRUE(Manager().LoadScripts());

    // These stand for values that the scripts do not supply; the active flag and the hunts must
    // come through the query unchanged.
    QuestInfoEntry fromPacket;
    fromPacket.active = 0;
    fromPacket.huntCount = 1;
    fromPacket.hunts[0].monsterId = 1002;
    EXPECT_TRUE(Manager().QueryOngoingQuestInfo(7, fromPacket));
    // Asking twice must not double the lists: the description and the reward are added by the
    // scripts on both calls, yet one of each remains.
    EXPECT_TRUE(Manager().QueryOngoingQuestInfo(7, fromPacket));

    const QuestInfoEntry& entry = Manager().GetQuestInfo(7);
    EXPECT_EQ(entry.title, "Title 7");
    EXPECT_EQ(entry.iconName, "x_ico_jq");
    EXPECT_EQ(entry.kindText, "JOB QUEST");
    EXPECT_EQ(entry.summary, "Summary");
    EXPECT_EQ(entry.auxText, "aux");
    EXPECT_EQ(entry.npcSpriteName, "npcSprite");
    // The script returns nil at this place, which is stored as an empty text and does not shift
    // the values after it.
    EXPECT_EQ(entry.infoText1, "");
    EXPECT_EQ(entry.infoText2, "info2");
    // Cut like the catalogue values: 3.7 becomes 3.
    EXPECT_EQ(entry.npcSpriteValue1, 3);
    EXPECT_EQ(entry.npcSpriteValue2, -4);
    // The first return value, false, ends up here as 0.
    EXPECT_EQ(entry.simpleView, 0);
    EXPECT_EQ(entry.active, 0);
    EXPECT_EQ(entry.hunts[0].monsterId, 1002);
    EXPECT_EQ(entry.descriptions, std::vector<std::string>{"a\nb"});
    ASSERT_EQ(entry.rewards.size(), 1u);
    EXPECT_EQ(entry.rewards[0].itemId, 501);
    EXPECT_EQ(entry.rewards[0].count, 2);
}

// GetOngoingQuestInfoByID is not defined, so that call fails with the single box. The query still
// returns true, the caller's title survives and the description function is called all the same.
TEST_F(CRenewQuestMgrTest, AFailedInfoCallKeepsTheCallersValuesAndStillAsksForTheLines) {
    WriteQuestInfoScript(R"(
function RecommendedQuestInfoLoad() end
function RecommendedQuestActiveLoad() end
function GetOngoingDescription(id) AddOngoingDescription(id, "line") end
function GetOngoingRewardInfo(id) end
)");
    ASSERT_TRUE(Manager().LoadScripts());
    QuestInfoEntry fromPacket;
    fromPacket.title = "kept";
    EXPECT_TRUE(Manager().QueryOngoingQuestInfo(12, fromPacket));
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(Manager().GetQuestInfo(12).title, "kept");
    EXPECT_EQ(Manager().GetQuestInfo(12).descriptions, std::vector<std::string>{"line"});
}

// Characters of the fake fonts measure 10 pixels: 25 fit the 250 pixels.
TEST_F(CRenewQuestMgrTest, TitlesAreCutToTheirWidthAndTheOpenQuestWindowsAreTold) {
    testkit::FakeTextRasterizer text;
    // The service holds a pointer to the fake, so the fake is declared first and outlives it. Both
    // must be in place when the query measures the texts.
    testkit::ScopedServices textService{
        platform::Services{.text = &text, .codePage = platform::kCodePageKorean}};
    testkit::RecordingWindows windows;
    windows.Open(UIWindowMgr::kBasicInfoWnd).Create(200, 40);
    windows.Open(CRenewQuestMgr::kQuestDisplayWnd);
    windows.Open(CRenewQuestMgr::kRenewQuestWnd);

    QuestInfoEntry fromPacket;
    fromPacket.title = std::string(40, 'T');
    fromPacket.summary = "short summary";
    // The title measures 400 pixels and is cut to end in three dots; the summary has 13
    // characters, 130 pixels, and stays whole.
    Manager().QueryOngoingQuestInfo(3, fromPacket);
    const QuestInfoEntry& entry = Manager().GetQuestInfo(3);
    EXPECT_LT(entry.title.size(), 40u);
    EXPECT_EQ(entry.title.substr(entry.title.size() - 3), "...");
    EXPECT_EQ(entry.title.substr(0, 5), "TTTTT");
    EXPECT_EQ(entry.summary, "short summary");

    // Drops whatever the query and the opening of the windows logged, so that the checks below see
    // only NotifyQuestWindows.
    windows.log.invalidated.clear();
    windows.log.messages.clear();
    Manager().NotifyQuestWindows();
    // The two windows are told in different ways: the display window is only redrawn, while the
    // quest window gets a message. The basic info window is open too but is not invalidated.
    EXPECT_EQ(windows.log.invalidated, std::vector<int32_t>{CRenewQuestMgr::kQuestDisplayWnd});
    ASSERT_EQ(windows.log.messages.size(), 1u);
    EXPECT_EQ(windows.log.messages[0].windowId, CRenewQuestMgr::kRenewQuestWnd);
    EXPECT_EQ(windows.log.messages[0].message, 23);
    EXPECT_EQ(windows.log.messages[0].values, (std::array<intptr_t, 4>{1, 0, 0, 0}));
}

// Get, Set and Erase never create an entry: a missing id gives default values, false or no effect.
// The lists are checked at the end because a lookup that inserted would make them grow.
TEST_F(CRenewQuestMgrTest, MissingIdsGiveTheDefaultEntryAndChangeNothing) {
    const QuestInfoEntry& missing = Manager().GetQuestInfo(99);
    EXPECT_TRUE(missing.title.empty());
    EXPECT_EQ(missing.active, 1);
    EXPECT_EQ(missing.simpleView, 1);
    for (const QuestHunt& hunt : missing.hunts) {
        EXPECT_EQ(hunt.monsterId, 31999);
        EXPECT_EQ(hunt.minLevel, -1);
        EXPECT_EQ(hunt.maxLevel, -1);
    }
    EXPECT_EQ(Manager().GetRecommendedInfo(99).inactive, 1);
    EXPECT_FALSE(Manager().SetQuestActive(99, 0));
    EXPECT_FALSE(Manager().SetSimpleView(99, 0));
    EXPECT_FALSE(Manager().SetRecommendedInactive(99, 0));
    Manager().EraseOngoingQuest(99);
    EXPECT_TRUE(Manager().GetOngoingList().empty());
    EXPECT_TRUE(Manager().GetRecommendedList().empty());

    // QuestEntryFor is the call that creates. From then on SetSimpleView succeeds and changes its
    // own field only, so active keeps its 0.
    Manager().QuestEntryFor(99).active = 0;
    EXPECT_TRUE(Manager().SetSimpleView(99, 0));
    EXPECT_EQ(Manager().GetQuestInfo(99).active, 0);
    EXPECT_EQ(Manager().GetQuestInfo(99).simpleView, 0);
}

// The order of the table decides, not the position in the name: "ico_ev ico_ep" gives the episode
// kind although "ico_ev" stands first. The search is case-sensitive, and a name without a match,
// the empty one included, gives the normal kind.
TEST(QuestKindTextTest, TheFirstWordOfTheTableThatTheIconHoldsNamesTheKind) {
    const struct {
        const char* icon;
        const char* kind;
    } cases[] = {
        {"ico_ep", "EPISODE QUEST"},      {"ico_dq", "DAILY QUEST"},
        {"ico_lq", "LOCAL QUEST"},        {"ico_jq", "JOB QUEST"},
        {"ico_gq", "GUIDE QUEST"},        {"ico_ev", "EVENT QUEST"},
        {"xx_ico_lq.bmp", "LOCAL QUEST"}, {"ico_ev ico_ep", "EPISODE QUEST"},
        {"ICO_EP", "NORMAL QUEST"},       {"", "NORMAL QUEST"},
    };
    for (const auto& c : cases) EXPECT_EQ(QuestKindText(c.icon), c.kind) << c.icon;
}

// Message texts of the condition words: 2263 ends in a double-byte character.
class ConditionTextTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        std::string table;
        // An id is the position of its text in the file, so each id from 0 needs an entry; leaving
        // one out would shift all later texts.
        for (int32_t id = 0; id <= 2285; ++id) {
            if (id == 2263) {
                table += "Boss\xB8\xF7";
            } else if (id == 2266) {
                table += "X";
            } else if (id == 2275) {
                table += "Undead";
            } else {
                table += "m" + std::to_string(id);
            }
            table += "#";
        }
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
    }
    // The loaded table outlives the test, so an empty one is loaded in its place. This has to
    // happen while the client folder still exists.
    void TearDown() override {
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }
};

// A limit of 0 or less counts as none, and a pair with the minimum not below the maximum gives no
// level text, as with 20 and 10 or 10 and 10.
TEST_F(ConditionTextTest, LevelsAndConditionWordsMakeTheRequirementText) {
    // Two-byte marks written after the number: the first follows a lone minimum, the second a lone
    // maximum.
    const std::string up = "\xA1\xE3";
    const std::string down = "\xA1\xE5";
    // Some words lose their last two bytes before the blank is added: the Boss text drops its
    // double-byte ending, and 0x4000000 leaves "m22" of a longer text. Others, such as those for
    // 0x10 and 0x20, are used whole. The order of the words is not that of the bit values, since
    // Boss (0x20000) comes before Undead (0x10). The bits 1, 2, 4, 8 and 0x8000000 add nothing.
    const struct {
        int32_t flags;
        int16_t minLevel;
        int16_t maxLevel;
        std::string text;
    } cases[] = {
        {0, 10, 0, " Lv.10" + up},
        {0, 0, 20, " Lv.20" + down},
        {0, 10, 20, " Lv.10~Lv.20"},
        {0, 20, 10, ""},
        {0, 10, 10, ""},
        {0, -1, -1, ""},
        {0, 0, 0, ""},
        {0x10, -1, -1, "Undead "},
        {0x20000, -1, -1, "Boss "},
        {0x10 | 0x20000, 0, 0, "Boss Undead "},
        // A word shorter than two bytes is left out; its blank stays.
        {0x40000, -1, -1, " "},
        {0x1 | 0x2 | 0x4 | 0x8 | 0x8000000, -1, -1, ""},
        {0x20, 5, 0, "m2273  Lv.5" + up},
        {0x4000000, -1, -1, "m22 "},
    };
    for (const auto& c : cases) {
        // On a failure the flags are printed in hexadecimal to match the table; the stream is then
        // set back to decimal for the levels.
        EXPECT_EQ(CRenewQuestMgr::MakeConditionText(c.flags, c.minLevel, c.maxLevel), c.text)
            << std::hex << c.flags << std::dec << " " << c.minLevel << " " << c.maxLevel;
    }
}

}  // namespace
