#pragma once

class PrimKindTable;

// Beams, blades and needles (154, 162, 163, 164, 165, 159).
// Enters their steps and drawings in the kind table.
void RegisterBeamBladePrims(PrimKindTable& table);
