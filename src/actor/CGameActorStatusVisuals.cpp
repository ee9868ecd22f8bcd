// What the statuses of an actor look like: message 110 turns a status id
// that starts or ends into owned effects, effects of the effect manager,
// colours, states, look overrides, the riding switch and a few client-wide
// switches of the player.

#include <algorithm>
#include <array>
#include <cstdint>

#include "actor/ActorInternals.h"
#include "actor/CGameActor.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "actor/StatusVisualTables.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CEnergyOrbEffect.h"
#include "effect/CMorEffect.h"
#include "framework/CSoundMgr.h"
#include "world/ActorGameModeLink.h"
#include "ui/controls/UIGage.h"
#include "world/CMapEnvironment.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Ids outside this range are dropped by ApplyStatusVisual before any handler sees them, so the
// upper bound has to grow along with a newly added status.
constexpr int32_t kFirstStatus = 2;
constexpr int32_t kLastStatus = 1167;
// From this status on, the status applies to the player or to the world's
// actor with this actor's id.
constexpr int32_t kFirstResolvedStatus = 1126;
// The status whose visual is the effect manager's lightning aura.
constexpr int32_t kLightningAuraStatus = 571;

// Actor messages sent by the statuses.
constexpr int32_t kVisualMsgBalloon = 7;
constexpr int32_t kVisualMsgAura = 51;
constexpr int32_t kMsgCovered = 69;
constexpr int32_t kMsgUncovered = 70;
constexpr int32_t kMsgMounted = 105;
constexpr int32_t kMsgDismounted = 106;
constexpr int32_t kVisualMsgTint = 127;
// Messages of a launched effect: its offset, its colour preset, its colours.
constexpr int32_t kEffectMsgOffset = 14;
constexpr int32_t kEffectMsgColour = 44;
constexpr int32_t kEffectMsgColours = 127;
constexpr int32_t kColourPreset = 0xFFFF;
constexpr int32_t kTintedPreset = 0xFFFE;

constexpr int32_t kMountedIdleState = 25;
// The same number GetStateAction gives for death under a look override, used by ApplyStillStatus
// for an actor with a disguise job.
constexpr int32_t kDisguisedDeathAction = 32;
// One bit that is tested in both the mark flags and the effect flags of a player character.
constexpr int32_t kHeadEffectMark = 0x10;
constexpr uint32_t kViewEffectMs = 10000;

// Sound distances of the status sounds.
constexpr int32_t kVisualSoundFarDistance = 250;
constexpr int32_t kVisualSoundNearDistance = 40;

constexpr char kCastingSound[] = "effect\\t_캐스팅.wav";
constexpr char kWindSound[] = "effect\\t_바람방출.wav";
constexpr char kBounceSound[] = "effect\\T_벽튕김.wav";
constexpr char kBlindSound[] = "effect\\_blind.wav";
constexpr char kManholeSound[] = "effect\\manhole.wav";
constexpr char kPoisonBurstSound[] = "effect\\s포이즌버스터.wav";

// The balloon texts of the statuses 277..281.
constexpr std::array<const char*, 5> kBoostTexts = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};

// True if any of bits 1, 2 or 6 is set, a mask of 0x46. ApplyAuraStatus shows no aura in that
// case.
bool EffectBitHides(uint32_t effectState) { return (effectState & ((1u << 1) | (1u << 2) | (1u << 6))) != 0; }

}  // namespace

// ---- Dispatch ----

void CGameActor::ApplyStatusVisual(int32_t status, int32_t onValue, int32_t value, int32_t value2) {
    if (status < kFirstStatus || status > kLastStatus) return;
    const bool on = onValue != 0;
    // These statuses bypass the handlers below, so a case for such an id has to go into
    // ApplyResolvedOnSelf.
    if (status >= kFirstResolvedStatus) {
        ApplyResolvedStatus(status, on, onValue, value);
        return;
    }
    if (status == kLightningAuraStatus) {
        if (CEffectMgr* manager = CEffectMgr::GetInstance(); manager != nullptr)
            manager->LaunchLightningAura(this, on, value);
        return;
    }
    // The handlers are tried in this order and the first to return true ends the search. A status
    // that is in a table therefore hides a later case with the same number. True means the status
    // belongs to that handler, even if it had nothing to do for this actor.
    if (ApplyTableStatus(status, on, value)) return;
    if (ApplyManagerStatus(status, on)) return;
    // Gets the raw on value, because its statuses tell 1 apart from other non-zero values.
    if (ApplyExactOnStatus(status, onValue, value)) return;
    if (ApplyLookStatus(status, on, value)) return;
    if (ApplyPlayerStatus(status, on, value)) return;
    ApplyOwnStatus(status, on, value2);
}

// Owned effects, coloured copies and hat effects.
bool CGameActor::ApplyTableStatus(int32_t status, bool on, int32_t value) {
    // A negative result means the status is not in the table, so the next one is tried.
    if (const int32_t effect = FindStatusEffect(StatusOwnedEffects(), status); effect >= 0) {
        // Old instances end first even when the status is switched on, so a repeated on message
        // does not stack copies.
        RemoveAllEffects(effect);
        if (on) LaunchEffect(effect, 0.0f, 0.0f, 0.0f, 0.0f);
        return true;
    }
    if (const int32_t effect = FindStatusEffect(StatusOwnedEffectsRemovedOnce(), status); effect >= 0) {
        // Ends at most one instance, so further copies of the effect survive a single off message.
        RemoveOneEffect(effect);
        if (on) LaunchEffect(effect, 0.0f, 0.0f, 0.0f, 0.0f);
        return true;
    }
    if (const int32_t colour = FindStatusEffect(StatusColouredCopies(), status); colour >= 0) {
        // The statuses of this table, and status 86 too, share one effect id. Starting one
        // replaces the coloured copy of another, and ending one also ends a copy that another
        // started.
        RemoveAllEffects(kCharacterOnlyEffect);
        if (on) LaunchColouredEffect(kCharacterOnlyEffect, kColourPreset, colour);
        return true;
    }
    if (const int32_t key = FindStatusEffect(StatusHatEffects(), status); key >= 0) {
        SetStateEffect(m_id, key, on);
        return true;
    }
    switch (status) {
        case 86:
            RemoveAllEffects(203);
            if (on) LaunchEffect(203, 0.0f, 0.0f, 0.0f, 0.0f);
            RemoveAllEffects(kCharacterOnlyEffect);
            if (on) LaunchColouredEffect(kCharacterOnlyEffect, kTintedPreset, 128);
            return true;
        case 334:
        case 869:
            RemoveAllEffects(792);
            if (on) LaunchColouredEffect(792, kColourPreset, 792);
            return true;
        case 445:
            // For jobs that are not player jobs the status counts as handled but shows nothing.
            if (!GetClientState().IsPcJob(GetDisplayJob())) return true;
            RemoveAllEffects(925);
            if (on) LaunchColouredEffect(925, kColourPreset, 925);
            return true;
        case 895:
            // The value selects the key, so value 2 uses 1936. The off message has to carry the
            // same value to reach the key that was switched on.
            SetStateEffect(m_id, 1934 + value, on);
            return true;
        default:
            return false;
    }
}

// Effects of the effect manager under this actor's id.
bool CGameActor::ApplyManagerStatus(int32_t status, bool on) {
    if (const int32_t effect = FindStatusEffect(StatusManagerEffectsAtActor(), status); effect >= 0) {
        if (on) {
            StartManagerEffect(effect, true);
        } else {
            StopManagerEffect(effect);
        }
        return true;
    }
    if (const int32_t effect = FindStatusEffect(StatusManagerEffectsRestarted(), status); effect >= 0) {
        // A running effect is stopped before it is started again, so switching on twice restarts
        // it. It is launched with a zero position, not that of the actor.
        if (IsManagerEffectRunning(effect)) StopManagerEffect(effect);
        if (on) StartManagerEffect(effect, false);
        return true;
    }
    if (InRange(status, 1016, 1025)) {
        // Ten statuses map onto ten consecutive effects: 1016 gives 1151 and 1025 gives 1160.
        const int32_t effect = status + 135;
        if (on) {
            StartManagerEffect(effect, false);
        } else if (IsManagerEffectRunning(effect)) {
            StopManagerEffect(effect);
        }
        return true;
    }
    const CEffectMgr* manager = CEffectMgr::GetInstance();
    switch (status) {
        case 675:
            if (on) {
                StartManagerEffect(1013, false);
            } else {
                StopManagerEffect(1013);
            }
            return true;
        case 919:
            if (!on) {
                // Unlike status 937 below, a repeated on message leaves the running effect alone
                // and does not restart it.
                StopManagerEffect(1097);
            } else if (!IsManagerEffectRunning(1097)) {
                StartManagerEffect(1097, true);
            }
            return true;
        case 937:
            StopManagerEffect(1096);
            if (on) StartManagerEffect(1096, true);
            return true;
        case 645:
            StopManagerEffect(998);
            // Started just when the manager knows the effect. The stop above does not depend on
            // that.
            if (on && manager != nullptr && manager->IsRegistered(998)) StartManagerEffect(998, true);
            return true;
        case 1050:
        case 1055: {
            const int32_t effect = status == 1050 ? 1201 : 1222;
            if (IsManagerEffectRunning(effect)) StopManagerEffect(effect);
            // Leaves before the sound, so switching off is silent.
            if (!on) return true;
            StartManagerEffect(effect, false);
            PlayStatusSoundAtActor(status == 1050 ? kCastingSound : kWindSound);
            return true;
        }
        default:
            return false;
    }
}

// Statuses that count as on only for an on value of exactly 1, and the
// status balls, which take the on value as it is.
bool CGameActor::ApplyExactOnStatus(int32_t status, int32_t onValue, int32_t value) {
    // An on value of 2, for example, counts as off here although the other handlers take it as on.
    const bool on = onValue == 1;
    if (InRange(status, 363, 367)) {
        // Statuses 363 to 367 become ball indices 0 to 4. The on value is passed through unchanged
        // and not reduced to on or off.
        SetStatusBall(status - 363, onValue, value);
        return true;
    }
    switch (status) {
        case 434:
            DropEffect(879);
            if (on) LaunchEffect(879, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 439:
        case 441:
        case 451: {
            const int32_t effect = status == 439 ? 865 : status == 441 ? 867 : 871;
            // Switching these three off changes nothing here. The effect is replaced on the next
            // on message.
            if (!on) return true;
            DropEffect(effect);
            LaunchEffect(effect, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        }
        case 435:
            SendMsg(this, on ? kMsgCovered : kMsgUncovered, 0, 0, 0, 0);
            return true;
        case 339:
            ApplyLevelEffectStatus(onValue, value);
            return true;
        case 1125:
            if (!on) {
                // The sound belongs to the start of the effect, so repeating the on message while
                // it runs is silent.
                if (IsManagerEffectRunning(1362)) StopManagerEffect(1362);
            } else if (!IsManagerEffectRunning(1362)) {
                StartManagerEffect(1362, false);
                PlayStatusSound(kPoisonBurstSound, 0.0f, 0.0f, 0.0f);
            }
            return true;
        default:
            return false;
    }
}

// States, colours, looks and jobs.
bool CGameActor::ApplyLookStatus(int32_t status, bool on, int32_t value) {
    switch (status) {
        case 29:
            ApplyStillStatus(on);
            return true;
        case 416:
        case 417:
            // The same call freezes the frame, locks the colour and darkens all three channels
            // from 255 to 64. Switching off undoes all three.
            m_holdFrame = on ? 1 : 0;
            m_colorLocked = on ? 1 : 0;
            SetStateColor(on ? 0x40 : 0xFF, on ? 0x40 : 0xFF, on ? 0x40 : 0xFF);
            return true;
        case 613:
            ApplyRidingSwitch(on);
            return true;
        case 621:
        case 651:
        case 665: {
            const int32_t kind = status == 621 ? 0 : status == 651 ? 1 : 2;
            // An override of -1 removes the look. The kind tells which of the three statuses is
            // meant.
            SetLookOverride(on ? value : -1, kind);
            // GetStateAction(3) is 32 under an override and 64 without one. A body already lying
            // dead gets no state change that would correct this, so its action is set again, after
            // the override has been removed.
            if (!on && m_state == kDeadState) SetAction(GetStateAction(kDeadState), 4, 1);
            return true;
        }
        case 672:
            m_status672Flag = on ? 1 : 0;
            return true;
        case 673:
            ApplyAuraStatus(on, value);
            return true;
        case 710:
            // Switching off sends nothing, so the tint is not taken back here.
            if (on) SendMsg(this, kVisualMsgTint, 50, 150, 255, 0);
            return true;
        case 856:
            // The value alone decides the look. Whether the status is on is not consulted, so an
            // off message has to carry the value that should remain.
            ApplyCostumeStatus(value);
            return true;
        case 982:
            if (auto* pc = dynamic_cast<CPc*>(this);
                pc != nullptr && GetClientState().IsDoramJob(GetDisplayJob()))
                pc->m_attackStyleFlag = on ? 1 : 0;
            return true;
        default:
            return false;
    }
}

// Client-wide switches that only the player's own statuses change; some
// also end an effect on every actor.
bool CGameActor::ApplyPlayerStatus(int32_t status, bool on, int32_t value) {
    const bool player = IsPlayerAccount();
    CClientState& state = GetClientState();
    switch (status) {
        case 34:
            // For other actors the status is still reported as handled, so the later handler is
            // not tried.
            if (!player) return true;
            // Switching off zeroes the time and leaves the kind as it was, so the time has to be
            // read as the sign that the effect is on.
            state.m_timedViewEffectTime = on ? kViewEffectMs : 0;
            if (on) state.m_timedViewEffectKind = 2;
            // An up vector of -1 turns the view upside down and 1 puts it upright again.
            if (LiveView() != nullptr) LiveView()->SetUpVector(C3dVector{0.0f, on ? -1.0f : 1.0f, 0.0f});
            return true;
        case 149:
        case 1056:
        case 1057:
        case 1058:
        case 1059:
        case 160:
            // The player's darkening; 149 darkens only when the statuses are
            // re-applied, not when it is switched.
            if (player && status != 149) {
                if (on) {
                    g_mapEnvironment.SetDarken();
                } else {
                    g_mapEnvironment.ClearDarken();
                }
            }
            // This part is outside the player check, so the effect ends on whichever actor loses
            // the status. Status 149 takes part here although it does not switch the darkening.
            if (status != 160 && !on) RemoveAllEffects(424);
            return true;
        case 152:
            // The level in the value is what counts, on or off.
            if (player) ApplyBlindLevel(value);
            return true;
        case 264:
            if (!player) return true;
            // Set the same way by on and off messages.
            state.m_timedViewEffectTime = 1;
            state.m_timedViewEffectKind = 1;
            return true;
        default:
            return false;
    }
}

// The statuses with a behaviour of their own.
bool CGameActor::ApplyOwnStatus(int32_t status, bool on, int32_t value2) {
    const CEffectMgr* manager = CEffectMgr::GetInstance();
    const auto registered = [manager](int32_t effect) {
        return manager != nullptr && manager->IsRegistered(effect);
    };
    if (InRange(status, 277, 281)) {
        // The index is 0 to 4 within the range just checked. The pointer travels as an integer,
        // which works because the texts are string literals that live as long as the program. Text
        // and effect appear for off messages too.
        SendMsg(this, kVisualMsgBalloon, reinterpret_cast<intptr_t>(kBoostTexts[static_cast<size_t>(status - 277)]),
                0, 0, 0);
        LaunchEffect(456, 0.0f, 0.0f, 0.0f, 0.0f);
        return true;
    }
    switch (status) {
        case 87:
        case 235:
            ApplyMarkStatus(on);
            return true;
        case 95:
            // This status just ends an effect and starts none, whichever way it is switched.
            RemoveAllEffects(453);
            return true;
        case 97: {
            if (on) {
                // The check keeps a repeated on message from adding a second instance.
                if (!HasEffect(655)) LaunchEffect(655, 0.0f, 0.0f, 0.0f, 0.0f);
                return true;
            }
            // Each instance ends with an ending effect of its own.
            for (int32_t count = CountOwnedEffects(655); count > 0; --count) {
                DropEffect(655);
                LaunchEffect(656, 0.0f, 0.0f, 0.0f, 0.0f);
            }
            return true;
        }
        case 103:
            RemoveAllEffects(367);
            RemoveAllEffects(474);
            // The second effect accompanies the first, so it is launched just when the first one
            // came into being.
            if (on && LaunchEffect(367, 0.0f, 0.0f, 0.0f, 0.0f) != nullptr)
                LaunchEffect(474, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 105:
            DropEffect(369);
            if (on) LaunchEffect(369, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 121:
            DropEffect(395);
            // Statuses 121 and 122 share effect 396, so switching either one off ends it for both.
            RemoveAllEffects(396);
            if (on) LaunchEffect(396, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 122:
            RemoveAllEffects(396);
            if (on) LaunchEffect(396, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 133:
            // The test has to come before the drop: effect 443 follows the end of a present 442
            // and would not appear once that is gone.
            if (HasEffect(442)) LaunchEffect(443, 0.0f, 0.0f, 0.0f, 0.0f);
            DropEffect(442);
            return true;
        case 134:
            PlayStatusSoundAtActor(kBounceSound);
            LaunchEffect(426, 0.0f, 0.0f, 0.0f, 0.0f);
            if (HasEffect(442)) DropEffect(442);
            return true;
        case 159:
            if (on) LaunchEffect(546, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 165:
        case 166:
        case 167:
        case 232:
            // Four statuses share this pair of effects, so switching one off ends the pair even if
            // another of them is still on.
            RemoveAllEffects(418);
            RemoveAllEffects(544);
            if (on && LaunchEffect(418, 0.0f, 0.0f, 0.0f, 0.0f) != nullptr)
                LaunchEffect(544, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 350: {
            RemoveAllEffects(833);
            if (!on) return true;
            CMorEffect* effect = LaunchEffect(833, 0.0f, 0.0f, 0.0f, 0.0f);
            C3dVector offset{2.0f, 0.0f, 0.0f};
            // The message carries the address of a local variable, which is valid until this block
            // ends.
            if (effect != nullptr)
                effect->SendMsg(this, kEffectMsgOffset, reinterpret_cast<intptr_t>(&offset), 0, 0, 0);
            return true;
        }
        case 360:
            RemoveAllEffects(744);
            if (on) LaunchEffect(744, 0.0f, 0.0f, 0.0f, 0.0f);
            // Not every actor has a gauge. Style 0 is used while the status is on and style 1
            // afterwards.
            if (m_hpGauge != nullptr) m_hpGauge->SetStyle(on ? 0 : 1);
            return true;
        case 394:
            // The number of 809 instances bounds the loop, and one end message for 819 goes with
            // each of them.
            for (int32_t count = CountOwnedEffects(809); count > 0; --count) {
                DropEffect(809);
                DropEffect(819);
            }
            if (on) LaunchEffect(809, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 405:
            // Switching off is ignored here, and the check keeps a repeated on message from adding
            // a copy.
            if (on && !HasEffect(909)) LaunchEffect(909, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 422:
            RemoveAllEffects(823);
            if (!on) return true;
            PlayStatusSound(kManholeSound, 0.0f, 0.0f, 0.0f);
            // Monsters get the sound without the effect.
            if (!IsMonsterJob(GetDisplayJob())) LaunchEffect(823, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 646: {
            RemoveAllEffects(394);
            if (!on) return true;
            CMorEffect* effect = LaunchEffect(394, 0.0f, 0.0f, 0.0f, 0.0f);
            if (effect != nullptr) effect->SendMsg(this, kEffectMsgColours, 180, 180, -1, 0);
            return true;
        }
        case 659:
            StopManagerEffect(1005);
            if (on && registered(1005)) {
                StartManagerEffect(1005, false);
                // The manager is not null here, because registered() is false without one. The
                // cast below also covers a lookup that finds nothing or an effect of another type.
                CEffect* orbs = manager->FindEffect(m_id, 1005);
                if (auto* energyOrbs = dynamic_cast<CEnergyOrbEffect*>(orbs)) energyOrbs->SetOrbCount(10);
            }
            RemoveAllEffects(963);
            if (on) LaunchEffect(963, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 696:
            // The flag follows value2 and not the on value, so an on message with value2 of 0
            // clears it.
            SetStatus696(value2 != 0 ? 1 : 0, value2);
            return true;
        case 722:
            DropEffect(1056, true);
            if (on && registered(1056)) StartManagerEffect(1056, true);
            return true;
        case 730:
            RemoveAllEffects(1040);
            if (!on) return true;
            // Three copies run at once. The removal above counts instances, so it takes all of
            // them away on the next message.
            for (int32_t copy = 0; copy < 3; ++copy) LaunchEffect(1040, 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        case 754:
            if (CEffectMgr* effects = CEffectMgr::GetInstance())
                effects->LaunchEffect(CEffectMgr::kNoOwner, 1076, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
            return true;
        case 755: {
            DropEffect(1075, true);
            if (!on) return true;
            // Without a live scene the actor counts as unmarked, so effect 1061 is then still
            // shown. A marker suppresses 1061 but not 1075.
            const bool marked = GetLiveScene() != nullptr && HasLiveIdMarker(m_id);
            if (!marked && registered(1061)) StartManagerEffect(1061, true);
            if (registered(1075)) StartManagerEffect(1075, true);
            return true;
        }
        case 757:
            if (!on) return true;
            DropEffect(1061);
            if (CEffectMgr* effects = CEffectMgr::GetInstance())
                effects->LaunchEffect(CEffectMgr::kNoOwner, 1074, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
            return true;
        case 1014:
            if (on) {
                LaunchEffect(1148, 0.0f, 0.0f, 0.0f, 0.0f);
            } else {
                RemoveAllEffects(1148);
            }
            return true;
        default:
            return false;
    }
}

// ---- Statuses on the resolved actor ----

void CGameActor::ApplyResolvedStatus(int32_t status, bool on, int32_t onValue, int32_t value) {
    // The player applies the status to itself. Any other object looks up the world's actor with
    // its id, which need not be the object that received the call, and does nothing if there is no
    // such actor.
    CGameActor* target = this;
    if (!IsPlayerAccount()) {
        CWorld* world = LiveWorld();
        target = world != nullptr ? world->GetActor(static_cast<uint32_t>(m_id)) : nullptr;
    }
    if (target != nullptr) target->ApplyResolvedOnSelf(status, on, onValue, value);
}

void CGameActor::ApplyResolvedOnSelf(int32_t status, bool on, int32_t onValue, int32_t value) {
    if (const int32_t effect = FindStatusEffect(StatusResolvedOwnedEffects(), status); effect >= 0) {
        // At most one instance is ended before the launch, as with the table of effects removed
        // once.
        RemoveOneEffect(effect);
        if (on) LaunchEffect(effect, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    switch (status) {
        case 1126:
        case 1166: {
            const int32_t effect = status == 1126 ? 1644 : 1599;
            StopManagerEffect(effect);
            if (on) StartManagerEffect(effect, false);
            return;
        }
        case 1149: {
            // Any on value other than 1 gives style 0, the dismounted one. Otherwise value 2 gives
            // style 2 and all other values style 1.
            const int32_t style = onValue != 1 ? 0 : value == 2 ? 2 : 1;
            SetMountStyle(style);
            // The player's own character record is kept in step with the actor.
            if (IsPlayerAccount()) GetClientState().m_ownCharacter.mountStyle = style;
            SendMsg(this, style != 0 ? kMsgMounted : kMsgDismounted, 0, 0, 0, 0);
            return;
        }
        default:
            return;
    }
}

// ---- Statuses with several steps ----

// The head mark of statuses 87 and 235: a player character toggles its mark
// flag and shows the mark while either flag word has it; other actors show
// it while the status is on.
void CGameActor::ApplyMarkStatus(bool on) {
    // One end message for 1132 goes with each 254, since the two are launched as a pair at the end
    // of this method.
    for (int32_t count = CountOwnedEffects(254); count > 0; --count) {
        DropEffect(254);
        DropEffect(1132);
    }
    const CClientState& state = GetClientState();
    const bool characterLike = m_id == state.m_gid || state.IsPcJob(GetDisplayJob());
    auto* pc = dynamic_cast<CPc*>(this);
    bool show = false;
    // An actor that counts as a player character but is no CPc has no flag words, so it shows no
    // mark at all.
    if (characterLike && pc != nullptr) {
        if (on) {
            pc->m_markFlags |= kHeadEffectMark;
        } else {
            pc->m_markFlags ^= kHeadEffectMark;
        }
        // The bit in the effect flags keeps the mark visible even when this status has cleared its
        // own bit.
        show = ((pc->m_markFlags | pc->m_effectFlags) & kHeadEffectMark) != 0;
    } else if (!characterLike) {
        show = on;
    }
    if (show && LaunchEffect(254, 0.0f, 0.0f, 0.0f, 0.0f) != nullptr)
        LaunchEffect(1132, 0.0f, 0.0f, 0.0f, 0.0f);
}

// The player's darkness level 2..11 (effects 475..484) and the base effect.
void CGameActor::ApplyBlindLevel(int32_t level) {
    if (InRange(level, 2, 11)) {
        // Level 2 maps to 475 and level 11 to 484. A level outside that range skips this block,
        // keeps the level effects as they are and just renews the base effect.
        const int32_t levelEffect = level + 473;
        // Tested before the loop removes the level effects, so the opening effect and the sound
        // come with a change of level and not with a repeated message.
        if (!HasEffect(levelEffect)) {
            LaunchEffect(487, 0.0f, 0.0f, 0.0f, 0.0f);
            PlayStatusSound(kBlindSound, 0.0f, -100.0f, 0.0f);
        }
        for (int32_t effect = 475; effect <= 484; ++effect) RemoveOneEffect(effect);
        LaunchEffect(levelEffect, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    DropEffect(164);
    CMorEffect* baseEffect = LaunchEffect(164, 0.0f, 0.0f, 0.0f, 0.0f);
    // Keeps the player's pointer on the instance just launched, since the previous one was told to
    // end. It is null if the launch failed.
    if (auto* player = dynamic_cast<CPlayer*>(this)) player->m_baseEffect = baseEffect;
}

// Status 29 holds the actor still in its lying pose.
void CGameActor::ApplyStillStatus(bool on) {
    if (on) {
        // The lock makes ChangeState return early, so the lying pose is set through SetAction and
        // stays until the status ends.
        m_stateLocked = 1;
        SetAction(m_disguiseJob > 0 ? kDisguisedDeathAction : GetStateAction(kDeadState), 4, 1);
        m_holdFrame = 1;
        return;
    }
    m_stateLocked = 0;
    // ChangeState refuses to leave the dead state or a locked one, so both fields are reset before
    // it is called. The call then sets the standing action and reports the cell.
    m_state = 0;
    m_lyingDepth = 0;
    m_pickable = 1;
    ChangeState(0, 1);
    // Released after the standing action is set, since the pose was held on its frame.
    m_holdFrame = 0;
}

void CGameActor::ApplyRidingSwitch(bool on) {
    if (on) {
        SetRiding(1);
        // State 25 gives way to standing once the actor rides. Other states continue.
        if (m_state == kMountedIdleState) ChangeState(0, 1);
    } else {
        SetRiding(0);
        if (const RidingJobPair* pair = FindRidingJob(GetDisplayJob()); pair != nullptr) {
            if (pair->setsJobField) {
                // Some jobs have just the field replaced, which leaves the body, state effects and
                // level aura to be refreshed by hand. The rest go through SetJob.
                m_job = pair->baseJob;
                SetBodyByJob(GetDisplayJob());
                RemoveStateEffects();
                UpdateLevelAura();
            } else {
                SetJob(pair->baseJob);
            }
        }
    }
    // Body, palette and robe are set again after both branches, because riding and the job may
    // have changed what has to be drawn.
    SetBodyByJob(GetDisplayJob());
    SetBodyPalette(m_paletteNo);
    SetRobe(0, 1);
}

void CGameActor::ApplyAuraStatus(bool on, int32_t value) {
    if (!on) {
        m_aura = 0;
        SendMsg(this, kMsgRemoveAura, 0, 0, 0, 0);
        return;
    }
    // A repeated message with the same value does not restart the aura.
    if (value == m_aura) return;
    // Remembered before the test below, so a hidden actor still records which aura it has. The old
    // aura is not removed in that case.
    m_aura = value;
    if (EffectBitHides(m_effectState)) return;
    // The old aura goes first, so that two do not overlap.
    SendMsg(this, kMsgRemoveAura, 0, 0, 0, 0);
    SendMsg(this, kVisualMsgAura, 0, 0, 0, 0);
}

void CGameActor::ApplyCostumeStatus(int32_t value) {
    if (IsPlayerAccount()) GetClientState().m_ownCharacter.status856Value = value;
    // Stored before the refreshes, which rebuild the body and the file names afterwards.
    m_costume30 = value;
    SetBodyByJob(GetDisplayJob());
    RefreshImfName();
    RefreshHairPaletteName();
    RefreshBodyPaletteName();
}

// Status 339: one level effect of 1..10, from one of two effect sets.
void CGameActor::ApplyLevelEffectStatus(int32_t onValue, int32_t value) {
    // An on message with a level outside 1 to 10 is ignored and leaves the present effect running.
    if (onValue == 1 && !InRange(value, 1, 10)) return;
    // Both sets are stopped, because the setting that chooses between them may have changed since
    // the effect was started.
    for (int32_t effect = 1300; effect <= 1309; ++effect) StopManagerEffect(effect);
    for (int32_t effect = 1467; effect <= 1476; ++effect) StopManagerEffect(effect);
    if (onValue != 1) return;
    // Level 3 starts effect 1469 with the alternate setting and 1302 without it.
    StartManagerEffect(GetClientState().m_alternateEffect == 1 ? value + 1466 : value + 1299, false);
}

// ---- Helpers ----

int32_t CGameActor::CountOwnedEffects(int32_t effectId) const {
    // Counts the instances in the actor's own list and passes over null entries. Effects started
    // through StartManagerEffect are asked for with IsManagerEffectRunning instead.
    const std::list<CMorEffect*>& effects = GetEffectList();
    return static_cast<int32_t>(
        std::count_if(effects.begin(), effects.end(), [effectId](const CMorEffect* effect) {
            return effect != nullptr && effect->GetEffectId() == effectId;
        }));
}

// Ends the instances present now, one message each; an effect launched
// meanwhile by another path is left alone.
void CGameActor::RemoveAllEffects(int32_t effectId) {
    for (int32_t count = CountOwnedEffects(effectId); count > 0; --count) DropEffect(effectId);
}

void CGameActor::RemoveOneEffect(int32_t effectId) {
    if (HasEffect(effectId)) DropEffect(effectId);
}

void CGameActor::DropEffect(int32_t effectId, bool fromSelf) {
    // The message goes to this actor in both cases. The flag changes just the sender, which is
    // this actor or null.
    SendMsg(fromSelf ? this : nullptr, kMsgEndEffect, effectId, 0, 0, 0);
}

void CGameActor::LaunchColouredEffect(int32_t effectId, int32_t first, int32_t second) {
    CMorEffect* effect = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    // The colour is sent to the new instance itself, so other running copies of the effect keep
    // theirs. A failed launch is passed over.
    if (effect != nullptr) effect->SendMsg(this, kEffectMsgColour, first, second, 0, 0);
}

// Registers the effect under this actor's id, which is what StopManagerEffect and
// IsManagerEffectRunning look for. Without atActor a zero position is passed in place of the
// actor's.
void CGameActor::StartManagerEffect(int32_t effectId, bool atActor) {
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (manager == nullptr) return;
    const C3dVector position = atActor ? m_pos : C3dVector{0.0f, 0.0f, 0.0f};
    manager->LaunchEffect(m_id, effectId, position.x, position.y, position.z, 0, -1, 0);
}

void CGameActor::StopManagerEffect(int32_t effectId) {
    if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->RemoveOwnerEffect(m_id, effectId);
}

bool CGameActor::IsManagerEffectRunning(int32_t effectId) const {
    const CEffectMgr* manager = CEffectMgr::GetInstance();
    // Without a manager the answer is false, so callers then skip the stop.
    return manager != nullptr && manager->HasEffect(m_id, effectId);
}

// Plays the sound at the actor's place as seen from the player: with the actor at x 30 and the
// player at x 10 the offset is 20. Height is left out, and without a player there is no sound.
void CGameActor::PlayStatusSoundAtActor(const char* waveName) {
    const CWorld* world = LiveWorld();
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    if (player == nullptr) return;
    PlayStatusSound(waveName, m_pos.x - player->m_pos.x, 0.0f, m_pos.z - player->m_pos.z);
}

// The position is an offset like the one computed above, so callers that pass zeros play the sound
// without any distance from the player.
void CGameActor::PlayStatusSound(const char* waveName, float x, float y, float z) {
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave(waveName, x, y, z, kVisualSoundFarDistance, kVisualSoundNearDistance, 1.0f);
}
