/*
 * Keeps an actor's attached windows lined up with its screen position and delivers the hits queued
 * on it once their time has come. Placement reads the actor's screen position and scale, raising
 * balloons, titles and the cast gauge above that point and dropping the HP gauge below it. Expired
 * balloons and finished casts are also retired there, so placement changes state as well as
 * position. Hit delivery walks the queue, writes a battle-log line for a damaging hit, then sends
 * the hit's message to the actor and erases the record.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "actor/ActorInternals.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "actor/HitRecord.h"
#include "app/CClientState.h"
#include "world/ActorGameModeLink.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIGage.h"
#include "world/LiveScene.h"

namespace {

constexpr uint32_t kBalloonLifeMs = 5000;
// Lets a balloon overhang the screen edge by this many pixels before it is stopped.
constexpr int32_t kScreenMargin = 3;
constexpr int32_t kShopTitleRise = 34;
constexpr int32_t kChatRoomTitleRise = 17;
constexpr int32_t kHpGaugeDrop = 12;
constexpr int32_t kStateCastAtTarget = 8;
constexpr int32_t kInterfaceHidden = 2;

// Battle-log lines: the message table texts and the chat colours and kinds.
constexpr int32_t kMsgUnknownName = 1604;
constexpr int32_t kMsgPlayerWasHit = 1605;
constexpr int32_t kMsgPartyMemberWasHit = 1606;
constexpr int32_t kMsgPlayerHit = 1607;
constexpr int32_t kMsgPartyMemberHit = 1608;
constexpr intptr_t kOwnLineColour = 0xFFFF;
constexpr intptr_t kOwnLineKind = 15;
constexpr intptr_t kPartyLineColour = 0xC8C8FF;
constexpr intptr_t kPartyLineKind = 16;
// The lines are formatted into a 500-byte buffer.
constexpr size_t kMaxLogLine = 499;

// The height of one overhead unit: 81 lines of the 480-line reference
// height of the window manager's screen, kept once the screen is known.
float UnitHeight() {
    static float unit = 0.0f;
    // The product is taken before the integer division, so a height of 768 gives 129. A height
    // still at zero leaves the unit at zero, and the next call tries again.
    if (unit == 0.0f) unit = static_cast<float>(g_windowMgr.m_screenHeight * 81 / 480);
    return unit;
}

// Smaller y is higher on screen. With a unit of 81, y 300, scale 1 and extra 34 give 185; the
// scale affects the unit but not the extra.
int32_t RaisedY(int32_t screenY, float screenScale, int32_t extra) {
    return static_cast<int32_t>(static_cast<float>(screenY) - screenScale * UnitHeight() -
                                static_cast<float>(extra));
}

// The name for the battle log: the game mode's name up to its first "#",
// else the name card's, else the unknown-name text.
std::string LogName(int32_t id) {
    std::string name = GetLiveActorName(id);
    // Without a "#", find returns npos and the whole name stays. "Ann#12" becomes "Ann", while
    // "#5" becomes empty and falls through to the name card.
    name = name.substr(0, name.find('#'));
    if (name.empty()) name = GetLiveNameCardName(static_cast<uint32_t>(id));
    if (name.empty()) name = MsgStr(kMsgUnknownName);
    return name;
}

void AddLogLine(int32_t messageId, std::initializer_list<FormatArg> args, intptr_t colour, intptr_t kind) {
    std::string line;
    // A failed format or an empty result drops the line without any message.
    if (!CheckedFormat(line, MsgStr(messageId), args).IsOk() || line.empty()) return;
    if (line.size() > kMaxLogLine) line.resize(kMaxLogLine);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, line.c_str(), colour, kind, 0);
}

}  // namespace

// ---- Windows over and under the actor ----

void CGameActor::PlaceOverheadWindows() {
    const uint32_t now = GetObjectTime();
    if (m_balloonWnd != nullptr) {
        // The unsigned difference gives the right age even when the tick counter wraps between the
        // two times.
        if (now - m_balloonTime < kBalloonLifeMs) {
            int32_t x = std::max(m_screenX - m_balloonWidth / 2, -kScreenMargin);
            // The upper limit is applied last, so it wins if the balloon is wider than the screen.
            // On a 640-pixel screen a 100-pixel window stops at x 543.
            x = std::min(x, g_windowMgr.m_screenWidth - m_balloonWnd->m_width + kScreenMargin);
            int32_t y = RaisedY(m_screenY, m_screenScale, m_balloonHeight);
            y = std::max(y, -kScreenMargin);
            y = std::min(y, g_windowMgr.m_screenHeight - m_balloonWnd->m_height + kScreenMargin);
            m_balloonWnd->Move(x, y);
        } else {
            g_windowMgr.PostRemoveWindow(m_balloonWnd);
            // Clearing the pointer keeps later calls from moving the window or posting its removal
            // again.
            m_balloonWnd = nullptr;
        }
    }
    if (m_chatRoomTitleWnd != nullptr)
        m_chatRoomTitleWnd->Move(m_screenX - kTitleHalfWidth,
                                 RaisedY(m_screenY, m_screenScale, kChatRoomTitleRise));
    if (m_shopTitleWnd != nullptr)
        m_shopTitleWnd->Move(m_screenX - kTitleHalfWidth, RaisedY(m_screenY, m_screenScale, kShopTitleRise));
    if (m_castGauge != nullptr) {
        if (now > m_castEndTime) {
            SendMsg(this, kMsgRemoveCastGauge, 0, 0, 0, 0);
            if (m_state == kStateCastAtTarget) ChangeState(kStateStand, 1);
        } else {
            m_castGauge->Move(m_screenX - kCastGaugeHalfWidth, RaisedY(m_screenY, m_screenScale, 0));
            int32_t total = static_cast<int32_t>(m_castEndTime - m_castStartTime);
            // An end before the start would turn into a huge unsigned limit in the min below. With
            // a total of 1 the gauge reads full instead. Normally, start 1000, end 3000 and now
            // 1500 show 500 of 2000.
            if (total < 0) total = 1;
            // Elapsed time as an unsigned tick difference: a start still
            // ahead of now reads as more than the total.
            const uint32_t elapsed = std::min(now - m_castStartTime, static_cast<uint32_t>(total));
            if (auto* gauge = dynamic_cast<UIRechargeGage*>(m_castGauge))
                gauge->SetValue(static_cast<int32_t>(elapsed), total);
        }
    }
    if (m_buyShopTitleWnd != nullptr)
        m_buyShopTitleWnd->Move(m_screenX - kTitleHalfWidth,
                                RaisedY(m_screenY, m_screenScale, kShopTitleRise));
}

void CGameActor::PlaceHpGauge() {
    if (m_hpGauge == nullptr) return;
    // Bit 1, 2 or 6 of the effect state, mask 0x46, is enough to hide the gauge.
    const bool hiddenActor = ((m_effectState >> 1) & 1u) != 0 || ((m_effectState >> 2) & 1u) != 0 ||
                             ((m_effectState >> 6) & 1u) != 0;
    if (GetClientState().m_monsterHpOn == 0 || m_hpGauge->m_style == 0 || hiddenActor ||
        g_windowMgr.GetHideCycleState() == kInterfaceHidden) {
        m_hpGauge->SetShow(0);
        return;
    }
    m_hpGauge->SetShow(1);
    // State 3 forces the gauge to zero while keeping its maximum; the check avoids setting it
    // again on later calls.
    if (m_state == 3 && m_hpGauge->m_hp != 0) m_hpGauge->SetHp(0, m_hpGauge->m_maxHp);
    m_hpGauge->Move(
        m_screenX - m_hpGauge->m_width / 2,
        static_cast<int32_t>(static_cast<float>(ScaleToScreenHeight(kHpGaugeDrop)) * m_screenScale +
                             static_cast<float>(m_screenY)));
    m_hpGauge->Invalidate();
}

// -1 means there is no gauge, which keeps that case apart from a gauge at 0 HP.
int32_t CGameActor::GetGaugeHp() const { return m_hpGauge != nullptr ? m_hpGauge->m_hp : -1; }

int32_t CGameActor::GetGaugeMaxHp() const { return m_hpGauge != nullptr ? m_hpGauge->m_maxHp : -1; }

// ---- Delivery of due hits ----

void CGameActor::DeliverDueHits() {
    const uint32_t now = GetObjectTime();
    auto record = m_hitQueue.begin();
    while (record != m_hitQueue.end()) {
        // The queue is in arrival order, not in due order.
        if (static_cast<int32_t>(static_cast<uint32_t>(record->dueTick) - now) > 0) {
            ++record;
            continue;
        }
        // Hits with zero or negative damage write no log line but are still delivered.
        if (record->damage > 0) WriteBattleLog(*record);
        // Hits that this delivery queues go to the end of the list and are
        // reached by the same walk.
        SendMsg(nullptr, record->message, reinterpret_cast<intptr_t>(&*record), 0, 0, 0);
        // The message carries the record's address, so the record must stay in the queue until
        // SendMsg returns. Erasing it ends that address's validity and yields the next record.
        record = m_hitQueue.erase(record);
    }
}

void CGameActor::WriteBattleLog(const HIT_RECORD& record) {
    if (GetLiveScene() == nullptr) return;
    const CClientState& state = GetClientState();
    const std::string target = LogName(record.targetId);
    const std::string attacker = LogName(record.attackerId);
    const int32_t damage = record.damage;
    // This actor's own job picks the viewpoint: a player job logs the hit as received, any other
    // job logs it as dealt. The early return means a hit gets at most one line, even when the
    // attacker is the local player too.
    if (state.IsPcJob(GetDisplayJob())) {
        if (record.targetId == state.m_aid) {
            AddLogLine(kMsgPlayerWasHit, {attacker.c_str(), damage}, kOwnLineColour, kOwnLineKind);
        } else if (state.IsPartyMember(record.targetId, true)) {
            AddLogLine(kMsgPartyMemberWasHit, {target.c_str(), attacker.c_str(), damage}, kPartyLineColour,
                       kPartyLineKind);
        }
        return;
    }
    // The player's own hit takes precedence over the party check, and its line names only the
    // target.
    if (record.attackerId == state.m_aid) {
        AddLogLine(kMsgPlayerHit, {target.c_str(), damage}, kOwnLineColour, kOwnLineKind);
    } else if (state.IsPartyMember(record.attackerId, true)) {
        AddLogLine(kMsgPartyMemberHit, {attacker.c_str(), target.c_str(), damage}, kPartyLineColour,
                   kPartyLineKind);
    }
}
