/*
 * Moves and draws five primitive kinds: rising sparkles (150), pairs of steered flyers (155 and
 * 170), a falling ball (157) and a circling point that launches effects on a target actor (151).
 * Each kind has a step that updates the layers and a drawing that reads what the step left in
 * them; both skip layers whose state is not 1. The layer's values, bytes and points mean something
 * different in each kind, so the index constants and slot tables are the map of who owns which
 * entry. Height runs downward: y = 0 is the ground and negative y is above it.
 */
#include "effect/prim/BillboardParticlePrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int16_t kBillboardBlendAdditive = 0;
constexpr int16_t kBillboardBlendAlpha = 1;
constexpr uint8_t kBillboardDepthPlain = 0;
constexpr uint8_t kBillboardDepthFront = 1;

bool BillboardLayerActive(const PrimLayer& layer) { return layer.state == 1; }

// Adds or removes a single turn, so the result lies in 0..360 only for inputs from -360 up to, but
// not including, 720: 395 becomes 35, but 750 would stay out of range at 390.
float WrapBillboardAngleOnce(float angle) {
    if (angle < 0.0f) return angle + 360.0f;
    if (angle >= 360.0f) return angle - 360.0f;
    return angle;
}

struct BillboardColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// The corners go to AddQuad in array order while the arguments after the colour stay fixed, so a
// caller changes how the picture lies on the square by reordering the corners, as DrawFlyer does.
void AddBillboardQuad(CEffectPrim& prim, int32_t& faceCount, int16_t alpha,
                      const std::array<C3dVector, 4>& corners, const C3dMatrix& view, int16_t blendKind,
                      const BillboardColor& color, uint8_t depthMode) {
    prim.AddQuad(faceCount, alpha, corners[0], corners[1], corners[2], corners[3], view, blendKind, 0, false,
                 color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f, 1.0f, depthMode);
}

// The camera-facing square of half-diagonal `size` around `at`, its corners scaled by `spread`.
std::array<C3dVector, 4> BillboardAt(const CEffectPrim& prim, float size, const C3dVector& at,
                                     float spread = 1.0f) {
    std::array<C3dVector, 4> corners = CameraFacingSquare(prim, size);
    for (C3dVector& corner : corners) corner = corner * spread + at;
    return corners;
}

// The clamp comes before the narrowing because callers pass brightness formulas that can go
// negative, such as SparkleAlpha's -10 at y = -8.
int16_t BillboardAlpha(float alpha) {
    return static_cast<int16_t>(TruncateScriptValue(std::max(alpha, 0.0f)));
}

// ---- 150 ----

// Each sparkle: its point, the first of its two wandering pairs and the
// signs of its drift along x and z.
struct SparkleSlot {
    size_t point;
    size_t firstPair;
    float signX;
    float signZ;
};
// The four sign pairs differ, so equal angles would push the sparkles into four different
// quadrants. MoveSparkle recognises sparkle A by the point index of the first entry, so A has to
// stay first.
constexpr std::array<SparkleSlot, 4> kSparkleSlots{{
    {2, 0, 1.0f, 1.0f},    // A
    {0, 2, -1.0f, -1.0f},  // B
    {3, 4, 1.0f, -1.0f},   // C
    {1, 6, -1.0f, 1.0f},   // D
}};
// The pairs fill values[0..15], two pairs to a sparkle: one for its x drift and one for its z
// drift.
constexpr size_t kSparklePairs = 8;
// bytes[10..12]: red, green and blue percentages; a blue one also narrows sparkle A's respawn.
constexpr size_t kSparkleRedPercent = 10;
constexpr size_t kSparkleBluePercent = 12;
constexpr float kSparklePercentToColor = 2.57f;
constexpr float kSparkleDriftFactor = 0.01f;

// Only the first value of a pair steers the drift; the second is used by WanderAngle alone.
float SparklePairAngle(const PrimLayer& layer, size_t pair) { return layer.values[2 * pair]; }

// Puts the sparkle back at or below the ground, in a flat box turned about the vertical axis by
// the layer's spin. The box is 45 wide (25 when narrow), 11 deep and 30 high before scaling.
void RespawnSparkle(C3dVector& point, const PrimLayer& layer, bool narrow, float scale) {
    const float x =
        narrow ? static_cast<float>(RandomBelow(25) - 12) : static_cast<float>(RandomBelow(45) - 22);
    // Zero or positive, so below the ground, where nothing is drawn. The random depth staggers the
    // return: at scale 1 and a rise of 0.5 a frame, a sparkle placed at 29 needs 58 frames to
    // reach the ground.
    const float y = static_cast<float>(RandomBelow(30));
    const float z = static_cast<float>(RandomBelow(11) - 5);
    // Kept apart from the point because both rotation lines need the unturned x and z.
    const float sx = x * scale;
    const float sz = z * scale;
    const int32_t turn = layer.spin;
    point.x = sx * CosDeg(turn) - sz * SinDeg(turn);
    point.y = y * scale;
    point.z = sz * CosDeg(turn) + sx * SinDeg(turn);
}

void MoveSparkle(PrimLayer& layer, const SparkleSlot& slot, float scale) {
    C3dVector& point = layer.point[slot.point];
    // Sideways drift applies only above the ground; below it the sparkle just rises. Each axis
    // moves by at most 0.01 a frame.
    if (point.y < 0.0f) {
        point.x += slot.signX * kSparkleDriftFactor *
                   SinDeg(TruncateScriptValue(SparklePairAngle(layer, slot.firstPair)));
        point.z += slot.signZ * kSparkleDriftFactor *
                   SinDeg(TruncateScriptValue(SparklePairAngle(layer, slot.firstPair + 1)));
        // The ceiling grows with the layer's scale: 8 units up at scale 1, 20 at scale 2.5.
        if (point.y < -8.0f * scale) {
            const bool narrow = slot.point == kSparkleSlots[0].point && layer.bytes[kSparkleBluePercent] != 0;
            RespawnSparkle(point, layer, narrow, scale);
        }
    }
    // Also runs for a sparkle that has just been respawned, so it starts its climb in the same
    // frame.
    point.y -= layer.size;
}

// A percentage byte (read signed) times 2.57; only the low 8 bits reach the colour.
int32_t SparkleColorComponent(uint8_t percent) {
    // 50 percent gives 128 and 99 gives 254, while 100 gives 257, of which the mask leaves 1.
    return TruncateScriptValue(static_cast<float>(static_cast<int8_t>(percent)) * kSparklePercentToColor) &
           0xFF;
}

// Faint low near the ground, fading out higher up; negative values draw nothing visible.
float SparkleAlpha(float y) {
    // Continuous with the plateau at y = -4, where it gives 50; it falls to 20 at -6 and reaches
    // zero at about -7.3.
    if (y < -4.0f) return (y + 4.0f) * 15.0f + 50.0f;
    // Rises from 0 at the ground to 50 at y = -0.5, where the plateau takes over.
    if (y > -0.5f) return -100.0f * y;
    return 50.0f;
}

// ---- 155 and 170 ----

struct FlyerKind {
    float headingFrom;  // new heading targets: base + headingFrom + rand() % headingSpread
    int32_t headingSpread;
    int32_t fadeInFrames;  // the alphas rise while the frame is below this
    int32_t fadeOutAfter;  // and fall once the frame is above this
};
// New heading targets stay within 45 degrees either side of the flyer's base heading.
constexpr FlyerKind kNarrowFlyers{-45.0f, 91, 10, 20};
// Any whole heading can follow, whatever the base is.
constexpr FlyerKind kFreeFlyers{0.0f, 360, 50, 60};

// Flyer f: the first of its five values (base, heading target, heading,
// climb target, climb), its alpha value and its point.
struct FlyerSlot {
    size_t firstValue;
    size_t alphaValue;
    size_t point;
    float climbSign;
};
// The flyers own values[0..4] and values[5..9], with their alphas in values[12] and values[13].
// The opposite climb signs make the same climb angle send one up and the other down.
constexpr std::array<FlyerSlot, 2> kFlyerSlots{{{0, 12, 2, -1.0f}, {5, 13, 0, 1.0f}}};
constexpr size_t kFlyerColorMode = 0;
constexpr float kFlyerHeadingStep = 2.0f;
constexpr float kFlyerClimbStep = 1.0f;

// Turns heading and climb one step towards their targets and draws a new target whenever the
// steering returns true. The new target may pass 360 (350 - 45 + 90 = 395), which StepFlyers wraps
// afterwards.
void SteerFlyer(PrimLayer& layer, const FlyerSlot& slot, const FlyerKind& kind) {
    const float base = layer.values[slot.firstValue];
    float& headingTarget = layer.values[slot.firstValue + 1];
    float& heading = layer.values[slot.firstValue + 2];
    float& climbTarget = layer.values[slot.firstValue + 3];
    float& climb = layer.values[slot.firstValue + 4];
    if (SteerBillboardAngle(heading, headingTarget, kFlyerHeadingStep))
        headingTarget = base + kind.headingFrom + static_cast<float>(RandomBelow(kind.headingSpread));
    // Targets of 175..185 keep a settled flyer nearly level: the sine there stays within about
    // 0.087 of zero.
    if (SteerBillboardAngle(climb, climbTarget, kFlyerClimbStep))
        climbTarget = 175.0f + static_cast<float>(RandomBelow(11));
}

// The layer is switched off as soon as either flyer's alpha drops below zero, which ends both.
// With 155 and an alpha starting at 0, frames 1 to 9 raise it to 225; it falls from frame 21,
// reaches 0 at frame 95 and ends the layer at frame 96.
void FadeFlyer(PrimLayer& layer, const FlyerSlot& slot, const FlyerKind& kind) {
    float& alpha = layer.values[slot.alphaValue];
    if (layer.frame < kind.fadeInFrames) {
        alpha = std::min(alpha + 25.0f, 255.0f);
    } else if (layer.frame > kind.fadeOutAfter) {
        alpha -= 3.0f;
        if (alpha < 0.0f) {
            alpha = 0.0f;
            layer.state = 0;
        }
    }
}

void FlyFlyer(PrimLayer& layer, const FlyerSlot& slot) {
    const int32_t heading = TruncateScriptValue(layer.values[slot.firstValue + 2]);
    const int32_t climb = TruncateScriptValue(layer.values[slot.firstValue + 4]);
    const float speed = layer.size;
    C3dVector& point = layer.point[slot.point];
    point.x += CosDeg(heading) * speed;
    point.z += SinDeg(heading) * speed;
    point.y += slot.climbSign * SinDeg(climb) * speed;
}

bool StepFlyers(CEffectPrim& prim, const FlyerKind& kind) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (!BillboardLayerActive(layer)) continue;
        layer.frame += 1;
        for (const FlyerSlot& slot : kFlyerSlots) SteerFlyer(layer, slot, kind);
        // Wraps bases, targets and current angles together, after steering and before flying. This
        // keeps the differences that SteerBillboardAngle compares next frame within one turn.
        for (size_t i = 0; i < 10; ++i) layer.values[i] = WrapBillboardAngleOnce(layer.values[i]);
        for (const FlyerSlot& slot : kFlyerSlots) FadeFlyer(layer, slot, kind);
        for (const FlyerSlot& slot : kFlyerSlots) FlyFlyer(layer, slot);
    }
    return true;
}

void DrawFlyer(CEffectPrim& prim, int32_t& faceCount, const PrimLayer& layer, const FlyerSlot& slot,
               const C3dMatrix& view) {
    const std::array<C3dVector, 4> c = BillboardAt(prim, layer.fvalue, layer.point[slot.point]);
    const float alpha = std::max(layer.values[slot.alphaValue], 0.0f);
    const uint8_t mode = layer.bytes[kFlyerColorMode];
    if (mode == 2 || mode == 3) {
        // Swapping neighbouring corners mirrors the picture compared with the other colour modes.
        AddBillboardQuad(prim, faceCount, BillboardAlpha(alpha), {c[1], c[0], c[3], c[2]}, view,
                         kBillboardBlendAdditive, {255, 255, 255}, kBillboardDepthFront);
        return;
    }
    // A white alpha-blended layer at a third of the strength (85 for a full 255) goes down first;
    // the tinted additive square is added over it.
    AddBillboardQuad(prim, faceCount, BillboardAlpha(alpha / 3.0f), c, view, kBillboardBlendAlpha,
                     {255, 255, 255}, kBillboardDepthFront);
    const BillboardColor core = mode == 1 ? BillboardColor{255, 50, 50} : BillboardColor{50, 50, 255};
    AddBillboardQuad(prim, faceCount, BillboardAlpha(alpha), c, view, kBillboardBlendAdditive, core,
                     kBillboardDepthFront);
}

// ---- 157 ----

constexpr size_t kBallColorMode = 0;
constexpr size_t kBallRadius = 0;
constexpr std::array<BillboardColor, 3> kBallColors{{{255, 255, 255}, {255, 160, 160}, {255, 90, 90}}};
constexpr float kBallRimSpread = 1.1f;

// ---- 151 ----

constexpr size_t kEmitterChoice = 0;
constexpr size_t kEmitterTargetId = 10;
constexpr size_t kEmitterStrength = 13;
constexpr int32_t kEmitterEffect = 850;
constexpr int32_t kEmitterOtherEffect = 932;
constexpr int32_t kEmitterLastFrame = 300;
constexpr float kEmitterHeight = -25.0f;
constexpr float kEmitterRadiusGrowth = 0.05f;
constexpr int32_t kEmitterTurnFrames = 60;

// The account id of the emitter's target: the exact id when the script gave
// one, else the float copy in values[10]; 0 when that names no actor.
uint32_t EmitterTargetAid(const PrimLayer& layer) {
    if (layer.targetAid != 0) return layer.targetAid;
    const float targetId = layer.values[kEmitterTargetId];
    // Written as a negated range so that NaN is rejected too. The upper bound is 2^32, because
    // converting a float beyond the range of uint32_t is undefined.
    if (!(targetId > 0.0f && targetId < 4294967296.0f)) return 0;
    return static_cast<uint32_t>(targetId);
}

// The player object for the player's own id, else the world's actor with the id; null when there is none.
CAbleToMakeEffect* FindEmitterTarget(const PrimLayer& layer) {
    const uint32_t accountId = EmitterTargetAid(layer);
    CWorld* world = LiveWorld();
    if (accountId == 0 || world == nullptr) return nullptr;
    // Compared as integers: as floats, large ids near the player's would take the player.
    if (accountId == static_cast<uint32_t>(GetClientState().m_aid)) return world->GetPlayer();
    return world->GetActor(accountId);
}

// Looks the target up again on each call, so nothing is launched while the target cannot be found.
void LaunchEmitterEffect(const PrimLayer& layer) {
    CAbleToMakeEffect* target = FindEmitterTarget(layer);
    if (target == nullptr) return;
    const int32_t effectId = layer.bytes[kEmitterChoice] == 0 ? kEmitterEffect : kEmitterOtherEffect;
    CMorEffect* effect = target->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    if (effect == nullptr) return;
    // The effect plays at the emitter's point, relative to the primitive's position.
    const std::array<float, 3> point{layer.point[2].x, layer.point[2].y, layer.point[2].z};
    // The message carries the address of a local array as an integer; that address is valid only
    // until this function returns.
    effect->SendMsg(nullptr, CMorEffect::kMsgSetParams, reinterpret_cast<intptr_t>(point.data()), 0, 0, 0);
}

}  // namespace

// Moves current by one step along the shorter way round, without snapping to the target: from 11
// towards 10 in steps of 2 it lands on 9.
bool SteerBillboardAngle(float& current, float target, float step) {
    const float difference = current - target;
    if (difference >= 0.0f && difference < 180.0f) {
        current -= step;
        return current <= target;
    }
    // The shorter way leads down through 0, so the target is compared one turn lower. From 10
    // towards 350 the angle falls below 0, StepFlyers wraps it to just under 360, and the first
    // branch finishes the turn.
    if (difference < -180.0f) {
        current -= step;
        return current <= target - 360.0f;
    }
    current += step;
    return current >= target;
}

bool StepSparkleBoxes(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (!BillboardLayerActive(layer)) continue;
        for (size_t pair = 0; pair < kSparklePairs; ++pair)
            WanderAngle(layer.values[2 * pair], layer.values[2 * pair + 1], 1.0f, 1.0f);
        // The word holds the scale in tenths: 10 means 1.0 and 25 means 2.5.
        const float scale = static_cast<float>(layer.word) / 10.0f;
        for (const SparkleSlot& slot : kSparkleSlots) MoveSparkle(layer, slot, scale);
    }
    return true;
}

void DrawSparkleBoxes(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!BillboardLayerActive(layer)) continue;
        const BillboardColor color{SparkleColorComponent(layer.bytes[kSparkleRedPercent]),
                                   SparkleColorComponent(layer.bytes[kSparkleRedPercent + 1]),
                                   SparkleColorComponent(layer.bytes[kSparkleBluePercent])};
        for (const SparkleSlot& slot : kSparkleSlots) {
            const std::array<C3dVector, 4> corners = BillboardAt(prim, layer.fvalue, layer.point[slot.point]);
            // Visibility and brightness follow the height of the first corner, not that of the
            // sparkle's centre.
            const float y = corners[0].y;
            if (y > 0.0f) continue;
            AddBillboardQuad(prim, faceCount, BillboardAlpha(SparkleAlpha(y)), corners, view,
                             kBillboardBlendAdditive, color, kBillboardDepthPlain);
        }
    }
}

bool StepNarrowFlyers(CEffectPrim& prim) { return StepFlyers(prim, kNarrowFlyers); }

bool StepFreeFlyers(CEffectPrim& prim) { return StepFlyers(prim, kFreeFlyers); }

void DrawFlyers(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!BillboardLayerActive(layer)) continue;
        for (const FlyerSlot& slot : kFlyerSlots) DrawFlyer(prim, faceCount, layer, slot, view);
    }
}

bool StepFallingBall(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (!BillboardLayerActive(layer)) continue;
        layer.frame += 1;
        if (layer.frame < 10) {
            layer.alpha = static_cast<int16_t>(layer.alpha + 25);
            if (layer.alpha > 254) layer.alpha = 255;
        }
        C3dVector& ball = layer.point[0];
        // The ball falls until it reaches the ground, then stays there and fades by 15 a frame; a
        // full 255 is used up after 17 frames and the 18th ends the layer.
        if (ball.y < 0.0f) {
            ball.y += layer.size;
        } else {
            layer.alpha = static_cast<int16_t>(layer.alpha - 15);
        }
        // Rebuilt each frame from spin and radius, so a sideways change made directly to the point
        // does not last.
        ball.x = CosDeg(layer.spin) * layer.values[kBallRadius];
        ball.z = SinDeg(layer.spin) * layer.values[kBallRadius];
        if (layer.alpha < 0) {
            layer.alpha = 0;
            layer.state = 0;
        }
        if (layer.spin > 359) layer.spin = static_cast<int16_t>(layer.spin - 360);
    }
    return true;
}

void DrawFallingBall(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!BillboardLayerActive(layer)) continue;
        const int16_t alpha = std::max<int16_t>(layer.alpha, 0);
        const uint8_t mode = layer.bytes[kBallColorMode];
        // Modes 0 to 2 get a coloured core and the check keeps the table index in range; higher
        // modes show only the slightly larger red square.
        if (mode < kBallColors.size()) {
            AddBillboardQuad(prim, faceCount, alpha, BillboardAt(prim, layer.fvalue, layer.point[0]), view,
                             kBillboardBlendAdditive, kBallColors[mode], kBillboardDepthFront);
        }
        AddBillboardQuad(prim, faceCount, alpha,
                         BillboardAt(prim, layer.fvalue, layer.point[0], kBallRimSpread), view,
                         kBillboardBlendAdditive, {255, 1, 1}, kBillboardDepthFront);
    }
}

bool StepEffectEmitter(CEffectPrim& prim) {
    prim.StepCameraAngles();
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
    for (PrimLayer& layer : prim.m_layer) {
        if (!BillboardLayerActive(layer)) continue;
        layer.frame += 1;
        // A negative starting frame acts as a delay: a layer starting at -10 stays idle for ten
        // steps and begins on the eleventh.
        if (layer.frame <= 0) continue;
        const bool otherWay = layer.bytes[kEmitterChoice] == 1;
        // The byte is read signed here, so values from 128 up count as negative and get the long
        // 270 frames.
        const int32_t strongFrames = static_cast<int8_t>(layer.bytes[kEmitterChoice]) <= 0 ? 270 : 90;
        float& strength = layer.values[kEmitterStrength];
        // From 0, ten frames bring the strength to 200, and the later fall by 5 a frame takes 40
        // frames. With choice 1 it therefore reaches zero at frame 130.
        if (layer.frame < 11) {
            strength += 20.0f;
        } else if (layer.frame > strongFrames) {
            strength = std::max(strength - 5.0f, 0.0f);
        }
        // This point's x is no position but the running radius. It is cut to a whole number below,
        // so the circle widens by one unit every 20 frames.
        layer.point[1].x += kEmitterRadiusGrowth;
        const auto radius = static_cast<float>(TruncateScriptValue(layer.point[1].x));
        const int32_t turn = layer.frame % kEmitterTurnFrames;
        // One circle takes 60 frames at 6 degrees each. At turn 15 the point stands at 90 degrees,
        // or at 270 when running the other way.
        const int32_t step = otherWay ? kEmitterTurnFrames - turn : turn;
        layer.point[2] = C3dVector{SinDeg(6 * step) * radius, kEmitterHeight, CosDeg(6 * step) * radius};
    }
    return true;
}

// Adds no faces itself: each call launches a new effect for every layer that passes the checks, so
// the number of effects depends on how often this drawing runs.
void DrawEffectEmitter(CEffectPrim& prim, const C3dMatrix& /*view*/) {
    for (const PrimLayer& layer : prim.m_layer) {
        if (!BillboardLayerActive(layer)) continue;
        const float y = BillboardAt(prim, layer.fvalue, layer.point[2])[0].y;
        if (y > 0.0f || layer.frame >= kEmitterLastFrame) continue;
        if (TruncateScriptValue(layer.values[kEmitterStrength]) < 1) continue;
        LaunchEmitterEffect(layer);
    }
}

// A step must stay paired with the drawing that reads its layer layout; 155 and 170 can share one
// because they differ only in heading range and fade times.
void RegisterBillboardParticlePrims(PrimKindTable& table) {
    table.SetStep(150, StepSparkleBoxes);
    table.SetDrawing(150, DrawSparkleBoxes);
    table.SetStep(155, StepNarrowFlyers);
    table.SetDrawing(155, DrawFlyers);
    table.SetStep(170, StepFreeFlyers);
    table.SetDrawing(170, DrawFlyers);
    table.SetStep(157, StepFallingBall);
    table.SetDrawing(157, DrawFallingBall);
    table.SetStep(151, StepEffectEmitter);
    table.SetDrawing(151, DrawEffectEmitter);
}
