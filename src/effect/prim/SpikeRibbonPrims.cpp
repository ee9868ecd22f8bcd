#include "effect/prim/SpikeRibbonPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterSpikeRibbonPrims(PrimKindTable& /*table*/) {}
