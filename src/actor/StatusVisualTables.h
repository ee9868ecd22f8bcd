#pragma once

#include <cstdint>
#include <span>

// A status id and the effect id (or colour number, or hat key) it shows.
struct StatusEffectPair {
    int32_t status;
    int32_t effect;
};

// A riding display job and the job it is mapped back to when the rider
// dismounts. For the older mounts the job field is set directly; for the
// others the job goes through the actor's job setter.
struct RidingJobPair {
    int32_t mountedJob;
    int32_t baseJob;
    bool setsJobField;
};

// Owned effects ended (every instance) and launched again while on.
std::span<const StatusEffectPair> StatusOwnedEffects();
// Owned effects of which one instance is ended and one launched while on.
std::span<const StatusEffectPair> StatusOwnedEffectsRemovedOnce();
// Statuses shown by a copy of effect 166 in a colour preset.
std::span<const StatusEffectPair> StatusColouredCopies();
// Statuses shown by a hat effect of the given key.
std::span<const StatusEffectPair> StatusHatEffects();
// Manager effects started at the actor while on and stopped when off.
std::span<const StatusEffectPair> StatusManagerEffectsAtActor();
// Manager effects stopped when running and started again while on.
std::span<const StatusEffectPair> StatusManagerEffectsRestarted();
// Owned effects, one instance ended and one launched, on the resolved actor.
std::span<const StatusEffectPair> StatusResolvedOwnedEffects();
// The riding display jobs, in the order they are tested.
std::span<const RidingJobPair> RidingJobs();

// The effect of `status` in `table`; -1 when the status is not listed.
int32_t FindStatusEffect(std::span<const StatusEffectPair> table, int32_t status);
// The entry of a riding display job; null for other jobs.
const RidingJobPair* FindRidingJob(int32_t mountedJob);
