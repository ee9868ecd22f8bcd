#pragma once

class PrimKindTable;

// Stacked squares, spheres, bands, walls and funnels (103, 104, 105, 106, 121, 129, 137).
// Enters their steps and drawings in the kind table.
void RegisterMeshShapePrims(PrimKindTable& table);
