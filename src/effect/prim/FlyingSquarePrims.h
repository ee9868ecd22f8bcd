#pragma once

class PrimKindTable;

// The flying squares, streaks, panels and ground stripes: enters their steps and drawings in the kind table.
void RegisterFlyingSquarePrims(PrimKindTable& table);
