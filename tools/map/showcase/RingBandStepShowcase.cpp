#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseRingBandStepPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
