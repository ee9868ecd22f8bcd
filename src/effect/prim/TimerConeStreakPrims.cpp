/*
 * Steps an undrawn cone and a falling streak, and draws the streak as a thin translucent triangle.
 * The cone's step updates speeds, position, shape and fade in that order, so the position is built
 * from the yaw of the frame before. Neither step ends its primitive, since both return true on
 * every frame.
 */
#include "effect/prim/TimerConeStreakPrims.h"

#include <algorithm>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "platform/RenderStates.h"

namespace {

constexpr uint32_t kHiddenConeCloseTop = 0x1;
constexpr float kStreakFallPerFrame = 5.0f;
constexpr float kStreakLength = 10.0f;
// The alphas of the two colours are 156 and 155 of 255, so the streak is about 61 per cent opaque
// along its whole length.
constexpr uint32_t kStreakLowerColor = 0x9CFFFFFF;
constexpr uint32_t kStreakUpperColor = 0x9BFFFFFF;
constexpr float kStreakRhw = 0.999999f;
constexpr uint32_t kStreakFlags = RPF_SORTED | RPF_OWNBLEND;

// A float angle truncated toward zero to whole degrees; a value that does not
// fit an integer (or is not a number) counts as 0 so the tables stay in range.
int32_t TimerConeDegrees(float degrees) {
    // The test is written in the negative so that a NaN, which fails every comparison, is caught
    // as well.
    if (!(degrees > -2147483520.0f && degrees < 2147483520.0f)) return 0;
    return static_cast<int32_t>(degrees);
}

void StreakVertex(TLVertex& vertex, const TLVertex& projected, float xShift, uint32_t color) {
    vertex = projected;
    vertex.x += xShift;
    // One fixed value replaces the projected one, so both ends count as equally far for
    // perspective.
    vertex.rhw = kStreakRhw;
    vertex.diffuse = color;
    vertex.tu = 0.0f;
    vertex.tv = 0.0f;
}

}  // namespace

bool StepHiddenCone(CEffectPrim& prim) {
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    prim.m_speed += prim.m_speedAccel;
    prim.m_topRadiusSpeed += prim.m_topRadiusAccel;
    prim.m_baseRadiusSpeed += prim.m_baseRadiusAccel;
    prim.m_heightSpeed += prim.m_heightAccel;

    // Unlike the drawn cone, the angles stay where the script put them apart from the yaw.
    prim.m_matrix.MakeRotateX(DegToRad(TimerConeDegrees(prim.m_pitch)));
    prim.m_matrix.AppendRotateY(DegToRad(TimerConeDegrees(prim.m_yaw)));
    // With both angles 0 a positive speed points to negative y, which is upward.
    prim.m_velocity = prim.m_matrix.TransformPoint(C3dVector{0.0f, -prim.m_speed, 0.0f});
    prim.m_offset += prim.m_velocity;
    prim.m_pos = prim.m_origin + prim.m_offset;

    // Advanced after the matrix is built, so the new yaw steers the next frame's move.
    prim.m_yaw += prim.m_yawSpeed;
    prim.m_topRadius += prim.m_topRadiusSpeed;
    prim.m_baseRadius += prim.m_baseRadiusSpeed;
    // Growth stops at m_maxHeight.
    prim.m_height = std::min(prim.m_height + prim.m_heightSpeed, prim.m_maxHeight);

    if ((prim.m_flags & kHiddenConeCloseTop) != 0 && prim.m_frame == prim.m_fadeOutFrame) {
        const int32_t framesLeft = prim.m_lifeTime - prim.m_frame + 1;
        // Spreads the present top radius evenly over the frames left: with lifetime 60, frame 51
        // and radius 20, ten frames remain and the speed becomes -2. The acceleration is still
        // added on later frames, so the top closes evenly only when that is 0. The test keeps the
        // divisor positive.
        if (framesLeft > 0) prim.m_topRadiusSpeed = -prim.m_topRadius / static_cast<float>(framesLeft);
    }
    prim.StepAlpha();
    prim.StepTextureFrame();
    return true;
}

bool StepFallingStreak(CEffectPrim& prim) {
    // y grows downward, so adding makes it fall. m_pos is moved directly, without origin or
    // offset.
    prim.m_pos.y += kStreakFallPerFrame;
    return true;
}

void DrawFallingStreak(CEffectPrim& prim, const C3dMatrix& view) {
    TLVertex lower{};
    TLVertex upper{};
    MakeProjectedVertex(lower, view, prim.m_pos.x, prim.m_pos.y, prim.m_pos.z);
    MakeProjectedVertex(upper, view, prim.m_pos.x, prim.m_pos.y - kStreakLength, prim.m_pos.z);

    PrimFace& face = prim.m_face[0];
    // The foot is one pixel wide and the top is a single point, so one triangle is enough for a
    // line.
    StreakVertex(face.vertices[0], lower, 0.0f, kStreakLowerColor);
    StreakVertex(face.vertices[1], lower, 1.0f, kStreakUpperColor);
    StreakVertex(face.vertices[2], upper, 0.0f, kStreakUpperColor);
    face.texture = nullptr;
    // The streak is drawn with its own blending: plain alpha blending makes
    // the white line translucent.
    face.srcBlend = platform::Blend::SrcAlpha;
    face.destBlend = platform::Blend::InvSrcAlpha;
    if (g_renderer != nullptr) g_renderer->AddTriangle(&face, kStreakFlags);
}

// Id 18 gets a step but no drawing, which is what keeps the cone out of sight.
void RegisterTimerConeStreakPrims(PrimKindTable& table) {
    table.SetStep(18, StepHiddenCone);
    table.SetStep(20, StepFallingStreak);
    table.SetDrawing(20, DrawFallingStreak);
}
