#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseWalledAreaPrims(CEffectPrim& /*prim*/) { return false; }
