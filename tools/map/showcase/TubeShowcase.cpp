#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseTubePrims(CEffectPrim& /*prim*/) { return false; }
