#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseOrbWispRayPrims(CEffectPrim& /*prim*/) { return false; }
