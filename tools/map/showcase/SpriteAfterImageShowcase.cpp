#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseSpriteAfterImagePrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
