#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseLayerStepPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
