#include "effect/prim/FacingLayerPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterFacingLayerPrims(PrimKindTable& /*table*/) {}
