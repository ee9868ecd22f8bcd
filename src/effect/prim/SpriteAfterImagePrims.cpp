#include "effect/prim/SpriteAfterImagePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterSpriteAfterImagePrims(PrimKindTable& table) { (void)table; }
