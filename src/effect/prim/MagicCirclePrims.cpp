#include "effect/prim/MagicCirclePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterMagicCirclePrims(PrimKindTable& table) { (void)table; }
