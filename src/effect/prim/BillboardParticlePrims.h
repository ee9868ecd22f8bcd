#pragma once

class PrimKindTable;

// Billboard particles (150, 155, 170, 157) and the effect emitter (151).
// Enters their steps and drawings in the kind table.
void RegisterBillboardParticlePrims(PrimKindTable& table);
