#include "effect/prim/SegmentedRingBandPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterSegmentedRingBandPrims(PrimKindTable& /*table*/) {}
