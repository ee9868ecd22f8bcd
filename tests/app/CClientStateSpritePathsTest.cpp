/*
 * Checks the client state queries that turn jobs, items, maps and selectors into file names,
 * sounds and drawing order. A test fills the tables it needs by hand, writes files into a
 * temporary client folder where a query depends on their presence, and then compares the answers.
 * Script-backed queries go through a small Lua script that records its arguments in globals, which
 * the test reads back. Item descriptions, map information and the client state are shared between
 * tests, so the fixture clears them. The sprite path queries also need a CUIResourceMgr instance
 * and leave the output string alone without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "data/CMapInfoMgr.h"
#include "data/ItemDesc.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"
#include "support/ScriptedRandom.h"

namespace {

// The script functions the queries call; each records its arguments.
constexpr const char* kLayerScript = R"(
function DrawOnTop(arg, sex, job, action, dir) Old = {arg, sex, job, action, dir} return false end
function _New_DrawOnTop(arg, sex, job, action, dir) New = {arg, sex, job, action, dir} return false, 7 end
function IsTopLayer(job) TopJob = job return job == 4001 end
WeaponOfPlayer = -1
function GetRealWeaponId(id) if id == -1 then return WeaponOfPlayer end return id + 1 end
function ReqWeaponNameByClassNum(class) if class == 0 then return nil end return "weapon" .. class end
)";

// Combines the temporary client folder with a clean client state, a counting random source and a
// script bridge that a test attaches on demand.
class CClientStateSpritePathsTest : public testkit::ClientFolderTest {
protected:
    CClientStateSpritePathsTest() {
        ResetClientStateForTests();
        ClearItemDescs();
        // Static, so that the address handed to the shared resource cache stays valid after this
        // fixture is gone.
        static CActRes actType;
        CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
    }
    ~CClientStateSpritePathsTest() override {
        // Cleared while the bridge still exists, since the shared client state lives on after the
        // fixture's members.
        State().m_luaState = nullptr;
        ResetClientStateForTests();
        ClearItemDescs();
        // Done after each test, so that display names set by one test cannot answer a query in the
        // next.
        CMapInfoMgr::DestroyInstance();
    }

    CClientState& State() { return GetClientState(); }

    // Attaches the bridge only after the script has loaded. Tests change its globals afterwards
    // through Run, which acts on the same Lua state.
    void UseScript() {
        m_bridge.Init();
        ASSERT_EQ(luaL_dostring(m_bridge.GetState(), kLayerScript), 0);
        State().m_luaState = &m_bridge;
    }
    void Run(const char* chunk) { ASSERT_EQ(luaL_dostring(m_bridge.GetState(), chunk), 0) << chunk; }
    // The numbers of a global table of the script, comma-joined.
    std::string GlobalList(const char* name) {
        // Reads the list by index and leaves the Lua stack as it found it. A global that is
        // missing or is not a table gives an empty string.
        lua_State* lua = m_bridge.GetState();
        lua_getglobal(lua, name);
        std::string joined;
        // The table is on top of the stack again at each check, because the number read in the
        // body is popped before the next round.
        for (int i = 1; lua_istable(lua, -1) && i <= static_cast<int>(lua_objlen(lua, -1)); ++i) {
            lua_rawgeti(lua, -1, i);
            joined += (i > 1 ? "," : "") + std::to_string(lua_tointeger(lua, -1));
            lua_pop(lua, 1);
        }
        lua_pop(lua, 1);
        return joined;
    }

    // Rand() answers 0, 1, 2, 3, 0, ...
    testkit::ScriptedRandom m_random{0, 1, 2, 3};
    testkit::ScopedServices m_randomService{platform::Services{.random = &m_random}};
    CLuaBridge m_bridge;
};

TEST_F(CClientStateSpritePathsTest, PlayerHitSoundTableHasItsStatedSizeAndMaterials) {
    State().InitJobHitWaveNames();
    const std::vector<std::string>& names = State().m_jobHitWaveNames;

    ASSERT_EQ(names.size(), 28051u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "player_wooden_male.wav"), 43);
    EXPECT_EQ(std::count(names.begin(), names.end(), "player_metal.wav"), 25);
    // The remaining 27983 entries are cloth, so the three sounds together account for the whole
    // table.
    EXPECT_EQ(std::count(names.begin(), names.end(), "player_clothes.wav"), 28051 - 43 - 25);
    EXPECT_EQ(names[0], "player_clothes.wav");
    EXPECT_EQ(names[3], "player_wooden_male.wav");
    // Entries are stored at shifted indices: 279 belongs to job 4229 and, further down, 291 to job
    // 4241.
    EXPECT_EQ(names[279], "player_wooden_male.wav");
    EXPECT_EQ(names[1], "player_metal.wav");
    EXPECT_EQ(names[291], "player_metal.wav");
    EXPECT_EQ(names[28050], "player_clothes.wav");
}

TEST_F(CClientStateSpritePathsTest, HitSoundOfAJobReadsTheShiftedEntryOrTakesTheWeaponBranch) {
    // Entries with a text of their own show which index was read, against a filler that no case
    // expects.
    State().m_jobHitWaveNames.assign(28051, "cloth");
    State().m_jobHitWaveNames[30] = "entry30";
    State().m_jobHitWaveNames[51] = "entry51";
    State().m_jobHitWaveNames[1000] = "entry1000";
    State().m_jobHitWaveNames[28050] = "entry28050";
    // Without a weapon the weapon branch draws one of the four normal hits.
    struct Case {
        int32_t job;
        const char* expected;
    };
    // Job 4001 reads entry 51 and job 32000 entry 28050, both after taking off 3950. Jobs 31 and
    // 1001 lie just past 30 and 1000 and leave the table for the weapon branch. Only that branch
    // draws a random number, so the last four cases depend on their order to get normal1 to
    // normal4.
    const Case cases[] = {
        {30, "entry30"},
        {4001, "entry51"},
        {1000, "entry1000"},
        {32000, "entry28050"},
        {31, "_enemy_hit_normal1.wav"},
        {20021, "_enemy_hit_normal2.wav"},
        {-5, "_enemy_hit_normal3.wav"},
        {1001, "_enemy_hit_normal4.wav"},
    };
    for (const Case& c : cases) {
        const char* wave = State().GetHitWaveName(c.job);
        ASSERT_NE(wave, nullptr) << c.job;
        EXPECT_STREQ(wave, c.expected) << c.job;
    }
    // 32001 - 3950 = 28051, one past the last entry, so there is no sound to return.
    EXPECT_EQ(State().GetHitWaveName(32001), nullptr);
}

TEST_F(CClientStateSpritePathsTest, WeaponBranchUsesTheWeaponTableAndFistsWhenBareHanded) {
    UseScript();
    // Three entries, so weapon 2 is the last that can be found and weapon 3 falls outside.
    State().m_weaponHitWaveNames = {"bare", "sword", "axe"};
    State().m_job = 0;

    // The hit sound query asks the script for weapon -1, which the script answers with this
    // global, the weapon the player holds.
    Run("WeaponOfPlayer = 2");
    EXPECT_STREQ(State().GetHitWaveName(1002), "axe");
    Run("WeaponOfPlayer = 3");
    EXPECT_EQ(State().GetHitWaveName(1002), nullptr);
    Run("WeaponOfPlayer = 0");
    // These are the first random draws of the test, 0 and then 1, because reading the weapon table
    // draws nothing.
    EXPECT_STREQ(State().GetHitWaveName(1002), "_hit_fist1.wav");
    EXPECT_STREQ(State().GetHitWaveName(1002), "_hit_fist2.wav");
    // This job takes entry 0 of the weapon table when bare-handed instead of a fist sound.
    State().m_job = 4046;
    EXPECT_STREQ(State().GetHitWaveName(1002), "bare");
    State().m_weaponHitWaveNames.clear();
    // With an empty table not even entry 0 exists, and the answer is null.
    EXPECT_EQ(State().GetHitWaveName(1002), nullptr);
}

TEST_F(CClientStateSpritePathsTest, HitSoundOfAKindDrawsAmongItsVariants) {
    EXPECT_STREQ(State().GetHitWaveByKind(3), "_enemy_hit_fire1.wav");
    EXPECT_STREQ(State().GetHitWaveByKind(3), "_enemy_hit_fire2.wav");
    // The draws go on with 2 and 3, which fold back to the first and second wind sound, as there
    // are two variants.
    EXPECT_STREQ(State().GetHitWaveByKind(4), "_enemy_hit_wind1.wav");
    EXPECT_STREQ(State().GetHitWaveByKind(4), "_enemy_hit_wind2.wav");
    EXPECT_STREQ(State().GetHitWaveByKind(0), "_enemy_hit_normal1.wav");
    // A kind without sounds of its own is treated as normal. The draws have wrapped round to 0 and
    // 1 here.
    EXPECT_STREQ(State().GetHitWaveByKind(9), "_enemy_hit_normal2.wav");
}

TEST_F(CClientStateSpritePathsTest, ItemSpriteAndBitmapPathsUseTheItemTableNames) {
    ITEM_DESC desc501;
    desc501.identifiedResName = "빨간포션";
    desc501.unidentifiedResName = "포션";
    SetItemDesc(501, desc501);
    EXPECT_STREQ(State().GetItemSpritePath("501", true), "아이템\\빨간포션");
    EXPECT_STREQ(State().GetItemSpritePath("501", false), "아이템\\포션");
    // An id without a description and a null id both end at the apple sprite, so callers get a
    // usable path.
    EXPECT_STREQ(State().GetItemSpritePath("999", true), "아이템\\사과");
    EXPECT_STREQ(State().GetItemSpritePath(nullptr, true), "아이템\\사과");

    char buffer[64];
    const int32_t written = State().MakeItemBmpPathById("501", buffer, sizeof buffer, true);
    EXPECT_STREQ(buffer, "유저인터페이스\\item\\빨간포션.bmp");
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(written, static_cast<int32_t>(std::string(buffer).size()));
    const std::string expected = "유저인터페이스\\item\\apple.bmp";
    EXPECT_EQ(State().MakeItemBmpPath("apple", buffer, sizeof buffer), static_cast<int32_t>(expected.size()));
    EXPECT_EQ(buffer, expected);

    // A short buffer gets as much as fits, terminated.
    char small[8];
    // Eight bytes hold seven of text and the terminator, and 7 is what is returned, not the full
    // length. The cut counts bytes, not letters.
    EXPECT_EQ(State().MakeItemBmpPath("apple", small, sizeof small), 7);
    EXPECT_EQ(std::string(small), std::string("유저인터페이스").substr(0, 7));
}

TEST_F(CClientStateSpritePathsTest, ItemActPathFallsBackWhenTheActFileIsMissing) {
    // A u8 literal consists of char8_t in C++20, so the UTF-8 bytes of the file name are passed on
    // through a cast.
    WriteDataFile(reinterpret_cast<const char*>(u8"sprite/아이템/sword.act"), "x");
    EXPECT_STREQ(State().GetItemActPath("sword"), "아이템\\sword");
    // Without a file of that name the query names a fixed replacement instead of returning
    // nothing.
    EXPECT_STREQ(State().GetItemActPath("missing"), "아이템\\am_berserkpitcher");
}

TEST_F(CClientStateSpritePathsTest, MonsterSpriteNamesNeedTheJobNameAndTheFile) {
    // Job 1 has a name and an act file but no spr file, job 2 has a name and no file, and 3 and -1
    // lie outside the list. Only the first combination gives a path.
    State().m_jobNames = {"novice", "blobby", "hopling"};
    WriteDataFile(reinterpret_cast<const char*>(u8"sprite/몬스터/blobby.act"), "x");
    EXPECT_EQ(State().GetMonsterActName(1), "몬스터\\blobby.act");
    EXPECT_EQ(State().GetMonsterActName(2), "");
    EXPECT_EQ(State().GetMonsterSprName(1), "");
    EXPECT_EQ(State().GetMonsterActName(3), "");
    EXPECT_EQ(State().GetMonsterActName(-1), "");
}

TEST_F(CClientStateSpritePathsTest, ItemClassNumHidesSomeIdsThatViewClassStillAnswers) {
    ITEM_DESC desc2150;
    desc2150.classNum = 7;
    SetItemDesc(2150, desc2150);
    ITEM_DESC desc1201;
    desc1201.classNum = 1;
    SetItemDesc(1201, desc1201);
    EXPECT_EQ(State().GetItemViewClass(2150), 7);
    // The stored class 7 is hidden behind -1 here, though the view class still gives it. The two
    // queries are therefore not interchangeable.
    EXPECT_EQ(State().GetItemClassNum(2150), -1);
    EXPECT_EQ(State().GetItemClassNum(1201), 1);
    // An item without a description has view class 0, not -1.
    EXPECT_EQ(State().GetItemViewClass(1), 0);
}

TEST_F(CClientStateSpritePathsTest, RswNameReplacesTheLastThreeCharactersOfLongerNames) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Four characters are left alone, while from five on the last three are replaced without
    // looking for a dot: "abcde" keeps "ab" and becomes "abrsw".
    const Case cases[] = {{"abcd", "abcd"}, {"lowmarsh.gat", "lowmarsh.rsw"}, {"abcde", "abrsw"}, {"", ""}};
    for (const Case& c : cases) EXPECT_STREQ(State().MakeRswName(c.name), c.expected) << c.name;
}

TEST_F(CClientStateSpritePathsTest, PaletteNumberZeroTakesTheDefaultOfItsKind) {
    // Indexed by kind. Kind 7 gets 1, the same default as kind 0.
    const int32_t expected[] = {1, 2, 3, 4, 5, 6, 7, 1};
    for (int32_t kind = 0; kind <= 7; ++kind) {
        int32_t number = 0;
        // The number is changed in place and the same pointer comes back, so the call can be used
        // inside an expression.
        EXPECT_EQ(State().ResolvePaletteNumber(&number, kind), &number);
        EXPECT_EQ(number, expected[kind]) << kind;
    }
    int32_t kept = 9;
    State().ResolvePaletteNumber(&kept, 1);
    // A number other than zero is a choice already made and is kept.
    EXPECT_EQ(kept, 9);
    EXPECT_EQ(State().ResolvePaletteNumber(nullptr, 1), nullptr);
}

TEST_F(CClientStateSpritePathsTest, NameGettersCopyTheEntryAndAnswerEmptyOutsideTheTable) {
    UseScript();
    State().m_accessoryNames = {"", "_goggle"};
    State().m_sexFolderNames = {"female", "male"};
    State().m_weaponNames = {"", "dagger", "sword"};
    EXPECT_EQ(State().GetAccessoryName(1), "_goggle");
    EXPECT_EQ(State().GetAccessoryName(2), "");
    EXPECT_EQ(State().GetSexFolderName(1), "male");
    EXPECT_EQ(State().GetSexFolderName(-1), "");
    EXPECT_EQ(State().GetShieldName(0), "");
    // The script maps weapon 1 to 2.
    EXPECT_EQ(State().GetWeaponName(1), "sword");
    // The script adds one, so weapon 2 asks for entry 3 of a table with three entries and gets an
    // empty name.
    EXPECT_EQ(State().GetWeaponName(2), "");
}

TEST_F(CClientStateSpritePathsTest, LayerOrderQueriesPassThePlayersValues) {
    UseScript();
    // The values differ from each other and from the direction and action passed below, so
    // arguments in the wrong order would show in the recorded list.
    State().m_drawOnTopArg = 11;
    State().m_sex = 1;
    State().m_job = 4001;

    EXPECT_FALSE(State().IsDrawOnTop(3, 5, true));
    EXPECT_EQ(GlobalList("Old"), "11,1,4001,3,5");
    // The flag switches the query to the newer script function. That one returns two values, and
    // the first is the answer.
    State().m_bNewDrawOnTop = 1;
    EXPECT_FALSE(State().IsDrawOnTop(2, 6, false));
    EXPECT_EQ(GlobalList("New"), "11,1,4001,2,6");

    // -1 stands for the player's own job, so the script is asked about 4001.
    EXPECT_TRUE(State().IsTopLayer(-1));
    // GlobalList reads tables only, so the single number is wrapped in one.
    Run("TopJobList = {TopJob}");
    EXPECT_EQ(GlobalList("TopJobList"), "4001");
    EXPECT_FALSE(State().IsTopLayer(7));
}

TEST_F(CClientStateSpritePathsTest, FailedScriptCallsKeepThePresetAnswers) {
    UseScript();
    Run("DrawOnTop = nil; IsTopLayer = nil; ReqWeaponNameByClassNum = nil");
    // A failed call answers true for drawing on top and false for the top layer. The script would
    // have said the opposite for job 4001, so this false can only be the preset.
    EXPECT_TRUE(State().IsDrawOnTop(0, 0, false));
    EXPECT_FALSE(State().IsTopLayer(4001));
    EXPECT_EQ(State().ReqWeaponNameByClassNum(1201), "");
}

TEST_F(CClientStateSpritePathsTest, WeaponNameByClassAsksTheScriptWithTheViewClass) {
    UseScript();
    ITEM_DESC desc1201;
    desc1201.classNum = 3;
    SetItemDesc(1201, desc1201);
    EXPECT_EQ(State().ReqWeaponNameByClassNum(1201), "weapon3");
    // Item 1 has no description, so its view class is 0. The script returns nil for that, which
    // becomes an empty name.
    EXPECT_EQ(State().ReqWeaponNameByClassNum(1), "");
}

TEST_F(CClientStateSpritePathsTest, MapDisplayNamesComeFromTheMapInformation) {
    ASSERT_TRUE(CMapInfoMgr::CreateInstance());
    CMapInfoMgr::GetInstance()->SetDisplayName("lowmarsh.rsw", "Capital", false);
    // The current map is held without an extension, yet its display name is found under the rsw
    // name.
    State().m_curMapName = "lowmarsh";
    EXPECT_EQ(State().GetMapDisplayName("lowmarsh.rsw"), "Capital");
    EXPECT_EQ(State().GetCurMapDisplayName(), "Capital");
    EXPECT_EQ(State().GetMapDisplayName("unknown.rsw"), "");
}

TEST_F(CClientStateSpritePathsTest, ForwardersAnswerTheBuildersPathsForTheirSelector) {
    // The path builders take job folders and hair numbers from these tables, so they are filled
    // before the first path is asked for.
    State().InitSpriteNameTables();
    std::string out = "kept";
    EXPECT_EQ(&State().GetBodyActName(out, 1, 0, 2, 0), &out);
    EXPECT_EQ(out, "kept");  // no builder yet

    UseScript();
    Run("function ReqRobSprName(id) return 'cape' .. id end");
    GetItemDescForUpdate(1201).classNum = 4;
    GetItemDescForUpdate(2101).classNum = 1;
    // Only the act file of the shield is written. That is why the act query below gives a path and
    // the spr query for the same shield gives an empty string.
    WriteDataFile(reinterpret_cast<const char*>(u8"sprite/방패/검사/검사_남_가드.act"), "x");
    ASSERT_TRUE(CUIResourceMgr::CreateInstance());

    // Job 4002 folds to entry 52. The costume number 3 shows up twice, as a folder and as an
    // ending of the file name.
    EXPECT_EQ(State().GetBodyActName(out, 4002, 1, 3, 0), "인간족\\몸통\\남\\costume_3\\검사_남_3.act");
    EXPECT_EQ(State().GetBodySprName(out, 4086, 0, 0, 2), "인간족\\몸통\\여\\마도아머_여.spr");
    EXPECT_EQ(State().GetCostumeBodyName(out, 1, 4218, 22, 0, 0), "도람족\\몸통\\여\\결혼_여.spr");
    // 40 lies past the 33 hair entries. The query falls back to 13 and writes that back through
    // the pointer, so the caller's head type changes.
    int32_t headType = 40;
    EXPECT_EQ(State().GetHeadActName(out, 1, 1, &headType), "인간족\\머리통\\남\\13_남.act");
    EXPECT_EQ(headType, 13);
    // Job 4218 uses the Doram hair table, where 2 stays 2. The female human table would have
    // turned it into 4.
    headType = 2;
    EXPECT_EQ(State().GetHeadSprName(out, 4218, 0, &headType), "도람족\\머리통\\여\\2_여.spr");
    EXPECT_EQ(State().GetHeadPaletteName(out, 13, 1, 0, 7), "머리\\머리13_여_7.pal");
    // Palette number 0 comes out as 1, the default, and is not written as 0.
    EXPECT_EQ(State().GetBodyPaletteName(out, 4004, 0, 0, 0, 0), "몸\\궁수_여_1.pal");
    EXPECT_EQ(State().GetAccessoryActName(out, 1, 1, 2, 5), "악세사리\\남\\남_병아리모자.act");
    EXPECT_EQ(State().GetAccessorySprName(out, 1, 0, 2, 0), "");
    EXPECT_EQ(State().GetShieldActName(out, 1, 1, 2101), "방패\\검사\\검사_남_가드.act");
    EXPECT_EQ(State().GetShieldSprName(out, 1, 1, 2101), "");
    EXPECT_EQ(State().GetImfName(out, 4010, 0, 9), "하이위저드_여.imf");
    // The weapon part comes from the script, asked with the item's class 4.
    EXPECT_EQ(State().GetFourPartActName(out, 1, 1, 0, 1201), "인간족\\검사\\검사_남weapon4.act");
    EXPECT_EQ(State().GetFivePartSprName(out, 1, 1, 0, 1201, 1), "인간족\\검사\\검사_남weapon4_발광.spr");
    EXPECT_EQ(State().GetRobeActName(out, 1, 1, 7, 1), "sprite\\로브\\cape7\\남\\페코검사_남.act");
    EXPECT_EQ(State().GetRobeSprName(out, 1, 0, 7, 0), "sprite\\로브\\cape7\\여\\검사_여.spr");

    // The player queries take no selector and read these fields instead.
    State().m_job = 4002;
    State().m_sex = 1;
    State().m_charSex = 1;
    State().m_headType = 40;
    State().m_headPalette = 2;
    EXPECT_EQ(State().GetPlayerHeadActName(out), "인간족\\머리통\\남\\13_남.act");
    // The corrected head type is stored in the client state. The palette query after it uses the
    // new number, hence 13 in its path.
    EXPECT_EQ(State().m_headType, 13);
    EXPECT_EQ(State().GetPlayerHeadPaletteName(out), "머리\\머리13_남_2.pal");
    // The fixture does not remove this instance, so the test does it itself.
    CUIResourceMgr::DestroyInstance();
}

}  // namespace
