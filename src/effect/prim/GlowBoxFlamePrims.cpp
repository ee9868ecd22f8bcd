#include "effect/prim/GlowBoxFlamePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterGlowBoxFlamePrims(PrimKindTable& table) { (void)table; }
