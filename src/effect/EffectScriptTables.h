#pragma once

#include <cstdint>

// The data of the numbered skill effects: how many frames each effect id
// runs and which ".str" clip it plays.

// The ids 0 to kEffectDurationCount - 1 have a duration of their own.
inline constexpr int32_t kEffectDurationCount = 1934;

// The frames effect `effectId` runs; `fallback` for an id the table does not hold.
int32_t EffectDurationOf(int32_t effectId, int32_t fallback);

// The clip of one effect id. A name with "%d" takes a random number from 1
// to `randomMax`; `reducedName`, when set, is played while the minimal-effect
// option is on; `repeat` is the number of extra plays.
struct EffectClipEntry {
    int32_t effectId;
    const char* name;
    const char* reducedName;
    int32_t randomMax;
    int32_t repeat;
};

// The clip entry of `effectId`, or null when the effect has no clip.
const EffectClipEntry* FindEffectClip(int32_t effectId);
