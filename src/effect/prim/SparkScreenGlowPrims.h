#pragma once

class PrimKindTable;

// The camera-facing sparks, screens and glows: enters their steps and drawings in the kind table.
void RegisterSparkScreenGlowPrims(PrimKindTable& table);
