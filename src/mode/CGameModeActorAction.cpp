// Actor actions (attacks, sitting, standing, picking up), ranking changes on
// ranking maps, marked ids and the map type of the current map.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "world/CWorld.h"
#include "actor/ActorRecords.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "effect/CMorEffect.h"
#include "effect/CSkill.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/ModeInternals.h"
#include "mode/packets/ActorPacketView.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

// The three action packets carry the same fields in different widths. OnActorActionPacket picks
// the layout by packet id and passes the fields in one common order to OnActorAction, which builds
// the action record and hands it to the source actor or skill. The other handlers here work alone:
// they read their packet through a view and update the mode, the world or the client state.
constexpr uint16_t kActionPacket = 0x008A;
constexpr uint16_t kActionPacketLong = 0x02E1;
constexpr uint16_t kActionPacketBlue = 0x08C8;
constexpr int32_t kActionLength = 29;
// Both damage values grow from 16 to 32 bits, which adds 4 bytes to the 29 of the short form.
constexpr int32_t kActionLongLength = 33;
// One byte more than the long form: the blue number flag at offset 26, which moves the count,
// action and left damage up by one.
constexpr int32_t kActionBlueLength = 34;
constexpr int32_t kRankChangeLength = 14;
constexpr int32_t kMarkedIdLength = 10;
constexpr int32_t kMapTypeLength = 4;

// Stands in for a motion time of 0 in the packet; OnActorAction has the exceptions.
constexpr int32_t kDefaultMotion = 1440;
constexpr int32_t kActorMsgSpeech = 7;

// A new attack begins when a standing actor turns to another target with an
// action other than these.
constexpr int32_t kActionSit = 2;
constexpr int32_t kActionStand = 3;
constexpr int32_t kActionPickUp = 1;
constexpr int32_t kPetTalkChance = 25;
constexpr int32_t kPetTalkAttack = 1;
constexpr int32_t kMonsterTalkAttack = 0;
constexpr uint32_t kMonsterTalkColour = 0xFAFAFA;

constexpr int32_t kActorMsgRank = 114;
constexpr int32_t kActorMsgRemoveEffect = 109;
constexpr int32_t kRankEffect = 159;
constexpr int32_t kEffectMsgNumber = 44;
constexpr int32_t kTopRanks = 10;
constexpr int32_t kMsgStrEnteredTopTen = 582;
constexpr int32_t kMsgStrLeftTopTen = 583;
constexpr uint32_t kRankNoticeColour = 0xFFFF;
constexpr char kRankChangeWave[] = "effect\\number_change.wav";
// Effect-state bits of hidden actors, whose rank is not shown.
constexpr uint32_t kHiddenBits = (1u << 1) | (1u << 2) | (1u << 6);
constexpr int32_t kAdminRight = 7;

}  // namespace

void CGameMode::OnActorActionPacket(const uint8_t* packet, int32_t length) {
    // Two bytes are enough to read the packet id. The full length depends on the layout, so each
    // case checks its own.
    const auto id = ActorPacketView::Of(packet, length, 2);
    if (!id) return CountDroppedPacket();
    switch (id->Id()) {
        case kActionPacket: {
            const auto view = ViewOf(*this, packet, length, kActionLength);
            if (!view) return;
            return OnActorAction(view->S32(2), view->S32(6), view->S32(10), view->S32(14), view->S32(18),
                                 view->S16(22), view->U16(24), view->U8(26), view->S16(27), 0);
        }
        case kActionPacketLong: {
            const auto view = ViewOf(*this, packet, length, kActionLongLength);
            if (!view) return;
            return OnActorAction(view->S32(2), view->S32(6), view->S32(10), view->S32(14), view->S32(18),
                                 view->S32(22), view->U16(26), view->U8(28), view->S32(29), 0);
        }
        case kActionPacketBlue: {
            const auto view = ViewOf(*this, packet, length, kActionBlueLength);
            if (!view) return;
            // The flag at offset 26 is passed last, to keep the argument order of OnActorAction,
            // although it lies between damage and count on the wire.
            return OnActorAction(view->S32(2), view->S32(6), view->S32(10), view->S32(14), view->S32(18),
                                 view->S32(22), view->U16(27), view->U8(29), view->S32(30), view->U8(26));
        }
        default:
            return;
    }
}

void CGameMode::OnActorAction(int32_t sourceId, int32_t targetId, int32_t serverTick, int32_t attackMotion,
                              int32_t damageMotion, int32_t damage, int32_t count, int32_t action,
                              int32_t leftDamage, int32_t blueNumber) {
    // This damage value marks a packet that carries no action, so nothing reaches the actor.
    if (damage == kNoAction) return;
    ACTSTRUCT act;
    act.damage = damage;
    act.leftDamage = leftDamage;
    act.action = action;
    act.targetId = targetId;
    act.serverTick = serverTick;
    act.count = count;
    act.hitX = -1;
    act.hitY = -1;
    act.attackMotion = attackMotion != 0 ? attackMotion : kDefaultMotion;
    // A damage motion of 0 is kept for actions 0 and 4 and replaced for the others: 0 with action
    // 0 stays 0, 0 with action 8 becomes 1440.
    act.damageMotion = damageMotion != 0 || action == 0 || action == 4 ? damageMotion : kDefaultMotion;
    act.blueNumber = blueNumber != 0 ? 1 : 0;

    CGameActor* actor = FindActorOrPlayer(sourceId);
    CGameObject* source = actor;
    // An id that belongs to no actor may belong to a skill object. In that case actor stays null,
    // which skips the attack announcement below, while the action still reaches the skill.
    if (source == nullptr && m_world != nullptr)
        source = m_world->GetSkillByID(static_cast<uint32_t>(sourceId));
    if (source == nullptr) return;
    // Tested before the action message goes out, while the actor still has the state and target it
    // had before this packet.
    if (actor != nullptr && actor->m_state == kStandState && targetId != actor->m_targetId &&
        action != kActionSit && action != kActionStand && action != kActionPickUp)
        AnnounceAttack(*actor, sourceId);
    // The message carries the address of a local record, so it holds only for the duration of this
    // call.
    source->SendMsg(nullptr, kActorMsgAction, reinterpret_cast<intptr_t>(&act), 0, 0, 0);
}

// For the player's own attack the pet may speak. Another attacker says a line picked by its
// display job, over its head and, if the chat options allow, in the chat window.
void CGameMode::AnnounceAttack(CGameActor& attacker, int32_t attackerId) {
    CClientState& state = GetClientState();
    if (attackerId == state.m_aid) {
        // The pet cheers its owner on now and then.
        const bool petPresent = m_world != nullptr && state.m_petId != 0 &&
                                m_world->GetActor(static_cast<uint32_t>(state.m_petId)) != nullptr;
        // Rand() % 100 gives 0 to 99, so values 0 to 24 pass: a chance of 25 percent. Without a
        // pet no random number is drawn.
        if (petPresent && platform::GetRandom().Rand() % 100 < kPetTalkChance) SendPetTalk(kPetTalkAttack);
        return;
    }
    std::string line;
    state.GetEnemyMonsterTalk(attacker.GetDisplayJob(), kMonsterTalkAttack, 0, line, attackerId);
    // An empty line means there is nothing to say for this job.
    if (line.empty()) return;
    attacker.SendMsg(nullptr, kActorMsgSpeech, reinterpret_cast<intptr_t>(line.c_str()), 0, 0, 0);
    // Either option hides the chat line. The speech above was already sent to the attacker and is
    // not affected.
    if (state.m_chatHideOptions[0] == 1 || state.m_chatHideOptions[1] == 1) return;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, line.c_str(), kMonsterTalkColour);
}

namespace {

// The top-ten notice when a rank change crosses the top ten; empty otherwise.
int32_t TopTenNotice(int32_t oldRank, int32_t newRank) {
    // Ranks below 1 count as neither inside nor outside the top ten. So 12 to 9 gives the entered
    // notice and 9 to 12 the left notice, while 0 to 5 and 5 to 0 give none.
    const bool wasTop = oldRank >= 1 && oldRank <= kTopRanks;
    const bool isTop = newRank >= 1 && newRank <= kTopRanks;
    if (wasTop && newRank > kTopRanks) return kMsgStrLeftTopTen;
    if (isTop && oldRank > kTopRanks) return kMsgStrEnteredTopTen;
    return 0;
}

}  // namespace

void CGameMode::OnRankChange(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kRankChangeLength);
    if (!view) return;
    // Rank changes matter while the ranking is on or on a map flagged as PvP; elsewhere the packet
    // is ignored.
    if (m_rankingOn == 0 && (m_world == nullptr || m_world->m_isPvpMap == 0)) return;
    const int32_t id = view->S32(2);
    const int32_t rank = view->S32(6);
    const int32_t total = view->S32(10);
    CClientState& state = GetClientState();

    if (id == state.m_aid) {
        CPlayer* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
        if (player == nullptr) return;
        // Keeps the moment the player took first place. It is set on the change to rank 1, kept
        // while rank 1 is repeated, and cleared by another rank. This needs the old m_rankNumber,
        // which is overwritten further down.
        if (rank != 1) {
            m_rankOneTime = 0;
        } else if (player->m_rankNumber != 1) {
            m_rankOneTime = Now();
        }
        if (player->m_rankNumber != rank) {
            if (const int32_t notice = TopTenNotice(player->m_rankNumber, rank); notice != 0) {
                std::string text;
                if (CheckedFormat(text, MsgStr(notice), {state.m_charName.c_str(), rank}).IsOk())
                    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), kRankNoticeColour);
            }
            // Played for each change of the player's rank, whether or not it crosses the top ten.
            if (CSoundMgr* sound = CSoundMgr::GetInstance())
                sound->PlayWave(kRankChangeWave, player->m_pos.x, player->m_pos.y, player->m_pos.z, 250, 40,
                                1.0f);
        }
        player->m_rankTotal = total;
        player->m_rankNumber = rank;
        return;
    }

    CGameActor* actor = m_world != nullptr ? m_world->GetActor(static_cast<uint32_t>(id)) : nullptr;
    if (actor == nullptr || (actor->m_effectState & kHiddenBits) != 0) return;
    // The rank of an admin account is shown only to a client that holds this right itself.
    if (IsAdminAid(id) && !state.CheckAidRight(kAdminRight)) return;
    actor->SendMsg(nullptr, kActorMsgRank, total, rank, 0, 0);
    // The old number effect goes first, so a new rank replaces it instead of being drawn over it,
    // and a fall to rank 11 leaves none.
    actor->SendMsg(nullptr, kActorMsgRemoveEffect, kRankEffect, 0, 0, 0);
    if (rank > kTopRanks) return;
    if (CMorEffect* effect = actor->LaunchEffect(kRankEffect, 0.0f, 0.0f, 0.0f, 0.0f))
        effect->SendMsg(actor, kEffectMsgNumber, rank, 0, 0, 0);
}

void CGameMode::OnMarkedId(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kMarkedIdLength);
    if (!view) return;
    const int32_t id = view->S32(2);
    const auto found = std::find(m_markedIds.begin(), m_markedIds.end(), id);
    if (view->U32(6) != 0) {
        // An id is added only when absent, so the single erase below is enough to unmark what this
        // handler added.
        if (found == m_markedIds.end()) m_markedIds.push_back(id);
    } else if (found != m_markedIds.end()) {
        m_markedIds.erase(found);
    }
}

void CGameMode::OnMapTypeChange(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kMapTypeLength);
    if (!view) return;
    const int32_t type = view->U16(2);
    CClientState& state = GetClientState();
    // Starts again from the default, so that a flag raised for the previous map type does not
    // carry over.
    state.m_mapTypeFlag = state.m_mapTypeFlagDefault;
    m_mapType = type;
    // Types 5, 6, 11 and 12 do not raise the flag here, even on a guild war map. Types 8 and 18
    // raise it on their own, and the remaining types only on a guild war map.
    if (type != 5 && type != 6 && type != 11 && type != 12 &&
        (type == 8 || type == 18 || (m_world != nullptr && m_world->m_isGuildWarMap != 0)))
        state.m_mapTypeFlag = 1;
    if (m_world != nullptr) {
        if (type == 5 || type == 6) {
            m_world->m_isPvpMap = 1;
        } else if (type != 11 && type != 12) {
            // On a guild war map type 19 passes both tests and sets all three world flags.
            if (type == 8 || type == 18 || m_world->m_isGuildWarMap != 0) m_world->m_isSecondPvpMap = 1;
            if (type == 19) {
                m_world->m_isBattlegroundMap = 1;
                m_world->m_isPvpMap = 1;
            }
        }
    }
    // Comes last so that this map property raises the flag whatever the type decided above.
    if (state.QueryMapProperty15() != 0) state.m_mapTypeFlag = 1;
    CPlayer* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    if (m_statusVisualsRestored == 0 && player != nullptr) player->RestoreStatusEffects();
}
