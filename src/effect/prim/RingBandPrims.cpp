#include "effect/prim/RingBandPrims.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/EdgePointBatch.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kRingBandSegments = 20;
constexpr int32_t kRingBand10Segments = 10;
constexpr int32_t kSwirlBandSteps = 9;
constexpr int32_t kSwirlBandLastHeight = 20;
constexpr int32_t kRingBandFullCircle = 360;
// Exact heights that also ask for the band to be lifted by 2 or 1 units.
constexpr float kRingBandLiftTwoMarker = 6.001f;
constexpr float kRingBandLiftOneMarker = 24.001f;
// point[0].y of a layer that DrawRingBand10 displaces by point[0].
constexpr float kRingBandDisplaceMarker = 1234.5f;
// The layer whose viewAngle turns the displacement of every layer.
constexpr size_t kRingBandDisplaceAngleLayer = 2;
// Segment j of a height profile stands at this many degrees times j.
constexpr int32_t kRingBandProfileStep = 9;
// The frames over which a rising wall reaches its full height.
constexpr int32_t kRingBandRiseFrames = 90;

// One point of a band: on the inner circle and on the outer edge.
struct RingBandEdge {
    C3dVector inner;
    C3dVector outer;
};

int16_t RingBandWrapAngle(int32_t angle) { return static_cast<int16_t>(angle % kRingBandFullCircle); }

// A table index 0..359 for any whole degree.
int32_t RingBandPositiveAngle(int32_t angle) {
    return ((angle % kRingBandFullCircle) + kRingBandFullCircle) % kRingBandFullCircle;
}

// The angle of point i of a band; a full circle closes on its first point.
int32_t RingBandPointAngle(const PrimLayer& layer, int32_t arc, int32_t sweep, int32_t point,
                           int32_t closingPoint) {
    if (arc == kRingBandFullCircle && point == closingPoint) return layer.angle;
    return (layer.angle + sweep) % kRingBandFullCircle;
}

float RingBandLift(float size) {
    if (size == kRingBandLiftTwoMarker) return 2.0f;
    if (size == kRingBandLiftOneMarker) return 1.0f;
    return 0.0f;
}

// The cosine and sine of a layer's tilt `word`.
struct RingBandTilt {
    float cosine;
    float sine;
};

RingBandTilt RingBandTiltOf(const PrimLayer& layer) { return {CosDeg(layer.word), SinDeg(layer.word)}; }

// The cosine and sine of a point's angle.
struct RingBandTurn {
    float cosine;
    float sine;
};

RingBandTurn RingBandTurnOf(int32_t angle) { return {CosDeg(angle), SinDeg(angle)}; }

// The inner point at radius fvalue, lifted by `lift`.
C3dVector RingBandInnerAt(const PrimLayer& layer, const RingBandTurn& turn, float lift) {
    const float radius = layer.fvalue;
    return C3dVector{radius * turn.cosine, -lift, radius * turn.sine};
}

// The outer point pushed out and up by `height` at the layer's tilt from
// the inner point, lifted by `lift`.
C3dVector RingBandOuterAt(const PrimLayer& layer, const RingBandTilt& tilt, const RingBandTurn& turn,
                          float height, float lift) {
    const float radius = layer.fvalue;
    const float outward = height * tilt.cosine;
    return C3dVector{(radius + outward) * turn.cosine, -(height * tilt.sine + lift),
                     (radius + outward) * turn.sine};
}

// Both points of the edge at `angle`.
RingBandEdge RingBandEdgeAt(const PrimLayer& layer, const RingBandTilt& tilt, int32_t angle, float height,
                            float lift) {
    const RingBandTurn turn = RingBandTurnOf(angle);
    return {RingBandInnerAt(layer, turn, lift), RingBandOuterAt(layer, tilt, turn, height, lift)};
}

// A band point moved by the shift and then by the position, coordinate by
// coordinate in that order.
C3dVector RingBandPlaced(const C3dVector& point, const C3dVector& shift, const C3dVector& pos) {
    return C3dVector{(point.x + shift.x) + pos.x, (point.y + shift.y) + pos.y, (point.z + shift.z) + pos.z};
}

// DrawRingBand10's displacement of a layer: point[0] turned about the
// vertical axis by layer 2's viewAngle, when the layer carries the marker.
C3dVector RingBand10Displacement(const CEffectPrim& prim, const PrimLayer& layer) {
    const C3dVector& shift = layer.point[0];
    if (shift.y != kRingBandDisplaceMarker) return {};
    const int32_t turn = prim.m_layer[kRingBandDisplaceAngleLayer].viewAngle;
    return {CosDeg(turn) * shift.x - SinDeg(turn) * shift.z, 0.0f,
            SinDeg(turn) * shift.x + CosDeg(turn) * shift.z};
}

// A band's edges projected a batch at a time: inner and outer point of each.
using RingBandBatch = EdgePointBatch<21>;

// The inner circle of a full-circle band on the screen, kept for the other
// bands of the same drawing. An inner point depends only on its angle, the
// radius, the lift, the shift and the primitive's position, and its vertex
// only on the point and the view: a band whose radius, lift and shift have
// the same bits as the circle's and whose angles are the circle's finds
// there the very vertices it would project (the bands of a ring often share
// their radius and start a quarter turn apart). The circle holds the n
// points of its builder's angles twice over, so that the n + 1 points of a
// band starting on any of them, the closing point being the first again, lie
// one after the other.
struct RingBandInnerCircle {
    static constexpr size_t kMostPoints = 2 * static_cast<size_t>(kRingBandSegments);

    // The vertices are left unset, as a batch's are: only a built circle is read.
    RingBandInnerCircle() {}

    bool built = false;
    int32_t segments = 0;
    int32_t firstAngle = 0;
    uint32_t radiusBits = 0;
    uint32_t liftBits = 0;
    std::array<uint32_t, 3> shiftBits{};
    union {
        std::array<TLVertex, kMostPoints> vertices;
    };
};

std::array<uint32_t, 3> RingBandShiftBits(const C3dVector& shift) {
    return {std::bit_cast<uint32_t>(shift.x), std::bit_cast<uint32_t>(shift.y),
            std::bit_cast<uint32_t>(shift.z)};
}

// True for a full-circle band whose first angle lies in 0..359: its point
// angles are then the first angle plus a whole number of steps, less a turn
// past 359.
bool IsPlainFullCircle(const PrimLayer& layer) {
    return layer.spin == kRingBandFullCircle && layer.angle >= 0 && layer.angle < kRingBandFullCircle;
}

// Where the band's points start in the circle, or -1 when the circle was
// not built from the same radius, lift and shift (bit for bit: -0 and 0 may
// give points of other signs) or the band's first angle is off its steps.
int32_t RingBandCircleStart(const RingBandInnerCircle& circle, const PrimLayer& layer, int32_t segments,
                            float lift, const C3dVector& shift) {
    const bool fits = circle.built && circle.segments == segments &&
                      circle.radiusBits == std::bit_cast<uint32_t>(layer.fvalue) &&
                      circle.liftBits == std::bit_cast<uint32_t>(lift) &&
                      circle.shiftBits == RingBandShiftBits(shift);
    if (!fits) return -1;
    const int32_t step = kRingBandFullCircle / segments;
    const int32_t turn = (layer.angle - circle.firstAngle + kRingBandFullCircle) % kRingBandFullCircle;
    if (turn % step != 0) return -1;
    return turn / step;
}

// Projects the band's inner points 0..n-1 into the circle, twice over.
void BuildRingBandCircle(RingBandInnerCircle& circle, const PrimLayer& layer, const C3dMatrix& view,
                         const RingBandTurn* turns, int32_t segments, float lift, const C3dVector& shift,
                         const C3dVector& pos, C3dVector* points) {
    const auto count = static_cast<size_t>(segments);
    for (size_t point = 0; point < count; ++point)
        points[point] = RingBandPlaced(RingBandInnerAt(layer, turns[point], lift), shift, pos);
    ProjectEdgePoints(points, count, view, circle.vertices.data());
    std::copy_n(circle.vertices.begin(), count, circle.vertices.begin() + static_cast<std::ptrdiff_t>(count));
    circle.built = true;
    circle.segments = segments;
    circle.firstAngle = layer.angle;
    circle.radiusBits = std::bit_cast<uint32_t>(layer.fvalue);
    circle.liftBits = std::bit_cast<uint32_t>(lift);
    circle.shiftBits = RingBandShiftBits(shift);
}

// A plain full-circle layer: its n + 1 edges, 360 / n degrees apart, drawn
// as one band; the inner vertices come from the circle, built anew when the
// layer does not fit it.
void DrawFullCircleBand(CEffectPrim& prim, const C3dMatrix& view, const PrimLayer& layer, int32_t segments,
                        float lift, const C3dVector& shift, const CEffectPrim::PresetQuadStyle& style,
                        RingBandInnerCircle& circle, int32_t& faceCount) {
    const int32_t step = kRingBandFullCircle / segments;
    const auto edges = static_cast<size_t>(segments) + 1;
    const RingBandTilt tilt = RingBandTiltOf(layer);
    const C3dVector pos = prim.m_pos;
    std::array<RingBandTurn, kRingBandSegments + 1> turns;
    RingBandBatch batch;
    // (first angle + sweep) % 360 of each point: the first angle lies in
    // 0..359 and a step adds less than a turn, so one turn taken off past
    // 359 is the remainder. The closing point stands at the first angle.
    int32_t angle = layer.angle;
    for (size_t point = 0; point < edges; ++point) {
        turns[point] = RingBandTurnOf(point == static_cast<size_t>(segments) ? layer.angle : angle);
        batch.points[point] =
            RingBandPlaced(RingBandOuterAt(layer, tilt, turns[point], layer.values[point], lift), shift, pos);
        angle += step;
        if (angle >= kRingBandFullCircle) angle -= kRingBandFullCircle;
    }
    ProjectEdgePoints(batch.points.data(), edges, view, batch.vertices.data());
    int32_t start = RingBandCircleStart(circle, layer, segments, lift, shift);
    if (start < 0) {
        BuildRingBandCircle(circle, layer, view, turns.data(), segments, lift, shift, pos,
                            batch.points.data() + edges);
        start = 0;
    }
    prim.AddStyledPresetBand(faceCount, 0, style, circle.vertices.data() + start, batch.vertices.data(),
                             edges);
}

// The bands of DrawRingBand (20 segments, lift markers) and DrawRingBand10
// (10 segments, displacement marker).
void DrawRingBandLayers(CEffectPrim& prim, const C3dMatrix& view, int32_t segments) {
    const bool tenSegments = segments == kRingBand10Segments;
    int32_t faceCount = 0;
    RingBandBatch batch;
    RingBandInnerCircle circle;
    // The layers differ only in their alpha: the style is found once.
    CEffectPrim::PresetQuadStyle style = prim.GetPresetQuadStyle(0, 0);
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int32_t arc = layer.spin;
        if (arc < 0) continue;
        const int32_t step = arc / segments;
        // An arc too small for one degree per segment has no segment to draw.
        if (step <= 0) continue;
        const float lift = tenSegments ? 0.0f : RingBandLift(layer.size);
        const C3dVector shift = tenSegments ? RingBand10Displacement(prim, layer) : C3dVector{};
        style.SetAlpha(layer.alpha);
        if (IsPlainFullCircle(layer)) {
            DrawFullCircleBand(prim, view, layer, segments, lift, shift, style, circle, faceCount);
            continue;
        }
        const RingBandTilt tilt = RingBandTiltOf(layer);
        const C3dVector pos = prim.m_pos;
        // The edges are projected a batch at a time, each point once: a
        // segment shares its first edge with the segment before.
        TLVertex previousInner;
        TLVertex previousOuter;
        int32_t sweep = 0;
        int32_t point = 0;
        while (sweep <= arc) {
            const int32_t batchFirst = point;
            size_t edges = 0;
            for (; sweep <= arc && edges < RingBandBatch::kEdges; sweep += step, ++point, ++edges) {
                const int32_t angle = RingBandPointAngle(layer, arc, sweep, point, segments);
                const float height = layer.values[static_cast<size_t>(std::min(point, segments))];
                const RingBandEdge edge = RingBandEdgeAt(layer, tilt, angle, height, lift);
                batch.points[2 * edges] = RingBandPlaced(edge.inner, shift, pos);
                batch.points[2 * edges + 1] = RingBandPlaced(edge.outer, shift, pos);
            }
            batch.Project(edges, view);
            // A batch's first segment starts on the last edge of the batch
            // before, kept aside; the others start on the edge before them
            // in the batch, read in place.
            if (batchFirst >= 1)
                prim.AddStyledPresetQuad(faceCount, batchFirst - 1, style, previousInner, batch.vertices[0],
                                         batch.vertices[1], previousOuter);
            prim.AddStyledPresetBand(faceCount, batchFirst, style, batch.vertices.data(), edges);
            previousInner = batch.vertices[2 * edges - 2];
            previousOuter = batch.vertices[2 * edges - 1];
        }
    }
}

void RingBandFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// alpha += amount, at most `most` (an alpha already above is brought down to it).
void RaiseRingBandAlpha(PrimLayer& layer, int32_t amount, int32_t most) {
    layer.alpha = static_cast<int16_t>(std::min(layer.alpha + amount, most));
}

// alpha -= amount, not below 0.
void FadeRingBandAlpha(PrimLayer& layer, int32_t amount) {
    layer.alpha = static_cast<int16_t>(std::max(layer.alpha - amount, 0));
}

// sin(9j) of segment j: 0 at both ends of the arc, 1 in its middle.
float RingBandProfile(size_t segment) { return SinDeg(static_cast<int32_t>(segment) * kRingBandProfileStep); }

// The phase of layer k at counter f: (f + 90k) for layers 0 and 1, and
// (factor * (f + spread * k)) for layers 2 and 3, below 360.
int32_t RingBandPhase(size_t layerIndex, int32_t counter, int32_t factor, int32_t spread) {
    const auto k = static_cast<int32_t>(layerIndex);
    if (layerIndex < 2) return (counter + 90 * k) % kRingBandFullCircle;
    return (factor * (counter + spread * k)) % kRingBandFullCircle;
}

int32_t RingBandStandardPhase(size_t layerIndex, int32_t counter) {
    return RingBandPhase(layerIndex, counter, 2, 45);
}

// Arch shape: H sin(9j) + H sin(9j) F sin(p); high in the middle of the arc.
void SetArchHeights(PrimLayer& layer, float swing, int32_t phase) {
    const float wave = SinDeg(phase);
    for (size_t j = 0; j < layer.values.size(); ++j) {
        const float arch = layer.size * RingBandProfile(j);
        layer.values[j] = arch + arch * swing * wave;
    }
}

// Offset shape: H + H sin(9j) F sin(p); a band of height H that waves.
void SetOffsetHeights(PrimLayer& layer, float swing, int32_t phase) {
    const float wave = SinDeg(phase);
    for (size_t j = 0; j < layer.values.size(); ++j) {
        layer.values[j] = layer.size + layer.size * RingBandProfile(j) * swing * wave;
    }
}

void SetEqualHeights(PrimLayer& layer, float height) { layer.values.fill(height); }

// The rising wall of ids 23 and 25: up to counter 90 every segment not yet
// finished follows H sin(9j) sin(counter); a segment that would pass its
// full height is held there and finished. Afterwards the heights stand.
void RiseRingBandWall(PrimLayer& layer, int32_t counter) {
    if (counter > kRingBandRiseFrames) return;
    const float ease = SinDeg(counter);
    for (size_t j = 0; j < layer.values.size(); ++j) {
        if (layer.bytes[j] != 0) continue;
        const float full = layer.size * RingBandProfile(j);
        float height = full * ease;
        if (height > full) {
            height = full;
            layer.bytes[j] = 1;
        }
        if (height < 0.0f) height = 0.0f;
        layer.values[j] = height;
    }
}

// Layer 3 of id 25 once risen: H sin(9j) (0.55 + 0.45 sin(counter)).
void PulseRingBandWall(PrimLayer& layer, int32_t counter) {
    const float pulse = 0.55f + 0.45f * SinDeg(counter % kRingBandFullCircle);
    for (size_t j = 0; j < layer.values.size(); ++j) {
        layer.bytes[j] = 1;
        layer.values[j] = layer.size * RingBandProfile(j) * pulse;
    }
}

// The first layer ids 23 and 25 animate: only layer 3 when m_scale is 3.0.
size_t CastingRingsFirstLayer(const CEffectPrim& prim) { return prim.m_scale == 3.0f ? 3 : 0; }

// The ripple of ids 30 and 36: the tilt falls and the radius grows while the
// band brightens, then it fades past the radius limit and may start again.
struct RingBandRipple {
    float growth;
    float limit;
    int32_t brighten;
    int32_t fade;
    float restartRadius;
    int16_t restartTilt;
    bool mayRestart;
};

constexpr int16_t kRippleLowestTilt = 10;

void StepRingBandRipple(PrimLayer& layer, const RingBandRipple& ripple) {
    layer.word = static_cast<int16_t>(layer.word - 1);
    if (layer.word < kRippleLowestTilt) {
        layer.word = kRippleLowestTilt;
        layer.alpha = 0;
    }
    layer.fvalue += ripple.growth;
    if (layer.fvalue < ripple.limit) {
        layer.alpha = static_cast<int16_t>(layer.alpha + ripple.brighten);
        return;
    }
    layer.alpha = static_cast<int16_t>(layer.alpha - ripple.fade);
    if (layer.alpha > 0) return;
    layer.alpha = 0;
    if (!ripple.mayRestart) return;
    layer.fvalue = ripple.restartRadius;
    layer.word = ripple.restartTilt;
}

// The viewAngle that selects id 30's slow variant.
constexpr int16_t kSlowRippleMode = 22;
// m_speedAccel of id 31's slow mode.
constexpr float kSpinRingsSlowMode = 99.0f;

}  // namespace

void DrawRingBand(CEffectPrim& prim, const C3dMatrix& view) {
    DrawRingBandLayers(prim, view, kRingBandSegments);
}

void DrawRingBand10(CEffectPrim& prim, const C3dMatrix& view) {
    DrawRingBandLayers(prim, view, kRingBand10Segments);
}

void DrawSwirlBands(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t arc = layer.spin;
        if (arc <= 0) continue;
        const int32_t step = arc / kSwirlBandSteps;
        if (step <= 0) continue;
        const C3dVector offset{static_cast<float>(static_cast<int8_t>(layer.bytes[0])), 0.0f,
                               static_cast<float>(static_cast<int8_t>(layer.bytes[1]))};
        // Layers 0 and 2 lean one way, layers 1 and 3 the other.
        const int32_t leanBase = k % 2 == 0 ? 90 : 270;
        const float radius = layer.fvalue;
        for (int32_t sweep = 0, point = 0; sweep < arc; sweep += step, ++point) {
            const int32_t angle = RingBandPointAngle(layer, arc, sweep, point, kSwirlBandLastHeight);
            const int32_t lean = RingBandPositiveAngle(leanBase - angle);
            const float height = layer.values[static_cast<size_t>(std::min(point, kSwirlBandLastHeight))];
            const float across = height * CosDeg(layer.word);
            layer.point[0] = C3dVector{radius * CosDeg(angle), 0.0f, radius * SinDeg(angle)};
            layer.point[1] =
                C3dVector{radius * CosDeg(angle) + across * CosDeg(lean), -height * SinDeg(layer.word),
                          radius * SinDeg(angle) + across * SinDeg(lean)};
            if (point >= 1) {
                prim.AddPresetQuad(faceCount, point - 1, layer.alpha, 0, layer.point[2] + offset,
                                   layer.point[0] + offset, layer.point[1] + offset, layer.point[3] + offset,
                                   view, 0);
            }
            layer.point[2] = layer.point[0];
            layer.point[3] = layer.point[1];
        }
    }
}

bool StepCastingRings(CEffectPrim& prim) {
    RingBandFollowOwner(prim);
    for (size_t k = CastingRingsFirstLayer(prim); k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t counter = ++layer.frame;
        const bool wallLayer = k == 3;
        if (!wallLayer) layer.angle = static_cast<int16_t>(layer.angle + static_cast<int32_t>(k) + 3);
        layer.angle = RingBandWrapAngle(layer.angle);
        if (counter >= prim.m_lifeTime - 40) {
            FadeRingBandAlpha(layer, wallLayer ? 2 : 5);
        } else if (counter < 20 && layer.viewAngle != 1) {
            if (wallLayer) {
                RaiseRingBandAlpha(layer, 8, 60);
            } else {
                RaiseRingBandAlpha(layer, 10, 180);
            }
        }
        RiseRingBandWall(layer, counter);
    }
    return true;
}

bool StepWavingRings(CEffectPrim& prim) {
    RingBandFollowOwner(prim);
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t counter = ++layer.frame;
        layer.angle = RingBandWrapAngle(layer.angle + (k % 2 == 0 ? 1 : 2));
        if (counter >= prim.m_lifeTime - 20) {
            FadeRingBandAlpha(layer, 5);
        } else if (counter < 100) {
            RaiseRingBandAlpha(layer, 1, 80);
        }
        SetArchHeights(layer, 0.3f, RingBandStandardPhase(k, counter));
    }
    return true;
}

bool StepPulsingRings(CEffectPrim& prim) {
    RingBandFollowOwner(prim);
    for (size_t k = CastingRingsFirstLayer(prim); k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t counter = ++layer.frame;
        const bool pulseLayer = k == 3;
        if (!pulseLayer) layer.angle = static_cast<int16_t>(layer.angle + static_cast<int32_t>(k) + 3);
        layer.angle = RingBandWrapAngle(layer.angle);
        if (counter >= prim.m_lifeTime - 40) {
            FadeRingBandAlpha(layer, pulseLayer ? 3 : 5);
        } else if (counter < 20) {
            if (pulseLayer) {
                RaiseRingBandAlpha(layer, 8, 100);
            } else {
                RaiseRingBandAlpha(layer, 10, 180);
            }
        }
        if (pulseLayer && counter > kRingBandRiseFrames) {
            PulseRingBandWall(layer, counter);
        } else {
            RiseRingBandWall(layer, counter);
        }
    }
    return true;
}

bool StepRippleRings(CEffectPrim& prim) {
    RingBandFollowOwner(prim);
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t counter = ++layer.frame;
        const bool slow = layer.viewAngle == kSlowRippleMode;
        const RingBandRipple ripple{0.07f,
                                    4.0f,
                                    slow ? 5 : 10,
                                    3,
                                    3.37f,
                                    static_cast<int16_t>(slow ? 64 : 74),
                                    counter < prim.m_lifeTime - 30};
        StepRingBandRipple(layer, ripple);
        SetOffsetHeights(layer, 0.3f, RingBandStandardPhase(k, counter));
    }
    return true;
}

bool StepSpinRings(CEffectPrim& prim) {
    RingBandFollowOwner(prim);
    const bool slowMode = prim.m_speedAccel == kSpinRingsSlowMode;
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t counter = ++layer.frame;
        layer.angle = RingBandWrapAngle(layer.angle + (slowMode ? 3 : 5));
        if (counter > 10) {
            int32_t fade = 2;
            if (layer.viewAngle == 2) {
                fade = 8;
            } else if (layer.viewAngle == 3 || layer.viewAngle == 4) {
                fade = 5;
            }
            FadeRingBandAlpha(layer, fade);
        } else {
            layer.alpha = static_cast<int16_t>(layer.alpha + (layer.viewAngle == 1 ? 10 : 20));
        }
        SetArchHeights(layer, 0.15f, RingBandPhase(k, counter, 1, 90));
        layer.fvalue += slowMode ? 0.1f : 0.3f;
        const int16_t lowestTilt = slowMode ? 30 : 40;
        layer.word = static_cast<int16_t>(layer.word - 1);
        if (layer.word < lowestTilt) layer.word = lowestTilt;
    }
    return true;
}

bool StepSwirlBands(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int32_t counter = ++layer.frame;
        layer.fvalue -= 0.01f;
        if (counter < 10) {
            layer.alpha = static_cast<int16_t>(layer.alpha + 10);
        } else {
            layer.alpha = static_cast<int16_t>(layer.alpha - 1);
            if (layer.alpha <= 0) {
                layer.alpha = 0;
                if (counter > 30) layer.state = 0;
                layer.fvalue = 20.0f;
                layer.word = 90;
            }
        }
        // The counter indexes the sine table directly: keep it inside 0..360.
        SetEqualHeights(layer, layer.size * SinDeg(std::clamp(counter, 0, kRingBandFullCircle)));
    }
    return true;
}

bool StepSmallRipples(CEffectPrim& prim) {
    RingBandFollowOwner(prim);
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t counter = ++layer.frame;
        StepRingBandRipple(layer, RingBandRipple{0.04f, 2.5f, 20, 2, 2.14f, 74, true});
        SetOffsetHeights(layer, 0.3f, RingBandStandardPhase(k, counter));
    }
    return true;
}

bool StepLateWall(CEffectPrim& prim) {
    RingBandFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int32_t counter = ++layer.frame;
        layer.angle = RingBandWrapAngle(layer.angle + 1);
        if (layer.viewAngle == 1 && counter > 250) FadeRingBandAlpha(layer, 1);
        if (counter >= 800) layer.size = std::max(layer.size - 1.0f, 0.0f);
        float height = layer.size;
        if (counter < 200) {
            height = 0.0f;
        } else if (counter <= 200 + kRingBandRiseFrames) {
            height = layer.size * SinDeg(counter - 200);
        }
        SetEqualHeights(layer, height);
    }
    return true;
}

bool StepWobbleRings(CEffectPrim& prim) {
    RingBandFollowOwner(prim);
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t counter = ++layer.frame;
        layer.angle = RingBandWrapAngle(layer.angle + 3);
        SetArchHeights(layer, 0.3f, RingBandStandardPhase(k, counter));
        layer.viewAngle = RingBandWrapAngle(layer.viewAngle + 1);
        layer.fvalue = 3.0f + SinDeg(layer.viewAngle);
    }
    return true;
}

bool StepFlareRing(CEffectPrim& prim) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t counter = ++layer.frame;
        layer.angle = RingBandWrapAngle(layer.angle + 5 - static_cast<int32_t>(k));
        if (counter > 0) {
            if (layer.bytes[0] == 0) {
                if (2 * counter >= 180) {
                    layer.bytes[0] = 1;
                } else if (2 * counter >= 135) {
                    FadeRingBandAlpha(layer, 1);
                }
                layer.size = static_cast<float>(static_cast<int8_t>(layer.bytes[1])) * SinDeg(2 * counter);
            } else {
                FadeRingBandAlpha(layer, 10);
            }
        }
        SetOffsetHeights(layer, 0.3f, RingBandPhase(k, counter, 3, 30));
    }
    return true;
}

void RegisterRingBandPrims(PrimKindTable& table) {
    table.SetStep(23, StepCastingRings);
    table.SetStep(24, StepWavingRings);
    table.SetStep(25, StepPulsingRings);
    table.SetStep(30, StepRippleRings);
    table.SetStep(31, StepSpinRings);
    table.SetStep(34, StepSwirlBands);
    table.SetStep(36, StepSmallRipples);
    table.SetStep(41, StepLateWall);
    table.SetStep(50, StepWobbleRings);
    table.SetStep(57, StepFlareRing);

    // The ring band drawings are shared with kinds of other families.
    constexpr std::array<int32_t, 16> kRingBandIds{23, 24, 25, 30,  31,  41,  50,  57,
                                                   60, 63, 65, 107, 108, 113, 118, 139};
    for (const int32_t primId : kRingBandIds) table.SetDrawing(primId, DrawRingBand);
    constexpr std::array<int32_t, 3> kRingBand10Ids{36, 110, 169};
    for (const int32_t primId : kRingBand10Ids) table.SetDrawing(primId, DrawRingBand10);
    table.SetDrawing(34, DrawSwirlBands);
}
