/*
 * Moves and draws effect primitives whose corners are worked out directly in screen coordinates,
 * so the drawings ignore the view matrix. Each kind pairs a step, which advances speeds, sizes,
 * angles and m_pos in the CEffectPrim, with a drawing that turns those fields into triangles in
 * m_face and hands them to g_renderer. The two share no state but the primitive, so a field means
 * whatever both of its kind's functions make of it: m_yaw is a travel direction for one kind and
 * the middle of a wedge for another. The steps place the primitive from the owner's m_screenPos
 * anew each frame, which therefore has to be up to date before they run. RegisterScreenPrims ties
 * the pairs to their kind ids.
 */
#include "effect/prim/ScreenPrims.h"

#include <algorithm>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "data/CCooltimerMgr.h"

namespace {

// Every vertex of a screen primitive lies just in front of the scene.
constexpr float kScreenPrimZ = 0.000001f;
constexpr float kScreenPrimRhw = 0.999999f;
// The render flags of the screen drawings other than a flat quad with its own flags.
constexpr int32_t kScreenPrimRenderFlags = 1;
// Blend factors of the renderer: source alpha and its inverse.
constexpr uint32_t kScreenPrimSrcAlpha = 5;
constexpr uint32_t kScreenPrimInvSrcAlpha = 6;

// Bits of m_flags (masks).
constexpr uint32_t kScreenFlagStanding =
    0x1;  // quad stands on its point; wedge stops at 0; ring stays a disc
// From frame m_period on, width and height keep their size; only StepScreenMover reads this bit.
constexpr uint32_t kScreenFlagGrowthStops = 0x2;
// m_relPos is the screen point itself instead of a distance from the owner's.
constexpr uint32_t kScreenFlagFixedPoint = 0x4;
// The heading turns at random every m_period frames. The turn also draws a new m_period, the same
// field that kScreenFlagGrowthStops compares with the frame.
constexpr uint32_t kScreenFlagWobble = 0x8;

// Layer 0's state of a skill icon that shows the skill's cooldown clock.
constexpr uint8_t kCooldownIconState = 98;
// End times of a cooldown that mean "no clock".
constexpr uint32_t kCooldownEndNone = 0;
constexpr uint32_t kCooldownEndForever = 999999;
// The clock covers 16 by 16 pixels from the icon's point.
constexpr int32_t kCooldownClockHalfSize = 8;

constexpr uint32_t kScreenPrimWhite = 0xFFFFFFFF;

// An angle in whole degrees, truncated toward zero; 0 for a value no
// integer holds, so that a wild script value cannot convert out of range.
int32_t ScreenPrimDegrees(float angle) {
    // 2147483520 is the largest float below 2^31, so what passes fits an int32_t. Not-a-number
    // fails both comparisons and gives 0; -12.7 gives -12.
    return angle > -2147483520.0f && angle < 2147483520.0f ? static_cast<int32_t>(angle) : 0;
}

// Red wraps around, green and blue stop at the ends of 0..255.
void StepScreenPrimColor(CEffectPrim& prim) {
    // Red restarts at the other end without carrying the excess: 250 with a speed of 10 becomes 0,
    // not 4. Green in the same case stays at 255.
    prim.m_red += prim.m_redSpeed;
    prim.m_green += prim.m_greenSpeed;
    prim.m_blue += prim.m_blueSpeed;
    if (prim.m_red > 255) prim.m_red = 0;
    if (prim.m_red < 0) prim.m_red = 255;
    prim.m_green = std::clamp(prim.m_green, 0, 255);
    prim.m_blue = std::clamp(prim.m_blue, 0, 255);
}

// The comparison is exact, so a change is skipped only when it holds the kNoChange constant
// itself.
void ApplyScreenChange(float change, float& target) {
    if (change != CEffectPrim::kNoChange) target = change;
}

// x and y of `point` become the owner's screen point plus m_relPos.
void PlaceAtOwnerScreenPoint(const CEffectPrim& prim, C3dVector& point) {
    // Needs a non-null m_owner. The point is overwritten, not moved, so travel that should last
    // has to be kept elsewhere, as StepScreenMover does in m_offset; z is left alone.
    point.x = prim.m_owner->m_screenPos.x + prim.m_relPos.x;
    point.y = prim.m_owner->m_screenPos.y + prim.m_relPos.y;
}

void SetScreenVertex(TLVertex& vertex, float x, float y, uint32_t color, float u, float v) {
    // The face records are written again by each drawing, so the vertex is cleared first and no
    // field keeps an earlier value.
    vertex = TLVertex{};
    vertex.x = x;
    vertex.y = y;
    vertex.z = kScreenPrimZ;
    vertex.rhw = kScreenPrimRhw;
    vertex.diffuse = color;
    vertex.tu = u;
    vertex.tv = v;
}

// The texture and blend factors must be in the record before AddTriangle receives its address.
// Without a renderer the record is filled but nothing is submitted.
void SubmitScreenFace(PrimFace& face, CTexture* texture, int32_t renderFlags) {
    face.texture = texture;
    face.srcBlend = kScreenPrimSrcAlpha;
    face.destBlend = kScreenPrimInvSrcAlpha;
    if (g_renderer != nullptr) g_renderer->AddTriangle(&face, static_cast<uint32_t>(renderFlags));
}

// A point of the quad's local frame, turned by the roll (cos c, sin s) and placed at m_pos.
struct ScreenPrimPoint {
    float x;
    float y;
};

// Since y grows downward, a positive roll turns clockwise: at 90 degrees (c 0, s 1) the local
// point (10, 0) lands 10 below m_pos. The shift is taken off after the turn, so it moves the shape
// equally at every roll.
ScreenPrimPoint TurnScreenPoint(const CEffectPrim& prim, float px, float py, float c, float s, float shift) {
    return {prim.m_pos.x + px * c - py * s - shift, prim.m_pos.y + px * s + py * c - shift};
}

// The clock of the icon's skill while the skill's cooldown runs, then every
// queued clock of this frame.
void DrawCooldownClock(const CEffectPrim& prim) {
    CCooltimerMgr* clocks = CCooltimerMgr::GetInstance();
    if (clocks == nullptr) return;
    // For a cooldown icon, layer 0's `angle` carries the skill id rather than an angle.
    const int32_t skillId = prim.m_layer[0].angle;
    const uint32_t now = CCooltimerMgr::Now();
    for (const SkillCooldown& cooldown : GetClientState().m_skillCooldownList) {
        if (cooldown.skillId != skillId) continue;
        // The special values are sorted out before the comparison with the time, as 999999 would
        // otherwise pass for a running cooldown while `now` is smaller.
        if (cooldown.endTime == kCooldownEndNone || cooldown.endTime == kCooldownEndForever) continue;
        if (cooldown.endTime <= now) continue;
        CCooltimer* timer = clocks->FindTimer(skillId);
        if (timer == nullptr) continue;
        timer->SetPosition(ScreenPrimDegrees(prim.m_pos.x), ScreenPrimDegrees(prim.m_pos.y));
        clocks->DrawClock(0, 0, kCooldownClockHalfSize, kCooldownClockHalfSize, timer);
    }
    // Nothing in the client suppresses the overlays yet.
    clocks->RenderQueuedClocks(false);
}

}  // namespace

// m_pos is rebuilt each frame as the base point plus m_offset, the sum of all travel so far. The
// primitive thus follows its owner while keeping its own path. The result is that of
// StepTextureFrame.
bool StepScreenMover(CEffectPrim& prim) {
    // The changes come before the accelerations are added, so they count in this very frame: a new
    // speed of 4 with a new acceleration of 1 moves the primitive by 5.
    if (prim.m_frame == prim.m_changeFrame) {
        ApplyScreenChange(prim.m_chgWidthSpeed, prim.m_widthSpeed);
        ApplyScreenChange(prim.m_chgHeightSpeed, prim.m_heightSpeed);
        ApplyScreenChange(prim.m_chgSpeed, prim.m_speed);
        ApplyScreenChange(prim.m_chgWidthAccel, prim.m_widthAccel);
        ApplyScreenChange(prim.m_chgHeightAccel, prim.m_heightAccel);
        ApplyScreenChange(prim.m_chgSpeedAccel, prim.m_speedAccel);
    }
    if ((prim.m_flags & kScreenFlagFixedPoint) != 0) {
        prim.m_pos.x = prim.m_relPos.x;
        prim.m_pos.y = prim.m_relPos.y;
    } else {
        PlaceAtOwnerScreenPoint(prim, prim.m_pos);
    }
    prim.m_speed += prim.m_speedAccel;
    prim.m_rollSpeed += prim.m_rollAccel;
    prim.m_widthSpeed += prim.m_widthAccel;
    prim.m_heightSpeed += prim.m_heightAccel;
    // Stands after the accelerations and before the sizes are advanced, so nothing more is added
    // from frame m_period on. It also cancels size speeds that a later m_changeFrame brings in.
    if ((prim.m_flags & kScreenFlagGrowthStops) != 0 && prim.m_frame >= prim.m_period) {
        prim.m_widthSpeed = 0.0f;
        prim.m_widthAccel = 0.0f;
        prim.m_heightSpeed = 0.0f;
        prim.m_heightAccel = 0.0f;
    }
    // The sign of the speed is tested along with the limit, so alpha turns back only when heading
    // outward. Once reversed, it is not reversed again while still beyond that limit.
    if ((prim.m_flags & CEffectPrim::kFlagAlphaPingPong) != 0 &&
        ((prim.m_alphaSpeed < 0.0f && prim.m_alpha <= prim.m_alphaMin) ||
         (prim.m_alphaSpeed >= 0.0f && prim.m_alpha >= prim.m_alphaMax))) {
        prim.m_alphaSpeed = -prim.m_alphaSpeed;
    }
    prim.m_roll += prim.m_rollSpeed;
    prim.m_width += prim.m_widthSpeed;
    prim.m_height += prim.m_heightSpeed;

    // Heading 0 moves up the screen, 90 to the right.
    const int32_t heading = ScreenPrimDegrees(prim.m_yaw);
    // Only this frame's travel uses the current heading; what m_offset already holds stays, so a
    // changing m_yaw bends the path. Heading 90 at speed 2 adds 2 to x and nothing to y.
    prim.m_offset.x += SinDeg(heading) * prim.m_speed;
    prim.m_offset.y -= CosDeg(heading) * prim.m_speed;
    prim.m_pos.x += prim.m_offset.x;
    prim.m_pos.y += prim.m_offset.y;

    StepScreenPrimColor(prim);
    // A period of 0 (never set by the script) never wobbles rather than dividing by zero.
    if ((prim.m_flags & kScreenFlagWobble) != 0 && prim.m_period > 0 && prim.m_frame % prim.m_period == 0) {
        // The turn affects travel from the next frame on, as m_offset has already moved. The next
        // turn falls on a multiple of the new period, not a full period later: a period of 12
        // drawn at frame 30 turns again at frame 36.
        prim.m_yaw += static_cast<float>(EffectRandom() % 16 - 8);
        prim.m_period = 10 + EffectRandom() % 10;
    }
    prim.StepAlpha();
    return prim.StepTextureFrame();
}

// The place on the circle is worked out afresh from m_yaw and m_radius, with no stored travel, so
// it stays centred on the owner's point. With the origin at (100, 100), a radius of 20 and a yaw
// of 90, m_pos is (120, 100).
bool StepScreenOrbit(CEffectPrim& prim) {
    PlaceAtOwnerScreenPoint(prim, prim.m_origin);
    prim.m_radiusSpeed += prim.m_radiusAccel;
    prim.m_yawSpeed += prim.m_yawAccel;
    prim.m_widthSpeed += prim.m_widthAccel;
    prim.m_heightSpeed += prim.m_heightAccel;
    prim.m_rollSpeed += prim.m_rollAccel;
    prim.m_radius += prim.m_radiusSpeed;
    prim.m_yaw += prim.m_yawSpeed;
    prim.m_roll += prim.m_rollSpeed;
    prim.m_width += prim.m_widthSpeed;
    prim.m_height += prim.m_heightSpeed;
    const int32_t heading = ScreenPrimDegrees(prim.m_yaw);
    prim.m_pos.x = prim.m_origin.x + SinDeg(heading) * prim.m_radius;
    prim.m_pos.y = prim.m_origin.y - CosDeg(heading) * prim.m_radius;
    prim.StepAlpha();
    return prim.StepTextureFrame();
}

bool StepScreenWedge(CEffectPrim& prim) {
    PlaceAtOwnerScreenPoint(prim, prim.m_pos);
    // Comes before the change frame below, so a wedge that has stopped at height 0 can be set
    // growing again by m_chgHeightSpeed.
    if ((prim.m_flags & kScreenFlagStanding) != 0 && prim.m_height <= 0.0f) {
        prim.m_heightSpeed = 0.0f;
        prim.m_heightAccel = 0.0f;
    }
    if (prim.m_frame == prim.m_changeFrame) {
        // In this kind m_chgSpeed and m_chgSpeedAccel change the turning, not a travel speed.
        prim.m_heightSpeed = prim.m_chgHeightSpeed;
        prim.m_yawSpeed = prim.m_chgSpeed;
        prim.m_yawAccel = prim.m_chgSpeedAccel;
    }
    // A wedge that shrinks past zero grows again: at height -2 with speed -5 it is set to 0 and 5,
    // and without acceleration ends this frame at height 5.
    if (prim.m_height < 0.0f) {
        prim.m_height = 0.0f;
        prim.m_heightSpeed = -prim.m_heightSpeed;
    }
    prim.m_yawSpeed += prim.m_yawAccel;
    prim.m_heightSpeed += prim.m_heightAccel;
    // m_widthSpeed opens the wedge. m_segAngle is half its opening, so a speed of 1 widens it by 2
    // degrees per frame.
    prim.m_segAngle += prim.m_widthSpeed;
    prim.m_yaw += prim.m_yawSpeed;
    prim.m_height += prim.m_heightSpeed;
    prim.StepAlpha();
    return true;
}

bool StepScreenRing(CEffectPrim& prim) {
    PlaceAtOwnerScreenPoint(prim, prim.m_pos);
    prim.m_radiusSpeed += prim.m_radiusAccel;
    prim.m_radius += prim.m_radiusSpeed;
    // m_scale is the band's width, which DrawScreenRing takes off the radius. With m_baseRadius 4,
    // a radius of 3 gives width 3, a full disc, and a radius of 10 gives a ring from 6 to 10.
    // Capping at the radius keeps the inner radius from going below zero while the ring is small.
    prim.m_scale = (prim.m_flags & kScreenFlagStanding) != 0 ? prim.m_radius
                                                             : std::min(prim.m_radius, prim.m_baseRadius);
    prim.StepAlpha();
    return true;
}

void DrawScreenQuad(CEffectPrim& prim, const C3dMatrix& /*view*/) {
    const bool cooldownIcon = prim.m_layer[0].state == kCooldownIconState;
    // Undoes the step's texture advance, so the icon keeps showing its first texture.
    if (cooldownIcon) prim.m_curMotion = 0;

    const float halfWidth = prim.m_width;
    // m_width and m_height are half sizes here. A height of 10 spans -10 to 10 around m_pos, or
    // -20 to 0 when standing; the roll then turns the quad about the middle of its bottom edge.
    const float top = (prim.m_flags & kScreenFlagStanding) != 0 ? -2.0f * prim.m_height : -prim.m_height;
    const float bottom = (prim.m_flags & kScreenFlagStanding) != 0 ? 0.0f : prim.m_height;
    const int32_t roll = ScreenPrimDegrees(prim.m_roll);
    const float c = CosDeg(roll);
    const float s = SinDeg(roll);
    const ScreenPrimPoint bottomLeft = TurnScreenPoint(prim, -halfWidth, bottom, c, s, 0.5f);
    const ScreenPrimPoint topLeft = TurnScreenPoint(prim, -halfWidth, top, c, s, 0.5f);
    const ScreenPrimPoint bottomRight = TurnScreenPoint(prim, halfWidth, bottom, c, s, 0.5f);
    const ScreenPrimPoint topRight = TurnScreenPoint(prim, halfWidth, top, c, s, 0.5f);

    const uint32_t color = prim.m_color;
    CTexture* texture = prim.TextureAt(prim.m_curMotion);
    const int32_t flags = prim.m_useRenderFlags != 0 ? prim.m_renderFlags : kScreenPrimRenderFlags;
    // The two triangles share the diagonal from top left to bottom right, with equal corners and
    // texture coordinates on both sides.
    PrimFace& first = prim.m_face[0];
    SetScreenVertex(first.vertices[0], bottomLeft.x, bottomLeft.y, color, 0.0f, 1.0f);
    SetScreenVertex(first.vertices[1], topLeft.x, topLeft.y, color, 0.0f, 0.0f);
    SetScreenVertex(first.vertices[2], bottomRight.x, bottomRight.y, color, 1.0f, 1.0f);
    SubmitScreenFace(first, texture, flags);
    PrimFace& second = prim.m_face[1];
    SetScreenVertex(second.vertices[0], bottomRight.x, bottomRight.y, color, 1.0f, 1.0f);
    SetScreenVertex(second.vertices[1], topLeft.x, topLeft.y, color, 0.0f, 0.0f);
    SetScreenVertex(second.vertices[2], topRight.x, topRight.y, color, 1.0f, 0.0f);
    SubmitScreenFace(second, texture, flags);

    if (cooldownIcon) DrawCooldownClock(prim);
}

void DrawScreenDiamond(CEffectPrim& prim, const C3dMatrix& /*view*/) {
    // Unlike in DrawScreenQuad, m_width and m_height are full sizes: a width of 40 spans 40 pixels
    // here and 80 there.
    const float w = prim.m_width / 2.0f;
    const float h = prim.m_height / 2.0f;
    const int32_t roll = ScreenPrimDegrees(prim.m_roll);
    const float c = CosDeg(roll);
    const float s = SinDeg(roll);
    // The side points sit a sixth of the half-height off the centre line, in opposite directions.
    const ScreenPrimPoint left = TurnScreenPoint(prim, -w, h / 1.2f - h, c, s, 0.0f);
    // With a height of 24, h is 12 and h / 1.2 is 10, so the left point lies 2 above the centre
    // line and the right point 2 below it before the roll.
    const ScreenPrimPoint right = TurnScreenPoint(prim, w, h - h / 1.2f, c, s, 0.0f);
    const ScreenPrimPoint lower = TurnScreenPoint(prim, 0.0f, h, c, s, 0.0f);
    const ScreenPrimPoint upper = TurnScreenPoint(prim, 0.0f, -h, c, s, 0.0f);

    const uint32_t color = prim.m_color;
    CTexture* texture = prim.TextureAt(prim.m_curMotion);
    PrimFace& first = prim.m_face[0];
    SetScreenVertex(first.vertices[0], left.x, left.y, color, 0.0f, 0.5f);
    // The lower tip is white with full alpha whatever m_color holds, so the primitive's colour and
    // fading weaken toward it. Both triangles must use the same value there, or a seam would show
    // along their shared edge.
    SetScreenVertex(first.vertices[1], lower.x, lower.y, kScreenPrimWhite, 0.5f, 1.0f);
    SetScreenVertex(first.vertices[2], upper.x, upper.y, color, 0.5f, 0.0f);
    SubmitScreenFace(first, texture, kScreenPrimRenderFlags);
    PrimFace& second = prim.m_face[1];
    SetScreenVertex(second.vertices[0], right.x, right.y, color, 1.0f, 0.5f);
    SetScreenVertex(second.vertices[1], lower.x, lower.y, kScreenPrimWhite, 0.5f, 1.0f);
    SetScreenVertex(second.vertices[2], upper.x, upper.y, color, 0.5f, 0.0f);
    SubmitScreenFace(second, texture, kScreenPrimRenderFlags);
}

void DrawScreenWedge(CEffectPrim& prim, const C3dMatrix& /*view*/) {
    // Angles here run from 0 at the right to 90 at the top, unlike the headings of the moving
    // kinds. A yaw of 90 with m_segAngle 15 gives corners at 75 and 105 degrees, a wedge pointing
    // straight up.
    const int32_t a = ScreenPrimDegrees(prim.m_yaw - prim.m_segAngle);
    const int32_t b = ScreenPrimDegrees(prim.m_yaw + prim.m_segAngle);
    const float length = prim.m_height;
    const float x = prim.m_pos.x;
    const float y = prim.m_pos.y;
    PrimFace& face = prim.m_face[0];
    SetScreenVertex(face.vertices[0], x, y, prim.m_color, 0.5f, 0.0f);
    // `length` reaches to the far corners; the straight edge between them passes closer to the tip
    // the wider the wedge is.
    SetScreenVertex(face.vertices[1], x + CosDeg(a) * length, y - SinDeg(a) * length, prim.m_color, 1.0f,
                    1.0f);
    SetScreenVertex(face.vertices[2], x + CosDeg(b) * length, y - SinDeg(b) * length, prim.m_color, 0.0f,
                    1.0f);
    SubmitScreenFace(face, prim.TextureAt(0), kScreenPrimRenderFlags);
}

void DrawScreenRing(CEffectPrim& prim, const C3dMatrix& /*view*/) {
    const float step = prim.m_segAngle;
    // A step of 0 (or less) would never get round the circle; the face
    // records bound the segments of a very small step.
    if (!(step > 0.0f)) return;
    const float outerRadius = prim.m_radius;
    const float innerRadius = prim.m_radius - prim.m_scale;
    const float x = prim.m_pos.x;
    const float y = prim.m_pos.y;
    const uint32_t color = prim.m_color;
    CTexture* texture = prim.TextureAt(0);
    // A segment's end a + step is the next segment's start, so neighbours get the same corner
    // points even after truncation to whole degrees.
    auto pointAt = [&](float angle, float radius) {
        const int32_t degrees = ScreenPrimDegrees(angle);
        return ScreenPrimPoint{x + CosDeg(degrees) * radius, y - SinDeg(degrees) * radius};
    };

    int32_t faceCount = 0;
    float e = 0.0f;
    // A step of 30 runs a from 0 to 330: 12 segments, 24 faces. The ring closes only if the step
    // divides 360. Room for both faces is checked before either is written.
    for (float a = 0.0f; a <= 360.0f - step && faceCount + 2 <= CEffectPrim::kFaceLimit; a += step) {
        const ScreenPrimPoint innerA = pointAt(a, innerRadius);
        const ScreenPrimPoint innerB = pointAt(a + step, innerRadius);
        const ScreenPrimPoint outerA = pointAt(a, outerRadius);
        const ScreenPrimPoint outerB = pointAt(a + step, outerRadius);
        PrimFace& first = prim.m_face[static_cast<size_t>(faceCount)];
        SetScreenVertex(first.vertices[0], innerA.x, innerA.y, color, e, 1.0f);
        SetScreenVertex(first.vertices[1], outerB.x, outerB.y, color, e + 0.25f, 0.0f);
        SetScreenVertex(first.vertices[2], outerA.x, outerA.y, color, e, 0.0f);
        SubmitScreenFace(first, texture, kScreenPrimRenderFlags);
        // In a full disc the inner radius is 0, so both inner points coincide and this triangle
        // has no area; the first one alone fills the segment.
        PrimFace& second = prim.m_face[static_cast<size_t>(faceCount) + 1];
        SetScreenVertex(second.vertices[0], innerA.x, innerA.y, color, e, 1.0f);
        SetScreenVertex(second.vertices[1], innerB.x, innerB.y, color, e + 0.25f, 1.0f);
        SetScreenVertex(second.vertices[2], outerB.x, outerB.y, color, e + 0.25f, 0.0f);
        SubmitScreenFace(second, texture, kScreenPrimRenderFlags);
        faceCount += 2;
        // The texture spans four segments. Quarters are exact in a float, so e reaches exactly 1
        // after the fourth and starts over.
        e += 0.25f;
        if (e >= 1.0f) e = 0.0f;
    }
}

// Kinds 0 and 2 move alike and differ only in drawing, so a change to StepScreenMover affects
// both, while their drawings read m_width differently. Kind 1 shares the quad of kind 0, and 3 and
// 19 are entered identically.
void RegisterScreenPrims(PrimKindTable& table) {
    table.SetStep(0, StepScreenMover);
    table.SetStep(2, StepScreenMover);
    table.SetStep(1, StepScreenOrbit);
    table.SetStep(3, StepScreenWedge);
    table.SetStep(19, StepScreenWedge);
    table.SetStep(4, StepScreenRing);
    table.SetDrawing(0, DrawScreenQuad);
    table.SetDrawing(1, DrawScreenQuad);
    table.SetDrawing(2, DrawScreenDiamond);
    table.SetDrawing(3, DrawScreenWedge);
    table.SetDrawing(19, DrawScreenWedge);
    table.SetDrawing(4, DrawScreenRing);
}
