#pragma once

class PrimKindTable;

// Wobbling ring layers (149, 173, 158, 144, 169, 146).
// Enters their steps and drawings in the kind table.
void RegisterWobblingRingPrims(PrimKindTable& table);
