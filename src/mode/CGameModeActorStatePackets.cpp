// The player's state icons and a few packets about actors and the map's
// marks: the boss-monster mark, the spell list of a caster, the devotion
// links between actors and an actor's sequence delay.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "mode/CGameMode.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// The status of each body state (0-8); 0 and 5 have the status 0.
constexpr std::array<int32_t, 9> kBodyStateStatus = {0, 875, 876, 877, 878, 0, 880, 881, 882};

// The status of each health-state bit, in ascending bit order.
struct HealthStateStatus {
    int32_t bit;
    int32_t status;
};
// The statuses rise by one per bit, from 883 for 0x1 to 891 for 0x100. UpdateStateEffects walks
// the rows in this order.
constexpr HealthStateStatus kHealthStateStatus[] = {
    {0x1, 883},  {0x2, 884},  {0x4, 885},  {0x8, 886},   {0x10, 887},
    {0x20, 888}, {0x40, 889}, {0x80, 890}, {0x100, 891},
};
// Statuses of health bits that the update leaves to their own packets.
constexpr int32_t kStateStatusKeptFirst = 887;
// The range is inclusive and covers the health bits 0x10, 0x20 and 0x40.
constexpr int32_t kStateStatusKeptLast = 889;
// The times a state status runs with: without end.
constexpr uint32_t kStateStatusNoEnd = 9999;

// The name starts at 19 and takes 51 bytes, which gives 70.
constexpr int32_t kBossInfoLength = 70;
constexpr int32_t kBossNameSize = 51;
// Seven ids of four bytes follow the first two bytes: 2 + 7 * 4 = 30.
constexpr int32_t kSpellListLength = 30;
constexpr int32_t kSpellListCount = 7;
// The source id at 2 and five target ids from 6 on end at 26; the last two bytes are not read.
constexpr int32_t kDevotionLinksLength = 28;
constexpr int32_t kDevotionTargetCount = 5;
constexpr int32_t kActorDelayLength = 10;

// The boss texts and their colour.
constexpr int32_t kBossGoneMsg = 1223;
constexpr int32_t kBossHereMsg = 1225;
constexpr int32_t kBossSoonMsg = 1261;
constexpr int32_t kBossTimeMsg = 1224;
constexpr uint32_t kBossTextColour = 0xFFFFFF;

constexpr int32_t kSpellListWindowId = 99;
constexpr int32_t kSpellListMsgAppend = 31;

constexpr int32_t kDevotionEffect = 232;
constexpr int32_t kDevotionEffectMsgVector = 14;

// Has to be asked before indexing kBodyStateStatus, since body states come from packets and may be
// negative or above 8.
bool HasBodyStateRow(int32_t bodyState) {
    return bodyState >= 0 && bodyState < static_cast<int32_t>(kBodyStateStatus.size());
}

// The boss text in the chat window and in its second list.
void ShowBossText(const std::string& text) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), static_cast<intptr_t>(kBossTextColour));
    g_windowMgr.SendMsg(UIWindowMgr::kMsgSecondChatLine, text.c_str(), static_cast<intptr_t>(kBossTextColour));
}

std::string FormatBossText(int32_t messageId, std::initializer_list<FormatArg> args) {
    std::string text;
    CheckedFormat(text, MsgStr(messageId), args);
    return text;
}

}  // namespace

// Brings the player's icons in line with a new condition. Health bits are independent, so each
// handled row is switched on or off by its own bit. Body states exclude one another, so the old
// one goes off and the new one on.
void CGameMode::UpdateStateEffects(int32_t bodyState, int32_t healthState) {
    const int32_t aid = GetClientState().m_aid;
    auto setStatus = [this, aid](bool on, int32_t status) {
        ChangeStatus(aid, on ? 1 : 0, status, kStateStatusNoEnd, 0, 0, 0, kStateStatusNoEnd);
    };
    for (const HealthStateStatus& row : kHealthStateStatus) {
        // Skipped rows are not even switched off, so a status set through another packet survives
        // this update.
        if (row.status >= kStateStatusKeptFirst && row.status <= kStateStatusKeptLast) continue;
        setStatus((healthState & row.bit) != 0, row.status);
    }
    // This must still be the old body state, so callers store the new one only afterwards. Going
    // from 1 to 3 switches 875 off and 877 on; if 3 were already stored, 875 would stay on.
    const int32_t storedBodyState = GetClientState().m_ownCharacter.bodyState;
    if (HasBodyStateRow(storedBodyState)) setStatus(false, kBodyStateStatus[static_cast<size_t>(storedBodyState)]);
    // Body state 0 means no state, so nothing is switched on for it.
    if (bodyState != 0 && HasBodyStateRow(bodyState)) setStatus(true, kBodyStateStatus[static_cast<size_t>(bodyState)]);
}

void CGameMode::SetActorTracked(int32_t actorId, int32_t flag) {
    if (m_world == nullptr) return;
    if (CGameActor* actor = m_world->GetActor(static_cast<uint32_t>(actorId))) actor->SetTracked(flag);
}

void CGameMode::OnBossInfo(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kBossInfoLength);
    if (!view) return;
    const uint8_t kind = view->U8(2);
    const auto x = static_cast<int32_t>(view->U32(3));
    const auto y = static_cast<int32_t>(view->U32(7));
    const int32_t firstTime = view->U16(11);
    const int32_t secondTime = view->U16(13);
    // The name is stored before the switch because the texts below are built from it.
    m_bossName = view->Text(19, kBossNameSize);
    // The mark is cleared for each packet and set again only by kinds 1 and 2, so a boss that is
    // gone or yet to come leaves no old mark on the map.
    m_bossMarkX = -1;
    m_bossMarkY = -1;
    switch (kind) {
        case 0:
            ShowBossText(MsgStr(kBossGoneMsg));
            break;
        case 1:
            m_bossMarkX = x;
            m_bossMarkY = y;
            break;
        case 2:
            m_bossMarkX = x;
            m_bossMarkY = y;
            ShowBossText(FormatBossText(kBossHereMsg, {m_bossName.c_str()}));
            break;
        case 3:
            // The pair 0 and 1 has a text of its own without numbers. Other pairs, such as 1 and
            // 20, are written into the text after the name.
            if (firstTime == 0 && secondTime == 1) {
                ShowBossText(FormatBossText(kBossSoonMsg, {m_bossName.c_str()}));
            } else {
                ShowBossText(FormatBossText(kBossTimeMsg, {m_bossName.c_str(), firstTime, secondTime}));
            }
            break;
        default:
            break;
    }
}

void CGameMode::OnSpellList(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kSpellListLength);
    if (!view) return;
    std::array<int32_t, kSpellListCount> skillIds{};
    bool any = false;
    for (int32_t i = 0; i < kSpellListCount; ++i) {
        skillIds[static_cast<size_t>(i)] = view->S32(2 + 4 * i);
        any = any || skillIds[static_cast<size_t>(i)] != 0;
    }
    // A list of seven zeros opens no window. Single zeros among real ids are empty slots and are
    // skipped when the window is filled.
    if (!any) return;
    UIWindow* window = g_windowMgr.MakeWindow(kSpellListWindowId);
    if (window == nullptr) return;
    for (const int32_t skillId : skillIds)
        if (skillId != 0) window->SendMsg(nullptr, kSpellListMsgAppend, skillId);
}

void CGameMode::OnDevotionLinks(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kDevotionLinksLength);
    if (!view) return;
    // With effects switched off the handler leaves before the removal as well, so existing links
    // are not touched.
    if (GetClientState().m_isEffectOn == 0) return;
    const uint32_t sourceId = view->U32(2);
    CGameActor* source = FindActorOrPlayer(static_cast<int32_t>(sourceId));
    if (source == nullptr) return;
    // One removal is sent for each link the actor can have. Clearing first keeps repeated packets
    // from piling up links, and a packet with only zero targets just removes them.
    for (int32_t i = 0; i < kDevotionTargetCount; ++i)
        source->SendMsg(nullptr, kActorMsgRemoveEffect, kDevotionEffect, 0, 0, 0);
    for (int32_t i = 0; i < kDevotionTargetCount; ++i) {
        const uint32_t targetId = view->U32(6 + 4 * i);
        if (targetId == 0) continue;
        CMorEffect* effect = source->LaunchEffect(kDevotionEffect, 0.0f, 0.0f, 0.0f, 0.0f);
        if (effect == nullptr) continue;
        // The vector carries ids, not a position: x is the source and y the target. It is a local,
        // so the effect has to take the values during the call.
        C3dVector link{static_cast<float>(sourceId), static_cast<float>(targetId), 0.0f};
        effect->SendMsg(nullptr, kDevotionEffectMsgVector, reinterpret_cast<intptr_t>(&link), 0, 0, 0);
    }
}

void CGameMode::OnActorDelay(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorDelayLength);
    if (!view) return;
    const int32_t actorId = view->S32(2);
    const int32_t delay = view->S32(6);
    // The delay is stored by actor id first, so it is kept even when the actor is not in the
    // world. An actor that is present also has its running sequence extended.
    GetClientState().SetActorDelay(actorId, delay);
    if (CGameActor* actor = FindActorOrPlayer(actorId)) actor->ExtendSequence(delay);
}

// ---- The handler list ----

namespace {

// Each row ties a packet id to its handler. UpdateStateEffects and SetActorTracked have no row, as
// they are called directly and take no packet.
constexpr PacketHandlerEntry kActorStatePacketHandlers[] = {
    {0x0293, &CGameMode::OnBossInfo},
    {0x01CD, &CGameMode::OnSpellList},
    {0x01CF, &CGameMode::OnDevotionLinks},
    {0x01D2, &CGameMode::OnActorDelay},
};

}  // namespace

// The table has static storage, so the list may be used for as long as the program runs.
PacketHandlerList ActorStatePacketHandlers() { return kActorStatePacketHandlers; }
