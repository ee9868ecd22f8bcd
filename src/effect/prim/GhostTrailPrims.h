#pragma once

class PrimKindTable;

// Ghost trails and orbiting sprites (87, 97, 84, 85).
// Enters their steps and drawings in the kind table.
void RegisterGhostTrailPrims(PrimKindTable& table);
