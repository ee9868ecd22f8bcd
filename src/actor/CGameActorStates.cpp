/*
 * Drives what an actor is doing: entering a state picks an action and a timed frame sequence, and
 * a per-frame step advances that state until it falls back to standing. ChangeState is the gate:
 * it refuses some changes, lets EnterState set up motion and side effects, and then stores the new
 * state and its start time. ProcessState dispatches on the stored state, moves the actor for walks
 * and slides, and returns false once a fade has run out or a corpse has been made. Walking runs on
 * server time, while slides, casts and sequences run on object time. The sequence fields written
 * by SetActionInfo and SetActionSteps are shared, so starting one kind switches off the other.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "3dlib/CPathFinder.h"
#include "actor/ActorInternals.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "world/ActorGameModeLink.h"
#include "world/LiveGameModeLink.h"
#include "net/CReplayMgr.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/C3dAttr.h"
#include "resource/CActRes.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kSlide = 4;
constexpr int32_t kStatesSeated = 6;
constexpr int32_t kMsgSlotEffectB = 87;
// Span of a slide in object time. ProcessSlide uses it to spread the movement, while the end of
// the motion is what finishes the state.
constexpr int32_t kSlideMs = 200;
constexpr int32_t kMsgRemoveSlotEffect3 = 59;
constexpr int32_t kMsgOneShotEffect = 62;
constexpr int32_t kEffectPoseSpark = 449;
// The monster that launches its missile as its attack starts, and the delay.
constexpr int32_t kMissileOnAttackJob = 1285;
constexpr float kMissileOnAttackDelay = 28.0f;
// A standing pet of the player talks after this long, with this chance in 100.
constexpr uint8_t kPetObjectType = 7;
constexpr uint32_t kPetStandTalkMs = 3000;
constexpr int32_t kPetStandTalkChance = 25;
constexpr int32_t kPetTalkKindStand = 4;
constexpr int32_t kModeMsgPetTalk = 148;

bool IsReplaying() { return CReplayMgr::GetInstance().IsPlaying(); }

// Server clock, used for walk paths. State start times use GetObjectTime instead, so values of the
// two clocks must not be mixed in one subtraction.
uint32_t ServerNow() { return GetClientState().GetServerTime(); }

C3dAttr* GroundAttr() {
    if (LiveWorld() == nullptr) return nullptr;
    return LiveWorld()->GetAttr();
}

// The position of the player (for the player's id) or of a world actor.
bool FindActorPos(int32_t id, C3dVector& pos) {
    const CWorld* world = LiveWorld();
    if (world == nullptr) return false;
    const CPlayer* player = world->GetPlayer();
    // The player is matched by account id and needs no lookup among the world's actors. Without a
    // player object the id falls through to GetActor.
    if (player != nullptr && id == GetClientState().m_aid) {
        pos = player->m_pos;
        return true;
    }
    const CGameActor* actor = world->GetActor(static_cast<uint32_t>(id));
    if (actor == nullptr) return false;
    pos = actor->m_pos;
    return true;
}

CGameActor* FindActor(int32_t id) {
    CWorld* world = LiveWorld();
    if (world == nullptr) return nullptr;
    CPlayer* player = world->GetPlayer();
    if (player != nullptr && id == GetClientState().m_aid) return player;
    return world->GetActor(static_cast<uint32_t>(id));
}

// A timed range of frames: start..last, then (end action or u, end frame).
struct StateRange {
    int32_t state;
    // Handed to SetSeqTicksPerFrame before the sequence starts, so a larger number means slower
    // frames.
    int32_t ticks;
    int32_t start;
    int32_t last;
    int32_t endFrame;
    bool endStands;  // the range ends on action 0 instead of the state's action
    // Length of the sequence counted from its start, in object time.
    int32_t ms;
    int32_t loop;
};

// Here u is the action from GetStateAction. State 16 has u = 96, so it loops frames 1 to 3 of
// action 96 and ends on action 0, frame 0. State 49 has u = 88 and plays frames 0 to 7 within 1000
// ms, resting on frame 7. The first row with a matching state is used, so a second row for the
// same state would have no effect.
constexpr StateRange kRangeSequences[] = {
    {16, 10, 1, 3, 0, true, 99999999, 1}, {17, 10, 1, 3, 1, false, 99999999, 1},
    {18, 10, 0, 0, 0, false, 3000, 0},    {21, 10, 0, 0, 0, false, 2000, 0},
    {22, 10, 2, 2, 2, false, 2000, 0},    {23, 10, 3, 3, 3, false, 2000, 0},
    {24, 10, 4, 4, 4, false, 2000, 0},    {25, 10, 1, 1, 1, false, 2000, 0},
    {27, 10, 5, 5, 5, false, 3000, 0},    {30, 10, 1, 1, 1, false, 2000, 0},
    {33, 10, 2, 2, 2, false, 1000, 0},    {34, 10, 3, 3, 3, false, 1000, 0},
    {35, 6, 0, 1, 1, false, 500, 0},      {36, 6, 2, 5, 5, false, 1000, 0},
    {39, 6, 4, 5, 5, false, 500, 0},      {48, 6, 4, 5, 5, false, 500, 0},
    {40, 6, 0, 2, 2, false, 500, 0},      {42, 10, 0, 0, 0, false, 500, 0},
    {43, 10, 5, 5, 5, false, 500, 0},     {44, 10, 4, 4, 4, false, 500, 0},
    {47, 6, 0, 3, 3, false, 9999999, 1},  {49, 6, 0, 7, 7, false, 1000, 0},
    {50, 10, 0, 0, 0, false, 9999999, 0},
};

// Five timed (action, frame) steps; an action of -1 is the state's action.
struct StateSteps {
    int32_t state;
    int32_t ticks;
    // Pairs of action and frame. Repeating a pair holds that frame for another step.
    int32_t steps[5][2];
    int32_t ms;
};

// State 20 has u = 24, so it shows frame 1 of action 24 four times and then frame 5 of action 8.
// State 31 names action 80 outright because GetStateAction yields 0 for it. States 26 and 38 must
// stay out of this table, since a row here would override the choice StartStateSequence has
// already made for them.
constexpr StateSteps kStepSequences[] = {
    {19, 10, {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 1}, {-1, 1}}, 3000},
    {20, 10, {{-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}, {8, 5}}, 3000},
    {28, 10, {{-1, 0}, {-1, 1}, {-1, 2}, {-1, 3}, {-1, 4}}, 1000},
    {31, 5, {{80, 3}, {80, 5}, {80, 7}, {80, 8}, {80, 2}}, 500},
    {32, 5, {{-1, 4}, {-1, 5}, {-1, 6}, {-1, 7}, {-1, 2}}, 500},
    {46, 20, {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 1}, {-1, 1}}, 3000},
    {51, 4, {{-1, 2}, {-1, 3}, {-1, 4}, {-1, 4}, {-1, 4}}, 500},
};

// State 26 has two variants chosen by job, so both stand outside the table, which allows one row
// per state.
constexpr StateSteps kSecondAttackSteps = {26, 4, {{-1, 4}, {-1, 5}, {-1, 6}, {-1, 7}, {-1, 2}}, 500};
constexpr StateSteps kFirstAttackSteps = {26, 4, {{-1, 2}, {-1, 3}, {-1, 4}, {-1, 4}, {-1, 4}}, 500};
// State 38 played from frame 3 down to 0. The forward variant is a plain range and is set up in
// StartStateSequence.
constexpr StateSteps kBackwardSteps = {38, 6, {{-1, 3}, {-1, 2}, {-1, 1}, {-1, 0}, {-1, 0}}, 1000};

bool UsesSecondSwingJob(int32_t job) { return IsOneOf(job, {4049, 4227, 4240, 4242}); }

}  // namespace

// Any action set here also allows turning again and clears the attack frame, so a caller that
// wants either value must assign it after this call, as EnterAttack does.
void CGameActor::SetAction(int32_t action, int32_t ignored, int32_t playMode) {
    constexpr uint8_t kPet = 7;
    // A pet whose resource lacks the action keeps its present one, and the turn flag and attack
    // frame stay untouched as well.
    if (m_objectType == kPet && m_actRes != nullptr && action >= m_actRes->GetActionCount()) return;
    CRenderObject::SetAction(action, ignored, playMode);
    m_noTurn = 0;
    m_attackFrame = -1.0f;
}

// Returns the base action of a state. The results are multiples of 8, and ChangeState adds the
// direction index to the base action to get the one shown.
int32_t CGameActor::GetStateAction(int32_t state) const {
    // With a look override the actor has a smaller set of actions: states outside 0, 1, 3 and 4
    // share action 16, and the job is not consulted.
    if (GetLookOverride() >= 1) {
        switch (state) {
            case 0:
                return 0;
            case 1:
                return 8;
            case 3:
                return 32;
            case 4:
                return 24;
            default:
                return 16;
        }
    }
    const int32_t job = GetDisplayJob();
    if (state == 1) return 8;
    if (IsOneOf(state, {2, 43, 44})) return 80;
    if (state == 3) return 64;
    if (state == 4) return 48;
    if (IsOneOf(state, {5, 20, 25})) return 24;
    if (IsOneOf(state, {9, 18, 32, 49})) return 88;
    if (state == 11) return 32;
    if (IsOneOf(state, {12, 19, 28, 40, 42, 50, 51})) return 40;
    // The casting motion depends on job, sex and weapons together. The cast is there because
    // GetWeaponPair is not a const method.
    if (state == 13) {
        const int64_t weapons = const_cast<CGameActor*>(this)->GetWeaponPair();
        return GetClientState().UsesSecondAttackMotion(job, m_sex, weapons) ? 88 : 80;
    }
    if (IsOneOf(state, {16, 17, 21, 22, 23, 24, 27, 30, 41, 45, 47, 48}) || (state >= 33 && state <= 39)) {
        return 96;
    }
    if (state == 26) return UsesSecondSwingJob(job) ? 88 : 40;
    return 0;
}

// A flag of 1 completes a slide that is being left by jumping to its target; with another flag the
// actor stays where the slide had brought it. The feed value is cleared before the guards, so even
// a refused change resets it.
void CGameActor::ChangeState(int32_t state, int32_t flag) {
    // Any state change ends a feeding that the homunculus AI has not yet acted on.
    GetClientState().m_homunFeedValue = 0;
    // The dead state and a locked state cannot be left through here, and -1 asks for no change.
    // Code that must revive an actor has to reset m_state and the lock first, as ApplyStillStatus
    // does.
    if (m_state == kDead || m_stateLocked != 0 || state == -1) return;
    if (m_state == kSlide && flag == 1) {
        m_pos.x = m_slideTargetX;
        m_pos.z = m_slideTargetZ;
        if (const C3dAttr* attr = GroundAttr(); attr != nullptr) m_pos.y = attr->GetHeight(m_pos.x, m_pos.z);
    }
    // A seated actor stays seated when asked to take the pose state.
    if (state == kPose && m_state == kStatesSeated) return;
    // A running frame sequence takes precedence over a slide, which is dropped and not queued.
    if (state == kSlide && (m_seqRange != 0 || m_seqSteps != 0)) return;
    const int32_t u = GetStateAction(state);
    // Runs before m_state is assigned, so everything called from EnterState still sees the state
    // being left.
    EnterState(state, u);
    // Computed after EnterState, so a new base action and a turn towards the target both count in
    // the action shown.
    m_curAction = GetDirIndex(m_rotation) + m_baseAction;
    if (m_state == kStand || m_state == kStatesSeated) m_prevState = m_state;
    // State 49 differs from the pose state just in its opening sequence. Once that has started,
    // the actor is processed as posing.
    m_state = state == 49 ? kPose : state;
    // Slides measure their remaining time from here, and casting actors time their turns by it.
    m_actionStartTime = GetObjectTime();
}

// Sets up the motion and side effects of a state without touching m_state, which is left to
// ChangeState.
void CGameActor::EnterState(int32_t state, int32_t u) {
    const int32_t job = GetDisplayJob();
    switch (state) {
        case 0:
            SetAction(u, 4, 0);
            m_motionFinished = 1;
            ReportCell();
            return;
        case 1:
            // With a move pose set, the actor travels in its present action and its cell report is
            // left alone. ProcessWalk clears the pose on arrival.
            if (m_movePose != 0) return;
            SetAction(u, 6, 0);
            UnreportCell();
            return;
        case 2:
        case 7:
        case 9:
            EnterAttack(u);
            return;
        case 3:
            // A sequence left running would compete with the death motion for the frame, so both
            // kinds are switched off and a held frame is released.
            m_seqRange = 0;
            m_seqSteps = 0;
            m_holdFrame = 0;
            if (m_bodyState == 2) {
                SendMsg(this, kMsgRemoveSlotEffect3, 0, 0, 0, 0);
                SendMsg(this, kMsgOneShotEffect, 0, 0, 0, 0);
            }
            m_lyingDepth = 1;
            // ProcessDeath waits for this flag. A value left from the previous motion could
            // otherwise pass for the end of the death motion.
            m_motionFinished = 0;
            SetAction(u, 4, 1);
            return;
        case 4:
            if (CGameActor* target = FindActor(m_targetId); target != nullptr) {
                target->SendMsg(this, kMsgSlotEffectB, 0, 0, 0, 0);
            }
            SetAction(u, 5, 1);
            if (job != 230 && job != 141) ReportCell();
            return;
        case 5:
            m_stateActionStarted = 0;
            m_holdFrame = 0;
            SetAction(u, 6, 1);
            return;
        case 11:
            SetAction(u, 6, 1);
            return;
        case 12:
            SetAction(u, 3, 1);
            ReportCell();
            return;
        case 13:
            // Jobs that are not player jobs cast with action 16 whatever GetStateAction says.
            // ProcessCast repeats this choice and must stay in step with it.
            SetAction(GetClientState().IsPlayerJob(job) ? u : 16, 4, 1);
            m_holdFrame = 1;
            return;
        case 45:
            SetAction(u, 3, 1);
            return;
        default:
            StartStateSequence(state, u);
            return;
    }
}

// Shared entry of the attack states 2, 7 and 9. The action comes first because SetAction resets
// the attack frame that is computed further down.
void CGameActor::EnterAttack(int32_t u) {
    SetAction(u, 3, 1);
    C3dVector target;
    const bool targetIsPlayer = m_targetId == GetClientState().m_aid;
    // The player does not turn when it is its own target, and a target that cannot be found leaves
    // the direction as it was.
    if (!(targetIsPlayer && IsPlayer()) && FindActorPos(m_targetId, target))
        SetDirFromPos(target.x, target.z);
    if (GetDisplayJob() == kMissileOnAttackJob) LaunchMonsterMissile(m_targetId, kMissileOnAttackDelay);
    m_attackFrame = static_cast<float>(FindAttackFrame());
    ReportCell();
}

void CGameActor::StartStateSequence(int32_t state, int32_t u) {
    // A random bit is drawn just for the three states with two variants, so the other states do
    // not advance the generator.
    const int32_t odd = (state == 37 || state == 38 || state == 41) ? platform::GetRandom().Rand() & 1 : 0;
    const StateSteps* steps = nullptr;
    if (state == 26) steps = UsesSecondSwingJob(GetDisplayJob()) ? &kSecondAttackSteps : &kFirstAttackSteps;
    if (state == 38 && odd != 0) steps = &kBackwardSteps;
    for (const StateSteps& entry : kStepSequences) {
        if (entry.state == state) steps = &entry;
    }
    if (steps != nullptr) {
        SetSeqTicksPerFrame(steps->ticks);
        // A negative step action stands for u, the action of the state.
        const auto action = [&](int32_t i) { return steps->steps[i][0] < 0 ? u : steps->steps[i][0]; };
        SetActionSteps(action(0), steps->steps[0][1], action(1), steps->steps[1][1], action(2),
                       steps->steps[2][1], action(3), steps->steps[3][1], action(4), steps->steps[4][1], 1,
                       steps->ms, 0);
        if (state == 51) m_motionFinished = 0;
        if (state == 19 && !GetClientState().IsDoramJob(GetDisplayJob())) ReplacePoseEffects(445);
        if (state == 46) ReplacePoseEffects(1072);
        return;
    }
    // One frame is held for 500 ms: state 37 shows frame 2 or 3 and state 41 frame 1 or 2,
    // depending on the random bit.
    if (state == 37 || state == 41) {
        const int32_t frame = (state == 37 ? 2 : 1) + odd;
        SetSeqTicksPerFrame(10);
        SetActionInfo(u, frame, frame, u, frame, 1, 500, 0);
        return;
    }
    if (state == 38) {
        SetSeqTicksPerFrame(6);
        SetActionInfo(u, 0, 3, u, 3, 1, 1000, 0);
        return;
    }
    // A state that is in none of the tables falls out of this loop with nothing started, so the
    // action and any sequence already running carry on.
    for (const StateRange& range : kRangeSequences) {
        if (range.state != state) continue;
        SetSeqTicksPerFrame(range.ticks);
        SetActionInfo(u, range.start, range.last, range.endStands ? 0 : u, range.endFrame, 1, range.ms,
                      range.loop);
        if (state == 49) m_motionFinished = 0;
        if (state >= 21 && state <= 25) LaunchEffect(kEffectPoseSpark, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
}

// Ends every owned effect 446 and then every owned `effectId`, then launches
// `effectId` and 411. Each end message ends one effect; the count bounds the
// loop should an effect outlive its end message.
void CGameActor::ReplacePoseEffects(int32_t effectId) {
    for (const int32_t ended : {446, effectId}) {
        for (size_t left = CountEffects(ended); left > 0 && HasEffect(ended); --left)
            SendMsg(this, kMsgEndEffect, ended, 0, 0, 0);
    }
    LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    LaunchEffect(411, 0.0f, 0.0f, 0.0f, 0.0f);
}

// Advances the actor by one step. False is returned when the fade-out has ended or the actor has
// become a corpse, and in both cases the two time stamps at the end are not updated.
bool CGameActor::ProcessState() {
    const uint32_t now = GetObjectTime();
    // Zero means no timed hold. The hold still applies at the exact end time and is released on
    // the first later step.
    if (m_holdFrameUntil != 0 && now > m_holdFrameUntil) {
        m_holdFrame = 0;
        m_holdFrameUntil = 0;
    }
    if (!UpdateFadeOut()) return false;
    const uint32_t serverNow = ServerNow();
    bool moved = false;
    switch (m_state) {
        case 0:
            // A motion played once in the standing state is followed by entering the standing
            // state afresh, which restores its normal action.
            if (m_playMode == 1 && m_motionFinished != 0) {
                ChangeState(kStand, 1);
            } else {
                TalkWhileStanding(now);
                CalcFrame();
            }
            break;
        case 1:
            moved = ProcessWalk(serverNow);
            break;
        case 5:
        case 7:
        case 45:
            m_stateActionStarted = 0;
            [[fallthrough]];
        case 2:
        case 9:
        case 12:
            CalcFrame();
            if (m_motionFinished != 0) ChangeState(kStand, 1);
            break;
        case 3:
            if (!ProcessDeath()) return false;
            break;
        case 4:
            moved = ProcessSlide(now);
            break;
        case 8:
            m_stateActionStarted = 0;
            CalcFrame();
            FaceTargetWhileCasting(now);
            break;
        case 13:
            ProcessCast(now);
            break;
        case 6:
        case 11:
        case 14:
        case 15:
        case 29:
        case 46:
            // These states do not advance the frame here, so the actor keeps the one it has.
            break;
        default:
            m_stateActionStarted = 0;
            CalcFrame();
            break;
    }
    // Stored after the state has run, because slides and walks take the time since the previous
    // step from these two fields.
    m_lastProcessTime = now;
    m_lastServerTick = serverNow;
    // Walks and slides change x and z alone, so the height is looked up again from the ground
    // after a movement.
    if (const C3dAttr* attr = GroundAttr(); moved && attr != nullptr)
        m_pos.y = attr->GetHeight(m_pos.x, m_pos.z);
    return true;
}

// The player's pet, standing for a while, now and then shows an emotion and
// says its standing line; either way it waits for the next stand to try again.
void CGameActor::TalkWhileStanding(uint32_t now) {
    CClientState& client = GetClientState();
    if (m_objectType != kPetObjectType || m_standTime == 0 || !client.IsMyPetId(m_id)) return;
    // The unsigned difference stays right across a wrap of the clock. Exactly 3000 ms is not yet
    // enough.
    if (now - m_standTime <= kPetStandTalkMs) return;
    // Rand() % 100 gives 0 to 99, so the values 0 to 24 let the pet talk. The roll comes first, so
    // it is made even without a live scene.
    if (platform::GetRandom().Rand() % 100 < kPetStandTalkChance && GetLiveScene() != nullptr) {
        const int32_t hunger = client.GetPetHungerLevel(client.m_petFullness);
        const int32_t intimacy = client.GetPetIntimacyLevel(g_petRecord.intimacy);
        SendLiveGameModeMsg(kModeMsgPetTalk, client.GetPetEmotion(hunger, intimacy, kPetTalkKindStand), 0, 0,
                            0);
        SendLiveGameModeMsg(kModeMsgPetTalk, client.GetPetTalkEntry(m_job, kPetTalkKindStand, hunger), 0, 0,
                            0);
    }
    m_standTime = 0;
}

// True keeps the actor in its death state, while false is returned just after MakeCorpse. The
// sequence fields are cleared on each step, so a sequence started after death cannot take over the
// motion.
bool CGameActor::ProcessDeath() {
    m_seqRange = 0;
    m_seqSteps = 0;
    m_holdFrame = 0;
    m_stateActionStarted = 0;
    CalcFrame();
    // The queued hits show before the actor leaves.
    if (m_motionFinished == 0 || HasQueuedHits()) return true;
    SendLiveGameModeMsg(kModeMsgForgetCell, m_id, 0, 0, 0);
    const int32_t job = GetDisplayJob();
    const bool leavesCorpse = (job >= 32 && job <= 999) || IsMonsterJob(job) || m_objectType == 9 ||
                              GetClientState().IsHomunOrMercenaryJob(job);
    if (!leavesCorpse) return true;
    MakeCorpse();
    return false;
}

// Moves the actor by the share elapsed / remaining of the distance left. For a slide begun at 1000
// and stepped every 50 ms, the shares are 50/150, 50/100 and 50/50, which brings it to the target
// at 1150. The zero test avoids a division by zero at exactly 200 ms.
bool CGameActor::ProcessSlide(uint32_t now) {
    m_stateActionStarted = 0;
    CalcFrame();
    const uint32_t remaining = m_actionStartTime + kSlideMs - now;
    bool moved = false;
    if (remaining != 0) {
        const float elapsed = static_cast<float>(std::max<int64_t>(int64_t{now} - m_lastProcessTime, 0));
        const float share = elapsed / static_cast<float>(remaining);
        m_pos.x += (m_slideTargetX - m_pos.x) * share;
        m_pos.z += (m_slideTargetZ - m_pos.z) * share;
        moved = true;
    }
    // The end of the motion finishes the slide, not the clock, so the exact target is written here
    // whatever the steps added up to.
    if (m_motionFinished != 0) {
        m_pos.x = m_slideTargetX;
        m_pos.z = m_slideTargetZ;
        ChangeState(kStand, 1);
    }
    return moved;
}

void CGameActor::FaceTargetWhileCasting(uint32_t now) {
    if (m_targetId == 0) return;
    // The quotient is a multiple of 34 in the first 24 ms of every 816 ms, so turns fall within 0
    // to 23, 816 to 839, 1632 to 1655 and so on. A step that misses such a window makes no turn.
    if (((now - m_actionStartTime) / 24) % 34 != 0) return;
    C3dVector target;
    if (FindActorPos(m_targetId, target)) SetDirFromPos(target.x, target.z);
}

void CGameActor::ProcessCast(uint32_t now) {
    // Several other states clear this flag, so the first step of a cast sets the casting action
    // again and holds its frame. Later steps leave both alone.
    if (m_stateActionStarted == 0) {
        m_stateActionStarted = 1;
        const bool playerJob = GetClientState().IsPlayerJob(GetDisplayJob());
        SetAction(playerJob ? GetStateAction(13) : 16, 4, 1);
        m_holdFrame = 1;
    }
    // The held frame is released before the actor stands, since standing would otherwise stay
    // frozen. The gauge is removed last, and this happens even if ChangeState refused the change.
    if (now >= m_castEndTime) {
        m_stateActionStarted = 0;
        m_holdFrame = 0;
        ChangeState(kStand, 1);
        SendMsg(this, kMsgRemoveCastGauge, 0, 0, 0, 0);
    }
    CalcFrame();
}

bool CGameActor::ProcessWalk(uint32_t serverNow) {
    if (m_path.IsEmpty()) return false;
    uint32_t arrival = 0;
    int32_t cellX = 0;
    int32_t cellY = 0;
    // Yields the next cell and the time of arrival there. An index of -1 marks the last cell of
    // the path.
    m_pathIndex = m_path.GetNextStep(serverNow, arrival, cellX, cellY);
    float wx = 0.0f;
    float wz = 0.0f;
    if (GetLiveScene() != nullptr) GetLiveScene()->CellToWorld(cellX, cellY, wx, wz);
    // Both spans start at the previous step and are widened to 64 bits, so a time that lies behind
    // gives 0 and not a huge unsigned number. With a last tick of 1000, now 1050 and arrival 1200,
    // the actor covers 50/200, a quarter of the way left.
    const int64_t span = std::max<int64_t>(int64_t{arrival} - m_lastServerTick, 0);
    const int64_t elapsed = std::max<int64_t>(int64_t{serverNow} - m_lastServerTick, 0);
    bool moved = false;
    const float oldX = m_pos.x;
    const float oldZ = m_pos.z;
    if (span > 0 && elapsed > 0) {
        const float share = static_cast<float>(elapsed) / static_cast<float>(span);
        m_pos.x += (wx - m_pos.x) * share;
        m_pos.z += (wz - m_pos.z) * share;
        moved = true;
    }
    const float dx = m_pos.x - oldX;
    const float dz = m_pos.z - oldZ;
    if (m_noTurn == 0 && (dx != 0.0f || dz != 0.0f)) {
        // Moving towards negative z gives 0 degrees, positive x 90, positive z 180 and negative x
        // 270, the last by adding 360 to -90.
        float degrees = std::atan2(dx, -dz) * 180.0f / 3.14159265f;
        if (degrees < 0.0f) degrees += 360.0f;
        if (degrees >= 360.0f) degrees -= 360.0f;
        m_rotation = degrees;
        m_curAction = GetDirIndex(m_rotation) + m_baseAction;
    }
    m_walkDistance += std::sqrt(dx * dx + dz * dz);
    // The frame follows the distance walked, so feet and ground stay matched at any speed. It
    // comes after the turn because the frame count is read for the current action.
    if (m_noTurn == 0) SyncWalkFrame();
    // On arrival the actor is put exactly on the cell. The flags are cleared here as well as in
    // SetAction, because a locked state makes ChangeState return before any action is set.
    if (m_pathIndex == -1 && serverNow >= arrival) {
        m_pos.x = wx;
        m_pos.z = wz;
        ChangeState(kStand, 1);
        m_noTurn = 0;
        m_holdFrame = 0;
        if (m_movePose != 0) {
            m_movePose = 0;
            SetActionInfo(96, 2, 2, 96, 2, 1, 3000, 0);
        }
        ResetLiveFollowTimers();
        moved = true;
    }
    return moved;
}

// Plans the path and leaves the change to the walking state to the caller. False means that no
// path was found. If the actor should already have arrived, the path is planned again from now
// with a shorter cell time, for example 150 * 10 / 13 = 115.
bool CGameActor::StartMove(int32_t startX, int32_t startY, int32_t destX, int32_t destY, int32_t subX,
                           int32_t subY, int32_t cellTime) {
    if (IsReplaying()) {
        cellTime =
            static_cast<int32_t>(static_cast<float>(cellTime) * CReplayMgr::GetInstance().GetTimeScale());
    }
    CPathFinder& finder = GetPathFinder();
    const auto plan = [&](int32_t time) {
        return finder.FindPath(m_moveStartTime, startX, startY, subX, subY, destX, destY,
                               static_cast<uint32_t>(time), m_path, m_objectType);
    };
    if (!plan(cellTime)) return false;
    const uint32_t serverNow = ServerNow();
    if (m_path.GetArrivalTime() > serverNow) return true;
    // The planner lambda reads this field on each call, so it must be assigned before the second
    // plan.
    m_moveStartTime = serverNow;
    return plan(cellTime * 10 / 13);
}

void CGameActor::SyncWalkFrame() {
    if (m_actRes == nullptr || m_motionSpeed == 0.0f) return;
    const int32_t count = m_actRes->GetMotionCount(m_curAction);
    if (count <= 0) return;
    // For a distance of 100 and a motion speed of 4 this gives 37, which is frame 5 of an action
    // with 8 frames. The guards above keep both divisors from being zero.
    m_curFrame = static_cast<int32_t>(m_walkDistance * 0.37f * 4.0f / m_motionSpeed) % count;
}

// Attack motions of 432 ms or longer get factor 1 and shorter ones are sped up in proportion, so
// 216 ms gives 0.5.
void CGameActor::SetAttackMotion(int32_t milliseconds) {
    const float factor = static_cast<float>(std::min(milliseconds, 432)) / 432.0f;
    m_nextSpeedFactor = factor;
    m_attackSpeedFactor = factor;
}

void CGameActor::SetMotionSpeed(float speed) {
    const float value = IsReplaying() ? speed * CReplayMgr::GetInstance().GetTimeScale() : speed;
    // Zero and negative speeds are ignored and the previous speed stays.
    if (value > 0.0f) m_motionSpeed = value;
}

void CGameActor::SetMotionSpeedFromDelay(float factor) {
    if (m_actRes == nullptr) return;
    // The delay belongs to the base action set at this moment, so the result depends on which
    // action was chosen before the call.
    SetMotionSpeed(m_actRes->GetDelay(m_baseAction) * factor);
}

// Starts a range of frames and switches off any step sequence. Actions and frames are stored in
// one byte, so they must lie within 0 to 255. An untimed range has end time 0.
void CGameActor::SetActionInfo(int32_t action, int32_t startFrame, int32_t lastFrame, int32_t endAction,
                               int32_t endFrame, int32_t timed, int32_t durationMs, int32_t loop) {
    m_seqAction = static_cast<uint8_t>(action);
    m_seqFrame = static_cast<uint8_t>(startFrame);
    m_seqIndex = static_cast<uint8_t>(startFrame);
    m_seqLast = static_cast<uint8_t>(lastFrame);
    m_seqEndAction = static_cast<uint8_t>(endAction);
    m_seqEndFrame = static_cast<uint8_t>(endFrame);
    m_seqLoop = loop;
    m_seqTimed = timed;
    m_seqDone = 0;
    m_seqRange = 1;
    m_seqSteps = 0;
    m_seqEndTime = timed != 0 ? GetObjectTime() + static_cast<uint32_t>(durationMs) : 0;
    m_seqTick = 1;
}

// Starts five separate steps and switches off any frame range. The index runs over the steps 0 to
// 4 here, while in a range it runs over the frames themselves.
void CGameActor::SetActionSteps(int32_t a0, int32_t f0, int32_t a1, int32_t f1, int32_t a2, int32_t f2,
                                int32_t a3, int32_t f3, int32_t a4, int32_t f4, int32_t timed,
                                int32_t durationMs, int32_t loop) {
    const int32_t actions[5] = {a0, a1, a2, a3, a4};
    const int32_t frames[5] = {f0, f1, f2, f3, f4};
    for (size_t i = 0; i < 5; ++i) {
        m_seqStepActions[i] = static_cast<uint8_t>(actions[i]);
        m_seqStepFrames[i] = static_cast<uint8_t>(frames[i]);
    }
    m_seqAction = static_cast<uint8_t>(a0);
    m_seqFrame = static_cast<uint8_t>(f0);
    m_seqIndex = 0;
    m_seqLast = 4;
    m_seqTimed = timed;
    m_seqEndTime = timed != 0 ? GetObjectTime() + static_cast<uint32_t>(durationMs) : 0;
    m_seqLoop = loop;
    m_seqDone = 0;
    m_seqSteps = 1;
    m_seqRange = 0;
    m_seqTick = 1;
}

// The time counts from now and replaces the old end, so a small value can also shorten the
// sequence.
void CGameActor::ExtendSequence(int32_t ms) { m_seqEndTime = GetObjectTime() + static_cast<uint32_t>(ms); }

void CGameActor::HoldFrameForBodyState() {
    if (m_bodyState == 1 || m_bodyState == 2) m_holdFrame = 1;
}

bool CGameActor::UpdateFadeOut() {
    if (m_fadeOutEnd == 0) return true;
    const uint32_t now = GetObjectTime();
    if (now > m_fadeOutEnd) return false;
    // Half the milliseconds left, capped at 255: the actor stays opaque until 510 ms before the
    // end, and 200 ms before it alpha is 100. The colour bits are kept.
    const uint32_t alpha = std::min<uint32_t>((m_fadeOutEnd - now) / 2, 255);
    m_color = (m_color & 0x00FFFFFFu) | (alpha << 24);
    return true;
}
