#pragma once

#include <cstdint>

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// The orbiting orbs, wandering wisps and light rays: enters their steps and drawings in the kind table.
void RegisterOrbWispRayPrims(PrimKindTable& table);

// Id 32: one orb (layer 0) circling the owner, with a second, faster stage (m_phase 1).
bool StepOrbitingOrb(CEffectPrim& prim);
void DrawOrb(CEffectPrim& prim, const C3dMatrix& view);
// Id 52: up to four wisps that rise from the owner, fly off, blink and start over.
bool StepWisps(CEffectPrim& prim);
void DrawWisps(CEffectPrim& prim, const C3dMatrix& view);
// Id 54: up to four rays that flash outward from where the primitive was launched.
bool StepRays(CEffectPrim& prim);
void DrawRays(CEffectPrim& prim, const C3dMatrix& view);

// Angle helpers of this family and of the flying squares.
namespace primangles {

// A float angle truncated toward zero to whole degrees; a value too large for
// an integer (or not a number) gives 0, so that no script value can leave the tables.
int32_t WholeDegrees(float degrees);
// Any whole degree brought into 0..359.
int32_t Wrap360(int32_t degrees);

}  // namespace primangles
