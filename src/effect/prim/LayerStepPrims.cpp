/*
 * Advances eight more effect kinds by one frame per call, changing the fields that drawings of
 * other kinds read. The kind table reaches the Process functions through RegisterLayerStepPrims,
 * and id 110 borrows its step from LayerMotionPrims. The two ghost kinds let AdvanceGhostLayer
 * choose the layer to move and ShiftGhostCopies keep the trail, while the two texture kinds share
 * AdvanceTextureEntry. The spike and the floating sprite work on fields of the primitive itself,
 * such as m_offset and m_alpha, and the other kinds work on their layers. The result is true in
 * every case.
 */
#include "effect/prim/LayerStepPrims.h"

#include <algorithm>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/FacingLayerPrims.h"
#include "effect/prim/GhostTrailPrims.h"
#include "effect/prim/LayerMotionPrims.h"
#include "effect/prim/PrimKindTable.h"
#include "effect/prim/SpriteTrailPrims.h"

namespace {

constexpr int32_t kRippleRingsId = 110;
constexpr int32_t kSlidingGhostsId = 116;
constexpr int32_t kBurstSpikeId = 117;
constexpr int32_t kDriftGlowId = 123;
constexpr int32_t kFloatingSpriteId = 124;
constexpr int32_t kRisingGhostsId = 127;
constexpr int32_t kTextureCycleId = 128;
constexpr int32_t kFrameCycleId = 140;

constexpr int32_t kSlidingGhostsFallOff = 150;
constexpr int32_t kRisingGhostsFallOff = 100;

// Id 117: the bursts end at this frame; the slow speed between them.
constexpr int32_t kBurstEndFrame = 550;
constexpr float kBurstSlowSpeed = 1.18f;
constexpr float kBurstSlowAccel = 0.01f;

// Id 124: the bit of m_flags that keeps the image's turn on the screen.
constexpr uint32_t kFloatingFacingFlag = 0x20;

int16_t LayerStepLowerAlpha(int16_t alpha, int32_t amount) {
    return static_cast<int16_t>(std::max(alpha - amount, 0));
}

int16_t LayerStepClampAlpha(int16_t alpha) { return std::clamp<int16_t>(alpha, 0, 255); }

// A texture entry (a signed byte) one further: wrapped to 0 past the list
// (`hold` false) or held at the last entry (`hold` true). True when it was held.
bool AdvanceTextureEntry(uint8_t& entry, int32_t textureCount, bool hold) {
    // An empty list counts as one texture, so the entry settles at 0. The entry is read as signed:
    // a byte of 255 is -1 and moves on to 0.
    const int32_t count = std::max(textureCount, 1);
    const int32_t next = static_cast<int8_t>(entry) + 1;
    if (next < count) {
        entry = static_cast<uint8_t>(next);
        return false;
    }
    // With four textures, entry 3 goes back to 0, or stays at 3 and returns true on this and each
    // later call when held. The step from 2 to 3 still returns false.
    entry = static_cast<uint8_t>(hold ? count - 1 : 0);
    return hold;
}

}  // namespace

bool ProcessSlidingGhosts(CEffectPrim& prim) {
    PrimLayer* started = AdvanceGhostLayer(prim);
    if (started == nullptr) return true;
    PrimLayer& ghost = *started;
    const int32_t c = ghost.frame;
    // The copies are shifted before this frame's spin, alpha and movement, so the call sees the
    // square as the last step left it; moved further down, it would see the new place.
    if (c % 3 == 0) ShiftGhostCopies(prim, kSlidingGhostsFallOff);
    ghost.spin = static_cast<int16_t>(WrapFacingDegrees(ghost.spin - 15));
    // From alpha 0, frames 1 to 5 bring it to 225. It holds until frame 14, then loses 10 a frame
    // and is gone by frame 37.
    if (c <= 5) ghost.alpha = static_cast<int16_t>(std::min(ghost.alpha + 45, 255));
    if (c >= 15) ghost.alpha = LayerStepLowerAlpha(ghost.alpha, 10);
    ghost.point[0].x += CosDeg(ghost.angle) * ghost.values[1];
    ghost.point[0].z += SinDeg(ghost.angle) * ghost.values[1];
    return true;
}

bool ProcessBurstSpike(CEffectPrim& prim) {
    prim.m_origin = prim.m_owner->m_pos + prim.m_relPos;
    const int32_t f = prim.m_frame;
    // Frames 2 to 4 use the spike's own speed, 5 to 7 the slow one, and so on by sixes. Each
    // switch sets the speed anew and drops what acceleration had added. Frame 550 takes the own
    // speed a last time, after which it only accelerates.
    if ((f < kBurstEndFrame && f % 6 == 2) || f == kBurstEndFrame) {
        prim.m_speed = prim.m_chgSpeed;
        prim.m_speedAccel = prim.m_chgSpeedAccel;
    } else if (f < kBurstEndFrame && f % 6 == 5) {
        prim.m_speed = kBurstSlowSpeed;
        prim.m_speedAccel = kBurstSlowAccel;
    }
    prim.m_speed += prim.m_speedAccel;
    prim.m_velocity = prim.m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, prim.m_speed});
    // The path is summed up in m_offset, apart from the origin, so a moving owner carries the
    // whole flight along.
    prim.m_offset += prim.m_velocity;
    prim.m_pos = prim.m_origin + prim.m_offset;
    prim.StepAlpha();
    return true;
}

bool ProcessDriftGlow(CEffectPrim& prim) {
    BeginFacingStep(prim);
    for (PrimLayer& glow : prim.m_layer) {
        if (glow.state != 1) continue;
        glow.frame += 1;
        // Frames 1 to 49 add up to 245. If `angle` is below 49, gain and loss cancel in between:
        // with 30, the alpha holds at 150 from frame 30 to 49 and falls from frame 50.
        if (glow.frame < 50) glow.alpha = static_cast<int16_t>(glow.alpha + 5);
        // From its frame `angle` on, the glow fades.
        if (glow.frame > glow.angle) glow.alpha = static_cast<int16_t>(glow.alpha - 5);
        WanderAngle(glow.values[0], glow.values[1], 1.0f, 1.0f);
        WanderAngle(glow.values[2], glow.values[3], 1.0f, 1.0f);
        // Each axis follows its own wandering angle and moves by at most 0.1 a frame.
        glow.point[0].x += 0.1f * SinDeg(TruncateScriptValue(glow.values[0]));
        glow.point[0].z += 0.1f * SinDeg(TruncateScriptValue(glow.values[2]));
        glow.values[8] += 1.0f;
        if (glow.values[8] >= 360.0f) glow.values[8] -= 360.0f;
        glow.spin = static_cast<int16_t>(glow.spin + 1);
        if (glow.spin >= 360) glow.spin = static_cast<int16_t>(glow.spin - 360);
    }
    return true;
}

bool ProcessFloatingSprite(CEffectPrim& prim) {
    prim.m_pos = prim.m_owner->m_pos;
    PrimLayer& sprite = prim.m_layer[0];
    if (sprite.state == 1) {
        WanderAngle(sprite.values[0], sprite.values[1], 3.0f, 2.0f);
        WanderAngle(sprite.values[2], sprite.values[3], 3.0f, 2.0f);
        sprite.point[2].y -= sprite.size;
        // The fade is on the primitive's alpha, not the layer's; a full 255 is gone after 85
        // frames.
        prim.m_alpha -= 3.0f;
        if (prim.m_alpha < 3.0f) prim.m_alpha = 0.0f;
        sprite.point[2].x += 0.15f * SinDeg(TruncateScriptValue(sprite.values[0]));
        sprite.point[2].z += 0.15f * SinDeg(TruncateScriptValue(sprite.values[2]));
        // The point is kept in m_offset, so a sprite whose layer is off stays at its last place.
        prim.m_offset = sprite.point[2];
    }
    // The sprite is drawn at the layer's point, not at the owner.
    prim.m_pos = prim.m_offset;
    if ((prim.m_flags & kFloatingFacingFlag) != 0) prim.m_roll = SpriteTrailFacingRoll(prim);
    // The end of a non-looping animation does not end the sprite.
    StepSpriteTrailTail(prim);
    return true;
}

bool ProcessRisingGhosts(CEffectPrim& prim) {
    PrimLayer* started = AdvanceGhostLayer(prim);
    if (started == nullptr) return true;
    PrimLayer& ghost = *started;
    const int32_t c = ghost.frame;
    ShiftGhostCopies(prim, kRisingGhostsFallOff);
    if (c <= 10) ghost.alpha = static_cast<int16_t>(ghost.alpha + 20);
    // The byte is signed, so a value above 127 counts as negative and the square fades without
    // rising.
    const int32_t risingFrames = static_cast<int8_t>(ghost.bytes[4]);
    if (c < risingFrames) {
        ghost.spin = static_cast<int16_t>(WrapFacingDegrees(ghost.spin - 15));
        ghost.point[2].y += ghost.values[1];
        // point[2] gathers the rise relative to m_pos, and point[0] is rebuilt from both. Once the
        // rise ends, point[0] is no longer written and the square stays put while it fades.
        ghost.point[0] = prim.m_pos + ghost.point[2];
    } else {
        ghost.alpha = LayerStepLowerAlpha(ghost.alpha, 10);
    }
    return true;
}

bool ProcessTextureCycle(CEffectPrim& prim) {
    BeginFacingStep(prim);
    PrimLayer& quad = prim.m_layer[0];
    if (quad.state == 1) {
        quad.frame += 1;
        // A list of four textures takes 32 frames for one round, or 24 when bytes[4] is not 0.
        const int32_t period = quad.bytes[4] == 0 ? 8 : 6;
        if (quad.frame % period == 0) AdvanceTextureEntry(quad.bytes[0], prim.m_numTexture, false);
    }
    quad.alpha = LayerStepClampAlpha(quad.alpha);
    // The quad stands over the owner at the height of point[2].
    quad.point[0] = C3dVector{prim.m_pos.x, quad.point[2].y, prim.m_pos.z};
    return true;
}

bool ProcessFrameCycle(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& quad : prim.m_layer) {
        if (quad.state != 1) continue;
        quad.frame += 1;
        // With four textures starting at entry 0, frame 9 reaches the last one and frame 12 is the
        // first that is held. From then on each third frame costs 15 alpha, so 255 is used up at
        // frame 60.
        if (quad.frame % 3 == 0 && AdvanceTextureEntry(quad.bytes[0], prim.m_numTexture, true))
            quad.alpha = static_cast<int16_t>(quad.alpha - 15);
        quad.alpha = LayerStepClampAlpha(quad.alpha);
    }
    return true;
}

void RegisterLayerStepPrims(PrimKindTable& table) {
    // Id 110 has no step of its own here; its rings move exactly as those of id 60.
    table.SetStep(kRippleRingsId, ProcessGrowingRings);
    table.SetStep(kSlidingGhostsId, ProcessSlidingGhosts);
    table.SetStep(kBurstSpikeId, ProcessBurstSpike);
    table.SetStep(kDriftGlowId, ProcessDriftGlow);
    table.SetStep(kFloatingSpriteId, ProcessFloatingSprite);
    table.SetStep(kRisingGhostsId, ProcessRisingGhosts);
    table.SetStep(kTextureCycleId, ProcessTextureCycle);
    table.SetStep(kFrameCycleId, ProcessFrameCycle);
}
