/*
 * Answers from the effect script tables, with the default length as fallback.
 */
#include "effect/EffectLengthTable.h"

#include "effect/EffectScriptTables.h"

int32_t GetEffectLength(int32_t effectId) { return EffectDurationOf(effectId, kDefaultEffectLength); }
