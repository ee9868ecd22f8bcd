/*
 * Carries the stored intent one step further each frame: find the target again by id, test the
 * distance, then either send the request or ask for a walk toward a cell in range. A target that
 * is gone cancels the intent, and a state that does not allow the step leaves it for a later
 * frame. Skill and pick-up intents end with their request, while attack intents stay and are paced
 * by m_requestSent and the timers. The approach cell remembers the last goal, so an unchanged goal
 * is not requested again. Walks and casts go back through CPlayer::SendMsg.
 */
#include <cmath>
#include <initializer_list>

#include "3dlib/CPathFinder.h"
#include "actor/ActorInternals.h"
#include "actor/CItem.h"
#include "actor/CPlayer.h"
#include "actor/CameraAngles.h"
#include "app/CClientState.h"
#include "effect/CSkill.h"
#include "world/ActorGameModeLink.h"
#include "world/LiveGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kIntentStateDead = 3;
// States from here up pass the gates of the skill and pick-up intents, and of the attack intent
// for some jobs.
constexpr int32_t kFirstFreeState = 16;

// The same 1200 by which the constructor and SetUp set the timers back. If this grows alone, a new
// character's first attack has to wait for the difference.
constexpr uint32_t kIntentAttackRequestInterval = 1200;
constexpr uint32_t kAttackApproachInterval = 450;
constexpr uint32_t kChaseApproachInterval = 1200;

// A five-cell body: its allowance and its size step.
constexpr float kLargeBodyAllowance = 20.0f;
constexpr int32_t kLargeBodySize = 5;

// Cell skills that open a window to choose more before the request.
constexpr int32_t kWarpSkill = 125;
constexpr int32_t kPlanSkill = 220;
constexpr int32_t kWarpWindow = 84;
constexpr int32_t kPlanWindow = 101;
constexpr int32_t kWindowMsgGroundSkill = 68;
// The walking distance search of the skills that need it.
constexpr uint32_t kDistanceCellTime = 1;
constexpr uint8_t kDistanceMoverKind = 14;
constexpr int32_t kMsgNoHomunculusTarget = 3287;
constexpr uint32_t kNoticeColour = 255;

constexpr int32_t kMinimumObjectRange = 5;
constexpr int32_t kObjectRangeSkillException = 124;

CWorld* IntentWorld() { return LiveWorld(); }

// How far a range of `cells` reaches in world units.
float RangeDistance(int32_t cells) { return static_cast<float>(cells) * 5.0f + 5.5f; }

// What the range test subtracts for the target's body.
float BodyAllowance(CGameActor& target) {
    if (target.m_grannyValue == kLargeBodyGrannyValue) return kLargeBodyAllowance;
    const int32_t size = target.GetNpcLocationRadius();
    // A radius of 2 takes 12 units off the distance; a radius of 0 takes off nothing, not 4.
    return size > 0 ? static_cast<float>((size + 1) * 4) : 0.0f;
}

// Moves a walk cell toward the near side of a large target: by its size in
// the sector of the angle from the player to the target.
void ApplySizeStep(CGameActor& target, const C3dVector& playerPos, int32_t& cellX, int32_t& cellY) {
    const int32_t s =
        target.m_grannyValue == kLargeBodyGrannyValue ? kLargeBodySize : target.GetNpcLocationRadius();
    if (s == 0) return;
    const float theta = AngleBetween(playerPos.x, playerPos.z, target.m_pos.x, target.m_pos.z);
    struct Sector {
        float from;
        float to;
        int32_t dx;
        int32_t dy;
    };
    static constexpr Sector kSectors[] = {
        {25.0f, 70.0f, 1, 1},    {70.0f, 115.0f, 1, 0},   {115.0f, 160.0f, 1, -1},  {160.0f, 205.0f, 0, -1},
        {205.0f, 250.0f, -1, 1}, {250.0f, 295.0f, -1, 0}, {295.0f, 340.0f, -1, -1},
    };
    int32_t dx = 0;
    int32_t dy = 1;  // 340 up to 25 degrees
    for (const Sector& sector : kSectors) {
        // The lower bound belongs to the sector and the upper does not, so 70 falls in the second
        // one. An angle in no sector keeps the default step. A size of 2 at 80 degrees moves the
        // cell by 2 along x.
        if (theta >= sector.from && theta < sector.to) {
            dx = sector.dx;
            dy = sector.dy;
            break;
        }
    }
    cellX += dx * s;
    cellY += dy * s;
}

}  // namespace

void CPlayer::ProcessIntent() {
    // The steps below use the live scene without testing it again, so they must be entered through
    // here.
    if (GetLiveScene() == nullptr) return;
    switch (m_intent) {
        case kIntentAttack:
        case kIntentChase:
            ProcessAttackIntent();
            break;
        case kIntentPickUp:
            ProcessPickUpIntent();
            break;
        case kIntentSkillOnActor:
            ProcessSkillOnActorIntent();
            break;
        case kIntentSkillOnCell:
            ProcessSkillOnCellIntent();
            break;
        case kIntentGroundObject:
            ProcessGroundObjectIntent();
            break;
        default:
            break;
    }
}

void CPlayer::ProcessAttackIntent() {
    CWorld* world = IntentWorld();
    // Looked up afresh each frame, because the actor can disappear between frames and a kept
    // pointer would then dangle.
    CGameActor* target = world != nullptr ? world->GetActor(static_cast<uint32_t>(m_intentTarget)) : nullptr;
    if (target == nullptr) return CancelIntent();
    // A dead target does not cancel the intent; nothing is requested until the actor is gone, and
    // then the line above ends it.
    if (target->m_state == kIntentStateDead) return;
    const int32_t job = GetDisplayJob();
    // The job decides in which states an attack may be asked for. In state 7, job 4017 goes on and
    // job 0 waits; in state 16, job 24 goes on and job 4017 waits. The two job tests do not
    // overlap, so their order does not matter.
    bool allowed = IsOneOf(m_state, {0, 1, 4});
    if (IsOneOf(job, {16, 4017, 4039})) allowed = IsOneOf(m_state, {0, 1, 4, 7, 8});
    if ((job >= 4046 && job <= 4300) || job == 24 || job == 25)
        allowed = IsOneOf(m_state, {0, 1, 4, 7, 8}) || m_state >= kFirstFreeState;
    if (!allowed) return;

    const int32_t attackRange = GetClientState().m_attackRange;
    const float distance =
        GetDistance3D(target->m_pos.x, target->m_pos.y, target->m_pos.z) - BodyAllowance(*target);
    // With a range of 1 the limit is 10.5, so a target of radius 2 is in reach up to 22.5 units
    // away.
    if (distance <= RangeDistance(attackRange) || IsStandingOnApproachCell()) return RequestAttack();

    float goalX = target->m_pos.x;
    float goalZ = target->m_pos.z;
    // kIntentAttack heads for the cell the target is walking to, kIntentChase for where it is now.
    if (m_intent == kIntentAttack)
        GetLiveScene()->CellToWorld(target->m_destCellX, target->m_destCellY, goalX, goalZ);
    int32_t cellX = 0;
    int32_t cellY = 0;
    GetLiveRangeCell(m_pos.x, m_pos.z, goalX, goalZ, cellX, cellY, attackRange);
    // No walk when the goal is unchanged, during an attack, or once a request has gone out, as
    // m_requestSent holds until the intent is set again or cancelled.
    if ((cellX == m_approachCellX && cellY == m_approachCellY) || m_state == kStateAttack ||
        m_requestSent != 0)
        return;
    const uint32_t wait = m_intent == kIntentAttack ? kAttackApproachInterval : kChaseApproachInterval;
    const uint32_t now = GetObjectTime();
    if (now - m_lastApproachMove < wait) return;
    // Stored before the walk goes out, so the next frame sees the same goal and does not ask
    // again.
    m_approachCellX = cellX;
    m_approachCellY = cellY;
    m_lastApproachMove = now;
    SendMsg(this, kMsgSendWalk, cellX, cellY, 0, 0);
}

void CPlayer::RequestAttack() {
    // Cancelling clears m_requestSent, which leaves the interval as the one test for this request,
    // and sets m_intent to none, so the request goes out as kMsgAttackOnce. The target id survives
    // the cancel and is read there.
    if (m_attackMode == kAttackOnce) CancelIntent();
    const uint32_t now = GetObjectTime();
    if (m_requestSent != 0 || now - m_lastAttackRequest <= kIntentAttackRequestInterval) return;
    ++m_requestCount;
    m_lastAttackRequest = now;
    m_requestSent = 1;
    // A ground object that came with a skill is answered with that skill; skill 0 falls through to
    // a plain attack.
    if (m_intent == kIntentGroundObject && m_skillId != 0) {
        SendMsg(this, kMsgCastOnTarget, 0, 0, 0, 0);
        return;
    }
    SendMsg(this, m_attackMode == kAttackOnce ? kMsgAttackOnce : kMsgKeepAttacking, 0, 0, 0, 0);
}

void CPlayer::ProcessPickUpIntent() {
    CWorld* world = IntentWorld();
    CItem* item = world != nullptr ? world->GetItemByID(static_cast<uint32_t>(m_intentTarget)) : nullptr;
    if (item == nullptr) return CancelIntent();
    // State 0 and states from 16 up go on; in between, the intent waits, so no new walk is asked
    // for while one is running.
    if (m_state >= 1 && m_state <= 15) return;
    int32_t cellX = 0;
    int32_t cellY = 0;
    GetCell(cellX, cellY);
    const auto groundId = static_cast<uint32_t>(item->m_groundId);
    if (AreWithinCells(cellX, cellY, item->m_cellX, item->m_cellY, 1)) {
        SendMsg(this, kMsgTurnToCell, item->m_cellX, item->m_cellY, 0, 0);
        // An item already asked for is not requested twice, but the intent ends either way.
        if (!IsLivePickupPending(groundId)) {
            MarkLivePickupPending(groundId);
            SendLiveGameModeMsg(GameModeMsgIds::kMsgPickUpItem, static_cast<intptr_t>(groundId), 0, 0, 0);
        }
        return CancelIntent();
    }
    int32_t approachX = 0;
    int32_t approachY = 0;
    GetLiveApproachCell(cellX, cellY, item->m_cellX, item->m_cellY, approachX, approachY);
    // The approach cell is not written here but by kMsgMoveAccepted. Until a move is accepted the
    // walk is asked for again each frame, spaced out by SendWalk's interval.
    if (approachX == m_approachCellX && approachY == m_approachCellY) return;
    SendMsg(this, kMsgSendWalk, approachX, approachY, 0, 0);
}

void CPlayer::ProcessSkillOnActorIntent() {
    CWorld* world = IntentWorld();
    // A skill on the character itself needs no world lookup and is in range at once.
    CGameActor* target = this;
    if (m_intentTarget != m_id)
        target = world != nullptr ? world->GetActor(static_cast<uint32_t>(m_intentTarget)) : nullptr;
    if (target == nullptr) return CancelIntent();
    const int32_t range = GetLiveSkillAttackRange(m_skillId, m_skillLevel);
    if (!IsOneOf(m_state, {0, 1, 4}) && m_state < kFirstFreeState) return;
    const float distance =
        GetDistance3D(target->m_pos.x, target->m_pos.y, target->m_pos.z) - BodyAllowance(*target);
    if (distance <= RangeDistance(range) || IsStandingOnApproachCell()) {
        // The request goes first and the intent ends after it, so one click leads to one cast.
        SendMsg(this, kMsgCastOnTarget, 0, 0, 0, 0);
        return CancelIntent();
    }
    int32_t cellX = 0;
    int32_t cellY = 0;
    GetLiveRangeCell(m_pos.x, m_pos.z, target->m_pos.x, target->m_pos.z, cellX, cellY, range);
    if ((cellX == m_approachCellX && cellY == m_approachCellY) || m_state == kStateAttack) return;
    // The unshifted cell is stored because the next frame compares it with an unshifted range
    // cell. Storing the result of ApplySizeStep would make a large target look like a new goal
    // each time.
    m_approachCellX = cellX;
    m_approachCellY = cellY;
    ApplySizeStep(*target, m_pos, cellX, cellY);
    SendMsg(this, kMsgSendWalk, cellX, cellY, 0, 0);
}

void CPlayer::ProcessSkillOnCellIntent() {
    float goalX = 0.0f;
    float goalZ = 0.0f;
    GetLiveScene()->CellToWorld(m_groundCellX, m_groundCellY, goalX, goalZ);
    const int32_t range = GetLiveSkillAttackRange(m_skillId, m_skillLevel);
    if (!IsOneOf(m_state, {0, 1, 4}) && m_state < kFirstFreeState) return;
    // The goal is a bare cell, so no body allowance is taken off.
    if (GetDistanceTo(goalX, goalZ) <= RangeDistance(range) || IsStandingOnApproachCell()) {
        SendMsg(this, kMsgCastOnCell, 0, 0, 0, 0);
        return CancelIntent();
    }
    ApproachCell(goalX, goalZ, range);
}

void CPlayer::ProcessGroundObjectIntent() {
    CWorld* world = IntentWorld();
    CSkill* object = world != nullptr ? world->GetSkillByID(static_cast<uint32_t>(m_intentTarget)) : nullptr;
    if (object == nullptr) return CancelIntent();
    int32_t range = GetLiveSkillAttackRange(m_skillId, m_skillLevel);
    // When the game mode answers 0, a short skill range is raised to at least 5. Skill range 1
    // becomes 9 with attack range 9, and 5 with attack range 4; a skill range of 7 is kept.
    if (SendLiveGameModeMsg(GameModeMsgIds::kMsgGroundObjectQuery, 0, 0, 0, 0) == 0 &&
        range < kMinimumObjectRange && m_skillId != kObjectRangeSkillException) {
        const int32_t attackRange = GetClientState().m_attackRange;
        range = attackRange >= 6 ? attackRange : kMinimumObjectRange;
    }
    const bool attacked = IsOneOf(object->m_job, {141, 143, 152, 218, 222, 230});
    if (GetDistance3D(object->m_pos.x, object->m_pos.y, object->m_pos.z) <= RangeDistance(range) ||
        IsStandingOnApproachCell()) {
        // These objects keep the intent alive for the paced attack requests; the others get one
        // skill request and the intent ends.
        if (attacked) return RequestAttack();
        SendMsg(this, kMsgCastOnTarget, 0, 0, 0, 0);
        return CancelIntent();
    }
    // During an attack, just three of the attacked kinds still allow a walk after the object.
    if (m_state == kStateAttack && !IsOneOf(object->m_job, {141, 143, 152})) return;
    int32_t cellX = 0;
    int32_t cellY = 0;
    GetLiveRangeCell(m_pos.x, m_pos.z, object->m_pos.x, object->m_pos.z, cellX, cellY, range);
    if (cellX == m_approachCellX && cellY == m_approachCellY) return;
    m_approachCellX = cellX;
    m_approachCellY = cellY;
    SendMsg(this, kMsgSendWalk, cellX, cellY, 0, 0);
}

void CPlayer::ApproachCell(float goalX, float goalZ, int32_t range) {
    int32_t cellX = 0;
    int32_t cellY = 0;
    GetLiveRangeCell(m_pos.x, m_pos.z, goalX, goalZ, cellX, cellY, range);
    if ((cellX == m_approachCellX && cellY == m_approachCellY) || m_state == kStateAttack) return;
    m_approachCellX = cellX;
    m_approachCellY = cellY;
    SendMsg(this, kMsgSendWalk, cellX, cellY, 0, 0);
}

void CPlayer::CastOnCell() {
    const CClientState& state = GetClientState();
    CWorld* world = IntentWorld();
    // A homunculus skill needs a tracked actor. Without one the player gets a chat line, and no
    // request is sent.
    if (state.m_homunId != 0 && state.IsHomunSkill(m_skillId) &&
        (world == nullptr || world->GetTrackedIds().empty())) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgNoHomunculusTarget), kNoticeColour);
        return;
    }
    // The request lives on the stack and is passed by pointer, so a receiver that needs it after
    // the call has to copy it.
    GroundSkillRequest request{m_skillId, m_groundCellX, m_groundCellY, m_skillLevel};
    const intptr_t requestArg = reinterpret_cast<intptr_t>(&request);
    if (m_skillId == kWarpSkill || m_skillId == kPlanSkill) {
        // For these two skills the window receives the request, and nothing goes to the game mode
        // from here.
        if (UIWindow* window = g_windowMgr.MakeWindow(m_skillId == kWarpSkill ? kWarpWindow : kPlanWindow))
            window->SendMsg(nullptr, kWindowMsgGroundSkill, requestArg);
        return;
    }
    // Stays 0 for other skills and when no path is found. Otherwise it is the number of steps, one
    // less than the cells on the path: 5 cells give 4.
    int32_t distance = 0;
    if (m_skillId == 264 || m_skillId == 2564) {
        int32_t cellX = 0;
        int32_t cellY = 0;
        GetCell(cellX, cellY);
        CPathInfo path;
        if (GetPathFinder().FindPath(0, cellX, cellY, 8, 8, m_groundCellX, m_groundCellY, kDistanceCellTime,
                                     path, kDistanceMoverKind))
            distance = static_cast<int32_t>(path.GetCells().size()) - 1;
    }
    if (GetLiveScene() != nullptr)
        SendLiveGameModeMsg(GameModeMsgIds::kMsgSkillOnCell, requestArg, distance, 0, 0);
}
