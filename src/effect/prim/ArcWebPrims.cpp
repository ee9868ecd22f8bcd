#include "effect/prim/ArcWebPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterArcWebPrims(PrimKindTable& table) { (void)table; }
