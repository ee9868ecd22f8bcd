#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseArcWebPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
