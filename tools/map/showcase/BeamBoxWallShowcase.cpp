#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseBeamBoxWallPrims(CEffectPrim& /*prim*/) { return false; }
