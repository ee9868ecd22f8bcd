#pragma once

class PrimKindTable;

// The ground magic circle (112).
// Enters their steps and drawings in the kind table.
void RegisterMagicCirclePrims(PrimKindTable& table);
