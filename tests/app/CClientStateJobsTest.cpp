/*
 * Checks what the client state knows about jobs: their names, the families they belong to, their
 * mounted and unmounted forms, their level caps and the jobs a skill tree inherits from. Names
 * come from built-in rows chosen by service type, with Lua filling in certain id ranges;
 * BuildTables must run before a name is looked up. Tests that need Lua call UseScript first, which
 * hands the client state a script environment owned by the fixture. Script errors end up as
 * message boxes in a recorder. The family and mount checks are mostly tables of ids picked from
 * both sides of a range's edge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/CClientState.h"
#include "platform/Services.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

// A fresh client state per test; a script state of the test's own when the
// test runs a script.
class CClientStateJobsTest : public ::testing::Test {
protected:
    CClientStateJobsTest() { ResetClientStateForTests(); }
    ~CClientStateJobsTest() override {
        // The global client state outlives the fixture, while m_bridge is destroyed right after
        // this body. The pointer is dropped first, so neither the reset nor a later test meets a
        // dead script environment.
        State().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }

    // Runs `source` in a fresh script state and makes it the client state's.
    void UseScript(const std::string& source) {
        m_bridge.Init();
        // luaL_dostring gives 0 when the chunk loads and runs. A failed ASSERT leaves only this
        // helper, not the calling test, and m_luaState then stays unset.
        ASSERT_EQ(luaL_dostring(m_bridge.GetState(), source.c_str()), 0);
        State().m_luaState = &m_bridge;
    }

    int32_t ScriptNumber(const char* name) { return m_bridge.GetGlobalNumber(name); }

    // The text is copied before the pop, because Lua may free a string once it is off the stack. A
    // global that is nil gives an empty string.
    std::string ScriptText(const char* name) {
        lua_getglobal(m_bridge.GetState(), name);
        const char* text = lua_tostring(m_bridge.GetState(), -1);
        std::string copy = text == nullptr ? "" : text;
        lua_pop(m_bridge.GetState(), 1);
        return copy;
    }

    // The job name tables as built for `serviceType`, without a script.
    void BuildTables(int32_t serviceType) {
        // The service type decides which names are built in, so it has to be set before the tables
        // are built.
        State().m_serviceType = serviceType;
        State().InitJobNameTables();
    }

    // The order of these members matters: the services hold a pointer to the recorder, so the
    // recorder is built before them and destroyed after them.
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{platform::Services{.messageBoxes = &m_boxes}};
    CLuaBridge m_bridge;
};

TEST_F(CClientStateJobsTest, BuiltInNamesFillTheTable) {
    BuildTables(3);
    const std::vector<std::string>& names = State().m_jobNames;
    // Ids run from 0 to 32000, which makes 32001 entries. An id without a row of its own keeps the
    // preset "Zovoza".
    ASSERT_EQ(names.size(), 32001u);
    // Every job the built-in rows list, and only those, has a name of its own.
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(), [](const std::string& name) { return name != "Zovoza"; }),
        207);
    EXPECT_EQ(names[0], "Novice");
    EXPECT_EQ(names[22], "Zovoza");
    EXPECT_EQ(names[25], "Ninja");
    EXPECT_EQ(names[26], "Zovoza");
    // Two ids may share a name; a test on the text alone cannot tell 4047 from 4048.
    EXPECT_EQ(names[4047], "Star Gladiator");
    EXPECT_EQ(names[4048], "Star Gladiator");
    EXPECT_EQ(names[4053], "Zovoza");
    EXPECT_EQ(names[4095], "Rune Knight");
    EXPECT_EQ(names[4242], "Baby Soul Reaper");
    EXPECT_EQ(names[6001], "LIF");
    EXPECT_EQ(names[6016], "VANILMIRTH_H2");
    // Ids 6017 to 6026 and 6027 to 6046 are two runs of ten and twenty, checked at their first and
    // last ids; 6047 has no row again.
    EXPECT_EQ(names[6017], "여\\활용병");
    EXPECT_EQ(names[6026], "여\\활용병");
    EXPECT_EQ(names[6027], "남\\창용병");
    EXPECT_EQ(names[6046], "남\\검용병");
    EXPECT_EQ(names[6047], "Zovoza");
    EXPECT_EQ(names[6052], "MER_ELEANOR");
    EXPECT_EQ(names[32000], "Zovoza");
}

TEST_F(CClientStateJobsTest, BuildingMakesTheSkillLevelVectors) {
    // The vector starts with the wrong size and non-zero values. Building must replace it, not
    // just make it longer, so all 5390 entries end up 0.
    State().m_skillBundle.m_useLevels.assign(8, 4);
    BuildTables(0);
    EXPECT_EQ(State().m_guildSkillLevels, std::vector<int32_t>(20, 0));
    EXPECT_EQ(State().m_skillBundle.m_useLevels, std::vector<int32_t>(5390, 0));
    EXPECT_EQ(State().m_mercenarySkillLevels, std::vector<int32_t>(258, 0));
    EXPECT_EQ(State().m_homunSkillLevels, std::vector<int32_t>(45, 0));
}

// One lookup with its surroundings. The sex field is the argument of GetJobName, while playerSex
// is written to m_charSex and counts only when that argument is -1.
struct JobNameCase {
    int32_t serviceType;
    int32_t job;
    int32_t sex;
    int32_t playerSex;
    const char* expected;
};

// For job 4046, sex 0 gives the girl's name and 1 the boy's whatever the player is, and -1 takes
// the player's own. Id 4300 is inside the table but has no row, so the preset appears; 32001 and
// -5 lie outside it and give an empty string. Sex 99 has no alternative for job 24, so the
// ordinary name is used.
TEST_F(CClientStateJobsTest, JobNamesDependOnServiceTypeAndSex) {
    const JobNameCase cases[] = {
        {3, 4046, 0, 1, "TaeKwon Girl"},
        {3, 4046, 1, 0, "TaeKwon Boy"},
        {0, 4046, 0, 1, "태권소녀"},
        {0, 4046, 1, 1, "태권소년"},
        {0, 4047, 1, 1, "拳聖"},
        {0, 4240, 1, 1, "소울리퍼"},
        {3, 4046, -1, 0, "TaeKwon Girl"},
        {3, 4046, -1, 1, "TaeKwon Boy"},
        {3, 4050, -1, 0, "Munak"},
        {3, 4300, 0, 0, "Zovoza"},
        {3, 32001, 1, 1, ""},
        {3, -5, 1, 1, ""},
        {3, 24, 99, 1, "Gunslinger"},
        {1, 2, 1, 1, "Mage"},
        {1, 4068, 1, 1, "Maestro"},
        {1, 4078, 1, 1, "Geneticist"},
        {1, 4048, 1, 1, "Taekwon Master"},
        {2, 4018, 1, 1, "Chaser"},
        {2, 2, 1, 1, "Magician"},
        {6, 14, 1, 1, "Defender"},
        {6, 4044, 1, 1, "Baby Defender"},
        {6, 4, 1, 1, "Healer"},
        {6, 8, 1, 1, "Shaman"},
        {7, 4011, 1, 1, "Mastersmith"},
        {7, 2, 1, 1, "Magician"},
        {19, 4, 1, 1, "Healer"},
        {19, 14, 1, 1, "Crusader"},
        {4, 4047, 1, 1, "Star Gladiator"},
    };
    for (const JobNameCase& entry : cases) {
        // The tables are rebuilt for each row in the same client state, so names of the previous
        // service type must not linger: job 2 is "Mage" for type 1 and "Magician" for type 2.
        BuildTables(entry.serviceType);
        // The player's sex is set after building and still takes effect, because it is read at
        // lookup time.
        State().m_charSex = entry.playerSex;
        EXPECT_STREQ(State().GetJobName(entry.job, entry.sex), entry.expected)
            << "service " << entry.serviceType << " job " << entry.job << " sex " << entry.sex;
    }
}

// Passing 99 as the sex asks for an alternative name, which these three jobs take from the message
// table. With an ordinary sex the name comes from the built table, as the last line shows for job
// 23.
TEST_F(CClientStateJobsTest, AlternativeNamesComeFromTheMessageTable) {
    BuildTables(3);
    EXPECT_EQ(std::string(State().GetJobName(23, 99)), MsgStr(1682));
    EXPECT_EQ(std::string(State().GetJobName(4048, 99)), MsgStr(1686));
    EXPECT_EQ(std::string(State().GetJobName(4243, 99)), MsgStr(3570));
    EXPECT_STREQ(State().GetJobName(23, 1), "Super Novice");
}

TEST_F(CClientStateJobsTest, ScriptNamesOnlyTheNpcAndMonsterRanges) {
    UseScript(
        "calls = 0\n"
        "function ReqJobName(id) calls = calls + 1\n"
        "  if id == 50 then return nil end\n"
        "  return 'class' .. id end\n");
    BuildTables(3);
    const std::vector<std::string>& names = State().m_jobNames;
    // The number shows how many ids the script is asked about. A split that fits the edges checked
    // below is 45 to 125 (81), 400 to 999 (600), 1001 to 3998 (2998), 10000 to 19998 (9999) and
    // 20021 to 31999 (11979), together 25657.
    EXPECT_EQ(ScriptNumber("calls"), 25657);
    EXPECT_EQ(names[45], "class45");
    // The script was asked about 50 but returned nil, so the preset stays. That is no error, and
    // no box is shown for it at the end.
    EXPECT_EQ(names[50], "Zovoza");
    EXPECT_EQ(names[125], "class125");
    EXPECT_EQ(names[126], "Zovoza");
    EXPECT_EQ(names[399], "Zovoza");
    EXPECT_EQ(names[400], "class400");
    EXPECT_EQ(names[1000], "Zovoza");
    EXPECT_EQ(names[3998], "class3998");
    EXPECT_EQ(names[10000], "class10000");
    EXPECT_EQ(names[19999], "Zovoza");
    EXPECT_EQ(names[20021], "class20021");
    EXPECT_EQ(names[31999], "class31999");
    EXPECT_EQ(names[32000], "Zovoza");
    // Ids of the built-in rows lie outside the ranges given to the script, so a script that would
    // answer for them does not replace their names.
    EXPECT_EQ(names[0], "Novice");
    EXPECT_EQ(names[6017], "여\\활용병");
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CClientStateJobsTest, ShadowFactorsKeepOnlyValuesOfZeroOrMore) {
    UseScript(
        "function ReqshadowFactor(id)\n"
        "  if id == 5 then return 0.5 end\n"
        "  if id == 7 then return 0 end\n"
        "  if id == 32000 then return 2 end\n"
        "  return -1 end\n");
    // This factor is there beforehand and the script gives -1 for id 9, so it must be gone
    // afterwards.
    State().m_shadowFactors[9] = 3.0f;
    State().InitShadowFactors();
    // The whole map is compared, so a stray entry would fail too. Zero is a valid factor and is
    // kept; only negative answers are left out. Id 32000 is still asked.
    const std::map<int32_t, float> expected = {{5, 0.5f}, {7, 0.0f}, {32000, 2.0f}};
    EXPECT_EQ(State().m_shadowFactors, expected);
}

// The script runs but defines neither function. Thousands of ids are involved, yet each missing
// function gives one box, titled with its name and in the order of the calls. Names keep the
// preset and the factor map stays empty.
TEST_F(CClientStateJobsTest, MissingScriptFunctionsAreReportedOnceAndKeepThePresets) {
    UseScript("x = 1\n");
    BuildTables(3);
    State().InitShadowFactors();
    EXPECT_EQ(State().m_jobNames[45], "Zovoza");
    EXPECT_TRUE(State().m_shadowFactors.empty());
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 2u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "ReqJobName");
    EXPECT_EQ(m_boxes.ShownBoxes()[1].title, "ReqshadowFactor");
}

// An error for one id costs only that id: 45 keeps the preset and 46 is still named.
TEST_F(CClientStateJobsTest, AFailingCallDoesNotStopTheOthers) {
    UseScript(
        "function ReqJobName(id) if id == 45 then error('no such class') end return 'class' .. id end\n"
        "function ReqshadowFactor(id) if id == 0 then error('no factor') end return 1 end\n");
    BuildTables(3);
    State().InitShadowFactors();
    EXPECT_EQ(State().m_jobNames[45], "Zovoza");
    EXPECT_EQ(State().m_jobNames[46], "class46");
    EXPECT_EQ(State().m_shadowFactors.count(0), 0u);
    // Ids 0 to 32000 are 32001 calls; the one for id 0 fails, which leaves 32000 factors. Each
    // function failed once, so there are two boxes.
    EXPECT_EQ(State().m_shadowFactors.size(), 32000u);
    EXPECT_EQ(m_boxes.ShownBoxes().size(), 2u);
}

using JobPredicate = bool (CClientState::*)(int32_t) const;

// The predicate is a pointer to a member function, so one loop can run them all. It prints as
// nothing useful, hence the name carried along for the failure text.
struct PredicateCase {
    const char* name;
    JobPredicate predicate;
    int32_t job;
    bool expected;
};

// Most ids come in pairs around an edge, such as 44 and 45 for the start of the NPC range.
// Families may overlap: 6052 counts as homun and as mercenary, while 6017 is neither. Some
// families have gaps, so a single range check would not do: the Rune Knight tier includes 4112 and
// 4120 but not 4113.
TEST_F(CClientStateJobsTest, FamilyPredicatesFollowTheirRanges) {
    const PredicateCase cases[] = {
        {"IsPcJob", &CClientState::IsPcJob, 30, true},
        {"IsPcJob", &CClientState::IsPcJob, 31, false},
        {"IsPcJob", &CClientState::IsPcJob, -1, false},
        {"IsPcJob", &CClientState::IsPcJob, 4001, true},
        {"IsPcJob", &CClientState::IsPcJob, 5999, true},
        {"IsPcJob", &CClientState::IsPcJob, 6000, false},
        {"IsPlayerJob", &CClientState::IsPlayerJob, 4000, false},
        {"IsPlayerJob", &CClientState::IsPlayerJob, 0, true},
        {"IsNpcJob", &CClientState::IsNpcJob, 44, false},
        {"IsNpcJob", &CClientState::IsNpcJob, 45, true},
        {"IsNpcJob", &CClientState::IsNpcJob, 999, true},
        {"IsNpcJob", &CClientState::IsNpcJob, 1000, false},
        {"IsNpcJob", &CClientState::IsNpcJob, 10000, false},
        {"IsNpcJob", &CClientState::IsNpcJob, 10001, true},
        {"IsNpcJob", &CClientState::IsNpcJob, 19998, true},
        {"IsNpcJob", &CClientState::IsNpcJob, 19999, false},
        {"IsSpecialActorJob", &CClientState::IsSpecialActorJob, 1284, false},
        {"IsSpecialActorJob", &CClientState::IsSpecialActorJob, 1285, true},
        {"IsSpecialActorJob", &CClientState::IsSpecialActorJob, 1287, true},
        {"IsSpecialActorJob", &CClientState::IsSpecialActorJob, 1288, false},
        {"IsHomunJob", &CClientState::IsHomunJob, 6016, true},
        {"IsHomunJob", &CClientState::IsHomunJob, 6017, false},
        {"IsHomunJob", &CClientState::IsHomunJob, 6047, false},
        {"IsHomunJob", &CClientState::IsHomunJob, 6048, true},
        {"IsHomunJob", &CClientState::IsHomunJob, 6052, true},
        {"IsJob6048To6052", &CClientState::IsJob6048To6052, 6047, false},
        {"IsJob6048To6052", &CClientState::IsJob6048To6052, 6052, true},
        {"IsJob6048To6052", &CClientState::IsJob6048To6052, 6053, false},
        {"IsMercenaryJob", &CClientState::IsMercenaryJob, 6017, false},
        {"IsMercenaryJob", &CClientState::IsMercenaryJob, 6018, true},
        {"IsMercenaryJob", &CClientState::IsMercenaryJob, 6052, true},
        {"IsHomunOrMercenaryJob", &CClientState::IsHomunOrMercenaryJob, 6000, false},
        {"IsHomunOrMercenaryJob", &CClientState::IsHomunOrMercenaryJob, 6001, true},
        {"IsHomunOrMercenaryJob", &CClientState::IsHomunOrMercenaryJob, 6053, false},
        {"IsEarlySuperNoviceJob", &CClientState::IsEarlySuperNoviceJob, 4172, true},
        {"IsEarlySuperNoviceJob", &CClientState::IsEarlySuperNoviceJob, 4190, false},
        {"IsLateSuperNoviceJob", &CClientState::IsLateSuperNoviceJob, 4193, true},
        {"IsLateSuperNoviceJob", &CClientState::IsLateSuperNoviceJob, 4194, false},
        {"IsSuperNoviceJob", &CClientState::IsSuperNoviceJob, 23, true},
        {"IsSuperNoviceJob", &CClientState::IsSuperNoviceJob, 4128, true},
        {"IsSuperNoviceJob", &CClientState::IsSuperNoviceJob, 4190, true},
        {"IsSuperNoviceJob", &CClientState::IsSuperNoviceJob, 24, false},
        {"IsDoramJob", &CClientState::IsDoramJob, 4216, false},
        {"IsDoramJob", &CClientState::IsDoramJob, 4217, true},
        {"IsDoramJob", &CClientState::IsDoramJob, 4221, true},
        {"IsRuneKnightTierJob", &CClientState::IsRuneKnightTierJob, 4053, false},
        {"IsRuneKnightTierJob", &CClientState::IsRuneKnightTierJob, 4054, true},
        {"IsRuneKnightTierJob", &CClientState::IsRuneKnightTierJob, 4112, true},
        {"IsRuneKnightTierJob", &CClientState::IsRuneKnightTierJob, 4113, false},
        {"IsRuneKnightTierJob", &CClientState::IsRuneKnightTierJob, 4120, true},
        {"IsRuneKnightTierJob", &CClientState::IsRuneKnightTierJob, 4121, false},
        {"IsRuneKnightTierJob", &CClientState::IsRuneKnightTierJob, 4176, true},
        {"IsRuneKnightTierJob", &CClientState::IsRuneKnightTierJob, 4181, false},
        {"IsRuneKnightTierJob", &CClientState::IsRuneKnightTierJob, 4209, true},
        {"IsRuneKnightTierJob", &CClientState::IsRuneKnightTierJob, 4210, false},
        {"IsJobGroup4211", &CClientState::IsJobGroup4211, 4210, false},
        {"IsJobGroup4211", &CClientState::IsJobGroup4211, 4216, true},
        {"IsJobGroup4211", &CClientState::IsJobGroup4211, 4217, false},
        {"IsJobGroup4211", &CClientState::IsJobGroup4211, 4222, false},
        {"IsJobGroup4211", &CClientState::IsJobGroup4211, 4237, true},
        {"IsJobGroup4211", &CClientState::IsJobGroup4211, 4238, false},
        {"IsJobGroup4211", &CClientState::IsJobGroup4211, 4248, true},
        {"IsJobGroup4211", &CClientState::IsJobGroup4211, 4249, false},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4022, false},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4023, true},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4046, false},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4190, false},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4191, true},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4192, false},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4193, true},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4219, false},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4220, true},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4221, false},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4239, false},
        {"IsSmallBodyJob", &CClientState::IsSmallBodyJob, 4248, true},
    };
    for (const PredicateCase& entry : cases) {
        // The parentheses are needed because a call binds tighter than the member pointer
        // operator.
        EXPECT_EQ((State().*entry.predicate)(entry.job), entry.expected)
            << entry.name << "(" << entry.job << ")";
    }
}

// The second argument chooses the line: false for the first list, true for the second. Each id in
// the second list is its partner's id plus one, such as 19 and 20, and must be refused for the
// other line.
TEST_F(CClientStateJobsTest, PairedClassesAreTheBardAndDancerLines) {
    const CClientState& state = State();
    for (int32_t job : {19, 4020, 4042, 4068, 4075, 4104}) {
        EXPECT_TRUE(state.IsPairedJobClass(job, false)) << job;
        EXPECT_FALSE(state.IsPairedJobClass(job, true)) << job;
    }
    for (int32_t job : {20, 4021, 4043, 4069, 4076, 4105}) {
        EXPECT_TRUE(state.IsPairedJobClass(job, true)) << job;
        EXPECT_FALSE(state.IsPairedJobClass(job, false)) << job;
    }
    EXPECT_FALSE(state.IsPairedJobClass(4147, true));
}

// No actor 123 exists in this test, so the answer rests on the class passed with it: 45 is in the
// NPC range and 1001 is not.
TEST_F(CClientStateJobsTest, NpcActorFallsBackOnTheClassWithoutAnActor) {
    EXPECT_TRUE(State().IsNpcActor(123, 45));
    EXPECT_FALSE(State().IsNpcActor(123, 1001));
}

// The mado mount is a separate input and not a bit of effectState, so a row sets it on its own.
struct MountCase {
    int32_t job;
    uint32_t effectState;
    int32_t madoMount;
    int32_t expected;
};

// The shift is done on an unsigned value, so n may be 0 to 31.
constexpr uint32_t Bit(int n) { return 1u << n; }

// The same bit leads to different ids depending on the job: bit 19 turns 4054 into 4080 and 4060
// into 4081. When several bits apply, one wins: 4054 with bits 19 and 24 becomes 4080, the result
// for bit 19 alone. Bits that mean nothing for a job leave it unchanged, and so does the mado
// mount for jobs other than those it belongs to.
TEST_F(CClientStateJobsTest, MountedJobFollowsTheEffectStateBits) {
    const MountCase cases[] = {
        {7, Bit(5), 0, 13},
        {7, 0, 0, 7},
        {4102, Bit(5), 0, 4110},
        {4047, Bit(15), 0, 4048},
        {4047, 0, 0, 4047},
        {4241, Bit(15), 0, 4244},
        {4062, Bit(21), 0, 4085},
        {4054, Bit(19), 0, 4080},
        {4060, Bit(19), 0, 4081},
        {4096, Bit(19), 0, 4109},
        {4054, Bit(24), 0, 4090},
        {4054, Bit(19) | Bit(24), 0, 4080},
        {4060, Bit(23) | Bit(26), 0, 4089},
        {4060, Bit(26), 0, 4095},
        {4096, Bit(24), 0, 4096},
        {4058, 0, 1, 4086},
        {4100, 0, 1, 4112},
        {4058, 0, 0, 4058},
        {4054, Bit(5) | Bit(15) | Bit(21), 1, 4054},
        {7, Bit(15) | Bit(19), 1, 7},
    };
    for (const MountCase& entry : cases) {
        EXPECT_EQ(State().GetMountedJobFor(entry.job, entry.effectState, entry.madoMount), entry.expected)
            << entry.job << " state " << entry.effectState;
    }
}

// The version without arguments takes its three inputs from the player's own fields. Job 4100 with
// no effect state changes to 4112 only after m_bMadoMount is set.
TEST_F(CClientStateJobsTest, PlayerMountedJobReadsThePlayersJobAndState) {
    State().m_job = 4054;
    State().m_effectState = Bit(24);
    EXPECT_EQ(State().GetMountedJob(), 4090);
    State().m_job = 4100;
    State().m_effectState = 0;
    EXPECT_EQ(State().GetMountedJob(), 4100);
    State().m_bMadoMount = 1;
    EXPECT_EQ(State().GetMountedJob(), 4112);
}

TEST_F(CClientStateJobsTest, JobMappingsOfMountsAndVariants) {
    const CClientState& state = State();
    // Several mounted ids can lead back to one job: 4202 gives 4054, and so does 4054 itself. An
    // id without a mapping is returned unchanged, even a negative one, but 0 can be a real answer,
    // since 4124 maps to job 0.
    EXPECT_EQ(state.GetUnmountedJob(4192), 4190);
    EXPECT_EQ(state.GetUnmountedJob(4202), 4054);
    EXPECT_EQ(state.GetUnmountedJob(4054), 4054);
    EXPECT_EQ(state.GetUnmountedJob(4095), 4060);
    EXPECT_EQ(state.GetUnmountedJob(4124), 0);
    EXPECT_EQ(state.GetUnmountedJob(4248), 4242);
    EXPECT_EQ(state.GetUnmountedJob(-3), -3);
    // The partial mapping covers fewer ids: 4202 comes back unchanged here, though the full one
    // turns it into 4054.
    EXPECT_EQ(state.GetUnmountedJobPartial(4186), 4004);
    EXPECT_EQ(state.GetUnmountedJobPartial(4187), 4005);
    EXPECT_EQ(state.GetUnmountedJobPartial(4200), 4008);
    EXPECT_EQ(state.GetUnmountedJobPartial(4202), 4202);
    // This goes the other way, from a job to its general mount: 0 gives 4124, the reverse of the
    // lookup above.
    EXPECT_EQ(state.GetMountBodyJob(4243), 4245);
    EXPECT_EQ(state.GetMountBodyJob(0), 4124);
    EXPECT_EQ(state.GetMountBodyJob(4238), 4234);
    EXPECT_EQ(state.GetMountBodyJob(4300), 4300);
    // Riding the general mount and getting off again gives the job back.
    for (int32_t job : {1, 4011, 4071, 4057, 4190, 4222, 4242}) {
        EXPECT_EQ(state.GetUnmountedJob(state.GetMountBodyJob(job)), job) << job;
    }
}

TEST_F(CClientStateJobsTest, SetJobStoresTheJob) {
    State().SetJob(4054);
    EXPECT_EQ(State().m_job, 4054);
}

TEST_F(CClientStateJobsTest, LevelCapsByJobFamily) {
    CClientState& state = State();
    // Each cap gets a number of its own, so the value returned tells which field was read.
    state.m_maxBaseLevel = 1;
    state.m_maxBaseLevel3rd = 2;
    state.m_maxBaseLevelExtend2 = 3;
    state.m_maxBaseLevelUpperJob = 4;
    state.m_maxBaseLevelDoram = 5;
    state.m_maxJobLevelBase = 11;
    state.m_maxJobLevelSuperNovice = 12;
    state.m_maxJobLevel2nd = 13;
    state.m_maxJobLevelNovice = 14;
    state.m_maxJobLevel3rd = 15;
    state.m_maxJobLevelUpperJob = 16;
    state.m_maxJobLevelDoram = 17;
    // Super novices are not treated alike: 4190 has a cap field of its own, while 23 falls under
    // the general one with job 7.
    const std::pair<int32_t, int32_t> baseCases[] = {{4054, 2}, {4190, 3}, {4211, 4},
                                                     {4218, 5}, {7, 1},    {23, 1}};
    for (const auto& [job, cap] : baseCases) EXPECT_EQ(state.GetBaseLevelCap(job), cap) << job;
    // The job cap groups differ from the base cap groups. Job 23 shares the general base cap but
    // has the super novice job cap, and 4023 uses the novice cap like job 0, while 4024 falls back
    // to the general cap.
    const std::pair<int32_t, int32_t> jobCases[] = {
        {23, 12},   {4172, 12}, {4008, 13}, {4022, 13}, {24, 13},   {4228, 13}, {0, 14},
        {4023, 14}, {4054, 15}, {4215, 16}, {4218, 17}, {4191, 16}, {7, 11},    {4024, 11},
    };
    for (const auto& [job, cap] : jobCases) EXPECT_EQ(state.GetJobLevelCap(job), cap) << job;
}

// The script's GetInheritJob answers 4, and the walk goes down from there to 1. Each step is
// resolved through both tables: 4 gives 40 and then 4239, 3 gives 4218, 2 gives 7 and 1 gives
// 4054. Entry 5 lies above the start and is not visited.
TEST_F(CClientStateJobsTest, SkillTreeIsRebuiltFromTheInheritedJobs) {
    UseScript(
        "JobInheritTable = {[1] = 10, [2] = 20, [3] = 30, [4] = 40, [5] = 0}\n"
        "JOB_INHERIT_LIST2 = {[10] = 4054, [20] = 7, [30] = 4218, [40] = 4239}\n"
        "asked = -1\n"
        "function GetInheritJob(job) asked = job return 4 end\n"
        "views = ''\n"
        "function InitSkillTreeView(job, flag) views = views .. job .. ':' .. flag .. ' ' end\n");
    State().m_job = 4060;
    // Each part of the bundle gets some content first, so that clearing it can be seen.
    CPlayerSkillBundle& bundle = State().m_skillBundle;
    bundle.AddTreeSkill(1, CSkillInfo::MakeFull());
    bundle.AddExtraSkill(CSkillInfo::MakeFull());
    bundle.m_overrides[5] = CPlayerSkillBundle::lcEXCInfo();
    bundle.m_changed[5] = true;
    // The vector needs its full length before index 5 can be written.
    bundle.m_useLevels.assign(CPlayerSkillBundle::kUseLevelCount, 0);
    bundle.m_useLevels[5] = 3;
    State().InitSkillTreeFromInheritance();
    EXPECT_EQ(ScriptNumber("asked"), 4060);
    // Order and flag both count. The flag is 0 for 4239 and 4218, 1 for 7 and 2 for 4054. The
    // script's view function adds no skills, so the tree is expected to be empty below.
    EXPECT_EQ(ScriptText("views"), "4239:0 4218:0 7:1 4054:2 ");
    // The tree, the extra skills and the raises are rebuilt; the chosen cast levels stay.
    EXPECT_TRUE(bundle.m_tree.empty());
    EXPECT_TRUE(bundle.m_extra.empty());
    EXPECT_TRUE(bundle.m_extraOrder.empty());
    EXPECT_TRUE(bundle.m_overrides.empty());
    EXPECT_TRUE(bundle.m_changed.empty());
    EXPECT_EQ(bundle.m_useLevels[5], 3);
}

// The argument is a key of JobInheritTable, unlike the script function of the same name, which
// takes a job. Key 1 gives 10, which the second table turns into 4054. Key 2 gives 20, which the
// second table lacks, so 20 itself is returned. An unknown key gives -1.
TEST_F(CClientStateJobsTest, InheritedJobFallsBackOnTheFirstTable) {
    UseScript("JobInheritTable = {[1] = 10, [2] = 20}\nJOB_INHERIT_LIST2 = {[10] = 4054}\n");
    EXPECT_EQ(State().GetInheritJob(1), 4054);
    EXPECT_EQ(State().GetInheritJob(2), 20);
    EXPECT_EQ(State().GetInheritJob(3), -1);
}

// When the script answers -1 the rebuild stops before clearing anything: the skill added to tab 1
// is still there and no view is requested.
TEST_F(CClientStateJobsTest, NoInheritanceLeavesTheSkillTreeAlone) {
    UseScript(
        "function GetInheritJob(job) return -1 end\n"
        "views = ''\n"
        "function InitSkillTreeView(job, flag) views = views .. job end\n");
    State().m_skillBundle.AddTreeSkill(1, CSkillInfo::MakeFull());
    State().InitSkillTreeFromInheritance();
    EXPECT_EQ(ScriptText("views"), "");
    EXPECT_EQ(State().m_skillBundle.GetTabSkillCount(1), 1);
}

}  // namespace
