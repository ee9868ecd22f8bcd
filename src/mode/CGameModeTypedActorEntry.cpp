// The appear packets that carry an actor's object type (walking, just
// spawned or standing, each in three generations) and the full-look entries
// of player characters. They share the entry decoding and records of the
// older appear packets.

#include <cstdint>
#include <cstdio>
#include <optional>

#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "data/CChampionMonsterMgr.h"
#include "data/CPlayerNameDictionary.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/ActorEntryPackets.h"
#include "mode/packets/PacketFieldReader.h"
#include "net/CReplayMgr.h"
#include "resource/C3dAttr.h"

using actorpacket::ActorEntryPacket;
using actorpacket::EntryForm;

namespace {

// The nine typed packets differ only in the handler that names their family. The two full-look
// packets share one handler, which reads the packet id again to tell their lengths apart.
constexpr PacketHandlerEntry kActorLookPacketHandlers[] = {
    // Actors of one object type.
    {0x0914, &CGameMode::OnActorMoveEntry},
    {0x09DB, &CGameMode::OnActorMoveEntry2},
    {0x09FD, &CGameMode::OnActorMoveEntry3},
    {0x090F, &CGameMode::OnActorSpawnEntry},
    {0x09DC, &CGameMode::OnActorSpawnEntry2},
    {0x09FE, &CGameMode::OnActorSpawnEntry3},
    {0x0915, &CGameMode::OnActorStandEntry},
    {0x09DD, &CGameMode::OnActorStandEntry2},
    {0x09FF, &CGameMode::OnActorStandEntry3},
    // Full looks of player characters.
    {0x0A89, &CGameMode::OnPcLookEntryPacket},
    {0x0B05, &CGameMode::OnPcLookEntryPacket},
    // Look values, cells.
    {0x01D7, &CGameMode::OnLookChange},
    {0x00C3, &CGameMode::OnLookChangeShort},
    {0x0088, &CGameMode::OnActorCellFixPacket},
    {0x08CD, &CGameMode::OnActorCellFixPacket},
};

// The messages that hand an actor its entry record.
constexpr int32_t kTypedMsgStandRefresh = 3;
// Appear messages go to an actor that the packet has just created, refresh messages to one the
// world already holds. Messages 3 and 4 carry the stand record to classes other than CPc, 121 and
// 124 carry it to CPc, and 122 and 123 carry the move record to either.
constexpr int32_t kTypedMsgStandAppear = 4;
constexpr int32_t kTypedMsgCharacterAppear = 121;
constexpr int32_t kTypedMsgMoveAppear = 122;
constexpr int32_t kTypedMsgMoveRefresh = 123;
constexpr int32_t kTypedMsgCharacterRefresh = 124;
// The small gauge: value, maximum, and 1 to build it anew.
constexpr int32_t kTypedMsgGauge = 145;

// Object types.
constexpr int32_t kTypedCharacter = 0;
constexpr int32_t kTypedPet = 7;
constexpr int32_t kTypedHomunculus = 8;
constexpr int32_t kTypedMercenary = 9;

// The second argument of the appear messages of spawned actors.
constexpr intptr_t kSpawnedCharacterKind = 2;
// Sent for the spawned family only; a standing entry sends 0 in this place, whatever its class.
constexpr intptr_t kSpawnedOtherKind = 1;

// A full-look entry faces this way.
constexpr int32_t kLookEntryDirection = 4;

bool IsCharacterEntry(const ActorEntryPacket& entry) { return entry.objectType == kTypedCharacter; }

// The object types that show the small gauge.
bool ShowsGauge(int32_t objectType) {
    // A pet (7) is not among them, so its entry never sends the gauge message, even when gauge
    // values were parsed.
    return objectType == 0 || objectType == 5 || objectType == 8 || objectType == 9 || objectType == 10;
}

// A new actor of another type than a character keeps the packet's sex only
// in the later generations, for these types and a character job.
bool KeepsSexOfNewActor(const ActorEntryPacket& entry, bool spawned) {
    // An entry without a character id is of the first generation and always loses the sex here. In
    // the later ones the family decides: with a character job, type 5 keeps it when spawned but
    // not when standing or moving, and type 12 the other way round.
    if (entry.layout->charId.offset == actorpacket::EntryField::kNotCarried) return false;
    if (!GetClientState().IsPcJob(entry.Job())) return false;
    const int32_t type = entry.objectType;
    if (spawned) return type == 1 || type == 5 || type == 6;
    return type == 1 || type == 6 || type == 12;
}

// The result points into the caller's entry and is valid only as long as that entry lives.
// Corrections to the record, such as the shield or the sex, must be made before the message is
// sent.
intptr_t EntryRecordOf(ActorEntryPacket& entry) {
    if (entry.layout->form == EntryForm::Stand) return reinterpret_cast<intptr_t>(&entry.stand);
    return reinterpret_cast<intptr_t>(&entry.move);
}

// Only a player character takes its cell record through the character
// messages; other classes read the same record through the plain ones.
bool TakesCharacterMessages(const CGameActor& actor) { return dynamic_cast<const CPc*>(&actor) != nullptr; }

// The names of the later generations: the player-name dictionary learns a
// character's name by its character id.
void LearnCharacterName(const ActorEntryPacket& entry) {
    // An id of 0 is no key for the dictionary, so such a character gets a name card at most.
    if (!IsCharacterEntry(entry) || entry.CharId() == 0) return;
    if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance())
        names->SetName(static_cast<uint32_t>(entry.CharId()), entry.name);
}

}  // namespace

PacketHandlerList ActorLookPacketHandlers() { return kActorLookPacketHandlers; }

// Without a world or its attributes there is no size to test against, so every cell passes.
// Otherwise the upper bounds are exclusive: a grid 300 wide takes x from 0 to 299.
bool CGameMode::IsCellOnMap(int32_t x, int32_t y) const {
    const C3dAttr* attr = m_world != nullptr ? m_world->GetAttr() : nullptr;
    if (attr == nullptr) return true;
    return x >= 0 && y >= 0 && x < attr->GetGridWidth() && y < attr->GetGridHeight();
}

// A moving entry needs both ends of its path on the map; one bad end refuses the whole entry.
bool CGameMode::IsEntryOnMap(const ActorEntryPacket& entry) const {
    if (entry.layout->form == EntryForm::Stand) return IsCellOnMap(entry.stand.x, entry.stand.y);
    return IsCellOnMap(entry.move.srcX, entry.move.srcY) && IsCellOnMap(entry.move.dstX, entry.move.dstY);
}

// Common path of the nine typed packets. It takes the name, corrects the record, refreshes or
// creates the actor, and then applies the values that both cases share. The steps before the world
// check take effect even while no world exists.
void CGameMode::EnterTypedActor(const uint8_t* packet, int32_t length, TypedEntryFamily family) {
    std::optional<ActorEntryPacket> parsed = actorpacket::ParseActorEntry(packet, length);
    if (!parsed) return CountDroppedPacket();
    ActorEntryPacket& entry = *parsed;
    const int32_t id = entry.Id();
    // The presence of a character id field in the layout is the only test for a later generation;
    // no packet ids are compared.
    const bool laterGeneration = entry.layout->charId.offset != actorpacket::EntryField::kNotCarried;
    const bool moving = family == TypedEntryFamily::Moving;

    // The name.
    if (!laterGeneration) {
        if (entry.hasNameBytes) GetNameCards().SetName(static_cast<uint32_t>(id), entry.name);
    } else if (moving) {
        // This leaves the whole method, not just the name step: during a replay, a moving entry
        // without a name neither sets the clock nor touches an actor.
        if (CReplayMgr::GetInstance().IsPlaying() && entry.name.empty()) return;
        LearnCharacterName(entry);
        GetNameCards().SetName(static_cast<uint32_t>(id), entry.name);
    } else {
        LearnCharacterName(entry);
        // An empty name leaves the card as it is, whereas a moving entry of a later generation
        // writes its name even when empty.
        if (!entry.name.empty()) GetNameCards().SetName(static_cast<uint32_t>(id), entry.name);
    }

    CClientState& state = GetClientState();
    // The sex must be settled before any message below, because the actor reads it from the
    // record.
    entry.SetSex(actorpacket::SexForJob(entry.Job(), entry.Sex()));
    // Other actors than characters carry their emblem version in the shield place.
    if (!moving && !IsCharacterEntry(entry)) entry.stand.shield = entry.stand.emblemVersion;
    // Only moving entries carry a start time. The clock is adjusted ahead of the cell check, so an
    // entry refused for its cells still counts for it.
    if (moving) state.AdjustServerTime(static_cast<uint32_t>(entry.move.moveStartTime));
    if (m_world == nullptr) return;
    // Checked before the lookup, so that a refused entry neither creates an actor nor moves an
    // existing one.
    if (!IsEntryOnMap(entry)) {
        std::fprintf(stderr, "appear packet 0x%04X of actor %d refused: a cell off the map\n",
                     entry.layout->id, id);
        return CountDroppedPacket();
    }

    CGameActor* actor = m_world->GetActor(static_cast<uint32_t>(id));
    if (actor != nullptr) {
        if (moving) {
            // New characters get this flag further down when IsTrackedPositionId accepts their id;
            // for other actors the cells of the move are not passed on.
            if (actor->m_tracked != 0) MoveTrackedCells(id, entry.move);
            actor->SendMsg(nullptr, kTypedMsgMoveRefresh, EntryRecordOf(entry), 0, 0, 0);
        } else {
            // The class of the existing actor decides, not the object type in the packet, since an
            // actor already in the world is not rebuilt for another type.
            const int32_t message =
                TakesCharacterMessages(*actor) ? kTypedMsgCharacterRefresh : kTypedMsgStandRefresh;
            actor->SendMsg(nullptr, message, EntryRecordOf(entry), 0, 0, 0);
        }
    } else {
        actor = IsCharacterEntry(entry) ? new CPc() : MakeNpcClassActor(entry.Job());
        // With no class for the job the entry ends here, and none of the shared steps below run on
        // a null actor.
        if (actor == nullptr) return;
        // The id is set before AddActor because the world finds its actors by id.
        actor->m_id = id;
        actor->m_objectType = static_cast<uint8_t>(entry.objectType);
        m_world->AddActor(actor);
        if (IsCharacterEntry(entry)) {
            if (IsTrackedPositionId(id)) actor->SetTracked(1);
        } else if (!KeepsSexOfNewActor(entry, family == TypedEntryFamily::Spawned)) {
            // Clearing the sex has to come before the appear message, which hands over this same
            // record.
            entry.SetSex(0);
        }
        const CChampionMonsterMgr* champions = CChampionMonsterMgr::GetInstance();
        if (champions != nullptr && champions->HasEntry(entry.Job()))
            champions->LaunchEffects(entry.Job(), actor, id);
        if (moving) {
            actor->SendMsg(nullptr, kTypedMsgMoveAppear, EntryRecordOf(entry), 0, 0, 0);
        } else {
            // Asked of the object that was built, so a CPc returned by MakeNpcClassActor would
            // also get the character message. A spawned CPc gets message 121 with kind 2, another
            // spawned class message 4 with kind 1.
            const bool character = TakesCharacterMessages(*actor);
            intptr_t kind = 0;
            if (family == TypedEntryFamily::Spawned)
                kind = character ? kSpawnedCharacterKind : kSpawnedOtherKind;
            actor->SendMsg(nullptr, character ? kTypedMsgCharacterAppear : kTypedMsgStandAppear,
                           EntryRecordOf(entry), kind, 0, 0);
        }
    }

    // Value Q is taken once; the gauge is then built anew.
    intptr_t rebuildGauge = 0;
    // Once the actor holds a value other than 0, later entries leave it alone and send 0 for the
    // rebuild, so the gauge is only updated.
    if (entry.valueQ != 0 && actor->m_valueQ == 0) {
        actor->m_valueQ = static_cast<uint8_t>(entry.valueQ);
        rebuildGauge = 1;
    }
    actor->m_baseLevel = static_cast<int16_t>(entry.baseLevel);
    actor->m_fontType = static_cast<int16_t>(entry.fontType);

    const int32_t type = entry.objectType;
    bool emblemStep = true;
    // Pets skip the emblem window, and so do the player's own homunculus and mercenary. Those of
    // other players fail the id test and keep the step.
    if (type == kTypedPet) {
        emblemStep = false;
        const int32_t accessory = entry.HeadgearBottom();
        if (state.IsMyPetId(id)) state.m_petInfo.m_accessory = accessory;
        // An accessory of 0 is still recorded for the player's own pet above, but it does not
        // change the actor's action resource.
        if (accessory != 0 && actor->GetGuildId() == 0) actor->SetActRes(state.GetPetAccActName(accessory));
    } else if (type == kTypedHomunculus && state.IsMyHomunId(id)) {
        emblemStep = false;
        state.m_homunPresent = 1;
    } else if (type == kTypedMercenary && state.IsMyMercenaryId(id)) {
        emblemStep = false;
        state.m_mercenaryPresent = 1;
    }
    // The null test keeps repeated entries of the same actor from making a second window.
    if (emblemStep && state.IsMapProperty8() != 0 && actor->m_emblemWnd == nullptr) {
        const int32_t displayJob = actor->GetDisplayJob();
        if (state.IsPlayerJob(displayJob) || state.IsSpecialActorJob(displayJob))
            MakeActorEmblemWnd(actor, entry.GuildId(), entry.EmblemVersion());
    }

    if (ShowsGauge(type))
        actor->SendMsg(nullptr, kTypedMsgGauge, static_cast<intptr_t>(entry.gaugeValue),
                       static_cast<intptr_t>(entry.gaugeMax), rebuildGauge, 0);

    // Other actors than characters may carry a guild id in their first two
    // look values (each a signed 16-bit value).
    if (!moving && !IsCharacterEntry(entry)) {
        // The first look value is the upper half and the second the lower: 1 and 2 give (1 << 16)
        // | 2 = 65538. Both at 0 mean no guild.
        const int32_t guildId = static_cast<int32_t>(static_cast<uint32_t>(entry.stand.headgearTop) << 16) |
                                static_cast<int32_t>(static_cast<int16_t>(entry.stand.headgearMid));
        // A guild id that the actor already has is kept.
        if (guildId != 0 && actor->GetGuildId() == 0)
            actor->SetGuildEmblem(guildId, entry.stand.emblemVersion);
    }

    // Runs last, for new and existing actors alike. It is given the id and not the pointer, so the
    // actor must have been added to the world by now.
    ApplyActorState(id, static_cast<uint32_t>(entry.EffectState()), entry.baseLevel,
                    static_cast<uint32_t>(entry.MarkFlags()));
}

// The three generations differ only in layout, which ParseActorEntry resolves; the handler adds
// just the family.
void CGameMode::OnActorMoveEntry(const uint8_t* packet, int32_t length) {
    EnterTypedActor(packet, length, TypedEntryFamily::Moving);
}
void CGameMode::OnActorMoveEntry2(const uint8_t* packet, int32_t length) {
    EnterTypedActor(packet, length, TypedEntryFamily::Moving);
}
void CGameMode::OnActorMoveEntry3(const uint8_t* packet, int32_t length) {
    EnterTypedActor(packet, length, TypedEntryFamily::Moving);
}
// The spawned family differs from the standing one in the kind sent with the appear message and in
// the types that keep their sex.
void CGameMode::OnActorSpawnEntry(const uint8_t* packet, int32_t length) {
    EnterTypedActor(packet, length, TypedEntryFamily::Spawned);
}
void CGameMode::OnActorSpawnEntry2(const uint8_t* packet, int32_t length) {
    EnterTypedActor(packet, length, TypedEntryFamily::Spawned);
}
void CGameMode::OnActorSpawnEntry3(const uint8_t* packet, int32_t length) {
    EnterTypedActor(packet, length, TypedEntryFamily::Spawned);
}
// A standing entry uses the same stand record as a spawned one but announces a new actor with kind
// 0.
void CGameMode::OnActorStandEntry(const uint8_t* packet, int32_t length) {
    EnterTypedActor(packet, length, TypedEntryFamily::Standing);
}
void CGameMode::OnActorStandEntry2(const uint8_t* packet, int32_t length) {
    EnterTypedActor(packet, length, TypedEntryFamily::Standing);
}
void CGameMode::OnActorStandEntry3(const uint8_t* packet, int32_t length) {
    EnterTypedActor(packet, length, TypedEntryFamily::Standing);
}

// ---- Full looks of player characters ----

namespace {

constexpr uint16_t kPcLookEntryWithExtra = 0x0B05;
// The sum of the reads below: 2 for the packet id, 25 up to valueG, 8 for four looks, 2 for valueH
// and 24 for the name make 61. The extra 16-bit word makes 63.
constexpr int32_t kPcLookEntryLength = 61;
constexpr int32_t kPcLookEntryExtraLength = 63;
constexpr size_t kPcLookNameSize = 24;

}  // namespace

void CGameMode::OnPcLookEntryPacket(const uint8_t* packet, int32_t length) {
    // Null and length are tested before the two bytes are read. The id is little-endian: 05 0B
    // gives 0x05 | (0x0B << 8) = 0x0B05.
    const bool withExtra =
        packet != nullptr && length >= 2 && (packet[0] | (packet[1] << 8)) == kPcLookEntryWithExtra;
    auto reader =
        PacketFieldReader::Of(packet, length, withExtra ? kPcLookEntryExtraLength : kPcLookEntryLength);
    if (!reader) return CountDroppedPacket();
    // The reader moves forward with each call, so these reads must keep the order and widths of
    // the packet.
    PcLookEntry entry;
    entry.actorId = reader->I32();
    entry.job = reader->I32();
    entry.x = reader->I16();
    entry.y = reader->I16();
    entry.sexByte = reader->U8();
    entry.valueD = reader->I16();
    entry.valueE = reader->I32();
    entry.valueF = reader->I32();
    entry.valueG = reader->I16();
    for (int32_t& look : entry.looks) look = reader->I16();
    entry.valueH = reader->I16();
    entry.name = reader->Text(kPcLookNameSize);
    if (withExtra) {
        // The extra word follows the name, so it can be read only after everything above.
        OnPcLookEntry(entry, reader->I16());
    } else {
        OnPcLookEntry2(entry);
    }
}

// The shorter packet has no extra word; 0 takes its place and ends up as the costume.
void CGameMode::OnPcLookEntry2(const PcLookEntry& entry) { OnPcLookEntry(entry, 0); }

// Turns the look entry into a stand record, so that actors take it through the same messages as a
// standing entry.
void CGameMode::OnPcLookEntry(const PcLookEntry& entry, int32_t extraWord) {
    STAND_ENTRY_INFO record;
    record.id = entry.actorId;
    record.job = entry.job;
    record.sex = actorpacket::SexForJob(entry.job, entry.sexByte);
    record.x = entry.x;
    record.y = entry.y;
    record.dir = kLookEntryDirection;
    record.head = entry.valueD;
    record.weapon = entry.valueE;
    record.leftHand = entry.valueF;
    record.headgearBottom = entry.valueG;
    record.headgearTop = entry.looks[0];
    record.headgearMid = entry.looks[1];
    record.headPalette = entry.looks[2];
    record.bodyPalette = entry.looks[3];
    record.robe = entry.valueH;
    record.costume = extraWord;

    // Done ahead of the world and cell checks, so the name is kept even when no actor results.
    if (!entry.name.empty()) GetNameCards().SetName(static_cast<uint32_t>(entry.actorId), entry.name);
    if (m_world == nullptr) return;
    const C3dAttr* attr = m_world->GetAttr();
    // The same bounds as in IsCellOnMap: without attributes the cell is accepted.
    if (attr != nullptr && (record.x < 0 || record.y < 0 || record.x >= attr->GetGridWidth() ||
                            record.y >= attr->GetGridHeight())) {
        std::fprintf(stderr, "look entry of actor %d refused: a cell off the map\n", entry.actorId);
        return CountDroppedPacket();
    }
    // The record is a local of this call, so the address must not be used after it returns.
    const auto recordArg = reinterpret_cast<intptr_t>(&record);
    CGameActor* actor = m_world->GetActor(static_cast<uint32_t>(entry.actorId));
    if (actor != nullptr) {
        actor->SendMsg(nullptr,
                       TakesCharacterMessages(*actor) ? kTypedMsgCharacterRefresh : kTypedMsgStandRefresh,
                       recordArg, 0, 0, 0);
    } else {
        // These packets carry no object type; a new actor is always a CPc and can take the
        // character message without a class test.
        actor = new CPc();
        actor->m_id = entry.actorId;
        m_world->AddActor(actor);
        actor->SendMsg(nullptr, kTypedMsgCharacterAppear, recordArg, 0, 0, 0);
    }
    // An existing actor with this id may be of another class; the cast then gives null and the
    // mark is left out.
    if (auto* character = dynamic_cast<CPc*>(actor)) character->m_lookEntry = 1;
}
