#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseWobblingRingPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
