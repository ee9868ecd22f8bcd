/*
 * Checks the rules that pick weapon and shield sprites, attack motions, dual-wield view classes
 * and motion factors from a job and its equipment. Most tests walk a table of inputs and expected
 * results, with many entries sitting on either side of a limit. Three tests attach a small Lua
 * script to the shared client state, because a weapon class passes through a script mapping before
 * the motion rules look at it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"

namespace {

class CClientStateWeaponsTest : public testkit::ClientFolderTest {
protected:
    CClientStateWeaponsTest() { ResetClientStateForTests(); }
    ~CClientStateWeaponsTest() override {
        // The client state is global and outlives the fixture, while the bridge is a member
        // destroyed after this body. Dropping the pointer first keeps the state from referring to
        // a dead bridge.
        State().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }

    // Gives the client state a script state that runs `script`.
    void UseScript(const char* script) {
        m_bridge.Init();
        // A script that fails to load ends this helper before the bridge is attached.
        ASSERT_EQ(luaL_dostring(m_bridge.GetState(), script), 0);
        State().m_luaState = &m_bridge;
    }

    CLuaBridge m_bridge;
};

// Packs two 32-bit halves into one look. The casts to unsigned keep a negative lower half from
// spreading its sign into the upper one; Look(1, 1) is 4294967297.
int64_t Look(int32_t upper, int32_t lower) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(upper)) << 32) |
                                static_cast<uint32_t>(lower));
}

struct ShieldCase {
    int32_t job;
    int32_t shield;
    bool expected;
};

TEST_F(CClientStateWeaponsTest, ShieldSpritesFollowTheJobAndTheShieldKind) {
    // Shields appear both as small numbers and as item ids, and a job can differ between the two:
    // job 4220 has a sprite for 4 but not for 2000.
    const ShieldCase cases[] = {
        {13, 2100, false},   {1, 2100, true},    {4219, 2001, false}, {4050, 2001, false},
        {4095, 5000, false}, {4096, 5000, true}, {4192, 2001, true},  {28, 2001, false},
        {1, 4, true},        {4220, 4, true},    {4220, 2000, false}, {1, 0, false},
        {4, 2, true},        {4108, 2, true},    {4, 3, false},       {0, 1, true},
        {4191, 1, true},     {0, 2, false},      {4192, 1, false},    {13, 1, false},
    };
    for (const ShieldCase& c : cases) {
        EXPECT_EQ(State().HasJobShieldSprite(c.job, c.shield), c.expected) << c.job << " " << c.shield;
    }
}

TEST_F(CClientStateWeaponsTest, WeaponSpritesFollowTheJobTable) {
    // Pairs of entries mark the limits, such as job 13 with 9 and 10. Jobs 4051 and 4052 accept
    // looks that are no class at all, -5 and 99999.
    const struct {
        int32_t job;
        int64_t look;
        bool expected;
    } cases[] = {
        {0, 23, true},    {0, 3, false},    {4191, 10, true}, {13, 9, true},       {13, 10, false},
        {21, 8, true},    {21, 9, false},   {4242, 23, true}, {4242, 2, false},    {4, 1, false},
        {4, 8, true},     {12, 27, true},   {12, 31, false},  {4222, 22, true},    {4228, 17, true},
        {4244, 15, true}, {4244, 1, false}, {19, 13, true},   {18, 7, true},       {15, 12, true},
        {4192, 1, true},  {4192, 2, false}, {4051, -5, true}, {4052, 99999, true}, {0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(State().HasJobWeaponSprite(c.job, c.look), c.expected) << c.job << " " << c.look;
    }
}

TEST_F(CClientStateWeaponsTest, AWeaponLookWithAnUpperHalfHasASpriteOnlyForTheAnyLookJobs) {
    // The lower half is 1, which job 4192 accepts as a plain look. Ignoring the upper half would
    // therefore give that job a sprite here.
    const int64_t look = Look(1, 1);
    for (int32_t job = 0; job <= 5000; ++job) {
        const bool anyLookJob = job >= 4050 && job <= 4052;
        EXPECT_EQ(State().HasJobWeaponSprite(job, look), anyLookJob) << job;
    }
}

TEST_F(CClientStateWeaponsTest, AnArcherUsesTheSecondMotionForEveryClassButTheBow) {
    // Covers the values taken as weapon classes, 0 to 104; a larger look is treated as an item id.
    for (int32_t weaponClass = 0; weaponClass <= 104; ++weaponClass) {
        EXPECT_EQ(State().UsesSecondAttackMotion(3, 1, weaponClass), weaponClass != 11) << weaponClass;
    }
}

TEST_F(CClientStateWeaponsTest, SecondAttackMotionFollowsTheJobSexAndClass) {
    // The same job and class can differ by sex: job 0 with class 1 uses the second motion for sex
    // 0 but not for 1 or 2. In the last entry the lower half is 11, the class that job 3 excludes,
    // and the upper half does not change that.
    const struct {
        int32_t job;
        int32_t sex;
        int64_t look;
        bool expected;
    } cases[] = {
        {0, 0, 1, true},     {0, 1, 1, false},    {0, 1, 23, true},
        {0, 1, 4, false},    {0, 2, 1, false},    {4190, 1, 9, true},
        {9, 0, 10, true},    {9, 0, 1, false},    {9, 1, 1, true},
        {4242, 2, 1, false}, {1, 0, 4, true},     {4096, 1, 5, true},
        {1, 0, 3, false},    {2, 0, 1, true},     {4028, 0, 1, true},
        {11, 0, 11, true},   {4111, 1, 11, true}, {8, 0, 15, true},
        {10, 0, 7, true},    {10, 0, 5, false},   {12, 0, 28, true},
        {12, 0, 16, true},   {15, 0, 0, true},    {15, 0, 12, true},
        {16, 0, 23, true},   {4229, 0, 18, true}, {4229, 0, 17, false},
        {4223, 1, 22, true}, {4192, 0, 1, false}, {3, 0, Look(-1, 11), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(State().UsesSecondAttackMotion(c.job, c.sex, c.look), c.expected)
            << c.job << " " << c.sex << " " << c.look;
    }
}

TEST_F(CClientStateWeaponsTest, TheWeaponClassGoesThroughTheScriptMappingFirst) {
    UseScript("function GetRealWeaponId(id) LastWeaponId = id; if id == 3 then return 4 end return id end");
    // A swordsman uses the second motion for class 4: class 3 is mapped to it.
    EXPECT_TRUE(State().UsesSecondAttackMotion(1, 0, 3));
    // Class 3 alone gives job 1 no second motion, so the true result depends on the mapping. The
    // global shows that the script received the class as it was, before any change.
    EXPECT_EQ(m_bridge.GetGlobalNumber("LastWeaponId"), 3);
}

TEST_F(CClientStateWeaponsTest, AnItemLookIsMappedThroughTheItemViewClass) {
    UseScript("function GetRealWeaponId(id) LastWeaponId = id; return 12 end");
    // An item id (above 104) is not itself a class; without item
    // descriptions its view class is 0, which the script maps to 12.
    EXPECT_TRUE(State().UsesSecondAttackMotion(15, 0, 5000));
    // Job 15 uses the second motion for class 0 as well as 12, so the result above cannot tell
    // them apart. The recorded id shows that the script was asked about view class 0 and not about
    // 5000.
    EXPECT_EQ(m_bridge.GetGlobalNumber("LastWeaponId"), 0);
}

TEST_F(CClientStateWeaponsTest, AFailedMappingKeepsTheClass) {
    UseScript("function GetRealWeaponId(id) error('broken') end");
    // An error raised in the script leaves the class unchanged, and job 10 then uses the second
    // motion for 7 as it does without a script.
    EXPECT_EQ(State().GetRealWeaponId(7), 7);
    EXPECT_TRUE(State().UsesSecondAttackMotion(10, 0, 7));
}

TEST_F(CClientStateWeaponsTest, DualWieldViewClassesByItemGroup) {
    // Alone, ids from the 1100, 1200 and 1300 groups give 2, 1 and 6, and pairs give 25 to 30.
    // Order matters: 1149 right with 1300 left is 30, but 1300 right with 1200 left stays 6. An
    // unknown left item is ignored, so 1100 with 5 is 2, while an unknown right item such as 7
    // gives 0 even beside 1100. An empty right hand lets the left item decide.
    const struct {
        int32_t right;
        int32_t left;
        int32_t expected;
    } cases[] = {
        {0, 1100, 2},     {0, 0, 0},           {1100, 1100, 26},     {1100, 1200, 28},     {1149, 1300, 30},
        {1100, 5, 2},     {13000, 500000, 28}, {1249, 28899, 25},    {519999, 520000, 29}, {1200, 0, 1},
        {1300, 1349, 27}, {520000, 1100, 6},   {1300, 1200, 6},      {529999, 7, 6},       {7, 1100, 0},
        {1150, 1100, 0},  {13499, 13400, 26},  {509999, 510000, 28}, {28700, 28699, 1},    {530000, 1100, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(State().GetDualWieldViewClass(c.right, c.left), c.expected) << c.right << " " << c.left;
    }
}

TEST_F(CClientStateWeaponsTest, AttackMotionFactorsAreWidenedSinglePrecisionConstants) {
    const long double slow = static_cast<long double>(5.85f);
    // 5.85 has no exact binary form, so the float widened to long double differs from the long
    // double literal. The factors are compared exactly, and the expected values must be widened
    // the same way.
    EXPECT_NE(slow, 5.85L);
    const struct {
        int32_t job;
        int32_t second;
        int32_t weaponClass;
        int32_t selector;
        long double expected;
    } cases[] = {
        {5, 0, 0, 0, slow},     {5, 0, 0, 1, 6.0L},   {6, 0, 0, 0, static_cast<long double>(5.75f)},
        {7, 0, 0, 0, 6.0L},     {0, 1, 0, 1, slow},   {4191, 1, 0, 1, slow},
        {0, 0, 0, 1, 6.0L},     {0, 1, 0, 0, 6.0L},   {12, 0, 16, 1, 3.0L},
        {4101, 0, 30, 1, 3.0L}, {12, 0, 24, 1, 6.0L}, {12, 0, 16, 0, 6.0L},
        {5, 0, 0, 2, 6.0L},
    };
    // The selector picks which rule applies: job 5 gets the lower factor with 0, and job 0 with
    // the second motion gets it with 1. Selector 2 falls back to 6.0.
    for (const auto& c : cases) {
        EXPECT_EQ(State().GetAttackMotionFactor(c.job, c.second, c.weaponClass, c.selector), c.expected)
            << c.job << " " << c.second << " " << c.weaponClass << " " << c.selector;
    }
}

TEST_F(CClientStateWeaponsTest, ItemClassNumIsMinusOneForTheExcludedRanges) {
    for (int32_t itemId : {2101, 2150, 2199, 28901, 28998, 460000, 469999}) {
        EXPECT_EQ(State().GetItemClassNum(itemId), -1) << itemId;
    }
    // These ids lie just outside the excluded ranges: 28998 is still excluded, 28999 is not.
    for (int32_t itemId : {2100, 2200, 28900, 28999, 459999, 470000}) {
        EXPECT_NE(State().GetItemClassNum(itemId), -1) << itemId;
    }
}

}  // namespace
