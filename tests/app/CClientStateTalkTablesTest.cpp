/*
 * Checks what monsters and pets say, the fixed pet emotion table and the skill animations of
 * monsters. A test writes XML tables into a temporary client folder, loads them and queries the
 * client state; a talk line that is found then passes through FormatTalkLine, which puts the
 * speaker's name in front. That name comes from the live game mode's name cards or, for the
 * player's pet, from the client state. Loading has to come after the files are written and the
 * service type is set. Both the client state and the live game mode are shared, so they are put
 * back after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actor/CActorNameCard.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"
#include "support/ScopedLanguageSettings.h"
#include "support/ScriptedRandom.h"

namespace {

// The data tables of the main service store names and texts with letters
// moved 13 places and digits d written as 9 - d; this writes a fixture that way.
std::string StoredForm(const std::string& text) {
    // The mapping undoes itself when applied twice. For example "action" is stored as "npgvba" and
    // "_46" as "_53"; the underscore and any other character stay as they are.
    std::string stored = text;
    for (char& c : stored) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>('a' + (c - 'a' + 13) % 26);
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>('A' + (c - 'A' + 13) % 26);
        else if (c >= '0' && c <= '9')
            c = static_cast<char>('9' - (c - '0'));
    }
    return stored;
}

constexpr int32_t kPetId = 700;
constexpr const char* kPetName = "Momo";

// Gives the player a named pet, so that lines can be formatted without a game mode, and keeps the
// tables in a temporary client folder.
class CClientStateTalkTablesTest : public testkit::ClientFolderTest {
protected:
    CClientStateTalkTablesTest() {
        ResetClientStateForTests();
        State().m_petId = kPetId;
        State().m_petName = kPetName;
    }
    ~CClientStateTalkTablesTest() override {
        // The shared client state must not keep a pointer to a test's bridge, so it is cleared
        // before the reset.
        State().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }

    std::string Format(const char* line, bool replace, int32_t speaker = kPetId) {
        // Starts with leftover text, so an empty result proves that the output was cleared and not
        // just left alone.
        std::string out = "stale";
        State().FormatTalkLine(line, out, speaker, replace);
        return out;
    }

    // Each draw gives 1, which picks the second line wherever at least two are on offer.
    testkit::ScriptedRandom m_random{1};
    testkit::ScopedServices m_randomService{platform::Services{
        .clock = &m_clock, .random = &m_random, .messageBoxes = &m_boxes, .files = &m_files}};
    // Service type 1 keeps the table names as they are.
    testkit::ScopedLanguageSettings m_language{0, 1, false};
};

TEST_F(CClientStateTalkTablesTest, PetEmotionTableHoldsTheFixedValues) {
    // Set before the build to find out which entries the build leaves alone. This one keeps its
    // 77, so the build writes single values and does not clear the table first.
    State().m_petEmotionTable[0][0][6] = 77;
    State().InitPetEmotionTable();
    EXPECT_EQ(State().m_petEmotionTable[0][0][6], 77);
    EXPECT_EQ(State().m_petEmotionTable[4][0][6], 0);
    EXPECT_EQ(State().m_petEmotionTable[0][0][0], 32);
    EXPECT_EQ(State().m_petEmotionTable[0][0][5], 23);
    EXPECT_EQ(State().m_petEmotionTable[2][4][1], 21);
    EXPECT_EQ(State().m_petEmotionTable[3][4][4], 30);
    EXPECT_EQ(State().m_petEmotionTable[4][4][6], 30);
    int none = 0;
    for (const auto& hunger : State().m_petEmotionTable) {
        for (const auto& intimacy : hunger) {
            for (int32_t emotion : intimacy) none += emotion == -1 ? 1 : 0;
        }
    }
    // -1 marks a combination without an emotion, and the table holds exactly thirty of them.
    EXPECT_EQ(none, 30);

    // The getter does not hand out the stored number as it is: the entry at 0, 0, 0 holds 32 and
    // is answered with 322.
    EXPECT_EQ(State().GetPetEmotion(0, 0, 0), 322);
    EXPECT_EQ(State().GetPetEmotion(0, 2, 2), -1);
    EXPECT_EQ(State().GetPetEmotion(4, 1, 5), 2);
    // An index outside the table gives -1, the same answer as an entry without an emotion, so
    // callers cannot tell the two apart.
    EXPECT_EQ(State().GetPetEmotion(5, 0, 0), -1);
    EXPECT_EQ(State().GetPetEmotion(0, -1, 0), -1);
    EXPECT_EQ(State().GetPetEmotion(0, 0, 7), -1);
}

TEST_F(CClientStateTalkTablesTest, PetTalkCodeCarriesThePlayersSex) {
    // The digits are the job, then hunger or kind, then sex: 1002 * 1000 + 300 + 40 + 0 = 1002340.
    // A male character raises the last digit to 1.
    EXPECT_EQ(State().GetPetTalkEntry(1002, 3, 4), 1002 * 1000 + 3 * 100 + 4 * 10 + 0);
    State().m_charSex = 1;
    EXPECT_EQ(State().GetPetTalkEntry(1002, 3, 4), 1002341);
    // The query has a side effect: it brings m_sex in line with m_charSex.
    EXPECT_EQ(State().m_sex, 1);
}

TEST_F(CClientStateTalkTablesTest, TalkKindWords) {
    EXPECT_STREQ(CClientState::GetPetTalkKindName(0), "feeding");
    EXPECT_STREQ(CClientState::GetPetTalkKindName(10), "connect");
    // Pet kinds outside the list become "normal", while the monster conditions below answer null
    // outside theirs. A caller of the latter has to check before using the word.
    EXPECT_STREQ(CClientState::GetPetTalkKindName(11), "normal");
    EXPECT_STREQ(CClientState::GetPetTalkKindName(-1), "normal");
    EXPECT_STREQ(CClientState::GetPetHungerName(2), "noting");
    EXPECT_STREQ(CClientState::GetPetHungerName(5), "hungry");
    EXPECT_STREQ(CClientState::MonsterTalkConditionName(3), "skillattacked");
    EXPECT_STREQ(CClientState::MonsterTalkConditionName(6), "dead");
    EXPECT_EQ(CClientState::MonsterTalkConditionName(7), nullptr);
}

TEST_F(CClientStateTalkTablesTest, TalkLinesAreFormattedWithTheSpeakersName) {
    // Replacing swaps the words for a male player with those for a female one, at each place they
    // occur, while 형님 stays as it is. One tab is taken off at either end, so of two leading tabs
    // one remains. An empty line still gets the name and the separator.
    const struct {
        const char* line;
        bool replace;
        const char* expected;
    } cases[] = {
        {"아빠 최고", true, "Momo : 엄마 최고"},
        {"아빠 최고", false, "Momo : 아빠 최고"},
        {"형님 그리고 아빠", true, "Momo : 형님 그리고 엄마"},
        {"형씨야", true, "Momo : 아가씨야"},
        {"도련님은", true, "Momo : 아가씨은"},
        {"아빠아빠 오빠", true, "Momo : 엄마엄마 언니"},
        {"\t안녕\t", false, "Momo : 안녕"},
        {"\t\t안녕", false, "Momo : \t안녕"},
        {"", false, "Momo : "},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.line, c.replace), c.expected) << c.line;
}

TEST_F(CClientStateTalkTablesTest, ASpeakerWithoutANameGivesAnEmptyLine) {
    // Without a name not even the separator is written. An empty result therefore means an unknown
    // speaker and not an empty line.
    EXPECT_EQ(Format("hello", false, kPetId + 1), "");
}

TEST_F(CClientStateTalkTablesTest, TheSpeakersNameComesFromTheGameModesNameCards) {
    constexpr int32_t kMonsterId = 5000;
    CGameMode gameMode;
    // From here on the speaker's name is looked up in this object's name cards first.
    SetLiveGameMode(&gameMode);
    gameMode.GetNameCards().SetName(kMonsterId, "Grumbler");
    gameMode.GetNameCards().SetName(kPetId, "Sir Momo");
    EXPECT_EQ(Format("grr", false, kMonsterId), "Grumbler : grr");
    // A name card wins over the pet's own name.
    EXPECT_EQ(Format("hi", false, kPetId), "Sir Momo : hi");
    EXPECT_EQ(Format("hello", false, kMonsterId + 1), "");
    // The game mode is a local object, so the shared pointer is taken back before it goes out of
    // scope. The monster's name is gone with it.
    SetLiveGameMode(nullptr);
    EXPECT_EQ(Format("grr", false, kMonsterId), "");
}

// Adds loading to the fixture above. Tests call it themselves, after writing their files.
class CClientStateTalkTablesLoadTest : public CClientStateTalkTablesTest {
protected:
    void LoadTables() { State().LoadTalkTables(); }
};

TEST_F(CClientStateTalkTablesLoadTest, SkillAnimationsComeFromTheActionTable) {
    // Skill elements carry an underscore before the number. Values are read as leading digits, so
    // "12abc" gives 12 and "x" gives 0.
    WriteDataFile("MonsterSkillInfo.xml",
                  "<Monster_Action_Table><blobby><_46><action>12abc</action><loopType>1</loopType></_46>"
                  "<_47><action>x</action><loopType>3</loopType></_47><_48><action>2</action></_48>"
                  "</blobby></Monster_Action_Table>");
    LoadTables();
    int32_t action = 99;
    int32_t loopType = 99;
    // The monster name is matched without regard to case.
    State().GetMonsterSkillInfo("BlObby", 46, &action, &loopType);
    EXPECT_EQ(action, 12);
    EXPECT_EQ(loopType, 1);
    State().GetMonsterSkillInfo("blobby", 47, &action, &loopType);
    EXPECT_EQ(action, 0);
    EXPECT_EQ(loopType, 3);

    // Reset to a value no table holds, to show that an unknown monster sets the action to -1 and
    // does not touch the loop type.
    loopType = 99;
    State().GetMonsterSkillInfo("drops", 46, &action, &loopType);
    EXPECT_EQ(action, -1);
    EXPECT_EQ(loopType, 99);
    State().GetMonsterSkillInfo("blobby", 49, &action, &loopType);
    EXPECT_EQ(action, -1);
    // An unknown monster or skill is an ordinary case and shows no message, unlike an entry with a
    // missing part.
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CClientStateTalkTablesLoadTest, AnIncompleteEntryGivesZerosAndTellsStaffOnly) {
    WriteDataFile(
        "MonsterSkillInfo.xml",
        "<Monster_Action_Table><blobby><_48><action>2</action></_48></blobby></Monster_Action_Table>");
    LoadTables();
    int32_t action = 99;
    int32_t loopType = 99;
    State().GetMonsterSkillInfo("blobby", 48, &action, &loopType);
    // The action is 0 although the entry says 2: one missing part makes the whole entry count as
    // zeros.
    EXPECT_EQ(action, 0);
    EXPECT_EQ(loopType, 0);
    EXPECT_TRUE(BoxTexts().empty());

    State().m_aid = 100002;  // an account with right 1
    // The same query as before. Only the account differs, and now two boxes appear.
    State().GetMonsterSkillInfo("blobby", 48, &action, &loopType);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(
        BoxTexts()[0],
        "에러발생. 클라이언트 담당자 에게 에러 사실을 통보 하세요. 위치 - CPlayer :: GetMonsterSkillInfo");
    EXPECT_EQ(BoxTexts()[1], "action 또는 loopType 이 존재하지 않음.");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "메시지");
}

TEST_F(CClientStateTalkTablesLoadTest, TheMainServiceStoresNamesAndTextsTransformed) {
    // Replaces the fixture's service type 1 for this test, and has to be in place before the
    // tables are loaded.
    testkit::ScopedLanguageSettings mainService{0, 0, false};
    WriteDataFile("MonsterSkillInfo.xml",
                  "<" + StoredForm("Monster_Action_Table") + "><" + StoredForm("blobby") + "><" +
                      StoredForm("_46") + "><" + StoredForm("action") + ">" + StoredForm("12") + "</" +
                      StoredForm("action") + "><" + StoredForm("loopType") + ">" + StoredForm("3") + "</" +
                      StoredForm("loopType") + "></" + StoredForm("_46") + "></" + StoredForm("blobby") +
                      "></" + StoredForm("Monster_Action_Table") + ">");
    // The query below uses plain names and gets plain numbers, so the stored "87" comes back as
    // 12.
    LoadTables();
    int32_t action = 99;
    int32_t loopType = 99;
    State().GetMonsterSkillInfo("Blobby", 46, &action, &loopType);
    EXPECT_EQ(action, 12);
    EXPECT_EQ(loopType, 3);
}

TEST_F(CClientStateTalkTablesLoadTest, AMissingFileKeepsTheTableLoadedBefore) {
    WriteDataFile("MonsterSkillInfo.xml",
                  "<Monster_Action_Table><blobby><_46><action>5</action><loopType>1</loopType></_46>"
                  "</blobby></Monster_Action_Table>");
    LoadTables();
    std::filesystem::remove(m_client.File("data/MonsterSkillInfo.xml"));
    // The second load finds no file and leaves the entries of the first in place, so the action is
    // still 5.
    LoadTables();
    int32_t action = 0;
    int32_t loopType = 0;
    State().GetMonsterSkillInfo("blobby", 46, &action, &loopType);
    EXPECT_EQ(action, 5);
}

TEST_F(CClientStateTalkTablesLoadTest, EnemyTalkPicksOneLineOfTheKindOrSkill) {
    WriteDataFile("MonsterTalkTable.xml",
                  "<enemy_monster_talk_table><blobby>"
                  "<attack>first</attack><attack>second</attack><dead>bye</dead>"
                  "<castskill><46>cast one</46><46>cast two</46><47>other</47></castskill>"
                  "</blobby></enemy_monster_talk_table>");
    LoadTables();
    // 1003 entries make 1002 the last valid job. The other entries stay empty and serve as jobs
    // without a name.
    State().m_jobNames.assign(1003, "");
    State().m_jobNames[1002] = "BLOBBY";

    std::string out;
    // Kind 0 is "attack", which has two lines, so the draw of 1 gives the second.
    State().GetEnemyMonsterTalk(1002, 0, 0, out, kPetId);
    EXPECT_EQ(out, "Momo : second");
    // Kind 1 is "castskill", whose lines are grouped by skill. The choice is made among those of
    // skill 46 alone. Unlike in the action table, the number has no underscore here.
    State().GetEnemyMonsterTalk(1002, 1, 46, out, kPetId);
    EXPECT_EQ(out, "Momo : cast two");
    // A single line is left to choose from, so the draw of 1 wraps to it.
    State().GetEnemyMonsterTalk(1002, 6, 0, out, kPetId);
    EXPECT_EQ(out, "Momo : bye");

    // In order: a skill without lines, a kind without lines, a kind past the last word and one
    // before the first, a job past the name list, a negative job, and a job with an empty name.
    const struct {
        int32_t job;
        int32_t kind;
        int32_t skill;
    } empty[] = {{1002, 1, 48}, {1002, 2, 46}, {1002, 7, 0}, {1002, -1, 0},
                 {1003, 0, 0},  {-1, 0, 0},    {1001, 0, 0}};
    for (const auto& c : empty) {
        out = "stale";
        State().GetEnemyMonsterTalk(c.job, c.kind, c.skill, out, kPetId);
        EXPECT_EQ(out, "") << c.job << " " << c.kind << " " << c.skill;
    }
}

TEST_F(CClientStateTalkTablesLoadTest, EnemyLinesAreCutTo255BytesBeforeFormatting) {
    // The limit applies to the line alone. The seven characters of "Momo : " come on top, so the
    // result has 262.
    WriteDataFile("MonsterTalkTable.xml", "<enemy_monster_talk_table><blobby><attack>" +
                                              std::string(400, 'z') +
                                              "</attack></blobby></enemy_monster_talk_table>");
    LoadTables();
    State().m_jobNames.assign(1003, "blobby");
    std::string out;
    State().GetEnemyMonsterTalk(1002, 0, 0, out, kPetId);
    EXPECT_EQ(out, "Momo : " + std::string(255, 'z'));
}

TEST_F(CClientStateTalkTablesLoadTest, PetTalkFindsThePetByItsScriptName) {
    // Two pets differ only in the case of their first letter. The lines must come from the one
    // spelled as the script returns it.
    WriteDataFile("PetTalkTable.xml",
                  "<monster_talk_table><Blobby><full><feeding>yum</feeding><feeding>more</feeding></full>"
                  "</Blobby><blobby><full><feeding>lower</feeding></full></blobby></monster_talk_table>");
    LoadTables();
    CLuaBridge bridge;
    bridge.Init();
    ASSERT_EQ(luaL_dostring(bridge.GetState(),
                            "function GetPetName(c) if c == 1 then return 'Blobby' end return nil end"),
              0);
    State().m_luaState = &bridge;

    std::string out;
    // 3 selects the element "full" and 0 the element "feeding". Of its two lines the draw of 1
    // picks the second.
    State().GetPetTalk(1, 3, 0, out);
    EXPECT_EQ(out, "more");
    out = "stale";
    // The script gives pet 2 no name, so there is nothing to look up and the old text is cleared.
    State().GetPetTalk(2, 3, 0, out);
    EXPECT_EQ(out, "");
    State().GetPetTalk(1, 3, 1, out);
    EXPECT_EQ(out, "");
    State().GetPetTalk(1, 0, 0, out);
    EXPECT_EQ(out, "");
    // This bridge is local to the test and is destroyed before the fixture's destructor runs, so
    // the pointer is cleared here.
    State().m_luaState = nullptr;
}

TEST_F(CClientStateTalkTablesLoadTest, DamagedTablesGiveEmptyAnswers) {
    WriteDataFile("MonsterTalkTable.xml", "<enemy_monster_talk_table><blobby><attack>unclosed");
    WriteDataFile("MonsterSkillInfo.xml", "no elements at all");
    LoadTables();
    State().m_jobNames.assign(1003, "blobby");
    std::string out;
    State().GetEnemyMonsterTalk(1002, 0, 0, out, kPetId);
    // Only the start is checked: the query still answers with the speaker's name, and how much of
    // the unclosed text follows is left open.
    EXPECT_EQ(out.rfind("Momo : ", 0), 0u);
    int32_t action = 0;
    int32_t loopType = 0;
    State().GetMonsterSkillInfo("blobby", 46, &action, &loopType);
    // A file without elements gives a table in which no monster is found, the same answer as for
    // an unknown name.
    EXPECT_EQ(action, -1);
}

}  // namespace
