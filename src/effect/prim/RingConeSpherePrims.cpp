#include "effect/prim/RingConeSpherePrims.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/EdgePointBatch.h"
#include "effect/prim/PrimKindTable.h"

namespace {

// Bit 0 of m_flags: id 12 draws a full disc (band width = radius); id 13
// closes its top to a point from m_fadeOutFrame on.
constexpr uint32_t kRingConeFullDisc = 0x1;
constexpr uint32_t kRingConeCloseTop = 0x1;
constexpr uint32_t kRingConeFlags = RPF_SORTED;
// The texture repeats every four segments.
constexpr float kRingConeTextureStep = 0.25f;

// A float angle truncated toward zero to whole degrees; a value that does not
// fit an integer (or is not a number) counts as 0 so the tables stay in range.
int32_t RingConeDegrees(float degrees) {
    if (!(degrees > -2147483520.0f && degrees < 2147483520.0f)) return 0;
    return static_cast<int32_t>(degrees);
}

// Rotation about x by `pitch`, then about y by `yaw` (whole degrees). The
// sines and cosines come from the degree tables, which hold SinF and CosF
// of the very radians DegToRad answers (a negative degree's sine negated, as
// SinF of the negated radians gives): the matrix of MakeRotateX and
// AppendRotateY of DegToRad, without working out either again.
C3dMatrix RingConeOrientation(float pitch, float yaw) {
    const int32_t pitchDegrees = RingConeDegrees(pitch);
    const int32_t yawDegrees = RingConeDegrees(yaw);
    C3dMatrix matrix;
    matrix.MakeRotateX(SinDeg(pitchDegrees), CosDeg(pitchDegrees));
    matrix.AppendRotateY(SinDeg(yawDegrees), CosDeg(yawDegrees));
    return matrix;
}

// A segment angle of zero, below zero or not a number would never finish
// the circle: such a band draws nothing. Small angles stop at the face limit.
bool RingConeUsableStep(float step) { return step > 0.0f; }

// The next texture coordinate of a band: a quarter further, back to 0 at 1.
float RingConeNextU(float u) {
    u += kRingConeTextureStep;
    return u >= 1.0f ? 0.0f : u;
}

// A point of a band on the screen, with its fog. A corner that two faces or
// two quads share is projected and fogged once.
TLVertex ProjectRingConePoint(const C3dMatrix& view, const C3dVector& point) {
    TLVertex projected;
    MakeProjectedVertex(projected, view, point.x, point.y, point.z);
    if (g_renderer != nullptr) g_renderer->FogVertex(projected);
    return projected;
}

// A band's edges projected a batch at a time: the two points of each.
using RingConeBatch = EdgePointBatch<16>;

// The segments of a band whose edges stand at the angles 0, 0 + s, ... up to
// 360 (the loop "for a = 0; a <= 360 - s; a += s" with its edges at a + s):
// `edgePoints(angle, first, second)` gives the two world points of an edge,
// and `addQuad(firstStart, firstEnd, secondStart, secondEnd)` draws a segment
// from the edge before to its own. Each point is projected once, a batch of
// edges at a time. False once addQuad has refused a segment.
template <typename EdgePoints, typename AddQuad>
bool DrawRingConeBand(float s, const C3dMatrix& view, RingConeBatch& batch, EdgePoints edgePoints,
                      AddQuad addQuad) {
    edgePoints(0.0f, batch.points[0], batch.points[1]);
    batch.Project(1, view);
    // A batch's first segment starts on the last edge of the batch before
    // (or the edge at angle 0), kept aside as the next batch is projected
    // over it; the others start on the edge before them, read in place.
    TLVertex keptFirst = batch.vertices[0];
    TLVertex keptSecond = batch.vertices[1];
    float a = 0.0f;
    while (a <= 360.0f - s) {
        size_t edges = 0;
        for (; a <= 360.0f - s && edges < RingConeBatch::kEdges; a += s, ++edges)
            edgePoints(a + s, batch.points[2 * edges], batch.points[2 * edges + 1]);
        batch.Project(edges, view);
        const TLVertex* firstStart = &keptFirst;
        const TLVertex* secondStart = &keptSecond;
        for (size_t edge = 0; edge < edges; ++edge) {
            const TLVertex& firstEnd = batch.vertices[2 * edge];
            const TLVertex& secondEnd = batch.vertices[2 * edge + 1];
            if (!addQuad(*firstStart, firstEnd, *secondStart, secondEnd)) return false;
            firstStart = &firstEnd;
            secondStart = &secondEnd;
        }
        keptFirst = *firstStart;
        keptSecond = *secondStart;
    }
    return true;
}

// A corner of a band quad: its screen point (read in place, not copied) and
// texture coordinates.
struct RingConeCorner {
    const TLVertex& projected;
    float u;
    float v;
};

void SetRingConeVertex(TLVertex& vertex, const RingConeCorner& corner, uint32_t color) {
    vertex = corner.projected;
    vertex.diffuse = color;
    vertex.tu = corner.u;
    vertex.tv = corner.v;
}

// Adds the two faces of one band quad when both still fit; false once the
// face buffer is full. Face 1: p0 p1 p2; face 2: p3 p2 p1 (with their u, v).
// Always inline: a band adds its quads in one loop, without a call each.
[[gnu::always_inline]] inline bool AddRingConeQuad(CEffectPrim& prim, int32_t& faceCount, uint32_t color,
                                                   CTexture* texture, uint32_t flags,
                                                   const RingConeCorner& p0, const RingConeCorner& p1,
                                                   const RingConeCorner& p2, const RingConeCorner& p3) {
    if (faceCount + 2 > CEffectPrim::kFaceLimit) return false;
    const auto [firstFace, secondFace] = prim.m_face.Pair(static_cast<size_t>(faceCount));
    PrimFace& first = *firstFace;
    SetRingConeVertex(first.vertices[0], p0, color);
    SetRingConeVertex(first.vertices[1], p1, color);
    SetRingConeVertex(first.vertices[2], p2, color);
    first.texture = texture;
    PrimFace& second = *secondFace;
    SetRingConeVertex(second.vertices[0], p3, color);
    SetRingConeVertex(second.vertices[1], p2, color);
    SetRingConeVertex(second.vertices[2], p1, color);
    second.texture = texture;
    if (g_renderer != nullptr) {
        g_renderer->AddFoggedTriangle(&first, flags);
        g_renderer->AddFoggedTriangle(&second, flags);
    }
    faceCount += 2;
    return true;
}

}  // namespace

bool StepFlatRing(CEffectPrim& prim) {
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    if (prim.m_frame == prim.m_changeFrame) {
        prim.m_radiusAccel = prim.m_chgSpeedAccel;
        prim.m_radiusSpeed = prim.m_chgSpeed + prim.m_radiusAccel;
    } else {
        prim.m_radiusSpeed += prim.m_radiusAccel;
    }
    prim.m_speed += prim.m_speedAccel;
    prim.m_yawSpeed += prim.m_yawAccel;
    prim.m_yaw += prim.m_yawSpeed;
    prim.m_baseRadiusSpeed += prim.m_baseRadiusAccel;
    prim.m_baseRadius += prim.m_baseRadiusSpeed;
    prim.m_radius += prim.m_radiusSpeed;

    prim.m_matrix = RingConeOrientation(prim.m_pitch, prim.m_yaw);
    prim.m_velocity = prim.m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, prim.m_speed});
    prim.m_offset += prim.m_velocity;
    prim.m_pos = prim.m_origin + prim.m_offset;

    // A disc until the radius passes m_baseRadius, then a ring of that width.
    prim.m_scale =
        (prim.m_flags & kRingConeFullDisc) != 0 ? prim.m_radius : std::min(prim.m_baseRadius, prim.m_radius);
    prim.StepAlpha();
    prim.ShiftTrail();
    return true;
}

void DrawFlatRing(CEffectPrim& prim, const C3dMatrix& view) {
    const float s = prim.m_segAngle;
    if (!RingConeUsableStep(s)) return;
    const int32_t records = std::clamp(prim.m_trailCount, 1, CEffectPrim::kTrailRecords);
    const auto flags = static_cast<uint32_t>(prim.m_renderFlags);
    CTexture* texture = prim.TextureAt(0);
    int32_t faceCount = 0;
    float e = 0.0f;
    RingConeBatch batch;
    for (int32_t i = 0; i < records; ++i) {
        const PrimTrail& record = prim.m_trail[static_cast<size_t>(i)];
        const float outerRadius = record.radius;
        const float innerRadius = outerRadius - prim.m_scale;
        const auto point = [&](float radius, int32_t degrees) {
            const C3dVector local{radius * CosDeg(degrees), radius * SinDeg(degrees), 0.0f};
            return prim.m_matrix.TransformPoint(local) + record.pos;
        };
        const auto edgePoints = [&](float angle, C3dVector& inner, C3dVector& outer) {
            const int32_t degrees = RingConeDegrees(angle);
            inner = point(innerRadius, degrees);
            outer = point(outerRadius, degrees);
        };
        const auto addQuad = [&](const TLVertex& innerStart, const TLVertex& innerEnd,
                                 const TLVertex& outerStart, const TLVertex& outerEnd) {
            const float next = e + kRingConeTextureStep;
            if (!AddRingConeQuad(prim, faceCount, record.color, texture, flags, {innerStart, e, 1.0f},
                                 {innerEnd, next, 1.0f}, {outerStart, e, 0.0f}, {outerEnd, next, 0.0f})) {
                return false;
            }
            e = RingConeNextU(e);
            return true;
        };
        if (!DrawRingConeBand(s, view, batch, edgePoints, addQuad)) return;
    }
}

bool StepCone(CEffectPrim& prim) {
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    prim.m_speed += prim.m_speedAccel;
    prim.m_heightSpeed += prim.m_heightAccel;
    prim.m_topRadiusSpeed += prim.m_topRadiusAccel;
    prim.m_pitchSpeed += prim.m_pitchAccel;
    prim.m_pitch += prim.m_pitchSpeed;
    prim.m_baseRadiusSpeed += prim.m_baseRadiusAccel;
    prim.m_yawSpeed += prim.m_yawAccel;
    prim.m_yaw += prim.m_yawSpeed;

    prim.m_matrix = RingConeOrientation(prim.m_pitch, prim.m_yaw);
    prim.m_velocity = prim.m_matrix.TransformPoint(C3dVector{0.0f, -prim.m_speed, 0.0f});
    prim.m_offset += prim.m_velocity;
    prim.m_pos = prim.m_origin + prim.m_offset;

    // The cone turns by twice its yaw speed per frame.
    prim.m_yaw += prim.m_yawSpeed;
    prim.m_topRadius += prim.m_topRadiusSpeed;
    prim.m_baseRadius += prim.m_baseRadiusSpeed;
    prim.m_height = std::min(prim.m_height + prim.m_heightSpeed, prim.m_maxHeight);

    if ((prim.m_flags & kRingConeCloseTop) != 0 && prim.m_frame == prim.m_fadeOutFrame) {
        // The top closes to a point by the end of life.
        const int32_t framesLeft = prim.m_lifeTime - prim.m_frame + 1;
        if (framesLeft > 0) prim.m_topRadiusSpeed = -prim.m_topRadius / static_cast<float>(framesLeft);
    }
    prim.StepAlpha();
    // The cone lives out its lifetime even after a non-looping animation ends.
    prim.StepTextureFrame();
    return true;
}

void DrawCone(CEffectPrim& prim, const C3dMatrix& view) {
    const float s = prim.m_segAngle;
    if (!RingConeUsableStep(s)) return;
    const float baseRadius = prim.m_baseRadius;
    const float topRadius = prim.m_topRadius;
    const float height = prim.m_height;
    const auto edgePoints = [&](float angle, C3dVector& low, C3dVector& high) {
        const int32_t degrees = RingConeDegrees(angle);
        low =
            prim.m_matrix.TransformPoint({baseRadius * CosDeg(degrees), 0.0f, baseRadius * SinDeg(degrees)}) +
            prim.m_pos;
        high = prim.m_matrix.TransformPoint(
                   {topRadius * CosDeg(degrees), -height, topRadius * SinDeg(degrees)}) +
               prim.m_pos;
    };
    // After a non-looping animation the index stays one past the last
    // texture: the cone then keeps showing the last one.
    const int32_t lastTexture = std::max(prim.m_numTexture - 1, 0);
    CTexture* texture = prim.TextureAt(std::min(prim.m_curMotion, lastTexture));
    int32_t faceCount = 0;
    float e = 0.0f;
    const auto addQuad = [&](const TLVertex& lowStart, const TLVertex& lowEnd, const TLVertex& highStart,
                             const TLVertex& highEnd) {
        const float next = e + kRingConeTextureStep;
        if (!AddRingConeQuad(prim, faceCount, prim.m_color, texture, kRingConeFlags, {lowStart, e, 1.0f},
                             {lowEnd, next, 1.0f}, {highStart, e, 0.0f}, {highEnd, next, 0.0f})) {
            return false;
        }
        e = RingConeNextU(e);
        return true;
    };
    RingConeBatch batch;
    DrawRingConeBand(s, view, batch, edgePoints, addQuad);
}

bool StepSphere(CEffectPrim& prim) {
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    prim.m_pos = prim.m_origin;
    prim.m_radiusSpeed += prim.m_radiusAccel;
    prim.m_radius += prim.m_radiusSpeed;
    prim.m_yaw += prim.m_yawSpeed;
    prim.StepAlpha();
    return true;
}

void DrawSphere(CEffectPrim& prim, const C3dMatrix& view) {
    const float s = prim.m_segAngle;
    if (!RingConeUsableStep(s)) return;
    const float radius = prim.m_radius;
    // The point of latitude `lat` and longitude angle `lon` (degrees, truncated).
    const auto point = [&](float lat, float lon) {
        return ProjectRingConePoint(
            view, RingConeOrientation(lat, lon).TransformPoint({0.0f, 0.0f, radius}) + prim.m_pos);
    };
    const float uStep = s / 360.0f;
    const float vStep = s / 180.0f;
    CTexture* texture = prim.TextureAt(0);
    int32_t faceCount = 0;
    float v = 0.0f;
    for (float lat = -90.0f; lat <= 90.0f - s; lat += s) {
        float u = 0.0f;
        for (float lon = 0.0f; lon <= 360.0f - s; lon += s) {
            const float lonAngle = prim.m_yaw + lon;
            const float nextLonAngle = prim.m_yaw + lon + s + 0.25f;
            if (!AddRingConeQuad(prim, faceCount, prim.m_color, texture, kRingConeFlags,
                                 {point(lat, lonAngle), u, v}, {point(lat + s, lonAngle), u, v + vStep},
                                 {point(lat, nextLonAngle), u + uStep, v},
                                 {point(lat + s, nextLonAngle), u + uStep, v + vStep})) {
                return;
            }
            u += uStep;
        }
        v += vStep;
    }
}

void RegisterRingConeSpherePrims(PrimKindTable& table) {
    table.SetStep(12, StepFlatRing);
    table.SetDrawing(12, DrawFlatRing);
    table.SetStep(13, StepCone);
    table.SetDrawing(13, DrawCone);
    table.SetStep(14, StepSphere);
    table.SetDrawing(14, DrawSphere);
}
