#pragma once

class PrimKindTable;

// The spike flights and helix ribbons: enters their steps and drawings in the kind table.
void RegisterSpikeRibbonPrims(PrimKindTable& table);
