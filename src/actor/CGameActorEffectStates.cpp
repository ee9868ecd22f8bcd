/*
 * Turns an actor's body, effect and health values into sprites, tints, sounds and effects.
 * SetEffectStates stores the three values first and then runs the helpers, which read the new
 * members and mostly act by sending messages to the actor itself. ProcessStateEffects later
 * repeats the sight effects from the stored bits. Hat effects, spheres and status balls go through
 * the effect manager, and hat effects and spheres can fall back to the actor's own effects.
 * Several helpers treat the client's own account differently from other actors, and hiding and
 * showing must stay mirror images of each other.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "actor/ActorInternals.h"
#include "actor/CGameActor.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CEnergyOrbEffect.h"
#include "effect/CMorEffect.h"
#include "effect/CTetraBallEffect.h"
#include "framework/CSoundMgr.h"
#include "world/ActorGameModeLink.h"
#include "script/CLuaBridge.h"
#include "ui/UIWindowMgr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Effect-state bits.
constexpr int32_t kStateSight = 0;
// These are bit positions, not masks: 1 stands for the value 0x2 and 6 for 0x40. They go to Bit()
// and must not be combined with the state word directly.
constexpr int32_t kStateHidden = 1;
constexpr int32_t kStateCloaked = 2;
constexpr int32_t kStateCompanion = 4;
constexpr int32_t kStateInvisible = 6;
constexpr int32_t kStateSecondSight = 13;
constexpr int32_t kStateJobSprite = 20;
// The riding bits in the order their messages go out.
constexpr std::array<int32_t, 8> kRidingBits = {19, 23, 24, 25, 26, 21, 5, 15};

// Health-state bits.
constexpr int32_t kHealthPoison = 0;
constexpr int32_t kHealthCurse = 1;
constexpr int32_t kHealthSilence = 2;
constexpr int32_t kHealthConfusion = 3;
constexpr int32_t kHealthBlind = 4;
constexpr int32_t kHealthBit5 = 5;
constexpr int32_t kHealthStrongPoison = 7;

// Body states.
constexpr int32_t kBodyStone = 1;
// Body states are plain values compared for equality, so an actor has one at a time, unlike the
// effect and health bits, which can be combined.
constexpr int32_t kBodyFrozen = 2;
constexpr int32_t kBodyStun = 3;
constexpr int32_t kBodySleep = 4;
constexpr int32_t kBodyGrey = 6;
constexpr int32_t kBodyState7 = 7;
constexpr int32_t kBodyState8 = 8;

// Messages the actor sends itself.
constexpr int32_t kMsgHideCharacter = 35;
constexpr int32_t kMsgShowAura = 51;
constexpr int32_t kMsgShowFrozen = 58;
constexpr int32_t kMsgRemoveFrozen = 59;
constexpr int32_t kMsgFrozenBreak = 62;
constexpr int32_t kMsgHideFlash = 63;
constexpr int32_t kMsgShowCurse = 67;
constexpr int32_t kMsgRemoveCurse = 68;
constexpr int32_t kMsgShowSleep = 69;
constexpr int32_t kMsgRemoveSleep = 70;
constexpr int32_t kMsgShowStun = 71;
constexpr int32_t kMsgRemoveStun = 72;
constexpr int32_t kMsgShowSilence = 73;
constexpr int32_t kMsgRemoveSilence = 74;
constexpr int32_t kMsgShowHealth5 = 75;
constexpr int32_t kMsgRemoveHealth5 = 76;
constexpr int32_t kMsgShowCompanion = 101;
constexpr int32_t kMsgRemoveCompanion = 102;
constexpr int32_t kMsgRidingOn = 105;
constexpr int32_t kMsgRidingOff = 106;
constexpr int32_t kMsgShowJobSprite = 137;
constexpr int32_t kMsgShowBody7 = 139;
constexpr int32_t kMsgRemoveBody7 = 140;
constexpr int32_t kMsgEndEffect = CAbleToMakeEffect::kMsgEndEffect;
constexpr int32_t kMsgLevelAuraExtended = 146;
constexpr int32_t kMsgLevelAuraHomun = 147;
constexpr int32_t kMsgLevelAuraThird = 150;

// Messages to effects.
constexpr int32_t kEffectMsgCount = 14;
constexpr int32_t kEffectMsgPreset = 44;

// Effects.
constexpr int32_t kEffectHideFlash = 16;
constexpr int32_t kEffectSight = 22;
constexpr int32_t kEffectSecondSight = 33;
constexpr int32_t kEffectShadowMark = 159;
constexpr int32_t kEffectPartyMark = 160;
constexpr int32_t kEffectSphereFive = 228;
constexpr int32_t kEffectBlind = 334;
constexpr int32_t kEffectPoison = 335;
constexpr int32_t kEffectBody8 = 802;
constexpr int32_t kEffectPoisonTint = 812;
// Subtracted from a hat effect key before the Lua lookup, so key 1940 is looked up as 6.
constexpr int32_t kHatEffectKeyBase = 1934;
constexpr int32_t kHatEffectIsKey = -1;
// The hat effect whose state a character keeps in its flags.
constexpr int32_t kCharacterHatEffect = 254;
constexpr int32_t kCharacterHatEffectFlag = 0x10;
constexpr std::array<int32_t, 4> kStatusBallEffects = {1262, 1263, 1264, 1265};
// The ball effect by the low two bits of a ball value.
constexpr std::array<int32_t, 4> kStatusBallByValue = {1262, 1264, 1263, 1265};
// Indexed by sphere kind minus one, so the order matters: kind 1 gives 737 and kind 3 gives 735.
constexpr std::array<int32_t, 4> kSphereEffects = {737, 738, 735, 736};

// Both intervals count calls of ProcessStateEffects, not milliseconds.
constexpr int32_t kSightInterval = 270;
constexpr int32_t kSecondSightInterval = 200;
// Lies above both sight intervals, so that a sight bit set on an actor without other effect bits
// starts its effect on the next step instead of after a full interval.
constexpr int32_t kSightTimerIdle = 36000;
constexpr int32_t kAdministratorRight = 7;
constexpr int32_t kSoundFarDistance = 250;
constexpr int32_t kSoundNearDistance = 40;
constexpr const char* kSightSound = "effect\\EF_Sight.wav";

// The order in which ClearAttachedEffect searches the slots.
constexpr std::array<size_t, CGameActor::kAttachedEffectSlots> kAttachedSlotOrder = {1, 0, 2, 3,  4,  5, 6,
                                                                                     8, 9, 7, 10, 11, 12};

// Ranged monsters that shoot arrows.
bool IsArrowMonsterJob(int32_t job) {
    return IsOneOf(job, {1016, 1189, 1253, 1258,  1276,  1282,  1285,  1410,  1412,  1420, 1453,
                         1455, 1473, 1495, 1498,  1500,  1531,  1550,  1555,  1688,  1865, 2021,
                         2364, 2475, 3882, 20274, 20275, 20279, 20368, 20575, 20578, 20585}) ||
           InRange(job, 1664, 1667) || InRange(job, 6017, 6026);
}

// Monsters that attack with roots from below the target.
bool IsRootAttackMonsterJob(int32_t job) {
    return IsOneOf(job, {1020, 1068, 1704, 1709, 1781, 1884, 1886, 1988, 3732, 3791, 20491}) ||
           InRange(job, 1957, 1961);
}

// The sphere effect of a kind; 0 for a kind outside 1-5.
int32_t SphereEffectOfKind(int32_t kind) {
    if (kind >= 1 && kind <= 4) return kSphereEffects[static_cast<size_t>(kind - 1)];
    return kind == 5 ? kEffectSphereFive : 0;
}

}  // namespace

// ---- Condition values ----

void CGameActor::SetEffectStates(int32_t bodyState, int32_t effectState, int32_t healthState, bool announce) {
    // The old values are saved before the members are overwritten, because the helpers below read
    // the members as the new state. The XOR leaves just the bits that differ: going from 0x2
    // (hidden) to 0x6 (hidden and cloaked) gives 0x4, so the cloaked helper runs and the hidden
    // one does not.
    const int32_t oldBodyState = m_bodyState;
    const uint32_t oldEffectState = m_effectState;
    m_bodyState = bodyState;
    m_effectState = static_cast<uint32_t>(effectState);
    m_healthState = healthState;
    const uint32_t changed = oldEffectState ^ m_effectState;

    // The sound belongs to the moment a bit turns on; a bit that stays set or is cleared is
    // silent.
    for (int32_t bit : {kStateSight, kStateSecondSight}) {
        if (Bit(changed, bit) && Bit(m_effectState, bit)) PlayStateSoundNearPlayer(kSightSound);
    }
    if (Bit(changed, kStateHidden)) ApplyHiddenBit(Bit(m_effectState, kStateHidden), announce);
    if (Bit(changed, kStateCloaked)) ApplyCloakedBit(Bit(m_effectState, kStateCloaked));
    const bool anyHiding = Bit(m_effectState, kStateHidden) || Bit(m_effectState, kStateCloaked) ||
                           Bit(m_effectState, kStateInvisible);
    // While a hiding bit is set, companion and job sprite changes send nothing, as a show message
    // would reveal the actor. When the hiding ends, ShowStateSprites shows them again from the
    // bits held by then.
    if (!anyHiding) ApplyCompanionBits(oldEffectState);
    ApplyRidingBits(oldEffectState);
    if (Bit(changed, kStateInvisible)) ApplyInvisibleBit(Bit(m_effectState, kStateInvisible));

    // The old state is left before the new one is entered, since both write the same members. From
    // frozen to stone, leaving sets m_holdFrame to 0 and the colour to white, then entering sets
    // them to 1 and dark grey; the other order would lose the stone look.
    if (oldBodyState != m_bodyState) {
        LeaveBodyState(oldBodyState);
        EnterBodyState(m_bodyState, announce);
    }
    // Runs on each call, even if no health bit changed, and after the body state, so a poison or
    // curse tint replaces the tint of the body state.
    ApplyHealthState(announce);

    if (m_bodyState == 0) m_holdFrame = 0;
    const auto health = static_cast<uint32_t>(m_healthState);
    const bool tinted =
        Bit(health, kHealthPoison) || Bit(health, kHealthCurse) || Bit(health, kHealthStrongPoison);
    // Poison, curse and the grey body state have no colour reset of their own, so the tint is
    // released here once nothing needs it. A cursed and stunned actor that loses the curse turns
    // white, as stun has no tint.
    if (!tinted && !IsOneOf(m_bodyState, {kBodyStone, kBodyFrozen, kBodyGrey})) {
        m_colorLocked = 0;
        SetStateColor(255, 255, 255);
    }
}

// ---- Hiding ----

void CGameActor::HideStateSprites() {
    // Tests the same m_aura and effect bits that ShowStateSprites tests, so what is removed here
    // can be put back later. A sprite added to one of the two methods needs its counterpart in the
    // other.
    if (m_aura > 0) SendMsg(nullptr, kMsgRemoveAura, 0, 0, 0, 0);
    if (Bit(m_effectState, kStateCompanion)) SendMsg(nullptr, kMsgRemoveCompanion, 0, 0, 0, 0);
    if (Bit(m_effectState, kStateJobSprite)) SendMsg(nullptr, kMsgRemoveJobSprite, 0, 0, 0, 0);
    // The emblem of a member of the client's own guild stays up even while that actor is hidden.
    if (!GetClientState().IsGuildMemberByAid(m_id)) RemoveEmblemWnd();
    if (m_wordWnd != nullptr) {
        // Removal is posted to the window manager, and the pointer is dropped at once so that a
        // second call does not post the same window again.
        g_windowMgr.PostRemoveWindow(m_wordWnd);
        m_wordWnd = nullptr;
    }
}

// Undoes HideStateSprites except for the word window, which is not rebuilt. The level aura is
// reconsidered only if m_levelAuraShown is still set, and UpdateLevelAura then decides from the
// current job and level.
void CGameActor::ShowStateSprites() {
    if (m_aura > 0) SendMsg(nullptr, kMsgShowAura, 0, 0, 0, 0);
    if (Bit(m_effectState, kStateCompanion)) SendMsg(nullptr, kMsgShowCompanion, 0, 0, 0, 0);
    if (Bit(m_effectState, kStateJobSprite)) SendMsg(nullptr, kMsgShowJobSprite, 0, 0, 0, 0);
    MakeEmblemWnd();
    if (m_levelAuraShown != 0) UpdateLevelAura();
}

// Changes m_shown but leaves m_visible alone, unlike the cloaked and invisible helpers. The state
// effects are dropped in both directions, before the new look is built.
void CGameActor::ApplyHiddenBit(bool set, bool announce) {
    RemoveStateEffects();
    if (set) {
        if (announce) {
            SendMsg(nullptr, kMsgHideFlash, 0, 0, 0, 0);
            const int32_t job = GetDisplayJob();
            // The flash message goes out for any job when announced, but jobs 25 and 4222 do not
            // get the flash effect.
            if (job != 25 && job != 4222) LaunchEffect(kEffectHideFlash, 0.0f, 0.0f, 0.0f, 0.0f);
        }
        m_shown = 0;
        // The client's own actor keeps its shadow and is not sent the hide message, and a client
        // account with the administrator right keeps seeing other actors as well.
        if (!IsPlayerAccount() && !GetClientState().CheckAidRight(kAdministratorRight)) {
            m_hasShadow = 0;
            SendMsg(nullptr, kMsgEndEffect, kEffectShadowMark, 0, 0, 0);
            SendMsg(nullptr, kMsgHideCharacter, 0, 0, 0, 0);
        }
        HideStateSprites();
        return;
    }
    if (announce) {
        SendMsg(nullptr, kMsgHideFlash, 0, 0, 0, 0);
        ClearRequestWait();
    }
    m_shown = 1;
    // The branch above leaves the own actor's shadow alone, so there is nothing to restore for it
    // here.
    if (!IsPlayerAccount()) m_hasShadow = 1;
    ShowStateSprites();
}

// Works like ApplyHiddenBit but also switches m_visible, and has neither flash nor request wait
// handling, which is why it takes no announce argument.
void CGameActor::ApplyCloakedBit(bool set) {
    RemoveStateEffects();
    if (set) {
        m_visible = 0;
        m_shown = 0;
        if (!IsPlayerAccount() && !GetClientState().CheckAidRight(kAdministratorRight)) {
            m_hasShadow = 0;
            SendMsg(nullptr, kMsgHideCharacter, 0, 0, 0, 0);
            SendMsg(nullptr, kMsgEndEffect, kEffectShadowMark, 0, 0, 0);
        }
        HideStateSprites();
        return;
    }
    m_visible = 1;
    m_shown = 1;
    if (!IsPlayerAccount()) m_hasShadow = 1;
    ShowStateSprites();
}

// Makes no exception for the own account or an administrator: the shadow goes for everyone.
// m_shown is left to the hidden and cloaked helpers.
void CGameActor::ApplyInvisibleBit(bool set) {
    RemoveStateEffects();
    if (set) {
        m_hasShadow = 0;
        m_visible = 0;
        SendMsg(nullptr, kMsgEndEffect, kEffectShadowMark, 0, 0, 0);
        HideStateSprites();
        return;
    }
    m_visible = 1;
    // The shadow stays off only for another actor whose m_shown is 0, that is, one still hidden in
    // another way. SetEffectStates runs the hidden and cloaked helpers first, so m_shown is
    // already up to date here.
    m_hasShadow = m_shown == 0 && !IsPlayerAccount() ? 0 : 1;
    ShowStateSprites();
}

// Takes the old state because the member already holds the new one. SetEffectStates calls this
// only when no hiding bit is set.
void CGameActor::ApplyCompanionBits(uint32_t oldEffectState) {
    const uint32_t changed = oldEffectState ^ m_effectState;
    if (Bit(changed, kStateCompanion)) {
        SendMsg(nullptr, Bit(m_effectState, kStateCompanion) ? kMsgShowCompanion : kMsgRemoveCompanion, 0, 0,
                0, 0);
    }
    if (Bit(changed, kStateJobSprite)) {
        SendMsg(nullptr, Bit(m_effectState, kStateJobSprite) ? kMsgShowJobSprite : kMsgRemoveJobSprite, 0, 0,
                0, 0);
    }
}

void CGameActor::ApplyRidingBits(uint32_t oldEffectState) {
    const uint32_t changed = oldEffectState ^ m_effectState;
    // The message does not say which bit changed, so the receiver depends on the number and order
    // of messages. A change from bit 19 to bit 23 sends riding off and then riding on, following
    // the order of kRidingBits.
    for (int32_t bit : kRidingBits) {
        if (!Bit(changed, bit)) continue;
        SendMsg(nullptr, Bit(m_effectState, bit) ? kMsgRidingOn : kMsgRidingOff, 0, 0, 0, 0);
    }
}

// ---- Body state ----

void CGameActor::LeaveBodyState(int32_t bodyState) {
    // Undoes what EnterBodyState started for the state being left. States without a case, such as
    // grey, rely on the colour reset at the end of SetEffectStates.
    switch (bodyState) {
        case kBodyStone:
            PlayStateSoundNearPlayer("_stone_explosion.wav");
            ClearRequestWait();
            break;
        case kBodyFrozen:
            SendMsg(nullptr, kMsgRemoveFrozen, 0, 0, 0, 0);
            SendMsg(nullptr, kMsgFrozenBreak, 0, 0, 0, 0);
            PlayStateSoundNearPlayer("_frozen_explosion.wav");
            // Being frozen held the frame and locked the colour, so both are released here at
            // once, whatever state comes next.
            m_motionFinished = 1;
            m_holdFrame = 0;
            m_colorLocked = 0;
            SetStateColor(255, 255, 255);
            ClearRequestWait();
            break;
        case kBodyStun:
            SendMsg(nullptr, kMsgRemoveStun, 0, 0, 0, 0);
            ClearRequestWait();
            break;
        case kBodySleep:
            SendMsg(nullptr, kMsgRemoveSleep, 0, 0, 0, 0);
            ClearRequestWait();
            break;
        case kBodyState7:
            SendMsg(nullptr, kMsgRemoveBody7, 0, 0, 0, 0);
            break;
        case kBodyState8: {
            // Each message ends one effect; the bound keeps a handler that
            // ends nothing from looping.
            size_t bound = GetEffectList().size();
            while (bound-- > 0 && HasEffect(kEffectBody8))
                SendMsg(nullptr, kMsgEndEffect, kEffectBody8, 0, 0, 0);
            break;
        }
        default:
            break;
    }
}

// The announce flag controls just the sounds here; sprites, tints and effects appear without it
// too, so a state applied silently still looks right.
void CGameActor::EnterBodyState(int32_t bodyState, bool announce) {
    switch (bodyState) {
        case kBodyStone:
            m_motionFinished = 1;
            m_holdFrame = 1;
            m_colorLocked = 1;
            SetStateColor(64, 64, 64);
            break;
        case kBodyFrozen:
            SendMsg(nullptr, kMsgShowFrozen, 0, 0, 0, 0);
            m_motionFinished = 1;
            m_holdFrame = 1;
            m_colorLocked = 1;
            SetStateColor(0, 128, 255);
            if (announce) PlayStateSoundNearPlayer("_stonecurse.wav");
            break;
        case kBodyStun:
            SendMsg(nullptr, kMsgShowStun, 0, 0, 0, 0);
            if (announce) PlayStateSoundNearPlayer("_stun.wav");
            break;
        case kBodySleep:
            SendMsg(nullptr, kMsgShowSleep, 0, 0, 0, 0);
            break;
        case kBodyGrey:
            m_colorLocked = 1;
            SetStateColor(128, 128, 128);
            break;
        case kBodyState7:
            SendMsg(nullptr, kMsgShowBody7, 0, 0, 0, 0);
            break;
        case kBodyState8:
            // Started through the once-only helper, so an effect 802 that is already running is
            // not doubled.
            LaunchEffectOnce(kEffectBody8);
            break;
        default:
            break;
    }
}

// ---- Health state ----

void CGameActor::ApplyHealthState(bool announce) {
    const auto health = static_cast<uint32_t>(m_healthState);
    const bool player = IsPlayerAccount();

    // The strong poison is tested first, so with bits 0 and 7 both set (0x81) the actor gets the
    // tint 255, 50, 255 and not the paler one.
    if (Bit(health, kHealthStrongPoison)) {
        if (player) s_playerPoisonShown = 1;
        m_colorLocked = 1;
        SetStateColor(255, 50, 255);
        AnnouncePoison(announce);
    } else if (Bit(health, kHealthPoison)) {
        if (player) s_playerPoisonShown = 1;
        // While effect 812 is on the actor, ordinary poison leaves the colour alone; the sound and
        // screen effect still follow the announce flag.
        if (!HasEffect(kEffectPoisonTint)) {
            m_colorLocked = 1;
            SetStateColor(255, 128, 255);
        }
        AnnouncePoison(announce);
    } else if (player) {
        // The shown flag remembers that the own actor was poisoned at an earlier call, so the end
        // message is sent once on recovery and not at each health update.
        if (s_playerPoisonShown == 1) SendMsg(nullptr, kMsgEndEffect, kEffectPoison, 0, 0, 0);
        s_playerPoisonShown = 0;
    }

    // Comes after poison so that its colour wins: a health state of 3, poison and curse, ends up
    // as 200, 50, 50.
    if (Bit(health, kHealthCurse)) {
        SendMsg(nullptr, kMsgShowCurse, 0, 0, 0, 0);
        m_colorLocked = 1;
        SetStateColor(200, 50, 50);
        if (announce) PlayStateSoundNearPlayer("_curse.wav");
    } else {
        // Sent whenever the bit is clear, even if there was no curse before, so the handler has to
        // accept a removal with nothing to remove. Silence and bit 5 below work the same way.
        SendMsg(nullptr, kMsgRemoveCurse, 0, 0, 0, 0);
    }

    if (Bit(health, kHealthSilence)) {
        if (announce) PlayStateSoundNearPlayer("_silence.wav");
        SendMsg(nullptr, kMsgShowSilence, 0, 0, 0, 0);
    } else {
        SendMsg(nullptr, kMsgRemoveSilence, 0, 0, 0, 0);
    }

    SendMsg(nullptr, Bit(health, kHealthBit5) ? kMsgShowHealth5 : kMsgRemoveHealth5, 0, 0, 0, 0);

    // Confusion has no sprite or tint here, just the announced sound.
    if (Bit(health, kHealthConfusion) && announce) PlayStateSoundNearPlayer("_confusion.wav");

    if (Bit(health, kHealthBlind)) {
        // Set even when announce is false and no effect is started here, so the later end message
        // may find nothing to end.
        if (player) s_playerBlindShown = 1;
        if (announce) {
            PlayStateSoundNearPlayer("_blind.wav");
            if (player) LaunchEffectOnce(kEffectBlind);
        }
    } else if (player) {
        if (s_playerBlindShown == 1) SendMsg(nullptr, kMsgEndEffect, kEffectBlind, 0, 0, 0);
        s_playerBlindShown = 0;
    }
}

void CGameActor::AnnouncePoison(bool announce) {
    // Split out because both poison branches share it. The sound can come from any actor near the
    // player, while the effect is started just for the own one.
    if (!announce) return;
    PlayStateSoundNearPlayer("_poison.wav");
    if (IsPlayerAccount()) LaunchEffectOnce(kEffectPoison);
}

// ---- Per-frame step ----

void CGameActor::ProcessStateEffects() {
    if (m_drawnFlag == 1) {
        m_drawFlags = 0;
        m_drawnFlag = 0;
    }
    // Without any effect bit the timer is parked at its idle value, so the next sight bit passes
    // the interval test at once.
    if (m_effectState == 0) {
        m_sightTimer = kSightTimerIdle;
        return;
    }
    // The timer restarts at 0 and is raised to 1 at the end of the same call, so the next launch
    // for this bit alone comes 270 calls later.
    if (Bit(m_effectState, kStateSight) && m_sightTimer >= kSightInterval) {
        m_sightTimer = 0;
        LaunchSightEffect(kEffectSight);
    }
    // Shares m_sightTimer with the test above; if that one has just launched, the timer is 0 and
    // this one waits.
    if (Bit(m_effectState, kStateSecondSight) && m_sightTimer >= kSecondSightInterval) {
        m_sightTimer = 0;
        LaunchSightEffect(kEffectSecondSight);
    }
    ++m_sightTimer;
}

void CGameActor::LaunchSightEffect(int32_t effectId) {
    CMorEffect* effect = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    if (effect == nullptr) return;
    // Picks one of ten presets, 1 to 10, from the object time, changing every 16 units. A time of
    // 1000 gives 62, then 62 % 10 + 1 = 3.
    const intptr_t preset = static_cast<intptr_t>((GetObjectTime() / 16) % 10 + 1);
    effect->SendMsg(this, kEffectMsgPreset, preset, 0, 0, 0);
}

// ---- Level aura and state effects ----

void CGameActor::UpdateLevelAura() {
    // Each job group has its own maximum level and aura message. The groups are tested in order
    // and the first match wins; a job in none of them keeps the ordinary maximum and message.
    const CClientState& state = GetClientState();
    if (state.m_aura == 0) return;  // auras switched off

    const int32_t job = GetDisplayJob();
    const int32_t level = m_baseLevel;
    int32_t maxLevel = state.m_maxBaseLevel;
    int32_t message = kMsgLevelAura;
    if (state.IsRuneKnightTierJob(job)) {
        maxLevel = state.m_maxBaseLevel3rd;
        message = kMsgLevelAuraThird;
    } else if (state.IsLateSuperNoviceJob(job)) {
        maxLevel = state.m_maxBaseLevelExtend2;
        message = kMsgLevelAuraExtended;
    } else if (state.IsJobGroup4211(job)) {
        maxLevel = state.m_maxBaseLevelUpperJob;
        message = kMsgLevelAuraExtended;
    } else if (state.IsHomunJob(job)) {
        // A homunculus at its own maximum gets the homunculus aura; the early
        // homunculi also get the ordinary aura at the ordinary maximum.
        if (level == state.m_maxBaseLevelHomun) {
            maxLevel = state.m_maxBaseLevelHomun;
            message = kMsgLevelAuraHomun;
        } else if (state.IsJob6048To6052(job)) {
            m_levelAuraShown = 0;
            return;
        }
    } else if (state.IsDoramJob(job)) {
        maxLevel = state.m_maxBaseLevelDoram;
        message = kMsgLevelAuraExtended;
    }

    // Tests for equality, so a level below or above the maximum gets no aura. Clearing the flag
    // also stops ShowStateSprites from asking again when the actor reappears.
    if (level == maxLevel) {
        SendMsg(nullptr, message, 0, 0, 0, 0);
    } else {
        m_levelAuraShown = 0;
    }
}

void CGameActor::RemoveStateEffects() {
    // Sends its end messages without checking what is running, so it can be called at any change
    // of a hiding bit.
    m_levelAuraMark = 0;
    // With the actor as sender the effect manager's own effects go too.
    for (int32_t effectId : {200, 976, 977, 978, 979, 1022, 1023, 1226, 1227}) {
        SendMsg(this, kMsgEndEffect, effectId, 0, 0, 0);
    }
    // The repeated ids are deliberate to keep: one message ends one effect, so listing 362 and 202
    // twice can end two running copies of each.
    for (int32_t effectId : {757, 880, 200, 397, 398, 362, 362, 201, 202, 202}) {
        SendMsg(nullptr, kMsgEndEffect, effectId, 0, 0, 0);
    }
}

// ---- Hat effects ----

void CGameActor::ApplyHatEffect(int32_t key, bool on) {
    // Asks the Lua table which effect belongs to the key. If there is no Lua state or the call
    // fails, the id is 0.
    int32_t effectId = 0;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua != nullptr && !lua->CallFunc("GetHatEffectID", "d>d", key - kHatEffectKeyBase, &effectId)) {
        effectId = 0;
    }
    CEffectMgr* manager = CEffectMgr::GetInstance();

    // The answer -1 means that the key itself is the effect id. Such effects exist only in the
    // effect manager, so without a manager nothing happens and the actor's own effects are not
    // tried.
    if (effectId == kHatEffectIsKey) {
        if (manager == nullptr) return;
        if (on) {
            manager->LaunchEffect(m_id, key, 0.0f, 0.0f, 0.0f, 0, -1, 0);
        } else {
            manager->RemoveOwnerEffect(m_id, key);
        }
        return;
    }

    // A running copy is removed first, whether turning on or off, so turning on an effect twice
    // restarts it instead of stacking it. The copy may belong to the manager or to the actor.
    if (manager != nullptr && manager->HasEffect(m_id, effectId)) {
        manager->RemoveOwnerEffect(m_id, effectId);
    } else if (HasEffect(effectId)) {
        SendMsg(nullptr, kMsgEndEffect, effectId, 0, 0, 0);
    }
    if (!ShouldRestartHatEffect(effectId, on)) return;
    CEffect* started =
        manager != nullptr ? manager->LaunchEffect(m_id, effectId, 0.0f, 0.0f, 0.0f, 0, -1, 0) : nullptr;
    // Fallback for when there is no manager or it returns no effect: the actor launches the effect
    // itself.
    if (started == nullptr) LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

// Effect 254 on the own player or on an actor of a player job keeps its state in
// the character's effect flags: "on" sets the flag, "off" toggles it; it runs
// again while the mark flags or the effect flags hold the flag. Every other
// effect runs again only when on.
bool CGameActor::ShouldRestartHatEffect(int32_t effectId, bool on) {
    const CClientState& state = GetClientState();
    const bool characterEffect =
        effectId == kCharacterHatEffect && (IsPlayer() || state.IsPcJob(GetDisplayJob()));
    // The flags live in CPc, so an actor with a player job that is not a CPc object is handled
    // like any other effect and simply follows the on argument.
    auto* character = characterEffect ? dynamic_cast<CPc*>(this) : nullptr;
    if (character == nullptr) return on;
    if (on) {
        character->m_effectFlags |= kCharacterHatEffectFlag;
    } else {
        character->m_effectFlags ^= kCharacterHatEffectFlag;
    }
    // Either set of flags is enough. If an "off" clears 0x10 in m_effectFlags but m_markFlags
    // still holds it, the effect runs again.
    return ((character->m_markFlags | character->m_effectFlags) & kCharacterHatEffectFlag) != 0;
}

void CGameActor::SetStateEffect(int32_t actorId, int32_t key, bool on) {
    // The actor's own id skips the search; an id that finds no actor is ignored.
    CGameActor* actor = actorId == m_id ? this : GetClientState().FindActor(actorId);
    if (actor != nullptr) actor->ApplyHatEffect(key, on);
}

// ---- Spheres and status balls ----

void CGameActor::SetSphereEffect(int32_t kind, int32_t count) {
    // The old spheres are ended before any test, so a count of 0 or a hidden actor simply ends up
    // without them. The actor is passed as sender so that effects held by the manager end as well.
    for (int32_t effectId : kSphereEffects) SendMsg(this, kMsgEndEffect, effectId, 0, 0, 0);
    // Returns before kind and count are stored, so m_sphereKind and m_sphereCount keep their
    // earlier values.
    if (count < 1 || Bit(m_effectState, kStateHidden) || Bit(m_effectState, kStateCloaked)) return;
    m_sphereKind = kind;
    m_sphereCount = count;
    const int32_t effectId = SphereEffectOfKind(kind);
    if (effectId == 0) return;

    CEffectMgr* manager = CEffectMgr::GetInstance();
    // The registration of effect 228 chooses the route for all five kinds, not just for kind 5.
    if (manager != nullptr && manager->IsRegistered(kEffectSphereFive)) {
        CEffect* effect = manager->LaunchEffect(m_id, effectId, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
        if (auto* orbs = dynamic_cast<CEnergyOrbEffect*>(effect); orbs != nullptr) orbs->SetOrbCount(count);
        return;
    }
    CMorEffect* effect = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    if (effect == nullptr) return;
    // The message carries the count as a 32-bit integer; the effect copies
    // three values (its parameter vector) from the pointer, so two zeros
    // follow the count.
    const std::array<int32_t, 3> orbCount{count, 0, 0};
    // The array is local to this method, so the effect has to copy the values during the call and
    // must not keep the pointer.
    effect->SendMsg(this, kEffectMsgCount, reinterpret_cast<intptr_t>(orbCount.data()), 0, 0, 0);
}

void CGameActor::SetStatusBall(int32_t index, int32_t on, int32_t value) {
    if (index < 0 || index >= static_cast<int32_t>(m_tetraBalls.size())) return;
    // A reference into m_tetraBalls, so the assignments to it below update the stored value of
    // this slot.
    int32_t& ball = m_tetraBalls[static_cast<size_t>(index)];
    CEffectMgr* manager = CEffectMgr::GetInstance();
    CTetraBallEffect* balls = nullptr;
    if (manager != nullptr) {
        // One effect carries all the balls of an actor, but its id depends on the ball it was
        // launched with, so all four ids are tried.
        for (int32_t effectId : kStatusBallEffects) {
            balls = dynamic_cast<CTetraBallEffect*>(manager->FindEffect(m_id, effectId));
            if (balls != nullptr) break;
        }
    }

    if (on != 1) {
        if (balls != nullptr) {
            // With a single ball left the whole effect is removed, so no empty effect stays
            // behind; with two or more just the ball of this slot goes.
            if (balls->CountBalls() < 2) {
                manager->RemoveEffect(balls);
            } else {
                balls->RemoveBall(index);
            }
        }
        ball = 0;
        return;
    }
    // An unchanged value returns early so that a repeated update does not add the ball again.
    if (value == 0 || value == ball) return;
    // The mask keeps the index within the four entries for any value: 6 gives index 2 and effect
    // 1263, and 4 gives index 0 and effect 1262.
    const int32_t kind = kStatusBallByValue[static_cast<size_t>(value & 3)];
    if (balls != nullptr) {
        balls->AddBall(kind, index);
    } else if (manager != nullptr) {
        auto* made =
            dynamic_cast<CTetraBallEffect*>(manager->LaunchEffect(m_id, kind, 0.0f, 0.0f, 0.0f, 0, -1, 0));
        // A newly launched effect starts with its first ball, which is moved to the requested
        // slot.
        if (made != nullptr) made->MoveFirstBall(index);
    }
    // Stores the full value, not the masked one, so 1 and 5 count as different although both
    // select effect 1264.
    ball = value;
}

// ---- Marks, missiles and attached effects ----

void CGameActor::MarkIfListed(int32_t id) {
    // Works only on maps with one of the two PvP flags. The mark goes on this actor if the given
    // id is the account id of a party member, and the search stops at the first match.
    const CWorld* world = LiveWorld();
    if (world == nullptr || (world->m_isPvpMap == 0 && world->m_isSecondPvpMap == 0)) return;
    const CClientState& state = GetClientState();
    const int32_t count = state.GetPartyMemberCount();
    for (int32_t n = 0; n < count; ++n) {
        if (state.GetPartyMemberByOrder(n).m_aid != id) continue;
        LaunchEffectOnce(kEffectPartyMark);
        return;
    }
}

void CGameActor::LaunchMonsterMissile(int32_t targetId, float delay) {
    if (GetLiveScene() == nullptr) return;
    // The display job alone decides what is launched; a job in neither list launches nothing. The
    // delay is used for arrows but not for root attacks.
    const int32_t job = GetDisplayJob();
    if (IsArrowMonsterJob(job)) {
        LaunchLiveAttackArrow(m_pos, targetId, delay, job);
    } else if (IsRootAttackMonsterJob(job)) {
        LaunchLiveMandraAttack(targetId, job);
    }
}

void CGameActor::ClearAttachedEffect(const CGameObject* object) {
    // Clears just the first slot that holds the object, and slot 1 is looked at before slot 0, so
    // an object in both needs two calls. The object itself is not deleted.
    for (size_t slot : kAttachedSlotOrder) {
        if (m_attachedEffects[slot] != object) continue;
        m_attachedEffects[slot] = nullptr;
        return;
    }
}

// ---- Emblem window ----

void CGameActor::MakeEmblemWnd() {
    const CClientState& state = GetClientState();
    if (state.IsMapProperty8() == 0 || IsOneOf(state.m_serviceType, {0, 3, 4, 8, 9})) return;
    if (GetLiveScene() == nullptr) return;
    const int32_t guildId = GetGuildId();
    const CGuildMgr* guilds = CGuildMgr::GetInstance();
    // Without a guild manager the window is still requested, with version 0.
    const int32_t version = guilds != nullptr ? guilds->GetEmblemVersion(guildId) : 0;
    MakeLiveActorEmblemWnd(this, guildId, version);
}

// The live scene is told to forget the window before its removal is posted and the pointer is
// cleared, so neither side goes on using a window that is about to go.
void CGameActor::RemoveEmblemWnd() {
    if (GetClientState().IsMapProperty8() == 0 || m_emblemWnd == nullptr) return;
    ForgetLiveEmblemWnd(m_emblemWnd);
    g_windowMgr.PostRemoveWindow(m_emblemWnd);
    m_emblemWnd = nullptr;
}

// ---- Helpers ----

bool CGameActor::IsPlayerAccount() const { return m_id == GetClientState().m_aid; }

// The sound is placed relative to the client's player: an actor at x 30 with the player at x 10
// gives an offset of 20. Without a world or a player there is no reference point and nothing is
// played.
void CGameActor::PlayStateSoundNearPlayer(const char* waveName) {
    const CWorld* world = LiveWorld();
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    if (player == nullptr) return;
    PlayStateSound(waveName, m_pos.x - player->m_pos.x, m_pos.z - player->m_pos.z);
}

void CGameActor::PlayStateSound(const char* waveName, float dx, float dz) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound != nullptr)
        sound->PlayWave(waveName, dx, 0.0f, dz, kSoundFarDistance, kSoundNearDistance, 1.0f);
}

// Replaces the low 24 bits and keeps the top byte, so a fade in progress survives a tint:
// 0x80FFFFFF with 64, 64, 64 becomes 0x80404040.
void CGameActor::SetStateColor(uint8_t red, uint8_t green, uint8_t blue) {
    m_color = (m_color & 0xFF000000u) | (static_cast<uint32_t>(red) << 16) |
              (static_cast<uint32_t>(green) << 8) | blue;
}

void CGameActor::ClearRequestWait() { ClearLiveRequestWait(); }

// The check matters because SetEffectStates can run repeatedly with the same state, and each call
// would otherwise add another copy of the effect.
void CGameActor::LaunchEffectOnce(int32_t effectId) {
    if (!HasEffect(effectId)) LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}
