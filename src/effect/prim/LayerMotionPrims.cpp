/*
 * Moves the per-layer fields (points, angles, sizes, segment heights, alpha) of sparks, squares,
 * bubbles and rings by one frame per call. The kind table holds one Process function per id; each
 * of them loops over the layers or takes layer 0, and passes the harder cases to the helpers in
 * the unnamed namespace. The same PrimLayer fields mean different things from kind to kind:
 * viewAngle is a fade frame for growing rings but the pulse mode for pulse rings. The Process
 * functions return true in every case, so a finished layer shows in its own state or alpha and not
 * in the result.
 */
#include "effect/prim/LayerMotionPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/FacingLayerPrims.h"
#include "effect/prim/PrimKindTable.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kShotSparksId = 59;
constexpr int32_t kFadingSquareId = 67;
constexpr int32_t kFlaringSquaresId = 88;
constexpr int32_t kBubblesId = 80;
constexpr int32_t kGrowingRingsId = 60;
constexpr int32_t kPulseRingsId = 63;
constexpr int32_t kShrinkingRingsId = 65;

// Ring layers use values[0..20] for the segment heights and bytes[0..20] for the matching segment
// kinds, index by index.
constexpr size_t kRingSegmentCount = 21;

// Id 88: the colour preset whose squares flare up three times as fast.
constexpr float kFlaringBrightPreset = 113.0f;
constexpr float kFlaringGrowth = 1.07f;

// Id 60: layer 0's kind that makes layer 2 face the camera's yaw.
constexpr uint8_t kGrowingRingsFacingKind = 33;
constexpr int16_t kGrowingRingsAlphaCap = 180;

// Id 63: the pulse modes of layer 3's viewAngle and the master clock limits.
constexpr int16_t kPulseInward = 3;
constexpr int16_t kPulseFaint = 4;
constexpr int16_t kPulseMedium = 5;
constexpr int16_t kPulseShortLived = 1;
// The clock is compared with a strict less-than, so the last values that still allow a restart are
// 1400 here and 120 for the short-lived modes.
constexpr int32_t kPulseClockEnd = 1401;
constexpr int32_t kPulseShortClockEnd = 121;
constexpr size_t kPulseClockLayer = 3;

// A random number below `bound`; a negative remainder counts as 0.
int32_t LayerMotionRandom(int32_t bound) { return std::max(RandomBelow(bound), 0); }

int16_t LowerAlpha(int16_t alpha, int32_t amount) {
    return static_cast<int16_t>(std::max(alpha - amount, 0));
}

// alpha + amount, at most `most`.
int16_t RaiseAlphaTo(int16_t alpha, int32_t amount, int32_t most) {
    // An alpha already above `most` is pulled down to it.
    return static_cast<int16_t>(std::min(alpha + amount, most));
}

void FollowOwner(CEffectPrim& prim) {
    // Without an owner the primitive stays where it last was.
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

float CameraYaw() { return GetLiveScene() != nullptr ? GetLiveScene()->GetCameraRotation() : 0.0f; }

// ---- Id 59 ----

void StepShotSpark(PrimLayer& spark, int32_t limitFrame) {
    spark.frame += 1;
    const int32_t c = spark.frame;
    // A spark with a frame below zero waits, neither moving nor fading, until its count turns
    // positive.
    if (c <= 0) return;
    spark.spin = static_cast<int16_t>(WrapFacingDegrees(spark.spin - 5));
    // The heading is drawn once, on the first live frame, and the movement below already uses it
    // in that same call.
    if (c == 1) {
        spark.angle = static_cast<int16_t>(LayerMotionRandom(360));
    } else if (c <= 10) {
        // Frames 2 to 10 add 135. A spark that started at 0 then loses 3 a frame, reaches 0 at
        // frame 55 and is switched off at frame 56.
        spark.alpha = static_cast<int16_t>(spark.alpha + 15);
    } else {
        // A two-frame flash of the second texture just before the limit frame.
        if (spark.bytes[1] == 1) spark.bytes[0] = (c == limitFrame - 1 || c == limitFrame) ? 1 : 0;
        spark.alpha = static_cast<int16_t>(spark.alpha - 3);
        if (spark.alpha < 0) {
            spark.alpha = 0;
            spark.state = 0;
        }
    }
    C3dVector& point = spark.point[0];
    // Smaller y is higher, so values[2] is the climb per frame, while values[1] is the speed along
    // the heading on the ground.
    point.y -= spark.values[2];
    point.x += CosDeg(spark.angle) * spark.values[1];
    point.z += SinDeg(spark.angle) * spark.values[1];
}

// ---- Id 80 ----

// One bubble point: while above the ground line it drifts by the sines of
// two wandering angles, and once risen past -8 it starts again below.
void StepBubblePoint(const PrimLayer& layer, C3dVector& point, size_t angleX, float signX, size_t angleZ,
                     float signZ) {
    // A restarted bubble gets a y from 0 to 29, so it first climbs straight and begins to drift
    // only once it has passed 0.
    if (point.y < 0.0f) {
        // The even entries of values hold the angles; the odd ones belong to WanderAngle.
        point.x += signX * 0.01f * SinDeg(TruncateScriptValue(layer.values[2 * angleX]));
        point.z += signZ * 0.01f * SinDeg(TruncateScriptValue(layer.values[2 * angleZ]));
        if (point.y < -8.0f) {
            const bool narrow = layer.bytes[12] != 0;
            const int32_t x = narrow ? LayerMotionRandom(25) - 12 : LayerMotionRandom(45) - 22;
            const int32_t y = LayerMotionRandom(30);
            const int32_t z = LayerMotionRandom(11) - 5;
            point = C3dVector{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
            // The spread is wide in x (22 or 12 to each side) and narrow in z (5); the swap turns
            // the wide side along z.
            if (layer.bytes[11] == 1) std::swap(point.x, point.z);
        }
    }
    point.y -= layer.size;
}

// ---- Ids 60 and 110 ----

int32_t GrowingRingsTurn(uint8_t kind, size_t layerIndex) {
    // The result is in degrees per frame. Kind 2 gives 4, 5, 4 and 5 for layers 0 to 3; kinds
    // without a case do not turn.
    const auto k = static_cast<int32_t>(layerIndex);
    switch (kind) {
        case 1:
            return k + 8;
        case 2:
            return (layerIndex < 2 ? 4 : 2) + k;
        case 3:
            return k + 6;
        default:
            return 0;
    }
}

int32_t GrowingRingsFadeIn(uint8_t kind) {
    // This is the alpha gained per frame before frame 16. From frame 0 and alpha 0 that makes 75,
    // or 45 for kind 2 and 30 for kind 3, so the cap of 180 matters only to rings that start
    // brighter or earlier.
    switch (kind) {
        case 2:
            return 3;
        case 3:
            return 2;
        default:
            return 5;
    }
}

// The phase speed of the ripple: 4 for layer 0, 3 for layer 1, 2 for the others.
int32_t GrowingRingsRippleSpeed(size_t layerIndex) {
    if (layerIndex == 0) return 4;
    return layerIndex == 1 ? 3 : 2;
}

void SetGrowingRingHeights(PrimLayer& ring, size_t layerIndex, int32_t c) {
    // The heights are worked out afresh from the ring's size on each call, so no error builds up.
    // Segments choose their shape by their own byte, and one ring can mix shapes.
    const float full = ring.size;
    for (size_t j = 0; j < kRingSegmentCount; ++j) {
        float& height = ring.values[j];
        switch (ring.bytes[j]) {
            case 0:
            case kGrowingRingsFacingKind: {
                // Neighbouring segments are 34 degrees apart, so 21 of them span 714 degrees,
                // nearly two whole waves. The wave swings between half and full size: a ring of
                // size 8 ripples from 4 to 8. Up to frame 90 the sine of the frame scales it,
                // giving half of that at frame 30.
                const int32_t phase = 34 * static_cast<int32_t>(j) + c * GrowingRingsRippleSpeed(layerIndex);
                height = full * 0.25f * SinDeg(phase % 360) + full * 0.75f;
                if (c <= 90) height *= SinDeg(c);
                if (height < 0.0f) height = 0.0f;
                break;
            }
            case 1:
            case 3:
                height = c <= 90 ? SinDeg(c) * full : full;
                break;
            case 2:
                // The sine runs through 0 to 180 degrees in 45 frames: the segment is tallest near
                // frame 22, is back at 0 by frame 45 and stays flat.
                height = c <= 45 ? SinDeg(4 * c) * full : 0.0f;
                break;
            // Other segment kinds keep the height they already have.
            default:
                break;
        }
    }
}

// ---- Id 63 ----

// Ends one pulse of a ring: it starts again at `restartSize` while the clock
// allows, else its layer goes off.
void EndPulse(PrimLayer& ring, bool again, float restartSize) {
    if (again) {
        // Setting the frame to 0 also restarts the fade-in and the height growth, which both
        // depend on it.
        ring.frame = 0;
        ring.fvalue = restartSize;
    } else {
        ring.state = 0;
    }
}

void StepPulseRing(PrimLayer& ring, int16_t mode, int32_t clock) {
    // An inward pulse that starts at 14 drops below 7 on frame 29 and fades from there. The size
    // reaches 0 before the alpha runs out, so it is held at 0 for the rest of the fade.
    if (mode == kPulseInward) {
        ring.fvalue -= 0.25f;
        if (ring.fvalue < 7.0f) {
            ring.fvalue = std::max(ring.fvalue, 0.0f);
            ring.alpha = static_cast<int16_t>(ring.alpha - 7);
            if (ring.alpha < 0) {
                ring.alpha = 0;
                EndPulse(ring, clock < kPulseClockEnd, 14.0f);
            }
        }
        // This test must come after EndPulse: a restarted ring has frame 0 and gains its first 12
        // in the same call. With frames 1 to 19 that makes exactly 240.
        if (ring.frame < 20) ring.alpha = RaiseAlphaTo(ring.alpha, 12, 240);
    } else {
        ring.fvalue += 0.5f;
        // Growing by 0.5 from 0, the ring passes 7 on frame 15. With an alpha of 240 and a fade of
        // 15 it drops below 0 on frame 31, which ends the pulse.
        if (ring.fvalue > 7.0f) {
            const int32_t fade = mode == kPulseFaint ? 5 : mode == kPulseMedium ? 8 : 15;
            ring.alpha = static_cast<int16_t>(ring.alpha - fade);
            if (ring.alpha < 0) {
                ring.alpha = 0;
                // Modes 1, 4 and 5 pulse only during the first 120 frames of the clock.
                const bool shortLived =
                    mode == kPulseShortLived || mode == kPulseFaint || mode == kPulseMedium;
                EndPulse(ring, clock < kPulseClockEnd && (clock < kPulseShortClockEnd || !shortLived), 0.0f);
            }
        }
        if (ring.frame < 10) {
            if (mode == kPulseFaint) {
                ring.alpha = RaiseAlphaTo(ring.alpha, 4, 40);
            } else {
                ring.alpha = RaiseAlphaTo(ring.alpha, 24, mode == kPulseMedium ? 120 : 240);
            }
        }
    }
    // The segments grow along a quarter sine, about 0.71 of the size at frame 5 and all of it at
    // frame 10, so the switch to the plain size at frame 11 causes no jump.
    for (size_t j = 0; j < kRingSegmentCount; ++j)
        ring.values[j] = ring.frame < 11 ? SinDeg(9 * ring.frame) * ring.size : ring.size;
}

}  // namespace

bool ProcessShotSparks(CEffectPrim& prim) {
    BeginFacingStep(prim);
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& spark = prim.m_layer[k];
        // Later layers flash earlier: limit frames 36, 29, 22 and 15.
        if (spark.state == 1) StepShotSpark(spark, 36 - 7 * static_cast<int32_t>(k));
    }
    return true;
}

bool ProcessFadingSquare(CEffectPrim& prim) {
    FollowOwner(prim);
    PrimLayer& square = prim.m_layer[0];
    square.frame += 1;
    // One step of alpha goes on each odd frame, so an alpha of 120 lasts about 240 frames.
    if (square.frame > 0 && square.frame % 2 == 1) square.alpha = LowerAlpha(square.alpha, 1);
    return true;
}

bool ProcessFlaringSquares(CEffectPrim& prim) {
    FollowOwner(prim);
    // Over the ten flare frames this adds 60 or 20 to the alpha, which then falls by 1 a frame.
    // The size grows by 7 per cent a frame throughout and nearly doubles in the first ten.
    const int32_t flare = prim.m_scale == kFlaringBrightPreset ? 6 : 2;
    for (PrimLayer& square : prim.m_layer) {
        if (square.state == 0) continue;
        square.frame += 1;
        const int32_t c = square.frame;
        if (c <= 0) continue;
        if (c <= 10) square.alpha = static_cast<int16_t>(square.alpha + flare);
        square.fvalue *= kFlaringGrowth;
        if (c > 10) square.alpha = LowerAlpha(square.alpha, 1);
    }
    return true;
}

bool ProcessBubbles(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        // The eight angles are all moved on before a point reads them. Each point below then takes
        // two of its own, so the four bubbles of a layer wander independently.
        for (size_t pair = 0; pair < 8; ++pair)
            WanderAngle(layer.values[2 * pair], layer.values[2 * pair + 1], 1.0f, 1.0f);
        StepBubblePoint(layer, layer.point[2], 0, 1.0f, 1, 1.0f);
        StepBubblePoint(layer, layer.point[0], 2, -1.0f, 3, -1.0f);
        StepBubblePoint(layer, layer.point[3], 4, 1.0f, 5, -1.0f);
        StepBubblePoint(layer, layer.point[1], 6, -1.0f, 7, 1.0f);
    }
    return true;
}

bool ProcessGrowingRings(CEffectPrim& prim) {
    if (prim.m_layer[0].bytes[0] == kGrowingRingsFacingKind)
        prim.m_layer[2].viewAngle = static_cast<int16_t>(360 - TruncateScriptValue(CameraYaw()));
    FollowOwner(prim);
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& ring = prim.m_layer[k];
        if (ring.state != 1) continue;
        const uint8_t kind = ring.bytes[0];
        ring.frame += 1;
        const int32_t c = ring.frame;
        ring.angle = static_cast<int16_t>(ring.angle + GrowingRingsTurn(kind, k));
        // One subtraction is enough for an angle below 360, as the largest turn is 11 degrees
        // (kind 1, layer 3).
        if (ring.angle >= 360) ring.angle = static_cast<int16_t>(ring.angle - 360);
        // Here viewAngle is the frame from which the ring loses 2 alpha per frame; a negative
        // value means it does not fade.
        const int32_t fadeFrame = ring.viewAngle;
        if (c >= fadeFrame && fadeFrame >= 0) {
            ring.alpha = LowerAlpha(ring.alpha, 2);
        } else if (c < 16) {
            ring.alpha = RaiseAlphaTo(ring.alpha, GrowingRingsFadeIn(kind), kGrowingRingsAlphaCap);
        }
        SetGrowingRingHeights(ring, k, c);
    }
    return true;
}

bool ProcessPulseRings(CEffectPrim& prim) {
    FollowOwner(prim);
    PrimLayer& clockLayer = prim.m_layer[kPulseClockLayer];
    // Layer 3 is no ring: its frame is the master clock and its viewAngle the mode shared by rings
    // 0 to 2.
    for (size_t k = 0; k < kPulseClockLayer; ++k) {
        PrimLayer& ring = prim.m_layer[k];
        if (ring.state != 1) continue;
        ring.frame += 1;
        // Ring 0 drives the clock, even while its own frame is still below zero, and comes first
        // so that the other rings see the new value. Once EndPulse switches ring 0 off, the clock
        // stands still at or past its limit, so the others also stop after their current pulse.
        if (k == 0) clockLayer.frame += 1;
        if (ring.frame <= 0) continue;
        StepPulseRing(ring, clockLayer.viewAngle, clockLayer.frame);
    }
    return true;
}

bool ProcessShrinkingRings(CEffectPrim& prim) {
    FollowOwner(prim);
    for (PrimLayer& ring : prim.m_layer) {
        if (ring.state != 1) continue;
        ring.frame += 1;
        ring.fvalue -= 0.05f;
        // Shrinking from 10 to 0 takes about 200 frames. The alpha is cleared together with the
        // jump back to 10, so the jump does not show, and the ring then brightens by 1 a frame up
        // to 70.
        if (ring.fvalue <= 0.0f) {
            ring.fvalue = 10.0f;
            ring.alpha = 0;
        }
        // The tilt rises from 0 to 90 degrees as the ring shrinks from 10 to 0.
        ring.word = static_cast<int16_t>(TruncateScriptValue(90.0f - ring.fvalue * 9.0f));
        ring.size = ring.fvalue;
        // The last 40 frames of the lifetime take 3 a frame, which clears an alpha of 70 in 24
        // frames.
        if (ring.frame >= prim.m_lifeTime - 40) {
            ring.alpha = LowerAlpha(ring.alpha, 3);
        } else if (ring.alpha < 70) {
            ring.alpha = static_cast<int16_t>(ring.alpha + 1);
        }
        for (size_t j = 0; j < kRingSegmentCount; ++j) {
            // Segments with a non-zero byte are left at their stored height.
            if (ring.bytes[j] == 0) ring.values[j] = std::max(ring.size, 0.0f);
        }
    }
    return true;
}

// Id 110 shares ProcessGrowingRings but is entered by RegisterLayerStepPrims, so a change to that
// step affects both ids.
void RegisterLayerMotionPrims(PrimKindTable& table) {
    table.SetStep(kShotSparksId, ProcessShotSparks);
    table.SetStep(kFadingSquareId, ProcessFadingSquare);
    table.SetStep(kFlaringSquaresId, ProcessFlaringSquares);
    table.SetStep(kBubblesId, ProcessBubbles);
    table.SetStep(kGrowingRingsId, ProcessGrowingRings);
    table.SetStep(kPulseRingsId, ProcessPulseRings);
    table.SetStep(kShrinkingRingsId, ProcessShrinkingRings);
}
