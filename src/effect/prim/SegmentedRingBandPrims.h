#pragma once

class PrimKindTable;

// The segmented ring bands: enters their steps and drawings in the kind table.
void RegisterSegmentedRingBandPrims(PrimKindTable& table);
