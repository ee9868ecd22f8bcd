/*
 * Animates and draws tubes made of flat quads: three-sided ones that follow a curved path, and
 * five-sided ones that run straight between two points. For the path kinds a step keeps a history
 * of angles in the layer's values, with the newest at index 0, and DrawPathTubes turns each angle
 * into a point and joins neighbouring points by segments. The five-sided kinds keep just a few
 * numbers per layer and build their rings while drawing. Steps change the layers, while drawing
 * reads them and adds quads to the primitive.
 */
#include "effect/prim/TubePrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/ParticleClusterPrims.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int16_t kTubeBlendAdditive = 0;
constexpr int16_t kTubeBlendAlpha = 1;
// Depth mode handed to AddQuad for beam kinds 4 and 5; the other quads pass 0.
constexpr uint8_t kTubeDepthFront = 1;

// The last index of a layer's value array: paths have at most 21 points.
constexpr int32_t kTubeLastIndex = 20;

// Selects path, jitter, alpha and colour rules for the shared drawing: ids 70, 100, 101 and 102 in
// this order.
enum class TubeKind { Bounce, Arc, ArcBolt, WaveBolt };

// Full integers, because the colour ramps run past a byte: 30 * i exceeds 255 from segment 9 on.
struct TubeColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// A path point's offset drawn at random in the renderer (kinds 101 and 102).
struct TubeJitter {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

float TubeSin(float degrees) { return SinDeg(TruncateScriptValue(degrees)); }

// May go below 0; callers that subtract apply TubeAlphaFloor afterwards.
int16_t TubeAlphaAdd(int16_t alpha, int32_t delta) { return static_cast<int16_t>(alpha + delta); }
int16_t TubeAlphaFloor(int16_t alpha) { return alpha < 0 ? static_cast<int16_t>(0) : alpha; }

// n of kinds 100, 101 and 102: the path's last index, kept within the value array.
int32_t TubePathLast(const PrimLayer& layer) {
    // point[1].y is a count here, not a coordinate. A value of 30 gives 20 and a negative one
    // gives 0, so the result can index values and bytes.
    return std::clamp(TruncateScriptValue(layer.point[1].y), 0, kTubeLastIndex);
}

// Shifts the path by one over the indexes `last` down to 1: the newest value then stands in 0 and 1.
void ShiftTubePath(PrimLayer& layer, int32_t last, bool withBytes) {
    // Runs downward so that each entry is read before it is overwritten: 16, 8, 0 becomes 16, 16,
    // 8. Running upward would spread entry 0 over the whole path. A last index of 0 changes
    // nothing.
    for (auto i = static_cast<size_t>(last); i >= 1; --i) {
        layer.values[i] = layer.values[i - 1];
        if (withBytes) layer.bytes[i] = layer.bytes[i - 1];
    }
}

// The frame of an active layer advanced by one; false while it is not yet positive.
bool AdvanceTubeFrame(PrimLayer& layer) {
    // A negative start value works as a delay: a layer set to -5 first reports true on the sixth
    // call. Steps skip the layer until then, and the path tubes are not drawn while frame is 0 or
    // less.
    layer.frame += 1;
    return layer.frame > 0;
}

// Point i of a three-sided tube's path.
C3dVector TubePathPoint(const PrimLayer& layer, TubeKind kind, size_t i, const TubeJitter& jitter) {
    // r is the reach, a the angle stored for this point and k the factor for the height. Heights
    // are negative because up is toward smaller y.
    const float r = layer.fvalue;
    const float a = layer.values[i];
    const float k = layer.point[1].x;
    float distance = 0.0f;
    float height = 0.0f;
    C3dVector sideways;
    switch (kind) {
        case TubeKind::Bounce: {
            // Every hop counted in bytes is 0.7 times as long and as high as the one before.
            float hopScale = 1.0f;
            // Adds up the finished hops, then the part of the present one. With r = 10, one
            // finished hop and a = 90 the distance is 20 + 7 = 27 and the height -10.5, the top of
            // the second hop.
            for (int32_t m = 0; m < layer.bytes[i]; ++m) {
                distance += 2.0f * r * hopScale;
                hopScale *= 0.7f;
            }
            if (a > 0.0f) distance += r * hopScale * a / 90.0f;
            height = -1.5f * r * hopScale * TubeSin(a);
            break;
        }
        case TubeKind::Arc:
            // Angles 0 to 180 cover a distance of 0 to 2r, and the top of the arc, r * k high,
            // stands at 90 degrees.
            distance = a > 0.0f ? r * a / 90.0f : 0.0f;
            height = -TubeSin(a) * r * k;
            break;
        case TubeKind::ArcBolt:
            distance = a > 0.0f ? r * a / 90.0f : 0.0f;
            // The arc's curve again, but 2 units higher and shaken by the jitter on all three
            // axes.
            height = jitter.y - 2.0f - TubeSin(a) * r * k;
            sideways = C3dVector{jitter.x, 0.0f, jitter.z};
            break;
        case TubeKind::WaveBolt:
            distance = r * static_cast<float>(i) / 5.0f;
            height = jitter.y - 8.0f - TubeSin(a) * 15.0f * k;
            sideways = C3dVector{jitter.x, 0.0f, jitter.z};
            break;
    }
    const C3dVector& start = layer.point[0];
    // Lays the distance along the layer's heading `word` in the x-z plane.
    return C3dVector{start.x + CosDeg(layer.word) * distance + sideways.x, start.y + height,
                     start.z + SinDeg(layer.word) * distance + sideways.z};
}

// The random offsets of the first `count` path points of a jittering kind, drawn y, x, z.
std::array<TubeJitter, kTubeLastIndex + 1> DrawTubeJitter(TubeKind kind, int32_t count) {
    // Starts out as zeros, so kinds without jitter can add it like the others.
    std::array<TubeJitter, kTubeLastIndex + 1> jitter{};
    if (kind != TubeKind::ArcBolt && kind != TubeKind::WaveBolt) return jitter;
    // The arc bolt is shaken by -0.3 to 0.3 and the wave bolt by -0.5 to 0.5, in tenths: draws of
    // 0 and 6 out of 7 give the ends of the first range.
    const int32_t steps = kind == TubeKind::ArcBolt ? 7 : 11;
    const float shift = kind == TubeKind::ArcBolt ? 0.3f : 0.5f;
    for (int32_t i = 0; i < count; ++i) {
        TubeJitter& point = jitter[static_cast<size_t>(i)];
        point.y = static_cast<float>(RandomBelow(steps)) * 0.1f - shift;
        point.x = static_cast<float>(RandomBelow(steps)) * 0.1f - shift;
        point.z = static_cast<float>(RandomBelow(steps)) * 0.1f - shift;
    }
    return jitter;
}

// The alpha of segment i before the test that skips segments of alpha 0 or less.
int32_t TubeSegmentAlpha(TubeKind kind, int32_t alpha, int32_t i) {
    switch (kind) {
        case TubeKind::Bounce:
        case TubeKind::ArcBolt:
            // Fades along the path from the newest point back: with alpha 100, segment 10 has 50
            // and segment 20 would have none.
            return alpha - 5 * i;
        case TubeKind::Arc:
            return alpha - 10 * i;
        case TubeKind::WaveBolt:
            // Full alpha at segments 9 and 10, falling by 15 per segment toward both ends; with
            // alpha 150, segment 1 has 30 and segment 18 has 30.
            return i <= 9 ? alpha + 15 * i - 135 : alpha + 150 - 15 * i;
    }
    return 0;
}

// The colour of segment i (components above 255 wrap when the quad packs them).
TubeColor TubeSegmentColor(TubeKind kind, const PrimLayer& layer, int32_t i) {
    switch (kind) {
        case TubeKind::Bounce:
            // viewAngle selects a colour ramp here, not an angle. The ramps lighten with i, from
            // the newest point toward the oldest.
            if (layer.viewAngle == 2) return {255, 7 * i + 60, 7 * i + 60};
            if (layer.viewAngle == 8) return {7 * i + 10, 7 * i + 10, 255};
            return {255, 200, 7 * i + 10};
        case TubeKind::Arc:
            if (layer.viewAngle == 0) return {255, 200, 30 * i};
            if (layer.viewAngle == 1) return {22 * i + 10, 22 * i + 10, 255};
            if (layer.viewAngle == 2) return {255, 200, 50 * i};
            return {30 * i + 105, 30 * i + 105, 30 * i + 105};
        case TubeKind::ArcBolt:
            // A spin of 3 gives random purples, drawn again for each segment on each frame; the
            // other bolts keep a fixed blue ramp.
            if (layer.spin == 3) {
                const int32_t red = 200 + RandomBelow(50);
                return {red, RandomBelow(100), 255};
            }
            return {6 * i, 6 * i, 255};
        case TubeKind::WaveBolt: {
            // The first draw becomes green and the second red; changing the order would give
            // different colours for the same random sequence.
            const int32_t first = RandomBelow(121);
            return {RandomBelow(121), first, 255};
        }
    }
    return {255, 255, 255};
}

// One ring corner around `centre` at `ringAngle` on the ring across heading h.
C3dVector TubeRingCorner(const C3dVector& centre, int32_t ringAngle, float radius, int32_t heading,
                         float lift) {
    // The ring stands upright: its cosine runs horizontally along the heading and its sine along
    // y.
    const float across = CosDeg(ringAngle) * radius;
    return C3dVector{centre.x + across * CosDeg(heading), centre.y + SinDeg(ringAngle) * radius + lift,
                     centre.z + across * SinDeg(heading)};
}

// The three quads of one segment between the rings around `from` and `to`.
void AddTubeSegment(CEffectPrim& prim, int32_t& faces, TubeKind kind, const C3dVector& from,
                    const C3dVector& to, float radius, float lift, int16_t alpha, const TubeColor& fixedColor,
                    int32_t segment, const PrimLayer& layer, const C3dMatrix& view) {
    // The horizontal direction of the segment plus a quarter turn, so the ring stands across the
    // path. A sum such as 390 comes back to 30. The slope of the segment is left out, so rings
    // stay vertical on steep stretches too.
    int32_t heading = AngleFromVector(from.x - to.x, from.z - to.z) + 90;
    if (heading >= 360) heading -= 360;
    for (int32_t step = 1; step <= 3; ++step) {
        // The sides run from 0 to 120, 120 to 240 and 240 to 360 degrees; the last corner meets
        // the first and closes the tube.
        const int32_t previous = 120 * (step - 1);
        const int32_t current = 120 * step;
        const C3dVector fromPrevious = TubeRingCorner(from, previous, radius, heading, lift);
        const C3dVector fromCurrent = TubeRingCorner(from, current, radius, heading, lift);
        const C3dVector toPrevious = TubeRingCorner(to, previous, radius, heading, lift);
        const C3dVector toCurrent = TubeRingCorner(to, current, radius, heading, lift);
        // The wave bolt draws a new random colour for every quad.
        const TubeColor color =
            kind == TubeKind::WaveBolt ? TubeSegmentColor(kind, layer, segment) : fixedColor;
        // Both branches pass the same four corners in the same cyclic order, but the second starts
        // one corner later, which lays the texture across the quad a quarter turn round.
        if (kind == TubeKind::Bounce) {
            prim.AddQuad(faces, alpha, fromPrevious, fromCurrent, toCurrent, toPrevious, view,
                         kTubeBlendAdditive, 0, true, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f,
                         1.0f, 0);
        } else {
            prim.AddQuad(faces, alpha, fromCurrent, toCurrent, toPrevious, fromPrevious, view,
                         kTubeBlendAdditive, 0, true, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f,
                         1.0f, 0);
        }
    }
}

// The three-sided tubes of every active layer of one kind.
void DrawPathTubes(CEffectPrim& prim, const C3dMatrix& view, TubeKind kind) {
    // Counts on through all layers, since AddQuad takes it by reference; starting again at 0 for
    // each layer would reuse the faces of the layer before.
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        // The bounce uses the full value array and does not read point[1].y as a count.
        const int32_t last = kind == TubeKind::Bounce ? kTubeLastIndex : TubePathLast(layer);
        // The jitter is drawn for every layer, active or not.
        const std::array<TubeJitter, kTubeLastIndex + 1> jitter = DrawTubeJitter(kind, last);
        if (layer.state != 1 || layer.alpha <= 0 || layer.frame <= 0 || last <= 0) continue;
        // A negative viewAngle hides an arc layer without stopping its step.
        if (kind == TubeKind::Arc && layer.viewAngle < 0) continue;

        std::array<C3dVector, kTubeLastIndex + 1> points{};
        for (int32_t i = 0; i <= last; ++i) {
            const auto index = static_cast<size_t>(i);
            // Jitter was drawn for the points below `last`, so the end point itself keeps a zero
            // offset and stays steady.
            points[index] = TubePathPoint(layer, kind, index, jitter[index]);
        }
        const bool boltSegments = kind == TubeKind::ArcBolt || kind == TubeKind::WaveBolt;
        const int32_t firstSegment = boltSegments ? 1 : 0;
        // Segment i joins points i and i + 1, hence last - 1. The bolts leave out segment 0 and
        // stop at 18, so a full path of 21 points shows segments 1 to 18.
        const int32_t lastSegment = boltSegments ? std::min(last - 1, 18) : last - 1;
        const float lift = kind == TubeKind::Arc ? -5.0f : 0.0f;
        for (int32_t i = firstSegment; i <= lastSegment; ++i) {
            const int32_t alpha = TubeSegmentAlpha(kind, layer.alpha, i);
            // Skips instead of leaving the loop, because the wave bolt's alpha rises again further
            // along the path.
            if (alpha <= 0) continue;
            // White only fills the place for the wave bolt: AddTubeSegment picks that kind's
            // colour for each quad, and drawing one here would use up random numbers.
            const TubeColor color =
                kind == TubeKind::WaveBolt ? TubeColor{255, 255, 255} : TubeSegmentColor(kind, layer, i);
            const C3dVector& from = points[static_cast<size_t>(i)];
            const C3dVector& to = points[static_cast<size_t>(i + 1)];
            AddTubeSegment(prim, faces, kind, from, to, layer.size, lift, static_cast<int16_t>(alpha), color,
                           i, layer, view);
            // The grey arc has a faint blue sheath four times as wide.
            const auto sheathAlpha = static_cast<int32_t>(static_cast<float>(alpha) * 0.5f);
            // Half the alpha, cut to a whole number, so a segment of alpha 1 has no sheath.
            if (kind == TubeKind::Arc && layer.viewAngle == 3 && sheathAlpha > 0)
                AddTubeSegment(prim, faces, kind, from, to, 4.0f * layer.size, lift,
                               static_cast<int16_t>(sheathAlpha), TubeColor{0, 0, 255}, i, layer, view);
        }
    }
}

}  // namespace

bool StepBounceTube(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || !AdvanceTubeFrame(layer)) continue;
        // From frame 36 on a layer loses 5 a frame, so an alpha of 100 is gone after 20 frames.
        if (layer.frame > 35) layer.alpha = TubeAlphaFloor(TubeAlphaAdd(layer.alpha, -5));
        layer.values[0] += 8.0f;
        if (layer.values[0] > 180.0f) {
            // One more hop.
            layer.values[0] -= 180.0f;
            layer.bytes[0] = static_cast<uint8_t>(layer.bytes[0] + 1);
        }
        // The hop counts move along with the angles. Without them an older point would jump
        // forward as soon as the head starts a new hop.
        ShiftTubePath(layer, kTubeLastIndex, true);
    }
    return true;
}

bool StepArcTube(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || !AdvanceTubeFrame(layer)) continue;
        if (layer.frame > 35) layer.alpha = TubeAlphaFloor(TubeAlphaAdd(layer.alpha, -5));
        // The head stops at 180 degrees, the far foot of the arc, while the shifts go on and the
        // older points close up to it.
        layer.values[0] = std::min(layer.values[0] + 6.0f, 180.0f);
        ShiftTubePath(layer, TubePathLast(layer), true);
        // The arc's start follows the owner; without an owner it stays where it is.
        if (prim.m_owner != nullptr) layer.point[0] = prim.m_owner->m_pos;
    }
    return true;
}

bool StepArcBolt(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || !AdvanceTubeFrame(layer)) continue;
        layer.fvalue += 0.4f;
        // Fading starts once the reach has passed 15 and can overlap with the brightening of the
        // first 25 frames; the sum is floored afterwards.
        if (layer.fvalue > 15.0f) layer.alpha = TubeAlphaAdd(layer.alpha, -2);
        if (layer.frame <= 25) layer.alpha = TubeAlphaAdd(layer.alpha, 5 + RandomBelow(4));
        layer.alpha = TubeAlphaFloor(layer.alpha);
        if (layer.frame != 1) continue;
        // The whole arc is laid out on the first frame.
        for (int32_t n = 0; n < 21; ++n) {
            // From 0, the first 20 turns store 9 to 180 degrees and the 21st is held at 180
            // without a shift. With a full path, entry 20 then holds 9 and entries 0 and 1 hold
            // 180, so the arc stands complete at once.
            layer.values[0] += 9.0f;
            if (layer.values[0] > 180.0f) {
                layer.values[0] = 180.0f;
            } else {
                ShiftTubePath(layer, TubePathLast(layer), true);
            }
        }
    }
    return true;
}

bool ProcessWaveBolt(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || !AdvanceTubeFrame(layer)) continue;
        layer.fvalue += 0.6f;
        // Gains 15 to 20 a frame for ten frames, holds through frame 20 and then loses 5 a frame.
        if (layer.frame <= 10) layer.alpha = TubeAlphaAdd(layer.alpha, 15 + RandomBelow(6));
        if (layer.frame > 20) layer.alpha = TubeAlphaAdd(layer.alpha, -5);
        layer.alpha = TubeAlphaFloor(layer.alpha);
        const int32_t last = TubePathLast(layer);
        if (layer.frame == 1) {
            for (int32_t n = 0; n < 21; ++n) {
                // Steps of 18 degrees make one full wave in 20 turns. From 0, the 20th reaches
                // 360, wraps to 0 and does not shift, and the 21st stores 18 as the start of the
                // next wave.
                layer.values[0] += 18.0f;
                if (layer.values[0] >= 360.0f) {
                    layer.values[0] -= 360.0f;
                } else {
                    ShiftTubePath(layer, last, false);
                }
            }
            // The turn below begins on the second frame, so the first one shows the wave as laid
            // out.
            continue;
        }
        // Later the whole wave turns.
        for (int32_t i = 0; i <= last; ++i) {
            float& angle = layer.values[static_cast<size_t>(i)];
            // The points keep their places along the line, so turning all angles together makes
            // the crests run along the bolt. Wrapping keeps the angles below 360.
            angle += 8.0f;
            if (angle >= 360.0f) angle -= 360.0f;
        }
    }
    return true;
}

bool StepPentaTube(CEffectPrim& prim) {
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& layer = prim.m_layer[index];
        // Any state but 0 counts as active here, while the path tubes need exactly 1.
        if (layer.state == 0 || !AdvanceTubeFrame(layer)) continue;
        // DrawPentaTube adds up to 360 to this angle and subtracts 360 once, so it has to start
        // below 360.
        if (layer.angle >= 360) layer.angle = static_cast<int16_t>(layer.angle - 360);
        const uint8_t fadeKind = layer.bytes[0];
        // Kind 13 brightens by 1 for 40 frames and then stays. Other kinds from 11 up also
        // brighten, then fade by 1 a frame after frame 140. Below 11 the alpha is left as it was
        // set.
        if (fadeKind == 13) {
            if (layer.frame <= 40) layer.alpha = TubeAlphaAdd(layer.alpha, 1);
            layer.alpha = TubeAlphaFloor(layer.alpha);
        } else if (fadeKind >= 11) {
            if (layer.frame <= 40) layer.alpha = TubeAlphaAdd(layer.alpha, 1);
            if (layer.frame > 140) layer.alpha = TubeAlphaAdd(layer.alpha, -1);
            layer.alpha = TubeAlphaFloor(layer.alpha);
        }
        // Layers 1 and 3 pulse around their base radius.
        if (index == 1 || index == 3) layer.size = layer.values[0] + 0.5f * SinDeg((layer.frame % 720) / 2);
    }
    return true;
}

bool StepPentaBeam(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state == 0 || !AdvanceTubeFrame(layer)) continue;
        // values[4] holds a small whole number, so comparing the float exactly works.
        const float colorKind = layer.values[4];
        const int32_t c = layer.frame;
        // Kind 5 gains 8 for 20 frames, 160 in all, and then loses 2 a frame. Kind 2 gains 10 in
        // five frames and loses 1 a frame; the others gain 40 and lose 4, so that gain is gone ten
        // frames later.
        if (colorKind == 5.0f) {
            layer.alpha =
                c <= 20 ? TubeAlphaAdd(layer.alpha, 8) : TubeAlphaFloor(TubeAlphaAdd(layer.alpha, -2));
        } else if (colorKind == 2.0f) {
            layer.alpha =
                c <= 5 ? TubeAlphaAdd(layer.alpha, 2) : TubeAlphaFloor(TubeAlphaAdd(layer.alpha, -1));
        } else {
            layer.alpha =
                c <= 5 ? TubeAlphaAdd(layer.alpha, 8) : TubeAlphaFloor(TubeAlphaAdd(layer.alpha, -4));
        }
        // The far end is set from the start, the angle and the length in fvalue, so changes to
        // those take effect here. The height of point[1] is not touched.
        layer.point[1].x = layer.point[0].x + CosDeg(layer.angle) * layer.fvalue;
        layer.point[1].z = layer.point[0].z + SinDeg(layer.angle) * layer.fvalue;
    }
    return true;
}

// The drawing table takes functions of primitive and view, so these four fix the kind for the
// shared drawing.
void DrawBounceTube(CEffectPrim& prim, const C3dMatrix& view) { DrawPathTubes(prim, view, TubeKind::Bounce); }
void DrawArcTube(CEffectPrim& prim, const C3dMatrix& view) { DrawPathTubes(prim, view, TubeKind::Arc); }
void DrawArcBolt(CEffectPrim& prim, const C3dMatrix& view) { DrawPathTubes(prim, view, TubeKind::ArcBolt); }
void DrawWaveBolt(CEffectPrim& prim, const C3dMatrix& view) { DrawPathTubes(prim, view, TubeKind::WaveBolt); }

void DrawPentaTube(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state == 0 || layer.alpha <= 0) continue;
        const float r = layer.size;
        const TubeColor color = layer.bytes[0] == 13 ? TubeColor{80, 80, 255} : TubeColor{230, 255, 230};
        // Six entries for five sides: the sixth lies 360 degrees on from the first and repeats it,
        // so the loop below closes the tube with five quads.
        std::array<C3dVector, 6> top{};
        std::array<C3dVector, 6> bottom{};
        for (int32_t i = 0; i < 6; ++i) {
            int32_t angle = layer.angle + 72 * i;
            if (angle >= 360) angle -= 360;
            const float dx = CosDeg(angle) * r;
            const float dz = SinDeg(angle) * r;
            // point[1] is the centre of one ring and point[3] of the other; both use the same
            // offsets, so the sides run parallel.
            top[static_cast<size_t>(i)] =
                C3dVector{layer.point[1].x + dx, layer.point[1].y, layer.point[1].z + dz};
            bottom[static_cast<size_t>(i)] =
                C3dVector{layer.point[3].x + dx, layer.point[3].y, layer.point[3].z + dz};
        }
        for (size_t i = 1; i < top.size(); ++i)
            prim.AddQuad(faces, layer.alpha, top[i - 1], top[i], bottom[i], bottom[i - 1], view,
                         kTubeBlendAdditive, 0, true, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f,
                         1.0f, 0);
    }
}

void DrawPentaBeam(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state == 0 || layer.alpha <= 0) continue;
        // The horizontal direction across the beam, used to stand the rings upright to it.
        const int32_t across = (layer.angle + 90) % 360;
        const float colorKind = layer.values[4];
        // The colours of the kinds without a branch of their own: a yellow core inside a paler
        // shell.
        TubeColor innerColor{255, 255, 55};
        TubeColor outerColor{255, 255, 200};
        uint8_t depthMode = 0;
        if (colorKind == 2.0f) {
            innerColor = outerColor = TubeColor{255, 255, 255};
        } else if (colorKind == 3.0f) {
            innerColor = outerColor = TubeColor{255, 89, 182};
        } else if (colorKind == 4.0f) {
            innerColor = outerColor = TubeColor{55, 55, 255};
            depthMode = kTubeDepthFront;
        } else if (colorKind == 5.0f) {
            innerColor = outerColor = TubeColor{55, 55, 55};
            depthMode = kTubeDepthFront;
        }
        // Radii are cut to whole units: size 1.9 gives a core of 1 and a shell of 2, since 2.15 is
        // cut to 2, while size 1.5 gives 1 for both. Kind 3 doubles the size before the cut.
        const float innerRadius = static_cast<float>(TruncateScriptValue(layer.size));
        const float outerRadius = static_cast<float>(
            TruncateScriptValue(colorKind == 3.0f ? 2.0f * layer.size : layer.size + 0.25f));
        const std::array<float, 2> radii{innerRadius, outerRadius};
        const std::array<TubeColor, 2> colors{innerColor, outerColor};
        const std::array<int16_t, 2> blends{kTubeBlendAlpha, kTubeBlendAdditive};
        // The core goes in first with alpha blending and the shell follows with additive blending.
        for (size_t shell = 0; shell < radii.size(); ++shell) {
            const auto ringOffset = [&](int32_t ringAngle) {
                const float side = CosDeg(ringAngle) * radii[shell];
                // values[0] lifts the whole beam, since a smaller y is higher.
                return C3dVector{side * CosDeg(across), SinDeg(ringAngle) * radii[shell] - layer.values[0],
                                 side * SinDeg(across)};
            };
            // Five sides of 72 degrees each; the last ends at 360, where the first began. The same
            // ring offset is added to both ends of the beam, so it has the same width along its
            // length.
            for (int32_t ring = 72; ring <= 360; ring += 72) {
                const C3dVector previous = ringOffset(ring - 72);
                const C3dVector current = ringOffset(ring);
                prim.AddQuad(faces, layer.alpha, layer.point[0] + previous, layer.point[0] + current,
                             layer.point[1] + current, layer.point[1] + previous, view, blends[shell], 0,
                             true, colors[shell].red, colors[shell].green, colors[shell].blue, 0.0f, 1.0f,
                             0.0f, 1.0f, depthMode);
            }
        }
    }
}

// Each id gets its step and its drawing as a pair. The two must stay matched, because a drawing
// reads values and bytes in the meaning its step gives them.
void RegisterTubePrims(PrimKindTable& table) {
    table.SetStep(70, StepBounceTube);
    table.SetDrawing(70, DrawBounceTube);
    table.SetStep(100, StepArcTube);
    table.SetDrawing(100, DrawArcTube);
    table.SetStep(101, StepArcBolt);
    table.SetDrawing(101, DrawArcBolt);
    table.SetStep(102, ProcessWaveBolt);
    table.SetDrawing(102, DrawWaveBolt);
    table.SetStep(66, StepPentaTube);
    table.SetDrawing(66, DrawPentaTube);
    table.SetStep(69, StepPentaBeam);
    table.SetDrawing(69, DrawPentaBeam);
}
