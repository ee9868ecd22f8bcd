#pragma once

class PrimKindTable;

// Layer motions drawn by older kinds: sparks (59), fading and flaring squares (67, 88), bubbles (80) and
// rings (60 with 110, 63, 65). Enters their steps and drawings in the kind table.
void RegisterLayerMotionPrims(PrimKindTable& table);
