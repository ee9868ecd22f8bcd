#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseFlatShapePrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
