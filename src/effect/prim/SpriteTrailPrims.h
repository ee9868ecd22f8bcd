#pragma once

class PrimKindTable;

// The sprite primitives with trails of after-images: enters their steps and drawings in the kind table.
void RegisterSpriteTrailPrims(PrimKindTable& table);
