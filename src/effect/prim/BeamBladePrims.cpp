#include "effect/prim/BeamBladePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterBeamBladePrims(PrimKindTable& table) { (void)table; }
