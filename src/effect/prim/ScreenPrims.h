#pragma once

class PrimKindTable;

// The screen-space primitives: movers, orbits, wedges and rings drawn in pixels: enters their steps and
// drawings in the kind table.
void RegisterScreenPrims(PrimKindTable& table);
