#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseFlowingBandPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
