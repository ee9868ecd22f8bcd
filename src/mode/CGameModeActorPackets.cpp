// Packets about one actor of the world: moves, positions, directions,
// conditions, titles, hit points, names, and the ground items and skills
// that leave the map.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "world/CWorld.h"
#include "actor/ActorRecords.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CSkill.h"
#include "mode/CGameMode.h"
#include "mode/ModeInternals.h"
#include "mode/packets/ActorPacketView.h"
#include "net/PackedPosition.h"
#include "resource/C3dAttr.h"
#include "ui/UIWindowMgr.h"

namespace {

// Packet lengths.
constexpr int32_t kActorMoveLength = 16;
// The player's own move names no actor: the tick at offset 2 and the packed move at offset 6 fill
// the 12 bytes.
constexpr int32_t kPlayerMoveLength = 12;
constexpr int32_t kSnapPositionLength = 10;
constexpr int32_t kDirectionLength = 9;
constexpr int32_t kActionRecordLength = 23;
constexpr int32_t kEmotionLength = 7;
// Shared by the handlers that read just a 4-byte id at offset 2, so 2 + 4 = 6. A change here
// reaches the vanish, cast-cancel, shop-sign and effect packets together.
constexpr int32_t kIdOnlyLength = 6;
constexpr int32_t kStateChangeLength = 13;
constexpr int32_t kStateChangeLongLength = 15;
constexpr int32_t kShopSignLength = 86;
constexpr int32_t kAttackRangeLength = 16;
constexpr int32_t kResurrectionLength = 8;
constexpr int32_t kPetTalkLength = 10;
constexpr int32_t kMarkValueLength = 12;
constexpr int32_t kJobLookLength = 11;
constexpr int32_t kGuildEmblemLength = 12;
constexpr int32_t kWordValueLength = 32;
constexpr int32_t kSecondValueLength = 8;
// Nothing follows the first two bytes, so the packet can only mean the player.
constexpr int32_t kPlayerCastCancelLength = 2;
constexpr int32_t kPlayerProgressLength = 10;
constexpr int32_t kActorProgressLength = 14;
constexpr int32_t kActorHpLength = 34;
// Used for actors and party members alike: id at 2, hit points at 6 and their maximum at 10, four
// bytes each, which ends at 14.
constexpr int32_t kHpLongLength = 14;
constexpr int32_t kPartyHpLength = 10;
// The messenger takes a member's HP as its message 6 with code 34.
constexpr int32_t kMessengerMsgCommand = 6;
constexpr int32_t kMessengerCodeHp = 34;
constexpr int32_t kNameLength = 30;
constexpr int32_t kSkillTextLength = 27;

// Actor messages.
constexpr int32_t kActorMsgMove = 0;
// Ground skills take this message too; OnGroundSkillText sends it with the text to show.
constexpr int32_t kActorMsgText = 7;
constexpr int32_t kActorMsgEmotion = 21;
constexpr int32_t kActorMsgHp = 34;
constexpr int32_t kActorMsgSpecialEffect = 36;
constexpr int32_t kActorMsgCondition = 43;
constexpr int32_t kActorMsgRemoveShopSign = 54;
constexpr int32_t kActorMsgShopSign = 55;
constexpr int32_t kActorMsgTarget = 60;
constexpr int32_t kActorMsgPlaceAtCell = 61;
constexpr int32_t kActorMsgProgressBar = 82;
constexpr int32_t kActorMsgRemoveCastGauge = 83;
constexpr int32_t kActorMsgCastEndA = 84;
constexpr int32_t kActorMsgCastEndB = 87;
constexpr int32_t kActorMsgResurrection = 98;
constexpr int32_t kActorMsgHeadDirection = 100;
constexpr int32_t kSkillMsgEffect = 119;

// The motion times a 0x008B action record carries.
constexpr int32_t kRecordAttackMotion = 432;
constexpr int32_t kRecordDamageMotion = 288;
// The state an actor casts in, and the one it leaves it for.
constexpr int32_t kCastingState = 8;
// The owned effect a cancelled cast leaves behind.
constexpr int32_t kCastEffect = 1114;
// OnActorMarkValue drops packets whose kind field at offset 6 holds another number.
constexpr int32_t kMarkValueKind = 4;
constexpr int32_t kPetEmotionDigit = 2;
// A pet's line of talk: at most this long, shown in this colour (0xBBGGRR).
constexpr size_t kPetSpeechMaxBytes = 256;
constexpr uint32_t kPetSpeechColour = 0xFAFAFA;
constexpr int32_t kShopTitleSize = 80;
constexpr int32_t kActorNameSize = 24;
constexpr int32_t kSkillTextSize = 21;
// Both ends of this range of display jobs are inclusive; OnGroundSkillEffect tests against them.
constexpr int32_t kGroundSkillJobFirst = 139;
constexpr int32_t kGroundSkillJobLast = 153;
// The equipment window and what it is told of the player's condition.
constexpr int32_t kEquipWnd = 10;
constexpr int32_t kEquipWndMsgCondition = 60;
// The cart window, closed when the cart holds nothing.
constexpr int32_t kCartWnd = 40;
constexpr int32_t kPartyWndMsgMember = 6;
constexpr int32_t kPartyMemberHpCode = 34;

// Turns the packed move at the given offset into the record that message 0 takes. The caller
// passes the offset and the tick because each packet places them differently. The start time is
// the server's tick, not a local one.
MOVE_INFO MoveRecord(const ActorPacketView& view, int32_t moveOffset, uint32_t tick) {
    const PackedMove move = UnpackMove(view.Bytes(moveOffset, static_cast<int32_t>(kPackedMoveSize)));
    return MOVE_INFO{.startTime = static_cast<int32_t>(tick),
                     .srcX = move.x0,
                     .srcY = move.y0,
                     .subX = move.sx,
                     .subY = move.sy,
                     .dstX = move.x1,
                     .dstY = move.y1};
}

// Passes a record's address through an integer message argument. The records sent this way are
// locals of the handlers, so a receiver has to read or copy what it needs before SendMsg returns.
intptr_t Arg(const void* record) { return reinterpret_cast<intptr_t>(record); }

// A null target is dropped here, which lets the handlers pass the result of a lookup straight in
// without testing it. The sender is null and the last two arguments stay 0.
void Send(CGameObject* object, int32_t message, intptr_t a = 0, intptr_t b = 0) {
    if (object != nullptr) object->SendMsg(nullptr, message, a, b, 0, 0);
}

// Acts only while the actor is still in state 8. An actor that has gone on to another state, such
// as walking, is not forced back to standing by a late cancel.
void LeaveCastingState(CGameActor& actor) {
    if (actor.m_state == kCastingState) actor.ChangeState(kStandState, 1);
}

}  // namespace

// Lookup for ids that may name the player as well as another actor. It gives null without a world;
// the handlers below either test for that or leave it to Send.
CGameActor* CGameMode::FindActorOrPlayer(int32_t id) const {
    if (m_world == nullptr) return nullptr;
    return m_world->GetActorOrPlayer(static_cast<uint32_t>(id));
}

namespace {
// Looks up through GetActor alone, unlike FindActorOrPlayer, for packets whose handlers treat the
// player separately or not at all.
CGameActor* WorldActor(const CWorld* world, uint32_t id) {
    return world != nullptr ? world->GetActor(id) : nullptr;
}
CPlayer* ThePlayer(const CWorld* world) { return world != nullptr ? world->GetPlayer() : nullptr; }
}  // namespace

// ---- Movement and position ----

void CGameMode::OnActorMove(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorMoveLength);
    if (!view) return;
    const uint32_t tick = view->U32(12);
    const MOVE_INFO move = MoveRecord(*view, 6, tick);
    CGameActor* actor = WorldActor(m_world, view->U32(2));
    // The clock is adjusted even when the actor is unknown, since the tick is useful by itself. It
    // comes before the message, so the client's time has already taken in this tick when the actor
    // receives a move that starts at it.
    GetClientState().AdjustServerTime(tick);
    Send(actor, kActorMsgMove, Arg(&move));
}

// The same path as OnActorMove with the tick ahead of the move and the player as the fixed
// receiver. Here too the clock is adjusted before the move is sent.
void CGameMode::OnPlayerMove(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kPlayerMoveLength);
    if (!view) return;
    const uint32_t tick = view->U32(2);
    const MOVE_INFO move = MoveRecord(*view, 6, tick);
    GetClientState().AdjustServerTime(tick);
    Send(ThePlayer(m_world), kActorMsgMove, Arg(&move));
}

// Puts an actor on a cell at once, without a walk. The cell pair becomes world x and z, and the
// height comes from the map's attributes, or is 0 when no map is loaded.
void CGameMode::OnActorSnapPosition(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kSnapPositionLength);
    if (!view) return;
    float x = 0.0f;
    float z = 0.0f;
    CellToWorld(view->S16(6), view->S16(8), x, z);
    const C3dAttr* attr = m_world != nullptr ? m_world->GetAttr() : nullptr;
    const float height = attr != nullptr ? attr->GetHeight(x, z) : 0.0f;
    CGameActor* actor = FindActorOrPlayer(view->S32(2));
    if (actor == nullptr) return;
    // The slide target is set to the same spot as the position. If it kept its old value, the two
    // would disagree after the snap.
    actor->m_slideTargetX = x;
    actor->m_slideTargetZ = z;
    actor->m_pos = C3dVector(x, height, z);
}

void CGameMode::OnActorDirection(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kDirectionLength);
    if (!view) return;
    CGameActor* actor = FindActorOrPlayer(view->S32(2));
    if (actor == nullptr) return;
    // The body direction counts in steps of 45 degrees, shifted by half a turn: 0 gives 180, 2
    // gives 270 and 4 gives 360. The result is not wrapped, so 7 gives 495.
    actor->m_rotation = static_cast<float>((view->U8(8) + 4) * 45);
    // The head direction is separate from the body's rotation and goes to the actor as a message.
    Send(actor, kActorMsgHeadDirection, view->S16(6));
}

// ---- Actions and look ----

void CGameMode::OnActorActionRecord(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActionRecordLength);
    // The view has to be tested first, since the damage field can be read only from a valid view.
    // A damage equal to kNoAction marks a record with nothing to play, and it is dropped whole.
    if (!view || view->S16(18) == kNoAction) return;
    ACTSTRUCT act;
    act.damage = view->S16(18);
    // The packet has one damage value and no motion times, so the left-hand damage is 0 and both
    // motions get the fixed times from the top of the file.
    act.leftDamage = 0;
    act.action = view->U8(22);
    act.targetId = view->S32(6);
    act.serverTick = view->S32(10);
    act.count = view->S16(20);
    act.hitX = view->S16(14);
    act.hitY = view->S16(16);
    act.attackMotion = kRecordAttackMotion;
    act.damageMotion = kRecordDamageMotion;
    // The message goes to the acting actor, whose id is at 2; the target at 6 travels only inside
    // the record.
    Send(FindActorOrPlayer(view->S32(2)), kActorMsgAction, Arg(&act));
}

void CGameMode::OnActorEmotion(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kEmotionLength);
    if (!view) return;
    Send(FindActorOrPlayer(view->S32(2)), kActorMsgEmotion, view->U8(6));
}

void CGameMode::OnActorSpecialEffect(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kIdOnlyLength);
    if (!view) return;
    Send(FindActorOrPlayer(view->S32(2)), kActorMsgSpecialEffect);
}

namespace {

// The player's part of an option change: the client state keeps the body
// state, health state and option bits, the equipment window is told, and the
// cart list and window go while the player has no cart.
void ApplyPlayerCondition(const ACTOR_STATE_INFO& change) {
    CClientState& state = GetClientState();
    state.m_ownCharacter.bodyState = change.bodyState;
    state.m_ownCharacter.healthState = change.healthState;
    state.m_effectState = static_cast<uint32_t>(change.effectState);
    g_windowMgr.SendMsgIfOpen(kEquipWnd, kEquipWndMsgCondition);
    // The cart value is not part of the change. It has to be up to date in the client state before
    // this runs, because a value of 0 or less clears the list and closes the window.
    if (state.m_cartValue < 1) {
        state.ClearMerchantItemList();
        g_windowMgr.DeleteWindow(kCartWnd);
    }
}

}  // namespace

void CGameMode::OnActorStateChange(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kStateChangeLength);
    if (!view) return;
    const int32_t id = view->S32(2);
    // Designated initialisers must follow the order of the struct's members, not the packet's. The
    // packet has the body state at 6, the health state at 8 and the effect state at 10.
    const ACTOR_STATE_INFO change{.bodyState = view->S16(6),
                                  .effectState = view->S16(10),
                                  .healthState = view->S16(8),
                                  .petAction = view->U8(12)};
    // The client state is updated before the actor gets the message, so whatever reads it from
    // there on finds the new condition.
    if (id == GetClientState().m_aid) ApplyPlayerCondition(change);
    Send(FindActorOrPlayer(id), kActorMsgCondition, Arg(&change));
}

void CGameMode::OnActorStateChangeLong(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kStateChangeLongLength);
    if (!view) return;
    const int32_t id = view->S32(2);
    // The effect state takes four bytes here instead of two, which moves the pet action from 12 to
    // 14 and makes the packet 15 bytes long.
    const ACTOR_STATE_INFO change{.bodyState = view->S16(6),
                                  .effectState = view->S32(10),
                                  .healthState = view->S16(8),
                                  .petAction = view->U8(14)};
    if (id == GetClientState().m_aid) {
        // The state icons compare with the stored body state: they go first.
        UpdateStateEffects(change.bodyState, change.healthState);
        ApplyPlayerCondition(change);
    }
    Send(FindActorOrPlayer(id), kActorMsgCondition, Arg(&change));
}

// A shop's sign stands over its owner, the player's own shop included (the
// sign is then drawn in the own shop's colour).
void CGameMode::OnShopSign(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kShopSignLength);
    if (!view) return;
    const std::string title = view->Text(6, kShopTitleSize);
    // The title's characters belong to the local string, which lives until the handler returns and
    // so outlasts the message.
    Send(FindActorOrPlayer(view->S32(2)), kActorMsgShopSign, Arg(title.c_str()));
}

void CGameMode::OnShopSignRemoved(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kIdOnlyLength);
    if (!view) return;
    Send(FindActorOrPlayer(view->S32(2)), kActorMsgRemoveShopSign);
}

// Brings both sides of an attack to the server's cells: the target's cell is at 6 and 8, the
// player's at 10 and 12, and the range at 14. The range is stored even when neither actor is
// found.
void CGameMode::OnAttackRange(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kAttackRangeLength);
    if (!view) return;
    const int32_t targetId = view->S32(2);
    GetClientState().m_attackRange = view->S16(14);
    Send(FindActorOrPlayer(targetId), kActorMsgPlaceAtCell, view->S16(6), view->S16(8));
    CPlayer* player = ThePlayer(m_world);
    Send(player, kActorMsgPlaceAtCell, view->S16(10), view->S16(12));
    // Sent last, so both actors have been told their cells before the player is given the target.
    Send(player, kActorMsgTarget, targetId);
}

void CGameMode::OnActorResurrection(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kResurrectionLength);
    if (!view) return;
    const int32_t id = view->S32(2);
    CClientState& state = GetClientState();
    Send(WorldActor(m_world, static_cast<uint32_t>(id)), kActorMsgResurrection);
    // The player is reached through GetPlayer rather than by id. Only its own return to life
    // resets the dialog and death flags of the mode.
    if (id == state.m_aid) {
        Send(ThePlayer(m_world), kActorMsgResurrection);
        m_npcDialogActive = 0;
        m_playerDead = 0;
    }
    // This applies whether or not the member is in the world, so a party member on another map is
    // also updated. The flag is cleared before the refresh, which would otherwise work from the
    // old one.
    if (state.IsPartyMember(id, false)) {
        state.SetPartyMemberFlag(id, 0);
        state.RefreshMessengerGroupWnd();
    }
}

void CGameMode::OnPetTalk(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kPetTalkLength);
    if (!view) return;
    const uint32_t id = view->U32(2);
    const int32_t value = view->S32(6);
    CGameActor* pet = WorldActor(m_world, id);
    if (pet == nullptr) return;
    // The last digit 2 makes the pet show the emotion of the other digits.
    const int32_t lastDigit = value % 10;
    // A value of 52 ends in 2 and shows emotion 5. No line of talk is looked up in that case.
    if (lastDigit == kPetEmotionDigit) return Send(pet, kActorMsgEmotion, value / 10);
    // Otherwise the pet says a line of the pet talk table: the digits above
    // the hundreds pick the pet, the tens the kind of talk and the hundreds
    // its fullness.
    CClientState& state = GetClientState();
    std::string speech;
    // For example, 1002341 splits into 1002 for the pet, 3 for the fullness and 4 for the kind of
    // talk; the last digit 1 is used only below.
    state.GetPetTalk(value / 1000, (value / 100) % 10, (value / 10) % 10, speech);
    if (speech.empty()) return;
    speech.resize(std::min(speech.size(), kPetSpeechMaxBytes));
    std::string line;
    // The last argument is false only when the last digit is 1, since 1 - lastDigit is then 0. The
    // line is built from the speech already cut to its maximum length.
    state.FormatTalkLine(speech.c_str(), line, static_cast<int32_t>(id), 1 - lastDigit != 0);
    if (line.empty()) return;
    Send(pet, kActorMsgText, reinterpret_cast<intptr_t>(line.c_str()));
    // Either option set to 1 keeps the line out of the chat window; the pet itself has already
    // been sent the text.
    if (state.m_chatHideOptions[0] != 1 && state.m_chatHideOptions[1] != 1)
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, line.c_str(), static_cast<intptr_t>(kPetSpeechColour));
}

void CGameMode::OnActorMarkValue(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kMarkValueLength);
    if (!view || view->U16(6) != kMarkValueKind) return;
    if (CGameActor* actor = WorldActor(m_world, view->U32(2))) actor->SetMarkValue(view->S32(8));
}

// The player's own value is kept as the reference against which those of other actors are
// compared. An actor whose value differs gets a word window, and one whose value matches loses it:
// with 3 stored for the player, an actor with 5 has a window and an actor with 3 has none.
void CGameMode::OnActorWordValue(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kWordValueLength);
    if (!view) return;
    CClientState& state = GetClientState();
    const int32_t id = view->S32(2);
    const uint8_t value = view->U8(30);
    if (id == state.m_aid) {
        state.m_wordValue = value;
        return;
    }
    CGameActor* actor = m_world != nullptr ? m_world->GetActor(static_cast<uint32_t>(id)) : nullptr;
    if (actor == nullptr) return;
    actor->m_wordValue = value;
    if (value != state.m_wordValue) {
        MakeActorWordWnd(actor);
    } else if (actor->m_wordWnd != nullptr) {
        // The window is only posted for removal, so the actor's pointer is cleared at once.
        // Otherwise a later packet could use or remove the same window again.
        g_windowMgr.PostRemoveWindow(actor->m_wordWnd);
        actor->m_wordWnd = nullptr;
    }
}

void CGameMode::OnActorSecondValue(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kSecondValueLength);
    if (!view) return;
    CClientState& state = GetClientState();
    const int32_t id = view->S32(2);
    if (id == state.m_aid) {
        state.m_secondValue = view->U8(6);
        return;
    }
    CGameActor* actor = m_world != nullptr ? m_world->GetActor(static_cast<uint32_t>(id)) : nullptr;
    if (actor != nullptr) actor->m_secondValue = view->U16(6);
}

void CGameMode::OnActorJobLook(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kJobLookLength);
    if (!view) return;
    // The job is a 4-byte value at the odd offset 7, which ends the packet at 11; the byte at 6 is
    // not read.
    if (CGameActor* actor = FindActorOrPlayer(view->S32(2))) actor->InitLook(view->S32(7), 0, 0);
}

void CGameMode::OnActorGuildEmblem(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kGuildEmblemLength);
    if (!view) return;
    if (CGameActor* actor = FindActorOrPlayer(view->S32(2)))
        actor->SetGuildEmblem(view->S32(6), view->S16(10));
}

// Ends a cast for the player or another actor: the cast messages go out first, then the effect
// left behind is removed, and the state changes last.
void CGameMode::OnActorCastCancel(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kIdOnlyLength);
    if (!view) return;
    const int32_t id = view->S32(2);
    CGameActor* actor = FindActorOrPlayer(id);
    if (actor == nullptr) return;
    Send(actor, kActorMsgCastEndA);
    Send(actor, kActorMsgCastEndB);
    Send(actor, kActorMsgRemoveCastGauge);
    // Effect 1114 is removed by its owner's id and only for others; the player's own is left
    // alone. The manager may not exist, hence the null test.
    if (id != GetClientState().m_aid && CEffectMgr::GetInstance() != nullptr)
        CEffectMgr::GetInstance()->RemoveOwnerEffect(id, kCastEffect);
    LeaveCastingState(*actor);
}

// The short form for the player needs no id. It removes the gauge and leaves the casting state,
// but sends neither of the two cast-end messages.
void CGameMode::OnPlayerCastCancel(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kPlayerCastCancelLength);
    if (!view) return;
    CPlayer* player = ThePlayer(m_world);
    if (player == nullptr) return;
    Send(player, kActorMsgRemoveCastGauge);
    LeaveCastingState(*player);
}

void CGameMode::OnPlayerProgressBar(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kPlayerProgressLength);
    if (!view) return;
    // The packet's value is multiplied by 1000, so 5 arrives as 5000. The cast comes before the
    // multiplication, so the product is computed in intptr_t rather than in 32-bit unsigned
    // arithmetic.
    Send(ThePlayer(m_world), kActorMsgProgressBar, static_cast<intptr_t>(view->U32(6)) * 1000);
}

// The value sits at 10 here, after the id at 2; the four bytes at 6 are not read. The factor of
// 1000 is the same as for the player.
void CGameMode::OnActorProgressBar(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorProgressLength);
    if (!view) return;
    Send(WorldActor(m_world, view->U32(2)), kActorMsgProgressBar,
         static_cast<intptr_t>(view->U32(10)) * 1000);
}

// ---- Hit points of others ----

void CGameMode::OnActorHp(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorHpLength);
    if (!view || GetClientState().IsMyUnitId(view->S32(2))) return;
    Send(WorldActor(m_world, view->U32(2)), kActorMsgHp, view->S16(30), view->S16(32));
}

void CGameMode::OnActorHpLong(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kHpLongLength);
    if (!view || GetClientState().IsMyUnitId(view->S32(2))) return;
    Send(WorldActor(m_world, view->U32(2)), kActorMsgHp, view->S32(6), view->S32(10));
}

namespace {

// One change of hit points feeds four displays: the actor in the world, the party window, the mini
// party view and the messenger's group window. A member who is not in the world still updates the
// windows, because Send simply drops the missing actor.
void ShowPartyMemberHp(const CWorld* world, int32_t id, int32_t hp, int32_t maxHp) {
    Send(WorldActor(world, static_cast<uint32_t>(id)), kActorMsgHp, hp, maxHp);
    g_windowMgr.SendMsgIfOpen(CGameMode::kPartyWnd, kPartyWndMsgMember, kPartyMemberHpCode, id, hp, maxHp);
    g_windowMgr.UpdateMiniPartyMember(id, hp, maxHp, 0);
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kMessengerGroupWnd, kMessengerMsgCommand, kMessengerCodeHp, id, hp,
                              maxHp);
}

}  // namespace

// Carries the hit points as 16-bit values at 6 and 8, while the long form has 32-bit ones at 6 and
// 10. Both end in ShowPartyMemberHp.
void CGameMode::OnPartyMemberHp(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kPartyHpLength);
    if (!view || GetClientState().IsMyMercenaryId(view->S32(2))) return;
    ShowPartyMemberHp(m_world, view->S32(2), view->S16(6), view->S16(8));
}

void CGameMode::OnPartyMemberHpLong(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kHpLongLength);
    if (!view || GetClientState().IsMyUnitId(view->S32(2))) return;
    ShowPartyMemberHp(m_world, view->S32(2), view->S32(6), view->S32(10));
}

// ---- Names and ground objects ----

void CGameMode::OnActorName(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kNameLength);
    if (!view) return;
    const int32_t id = view->S32(2);
    const std::string name = view->Text(6, kActorNameSize);
    // The card is stored by id without looking the actor up, so a name may arrive before its actor
    // does or after it has gone.
    GetNameCards().SetName(static_cast<uint32_t>(id), name);
    CClientState& state = GetClientState();
    // The client state keeps a copy of the pet's name, which has to follow when the packet names
    // the player's pet.
    if (id == state.m_petId) state.m_petName = name;
}

void CGameMode::OnGroundItemVanish(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kIdOnlyLength);
    if (!view) return;
    if (m_world != nullptr) m_world->RemoveItem(view->U32(2));
    // The mode has its own record of ground item ids beside the world's items. Both must forget
    // the item, and this one does so even without a world.
    RemoveGroundItemId(view->S32(2));
}

void CGameMode::OnGroundSkillVanish(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kIdOnlyLength);
    if (!view) return;
    if (m_world != nullptr) m_world->RemoveSkill(view->U32(2));
}

void CGameMode::OnGroundSkillText(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kSkillTextLength);
    if (!view || m_world == nullptr) return;
    const std::string text = view->Text(6, kSkillTextSize);
    // The ground skill is looked up by its own id, and a missing one is dropped by Send. The text
    // stays valid only for the length of the call.
    Send(m_world->GetSkillByID(view->U32(2)), kActorMsgText, Arg(text.c_str()));
}

void CGameMode::OnGroundSkillEffect(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kIdOnlyLength);
    if (!view || m_world == nullptr) return;
    CSkill* skill = m_world->GetSkillByID(view->U32(2));
    if (skill == nullptr) return;
    const int32_t job = skill->GetDisplayJob();
    // Only skills whose display job lies from 139 to 153 get the message: 139 and 153 do, 154 does
    // not.
    if (job >= kGroundSkillJobFirst && job <= kGroundSkillJobLast) Send(skill, kSkillMsgEffect);
}
