#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "3dlib/C3dMath.h"

class CEffectPrim;
class PrimKindTable;

// The particle clusters: up to four camera-facing particles per active
// layer around the owner, each a small square at one of the layer's points.
//   27: sparkles circling the owner at radius 20 with a wobble;
//   29: falling, rising or drifting motes (the layer's kind in bytes[0]);
//   35: sparks blinking in and out on a small circle (an aura).
// Enters their steps and drawings in the kind table (and the mote drawing for id 80).
void RegisterParticleClusterPrims(PrimKindTable& table);

// Per-frame steps; they always return true (the kinds end by lifetime).
bool StepOrbitSparkles(CEffectPrim& prim);
bool StepMotes(CEffectPrim& prim);
// Also the step of the glow squares (id 99).
bool StepAuraSparks(CEffectPrim& prim);

// Drawings.
void DrawOrbitSparkles(CEffectPrim& prim, const C3dMatrix& view);
void DrawMotes(CEffectPrim& prim, const C3dMatrix& view);
// The aura sparks scaled by `sizeFactor` in the colour (red, green, blue);
// a layer whose bytes[4] is 1 turns the colour red for itself and the
// layers after it. The kind table draws id 35 with 1.0 and (100, 100, 255).
void DrawAuraSparks(CEffectPrim& prim, const C3dMatrix& view, float sizeFactor, uint8_t red, uint8_t green,
                    uint8_t blue);

// ---- Pieces the camera-facing kinds of these families share ----

// The layer points of particles 0 to 3 of a layer.
inline constexpr std::array<size_t, 4> kClusterParticlePoints{2, 0, 3, 1};

// The aura sparks and glow squares face the camera when `difference`
// (spark angle less the camera angle) is within -79..69 or beyond +-270;
// textures 0 and 2 are drawn mirrored when they do not face it, the others
// when they do.
bool ClusterSparkMirrored(int32_t textureIndex, int32_t difference);
