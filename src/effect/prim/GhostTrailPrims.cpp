#include "effect/prim/GhostTrailPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/FacingLayerPrims.h"
#include "effect/prim/PrimKindTable.h"
#include "effect/prim/SpriteTrailPrims.h"
#include "world/LiveGameModeLink.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kShakeGhostsId = 87;
constexpr int32_t kSeekGhostsId = 97;
constexpr int32_t kOrbitSpriteId = 84;
constexpr int32_t kRisingSpriteId = 85;

// The alpha each later copy loses against the copy before it.
constexpr int32_t kGhostCopyFallOff = 25;
constexpr int32_t kShakeGhostsFallOff = 100;
constexpr int32_t kSeekGhostsFallOff = 150;

// Id 87: the landing modes of layer 0's bytes[4] and the landing height.
constexpr uint8_t kShakeLandOnHeight = 4;
constexpr uint8_t kShakeLandAtFrame = 0;
constexpr float kShakeLandingHeight = -60.0f;
constexpr int32_t kShakeDropFrames = 32;
constexpr int32_t kShakeShortDropFrames = 24;

// Id 97: layer 0's bytes[2] of the fast pace (copies every frame, quick fade-in).
constexpr uint8_t kSeekFastPace = 1;

// Id 84: the modes of bytes[2] and the late phase.
constexpr uint8_t kOrbitPoseByCamera = 0;
constexpr uint8_t kOrbitFigureEight = 2;
constexpr int32_t kOrbitFadeInFrames = 250;
constexpr int32_t kOrbitLatePhase = 2600;
// The turn step is a signed byte: the late phase raises it no further.
constexpr int32_t kOrbitMaxStep = 127;

// Id 85: variants of bytes[0].
constexpr int32_t kRisingBright = 10;
constexpr int32_t kRisingHidden = 11;

int16_t GhostLowerAlpha(int16_t alpha, int32_t amount) {
    return static_cast<int16_t>(std::max(alpha - amount, 0));
}

int16_t GhostTurn(int16_t spin, int32_t by) { return static_cast<int16_t>(WrapFacingDegrees(spin + by)); }

void RequestViewShake() { SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, 0, 0, 0, 0); }

// Effect 416 on the player's character, told by message 14 to play at `place`.
void LaunchTrailEffectAt(const C3dVector& place) {
    CWorld* world = LiveWorld();
    CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    if (player == nullptr) return;
    CMorEffect* effect = player->LaunchEffect(kSeekGhostsTrailEffect, 0.0f, 0.0f, 0.0f, 0.0f);
    if (effect == nullptr) return;
    const std::array<float, 3> point{place.x, place.y, place.z};
    effect->SendMsg(nullptr, CMorEffect::kMsgSetParams, reinterpret_cast<intptr_t>(point.data()), 0, 0, 0);
}

// Id 87's motion by its landing mode, once layer 0 has counted frame c.
void MoveShakeGhost(CEffectPrim& prim, PrimLayer& ghost, int32_t c) {
    const uint8_t landing = ghost.bytes[4];
    if (landing == kShakeLandOnHeight) {
        // Drops until it reaches the landing height while its face turns up.
        ghost.spin = GhostTurn(ghost.spin, -15);
        ghost.point[2].y += ghost.values[1];
        ghost.point[0] = ghost.point[2] + prim.m_pos;
        if (ghost.point[2].y >= kShakeLandingHeight && ghost.spin >= 250 && ghost.spin <= 280) {
            ghost.bytes[4] = kShakeLandAtFrame;
            RequestViewShake();
        }
        return;
    }
    if (c <= kShakeDropFrames) {
        if (landing == kShakeLandAtFrame || c <= kShakeShortDropFrames) {
            ghost.spin = GhostTurn(ghost.spin, -15);
            ghost.point[2].y += ghost.values[1];
        }
        ghost.point[0] = ghost.point[2] + prim.m_pos;
        return;
    }
    if (landing == kShakeLandAtFrame && c == kShakeDropFrames + 1) RequestViewShake();
    ghost.alpha = GhostLowerAlpha(ghost.alpha, 5);
}

int32_t SignedByte(uint8_t value) { return static_cast<int8_t>(value); }

// Id 84's late phase: from frame 2600 the circle speeds up, widens and fades.
void OrbitLatePhase(CEffectPrim& prim, PrimLayer& orbit, int32_t c) {
    const uint8_t mode = orbit.bytes[2];
    if (mode <= 1) {
        const int32_t step = SignedByte(orbit.bytes[0]);
        // Only a positive step speeds up (360 / step is a divisor), and no further than a signed byte holds.
        if (step > 0 && step < kOrbitMaxStep && c % (360 / step) == 0)
            orbit.bytes[0] = static_cast<uint8_t>(step + 1);
        orbit.fvalue *= 1.002f;
    }
    if (c % 15 == 0) prim.m_alpha = std::max(prim.m_alpha - (mode == kOrbitFigureEight ? 5.0f : 1.0f), 0.0f);
}

void ChooseOrbitPose(CEffectPrim& prim, const PrimLayer& orbit) {
    if (orbit.bytes[2] == kOrbitPoseByCamera) {
        const float yaw = GetLiveScene() != nullptr ? GetLiveScene()->GetCameraRotation() : 0.0f;
        const int32_t facing = WrapFacingDegrees(TruncateScriptValue(yaw) + orbit.angle);
        prim.m_curAction = facing < 180 ? 0 : 6;
        return;
    }
    // A rare short change of pose.
    if (RandomBelow(999) == 1) prim.m_curAction = 1;
    if (RandomBelow(1001) == 0) prim.m_curAction = 0;
}

// Id 85's fade-in before frame 50 by the faint variant w and the variant v.
void FadeInRisingSprite(CEffectPrim& prim, int32_t c, int32_t faint, int32_t variant) {
    float& alpha = prim.m_alpha;
    if (faint != 0) {
        if (alpha < static_cast<float>(40 - faint)) alpha += 1.0f;
    } else if (variant == 1) {
        if (alpha < 200.0f) alpha += 5.0f;
    } else if (variant == kRisingBright) {
        if (alpha < 255.0f) alpha = std::min(alpha + 10.0f, 255.0f);
    } else if (variant == kRisingHidden) {
        alpha = 0.0f;
    } else if (variant >= 2) {
        if (c < 30 && alpha < 150.0f) alpha += 5.0f;
    } else if (alpha < 245.0f) {
        alpha += 5.0f;
    }
}

// Id 85's motions from frame 31: every third frame up to motion 29, or
// every fourth up to motion 15 for the bright and hidden variants.
void AdvanceRisingMotion(CEffectPrim& prim, int32_t c, int32_t variant) {
    if (variant < 0) return;
    const bool slow = variant == kRisingBright || variant == kRisingHidden;
    const int32_t period = slow ? 4 : 3;
    const int32_t lastMotion = slow ? 15 : 29;
    if (c % period == 0) prim.m_curMotion = std::min(prim.m_curMotion + 1, lastMotion);
}

void FadeOutRisingSprite(CEffectPrim& prim, int32_t c, int32_t faint, int32_t variant) {
    int32_t from = 76;
    float fade = faint != 0 ? 3.0f : 6.0f;
    switch (variant) {
        case 0:
            from = 101;
            fade = 4.0f;
            break;
        case 2:
            from = 31;
            fade = 3.0f;
            break;
        case 3:
            from = 61;
            fade = 3.0f;
            break;
        case 4:
            from = 71;
            fade = 3.0f;
            break;
        case kRisingBright:
            from = 101;
            fade = 6.0f;
            break;
        default:
            break;
    }
    if (c >= from) prim.m_alpha = std::max(prim.m_alpha - fade, 0.0f);
}

}  // namespace

void ShiftGhostCopies(CEffectPrim& prim, int32_t firstFallOff) {
    const int32_t c = prim.m_layer[0].frame;
    if (c > 3) CopyFacingLayer(prim.m_layer[2], prim.m_layer[3], 0.0f, kGhostCopyFallOff);
    if (c > 2) CopyFacingLayer(prim.m_layer[1], prim.m_layer[2], 0.0f, kGhostCopyFallOff);
    if (c > 1) CopyFacingLayer(prim.m_layer[0], prim.m_layer[1], 0.0f, firstFallOff);
}

PrimLayer* AdvanceGhostLayer(CEffectPrim& prim) {
    BeginFacingStep(prim);
    PrimLayer& ghost = prim.m_layer[0];
    if (ghost.state != 1) return nullptr;
    ghost.frame += 1;
    return ghost.frame > 0 ? &ghost : nullptr;
}

bool ProcessShakeGhosts(CEffectPrim& prim) {
    PrimLayer* started = AdvanceGhostLayer(prim);
    if (started == nullptr) return true;
    PrimLayer& ghost = *started;
    const int32_t c = ghost.frame;
    ShiftGhostCopies(prim, kShakeGhostsFallOff);
    if (c <= 10) ghost.alpha = static_cast<int16_t>(ghost.alpha + 20);
    MoveShakeGhost(prim, ghost, c);
    return true;
}

bool ProcessSeekGhosts(CEffectPrim& prim) {
    PrimLayer* started = AdvanceGhostLayer(prim);
    if (started == nullptr) return true;
    PrimLayer& ghost = *started;
    const int32_t c = ghost.frame;
    const bool fast = ghost.bytes[2] == kSeekFastPace;
    if (fast) {
        if (c <= 10) ghost.alpha = static_cast<int16_t>(ghost.alpha + 25);
        if (ghost.alpha >= 255) ghost.alpha = 255;
    }
    if (fast || c % 3 == 0) ShiftGhostCopies(prim, kSeekGhostsFallOff);
    ghost.spin = GhostTurn(ghost.spin, -15);
    // The heading toward the target is taken once, on the first frame.
    if (c == 1)
        ghost.angle = AngleFromVector(prim.m_offset.x - ghost.point[0].x, prim.m_offset.z - ghost.point[0].z);
    ghost.point[0].x += CosDeg(ghost.angle) * ghost.values[1];
    ghost.point[0].z += SinDeg(ghost.angle) * ghost.values[1];
    if (c % 4 == 0) LaunchTrailEffectAt(ghost.point[0]);
    return true;
}

bool ProcessOrbitSprite(CEffectPrim& prim) {
    PrimLayer& orbit = prim.m_layer[0];
    if (orbit.state == 1) {
        orbit.frame += 1;
        const int32_t c = orbit.frame;
        if (c - 1 < kOrbitFadeInFrames && prim.m_alpha < orbit.values[1]) prim.m_alpha += 1.0f;
        if (c >= kOrbitLatePhase) OrbitLatePhase(prim, orbit, c);
        orbit.word = static_cast<int16_t>(WrapFacingDegrees(orbit.word + 3));
        // A step below zero circles the other way; the angle stays a table angle either way.
        orbit.angle = static_cast<int16_t>(WrapFacingDegrees(orbit.angle + SignedByte(orbit.bytes[0])));
        const int32_t sideAngle =
            orbit.bytes[2] == kOrbitFigureEight ? WrapFacingDegrees(2 * orbit.angle) : orbit.angle;
        orbit.point[2] =
            orbit.point[0] + C3dVector{CosDeg(orbit.angle) * orbit.fvalue, SinDeg(orbit.word) * orbit.size,
                                       SinDeg(sideAngle) * orbit.fvalue};
        prim.m_offset = orbit.point[2];
        ChooseOrbitPose(prim, orbit);
    }
    prim.m_pos = prim.m_offset;
    // The sprite circles on after a non-looping animation is over (the
    // drawing shows motion 0): the end of the animation does not end it.
    StepSpriteTrailTail(prim);
    return true;
}

bool ProcessRisingSprite(CEffectPrim& prim) {
    PrimLayer& sprite = prim.m_layer[0];
    if (sprite.state == 1) {
        sprite.point[0].y -= 0.1f;
        sprite.frame += 1;
        const int32_t c = sprite.frame;
        sprite.point[2] = sprite.point[0];
        prim.m_offset = sprite.point[0];
        const int32_t variant = SignedByte(sprite.bytes[0]);
        const int32_t faint = sprite.bytes[1];
        if (c < 50) FadeInRisingSprite(prim, c, faint, variant);
        if (c > 30) AdvanceRisingMotion(prim, c, variant);
        FadeOutRisingSprite(prim, c, faint, variant);
    }
    prim.m_pos = prim.m_offset;
    prim.ShiftTrail();
    return true;
}

void RegisterGhostTrailPrims(PrimKindTable& table) {
    table.SetStep(kShakeGhostsId, ProcessShakeGhosts);
    table.SetStep(kSeekGhostsId, ProcessSeekGhosts);
    table.SetStep(kOrbitSpriteId, ProcessOrbitSprite);
    table.SetStep(kRisingSpriteId, ProcessRisingSprite);
}
