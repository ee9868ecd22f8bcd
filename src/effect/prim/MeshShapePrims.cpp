#include "effect/prim/MeshShapePrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterMeshShapePrims(PrimKindTable& table) { (void)table; }
