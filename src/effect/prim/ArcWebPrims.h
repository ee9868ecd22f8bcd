#pragma once

class PrimKindTable;

// The electric arc web (135).
// Enters their steps and drawings in the kind table.
void RegisterArcWebPrims(PrimKindTable& table);
