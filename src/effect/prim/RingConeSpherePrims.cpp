#include "effect/prim/RingConeSpherePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterRingConeSpherePrims(PrimKindTable& /*table*/) {}
