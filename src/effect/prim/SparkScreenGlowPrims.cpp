#include "effect/prim/SparkScreenGlowPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterSparkScreenGlowPrims(PrimKindTable& /*table*/) {}
