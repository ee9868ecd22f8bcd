#include "effect/prim/BeamBoxWallPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterBeamBoxWallPrims(PrimKindTable& /*table*/) {}
