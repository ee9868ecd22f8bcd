#include "effect/prim/ShieldWingPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterShieldWingPrims(PrimKindTable& table) { (void)table; }
