#include "effect/prim/FlatSquarePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterFlatSquarePrims(PrimKindTable& /*table*/) {}
