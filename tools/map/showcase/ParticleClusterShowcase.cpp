#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseParticleClusterPrims(CEffectPrim& /*prim*/) { return false; }
