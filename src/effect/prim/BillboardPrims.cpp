/*
 * Moves and draws two kinds of effect primitive that share one motion: a single textured quad and
 * a pair of crossed quads. Once a frame the step, reached through the kind table, updates speeds,
 * place, size, angles, colour and alpha in the CEffectPrim. The drawing turns local corners by one
 * of the primitive's matrices, adds m_pos, projects them and hands additive triangles to the
 * renderer. The state between frames lives in the primitive and its owner effect. The y axis
 * points down, so upper edges have negative y.
 */
#include "effect/prim/BillboardPrims.h"

#include <algorithm>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "resource/C3dAttr.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Bits of m_flags (masks).
constexpr uint32_t kBillboardFlagScroll = 0x2;
// Cleared at the first hit, so the hit is handled once.
constexpr uint32_t kBillboardFlagGroundHit = 0x4;
constexpr uint32_t kBillboardFlagBottomAtPoint = 0x8;
constexpr uint32_t kBillboardFlagReport = 0x10;
// Reverses m_heightSpeed on frames that are multiples of m_period2, frame 0 included. With a
// period of 10 and a speed of 2 the height grows on frame 0, shrinks on frames 1 to 10 and grows
// again from frame 11.
constexpr uint32_t kBillboardFlagPulse = 0x20;
constexpr uint32_t kBillboardFlagFaceCamera = 0x40;
constexpr uint32_t kBillboardFlagStanding = 0x80;
constexpr uint32_t kBillboardFlagBallistic = 0x100;
// Takes precedence over the ballistic bit when both are set.
constexpr uint32_t kBillboardFlagHoming = 0x400;
constexpr uint32_t kBillboardFlagColorCycle = 0x800;

// Counted inclusively. The circle is 6 units across, so a mover with a larger m_speed can step
// over it between two frames.
constexpr float kBillboardArrivalDistance = 3.0f;
// Frames left to a mover that hits the ground.
constexpr int32_t kBillboardFramesAfterHit = 25;
// The texture scroll runs through ten steps of a tenth.
constexpr int32_t kBillboardScrollSteps = 10;
// Colour cycling wraps each component at this value.
constexpr int32_t kBillboardCycleTop = 254;
// Faces of ids 15 and 16: source alpha onto the scene (additive).
constexpr uint32_t kBillboardSrcAlpha = 5;
constexpr uint32_t kBillboardDestOne = 2;
constexpr int32_t kCrossedPlaneRenderFlags = 1;

// Truncates toward zero (45.9 gives 45, -45.9 gives -45). The bounds are the largest floats inside
// the int32_t range. Values outside them and NaN, which fails both comparisons, give 0 instead of
// an undefined conversion.
int32_t BillboardDegrees(float angle) {
    return angle > -2147483520.0f && angle < 2147483520.0f ? static_cast<int32_t>(angle) : 0;
}

// Only whole degrees turn a shape: a yaw growing by 0.4 a frame shows 0, 0, then 1 degree, while
// the field itself keeps the fraction.
float BillboardRadians(float angle) { return DegToRad(BillboardDegrees(angle)); }

const CView* BillboardCamera() { return LiveView(); }

// Without a world or its ground data the ground lies at 0.
float BillboardGroundHeight(float x, float z) {
    const CWorld* world = LiveWorld();
    const C3dAttr* ground = world != nullptr ? world->GetAttr() : nullptr;
    return ground != nullptr ? ground->GetHeight(x, z) : 0.0f;
}

// The comparison is exact, so 0 is a real change and can be used to stop a movement.
bool BillboardApplyChange(float change, float& target) {
    if (change == CEffectPrim::kNoChange) return false;
    target = change;
    return true;
}

// Runs before the accelerations are added, so a new value is accelerated in the same frame:
// m_chgSpeed 2 with an acceleration of 0.5 moves the primitive by 2.5.
void BillboardChangeFrame(CEffectPrim& prim, bool useUp) {
    if (useUp) prim.m_changed = 1;
    BillboardApplyChange(prim.m_chgWidthSpeed, prim.m_widthSpeed);
    BillboardApplyChange(prim.m_chgHeightSpeed, prim.m_heightSpeed);
    BillboardApplyChange(prim.m_chgSpeed, prim.m_speed);
    BillboardApplyChange(prim.m_chgWidthAccel, prim.m_widthAccel);
    BillboardApplyChange(prim.m_chgHeightAccel, prim.m_heightAccel);
    BillboardApplyChange(prim.m_chgSpeedAccel, prim.m_speedAccel);
    BillboardApplyChange(prim.m_chgVelocity.x, prim.m_velocity.x);
    BillboardApplyChange(prim.m_chgVelocity.y, prim.m_velocity.y);
    BillboardApplyChange(prim.m_chgVelocity.z, prim.m_velocity.z);
    if (!useUp) return;
    // A change applies once.
    constexpr float none = CEffectPrim::kNoChange;
    prim.m_chgWidthSpeed = prim.m_chgHeightSpeed = prim.m_chgSpeed = none;
    prim.m_chgWidthAccel = prim.m_chgHeightAccel = prim.m_chgSpeedAccel = none;
    prim.m_chgVelocity = C3dVector{none, none, none};
    prim.m_chgAccel = C3dVector{none, none, none};
}

void BillboardOrientation(CEffectPrim& prim) {
    C3dMatrix& m = prim.m_matrix2;
    if ((prim.m_flags & kBillboardFlagFaceCamera) != 0) {
        const CView* camera = BillboardCamera();
        // The quad lies in the local y-z plane and faces along x, hence the extra 90 degrees. Yaw
        // and roll are overwritten here every frame, so m_yawSpeed has no lasting effect on a
        // mover that faces the camera.
        prim.m_yaw = (camera != nullptr ? camera->GetLongitude() : 0.0f) + 90.0f;
        prim.m_roll = camera != nullptr ? camera->GetLatitude() : 0.0f;
        // The pitch must come first: about the local x axis it spins the picture within its own
        // plane, and the next two turns then aim that plane at the camera.
        m.MakeRotateX(BillboardRadians(prim.m_pitch));
        m.AppendRotateZ(BillboardRadians(prim.m_roll));
        m.AppendRotateY(BillboardRadians(prim.m_yaw));
        return;
    }
    m.MakeRotateZ(BillboardRadians(prim.m_roll));
    m.AppendRotateX(BillboardRadians(prim.m_pitch));
    m.AppendRotateY(BillboardRadians(prim.m_yaw));
}

// Restarts at the other end and drops the excess: 260 gives 0, not 5, and -3 gives 254.
int32_t BillboardWrapCycle(int32_t value) {
    if (value > kBillboardCycleTop) return 0;
    if (value < 0) return kBillboardCycleTop;
    return value;
}

void BillboardColorStep(CEffectPrim& prim) {
    const bool cycling = (prim.m_flags & kBillboardFlagColorCycle) != 0;
    if (cycling) {
        // Only an exact 254 holds the colour. A component climbing from 0 by 10 goes from 250 to
        // 260, wraps to 0 and never pauses.
        const bool holding = prim.m_red == kBillboardCycleTop || prim.m_green == kBillboardCycleTop ||
                             prim.m_blue == kBillboardCycleTop;
        // While a component rests on the top value the colour moves every m_colorDelay frames.
        if (holding && prim.m_colorDelay > 0) {
            prim.m_counter += 1;
            if (prim.m_counter < prim.m_colorDelay) return;
        }
        // With a delay of 3, two frames only count and the third moves the colour and restarts the
        // count.
        prim.m_counter = 0;
    }
    prim.m_red += prim.m_redSpeed;
    prim.m_green += prim.m_greenSpeed;
    prim.m_blue += prim.m_blueSpeed;
    if (cycling) {
        prim.m_red = BillboardWrapCycle(prim.m_red);
        prim.m_green = BillboardWrapCycle(prim.m_green);
        prim.m_blue = BillboardWrapCycle(prim.m_blue);
        return;
    }
    if (prim.m_red > 255) prim.m_red = 0;
    if (prim.m_red < 0) prim.m_red = 255;
    prim.m_green = std::clamp(prim.m_green, 0, 255);
    prim.m_blue = std::clamp(prim.m_blue, 0, 255);
}

void BillboardFaceVertex(const CEffectPrim& prim, TLVertex& vertex, const C3dMatrix& placement,
                         const C3dVector& local, const C3dMatrix& view, float u, float v) {
    const C3dVector point = placement.TransformPoint(local) + prim.m_pos;
    MakeProjectedVertex(vertex, view, point.x, point.y, point.z);
    // Has to follow MakeProjectedVertex, which clears the whole vertex.
    vertex.diffuse = prim.m_color;
    vertex.tu = u;
    vertex.tv = v;
}

// The renderer keeps a pointer to the face until the frame is drawn, so `face` must be a record of
// prim.m_face that no other triangle of the same frame uses. The texture is null when m_curMotion
// is outside the list.
void SubmitBillboardFace(CEffectPrim& prim, PrimFace& face, int32_t renderFlags) {
    face.texture = prim.TextureAt(prim.m_curMotion);
    face.srcBlend = kBillboardSrcAlpha;
    face.destBlend = kBillboardDestOne;
    if (g_renderer != nullptr) g_renderer->AddTriangle(&face, static_cast<uint32_t>(renderFlags));
}

// The two faces of one crossed plane: A (0, 1), B (1, 1), C (0, 0) and D (1, 0), C (0, 0), B (1, 1).
void DrawCrossedPlane(CEffectPrim& prim, size_t firstFace, const C3dVector (&corners)[4],
                      const C3dMatrix& view) {
    const C3dVector& a = corners[0];
    const C3dVector& b = corners[1];
    const C3dVector& c = corners[2];
    const C3dVector& d = corners[3];
    PrimFace& first = prim.m_face[firstFace];
    BillboardFaceVertex(prim, first.vertices[0], prim.m_matrix, a, view, 0.0f, 1.0f);
    BillboardFaceVertex(prim, first.vertices[1], prim.m_matrix, b, view, 1.0f, 1.0f);
    BillboardFaceVertex(prim, first.vertices[2], prim.m_matrix, c, view, 0.0f, 0.0f);
    SubmitBillboardFace(prim, first, kCrossedPlaneRenderFlags);
    // Starting at D keeps the winding of the first triangle; the two share the edge B to C.
    PrimFace& second = prim.m_face[firstFace + 1];
    BillboardFaceVertex(prim, second.vertices[0], prim.m_matrix, d, view, 1.0f, 0.0f);
    BillboardFaceVertex(prim, second.vertices[1], prim.m_matrix, c, view, 0.0f, 0.0f);
    BillboardFaceVertex(prim, second.vertices[2], prim.m_matrix, b, view, 1.0f, 1.0f);
    SubmitBillboardFace(prim, second, kCrossedPlaneRenderFlags);
}

}  // namespace

bool StepBillboardMotion(CEffectPrim& prim) {
    StepBillboardMotionFrom(prim, BillboardAnchor::Owner);
    return true;
}

// Needs a live owner, which CEffectPrim::ProcessWith checks before it calls a step. Speeds are
// advanced first, then the offset, then the place, so an acceleration counts from its first frame:
// speed 0 with acceleration 1 gives offsets 1, 3, 6.
bool StepBillboardMotionFrom(CEffectPrim& prim, BillboardAnchor anchor) {
    const bool fromOwner = anchor == BillboardAnchor::Owner;
    if (fromOwner) prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    if (prim.m_frame == prim.m_changeFrame) BillboardChangeFrame(prim, fromOwner);

    prim.m_velocity += prim.m_accel;
    prim.m_widthSpeed += prim.m_widthAccel;
    prim.m_speed += prim.m_speedAccel;
    prim.m_heightSpeed += prim.m_heightAccel;
    prim.m_yawSpeed += prim.m_yawAccel;
    prim.m_pitchSpeed += prim.m_pitchAccel;
    const bool ballistic =
        (prim.m_flags & kBillboardFlagBallistic) != 0 && (prim.m_flags & kBillboardFlagHoming) == 0;
    // Rebuilt from m_speed along the z axis of m_matrix each frame, so m_accel and changes to
    // m_velocity only matter to a ballistic mover.
    if (!ballistic) prim.m_velocity = prim.m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, prim.m_speed});
    prim.m_offset += prim.m_velocity;

    if ((prim.m_flags & kBillboardFlagHoming) != 0) {
        // Height is left out of the distance. m_pos still holds the place of the previous frame
        // here.
        if (prim.GetDistanceTo(prim.m_owner->m_param.x, prim.m_owner->m_param.z) <=
            kBillboardArrivalDistance) {
            // Leaving here also freezes size, angles, colour, alpha and texture. The frame count
            // goes on in ProcessWith, so the lifetime still ends the primitive.
            prim.m_arrived = 1;
            return true;
        }
        // Resets the yaw each frame, so the m_yawSpeed added below does not build up.
        prim.m_yaw = prim.m_rotation;
    }
    // For the owner anchor m_origin already contains m_relPos; for the launch point it does not.
    // With the origin effect at x 100, m_relPos 5 and m_offset 2, both give 107.
    prim.m_pos = fromOwner ? prim.m_origin + prim.m_offset : prim.m_origin + prim.m_relPos + prim.m_offset;

    prim.m_width += prim.m_widthSpeed;
    prim.m_height += prim.m_heightSpeed;
    prim.m_yaw += prim.m_yawSpeed;
    prim.m_pitch += prim.m_pitchSpeed;
    // Stops the growth but does not cut the height back: 98 growing by 5 with a limit of 100 stays
    // at 103.
    if (prim.m_height > prim.m_maxHeight) {
        prim.m_heightSpeed = 0.0f;
        prim.m_heightAccel = 0.0f;
    }
    BillboardOrientation(prim);

    if ((prim.m_flags & kBillboardFlagScroll) != 0) {
        // m_period serves as the scroll position, 0 to 9. Step 3 shows v from 0.3 to 1.3, a window
        // one texture high, and step 9 is followed by 0.
        const int32_t step = prim.m_period;
        prim.m_period = step >= kBillboardScrollSteps - 1 ? 0 : step + 1;
        prim.m_v0 = static_cast<float>(step) / 10.0f;
        prim.m_v1 = static_cast<float>(step) / 10.0f + 1.0f;
    }
    // The report is relative to the anchor, not a world position. It overwrites the same m_param
    // that a homing mover reads as its target.
    if ((prim.m_flags & kBillboardFlagReport) != 0) prim.m_owner->m_param = prim.m_relPos + prim.m_offset;
    if ((prim.m_flags & kBillboardFlagGroundHit) != 0 &&
        prim.m_pos.y > BillboardGroundHeight(prim.m_pos.x, prim.m_pos.z)) {
        prim.m_flags &= ~kBillboardFlagGroundHit;
        // May move the frame count forward or back. With a lifetime of 100 it becomes 75,
        // ProcessWith raises it to 76, and frames 76 to 100 give the 25 remaining steps.
        prim.m_frame = prim.m_lifeTime - kBillboardFramesAfterHit;
        // Stops a mover that flies along m_matrix; a ballistic one is driven by m_velocity
        // instead.
        prim.m_speed = 0.0f;
        prim.m_owner->m_hitFlag = 1;
    }
    // A pulse period of 0 (never set by the script) never comes round rather than dividing by zero.
    if ((prim.m_flags & kBillboardFlagPulse) != 0 && prim.m_period2 > 0 && prim.m_frame % prim.m_period2 == 0)
        prim.m_heightSpeed = -prim.m_heightSpeed;
    // Must come before StepAlpha, which packs red, green and blue into the m_color used for
    // drawing.
    BillboardColorStep(prim);
    prim.StepAlpha();
    return prim.StepTextureFrame();
}

void DrawBillboard(CEffectPrim& prim, const C3dMatrix& view) {
    // Width and height are half extents: w 5 and h 10 draw a quad 10 wide and 20 high.
    const float w = prim.m_width;
    const float h = prim.m_height;
    float top = -h;
    float bottom = h;
    if ((prim.m_flags & kBillboardFlagStanding) != 0) {
        // Keeps the full height but puts the foot on m_pos: h 10 spans -20 to 0.
        top = -2.0f * h;
        bottom = 0.0f;
    }
    // On its own this leaves only the upper half, -10 to 0 for h 10; together with the standing
    // bit it changes nothing.
    if ((prim.m_flags & kBillboardFlagBottomAtPoint) != 0) bottom = 0.0f;
    const C3dVector a{0.0f, top, w};
    const C3dVector b{0.0f, top, -w};
    const C3dVector c{0.0f, bottom, w};
    const C3dVector d{0.0f, bottom, -w};
    PrimFace& first = prim.m_face[0];
    BillboardFaceVertex(prim, first.vertices[0], prim.m_matrix2, a, view, 0.0f, prim.m_v0);
    BillboardFaceVertex(prim, first.vertices[1], prim.m_matrix2, b, view, 1.0f, prim.m_v0);
    BillboardFaceVertex(prim, first.vertices[2], prim.m_matrix2, c, view, 0.0f, prim.m_v1);
    SubmitBillboardFace(prim, first, prim.m_renderFlags);
    PrimFace& second = prim.m_face[1];
    BillboardFaceVertex(prim, second.vertices[0], prim.m_matrix2, d, view, 1.0f, prim.m_v1);
    BillboardFaceVertex(prim, second.vertices[1], prim.m_matrix2, c, view, 0.0f, prim.m_v1);
    BillboardFaceVertex(prim, second.vertices[2], prim.m_matrix2, b, view, 1.0f, prim.m_v0);
    SubmitBillboardFace(prim, second, prim.m_renderFlags);
}

// Uses m_matrix and fixed texture edges, so the yaw, pitch, roll and scroll worked out by the step
// do not show on this shape.
void DrawCrossedPlanes(CEffectPrim& prim, const C3dMatrix& view) {
    const float w = prim.m_width;
    const float h = prim.m_height;
    // Both quads run along local z, the flight direction of a mover driven by m_speed: m_width is
    // half the length, m_height half the breadth.
    const C3dVector flat[4] = {{-h, 0.0f, w}, {-h, 0.0f, -w}, {h, 0.0f, w}, {h, 0.0f, -w}};
    const C3dVector upright[4] = {{0.0f, -h, w}, {0.0f, -h, -w}, {0.0f, h, w}, {0.0f, h, -w}};
    // Each plane takes two face records, so the second starts at 2.
    DrawCrossedPlane(prim, 0, flat, view);
    DrawCrossedPlane(prim, 2, upright, view);
}

// Both ids share one step and differ only in their drawing, so a change to the motion affects
// both.
void RegisterBillboardPrims(PrimKindTable& table) {
    table.SetStep(15, StepBillboardMotion);
    table.SetStep(16, StepBillboardMotion);
    table.SetDrawing(15, DrawBillboard);
    table.SetDrawing(16, DrawCrossedPlanes);
}
