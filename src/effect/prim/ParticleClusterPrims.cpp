#include "effect/prim/ParticleClusterPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterParticleClusterPrims(PrimKindTable& /*table*/) {}
