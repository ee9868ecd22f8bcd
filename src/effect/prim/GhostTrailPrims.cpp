#include "effect/prim/GhostTrailPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterGhostTrailPrims(PrimKindTable& table) { (void)table; }
