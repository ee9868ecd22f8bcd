#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseMeshShapePrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
