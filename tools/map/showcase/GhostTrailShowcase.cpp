#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseGhostTrailPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
