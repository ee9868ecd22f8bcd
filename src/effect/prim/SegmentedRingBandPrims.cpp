#include "effect/prim/SegmentedRingBandPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "platform/RenderDevice.h"

namespace {

constexpr int32_t kCrownBandId = 62;
constexpr int32_t kCrownRingId = 73;
constexpr int32_t kProfileSweepId = 74;
constexpr int32_t kTurningBandId = 77;
constexpr int32_t kWobblingBandId = 91;
constexpr int32_t kRainbowId = 93;

// The segment counter stops here (the last height and texture strip frame).
constexpr int32_t kSegBandLastSegment = 20;
// A full circle: its last point is put back on the start angle.
constexpr int32_t kSegBandFullCircle = 360;
// The rows of a strip quad's texture.
constexpr float kSegBandStripRows = 21.0f;
// The profile sweep draws its arc this many times in a row.
constexpr int32_t kProfileSweepRuns = 10;
// The crown ring draws no further layer once this many faces are used.
constexpr int32_t kCrownRingFaceBudget = 256;

enum class SegBandWrap {
    Remainder,     // the signed remainder modulo 360
    Once,          // less 360 when 360 or more
    OnceBothWays,  // also plus 360 when negative
};

int32_t SegBandWrapAngle(int32_t angle, SegBandWrap wrap) {
    if (wrap == SegBandWrap::Remainder) return angle % 360;
    if (angle >= 360) angle -= 360;
    if (wrap == SegBandWrap::OnceBothWays && angle < 0) angle += 360;
    return angle;
}

// One sweep over an arc: `sweep` degrees from `start` in steps of sweep /
// `divisions` (integer), up to the end (`inclusive`) or short of it.
struct SegBandSweep {
    int32_t start = 0;
    int32_t sweep = 0;
    int32_t divisions = 1;
    bool inclusive = true;
    SegBandWrap wrap = SegBandWrap::Once;

    // The angle step; 0 when the sweep is too small to advance (or negative).
    int32_t Step() const { return sweep > 0 ? sweep / divisions : 0; }
};

// Calls visit(segment, angle) for every point of the sweep; the segment
// counter advances after each point and stops at the last segment. On a
// full circle the point of the last segment is the start angle again, which
// closes the ring. A sweep whose step is 0 has no points (it could never
// reach its end).
template <typename Visit>
void SegBandRunSweep(const SegBandSweep& sweep, int32_t& segment, Visit visit) {
    const int32_t step = sweep.Step();
    if (step <= 0) return;
    for (int32_t t = 0; sweep.inclusive ? t <= sweep.sweep : t < sweep.sweep; t += step) {
        int32_t angle = SegBandWrapAngle(sweep.start + t, sweep.wrap);
        if (sweep.sweep == kSegBandFullCircle && segment == kSegBandLastSegment) angle = sweep.start;
        visit(segment, angle, step);
        segment = std::min(segment + 1, kSegBandLastSegment);
    }
}

// The outer point of a crown or profile: `length` out along the tilt
// `tilt` from the inner point q at angle a, raised by `lift` (y up is negative).
C3dVector SegBandOuterPoint(const C3dVector& inner, int32_t angle, int32_t tilt, float length, float lift) {
    const float reach = CosDeg(tilt) * length;
    return C3dVector{reach * CosDeg(angle) + inner.x, -(SinDeg(tilt) * length + lift),
                     reach * SinDeg(angle) + inner.z};
}

// Alpha lowered by `amount`, never below 0.
int16_t SegBandLowerAlpha(int16_t alpha, int32_t amount) {
    return static_cast<int16_t>(std::max(alpha - amount, 0));
}

// Alpha raised by `step` up to `cap` (an alpha already above it is left alone).
int16_t SegBandRaiseAlpha(int16_t alpha, int32_t step, int32_t cap) {
    if (alpha >= cap) return alpha;
    return static_cast<int16_t>(std::min(alpha + step, cap));
}

void SegBandFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// The start angle turned by the layer's turn speed values[1], truncated,
// less 360 when 360 or more.
int16_t SegBandTurnedStart(const PrimLayer& layer) {
    int32_t angle = TruncateScriptValue(static_cast<float>(layer.angle) + layer.values[1]);
    if (angle >= 360) angle -= 360;
    return static_cast<int16_t>(angle);
}

struct SegBandColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

constexpr std::array<SegBandColour, 7> kRainbowBands = {{
    {255, 0, 0},
    {255, 126, 0},
    {255, 255, 0},
    {0, 255, 0},
    {0, 0, 255},
    {115, 50, 200},
    {255, 0, 255},
}};

// A point of the rainbow's upright arc at angle x on the circle of radius
// `radius` tilted by e: twice as high as it is wide.
C3dVector RainbowPoint(float scale, float radius, int32_t angle, int32_t tilt) {
    const float across = scale * radius * CosDeg(angle);
    return C3dVector{across * CosDeg(tilt), 2.0f * scale * radius * SinDeg(angle), across * SinDeg(tilt)};
}

void SegBandSetStripVertex(TLVertex& vertex, const C3dMatrix& view, const C3dVector& point, uint32_t color,
                           float u, float v) {
    MakeProjectedVertex(vertex, view, point.x, point.y, point.z);
    vertex.diffuse = color;
    vertex.tu = u;
    vertex.tv = v;
}

void SegBandSubmit(const CEffectPrim& prim, PrimFace& face) {
    if (g_renderer != nullptr) g_renderer->AddTriangle(&face, static_cast<uint32_t>(prim.m_renderFlags));
}

// One segment of a swept band: the quad from the previous segment's edge
// (kept in point[2] and point[3]) to this one, drawn from the second
// segment on when `draw`; then this segment's edge is kept.
void SegBandAddSegment(CEffectPrim& prim, PrimLayer& layer, int32_t& faceCount, int32_t i,
                       const C3dVector& inner, const C3dVector& outer, const C3dMatrix& view, bool draw) {
    if (i > 0 && draw)
        prim.AddPresetQuad(faceCount, i - 1, layer.alpha, 0, layer.point[2], inner, outer, layer.point[3],
                           view, 0);
    layer.point[0] = inner;
    layer.point[1] = outer;
    layer.point[2] = inner;
    layer.point[3] = outer;
}

}  // namespace

void AddStripQuad(CEffectPrim& prim, int32_t& faceCount, int32_t segment, int16_t alpha,
                  int16_t /*unusedAlpha*/, const C3dVector& a, const C3dVector& b, const C3dVector& c,
                  const C3dVector& d, const C3dMatrix& view, uint8_t blendFlag, uint8_t red, uint8_t green,
                  uint8_t blue) {
    if (faceCount < 0 || faceCount + 2 > CEffectPrim::kFaceLimit) return;
    prim.GetOwnerColor(red, green, blue);
    const uint32_t color = (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | static_cast<uint32_t>(red) << 16 |
                           static_cast<uint32_t>(green) << 8 | blue;
    const float vNear = static_cast<float>(segment) / kSegBandStripRows;
    const float vFar = static_cast<float>(segment + 1) / kSegBandStripRows;
    const uint32_t destBlend = blendFlag == 0 ? platform::Blend::One : platform::Blend::InvSrcAlpha;
    CTexture* texture = prim.TextureAt(0);
    const C3dVector cornerA = prim.m_pos + a;
    const C3dVector cornerB = prim.m_pos + b;
    const C3dVector cornerC = prim.m_pos + c;
    const C3dVector cornerD = prim.m_pos + d;

    PrimFace& first = prim.m_face[static_cast<size_t>(faceCount)];
    SegBandSetStripVertex(first.vertices[0], view, cornerA, color, 1.0f, vNear);
    SegBandSetStripVertex(first.vertices[1], view, cornerB, color, 1.0f, vFar);
    SegBandSetStripVertex(first.vertices[2], view, cornerC, color, 0.0f, vFar);
    first.texture = texture;
    first.srcBlend = platform::Blend::SrcAlpha;
    first.destBlend = destBlend;
    SegBandSubmit(prim, first);
    faceCount += 1;

    PrimFace& second = prim.m_face[static_cast<size_t>(faceCount)];
    SegBandSetStripVertex(second.vertices[0], view, cornerD, color, 0.0f, vNear);
    SegBandSetStripVertex(second.vertices[1], view, cornerC, color, 0.0f, vFar);
    SegBandSetStripVertex(second.vertices[2], view, cornerA, color, 1.0f, vNear);
    second.texture = texture;
    second.srcBlend = platform::Blend::SrcAlpha;
    second.destBlend = destBlend;
    SegBandSubmit(prim, second);
    faceCount += 1;
}

bool ProcessCrownBand(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int32_t c = layer.frame + 1;
        layer.frame = c;
        if (c < 1) continue;
        layer.angle = static_cast<int16_t>(layer.angle + 5);
        if (layer.angle >= 360) layer.angle = static_cast<int16_t>(layer.angle - 360);
        const int32_t type = layer.viewAngle;
        const int32_t sweepCap = type == 2 ? 180 : 120;
        layer.spin = static_cast<int16_t>(std::min(layer.spin + 3, sweepCap));
        if (type == 2) {
            if (c > 50) layer.alpha = SegBandLowerAlpha(layer.alpha, 1);
            if (c > 12) layer.fvalue += 0.1f;
        } else if (type == 1 && c > 20) {
            layer.alpha = SegBandLowerAlpha(layer.alpha, 2);
            layer.fvalue += 0.1f;
        }
        if (c >= 1401 && type != 3) layer.alpha = SegBandLowerAlpha(layer.alpha, 3);
        if (c < 12) {
            if (type == 2)
                layer.alpha = static_cast<int16_t>(layer.alpha + 1);
            else
                layer.alpha = SegBandRaiseAlpha(layer.alpha, 10, 250);
        }
    }
    return true;
}

bool ProcessCrownRing(CEffectPrim& prim) {
    SegBandFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        if (layer.word < 0) layer.word = 0;
        if (layer.angle >= 360) layer.angle = static_cast<int16_t>(layer.angle - 360);
        if (layer.frame < 9) {
            layer.alpha = layer.viewAngle == 0 ? SegBandRaiseAlpha(layer.alpha, 10, 80)
                                               : SegBandRaiseAlpha(layer.alpha, 5, 40);
        } else {
            const int32_t alpha = layer.alpha - 30;
            layer.alpha = static_cast<int16_t>(std::max(alpha, 0));
            if (alpha < 0) layer.state = 0;
        }
    }
    return true;
}

bool ProcessProfileSweep(CEffectPrim& prim) {
    SegBandFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int32_t oldFrame = layer.frame;
        layer.frame += 1;
        if (oldFrame < 10 && layer.alpha < 100) layer.alpha = static_cast<int16_t>(layer.alpha + 1);
    }
    return true;
}

bool ProcessTurningBand(CEffectPrim& prim) {
    SegBandFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        layer.angle = SegBandTurnedStart(layer);
    }
    return true;
}

bool ProcessWobblingBand(CEffectPrim& prim) {
    SegBandFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int32_t c = layer.frame + 1;
        layer.frame = c;
        if (c < 1) continue;
        if (c <= 25) layer.alpha = static_cast<int16_t>(layer.alpha + 2);
        if (c > 70) layer.alpha = SegBandLowerAlpha(layer.alpha, 2);
        layer.fvalue *= 1.01f;
        int32_t tilt = layer.word + 1;
        if (EffectRandom() % 2 == 0) tilt += 1;
        if (tilt >= 360) tilt -= 360;
        layer.word = static_cast<int16_t>(tilt);
        layer.angle = SegBandTurnedStart(layer);
    }
    return true;
}

bool ProcessRainbow(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state == 0) continue;
        const int32_t oldFrame = layer.frame;
        layer.frame += 1;
        if (oldFrame < 180) {
            layer.alpha = static_cast<int16_t>(layer.alpha + 1);
            layer.angle = static_cast<int16_t>(layer.angle + 1);
        } else if (oldFrame < 360) {
            layer.alpha = static_cast<int16_t>(layer.alpha - 1);
            layer.angle = static_cast<int16_t>(layer.angle + 1);
        }
        layer.alpha = std::clamp<int16_t>(layer.alpha, 0, 250);
        if (layer.word >= 360) layer.word = static_cast<int16_t>(layer.word - 360);
    }
    return true;
}

void DrawCrownBand(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.spin <= 0) continue;
        const float radius = layer.fvalue;
        int32_t segment = 0;
        SegBandSweep sweep{layer.angle, layer.spin, 21, false, SegBandWrap::Remainder};
        SegBandRunSweep(sweep, segment, [&](int32_t i, int32_t a, int32_t /*step*/) {
            const C3dVector inner{radius * CosDeg(a), -layer.size, radius * SinDeg(a)};
            const C3dVector outer =
                SegBandOuterPoint(inner, a, layer.word, layer.values[static_cast<size_t>(i)], layer.size);
            SegBandAddSegment(prim, layer, faceCount, i, inner, outer, view, true);
        });
    }
}

void DrawCrownRing(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (faceCount >= kCrownRingFaceBudget) break;
        if (layer.state != 1 || layer.spin < 0) continue;
        const float radius = layer.fvalue;
        int32_t segment = 0;
        SegBandSweep sweep{layer.angle, layer.spin, 20, true, SegBandWrap::Once};
        SegBandRunSweep(sweep, segment, [&](int32_t i, int32_t a, int32_t /*step*/) {
            const C3dVector inner{radius * CosDeg(a), -3.0f, radius * SinDeg(a)};
            const C3dVector outer = SegBandOuterPoint(inner, a, layer.word, layer.size, 3.0f);
            SegBandAddSegment(prim, layer, faceCount, i, inner, outer, view, layer.alpha > 0);
        });
    }
}

void DrawProfileSweep(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.spin < 0) continue;
        const float radius = layer.fvalue;
        // The counter runs on over the ten runs: the first uses the heights
        // 0 to 10, the second 11 to 20, the others repeat the last segment.
        int32_t segment = 0;
        SegBandSweep sweep{layer.angle, layer.spin, 10, true, SegBandWrap::Remainder};
        for (int32_t run = 0; run < kProfileSweepRuns; ++run) {
            SegBandRunSweep(sweep, segment, [&](int32_t i, int32_t a, int32_t /*step*/) {
                const C3dVector inner{radius * CosDeg(a), 0.0f, radius * SinDeg(a)};
                const C3dVector outer =
                    SegBandOuterPoint(inner, a, layer.word, layer.values[static_cast<size_t>(i)], 0.0f);
                SegBandAddSegment(prim, layer, faceCount, i, inner, outer, view, true);
            });
        }
    }
}

void DrawTiltedBand(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const float radius = layer.fvalue;
        const float half = layer.size;
        const float lift = layer.values[0];
        const float tiltCos = CosDeg(layer.word);
        const float tiltSin = SinDeg(layer.word);
        C3dVector previousA;
        C3dVector previousB;
        int32_t segment = 0;
        SegBandSweep sweep{layer.angle, layer.spin, 20, true, SegBandWrap::OnceBothWays};
        SegBandRunSweep(sweep, segment, [&](int32_t i, int32_t a, int32_t /*step*/) {
            const float across = radius * CosDeg(a);
            const C3dVector pointA{across * tiltCos - half * tiltSin,
                                   half * tiltCos + across * tiltSin + lift, radius * SinDeg(a)};
            const C3dVector pointB{across * tiltCos + half * tiltSin,
                                   across * tiltSin - half * tiltCos + lift, radius * SinDeg(a)};
            if (i > 0)
                prim.AddPresetQuad(faceCount, i - 1, layer.alpha, 0, previousA, pointA, pointB, previousB,
                                   view, 0);
            previousA = pointA;
            previousB = pointB;
        });
    }
}

void DrawRainbow(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const float radius = layer.fvalue;
        const SegBandSweep sweep{layer.angle, layer.spin, 20, true, SegBandWrap::Once};
        for (size_t band = 0; band < kRainbowBands.size(); ++band) {
            const float outerScale = 1.0f - 0.05f * static_cast<float>(band);
            const float innerScale = 1.0f - 0.05f * static_cast<float>(band + 1);
            const SegBandColour colour = kRainbowBands[band];
            int32_t segment = 0;
            SegBandRunSweep(sweep, segment, [&](int32_t i, int32_t a, int32_t step) {
                int32_t next = a + step;
                if (next >= 360) next -= 360;
                AddStripQuad(prim, faceCount, i, layer.alpha, 0,
                             RainbowPoint(outerScale, radius, next, layer.word),
                             RainbowPoint(innerScale, radius, next, layer.word),
                             RainbowPoint(innerScale, radius, a, layer.word),
                             RainbowPoint(outerScale, radius, a, layer.word), view, 0, colour.red,
                             colour.green, colour.blue);
            });
        }
    }
}

void RegisterSegmentedRingBandPrims(PrimKindTable& table) {
    table.SetStep(kCrownBandId, ProcessCrownBand);
    table.SetDrawing(kCrownBandId, DrawCrownBand);
    table.SetStep(kCrownRingId, ProcessCrownRing);
    table.SetDrawing(kCrownRingId, DrawCrownRing);
    table.SetStep(kProfileSweepId, ProcessProfileSweep);
    table.SetDrawing(kProfileSweepId, DrawProfileSweep);
    table.SetStep(kTurningBandId, ProcessTurningBand);
    table.SetDrawing(kTurningBandId, DrawTiltedBand);
    table.SetStep(kWobblingBandId, ProcessWobblingBand);
    table.SetDrawing(kWobblingBandId, DrawTiltedBand);
    table.SetStep(kRainbowId, ProcessRainbow);
    table.SetDrawing(kRainbowId, DrawRainbow);
}
