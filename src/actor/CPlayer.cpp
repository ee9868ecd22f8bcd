/*
 * Places the player's own character from the client state's record and turns actor messages into
 * direct changes or a stored intent. SendMsg is the hub: clicks fill m_intent, m_intentTarget and
 * the skill fields, OnProcess has ProcessIntent work on them each frame, and its steps come back
 * through SendMsg when a walk or request is due. Requests to the game mode leave through
 * SendToMode. A walk click during an attack, a cast or sitting waits in the m_pendingMove fields
 * until ChangeState runs. Intents, accepted moves and ChangeState share m_approachCellX and
 * m_approachCellY, where -1 stands for no cell.
 */
#include "actor/CPlayer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "3dlib/CRenderer.h"
#include "actor/ActorInternals.h"
#include "actor/CameraAngles.h"
#include "app/CClientState.h"
#include "app/EffectStateBits.h"
#include "effect/CMorEffect.h"
#include "effect/CSkill.h"
#include "world/ActorGameModeLink.h"
#include "world/LiveGameModeLink.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "resource/C3dAttr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kStateWalk = 1;
constexpr int32_t kStateDying = 3;
constexpr int32_t kStateSlide = 4;
constexpr int32_t kStateCast = 5;
constexpr int32_t kStateSeated = 6;

// Requests of the same kind are this far apart at least.
constexpr uint32_t kAttackRequestInterval = 1200;
constexpr uint32_t kMoveRequestInterval = 350;

// Game mode actions of message 137.
constexpr int32_t kActionSitDown = 2;
constexpr int32_t kActionStandUp = 3;
constexpr int32_t kActionAttackOnce = 0;
constexpr int32_t kActionKeepAttacking = 7;

constexpr int32_t kPlayerPetObjectType = 7;
constexpr int32_t kBaseEffect = 164;
constexpr int32_t kDeathEffect = 372;
constexpr int32_t kDeathEffectValue = 300;
constexpr int32_t kStatusCostume = 856;
constexpr int32_t kActorMsgStatus = 110;
constexpr int32_t kStatusWindow = 289;

// The packet that tells the map server whether effects are switched off.
constexpr uint16_t kEffectSwitchPacketId = 0x021D;

CWorld* World() { return LiveWorld(); }

intptr_t SendToMode(int32_t message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    // Without a live scene the message is dropped and the answer is 0, so callers need no scene
    // check of their own.
    return GetLiveScene() != nullptr ? SendLiveGameModeMsg(message, a, b, c, 0) : 0;
}

// Message values are pointer-sized, while ids and cells are 32 bits wide. An actor id with its top
// bit set turns negative here and gets its value back where the lookups cast it to uint32_t.
int32_t Low32(intptr_t value) { return static_cast<int32_t>(value); }

// Degrees brought into 0 <= a < 360.
float WrapPlayerDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -45 stays -45 and becomes 315 here.
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360.0f, which lies outside the
    // range, so it becomes 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The direction 0..7 whose facing rotation is (direction + 4) x 45 degrees.
int32_t DirectionOfRotation(float rotation) {
    // Adding 22.5 picks the nearest of the eight directions. Rotation 180 gives 202.5 / 45, sector
    // 4 and direction 0. Rotation 350 gives 372.5 / 45, sector 8, and the modulo makes that
    // direction 4, the same as for rotation 0.
    const int32_t sector = static_cast<int32_t>(std::floor((WrapPlayerDegrees(rotation) + 22.5f) / 45.0f));
    return (sector + 4) % 8;
}

}  // namespace

CPlayer::CPlayer() {
    const uint32_t now = GetObjectTime();
    // The timers start a full attack interval in the past, so a fresh character need not sit out
    // an interval first. Unsigned subtraction keeps the later differences right even while the
    // clock is still below 1200.
    m_lastAttackRequest = now - kAttackRequestInterval;
    m_lastApproachMove = now - kAttackRequestInterval;
    m_lastMoveRequest = now - kAttackRequestInterval;
    m_pickable = 1;
}

// ---- Set-up ----

void CPlayer::SetUp() {
    SetUpPosition();
    m_groundCellX = 0;
    m_groundCellY = 0;
    m_intent = kIntentNone;
    m_moveAckPending = 0;
    m_attackMode = 0;
    m_requestCount = 0;
    m_requestSent = 0;
    m_intentTarget = 0;
    m_skillId = 0;
    m_skillLevel = 0;
    m_pendingMove = 0;
    m_pendingMoveCellX = -1;
    m_pendingMoveCellY = -1;
    const uint32_t now = GetObjectTime();
    m_lastAttackRequest = now - kAttackRequestInterval;
    m_lastApproachMove = now - kAttackRequestInterval;
    m_lastMoveRequest = now - kAttackRequestInterval;
    m_pickable = 1;

    // Unless the state is already dying, this resets the approach cell to -1, so the cell
    // SetUpPosition stored does not outlast this call.
    ChangeState(kStateStand, 1);
    CClientState& state = GetClientState();
    m_moveSpeed = state.m_ownCharacter.walkSpeed;
    SetSex(state.GetSex());
    SetUpLook();

    // Ends the base effect before launching it, so that a repeated SetUp does not leave two of
    // them on the character.
    SendMsg(this, kMsgEndEffect, kBaseEffect, 0, 0, 0);
    m_baseEffect = LaunchEffect(kBaseEffect, 0.0f, 0.0f, 0.0f, 0.0f);
    // The restored flag is kept by the game mode, not by the character, so setting up again while
    // it is set skips the restore.
    if (GetLiveScene() != nullptr && !AreLiveStatusVisualsRestored()) RestoreStatusEffects();
    SendEffectSwitch();
}

void CPlayer::LaunchInterfaceEffect() {
    m_interfaceEffect = LaunchEffect(kBaseEffect, 0.0f, 0.0f, 0.0f, 0.0f);
}

void CPlayer::SetUpPosition() {
    const CClientState& state = GetClientState();
    const CClientState::OwnCharacterRecord& record = state.m_ownCharacter;
    m_approachCellX = record.cellX;
    m_approachCellY = record.cellY;
    if (GetLiveScene() != nullptr) {
        GetLiveScene()->CellToWorld(record.cellX, record.cellY, m_pos.x, m_pos.z);
        if (CWorld* world = World(); world != nullptr && world->GetAttr() != nullptr)
            m_pos.y = world->GetAttr()->GetHeight(m_pos.x, m_pos.z);
        // Going from cell to world position and back makes the approach cell the one in which the
        // character's actual position falls.
        GetLiveScene()->WorldToCell(m_pos.x, m_pos.z, m_approachCellX, m_approachCellY);
    }
    // Inverse of DirectionOfRotation: direction 0 gives 180 degrees, and direction 6 gives 450,
    // wrapped to 90.
    m_rotation = WrapPlayerDegrees(static_cast<float>(record.direction * 45 + 180));
    // Actors go by account id; the character id is kept beside it.
    SetId(state.m_aid);
    m_charId = state.m_gid;
    m_guildId = record.guildId;
    m_pathIndex = -1;
    // Half the renderer's width and height puts the character in the middle of the view from the
    // start.
    if (g_renderer != nullptr) SetScreenPos(g_renderer->GetHalfWidth(), g_renderer->GetHalfHeight());
}

void CPlayer::SetUpLook() {
    const CClientState& state = GetClientState();
    const CClientState::OwnCharacterRecord& record = state.m_ownCharacter;
    // The stored states hold while the look is set, then go through the
    // effect-state change like any other change.
    const int32_t bodyState = m_bodyState;
    const uint32_t effectState = m_effectState;
    const int32_t healthState = m_healthState;
    m_bodyState = record.bodyState;
    m_effectState = record.effectState;
    m_healthState = record.healthState;
    SetMountStyle(record.mountStyle);
    SetCostume(record.costume, 0);
    SetLookEx(state.GetMountedJob(), m_sex, record.head, record.weapon, record.leftHand,
              record.headgearBottom, record.headgearTop, record.headgearMid, record.headPalette,
              record.bodyPalette, static_cast<int32_t>(record.effectState));
    SetRobe(record.robe, 0);
    if (record.status856Value != 0)
        SendMsg(this, kActorMsgStatus, kStatusCostume, 1, record.status856Value, 0);
    // The earlier values must be back before SetEffectStates runs, so that it starts from them and
    // not from the record's values it is about to apply.
    m_bodyState = bodyState;
    m_effectState = effectState;
    m_healthState = healthState;
    SetEffectStates(record.bodyState, static_cast<int32_t>(record.effectState), record.healthState, false);
}

void CPlayer::SendEffectSwitch() {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    const int32_t length = connection->GetPacketSize(kEffectSwitchPacketId);
    platform::ByteWriter packet;
    packet.U16(kEffectSwitchPacketId);
    packet.U32(GetClientState().m_isEffectOn == 0 ? 1u : 0u);
    // The connection's length for this packet id decides the final size: longer pads with zero
    // bytes, shorter cuts the end. At least 2 bytes stay, so the id survives a zero or negative
    // length.
    packet.Bytes().resize(static_cast<size_t>(std::max(length, 2)));
    connection->Send(static_cast<int32_t>(packet.Size()), packet.Bytes().data());
}

// ---- Per frame ----

bool CPlayer::OnProcess() {
    const uint32_t now = GetObjectTime();
    const CClientState& state = GetClientState();
    // An accepted move waits for its kMsgMove until half the walk delay has passed, then the
    // character starts the move itself. With a delay of 200 that is from 101 on. OnMove clears
    // m_moveAckPending, so this fires once per accepted move, and not at all when the real move
    // comes first.
    if (m_moveAckPending != 0 && static_cast<int64_t>(now - m_moveAckTime) * 2 > state.m_walkDelay) {
        MOVE_INFO move;
        move.startTime = static_cast<int32_t>(state.GetServerTime());
        if (GetLiveScene() != nullptr)
            GetLiveScene()->WorldToCellSub(m_pos.x, m_pos.z, move.srcX, move.srcY, move.subX, move.subY);
        // The destination is the cell kMsgMoveAccepted stored, unless an intent step or a state
        // change has rewritten it since.
        move.dstX = m_approachCellX;
        move.dstY = m_approachCellY;
        SendMsg(this, kMsgMove, reinterpret_cast<intptr_t>(&move), 0, 0, 0);
    }
    // Runs before the base class's frame, so a state change made by the intent already counts in
    // this frame's state step.
    ProcessIntent();
    // The character's frame: its gauge, colour flash, state step, sounds and markers.
    const bool keep = CPc::OnProcess();
    if (state.m_refreshStatusWnd != 0) g_windowMgr.InvalidateWindow(kStatusWindow);
    return keep;
}

bool CPlayer::ProcessState() { return CPc::ProcessState(); }

void CPlayer::ChangeState(int32_t state, int32_t flag) {
    // Dying is final here: later changes are ignored, which also keeps the death effect and
    // message below from repeating.
    if (m_state == kStateDying) return;
    // The approach cell means something while walking. Any other state drops it, so an intent that
    // is still out of range finds its range cell changed and asks for a walk again.
    if (state != kStateWalk) {
        m_approachCellX = -1;
        m_approachCellY = -1;
    }
    // Hands over the walk click that OnWalkRequest held back. The fields are cleared before the
    // message goes out, so the same click is not sent twice. It is sent before the base class
    // changes m_state.
    if (m_pendingMove != 0 && IsOneOf(m_state, {kStateAttack, kStateCast, kStateSeated})) {
        const int32_t cellX = m_pendingMoveCellX;
        const int32_t cellY = m_pendingMoveCellY;
        m_pendingMove = 0;
        m_pendingMoveCellX = -1;
        m_pendingMoveCellY = -1;
        SendMsg(this, kMsgSendWalk, cellX, cellY, 0, 0);
    }
    if (state == kStateDying) {
        SendToMode(GameModeMsgIds::kMsgPlayerDying);
        if (GetLiveScene() != nullptr) {
            MakeLiveDummyEffectLauncher(m_pos.x, m_pos.y, m_pos.z, kDeathEffect, kDeathEffectValue, 0);
            ClearLiveDeathCamera();
        }
    }
    CPc::ChangeState(state, flag);
}

// ---- Messages ----

intptr_t CPlayer::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                          intptr_t value3, intptr_t value4) {
    const int32_t a1 = Low32(value1);
    const int32_t a2 = Low32(value2);
    const int32_t a3 = Low32(value3);
    switch (message) {
        case kMsgMove:
            // The value is a pointer to the caller's MOVE_INFO, which is read during the call;
            // OnProcess passes a local one.
            if (value1 != 0) OnMove(*reinterpret_cast<const MOVE_INFO*>(value1));
            return 0;
        case kMsgStand:
            ChangeState(kStateStand, 1);
            return 0;
        // Records the accepted destination and the time. The walk itself starts with kMsgMove or,
        // failing that, from OnProcess.
        case kMsgMoveAccepted:
            m_moveAckPending = 1;
            m_moveAckTime = GetObjectTime();
            m_approachCellX = a1;
            m_approachCellY = a2;
            return 0;
        case kMsgAttackActor:
            OnAttackActor(a1, a2);
            return 0;
        case kMsgCancelIntent:
            CancelIntent();
            return 0;
        case kMsgStopAttack:
            OnStopAttack();
            return 0;
        case kMsgTurnToCell:
            TurnToCell(a1, a2);
            return 0;
        case kMsgWalkRequest:
            OnWalkRequest(a1, a2);
            return 0;
        case kMsgPickUp:
            if (IsSeated() || IsEffectStateBit1Set()) return 0;
            m_intent = kIntentPickUp;
            m_intentTarget = a1;
            return 0;
        case kMsgAttackOnce:
            SendAction(kActionAttackOnce, m_intentTarget);
            return 0;
        // Both messages act as a toggle: the current state picks the request, not the message that
        // came. Standing asks to sit, seated asks to stand, and other states ask for nothing.
        case kMsgSitDown:
        case kMsgStandUp:
            if (IsEffectStateBit1Set()) return 0;
            if (m_state == kStateStand)
                SendAction(kActionSitDown, 0);
            else if (m_state == kStateSeated)
                SendAction(kActionStandUp, 0);
            return 0;
        case kMsgKeepAttacking: {
            CWorld* world = World();
            // A target that cannot be found still gets the request; it is held back just for a
            // found actor of the excluded type.
            const CGameActor* target =
                world != nullptr ? world->GetActor(static_cast<uint32_t>(m_intentTarget)) : nullptr;
            if (target == nullptr || target->m_objectType != kPlayerPetObjectType)
                SendAction(kActionKeepAttacking, m_intentTarget);
            return 0;
        }
        case kMsgSkillOnActor:
            OnSkillOnActor(a1, a2);
            return 0;
        // Reads the skill, target and level stored earlier, so the intent steps send this before
        // anything can replace those fields.
        case kMsgCastOnTarget:
            SendToMode(GameModeMsgIds::kMsgSkillOnTarget, m_skillId, m_intentTarget, m_skillLevel);
            return 0;
        case kMsgAttackClick:
            OnAttackClick(a1);
            return 0;
        case kMsgSkillOnCell:
            OnSkillOnCell(a1, a2, a3);
            return 0;
        case kMsgCastOnCell:
            CastOnCell();
            return 0;
        // The level arrives apart from the skill: OnSkillOnActor and OnSkillOnCell leave
        // m_skillLevel alone, and the range test and the request use what it holds at that moment.
        case kMsgSetSkillLevel:
            m_skillLevel = a1;
            return 0;
        case kMsgSendWalk:
            SendWalk(a1, a2);
            return 0;
        case kMsgGroundObject:
            if (value2 != 0) OnGroundObject(a1, *reinterpret_cast<const SkillObjectIntent*>(value2), a3);
            return 0;
        case kMsgDropPath:
            m_path.Clear();
            return 0;
        default: {
            const intptr_t result = CPc::SendMsg(sender, message, value1, value2, value3, value4);
            // The interface effect is forgotten once it has left the character's effect list.
            if (m_interfaceEffect != nullptr && !OwnsEffectObject(m_interfaceEffect)) m_interfaceEffect = nullptr;
            return result;
        }
    }
}

void CPlayer::OnMove(const MOVE_INFO& move) {
    // Cleared first, so that OnProcess does not start this move a second time.
    m_moveAckPending = 0;
    m_moveStartTime = static_cast<uint32_t>(move.startTime);
    const int32_t walkSpeed = GetClientState().m_ownCharacter.walkSpeed;
    if (StartMove(move.srcX, move.srcY, move.dstX, move.dstY, move.subX, move.subY, walkSpeed)) {
        m_destCellX = move.dstX;
        m_destCellY = move.dstY;
        ChangeState(kStateWalk, 1);
        m_pathIndex = 0;
    } else {
        // The given start cell led to no path, so the move is tried again from where the character
        // actually stands, to the same destination. If that fails too, state and destination stay
        // as they were.
        int32_t cellX = 0;
        int32_t cellY = 0;
        int32_t subX = 0;
        int32_t subY = 0;
        if (GetLiveScene() != nullptr)
            GetLiveScene()->WorldToCellSub(m_pos.x, m_pos.z, cellX, cellY, subX, subY);
        if (StartMove(cellX, cellY, move.dstX, move.dstY, subX, subY, walkSpeed)) {
            m_destCellX = move.dstX;
            m_destCellY = move.dstY;
            ChangeState(kStateWalk, 1);
        }
    }
    // The navigation is told in each case; after two failed starts it gets the previous
    // destination again.
    if (CNaviMgr* navi = CNaviMgr::GetInstance()) navi->OnPlayerMove(m_destCellX, m_destCellY);
}

void CPlayer::OnAttackActor(int32_t actorId, int32_t mode) {
    if (IsSeated() || IsEffectStateBit1Set()) return;
    CWorld* world = World();
    const CGameActor* target = world != nullptr ? world->GetActor(static_cast<uint32_t>(actorId)) : nullptr;
    if (target == nullptr) return;
    const int32_t walkSpeed = GetClientState().m_ownCharacter.walkSpeed;
    // Compares the target's m_moveSpeed with four thirds of the own walk speed in whole numbers.
    // With 150 the limit is 200: a target at 200 gets kIntentAttack, one at 201 gets kIntentChase.
    m_intent = walkSpeed * 4 / 3 < target->m_moveSpeed ? kIntentChase : kIntentAttack;
    m_intentTarget = actorId;
    m_attackMode = mode;
    m_requestSent = 0;
    m_requestCount = 0;
}

void CPlayer::CancelIntent() {
    // Leaves m_intentTarget, m_attackMode and m_requestCount as they are; RequestAttack still
    // reads the target and mode after cancelling.
    m_requestSent = 0;
    m_intent = kIntentNone;
    SendToMode(GameModeMsgIds::kMsgIntentCancelled, 0);
}

void CPlayer::OnStopAttack() {
    if (IsOneOf(m_intent, {kIntentAttack, kIntentChase, kIntentGroundObject})) {
        // A nonzero mode becomes kAttackOnce, so an approach under way still ends in one attack.
        // If a request has already gone out, the intent ends right here instead.
        if (m_attackMode != 0) m_attackMode = kAttackOnce;
        if (m_requestCount != 0) {
            SendMsg(this, kMsgCancelIntent, 0, 0, 0, 0);
            SendToMode(GameModeMsgIds::kMsgAttackStopped);
        }
    } else if (m_intent == kIntentSkillOnActor) {
        // The game mode is told, but m_intent stays, so the cast still goes ahead once in range.
        SendToMode(GameModeMsgIds::kMsgIntentCancelled, 0);
    }
}

void CPlayer::OnWalkRequest(int32_t cellX, int32_t cellY) {
    if (IsOneOf(m_state, {kStateAttack, kStateCast, kStateSeated})) {
        // One click is remembered and a later one replaces it: clicks on (10, 10) and then (12,
        // 10) during an attack lead to a walk to (12, 10).
        m_pendingMove = 1;
        m_pendingMoveCellX = cellX;
        m_pendingMoveCellY = cellY;
        return;
    }
    // A walk that can be sent now overrides any click still held back.
    m_pendingMove = 0;
    m_pendingMoveCellX = -1;
    m_pendingMoveCellY = -1;
    SendMsg(this, kMsgSendWalk, cellX, cellY, 0, 0);
}

void CPlayer::OnSkillOnActor(int32_t actorId, int32_t skillId) {
    if (IsSeated()) return;
    // While effect state bit 1 is set, these skills alone get through. The list for cells in
    // OnSkillOnCell is shorter by 592, so the two must be kept apart.
    if (IsEffectStateBit1Set() && !IsOneOf(skillId, {137, 212, 529, 530, 592})) return;
    m_intent = kIntentSkillOnActor;
    m_intentTarget = actorId;
    m_skillId = skillId;
}

void CPlayer::OnAttackClick(int32_t actorId) {
    if (IsSeated() || IsEffectStateBit1Set()) return;
    // A click while already attacking switches to chasing, and the next click switches back,
    // whichever actor is clicked.
    m_intent = m_intent == kIntentAttack ? kIntentChase : kIntentAttack;
    m_intentTarget = actorId;
    // Setting the timer back by 1200 satisfies both approach waits, and the cleared approach cell
    // below differs from any real range cell, so the first walk can go out on the next frame.
    m_lastApproachMove = GetObjectTime() - kAttackRequestInterval;
    m_requestSent = 0;
    m_requestCount = 0;
    m_approachCellX = -1;
    m_approachCellY = -1;
}

void CPlayer::OnSkillOnCell(int32_t skillId, int32_t cellX, int32_t cellY) {
    if (IsSeated()) return;
    if (IsEffectStateBit1Set() && !IsOneOf(skillId, {137, 212, 529, 530})) return;
    m_intent = kIntentSkillOnCell;
    m_skillId = skillId;
    m_groundCellX = cellX;
    m_groundCellY = cellY;
    m_intentTarget = 0;
}

void CPlayer::OnGroundObject(int32_t objectId, const SkillObjectIntent& record, int32_t mode) {
    if (IsSeated() || IsEffectStateBit1Set()) return;
    m_intent = kIntentGroundObject;
    m_skillId = record.skillId;
    // Skill and level are copied out of the record, so it need not outlive the call. The target is
    // the id from the message, not the record's own objectId.
    m_skillLevel = record.skillLevel;
    m_intentTarget = objectId;
    m_attackMode = mode;
    m_requestSent = 0;
    m_requestCount = 0;
}

void CPlayer::SendWalk(int32_t cellX, int32_t cellY) {
    // Happens before the interval test, so the game mode's pending walk is cleared even when this
    // request is dropped.
    ClearLivePendingWalk();
    const uint32_t now = GetObjectTime();
    // A request that comes too early is dropped, not queued: 350 after the last one is still too
    // early, 351 passes.
    if (now - m_lastMoveRequest <= kMoveRequestInterval) return;
    m_lastMoveRequest = now;
    SendToMode(GameModeMsgIds::kMsgWalkTo, cellX, cellY);
}

void CPlayer::SendAction(int32_t action, int32_t target) {
    SendToMode(GameModeMsgIds::kMsgAction, action, target);
}

void CPlayer::TurnToCell(int32_t cellX, int32_t cellY) {
    if (!IsOneOf(m_state, {kStateStand, kStateSlide, kStateSeated})) return;
    float targetX = 0.0f;
    float targetZ = 0.0f;
    if (GetLiveScene() != nullptr) GetLiveScene()->CellToWorld(cellX, cellY, targetX, targetZ);
    const int32_t d = DirectionOfRotation(AngleBetween(m_pos.x, m_pos.z, targetX, targetZ));
    const float facing = static_cast<float>((d + 4) * 45);
    // Whole eighths of a turn from the clicked facing to the current rotation. Rotation 180 and
    // facing 135 give 1; facing 225 gives -45, wrapped to 315, which is 7.
    const int32_t r = static_cast<int32_t>(WrapPlayerDegrees(m_rotation - facing)) / 45;
    switch (r) {
        case 1:
        case 7: {
            const int32_t side = r == 1 ? 1 : 2;
            // One eighth away, the first click turns just the head. A second click on that side
            // finds the head already there, so the body follows and the head goes straight.
            if (m_headDir == side) {
                m_headDir = 0;
                m_rotation = facing;
            } else {
                m_headDir = side;
            }
            break;
        }
        // Further away, the body turns one eighth toward the cell and the head looks on to the
        // same side. From 180 toward 90 the body stops at 135; toward 45 it also stops at 135 and
        // needs further clicks.
        case 2:
        case 3:
            m_headDir = 1;
            m_rotation -= 45.0f;
            break;
        case 5:
        case 6:
            m_headDir = 2;
            m_rotation += 45.0f;
            break;
        default:  // 0 and 4
            m_headDir = 0;
            m_rotation = facing;
            break;
    }
    const int32_t direction = DirectionOfRotation(m_rotation);
    // The steps above can leave the range, such as 0 - 45 = -45. Going through the direction gives
    // 315 again and keeps the rotation on a multiple of 45.
    m_rotation = WrapPlayerDegrees(static_cast<float>((direction + 4) * 45));
    // The frame follows the head direction, so 0, 1 and 2 must stay in step with the values of
    // m_headDir.
    m_curFrame = m_headDir;
    SendToMode(GameModeMsgIds::kMsgTurn, direction, m_headDir);
}

// ---- Helpers ----

bool CPlayer::IsSeated() const { return m_state == kStateSeated; }

bool CPlayer::IsEffectStateBit1Set() const { return TestEffectStateBit1(m_effectState); }

void CPlayer::GetCell(int32_t& cellX, int32_t& cellY) const {
    // Without a live scene the caller gets cell (0, 0), not an error.
    cellX = 0;
    cellY = 0;
    if (GetLiveScene() != nullptr) GetLiveScene()->WorldToCell(m_pos.x, m_pos.z, cellX, cellY);
}

bool CPlayer::IsStandingOnApproachCell() const {
    int32_t cellX = 0;
    int32_t cellY = 0;
    GetCell(cellX, cellY);
    // The intent steps take this as having arrived, even if the distance test still fails. With
    // the approach cell at -1 it does not hold on a map cell.
    return cellX == m_approachCellX && cellY == m_approachCellY;
}
