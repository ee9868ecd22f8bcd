#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseSpriteMoverPrims(CEffectPrim& /*prim*/) { return false; }
