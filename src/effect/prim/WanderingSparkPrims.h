#pragma once

class PrimKindTable;

// Wandering sparks (111, 115) and wisps (130).
// Enters their steps and drawings in the kind table.
void RegisterWanderingSparkPrims(PrimKindTable& table);
