#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseWanderingSparkPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
