#pragma once

class PrimKindTable;

// The camera-facing pulse quads: enters their steps and drawings in the kind table.
void RegisterPulseQuadPrims(PrimKindTable& table);
