#include "effect/prim/LayerStepPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterLayerStepPrims(PrimKindTable& table) { (void)table; }
