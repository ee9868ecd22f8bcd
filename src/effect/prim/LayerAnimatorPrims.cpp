#include "effect/prim/LayerAnimatorPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterLayerAnimatorPrims(PrimKindTable& table) { (void)table; }
