#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "data/CCooltimer.h"
#include "script/CLuaBridge.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"

namespace {

// A game mode that runs a test body and records the messages it is sent.
class RecordingGameMode : public CMode {
public:
    // The mode keeps only a reference to the message list, so the list must outlive the mode.
    RecordingGameMode(std::function<void()> body, std::vector<std::vector<intptr_t>>& messages)
        : m_body(std::move(body)), m_messages(messages) {}
    int Run() override {
        m_body();
        return 1;
    }
    // The fourth argument is dropped, so a row is the message number followed by three arguments.
    // Rows built for comparison must have the same shape.
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) override {
        m_messages.push_back({message, arg1, arg2, arg3});
        return 0;
    }

private:
    std::function<void()> m_body;
    std::vector<std::vector<intptr_t>>& m_messages;
};

// An overlay that notes when it is deleted.
class WatchedCooltimer : public CCooltimer {
public:
    // The flag is held by reference and written on destruction, so it must live longer than the
    // overlay.
    WatchedCooltimer(int32_t slotPosition, bool& deleted) : CCooltimer(slotPosition), m_deleted(deleted) {}
    // Overriding a virtual destructor means the flag is also set when the overlay is deleted
    // through a base class pointer.
    ~WatchedCooltimer() override { m_deleted = true; }

private:
    bool& m_deleted;
};

// Skills 100-199 are cast at a chosen level.
constexpr const char* kSkillScript = "function IsLevelUseSkill(id) return id >= 100 and id < 200 end";

// Cost and range are derived from the level, so a test can tell whether an update carried them
// along: level 3 gives a cost of 30 and a range of 300. The other fields keep what MakeFull sets.
CSkillInfo Skill(int32_t id, int32_t type, int32_t level, int32_t upgradable = 0) {
    CSkillInfo skill = CSkillInfo::MakeFull();
    skill.m_id = id;
    skill.m_type = type;
    skill.m_level = level;
    skill.m_spCost = level * 10;
    skill.m_range = level * 100;
    skill.m_upgradable = upgradable;
    skill.m_idName = "skill" + std::to_string(id);
    return skill;
}

// Fixture shared by the skill tests. Members are built before the constructor body runs and
// destroyed after the destructor body, so the services and the Lua bridge are available during
// both resets.
class CClientStateSkillsTest : public ::testing::Test {
protected:
    testkit::RecordingWindows m_windows;
    CClientStateSkillsTest() {
        // The globals may carry state from an earlier test, so they are reset before anything is
        // set up on them.
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        g_modeHost.Reset();
        g_sysQuit = 0;
        m_bridge.Init();
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kSkillScript), 0);
        // The client state gets a plain pointer to a fixture member. The destructor sets it back
        // to null before the bridge is destroyed.
        State().m_luaState = &m_bridge;
        // As the start-up's table building leaves it.
        State().m_skillBundle.m_useLevels.assign(CPlayerSkillBundle::kUseLevelCount, 0);
    }
    ~CClientStateSkillsTest() override {
        State().m_luaState = nullptr;
        g_modeHost.SetModeFactory({});
        g_modeHost.Reset();
        g_windowMgr.ResetStandIns();
        // Dropping the client state's cooldowns destroys their overlays, which write to m_deleted.
        // It has to happen here, while that array still exists.
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }

    // Runs `body` while a game mode is live; the messages the mode got.
    std::vector<std::vector<intptr_t>> InGameMode(const std::function<void()>& body) {
        // The factory hands out one mode for MODE_GAME and null for other requests, so the body
        // runs within a single mode. Its lambda refers to locals of this function and stays
        // installed after the return, so a new factory must be set before the host runs again.
        std::vector<std::vector<intptr_t>> messages;
        bool made = false;
        g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
            if (made || type != MODE_GAME) return nullptr;
            made = true;
            return std::make_unique<RecordingGameMode>(body, messages);
        });
        g_modeHost.Run(MODE_GAME, "lowmarsh.rsw");
        return messages;
    }

    // Builds the row that RecordingGameMode stores for a shortcut change. The slot is the one on
    // the bar, with the page shift already applied, and the last value is 0.
    static std::vector<intptr_t> Changed(intptr_t slot, intptr_t bar) {
        return {CClientState::kMsgShortcutChanged, slot, bar, 0};
    }

    // Adds a re-use time with a bar clock on `slot`; `deleted` turns true when the clock goes.
    void AddCooldown(int32_t skillId, uint32_t endTime, int32_t slot, bool& deleted) {
        // The slot is the number shown in the window, before any page shift. Entries are appended,
        // so the order of calls is the order in which they are searched.
        SkillCooldown cooldown;
        cooldown.skillId = skillId;
        cooldown.endTime = endTime;
        cooldown.barTimers.push_back(std::make_unique<WatchedCooltimer>(slot, deleted));
        State().m_skillCooldownList.push_back(std::move(cooldown));
    }

    // A tree record as the skill tree scripts add it.
    static CSkillInfo TreeSkill(int32_t id) {
        // Level 0 stands for a skill not yet learned. The layout and order values differ from each
        // other, so a test can see whether an update keeps each one.
        CSkillInfo skill = Skill(id, 0, 0);
        skill.m_layout1 = 2;
        skill.m_layout2 = 3;
        skill.m_order = 4;
        return skill;
    }

    // Gives the ids of windows that were sent message 23, in sending order. The log adds up over a
    // test, so clear it before checking a later step.
    std::vector<int> RefreshedWindows() const {
        std::vector<int> ids;
        for (const auto& call : m_windows.log.messages) {
            if (call.message == 23) ids.push_back(call.windowId);
        }
        return ids;
    }

    // Overlay deletion flags; members, so they outlive the client state reset.
    std::array<bool, 4> m_deleted{};
    testkit::ManualClock m_clock{10'000'000, 50'000};
    testkit::RecordingMessageBoxes m_boxes;
    // Holds the addresses of the clock and the message boxes, so it is declared after them and
    // destroyed before them.
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .messageBoxes = &m_boxes}};
    CLuaBridge m_bridge;
};

TEST_F(CClientStateSkillsTest, SkillLevelByIdReadsTheTableOfTheIdRange) {
    State().m_skillBundle.m_useLevels[5389] = 4;
    State().m_skillBundle.m_useLevels[1] = 9;
    // Guild levels are stored at id minus 10000, so 20 entries cover 10000 to 10019, and 10020 is
    // the first id past the end.
    State().m_guildSkillLevels = std::vector<int32_t>(20, 0);
    State().m_guildSkillLevels[0] = 5;
    State().m_guildSkillLevels[1] = 3;
    State().SetHomunSkillLevel(8001, 2);
    State().SetMercenarySkillLevel(8200, 6);
    State().SetMercenarySkillLevel(8400, 8);

    struct Case {
        int32_t id;
        int32_t byId;
        int32_t byAnyId;
    };
    // Mercenary ids 8200 and 8400 get their level only from the any-id lookup; the plain one
    // answers 0. Ids that are zero, negative or past a table, such as 5390 and 8045, give 0
    // instead of reading outside it.
    const Case cases[] = {
        {1, 9, 9},    {5389, 4, 4}, {10000, 0, 0}, {10001, 3, 3}, {10020, 0, 0}, {8001, 2, 2},
        {8200, 0, 6}, {8400, 0, 8}, {0, 0, 0},     {-3, 0, 0},    {5390, 0, 0},  {8045, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(State().GetSkillLevelById(c.id), c.byId) << c.id;
        EXPECT_EQ(State().GetSkillLevelByAnyId(c.id), c.byAnyId) << c.id;
    }
    // The table does hold level 5 for 10000, yet both lookups above answer 0 for that id. Only the
    // guild getter reads the first entry.
    EXPECT_EQ(State().GetGuildSkillLevel(10000), 5);
    EXPECT_EQ(State().GetGuildSkillLevel(9999), 0);
}

TEST_F(CClientStateSkillsTest, CompanionLevelsOutsideTheirTablesAreNotStored) {
    State().SetHomunSkillLevel(8045, 3);
    State().SetHomunSkillLevel(7999, 3);
    State().SetMercenarySkillLevel(8458, 3);
    EXPECT_EQ(State().GetHomunSkillLevel(8045), 0);
    EXPECT_EQ(State().GetHomunSkillLevel(7999), 0);
    EXPECT_EQ(State().GetMercenarySkillLevel(8458), 0);

    State().SetHomunSkillLevel(8044, 5);
    State().SetMercenarySkillLevel(8457, 7);
    // The highest accepted ids fix the table sizes: 8044 - 8000 = 44 needs 45 entries, and 8457 -
    // 8200 = 257 needs 258.
    EXPECT_EQ(State().m_homunSkillLevels.size(), 45u);
    EXPECT_EQ(State().m_mercenarySkillLevels.size(), 258u);
    EXPECT_EQ(State().GetHomunSkillLevel(8044), 5);
    EXPECT_EQ(State().GetMercenarySkillLevel(8457), 7);
}

TEST_F(CClientStateSkillsTest, AddingAKnownSkillUpdatesItAndTheCompanionFormsTakeTheType) {
    EXPECT_TRUE(State().AddSkill(Skill(5, 1, 1)));
    // Adding returns false when the id is already known. The record then takes level, cost, range
    // and the upgradable mark, but keeps its first type, 1, although 2 was sent.
    EXPECT_FALSE(State().AddSkill(Skill(5, 2, 3, 1)));
    const CSkillInfo player = State().GetPlayerSkillInfo(5);
    EXPECT_EQ(player.m_type, 1);
    EXPECT_EQ(player.m_level, 3);
    EXPECT_EQ(player.m_spCost, 30);
    EXPECT_EQ(player.m_range, 300);
    EXPECT_EQ(player.m_upgradable, 1);
    EXPECT_EQ(State().m_skillList.size(), 1u);

    EXPECT_TRUE(State().AddHomunSkill(Skill(8001, 1, 1), false));
    // Unlike the player list, the companion lists take the new type on an update, so 1 becomes 2
    // here.
    EXPECT_FALSE(State().AddHomunSkill(Skill(8001, 2, 4), false));
    EXPECT_EQ(State().GetHomunSkillInfo(8001).m_type, 2);
    EXPECT_EQ(State().GetHomunSkillInfo(8001).m_level, 4);
    EXPECT_TRUE(State().AddMercenarySkill(Skill(8200, 1, 1), false));
    EXPECT_FALSE(State().AddMercenarySkill(Skill(8200, 6, 2), false));
    EXPECT_EQ(State().GetMercenarySkillInfo(8200).m_type, 6);
    EXPECT_TRUE(RefreshedWindows().empty());
}

TEST_F(CClientStateSkillsTest, RefreshesReachOnlyTheOpenWindows) {
    m_windows.Open(114);
    m_windows.Open(36);
    m_windows.Open(159);
    State().AddHomunSkill(Skill(8002, 1, 1), true);
    // Window 159 is open too but gets nothing, because a homun skill refreshes only 114 and 36.
    EXPECT_EQ(RefreshedWindows(), (std::vector<int>{114, 36}));

    m_windows.log.messages.clear();
    State().AddMercenarySkill(Skill(8201, 1, 1), true);
    EXPECT_EQ(RefreshedWindows(), (std::vector<int>{36}));

    m_windows.log.messages.clear();
    m_windows.Open(37);
    State().RefreshSkillWindows();
    // The order is that of the sends, not of opening: 37 was opened last but is refreshed first.
    // Window 114 is open and is not part of this refresh.
    EXPECT_EQ(RefreshedWindows(), (std::vector<int>{37, 36, 159}));
}

TEST_F(CClientStateSkillsTest, SkillLookupsRouteByIdAndAnswerNoSkillWhenAbsent) {
    State().AddSkill(Skill(10002, 0, 1));
    State().AddSkill(Skill(28, 0, 2));
    State().AddHomunSkill(Skill(8010, 0, 3), false);
    State().AddMercenarySkill(Skill(8420, 0, 4), false);

    // Skill 29 goes straight into the bundle, while 28 was added to the player list only. The id
    // lookup reads the bundle for such ids, so it finds 29 and not 28.
    State().m_skillBundle.AppendOwnedSkill(Skill(29, 0, 6));

    EXPECT_EQ(State().GetSkillInfoById(10002).m_level, 1);
    EXPECT_EQ(State().GetSkillInfoById(8010).m_level, 3);
    EXPECT_EQ(State().GetSkillInfoById(8420).m_level, 4);
    // A missing guild or homun skill is answered with id -1. A missing ordinary skill gives a
    // record with id 0 and a placeholder name instead, so callers cannot test for -1 alone.
    EXPECT_EQ(State().GetSkillInfoById(10003).m_id, -1);
    EXPECT_EQ(State().GetSkillInfoById(8011).m_id, -1);
    // Other skills come from the skills the server reported to the bundle.
    EXPECT_EQ(State().GetSkillInfoById(29).m_level, 6);
    const CSkillInfo unknown = State().GetSkillInfoById(28);
    EXPECT_EQ(unknown.m_isValid, 0);
    EXPECT_EQ(unknown.m_id, 0);
    EXPECT_EQ(unknown.m_idName, "Unknown-Skill");

    // Order is a zero-based position in the list: 10002 is at 0 and 28 at 1. Position 2 and
    // negative positions are outside and give id -1.
    EXPECT_EQ(State().GetSkillByOrder(1).m_id, 28);
    EXPECT_EQ(State().GetSkillByOrder(2).m_id, -1);
    EXPECT_EQ(State().GetSkillByOrder(-1).m_id, -1);
    EXPECT_EQ(State().GetHomunSkillByOrder(0).m_id, 8010);
    EXPECT_EQ(State().GetMercenarySkillByOrder(1).m_id, -1);
}

TEST_F(CClientStateSkillsTest, ReuseTimeOfTheSkillOrOfSkill577BlocksUse) {
    const uint32_t now = m_clock.TimeGetTime();
    EXPECT_TRUE(State().IsSkillReady(5));
    const auto cooldown = [](int32_t skillId, uint32_t endTime) {
        SkillCooldown entry;
        entry.skillId = skillId;
        entry.endTime = endTime;
        return entry;
    };
    State().m_skillCooldownList.push_back(cooldown(5, now + 100));
    EXPECT_FALSE(State().IsSkillReady(5));
    EXPECT_TRUE(State().IsSkillReady(6));
    // The end time itself no longer blocks: once the clock reaches now + 100 the skill is ready,
    // although its entry is still in the list.
    m_clock.AdvanceMilliseconds(100);
    EXPECT_TRUE(State().IsSkillReady(5));

    // The first matching entry decides: a running 577 in front blocks everything.
    State().m_skillCooldownList.push_front(cooldown(577, now + 1000));
    EXPECT_FALSE(State().IsSkillReady(5));
    EXPECT_FALSE(State().IsSkillReady(42));
}

TEST_F(CClientStateSkillsTest, SlotNumbersMoveByTheBarsPageShift) {
    State().m_shortCutPageShift1 = 1;
    State().m_shortCutPageShift2 = 3;
    // A page is 9 slots and the 36 slots wrap around: 30 + 9 = 39 becomes 3, and on the second bar
    // 4 + 27 = 31. A bar number other than 0 and 1 is not shifted.
    EXPECT_EQ(State().ShortcutSlotWithPage(30, 0), 3);
    EXPECT_EQ(State().ShortcutSlotWithPage(4, 1), 31);
    EXPECT_EQ(State().ShortcutSlotWithPage(30, 2), 30);
    State().m_shortCutPageShift1 = -1;
    // Negative shifts wrap as well: 2 - 9 = -7 becomes 29.
    EXPECT_EQ(State().ShortcutSlotWithPage(2, 0), 29);
}

TEST_F(CClientStateSkillsTest, AssigningASkillAgainOnTheVisiblePageMovesIt) {
    const auto messages = InGameMode([this] {
        State().SetShortCutSlot(1, 28, 5, 2, 0);
        State().SetShortCutSlot(1, 28, 5, 7, 0);
    });
    // The second assignment sends two messages, first for the emptied slot 2 and then for the
    // filled slot 7.
    EXPECT_EQ(messages, (std::vector<std::vector<intptr_t>>{Changed(2, 0), Changed(2, 0), Changed(7, 0)}));
    EXPECT_EQ(State().m_shortCutSlots[2].m_id, 0);
    EXPECT_EQ(State().m_shortCutSlots[7].m_id, 28);
    EXPECT_EQ(State().m_shortCutSlots[7].m_count, 5);
    EXPECT_EQ(State().m_shortCutSlots[7].m_isSkill, 1);
}

TEST_F(CClientStateSkillsTest, UpdatingATreeSkillKeepsItsPlaceAndAppendsTheOwnedRecordOnce) {
    CPlayerSkillBundle& bundle = State().m_skillBundle;
    bundle.AddTreeSkill(0, TreeSkill(28));
    m_windows.Open(37);

    // The reported record is given no place of its own, so the values 2, 3 and 4 checked below can
    // only come from the tree record.
    CSkillInfo reported = Skill(28, 1, 3);
    reported.m_level2 = 3;
    State().UpdateSkill(reported, true, false);
    const CSkillInfo* tree = State().FindPlayerSkill(28);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->m_level, 3);
    EXPECT_EQ(tree->m_spCost, 30);
    EXPECT_EQ(tree->m_range, 300);
    EXPECT_EQ(tree->m_level2, 3);
    EXPECT_EQ(tree->m_layout1, 2);
    EXPECT_EQ(tree->m_layout2, 3);
    EXPECT_EQ(tree->m_order, 4);
    EXPECT_TRUE(bundle.m_extra.empty());
    ASSERT_EQ(bundle.m_owned.size(), 1u);
    EXPECT_EQ(RefreshedWindows(), (std::vector<int>{37}));

    // A known owned record takes level values; the type only with takeType.
    m_windows.log.messages.clear();
    CSkillInfo raised = Skill(28, 9, 4, 1);
    raised.m_level2 = 4;
    // The flags are the same as in the first call, but the owned record now exists. It is updated
    // in place and window 37 gets no message.
    State().UpdateSkill(raised, true, false);
    const CSkillInfo* owned = bundle.FindOwnedSkill(28);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->m_level, 4);
    EXPECT_EQ(owned->m_spCost, 40);
    EXPECT_EQ(owned->m_upgradable, 1);
    EXPECT_EQ(owned->m_level2, 4);
    EXPECT_EQ(owned->m_type, 1);
    State().UpdateSkillRefresh(raised, true);
    EXPECT_EQ(bundle.FindOwnedSkill(28)->m_type, 9);
    EXPECT_EQ(bundle.m_owned.size(), 1u);
    EXPECT_TRUE(RefreshedWindows().empty());
}

TEST_F(CClientStateSkillsTest, UpdatingASkillOutsideTheTreeUsesTheExtraList) {
    CPlayerSkillBundle& bundle = State().m_skillBundle;
    m_windows.Open(37);
    CSkillInfo reported = Skill(2000, 0, 1);
    // The place and order sent here are not kept: outside the tree the layout becomes -1 and the
    // order 0, in the extra record, and the owned record gets layout -1 too.
    reported.m_layout1 = 5;
    reported.m_order = 7;
    State().UpdateSkill(reported, false, false);
    State().UpdateSkill(Skill(2000, 0, 2), false, false);

    ASSERT_EQ(bundle.m_extra.size(), 1u);
    const CSkillInfo& extra = bundle.m_extra.front();
    EXPECT_EQ(extra.m_level, 2);
    EXPECT_EQ(extra.m_layout1, -1);
    EXPECT_EQ(extra.m_order, 0);
    EXPECT_EQ(bundle.m_extraOrder, (std::vector<int32_t>{2000}));
    ASSERT_NE(bundle.FindOwnedSkill(2000), nullptr);
    EXPECT_EQ(bundle.FindOwnedSkill(2000)->m_layout1, -1);
    EXPECT_EQ(bundle.FindOwnedSkill(2000)->m_level, 2);
    EXPECT_EQ(State().FindPlayerSkill(2000), nullptr);
    EXPECT_TRUE(RefreshedWindows().empty());

    // A record that is not valid does not enter the extra list.
    CSkillInfo blank;
    // A default-made record is not marked valid. It is kept out of the extra list but still
    // becomes an owned record.
    blank.m_id = 2001;
    State().UpdateSkill(blank, false, false);
    EXPECT_EQ(bundle.FindExtraSkill(2001), nullptr);
    EXPECT_NE(bundle.FindOwnedSkill(2001), nullptr);
}

TEST_F(CClientStateSkillsTest, ChosenCastLevelFollowsTheLearnedLevelOfLevelUseSkills) {
    struct Step {
        int32_t id;
        int32_t level;
        int32_t useLevel;
    };
    // Skill 150 is cast at a chosen level; 28 is not.
    const Step steps[] = {
        {150, 0, 0}, {150, 3, 3}, {150, 5, 3}, {150, 2, 2}, {28, 4, 0},
    };
    // The steps build on each other, so their order matters. Learning level 3 sets the cast level
    // to 3, rising to 5 leaves it at 3, and falling to 2 pulls it down to 2. Skill 28 has no
    // chosen level and stays at 0.
    for (const Step& step : steps) {
        State().UpdateSkill(Skill(step.id, 0, step.level), false, false);
        EXPECT_EQ(State().GetSkillLevelById(step.id), step.useLevel) << step.id << " " << step.level;
    }
}

TEST_F(CClientStateSkillsTest, RefreshingASkillLevelReadsTheOwnedRecordOrDropsTheExtraSkill) {
    CPlayerSkillBundle& bundle = State().m_skillBundle;
    bundle.AddTreeSkill(0, TreeSkill(28));
    bundle.AddTreeSkill(0, TreeSkill(29));
    bundle.AppendOwnedSkill(Skill(28, 0, 6));
    bundle.AddExtraSkill(Skill(2000, 0, 1));
    m_windows.Open(37);

    // Skill 28 takes level 6 from its owned record, 29 has no such record and stays at 0, and 3000
    // is in no list, so nothing happens. None of these refreshes a window.
    State().RefreshSkillLevel(28);
    State().RefreshSkillLevel(29);
    State().RefreshSkillLevel(3000);
    EXPECT_EQ(bundle.GetTreeSkillLevel(28), 6);
    EXPECT_EQ(bundle.GetTreeSkillLevel(29), 0);
    EXPECT_TRUE(RefreshedWindows().empty());

    // An extra skill without an owned record is removed from both the list and its order list, and
    // this time window 37 is refreshed.
    State().RefreshSkillLevel(2000);
    EXPECT_EQ(bundle.FindExtraSkill(2000), nullptr);
    EXPECT_TRUE(bundle.m_extraOrder.empty());
    EXPECT_EQ(RefreshedWindows(), (std::vector<int>{37}));
}

TEST_F(CClientStateSkillsTest, ClearingASlotDeletesTheFirstOverlayOnTheWindowSlotNumber) {
    const uint32_t now = m_clock.TimeGetTime();
    State().m_shortCutPageShift1 = 1;
    // With a shift of 1, window slot 2 is bar slot 11 (2 + 9). The overlays below carry the window
    // number 2, not 11.
    State().m_shortCutSlots[11] = SHORTCUT_SLOT{1, 28, 1};
    AddCooldown(29, now + 1000, 3, m_deleted[0]);
    AddCooldown(28, now + 1000, 2, m_deleted[1]);
    AddCooldown(30, now + 1000, 2, m_deleted[2]);

    // An item slot (kind 0) has no overlay to delete.
    State().SetShortCutSlot(0, 0, 0, 2, 0);
    EXPECT_EQ(m_deleted, (std::array<bool, 4>{false, false, false, false}));

    // The overlay of 29 is passed over because it sits on slot 3. Of the two on slot 2, only the
    // one listed first, that of skill 28, is deleted.
    State().SetShortCutSlot(1, 0, 0, 2, 0);
    EXPECT_EQ(m_deleted, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(State().m_shortCutSlots[11].m_id, 0);
    // The re-use time itself keeps running.
    EXPECT_EQ(State().m_skillCooldownList.size(), 3u);
    EXPECT_FALSE(State().IsSkillReady(28));

    // The slot is already empty, yet clearing it again deletes the next overlay on slot 2, that of
    // skill 30. The match is by slot number, not by the skill the slot held.
    State().SetShortCutSlot(1, 0, 0, 2, 0);
    EXPECT_EQ(m_deleted, (std::array<bool, 4>{false, true, true, false}));
}

TEST_F(CClientStateSkillsTest, MovingASkillDeletesItsOverlayOnlyWhileItCoolsDown) {
    struct Case {
        uint32_t remaining;
        bool deleted;
    };
    const Case cases[] = {{100, true}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        // Clearing the list destroys overlays left from the previous case, which sets their flags.
        // The flags must therefore be reset after this line, not before.
        State().m_skillCooldownList.clear();
        State().ClearShortcutSlots();
        m_deleted.fill(false);
        const uint32_t now = m_clock.TimeGetTime();
        State().m_shortCutSlots[2] = SHORTCUT_SLOT{1, 28, 5};
        // Flag 0 watches another skill on the same slot, flag 1 the moved skill on its old slot,
        // and flag 2 the moved skill on a different slot. Only flag 1 may change, and not when 0
        // ms remain, since the skill is then ready.
        AddCooldown(29, now + 500, 2, m_deleted[0]);
        AddCooldown(28, now + c.remaining, 2, m_deleted[1]);
        AddCooldown(28, now + 500, 4, m_deleted[2]);

        State().SetShortCutSlot(1, 28, 5, 7, 0);
        EXPECT_EQ(m_deleted, (std::array<bool, 4>{false, c.deleted, false, false})) << c.remaining;
        EXPECT_EQ(State().m_shortCutSlots[2].m_id, 0);
        EXPECT_EQ(State().m_shortCutSlots[7].m_id, 28);
    }
}

TEST_F(CClientStateSkillsTest, ALevelUseSkillMayStandTwiceAtDifferentLevels) {
    const auto messages = InGameMode([this] {
        State().SetShortCutSlot(1, 150, 3, 0, 1);
        State().SetShortCutSlot(1, 150, 5, 1, 1);
        // Items (kind 0) and skills of the same id do not replace each other.
        State().SetShortCutSlot(0, 28, 1, 2, 1);
        State().SetShortCutSlot(1, 28, 1, 3, 1);
    });
    // One message for each assignment: replacing an earlier slot would have sent a further one for
    // the slot it emptied.
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_EQ(State().m_shortCutSlots2[0].m_id, 150);
    EXPECT_EQ(State().m_shortCutSlots2[1].m_id, 150);
    EXPECT_EQ(State().m_shortCutSlots2[2].m_id, 28);
    EXPECT_EQ(State().m_shortCutSlots2[3].m_id, 28);
}

TEST_F(CClientStateSkillsTest, OnlyTheVisiblePageIsSearchedAndTheTargetIsShifted) {
    State().m_shortCutPageShift1 = 1;
    const auto messages = InGameMode([this] {
        // Slot 0 of the window is slot 9 of the bar (the visible page 1).
        State().SetShortCutSlot(1, 40, 1, 0, 0);
        // Slot 30 lies outside the visible slots 9 to 17, so this copy of skill 41 survives when
        // the same skill is assigned to window slot 1, which is bar slot 10.
        State().m_shortCutSlots[30] = SHORTCUT_SLOT{1, 41, 1};
        State().SetShortCutSlot(1, 41, 1, 1, 0);
        // Clearing and a bar other than 0 and 1.
        State().SetShortCutSlot(1, 0, 0, 0, 0);
        State().SetShortCutSlot(1, 40, 1, 5, 7);
    });
    // Messages carry the shifted bar slot, so window slot 0 is reported as 9. Bar 7 has no shift
    // and is still reported, with slot 5 as given.
    EXPECT_EQ(messages, (std::vector<std::vector<intptr_t>>{Changed(9, 0), Changed(10, 0), Changed(9, 0),
                                                            Changed(5, 7)}));
    EXPECT_EQ(State().m_shortCutSlots[9].m_id, 0);
    EXPECT_EQ(State().m_shortCutSlots[10].m_id, 41);
    EXPECT_EQ(State().m_shortCutSlots[30].m_id, 41);
}

TEST_F(CClientStateSkillsTest, QuickSlotsHoldASkillOnce) {
    const auto messages = InGameMode([this] {
        State().SetQuickSlot(1, 28, 2, 0);
        State().SetQuickSlot(0, 28, 9, 1);
        State().SetQuickSlot(1, 0, 0, 0);
        // Index 2 is outside the quick slots. The call sends nothing and does not remove skill 28
        // from slot 1 either.
        State().SetQuickSlot(1, 28, 2, 2);
    });
    // Not a level-use skill: the id alone matches, whatever the kind.
    EXPECT_EQ(messages, (std::vector<std::vector<intptr_t>>{Changed(36, 0), Changed(36, 0), Changed(37, 0),
                                                            Changed(36, 0)}));
    EXPECT_EQ(State().m_quickSlots[0].m_id, 0);
    EXPECT_EQ(State().m_quickSlots[1].m_id, 28);
    EXPECT_EQ(State().m_quickSlots[1].m_count, 9);
}

TEST_F(CClientStateSkillsTest, GuildSkillShortcutsAreClearedOnBothBarsWhateverTheShift) {
    State().m_shortCutPageShift1 = 2;
    State().m_shortCutSlots[4] = SHORTCUT_SLOT{1, 10010, 1};
    // Same guild skill id but kind 0, so it is an item and must stay.
    State().m_shortCutSlots[5] = SHORTCUT_SLOT{0, 10010, 1};
    State().m_shortCutSlots[6] = SHORTCUT_SLOT{1, 28, 1};
    State().m_shortCutSlots2[35] = SHORTCUT_SLOT{1, 10019, 1};
    const auto messages = InGameMode([this] { State().ClearGuildSkillShortcuts(); });

    // The slots are walked by their bar number, so slot 4 is reported as 4 and not moved by the
    // shift of 2.
    EXPECT_EQ(messages, (std::vector<std::vector<intptr_t>>{Changed(4, 0), Changed(35, 1)}));
    EXPECT_EQ(State().m_shortCutSlots[4].m_id, 0);
    EXPECT_EQ(State().m_shortCutSlots[5].m_id, 10010);
    EXPECT_EQ(State().m_shortCutSlots[6].m_id, 28);
    EXPECT_EQ(State().m_shortCutSlots2[35].m_id, 0);
}

TEST_F(CClientStateSkillsTest, ShortcutNamesAreUniqueOnTheCurrentPage) {
    State().ResetShortcutPageNames();
    State().m_shortcutPage = 1;
    State().SetShortcutItemName("Red Potion", 9);
    // Slots 9 and 12 are both on page 1 (9 to 17), so giving the name to 12 takes it away from 9.
    State().SetShortcutItemName("Red Potion", 12);
    EXPECT_EQ(State().GetShortcutItemName(9), "nothing");
    EXPECT_EQ(State().GetShortcutItemName(12), "Red Potion");
    State().SetShortcutItemName("", 13);
    EXPECT_EQ(State().GetShortcutItemName(13), "nothing");
    EXPECT_EQ(State().GetShortcutItemName(0), "nothing");
    EXPECT_EQ(State().GetShortcutItemName(36), "");

    // Here a match needs both name and level. Heal at 3 and Heal at 5 stand side by side, and
    // setting level 3 on slot 16 clears only slot 14.
    State().SetShortcutItem("Heal", 3, 14);
    State().SetShortcutItem("Heal", 5, 15);
    EXPECT_EQ(State().GetShortcutItemName(14), "Heal");
    State().SetShortcutItem("Heal", 3, 16);
    EXPECT_EQ(State().GetShortcutItemName(14), "nothing");
    EXPECT_EQ(State().GetShortcutSkillLevel(14), 0);
    EXPECT_EQ(State().GetShortcutSkillLevel(15), 5);
    EXPECT_EQ(State().GetShortcutSkillLevel(16), 3);
    State().SetShortcutItem("", 4, 16);
    EXPECT_EQ(State().GetShortcutItemName(16), "nothing");
    EXPECT_EQ(State().GetShortcutSkillLevel(16), 0);

    // A page number past the bars touches nothing outside them.
    State().m_shortcutPage = 200;
    State().SetShortcutItemName("Heal", 15);
    EXPECT_EQ(State().GetShortcutItemName(15), "Heal");
}

}  // namespace
