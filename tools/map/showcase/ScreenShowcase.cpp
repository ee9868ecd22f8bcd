#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseScreenPrims(CEffectPrim& /*prim*/) { return false; }
