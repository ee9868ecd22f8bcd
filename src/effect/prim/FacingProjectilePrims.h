#pragma once

class PrimKindTable;

// The camera-facing projectiles with trailing copies: enters their steps and drawings in the kind table.
void RegisterFacingProjectilePrims(PrimKindTable& table);
