/*
 * Drives a bare CPc through its setters for look, weapon, palette and layers, then reads back its
 * public fields and the file name held by each layer. The first fixture has no sprite path
 * builder, so a layer that gets reloaded ends up with an empty name. The second fills the sprite
 * name tables and compares layers with the paths the client state builds for the same arguments.
 * Both work on the global client state and reset it before and after each test. Tables of cases
 * build a new character per row, so nothing carries over from the row before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "actor/CPc.h"
#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "platform/CodePage.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"

namespace {

// A character that records the messages it sends itself before handling them.
class PcRecordingPc : public CPc {
public:
    // Keeps the message number and its first value, then passes the unchanged call to CPc, so the
    // character still reacts as usual. The entry is added before the base call, so a message sent
    // while handling another one lands behind the one that caused it.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        messages.emplace_back(message, value1);
        return CPc::SendMsg(sender, message, value1, value2, value3, value4);
    }
    std::vector<std::pair<int32_t, intptr_t>> messages;
};

// Nine distinct layer names, so that a test sees which layers a setter replaced.
std::vector<std::string> NineNames() {
    std::vector<std::string> names;
    // The number in the name is the layer index, which later expectations rely on: "layer0.act" is
    // LAYER_BODY and "layer7.act" is LAYER_HAND3.
    for (int32_t i = 0; i < LAYER_COUNT; ++i) names.push_back("layer" + std::to_string(i) + ".act");
    return names;
}

// An empty client folder: the look setters find no sprite files.
class CPcTest : public testkit::ClientFolderTest {
protected:
    CPcTest() { ResetClientStateForTests(); }
    ~CPcTest() override {
        // The robe test installs a bridge that is a local of its test body and is already
        // destroyed when the fixture goes. The global pointer is cleared first, so the resets
        // below cannot meet a dangling one.
        GetClientState().m_luaState = nullptr;
        // The operator test writes account 7 into the global client info; without this reset later
        // tests would still see that account as an operator.
        ResetClientInfoConfig();
        ResetClientStateForTests();
    }
};

// Swapping the hands matters for some pairs. Dagger and sword give 28 either way round, but a
// dagger on the right with an axe on the left gives 30, while the axe on the right with the dagger
// on the left gives 6, the same as an axe alone.
TEST_F(CPcTest, DualWieldTypeFollowsTheGroupsOfBothHands) {
    struct Case {
        int32_t right;
        int32_t left;
        int32_t type;
    };
    const std::vector<Case> cases = {
        {1100, 1200, 28},     // dagger and sword
        {0, 1300, 6},         // an empty right hand takes the left item: an axe alone
        {1100, 13400, 26},    // two daggers
        {1200, 0, 1},         // a sword alone
        {13000, 510000, 25},  // two swords
        {1300, 520000, 27},   // two axes
        {1200, 1300, 29},     // sword and axe
        {500000, 1349, 30},   // dagger and axe
        {1300, 1100, 6},      // axe and dagger
        {28700, 1100, 28},    // sword and dagger
        {1100, 2101, 2},      // dagger and a shield
        {2000, 1100, 0},      // a right hand of no group
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPc::GetDualWieldType(c.right, c.left), c.type) << c.right << " / " << c.left;
    }
}

// The correction depends on job and class together: class 5 becomes 10 for job 2 but stays 5 for
// jobs 0, 6 and 17, and class 6 becomes 2 for job 6, 1 for job 17 and stays 6 for jobs 2 and 12.
// Jobs above 4000 follow a lower one where both are listed, as 4039 does job 2 and 4040 does job
// 17.
TEST_F(CPcTest, WeaponClassIsCorrectedForTheDisplayJob) {
    struct Case {
        int32_t job;
        int32_t weaponClass;
        int32_t adjusted;
    };
    const std::vector<Case> cases = {
        {2, 5, 10},   {4039, 5, 10}, {2, 6, 6},  {6, 6, 2},    {4029, 8, 2}, {6, 5, 5}, {12, 7, 2},
        {4108, 8, 2}, {12, 6, 6},    {17, 6, 1}, {4040, 6, 1}, {17, 5, 5},   {0, 5, 5}, {0, 7, 7},
    };
    for (const Case& c : cases) {
        CPc pc;
        pc.m_job = c.job;
        EXPECT_EQ(pc.AdjustWeaponClass(c.weaponClass), c.adjusted) << c.job << " / " << c.weaponClass;
    }
}

TEST_F(CPcTest, WeaponPairKeepsTheRightHandLowAndTheLeftHandHigh) {
    CPc pc;
    pc.m_weapon = 1201;
    pc.m_leftHand = 2101;
    // The left hand is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
    // undefined. The result is 2101 times 2^32 plus 1201.
    EXPECT_EQ(pc.GetWeaponPair(), (int64_t{2101} << 32) | 1201);
    pc.m_weapon = 7;
    pc.m_leftHand = 0;
    EXPECT_EQ(pc.GetWeaponPair(), 7);
    pc.m_weapon = -1;
    // The right hand has to enter the pair as an unsigned 32-bit value. With sign extension, -1
    // would fill the upper half with ones and overwrite the left hand, which is still 0 here.
    EXPECT_EQ(pc.GetWeaponPair(), int64_t{0xFFFFFFFF});
}

// Without a costume, palettes 0 and 1 are not stored as asked; the job picks between them. Jobs
// 4001, 4007 and 4183 end at 1, jobs 0, 4008 and 4022 at 0, whichever of the two was passed.
TEST_F(CPcTest, LowBodyPalettesWithoutCostumeFollowTheJob) {
    struct Case {
        int32_t job;
        int32_t costume;
        int32_t palette;
        int32_t stored;
    };
    const std::vector<Case> cases = {
        {4001, 0, 0, 1},  // a high first job draws palette 1
        {4007, 0, 1, 1}, {4008, 0, 1, 0},
        {4022, 0, 0, 0}, {4001, 2, 0, 0},  // with a costume the number stays
        {4001, 0, 3, 3},                   // 2 and above stay
        {4183, 0, 0, 1},                   // a riding form of a high first job
        {0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        CPc pc;
        // Job and costume have to be set before SetBodyPalette, because the number is settled
        // during that call and a later change of these fields would not touch it.
        pc.m_job = c.job;
        pc.m_costume = c.costume;
        pc.SetBodyPalette(c.palette);
        EXPECT_EQ(pc.m_paletteNo, c.stored) << c.job << " costume " << c.costume << " palette " << c.palette;
    }
}

// The factor is the motion time divided by 432: 216 gives 0.5. For a weapon other than a bow the
// time is first cut to 432, so 864 gives 1.0, while weapon 11 keeps the full time and reaches 2.0.
TEST_F(CPcTest, AttackMotionIsCappedExceptForBows) {
    struct Case {
        int32_t weapon;
        int32_t milliseconds;
        float factor;
    };
    const std::vector<Case> cases = {
        {1, 216, 0.5f},
        {1, 864, 1.0f},   // capped at 432
        {11, 864, 2.0f},  // a bow view number is its own class 11
        {0, 432, 1.0f},
    };
    for (const Case& c : cases) {
        CPc pc;
        pc.m_weapon = c.weapon;
        pc.SetAttackMotion(c.milliseconds);
        EXPECT_FLOAT_EQ(pc.m_nextSpeedFactor, c.factor) << c.weapon << " / " << c.milliseconds;
    }
}

TEST_F(CPcTest, MarkValueShowsOrRemovesTheMarkEmotion) {
    PcRecordingPc pc;
    pc.SetMarkValues(-2, 16);
    EXPECT_EQ(pc.m_markValue, -2);
    EXPECT_EQ(pc.m_markFlags, 16);
    // A fatal check, because the next line indexes the vector and would read past its end if
    // nothing had been sent.
    ASSERT_EQ(pc.messages.size(), 1u);
    EXPECT_EQ(pc.messages[0], std::make_pair(21, intptr_t{34}));
    // A value of zero sends message 118 in place of 21, and this setter leaves the flags alone, so
    // the 16 from the call above is still there at the end.
    pc.SetMarkValue(0);
    ASSERT_EQ(pc.messages.size(), 2u);
    EXPECT_EQ(pc.messages[1].first, 118);
    EXPECT_EQ(pc.m_markValue, 0);
    EXPECT_EQ(pc.m_markFlags, 16);
}

TEST_F(CPcTest, RobeAsksTheScriptOnceAndIgnoresRepeatsAndSkips) {
    CLuaBridge bridge;
    bridge.Init();
    // luaL_dostring returns 0 on success. The script says yes for robe 5 alone, so the helm flag
    // shows whether the answer for the current robe arrived.
    ASSERT_EQ(luaL_dostring(bridge.GetState(),
                            "TB_Layer_Priority = { IsHelmRobe = function(id) return id == 5 end }"),
              0);
    GetClientState().m_luaState = &bridge;
    CPc pc;
    // The start value -1 differs from robe 5, so the first SetRobe is not taken for a repeat.
    EXPECT_EQ(pc.m_robe, -1);
    pc.SetRobe(5, 0);
    EXPECT_EQ(pc.m_robe, 5);
    EXPECT_EQ(pc.m_isHelmRobe, 1);
    // Cleared by hand to expose a second question: if the repeated SetRobe asked the script again,
    // the answer for robe 5 would turn the flag back to 1.
    pc.m_isHelmRobe = 0;
    pc.SetRobe(5, 0);  // the robe it has: nothing asked
    EXPECT_EQ(pc.m_isHelmRobe, 0);
    pc.SetRobe(6, 1);  // skipped
    EXPECT_EQ(pc.m_robe, 5);
    pc.SetRobe(6, 0);
    EXPECT_EQ(pc.m_robe, 6);
    EXPECT_EQ(pc.m_isHelmRobe, 0);
}

TEST_F(CPcTest, OperatorAccountsWearTheOperatorBodyAndSwordAndNoGlow) {
    GetClientInfo().yellowAids = {7};
    struct Case {
        int32_t id;
        int32_t sex;
        int32_t layer;
        std::string act;
        std::string spr;
    };
    const std::vector<Case> cases = {
        {7, 1, LAYER_BODY, "인간족\\몸통\\남\\운영자_남.Act", "인간족\\몸통\\남\\운영자_남.Spr"},
        {7, 0, LAYER_BODY, "인간족\\몸통\\여\\운영자_여.Act", "인간족\\몸통\\여\\운영자_여.Spr"},
        {7, 1, LAYER_WEAPON, "인간족\\운영자\\운영자_남_검.Act", "인간족\\운영자\\운영자_남_검.Spr"},
        {7, 0, LAYER_WEAPON, "인간족\\운영자\\운영자_여_검.Act", "인간족\\운영자\\운영자_여_검.Spr"},
        {7, 1, LAYER_WEAPON2, "", ""},
        {7, 1, LAYER_HEAD, "given.act", "given.spr"},
        {8, 1, LAYER_BODY, "given.act", "given.spr"},
        {8, 1, LAYER_WEAPON2, "given.act", "given.spr"},
    };
    for (const Case& c : cases) {
        CPc pc;
        pc.m_id = c.id;
        pc.SetSex(c.sex);
        // The layer setter itself exchanges the name, so callers pass the ordinary one. For an
        // operator account the body and weapon names are replaced according to sex, LAYER_WEAPON2
        // is emptied and the head keeps what was given. Id and sex therefore have to be in place
        // before this call.
        pc.SetLayerAct(c.layer, "given.act");
        pc.SetLayerSpr(c.layer, "given.spr");
        const auto index = static_cast<size_t>(c.layer);
        EXPECT_EQ(pc.GetLayerActNames()[index], c.act) << c.id << " layer " << c.layer;
        EXPECT_EQ(pc.GetLayerSprNames()[index], c.spr) << c.id << " layer " << c.layer;
    }
}

TEST_F(CPcTest, LayersOutsideTheNineAreIgnored) {
    CPc pc;
    // The valid indices run from 0 to 8, so -1 and 9 lie just outside at either end. Comparing
    // with nine empty names also shows that the rejected calls did not spill into a valid layer.
    pc.SetLayerAct(-1, "a.act");
    pc.SetLayerSpr(9, "a.spr");
    EXPECT_EQ(pc.GetLayerActNames(), std::vector<std::string>(9));
    EXPECT_EQ(pc.GetLayerSprNames(), std::vector<std::string>(9));
    EXPECT_EQ(pc.GetLayerAct(9), nullptr);
}

TEST_F(CPcTest, RidingEmptiesTheShieldLayerOnly) {
    CPc pc;
    // Every layer is filled first, so that emptying any layer besides the shield would make the
    // name lists differ.
    pc.LoadLayerActs(NineNames());
    pc.SetRiding(1);
    std::vector<std::string> expected = NineNames();
    expected[LAYER_HAND3].clear();
    EXPECT_EQ(pc.GetLayerActNames(), expected);
    EXPECT_EQ(pc.m_riding, 1);
}

TEST_F(CPcTest, WeaponLayersStayWhileRidingOrInACostume) {
    struct Case {
        int32_t riding;
        uint32_t effectState;
        int32_t costume30;
        bool kept;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, true},        {0, 1u << 12, 0, true}, {0, 1u << 16, 0, true},
        {0, 1u << 18, 0, true}, {0, 1u << 27, 0, true}, {0, 1u << 28, 0, true},
        {0, 0, 1, true},        {0, 0, 0, false},       {0, 1u << 3, 0, false},
    };
    for (const Case& c : cases) {
        CPc pc;
        pc.LoadLayerActs(NineNames());
        // The riding field is written directly because SetRiding would empty the shield layer on
        // its own, and the last check of this loop expects that layer untouched.
        pc.m_riding = c.riding;
        pc.m_effectState = c.effectState;
        pc.m_costume30 = c.costume30;
        // Without a weapon a reload leaves both weapon layers empty. An empty name therefore means
        // the layers were reloaded, and a name still in place means SetWeapon left them alone. The
        // row with bit 3 shows that not just any state bit holds them.
        pc.SetWeapon(0, 0);
        const std::vector<std::string> names = pc.GetLayerActNames();
        EXPECT_EQ(names[LAYER_WEAPON].empty(), !c.kept)
            << c.riding << " " << c.effectState << " " << c.costume30;
        EXPECT_EQ(names[LAYER_WEAPON2].empty(), !c.kept)
            << c.riding << " " << c.effectState << " " << c.costume30;
        EXPECT_EQ(names[LAYER_HAND3], "layer7.act");
    }
}

TEST_F(CPcTest, LookStoresEveryValueAndTheLookJob) {
    CPc pc;
    // The three headgear values arrive as bottom, top, mid. All equipment numbers differ, so two
    // swapped arguments would show up, and sex 3 is cut to 3 & 1 = 1.
    pc.SetLook(4001, 3, 12, 1201, 2101, 5, 6, 7, 2102, 4, 0);
    EXPECT_EQ(pc.m_lookJob, 4001);
    EXPECT_EQ(pc.m_sex, 1);  // only the lowest bit
    EXPECT_EQ(pc.m_job, 4001);
    EXPECT_EQ(pc.m_head, 12);
    EXPECT_EQ(pc.m_weapon, 1201);
    EXPECT_EQ(pc.m_leftHand, 2101);
    EXPECT_EQ(pc.m_headgearBottom, 5);
    EXPECT_EQ(pc.m_headgearTop, 6);
    EXPECT_EQ(pc.m_headgearMid, 7);
    EXPECT_EQ(pc.m_shield, 2102);
    EXPECT_EQ(pc.m_headPalette, 4);
    EXPECT_EQ(pc.m_paletteNo, 1);  // palette 0 of a high first job
}

TEST_F(CPcTest, ExtendedLookTakesTheDisplayJobOfTheGivenStateWord) {
    struct Case {
        uint32_t effectState;
        int32_t job;
    };
    // Bit 15 cancels the change made by bit 16, so that row keeps job 7. The word reaches the
    // character as the last argument of SetLookEx; m_effectState is not set beforehand.
    const std::vector<Case> cases = {
        {1u << 12, 22}, {1u << 16, 26}, {(1u << 16) | (1u << 15), 7}, {1u << 18, 27}, {1u << 27, 28},
        {1u << 28, 29}, {0, 7},
    };
    for (const Case& c : cases) {
        CPc pc;
        pc.SetLookEx(7, 0, 1, 0, 0, 0, 0, 0, 0, 0, static_cast<int32_t>(c.effectState));
        EXPECT_EQ(pc.m_job, c.job) << c.effectState;
        EXPECT_EQ(pc.m_lookJob, 7);
    }
}

TEST_F(CPcTest, BodyJobsOfOneSexSetTheSex) {
    struct Case {
        int32_t job;
        int32_t sex;
        int32_t drawn;
    };
    const std::vector<Case> cases = {
        {19, 0, 1}, {4075, 0, 1}, {20, 1, 0}, {4076, 1, 0}, {19, 1, 1}, {7, 0, 0}, {7, 1, 1},
    };
    for (const Case& c : cases) {
        CPc pc;
        // The sex is set first so that SetBodyByJob has something to override: jobs 19 and 4075
        // force 1, jobs 20 and 4076 force 0, and job 7 leaves the value as it was.
        pc.SetSex(c.sex);
        pc.SetBodyByJob(c.job);
        EXPECT_EQ(pc.m_sex, c.drawn) << c.job;
    }
}

TEST_F(CPcTest, CostumeReloadsOnlyWhenAsked) {
    CPc pc;
    pc.LoadLayerActs(NineNames());
    // The costume number is stored whatever the second argument says. That argument decides
    // whether the body layer is loaded again, so with 0 the old name survives.
    pc.SetCostume(3, 0);
    EXPECT_EQ(pc.m_costume, 3);
    EXPECT_EQ(pc.GetLayerActNames()[LAYER_BODY], "layer0.act");
    pc.SetCostume(4, 1);
    EXPECT_EQ(pc.m_costume, 4);
    EXPECT_EQ(pc.GetLayerActNames()[LAYER_BODY], "");  // reloaded (no path builder here)
}

}  // namespace

namespace {

// The same characters with the sprite path builder of the client state, so
// that a test sees which path each layer was given.
class CPcPathTest : public testkit::ClientFolderTest {
protected:
    CPcPathTest() {
        // The reset has to come first, as it would undo the bridge, service type and name tables
        // set below if it ran later.
        ResetClientStateForTests();
        RegisterActResType(CResourceCache::GetInstance());
        RegisterSprResType(CResourceCache::GetInstance());
        m_bridge.Init();
        GetClientState().m_luaState = &m_bridge;
        GetClientState().m_serviceType = 1;
        GetClientState().InitSpriteNameTables();
        // A non-fatal check, because the fatal ASSERT macros of GoogleTest cannot be used in a
        // constructor.
        EXPECT_TRUE(CUIResourceMgr::CreateInstance());
    }
    ~CPcPathTest() override {
        CUIResourceMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
        // m_bridge is a member and is destroyed after this body has run, so the global pointer is
        // dropped while the bridge still exists.
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    static std::string BodyAct(int32_t job, int32_t sex, int32_t costume, int32_t style) {
        std::string name;
        // The local string is just the buffer the name is built in. Returning std::string by value
        // gives the caller a copy that does not depend on it.
        return GetClientState().GetBodyActName(name, job, sex, costume, style);
    }

    CLuaBridge m_bridge;
};

TEST_F(CPcPathTest, BodyLayerFollowsDisguiseCostumeRidingAndMountStyle) {
    CClientState& state = GetClientState();
    std::string wedding;
    // The wedding look has its own path function, so bit 12 and job 22 are both compared with this
    // name and not with a result of BodyAct.
    state.GetCostumeBodyName(wedding, 0, 1, 22, 1, 0);
    struct Case {
        const char* name;
        int32_t job;
        uint32_t effectState;
        int32_t riding;
        int32_t costume;
        int32_t mountStyle;
        std::string act;
    };
    // Some rows show which setting wins. Bit 16 draws job 26 and drops costume 3, and together
    // with bit 15 it changes nothing. Riding uses the mount job and keeps costume 3, but mount
    // style 2 is ignored there, while job 4086 does pass style 2 on.
    const std::vector<Case> cases = {
        {"plain", 1, 0, 0, 0, 0, BodyAct(1, 1, 0, 0)},
        {"costume", 1, 0, 0, 3, 0, BodyAct(1, 1, 3, 0)},
        {"wedding bit", 1, 1u << 12, 0, 0, 0, wedding},
        {"wedding job", 22, 0, 0, 0, 0, wedding},
        {"costume bit 16", 1, 1u << 16, 0, 3, 0, BodyAct(26, 1, 0, 0)},
        {"bit 16 with bit 15", 1, (1u << 16) | (1u << 15), 0, 0, 0, BodyAct(1, 1, 0, 0)},
        {"costume bit 28", 1, 1u << 28, 0, 0, 0, BodyAct(29, 1, 0, 0)},
        {"riding", 1, 0, 1, 3, 2, BodyAct(state.GetMountBodyJob(1), 1, 3, 0)},
        {"machine style 2", 4086, 0, 0, 0, 2, BodyAct(4086, 1, 0, 2)},
    };
    for (const Case& c : cases) {
        CPc pc;
        pc.SetSex(1);
        pc.m_lookJob = 1;
        pc.m_effectState = c.effectState;
        pc.m_riding = c.riding;
        pc.m_costume = c.costume;
        pc.m_mountStyle = c.mountStyle;
        pc.SetBodyByJob(c.job);
        // Two empty names would compare as equal and prove nothing, so the expected path must
        // exist before it is compared.
        ASSERT_FALSE(c.act.empty()) << c.name;
        EXPECT_EQ(pc.GetLayerActNames()[LAYER_BODY], c.act) << c.name;
    }
    CPc machine;
    machine.SetSex(1);
    machine.m_mountStyle = 2;
    machine.SetBodyByJob(4086);
    EXPECT_FLOAT_EQ(machine.m_shadowFactor, 1.5f);
}

TEST_F(CPcPathTest, UnmountedAnchorOffsetComparesTheFirstAnchorsOfTheBodyOutOfTheSaddle) {
    // A mounted job 4014 stands on the body of job 4008: its anchor at the
    // current action (1) and frame (0) lies at y 30 with attr 2.
    const std::string unmountedAct = BodyAct(4008, 1, 0, 0);
    ASSERT_FALSE(unmountedAct.empty());
    // The client state gives the path in the Korean code page with backslashes; the file on disk
    // is written under a UTF-8 name with forward slashes.
    std::string unmountedName = platform::CodePageToUtf8(platform::kCodePageKorean, unmountedAct);
    std::replace(unmountedName.begin(), unmountedName.end(), '\\', '/');
    testkit::ActionFileMotion body;
    body.attachPoints = {CAttachPoint{5, 30, 2}};
    // An action without anchors goes in front, so that the body motion becomes action 1, the one
    // m_curAction selects below.
    WriteDataFile("sprite/" + unmountedName,
                  testkit::ActionWriter(0x0205).Action({testkit::ActionFileMotion{}}).Action({body}).Bytes());
    struct Case {
        const char* name;
        int32_t job;
        std::vector<CAttachPoint> points;
        int32_t offset;
    };
    // The offset is the y of the unmounted body's anchor minus the y of the given motion's: 30 -
    // 12 = 18 and 30 - 41 = -11. It counts only when both anchors carry the same attr. A missing
    // anchor or a missing body file, as for job 4015, gives 0.
    const std::vector<Case> cases = {
        {"anchor above", 4014, {CAttachPoint{0, 12, 2}}, 18},
        {"anchor below", 4014, {CAttachPoint{0, 41, 2}}, -11},
        {"other attr", 4014, {CAttachPoint{0, 12, 3}}, 0},
        {"no anchor", 4014, {}, 0},
        {"no unmounted body file", 4015, {CAttachPoint{0, 12, 2}}, 0},
    };
    for (const Case& c : cases) {
        CPc pc;
        pc.SetSex(1);
        pc.m_job = c.job;
        pc.m_curAction = 1;
        pc.m_curFrame = 0;
        CMotion motion;
        motion.attachPoints = c.points;
        EXPECT_EQ(pc.GetUnmountedAnchorOffset(motion), c.offset) << c.name;
        // The layered drawing asks for it as the head offset of the headgears left out of the riding pose.
        EXPECT_EQ(pc.GetMountHeadOffsetY(motion), c.offset) << c.name;
    }
}

TEST_F(CPcPathTest, LookSettersFillTheirOwnLayers) {
    CClientState& state = GetClientState();
    CPc pc;
    pc.SetLook(1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    std::string head;
    // GetHeadActName takes the hair style by address, so it needs a variable here, while the imf
    // name takes the plain number.
    int32_t hairStyle = 3;
    state.GetHeadActName(head, 1, 1, &hairStyle);
    std::string imf;
    state.GetImfName(imf, 1, 1, 3);
    const std::vector<std::string> names = pc.GetLayerActNames();
    EXPECT_EQ(names[LAYER_BODY], BodyAct(1, 1, 0, 0));
    EXPECT_EQ(names[LAYER_HEAD], head);
    EXPECT_FALSE(head.empty());
    EXPECT_EQ(pc.m_imfName, imf);
    EXPECT_EQ(pc.GetActRes(), pc.GetLayerAct(LAYER_BODY));
}

}  // namespace

namespace {

TEST_F(CPcPathTest, EachLayerHoldsOneUseOfItsResourceUntilReplacedOrDestroyed) {
    WriteDataFile("sprite/pc_layer.act",
                  testkit::ActionWriter(0x0205).Action({testkit::ActionFileMotion{}}).Bytes());
    auto* act = dynamic_cast<CActRes*>(CResourceCache::GetInstance().GetResStr("pc_layer.act"));
    ASSERT_NE(act, nullptr);
    // The cache may hold uses of its own, so the checks compare with this starting count and not
    // with fixed numbers.
    const int32_t before = act->GetUseCount();
    {
        CPc pc;
        pc.SetLayerAct(LAYER_HEADGEAR2, "pc_layer.act");
        EXPECT_EQ(pc.GetLayerAct(LAYER_HEADGEAR2), act);
        EXPECT_EQ(act->GetUseCount(), before + 1);
        pc.SetLayerAct(LAYER_HEADGEAR2, "pc_layer.act");  // replaced by itself: still one use
        EXPECT_EQ(act->GetUseCount(), before + 1);
        pc.SetLayerAct(LAYER_ROBE, "pc_layer.act");
        EXPECT_EQ(act->GetUseCount(), before + 2);
        // Emptying the robe gives back the robe's use alone; the headgear layer still holds the
        // same resource, so the count falls by one.
        pc.SetLayerAct(LAYER_ROBE, "");
        EXPECT_EQ(pc.GetLayerAct(LAYER_ROBE), nullptr);
        EXPECT_EQ(act->GetUseCount(), before + 1);
    }
    // The character has left its scope, and its destructor returned the use the headgear layer
    // still had.
    EXPECT_EQ(act->GetUseCount(), before);
}

}  // namespace
