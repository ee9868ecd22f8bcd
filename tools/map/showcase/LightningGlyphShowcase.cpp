#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseLightningGlyphPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
