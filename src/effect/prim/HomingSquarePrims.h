#pragma once

class PrimKindTable;

// Homing squares with after-images (119, 126, 122, 125) and the path launcher (120).
// Enters their steps and drawings in the kind table.
void RegisterHomingSquarePrims(PrimKindTable& table);
