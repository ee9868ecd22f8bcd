#pragma once

class PrimKindTable;

// The flying rings, cone bands and spheres: enters their steps and drawings in the kind table.
void RegisterRingConeSpherePrims(PrimKindTable& table);
