#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseFlatSquarePrims(CEffectPrim& /*prim*/) { return false; }
