#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseFacingLayerPrims(CEffectPrim& /*prim*/) { return false; }
