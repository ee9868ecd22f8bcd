#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseRingBandPrims(CEffectPrim& /*prim*/) { return false; }
