#pragma once

class PrimKindTable;

// Layer steps drawn by older kinds (110, 116, 117, 123, 124, 127, 128, 140).
// Enters their steps and drawings in the kind table.
void RegisterLayerStepPrims(PrimKindTable& table);
