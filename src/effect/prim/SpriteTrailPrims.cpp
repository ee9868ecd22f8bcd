#include "effect/prim/SpriteTrailPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterSpriteTrailPrims(PrimKindTable& /*table*/) {}
