#pragma once

class PrimKindTable;

// The tubes along paths: enters their steps and drawings in the kind table.
void RegisterTubePrims(PrimKindTable& table);
