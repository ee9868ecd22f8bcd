/*
 * Builds seven kinds of effect mesh from quads and animates them. For each kind a step function
 * advances the layers' frame, angles, alpha and heights, and a drawing function computes the
 * points afresh from those fields without changing the layer. Apart from the stacked squares, the
 * drawings walk along an arc, remember the previous pair of points and add a quad from the second
 * pair on; MeshSweep does the walking for most of them. The kinds share the PrimLayer fields but
 * give them different meanings, so values, word, size or bytes must be read per kind.
 */
#include "effect/prim/MeshShapePrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kStackedSquaresId = 103;
constexpr int32_t kSphereId = 104;
constexpr int32_t kArcBandId = 105;
constexpr int32_t kSphereBandId = 106;
constexpr int32_t kWallRingId = 121;
constexpr int32_t kFunnelId = 129;
constexpr int32_t kRedArcsId = 137;

constexpr int16_t kMeshAdditive = 0;
constexpr int16_t kMeshAlphaBlend = 1;
constexpr int32_t kMeshFullCircle = 360;
// The sideways offset of the sphere and the arc band from the owner, and
// the unit axis of the sphere band's sweep.
constexpr float kMeshSideOffset = 5.0f;
constexpr float kMeshUnitAxis = 1.0f;

// Subtracts one circle at most, so the input must be below 720 for the result to be below 360.
// Negative angles are returned as they are.
int32_t MeshWrapOnce(int32_t degrees) { return degrees >= 360 ? degrees - 360 : degrees; }

int16_t MeshWrapAngle(int32_t degrees) { return static_cast<int16_t>(MeshWrapOnce(degrees)); }

// The cap also pulls a higher alpha down at once: alpha 200 with step 5 and cap 180 gives 180.
int16_t MeshRaiseAlpha(int16_t alpha, int32_t step, int32_t cap) {
    return static_cast<int16_t>(std::min(alpha + step, cap));
}

// Stops at 0, so a fade can go on running after the layer has vanished.
int16_t MeshLowerAlpha(int16_t alpha, int32_t step) {
    return static_cast<int16_t>(std::max(alpha - step, 0));
}

// The direction behind the object the owner effect plays on, in `angle`,
// and the point `sideOffset` units to its side (a quarter turn on) in the
// x and z of point[1]. Without such an object the layer keeps its facing.
void MeshFaceAwayFromOwner(const CEffectPrim& prim, PrimLayer& layer, float sideOffset) {
    // Two steps of ownership: the primitive belongs to an effect, and that effect plays on the
    // object whose rotation is wanted.
    const CAbleToMakeEffect* subject = prim.m_owner != nullptr ? prim.m_owner->GetOwner() : nullptr;
    if (subject == nullptr) return;
    // The half turn is added before truncating: a rotation of 270.5 gives 450.5, then 450, then
    // 90.
    const int32_t behind = MeshWrapOnce(TruncateScriptValue(subject->m_rotation + 180.0f));
    layer.angle = static_cast<int16_t>(behind);
    // For rotation 0 the angle behind is 180 and the side angle 270, so an offset of 5 puts
    // point[1] at x 0, z -5. The y of point[1] is not touched.
    const int32_t side = MeshWrapOnce(behind + 90);
    layer.point[1].x = sideOffset * CosDeg(side);
    layer.point[1].z = sideOffset * SinDeg(side);
}

// Calls visit(segment, angle) for the points of a sweep over `span`
// degrees from `start`, stepping by span / divisor (truncated); the segment
// counter advances after each point and stops at `lastSegment`. On a full
// circle the last point is the start angle itself, which closes the ring.
// A sweep whose step is 0 or negative (a span below `divisor`, or a
// negative span) has no points: it could never reach its end.
template <typename Visit>
void MeshSweep(int32_t span, int32_t divisor, int32_t start, int32_t lastSegment, Visit visit) {
    // Integer division, so the arc can have more points than the divisor suggests and can end
    // early. Span 360 with divisor 20 steps by 18 and visits 21 points. Span 90 steps by 4 and
    // visits 23 points, the last at 88.
    const int32_t step = span / divisor;
    if (step <= 0) return;
    int32_t segment = 0;
    for (int32_t d = 0; d <= span; d += step) {
        int32_t angle = (start + d) % 360;
        // This needs d to land exactly on the span, which holds for the divisors used here: 4, 10
        // and 20 all divide 360. The start is used as given, so callers pass one that is already
        // below 360.
        if (span == kMeshFullCircle && d == span) angle = start;
        visit(segment, angle);
        // Visitors use the segment as an index into the layer's heights or as a quad number, so it
        // must stay in range when the truncated step yields extra points. With span 90 and divisor
        // 20 the last points share segment 20.
        segment = std::min(segment + 1, lastSegment);
    }
}

// ---- 103: stacked squares ----

struct MeshSquareLook {
    // False marks a kind without a look; the entry stays in the table so that the index equals the
    // kind.
    bool drawn;
    int32_t red;
    int32_t green;
    int32_t blue;
    int16_t blendKind;
    // Must not be 0, as the layer's alpha is divided by it. With divisor 10 a layer alpha of 40 is
    // drawn at 4.
    int32_t alphaDivisor;
};

// The look of the squares by colour kind 0..10; kind 11 (two quads) and
// kinds without a look are handled by the drawing.
constexpr std::array<MeshSquareLook, 11> kMeshSquareLooks = {{
    {true, 50, 50, 255, kMeshAdditive, 1},
    {true, 164, 136, 55, kMeshAlphaBlend, 1},
    {true, 155, 255, 155, kMeshAlphaBlend, 1},
    {true, 130, 130, 255, kMeshAlphaBlend, 1},
    {true, 255, 50, 50, kMeshAlphaBlend, 1},
    {true, 5, 5, 5, kMeshAlphaBlend, 1},
    {true, 255, 255, 255, kMeshAlphaBlend, 1},
    {true, 255, 125, 255, kMeshAlphaBlend, 1},
    {true, 225, 225, 255, kMeshAlphaBlend, 10},
    {false, 0, 0, 0, kMeshAdditive, 1},
    {true, 125, 125, 255, kMeshAdditive, 1},
}};
// Equal to the table's size, so it has to be tested before the range check that would drop it.
constexpr uint8_t kMeshSquareDoubleKind = 11;

// Fade modes of the stacked squares: the frame from which the alpha drops.
constexpr uint8_t kMeshSquareLateFade = 1;
constexpr uint8_t kMeshSquareNoFade = 10;
constexpr int32_t kMeshSquareLateFadeFrame = 121;
constexpr int32_t kMeshSquareFadeFrame = 61;
constexpr int32_t kMeshSquareFadeInFrames = 40;

void AddMeshSquare(CEffectPrim& prim, int32_t& faceCount, const C3dMatrix& view,
                   const std::array<C3dVector, 4>& c, int16_t alpha, int32_t red, int32_t green, int32_t blue,
                   int16_t blendKind) {
    prim.AddQuad(faceCount, alpha, c[0], c[1], c[2], c[3], view, blendKind, 0, false, red, green, blue, 0.0f,
                 1.0f, 0.0f, 1.0f, 0);
}

// The square of level `level` at height v and radius w, turned by
// level x 45 + `angle` degrees; its first two corners lie 1 unit higher.
std::array<C3dVector, 4> MeshSquareCorners(int32_t level, int32_t angle, float v, float w) {
    // A full remainder is needed here because the level can carry the sum past 720: level 10 at
    // angle 350 gives 800, which becomes 80. From then on a0 is below 360, so one subtraction is
    // enough for the other three corners.
    const int32_t a0 = (level * 45 + angle) % 360;
    const int32_t a1 = MeshWrapOnce(a0 + 90);
    const int32_t a2 = MeshWrapOnce(a0 + 180);
    const int32_t a3 = MeshWrapOnce(a0 + 270);
    // Smaller y is higher, so the v - 1 corners tilt the square slightly.
    return {C3dVector{CosDeg(a0) * w, v - 1.0f, SinDeg(a0) * w},
            C3dVector{CosDeg(a1) * w, v - 1.0f, SinDeg(a1) * w}, C3dVector{CosDeg(a2) * w, v, SinDeg(a2) * w},
            C3dVector{CosDeg(a3) * w, v, SinDeg(a3) * w}};
}

void DrawMeshSquareLevel(CEffectPrim& prim, int32_t& faceCount, const C3dMatrix& view, const PrimLayer& layer,
                         const std::array<C3dVector, 4>& corners) {
    const uint8_t kind = layer.bytes[4];
    if (kind == kMeshSquareDoubleKind) {
        // A faint white square goes in first and the additive red one over it at full layer alpha.
        AddMeshSquare(prim, faceCount, view, corners, static_cast<int16_t>(layer.alpha / 3), 255, 255, 255,
                      kMeshAlphaBlend);
        AddMeshSquare(prim, faceCount, view, corners, layer.alpha, 255, 55, 55, kMeshAdditive);
        return;
    }
    // Kind 11 has already returned, so this drops kinds 12 and up before they can index past the
    // table.
    if (kind >= kMeshSquareLooks.size()) return;
    const MeshSquareLook& look = kMeshSquareLooks[kind];
    if (!look.drawn) return;
    AddMeshSquare(prim, faceCount, view, corners, static_cast<int16_t>(layer.alpha / look.alphaDivisor),
                  look.red, look.green, look.blue, look.blendKind);
}

// ---- 104 to 106: sphere, arc band, sphere band ----

constexpr int32_t kMeshSphereBandDegrees = 18;
// Ten bands of 18 degrees cover the 180 degrees from pole to pole; the two numbers must change
// together.
constexpr int32_t kMeshSphereBands = 10;
constexpr int32_t kMeshSphereSpanDivisor = 10;
constexpr int32_t kMeshBandSpanDivisor = 20;
constexpr int32_t kMeshBandLastSegment = 20;
constexpr int32_t kMeshSphereFadeInFrames = 50;
constexpr int16_t kMeshSphereAlphaCap = 120;
constexpr int16_t kMeshArcBandAlphaCap = 40;
// The sphere band's latitude sweeps from 0 to 90 and starts again.
constexpr float kMeshBandLatitudeEnd = 90.0f;
constexpr int32_t kMeshBandLatitudeWidth = 10;
constexpr int32_t kMeshBandAlphaCap = 60;
constexpr int16_t kMeshBandRestartAlpha = 10;
constexpr int32_t kMeshBandFadeFrame = 31;
constexpr int32_t kMeshBandGoneFrame = 45;

// A point of latitude `latitude` and longitude `longitude` on the sphere of
// radius r whose centre is `lift` above the position, shifted by `side`.
C3dVector MeshSpherePoint(int32_t latitude, int32_t longitude, float radius, float lift,
                          const C3dVector& side) {
    // Latitude 0 is the lowest point, at y = radius - lift, and 180 the highest, since y decreases
    // upwards. At both poles the sine is 0, so the ring shrinks to a point and the outer bands
    // become triangles.
    return C3dVector{SinDeg(latitude) * radius * CosDeg(longitude) + side.x, CosDeg(latitude) * radius - lift,
                     SinDeg(latitude) * radius * SinDeg(longitude) + side.z};
}

// A point of the arc band's inner arc (on the circle of radius R in the
// upright plane of the facing a, shifted by p) at arc angle `theta`.
C3dVector MeshArcPoint(const PrimLayer& layer, int32_t theta) {
    const float radius = layer.fvalue;
    const C3dVector& p = layer.point[1];
    // Theta 0 is the bottom of the circle; at theta 90 the point lies a full radius out in the
    // direction of the facing.
    return C3dVector{p.x + radius * SinDeg(theta) * CosDeg(layer.angle), radius * CosDeg(theta) - layer.size,
                     p.z + radius * SinDeg(theta) * SinDeg(layer.angle)};
}

// The matching point of the outer arc: radius R + 0.1 x values[0] x R,
// shifted back by values[0] times p.
C3dVector MeshArcOuterPoint(const PrimLayer& layer, int32_t theta) {
    const float shift = layer.values[0];
    // The inner arc is shifted by +p and this one by -shift x p, so the band stretches from one
    // side of the owner to the other. With values[0] at 2 the outer radius is 1.2 times the inner
    // one and the offset is twice p the other way.
    const float radius = layer.fvalue + 0.1f * shift * layer.fvalue;
    const C3dVector& p = layer.point[1];
    return C3dVector{radius * SinDeg(theta) * CosDeg(layer.angle) - shift * p.x,
                     radius * CosDeg(theta) - layer.size,
                     radius * SinDeg(theta) * SinDeg(layer.angle) - shift * p.z};
}

// A point at latitude `latitude` and arc angle `theta` of the sphere band:
// the band's circle lies in the upright plane of the facing a, and its
// centre moves along the axis p as the latitude sweeps.
C3dVector MeshBandPoint(const PrimLayer& layer, int32_t latitude, int32_t theta) {
    const float radius = layer.fvalue;
    const C3dVector& p = layer.point[1];
    const float s = layer.size;
    const float ring = SinDeg(latitude) * radius;
    // Along the axis the centre lies at p x (3 + cos(latitude) x size). With p a unit vector and
    // size 10, the band starts as a point 13 units out at latitude 0 and opens to the full radius
    // 3 units out at latitude 90. This is why the step stores a unit axis here and not the 5 unit
    // side offset.
    return C3dVector{ring * SinDeg(theta) * CosDeg(layer.angle) + 3.0f * p.x + p.x * CosDeg(latitude) * s,
                     ring * CosDeg(theta) - s,
                     ring * SinDeg(theta) * SinDeg(layer.angle) + 3.0f * p.z + p.z * CosDeg(latitude) * s};
}

// ---- 121: wall ring ----

constexpr int32_t kMeshWallSpanDivisor = 20;
// One less than the number of heights below, since the segment picks the height of its point.
constexpr int32_t kMeshWallLastSegment = 20;
constexpr float kMeshWallTextureSegments = 21.0f;
constexpr int16_t kMeshWallGreyLook = 99;
constexpr int32_t kMeshWallFadeInFrames = 40;
constexpr int32_t kMeshWallFadeOutFrames = 40;
constexpr int32_t kMeshWallAlphaCap = 180;
constexpr int32_t kMeshWallRiseFrames = 90;
// Beyond this distance the wall dims by 5 alpha per unit.
constexpr float kMeshWallDimDistance = 50.0f;
// One height for each of the 21 points of a full ring.
constexpr size_t kMeshWallHeights = 21;

// The ground point and the top point of the wall ring at angle `theta`
// with height h, leaning out by the tilt t.
void MeshWallPoints(const CEffectPrim& prim, const PrimLayer& layer, int32_t theta, float height,
                    C3dVector& ground, C3dVector& top) {
    const C3dVector& c = prim.m_offset;
    const float radius = layer.fvalue;
    const int32_t tilt = layer.word;
    ground = C3dVector{c.x + radius * CosDeg(theta), c.y, c.z + radius * SinDeg(theta)};
    // The tilt is measured from the ground: 90 is an upright wall, 0 one lying flat outwards. With
    // tilt 60 and height 10 the top lies 5 units further out and about 8.66 higher.
    top = C3dVector{c.x + radius * CosDeg(theta) + CosDeg(tilt) * height * CosDeg(theta),
                    c.y - SinDeg(tilt) * height,
                    c.z + radius * SinDeg(theta) + CosDeg(tilt) * height * SinDeg(theta)};
}

// ---- 129: funnel ----

constexpr int32_t kMeshFunnelSegments = 10;
// 10 x 36 is a full circle, so the last point falls on the first and closes the funnel.
constexpr int32_t kMeshFunnelSegmentDegrees = 36;
constexpr float kMeshFunnelWideFactor = 4.0f;
constexpr uint8_t kMeshFunnelSlowFade = 11;
constexpr int32_t kMeshFunnelFadeInFrames = 40;
constexpr int32_t kMeshFunnelFadeOutFrame = 141;

// ---- 137: red arcs ----

constexpr int32_t kMeshRedArcSpanDivisor = 4;
constexpr int32_t kMeshRedArcLastSegment = 4;
constexpr int32_t kMeshRedArcShrinkFrame = 125;
constexpr int32_t kMeshRedArcRiseFrame = 100;
constexpr int32_t kMeshRedArcRisenFrame = 116;
constexpr int32_t kMeshRedArcSecondTurn = 45;
constexpr float kMeshRedArcSecondRadius = 1.5f;

// The height is 0 before frame 100, then rises along a quarter sine: frame 105 gives sin(30), half
// the size, and frame 115 gives sin(90), the whole size. It therefore meets the constant height
// from frame 116 on without a jump.
float MeshRedArcHeight(float size, int32_t frame) {
    float height = size;
    if (frame < kMeshRedArcRiseFrame)
        height = 0.0f;
    else if (frame < kMeshRedArcRisenFrame)
        height = size * SinDeg(6 * (frame - kMeshRedArcRiseFrame));
    return std::max(height, 0.0f);
}

// The ground point at angle `theta` on the circle of radius r round `base`
// (relative to the position), and the top point of the wall of height h
// leaning out by the tilt t.
void MeshRedArcPoints(const C3dVector& base, float radius, int32_t theta, int32_t tilt, float height,
                      C3dVector& ground, C3dVector& top) {
    ground = base + C3dVector{radius * CosDeg(theta), 0.0f, radius * SinDeg(theta)};
    // Built on the ground point, so the tilt only moves the top edge; 90 stands upright and
    // smaller angles lean outwards.
    top = ground + C3dVector{CosDeg(tilt) * height * CosDeg(theta), -SinDeg(tilt) * height,
                             CosDeg(tilt) * height * SinDeg(theta)};
}

}  // namespace

bool ProcessStackedSquares(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        // A negative starting frame acts as a delay: the layer neither turns nor fades until the
        // counter is above 0.
        if (layer.frame <= 0) continue;
        // 3 to 5 degrees a frame, chosen anew each time, so the layers drift apart.
        layer.angle = MeshWrapAngle(layer.angle + 3 + RandomBelow(3));
        const uint8_t fadeMode = layer.bytes[5];
        const int32_t fadeFrame =
            fadeMode == kMeshSquareLateFade ? kMeshSquareLateFadeFrame : kMeshSquareFadeFrame;
        // From alpha 0 the fade-in below reaches 40 at frame 40. In the usual mode the fall from
        // frame 61 is over at frame 100, in the late mode the fall from 121 is over at 160. Mode
        // 10 never drops.
        if (fadeMode != kMeshSquareNoFade && layer.frame >= fadeFrame)
            layer.alpha = static_cast<int16_t>(layer.alpha - 1);
        if (layer.frame <= kMeshSquareFadeInFrames) layer.alpha = static_cast<int16_t>(layer.alpha + 1);
        // Stops the alpha at 0 once the fade-out is over, instead of letting it run on below.
        if (layer.alpha < 0) layer.alpha = 0;
    }
    return true;
}

void DrawStackedSquares(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        float v = -layer.values[0];
        float w = layer.size;
        // bytes[0] is the number of levels; 0 draws nothing.
        for (int32_t level = 0; level < layer.bytes[0]; ++level) {
            if (level > 0) {
                v += layer.values[1];
                // The shrink itself lessens by level: 2.0, 1.8, 1.6 times fvalue and so on. With
                // size 10 and fvalue 1 the widths are 10, 8, 6.2 and 4.6. Past level 11 the factor
                // turns negative and the squares widen again.
                w -= (2.2f - 0.2f * static_cast<float>(level)) * layer.fvalue;
            }
            DrawMeshSquareLevel(prim, faceCount, view, layer, MeshSquareCorners(level, layer.angle, v, w));
        }
    }
}

bool ProcessSideSphere(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        // Repeated each frame so that the sphere stays beside the object when it turns.
        MeshFaceAwayFromOwner(prim, layer, kMeshSideOffset);
        // The cap is tested before adding, so an alpha that is not a multiple of 5 can end
        // slightly above it: 118 becomes 123. From 0 the cap is reached after 24 frames.
        if (layer.frame <= kMeshSphereFadeInFrames && layer.alpha < kMeshSphereAlphaCap)
            layer.alpha = static_cast<int16_t>(layer.alpha + 5);
    }
    return true;
}

void DrawSideSphere(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        for (int32_t band = 0; band < kMeshSphereBands; ++band) {
            const int32_t upper = band * kMeshSphereBandDegrees;
            const int32_t lower = upper + kMeshSphereBandDegrees;
            C3dVector previousUpper;
            C3dVector previousLower;
            // spin is the arc the sphere covers and angle its starting longitude. With spin 360
            // each band has 10 quads, a layer 100; a smaller spin leaves the sphere open.
            MeshSweep(layer.spin, kMeshSphereSpanDivisor, layer.angle, kMeshSphereBands,
                      [&](int32_t segment, int32_t longitude) {
                          const C3dVector upperPoint =
                              MeshSpherePoint(upper, longitude, layer.fvalue, layer.size, layer.point[1]);
                          const C3dVector lowerPoint =
                              MeshSpherePoint(lower, longitude, layer.fvalue, layer.size, layer.point[1]);
                          // The first point has no predecessor and is only remembered. The
                          // previous points live outside the lambda, inside the band loop, so that
                          // they last between visits.
                          if (segment > 0)
                              prim.AddQuad(faceCount, layer.alpha, previousUpper, upperPoint, lowerPoint,
                                           previousLower, view, kMeshAlphaBlend, 0, false, 250, 250, 255,
                                           0.0f, 1.0f, 0.0f, 1.0f, 0);
                          previousUpper = upperPoint;
                          previousLower = lowerPoint;
                      });
        }
    }
}

bool ProcessArcBand(CEffectPrim& prim) {
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = prim.m_layer[i];
        if (layer.state != 1) continue;
        layer.frame += 1;
        if (layer.frame <= 0) continue;
        // Only the first two layers slide their arc round, 1 degree a frame; later ones keep their
        // starting angle.
        if (i < 2) layer.word = MeshWrapAngle(layer.word + 1);
        MeshFaceAwayFromOwner(prim, layer, kMeshSideOffset);
        if (layer.alpha < kMeshArcBandAlphaCap) layer.alpha = static_cast<int16_t>(layer.alpha + 5);
    }
    return true;
}

void DrawArcBand(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        C3dVector previousInner;
        C3dVector previousOuter;
        // Here spin is the length of the arc and word its start, while angle is the facing of the
        // upright plane the arc lies in.
        MeshSweep(layer.spin, kMeshBandSpanDivisor, layer.word, kMeshBandLastSegment,
                  [&](int32_t segment, int32_t theta) {
                      const C3dVector inner = MeshArcPoint(layer, theta);
                      const C3dVector outer = MeshArcOuterPoint(layer, theta);
                      // Quad numbers run from 0 to 19 because the segment stops at 20; extra quads
                      // from a truncated step reuse number 19.
                      if (segment > 0)
                          prim.AddPresetQuad(faceCount, segment - 1, layer.alpha, layer.alpha, previousInner,
                                             inner, outer, previousOuter, view, 0);
                      previousInner = inner;
                      previousOuter = outer;
                  });
    }
}

bool ProcessSphereBand(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        if (layer.frame <= 0) continue;
        // The latitude climbs 1 degree a frame while the alpha rises by 10 up to 60. On reaching
        // 90 the band jumps back to latitude 0 and alpha 10, and needs five frames to be at 60
        // again.
        if (layer.values[1] < kMeshBandLatitudeEnd) {
            layer.values[1] += 1.0f;
            layer.alpha = MeshRaiseAlpha(layer.alpha, 10, kMeshBandAlphaCap);
        } else {
            layer.alpha = kMeshBandRestartAlpha;
            layer.values[1] = 0.0f;
        }
        if (layer.frame >= kMeshBandFadeFrame) {
            // The limit is 56 at frame 31, 4 at frame 44 and 0 at frame 45, after which the outer
            // max keeps it at 0. It has to come after the raise above, which would otherwise lift
            // the alpha again every frame.
            const int32_t limit = 4 * (kMeshBandGoneFrame - layer.frame);
            layer.alpha = static_cast<int16_t>(std::max(std::min<int32_t>(layer.alpha, limit), 0));
        }
        layer.word = MeshWrapAngle(layer.word + 1);
        MeshFaceAwayFromOwner(prim, layer, kMeshUnitAxis);
    }
    return true;
}

void DrawSphereBand(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        // The band spans 10 degrees but its far edge stops at 90: latitude 85 draws 85 to 90, and
        // at 90 both edges coincide.
        const int32_t upper = TruncateScriptValue(layer.values[1]);
        const int32_t lower =
            std::min(TruncateScriptValue(layer.values[1] + static_cast<float>(kMeshBandLatitudeWidth)), 90);
        C3dVector previousUpper;
        C3dVector previousLower;
        MeshSweep(layer.spin, kMeshBandSpanDivisor, layer.word, kMeshBandLastSegment,
                  [&](int32_t segment, int32_t theta) {
                      const C3dVector upperPoint = MeshBandPoint(layer, upper, theta);
                      const C3dVector lowerPoint = MeshBandPoint(layer, lower, theta);
                      // Drawn twice over, which doubles its brightness.
                      for (int32_t pass = 0; segment > 0 && pass < 2; ++pass)
                          prim.AddPresetQuad(faceCount, segment - 1, layer.alpha, layer.alpha, previousUpper,
                                             upperPoint, lowerPoint, previousLower, view, 0);
                      previousUpper = upperPoint;
                      previousLower = lowerPoint;
                  });
    }
}

bool ProcessWallRing(CEffectPrim& prim) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        layer.frame += 1;
        // Layer 0 turns 3 degrees a frame, layer 1 turns 4 and so on, so the rings slide past one
        // another.
        layer.angle = MeshWrapAngle(layer.angle + static_cast<int32_t>(k) + 3);
        // The fade-out is tested first and so wins over the fade-in when the lifetime is short. At
        // 5 a frame, alpha 180 takes 36 frames, which fits within the 40 frame window.
        if (layer.frame >= prim.m_lifeTime - kMeshWallFadeOutFrames)
            layer.alpha = MeshLowerAlpha(layer.alpha, 5);
        else if (layer.frame < kMeshWallFadeInFrames)
            layer.alpha = MeshRaiseAlpha(layer.alpha, 5, kMeshWallAlphaCap);
        if (prim.m_relPos.x > kMeshWallDimDistance) {
            // At distance 60 the cap is 150, at 90 it is 0. Up to 54 it is 180 or more and does
            // not bind a wall at its usual full alpha. The result is stored in the layer, and the
            // alpha is raised only during the first 40 frames, so a wall dimmed later does not
            // brighten again when the distance shrinks.
            const int32_t cap = TruncateScriptValue(200.0f - (prim.m_relPos.x - kMeshWallDimDistance) * 5.0f);
            layer.alpha = static_cast<int16_t>(std::max(std::min<int32_t>(layer.alpha, cap), 0));
        }
        for (size_t j = 0; j < kMeshWallHeights; ++j) {
            // bytes[j] is set once point j has reached its full height, after which the point is
            // left alone. The frame limit matters as well: past 90 the sine falls, and the wall
            // would sink again.
            if (layer.bytes[j] != 0 || layer.frame > kMeshWallRiseFrames) continue;
            // 9 degrees a point over 21 points spans 0 to 180, so the wall's outline is an arch:
            // no height at points 0 and 20, the full size at point 10.
            const float target = layer.size * SinDeg(9 * static_cast<int32_t>(j));
            // Follows a quarter sine in time: half the target at frame 30, all of it at frame 90.
            float height = target * SinDeg(layer.frame);
            if (height >= target) {
                height = target;
                layer.bytes[j] = 1;
            }
            // A negative frame gives a negative sine, which is held at ground level.
            layer.values[j] = std::max(height, 0.0f);
        }
    }
    return true;
}

void DrawWallRing(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.spin < 0) continue;
        // viewAngle serves as the look switch of this kind; the grey look passes the same number
        // on as its blend kind.
        const bool grey = layer.viewAngle == kMeshWallGreyLook;
        const int32_t red = grey ? 70 : 90;
        const int32_t green = grey ? 70 : 90;
        const int32_t blue = grey ? 70 : 255;
        const int16_t blendKind = grey ? kMeshWallGreyLook : kMeshAdditive;
        C3dVector previousGround;
        C3dVector previousTop;
        MeshSweep(layer.spin, kMeshWallSpanDivisor, layer.angle, kMeshWallLastSegment,
                  [&](int32_t segment, int32_t theta) {
                      C3dVector ground;
                      C3dVector top;
                      // The segment never passes 20, so it stays within the 21 heights the step
                      // fills.
                      MeshWallPoints(prim, layer, theta, layer.values[static_cast<size_t>(segment)], ground,
                                     top);
                      if (segment > 0) {
                          // Each quad takes the next 1/21 of the texture, so a full ring of 20
                          // quads ends at 20/21.
                          const float uLeft = static_cast<float>(segment - 1) / kMeshWallTextureSegments;
                          const float uRight = static_cast<float>(segment) / kMeshWallTextureSegments;
                          prim.AddQuad(faceCount, layer.alpha, previousGround, ground, top, previousTop, view,
                                       blendKind, 0, true, red, green, blue, 0.0f, 1.0f, uLeft, uRight, 0);
                      }
                      previousGround = ground;
                      previousTop = top;
                  });
    }
}

bool ProcessFunnel(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        // Steps a layer in any state but 0, whereas the drawing takes state 1 only.
        if (layer.state == 0) continue;
        layer.frame += 1;
        // The funnel does not turn by itself; the angle is only brought below 360, as the drawing
        // relies on.
        layer.angle = MeshWrapAngle(layer.angle);
        // Other values of bytes[0] leave the alpha as it was set. With this one, alpha 0 climbs to
        // 40 by frame 40, holds, and is back at 0 by frame 180.
        if (layer.bytes[0] == kMeshFunnelSlowFade) {
            if (layer.frame <= kMeshFunnelFadeInFrames) layer.alpha = static_cast<int16_t>(layer.alpha + 1);
            if (layer.frame >= kMeshFunnelFadeOutFrame) layer.alpha = static_cast<int16_t>(layer.alpha - 1);
            if (layer.alpha <= 0) layer.alpha = 0;
        }
        // Computed from the resting size in values[0] each frame and not added to the old size, so
        // rounding cannot build up. The narrow radius varies by 0.1 and the wide one, four times
        // as large, by 0.4.
        layer.size = layer.values[0] + 0.1f * SinDeg(layer.frame % 360);
    }
    return true;
}

void DrawFunnel(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const float r = layer.size;
        const float wide = kMeshFunnelWideFactor * r;
        C3dVector previousWide;
        C3dVector previousNarrow;
        // Runs to 10 inclusive: 11 points give 10 quads, and point 10 repeats point 0.
        for (int32_t j = 0; j <= kMeshFunnelSegments; ++j) {
            // The largest sum is 360 + 359 = 719, so one subtraction is enough.
            const int32_t theta = MeshWrapOnce(j * kMeshFunnelSegmentDegrees + layer.angle);
            const C3dVector widePoint =
                layer.point[1] + C3dVector{wide * CosDeg(theta), 0.0f, wide * SinDeg(theta)};
            const C3dVector narrowPoint =
                layer.point[3] + C3dVector{r * CosDeg(theta), 0.0f, r * SinDeg(theta)};
            if (j >= 1)
                prim.AddQuad(faceCount, layer.alpha, previousWide, widePoint, narrowPoint, previousNarrow,
                             view, kMeshAdditive, 0, true, 230, 255, 230, 0.0f, 1.0f, 0.0f, 1.0f, 0);
            previousWide = widePoint;
            previousNarrow = narrowPoint;
        }
    }
}

bool ProcessRedArcs(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.angle = MeshWrapAngle(layer.angle + 1);
        layer.frame += 1;
        // From frame 125 the wall sinks by 5 units and fades by 15 a frame: size 20 is gone after
        // 4 frames.
        if (layer.frame >= kMeshRedArcShrinkFrame) {
            layer.alpha = MeshLowerAlpha(layer.alpha, 15);
            layer.size = std::max(layer.size - 5.0f, 0.0f);
        }
        // Must follow the shrinking, so that the heights match the new size. One height goes into
        // all of values, which gives the wall a level top and leaves no room for other settings
        // there.
        layer.values.fill(MeshRedArcHeight(layer.size, layer.frame));
    }
    return true;
}

void DrawRedArcs(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.spin < 0) continue;
        // Both points are added up once and serve as the common centre of the two rings below.
        const C3dVector base = layer.point[0] + layer.point[3];
        const int32_t tilt = layer.word;
        C3dVector previousGround;
        C3dVector previousTop;
        // Divisor 4 makes a full circle a ring of four flat walls at 90 degree steps. This inner
        // ring is drawn at a fifth of the alpha.
        MeshSweep(layer.spin, kMeshRedArcSpanDivisor, layer.angle, kMeshRedArcLastSegment,
                  [&](int32_t segment, int32_t theta) {
                      C3dVector ground;
                      C3dVector top;
                      MeshRedArcPoints(base, layer.fvalue, theta, tilt,
                                       layer.values[static_cast<size_t>(segment)], ground, top);
                      if (segment > 0)
                          prim.AddQuad(faceCount, static_cast<int16_t>(layer.alpha / 5), previousGround,
                                       ground, top, previousTop, view, kMeshAlphaBlend, 0, false, 255, 10, 10,
                                       0.0f, 1.0f, 0.0f, 1.0f, 0);
                      previousGround = ground;
                      previousTop = top;
                  });
        // The outer ring is half as wide again and turned by 45 degrees, so its corners stand over
        // the middle of the inner walls. The start is reduced below 360 here because the sweep
        // uses it unchanged for the closing point.
        MeshSweep(layer.spin, kMeshRedArcSpanDivisor, (layer.angle + kMeshRedArcSecondTurn) % 360,
                  kMeshRedArcLastSegment, [&](int32_t segment, int32_t theta) {
                      C3dVector ground;
                      C3dVector top;
                      MeshRedArcPoints(base, kMeshRedArcSecondRadius * layer.fvalue, theta, tilt,
                                       layer.values[static_cast<size_t>(segment)], ground, top);
                      if (segment > 0)
                          prim.AddPresetQuad(faceCount, segment - 1, layer.alpha, layer.alpha, previousGround,
                                             ground, top, previousTop, view, 0);
                      previousGround = ground;
                      previousTop = top;
                  });
    }
}

// The step and the drawing of a kind must share one id, since the drawing depends on the fields
// its own step fills.
void RegisterMeshShapePrims(PrimKindTable& table) {
    table.SetStep(kStackedSquaresId, ProcessStackedSquares);
    table.SetDrawing(kStackedSquaresId, DrawStackedSquares);
    table.SetStep(kSphereId, ProcessSideSphere);
    table.SetDrawing(kSphereId, DrawSideSphere);
    table.SetStep(kArcBandId, ProcessArcBand);
    table.SetDrawing(kArcBandId, DrawArcBand);
    table.SetStep(kSphereBandId, ProcessSphereBand);
    table.SetDrawing(kSphereBandId, DrawSphereBand);
    table.SetStep(kWallRingId, ProcessWallRing);
    table.SetDrawing(kWallRingId, DrawWallRing);
    table.SetStep(kFunnelId, ProcessFunnel);
    table.SetDrawing(kFunnelId, DrawFunnel);
    table.SetStep(kRedArcsId, ProcessRedArcs);
    table.SetDrawing(kRedArcsId, DrawRedArcs);
}
