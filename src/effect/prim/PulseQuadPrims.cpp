#include "effect/prim/PulseQuadPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterPulseQuadPrims(PrimKindTable& /*table*/) {}
