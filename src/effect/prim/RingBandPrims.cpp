#include "effect/prim/RingBandPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterRingBandPrims(PrimKindTable& /*table*/) {}
