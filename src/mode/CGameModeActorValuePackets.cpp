// Small packets about one actor or the player's data: a number with an
// effect over an actor, the small gauge over an actor, the warning squares of
// a skill's coming area, an actor's guild and emblem version, a guild emblem
// sent in pieces and a card of an equipped item.

#include <algorithm>
#include <cstdint>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "data/CGuildMgr.h"
#include "data/ItemRecord.h"
#include "effect/CEffectMgr.h"
#include "effect/CWarningPlaneEffect.h"
#include "mode/CGameMode.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/C3dAttr.h"
#include "script/CLuaBridge.h"

namespace {

// Handles packets that name an actor, a guild or an equipment place, and passes their values on to
// the actor, the guild manager, the effect manager or the client state. The handler table at the
// end ties packet ids to the CGameMode methods. Each handler first gets a length-checked view,
// then reads fields at fixed byte offsets and stops quietly if its target is not there. The emblem
// handler alone keeps state between packets: it collects pieces in the guild manager's receive
// fields, so a start step must come before the data and end steps.
constexpr int32_t kActorEffectValueLength = 18;
// Each length reaches the end of the last fixed field its handler reads: here a 4-byte value at
// offset 10, so 10 + 4 = 14. Reading a further field means raising the length with it.
constexpr int32_t kActorValuesLength = 14;
constexpr int32_t kActorValueByteLength = 7;
constexpr int32_t kWarningAreaLength = 18;
constexpr int32_t kActorGuildLength = 14;
constexpr int32_t kGuildEmblemPartHeader = 14;
constexpr int32_t kEquipCardSlotLength = 11;

// The number shown over an actor (message 88) and its kind.
constexpr int32_t kActorMsgNumber = 88;
constexpr intptr_t kNumberKind = 114;
// The small gauge over an actor (message 145) and the steps of its byte form.
constexpr int32_t kActorMsgGauge = 145;
constexpr int32_t kByteGaugeSteps = 20;

// The numbered effects that show their value, with its colour (0xAARRGGBB).
struct NumberedEffect {
    // Key of the table search; the ids must stay unique, because the first match wins.
    int32_t effectId;
    uint32_t colour;
};
constexpr NumberedEffect kNumberedEffects[] = {
    {331, 0xFF00FF00}, {332, 0xFF0000FF}, {657, 0xFF00FF00}, {658, 0xFF0000FF}, {659, 0xFFFF0000},
    {660, 0xFFFF00FF}, {661, 0xFF000000}, {662, 0xFFFFFFFF}, {663, 0xFFFFFF00}, {664, 0xFFFF55B1},
};
// The two that also raise one of the player's status values.
constexpr int32_t kHealNumberEffect = 331;
constexpr int32_t kSpNumberEffect = 332;
constexpr int32_t kNumberStatusHp = 5;
constexpr int32_t kNumberStatusSp = 7;

// The effect that shows a skill's coming area, and the largest side of the
// area in cells that a script may give (a skill reaches at most 20 cells).
constexpr int32_t kWarningAreaEffect = 1114;
// 20 cells to either side plus the middle one: 2 * 20 + 1 = 41.
constexpr int32_t kWarningAreaMaxSide = 41;

// The steps of an emblem sent in pieces.
constexpr int32_t kEmblemStepStart = 0;
constexpr int32_t kEmblemStepData = 1;
constexpr int32_t kEmblemStepEnd = 2;

// The actions of the equipped-card packet.
constexpr uint8_t kCardInserted = 1;
constexpr uint8_t kCardRemoved = 2;
constexpr uint8_t kCardDestroyed = 3;

// Returns a pointer into the constant table, which stays valid for the whole run, or null for an
// effect that shows no number.
const NumberedEffect* FindNumberedEffect(int32_t effectId) {
    for (const NumberedEffect& entry : kNumberedEffects)
        if (entry.effectId == effectId) return &entry;
    return nullptr;
}

}  // namespace

// Shows the number first, if the effect has one, and then launches the effect itself in either
// case. The number and the status change depend on the effect id, the launch does not.
void CGameMode::ShowActorEffectValue(int32_t actorId, int32_t effectId, int32_t valueLow, int32_t valueHigh) {
    CGameActor* actor = FindActorOrPlayer(actorId);
    if (actor == nullptr) return;
    if (const NumberedEffect* numbered = FindNumberedEffect(effectId)) {
        // The halves are made unsigned before they are joined. With low = -1 and high = 0 the
        // result is 0xFFFFFFFF; a sign-extended low half would fill the upper 32 bits with ones as
        // well.
        const uint64_t value =
            (static_cast<uint64_t>(static_cast<uint32_t>(valueHigh)) << 32) | static_cast<uint32_t>(valueLow);
        actor->SendMsg(nullptr, kActorMsgNumber, static_cast<intptr_t>(value),
                       static_cast<intptr_t>(numbered->colour), kNumberKind, 0);
        const bool isPlayer = actorId == GetClientState().m_aid;
        // The status values belong to the player alone, so a number over another actor changes
        // nothing here. Only the low half is added.
        if (isPlayer && valueLow != 0 && (effectId == kHealNumberEffect || effectId == kSpNumberEffect)) {
            CClientState& state = GetClientState();
            const int32_t status = effectId == kHealNumberEffect ? kNumberStatusHp : kNumberStatusSp;
            // Adds to the value the client holds now: 100 with valueLow 25 becomes 125. The window
            // is refreshed afterwards so that it reads the new value.
            state.SetStatusValue(status, state.GetStatusValue(status) + valueLow);
            state.RefreshBasicInfoWnd();
        }
    }
    CEffectMgr* effects = CEffectMgr::GetInstance();
    const CEffect* launched = effects != nullptr ? effects->LaunchEffect(actorId, effectId, actor->m_pos.x,
                                                                         actor->m_pos.y, actor->m_pos.z, 0, -1,
                                                                         false)
                                                 : nullptr;
    // Second way to show the effect: the actor launches it when there is no effect manager or the
    // manager returned no effect.
    if (launched == nullptr) actor->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

void CGameMode::OnActorEffectValue(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorEffectValueLength);
    if (!view) return;
    ShowActorEffectValue(view->S32(2), view->S32(6), view->S32(10), view->S32(14));
}

void CGameMode::OnActorValues(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorValuesLength);
    if (!view || m_world == nullptr) return;
    // The two numbers go to the gauge message as they come, signed and without a range check. An
    // actor that is not in the world is skipped.
    if (CGameActor* actor = m_world->GetActor(view->U32(2)))
        actor->SendMsg(nullptr, kActorMsgGauge, view->S32(6), view->S32(10), 0, 0);
}

void CGameMode::OnActorValueByte(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorValueByteLength);
    if (!view || m_world == nullptr) return;
    // Same message as the two-number form, but the second number is fixed at 20, so a byte of 10
    // is sent as 10 and 20. The byte is taken as signed: 0xFF arrives as -1, not 255.
    if (CGameActor* actor = m_world->GetActor(view->U32(2)))
        actor->SendMsg(nullptr, kActorMsgGauge, static_cast<int8_t>(view->U8(6)), kByteGaugeSteps, 0, 0);
}

void CGameMode::OnActorGuild(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorGuildLength);
    if (!view || m_world == nullptr) return;
    CGameActor* actor = m_world->GetActor(view->U32(10));
    if (actor == nullptr) return;
    const int32_t guildId = view->S32(2);
    // Set even when the id is 0, so an actor can lose its guild. The emblem version is stored by
    // guild, not by actor, and so needs an id other than 0.
    actor->SetGuildId(guildId);
    if (guildId == 0) return;
    if (CGuildMgr* guilds = CGuildMgr::GetInstance()) guilds->SetEmblemVersion(guildId, view->S32(6));
}

// Runs one step of an emblem transfer. The start step stores guild and version and empties the
// buffer, data steps append to it, and the end step saves the collected bytes and refreshes the
// guild's emblem. One receive buffer serves the whole client, so a new start replaces a transfer
// still under way.
void CGameMode::OnGuildEmblemPart(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kGuildEmblemPartHeader);
    CGuildMgr* guilds = CGuildMgr::GetInstance();
    if (!view || guilds == nullptr) return;
    const int32_t step = view->U16(4);
    const int32_t guildId = view->S32(6);
    const int32_t version = view->S32(10);
    if (step == kEmblemStepStart) {
        guilds->m_recvGuildId = guildId;
        guilds->m_recvVersion = version;
        guilds->m_recvData.clear();
        return;
    }
    // A piece must match both the guild and the version of the last start; otherwise bytes of two
    // emblems would mix in one buffer.
    if (guildId != guilds->m_recvGuildId || version != guilds->m_recvVersion) return;
    if (step == kEmblemStepData) {
        // The size the packet states is capped by the bytes received, so the copy never reads past
        // the packet.
        const int32_t whole = std::min<int32_t>(view->U16(2), length);
        const int32_t room = static_cast<int32_t>(guilds->GetEmblemBufferSize()) -
                             static_cast<int32_t>(guilds->m_recvData.size());
        // What does not fit in the emblem buffer is dropped. A packet of 1014 bytes carries 1000
        // after its header; with room for 600, only 600 are added.
        const int32_t size = std::min(whole - kGuildEmblemPartHeader, room);
        // Zero or less means a piece without data or a full buffer; a negative size must not reach
        // the copy below.
        if (size <= 0) return;
        const uint8_t* data = view->Bytes(kGuildEmblemPartHeader, size);
        guilds->m_recvData.insert(guilds->m_recvData.end(), data, data + size);
    } else if (step == kEmblemStepEnd) {
        guilds->SaveEmblem(guilds->m_recvData.data(), static_cast<int32_t>(guilds->m_recvData.size()), guildId,
                           version);
        // Comes after the save, so that the refresh can find the new emblem.
        guilds->RefreshEmblem(guildId);
    }
}

void CGameMode::OnEquipCardSlot(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kEquipCardSlotLength);
    if (!view) return;
    // The location is a bit mask: 0x8000, the extra slot, is not a negative number.
    const int32_t slot = CClientState::GetEquipSlotsForLocation(view->U16(2))[2];
    if (slot < 0) return;
    CClientState& state = GetClientState();
    // This is a copy: the card change reaches the client state only through the write-back at the
    // end.
    ITEM_RECORD item = state.GetEquipItem(slot);
    // Index 0 marks an empty slot, which has no record to change.
    if (item.m_index == 0) return;
    const int32_t cardSlot = view->S16(4);
    switch (view->U8(10)) {
        case kCardInserted:
            item.SetCard(cardSlot, view->S32(6));
            break;
        case kCardRemoved:
        case kCardDestroyed:
            // Removing and destroying a card look the same in the record: the card place becomes
            // 0.
            item.SetCard(cardSlot, 0);
            break;
        default:
            break;
    }
    // The extra equipment slot shows an inventory item: the record goes back there.
    if (slot == CClientState::kExtraEquipSlot) {
        // The two write-backs are alternatives; writing the extra slot as normal equipment would
        // miss the inventory record it stands for.
        state.SetItem(item, false);
    } else {
        state.SetEquipItem(slot, item);
    }
}

void CGameMode::OnWarningArea(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kWarningAreaLength);
    if (!view || m_world == nullptr) return;
    const int32_t actorId = view->S32(2);
    CGameActor* actor = GetClientState().FindActor(actorId);
    CLuaBridge* lua = GetClientState().m_luaState;
    if (actor == nullptr || lua == nullptr) return;
    int32_t width = 0;
    int32_t height = 0;
    // The script gets the skill and its level and fills in width and height. If the call fails,
    // nothing is launched.
    if (!lua->CallFunc("GetSkillScale", "dd>dd", static_cast<int32_t>(view->U16(6)),
                       static_cast<int32_t>(view->S16(8)), &width, &height))
        return;
    // A script result outside the range is pulled to 0 or 41, which bounds the loops below to 41 *
    // 41 = 1681 squares.
    width = std::clamp(width, 0, kWarningAreaMaxSide);
    height = std::clamp(height, 0, kWarningAreaMaxSide);
    CEffectMgr* effects = CEffectMgr::GetInstance();
    // Planes can be added only to this effect class, so the cast gives null for a different effect
    // as well as for a failed launch.
    auto* warning = dynamic_cast<CWarningPlaneEffect*>(
        effects != nullptr ? effects->LaunchEffect(actorId, kWarningAreaEffect, actor->m_pos.x,
                                                   actor->m_pos.y, actor->m_pos.z, 0, -1, false)
                           : nullptr);
    if (warning == nullptr) return;
    const int32_t centreX = view->U16(10);
    const int32_t centreY = view->U16(12);
    const uint32_t duration = view->U32(14);
    const C3dAttr* attr = m_world->GetAttr();
    platform::Clock* clock = platform::GetServices().clock;
    for (int32_t i = 0; i < width; ++i) {
        for (int32_t j = 0; j < height; ++j) {
            float x = 0.0f;
            float z = 0.0f;
            // Integer division places the area around the centre. Centre 100 with width 3 covers
            // cells 99 to 101; width 4 covers 98 to 101, one more on the low side.
            CellToWorld(centreX + i - width / 2, centreY + j - height / 2, x, z);
            // Each square takes the ground height at its own position, so the area follows slopes;
            // without map data it lies at height 0.
            const float ground = attr != nullptr ? attr->GetHeight(x, z) : 0.0f;
            warning->AddPlane(x, ground, z);
            // The end is an absolute clock time, now plus the duration sent, and not a countdown.
            warning->SetEndTime((clock != nullptr ? clock->TimeGetTime() : 0) + duration);
        }
    }
}

// ---- The handler list ----

namespace {

// ShowActorEffectValue is not listed: it takes plain values and is reached through
// OnActorEffectValue.
constexpr PacketHandlerEntry kActorValuePacketHandlers[] = {
    {0x0B69, &CGameMode::OnActorEffectValue}, {0x0977, &CGameMode::OnActorValues},
    {0x0A36, &CGameMode::OnActorValueByte},   {0x0B47, &CGameMode::OnActorGuild},
    {0x0A41, &CGameMode::OnWarningArea},      {0x0B36, &CGameMode::OnGuildEmblemPart},
    {0x0A3F, &CGameMode::OnEquipCardSlot},
};

}  // namespace

PacketHandlerList ActorValuePacketHandlers() { return kActorValuePacketHandlers; }
