#pragma once

class PrimKindTable;

// Dome shield (61), wings (76), wedge fans (89), the scrolling column (79) and stacked rings (68, also
// drawing 147). Enters their steps and drawings in the kind table.
void RegisterShieldWingPrims(PrimKindTable& table);
