#pragma once

class PrimKindTable;

// The flowing band (166) and flat textured squares (143, 148).
// Enters their steps and drawings in the kind table.
void RegisterFlowingBandPrims(PrimKindTable& table);
