#include "effect/prim/FacingProjectilePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterFacingProjectilePrims(PrimKindTable& /*table*/) {}
