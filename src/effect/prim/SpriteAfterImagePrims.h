#pragma once

class PrimKindTable;

// Sprite after-images (167, 152, 153, 168).
// Enters their steps and drawings in the kind table.
void RegisterSpriteAfterImagePrims(PrimKindTable& table);
