#include "effect/prim/FlowingBandPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterFlowingBandPrims(PrimKindTable& table) { (void)table; }
