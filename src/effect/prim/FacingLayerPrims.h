#pragma once

class PrimKindTable;

// The camera-facing layer sprites: enters their steps and drawings in the kind table.
void RegisterFacingLayerPrims(PrimKindTable& table);
