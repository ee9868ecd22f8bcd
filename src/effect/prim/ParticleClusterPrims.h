#pragma once

class PrimKindTable;

// The particle clusters: enters their steps and drawings in the kind table.
void RegisterParticleClusterPrims(PrimKindTable& table);
