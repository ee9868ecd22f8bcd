#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseRingConeSpherePrims(CEffectPrim& /*prim*/) { return false; }
