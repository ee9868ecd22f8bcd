#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseSparkScreenGlowPrims(CEffectPrim& /*prim*/) { return false; }
