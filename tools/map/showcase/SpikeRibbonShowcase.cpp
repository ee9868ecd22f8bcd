#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseSpikeRibbonPrims(CEffectPrim& /*prim*/) { return false; }
