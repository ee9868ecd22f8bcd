#include "effect/prim/FlyingSquarePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterFlyingSquarePrims(PrimKindTable& /*table*/) {}
