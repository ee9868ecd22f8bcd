#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseTimerConeStreakPrims(CEffectPrim& /*prim*/) { return false; }
