#include "effect/prim/TimerConeStreakPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterTimerConeStreakPrims(PrimKindTable& /*table*/) {}
