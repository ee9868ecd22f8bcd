#include "effect/prim/ScreenPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterScreenPrims(PrimKindTable& /*table*/) {}
