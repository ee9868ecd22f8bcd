#pragma once

class PrimKindTable;

// The flat squares: enters their steps and drawings in the kind table.
void RegisterFlatSquarePrims(PrimKindTable& table);
