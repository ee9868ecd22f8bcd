#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseBillboardPrims(CEffectPrim& /*prim*/) { return false; }
