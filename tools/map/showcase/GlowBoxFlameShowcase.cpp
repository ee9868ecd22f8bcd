#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseGlowBoxFlamePrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
