#pragma once

class PrimKindTable;

// Layer animators drawn by older kinds (147, 161).
// Enters their steps and drawings in the kind table.
void RegisterLayerAnimatorPrims(PrimKindTable& table);
