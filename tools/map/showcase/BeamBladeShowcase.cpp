#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseBeamBladePrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
