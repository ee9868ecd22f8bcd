#include "effect/prim/LightningGlyphPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterLightningGlyphPrims(PrimKindTable& table) { (void)table; }
