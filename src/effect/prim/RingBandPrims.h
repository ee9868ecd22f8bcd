#pragma once

class PrimKindTable;

// The ring bands: enters their steps and drawings in the kind table.
void RegisterRingBandPrims(PrimKindTable& table);
