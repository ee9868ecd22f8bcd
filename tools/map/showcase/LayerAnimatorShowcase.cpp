#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseLayerAnimatorPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
