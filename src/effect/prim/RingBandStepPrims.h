#pragma once

class PrimKindTable;

// Ring band steps drawn as the ring band (107, 108, 113, 118, 139).
// Enters their steps and drawings in the kind table.
void RegisterRingBandStepPrims(PrimKindTable& table);
