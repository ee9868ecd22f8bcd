#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseMagicCirclePrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
