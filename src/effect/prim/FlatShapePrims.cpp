#include "effect/prim/FlatShapePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterFlatShapePrims(PrimKindTable& table) { (void)table; }
