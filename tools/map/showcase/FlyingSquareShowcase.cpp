#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseFlyingSquarePrims(CEffectPrim& /*prim*/) { return false; }
