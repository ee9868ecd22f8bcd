#pragma once

class PrimKindTable;

// The orbiting orbs, wandering wisps and light rays: enters their steps and drawings in the kind table.
void RegisterOrbWispRayPrims(PrimKindTable& table);
