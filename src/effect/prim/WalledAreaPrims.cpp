#include "effect/prim/WalledAreaPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterWalledAreaPrims(PrimKindTable& /*table*/) {}
