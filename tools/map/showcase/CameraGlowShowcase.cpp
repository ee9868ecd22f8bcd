#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseCameraGlowPrims(CEffectPrim& prim) {
    (void)prim;
    return false;
}
