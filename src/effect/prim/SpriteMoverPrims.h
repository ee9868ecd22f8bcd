#pragma once

class PrimKindTable;

// The sprite movers and held sprites: enters their steps and drawings in the kind table.
void RegisterSpriteMoverPrims(PrimKindTable& table);
