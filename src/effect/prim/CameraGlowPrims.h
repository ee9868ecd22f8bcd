#pragma once

class PrimKindTable;

// Camera-facing glows (145, 171, 172).
// Enters their steps and drawings in the kind table.
void RegisterCameraGlowPrims(PrimKindTable& table);
