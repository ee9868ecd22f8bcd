#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseHomingSquarePrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
