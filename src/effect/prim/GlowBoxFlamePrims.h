#pragma once

class PrimKindTable;

// The glow box (114), cross plane (132) and flame (142).
// Enters their steps and drawings in the kind table.
void RegisterGlowBoxFlamePrims(PrimKindTable& table);
