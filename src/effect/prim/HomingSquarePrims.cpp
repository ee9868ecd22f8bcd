#include "effect/prim/HomingSquarePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterHomingSquarePrims(PrimKindTable& table) { (void)table; }
