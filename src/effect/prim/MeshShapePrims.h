#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Small meshes of quads, one per active layer: stacked squares (103), a
// sphere beside the owner (104), an upright arc band (105), a sweeping
// sphere band (106), a rising ring wall (121), a funnel (129) and two red
// wall arcs (137). Spans are in degrees; the sweeps step by a tenth,
// twentieth or quarter of them, and a layer whose step would be 0 (a span
// below that, or a negative one) is not drawn.

// Id 103: a stack of flat squares that narrows upward and turns; the layer
// fades in over 40 frames and out after frame 60 or 120 (by its fade mode).
bool ProcessStackedSquares(CEffectPrim& prim);
void DrawStackedSquares(CEffectPrim& prim, const C3dMatrix& view);

// Id 104: a sphere (or a slice of longitudes) of 10 latitude bands, 5
// units to the side of the owner and facing away from it.
bool ProcessSideSphere(CEffectPrim& prim);
void DrawSideSphere(CEffectPrim& prim, const C3dMatrix& view);

// Id 105: an upright arc band in the owner's facing plane; layers 0 and 1
// turn the arc by 1 degree per frame.
bool ProcessArcBand(CEffectPrim& prim);
void DrawArcBand(CEffectPrim& prim, const C3dMatrix& view);

// Id 106: a band of a sphere whose latitude sweeps from the pole to the
// equator and starts again; the layer is gone by its frame 45.
bool ProcessSphereBand(CEffectPrim& prim);
void DrawSphereBand(CEffectPrim& prim, const C3dMatrix& view);

// Id 121: a ring-shaped wall of up to 20 segments around the world point
// m_offset, rising over 90 frames, dimmed by the distance in m_relPos.x.
bool ProcessWallRing(CEffectPrim& prim);
void DrawWallRing(CEffectPrim& prim, const C3dMatrix& view);

// Id 129: a funnel of ten segments from a wide ring round the world point
// point[1] to a narrow ring round point[3].
bool ProcessFunnel(CEffectPrim& prim);
void DrawFunnel(CEffectPrim& prim, const C3dMatrix& view);

// Id 137: a low red wall arc of four segments that rises at frame 100 and
// a wider second arc drawn with the colour preset m_scale.
bool ProcessRedArcs(CEffectPrim& prim);
void DrawRedArcs(CEffectPrim& prim, const C3dMatrix& view);

// Enters the steps and drawings of ids 103, 104, 105, 106, 121, 129 and 137.
void RegisterMeshShapePrims(PrimKindTable& table);
