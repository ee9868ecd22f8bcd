#include "effect/prim/SpriteLinePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterSpriteLinePrims(PrimKindTable& table) { (void)table; }
