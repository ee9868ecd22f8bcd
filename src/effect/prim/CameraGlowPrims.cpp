#include "effect/prim/CameraGlowPrims.h"

#include "effect/prim/PrimKindTable.h"

void RegisterCameraGlowPrims(PrimKindTable& table) { (void)table; }
