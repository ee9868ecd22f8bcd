#include "effect/prim/SpriteMoverPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterSpriteMoverPrims(PrimKindTable& /*table*/) {}
