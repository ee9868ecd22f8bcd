#include "effect/prim/BillboardParticlePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterBillboardParticlePrims(PrimKindTable& table) { (void)table; }
