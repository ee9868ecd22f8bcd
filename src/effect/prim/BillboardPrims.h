#pragma once

class PrimKindTable;

// The billboards and crossed planes: enters their steps and drawings in the kind table.
void RegisterBillboardPrims(PrimKindTable& table);
