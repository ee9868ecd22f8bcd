/*
 * Gives the homunculus and mercenary AI scripts their Lua functions, turning script calls into
 * packets, live game-mode messages and chat lines. A native that gives an order reads its
 * arguments, checks that the id is one of the player's own units, finds the actors in the live
 * world and only then acts; a failed check usually ends the call with no result. RegisterNatives
 * binds the functions by kind, because GetV and Attack differ between the two units. Player
 * commands reach a script through GetMsg and GetResMsg, and the script answers with moves, attacks
 * and skills. The last attack ticks and last traced text are kept in CMercenaryAI.
 */
#include "actor/MercenaryAINatives.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <lua.hpp>
#include <memory>
#include <string>

#include "actor/ActorInternals.h"
#include "actor/CGameActor.h"
#include "actor/CMercenaryAI.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/EffectStateBits.h"
#include "data/CGuildInfoStore.h"
#include "data/CSkillInfo.h"
#include "world/ActorGameModeLink.h"
#include "world/LiveGameModeLink.h"
#include "net/CMorConnection.h"
#include "net/PackedPosition.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

// The natives read every argument before they touch anything that owns
// memory: a wrong argument raises a Lua error, which unwinds with longjmp
// and would skip the destructors of objects still alive.

namespace mercenary_ai {
namespace {

constexpr uint16_t kPacketMoveUnit = 0x0232;
constexpr uint16_t kPacketUnitAttack = 0x0233;
constexpr uint16_t kPacketUnitToOwner = 0x0234;
// Byte counts of the three layouts the senders below write, packet id included. A static_assert in
// each sender ties the count to its fields, so the two have to change together.
constexpr size_t kMoveUnitLayout = 9;
constexpr size_t kUnitAttackLayout = 11;
constexpr size_t kUnitToOwnerLayout = 6;

// The farthest a unit is sent at once (cells, counted along both axes).
constexpr int64_t kMaxMoveDistance = 24;

constexpr int32_t kMsgRefusedTarget = 3286;
constexpr int32_t kMsgNoTrackedTarget = 3287;
constexpr uintptr_t kRefusalColour = 0xff;
constexpr uintptr_t kTraceValueColour = 0xffff;
constexpr intptr_t kTraceValueChatKind = 4;

constexpr int32_t kMsgSkillTargetingReset = 26;

constexpr int32_t kStateDead = 3;
constexpr uint8_t kObjectTypePet = 7;
constexpr uint8_t kObjectTypeMercenary = 9;
constexpr uint8_t kObjectTypeCompanion = 10;

CWorld* World() { return LiveWorld(); }

// Null means either that there is no live world or that the world has no such actor; callers treat
// both alike.
CGameActor* WorldActor(uint32_t id) {
    CWorld* world = World();
    return world != nullptr ? world->GetActor(id) : nullptr;
}

CPlayer* PlayerActor() {
    CWorld* world = World();
    return world != nullptr ? world->GetPlayer() : nullptr;
}

// The world looks actors up by unsigned id while the client state compares signed ones. The cast
// keeps the bits, so both forms name the same actor.
int32_t AsSigned(uint32_t id) { return static_cast<int32_t>(id); }

bool IsPlayerId(uint32_t id) { return AsSigned(id) == GetClientState().m_aid; }
bool IsHomunId(uint32_t id) { return GetClientState().IsMyHomunId(AsSigned(id)); }
bool IsMercenaryId(uint32_t id) { return GetClientState().IsMyMercenaryId(AsSigned(id)); }

// The player's own guild, as its actor carries it; 0 without one.
int32_t PlayerGuildId() {
    CPlayer* player = PlayerActor();
    return player != nullptr ? player->GetGuildId() : 0;
}

// Gates the two skill natives only. State 3, which GetV treats as dead, is among the states that
// refuse.
bool CanTakeOrders(const CGameActor& actor) { return IsOneOf(actor.m_state, {0, 1, 4}); }

// Any kind other than kHomunculus reads as the mercenary, here and in UnitIdOfKind.
const CClientState::AiUnitStatus& StatusOfKind(int32_t kind) {
    const CClientState& state = GetClientState();
    return kind == CMercenaryAI::kHomunculus ? state.m_homunAiStatus : state.m_mercenaryAiStatus;
}

uint32_t UnitIdOfKind(int32_t kind) {
    const CClientState& state = GetClientState();
    return static_cast<uint32_t>(kind == CMercenaryAI::kHomunculus ? state.m_homunId : state.m_mercenaryId);
}

// ---- Numbers crossing into and out of Lua ----

int64_t Truncate(lua_Number value) {
    constexpr lua_Number kLimit = 9.0e18;
    // Casting a double that int64_t cannot hold is undefined in C++, so NaN, infinities and
    // magnitudes from 9.0e18 up become 0. Other values lose their fraction toward zero: 3.9 gives
    // 3 and -3.9 gives -3.
    if (!std::isfinite(value) || value >= kLimit || value <= -kLimit) return 0;
    return static_cast<int64_t>(value);
}

// Raises a Lua error when the argument is not a number. Narrowing keeps the low 32 bits, so an id
// that a script received as -5 comes back as 4294967291, which AsSigned turns into -5 again.
uint32_t CheckId(lua_State* state, int argument) {
    return static_cast<uint32_t>(Truncate(luaL_checknumber(state, argument)));
}

int32_t CheckInt(lua_State* state, int argument) {
    return static_cast<int32_t>(Truncate(luaL_checknumber(state, argument)));
}

void PushSigned(lua_State* state, int32_t value) { lua_pushnumber(state, static_cast<lua_Number>(value)); }
void PushUnsigned(lua_State* state, uint32_t value) { lua_pushnumber(state, static_cast<lua_Number>(value)); }

// A new array {values...} on the stack.
void PushArray(lua_State* state, std::initializer_list<int32_t> values) {
    // The size only reserves room; the values are stored from index 1, where Lua arrays start.
    lua_createtable(state, static_cast<int>(values.size()), 0);
    int index = 1;
    for (int32_t value : values) {
        PushSigned(state, value);
        // The value is on top of the stack and the table right below it, at -2. lua_rawseti pops
        // the value, so the table is on top again for the next round and at the end.
        lua_rawseti(state, -2, index++);
    }
}

// ---- Requests ----

// Sends a packet with the length the packet-length table gives its id (the
// layout's own size when the table has none).
void SendPacket(uint16_t id, platform::ByteWriter& packet) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    const size_t layout = packet.Size();
    int32_t length = connection->GetPacketSize(id);
    if (length <= 0) length = static_cast<int32_t>(layout);
    // The buffer has to hold at least `length` bytes, because Send is told to take that many. A
    // 9-byte layout whose table length is 12 grows to 12; a table length below the layout leaves
    // the buffer at its full size.
    packet.Bytes().resize(std::max(static_cast<size_t>(length), layout));
    connection->Send(length, packet.Bytes().data());
}

void SendMoveUnit(uint32_t unitId, int32_t x, int32_t y) {
    platform::ByteWriter packet;
    packet.U16(kPacketMoveUnit);
    packet.U32(unitId);
    for (uint8_t byte : PackPosition(x, y, 0)) packet.U8(byte);
    // The packed position has to be 3 bytes for this to hold: 2 for the packet id, 4 for the unit
    // and 3 for the cell make 9.
    static_assert(2 + 4 + kPackedPositionSize == kMoveUnitLayout);
    SendPacket(kPacketMoveUnit, packet);
}

void SendUnitAttack(uint32_t unitId, uint32_t targetId) {
    platform::ByteWriter packet;
    packet.U16(kPacketUnitAttack);
    packet.U32(unitId);
    packet.U32(targetId);
    packet.U8(0);
    static_assert(2 + 4 + 4 + 1 == kUnitAttackLayout);
    SendPacket(kPacketUnitAttack, packet);
}

void SendUnitToOwner(uint32_t unitId) {
    platform::ByteWriter packet;
    packet.U16(kPacketUnitToOwner);
    packet.U32(unitId);
    static_assert(2 + 4 == kUnitToOwnerLayout);
    SendPacket(kPacketUnitToOwner, packet);
}

void ChatLine(const char* text, uintptr_t colour) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text, static_cast<intptr_t>(colour));
}

// Without a live scene the message is dropped and the answer is 0, so callers need no scene check
// of their own.
intptr_t ModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
    return GetLiveScene() != nullptr ? SendLiveGameModeMsg(message, a, b, c, d) : 0;
}

// ---- The natives ----

int GetActors(lua_State* state) {
    lua_newtable(state);
    int index = 1;
    if (CWorld* world = World()) {
        for (const CGameActor* actor : world->GetActors()) {
            PushSigned(state, actor->m_id);
            lua_rawseti(state, -2, index++);
        }
    }
    // The loop leaves `index` at the first free slot, so the player's id comes last: after two
    // actors it is entry 3. Without a world it is the only entry.
    PushSigned(state, GetClientState().m_aid);
    lua_rawseti(state, -2, index);
    return 1;
}

int Trace(lua_State* state) {
    luaL_checkstring(state, 1);
    return 0;
}

int GetTick(lua_State* state) {
    // Pushed as unsigned so that a tick above 2147483647 does not reach the script as a negative
    // number.
    PushUnsigned(state, GetObjectTime());
    return 1;
}

// Asks the game mode to use a skill on a cell. The call yields no value whether the request went
// out or not, so a script cannot tell a refusal from its result.
int SkillGround(lua_State* state) {
    const uint32_t unitId = CheckId(state, 1);
    const int32_t level = CheckInt(state, 2);
    const int32_t skillId = CheckInt(state, 3);
    const int32_t x = CheckInt(state, 4);
    const int32_t y = CheckInt(state, 5);
    const CClientState& client = GetClientState();
    if (!IsHomunId(unitId) && !IsMercenaryId(unitId)) return 0;
    if (!client.IsHomunSkill(skillId) && !client.IsMercenarySkill(skillId)) return 0;
    // A homunculus needs at least one tracked actor in the world before it may use any ground
    // skill, and the player is told when there is none. A mercenary has no such condition.
    if (IsHomunId(unitId)) {
        CWorld* world = World();
        if (world == nullptr || world->GetTrackedIds().empty()) {
            ChatLine(MsgStr(kMsgNoTrackedTarget), kRefusalColour);
            return 0;
        }
    }
    CGameActor* unit = WorldActor(unitId);
    if (unit == nullptr) return 0;
    if (CanTakeOrders(*unit)) {
        // The request lives on this stack frame and travels as a bare address, so whoever handles
        // the message must be finished with it before ModeMsg returns.
        GroundSkillRequest request{skillId, x, y, level};
        ModeMsg(GameModeMsgIds::kMsgSkillOnCell, reinterpret_cast<intptr_t>(&request));
    }
    // Sent even when the unit's state refused the order; only the earlier returns skip it.
    ModeMsg(kMsgSkillTargetingReset);
    return 0;
}

// Answers 1 for an actor the script may regard as an enemy and 0 for everything else, including an
// id that is not in the world. Players count only on PvP and guild-war maps.
int IsMonster(lua_State* state) {
    const uint32_t id = CheckId(state, 1);
    CGameActor* actor = WorldActor(id);
    int32_t result = 0;
    if (actor != nullptr) {
        const int32_t job = actor->GetDisplayJob();
        const bool hidden = IsHiddenFromScripts(*actor);
        CWorld* world = World();
        if (IsMonsterJob(job)) {
            // Pets, mercenaries and companions can carry a monster job too, so the object type has
            // to rule them out.
            const bool companion = actor->m_objectType == kObjectTypePet ||
                                   actor->m_objectType == kObjectTypeMercenary ||
                                   actor->m_objectType == kObjectTypeCompanion;
            result = companion || hidden ? 0 : 1;
        } else if (GetClientState().IsPlayerJob(job)) {
            // The PvP flags are tested first, so on a map that also has the guild-war flag the
            // party decides and guilds are not looked at. The world is not checked for null
            // because the actor was found through it.
            if (world->m_isPvpMap != 0 || world->m_isSecondPvpMap != 0) {
                result = GetClientState().IsPartyMember(AsSigned(id), true) || hidden ? 0 : 1;
            } else if (world->m_isGuildWarMap != 0) {
                const int32_t guild = actor->GetGuildId();
                // Guild 0 means no guild. Without the first test, two players without a guild
                // would count as guild mates.
                const bool sameGuild = guild != 0 && guild == PlayerGuildId();
                result = sameGuild || hidden ? 0 : 1;
            }
        }
    }
    PushSigned(state, result);
    return 1;
}

int TraceAI(lua_State* state) {
    size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    // The length is passed along so that text with embedded zero bytes is kept whole. The pointer
    // stays valid because the string remains on the Lua stack during the call.
    TraceLine(std::string_view(text, length));
    return 0;
}

int MoveToOwner(lua_State* state) {
    const uint32_t unitId = CheckId(state, 1);
    if ((IsHomunId(unitId) || IsMercenaryId(unitId)) && WorldActor(unitId) != nullptr)
        SendUnitToOwner(unitId);
    return 0;
}

// Sends the unit to a cell, or does nothing when the cell is unusable or too far away. The
// distance is measured only after the cell has been settled, so the limit applies to the cell that
// is sent.
int Move(lua_State* state) {
    const uint32_t unitId = CheckId(state, 1);
    int32_t x = CheckInt(state, 2);
    int32_t y = CheckInt(state, 3);
    if (!IsHomunId(unitId) && !IsMercenaryId(unitId)) return 0;
    CGameActor* unit = WorldActor(unitId);
    if (unit == nullptr || GetLiveScene() == nullptr) return 0;
    if (!LiveIsValidMoveCell(x, y) && !LiveAdjustMoveCell(x, y)) return 0;
    int32_t unitX = 0;
    int32_t unitY = 0;
    GetLiveScene()->WorldToCell(unit->m_pos.x, unit->m_pos.z, unitX, unitY);
    const int64_t distance =
        std::llabs(static_cast<int64_t>(x) - unitX) + std::llabs(static_cast<int64_t>(y) - unitY);
    if (distance > kMaxMoveDistance) return 0;
    SendMoveUnit(unitId, x, y);
    return 0;
}

// GetMsg and GetResMsg: the unit's command as a table; its command field
// is cleared once read.
int TakeCommand(lua_State* state, bool reserved) {
    const uint32_t unitId = CheckId(state, 1);
    int32_t kind = 0;
    if (IsHomunId(unitId))
        kind = CMercenaryAI::kHomunculus;
    else if (IsMercenaryId(unitId))
        kind = CMercenaryAI::kMercenary;
    else
        return 0;
    CGameActor* unit = WorldActor(unitId);
    if (unit == nullptr) return 0;
    // The unit keeps a current and a reserved command for each kind; GetMsg takes the first and
    // GetResMsg the second.
    AI_COMMAND* record = reserved ? unit->GetReservedAICommand(kind) : unit->GetAICommand(kind);
    if (record == nullptr) return 0;
    const AI_COMMAND command = *record;
    // The copy above must come first, since the switch still needs the command number. Only this
    // field is reset, so the target id stays in the record, where GetUnitSkillRange can still read
    // it. The command is used up even if its target is refused below.
    record->command = 0;
    // Only the homunculus is bound by the target rule. The result matters for commands 3, 4, 7 and
    // 8; the others ignore it.
    const bool accepted = kind == CMercenaryAI::kMercenary ||
                          PassesHomunTargetRule(static_cast<uint32_t>(command.targetId), true);
    switch (command.command) {
        case 1:
        case 5:
            PushArray(state, {command.command, command.x, command.y});
            break;
        case 3:
            if (!accepted) ChatLine(MsgStr(kMsgRefusedTarget), kRefusalColour);
            // A refused command still returns its number, with zeros for the other fields, so the
            // table keeps the length the script expects.
            PushArray(state, {3, accepted ? command.targetId : 0});
            break;
        case 4:
            if (!accepted) ChatLine(MsgStr(kMsgNoTrackedTarget), kRefusalColour);
            PushArray(state, {4, accepted ? command.x : 0, accepted ? command.y : 0});
            break;
        case 7:
            if (accepted) {
                PushArray(state, {7, command.skillLevel, command.skillId, command.targetId});
            } else {
                ChatLine(MsgStr(kMsgRefusedTarget), kRefusalColour);
                PushArray(state, {7, 0, 0, 0});
            }
            break;
        case 8:
            if (accepted) {
                PushArray(state, {8, command.skillLevel, command.skillId, command.x, command.y});
            } else {
                ChatLine(MsgStr(kMsgNoTrackedTarget), kRefusalColour);
                PushArray(state, {8, 0, 0, 0, 0});
            }
            break;
        default:  // 2, 6 and any other command carry nothing but the command
            PushArray(state, {command.command});
            break;
    }
    return 1;
}

int GetMsg(lua_State* state) { return TakeCommand(state, false); }
int GetResMsg(lua_State* state) { return TakeCommand(state, true); }

// Asks the game mode to use a skill on an actor. The script gets 1 when the skill is a
// shift-target one, even if the unit or target was missing and no skill message was sent;
// otherwise it gets nothing.
int SkillObject(lua_State* state) {
    const uint32_t unitId = CheckId(state, 1);
    const int32_t level = CheckInt(state, 2);
    const int32_t skillId = CheckInt(state, 3);
    const uint32_t targetId = CheckId(state, 4);
    const CClientState& client = GetClientState();
    if (client.GetSkillInfoById(skillId).m_id <= 0) return 0;  // no record of the skill
    if (!IsHomunId(unitId) && !IsMercenaryId(unitId)) return 0;
    if (!client.IsHomunSkill(skillId) && !client.IsMercenarySkill(skillId)) return 0;
    CGameActor* target = nullptr;
    if (IsPlayerId(targetId)) {
        target = PlayerActor();
    } else {
        // The player was handled by the branch above, so passing false here concerns the
        // homunculus's own id: it gets no free pass and must meet one of the other rules.
        if (IsHomunId(unitId) && !PassesHomunTargetRule(targetId, false)) return 0;
        target = WorldActor(targetId);
        if (target != nullptr && IsHiddenFromScripts(*target)) return 0;
    }
    CGameActor* unit = WorldActor(unitId);
    if (target != nullptr && unit != nullptr && CanTakeOrders(*unit))
        ModeMsg(GameModeMsgIds::kMsgSkillOnTarget, skillId, AsSigned(targetId), level, 0);
    ModeMsg(kMsgSkillTargetingReset);
    if (!IsShiftTargetSkill(skillId)) return 0;
    PushSigned(state, 1);
    return 1;
}

// The actor that GetV reads: the player's own for the player's id.
CGameActor* GetVActor(uint32_t id) {
    if (IsPlayerId(id)) return PlayerActor();
    return WorldActor(id);
}

// Properties 1 and 13: the actor's cell pulled to the skill's range.
int PushActorCell(lua_State* state, int32_t kind, uint32_t id, int32_t skillId, int32_t level) {
    CGameActor* actor = GetVActor(id);
    bool shown = actor != nullptr;
    // The player's own actor is reported even while an effect hides it; any other hidden actor
    // reads as (-1, -1).
    if (shown && !IsPlayerId(id) && IsHiddenFromScripts(*actor)) shown = false;
    if (shown && kind == CMercenaryAI::kHomunculus && !IsPlayerId(id) && !IsHomunId(id) &&
        !PassesHomunTargetRule(id, true))
        shown = false;
    if (!shown || GetLiveScene() == nullptr) {
        PushSigned(state, -1);
        PushSigned(state, -1);
        return 2;
    }
    int32_t x = 0;
    int32_t y = 0;
    GetLiveScene()->WorldToCell(actor->m_pos.x, actor->m_pos.z, x, y);
    // For property 1 the skill id is 0, which makes the skill's own range 0. The cell is then
    // pulled only if the body radius of the commanded target is above 0.
    ApplySkillRangeToPosition(UnitIdOfKind(kind), actor, x, y, skillId, level);
    PushSigned(state, x);
    PushSigned(state, y);
    return 2;
}

// Properties 6 and 14: the range of a skill of the unit's skill list.
int32_t UnitSkillRange(int32_t kind, int32_t skillId, bool atLevel, int32_t level) {
    const CClientState& client = GetClientState();
    const CSkillInfo skill = kind == CMercenaryAI::kHomunculus ? client.GetHomunSkillInfo(skillId)
                                                               : client.GetMercenarySkillInfo(skillId);
    if (skill.m_id <= 0) return 1;  // not in the list
    int32_t range = skill.m_range;
    // The list entry only proves that the unit has the skill here; its range is replaced by the
    // one for the given level, or by 0 without a live scene.
    if (atLevel) range = GetLiveScene() != nullptr ? GetLiveSkillAttackRange(skillId, level) : 0;
    return GetUnitSkillRange(UnitIdOfKind(kind), range);
}

// Properties 8 to 11: one of the player's or the unit's gauges; -1 for
// anyone else.
int32_t Gauge(int32_t kind, uint32_t id, int32_t property) {
    const CClientState& client = GetClientState();
    const CClientState::AiUnitStatus* status = nullptr;
    // The player's gauges are open to both kinds of script, but a unit's gauges only to the script
    // of its own kind: a mercenary script asking about the homunculus gets -1.
    if (IsPlayerId(id))
        status = &client.m_playerAiStatus;
    else if (kind == CMercenaryAI::kHomunculus && IsHomunId(id))
        status = &client.m_homunAiStatus;
    else if (kind == CMercenaryAI::kMercenary && IsMercenaryId(id))
        status = &client.m_mercenaryAiStatus;
    if (status == nullptr) return -1;
    switch (property) {
        case 8:
            return status->hp;
        case 9:
            return status->sp;
        case 10:
            return status->maxHp;
        default:
            return status->maxSp;
    }
}

// Answers one property of the actor `id`. Properties 1 and 13 return two values; 7 exists only for
// the homunculus and 12 only for the mercenary. An unsupported property returns nothing, which a
// script sees as nil.
int GetVOfKind(lua_State* state, int32_t kind) {
    const int32_t property = CheckInt(state, 1);
    const uint32_t id = CheckId(state, 2);
    const bool homunculus = kind == CMercenaryAI::kHomunculus;
    switch (property) {
        case 0:
            PushUnsigned(state, static_cast<uint32_t>(GetClientState().m_aid));
            return 1;
        case 1:
            return PushActorCell(state, kind, id, 0, 0);
        case 2:
            return 1;  // the last argument, which the script gets back
        case 3: {
            const CGameActor* actor = GetVActor(id);
            PushSigned(state, actor != nullptr ? actor->m_state : -1);
            return 1;
        }
        case 4: {
            const int32_t range = StatusOfKind(kind).attackRange;
            // The range is that of the script's own unit, whatever `id` is; `id` only has to name
            // an actor that exists. An unset range of 0 is reported as -1.
            PushSigned(state, GetVActor(id) == nullptr || range == 0 ? -1 : range);
            return 1;
        }
        case 5: {
            const CGameActor* actor = GetVActor(id);
            // A homunculus script can read the target of a dead actor, while a mercenary script
            // gets -1 for it.
            const bool known = actor != nullptr && (homunculus || actor->m_state != kStateDead);
            PushSigned(state, known ? actor->m_targetId : -1);
            return 1;
        }
        case 6: {
            const int32_t skillId = CheckInt(state, 3);
            PushSigned(state, UnitSkillRange(kind, skillId, false, 0));
            return 1;
        }
        case 7: {
            if (!homunculus) return 0;
            const CGameActor* actor = GetVActor(id);
            // The remainder turns a job number into a small type number: 6001 gives 1 and 6016
            // gives 16.
            PushSigned(state, actor != nullptr ? actor->GetDisplayJob() % 6000 : -1);
            return 1;
        }
        case 8:
        case 9:
        case 10:
        case 11:
            PushSigned(state, Gauge(kind, id, property));
            return 1;
        case 12: {
            if (homunculus) return 0;
            const CGameActor* actor = GetVActor(id);
            int32_t type = -1;
            if (actor != nullptr) {
                const int32_t job = actor->GetDisplayJob();
                // Types count from 1: job 6017 gives 0 + 1 = 1 and job 6020 gives 3 + 1 = 4. An
                // actor with another job also gives 1, and a missing actor gives -1.
                type = GetClientState().IsMercenaryJob(job) ? job % 6017 + 1 : 1;
            }
            PushSigned(state, type);
            return 1;
        }
        case 13: {
            const int32_t skillId = CheckInt(state, 3);
            const int32_t level = CheckInt(state, 4);
            return PushActorCell(state, kind, id, skillId, level);
        }
        case 14: {
            const int32_t skillId = CheckInt(state, 3);
            const int32_t level = CheckInt(state, 4);
            PushSigned(state, UnitSkillRange(kind, skillId, true, level));
            return 1;
        }
        default:
            return 0;
    }
}

int GetV(lua_State* state) { return GetVOfKind(state, CMercenaryAI::kHomunculus); }
int GetV_M(lua_State* state) { return GetVOfKind(state, CMercenaryAI::kMercenary); }

// Sends an attack request for the script's own unit, at most once per attack delay. Neither unit
// may be sent against the other, and the homunculus must also pass the target rule.
int AttackOfKind(lua_State* state, int32_t kind) {
    const uint32_t unitId = CheckId(state, 1);
    const uint32_t targetId = CheckId(state, 2);
    if (kind == CMercenaryAI::kHomunculus) {
        if (!IsHomunId(unitId) || IsMercenaryId(targetId)) return 0;
        if (!PassesHomunTargetRule(targetId, true)) return 0;
    } else {
        if (!IsMercenaryId(unitId) || IsHomunId(targetId)) return 0;
    }
    const CGameActor* unit = WorldActor(unitId);
    const CGameActor* target = WorldActor(targetId);
    if (unit == nullptr || target == nullptr || IsHiddenFromScripts(*target)) return 0;
    const uint32_t now = GetObjectTime();
    // One tick per kind, so the two units do not hold each other up. It is a reference because the
    // new tick is written back through it after sending.
    uint32_t& lastRequest = CMercenaryAI::s_lastAttackTick[kind];
    // The comparison is strict: with a last request at 1000 and a delay of 500, a call at 1500 is
    // dropped and one at 1501 goes out. A dropped call leaves the tick alone and does not lengthen
    // the wait.
    if (!(lastRequest + static_cast<uint32_t>(StatusOfKind(kind).attackDelay) < now)) return 0;
    SendUnitAttack(unitId, targetId);
    lastRequest = now;
    return 0;
}

int Attack(lua_State* state) { return AttackOfKind(state, CMercenaryAI::kHomunculus); }
int Attack_M(lua_State* state) { return AttackOfKind(state, CMercenaryAI::kMercenary); }

int TraceValue(lua_State* state) {
    const char* text = luaL_checkstring(state, 1);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text, static_cast<intptr_t>(kTraceValueColour),
                        kTraceValueChatKind);
    return 1;  // nothing pushed: the script gets back its last argument
}

void SetGlobal(lua_State* state, const char* name, lua_CFunction function) {
    lua_pushcfunction(state, function);
    lua_setfield(state, LUA_GLOBALSINDEX, name);
}

}  // namespace

// Any one of the three effect bits is enough to hide the actor.
bool IsHiddenFromScripts(const CGameActor& actor) {
    return TestEffectStateBit6(actor.m_effectState) || TestEffectStateBit1(actor.m_effectState) ||
           TestEffectStateBit2(actor.m_effectState);
}

// The tests run from cheapest to most specific, and the first that applies decides. Tracked ids
// and party members pass without their actor being in the world; the team and guild tests need the
// actor itself.
bool PassesHomunTargetRule(uint32_t targetId, bool ownUnitsPass) {
    if (targetId == 0) return false;
    const CClientState& client = GetClientState();
    if (ownUnitsPass && (IsPlayerId(targetId) || IsHomunId(targetId))) return true;
    CWorld* world = World();
    if (world == nullptr) return false;
    if (world->IsTrackedId(targetId)) return true;
    // On a battleground the team alone decides from here on, so a party member on another team
    // fails.
    if (world->m_isBattlegroundMap != 0) {
        const CGameActor* target = world->GetActor(targetId);
        return target != nullptr && target->m_teamNo == client.m_teamNumber;
    }
    if (client.IsPartyMember(AsSigned(targetId), true)) return true;
    if (world->m_isGuildWarMap == 0) return false;
    CGameActor* target = world->GetActor(targetId);
    if (target == nullptr) return false;
    const int32_t guild = target->GetGuildId();
    if (guild == 0) return false;
    return guild == PlayerGuildId() || g_guildInfoStore.IsAllyGuild(guild);
}

int32_t GetUnitSkillRange(uint32_t unitId, int32_t range) {
    CGameActor* unit = WorldActor(unitId);
    if (unit == nullptr) return range;
    const AI_COMMAND* command = unit->GetAICommand(CMercenaryAI::kHomunculus);
    CGameActor* target = command != nullptr ? WorldActor(static_cast<uint32_t>(command->targetId)) : nullptr;
    if (target == nullptr) return range;
    // Only ever widens the range: a range of 2 against a body radius of 4 gives 4, and a range of
    // 9 stays 9.
    return std::max(range, target->GetNpcLocationRadius());
}

void ApplySkillRangeToPosition(uint32_t unitId, CGameActor* actor, int32_t& x, int32_t& y, int32_t skillId,
                               int32_t level) {
    if (actor == nullptr || GetLiveScene() == nullptr) return;
    const CClientState& client = GetClientState();
    // The player and the player's own units keep their true cell; only other actors are approached
    // at a distance.
    if (actor == PlayerActor() || actor->m_id == client.m_aid || client.IsMyUnitId(actor->m_id)) return;
    const CGameActor* unit = WorldActor(unitId);
    if (unit == nullptr) return;
    int32_t unitX = 0;
    int32_t unitY = 0;
    GetLiveScene()->WorldToCell(unit->m_pos.x, unit->m_pos.z, unitX, unitY);
    const int32_t range = skillId == 0 ? 0 : GetLiveSkillAttackRange(skillId, level);
    const int32_t reach = GetUnitSkillRange(unitId, range);
    // With no reach there is nothing to pull, so the caller gets the actor's own cell.
    if (reach <= 0) return;
    const float dx = static_cast<float>(unitX - x);
    const float dy = static_cast<float>(y - unitY);
    const float distance = std::sqrt(dx * dx + dy * dy);
    // A target on the unit's own cell has no direction to pull along; the
    // unit is already there.
    if (distance == 0.0f) return;
    // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN; the clamp
    // prevents that. With the unit at (10, 10), the actor at (20, 10) and a reach of 3, dx is -10,
    // the cosine is -1 and the pulled x is 20 - 3 = 17.
    const float angle = std::acos(std::clamp(dx / distance, -1.0f, 1.0f));
    int32_t pulledX = static_cast<int32_t>(std::trunc(static_cast<float>(x) + std::cos(angle) * reach));
    int32_t pulledY = static_cast<int32_t>(std::trunc(static_cast<float>(y) - std::sin(angle) * reach));
    if (!LiveIsValidMoveCell(pulledX, pulledY) && !LiveAdjustMoveCell(pulledX, pulledY)) {
        // If no usable cell is found there, the unit's own cell is returned, which amounts to
        // staying put.
        pulledX = unitX;
        pulledY = unitY;
    }
    x = pulledX;
    y = pulledY;
}

void TraceLine(std::string_view text) {
    if (GetClientState().m_aiTraceOn == 0) return;
    if (text == CMercenaryAI::s_lastTracedText) return;
    // Remembered before the file is touched, so a line that cannot be written is not tried again
    // until a different text has come in between.
    CMercenaryAI::s_lastTracedText.assign(text);
    platform::FileSystem* files = platform::GetServices().files;
    if (files == nullptr) return;
    const int64_t now = platform::GetServices().clock != nullptr ? platform::GetClock().UnixTime() : 0;
    const platform::LocalDateTime date =
        platform::BreakDownLocalTime(now).value_or(platform::LocalDateTime{});
    char stamp[128];
    std::snprintf(stamp, sizeof(stamp), "%d년 %d월 %d일 %d시 %d분 %d초 ", static_cast<int>(date.year),
                  static_cast<int>(date.month), static_cast<int>(date.day), static_cast<int>(date.hour),
                  static_cast<int>(date.minute), static_cast<int>(date.second));
    std::string line = stamp;
    line.append(text);
    line.append("\r\n");
    // A file whose size cannot be read, such as one not created yet, counts as empty.
    const uint64_t size = files->FileSize(kTraceFileName).value_or(0);
    // The whole line must fit under the cap or it is dropped, so the file never ends in a cut line
    // because of the limit. At 1048570 bytes a 10-byte line is refused.
    if (size + line.size() > kTraceFileCap) return;
    std::unique_ptr<platform::HostFile> file = files->Open(kTraceFileName, platform::FileMode::Append);
    if (file != nullptr) file->Write(line.data(), line.size());
}

// Call it once the state exists and before the script uses these names; a second call simply
// overwrites the globals.
void RegisterNatives(lua_State* state, int32_t kind) {
    SetGlobal(state, "GetActors", GetActors);
    SetGlobal(state, "Trace", Trace);
    SetGlobal(state, "GetTick", GetTick);
    SetGlobal(state, "SkillGround", SkillGround);
    SetGlobal(state, "IsMonster", IsMonster);
    SetGlobal(state, "TraceAI", TraceAI);
    SetGlobal(state, "MoveToOwner", MoveToOwner);
    SetGlobal(state, "Move", Move);
    SetGlobal(state, "GetMsg", GetMsg);
    SetGlobal(state, "GetResMsg", GetResMsg);
    SetGlobal(state, "SkillObject", SkillObject);
    const bool homunculus = kind == CMercenaryAI::kHomunculus;
    // A Lua C function is not told which kind of script calls it, so the kind is fixed here by the
    // choice of function.
    SetGlobal(state, "GetV", homunculus ? GetV : GetV_M);
    SetGlobal(state, "Attack", homunculus ? Attack : Attack_M);
    SetGlobal(state, "TraceValue", TraceValue);
}

}  // namespace mercenary_ai
