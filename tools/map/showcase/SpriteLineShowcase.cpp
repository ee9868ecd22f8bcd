#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseSpriteLinePrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
