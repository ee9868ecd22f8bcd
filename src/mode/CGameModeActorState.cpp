// The looping effects and the look that an actor's state words give it: the
// appearance packets call this once the actor is in the world.

#include <cstdint>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "effect/CMorEffect.h"
#include "mode/CGameMode.h"

namespace {

// Effect-state bits.
constexpr uint32_t kStateNoLevelAura = 0x40;
constexpr uint32_t kStateHidden = 0x02 | 0x04;

// Option flags.
constexpr uint32_t kOptionFirst = 0x0001;
constexpr uint32_t kOptionSecond = 0x0002;
constexpr uint32_t kOptionThird = 0x0004;
constexpr uint32_t kOptionFourth = 0x4000;
constexpr uint32_t kOptionGrey = 0x0020;

// The option effect of a character and the value its message 44 takes per option.
constexpr int32_t kOptionEffect = 166;
constexpr int32_t kEffectMsgValues = 44;
constexpr intptr_t kOptionValueAll = 0xFFFF;
constexpr int32_t kFourthOptionEffect = 617;

// One option bit of a character and the effect (or the pair of effects)
// that it adds, in the order in which they are added. A pair is added only
// when the actor lacks the first effect of it. The grey bit is no effect.
struct CharacterOptionEffect {
    uint32_t bit;
    int32_t effect;
    int32_t pairedEffect;  // 0: none
};
constexpr CharacterOptionEffect kCharacterEffects[] = {
    {0x0008, 203, 0}, {0x0010, 254, 1132}, {0x1000, 418, 544}, {0x2000, 419, 0}, {0x8000, 424, 0},
    {0x20000, 586, 0}, {0x10000, 655, 0},  {0x0040, 474, 0},   {0x0100, 382, 0}, {0x0080, 368, 0},
    {0x0200, 394, 0}, {0x0400, 396, 0},    {kOptionGrey, 0, 0}, {0x0800, 375, 0},
};

// The effects a hidden actor loses; a character also loses 586.
constexpr int32_t kHiddenRemoved[] = {203, 254, 1132, 418};
constexpr int32_t kHiddenRemovedCharacter = 586;

// An option bit of other actors that adds its effect while set and removes
// every one while clear: `afterRemoval` is launched after each removal; a
// paired effect is added and removed together with the first one.
struct ToggledEffect {
    uint32_t bit;
    int32_t effect;
    int32_t afterRemoval;  // 0: none
    int32_t pairedEffect;  // 0: none
};
constexpr ToggledEffect kToggledEffects[] = {
    {0x0002, 420, 540, 0}, {0x0004, 427, 0, 0},   {0x0010, 254, 0, 1132},
    {0x10000, 655, 656, 0}, {0x8000, 667, 0, 0}, {0x0800, 375, 0, 0},
};

// The display jobs that hold a pose for the grey option instead of stopping.
constexpr int32_t kGreyPoseJobs[] = {15, 4016, 4038, 4070, 4077, 4106};
constexpr int32_t kGreyPoseAction = 96;
constexpr int32_t kGreyPoseFrame = 4;
constexpr int32_t kGreyPoseDuration = 99999999;
constexpr int32_t kGreyShade = 64;

// Launches the effect unless the actor has one of that id; the new effect or null.
CMorEffect* AddEffect(CGameActor& actor, int32_t effectId) {
    if (actor.HasEffect(effectId)) return nullptr;
    return actor.LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

void RemoveOneEffect(CGameActor& actor, int32_t effectId) {
    actor.SendMsg(nullptr, CGameMode::kActorMsgRemoveEffect, effectId, 0, 0, 0);
}

int32_t CountEffects(const CGameActor& actor, int32_t effectId) {
    int32_t count = 0;
    for (const CMorEffect* effect : actor.GetEffectList())
        if (effect != nullptr && effect->GetEffectId() == effectId) ++count;
    return count;
}

// Removes every effect of the id, one message each; `afterRemoval` (when
// not 0) is launched after each removal.
void RemoveAllEffects(CGameActor& actor, int32_t effectId, int32_t afterRemoval) {
    for (int32_t left = CountEffects(actor, effectId); left > 0; --left) {
        RemoveOneEffect(actor, effectId);
        if (afterRemoval != 0) actor.LaunchEffect(afterRemoval, 0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void GreyOut(CGameActor& actor, bool holdPose) {
    if (holdPose) {
        actor.SetActionInfo(kGreyPoseAction, kGreyPoseFrame, kGreyPoseFrame, kGreyPoseAction, kGreyPoseFrame, 1,
                            kGreyPoseDuration, 0);
    } else {
        actor.m_holdFrame = 1;
    }
    actor.m_colorLocked = 1;
    actor.SetARGB(-1, kGreyShade, kGreyShade, kGreyShade);
}

bool HoldsGreyPose(int32_t displayJob) {
    for (const int32_t job : kGreyPoseJobs)
        if (job == displayJob) return true;
    return false;
}

// The option effect 166 with the value of the first option bit set.
void AddCharacterOptionEffect(CGameActor& actor, uint32_t options) {
    intptr_t value = 0;
    if ((options & kOptionFirst) != 0) {
        value = 130;
    } else if ((options & kOptionSecond) != 0) {
        value = 128;
    } else if ((options & kOptionThird) != 0) {
        value = 169;
    } else {
        if ((options & kOptionFourth) != 0) AddEffect(actor, kFourthOptionEffect);
        return;
    }
    if (CMorEffect* effect = AddEffect(actor, kOptionEffect))
        effect->SendMsg(&actor, kEffectMsgValues, kOptionValueAll, value, 0, 0);
}

void AddCharacterEffects(CGameActor& actor, uint32_t options) {
    AddCharacterOptionEffect(actor, options);
    for (const CharacterOptionEffect& entry : kCharacterEffects) {
        if ((options & entry.bit) == 0) continue;
        if (entry.bit == kOptionGrey) {
            GreyOut(actor, HoldsGreyPose(actor.GetDisplayJob()));
        } else if (entry.pairedEffect == 0) {
            AddEffect(actor, entry.effect);
        } else if (!actor.HasEffect(entry.effect)) {
            actor.LaunchEffect(entry.effect, 0.0f, 0.0f, 0.0f, 0.0f);
            AddEffect(actor, entry.pairedEffect);
        }
    }
}

void ApplyToggledEffect(CGameActor& actor, const ToggledEffect& entry, bool set) {
    if (entry.pairedEffect == 0) {
        if (set) {
            AddEffect(actor, entry.effect);
        } else {
            RemoveAllEffects(actor, entry.effect, entry.afterRemoval);
        }
        return;
    }
    if (set) {
        if (actor.HasEffect(entry.effect)) return;
        actor.LaunchEffect(entry.effect, 0.0f, 0.0f, 0.0f, 0.0f);
        AddEffect(actor, entry.pairedEffect);
        return;
    }
    for (int32_t left = CountEffects(actor, entry.effect); left > 0; --left) {
        RemoveOneEffect(actor, entry.effect);
        RemoveOneEffect(actor, entry.pairedEffect);
    }
}

void ApplyOtherActorEffects(CGameActor& actor, uint32_t options) {
    if ((options & kOptionGrey) != 0) GreyOut(actor, false);
    for (const ToggledEffect& entry : kToggledEffects) ApplyToggledEffect(actor, entry, (options & entry.bit) != 0);
}

}  // namespace

void CGameMode::ApplyActorState(int32_t actorId, uint32_t effectState, int32_t level, uint32_t options) {
    CGameActor* actor = m_world != nullptr ? m_world->GetActor(static_cast<uint32_t>(actorId)) : nullptr;
    if (actor == nullptr) return;
    actor->m_baseLevel = static_cast<int16_t>(level);
    if ((effectState & kStateNoLevelAura) == 0) actor->UpdateLevelAura();
    const bool characterLook = IsCharacterLookJob(actor->GetDisplayJob());
    if ((actor->m_effectState & kStateHidden) != 0) {
        for (const int32_t effect : kHiddenRemoved) RemoveOneEffect(*actor, effect);
        if (characterLook) RemoveOneEffect(*actor, kHiddenRemovedCharacter);
        return;
    }
    if (characterLook) {
        AddCharacterEffects(*actor, options);
    } else {
        ApplyOtherActorEffects(*actor, options);
    }
}
