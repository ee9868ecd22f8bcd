#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "script/CLuaBridge.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"

namespace {

// A game mode that runs a test body and records the messages it is sent.
class RecordingGameMode : public CMode {
public:
    RecordingGameMode(std::function<void()> body, std::vector<std::vector<intptr_t>>& messages)
        : m_body(std::move(body)), m_messages(messages) {}
    int Run() override {
        m_body();
        return 1;
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3) override {
        m_messages.push_back({message, arg1, arg2, arg3});
        return 0;
    }

private:
    std::function<void()> m_body;
    std::vector<std::vector<intptr_t>>& m_messages;
};

// Skills 100-199 are cast at a chosen level.
constexpr const char* kSkillScript = "function IsLevelUseSkill(id) return id >= 100 and id < 200 end";

CSkillInfo Skill(int32_t id, int32_t type, int16_t level, uint8_t flag = 0) {
    CSkillInfo skill;
    skill.m_id = id;
    skill.m_value = type;
    skill.m_value1 = level;
    skill.m_value2 = static_cast<int16_t>(level * 10);
    skill.m_value3 = static_cast<int16_t>(level * 100);
    skill.m_flag = flag;
    skill.m_name = "skill" + std::to_string(id);
    return skill;
}

class CClientStateSkillsTest : public ::testing::Test {
protected:
    CClientStateSkillsTest() {
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        g_modeHost.Reset();
        g_sysQuit = 0;
        m_bridge.Init();
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kSkillScript), 0);
        State().m_luaState = &m_bridge;
    }
    ~CClientStateSkillsTest() override {
        State().m_luaState = nullptr;
        g_modeHost.SetModeFactory({});
        g_modeHost.Reset();
        g_windowMgr.ResetStandIns();
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }

    // Runs `body` while a game mode is live; the messages the mode got.
    std::vector<std::vector<intptr_t>> InGameMode(const std::function<void()>& body) {
        std::vector<std::vector<intptr_t>> messages;
        bool made = false;
        g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
            if (made || type != MODE_GAME) return nullptr;
            made = true;
            return std::make_unique<RecordingGameMode>(body, messages);
        });
        g_modeHost.Run(MODE_GAME, "prontera.rsw");
        return messages;
    }

    static std::vector<intptr_t> Changed(intptr_t slot, intptr_t bar) {
        return {CClientState::kMsgShortcutChanged, slot, bar, 0};
    }

    std::vector<int> RefreshedWindows() const {
        std::vector<int> ids;
        for (const auto& call : g_windowMgr.m_windowMessages) {
            if (call.message == 23) ids.push_back(call.windowId);
        }
        return ids;
    }

    testkit::ManualClock m_clock{10'000'000, 50'000};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .messageBoxes = &m_boxes}};
    CLuaBridge m_bridge;
};

TEST_F(CClientStateSkillsTest, SkillLevelByIdReadsTheTableOfTheIdRange) {
    State().m_skillBundle.m_levels[5389] = 4;
    State().m_skillBundle.m_levels[1] = 9;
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
    const Case cases[] = {
        {1, 9, 9},    {5389, 4, 4}, {10000, 0, 0}, {10001, 3, 3}, {10020, 0, 0}, {8001, 2, 2},
        {8200, 0, 6}, {8400, 0, 8}, {0, 0, 0},     {-3, 0, 0},    {5390, 0, 0},  {8045, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(State().GetSkillLevelById(c.id), c.byId) << c.id;
        EXPECT_EQ(State().GetSkillLevelByAnyId(c.id), c.byAnyId) << c.id;
    }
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
    EXPECT_EQ(State().m_homunSkillLevels.size(), 45u);
    EXPECT_EQ(State().m_mercenarySkillLevels.size(), 258u);
    EXPECT_EQ(State().GetHomunSkillLevel(8044), 5);
    EXPECT_EQ(State().GetMercenarySkillLevel(8457), 7);
}

TEST_F(CClientStateSkillsTest, AddingAKnownSkillUpdatesItAndTheCompanionFormsTakeTheType) {
    EXPECT_TRUE(State().AddSkill(Skill(5, 1, 1)));
    EXPECT_FALSE(State().AddSkill(Skill(5, 2, 3, 1)));
    const CSkillInfo player = State().GetPlayerSkillInfo(5);
    EXPECT_EQ(player.m_value, 1);
    EXPECT_EQ(player.m_value1, 3);
    EXPECT_EQ(player.m_value2, 30);
    EXPECT_EQ(player.m_value3, 300);
    EXPECT_EQ(player.m_flag, 1);
    EXPECT_EQ(State().m_skillList.size(), 1u);

    EXPECT_TRUE(State().AddHomunSkill(Skill(8001, 1, 1), false));
    EXPECT_FALSE(State().AddHomunSkill(Skill(8001, 2, 4), false));
    EXPECT_EQ(State().GetHomunSkillInfo(8001).m_value, 2);
    EXPECT_EQ(State().GetHomunSkillInfo(8001).m_value1, 4);
    EXPECT_TRUE(State().AddMercenarySkill(Skill(8200, 1, 1), false));
    EXPECT_FALSE(State().AddMercenarySkill(Skill(8200, 6, 2), false));
    EXPECT_EQ(State().GetMercenarySkillInfo(8200).m_value, 6);
    EXPECT_TRUE(RefreshedWindows().empty());
}

TEST_F(CClientStateSkillsTest, RefreshesReachOnlyTheOpenWindows) {
    g_windowMgr.MakeWindow(114);
    g_windowMgr.MakeWindow(36);
    g_windowMgr.MakeWindow(159);
    State().AddHomunSkill(Skill(8002, 1, 1), true);
    EXPECT_EQ(RefreshedWindows(), (std::vector<int>{114, 36}));

    g_windowMgr.m_windowMessages.clear();
    State().AddMercenarySkill(Skill(8201, 1, 1), true);
    EXPECT_EQ(RefreshedWindows(), (std::vector<int>{36}));

    g_windowMgr.m_windowMessages.clear();
    g_windowMgr.MakeWindow(37);
    State().RefreshSkillWindows();
    EXPECT_EQ(RefreshedWindows(), (std::vector<int>{37, 36, 159}));
}

TEST_F(CClientStateSkillsTest, SkillLookupsRouteByIdAndAnswerNoSkillWhenAbsent) {
    State().AddSkill(Skill(10002, 0, 1));
    State().AddSkill(Skill(28, 0, 2));
    State().AddHomunSkill(Skill(8010, 0, 3), false);
    State().AddMercenarySkill(Skill(8420, 0, 4), false);

    EXPECT_EQ(State().GetSkillInfoById(10002).m_value1, 1);
    EXPECT_EQ(State().GetSkillInfoById(8010).m_value1, 3);
    EXPECT_EQ(State().GetSkillInfoById(8420).m_value1, 4);
    EXPECT_EQ(State().GetSkillInfoById(10003).m_id, -1);
    EXPECT_EQ(State().GetSkillInfoById(8011).m_id, -1);
    EXPECT_EQ(State().GetSkillInfoById(28).m_name, "Unknown-Skill");

    EXPECT_EQ(State().GetSkillByOrder(1).m_id, 28);
    EXPECT_EQ(State().GetSkillByOrder(2).m_id, -1);
    EXPECT_EQ(State().GetSkillByOrder(-1).m_id, -1);
    EXPECT_EQ(State().GetHomunSkillByOrder(0).m_id, 8010);
    EXPECT_EQ(State().GetMercenarySkillByOrder(1).m_id, -1);
}

TEST_F(CClientStateSkillsTest, ReuseTimeOfTheSkillOrOfSkill577BlocksUse) {
    const uint32_t now = m_clock.TimeGetTime();
    EXPECT_TRUE(State().IsSkillReady(5));
    State().m_skillCooldownList.push_back({5, now + 100});
    EXPECT_FALSE(State().IsSkillReady(5));
    EXPECT_TRUE(State().IsSkillReady(6));
    m_clock.AdvanceMilliseconds(100);
    EXPECT_TRUE(State().IsSkillReady(5));

    // The first matching entry decides: a running 577 in front blocks everything.
    State().m_skillCooldownList.push_front({577, now + 1000});
    EXPECT_FALSE(State().IsSkillReady(5));
    EXPECT_FALSE(State().IsSkillReady(42));
}

TEST_F(CClientStateSkillsTest, SlotNumbersMoveByTheBarsPageShift) {
    State().m_shortCutPageShift1 = 1;
    State().m_shortCutPageShift2 = 3;
    EXPECT_EQ(State().ShortcutSlotWithPage(30, 0), 3);
    EXPECT_EQ(State().ShortcutSlotWithPage(4, 1), 31);
    EXPECT_EQ(State().ShortcutSlotWithPage(30, 2), 30);
    State().m_shortCutPageShift1 = -1;
    EXPECT_EQ(State().ShortcutSlotWithPage(2, 0), 29);
}

TEST_F(CClientStateSkillsTest, AssigningASkillAgainOnTheVisiblePageMovesIt) {
    const auto messages = InGameMode([this] {
        State().SetShortCutSlot(1, 28, 5, 2, 0);
        State().SetShortCutSlot(1, 28, 5, 7, 0);
    });
    EXPECT_EQ(messages, (std::vector<std::vector<intptr_t>>{Changed(2, 0), Changed(2, 0), Changed(7, 0)}));
    EXPECT_EQ(State().m_shortCutSlots[2].m_id, 0);
    EXPECT_EQ(State().m_shortCutSlots[7].m_id, 28);
    EXPECT_EQ(State().m_shortCutSlots[7].m_count, 5);
    EXPECT_EQ(State().m_shortCutSlots[7].m_isSkill, 1);
}

TEST_F(CClientStateSkillsTest, ALevelUseSkillMayStandTwiceAtDifferentLevels) {
    const auto messages = InGameMode([this] {
        State().SetShortCutSlot(1, 150, 3, 0, 1);
        State().SetShortCutSlot(1, 150, 5, 1, 1);
        // Items (kind 0) and skills of the same id do not replace each other.
        State().SetShortCutSlot(0, 28, 1, 2, 1);
        State().SetShortCutSlot(1, 28, 1, 3, 1);
    });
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
        State().m_shortCutSlots[30] = SHORTCUT_SLOT{1, 41, 1};
        State().SetShortCutSlot(1, 41, 1, 1, 0);
        // Clearing and a bar other than 0 and 1.
        State().SetShortCutSlot(1, 0, 0, 0, 0);
        State().SetShortCutSlot(1, 40, 1, 5, 7);
    });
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
    State().m_shortCutSlots[5] = SHORTCUT_SLOT{0, 10010, 1};
    State().m_shortCutSlots[6] = SHORTCUT_SLOT{1, 28, 1};
    State().m_shortCutSlots2[35] = SHORTCUT_SLOT{1, 10019, 1};
    const auto messages = InGameMode([this] { State().ClearGuildSkillShortcuts(); });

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
    State().SetShortcutItemName("Red Potion", 12);
    EXPECT_EQ(State().GetShortcutItemName(9), "nothing");
    EXPECT_EQ(State().GetShortcutItemName(12), "Red Potion");
    State().SetShortcutItemName("", 13);
    EXPECT_EQ(State().GetShortcutItemName(13), "nothing");
    EXPECT_EQ(State().GetShortcutItemName(0), "nothing");
    EXPECT_EQ(State().GetShortcutItemName(36), "");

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
