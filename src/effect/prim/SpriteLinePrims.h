#pragma once

class PrimKindTable;

// The sprite line (133) and sprite train (134).
// Enters their steps and drawings in the kind table.
void RegisterSpriteLinePrims(PrimKindTable& table);
