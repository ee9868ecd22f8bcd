/*
 * Drives a player-type character from frame to frame: each tick delivers due hits, places the
 * gauges, steps the state machine, then plays sounds and refreshes markers. Network entry messages
 * arrive through SendMsg, which rebuilds position, look and status before asking ChangeState for a
 * new state. ChangeState picks the action and starting frame, and ProcessState later moves timed
 * states on to standing. Attack and pose entry also set m_attackFrame, the frame at which the hit
 * lands, and launching an arrow pushes that frame back. The world, its attributes and the live
 * scene may be absent, so code that uses them checks for null first.
 */
#include <algorithm>
#include <initializer_list>

#include "actor/ActorInternals.h"
#include "actor/ActorRecords.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "framework/CSoundMgr.h"
#include "world/ActorGameModeLink.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/C3dAttr.h"
#include "script/CLuaBridge.h"
#include "ui/ScreenLayout.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIGage.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kPcSlide = 4;
constexpr int32_t kSeated = 6;
constexpr int32_t kCastPose = 8;
constexpr int32_t kSecondAttack = 9;
constexpr int32_t kFixedFrames = 45;
constexpr int32_t kAttackToStance = 51;

constexpr int32_t kBattleStanceAction = 32;
constexpr int32_t kSeatedAction = 16;
constexpr int32_t kEffectAppear = 344;
constexpr int32_t kDisguiseMarkerKind = 44;
constexpr int32_t kMsgShowHomunculusMark = 134;
constexpr int32_t kMsgHideHomunculusMark = 135;
constexpr int32_t kGaugeHeight = 5;
constexpr int32_t kGaugeOffsetY = 12;
constexpr int32_t kFlashStep = 8;
constexpr int32_t kLayerSoundFar = 250;
constexpr int32_t kLayerSoundNear = 40;
constexpr float kArrowFrames = 8.0f;
// Together with kCastTurnFrames this spaces the turns of a casting character: 34 frames of 24 ms
// make 816 ms.
constexpr uint32_t kFrameMs = 24;
constexpr uint32_t kCastTurnFrames = 34;

// The mounted jobs whose attack takes the second motion seven times in ten.
bool IsRiderAttackJob(int32_t job) {
    return IsOneOf(job, {4046, 4047, 4048, 4225, 4226, 4238, 4239, 4241, 4243, 4244});
}

// Returns 0 when no world or attribute map is loaded, so callers can place an actor without
// checking first.
float GroundHeight(float x, float z) {
    const CWorld* world = LiveWorld();
    const C3dAttr* attr = world != nullptr ? world->GetAttr() : nullptr;
    return attr != nullptr ? attr->GetHeight(x, z) : 0.0f;
}

// Returns 0 without a map, which reduces the sub-cell offset in HandleMoveEntry to nothing.
int32_t CellSize() {
    const CWorld* world = LiveWorld();
    const C3dAttr* attr = world != nullptr ? world->GetAttr() : nullptr;
    return attr != nullptr ? attr->GetCellSize() : 0;
}

// The frame of an attack motion at which the hit lands.
float AttackHitFrame(int32_t job, int32_t sex, int32_t weapon, bool second) {
    // The result counts motion frames, not milliseconds; LaunchArrow multiplies it by
    // m_motionSpeed. Weapon and sex matter only for the second motion.
    if (!second) {
        if (job == 5) return 5.85f;
        if (job == 6) return 5.75f;
        return 6.0f;
    }
    if (sex == 1 && IsOneOf(job, {0, 23, 4045, 4190, 4191})) return 5.85f;
    // Weapon class 16 or 25 to 30 halves the usual 6.0 to 3.0, but only for the jobs listed below.
    // Job 12 with weapon 16 hits at 3.0, and with weapon 1 at 6.0.
    const bool fastWeapon = weapon == 16 || (weapon >= 25 && weapon <= 30);
    if (fastWeapon && IsOneOf(job, {12, 4013, 4035, 4059, 4065, 4101})) return 3.0f;
    return 6.0f;
}

// Whether the data script says the weapon class shoots arrows.
bool ItemUsesArrow(int32_t weaponClass) {
    CLuaBridge* lua = GetClientState().m_luaState;
    // A missing script engine or a failed call counts as "no arrow", so the attack goes on without
    // a projectile.
    if (lua == nullptr) return false;
    bool usesArrow = false;
    if (!lua->CallFunc("IsItemUsingArrow", "d>b", weaponClass, &usesArrow)) return false;
    return usesArrow;
}

}  // namespace

// ---- Frame ----

bool CPc::OnProcess() {
    // The order matters: hits that are due land before the state advances, and the gauges use the
    // screen position held at the start of the tick. The result of ProcessState is kept until the
    // end, so sounds and markers are still handled on a tick that returns false.
    const uint32_t now = GetObjectTime();
    DeliverDueHits();
    PlaceOverheadWindows();
    PlaceGauge();
    PlaceHpGauge();
    StepColorFlash(now);
    const bool keep = ProcessState();
    PlayFrameSounds();
    PlayLayerSound();
    UpdateDisguiseMarker();
    UpdateHomunculusMarker();
    return keep;
}

void CPc::PlaceGauge() {
    if (m_gauge == nullptr) return;
    m_gauge->Move(m_screenX - kGaugeOffsetX, m_screenY + ScaleToScreenHeight(kGaugeOffsetY));
}

void CPc::StepColorFlash(uint32_t now) {
    if (m_useFixedColor != 0 && now - m_lastHitTime > kFlashMs) {
        m_fixedColor = kNoFixedColor;
        m_useFixedColor = 0;
    }
    // The mask leaves the top byte out of the test, and 0 is added to it, so only the three lower
    // color bytes climb back towards 255, by 8 per tick.
    if ((m_color & 0x00FFFFFFu) != 0x00FFFFFFu) AddARGB(0, kFlashStep, kFlashStep, kFlashStep);
}

void CPc::PlayLayerSound() {
    if (m_layerSoundPending == 0) return;
    // Cleared before the checks below, so a request that finds no sound manager or an empty name
    // is dropped instead of being retried every tick.
    m_layerSoundPending = 0;
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound == nullptr || m_layerSoundName[0] == '\0') return;
    C3dVector playerPos;
    const CWorld* world = LiveWorld();
    if (world != nullptr && world->GetPlayer() != nullptr) playerPos = world->GetPlayer()->m_pos;
    // The position is given relative to the player, with height passed as 0, so only ground
    // distance counts.
    sound->PlayWave(m_layerSoundName.data(), m_pos.x - playerPos.x, 0.0f, m_pos.z - playerPos.z,
                    kLayerSoundFar, kLayerSoundNear, 1.0f);
}

void CPc::UpdateDisguiseMarker() {
    const uint32_t word = m_effectState;
    // The marker needs a disguise job and all three of these status bits clear; setting any one of
    // them takes the marker down until it is clear again.
    const bool shown = !Bit(word, 1) && !Bit(word, 2) && !Bit(word, 6);
    if (m_disguiseJob > 0 && shown) {
        // An existing marker is kept, so at most one is created per disguise. Without a live scene
        // nothing is stored, and the next tick tries again.
        if (m_disguiseMarker != nullptr || GetLiveScene() == nullptr) return;
        CGameObject* marker = MakeLiveSpriteEffect(kDisguiseMarkerKind, m_pos, m_id, 1);
        if (marker == nullptr) return;
        m_ownedObjects.push_back(marker);
        marker->SendMsg(this, kMsgAttachToSender, 0, 0, 0, 0);
        m_disguiseMarker = marker;
        return;
    }
    if (m_disguiseMarker == nullptr) return;
    m_disguiseMarker->SendMsg(this, kMsgEndSprEffect, 0, 0, 0, 0);
    // Dropping the pointer lets a later tick create a fresh marker and keeps the end message from
    // being sent twice.
    m_disguiseMarker = nullptr;
}

void CPc::UpdateHomunculusMarker() {
    const CWorld* world = LiveWorld();
    // One of the two messages goes out on every tick, so the mark follows a change in tracking
    // without any stored state here.
    const bool tracked = GetClientState().m_homunId != 0 && world != nullptr &&
                         world->IsTrackedId(static_cast<uint32_t>(m_id));
    SendMsg(this, tracked ? kMsgShowHomunculusMark : kMsgHideHomunculusMark, 0, 0, 0, 0);
}

// ---- Messages ----

intptr_t CPc::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                      intptr_t value4) {
    switch (message) {
        case kMsgStandEntryUpdate:
        case kMsgStandEntry:
        case kMsgStandEntryEx:
        case kMsgStandEntryUpdateEx:
            // The entry travels as a pointer inside an integer, so it must stay valid for the
            // whole call. A zero pointer is ignored but still counts as handled.
            if (value1 != 0)
                HandleStandEntry(message, *reinterpret_cast<const STAND_ENTRY_INFO*>(value1), value2);
            return 0;
        case kMsgMoveEntry:
        case kMsgMoveEntryFromSource:
        case kMsgMoveEntryFromSourceEx:
        case kMsgMoveEntryEx:
            if (value1 != 0) HandleMoveEntry(message, *reinterpret_cast<const MOVE_ENTRY_INFO*>(value1));
            return 0;
        case kMsgShowGauge:
            ShowGauge(static_cast<int32_t>(value1), static_cast<int32_t>(value2));
            return 0;
        case kMsgRemoveGauge:
            RemoveGauge();
            return 0;
        case kMsgIgnored:
            return 0;
        case kMsgTurnHead:
            // While standing or seated the current frame holds the head direction; in other states
            // it belongs to the running motion, so the message is ignored there.
            if (m_state == kStand || m_state == kSeated) m_curFrame = static_cast<int32_t>(value1);
            return 0;
        case kMsgReloadLook:
        case kMsgReloadLook2:
        case kMsgReloadLook3:
            ReloadLook();
            return 0;
        case kMsgRank:
            m_rankTotal = static_cast<int32_t>(value1);
            m_rankNumber = static_cast<int32_t>(value2);
            return 0;
        default:
            return CGameActor::SendMsg(sender, message, value1, value2, value3, value4);
    }
}

template <typename Entry>
void CPc::ApplyEntryLook(const Entry& entry, bool extended) {
    // The mount is worked out from the entry's own status word, because the look is applied before
    // ApplyEntryStates stores the new one.
    const int32_t job = MountedJobFor(entry.job, static_cast<uint32_t>(entry.effectState));
    if (!extended) {
        SetLook(job, entry.sex, entry.head, entry.weapon, entry.leftHand, entry.headgearBottom,
                entry.headgearTop, entry.headgearMid, entry.shield, entry.headPalette, entry.bodyPalette);
        return;
    }
    // The extended look takes the status word instead of a shield and sets the robe separately.
    SetLookEx(job, entry.sex, entry.head, entry.weapon, entry.leftHand, entry.headgearBottom,
              entry.headgearTop, entry.headgearMid, entry.headPalette, entry.bodyPalette, entry.effectState);
    SetRobe(entry.robe, 0);
}

template <typename Entry>
void CPc::ApplyEntryStates(const Entry& entry) {
    // Must run before ChangeState, because entering kStand reads m_petAction to choose between
    // plain standing and the battle stance.
    SetEffectStates(entry.bodyState, entry.effectState, entry.healthState, false);
    m_petAction = entry.entryValueD;
    SetGuildEmblem(entry.guildId, entry.emblemVersion);
    SetMarkValues(entry.markValue, entry.markFlags);
}

void CPc::HandleStandEntry(int32_t message, const STAND_ENTRY_INFO& entry, intptr_t appearKind) {
    // Only the two appearing messages assign the id and speed and check the mark list; the update
    // messages leave those as they were.
    const bool appears = message == kMsgStandEntry || message == kMsgStandEntryEx;
    const bool extended = message == kMsgStandEntryEx || message == kMsgStandEntryUpdateEx;
    if (appears) SetId(entry.id);
    if (extended) m_costume = entry.costume;
    if (GetLiveScene() != nullptr) GetLiveScene()->CellToWorld(entry.x, entry.y, m_pos.x, m_pos.z);
    m_pos.y = GroundHeight(m_pos.x, m_pos.z);
    // Directions are steps of 45 degrees, turned by half a circle: 0 gives 180, 4 gives 360 and so
    // wraps to 0, and 6 gives 450, which becomes 90.
    m_rotation = static_cast<float>(((entry.dir + 4) * 45) % 360);
    m_areaWidth = entry.entryValueA;
    m_areaHeight = entry.entryValueB;
    m_destCellX = entry.x;
    m_destCellY = entry.y;
    // Has to be set before ChangeState, which copies it into the current frame for standing and
    // seated characters.
    m_headDir = entry.headDir;
    m_entryValue = entry.head;
    if (appears) m_moveSpeed = entry.speed;
    ApplyEntryLook(entry, extended);
    ApplyEntryStates(entry);
    const int32_t state = entry.standState == 1 ? kDead : entry.standState == 2 ? kSeated : kStand;
    ChangeState(state, 1);
    if (message == kMsgStandEntry && appearKind == 2 && !Bit(m_effectState, 6)) {
        LaunchEffect(kEffectAppear, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (appears) MarkIfListed(m_id);
    if (extended) m_charId = entry.charId;
}

void CPc::HandleMoveEntry(int32_t message, const MOVE_ENTRY_INFO& entry) {
    const bool extended = message == kMsgMoveEntryFromSourceEx || message == kMsgMoveEntryEx;
    const bool placedFirst = message == kMsgMoveEntryFromSource || message == kMsgMoveEntryFromSourceEx;
    const bool withCharacterId = message != kMsgMoveEntryFromSource;
    SetId(entry.id);
    if (withCharacterId) m_costume = entry.costume;
    m_moveStartTime = static_cast<uint32_t>(entry.moveStartTime);
    m_moveSpeed = entry.speed;
    m_headDir = 0;
    ApplyEntryLook(entry, extended);
    ApplyEntryStates(entry);
    if (placedFirst) {
        // The character is put at the source cell before StartMove, so the walk begins there and
        // not at its old position.
        if (GetLiveScene() != nullptr) GetLiveScene()->CellToWorld(entry.srcX, entry.srcY, m_pos.x, m_pos.z);
        const float tile = static_cast<float>(CellSize());
        // Sub-cell values count sixteenths of a cell, with 8 as no offset. With a cell size of 5,
        // a value of 12 adds 1.25 and a value of 0 subtracts 2.5.
        m_pos.x += static_cast<float>(entry.subX - 8) * tile / 16.0f;
        m_pos.z += static_cast<float>(entry.subY - 8) * tile / 16.0f;
        m_pos.y = GroundHeight(m_pos.x, m_pos.z);
    }
    if (StartMove(entry.srcX, entry.srcY, entry.dstX, entry.dstY, entry.subX, entry.subY, entry.speed)) {
        m_destCellX = entry.dstX;
        m_destCellY = entry.dstY;
        ChangeState(kWalk, 1);
        // When no move could be started, only the messages that placed the character force it to
        // stand; for the others the current state is left alone.
        m_pathIndex = 0;
    } else if (placedFirst) {
        ChangeState(kStand, 1);
    }
    MarkIfListed(m_id);
    if (withCharacterId) m_charId = entry.charId;
    if (message == kMsgMoveEntryEx) m_costume = entry.costume;
}

void CPc::ShowGauge(int32_t value, int32_t maximum) {
    // The window is created on first use and handed to the window manager; later calls only update
    // its values and position.
    if (m_gauge == nullptr) {
        m_gauge = new UIPcGage();
        m_gauge->Create(kGaugeWidth, kGaugeHeight);
        g_windowMgr.AddWindowAtBack(m_gauge);
    }
    m_gauge->SetHp(value, maximum);
    m_gauge->SetSp(0, 0);
    PlaceGauge();
}

void CPc::RemoveGauge() {
    if (m_gauge == nullptr) return;
    g_windowMgr.PostRemoveWindow(m_gauge);
    // The pointer is cleared at once, so PlaceGauge and the getters stop using the window and a
    // later ShowGauge builds a new one.
    m_gauge = nullptr;
}

int32_t CPc::GetGaugeHp() const { return m_gauge != nullptr ? m_gauge->m_hp : CGameActor::GetGaugeHp(); }

int32_t CPc::GetGaugeMaxHp() const { return m_gauge != nullptr ? m_gauge->m_maxHp : CGameActor::GetGaugeMaxHp(); }

void CPc::ReloadLook() {
    SetBodyByJob(GetDisplayJob());
    RefreshImfName();
    const int64_t pair = GetWeaponPair();
    // Weapon pairs 1 to 104 go through SetWeaponLook; zero, negative and larger values take
    // SetWeapon.
    if (pair >= 1 && pair <= 104) {
        SetWeaponLook(m_weapon, m_leftHand);
    } else {
        SetWeapon(m_weapon, m_leftHand);
    }
    SetShield(m_shield);
    RefreshHairPaletteName();
    RefreshBodyPaletteName();
}

// ---- States ----

bool CPc::ProcessState() {
    const uint32_t now = GetObjectTime();
    // An end time of 0 means the hold has no time limit, so it lasts until something else clears
    // m_holdFrame.
    if (m_holdFrameUntil != 0 && now > m_holdFrameUntil) {
        m_holdFrame = 0;
        m_holdFrameUntil = 0;
    }
    // A false result here ends processing at once and is passed on through OnProcess to its
    // caller.
    if (!UpdateFadeOut()) return false;
    switch (m_state) {
        case kAttack:
        case kPose:
        case kFixedFrames:
            CalcFrame();
            if (m_motionFinished != 0) ChangeState(kStand, 1);
            return true;
        case kDead:
            m_seqRange = 0;
            m_seqSteps = 0;
            m_holdFrame = 0;
            CalcFrame();
            return true;
        case kSeated:
            CalcFrame();
            return true;
        case kCastPose:
            CalcFrame();
            // The turn towards the target happens only on ticks falling in the first 24 ms of each
            // 816 ms round: 0 to 23 ms after the start, then 816 to 839, and so on.
            if (m_targetId != 0 && ((now - m_actionStartTime) / kFrameMs) % kCastTurnFrames == 0) {
                const CWorld* world = LiveWorld();
                const CGameActor* target =
                    world != nullptr ? world->GetActor(static_cast<uint32_t>(m_targetId)) : nullptr;
                if (target != nullptr) SetDirFromPos(target->m_pos.x, target->m_pos.z);
            }
            return true;
        case kAttackToStance:
            CalcFrame();
            // Written directly, not through ChangeState, so no new attack is started. The kAttack
            // case then ends the motion, and standing sees kAttack as the previous state and takes
            // the battle stance.
            if (m_motionFinished == 1) m_state = kAttack;
            return true;
        default:
            return CGameActor::ProcessState();
    }
}

// Gives the base action before the facing is added. States not listed give 0, which ChangeState
// does not use for them. In kPose, job 24 gives 32, job 4219 gives 80 and job 0 gives 96.
int32_t CPc::CharacterStateAction(int32_t state) const {
    const int32_t job = GetDisplayJob();
    switch (state) {
        case kStand:
            return kBattleStanceAction;
        case kSeated:
            return kSeatedAction;
        case kPose:
            if (IsOneOf(job, {14, 19, 20, 24, 4037, 4042, 4043, 4046, 4047, 4048, 4225, 4226, 4228, 4238,
                              4239, 4241, 4243, 4244})) {
                return 32;
            }
            if (job >= 4218 && job <= 4221) return 80;
            return 96;
        case kCastPose:
            return (job == 4218 || job == 4220) ? 40 : 96;
        default:
            return 0;
    }
}

void CPc::ChangeState(int32_t state, int32_t flag) {
    // Death is final for this method: once m_state is kDead, even a new stand entry cannot change
    // it here. A locked state and the value -1 are refused as well.
    if (m_state == kDead || m_stateLocked != 0 || state == -1) return;
    const int32_t previous = m_state;
    // Leaving a slide with flag 1 jumps to its target, so an interrupted slide does not leave the
    // character between positions.
    if (previous == kPcSlide && flag == 1) {
        m_pos.x = m_slideTargetX;
        m_pos.z = m_slideTargetZ;
    }
    const int32_t base = m_disguiseJob > 0 ? GetStateAction(state) : CharacterStateAction(state);
    switch (state) {
        case kStand:
            // The base method goes first, since the frame and action set below must replace its
            // choice.
            CGameActor::ChangeState(kStand, flag);
            m_curFrame = m_headDir;
            if (previous == kAttack || previous == kPcSlide || previous == kCastPose || m_petAction != 0) {
                SetAction(base, 4, 0);
            }
            ClearLiveStandResetValue();
            break;
        case kWalk:
            m_stateActionStarted = 0;
            // Body states 1 and 2 keep the held frame, so starting to walk does not release it.
            if (m_bodyState != 1 && m_bodyState != 2) m_holdFrame = 0;
            m_headDir = 0;
            CGameActor::ChangeState(kWalk, flag);
            break;
        case kAttack:
        case kSecondAttack:
            EnterAttack(state, flag);
            break;
        case kSeated:
            ReportCell();
            SetAction(base, 4, 1);
            m_motionFinished = 1;
            m_curFrame = m_headDir;
            break;
        case kPose:
            // A refused pose returns before the shared lines at the end, so state, action and
            // start time stay unchanged.
            if (m_posedFlag == 1 || m_state == kSeated) return;
            SetAction(base, 6, 1);
            EnterPose();
            break;
        case kCastPose:
            ReportCell();
            SetAction(base, 6, 1);
            m_motionFinished = 1;
            break;
        default:
            CGameActor::ChangeState(state, flag);
            return;
    }
    // Facing is added to the base action, so base 32 with direction index 3 plays action 35. The
    // requested state is stored last: an attack asked for as kAttack stays kAttack even if
    // EnterAttack gave the base method kSecondAttack.
    m_curAction = m_baseAction + GetDirIndex(m_rotation);
    m_state = state;
    m_actionStartTime = GetObjectTime();
}

void CPc::EnterAttack(int32_t state, int32_t flag) {
    m_stateActionStarted = 0;
    if (m_bodyState != 1 && m_bodyState != 2) m_holdFrame = 0;
    CClientState& client = GetClientState();
    const int32_t job = GetDisplayJob();
    bool second = client.UsesSecondAttackMotion(job, m_sex, GetWeaponPair());
    // For rider jobs the roll replaces the table's answer: remainders 0 to 6 choose the second
    // motion, 7 to 9 the first. An explicit kSecondAttack request skips the roll.
    if (state == kAttack && IsRiderAttackJob(job)) second = platform::GetRandom().Rand() % 10 < 7;
    CGameActor::ChangeState(second ? kSecondAttack : kAttack, flag);
    // Must be set before any LaunchArrow call, which reads it for timing and then moves it back.
    m_attackFrame = AttackHitFrame(job, m_sex, m_weapon, second);
    if (state == kSecondAttack) {
        if ((m_weapon == 13 || m_weapon == 14) && m_leftHand == 0) LaunchArrow(0);
        return;
    }
    if (ItemUsesArrow(WeaponClassOf(m_weapon))) {
        // The skip request is used up by one attack. The hit is still delayed as if an arrow had
        // flown, so the timing stays the same.
        if (GetSkipArrow()) {
            SetSkipArrow(false);
            AdvanceAttackFrameByArrow();
        } else {
            LaunchArrow(0);
        }
    }
    if (client.IsDoramJob(job) && m_attackStyleFlag == 1) LaunchArrow(job);
}

void CPc::LaunchArrow(int32_t value) {
    if (GetLiveScene() != nullptr) {
        // The launch time uses the hit frame before it is moved. With speed 4 and frame 6 the call
        // gets 24, and the frame then becomes 6 + 8 / 4 = 8.
        LaunchLiveAttackArrow(m_pos, m_targetId, m_motionSpeed * m_attackFrame, value);
    }
    AdvanceAttackFrameByArrow();
}

void CPc::AdvanceAttackFrameByArrow() {
    // Dividing by the speed makes the delay the same 8 units at any motion speed; a speed of zero
    // or less leaves the frame alone and avoids a division by zero.
    if (m_motionSpeed > 0.0f) m_attackFrame += kArrowFrames / m_motionSpeed;
}

// Runs after ChangeState has set the pose action. Jobs outside the three groups keep that action
// and its timing, and only get the hit frame of 6.
void CPc::EnterPose() {
    const int32_t job = GetDisplayJob();
    if (IsOneOf(job, {15, 4015, 4016, 4020, 4021, 4038, 4066, 4070, 4073, 4077, 4106})) {
        SetSeqTicksPerFrame(4);
        SetActionInfo(96, 0, 0, 96, 0, 1, 400, 0);
    } else if (job == 25 || job == 4222) {
        SetSeqTicksPerFrame(4);
        SetActionInfo(96, 2, 5, 96, 5, 1, 1000, 0);
    } else if (job == 24 || job == 4228) {
        SetSeqTicksPerFrame(4);
        SetActionInfo(96, 0, 3, 96, 3, 1, 1000, 0);
    }
    m_attackFrame = 6.0f;
}
