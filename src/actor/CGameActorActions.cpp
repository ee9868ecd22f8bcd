/*
 * Turns action, skill and ground-skill messages into what the acting actor shows (state, facing,
 * motion, effects) and into timed hit records for the target. OnAct and OnSkillAct resolve the
 * target id, split the damage over the hits and send the target HIT_RECORDs whose due ticks build
 * on GetAttackDelay. OnSkillAct calls ApplySkillMotion between the first hit and the repeats.
 * OnGroundSkill works on a map cell in place of a target, and turns to the step table only when no
 * script effects were launched.
 */
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "actor/ActorInternals.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "actor/HitRecord.h"
#include "actor/SkillActionTables.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/CSkill.h"
#include "framework/CSoundMgr.h"
#include "world/LiveGameModeLink.h"
#include "resource/C3dAttr.h"
#include "resource/CActRes.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kObjMsgPoint = 29;

constexpr int32_t kMaxHits = 36;
// Default gap between the due ticks of repeated hits; skill 56 and two-handed attacks use their
// own spacing.
constexpr uint32_t kHitIntervalMs = 200;
constexpr float kAttackMotionMs = 432.0f;
// Divisor for motionFactor: a damageMotion of 288 gives 1.0 and one of 576 gives 2.0.
constexpr float kDamageMotionMs = 288.0f;
constexpr int32_t kStatePickUp = 5;
constexpr int32_t kStateSit = 6;
constexpr int32_t kAttackEffect = 131;
constexpr int32_t kSkillAction = 88;

// Falls back to a default vector while there is no world or player, so callers need no check of
// their own.
C3dVector PlayerPosition() {
    const CWorld* world = LiveWorld();
    return world != nullptr && world->GetPlayer() != nullptr ? world->GetPlayer()->m_pos : C3dVector{};
}

// The object an action aims at: the player for the player's account id, a
// world actor, or a ground-skill object.
struct ActTarget {
    CGameObject* object = nullptr;
    CGameActor* actor = nullptr;
    C3dVector pos;
};

// Looks for an actor first and a ground-skill object last. An actor fills both pointers, a ground
// skill only object, and an unknown id neither. Callers therefore test object before sending hits
// and actor before using actor data.
ActTarget FindActTarget(int32_t id) {
    ActTarget target;
    CWorld* world = LiveWorld();
    if (world == nullptr) return target;
    if (id == GetClientState().m_aid && world->GetPlayer() != nullptr) {
        target.actor = world->GetPlayer();
    } else {
        target.actor = world->GetActor(static_cast<uint32_t>(id));
    }
    if (target.actor != nullptr) {
        target.object = target.actor;
        target.pos = target.actor->m_pos;
        return target;
    }
    if (CSkill* skill = world->GetSkillByID(static_cast<uint32_t>(id))) {
        target.object = skill;
        target.pos = skill->m_pos;
    }
    return target;
}

// The target's position, or without a target the actor's own position
// mirrored through itself away from the player.
C3dVector AimPoint(const ActTarget& target, const C3dVector& own) {
    if (target.object != nullptr) return target.pos;
    const C3dVector player = PlayerPosition();
    // With the player at x 4 and the actor at x 10 this gives x 16. For the player's own actor the
    // result is its own position.
    return C3dVector{2.0f * own.x - player.x, own.y, 2.0f * own.z - player.z};
}

// Returns 1, not the nearest bound, for a count outside 1 to 36 or an action type without repeats:
// for type 8, 36 stays 36 but 37 becomes 1. The result is at least 1, so callers can divide damage
// by it.
int32_t ClampHitCount(int32_t count, int32_t actionType) {
    if (count <= 0 || count > kMaxHits || !IsOneOf(actionType, {8, 9, 13})) return 1;
    return count;
}

// Passes the address of the caller's record, not the record itself. The callers alter and resend
// the same record for later hits, so a receiver that keeps the data needs its own copy.
void SendHit(CGameObject& target, CGameObject* sender, int32_t message, HIT_RECORD& record,
             int32_t runningTotal) {
    target.SendMsg(sender, message, reinterpret_cast<intptr_t>(&record), runningTotal, 0, 0);
}

void PlaySoundNearPlayer(const char* wave, const C3dVector& offset) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound != nullptr) sound->PlayWave(wave, offset.x, offset.y, offset.z, kSoundFar, kSoundNear, 1.0f);
}

void ShakeCamera() { SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, 0, 0, 0, 0); }

}  // namespace

// Skills in this list skip the early hit that OnSkillAct sends for actions 5 and 14, and run
// through its full path instead.
bool CGameActor::IsLateHitSkill(int32_t skillId) {
    const std::span<const int32_t> skills = GetLateHitSkills();
    return std::find(skills.begin(), skills.end(), skillId) != skills.end();
}

uint32_t CGameActor::GetAttackDelay(bool withJobAddition) const {
    // An attack frame of 5 at motion speed 2 gives 5 * 2 * 24 = 240 ms, or 432 ms with the job
    // addition. The sign test also matters because converting a negative float to an unsigned
    // integer is undefined.
    const float delay = m_attackFrame * m_motionSpeed * 24.0f;
    // Before the attack frame is known (-1) the hit is not held back.
    uint32_t ms = delay > 0.0f ? static_cast<uint32_t>(delay) : 0;
    if (withJobAddition && IsOneOf(GetDisplayJob(), {1016, 1420})) ms += 192;
    return ms;
}

// ---- Message 11 ----

void CGameActor::OnAct(const ACTSTRUCT& act) {
    m_targetId = act.targetId;
    const ActTarget target = FindActTarget(act.targetId);
    const C3dVector aim = AimPoint(target, m_pos);
    const int32_t count = ClampHitCount(act.count, act.action);
    // Integer division drops the remainder: 100 damage over 3 hits gives 33 each, and the running
    // total ends at 99.
    const int32_t perHit = act.damage / count;

    // These actions end here, before the pending attack effect is used up, so it stays pending for
    // the next real attack.
    switch (act.action) {
        case 1:
            ChangeState(kStatePickUp, 1);
            return;
        case 2:
            ChangeState(kStateSit, 1);
            return;
        case 3:
            ChangeState(kStateStand, 1);
            return;
        case 5:
        case 6:
        case 7:
        case 12:
            return;
        default:
            break;
    }

    // Copied before the flag is cleared, because action 11 below still needs to know: it is
    // delivered as a normal hit when the effect was pending and as blocked otherwise.
    const int32_t effectPending = m_attackEffectPending;
    if (effectPending != 0) {
        LaunchEffect(kAttackEffect, 0.0f, 0.0f, 0.0f, 0.0f);
        m_attackEffectPending = 0;
    }
    SetAttackMotion(act.attackMotion);
    if (act.targetId != m_id) ChangeState(kStateAttack, 1);
    SetDirFromPos(aim.x, aim.z);

    // This message travels inside the record; the record itself is sent with kMsgQueueHit.
    int32_t delivery = kMsgHit;
    if (act.action == 4 || act.action == 9) delivery = kMsgHitNoFlinch;
    if (act.action == 10) delivery = kMsgCriticalHit;
    if (act.action == 13) delivery = kMsgDoubleHit;
    if (act.action == 11) delivery = effectPending == 0 ? kMsgBlocked : kMsgHit;
    // Without a target the actor has still played its attack and turned, but there is nobody to
    // queue a hit on.
    if (target.object == nullptr) return;

    const int32_t job = GetDisplayJob();
    HIT_RECORD record;
    record.targetId = act.targetId;
    record.message = delivery;
    record.damage = perHit;
    // The job lists here and in GetAttackDelay do not overlap, so at most one addition applies: a
    // base of 240 becomes 648 for job 1286.
    uint32_t delay = GetAttackDelay(true);
    if (IsOneOf(job, {1285, 1830})) delay += 912;
    if (IsOneOf(job, {1286, 1287, 1829})) delay += 408;
    record.dueTick = static_cast<int32_t>(GetObjectTime() + delay);
    record.attackerId = m_id;
    record.hitX = act.hitX;
    record.hitY = act.hitY;
    record.firstEffect = act.action == 10 || act.action == 13 ? 1 : -1;
    record.secondEffect =
        InRange(job, 4046, 4048) || InRange(job, 4239, 4244) || IsOneOf(job, {4225, 4226, 4238}) ? 434 : 0;
    // Must follow the job choice above, since it overrides it when the actor hits itself.
    if (act.targetId == m_id) record.secondEffect = kSilentHit;
    record.total = 1;
    record.motionFactor = static_cast<float>(act.damageMotion) / kDamageMotionMs;
    record.blue = act.blueNumber;

    CGameObject& hitTarget = *target.object;
    // The last argument is the running total, with 0 marking a single hit. 90 damage over 3 hits
    // sends 30, 60 and 90; a lone hit of 90 sends 0.
    SendHit(hitTarget, this, kMsgQueueHit, record, count > 1 ? perHit : 0);
    const int32_t firstDue = record.dueTick;
    int32_t runningTotal = perHit;
    // Left-hand damage alone is not enough; the job must also pass this test, or the left-hand hit
    // is dropped.
    const bool twoHanded = act.leftDamage != 0 && (GetClientState().IsNpcJob(job) || job > 4000 || job == 12);
    for (int32_t hit = 1; hit < count; ++hit) {
        runningTotal += perHit;
        record.damage = perHit;
        // In a two-handed attack the repeats fall 100 after the first hit, ahead of the left hand
        // at 350. Otherwise each follows the one before by 200: 1000, 1200, 1400.
        record.dueTick = twoHanded ? firstDue + 100 : record.dueTick + static_cast<int32_t>(kHitIntervalMs);
        SendHit(hitTarget, this, kMsgQueueHit, record, runningTotal);
    }
    if (!twoHanded) return;
    record.message = delivery;
    // The left hand brings its own damage on top of act.damage: two right hits of 30 and a left
    // hit of 20 end at a total of 80.
    record.damage = act.leftDamage;
    record.dueTick = firstDue + 350;
    SendHit(hitTarget, this, kMsgQueueHit, record, count == 1 ? 0 : runningTotal + act.leftDamage);
}

// ---- Message 37 ----

void CGameActor::OnSkillAct(const SKILL_ACT_INFO& act) {
    // Other actions are dropped before m_targetId or anything else changes.
    if (!IsOneOf(act.action, {4, 5, 6, 8, 9, 13, 14})) return;
    CClientState& state = GetClientState();
    const int32_t skill = act.skillId;
    const int32_t count = ClampHitCount(act.count, act.action);
    const int32_t perHit = act.damage / count;
    // For skill 56 the hit count stands in for the level, both in the use-effect test and in
    // record.total.
    const int32_t level = skill == 56 ? count : act.level;
    m_targetId = act.targetId;
    const ActTarget target = FindActTarget(act.targetId);
    const C3dVector aim = AimPoint(target, m_pos);
    // Stays null when there is no target, or when the target is not an effect owner.
    auto* targetEffects = dynamic_cast<CAbleToMakeEffect*>(target.object);

    if (target.actor != nullptr) {
        // Points at the target's live m_pos rather than a copy. Ground-skill targets have no actor
        // and skip this block.
        C3dVector* targetPos = &target.actor->m_pos;
        if (IsOneOf(skill, {129, 381}) && m_attachedEffects[0] != nullptr)
            m_attachedEffects[0]->SendMsg(this, kObjMsgPoint, reinterpret_cast<intptr_t>(targetPos), 0, 0, 0);
        if (IsOneOf(skill, {2243, 2244}) && m_attachedEffects[1] != nullptr)
            m_attachedEffects[1]->SendMsg(this, kObjMsgPoint, reinterpret_cast<intptr_t>(targetPos), 0, 0, 0);
        if (skill == 2288) SetSkipArrow(true);
    }

    HIT_RECORD record;
    record.targetId = act.targetId;
    record.damage = perHit;
    record.attackerId = m_id;
    record.hitX = act.hitX;
    record.hitY = act.hitY;
    record.total = level;
    record.motionFactor = static_cast<float>(act.damageMotion) / kDamageMotionMs;

    // Actions 5 and 14 normally finish here with one early hit, without the job addition to the
    // delay. Late-hit skills fall through to the full path; with no target, so do the skills not
    // listed below, for their state and use effect only.
    if (act.action == 5 || act.action == 14) {
        // An attackMotion of 432 gives a motion speed of 4.0, and one of 216 gives 2.0.
        if (act.action == 5 && IsOneOf(skill, {2284, 732}))
            SetMotionSpeed(static_cast<float>(act.attackMotion) / kAttackMotionMs * 4.0f);
        state.LaunchSkillTargetEffects(skill, count, this, targetEffects);
        if (target.object != nullptr && !IsLateHitSkill(skill)) {
            record.message = act.action == 5 ? kMsgSkillHit : kMsgSkillHitNoFlinch;
            record.dueTick = static_cast<int32_t>(GetObjectTime() + GetAttackDelay(false));
            SendHit(*target.object, this, kMsgQueueHit, record, 0);
            return;
        }
        if (target.object == nullptr) {
            if (act.action == 5 && IsOneOf(skill, {2450, 739, 5030, 2477})) return;
            if (act.action == 14 && IsOneOf(skill, {2450, 739})) return;
        }
    }

    int32_t useEffect = -1;
    int32_t skillState = 0;
    state.GetSkillEffectParams(skill, &useEffect, &skillState);
    if (!IsOneOf(skill, {490, 2256, 2257, 3009})) SetAttackMotion(act.attackMotion);
    // Several of the skills left out here, such as 263 and 2326, get their action from
    // ApplySkillMotion instead.
    if (!IsOneOf(skill, {143, 263, 271, 272, 273, 371, 2317, 2326, 2328, 2329, 2519, 2579}))
        ChangeState(skillState, 1);
    // A level of -2 suppresses the use effect. Skill 56 cannot trigger this, as its level is a hit
    // count of at least 1.
    if (useEffect >= 0 && level != -2) {
        if (CMorEffect* effect = LaunchEffect(useEffect, 0.0f, 0.0f, 0.0f, 0.0f))
            effect->SendMsg(this, kObjMsgParams, count, 0, 0, 0);
    }
    if (act.action != 5) state.LaunchSkillTargetEffects(skill, count, this, targetEffects);
    if (target.object != nullptr && target.object != this) SetDirFromPos(aim.x, aim.z);
    // Everything below concerns the target: attack effect, hits and ApplySkillMotion. Without one,
    // only the actor's own state and use effect were shown.
    if (target.object == nullptr) return;

    const int32_t attackEffect = state.GetSkillValueB(skill);
    if (CMorEffect* effect = LaunchEffect(attackEffect, 0.0f, 0.0f, 0.0f, 0.0f)) {
        effect->SendMsg(this, kObjMsgParams, count, 0, 0, 0);
        // The message carries the address of this local, which is gone once the block ends.
        C3dVector aimPoint = aim;
        effect->SendMsg(this, kObjMsgFollowTarget, reinterpret_cast<intptr_t>(&aimPoint), 0, 0, 0);
    }
    record.secondEffect = state.GetSkillValueA(skill);
    // Gives each level its own effect id: level 3 gives 188, while level 1 keeps 186.
    if (record.secondEffect == 186 && InRange(level, 2, 5)) record.secondEffect = 185 + level;

    record.firstEffect = InRange(skill, 411, 472) || skill >= 493 ? -1 : 0;
    // A table row may replace either effect separately; a side it does not set keeps the default
    // chosen above.
    const SkillHitEffects* effects = FindSkillHitEffects(skill);
    // In these two cases the table row is ignored and the defaults stand.
    const bool skipRow = (skill == 54 && perHit == 0) || (skill == 2323 && act.targetId == state.m_aid);
    if (effects != nullptr && !skipRow) {
        if (effects->setsFirst) record.firstEffect = effects->first;
        if (effects->setsSecond) record.secondEffect = effects->second;
    }
    // Skill 170 is delivered as a critical hit. The filter at the top lets no action 10 through,
    // so this is the only way to reach that case. The test for repeats further down still uses
    // act.action.
    const int32_t actionType = skill == 170 ? 10 : act.action;

    switch (actionType) {
        case 6:
            record.message = kMsgSkillHitNoFlinch;
            break;
        case 4:
        case 9:
            record.message = kMsgHitNoFlinch;
            break;
        case 10:
            record.message = kMsgCriticalHit;
            break;
        case 13:
            record.message = kMsgDoubleHit;
            break;
        default:
            record.message = kMsgSkillHit;
            break;
    }

    record.dueTick = static_cast<int32_t>(GetObjectTime() + GetAttackDelay(true));
    if (skill == 77) record.dueTick += 500;
    CGameObject& hitTarget = *target.object;
    if (InRange(skill, 2218, 2221)) {
        // Indexed by the skill's distance from 2218, so skill 2220 lands 1000 later. The range
        // test keeps the index inside the four entries.
        constexpr int32_t kLaterBy[] = {500, 500, 1000, 1500};
        record.dueTick += kLaterBy[skill - 2218];
        SendHit(hitTarget, this, kMsgQueueHit, record, perHit);
    } else if (IsOneOf(skill, {273, 371, 2328, 2329, 2330})) {
        SendHit(hitTarget, this, kMsgQueueHit, record, perHit);
    } else if (IsOneOf(skill, {415, 417, 2592, 2593})) {
        record.dueTick += 300;
        SendHit(hitTarget, this, kMsgQueueTotalHit, record, perHit);
    } else if (IsOneOf(skill, {413, 419, 421, 2332, 2336, 2342, 2576, 2580})) {
        SendHit(hitTarget, this, kMsgQueueTotalHit, record, perHit);
    } else {
        SendHit(hitTarget, this, kMsgQueueHit, record, count == 1 ? 0 : perHit);
    }

    // The second effect belonged to the first hit; cleared so that the repeats do not show it
    // again unless the loop sets one. firstEffect is kept.
    record.secondEffect = -1;
    ApplySkillMotion(skill, aim);

    // ClampHitCount allows more than one hit only for actions 8, 9 and 13, so action 6 always
    // stops here.
    if (!IsOneOf(act.action, {6, 8, 9, 13}) || count <= 1) return;
    const bool totalHits =
        InRange(skill, 413, 421) || IsOneOf(skill, {2332, 2336, 2342, 2576, 2580, 2592, 2593});
    int32_t runningTotal = perHit;
    for (int32_t hit = 1; hit < count; ++hit) {
        // Adds to the previous due tick, so any extra delay of the first hit carries over. With
        // skill 56 a first hit at 1000 is followed by 1280 and 1560.
        record.dueTick += skill == 56 ? 280 : static_cast<int32_t>(kHitIntervalMs);
        runningTotal += perHit;
        if (skill == 272) {
            record.secondEffect = kTurnEffect;
        } else if (skill == 2211) {
            record.secondEffect = state.m_effectStyle == 1 ? -1 : 1298;
        } else if (skill == 2213) {
            // Only every second hit shows effects. The record is reused, so the odd hits must
            // clear both fields or they would repeat the previous pair.
            if (hit % 2 == 0) {
                record.firstEffect = state.m_effectStyle == 1 ? 1537 : 1416;
                record.secondEffect = state.m_effectStyle == 1 ? 1538 : 1417;
            } else {
                record.firstEffect = -1;
                record.secondEffect = -1;
            }
        } else if (IsOneOf(skill, {2321, 737})) {
            record.secondEffect = 1427;
        } else if (!IsOneOf(skill, {2022, 394})) {
            record.secondEffect = -1;
        }
        if (skill == 372) {
            // A copy, so the changed message does not leak into the damage record sent next. Both
            // share the same due tick.
            HIT_RECORD motion = record;
            motion.message = kMsgAttackMotion;
            SendHit(hitTarget, this, kMsgQueueHit, motion, 0);
        }
        SendHit(hitTarget, this, totalHits ? kMsgQueuePlainTotalHit : kMsgQueueHit, record, runningTotal);
    }
}

// The motion and the extra effects of the combo and earth skills.
void CGameActor::ApplySkillMotion(int32_t skillId, const C3dVector& aim) {
    // Called by OnSkillAct once the first hit is sent, so only when a target object exists. Skills
    // without a case here keep the state they already have.
    CClientState& state = GetClientState();
    // Handed to SetActionInfo by many cases, where others give a fixed number such as 1100 or
    // 3500.
    const int32_t d = state.GetIdValue(m_id);
    // Sound offset from the player, ignoring height: an actor at x 30 and a player at x 10 give
    // 20.
    const C3dVector nearActor{m_pos.x - PlayerPosition().x, 0.0f, m_pos.z - PlayerPosition().z};
    auto launch = [this](int32_t effectId) { return LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f); };
    auto launchTowardAim = [&](int32_t effectId) {
        if (CMorEffect* effect = launch(effectId)) {
            C3dVector aimPoint = aim;
            effect->SendMsg(this, kObjMsgFollowTarget, reinterpret_cast<intptr_t>(&aimPoint), 0, 0, 0);
        }
    };
    switch (skillId) {
        case 263:
            SetSeqTicksPerFrame(4);
            SetActionInfo(88, 0, 7, 88, 7, 1, d, 0);
            break;
        case 271:
            SetSeqTicksPerFrame(4);
            SetActionInfo(88, 0, 7, 88, 7, 1, 3500, 0);
            // Apart from this pose, skill 271 sets the same motion as skill 2564.
            m_movePose = 1;
            break;
        case 272:
            SetActionInfo(96, 5, 5, 96, 5, 1, d, 0);
            for (int32_t effectId : {262, 263, 273}) launch(effectId);
            break;
        case 273:
            SetSeqTicksPerFrame(6);
            SetActionInfo(96, 1, 2, 96, 2, 1, d, 0);
            ShakeCamera();
            PlaySoundNearPlayer("effect\\mon_맹룡과강.wav", nearActor);
            for (int32_t effectId : {263, 330}) launch(effectId);
            break;
        case 266:
        case 267:
        case 2518:
            SetSeqTicksPerFrame(10);
            if (state.IsDoramJob(GetDisplayJob())) {
                SetActionInfo(88, 4, 5, 88, 5, 1, 1100, 0);
            } else {
                SetActionInfo(96, 3, 4, 96, 4, 1, 1100, 0);
            }
            break;
        case 370:
            SetActionInfo(96, 3, 4, 96, 4, 1, 1, 0);
            ShakeCamera();
            PlaySoundNearPlayer("effect\\맹호경파산.wav", nearActor);
            launch(376);
            break;
        case 371:
            SetSeqTicksPerFrame(6);
            SetActionInfo(96, 4, 4, 96, 4, 1, d, 0);
            ShakeCamera();
            for (int32_t effectId : {377, 263}) launch(effectId);
            break;
        case 372:
            launch(263);
            launchTowardAim(512);
            break;
        case 2326:
            SetSeqTicksPerFrame(6);
            SetActionInfo(96, 4, 4, 96, 4, 1, d, 0);
            break;
        case 2327:
        case 2330:
            SetSeqTicksPerFrame(6);
            SetActionInfo(96, 5, 5, 96, 5, 1, d, 0);
            break;
        case 2328:
            SetSeqTicksPerFrame(6);
            SetActionInfo(96, 1, 2, 96, 2, 1, d, 0);
            // Effect 888 is launched below, so while the actor still has it, another use sets the
            // motion but does not repeat the shake, sound and effects.
            if (!HasEffect(888)) {
                ShakeCamera();
                PlaySoundNearPlayer("effect\\SR_EARTHSHAKER.wav", nearActor);
                for (int32_t effectId : {886, 888}) launch(effectId);
            }
            break;
        case 2329:
            SetSeqTicksPerFrame(6);
            SetActionInfo(96, 3, 3, 96, 3, 1, d, 0);
            ShakeCamera();
            PlaySoundNearPlayer("effect\\SR_FALLENEMPIRE.wav", nearActor);
            // These two go through the manager with the actor's id and current position, not
            // through the actor's own LaunchEffect.
            if (CEffectMgr* manager = CEffectMgr::GetInstance()) {
                for (int32_t effectId : {1570, 1571})
                    manager->LaunchEffect(m_id, effectId, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
            }
            break;
        case 2332:
            for (int32_t effectId : {549, 550}) launch(effectId);
            launchTowardAim(891);
            break;
        case 2559:
            launch(state.GetSkillValueB(skillId));
            launch(273);
            break;
        case 2564:
            SetSeqTicksPerFrame(4);
            SetActionInfo(88, 0, 7, 88, 7, 1, 3500, 0);
            break;
        default:
            break;
    }
}

// ---- Message 38 ----

void CGameActor::OnGroundSkill(const GROUND_SKILL_INFO& info) {
    C3dVector point;
    // Fills x and z, which the height lookup below needs, so this order matters. Without a live
    // scene the point keeps its default.
    if (GetLiveScene() != nullptr) GetLiveScene()->CellToWorld(info.x, info.y, point.x, point.z);
    const CWorld* world = LiveWorld();
    if (world != nullptr && world->GetAttr() != nullptr)
        point.y = world->GetAttr()->GetHeight(point.x, point.z);
    // A ground skill aims at a cell, so the target of an earlier action must not linger.
    m_targetId = 0;

    CClientState& state = GetClientState();
    // These skills neither turn the actor nor change its state. They jump to the last frame of the
    // action: 8 motions give frame 7, and no action resource gives frame 0.
    if (IsOneOf(info.skillId, {83, 769, 774, 5028, 5042})) {
        m_curAction = kSkillAction;
        m_curFrame = m_actRes != nullptr ? m_actRes->GetMotionCount(kSkillAction) - 1 : 0;
    } else {
        SetDirFromPos(point.x, point.z);
        int32_t useEffect = -1;
        int32_t skillState = 0;
        state.GetSkillEffectParams(info.skillId, &useEffect, &skillState);
        ChangeState(skillState, 1);
    }
    // Script effects take precedence; the built-in steps run only when this returns false.
    if (state.LaunchScriptGroundEffects(info.skillId, point.x, point.y, point.z)) return;
    LaunchGroundSkillEffects(info, point);
}

void CGameActor::LaunchGroundSkillEffects(const GROUND_SKILL_INFO& info, const C3dVector& point) {
    const int32_t skill = info.skillId;
    const bool styleOn = GetClientState().m_effectStyle != 0;
    CEffectMgr* manager = CEffectMgr::GetInstance();
    // Handled apart from the step table because its effect depends on the level: up to 5 gives
    // 497, 6 to 9 gives 498, and 10 or more gives 499.
    if (skill == 478) {
        PlaySoundNearPlayer("assulter_attack.wav", C3dVector{0.0f, -150.0f, 0.0f});
        const int32_t kind = info.level < 6 ? 497 : info.level < 10 ? 498 : 499;
        if (GetLiveScene() != nullptr) MakeLiveDummyEffectLauncher(point.x, point.y, point.z, kind, 260, 0);
        return;
    }
    // A skill can have several rows; all that match run in table order, and a skill without a row
    // shows nothing here.
    for (const GroundSkillStep& step : GetGroundSkillSteps()) {
        if (step.skill != skill) continue;
        // Rows marked neither On nor Off run whatever the effect style is.
        if ((step.style == StyleSwitch::On && !styleOn) || (step.style == StyleSwitch::Off && styleOn))
            continue;
        switch (step.action) {
            case GroundAction::Launcher:
                if (GetLiveScene() != nullptr)
                    MakeLiveDummyEffectLauncher(point.x, point.y, point.z, step.id, step.durationMs, 0);
                // Sends the new point to the effect in slot 0, the slot OnSkillAct uses for skills
                // 129 and 381. This happens even without a live scene.
                if (skill == 130 && m_attachedEffects[0] != nullptr) {
                    C3dVector target = point;
                    m_attachedEffects[0]->SendMsg(this, kObjMsgPoint, reinterpret_cast<intptr_t>(&target), 0,
                                                  0, 0);
                }
                break;
            case GroundAction::ManagerEffect: {
                // Leaves only the switch, so later rows such as sounds still run.
                if (manager == nullptr) break;
                // The meteor skill shows its effects 25 units up (a higher point has a smaller y).
                const float y = skill == 769 ? point.y - 25.0f : point.y;
                // Only skill 2447 passes its level on; the others pass -1.
                const int32_t level = skill == 2447 ? info.level : -1;
                CEffect* effect =
                    manager->LaunchEffect(CEffectMgr::kNoOwner, step.id, point.x, y, point.z, 0, level, 0);
                // This skill's clip starts 40 percent of the way in.
                if (effect != nullptr && skill == 774) effect->AdvanceStrFrames(0.4f);
                break;
            }
            // Launched on the actor itself rather than at the ground point; only skill 2260 is
            // also told where the point is.
            case GroundAction::OwnedEffect: {
                CMorEffect* effect = LaunchEffect(step.id, 0.0f, 0.0f, 0.0f, 0.0f);
                if (effect != nullptr && skill == 2260) {
                    C3dVector target = point;
                    effect->SendMsg(this, kObjMsgFollowTarget, reinterpret_cast<intptr_t>(&target), 0, 0, 0);
                }
                break;
            }
            case GroundAction::Sound:
                // The offset is relative to the player, so a default one is not tied to the
                // skill's ground point.
                PlaySoundNearPlayer(step.sound, C3dVector{});
                break;
        }
    }
}
