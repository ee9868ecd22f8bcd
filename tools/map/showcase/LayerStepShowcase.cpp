#include <array>
#include <cstddef>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Texture indices of the common look.
constexpr uint8_t kLayerStepRingBlue = 0;
constexpr uint8_t kLayerStepPok = 1;
constexpr uint8_t kLayerStepWhiteLight = 2;
// Camera-facing white additive squares (the colour scheme of layer 0).
constexpr uint8_t kLayerStepAdditiveWhite = 7;

// Layer 0 of a ghost kind at `offset` from the player, its copy layers on and faded.
PrimLayer& SetLayerStepGhost(CEffectPrim& prim, const C3dVector& offset) {
    for (PrimLayer& layer : prim.m_layer) {
        layer.alpha = 0;
        layer.point[0] = prim.m_pos + offset;
    }
    PrimLayer& ghost = prim.m_layer[0];
    ghost.point[2] = offset;
    ghost.fvalue = 5.0f;
    ghost.bytes[0] = kLayerStepPok;
    ghost.bytes[2] = kLayerStepAdditiveWhite;
    return ghost;
}

// The sample client has no effect sprite of this kind: the emotion icons
// of the effect sprite folder stand in for one.
void UseLayerStepShowcaseSprite(CEffectPrim& prim) {
    prim.SetSprRes("이팩트\\emotion.spr");
    prim.SetActRes("이팩트\\emotion.act");
}

// Id 110: four blue rings of ten segments growing around the player, the
// inner one rippling, the others rising on a quarter sine.
void ShowcaseRippleRings(CEffectPrim& prim) {
    prim.m_scale = 4.0f;
    constexpr std::array<float, 4> kRadius{8.0f, 11.0f, 14.0f, 17.0f};
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& ring = prim.m_layer[k];
        ring.alpha = 0;
        ring.spin = 360;
        ring.angle = static_cast<int16_t>(90 * k);
        ring.fvalue = kRadius[k];
        ring.word = 90;
        ring.size = 10.0f;
        ring.viewAngle = -1;
        ring.values.fill(0.0f);
        ring.bytes.fill(k == 0 ? 0 : 1);
        ring.point[0] = C3dVector{};
    }
}

// Id 123: four white glows drifting slowly around the player, breathing.
void ShowcaseDriftGlow(CEffectPrim& prim) {
    const std::array<C3dVector, 4> kOffsets{
        {{-12.0f, -10.0f, 0.0f}, {10.0f, -16.0f, 4.0f}, {0.0f, -24.0f, -6.0f}, {14.0f, -6.0f, -3.0f}}};
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& glow = prim.m_layer[k];
        glow.alpha = 0;
        glow.angle = 300;  // fades from frame 300
        glow.fvalue = 6.0f;
        glow.bytes[0] = kLayerStepWhiteLight;
        glow.values[0] = static_cast<float>(90 * k);
        glow.values[1] = 359.0f;
        glow.values[2] = static_cast<float>(45 * k);
        glow.values[3] = 359.0f;
        glow.point[0] = prim.m_pos + kOffsets[k];
    }
    prim.m_layer[0].bytes[2] = kLayerStepAdditiveWhite;
}

// Id 140: four blue-ring quads beside the player stepping through the
// texture list, holding the last entry and fading.
void ShowcaseFrameCycle(CEffectPrim& prim) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& quad = prim.m_layer[k];
        quad.alpha = 255;
        quad.frame = -static_cast<int32_t>(3 * k);
        quad.fvalue = 6.0f;
        quad.bytes[0] = kLayerStepRingBlue;
        quad.bytes[2] = 0;
        quad.values[10] = 0.0f;
        quad.point[0] = prim.m_pos + C3dVector{-18.0f + 12.0f * static_cast<float>(k), -12.0f, 0.0f};
    }
}

}  // namespace

bool ShowcaseLayerStepPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 110:
            ShowcaseRippleRings(prim);
            return true;
        case 116: {
            // A spinning light sliding from the left of the player to the
            // right, trailed by copies taken every third frame (fading from frame 15).
            PrimLayer& ghost = SetLayerStepGhost(prim, C3dVector{-20.0f, -10.0f, 0.0f});
            ghost.angle = 0;
            ghost.values[1] = 1.5f;
            return true;
        }
        case 117:
            // A blue-ring spike flying in bursts away from the player, pointing along its flight.
            prim.m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
            prim.m_chgSpeed = 0.8f;
            prim.m_chgSpeedAccel = 0.0f;
            prim.m_matrix.MakeRotateY(DegToRad(90));
            prim.m_matrix2 = prim.m_matrix;
            prim.m_scale = 2.0f;
            prim.m_height = 10.0f;
            return true;
        case 123:
            ShowcaseDriftGlow(prim);
            return true;
        case 124:
            // An icon floating up from beside the player, wandering sideways and fading slowly.
            UseLayerStepShowcaseSprite(prim);
            prim.m_layer[0].size = 0.3f;
            prim.m_layer[0].point[2] = prim.m_pos + C3dVector{6.0f, -5.0f, 0.0f};
            prim.m_alpha = 250.0f;
            prim.m_trailCount = 6;
            return true;
        case 127: {
            // A spinning light rising from the player's feet, trailed by copies below it.
            PrimLayer& ghost = SetLayerStepGhost(prim, C3dVector{0.0f, 0.0f, 0.0f});
            ghost.values[1] = -0.6f;
            ghost.bytes[4] = 40;  // rises for 40 frames
            return true;
        }
        case 128:
            // A blue-ring quad facing the camera high over the player, changing texture every eighth frame.
            for (size_t k = 1; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
            prim.m_layer[0].point[2].y = prim.m_pos.y - 15.0f;
            prim.m_layer[0].fvalue = 10.0f;
            prim.m_layer[0].bytes[0] = kLayerStepRingBlue;
            prim.m_layer[0].bytes[2] = 0;
            prim.m_layer[0].values[10] = 0.0f;
            return true;
        case 140:
            ShowcaseFrameCycle(prim);
            return true;
        default:
            return false;
    }
}
