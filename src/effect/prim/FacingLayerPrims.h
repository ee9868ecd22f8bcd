#pragma once

#include <cstdint>

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;
struct PrimLayer;

// The camera-facing layer sprites: each of a primitive's four layers is one
// textured square at its own world point (layer point[0]) that always faces
// the camera, with its own size (fvalue, half the diagonal), spin, alpha and
// texture (bytes[0]); layer 0's bytes[2] (and bytes[3]) pick one colour
// scheme for the whole primitive.

// The start of every step of this family and of the facing projectiles:
// the camera-facing angles, then the primitive follows its owner effect.
void BeginFacingStep(CEffectPrim& prim);
// An after-image copy of `from` into `to`: spin, size grown by `sizeGain`,
// pulse angle, world point and texture; the alpha less `alphaLoss`, at least 0.
void CopyFacingLayer(const PrimLayer& from, PrimLayer& to, float sizeGain, int32_t alphaLoss);
// Wraps whole degrees into 0..359.
int32_t WrapFacingDegrees(int32_t degrees);

// Draws every layer with state 1 and alpha above 0 as one camera-facing
// square (at most 8 faces). Shared by ids 33, 42, 45, 47, 49, 53, 58, 59,
// 87, 97, 116, 123 and 127.
void DrawFacingLayers(CEffectPrim& prim, const C3dMatrix& view);

// Id 33: map weather clouds and stars that fade in, drift, fade out and
// respawn around the owner.
bool StepWeatherClouds(CEffectPrim& prim);
// Id 47: a light bobbing above the owner that sheds fading copies into
// layers 1 to 3 every sixth frame.
bool StepSheddingGlow(CEffectPrim& prim);
// Id 49: sparkles that fade in, rise while fading and restart at the owner's height.
bool StepRisingSparkles(CEffectPrim& prim);
// Id 58: a glow that fades in, breathes and fades out after frame 100.
bool StepPulsingGlow(CEffectPrim& prim);

// The camera-facing layer sprites: enters their steps and drawings in the kind table.
void RegisterFacingLayerPrims(PrimKindTable& table);
