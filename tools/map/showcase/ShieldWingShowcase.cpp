#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseShieldWingPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
