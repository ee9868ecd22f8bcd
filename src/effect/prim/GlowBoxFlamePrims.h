#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Solid-looking shapes of a few quads per layer, corners relative to m_pos.

// Id 114: a six-faced box over the owner that turns, bobs by 2 units and
// breathes (its half-diagonal between 0.8 and 1.0 of its height); its
// faces are shaded like a lit solid. Only layer 0 is animated.
bool ProcessGlowBox(CEffectPrim& prim);
void DrawGlowBox(CEffectPrim& prim, const C3dMatrix& view);

// Id 132: an upright square plane over the owner that grows and fades over
// and over, each time at a new random angle; a layer of colour family 2 or
// more ends at its first fade-out after frame 300.
bool ProcessCrossPlane(CEffectPrim& prim);
void DrawCrossPlane(CEffectPrim& prim, const C3dMatrix& view);

// Id 142: a flame of four animated textured quads (lower and upper flame,
// a glow in front and a level top plate) over 117 textures.
bool ProcessFlameFrames(CEffectPrim& prim);
void DrawFlame(CEffectPrim& prim, const C3dMatrix& view);

// Enters the steps and drawings of ids 114, 132 and 142.
void RegisterGlowBoxFlamePrims(PrimKindTable& table);
