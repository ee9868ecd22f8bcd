#include "effect/prim/FacingOrbBarPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterFacingOrbBarPrims(PrimKindTable& table) { (void)table; }
