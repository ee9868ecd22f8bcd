/*
 * Checks which effects, sounds, delays and camera calls a skill produces, by swapping the launch
 * interface for one that writes each request into a single list of strings. Tests first check the
 * generated tables directly, then drive the client state through a fixture that supplies a Lua
 * state, scripted random numbers and two fake actors. A call on the client state reaches the
 * recording launch, which logs it and hands back an effect that logs its own messages into the
 * same list. Expectations therefore compare order as well as content. Settings such as refused
 * ids, live effects or the caster's angle are changed by hand between calls and stay in force
 * until changed again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actor/CGameObject.h"
#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "app/SkillEffectTables.h"
#include "effect/CEffect.h"
#include "script/CLuaBridge.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The %g format drops trailing zeros and keeps six significant digits, so 10.0f is logged as "10"
// and tiny float errors vanish from most expected strings. Three such numbers fit easily in the 96
// bytes.
std::string Vec(const C3dVector& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g,%g,%g)", v.x, v.y, v.z);
    return text;
}

// An actor as the launch interface sees it. The operations take actors as
// opaque pointers; the recording launch maps them back to these records.
struct FakeActor {
    std::string tag;  // "C" or "T" in the log
    // Becomes the owner or second id in manager launches; 0 is what the log shows when no actor is
    // given, so the fixture uses the nonzero ids 7 and 9.
    int32_t id = 0;
    C3dVector position;
    float rotation = 0.0f;
    float motionSpeed = 1.0f;
    // Answers ActorHasEffect. Launching on an actor does not add to it, so a test that needs an
    // effect to be present puts its id here first.
    std::set<int32_t> ownEffects;
};

// The cast is only a disguise: no object of the target type exists behind the pointer. Code under
// test may pass it back through the launch interface, but reading a member or calling a method on
// it directly would be undefined behaviour.
CAbleToMakeEffect* AsActor(FakeActor& actor) { return reinterpret_cast<CAbleToMakeEffect*>(&actor); }
// Undoes AsActor, so the pointer must come from there and must not be null; the record is
// dereferenced without a check.
const FakeActor& FromActor(const CAbleToMakeEffect* actor) {
    return *reinterpret_cast<const FakeActor*>(actor);
}

// An effect that logs the skill effect messages it receives: a skill effect
// object and a manager effect in one.
class RecordingEffect : public CGameObject, public CEffect {
public:
    // Keeps a reference to the caller's log, which must outlive the effect. Sharing one log is
    // what places an effect's messages between the launches around them.
    explicit RecordingEffect(std::vector<std::string>& log) : CEffect(-1), m_log(log) {}

    // The meaning of value1 depends on the message: for an aim it is the address of three floats,
    // for a value it is the number itself. The floats are copied into text at once, so the address
    // has to be valid only during the call.
    intptr_t SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t /*value2*/,
                     intptr_t /*value3*/, intptr_t /*value4*/) override {
        if (message == SkillEffectLaunch::kMsgAimAt) {
            const float* point = reinterpret_cast<const float*>(value1);
            m_log.push_back("aim " + Vec(C3dVector{point[0], point[1], point[2]}));
        } else if (message == SkillEffectLaunch::kMsgSetValue) {
            m_log.push_back("value " + std::to_string(value1));
        } else {
            // Other messages are logged by number instead of being dropped, so an unexpected one
            // breaks an exact comparison of the log.
            m_log.push_back("message " + std::to_string(message));
        }
        return 0;
    }

private:
    std::vector<std::string>& m_log;
};

// Logs every launch, sound and game mode call in order. Every launch makes
// an effect unless its id is refused.
class RecordingLaunch : public SkillEffectLaunch {
public:
    // Installs itself as the current launch interface for its lifetime; the destructor puts null
    // back. Two of these alive at once would disturb each other, since destroying either one
    // clears the setting.
    RecordingLaunch() { SetSkillEffectLaunch(this); }
    ~RecordingLaunch() override { SetSkillEffectLaunch(nullptr); }

    // Decides in the script tests whether an id goes to the manager ("M") or to an actor or dummy
    // launcher. Table rows do launch manager effects while this set is empty, as skill 2022 shows.
    bool IsRegistered(int32_t effectId) override { return registered.count(effectId) != 0; }
    // The request is logged before Make decides whether an effect comes out, so a refused id still
    // leaves its "M" line. What goes missing are the messages and delays that would have followed
    // it.
    CEffect* LaunchManagerEffect(int32_t ownerId, int32_t effectId, const C3dVector& position,
                                 int32_t secondId, int32_t level, int32_t flag) override {
        log.push_back("M " + std::to_string(effectId) + " owner " + std::to_string(ownerId) + " at " +
                      Vec(position) + " second " + std::to_string(secondId) + " level " +
                      std::to_string(level) + " flag " + std::to_string(flag));
        return Make(effectId);
    }
    // The key is owner first, then effect: {7, 1363} means effect 1363 on the caster. Manager
    // launches do not add to the set, so calling a skill twice does not by itself make its effect
    // count as live.
    bool HasManagerEffect(int32_t ownerId, int32_t effectId) override {
        return liveManagerEffects.count({ownerId, effectId}) != 0;
    }
    // The effect pointer is not logged. A delay is tied to its effect by position alone, as the
    // line after the launch it belongs to.
    void SetStrDelay(CEffect* /*effect*/, int32_t milliseconds) override {
        log.push_back("delay " + std::to_string(milliseconds));
    }
    void SetStrRotation(CEffect* /*effect*/, int32_t rotation) override {
        log.push_back("rotation " + std::to_string(rotation));
    }

    int32_t GetActorId(const CAbleToMakeEffect* actor) override { return FromActor(actor).id; }
    C3dVector GetActorPosition(const CAbleToMakeEffect* actor) override { return FromActor(actor).position; }
    float GetActorRotation(const CAbleToMakeEffect* actor) override { return FromActor(actor).rotation; }
    float GetMotionSpeedFactor(const CAbleToMakeEffect* actor) override {
        return FromActor(actor).motionSpeed;
    }
    CGameObject* LaunchOnActor(CAbleToMakeEffect* actor, int32_t effectId) override {
        log.push_back(FromActor(actor).tag + " " + std::to_string(effectId));
        return Make(effectId);
    }
    bool ActorHasEffect(const CAbleToMakeEffect* actor, int32_t effectId) override {
        return FromActor(actor).ownEffects.count(effectId) != 0;
    }
    CGameObject* LaunchOnPlayer(int32_t effectId) override {
        log.push_back("P " + std::to_string(effectId));
        return Make(effectId);
    }

    // The value is cut to a whole number for the log, so a fraction would not show.
    void MakeArrowEffect(const C3dVector& from, const C3dVector& to, float value) override {
        log.push_back("arrow " + Vec(from) + "->" + Vec(to) + " " + std::to_string(static_cast<int>(value)));
    }
    // The cell is written even when the result is false, so callers have to go by the return
    // value. Division truncates: the target at x 10, z 20 lands in cell (2, 4).
    bool WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY) override {
        // Cells of 5 units in both directions.
        cellX = static_cast<int32_t>(worldX / 5.0f);
        cellY = static_cast<int32_t>(worldZ / 5.0f);
        return hasWorld;
    }
    // Height -1 is used by neither actor, so an arrow sent to a cell can be told from one sent to
    // an actor's own position. Cell (3, 4) gives (15, -1, 20).
    C3dVector GetCellCentre(int32_t cellX, int32_t cellY) override {
        return {static_cast<float>(cellX * 5), -1.0f, static_cast<float>(cellY * 5)};
    }
    void LaunchEffectOnObject(int32_t effectId, CAbleToMakeEffect* caster, CAbleToMakeEffect* target,
                              int32_t value) override {
        log.push_back("object " + std::to_string(effectId) + " " + FromActor(caster).tag + "->" +
                      FromActor(target).tag + " " + std::to_string(value));
    }
    void MakeDummyEffectLauncher(const C3dVector& position, int32_t effectId, int32_t duration,
                                 int32_t value) override {
        log.push_back("dummy " + std::to_string(effectId) + " at " + Vec(position) + " for " +
                      std::to_string(duration) + " " + std::to_string(value));
    }
    float GetCameraRotation() override { return cameraRotation; }
    void SendCameraEffect() override { log.push_back("cam"); }
    // Effect 77 has a distinct duration, so the ground effect test can tell that the right id was
    // asked for: its dummy runs for 60, ten more than the 50 given here, where another id would
    // start from 999.
    int32_t GetEffectDuration(int32_t effectId) override { return effectId == 77 ? 50 : 999; }
    void PlayWave(const char* waveName) override { log.push_back(std::string("sound ") + waveName); }

    std::vector<std::string> log;
    std::set<int32_t> registered;
    // Ids for which Make returns null, which lets a test see how a row goes on when one of its
    // effects could not be made.
    std::set<int32_t> refused;
    std::set<std::pair<int32_t, int32_t>> liveManagerEffects;
    float cameraRotation = 0.0f;
    bool hasWorld = true;

private:
    // Each accepted call makes a new effect, even for an id used before. The launch keeps
    // ownership and frees nothing until it is destroyed, so the raw pointers handed out stay valid
    // for the whole test.
    RecordingEffect* Make(int32_t effectId) {
        if (refused.count(effectId) != 0) return nullptr;
        m_effects.push_back(std::make_unique<RecordingEffect>(log));
        return m_effects.back().get();
    }

    // Holding the effects by pointer keeps their addresses fixed while the vector grows. Being
    // declared after the log, the vector is destroyed before it, so no effect outlives the log it
    // refers to.
    std::vector<std::unique_ptr<RecordingEffect>> m_effects;
};

// A fresh client state with its own main script state, recorded boxes and
// launches, a caster with id 7 at (1, 2, 3) and a target with id 9 at
// (10, 0, 20).
class CClientStateSkillEffectsTest : public ::testing::Test {
protected:
    // The state is reset before the bridge is attached, so the test starts from fresh values plus
    // this one pointer. The two Lua stubs then describe no skill and name no icon, which leaves
    // the built-in tables in charge until a test redefines them.
    CClientStateSkillEffectsTest() {
        ResetClientStateForTests();
        m_bridge.Init();
        State().m_luaState = &m_bridge;
        m_caster.tag = "C";
        m_caster.id = 7;
        m_caster.position = {1.0f, 2.0f, 3.0f};
        m_target.tag = "T";
        m_target.id = 9;
        m_target.position = {10.0f, 0.0f, 20.0f};
        RunScript(
            "function HaveSkillEffectInfo(id) return false end\n"
            "function GetEFSTImgFileName(id, kind) return '' end");
    }
    ~CClientStateSkillEffectsTest() override {
        // The bridge is a member of the fixture and dies after this body, so the client state must
        // let go of the raw pointer here.
        State().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }
    // A script that fails to load is reported with its text, but the fatal assertion leaves only
    // this helper, not the test that called it. Defining a function again replaces the earlier
    // one, and stubs that are not redefined stay.
    void RunScript(const char* code) { ASSERT_EQ(luaL_dostring(m_bridge.GetState(), code), 0) << code; }

    // The skill target effects of `skillId` used by the caster on the target at level 5.
    std::vector<std::string> TargetLog(int32_t skillId) {
        // Clearing first makes each result hold one skill alone. Refused ids, live effects and the
        // position in the random script carry over from call to call.
        m_launch.log.clear();
        State().LaunchSkillTargetEffects(skillId, 5, AsActor(m_caster), AsActor(m_target));
        return m_launch.log;
    }

    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScriptedRandom m_random{0};
    // Stores the addresses of the random source and the boxes, so both must be declared above it.
    // Tests assign a new script to m_random rather than replacing the object, which keeps that
    // address good.
    testkit::ScopedServices m_services{platform::Services{.random = &m_random, .messageBoxes = &m_boxes}};
    CLuaBridge m_bridge;
    RecordingLaunch m_launch;
    FakeActor m_caster;
    FakeActor m_target;
};

// ---- The generated tables

TEST(SkillEffectTablesTest, AttackAndUseTablesHoldTheirTotalsSortedWithoutRepeats) {
    const auto attack = GetSkillAttackEffectRows();
    const auto use = GetSkillUseEffectRows();
    EXPECT_EQ(attack.size(), 623u);
    EXPECT_EQ(use.size(), 695u);
    // Using >= catches two faults at once: ids 9, 8 are out of order and ids 9, 9 are a repeat.
    // Finding no such neighbours proves the ids strictly increase.
    const auto outOfOrder = [](const auto& a, const auto& b) { return a.skillId >= b.skillId; };
    EXPECT_TRUE(std::adjacent_find(attack.begin(), attack.end(), outOfOrder) == attack.end());
    EXPECT_TRUE(std::adjacent_find(use.begin(), use.end(), outOfOrder) == use.end());
    // The seven spell-beginning rows and three songs carry a sound.
    const auto withSound = std::count_if(attack.begin(), attack.end(), [](const auto& r) { return r.sound; });
    EXPECT_EQ(withSound, 4 + 3 + 3);
}

TEST(SkillEffectTablesTest, TargetKeysCoverThePlainRowsAndAreSorted) {
    const auto keys = GetSkillTargetEffectKeys();
    ASSERT_EQ(keys.size(), 216u);
    EXPECT_TRUE(std::adjacent_find(keys.begin(), keys.end(), [](int32_t a, int32_t b) { return a >= b; }) ==
                keys.end());
    for (const SkillTargetStep& step : GetSkillTargetSteps()) {
        // A binary search gives a meaningful answer only on sorted keys, hence the order check
        // just before. The loop goes one way: a step must have a key, but a key without a plain
        // step is accepted.
        EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), step.skillId)) << step.skillId;
    }
    const auto steps = FindSkillTargetSteps(2324);
    // Fatal on purpose, because the lines below index up to element 5.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, TargetStepKind::kOnCaster);
    EXPECT_EQ(steps[3].effectId, 894);
    EXPECT_EQ(steps[5].kind, TargetStepKind::kSound);
    EXPECT_STREQ(steps[5].sound, "effect\\LG_HESPERUSLIT.wav");
    EXPECT_THAT(FindSkillTargetSteps(13), IsEmpty());
    EXPECT_THAT(FindSkillTargetSteps(99999), IsEmpty());
}

TEST(SkillEffectTablesTest, SkinnedModelEntriesAndStatusIconKeysHoldTheirTotals) {
    EXPECT_EQ(GetSkillValueBEntries().size(), 39u);
    EXPECT_EQ(GetSkillValueAEntries().size(), 139u);

    const auto icons = GetStatusIconRows();
    EXPECT_EQ(icons.size(), 356u);
    std::map<int32_t, int> perType;
    for (const StatusIconRow& row : icons) ++perType[row.iconType];
    // The per-type counts add up to the total above: 4 + 50 + 245 + 22 + 35 = 356. Comparing whole
    // maps also fails if a row carries a type outside 0 to 4.
    EXPECT_EQ(perType, (std::map<int32_t, int>{{0, 4}, {1, 50}, {2, 245}, {3, 22}, {4, 35}}));
    ASSERT_NE(FindStatusIconRow(0, 765), nullptr);
    EXPECT_STREQ(FindStatusIconRow(0, 765)->name, "effect\\CROSSBOWCLAN.TGA");
    ASSERT_NE(FindStatusIconRow(2, 1121), nullptr);
    // A row may exist without a name. That differs from having no row, which is what the same id
    // gives under type 1.
    EXPECT_EQ(FindStatusIconRow(2, 1121)->name, nullptr);
    EXPECT_EQ(FindStatusIconRow(1, 1121), nullptr);
    EXPECT_EQ(FindStatusIconRow(5, 90), nullptr);
}

TEST(SkillEffectTablesTest, KoreanNamesAreCodePage949Bytes) {
    const StatusIconRow* row = FindStatusIconRow(3, 27);
    ASSERT_NE(row, nullptr);
    // "라이딩" in code page 949.
    EXPECT_STREQ(row->name, "effect\\\xB6\xF3\xC0\xCC\xB5\xF9.tga");
}

// ---- Attack and use effects

struct AttackCase {
    int32_t skillId;
    // Matters for skill 9, where kind 3 gives effect 55 and kind 6 gives 58, while 0 and 7 both
    // give 12.
    int32_t hitKind;
    int32_t casterJob;
    // Not an argument of the call: the loop writes it to the client state before each case, which
    // also sets it back to 0 after the one case that uses 1.
    int32_t minEffect;
    int32_t hitEffect;
    int32_t action;
    const char* sound;  // null: no sound
};

TEST_F(CClientStateSkillEffectsTest, AttackEffectsFollowTheTableHitKindAndVariants) {
    // Besides plain rows, the cases pin down variants: skill 271 changes from 328 to 510 between
    // jobs 4015 and 4016, and skills 3006 and 3027 keep effect 16 but have actions of their own.
    // The unknown ids 99999 and -1 end at effect 16 and action 8.
    const AttackCase cases[] = {
        {9, 3, 0, 0, 55, 8, nullptr},
        {9, 0, 0, 0, 12, 8, nullptr},
        {9, 7, 0, 0, 12, 8, nullptr},
        {9, 6, 0, 0, 58, 8, nullptr},
        {736, 1, 0, 0, 54, -1, nullptr},
        {271, 0, 4015, 0, 328, 8, nullptr},
        {271, 0, 4016, 0, 510, 8, nullptr},
        {2222, 0, 0, 0, 1260, 7, "sound effect\\EF_BeginSpell.wav"},
        {2229, 0, 0, 1, 1430, 7, "sound effect\\EF_BeginSpell.wav"},
        {2352, 0, 0, 0, 840, 16, "sound effect\\달빛세레나데.wav"},
        {3004, 0, 0, 0, 16, 8, nullptr},
        {3006, 0, 0, 0, 16, 36, nullptr},
        {3027, 0, 0, 0, 16, 37, nullptr},
        {8442, 2, 0, 0, 56, 7, nullptr},
        {5203, 0, 0, 0, 16, 2, nullptr},
        {99999, 1, 0, 0, 16, 8, nullptr},
        {-1, 0, 0, 0, 16, 8, nullptr},
    };
    for (const AttackCase& c : cases) {
        State().m_minEffect = c.minEffect;
        m_launch.log.clear();
        // No case expects 0 in either output, so a result that was left unwritten fails the
        // comparison.
        int32_t hitEffect = 0;
        int32_t action = 0;
        State().GetSkillAttackEffectParams(c.skillId, &hitEffect, &action, c.hitKind, c.casterJob);
        EXPECT_EQ(hitEffect, c.hitEffect) << c.skillId;
        EXPECT_EQ(action, c.action) << c.skillId;
        if (c.sound != nullptr) {
            EXPECT_THAT(m_launch.log, ElementsAre(c.sound)) << c.skillId;
        } else {
            EXPECT_THAT(m_launch.log, IsEmpty()) << c.skillId;
        }
    }
}

TEST_F(CClientStateSkillEffectsTest, UseEffectsFollowTheirPresetsAndTable) {
    struct UseCase {
        int32_t skillId;
        int32_t effect;
        int32_t action;
    };
    // Use and attack results differ for the same skill: 3004 has action 9 here but 8 as an attack,
    // and unknown ids give action 7 rather than 8. An effect or action of -1 is a result in its
    // own right, as for 3007 and 2520.
    const UseCase cases[] = {
        {3004, 16, 9}, {3005, 16, 36},  {3007, -1, 36}, {3013, 16, 37}, {9, 12, 7},
        {8410, 56, 7}, {2520, 548, -1}, {1, 16, 7},     {99999, 16, 7}, {-7, 16, 7},
    };
    for (const UseCase& c : cases) {
        int32_t effect = 0;
        int32_t action = 0;
        State().GetSkillEffectParams(c.skillId, &effect, &action);
        EXPECT_EQ(effect, c.effect) << c.skillId;
        EXPECT_EQ(action, c.action) << c.skillId;
    }
    // Checked once after the loop, so it covers every case: looking up use effects launches
    // nothing and plays no sound, unlike some attack lookups.
    EXPECT_THAT(m_launch.log, IsEmpty());
}

TEST_F(CClientStateSkillEffectsTest, ScriptBeginEffectReplacesTheTablesAndKeepsThePresetAction) {
    RunScript(
        "function HaveSkillEffectInfo(id) return id == 3006 or id == 2222 or id == 9 end\n"
        "function GetBeginEffectID(id) if id == 9 then return 12 end return 777 end");
    int32_t effect = 0;
    int32_t action = 0;
    State().GetSkillAttackEffectParams(3006, &effect, &action, 0, 0);
    EXPECT_EQ(effect, 777);
    // The same action 36 that skill 3006 has without a script; the script supplies the effect and
    // nothing else.
    EXPECT_EQ(action, 36);
    State().GetSkillEffectParams(3006, &effect, &action);
    EXPECT_EQ(effect, 777);
    EXPECT_EQ(action, 36);

    // The table row, its sound and the hit kind are not consulted.
    State().GetSkillAttackEffectParams(2222, &effect, &action, 0, 0);
    EXPECT_EQ(effect, 777);
    // Action 8 is what an attack on an unknown skill gets. The table row of 2222 would have given
    // 7 and played its sound.
    EXPECT_EQ(action, 8);
    // Hit kind 3 would turn the effect into 55 on the table path. The script's 12 comes back
    // unchanged.
    State().GetSkillAttackEffectParams(9, &effect, &action, 3, 0);
    EXPECT_EQ(effect, 12);
    EXPECT_THAT(m_launch.log, IsEmpty());
    EXPECT_EQ(State().GetBeginEffectId(3006), 777);
    // GetBeginEffectID would answer 777 here too, but the script does not claim skill 3007, so the
    // result is -1.
    EXPECT_EQ(State().GetBeginEffectId(3007), -1);
}

TEST_F(CClientStateSkillEffectsTest, FailingOrMissingScriptFallsBackToTheTables) {
    RunScript("function HaveSkillEffectInfo(id) error('broken') end");
    int32_t effect = 0;
    int32_t action = 0;
    State().GetSkillAttackEffectParams(9, &effect, &action, 3, 0);
    // A Lua error in the first question counts as "not described": the table and the hit kind take
    // over, giving the same 55 as without a script.
    EXPECT_EQ(effect, 55);
    EXPECT_EQ(State().GetBeginEffectId(9), -1);

    // With no script state at all the lookup must still reach the preset of 3004 instead of using
    // the null pointer.
    State().m_luaState = nullptr;
    State().GetSkillEffectParams(3004, &effect, &action);
    EXPECT_EQ(effect, 16);
    EXPECT_EQ(action, 9);
    State().m_luaState = &m_bridge;
}

// ---- Script launches

TEST_F(CClientStateSkillEffectsTest, ScriptCasterEffectsLaunchThroughTheManagerOrOnTheCaster) {
    // The list covers the three outcomes: 5 goes on the caster, -1 is skipped and 300 goes to the
    // manager. Lua arrays start at 1, so seeing both 5 and 300 shows that the index runs from 1 to
    // 3. The doubled escapes leave a single backslash in the wave name.
    RunScript(
        "function HaveSkillEffectInfo(id) return id == 100 end\n"
        "function GetEffectWaveFileName(id) return 'effect\\\\cast.wav' end\n"
        "function GetEffectNum(id) return 3 end\n"
        "function GetEffectID(id, i) return ({5, -1, 300})[i] end\n"
        "function IsOnTarget(id) return true end");
    m_launch.registered = {300};
    EXPECT_TRUE(State().LaunchScriptSkillEffects(100, 3, AsActor(m_caster), AsActor(m_target)));
    // The sound comes before the effects. Only the effect on the caster is aimed at the target;
    // the manager effect carries the target as its second id instead.
    EXPECT_THAT(m_launch.log, ElementsAre("sound effect\\cast.wav", "C 5", "aim (10,0,20)",
                                          "M 300 owner 7 at (1,2,3) second 9 level -1 flag 0"));

    // Without a caster only manager effects are made, from id 0 at the origin;
    // without a target nothing is aimed.
    m_launch.log.clear();
    EXPECT_TRUE(State().LaunchScriptSkillEffects(100, 3, nullptr, AsActor(m_target)));
    EXPECT_THAT(m_launch.log,
                ElementsAre("sound effect\\cast.wav", "M 300 owner 0 at (0,0,0) second 9 level -1 flag 0"));
    m_launch.log.clear();
    EXPECT_TRUE(State().LaunchScriptSkillEffects(100, 3, AsActor(m_caster), nullptr));
    EXPECT_THAT(m_launch.log, ElementsAre("sound effect\\cast.wav", "C 5",
                                          "M 300 owner 7 at (1,2,3) second 0 level -1 flag 0"));

    // A target that is the caster gives second id 0.
    m_launch.log.clear();
    EXPECT_TRUE(State().LaunchScriptSkillEffects(100, 3, AsActor(m_caster), AsActor(m_caster)));
    EXPECT_EQ(m_launch.log.back(), "M 300 owner 7 at (1,2,3) second 0 level -1 flag 0");

    m_launch.log.clear();
    // False tells the caller that the script does not describe the skill. Nothing may have been
    // played or launched by then.
    EXPECT_FALSE(State().LaunchScriptSkillEffects(101, 3, AsActor(m_caster), AsActor(m_target)));
    EXPECT_THAT(m_launch.log, IsEmpty());
}

TEST_F(CClientStateSkillEffectsTest, ScriptCasterEffectsStopWhenTheCountCallFails) {
    RunScript(
        "function HaveSkillEffectInfo(id) return true end\n"
        "function GetEffectWaveFileName(id) return '' end\n"
        "function GetEffectNum(id) error('no count') end");
    // A failing count makes the whole call report false, although the script claimed the skill.
    // Ground effects treat the same failure differently and still return true.
    EXPECT_FALSE(State().LaunchScriptSkillEffects(100, 3, AsActor(m_caster), AsActor(m_target)));
    EXPECT_THAT(m_launch.log, IsEmpty());
}

TEST_F(CClientStateSkillEffectsTest, ScriptTargetEffectsReplaceTheTargetTable) {
    RunScript(
        "function HaveSkillEffectInfo(id) return id == 14 or id == 15 end\n"
        "function GetTargetEffectWaveFileName(id) return 'hit.wav' end\n"
        "function GetTargetEffectNum(id) if id == 15 then return 0 end return 2 end\n"
        "function GetTargetEffectID(id, i) return ({40, 400})[i] end");
    m_launch.registered = {400};
    // Script effects on the target get no level value and no aim, unlike the table row of skill
    // 14, which sends "value 5".
    EXPECT_THAT(TargetLog(14),
                ElementsAre("sound hit.wav", "T 40", "M 400 owner 9 at (10,0,20) second 0 level -1 flag 0"));
    // Described with no target effects: the built-in row of 15 stays unused.
    EXPECT_THAT(TargetLog(15), ElementsAre("sound hit.wav"));
    // Not described: the table row of 19 runs.
    EXPECT_THAT(TargetLog(19), ElementsAre("T 31", "value 5"));
}

TEST_F(CClientStateSkillEffectsTest, ScriptGroundEffectsUseTheManagerOrADummyLauncher) {
    RunScript(
        "function HaveSkillEffectInfo(id) return id == 200 or id == 201 end\n"
        "function GetEffectWaveFileName(id) return 'ground.wav' end\n"
        "function GetGroundEffectNum(id) if id == 201 then error('x') end return 3 end\n"
        "function GetGroundEffectID(id, i) return ({77, -1, 500})[i] end");
    m_launch.registered = {500};
    EXPECT_TRUE(State().LaunchScriptGroundEffects(200, 4.0f, 5.0f, 6.0f));
    EXPECT_THAT(m_launch.log, ElementsAre("sound ground.wav", "dummy 77 at (4,5,6) for 60 0",
                                          "M 500 owner 0 at (4,5,6) second 0 level -1 flag 0"));
    m_launch.log.clear();
    // Skill 201 is described but its count raises an error. The sound has already been played and
    // the call still returns true.
    EXPECT_TRUE(State().LaunchScriptGroundEffects(201, 4.0f, 5.0f, 6.0f));
    EXPECT_THAT(m_launch.log, ElementsAre("sound ground.wav"));
    m_launch.log.clear();
    EXPECT_FALSE(State().LaunchScriptGroundEffects(202, 4.0f, 5.0f, 6.0f));
    EXPECT_THAT(m_launch.log, IsEmpty());
}

// ---- The skill target effect table

TEST_F(CClientStateSkillEffectsTest, EveryTargetKeyLaunchesSomethingAndOtherSkillsNothing) {
    // Run with the fixture's defaults, where no effect is live and none is refused, so the guards
    // tested further down do not silence a row.
    for (int32_t skillId : GetSkillTargetEffectKeys()) {
        EXPECT_THAT(TargetLog(skillId), ::testing::Not(IsEmpty())) << skillId;
    }
    for (int32_t skillId : {-1, 0, 13, 16, 18, 2213, 5389, 99999}) {
        EXPECT_THAT(TargetLog(skillId), IsEmpty()) << skillId;
    }
}

TEST_F(CClientStateSkillEffectsTest, PlainRowsSendTheirMarksToTheEffectsTheyMade) {
    struct Row {
        int32_t skillId;
        std::vector<std::string> log;
    };
    // The points tell where an aim goes: (1,2,3) is the caster, (10,0,20) the target and (0,9,0)
    // neither of them. A value is the level 5 passed by TargetLog for some skills and a number of
    // the row's own for others, such as 3 for 2055.
    const Row rows[] = {
        {14, {"T 26", "value 5"}},
        {56, {"C 148", "value 5", "aim (1,2,3)"}},
        {219, {"P 227", "aim (1,2,3)"}},
        {540, {"C 621", "aim (0,9,0)", "value 5"}},
        {2055, {"C 265", "aim (10,0,20)", "value 3"}},
        {8425, {"T 31", "value 1"}},
        {271, {"cam", "sound effect\\mon_아수라 패황권.wav", "T 266"}},
        {2022, {"M 1566 owner 9 at (0,0,0) second 0 level -1 flag 0", "C 1568", "aim (10,0,20)"}},
        {2343,
         {"M 1574 owner 9 at (0,0,0) second 0 level -1 flag 0", "C 1575", "aim (10,0,20)",
          "sound effect\\SR_GATEOFHELL.wav"}},
    };
    for (const Row& row : rows) EXPECT_THAT(TargetLog(row.skillId), ElementsAreArray(row.log)) << row.skillId;
}

TEST_F(CClientStateSkillEffectsTest, MarksOfAnEffectThatWasNotMadeAreSkippedButLaterStepsRun) {
    m_launch.refused = {80};
    // "C 80" appears because requests are logged before they are refused. The marks meant for it
    // are gone, while effect 151 is still launched and aimed.
    EXPECT_THAT(TargetLog(59), ElementsAre("C 80", "C 151", "aim (1,2,3)"));
}

TEST_F(CClientStateSkillEffectsTest, NullCasterOrTargetLaunchesNothing) {
    // Claiming every skill would send the call down the script path. The empty log shows that a
    // null actor ends it before any effect or sound.
    RunScript("function HaveSkillEffectInfo(id) return true end");
    State().LaunchSkillTargetEffects(14, 1, nullptr, AsActor(m_target));
    State().LaunchSkillTargetEffects(14, 1, AsActor(m_caster), nullptr);
    EXPECT_THAT(m_launch.log, IsEmpty());
    EXPECT_THAT(m_boxes.ShownBoxes(), IsEmpty());
}

TEST_F(CClientStateSkillEffectsTest, ViewAngleOfZeroPicksTheLastQuarterButTheFirstSector) {
    // At angle 0 the four-way choice gives 1647, the id also used for 270 and 337 degrees, whereas
    // the eight-way choice below gives 1319, shared by 22.9 and 337. The four-way effect comes
    // last in its row and the eight-way one first, hence back and front.
    EXPECT_EQ(TargetLog(2236).back(), "M 1647 owner 7 at (0,0,0) second 0 level -1 flag 0");
    EXPECT_EQ(TargetLog(2037).front(), "M 1319 owner 7 at (0,0,0) second 0 level -1 flag 0");

    // Facing 300 and camera 90: 390 is reduced once to 30.
    m_caster.rotation = 300.0f;
    m_launch.cameraRotation = 90.0f;
    EXPECT_EQ(TargetLog(2236).back(), "M 1646 owner 7 at (0,0,0) second 0 level -1 flag 0");
    EXPECT_EQ(TargetLog(2037).front(), "M 1318 owner 7 at (0,0,0) second 0 level -1 flag 0");
    EXPECT_EQ(TargetLog(2279).front(), "M 1701 owner 9 at (0,0,0) second 0 level -1 flag 0");

    struct Sector {
        float angle;
        int32_t eightWay;
        int32_t fourWay;
    };
    // With the camera at 0 the view angle is the caster's rotation alone. The samples sit close to
    // edges: 22.9 is still in the sector of angle 0 while 30 above was not, 90 already belongs to
    // the next quarter after 67, and the last value tests just below a full turn.
    m_launch.cameraRotation = 0.0f;
    for (const Sector s : {Sector{22.9f, 1319, 1646}, Sector{67.0f, 1317, 1646}, Sector{90.0f, 1317, 1645},
                           Sector{200.0f, 1315, 1648}, Sector{270.0f, 1321, 1647}, Sector{337.0f, 1319, 1647},
                           Sector{360.0f - 1e-3f, 1319, 1647}}) {
        m_caster.rotation = s.angle;
        EXPECT_EQ(TargetLog(2037).front(),
                  "M " + std::to_string(s.eightWay) + " owner 7 at (0,0,0) second 0 level -1 flag 0")
            << s.angle;
        EXPECT_EQ(TargetLog(2236).back(),
                  "M " + std::to_string(s.fourWay) + " owner 7 at (0,0,0) second 0 level -1 flag 0")
            << s.angle;
    }
}

TEST_F(CClientStateSkillEffectsTest, MinimalEffectsPickTheMinimalIds) {
    State().m_minEffect = 1;
    // At the same angle 0 the first effect is 1482 here, where it is 1319 without the minimal
    // setting.
    EXPECT_THAT(TargetLog(2037), ElementsAre("M 1482 owner 7 at (0,0,0) second 0 level -1 flag 0",
                                             "M 1477 owner 9 at (0,0,0) second 0 level -1 flag 0", "C 769",
                                             "aim (0,9,0)", "T 550"));
    EXPECT_THAT(TargetLog(2332), ElementsAre("M 1461 owner 7 at (0,0,0) second 0 level -1 flag 0",
                                             "M 1462 owner 7 at (0,0,0) second 0 level -1 flag 0", "C 1545",
                                             "sound effect\\SR_RAMPAGEBLASTER.wav"));
    // These rows pass the skill level on to the manager and give the target's position, where many
    // others send level -1 and the origin.
    EXPECT_THAT(TargetLog(2040), ElementsAre("sound effect\\AB_adoramus.wav",
                                             "M 1428 owner 9 at (10,0,20) second 9 level 5 flag 0",
                                             "M 1429 owner 9 at (10,0,20) second 9 level 5 flag 0"));
}

TEST_F(CClientStateSkillEffectsTest, CasterAuraIsNotRepeatedWhileItsEffectLives) {
    m_launch.liveManagerEffects = {{7, 1363}};
    EXPECT_THAT(TargetLog(2280), IsEmpty());
    State().m_minEffect = 1;
    // The live effect is still 1363, but in minimal mode the guard looks for 1494, so the aura
    // starts. Once 1494 is live it stays quiet again.
    EXPECT_THAT(TargetLog(2280), ElementsAre("M 1494 owner 7 at (0,0,0) second 0 level -1 flag 0",
                                             "M 1495 owner 7 at (0,0,0) second 0 level -1 flag 0"));
    m_launch.liveManagerEffects = {{7, 1494}};
    EXPECT_THAT(TargetLog(2280), IsEmpty());
}

TEST_F(CClientStateSkillEffectsTest, DelayedRowsFollowTheCastersMotionSpeed) {
    // The fixture's default is 1.0, at which a speed factor that was left out would go unnoticed.
    m_caster.motionSpeed = 1.5f;
    EXPECT_THAT(TargetLog(732),
                ElementsAre("M 1396 owner 7 at (0,0,0) second 0 level -1 flag 0",
                            "M 1397 owner 7 at (0,0,0) second 0 level -1 flag 0",
                            "M 1394 owner 9 at (0,0,0) second 0 level -1 flag 0", "delay 300",
                            "M 1395 owner 9 at (0,0,0) second 0 level -1 flag 0", "delay 300"));
    EXPECT_THAT(TargetLog(2288),
                ElementsAre("M 1296 owner 9 at (0,0,0) second 0 level -1 flag 0", "delay 250",
                            "M 1297 owner 9 at (0,0,0) second 0 level -1 flag 0", "delay 250",
                            "M 1324 owner 0 at (1,2,3) second 9 level -1 flag 0", "delay 250"));
    // Effect 1294 is launched three times with delays 200 apart, so the order of the pairs matters
    // as much as the ids.
    EXPECT_THAT(TargetLog(728),
                ElementsAre("sound arrowstorm.wav", "M 1293 owner 9 at (0,0,0) second 0 level -1 flag 0",
                            "M 1294 owner 9 at (0,0,0) second 0 level -1 flag 0", "delay 600",
                            "M 1294 owner 9 at (0,0,0) second 0 level -1 flag 0", "delay 800",
                            "M 1294 owner 9 at (0,0,0) second 0 level -1 flag 0", "delay 1000"));
}

TEST_F(CClientStateSkillEffectsTest, SpearStanceStartsOnceAndTheThrustAlwaysFollows) {
    EXPECT_THAT(TargetLog(2307),
                ElementsAre("M 1408 owner 7 at (0,0,0) second 0 level -1 flag 0",
                            "M 1404 owner 7 at (0,0,0) second 0 level -1 flag 0", "delay 200", "C 1409",
                            "aim (10,0,20)", "sound effect\\LG_CANNONSPEAR.wav"));
    // Effect 1408 on the caster marks the stance as running. Both stance effects and the delay
    // drop out, and the thrust, its aim and its sound stay the same.
    m_launch.liveManagerEffects = {{7, 1408}};
    EXPECT_THAT(TargetLog(2307), ElementsAre("C 1409", "aim (10,0,20)", "sound effect\\LG_CANNONSPEAR.wav"));
}

TEST_F(CClientStateSkillEffectsTest, BurstsAroundTheTargetDrawRadiusAngleAndDelayInThatOrder) {
    // Radius 1 is raised to 2; angle 9 * 10 = 90 degrees; delay 3 * 50.
    m_random = testkit::ScriptedRandom{1, 9, 3};
    const std::vector<std::string> log = TargetLog(2038);
    // Five leading lines, then twelve bursts of four lines each: two launches, each followed by
    // its delay. That makes 53.
    ASSERT_EQ(log.size(), 5u + 12u * 4u);
    EXPECT_EQ(log[0], "sound effect\\AB_judex.wav");
    EXPECT_EQ(log[4], "M 1632 owner 9 at (0,0,0) second 0 level -1 flag 0");
    // cos 90 * 2 is not exactly zero in floats; the point is 2 units toward -z.
    EXPECT_THAT(log[5], ::testing::StartsWith("M 1633 owner 0 at (10,0,18)"));
    EXPECT_EQ(log[6], "delay 150");
    EXPECT_THAT(log[7], ::testing::StartsWith("M 1634 owner 0 at (10,0,18)"));
    EXPECT_EQ(log[8], "delay 150");
    // Three draws for each of twelve bursts. The two effects of a burst share one position and one
    // delay, so a second set of draws would give 72.
    EXPECT_EQ(m_random.Draws(), 36u);
}

TEST_F(CClientStateSkillEffectsTest, RandomRotationIsDrawnOnlyForAnEffectThatWasMade) {
    m_random = testkit::ScriptedRandom{12};
    // The draw of 12 becomes a rotation of 120, ten times the number drawn.
    EXPECT_THAT(TargetLog(2258),
                ElementsAre("M 1703 owner 7 at (0,0,0) second 0 level -1 flag 0",
                            "M 1704 owner 7 at (0,0,0) second 0 level -1 flag 0",
                            "M 1705 owner 9 at (0,0,0) second 0 level -1 flag 0", "rotation 120", "C 776"));
    m_launch.refused = {1705};
    TargetLog(2258);
    // Two calls were made but just one number was taken: with 1705 refused there is no effect to
    // turn, and drawing anyway would shift the numbers for whatever draws next.
    EXPECT_EQ(m_random.Draws(), 1u);
}

TEST_F(CClientStateSkillEffectsTest, RowsThatDependOnTheirFirstEffect) {
    // 715: both launches first, then both aims.
    EXPECT_THAT(TargetLog(715), ElementsAre("T 1030", "T 1030", "aim (1,2,3)", "aim (1,2,3)",
                                            "sound effect\\LG_CANNONSPEAR.wav"));
    // Refuses the first effect of each of the three rows below. Skill 2413 then stops completely,
    // 2426 loses its aim and camera call but carries on, and 8426 loses the effect on the target
    // with its aim.
    m_launch.refused = {1584, 863, 24};
    EXPECT_THAT(TargetLog(2413), ElementsAre("C 1584"));
    EXPECT_THAT(TargetLog(2426), ElementsAre("C 863", "T 466", "sound effect\\LG_EARTHDRIVE.wav"));
    EXPECT_THAT(TargetLog(8426), ElementsAre("sound effect\\화염진.wav", "C 24"));
    m_launch.refused.clear();
    EXPECT_THAT(TargetLog(2413), ElementsAre("C 1584", "aim (10,0,20)", "sound effect\\metalic.wav"));
    EXPECT_THAT(TargetLog(2426),
                ElementsAre("C 863", "aim (10,0,20)", "cam", "T 466", "sound effect\\LG_EARTHDRIVE.wav"));
    EXPECT_THAT(TargetLog(8426), ElementsAre("sound effect\\화염진.wav", "C 24", "T 17", "aim (10,0,20)"));
}

TEST_F(CClientStateSkillEffectsTest, RowsThatDependOnTheActorsOwnEffects) {
    // Effect 890 on the caster removes 886, 890 and the sound from skill 2320 and leaves 58 and
    // 885. After the set is cleared, all five lines return in full.
    m_caster.ownEffects = {890};
    EXPECT_THAT(TargetLog(2320), ElementsAre("C 58", "C 885"));
    EXPECT_THAT(TargetLog(2327), ElementsAre("T 548", "T 550"));
    m_caster.ownEffects.clear();
    EXPECT_THAT(TargetLog(2320),
                ElementsAre("C 886", "C 890", "sound effect\\LG_MOONSLASHER.wav", "C 58", "C 885"));
    // Here the target's own effects count: 460 is not launched again while it is present, but 466
    // is launched either way.
    m_target.ownEffects = {460};
    EXPECT_THAT(TargetLog(8435), ElementsAre("T 466"));
    m_target.ownEffects.clear();
    EXPECT_THAT(TargetLog(8435), ElementsAre("T 466", "T 460"));
}

TEST_F(CClientStateSkillEffectsTest, ArrowsGoToTheTargetAndTheEightCellsAroundIt) {
    const std::vector<std::string> log = TargetLog(47);
    // The target stands in cell (2, 4); centres are 5 units apart at height -1.
    EXPECT_THAT(log, ElementsAre("arrow (1,2,3)->(10,0,20) 18", "arrow (1,2,3)->(15,-1,20) 18",
                                 "arrow (1,2,3)->(15,-1,25) 18", "arrow (1,2,3)->(15,-1,15) 18",
                                 "arrow (1,2,3)->(5,-1,20) 18", "arrow (1,2,3)->(5,-1,25) 18",
                                 "arrow (1,2,3)->(5,-1,15) 18", "arrow (1,2,3)->(10,-1,25) 18",
                                 "arrow (1,2,3)->(10,-1,15) 18"));
    // Without a world there are no cells to look up, so just the direct arrow is left.
    m_launch.hasWorld = false;
    EXPECT_THAT(TargetLog(47), ElementsAre("arrow (1,2,3)->(10,0,20) 18"));
}

TEST_F(CClientStateSkillEffectsTest, GameModeHelperRows) {
    EXPECT_THAT(TargetLog(525), ElementsAre("object 615 C->T -1"));
    // The 100 is the row's own duration: asking the launch for effect 537 would have given 999.
    EXPECT_THAT(TargetLog(490), ElementsAre("dummy 537 at (10,0,20) for 100 0"));
    EXPECT_THAT(TargetLog(5046), ElementsAre("M 1128 owner 7 at (1,2,3) second 9 level -1 flag 0",
                                             "M 1129 owner 9 at (10,0,20) second 9 level -1 flag 0"));
    EXPECT_THAT(TargetLog(5026), ElementsAre("M 1101 owner 0 at (1,2,3) second 0 level -1 flag 0",
                                             "M 1100 owner 7 at (1,2,3) second 9 level -1 flag 0"));
    const std::vector<std::string> diagonals = TargetLog(2212);
    ASSERT_EQ(diagonals.size(), 10u);
    // Each axis is offset by 15 times the sine of 45 degrees, about 10.6066, from the target: 10 +
    // 10.6066 = 20.6066 and 20 - 10.6066 = 9.3934.
    EXPECT_THAT(diagonals[2], ::testing::StartsWith("M 1553 owner 0 at (20.6066,0,9.3934)"));
}

// ---- Skinned-model tables

TEST_F(CClientStateSkillEffectsTest, SkinnedModelTablesAreFilledAndBoundsChecked) {
    // Before the tables are filled every id answers -1.
    EXPECT_EQ(State().GetSkillValueA(186), -1);
    EXPECT_EQ(State().GetSkillValueB(7), -1);

    State().InitSkillEffectIdTables();
    // With 5390 slots the last valid id is 5389, so 5390 is the first id past the end and must
    // answer -1 without reading the table.
    EXPECT_EQ(State().m_skillValueA.size(), 5390u);
    EXPECT_EQ(State().m_skillValueB.size(), 5390u);
    EXPECT_EQ(State().GetSkillValueA(186), 49);
    EXPECT_EQ(State().GetSkillValueA(5390), -1);
    EXPECT_EQ(State().GetSkillValueA(-1), -1);
    // Zero is a real entry, so callers have to compare with -1 to tell a missing value. Id 12 lies
    // inside the table but has no entry and gives -1.
    EXPECT_EQ(State().GetSkillValueA(0), 0);
    EXPECT_EQ(State().GetSkillValueA(6), 1);
    EXPECT_EQ(State().GetSkillValueA(7), 17);
    EXPECT_EQ(State().GetSkillValueA(12), -1);
    EXPECT_EQ(State().GetSkillValueA(2518), 1);
    EXPECT_EQ(State().GetSkillValueB(724), 1053);
    EXPECT_EQ(State().GetSkillValueB(763), 89);
    EXPECT_EQ(State().GetSkillValueB(5389), -1);
    // Together with the 139 entries counted earlier this leaves 5251 unset slots. The sum works
    // out only if each entry fills a slot of its own with a value other than -1.
    EXPECT_EQ(std::count(State().m_skillValueA.begin(), State().m_skillValueA.end(), -1), 5390 - 139);
    EXPECT_EQ(std::count(State().m_skillValueB.begin(), State().m_skillValueB.end(), -1), 5390 - 39);
}

// ---- Status icons

TEST_F(CClientStateSkillEffectsTest, StatusIconNamesFollowTheMountAndTheTable) {
    // The job picks between two sets of names: for icon 90 of type 1, job 4047 gives the i_p_
    // image and job 4050 the ordinary one.
    State().m_job = 4047;
    EXPECT_STREQ(State().GetStatusIconImageName(90, 1), "effect\\i_p_FIRE.tga");
    EXPECT_STREQ(State().GetStatusIconImageName(64, 4), "effect\\i_p_SAINT.tga");
    State().m_job = 4050;
    EXPECT_STREQ(State().GetStatusIconImageName(90, 1), "effect\\프레임런쳐.tga");
    EXPECT_STREQ(State().GetStatusIconImageName(17, 4), "effect\\아스페르시오.tga");

    EXPECT_STREQ(State().GetStatusIconImageName(762, 0), "effect\\SWORDCLAN.TGA");
    EXPECT_STREQ(State().GetStatusIconImageName(495, 1), "effect\\Agi_gogi.tga");
    EXPECT_STREQ(State().GetStatusIconImageName(40, 3), "effect\\공속물약.tga");
    EXPECT_STREQ(State().GetStatusIconImageName(289, 4), "effect\\민첩성증가.tga");
    // Null covers the ways to find nothing: a type without rows, an id that exists only under
    // another type, and negative numbers.
    EXPECT_EQ(State().GetStatusIconImageName(90, 5), nullptr);
    EXPECT_EQ(State().GetStatusIconImageName(90, 2), nullptr);
    EXPECT_EQ(State().GetStatusIconImageName(-1, -1), nullptr);
}

TEST_F(CClientStateSkillEffectsTest, ScriptIconNameWinsAndOutlivesTheNextScriptCall) {
    // Kind 5 has no row for icon 90 in the table, so a name for it can only come from the script.
    // For other kinds the empty string means that the script has no name to give.
    RunScript(
        "function GetEFSTImgFileName(id, kind) if kind == 5 then return 'effect\\\\s' .. id .. '.tga' end "
        "return '' end");
    const char* name = State().GetStatusIconImageName(90, 5);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "effect\\s90.tga");
    // A full collection frees Lua strings that nothing refers to any more. Together with the
    // further lookup below, it shows that the returned pointer does not depend on the string
    // staying alive inside Lua.
    lua_gc(m_bridge.GetState(), LUA_GCCOLLECT, 0);
    int32_t effect = 0;
    int32_t action = 0;
    State().GetSkillEffectParams(1, &effect, &action);
    EXPECT_STREQ(name, "effect\\s90.tga");
    // The script answers kind 1 with an empty string, so the table's name is used.
    EXPECT_STREQ(State().GetStatusIconImageName(90, 1), "effect\\프레임런쳐.tga");
}

}  // namespace
