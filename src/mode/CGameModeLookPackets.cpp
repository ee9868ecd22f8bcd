// One look value of an actor changes (job, hair, weapon, shield, headgears,
// palettes, robe, body style), an actor is put back on its cell, and the
// replay's scene snapshot restores chat-room titles, shop titles and the
// player's cast bar. The player's own look values are kept in the client
// state too, where the equipment window and the character drawings read them.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CSkill.h"
#include "mode/CGameMode.h"
#include "mode/packets/PacketFieldReader.h"
#include "resource/C3dAttr.h"
#include "ui/ChatRoomInfo.h"

namespace {

// Id word, actor id, type byte and two 32-bit values: 2 + 4 + 1 + 4 + 4 = 15. The short form has
// one byte for its value and no second value, which gives 8.
constexpr size_t kLookChangeLength = 15;
constexpr size_t kLookChangeShortLength = 8;
constexpr size_t kCellFixLength = 10;
// The cell fix handler serves more than one packet id with the same layout; only this id sets the
// flag passed to the actor.
constexpr uint16_t kCellFixWithFlag = 0x08CD;

// Look types.
constexpr int32_t kLookJob = 0;
constexpr int32_t kLookHair = 1;
constexpr int32_t kLookWeapon = 2;
constexpr int32_t kLookHeadgear1 = 3;
constexpr int32_t kLookHeadgear2 = 4;
constexpr int32_t kLookHeadgear3 = 5;
constexpr int32_t kLookHairColour = 6;
constexpr int32_t kLookClothesColour = 7;
// Handled only in the short look change. In the long one the shield arrives as the second value of
// a weapon change.
constexpr int32_t kLookShield = 8;
// Applied to the actor only; the player's stored look has no copy of it.
constexpr int32_t kLookValue = 9;
constexpr int32_t kLookNoHeadgears = 11;
constexpr int32_t kLookRobe = 12;
constexpr int32_t kLookBodyStyle = 13;

// A ground skill object told its new job.
constexpr int32_t kSkillMsgJob = 47;
constexpr int32_t kLookActorMsgCellFix = 19;
constexpr int32_t kLookActorMsgChatRoomTitle = 32;
constexpr int32_t kLookActorMsgShopTitle = 55;
constexpr int32_t kLookActorMsgCastBar = 82;

// Jobs whose clothes colour 1 is their own look; a stored colour below 2
// follows the job.
constexpr int64_t kOwnClothesJobFirst = 4001;
constexpr int64_t kOwnClothesJobLast = 4007;
// Stored clothes colours 0 and 1 are replaced on a job change, while 2 and above survive it.
constexpr int32_t kFirstKeptClothesColour = 2;

// Display jobs that carry a second weapon in the weapon change.
constexpr int32_t kTwoWeaponJobs[] = {12, 4013, 4035, 4059, 4065, 4101};
constexpr int32_t kShieldClass = -1;

// Snapshot records.
constexpr size_t kChatRoomTitleAt = 17;
// Counted in bytes; a longer title is cut before it reaches the actor.
constexpr size_t kChatRoomTitleMax = 60;
constexpr size_t kShopTitleRecordLength = 6;
constexpr size_t kRestoredShopTitleSize = 80;
constexpr size_t kCastBarRecordLength = 10;

// Both ends belong to the range, and the full 64-bit job number is compared, so a job with a
// non-zero high half never falls into it.
bool HasOwnClothesColour(int64_t job) { return job >= kOwnClothesJobFirst && job <= kOwnClothesJobLast; }

bool CarriesSecondWeapon(int32_t displayJob) {
    return std::find(std::begin(kTwoWeaponJobs), std::end(kTwoWeaponJobs), displayJob) !=
           std::end(kTwoWeaponJobs);
}

// The job number of a long look change: value 2 is its high half.
int64_t JobNumber(int32_t value, int32_t value2) {
    // Both halves become unsigned before they are widened; otherwise a negative low half would
    // fill the high half with ones. Value 4001 with value 2 of 0 gives 4001, and value 0 with
    // value 2 of 1 gives 4294967296.
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(value2)) << 32) |
                                static_cast<uint32_t>(value));
}

// The player's copy of a long look change (0x01D7).
void StorePlayerLook(int32_t type, int32_t value, int32_t value2) {
    CClientState& state = GetClientState();
    switch (type) {
        case kLookJob: {
            const int64_t job = JobNumber(value, value2);
            // Runs even when the job stays the same. With a stored colour of 1, job 4002 keeps 1
            // and job 7 sets 0; a stored colour of 3 stays 3 for both.
            if (state.m_bodyPalette < kFirstKeptClothesColour)
                state.m_bodyPalette = HasOwnClothesColour(job) ? 1 : 0;
            // The comparison uses the whole job number, but SetJob is given the low half only.
            if (job != static_cast<int64_t>(state.m_job)) state.SetJob(value);
            return;
        }
        case kLookHair:
            state.m_headType = value;
            return;
        case kLookWeapon:
            state.m_weapon = value;
            state.m_secondWeapon = value2;
            // Value 2 serves twice: it is stored as the second weapon in any case, and also as the
            // shield when a weapon is set and its item class is the shield class.
            if (value != 0 && state.GetItemClassNum(value2) == kShieldClass) state.m_shield = value2;
            return;
        case kLookHeadgear1:
        case kLookHeadgear2:
        case kLookHeadgear3:
            // Types 3, 4 and 5 become slots 0, 1 and 2, which relies on the three type numbers
            // being consecutive.
            state.m_headgears[static_cast<size_t>(type - kLookHeadgear1)] = value;
            return;
        case kLookHairColour:
            state.m_headPalette = value;
            return;
        case kLookClothesColour:
            state.m_bodyPalette = value;
            return;
        case kLookNoHeadgears:
            state.m_headgears = {};
            state.m_robe = 0;
            return;
        case kLookRobe:
            state.m_robe = value;
            return;
        case kLookBodyStyle:
            state.m_bodyStyle = value;
            return;
        default:
            return;
    }
}

// The player's copy of a short look change (0x00C3).
void StorePlayerLookShort(int32_t type, int32_t value) {
    CClientState& state = GetClientState();
    switch (type) {
        case kLookJob:
            // No check for the 4001 to 4007 jobs is needed here, as this packet's value is one
            // byte and cannot exceed 255.
            if (state.m_bodyPalette < kFirstKeptClothesColour) state.m_bodyPalette = 0;
            state.SetJob(value);
            return;
        case kLookHair:
            state.m_headType = value;
            return;
        case kLookWeapon:
            state.m_weapon = value;
            // The short form carries no second weapon, so one left from an earlier long change is
            // cleared.
            state.m_secondWeapon = 0;
            return;
        case kLookHeadgear1:
        case kLookHeadgear2:
        case kLookHeadgear3:
            state.m_headgears[static_cast<size_t>(type - kLookHeadgear1)] = value;
            return;
        case kLookHairColour:
            state.m_headPalette = value;
            return;
        case kLookClothesColour:
            state.m_bodyPalette = value;
            return;
        case kLookShield:
            state.m_shield = value;
            return;
        default:
            return;
    }
}

// Called after SetJob, so that the names are rebuilt for the new job.
void RefreshJobLook(CGameActor& actor) {
    actor.RefreshImfName();
    actor.RefreshHairPaletteName();
    actor.RefreshBodyPaletteName();
}

// The head is set first and the dependent names are refreshed afterwards. The body palette is left
// alone, unlike in a job change.
void ApplyHair(CGameActor& actor, int32_t hair) {
    actor.SetHead(hair);
    actor.RefreshImfName();
    actor.RefreshHairPaletteName();
    actor.ReloadHeadgearMid();
}

// The type order is not the order on the head: 3 is the bottom piece, 4 the top and 5 the middle.
void ApplyHeadgear(CGameActor& actor, int32_t type, int32_t value) {
    if (type == kLookHeadgear1) actor.SetHeadgearBottom(value);
    if (type == kLookHeadgear2) actor.SetHeadgearTop(value);
    if (type == kLookHeadgear3) actor.SetHeadgearMid(value);
}

void ApplyLook(CGameActor& actor, bool own, int32_t type, int32_t value, int32_t value2) {
    switch (type) {
        case kLookJob:
            actor.SetJob(value);
            // Reads the colour that StorePlayerLook has just settled, so the state must be updated
            // before this runs. Other actors, and the player's other jobs, keep the palette they
            // have.
            if (own && HasOwnClothesColour(JobNumber(value, value2)))
                actor.SetBodyPalette(GetClientState().m_bodyPalette);
            RefreshJobLook(actor);
            return;
        case kLookHair:
            ApplyHair(actor, value);
            return;
        case kLookWeapon: {
            const int32_t itemClass = GetClientState().GetItemClassNum(value2);
            // Listed display jobs get value 2 as the second weapon. For the rest it is -1 when the
            // weapon value is negative and 0 otherwise, so value 2 does not appear as a weapon in
            // their other hand.
            const int32_t second = CarriesSecondWeapon(actor.GetDisplayJob()) ? value2 : (value < 0 ? -1 : 0);
            actor.SetWeapon(value, second);
            // A shield in value 2 is put on and a 0 takes the shield off. With some other item
            // class, such as a second weapon, the shield stays as it was.
            if (itemClass == kShieldClass || value2 == 0) actor.SetShield(value2);
            return;
        }
        case kLookHeadgear1:
        case kLookHeadgear2:
        case kLookHeadgear3:
            ApplyHeadgear(actor, type, value);
            return;
        case kLookHairColour:
            actor.SetHeadPalette(value);
            return;
        case kLookClothesColour:
            actor.SetBodyPalette(value);
            return;
        case kLookValue:
            actor.SetLookValue(value);
            return;
        case kLookNoHeadgears:
            actor.SetHeadgearBottom(0);
            actor.SetHeadgearTop(0);
            actor.SetHeadgearMid(0);
            // The robe goes together with the three headgears, matching what StorePlayerLook
            // clears for this type.
            actor.SetRobe(0, 0);
            return;
        case kLookRobe:
            actor.SetRobe(value, 0);
            return;
        case kLookBodyStyle:
            actor.SetCostume(value, 1);
            return;
        default:
            return;
    }
}

void ApplyLookShort(CGameActor& actor, int32_t type, int32_t value) {
    switch (type) {
        case kLookJob:
            actor.SetJob(value);
            RefreshJobLook(actor);
            return;
        case kLookHair:
            ApplyHair(actor, value);
            return;
        case kLookWeapon:
            actor.SetWeaponLook(value, 0);
            return;
        case kLookHeadgear1:
        case kLookHeadgear2:
        case kLookHeadgear3:
            ApplyHeadgear(actor, type, value);
            return;
        case kLookHairColour:
            actor.SetHeadPalette(value);
            return;
        case kLookClothesColour:
            actor.SetBodyPalette(value);
            return;
        case kLookShield:
            actor.SetShield(value);
            return;
        default:
            return;
    }
}

// The actor a look change names: the player for the own id, else a world
// actor. An id that names no actor but a ground skill object passes a job
// change on to that object.
CGameActor* LookTarget(CWorld* world, int32_t id, int32_t type, int32_t value, int32_t value2) {
    if (world == nullptr) return nullptr;
    // The player's own id is answered here and not looked up among the other actors. The result
    // may be null, which the callers check.
    if (id == GetClientState().m_aid) return world->GetPlayer();
    CGameActor* actor = world->GetActor(static_cast<uint32_t>(id));
    if (actor != nullptr) return actor;
    CSkill* skill = world->GetSkillByID(static_cast<uint32_t>(id));
    // A ground skill object takes the job change through its own message, and the function still
    // returns null, so no actor look is applied. Other types for such an object are ignored
    // silently; only an id that matches neither is logged.
    if (skill != nullptr && type == kLookJob) {
        skill->SendMsg(nullptr, kSkillMsgJob, value, value2, 0, 0);
    } else if (skill == nullptr) {
        std::fprintf(stderr, "look change of unknown actor %d skipped\n", id);
    }
    return nullptr;
}

}  // namespace

void CGameMode::OnLookChange(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kLookChangeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t id = reader->I32();
    const int32_t type = reader->U8();
    const int32_t value = reader->I32();
    const int32_t value2 = reader->I32();
    const bool own = id == GetClientState().m_aid;
    // Stored before the actor is looked up: ApplyLook reads the stored palette, and the state has
    // to follow the change even when there is no world or player object to draw it.
    if (own) StorePlayerLook(type, value, value2);
    if (CGameActor* actor = LookTarget(m_world, id, type, value, value2))
        ApplyLook(*actor, own, type, value, value2);
}

void CGameMode::OnLookChangeShort(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kLookChangeShortLength);
    if (!reader) return CountDroppedPacket();
    const int32_t id = reader->I32();
    const int32_t type = reader->U8();
    const int32_t value = reader->U8();
    // The own look is saved even if no actor is found below. LookTarget gets 0 as value 2, as the
    // short packet has none.
    if (id == GetClientState().m_aid) StorePlayerLookShort(type, value);
    if (CGameActor* actor = LookTarget(m_world, id, type, value, 0)) ApplyLookShort(*actor, type, value);
}

void CGameMode::OnActorCellFixPacket(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCellFixLength);
    if (!reader) return CountDroppedPacket();
    // The id is rebuilt from the packet with its low byte first: bytes 0xCD and 0x08 make 0x08CD
    // and give flag 1. Other ids give 0.
    const int32_t flag = (packet[0] | (packet[1] << 8)) == kCellFixWithFlag ? 1 : 0;
    const int32_t id = reader->I32();
    const int32_t x = reader->I16();
    const int32_t y = reader->I16();
    OnActorCellFix(id, x, y, flag);
}

void CGameMode::OnActorCellFix(int32_t actorId, int32_t x, int32_t y, int32_t flag) {
    CGameActor* actor = FindActorOrPlayer(actorId);
    if (actor == nullptr) return;
    const C3dAttr* attr = m_world->GetAttr();
    // Cells run from 0 to width - 1 and height - 1: on a map 200 wide, x 199 is accepted and 200
    // refused. The coordinates are signed, so negative ones are tested too. Without map data the
    // check is skipped and the cell is passed on.
    if (attr != nullptr && (x < 0 || y < 0 || x >= attr->GetGridWidth() || y >= attr->GetGridHeight())) {
        std::fprintf(stderr, "cell fix of actor %d refused: a cell off the map\n", actorId);
        return CountDroppedPacket();
    }
    actor->SendMsg(nullptr, kLookActorMsgCellFix, x, y, flag, 0);
}

// ---- Replay snapshot records ----

void CGameMode::RestoreChatRoomTitle(const uint8_t* record, int32_t length) {
    auto reader = PacketFieldReader::Of(record, length, kChatRoomTitleAt);
    if (!reader) return CountDroppedPacket();
    const int32_t total = reader->I16();
    const int32_t ownerId = reader->I32();
    const int32_t roomId = reader->I32();
    const int32_t valueA = reader->I16();
    const int32_t valueB = reader->I16();
    const int32_t kind = reader->U8();
    // Recorded before the owner is looked up, so the room's owner is known even when that actor is
    // not in the world.
    m_chatRoomOwners[roomId] = ownerId;
    CGameActor* owner = m_world != nullptr ? m_world->GetActor(static_cast<uint32_t>(ownerId)) : nullptr;
    if (owner == nullptr) return;
    // The record's own total gives the title length: a total of 30 leaves 30 - 17 = 13 bytes. A
    // total of 17 or less, negative ones included, gives an empty title instead of wrapping to a
    // huge unsigned number.
    const size_t titleBytes =
        total > static_cast<int32_t>(kChatRoomTitleAt) ? static_cast<size_t>(total) - kChatRoomTitleAt : 0;
    std::string title = reader->Text(titleBytes);
    if (title.size() > kChatRoomTitleMax) title.resize(kChatRoomTitleMax);
    // The record holds the user limit before the user count, so valueA is the limit and valueB the
    // count. The struct is local, and its address in the message below is valid only until this
    // function returns.
    const ChatRoomInfo room{
        .title = title, .roomType = kind, .userCount = valueB, .userLimit = valueA, .roomId = roomId};
    owner->SendMsg(nullptr, kLookActorMsgChatRoomTitle, reinterpret_cast<intptr_t>(&room), 0, 0, 0);
}

void CGameMode::RestoreShopTitle(const uint8_t* record, int32_t length) {
    // The minimum covers only the leading word and the actor id, so a record with no title bytes
    // passes the check.
    auto reader = PacketFieldReader::Of(record, length, kShopTitleRecordLength);
    if (!reader) return CountDroppedPacket();
    const int32_t actorId = reader->I32();
    const std::string title = reader->Text(kRestoredShopTitleSize);
    CGameActor* actor = m_world != nullptr ? m_world->GetActor(static_cast<uint32_t>(actorId)) : nullptr;
    if (actor != nullptr)
        actor->SendMsg(nullptr, kLookActorMsgShopTitle, reinterpret_cast<intptr_t>(title.c_str()), 0, 0, 0);
}

void CGameMode::RestoreCastBar(const uint8_t* record, int32_t length) {
    auto reader = PacketFieldReader::Of(record, length, kCastBarRecordLength);
    if (!reader) return CountDroppedPacket();
    // The record's first four bytes are passed over, and the bar goes to the player without
    // comparing an id.
    reader->Skip(4);
    const uint32_t seconds = reader->U32();
    CPlayer* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    if (player == nullptr) return;
    // The actor gets thousandths of a second: 3 in the record becomes 3000. The cast comes before
    // the multiplication, so the product is formed in the parameter's own type.
    player->SendMsg(nullptr, kLookActorMsgCastBar, static_cast<intptr_t>(seconds) * 1000, 0, 0, 0);
    // Set only when there is a player to show the bar, since the function has returned otherwise.
    GetClientState().m_progressBarFlag = 1;
}
