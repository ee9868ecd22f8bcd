#pragma once

class PrimKindTable;

// Camera-facing orbs, bars and spirals (109, 131, 136, 138, 141).
// Enters their steps and drawings in the kind table.
void RegisterFacingOrbBarPrims(PrimKindTable& table);
