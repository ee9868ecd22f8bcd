#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseFacingProjectilePrims(CEffectPrim& /*prim*/) { return false; }
