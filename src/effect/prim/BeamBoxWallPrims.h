#pragma once

class PrimKindTable;

// The beams to a target actor and rising box walls: enters their steps and drawings in the kind table.
void RegisterBeamBoxWallPrims(PrimKindTable& table);
