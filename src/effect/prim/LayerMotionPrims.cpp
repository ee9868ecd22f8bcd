#include "effect/prim/LayerMotionPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterLayerMotionPrims(PrimKindTable& table) { (void)table; }
