/*
 * Tests the effect manager by what its effects experience. Most tests register allocators for
 * LoggingEffect, launch effects by id, run ProcessAll, RenderAll or FlushDeletes, and compare a
 * shared log of virtual calls with the exact sequence expected. An effect is launched, updated and
 * drawn, then moved to a pending list when it ends, and only a flush, ClearAll or the manager's
 * destruction releases and deletes it. A few tests use the real class table instead, and the last
 * ones cover the lookups and the frames that hold one answer for the length of a pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CAllocator.h"
#include "effect/CEffect.h"
#include "effect/CEffectAllocator.h"
#include "effect/CEffectMgr.h"
#include "effect/CSkill.h"
#include "effect/EffectLookups.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "script/CLuaBridge.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "world/CView.h"
#include "world/CWorld.h"

namespace {

// Everything the logging effects did, in order: "<name> <call>".
using EffectCallLog = std::vector<std::string>;

// What a logging effect does beyond logging.
struct LoggingEffectSetUp {
    // Starts each log line of the effect, so names must differ wherever a test has to tell effects
    // apart.
    std::string name;
    // Counted in frames. Together with endsWhenExpired, a duration of 0 makes the effect dead
    // before its first update.
    int32_t duration = CEffect::kDefaultDuration;
    // A persistent class behaves as if each launch for an owner asked for reuse: the running
    // effect is returned instead of a second one.
    bool isPersistent = false;
    // When set, IsAlive is IsOwnerAlive and not IsExpired; otherwise the default.
    bool endsWhenExpired = false;
    // Marks itself self-contained in Init; the callbacks of such a set-up
    // only log.
    bool selfContained = false;
    // Logs its IsAlive calls too.
    bool logsAliveChecks = false;
    // Called at the start of every Process.
    std::function<void(CEffect&)> onProcess = nullptr;
    // Called at the end of every Render.
    std::function<void(CEffect&)> onRender = nullptr;
};

// An effect that logs every call of its virtual operations.
class LoggingEffect : public CEffect {
public:
    // The id -1 is a placeholder that the manager overwrites with the launched id. Persistence is
    // set here and not in Init, because a launch that returns the running effect must not call
    // Init on it.
    LoggingEffect(EffectCallLog& log, LoggingEffectSetUp setUp)
        : CEffect(-1), m_log(log), m_setUp(std::move(setUp)) {
        m_isPersistent = m_setUp.isPersistent;
    }
    // The destructor body runs before the members go, so the name is still usable here; the log
    // must outlive the effect.
    ~LoggingEffect() override { Note("destroyed"); }

    void Init() override {
        Note("Init");
        // The duration set here is the one that counts, since Init runs after the manager has
        // filled the launch fields.
        m_duration = m_setUp.duration;
        if (m_setUp.selfContained) MarkSelfContained();
    }
    bool CheckViewRange(const std::optional<C3dVector>& playerPos) override {
        Note("CheckViewRange");
        // The base test still decides, so a logging effect is culled by distance like an effect
        // without its own test.
        return CEffect::CheckViewRange(playerPos);
    }
    void Process() override {
        // The number is the frame count before this update is added, so the first update logs 0.
        Note("Process " + std::to_string(m_frameCount));
        if (m_setUp.onProcess) m_setUp.onProcess(*this);
    }
    void Render() override {
        // The mirrored state is read while drawing, so the log shows what a real effect would have
        // seen in this pass.
        Note(EffectTimedViewKind2() ? "Render mirrored" : "Render");
        if (m_setUp.onRender) m_setUp.onRender(*this);
    }
    void Release() override { Note("Release"); }
    bool IsAlive() override {
        if (m_setUp.logsAliveChecks) Note("IsAlive");
        // The default ignores the duration, so without endsWhenExpired an effect lives on until
        // its owner goes or it is removed.
        return m_setUp.endsWhenExpired ? IsOwnerAlive() && !IsExpired() : CEffect::IsAlive();
    }
    void PlaySound() override { Note("PlaySound"); }

private:
    void Note(const std::string& call) { m_log.push_back(m_setUp.name + " " + call); }

    // Refers to the fixture's log, which all effects and the game mode share; that is what makes
    // the order between them visible.
    EffectCallLog& m_log;
    LoggingEffectSetUp m_setUp;
};

class LoggingEffectAllocator : public CAllocator {
public:
    LoggingEffectAllocator(EffectCallLog& log, LoggingEffectSetUp setUp)
        : m_log(log), m_setUp(std::move(setUp)) {}
    std::unique_ptr<CEffect> Create() const override {
        // Each effect gets its own copy of the set-up, so one allocator can serve repeated
        // launches of its id.
        return std::make_unique<LoggingEffect>(m_log, m_setUp);
    }

private:
    EffectCallLog& m_log;
    LoggingEffectSetUp m_setUp;
};

// An allocator that makes nothing.
class EmptyEffectAllocator : public CAllocator {
public:
    std::unique_ptr<CEffect> Create() const override { return nullptr; }
};

// A game mode that records the messages effects send it.
class EffectTestGameMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        if (message == kMsgCameraShake) {
            m_log->push_back("screen shake");
            // The bitwise OR is 0 only if all four values are 0, so one check covers them all. It
            // runs inside the pass that fired the event.
            EXPECT_EQ(value1 | value2 | value3 | value4, 0);
            return 0;
        }
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    // Must point to a log before an effect sends a screen shake; the fixture's constructor sets
    // it.
    EffectCallLog* m_log = nullptr;
};

// The process-wide manager with logging effect classes in place of the
// effect class table, a game mode and a world whose player stands at the
// origin.
class EffectMgrTest : public ::testing::Test {
protected:
    static constexpr int32_t kPlayerId = 2000;

    // The client state is reset before it is filled, and the mode becomes live before the player
    // is created in its world. The player's id equals m_aid, so owner 2000 stands for the player's
    // own character.
    EffectMgrTest() {
        ResetClientStateForTests();
        GetClientState().m_aid = kPlayerId;
        GetClientState().m_isEffectOn = 1;
        // The empty table leaves every id unregistered, so a test meets only the classes it
        // registers itself.
        CEffectMgr::CreateInstance({});
        m_mode.m_log = &m_log;
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
        m_world.CreatePlayer();
        m_world.GetPlayer()->m_id = kPlayerId;
    }
    // The manager goes first: destroying it still calls Release and writes to the log, and its
    // effects may belong to characters of the world. The saved game mode returns only after the
    // world is empty.
    ~EffectMgrTest() override {
        CEffectMgr::DestroyInstance();
        m_world.ClearObjects();
        SetLiveGameMode(m_savedMode);
        ResetClientStateForTests();
    }

    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    void Register(int32_t effectId, LoggingEffectSetUp setUp) {
        // A failed ASSERT leaves only this helper, not the test that called it, but the test is
        // still marked as failed.
        ASSERT_TRUE(
            Manager().Register(effectId, std::make_unique<LoggingEffectAllocator>(m_log, std::move(setUp))));
    }
    // Launches at (1, 2, 3) with target 0 and param -1, which mean no target and no parameter.
    CEffect* Launch(int32_t ownerId, int32_t effectId, bool reuse = false) {
        return Manager().LaunchEffect(ownerId, effectId, 1.0f, 2.0f, 3.0f, 0, -1, reuse);
    }
    // An owner id needs a character in the world if the effect is to survive a logic step, because
    // the default IsAlive asks for the owner. Tests that only launch and look up can use ids that
    // nobody has.
    CPc* AddCharacter(int32_t id) {
        auto* character = new CPc();
        character->m_id = id;
        m_world.AddActor(character);
        return character;
    }

    // Declared first and so destroyed last, after the mode and the world that may still use it.
    EffectCallLog m_log;
    EffectTestGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
};

// ---- Launching ----

enum class EffectLaunchAnswer { kNull, kNewEffect, kRunningEffect };

// One launch and its expected answer. The owner is the same for the running effect and the tested
// launch, so reuse and the aura rule can apply.
struct EffectLaunchCase {
    const char* what;
    int32_t ownerId;
    int32_t runningId;  // launched for the owner first; -2: nothing
    int32_t effectId;
    bool reuse;
    EffectLaunchAnswer answer;
};

// Every case starts from an empty manager, launches the running effect if there is one, and then
// measures only the second launch by its answer, the live count and the new log lines.
TEST_F(EffectMgrTest, LaunchRulesFollowTheIdRangeTheAuraTheReuseFlagAndPersistence) {
    const std::vector<EffectLaunchCase> cases = {
        {"id below the range", 7, -2, -1, false, EffectLaunchAnswer::kNull},
        {"id above the range", 7, -2, 60001, false, EffectLaunchAnswer::kNull},
        {"unregistered id in the range", 7, -2, 1, false, EffectLaunchAnswer::kNull},
        {"lowest id", 7, -2, 0, false, EffectLaunchAnswer::kNewEffect},
        {"highest id", 7, -2, 60000, false, EffectLaunchAnswer::kNewEffect},
        {"allocator that makes nothing", 7, -2, 13, false, EffectLaunchAnswer::kNull},
        {"978 while the owner shows the aura", 7, 200, 978, false, EffectLaunchAnswer::kNull},
        {"979 while the owner shows the aura", 7, 200, 979, false, EffectLaunchAnswer::kNull},
        {"978 without the aura", 7, -2, 978, false, EffectLaunchAnswer::kNewEffect},
        {"second launch without reuse", 7, 12, 12, false, EffectLaunchAnswer::kNewEffect},
        {"second launch with reuse", 7, 12, 12, true, EffectLaunchAnswer::kRunningEffect},
        {"second launch of a persistent class", 7, 14, 14, false, EffectLaunchAnswer::kRunningEffect},
        {"reuse without an owner", 0, 12, 12, true, EffectLaunchAnswer::kNewEffect},
        {"persistent class without an owner", 0, 14, 14, false, EffectLaunchAnswer::kNewEffect},
    };
    // The ids -1 and 60001 are registered on purpose: their launches must fail on the range check,
    // not for want of an allocator. Id 1 stays unregistered to cover that other reason.
    for (int32_t effectId : {-1, 0, 12, 200, 978, 979, 60000, 60001}) Register(effectId, {.name = "plain"});
    Register(14, {.name = "persistent", .isPersistent = true});
    ASSERT_TRUE(Manager().Register(13, std::make_unique<EmptyEffectAllocator>()));

    for (const EffectLaunchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the effects of the previous case but keeps the registrations, which are made
        // once for all cases.
        Manager().ClearAll();
        CEffect* running = c.runningId == -2 ? nullptr : Launch(c.ownerId, c.runningId);
        const size_t effectsBefore = Manager().GetLiveEffectCount();
        // Drops the lines of the running effect, so that the log holds only what the tested launch
        // did.
        m_log.clear();

        CEffect* launched = Launch(c.ownerId, c.effectId, c.reuse);

        switch (c.answer) {
            case EffectLaunchAnswer::kNull:
                EXPECT_EQ(launched, nullptr);
                EXPECT_EQ(Manager().GetLiveEffectCount(), effectsBefore);
                EXPECT_TRUE(m_log.empty());
                break;
            case EffectLaunchAnswer::kNewEffect:
                ASSERT_NE(launched, nullptr);
                // When nothing was running this compares with null and adds nothing; for a second
                // launch it proves that a separate effect was made.
                EXPECT_NE(launched, running);
                EXPECT_EQ(Manager().GetLiveEffectCount(), effectsBefore + 1);
                EXPECT_EQ(m_log.size(), 2u);  // Init and PlaySound
                break;
            case EffectLaunchAnswer::kRunningEffect:
                EXPECT_EQ(launched, running);
                EXPECT_EQ(Manager().GetLiveEffectCount(), effectsBefore);
                EXPECT_TRUE(m_log.empty());  // no second Init
                break;
        }
    }
}

// Every launch is recorded, made or refused, but a long session keeps only
// the latest ones: the record never grows past its limit.
TEST_F(EffectMgrTest, TheLaunchRecordKeepsOnlyTheLatestLaunches) {
    const int32_t launches = static_cast<int32_t>(CEffectMgr::kLaunchRecordLimit) + 10;
    // Id -1 is refused, yet each refusal is recorded. The owners are numbered from 1, so with ten
    // launches beyond the limit, owners 1 to 10 fall out and 11 becomes the oldest entry.
    for (int32_t n = 0; n < launches; ++n) Launch(n + 1, -1);
    const auto& record = Manager().GetLaunchedEffects();
    ASSERT_EQ(record.size(), CEffectMgr::kLaunchRecordLimit);
    EXPECT_EQ(record.front().ownerId, 11);
    EXPECT_EQ(record.back().ownerId, launches);
}

TEST_F(EffectMgrTest, RefusedIdsAreNotRegistered) {
    Register(12, {.name = "a"});
    // A second allocator for a taken id is turned down and so is a null one; neither may disturb
    // what is already registered.
    EXPECT_FALSE(
        Manager().Register(12, std::make_unique<LoggingEffectAllocator>(m_log, LoggingEffectSetUp{})));
    EXPECT_FALSE(Manager().Register(15, nullptr));
    EXPECT_TRUE(Manager().IsRegistered(12));
    EXPECT_FALSE(Manager().IsRegistered(15));
    ASSERT_NE(Launch(7, 12), nullptr);
    EXPECT_EQ(m_log.front(), "a Init");  // the first allocator stays
}

TEST_F(EffectMgrTest, LaunchFillsTheLaunchFieldsBeforeInitThenPlaysTheSound) {
    CPc* target = AddCharacter(55);
    // Set before the launch, because the effect takes the target's position at that moment.
    target->m_pos = C3dVector{4.0f, 5.0f, 6.0f};
    Register(12, {.name = "a"});

    CEffect* effect = Manager().LaunchEffect(7, 12, 1.0f, 2.0f, 3.0f, 55, 4, false);
    // Nobody in the world has id 56, so this launch must look like one without a target. The id is
    // dropped too, not just the position.
    CEffect* plain = Manager().LaunchEffect(7, 12, 1.0f, 2.0f, 3.0f, 56, -1, false);

    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(m_log, (EffectCallLog{"a Init", "a PlaySound", "a Init", "a PlaySound"}));
    EXPECT_EQ(effect->m_effectId, 12);  // the class said -1
    EXPECT_EQ(effect->m_ownerId, 7);
    EXPECT_FLOAT_EQ(effect->m_pos.y, 2.0f);
    EXPECT_EQ(effect->m_param, 4);
    EXPECT_EQ(effect->m_targetId, 55);
    EXPECT_FLOAT_EQ(effect->m_targetPos.z, 6.0f);
    EXPECT_EQ(effect->m_duration, CEffect::kDefaultDuration);
    EXPECT_FALSE(effect->m_forceRender);  // no script to ask
    // A missing target and param -1 leave the defaults.
    EXPECT_EQ(plain->m_param, -1);
    EXPECT_EQ(plain->m_targetId, 0);
    EXPECT_FLOAT_EQ(plain->m_targetPos.z, 0.0f);
    EXPECT_EQ(plain->m_extraValue, 1);
    // The older one is found first.
    EXPECT_EQ(Manager().FindEffect(7, 12), effect);
    EXPECT_TRUE(Manager().HasEffect(7, 12));
    EXPECT_FALSE(Manager().HasEffect(8, 12));
    EXPECT_FALSE(Manager().HasEffect(7, 13));
}

TEST_F(EffectMgrTest, TheScriptMarksTheEffectsThatAreDrawnWhileEffectsAreOff) {
    CLuaBridge lua;
    lua.Init();
    ASSERT_EQ(luaL_dostring(lua.GetState(), "function IsForceRenderEffect(id) return id == 12 end"), 0);
    // The script is asked during the launch, so the state must be in place before the two launches
    // below.
    GetClientState().m_luaState = &lua;
    Register(12, {.name = "a"});
    Register(13, {.name = "b"});
    CEffect* forced = Launch(0, 12);
    CEffect* plain = Launch(0, 13);
    // The bridge is a local object, so its pointer is taken out of the client state before it
    // goes. The answers stay, since each effect stored its flag when it was launched.
    GetClientState().m_luaState = nullptr;
    EXPECT_TRUE(forced->m_forceRender);
    EXPECT_FALSE(plain->m_forceRender);
}

// ---- The process, render and flush passes ----

TEST_F(EffectMgrTest, AnExpiringEffectIsProcessedForItsDurationDrawnOnceMoreAndDeletedAtTheFlush) {
    // With duration 3 the effect is updated at frames 0, 1 and 2. The third update leaves it
    // expired, but life is checked at the start of a logic step, so the render pass before the
    // next step still draws it.
    Register(12, {.name = "a", .duration = 3, .endsWhenExpired = true});
    ASSERT_NE(Launch(0, 12), nullptr);
    m_log.clear();

    for (int32_t step = 0; step < 3; ++step) Manager().ProcessAll();
    Manager().RenderAll();
    EXPECT_EQ(m_log, (EffectCallLog{"a CheckViewRange", "a Process 0", "a CheckViewRange", "a Process 1",
                                    "a CheckViewRange", "a Process 2", "a Render"}));

    // The next step retires it: no update, no drawing, deletion only at the flush.
    m_log.clear();
    Manager().ProcessAll();
    Manager().RenderAll();
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(Manager().FindEffect(0, 12), nullptr);
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 1u);
    // Another step must not put the effect on the pending list a second time, or the flush would
    // release it twice.
    Manager().ProcessAll();
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 1u);

    Manager().FlushDeletes();
    EXPECT_EQ(m_log, (EffectCallLog{"a Release", "a destroyed"}));
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 0u);
    // The list is empty now; the log staying at two lines shows that nothing is released again.
    Manager().FlushDeletes();
    EXPECT_EQ(m_log.size(), 2u);
}

TEST_F(EffectMgrTest, EffectsWithoutOwnerComeFirstThenOwnersInAscendingIdEachInLaunchOrder) {
    Register(12, {.name = "e"});
    AddCharacter(3);
    AddCharacter(5);
    Register(150, {.name = "5a"});
    Register(100, {.name = "0a"});
    Register(130, {.name = "3a"});
    Register(151, {.name = "5b"});
    // The launches mix the owners on purpose. The walk must sort 0, 3, 5 by owner id and keep 5a
    // before 5b because it was launched first.
    Launch(5, 150);
    Launch(0, 100);
    Launch(3, 130);
    Launch(5, 151);
    m_log.clear();

    Manager().RenderAll();

    EXPECT_EQ(m_log, (EffectCallLog{"0a Render", "3a Render", "5a Render", "5b Render"}));
}

TEST_F(EffectMgrTest, AnEffectWhoseOwnerLeavesTheWorldEndsInTheNextStep) {
    CPc* owner = AddCharacter(9);
    Register(12, {.name = "a"});
    ASSERT_NE(Launch(9, 12), nullptr);
    // Moved after the launch, so the position found below can only come from the step copying it
    // from the owner.
    owner->m_pos = C3dVector{7.0f, 0.0f, 8.0f};
    Manager().ProcessAll();
    EXPECT_FLOAT_EQ(Manager().FindEffect(9, 12)->m_pos.x, 7.0f);  // it follows its owner

    // The default IsAlive fails once the owner cannot be found, so the next step retires the
    // effect although its time is not over.
    ASSERT_TRUE(m_world.RemoveActor(9));
    Manager().ProcessAll();

    EXPECT_EQ(Manager().FindEffect(9, 12), nullptr);
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 1u);
}

// The update of a changes the list that is being walked in three ways: it removes the next entry,
// removes itself and appends a new one. The walk must not visit b, and must still reach c.
TEST_F(EffectMgrTest, RemovalAndLaunchesDuringThePassDoNotDisturbTheWalk) {
    Register(13, {.name = "b"});
    Register(14, {.name = "c"});
    Register(12, {.name = "a", .onProcess = [](CEffect& self) {
                      CEffectMgr& manager = Manager();
                      manager.RemoveOwnerEffect(0, 13);  // the next one in the list
                      manager.RemoveEffect(&self);
                      manager.RemoveEffect(&self);  // a second removal changes nothing
                      manager.LaunchEffect(0, 14, 0.0f, 0.0f, 0.0f, 0, -1, false);
                  }});
    Launch(0, 12);
    Launch(0, 13);
    m_log.clear();

    Manager().ProcessAll();

    // b ended before its turn; c joined the list and is updated in the same pass.
    EXPECT_EQ(m_log, (EffectCallLog{"a CheckViewRange", "a Process 0", "c Init", "c PlaySound",
                                    "c CheckViewRange", "c Process 0"}));
    EXPECT_EQ(Manager().GetLiveEffectCount(), 1u);
    // Ended effects are only moved to the pending list, so self stays a valid object until its own
    // Process has returned.
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 2u);
    m_log.clear();
    Manager().FlushDeletes();  // in the order they ended
    EXPECT_EQ(m_log, (EffectCallLog{"b Release", "b destroyed", "a Release", "a destroyed"}));
}

// Here the removed entry lies behind the walk. If the list closed up at once and the walk went on
// by index, d would slip into the current place and be skipped.
TEST_F(EffectMgrTest, RemovalAndLaunchesDuringTheRenderPassDoNotDisturbItsWalk) {
    Register(12, {.name = "a"});
    Register(14, {.name = "c"});
    Register(15, {.name = "d"});
    Register(13, {.name = "b", .onRender = [](CEffect&) {
                      CEffectMgr& manager = Manager();
                      manager.RemoveOwnerEffect(0, 12);  // the one drawn before
                      manager.LaunchEffect(0, 14, 0.0f, 0.0f, 0.0f, 0, -1, false);
                  }});
    Launch(0, 12);
    Launch(0, 13);
    Launch(0, 15);
    m_log.clear();

    Manager().RenderAll();

    // d keeps its turn after a ended; c joined the list and is drawn in the same pass.
    EXPECT_EQ(m_log, (EffectCallLog{"a Render", "b Render", "c Init", "c PlaySound", "d Render", "c Render"}));
    // The live effects are b, d and c, in launch order; a has left the list but is still waiting
    // for the flush.
    EXPECT_EQ(Manager().GetLiveEffectCount(), 3u);
    EXPECT_EQ(Manager().GetLiveEffect(0)->m_effectId, 13);
    EXPECT_EQ(Manager().GetLiveEffect(1)->m_effectId, 15);
    EXPECT_EQ(Manager().GetLiveEffect(2)->m_effectId, 14);
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 1u);
}

// The list lengths of the walk tests: shorter than, as long as and longer
// than the few slots the walks look ahead.
constexpr int32_t kWalkListLengths[] = {1, 2, 4, 5, 6, 9};

TEST_F(EffectMgrTest, EveryPassVisitsEachEffectOnceInLaunchOrderWithTheLaunchesOfThePassLast) {
    // Effects 50 + k are named "ek"; the first and the last of the list each
    // launch "late" in their step and in their draw.
    constexpr int32_t kFirstId = 50;
    constexpr int32_t kLateId = 49;
    // Captured by reference, so the effects registered once below follow the length of the current
    // round. The callbacks run only inside this test's passes, while the variable exists.
    int32_t length = 0;
    // In a list of one the first and the last are the same effect, which then launches once and
    // not twice.
    const auto launchesLate = [&length](const CEffect& self) {
        return self.m_effectId == kFirstId || self.m_effectId == kFirstId + length - 1;
    };
    const auto launchLate = [launchesLate](CEffect& self) {
        if (launchesLate(self)) Manager().LaunchEffect(0, kLateId, 0.0f, 0.0f, 0.0f, 0, -1, false);
    };
    Register(kLateId, {.name = "late"});
    // Nine effects are registered, enough for the longest list; shorter rounds launch only the
    // first ones.
    for (int32_t k = 0; k < 9; ++k)
        Register(kFirstId + k,
                 {.name = "e" + std::to_string(k), .onProcess = launchLate, .onRender = launchLate});

    for (const int32_t listLength : kWalkListLengths) {
        SCOPED_TRACE(listLength);
        Manager().ClearAll();
        length = listLength;
        for (int32_t k = 0; k < listLength; ++k) Launch(0, kFirstId + k);
        // The number of late effects that each pass adds: one for a list of one, two for the
        // longer lists.
        const int32_t lateCount = listLength == 1 ? 1 : 2;
        const std::vector<std::string> launchLog = {"late Init", "late PlaySound"};

        // The launch lines follow the update of the effect that launched, while the check and
        // update of the late effects come only after the whole original list.
        EffectCallLog expectedStep;
        for (int32_t k = 0; k < listLength; ++k) {
            const std::string name = "e" + std::to_string(k);
            expectedStep.insert(expectedStep.end(), {name + " CheckViewRange", name + " Process 0"});
            if (k == 0 || k == listLength - 1)
                expectedStep.insert(expectedStep.end(), launchLog.begin(), launchLog.end());
        }
        for (int32_t late = 0; late < lateCount; ++late)
            expectedStep.insert(expectedStep.end(), {"late CheckViewRange", "late Process 0"});
        m_log.clear();
        Manager().ProcessAll();
        EXPECT_EQ(m_log, expectedStep);

        EffectCallLog expectedDraw;
        for (int32_t k = 0; k < listLength; ++k) {
            expectedDraw.push_back("e" + std::to_string(k) + " Render");
            if (k == 0 || k == listLength - 1)
                expectedDraw.insert(expectedDraw.end(), launchLog.begin(), launchLog.end());
        }
        // The effects launched in the step, then those launched in this draw.
        for (int32_t late = 0; late < 2 * lateCount; ++late) expectedDraw.push_back("late Render");
        m_log.clear();
        Manager().RenderAll();
        EXPECT_EQ(m_log, expectedDraw);
        // For a list of four, the step adds two and the draw two more, which makes eight live
        // effects.
        EXPECT_EQ(Manager().GetLiveEffectCount(), static_cast<size_t>(listLength + 2 * lateCount));
    }
}

TEST_F(EffectMgrTest, TheOneWalkOfSelfContainedEffectsChecksAndUpdatesEachOnceAndEndsTheDeadOnes) {
    // Effects 70 + k are named "fk"; the second and the last are dead from the start.
    constexpr int32_t kFirstId = 70;
    for (int32_t k = 0; k < 9; ++k) {
        // A duration of 0 is already reached at frame 0, so the first alive check fails. The
        // others last longer than the single step each round runs.
        const bool dead = k == 1 || k == 8;
        Register(kFirstId + k, {.name = "f" + std::to_string(k),
                                .duration = dead ? 0 : 5,
                                .endsWhenExpired = true,
                                .selfContained = true,
                                .logsAliveChecks = true});
    }
    for (const int32_t listLength : kWalkListLengths) {
        SCOPED_TRACE(listLength);
        Manager().ClearAll();
        // The list ends with a dead effect when it is longer than two.
        for (int32_t k = 0; k < listLength; ++k) Launch(0, kFirstId + (k == listLength - 1 && k > 1 ? 8 : k));

        EffectCallLog expected;
        EffectCallLog expectedEnds;
        size_t liveCount = 0;
        for (int32_t k = 0; k < listLength; ++k) {
            // Repeats the launch rule above, so the expected log names the effects that were
            // really launched. For a list of four it expects f1 and f8 dead and two effects alive.
            const bool dead = k == 1 || (k == listLength - 1 && k > 1);
            const std::string name = "f" + std::to_string(dead && k > 1 ? 8 : k);
            // The alive check of each effect stands directly before its own update. Two separate
            // walks would log all the checks first.
            expected.push_back(name + " IsAlive");
            if (dead) {
                expectedEnds.insert(expectedEnds.end(), {name + " Release", name + " destroyed"});
                // A dead effect gets its alive check and nothing else in the step; release and
                // deletion wait for the flush.
                continue;
            }
            expected.insert(expected.end(), {name + " CheckViewRange", name + " Process 0"});
            ++liveCount;
        }
        m_log.clear();
        Manager().ProcessAll();
        EXPECT_EQ(m_log, expected);
        EXPECT_EQ(Manager().GetLiveEffectCount(), liveCount);
        m_log.clear();
        Manager().FlushDeletes();  // in the order they ended
        EXPECT_EQ(m_log, expectedEnds);
    }
}

// ---- One walk or two in the logic step ----

// Effect ids of the walk tests.
constexpr int32_t kLookingEffect = 12;      // not self-contained: looks for kDeadEffect in its step
constexpr int32_t kDeadEffect = 13;         // self-contained, dead from the start
constexpr int32_t kPlainEffect = 20;        // self-contained, lives on
constexpr int32_t kOtherSharedEffect = 21;  // not self-contained

// Sets up classes that reveal whether the logic step walks the list once or twice. The effect
// named a reports whether the dead effect after it is still listed, which depends on whether the
// dead ones were ended before the first update.
class EffectWalkTest : public EffectMgrTest {
protected:
    EffectWalkTest() {
        Register(kLookingEffect, {.name = "a", .onProcess = [this](CEffect& self) {
                                      // Searches under the owner of the looking effect, so a and d
                                      // must be launched for the same owner in each case.
                                      const bool seen = Manager().HasEffect(self.m_ownerId, kDeadEffect);
                                      m_log.push_back(seen ? "a sees d" : "a sees no d");
                                  }});
        // Dead from the start yet still listed until a step checks it, so whoever is updated
        // before that check can find it.
        Register(kDeadEffect, {.name = "d", .duration = 0, .endsWhenExpired = true, .selfContained = true});
        Register(kPlainEffect, {.name = "s", .selfContained = true});
        Register(kOtherSharedEffect, {.name = "x"});
    }
};

// An update that can look at other effects must not meet dead ones, so the step first walks the
// list to end them and then walks it again to update. One combined walk would update a before d
// was checked.
TEST_F(EffectWalkTest, WhileAnEffectThatIsNotSelfContainedRunsEveryDeadEffectEndsBeforeAnyUpdate) {
    // Each case launches and ends effects before the step; the effect that
    // looks runs in all of them, so the dead one after it must be gone by
    // its update.
    struct WalkCase {
        const char* what;
        std::function<void()> arrange;
        size_t liveAfter;
    };
    const WalkCase cases[] = {
        {"the looking effect alone is not self-contained",
         [this] {
             Launch(0, kLookingEffect);
             Launch(0, kDeadEffect);
         },
         1},
        {"another effect that is not self-contained ended before the step",
         [this] {
             CEffect* other = Launch(0, kOtherSharedEffect);
             Launch(0, kLookingEffect);
             // Ending x must not make the step forget that a, which is not self-contained either,
             // is still running.
             Manager().RemoveEffect(other);
             Launch(0, kDeadEffect);
         },
         1},
        {"a self-contained effect ended before the step",
         [this] {
             Launch(0, kLookingEffect);
             // The mirror case: the end of a self-contained effect must not count against the
             // others, or the step would wrongly go back to one walk.
             Manager().RemoveEffect(Launch(0, kPlainEffect));
             Launch(0, kDeadEffect);
         },
         1},
        {"the looking effect has an owner of its own",
         [this] {
             AddCharacter(4);
             Launch(0, kPlainEffect);
             // Lists of other owners count as well. The plain effect and the looking one remain,
             // hence two live effects.
             Launch(4, kLookingEffect);
             Launch(4, kDeadEffect);
         },
         2},
    };
    for (const WalkCase& walkCase : cases) {
        SCOPED_TRACE(walkCase.what);
        Manager().ClearAll();
        walkCase.arrange();
        m_log.clear();

        Manager().ProcessAll();

        // Both checks are needed: the first proves that a was updated at all, the second that it
        // did not see d.
        EXPECT_NE(std::find(m_log.begin(), m_log.end(), "a sees no d"), m_log.end());
        EXPECT_EQ(std::find(m_log.begin(), m_log.end(), "a sees d"), m_log.end());
        EXPECT_EQ(Manager().GetLiveEffectCount(), walkCase.liveAfter);
    }
}

// Pins the cost of two walks: life is decided for all effects before the first update, so an
// effect whose time is cut short later in the step keeps that step's update.
TEST_F(EffectWalkTest, AnEffectThatAnEarlierUpdateKillsIsStillUpdatedInThatStep) {
    Register(30, {.name = "b", .duration = 5, .endsWhenExpired = true, .selfContained = true});
    Register(31, {.name = "k", .onProcess = [](CEffect&) {
                      // Works from the next step on. In this step b passed its check while its
                      // duration was still 5.
                      if (CEffect* later = Manager().FindEffect(0, 30)) later->m_duration = 0;
                  }});
    Launch(0, 31);
    Launch(0, 30);
    m_log.clear();

    // Since k is not self-contained, the step takes two walks; in a single walk b would be checked
    // after k and would miss this update.
    Manager().ProcessAll();
    EXPECT_EQ(m_log, (EffectCallLog{"k CheckViewRange", "k Process 0", "b CheckViewRange", "b Process 0"}));

    m_log.clear();
    Manager().ProcessAll();
    EXPECT_EQ(m_log, (EffectCallLog{"k CheckViewRange", "k Process 1"}));
    EXPECT_FALSE(Manager().HasEffect(0, 30));
}

TEST_F(EffectWalkTest, WhenEveryEffectIsSelfContainedEachIsCheckedThenUpdatedInOneWalk) {
    Register(40, {.name = "s1", .selfContained = true, .logsAliveChecks = true});
    Register(41, {.name = "d",
                  .duration = 0,
                  .endsWhenExpired = true,
                  .selfContained = true,
                  .logsAliveChecks = true});
    Register(42, {.name = "s2", .selfContained = true, .logsAliveChecks = true});
    Launch(0, 40);
    Launch(0, 41);
    Launch(0, 42);
    // An effect that is not self-contained and has ended leaves the one walk to the others.
    Manager().RemoveEffect(Launch(0, kOtherSharedEffect));
    m_log.clear();

    Manager().ProcessAll();

    // Check and update alternate from effect to effect, which is the mark of the single walk; d
    // shows only its check.
    EXPECT_EQ(m_log, (EffectCallLog{"s1 IsAlive", "s1 CheckViewRange", "s1 Process 0", "d IsAlive",
                                    "s2 IsAlive", "s2 CheckViewRange", "s2 Process 0"}));
    m_log.clear();
    Manager().FlushDeletes();  // in the order they ended
    // The effect x was removed before the step and d during it, so x stands first on the pending
    // list.
    EXPECT_EQ(m_log, (EffectCallLog{"x Release", "x destroyed", "d Release", "d destroyed"}));
}

TEST_F(EffectMgrTest, ClipsAwayFromTheirOwnersAndEmittersOfTheClassTableAreSelfContained) {
    struct ClassCase {
        int32_t effectId;
        bool selfContained;
    };
    const ClassCase cases[] = {
        {141, true},    // a clip
        {1412, true},   // the clip that plays its own clip name
        {1012, false},  // a hat clip, placed on its owner's head
        {1061, false},  // a clip anchored to its owner
        {974, true},    // the emitter
        {1073, true},   // the emitter with animated particles
        {1059, false},  // the wall effect
    };
    // An empty client folder: the clips and textures the effects ask for are missing.
    testkit::TempFolder clientFolder;
    platform::PosixFileSystem clientFiles{clientFolder.Path()};
    testkit::ManualClock manualClock;
    // Declared before the manager below and so destroyed after it; the manager's effects can use
    // the clock and files up to their end.
    testkit::ScopedServices services(platform::Services{.clock = &manualClock, .files = &clientFiles});
    // A separate manager built with the real class table, next to the process-wide one whose table
    // the fixture leaves empty.
    CEffectMgr manager;
    ASSERT_TRUE(manager.IsReady());
    for (const ClassCase& classCase : cases) {
        SCOPED_TRACE(classCase.effectId);
        // The missing files must not stop the launch: the effect is still made, and its class and
        // set-up alone decide the answer checked below.
        const CEffect* effect = manager.LaunchEffect(0, classCase.effectId, 0.0f, 0.0f, 0.0f, 0, -1, false);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->IsSelfContained(), classCase.selfContained);
    }
}

TEST_F(EffectMgrTest, RemovingByOwnerEndsOnlyThatOwnersEffects) {
    Register(12, {.name = "a"});
    Register(13, {.name = "b"});
    AddCharacter(7);
    AddCharacter(8);
    Launch(7, 12);
    Launch(7, 13);
    Launch(8, 12);

    // Owner 7 has effects but none with id 99, and owner 44 further down has none at all; both
    // requests must pass without a trace.
    Manager().RemoveOwnerEffect(7, 99);  // nothing there
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 0u);
    Manager().RemoveOwnerEffect(7, 13);
    EXPECT_FALSE(Manager().HasEffect(7, 13));
    // Only a is left for this call, because b is already pending. That gives two pending effects,
    // with b released first.
    Manager().RemoveOwnerEffects(7);
    Manager().RemoveOwnerEffects(44);

    EXPECT_FALSE(Manager().HasEffect(7, 12));
    EXPECT_TRUE(Manager().HasEffect(8, 12));
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 2u);
    m_log.clear();
    Manager().FlushDeletes();
    EXPECT_EQ(m_log, (EffectCallLog{"b Release", "b destroyed", "a Release", "a destroyed"}));
}

TEST_F(EffectMgrTest, ClearAllReleasesAndDeletesEverythingAtOnce) {
    Register(12, {.name = "a"});
    Register(974, {.name = "tool"});
    AddCharacter(7);
    Launch(7, 12);
    CEffect* tool = Launch(0, 974);
    // Leaves one effect pending and one live, so ClearAll has both lists to empty; the log shows
    // the pending one released first.
    Manager().RemoveOwnerEffect(7, 12);  // already pending
    m_log.clear();

    Manager().ClearAll();
    // A holder that kept the deleted effect and removes it changes nothing.
    Manager().RemoveEffect(tool);
    // Lives on the stack and was never launched. The manager must neither put it on the pending
    // list nor delete it.
    CEffect stranger(-1);
    Manager().RemoveEffect(&stranger);
    Manager().FlushDeletes();

    EXPECT_EQ(m_log, (EffectCallLog{"a Release", "a destroyed", "tool Release", "tool destroyed"}));
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
    EXPECT_EQ(Manager().GetPendingDeleteCount(), 0u);
    EXPECT_EQ(Manager().FindEffect(0, 974), nullptr);
    // The tool effects are found through their own lookup, which has to be emptied too or it would
    // answer with a deleted object.
    EXPECT_EQ(Manager().GetToolEffect(974, 0), nullptr);
    m_log.clear();
    Manager().ClearAll();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(EffectMgrTest, DestroyingTheManagerReleasesItsEffects) {
    Register(12, {.name = "a"});
    Launch(0, 12);
    m_log.clear();
    // The effect skips the pending list and is released at once. The fixture's destructor calls
    // DestroyInstance again, so a second call must be harmless.
    CEffectMgr::DestroyInstance();
    EXPECT_EQ(m_log, (EffectCallLog{"a Release", "a destroyed"}));
}

TEST_F(EffectMgrTest, ToolEffectsAreFoundByKindAndIndexAndNeverAfterTheyEnded) {
    Register(974, {.name = "emitter"});
    Register(1412, {.name = "clip"});
    CEffect* first = Launch(0, 974);
    CEffect* second = Launch(0, 974);
    // Kinds are counted separately: this is index 0 of kind 1412 although two effects of kind 974
    // came before it.
    CEffect* clip = Launch(0, 1412);

    EXPECT_EQ(Manager().GetToolEffect(974, 0), first);
    EXPECT_EQ(Manager().GetToolEffect(974, 1), second);
    EXPECT_EQ(Manager().GetToolEffect(974, 2), nullptr);
    EXPECT_EQ(Manager().GetToolEffect(1412, 0), clip);
    EXPECT_EQ(Manager().GetToolEffect(1025, 0), nullptr);

    Manager().RemoveEffect(first);
    // The flush deletes the first effect, so its slot has to answer null. Moving the second one
    // down would change the index its holder knows.
    Manager().FlushDeletes();
    EXPECT_EQ(Manager().GetToolEffect(974, 0), nullptr);
    EXPECT_EQ(Manager().GetToolEffect(974, 1), second);  // the indexes stay
}

// ---- The effect base ----

TEST_F(EffectMgrTest, ABareEffectLivesWithoutOwnerAndExpiresAfterSixtyFrames) {
    CEffect effect(5);
    EXPECT_EQ(effect.m_effectId, 5);
    EXPECT_TRUE(effect.IsAlive());
    // Uses 59 of the 60 default frames, so the next update is the one that reaches the duration;
    // expiry means a frame count equal to it.
    for (int32_t frame = 0; frame < 59; ++frame) effect.Update(0);
    EXPECT_FALSE(effect.IsExpired());
    effect.Update(0);
    EXPECT_EQ(effect.m_frameCount, 60);
    EXPECT_TRUE(effect.IsExpired());
    // The same effect was alive before. Owner 0 means no owner, which counts as alive, while an id
    // that cannot be found does not.
    effect.SetOwner(77);  // nobody has this id
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(EffectMgrTest, AnOwnedEffectThatEndsWithItsTimeGetsExactlyItsDurationOfProcessCalls) {
    AddCharacter(9);
    Register(12, {.name = "a", .endsWhenExpired = true});
    Launch(9, 12);
    // Ten steps more than the duration, so that an extra update would show up in the count.
    for (int32_t step = 0; step < 70; ++step) Manager().ProcessAll();
    int32_t processCalls = 0;
    // rfind with position 0 can match only at the start of the string, which makes it a prefix
    // test.
    for (const std::string& call : m_log) processCalls += call.rfind("a Process", 0) == 0 ? 1 : 0;
    EXPECT_EQ(processCalls, 60);
    // The last line being frame 59 shows that after retiring the effect the later steps called
    // nothing on it, not even its view-range check.
    EXPECT_EQ(m_log[m_log.size() - 1], "a Process 59");
    EXPECT_FALSE(Manager().HasEffect(9, 12));
}

TEST_F(EffectMgrTest, AnEffectAtTheViewRangeIsFrozenAndNotDrawnJustInsideItRuns) {
    struct CullCase {
        C3dVector position;  // the player stands at the origin
        bool culled;
    };
    // 130 less one step of the float: its square rounds to 16899.99609375,
    // whose root is that distance again.
    const float justShort = std::nextafter(130.0f, 0.0f);
    const CullCase cases[] = {
        {{0.0f, 129.9f, 0.0f}, false},
        {{0.0f, 130.0f, 0.0f}, true},  // every axis counts
        {{0.0f, 200.0f, 0.0f}, true},
        {{0.0f, justShort, 0.0f}, false},
        // 0.032 squared and the square above sum to 16899.998046875, the
        // float just below 130 squared, whose root rounds to 130.
        {{0.032f, justShort, 0.0f}, true},
        {{0.0f, 0.0f, std::numeric_limits<float>::infinity()}, true},
        {{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, false},  // no distance is 130 or more
    };
    Register(12, {.name = "a"});
    for (const CullCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y << ", " << c.position.z);
        Manager().ClearAll();
        CEffect* effect = Launch(0, 12);
        // An event due at frame 0 shows whether events are held back as well. A culled effect
        // fires none and its frame count stays, so the event is still due when the player comes
        // near.
        effect->AddEvent(CEffectEvent::kKindScreenShake, nullptr, 0, 0.0f);
        // Moved after the launch, so that the step's own test has to find out whether the effect
        // is in range.
        effect->m_pos = c.position;
        m_log.clear();

        // Even the culled effect gets its view-range check; without that it could never come back
        // into range.
        Manager().ProcessAll();
        Manager().RenderAll();

        EXPECT_EQ(effect->m_isCulled, c.culled);
        EXPECT_EQ(effect->m_frameCount, c.culled ? 0 : 1);
        if (c.culled) {
            EXPECT_EQ(m_log, (EffectCallLog{"a CheckViewRange"}));
        } else {
            EXPECT_EQ(m_log, (EffectCallLog{"a CheckViewRange", "screen shake", "a Process 0", "a Render"}));
        }
    }
}

// The view-range tests compare the squared distance with an edge instead of
// taking the root; both answers must agree for every square, in range or
// not. Every float within a million steps of the edge is tried, and a spread
// of the others from 0 to infinity, with NaN.
TEST(EffectViewRangeEdgeTest, TheSquaredEdgeAnswersAsTheRootDoes) {
    const auto agrees = [](float square) {
        const float root = std::sqrt(square);
        // Both comparisons are tried because NaN makes each of them false: a caller may test for
        // out of range or for in range, and one is not the negation of the other.
        return (square >= CEffect::kViewRangeSquaredEdge) == (root >= CEffect::kViewRange) &&
               (square < CEffect::kViewRangeSquaredEdge) == (root < CEffect::kViewRange);
    };
    // Positive floats keep their order when their bits are read as integers, so adding 1 to the
    // bits gives the next float.
    const uint32_t edge = std::bit_cast<uint32_t>(CEffect::kViewRangeSquaredEdge);
    // 1,048,576 neighbouring floats on either side of the edge.
    constexpr uint32_t kNearSteps = 1U << 20;
    for (uint32_t bits = edge - kNearSteps; bits <= edge + kNearSteps; ++bits)
        ASSERT_TRUE(agrees(std::bit_cast<float>(bits))) << std::bit_cast<float>(bits);
    const uint32_t infinity = std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity());
    // The step of 997 samples about 2.1 million floats between 0 and infinity. The loop stops
    // below infinity, so that value and NaN follow separately.
    for (uint32_t bits = 0; bits < infinity; bits += 997)
        ASSERT_TRUE(agrees(std::bit_cast<float>(bits))) << std::bit_cast<float>(bits);
    EXPECT_TRUE(agrees(std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(agrees(std::numeric_limits<float>::quiet_NaN()));
    // The edge itself is the first square out of range.
    EXPECT_GE(std::sqrt(CEffect::kViewRangeSquaredEdge), CEffect::kViewRange);
    // Together with the line above this pins the edge exactly: the constant is out of range and
    // the next smaller float is in range.
    EXPECT_LT(std::sqrt(std::nextafter(CEffect::kViewRangeSquaredEdge, 0.0f)), CEffect::kViewRange);
}

// An effect class that keeps the base view-range test.
class DistanceTestedEffect : public CEffect {
public:
    DistanceTestedEffect() : CEffect(-1) {}
};

// An effect class with its own view-range test: never culled.
class NeverCulledEffect : public CEffect {
public:
    NeverCulledEffect() : CEffect(-1) {}
    bool CheckViewRange(const std::optional<C3dVector>& /*playerPos*/) override {
        m_isCulled = false;
        return false;
    }
};

// A class that takes its parent's own view-range test.
class NeverCulledChildEffect : public NeverCulledEffect {};

// All three effects stand at the same place, so a difference in culling comes from their classes.
// The child declares no test of its own but inherits its parent's, so the allocator must notice a
// replaced test anywhere up the class line.
TEST_F(EffectMgrTest, AClassAllocatorKeepsTheDistanceTestOnlyForClassesThatDoNotReplaceIt) {
    struct RangeCase {
        C3dVector position;  // the player stands at the origin
        bool culledByDistance;
    };
    // The same edges as the view-range test of the logging effects above.
    const float justShort = std::nextafter(130.0f, 0.0f);
    const RangeCase cases[] = {
        {{0.0f, 129.9f, 0.0f}, false},
        {{0.0f, 0.0f, 130.0f}, true},
        {{0.0f, justShort, 0.0f}, false},
        {{0.032f, justShort, 0.0f}, true},
        {{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, false},
    };
    constexpr int32_t kDistanceTested = 21;
    constexpr int32_t kNeverCulled = 22;
    constexpr int32_t kNeverCulledChild = 23;
    ASSERT_TRUE(Manager().Register(kDistanceTested, std::make_unique<CEffectAllocator<DistanceTestedEffect>>()));
    ASSERT_TRUE(Manager().Register(kNeverCulled, std::make_unique<CEffectAllocator<NeverCulledEffect>>()));
    ASSERT_TRUE(
        Manager().Register(kNeverCulledChild, std::make_unique<CEffectAllocator<NeverCulledChildEffect>>()));
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y << ", " << c.position.z);
        Manager().ClearAll();
        CEffect* distanceTested = Launch(0, kDistanceTested);
        CEffect* neverCulled = Launch(0, kNeverCulled);
        CEffect* neverCulledChild = Launch(0, kNeverCulledChild);
        // The launch puts all three at (1, 2, 3); the case's position has to be set before the
        // step checks the range.
        for (CEffect* effect : {distanceTested, neverCulled, neverCulledChild}) effect->m_pos = c.position;

        Manager().ProcessAll();

        EXPECT_EQ(distanceTested->m_isCulled, c.culledByDistance);
        EXPECT_EQ(distanceTested->m_frameCount, c.culledByDistance ? 0 : 1);
        // The class's own test must run even far out of range. If the manager used the plain
        // distance test here, the effect would freeze at 130.
        EXPECT_FALSE(neverCulled->m_isCulled);
        EXPECT_EQ(neverCulled->m_frameCount, 1);
        EXPECT_FALSE(neverCulledChild->m_isCulled);
        EXPECT_EQ(neverCulledChild->m_frameCount, 1);
    }
}

TEST_F(EffectMgrTest, AnEffectOfTheClassTableIsFrozenFromTheViewRangeOn) {
    // The manager with the effect class table; the wall effect keeps the base view-range test.
    CEffectMgr manager;
    ASSERT_TRUE(manager.IsReady());
    // The two effects lie on different axes, 129.9 along z and exactly 130 along x, so the edge
    // itself counts as out of range.
    CEffect* inRange = manager.LaunchEffect(0, 1059, 0.0f, 0.0f, 129.9f, 0, -1, false);
    CEffect* atRange = manager.LaunchEffect(0, 1059, 130.0f, 0.0f, 0.0f, 0, -1, false);
    ASSERT_NE(inRange, nullptr);
    ASSERT_NE(atRange, nullptr);

    manager.ProcessAll();

    EXPECT_FALSE(inRange->m_isCulled);
    EXPECT_EQ(inRange->m_frameCount, 1);
    EXPECT_TRUE(atRange->m_isCulled);
    EXPECT_EQ(atRange->m_frameCount, 0);
}

TEST_F(EffectMgrTest, EventsFireAtTheirFrameBeforeProcessInTheOrderTheyWereAdded) {
    Register(12, {.name = "a"});
    CEffect* effect = Launch(0, 12);
    // Events at frame 1 wait through the first step. Two shakes share that frame with two events
    // that do nothing, which shows that an idle event does not stop the ones after it.
    effect->AddEvent(CEffectEvent::kKindScreenShake, nullptr, 1, 0.0f);
    effect->AddEvent(CEffectEvent::kKindSound, "", 1, 0.0f);  // no name: nothing
    effect->AddEvent(2, "x.wav", 1, 0.0f);                    // unknown kind: nothing
    effect->AddEvent(CEffectEvent::kKindScreenShake, nullptr, 1, 0.0f);
    effect->AddEvent(CEffectEvent::kKindScreenShake, nullptr, 3, 0.0f);
    // The first event was added with a null name, which must be stored as an empty string.
    EXPECT_EQ(effect->GetEvents()[0].soundName, "");
    m_log.clear();

    // Four steps cover frames 0 to 3, so the event for frame 3 fires in the last one, just before
    // its Process.
    for (int32_t step = 0; step < 4; ++step) Manager().ProcessAll();

    EXPECT_EQ(m_log, (EffectCallLog{"a CheckViewRange", "a Process 0", "a CheckViewRange", "screen shake",
                                    "screen shake", "a Process 1", "a CheckViewRange", "a Process 2",
                                    "a CheckViewRange", "screen shake", "a Process 3"}));
    EXPECT_EQ(effect->GetEvents().size(), 5u);  // events stay after firing
}

TEST_F(EffectMgrTest, DisplayRulesHideEffectsOfHiddenCharactersAndObeyTheDisplayOption) {
    CPc* other = AddCharacter(31);
    Register(12, {.name = "a"});
    CEffect* own = Launch(kPlayerId, 12);
    CEffect* others = Launch(31, 12);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(others, nullptr);

    const auto drawn = [this](CEffect* effect) {
        m_log.clear();
        // Calls the display rules of a single effect directly, without a render pass, and clears
        // the log first so that one line means drawn.
        effect->RenderIfShown();
        return m_log == EffectCallLog{"a Render"};
    };
    EXPECT_TRUE(drawn(own));
    EXPECT_TRUE(drawn(others));
    // Each rule is tried alone: the earlier one is put back before the next is set, so a failure
    // points to a single cause.
    other->m_visible = 0;
    EXPECT_FALSE(drawn(others));
    other->m_visible = 1;
    other->m_shown = 0;
    EXPECT_FALSE(drawn(others));
    other->m_shown = 1;
    // Bit 2 of the state, the value 4, hides the character and with it the effects it owns.
    other->m_effectState = 1u << 2;
    EXPECT_FALSE(drawn(others));
    // Processing goes on for the hidden owner's effect.
    m_log.clear();
    Manager().ProcessAll();
    // Hiding affects drawing only, so the effect is at the right frame when its owner appears
    // again.
    EXPECT_EQ(others->m_frameCount, 1);
    // The player's own character skips the hiding rules.
    m_world.GetPlayer()->m_effectState = 1u << 2;
    m_world.GetPlayer()->m_visible = 0;
    EXPECT_TRUE(drawn(own));

    GetClientState().m_isEffectOn = 0;
    EXPECT_FALSE(drawn(own));
    // The forced flag beats the switched-off option, but not the culling tested next.
    own->m_forceRender = true;
    EXPECT_TRUE(drawn(own));
    own->m_isCulled = true;
    EXPECT_FALSE(drawn(own));
}

TEST_F(EffectMgrTest, TheRenderPassHoldsEachEffectToItsOwnOwnersDisplayRules) {
    AddCharacter(31)->m_visible = 0;
    AddCharacter(32);
    Register(21, {.name = "hidden owner's"});
    Register(22, {.name = "shown owner's"});
    Register(23, {.name = "ownerless"});
    Register(24, {.name = "player's"});
    Register(25, {.name = "handed over"});
    ASSERT_NE(Launch(31, 21), nullptr);
    ASSERT_NE(Launch(32, 22), nullptr);
    ASSERT_NE(Launch(0, 23), nullptr);
    ASSERT_NE(Launch(kPlayerId, 24), nullptr);
    // Launched without an owner, then given the hidden character as its owner.
    CEffect* handedOver = Launch(0, 25);
    ASSERT_NE(handedOver, nullptr);
    // The rules must follow the current owner, not the one at launch; the effect is hidden from
    // now on although it was launched without an owner.
    handedOver->SetOwner(31);
    m_log.clear();

    Manager().RenderAll();
    // Owner order again: none, then 32, then 2000 for the player. The effects of the hidden owner
    // 31 are missing.
    EXPECT_EQ(m_log, (EffectCallLog{"ownerless Render", "shown owner's Render", "player's Render"}));

    GetClientState().m_isEffectOn = 0;
    handedOver->SetOwner(32);
    // With the option off, this flag lets one effect through. Its new owner 32 is visible, so only
    // the option could have hidden it.
    handedOver->m_forceRender = true;
    m_log.clear();
    Manager().RenderAll();
    EXPECT_EQ(m_log, (EffectCallLog{"handed over Render"}));
}

TEST_F(EffectMgrTest, TheRenderPassDrawsMirroredOnlyWhileTheTimedViewEffectOfKindTwoRuns) {
    Register(21, {.name = "clip"});
    ASSERT_NE(Launch(0, 21), nullptr);
    const struct {
        uint32_t time;
        int32_t kind;
        const char* drawn;
    } cases[] = {
        {0, 0, "clip Render"},
        {1000, 2, "clip Render mirrored"},
        {0, 2, "clip Render"},  // the effect's time is over
        {1000, 1, "clip Render"},
    };
    // Mirroring needs both a time other than 0 and kind 2; each row that breaks one of them
    // expects the normal drawing.
    for (const auto& test : cases) {
        GetClientState().m_timedViewEffectTime = test.time;
        GetClientState().m_timedViewEffectKind = test.kind;
        m_log.clear();
        Manager().RenderAll();
        EXPECT_EQ(m_log, (EffectCallLog{test.drawn})) << test.time << ", kind " << test.kind;
    }
}

// Effects ask this question again and again during a pass, and the frame makes them all get the
// same answer even if the client state changes meanwhile.
TEST_F(EffectMgrTest, ALiveViewFrameAnswersTheTimedViewEffectFoundWhenTheOutermostFrameOpened) {
    CClientState& state = GetClientState();
    state.m_timedViewEffectTime = 1000;
    state.m_timedViewEffectKind = 2;
    EXPECT_TRUE(EffectTimedViewKind2());
    {
        const LiveViewFrame outer;
        state.m_timedViewEffectTime = 0;
        {
            // A nested frame must neither look again, as the time is already 0 here, nor end the
            // outer one's answer when it closes.
            const LiveViewFrame inner;
            EXPECT_TRUE(EffectTimedViewKind2());
        }
        EXPECT_TRUE(EffectTimedViewKind2());
    }
    // Once every frame has closed the client state is asked again.
    EXPECT_FALSE(EffectTimedViewKind2());
    {
        // Opened while the time is 0, so a negative answer is held as well as a positive one.
        const LiveViewFrame frame;
        state.m_timedViewEffectTime = 1000;
        EXPECT_FALSE(EffectTimedViewKind2());
    }
    EXPECT_TRUE(EffectTimedViewKind2());
}

TEST_F(EffectMgrTest, ToolValuesAreKeptByNumberFifteenToFortyOne) {
    CEffect effect(-1);
    // Read before the first store: missing values must answer 0 and not read memory that was never
    // set up.
    EXPECT_EQ(effect.GetToolInt(15), 0);  // nothing stored yet
    EXPECT_EQ(effect.GetToolInt(41), 0);
    effect.SetToolFloat(15, 2.5f);
    effect.SetToolInt(17, -3);
    effect.SetToolFloat(41, 9.0f);
    // Numbers 14 and 42 lie just outside the range. The stores are dropped and the reads below
    // answer 0 without touching a neighbour.
    effect.SetToolFloat(14, 1.0f);
    effect.SetToolFloat(42, 1.0f);
    EXPECT_FLOAT_EQ(effect.GetToolFloat(15), 2.5f);
    EXPECT_EQ(effect.GetToolInt(17), -3);
    EXPECT_FLOAT_EQ(effect.GetToolFloat(41), 9.0f);
    EXPECT_FLOAT_EQ(effect.GetToolFloat(16), 0.0f);  // starts at zero
    EXPECT_FLOAT_EQ(effect.GetToolFloat(14), 0.0f);
    EXPECT_FLOAT_EQ(effect.GetToolFloat(42), 0.0f);
}

// ---- Lookups ----

TEST_F(EffectMgrTest, FindActorOrSkillLooksAtThePlayerTheActorsThenTheGroundSkills) {
    CPc* actor = AddCharacter(31);
    auto* skill = new CSkill;
    skill->SetId(32);
    m_world.AddSkill(skill);
    auto* shadowed = new CSkill;
    // Shares id 31 with the actor, so the lookup can only find the actor if actors are searched
    // before skills.
    shadowed->SetId(31);
    m_world.AddSkill(shadowed);

    EXPECT_EQ(FindActorOrSkill(kPlayerId), m_world.GetPlayer());
    EXPECT_EQ(FindActorOrSkill(31), actor);
    EXPECT_EQ(FindActorOrSkill(32), skill);
    EXPECT_EQ(FindActorOrSkill(33), nullptr);
    // Id 0 stands for no owner and must not match an object.
    EXPECT_EQ(FindActorOrSkill(0), nullptr);
    skill->m_pos = C3dVector{1.0f, 2.0f, 3.0f};
    EXPECT_FLOAT_EQ(GetActorOrSkillPos(FindActorOrSkill(32))->z, 3.0f);

    m_world.GetPlayer()->m_pos = C3dVector{4.0f, 5.0f, 6.0f};
    ASSERT_TRUE(GetPlayerPos().has_value());
    EXPECT_FLOAT_EQ(GetPlayerPos()->y, 5.0f);

    // Without a live mode there is no world to search, so the lookup answers null and the position
    // stays empty.
    SetLiveGameMode(nullptr);
    EXPECT_EQ(FindActorOrSkill(31), nullptr);
    EXPECT_FALSE(GetPlayerPos().has_value());
}

TEST_F(EffectMgrTest, APlayerPosFrameAnswersThePositionFoundWhenTheOutermostFrameOpened) {
    CPlayer* player = m_world.GetPlayer();
    player->m_pos = C3dVector{4.0f, 5.0f, 6.0f};
    {
        const PlayerPosFrame outer;
        // The player moves while the frame is open. The effects of one pass should still measure
        // their distance from a single position.
        player->m_pos = C3dVector{7.0f, 8.0f, 9.0f};
        {
            const PlayerPosFrame inner;
            EXPECT_FLOAT_EQ(GetPlayerPos()->x, 4.0f);
        }
        // Closing the inner frame must not drop the position; only the end of the outermost one
        // does.
        EXPECT_FLOAT_EQ(GetPlayerPos()->x, 4.0f);
    }
    // Once every frame has closed the position is looked up again.
    EXPECT_FLOAT_EQ(GetPlayerPos()->x, 7.0f);
}

TEST_F(EffectMgrTest, ALiveViewFrameAnswersTheViewFoundWhenTheOutermostFrameOpened) {
    CView first;
    CView second;
    m_mode.m_view = &first;
    EXPECT_EQ(EffectLiveView(), &first);
    {
        const LiveViewFrame outer;
        // Replaced while the outer frame is open, so an answer of second would mean that the view
        // was looked up again too early.
        m_mode.m_view = &second;
        {
            const LiveViewFrame inner;
            EXPECT_EQ(EffectLiveView(), &first);
        }
        EXPECT_EQ(EffectLiveView(), &first);
    }
    // Once every frame has closed the view is looked up again.
    EXPECT_EQ(EffectLiveView(), &second);
    // Both views are locals of this test while the mode belongs to the fixture, so the pointer is
    // cleared before they go.
    m_mode.m_view = nullptr;
}

}  // namespace
