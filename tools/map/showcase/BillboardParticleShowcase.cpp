#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseBillboardParticlePrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
