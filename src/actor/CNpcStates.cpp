#include <array>
#include <cmath>
#include <cstddef>

#include "3dlib/CRenderer.h"
#include "actor/ActorInternals.h"
#include "actor/CNpc.h"
#include "app/CClientState.h"
#include "world/ActorGameModeLink.h"
#include "world/LiveGameModeLink.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "ui/controls/UIGage.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kHit = 4;
constexpr int32_t kLie = 10;

constexpr uint8_t kPetType = 7;
constexpr uint8_t kHomunculusType = 8;
constexpr uint8_t kMercenaryType = 9;
constexpr uint8_t kFourthUnitType = 10;
constexpr uint8_t kCharacterLikeType = 12;

constexpr int32_t kPortalEffect = 321;
constexpr int32_t kPortalMinArea = 10;
constexpr int32_t kShopkeeperJob = 565;
constexpr int32_t kLoneAttackHomunculus = 6052;
constexpr int32_t kFadeBackStep = 8;

constexpr int32_t kMsgLeaveBodyStateA = 59;
constexpr int32_t kMsgLeaveBodyStateB = 62;
constexpr int32_t kMsgShowCursorMark = 134;
constexpr int32_t kMsgHideCursorMark = 135;
// The attached-effect slot that the two cursor-mark messages fill and empty.
constexpr size_t kCursorMarkSlot = 11;
constexpr int32_t kNpcModeMsgPetTalk = 148;

// The pet performance of a hunger level: its action and talk kind (0: none).
struct PetPerformance {
    int32_t action;
    int32_t talkKind;
};

PetPerformance PetPerformanceOf(int32_t hungerLevel) {
    switch (hungerLevel) {
        case 1:
            return {40, 7};
        case 2:
            return {48, 8};
        case 3:
            return {56, 9};
        case 4:
            return {64, 5};
        default:
            return {40, 0};
    }
}

// The gauge offset under the actor, scaled like the actor.
int32_t ScaledGaugeOffsetY(float screenScale) {
    const int32_t height = g_renderer != nullptr ? g_renderer->GetHeight() : 0;
    return static_cast<int32_t>(static_cast<float>(height * 12 / 480) * screenScale);
}

}  // namespace

// ---- Frame ----

bool CNpc::OnProcess() {
    const uint32_t now = GetObjectTime();
    if (m_fadeOutEnd != 0 && now > m_fadeOutEnd) return false;
    if (m_useFixedColor != 0 && now - m_lastHitTime > kFlashMs) {
        m_fixedColor = kNoFixedColor;
        m_useFixedColor = 0;
    }
    const bool keep = ProcessByClass(GetDisplayJob(), now);
    if (m_objectType != kPetType) PlayFrameSounds();
    DriveCompanionScripts();
    PlaceGauges();
    PlaceHpGauge();
    UpdateCursorMark();
    UpdateNpcMark();
    return keep;
}

bool CNpc::ProcessByClass(int32_t job, uint32_t now) {
    switch (job) {
        case kPortalClass:
        case kHiddenClass:
            return true;
        case kEffectSourceClass:
            if (now > static_cast<uint32_t>(m_areaWidth) * 1000u + m_lastLaunchTime) {
                m_lastLaunchTime = now;
                LaunchEffect(m_moveSpeed, 0.0f, 0.0f, 0.0f, 0.0f);
            }
            return true;
        case kPickAreaClass:
            DeliverDueHits();
            PlaceOverheadWindows();
            return ProcessState();
        default:
            HoldFrameForBodyState();
            ProcessStateEffects();
            DeliverDueHits();
            if (m_color != 0xFFFFFFFFu) AddARGB(kFadeBackStep, kFadeBackStep, kFadeBackStep, kFadeBackStep);
            PlaceOverheadWindows();
            return ProcessState();
    }
}

// The player's homunculus and mercenary run their AI scripts; the player's
// pet asks for its gauge every frame, so that it exists from the first
// frame on.
void CNpc::DriveCompanionScripts() {
    ProcessUnitAI();
    if (GetClientState().IsMyPetId(m_id)) SendMsg(this, kMsgGauge, 0, 0, 0, 0);
}

void CNpc::PlaceGauges() {
    const int32_t x = m_screenX - kGaugeOffsetX;
    const int32_t y = m_screenY + ScaledGaugeOffsetY(m_screenScale);
    if (m_unitGauge != nullptr) {
        m_unitGauge->Move(x, y);
        m_unitGauge->Invalidate();
    }
    if (m_npcGauge != nullptr) {
        m_npcGauge->Move(x, y);
        m_npcGauge->Invalidate();
    }
}

// The cursor mark shows on what the player's homunculus tracks and on the
// mercenary's target.
void CNpc::UpdateCursorMark() {
    const CClientState& state = GetClientState();
    const CWorld* world = LiveWorld();
    const bool homunculusTracks =
        state.m_homunPresent != 0 && world != nullptr && world->IsTrackedId(static_cast<uint32_t>(m_id));
    const bool mercenaryTargets = state.m_mercenaryPresent != 0 && state.m_mercenaryTargetId == m_id;
    const int32_t message = homunculusTracks || mercenaryTargets ? kMsgShowCursorMark : kMsgHideCursorMark;
    // The mark's slot handler makes the mark only into an empty slot and
    // ends it only in a filled one, so the message sent last, sent again while
    // the slot still agrees with it, would change nothing: it goes through the
    // handler chain when the wanted mark changes or when the slot no longer
    // agrees (the mark ended by itself, or could not be made).
    const bool markHeld = m_attachedEffects[kCursorMarkSlot] != nullptr;
    if (message == m_cursorMarkMessage && markHeld == (message == kMsgShowCursorMark)) return;
    m_cursorMarkMessage = message;
    SendMsg(this, message, 0, 0, 0, 0);
}

// Shows the mark the game mode keeps for this NPC, replacing a mark of
// another kind or variant, and ends the mark once the game mode has none.
void CNpc::UpdateNpcMark() {
    if (!GetClientState().IsNpcActor(m_id, GetDisplayJob())) return;
    int32_t markKind = kNoMark;
    int32_t markVariant = 0;
    if (!FindLiveNpcMark(m_id, markKind, markVariant) || markKind == kNoMark) {
        EndMarkEffect();
        return;
    }
    const bool same = markKind == m_markKind && static_cast<uint16_t>(markVariant) == m_markVariant;
    if (m_markEffect != nullptr && same) return;
    EndMarkEffect();
    CGameObject* effect = MakeLiveSpriteEffect(MarkEffectKind(markKind), m_pos, m_id, 1);
    if (effect == nullptr) return;
    m_ownedObjects.push_back(effect);
    effect->SendMsg(this, kMsgAttachToSender, 0, 0, 0, 0);
    m_markEffect = effect;
    m_markKind = static_cast<int16_t>(markKind);
    m_markVariant = static_cast<uint16_t>(markVariant);
}

void CNpc::EndMarkEffect() {
    if (m_markEffect == nullptr) return;
    m_markEffect->SendMsg(this, kMsgEndSprEffect, 0, 0, 0, 0);
    m_markEffect = nullptr;
    m_markKind = kNoMark;
}

// ---- Cell reports ----

void CNpc::ReportCell() {
    const int32_t job = GetDisplayJob();
    if (job == kPortalClass || job == kPickAreaClass || job == kHiddenClass) return;
    CGameActor::ReportCell();
}

void CNpc::UnreportCell() {
    const int32_t job = GetDisplayJob();
    if (job == kPortalClass || job == kEffectSourceClass || job == kPickAreaClass || job == kHiddenClass)
        return;
    CGameActor::UnreportCell();
}

// ---- States ----

void CNpc::ChangeState(int32_t state, int32_t /*flag*/) {
    if (state == -1) return;
    const int32_t job = GetDisplayJob();
    switch (job) {
        case kPortalClass:
            if (m_areaHeight <= kPortalMinArea) m_areaHeight = kPortalMinArea;
            if (m_areaWidth <= kPortalMinArea) m_areaWidth = kPortalMinArea;
            if (m_portalEffectLaunched == 0 && m_shown != 0) {
                m_portalEffectLaunched = 1;
                LaunchEffect(kPortalEffect, 0.0f, 0.0f, 0.0f, 0.0f);
            }
            break;
        case kEffectSourceClass:
            m_pos.y -= static_cast<float>(5 * m_areaHeight);
            break;
        case kPickAreaClass:
            m_areaWidth *= 2;
            m_areaHeight *= 2;
            break;
        case kHiddenClass:
            break;
        default:
            if (IsPlainNpc(job)) {
                SetAction(0, 4, 0);
                ReportCell();
                break;
            }
            if (m_state == kHit) {
                m_pos.x = m_slideTargetX;
                m_pos.z = m_slideTargetZ;
            }
            switch (state) {
                case kStand:
                    EnterStand(job);
                    break;
                case kWalk:
                    EnterWalk(job);
                    break;
                case kAttack:
                    EnterAttack(job);
                    break;
                case kDead:
                    EnterDeath(job);
                    break;
                case kHit:
                    if (!EnterHit(job)) return;
                    break;
                case kPose:
                    EnterPose(job);
                    break;
                case kLie:
                    EnterLie();
                    break;
                default:
                    break;
            }
            break;
    }
    m_curAction = GetDirIndex(m_rotation) + m_baseAction;
    m_state = state;
    m_actionStartTime = GetObjectTime();
}

// A plain NPC only ever stands, whatever state it is asked for. An actor of
// object type 12 is treated as a character even with an NPC job.
bool CNpc::IsPlainNpc(int32_t job) const {
    if (!GetClientState().IsNpcActor(m_id, job) || job == kShopkeeperJob) return false;
    const CGameActor* actor = GetClientState().FindActor(m_id);
    return actor == nullptr || actor->m_objectType != kCharacterLikeType;
}

void CNpc::EnterStand(int32_t job) {
    m_lyingDepth = 0;
    m_pickable = 1;
    SetAction(0, 4, 0);
    if (m_petAction != 0) {
        EnterPetPerformance(job);
        return;
    }
    if (m_state != kStand) m_standTime = GetObjectTime();
    CClientState& client = GetClientState();
    for (std::array<int32_t, 3>* moveTarget : {&client.m_homunMoveTarget, &client.m_mercenaryMoveTarget}) {
        if ((*moveTarget)[0] != 0) moveTarget->fill(0);
    }
    ReportCell();
}

// A pet's performance: an action by its hunger level and, for the player's
// own pet, the talk line the game mode shows.
void CNpc::EnterPetPerformance(int32_t job) {
    CClientState& client = GetClientState();
    const int32_t level = client.GetPetHungerLevel(client.m_petFullness);
    const PetPerformance performance = PetPerformanceOf(level);
    SetAction(performance.action, 4, 1);
    if (performance.talkKind != 0) {
        const int32_t entry = client.GetPetTalkEntry(job, performance.talkKind, level);
        if (client.IsMyPetId(m_id) && GetLiveScene() != nullptr) {
            SendLiveGameModeMsg(kNpcModeMsgPetTalk, entry, 0, 0, 0);
        }
    }
    m_petAction = 0;
    m_motionFinished = 0;
    ReportCell();
}

void CNpc::EnterWalk(int32_t job) {
    if (m_bodyState != 1 && m_bodyState != 2) m_holdFrame = 0;
    SetAction(8, IsHumanBodyJob(job) ? 6 : 4, 0);
    UnreportCell();
}

void CNpc::EnterAttack(int32_t job) {
    if (m_bodyState != 1 && m_bodyState != 2) m_holdFrame = 0;
    if (m_objectType == kHomunculusType) {
        int32_t action = 16;
        if (job != kLoneAttackHomunculus) action = platform::GetRandom().Rand() % 2 == 0 ? 48 : 16;
        SetAction(action, 4, 1);
    } else if (IsHumanBodyJob(job)) {
        SetAction(80, 3, 1);
    } else {
        SetAction(16, 4, 1);
    }
    m_attackFrame = static_cast<float>(FindAttackFrame());
    ReportCell();
    LaunchMonsterMissile(m_targetId, m_motionSpeed * m_attackFrame);
}

void CNpc::EnterDeath(int32_t job) {
    StopSequences();
    m_holdFrame = 0;
    LeaveBodyStateTwo();
    m_lyingDepth = 1;
    m_holdFrame = 0;
    m_pickable = 0;
    if (IsHumanBodyJob(job)) {
        SetAction(64, 4, 1);
    } else {
        SetAction(32, 8, 1);
    }
    UnreportCell();
}

bool CNpc::EnterHit(int32_t job) {
    if (m_seqRange != 0 || m_seqSteps != 0) return false;
    if (IsHumanBodyJob(job)) {
        SetAction(48, 5, 1);
        return true;
    }
    if (m_curAction < 40) {
        SetAction(24, 4, 1);
        ReportCell();
        return true;
    }
    CalcFrame();
    return false;
}

void CNpc::EnterPose(int32_t job) {
    if (m_objectType == kMercenaryType) SetAction(16, 4, 1);
    if (m_objectType == kHomunculusType || m_objectType == kFourthUnitType) SetAction(40, 4, 1);
    if (IsHumanBodyJob(job)) SetAction(96, 6, 1);
}

void CNpc::EnterLie() {
    LeaveBodyStateTwo();
    m_lyingDepth = 0;
    m_motionFinished = 1;
    m_holdFrame = 1;
    SetAction(0, 8, 1);
}

void CNpc::StopSequences() {
    m_seqRange = 0;
    m_seqSteps = 0;
}

void CNpc::LeaveBodyStateTwo() {
    if (m_bodyState != 2) return;
    SendMsg(this, kMsgLeaveBodyStateA, 0, 0, 0, 0);
    SendMsg(this, kMsgLeaveBodyStateB, 0, 0, 0, 0);
}
