#include "effect/prim/TubePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterTubePrims(PrimKindTable& /*table*/) {}
