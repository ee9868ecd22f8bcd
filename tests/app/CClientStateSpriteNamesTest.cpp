/*
 * Checks the sprite name tables that the client state builds from the service type, built-in data
 * and optional Lua functions, and the weapon hit sounds read from them. The tables are filled in
 * one step after the service type is set, so a test that wants script answers has to attach its
 * script before building them. The client state is one shared object, reset before and after a
 * test, while the script bridge, the random source and the message box recorder belong to the
 * fixture. Job tables are read through SpriteTableIndex, which folds high job numbers into a
 * shorter table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/SpriteNameTables.h"
#include "platform/Services.h"
#include "script/CLuaBridge.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace {

// A fresh client state per test; a script state of the test's own when the
// test runs a script. Random draws give 2, so "one of four" picks the third.
class CClientStateSpriteNamesTest : public ::testing::Test {
protected:
    CClientStateSpriteNamesTest() { ResetClientStateForTests(); }
    ~CClientStateSpriteNamesTest() override {
        // The client state outlives the fixture's bridge, so its pointer is cleared here, while
        // the bridge still exists. This body runs before the members are destroyed.
        State().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }

    // A failed ASSERT leaves only this helper, not the calling test. A script that does not load
    // therefore leaves m_luaState unset, and the test goes on without a script.
    void UseScript(const std::string& source) {
        m_bridge.Init();
        ASSERT_EQ(luaL_dostring(m_bridge.GetState(), source.c_str()), 0);
        State().m_luaState = &m_bridge;
    }

    void BuildTables(int32_t serviceType) {
        // The type has to be in place before the build, which chooses the palette names by it: job
        // 4014 differs between types 0 and 3.
        State().m_serviceType = serviceType;
        State().InitSpriteNameTables();
    }

    // Counts the entries that were given a name of their own, taking the preset as the filler of
    // the table.
    static size_t CountOtherThan(const std::vector<std::string>& table, const std::string& preset) {
        return static_cast<size_t>(std::count_if(table.begin(), table.end(),
                                                 [&](const std::string& entry) { return entry != preset; }));
    }

    static std::string Entry(const std::vector<std::string>& table, int32_t job) {
        // at() throws for an index outside the table, and a negative index turns into a huge one,
        // so a wrong shift fails the test instead of reading foreign memory.
        return table.at(static_cast<size_t>(SpriteTableIndex(job)));
    }

    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScriptedRandom m_random{2};
    // Holds the addresses of the two doubles above, so it is declared after them and goes away
    // before them.
    testkit::ScopedServices m_services{platform::Services{.random = &m_random, .messageBoxes = &m_boxes}};
    CLuaBridge m_bridge;
};

TEST(SpriteTableIndexTest, HighJobsMoveDownBy3950) {
    EXPECT_EQ(SpriteTableIndex(0), 0);
    // 3950 is the last number left alone. From 3951 on the shift applies, so 3951 - 3950 = 1 and
    // the two jobs 3951 and 1 share an entry.
    EXPECT_EQ(SpriteTableIndex(3950), 3950);
    EXPECT_EQ(SpriteTableIndex(3951), 1);
    EXPECT_EQ(SpriteTableIndex(4001), 51);
    // 32000 - 3950 = 28050, which is the last index of the job tables and the reason for their
    // size of 28051.
    EXPECT_EQ(SpriteTableIndex(32000), 28050);
}

TEST_F(CClientStateSpriteNamesTest, JobTablesHoldTheirBuiltInEntries) {
    BuildTables(3);
    const CClientState& state = State();
    for (const auto* table :
         {&state.m_bodyJobNames, &state.m_imfJobNames, &state.m_paletteJobNames, &state.m_weaponJobFolders}) {
        EXPECT_EQ(table->size(), 28051u);
    }
    // Every listed job, and only those, differs from the preset.
    EXPECT_EQ(CountOtherThan(state.m_bodyJobNames, "초보자"), 273u);
    EXPECT_EQ(CountOtherThan(state.m_imfJobNames, "초보자"), 269u);
    EXPECT_EQ(CountOtherThan(state.m_paletteJobNames, "초보자"), 268u);
    EXPECT_EQ(CountOtherThan(state.m_weaponJobFolders, "초보자\\초보자"), 261u);

    // Job 4001 folds to entry 51, which holds the preset word. The next line reads the same entry
    // directly.
    EXPECT_EQ(Entry(state.m_bodyJobNames, 4001), "초보자");
    EXPECT_EQ(state.m_bodyJobNames[51], "초보자");
    EXPECT_EQ(Entry(state.m_bodyJobNames, 32000), "초보자");
    EXPECT_EQ(Entry(state.m_bodyJobNames, 3951), "검사");
    EXPECT_EQ(Entry(state.m_bodyJobNames, 30), "여름2");
    EXPECT_EQ(Entry(state.m_bodyJobNames, 4094), "룬나이트쁘띠5");
    EXPECT_EQ(Entry(state.m_bodyJobNames, 4244), "성제융합");
    EXPECT_EQ(Entry(state.m_bodyJobNames, 4248), "해태소울리퍼");
    EXPECT_EQ(Entry(state.m_imfJobNames, 4010), "하이위저드");
    EXPECT_EQ(Entry(state.m_imfJobNames, 28), "결혼");
    EXPECT_EQ(Entry(state.m_imfJobNames, 4192), "슈퍼노비스포링");
    EXPECT_EQ(Entry(state.m_paletteJobNames, 4014), "페코페코_기사");
    EXPECT_EQ(Entry(state.m_paletteJobNames, 4018), "기사");
    // Job 24 stays on the preset in the palette table under this service type, while type 0 gives
    // it a name.
    EXPECT_EQ(Entry(state.m_paletteJobNames, 24), "초보자");
    EXPECT_EQ(Entry(state.m_weaponJobFolders, 4219), "summoner\\cart_summoner");
    EXPECT_EQ(Entry(state.m_weaponJobFolders, 4221), "summoner\\cart_summoner");
    EXPECT_EQ(Entry(state.m_weaponJobFolders, 4218), "summoner\\summoner");
    EXPECT_EQ(Entry(state.m_weaponJobFolders, 4044), "구페코크루세이더\\구페코크루세이더");
    EXPECT_EQ(Entry(state.m_weaponJobFolders, 4053), "초보자\\초보자");
}

TEST_F(CClientStateSpriteNamesTest, KoreanServiceHasItsOwnPaletteNames) {
    BuildTables(0);
    const CClientState& state = State();
    // Two more entries differ from the preset than under service type 3, 270 against 268.
    EXPECT_EQ(CountOtherThan(state.m_paletteJobNames, "초보자"), 270u);
    EXPECT_EQ(Entry(state.m_paletteJobNames, 4014), "페코로나");
    EXPECT_EQ(Entry(state.m_paletteJobNames, 4018), "스토커");
    EXPECT_EQ(Entry(state.m_paletteJobNames, 24), "건너");
    EXPECT_EQ(Entry(state.m_paletteJobNames, 4048), "권성");
    EXPECT_EQ(Entry(state.m_paletteJobNames, 1), "검사");
}

TEST_F(CClientStateSpriteNamesTest, SmallTablesWithoutScript) {
    BuildTables(3);
    const CClientState& state = State();
    // The index is the sex value, 0 for female and 1 for male.
    EXPECT_EQ(state.m_sexFolderNames, (std::vector<std::string>{"여", "남"}));
    EXPECT_EQ(state.m_shieldNames, (std::vector<std::string>{"", "_가드", "_버클러", "_쉴드", "_미러쉴드"}));
    ASSERT_EQ(state.m_hairNumbersMale.size(), 33u);
    ASSERT_EQ(state.m_hairNumbersFemale.size(), 33u);
    // These tables translate a hair number into a sprite number and are not the identity: 13 stays
    // 13, but 2 becomes 1 for men and 4 for women.
    EXPECT_EQ(state.m_hairNumbersMale[13], 13);
    EXPECT_EQ(state.m_hairNumbersMale[2], 1);
    EXPECT_EQ(state.m_hairNumbersFemale[2], 4);
    EXPECT_EQ(state.m_hairNumbersMale[11], 12);
    EXPECT_EQ(state.m_hairNumbersFemale[12], 8);
    EXPECT_EQ(state.m_hairNumbersFemale[32], 32);
    EXPECT_EQ(state.m_doramHairNumbersMale, (std::vector<int32_t>{1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(state.m_doramHairNumbersFemale, state.m_doramHairNumbersMale);
    ASSERT_EQ(state.m_accessoryNames.size(), 2000u);
    // Entry 0 means no headgear and stays empty. The last entry shows the name that stands in for
    // ids nothing else has named.
    EXPECT_EQ(state.m_accessoryNames[0], "");
    EXPECT_EQ(state.m_accessoryNames[1999], "_병아리모자");
    EXPECT_EQ(state.m_weaponNames, std::vector<std::string>(105));
    EXPECT_EQ(state.m_weaponHitWaveNames, std::vector<std::string>(105, "_hit_mace.wav"));
}

TEST_F(CClientStateSpriteNamesTest, ScriptsNameHeadgearWeaponsAndHitSounds) {
    UseScript(
        "calls = 0\n"
        "function ReqAccName(id) calls = calls + 1\n"
        "  if id == 11 then return nil end\n"
        "  if id == 12 then error('unknown headgear') end\n"
        "  return 'acc' .. id end\n"
        "function ReqWeaponName(id) calls = calls + 1 return 'weapon' .. id end\n"
        "function ReqWeaponHitWaveName(id) calls = calls + 1\n"
        "  if id == 1 then return '' end\n"
        "  return 'hit' .. id .. '.wav' end\n");
    BuildTables(3);
    const CClientState& state = State();
    // 1999 headgear ids, 105 weapons and 105 hit sounds make 2209 calls. Headgear 0 is not asked
    // for, and the script counts before it fails, so ids 11 and 12 are included.
    EXPECT_EQ(m_bridge.GetGlobalNumber("calls"), 2209);
    EXPECT_EQ(state.m_accessoryNames[0], "");
    EXPECT_EQ(state.m_accessoryNames[10], "acc10");
    // A nil answer and a raised error both leave the preset in place, and the loop goes on to the
    // ids after them.
    EXPECT_EQ(state.m_accessoryNames[11], "_병아리모자");
    EXPECT_EQ(state.m_accessoryNames[12], "_병아리모자");
    EXPECT_EQ(state.m_accessoryNames[1999], "acc1999");
    EXPECT_EQ(state.m_weaponNames[0], "weapon0");
    EXPECT_EQ(state.m_weaponNames[104], "weapon104");
    EXPECT_EQ(state.m_weaponHitWaveNames[0], "hit0.wav");
    // An empty string counts as no answer for hit sounds, so the mace sound remains.
    EXPECT_EQ(state.m_weaponHitWaveNames[1], "_hit_mace.wav");
    EXPECT_EQ(state.m_weaponHitWaveNames[104], "hit104.wav");
    // The failing headgear call is reported by the script state, once.
    EXPECT_EQ(m_boxes.ShownBoxes().size(), 1u);
}

TEST_F(CClientStateSpriteNamesTest, MissingScriptFunctionsAreReportedOnceAndKeepThePresets) {
    UseScript("x = 1\n");
    BuildTables(3);
    const CClientState& state = State();
    EXPECT_EQ(state.m_accessoryNames[1], "_병아리모자");
    EXPECT_EQ(state.m_weaponNames, std::vector<std::string>(105));
    EXPECT_EQ(state.m_weaponHitWaveNames, std::vector<std::string>(105, "_hit_mace.wav"));
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 3u);
    // One box appears per missing function, however many ids would have asked for it. The order of
    // the boxes is the order in which the build first turns to the script: hit sounds, headgear,
    // weapons.
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "ReqWeaponHitWaveName");
    EXPECT_EQ(m_boxes.ShownBoxes()[1].title, "ReqAccName");
    EXPECT_EQ(m_boxes.ShownBoxes()[2].title, "ReqWeaponName");
}

TEST_F(CClientStateSpriteNamesTest, WeaponHitSoundFollowsTheRealWeaponAndTheMount) {
    UseScript(
        "function ReqWeaponHitWaveName(id) return 'hit' .. id .. '.wav' end\n"
        "function GetRealWeaponId(id) if id == 99 then return -1 end\n"
        "  if id == 50 then return 7 end\n"
        "  return id end\n");
    BuildTables(3);
    CClientState& state = State();
    // The script turns 99 into -1, which takes a normal enemy hit instead of a table entry. The
    // draw of 2 picks the third sound.
    EXPECT_STREQ(state.GetWeaponHitWaveName(99), "_enemy_hit_normal3.wav");
    EXPECT_STREQ(state.GetWeaponHitWaveName(0), "_hit_fist3.wav");
    EXPECT_STREQ(state.GetWeaponHitWaveName(5), "hit5.wav");
    // The table is read at the weapon the script answers, here 7, not at the 50 passed in.
    EXPECT_STREQ(state.GetWeaponHitWaveName(50), "hit7.wav");
    // 105 is one past the last entry. -7 is just as far outside, since -1 alone stands for the
    // enemy hit. Callers get null for both.
    EXPECT_EQ(state.GetWeaponHitWaveName(105), nullptr);
    EXPECT_EQ(state.GetWeaponHitWaveName(-7), nullptr);
    // The TaeKwon jobs hit with their own sound, not the fist.
    state.m_job = 4046;
    EXPECT_STREQ(state.GetWeaponHitWaveName(0), "hit0.wav");
    state.m_job = 4225;
    EXPECT_STREQ(state.GetWeaponHitWaveName(0), "hit0.wav");
}

TEST_F(CClientStateSpriteNamesTest, WeaponHitSoundWithoutTable) {
    // Neither tables nor a script exist here, so the id is used as it is and finds no entry.
    CClientState& state = State();
    EXPECT_EQ(state.GetWeaponHitWaveName(3), nullptr);
    // -1 is answered without the table, so it works before anything has been built.
    EXPECT_STREQ(state.GetWeaponHitWaveName(-1), "_enemy_hit_normal3.wav");
}

}  // namespace
