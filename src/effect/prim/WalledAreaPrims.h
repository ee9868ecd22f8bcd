#pragma once

class PrimKindTable;

// The walled areas: enters their steps and drawings in the kind table.
void RegisterWalledAreaPrims(PrimKindTable& table);
