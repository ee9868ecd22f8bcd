// Status changes: a numbered condition begins or ends on an actor. The
// timed status packets (0x0983, 0x0984) go through ChangeStatus, the status
// toggle packet (0x0196) through OnStatusToggle. Both tell the actor, keep the
// player's status list, write a chat line for the player and for online
// party members, and run the few statuses that have side effects of their own.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <list>
#include <optional>
#include <string>
#include <utility>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "framework/CSoundMgr.h"
#include "data/CCooltimerMgr.h"
#include "mode/CGameMode.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/StatusChangeTables.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"

namespace {

constexpr int32_t kStatusEntryLength = 28;   // 0x0984
constexpr int32_t kStatusChangeLength = 29;  // 0x0983
constexpr int32_t kStatusToggleLength = 9;   // 0x0196

// Actor messages.
constexpr int32_t kStatusActorMsg = 110;
constexpr int32_t kStatusActorMsgRemoveEffect = 109;
constexpr int32_t kStatusActorMsgMounted = 105;
constexpr int32_t kStatusActorMsgDismounted = 106;

// Status 64 stands for a family of statuses: value 1 picks one of 897-906.
constexpr int32_t kStatusFamily = 64;
constexpr int32_t kStatusFamilyFirst = 897;
constexpr int32_t kStatusFamilyLast = 906;
// A remaining time that means a status without end.
constexpr uint32_t kStatusRemainingNoEnd = 9999;
// A record keeps value 1 (the value that matters for 339, 895, 1149 and
// 1152); the statuses 363-367 keep only its low two bits.
constexpr int32_t kStatusModeFirst = 363;
constexpr int32_t kStatusModeLast = 367;
// Type 895 stands once per value in the list.
constexpr int32_t kStatusPerValue = 895;

// Statuses of the player that feed the cooldown list when they begin.
constexpr int32_t kStatusSkillCooldown = 46;
constexpr int32_t kStatusSkillCooldownId = 577;
constexpr int32_t kStatusGlobalCooldown = 684;
constexpr int32_t kStatusGlobalCooldownId = 9999;
constexpr int32_t kStatusGuildCooldowns = 175;
constexpr int32_t kStatusGuildSkillFirst = 10000;
constexpr int32_t kStatusGuildSkillLast = 10019;
// Other statuses of the player with a step before the record.
constexpr int32_t kStatusCharacterValue = 696;
constexpr int32_t kStatusMailValue = 824;

// The chat line: the colours of a beginning and an ending status, the prefix
// of a party member's line and the chat kinds of the player's and a member's lines.
constexpr uint32_t kStatusBeginColour = 0xFFFF00;
constexpr uint32_t kStatusEndColour = 0x0000FF;
constexpr int32_t kStatusMemberPrefixMsg = 1275;
constexpr int32_t kStatusOwnChatKind = 7;
constexpr int32_t kStatusMemberChatKind = 9;

// The effects of the tetra statuses: ten of each kind, chosen by value 1.
constexpr int32_t kStatusTetraFirst = 1300;
constexpr int32_t kStatusTetraReducedFirst = 1467;
constexpr int32_t kStatusTetraCount = 10;
constexpr int32_t kStatusPoisonBurstEffect = 1362;
constexpr char kStatusPoisonBurstSound[] = "effect\\s포이즌버스터.wav";
constexpr char kStatusLavaGolemSound[] = "lava_golem_move.wav";
constexpr int32_t kStatusSoundFar = 250;
constexpr int32_t kStatusSoundNear = 40;
constexpr int32_t kStatusMsPerMinute = 60000;

// One status change as the table actions see it.
struct StatusChangeArgs {
    int32_t actorId = 0;
    bool isPlayer = false;
    uint8_t on = 0;
    int32_t type = 0;
    uint32_t remaining = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
};

// Whether the change goes on to its chat line after its action.
enum class StatusFlow { ChatLine, Stop };

CPlayer* StatusPlayer(const CGameMode& mode) {
    return mode.m_world != nullptr ? mode.m_world->GetPlayer() : nullptr;
}

void SendStatusMsg(CGameObject* object, int32_t message, intptr_t value1 = 0, intptr_t value2 = 0,
                   intptr_t value3 = 0, intptr_t value4 = 0) {
    if (object != nullptr) object->SendMsg(nullptr, message, value1, value2, value3, value4);
}

// Another actor of the world learns of the change (message 110).
void TellWorldActor(const CGameMode& mode, const StatusChangeArgs& change) {
    if (mode.m_world == nullptr) return;
    SendStatusMsg(mode.m_world->GetActor(static_cast<uint32_t>(change.actorId)), kStatusActorMsg, change.type,
                  change.on, change.value1, change.value2);
}

// The prefix of the chat line: empty for the player, message 1275 with the
// member's name for an online party member. False for any other actor: its
// change goes no further.
bool StatusLinePrefix(const StatusChangeArgs& change, std::string& prefix) {
    prefix.clear();
    if (change.isPlayer) return true;
    const PARTY_MEMBER_RECORD member = GetClientState().GetPartyMember(change.actorId);
    if (member.m_aid == 0 || member.m_offline != 0) return false;
    CheckedFormat(prefix, MsgStr(kStatusMemberPrefixMsg), {member.m_name.c_str()});
    return true;
}

std::string FormatStatusText(int32_t messageId, std::initializer_list<FormatArg> args) {
    std::string text;
    CheckedFormat(text, MsgStr(messageId), args);
    return text;
}

// ---- The player's records and cooldowns ----

// A cooldown record without overlays.
void AppendStatusCooldown(int32_t skillId, uint32_t endTime, uint32_t total) {
    SkillCooldown cooldown;
    cooldown.skillId = skillId;
    cooldown.endTime = endTime;
    cooldown.totalTime = static_cast<int32_t>(total);
    cooldown.startTime = endTime - total;
    GetClientState().m_skillCooldownList.push_back(std::move(cooldown));
}

// The guild skills' cooldowns: a record of each id gets the new end time, a
// missing one is appended.
void SetGuildSkillCooldowns(uint32_t endTime, uint32_t total) {
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    for (int32_t skillId = kStatusGuildSkillFirst; skillId <= kStatusGuildSkillLast; ++skillId) {
        const auto found =
            std::find_if(cooldowns.begin(), cooldowns.end(),
                         [skillId](const SkillCooldown& cooldown) { return cooldown.skillId == skillId; });
        if (found != cooldowns.end()) {
            found->endTime = endTime;
        } else {
            AppendStatusCooldown(skillId, endTime, total);
        }
    }
}

// The steps of a player's beginning status that come before its record.
// False for a status that keeps no record.
bool RunStatusBeginSteps(const CGameMode& mode, const StatusChangeArgs& change, uint32_t now,
                         uint32_t total) {
    const uint32_t cooldownEnd = now + change.remaining;
    switch (change.type) {
        case kStatusCharacterValue:
            if (CPlayer* player = StatusPlayer(mode)) player->SetStatus696(1, change.value2);
            return true;
        case kStatusSkillCooldown:
            AppendStatusCooldown(kStatusSkillCooldownId, cooldownEnd, total);
            return true;
        case kStatusGlobalCooldown:
            AppendStatusCooldown(kStatusGlobalCooldownId, cooldownEnd, total);
            return true;
        case kStatusGuildCooldowns:
            SetGuildSkillCooldowns(cooldownEnd, total);
            return true;
        case kStatusMailValue:
            if (CQuoroSystemMgr* mail = CQuoroSystemMgr::GetInstance()) mail->m_newMailCount = change.value2;
            return false;
        default:
            return true;
    }
}

int32_t StatusRecordValue(int32_t type, int32_t value1) {
    if (type >= kStatusModeFirst && type <= kStatusModeLast) return value1 & 3;
    return value1;
}

// Removes the player's records of the type (of type 895 only those of the
// value); answers how many went.
int32_t RemovePlayerStatus(int32_t type, int32_t value) {
    PlayerStatusList& list = GetClientState().GetPlayerStatusList();
    return type == kStatusPerValue ? list.RemoveTypeWithValue(type, value) : list.RemoveType(type);
}

// The record of a player's beginning status replaces the older ones of its
// type, with the overlay timer of its icon while it has an end.
void KeepPlayerStatus(const StatusChangeArgs& change, uint32_t now, uint32_t total) {
    const uint32_t endTime =
        change.remaining == kStatusRemainingNoEnd ? PlayerStatusList::kNoEndTime : now + change.remaining;
    const int32_t value = StatusRecordValue(change.type, change.value1);
    CCooltimerMgr* timers = CCooltimerMgr::GetInstance();
    const int32_t removed = RemovePlayerStatus(change.type, value);
    for (int32_t i = 0; i < removed && timers != nullptr; ++i) timers->EraseTimer(change.type);
    if (endTime != PlayerStatusList::kNoEndTime && timers != nullptr) {
        timers->StartTimer(change.type, static_cast<int32_t>(total), endTime - change.remaining,
                           static_cast<int32_t>(total - change.remaining));
    }
    GetClientState().GetPlayerStatusList().Append({.type = change.type,
                                                   .endTime = endTime,
                                                   .value = value,
                                                   .totalTime = static_cast<int32_t>(total),
                                                   .remainingTime = static_cast<int32_t>(change.remaining)});
}

// ---- Texts ----

// The text of a timed status: the row's message, or the text its action makes.
std::string TimedStatusText(const StatusTableRow& row, const StatusChangeArgs& change) {
    const int32_t minutes = static_cast<int32_t>(change.remaining / kStatusMsPerMinute);
    switch (row.action) {
        case StatusAction::MinutesText:
            return minutes > 0 ? FormatStatusText(row.messageId, {minutes, change.value1}) : std::string();
        case StatusAction::HoursText: {
            if (minutes <= 0) return {};
            const int32_t hours = minutes / 60;
            if (hours == 0) return FormatStatusText(row.messageId, {minutes, change.value1});
            return FormatStatusText(row.param, {hours, minutes - 60 * hours, change.value1});
        }
        case StatusAction::RateText:
            return FormatStatusText(row.messageId, {change.value2, change.value1 / 100.0 + 1.0});
        default:
            return row.messageId != 0 ? MsgStr(row.messageId) : std::string();
    }
}

// ---- Actions ----

void RemoveOwnersTetraEffects(int32_t ownerId) {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return;
    for (int32_t k = 0; k < kStatusTetraCount; ++k) {
        effects->RemoveOwnerEffect(ownerId, kStatusTetraFirst + k);
        effects->RemoveOwnerEffect(ownerId, kStatusTetraReducedFirst + k);
    }
}

void LaunchTetraEffect(int32_t ownerId, int32_t value1) {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return;
    const bool reduced = GetClientState().m_minEffect == 1;
    const int32_t effectId = value1 + (reduced ? kStatusTetraReducedFirst - 1 : kStatusTetraFirst - 1);
    effects->LaunchEffect(ownerId, effectId, 0.0f, 0.0f, 0.0f, 0, -1, false);
}

void PlayStatusWave(const char* waveName) {
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave(waveName, 0.0f, 0.0f, 0.0f, kStatusSoundFar, kStatusSoundNear, 1.0f);
}

// Status 432: the element effects that the low byte of value 3 names.
void LaunchElementEffects(CGameActor& actor, int32_t value3) {
    switch (value3 & 0xFF) {
        case 19:
            actor.LaunchEffect(1665, 0.0f, 0.0f, 0.0f, 0.0f);
            actor.LaunchEffect(1666, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        case 20:
            actor.LaunchEffect(1669, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        case 14:
            actor.LaunchEffect(1667, 0.0f, 0.0f, 0.0f, 0.0f);
            actor.LaunchEffect(1668, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        default:
            break;
    }
}

// Removes the owned effect while the character holds one; never more often
// than it held at the start.
void RemoveEveryOwnedEffect(CGameActor& actor, int32_t effectId) {
    for (size_t left = actor.CountEffects(effectId); left > 0 && actor.HasEffect(effectId); --left)
        SendStatusMsg(&actor, kStatusActorMsgRemoveEffect, effectId);
}

void RemoveOwnersManagerEffect(int32_t ownerId, int32_t effectId) {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return;
    if (const CEffect* effect = effects->FindEffect(ownerId, effectId)) effects->RemoveEffect(effect);
}

// The mount kind of an actor (and of the player), then the actor's message.
void SetStatusMountKind(CGameMode& mode, const StatusChangeArgs& change, int32_t kind, int32_t message) {
    if (change.isPlayer) GetClientState().m_ownCharacter.mountStyle = kind;
    CGameActor* actor = mode.FindActorOrPlayer(change.actorId);
    if (actor == nullptr) return;
    actor->SetMountStyle(kind);
    SendStatusMsg(actor, message);
}

// The actions that act on any actor whose change gets this far.
void RunActorStatusAction(CGameMode& mode, const StatusTableRow& row, const StatusChangeArgs& change) {
    CClientState& state = GetClientState();
    switch (row.action) {
        case StatusAction::Status373:
            state.m_status373Time = Now();
            state.m_status373Value = change.value2 == 0 ? change.value1 : 0;
            if (change.value1 == 0) state.GetPlayerStatusList().RemoveType(change.type);
            break;
        case StatusAction::ElementEffects:
            if (CGameActor* actor = mode.FindActorOrPlayer(change.actorId))
                LaunchElementEffects(*actor, change.value3);
            break;
        case StatusAction::PoisonBurst:
            if (CEffectMgr* effects = CEffectMgr::GetInstance())
                effects->LaunchEffect(change.actorId, kStatusPoisonBurstEffect, 0.0f, 0.0f, 0.0f, 0, -1,
                                      false);
            PlayStatusWave(kStatusPoisonBurstSound);
            break;
        case StatusAction::RemoveManagerEffect:
            RemoveOwnersManagerEffect(change.actorId, row.param);
            break;
        case StatusAction::ActorRemoveEffect:
            SendStatusMsg(mode.FindActorOrPlayer(change.actorId), kStatusActorMsgRemoveEffect, row.param);
            break;
        case StatusAction::Mount:
            SetStatusMountKind(mode, change, change.value1 == 2 ? 2 : 1, kStatusActorMsgMounted);
            break;
        case StatusAction::Dismount:
            SetStatusMountKind(mode, change, 0, kStatusActorMsgDismounted);
            break;
        default:
            break;
    }
}

// The actions on the player's own character.
void RunCharacterStatusAction(CPlayer& player, const StatusTableRow& row, const StatusChangeArgs& change) {
    switch (row.action) {
        case StatusAction::LieStill:
            player.SetAction(64, 4, 1);
            player.m_holdFrame = 1;
            break;
        case StatusAction::ChangeState:
            player.ChangeState(row.param, 1);
            break;
        case StatusAction::ChangeStateHeld:
            player.ChangeState(row.param, 1);
            player.m_holdFrame = 1;
            break;
        case StatusAction::ChangeStateReleased:
            player.ChangeState(row.param, 1);
            player.m_holdFrame = 0;
            break;
        case StatusAction::ChangeStateIfUnlocked:
            if (player.m_stateLocked == 0) player.ChangeState(row.param, 1);
            break;
        case StatusAction::PlayerMessage:
            SendStatusMsg(&player, row.param);
            break;
        case StatusAction::LaunchEffect:
            player.LaunchEffect(row.param, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        case StatusAction::RelaunchEffect:
            SendStatusMsg(&player, kStatusActorMsgRemoveEffect, row.param);
            player.LaunchEffect(row.param, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        case StatusAction::RemoveEffect:
            SendStatusMsg(&player, kStatusActorMsgRemoveEffect, row.param);
            break;
        case StatusAction::RemoveEveryEffect:
            RemoveEveryOwnedEffect(player, row.param);
            break;
        case StatusAction::RemoveModeEffect:
            SendStatusMsg(&player, kStatusActorMsgRemoveEffect, row.param + (change.value1 & 3));
            break;
        default:
            break;
    }
}

// The actions that need only the player's values.
void RunPlayerStatusAction(const StatusTableRow& row, const StatusChangeArgs& change) {
    CClientState& state = GetClientState();
    switch (row.action) {
        case StatusAction::SetStatus253Flag:
            state.m_status253Flag = static_cast<uint8_t>(row.param);
            break;
        case StatusAction::SetStatus260Flag:
            state.m_status260Flag = row.param;
            break;
        case StatusAction::SetEquipWndOption:
            state.SetEquipWndOption(change.value1);
            break;
        case StatusAction::TetraEffects:
            RemoveOwnersTetraEffects(change.actorId);
            LaunchTetraEffect(change.actorId, change.value1);
            break;
        case StatusAction::RemoveTetraEffects:
            RemoveOwnersTetraEffects(change.actorId);
            break;
        case StatusAction::LavaGolemSound:
            PlayStatusWave(kStatusLavaGolemSound);
            break;
        case StatusAction::RemoveCompanionStatuses:
            state.GetPlayerStatusList().RemoveTypeRange(kStatusFamilyFirst, kStatusFamilyLast);
            break;
        default:
            break;
    }
}

// The player's character gets the change as message 110 and the status
// display redraws.
void TellPlayerFirst(CGameMode& mode, const StatusChangeArgs& change) {
    SendStatusMsg(StatusPlayer(mode), kStatusActorMsg, change.type, change.on, change.value1, 0);
    mode.RefreshPlayerStatus(change.actorId);
}

StatusFlow RunStatusAction(CGameMode& mode, const StatusTableRow& row, const StatusChangeArgs& change) {
    switch (row.action) {
        case StatusAction::StatusMessageThenStop:
            if (change.isPlayer) TellPlayerFirst(mode, change);
            return StatusFlow::Stop;
        case StatusAction::StatusMessageFirst:
            if (change.isPlayer) TellPlayerFirst(mode, change);
            return StatusFlow::ChatLine;
        default:
            break;
    }
    RunActorStatusAction(mode, row, change);
    if (!change.isPlayer) return StatusFlow::ChatLine;
    RunPlayerStatusAction(row, change);
    if (CPlayer* player = StatusPlayer(mode)) RunCharacterStatusAction(*player, row, change);
    return StatusFlow::ChatLine;
}

// The end of every handled change: the status display redraws, a text of
// more than one character goes to the chat, and the player's character gets
// message 110.
void FinishStatusChange(CGameMode& mode, const StatusChangeArgs& change, const std::string& prefix,
                        const std::string& text, uint32_t colour, int32_t chatKind) {
    mode.RefreshPlayerStatus(change.actorId);
    if (text.size() > 1) {
        const std::string line = prefix + text;
        g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, line.c_str(), static_cast<intptr_t>(colour), chatKind);
    }
    if (change.isPlayer)
        SendStatusMsg(StatusPlayer(mode), kStatusActorMsg, change.type, change.on, change.value1, 0);
}

uint32_t StatusLineColour(const StatusTableRow& row, bool on) {
    if (row.colour != 0) return row.colour;
    return on ? kStatusBeginColour : kStatusEndColour;
}

}  // namespace

bool IsSkippedStatusId(int32_t statusId) { return statusId == 40 || statusId == 42; }

void CGameMode::RefreshPlayerStatus(int32_t actorId) {
    if (actorId == GetClientState().m_aid) RefreshStatus();
}

void CGameMode::ChangeStatus(int32_t actorId, uint8_t on, int32_t type, uint32_t remaining, int32_t value1,
                             int32_t value2, int32_t value3, uint32_t total) {
    if (type == kStatusFamily) type = value1 + kStatusFamilyFirst;
    const StatusChangeArgs change{.actorId = actorId,
                                  .isPlayer = actorId == GetClientState().m_aid,
                                  .on = on,
                                  .type = type,
                                  .remaining = remaining,
                                  .value1 = value1,
                                  .value2 = value2,
                                  .value3 = value3};
    if (!change.isPlayer) TellWorldActor(*this, change);
    std::string prefix;
    if (!StatusLinePrefix(change, prefix)) return;
    if (change.isPlayer && on != 0) {
        const uint32_t now = CCooltimerMgr::Now();
        if (RunStatusBeginSteps(*this, change, now, total)) KeepPlayerStatus(change, now, total);
    }
    if (change.isPlayer && on == 0) RemovePlayerStatus(type, value1);
    const StatusTableRow* row = FindStatusRow(on != 0 ? TimedStatusBeginRows() : TimedStatusEndRows(), type);
    if (row == nullptr) {
        RefreshPlayerStatus(actorId);
        return;
    }
    if (RunStatusAction(*this, *row, change) == StatusFlow::Stop) return;
    const int32_t chatKind = prefix.empty() ? kStatusOwnChatKind : kStatusMemberChatKind;
    FinishStatusChange(*this, change, prefix, TimedStatusText(*row, change), StatusLineColour(*row, on != 0),
                       chatKind);
}

void CGameMode::OnStatusEntry(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kStatusEntryLength);
    if (!view) return;
    ChangeStatus(view->S32(2), 1, view->S16(6), view->U32(12), view->S32(16), view->S32(20), view->S32(24),
                 view->U32(8));
}

void CGameMode::OnStatusChange(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kStatusChangeLength);
    if (!view) return;
    ChangeStatus(view->S32(4), view->U8(8), view->S16(2), view->U32(13), view->S32(17), view->S32(21),
                 view->S32(25), view->U32(9));
}

void CGameMode::OnStatusToggle(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kStatusToggleLength);
    if (!view) return;
    const StatusChangeArgs change{.actorId = view->S32(4),
                                  .isPlayer = view->S32(4) == GetClientState().m_aid,
                                  .on = view->U8(8),
                                  .type = view->S16(2)};
    if (!change.isPlayer) TellWorldActor(*this, change);
    std::string prefix;
    if (!StatusLinePrefix(change, prefix)) return;
    PlayerStatusList& list = GetClientState().GetPlayerStatusList();
    if (change.isPlayer) {
        if (change.on == 0 || !IsSkippedStatusId(change.type)) list.RemoveType(change.type);
        if (change.on != 0) list.Append({.type = change.type, .endTime = PlayerStatusList::kNoEndTime});
    }
    const StatusTableRow* row =
        FindStatusRow(change.on != 0 ? StatusToggleOnRows() : StatusToggleOffRows(), change.type);
    if (row == nullptr) {
        RefreshPlayerStatus(change.actorId);
        return;
    }
    RunStatusAction(*this, *row, change);
    const std::string text = row->messageId != 0 ? FormatStatusText(row->messageId, {}) : std::string();
    const int32_t chatKind = prefix.size() < 2 ? kStatusOwnChatKind : kStatusMemberChatKind;
    FinishStatusChange(*this, change, prefix, text, StatusLineColour(*row, change.on != 0), chatKind);
}

// ---- The handler list ----

namespace {

constexpr PacketHandlerEntry kStatusChangePacketHandlers[] = {
    {0x0983, &CGameMode::OnStatusChange},
    {0x0984, &CGameMode::OnStatusEntry},
    {0x0196, &CGameMode::OnStatusToggle},
};

}  // namespace

PacketHandlerList StatusChangePacketHandlers() { return kStatusChangePacketHandlers; }
