#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseFacingOrbBarPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
