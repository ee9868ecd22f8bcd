/*
 * Checks what an actor shows over its head and what a delivered hit reports, against a 640 by 480
 * screen and a clock the tests move by hand. The fixture puts one actor at a fixed screen
 * position, and helpers attach windows to its fields or queue hit records on it. The tests then
 * call the placement or delivery method directly and read back window coordinates, gauge values,
 * the actor's state or the pending chat lines. Window manager and client state are reached through
 * globals, so a test sets the options it depends on before placing anything.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actor/CGameActor.h"
#include "actor/HitRecord.h"
#include "actor/HitTestSupport.h"
#include "app/CClientState.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIGage.h"

namespace {

class CGameActorOverlaysTest : public hittest::HitWorldTest {
protected:
    CGameActorOverlaysTest() {
        g_windowMgr.SetScreenSize(640, 480);
        m_actor = AddActor(500, 1002);
        // Without the projection scale the heights do not depend on the unit height.
        m_actor->m_screenScale = 0.0f;
        m_actor->m_screenX = 300;
        m_actor->m_screenY = 200;
    }

    // Returns the pointer with its concrete type, so a caller can go on to use gauge members such
    // as SetHp or m_value that a plain UIWindow pointer would not offer.
    template <typename Window>
    static Window* AddWindow(Window* window, int32_t width, int32_t height) {
        window->Create(width, height);
        g_windowMgr.AddWindow(window);
        return window;
    }

    // The size is stored on the actor as well as in the window, and the balloon's age counts from
    // the current clock value. A test that needs an old balloon advances the clock after this
    // call.
    UIWindow* AddBalloon(int32_t width, int32_t height) {
        m_actor->m_balloonWnd = AddWindow(new UIWindow, width, height);
        m_actor->m_balloonWidth = width;
        m_actor->m_balloonHeight = height;
        m_actor->m_balloonTime = Now();
        return m_actor->m_balloonWnd;
    }

    UIPcGage* AddHpGauge(int32_t hp, int32_t maxHp) {
        UIPcGage* gauge = AddWindow(new UIPcGage, 60, 5);
        gauge->SetHp(hp, maxHp);
        m_actor->m_hpGauge = gauge;
        return gauge;
    }

    // A queued record of `damage` due `delay` ms from now, from `attackerId`
    // to `targetId`.
    void Queue(CGameActor& holder, int32_t targetId, int32_t attackerId, int32_t damage, uint32_t delay = 0) {
        HIT_RECORD record;
        record.targetId = targetId;
        record.message = 26;
        record.damage = damage;
        // A delay of 0 makes the record due at the current tick, so DeliverDueHits handles it
        // without the clock moving.
        record.dueTick = static_cast<int32_t>(Now() + delay);
        record.attackerId = attackerId;
        // The record travels as an integer holding the address of a local, so that address is
        // valid only until this function returns.
        holder.SendMsg(nullptr, 27, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    }

    // Taking the lines also empties the pending list. Tests call this once before acting to
    // discard earlier lines, and again afterwards to see just what the action wrote.
    static std::vector<UIWindowMgr::PendingChatLine> ChatLines() {
        return g_windowMgr.TakePendingChatLines();
    }

    void AddPartyMember(int32_t aid, bool offline) {
        PARTY_MEMBER_RECORD member;
        member.m_aid = aid;
        member.m_offline = offline ? 1 : 0;
        GetClientState().m_partyList.push_back(member);
    }

    CGameActor* m_actor = nullptr;
};

// ---- Overhead windows ----

TEST_F(CGameActorOverlaysTest, TheBalloonStaysOnScreen) {
    struct Case {
        int32_t screenX;
        int32_t screenY;
        int32_t x;
        int32_t y;
    };
    const Case cases[] = {
        {300, 200, 280, 180},  // centred over the actor, its height above
        {5, 200, -3, 180},     // 5 - 20 = -15 is held at -3
        {630, 200, 603, 180},  // at most 640 - 40 + 3
        {300, 10, 280, -3},    // 10 - 20 = -10 is held at -3
        {300, 500, 280, 463},  // at most 480 - 20 + 3
    };
    UIWindow* balloon = AddBalloon(40, 20);
    // The clock stands still in this loop, so one balloon serves all the rows without reaching its
    // five-second limit. The limits let 3 pixels hang over an edge: for x = 630 the centred left
    // edge would be 630 - 20 = 610, which is held at 603.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenX << ", " << c.screenY);
        m_actor->m_screenX = c.screenX;
        m_actor->m_screenY = c.screenY;
        m_actor->PlaceOverheadWindows();
        EXPECT_EQ(balloon->m_x, c.x);
        EXPECT_EQ(balloon->m_y, c.y);
    }
}

TEST_F(CGameActorOverlaysTest, TheBalloonGoesInTheFirstFrameFiveSecondsOn) {
    AddBalloon(40, 20);
    m_clock.AdvanceMilliseconds(4999);
    m_actor->PlaceOverheadWindows();
    EXPECT_NE(m_actor->m_balloonWnd, nullptr);
    // The limit is inclusive: at 4999 ms the balloon is still there, at exactly 5000 ms the
    // placement call removes it and clears the actor's pointer.
    m_clock.AdvanceMilliseconds(1);
    m_actor->PlaceOverheadWindows();
    EXPECT_EQ(m_actor->m_balloonWnd, nullptr);
}

TEST_F(CGameActorOverlaysTest, TitlesAreCentredAboveTheActor) {
    // All three are centred at 300 - 140 / 2 = 230. The chat room title sits 17 above the actor's
    // y, at 183, while both shop titles sit a full window height of 34 above it, at 166.
    UIWindow* room = m_actor->m_chatRoomTitleWnd = AddWindow(new UIWindow, 140, 34);
    UIWindow* shop = m_actor->m_shopTitleWnd = AddWindow(new UIWindow, 140, 34);
    UIWindow* buyShop = m_actor->m_buyShopTitleWnd = AddWindow(new UIWindow, 140, 34);
    m_actor->PlaceOverheadWindows();
    EXPECT_EQ(room->m_x, 230);
    EXPECT_EQ(room->m_y, 183);
    EXPECT_EQ(shop->m_x, 230);
    EXPECT_EQ(shop->m_y, 166);
    EXPECT_EQ(buyShop->m_x, 230);
    EXPECT_EQ(buyShop->m_y, 166);
}

TEST_F(CGameActorOverlaysTest, TheCastGaugeFillsUntilTheCastEnds) {
    auto* gauge = AddWindow(new UIRechargeGage, 60, 6);
    m_actor->m_castGauge = gauge;
    m_actor->m_castStartTime = Now();
    m_actor->m_castEndTime = Now() + 1000;
    m_clock.AdvanceMilliseconds(400);
    m_actor->PlaceOverheadWindows();
    EXPECT_EQ(gauge->m_value, 400);
    EXPECT_EQ(gauge->m_maximum, 1000);
    EXPECT_EQ(gauge->m_x, 270);
    EXPECT_EQ(gauge->m_y, 200);
    // This lands exactly on the end time, where the gauge is still kept and reads full, 1000 of
    // 1000. It takes one more millisecond for the cast to count as over.
    m_clock.AdvanceMilliseconds(600);
    m_actor->PlaceOverheadWindows();
    EXPECT_EQ(m_actor->m_castGauge, gauge);
    EXPECT_EQ(gauge->m_value, 1000);
    m_clock.AdvanceMilliseconds(1);
    m_actor->PlaceOverheadWindows();
    EXPECT_EQ(m_actor->m_castGauge, nullptr);
}

TEST_F(CGameActorOverlaysTest, ACastEndingBeforeItsStartShowsOneOfOne) {
    auto* gauge = AddWindow(new UIRechargeGage, 60, 6);
    m_actor->m_castGauge = gauge;
    // The end lies 50 ms before the start, so the length would be negative. The gauge is expected
    // to read 1 of 1 instead of taking a negative maximum.
    m_actor->m_castStartTime = Now() + 100;
    m_actor->m_castEndTime = Now() + 50;
    m_actor->PlaceOverheadWindows();
    EXPECT_EQ(gauge->m_value, 1);
    EXPECT_EQ(gauge->m_maximum, 1);
    // Removal depends on the end time alone: at 51 ms the end at 50 has passed, although the start
    // at 100 is still ahead.
    m_clock.AdvanceMilliseconds(51);
    m_actor->PlaceOverheadWindows();
    EXPECT_EQ(m_actor->m_castGauge, nullptr);
}

TEST_F(CGameActorOverlaysTest, ARunOutCastReturnsACasterAtATargetToStanding) {
    // The first value is the state before placement, the second the state after it. State 8 falls
    // back to 0 when the cast runs out, while 13 is left as it was, so the reset must not apply to
    // every state.
    for (const auto& [state, after] : {std::pair{8, 0}, std::pair{13, 13}}) {
        SCOPED_TRACE(state);
        m_actor->m_castGauge = AddWindow(new UIRechargeGage, 60, 6);
        m_actor->m_castStartTime = Now() - 200;
        m_actor->m_castEndTime = Now() - 1;
        m_actor->m_state = state;
        m_actor->PlaceOverheadWindows();
        EXPECT_EQ(m_actor->m_castGauge, nullptr);
        EXPECT_EQ(m_actor->m_state, after);
    }
}

// ---- The hit-point gauge ----

TEST_F(CGameActorOverlaysTest, TheHpGaugeHidesWhileSwitchedOffOrTheActorIsHidden) {
    struct Case {
        int32_t option;
        int32_t gaugeSwitch;
        uint32_t effectState;
        bool shown;
    };
    // The gauge shows when both switches are 1 and none of the effect bits 1, 2 and 6 is set. The
    // last row sets bit 3 to prove that a nonzero effect state does not hide it by itself.
    const Case cases[] = {
        {1, 1, 0, true},        {0, 1, 0, false},       {1, 0, 0, false},      {1, 1, 1u << 1, false},
        {1, 1, 1u << 2, false}, {1, 1, 1u << 6, false}, {1, 1, 1u << 3, true},
    };
    UIPcGage* gauge = AddHpGauge(50, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.gaugeSwitch << " " << c.effectState);
        GetClientState().m_monsterHpOn = c.option;
        gauge->m_style = c.gaugeSwitch;
        m_actor->m_effectState = c.effectState;
        // Starts from the opposite of the expected visibility, so a PlaceHpGauge that did nothing
        // would fail in every row.
        gauge->SetShow(c.shown ? 0 : 1);
        m_actor->PlaceHpGauge();
        EXPECT_EQ(gauge->m_isShown != 0, c.shown);
    }
}

TEST_F(CGameActorOverlaysTest, ADeadMonstersGaugeDropsToZeroAndStaysShown) {
    GetClientState().m_monsterHpOn = 1;
    UIPcGage* gauge = AddHpGauge(50, 100);
    m_actor->PlaceHpGauge();
    EXPECT_EQ(m_actor->GetGaugeHp(), 50);
    EXPECT_EQ(gauge->m_x, 270);
    // State 3 marks the actor as dead. The next placement sets the hit points to 0 and leaves the
    // maximum at 100.
    m_actor->m_state = 3;
    m_actor->PlaceHpGauge();
    EXPECT_EQ(m_actor->GetGaugeHp(), 0);
    EXPECT_EQ(m_actor->GetGaugeMaxHp(), 100);
    EXPECT_NE(gauge->m_isShown, 0);
}

TEST_F(CGameActorOverlaysTest, WithoutAGaugeTheGaugeValuesAreMinusOne) {
    EXPECT_EQ(m_actor->GetGaugeHp(), -1);
    EXPECT_EQ(m_actor->GetGaugeMaxHp(), -1);
    // Has no expectation of its own: placing must simply cope with a null gauge pointer.
    m_actor->PlaceHpGauge();
}

// ---- Delivery of due hits ----

TEST_F(CGameActorOverlaysTest, OnlyDueRecordsAreDeliveredWhateverTheirOrder) {
    // The later record is queued first, so delivery cannot stop at the first one that is not yet
    // due. At 150 ms the hit of 10 is delivered and shown as the digits 1 and 0, while the hit of
    // 20 stays queued for another 50 ms.
    Queue(*m_actor, 500, 1, 20, 200);
    Queue(*m_actor, 500, 1, 10, 100);
    m_clock.AdvanceMilliseconds(150);
    m_actor->DeliverDueHits();
    EXPECT_EQ(m_mode.Numbers(), (std::vector<hittest::HitMode::ShownNumber>{{{1, 0}, 0xFFFFFFFF, 14}}));
    ASSERT_EQ(m_actor->m_hitQueue.size(), 1u);
    EXPECT_EQ(m_actor->m_hitQueue.front().damage, 20);
}

TEST_F(CGameActorOverlaysTest, DamagingHitsWriteBattleLogLines) {
    constexpr int32_t kMember = 300;
    constexpr int32_t kOffline = 301;
    constexpr int32_t kStranger = 302;
    constexpr int32_t kOrc = 400;
    struct Case {
        int32_t holderJob;
        int32_t target;
        int32_t attacker;
        int32_t damage;
        std::string text;  // empty: no line
        uint32_t colour;
    };
    // A line appears when the player or an online party member deals damage to the job 1002
    // holder, or takes it with the job 4 holder. Zero damage, strangers and offline members give
    // none. Names lose everything from '#' on, so "Blobby#2" prints as "Blobby", and target 501,
    // which has no name, becomes "someone".
    const std::vector<Case> cases = {
        {1002, 500, kPlayerAid, 12, "A:I hit Blobby for 12", 0xFFFF},
        {1002, 500, kMember, 12, "B:Ann hit Blobby for 12", 0xC8C8FF},
        {1002, 500, kOffline, 12, "", 0},
        {1002, 500, kStranger, 12, "", 0},
        {1002, 500, kPlayerAid, 0, "", 0},
        {1002, 501, kPlayerAid, 12, "A:I hit someone for 12", 0xFFFF},
        {4, kPlayerAid, kOrc, 7, "A:Orc hit me for 7", 0xFFFF},
        {4, kMember, kOrc, 7, "B:Ann was hit by Orc for 7", 0xC8C8FF},
        {4, kStranger, kOrc, 7, "", 0},
        {4, kStranger, kPlayerAid, 7, "", 0},
    };
    LoadBattleLogTexts();
    AddPartyMember(kMember, false);
    AddPartyMember(kOffline, true);
    m_mode.names = {{500, "Blobby#2"}, {kMember, "Ann"}, {kOrc, "Orc"}, {kPlayerAid, "Me"}};
    ChatLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "job " << c.holderJob << " " << c.attacker << " -> " << c.target);
        // One actor plays every holder by changing its job. The people in the line come from the
        // ids in the record, not from the actor holding it.
        m_actor->m_job = c.holderJob;
        Queue(*m_actor, c.target, c.attacker, c.damage);
        m_actor->DeliverDueHits();
        const std::vector<UIWindowMgr::PendingChatLine> lines = ChatLines();
        if (c.text.empty()) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.text);
        EXPECT_EQ(lines[0].colour, c.colour);
    }
}

TEST_F(CGameActorOverlaysTest, ABattleLogTextThatDoesNotFitItsArgumentsWritesNothing) {
    std::string table;
    // Entries count from 0, so 1607 filler lines put the odd text at index 1607, the one looked up
    // when the player hits a monster.
    for (int32_t id = 0; id < 1607; ++id) table += "x#\r\n";
    table += "%s %s %s %n#\r\n";
    WriteDataFile("msgStringTable.txt", table);
    LoadMsgStringTable();
    ChatLines();
    Queue(*m_actor, 500, kPlayerAid, 12);
    m_actor->DeliverDueHits();
    EXPECT_TRUE(ChatLines().empty());
    // The hit still leaves the queue when its log line is dropped, so a bad text cannot make the
    // same record come up again.
    EXPECT_FALSE(m_actor->HasQueuedHits());
}

}  // namespace
