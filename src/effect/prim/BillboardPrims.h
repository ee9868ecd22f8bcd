#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// The general textured movers (ids 15 and 16): a shape that flies along
// m_matrix or ballistically, grows, turns, scrolls its texture, can face
// the camera, home in on the owner's target point, report its place to the
// owner and hit the ground. Id 15 draws one quad oriented by m_matrix2,
// id 16 two crossed quads along m_matrix.

// Where a billboard mover's path starts every frame.
enum class BillboardAnchor {
    Owner,        // the owner's current position plus m_relPos (ids 15 and 16)
    LaunchPoint,  // m_origin, the owner's position at launch, plus m_relPos (id 22)
};

// The motion of ids 15 and 16 (result always true: they end by lifetime).
bool StepBillboardMotion(CEffectPrim& prim);
// The motion of one frame from `anchor`; the result of the texture-frame
// step, or true when a homing mover has arrived and stands still. From the
// launch point the change values apply without being used up.
bool StepBillboardMotionFrom(CEffectPrim& prim, BillboardAnchor anchor);

// Id 15: one quad in the local y-z plane, turned by m_matrix2.
void DrawBillboard(CEffectPrim& prim, const C3dMatrix& view);
// Id 16: two crossed quads through the local z axis, turned by m_matrix.
void DrawCrossedPlanes(CEffectPrim& prim, const C3dMatrix& view);

void RegisterBillboardPrims(PrimKindTable& table);
