#include "effect/prim/WobblingRingPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterWobblingRingPrims(PrimKindTable& table) { (void)table; }
