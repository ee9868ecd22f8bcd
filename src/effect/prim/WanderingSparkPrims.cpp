#include "effect/prim/WanderingSparkPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterWanderingSparkPrims(PrimKindTable& table) { (void)table; }
