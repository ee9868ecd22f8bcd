#pragma once

#include <cstdint>

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Camera-facing orbs, bars and spirals. Every kind stands on its owner
// effect and faces the camera (the camera angles step); its layers carry
// the state.

// Id 109: per layer a glow square that bobs above the owner and sways from
// one side to the other ever faster; for its first 180 frames every drawing
// launches effect 506 on the character named by the layer (values[10], or
// the exact id targetAid when the script gave one).
bool ProcessGlowTrail(CEffectPrim& prim);
void DrawGlowTrail(CEffectPrim& prim, const C3dMatrix& view);
// Id 131: per layer ten nested squares lifted above the owner, a bright core
// and fainter outer squares whose alphas values[1..10] rise and fall; all
// grow by 1 per cent per frame.
bool ProcessNestedSquares(CEffectPrim& prim);
void DrawNestedSquares(CEffectPrim& prim, const C3dMatrix& view);
// Id 136: per layer 36 squares climbing a spiral around point[0], drawn as
// a blended core and an additive halo of double size.
bool ProcessHelix(CEffectPrim& prim);
void DrawHelix(CEffectPrim& prim, const C3dMatrix& view);
// One spiral of layer `layerIndex` with squares `sizeFactor` times the
// layer's half-diagonal, in the given blend kind and colour.
void DrawHelixPass(CEffectPrim& prim, const C3dMatrix& view, int32_t& faceCount, float sizeFactor,
                   int16_t layerIndex, int16_t blendKind, int32_t red, int32_t green, int32_t blue);
// Id 138: layer 0 is an orb (core square and pulsing halo) circling the
// owner at radius 7 with a small wobble; bytes[0] picks its speed and colours.
bool ProcessOrbitOrb(CEffectPrim& prim);
void DrawOrbitOrb(CEffectPrim& prim, const C3dMatrix& view);
// Id 141: per layer a bar that grows from its far end over 20 frames, then
// fades; drawn in front of everything.
bool ProcessGrowBar(CEffectPrim& prim);
void DrawGrowBar(CEffectPrim& prim, const C3dMatrix& view);

// Enters the steps and drawings of 109, 131, 136, 138 and 141 in the kind table.
void RegisterFacingOrbBarPrims(PrimKindTable& table);
