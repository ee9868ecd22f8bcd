#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseLayerMotionPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
