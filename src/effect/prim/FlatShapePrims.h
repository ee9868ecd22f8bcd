#pragma once

class PrimKindTable;

// Flat shapes: sliding squares (86, 92), tumbling squares (78), the growing diamond (98), crossed rays (81)
// and blades (75). Enters their steps and drawings in the kind table.
void RegisterFlatShapePrims(PrimKindTable& table);
