#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcasePulseQuadPrims(CEffectPrim& /*prim*/) { return false; }
