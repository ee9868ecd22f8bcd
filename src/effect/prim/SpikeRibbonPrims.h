#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Id 9: a four-sided spike that flies along m_matrix's forward direction.
bool StepSpikeFlight(CEffectPrim& prim);
// Ids 9 and 117: the spike as a square pyramid (base half-width m_scale,
// height m_height) oriented by m_matrix2 at m_pos.
void DrawSpike(CEffectPrim& prim, const C3dMatrix& view);
// Ids 10 and 11: a ribbon that winds around the owner as a helix; every
// frame adds one quad, kept in the trail records.
bool StepHelixRibbon(CEffectPrim& prim);
void DrawHelixRibbon(CEffectPrim& prim, const C3dMatrix& view);

// The spike flights and helix ribbons: enters their steps and drawings in the kind table.
void RegisterSpikeRibbonPrims(PrimKindTable& table);
