#include "effect/prim/OrbWispRayPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterOrbWispRayPrims(PrimKindTable& /*table*/) {}
