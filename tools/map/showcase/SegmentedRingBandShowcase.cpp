#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseSegmentedRingBandPrims(CEffectPrim& /*prim*/) { return false; }
