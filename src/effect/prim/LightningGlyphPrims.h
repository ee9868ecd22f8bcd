#pragma once

class PrimKindTable;

// The lightning square (156) and standing glyphs (160).
// Enters their steps and drawings in the kind table.
void RegisterLightningGlyphPrims(PrimKindTable& table);
