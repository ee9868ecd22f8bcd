#include "effect/prim/BillboardPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterBillboardPrims(PrimKindTable& /*table*/) {}
