#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseSpriteTrailPrims(CEffectPrim& /*prim*/) { return false; }
