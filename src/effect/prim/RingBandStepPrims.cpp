#include "effect/prim/RingBandStepPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterRingBandStepPrims(PrimKindTable& table) { (void)table; }
