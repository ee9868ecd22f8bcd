#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Texture index of the common look.
constexpr uint8_t kGhostTrailPok = 1;
// Camera-facing white additive squares (the colour scheme of layer 0).
constexpr uint8_t kGhostTrailAdditiveWhite = 7;

// Layer 0 of a ghost kind at `offset` from the player, its three copy
// layers on and faded.
PrimLayer& SetGhostTrailObject(CEffectPrim& prim, const C3dVector& offset) {
    for (PrimLayer& layer : prim.m_layer) {
        layer.alpha = 0;
        layer.point[0] = prim.m_pos + offset;
    }
    PrimLayer& ghost = prim.m_layer[0];
    ghost.point[2] = offset;
    ghost.fvalue = 6.0f;
    ghost.bytes[0] = kGhostTrailPok;
    ghost.bytes[2] = kGhostTrailAdditiveWhite;
    return ghost;
}

// The sample client has no effect sprite of these kinds: the emotion icons
// of the effect sprite folder stand in for one.
void UseGhostTrailShowcaseSprite(CEffectPrim& prim) {
    prim.SetSprRes("이팩트\\emotion.spr");
    prim.SetActRes("이팩트\\emotion.act");
}

}  // namespace

bool ShowcaseGhostTrailPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 87: {
            // A spinning light dropping beside the player from high above,
            // trailed by three fainter copies above it (best seen around frame 15).
            PrimLayer& ghost = SetGhostTrailObject(prim, C3dVector{8.0f, -80.0f, 0.0f});
            ghost.values[1] = 3.0f;  // drop per frame
            ghost.bytes[4] = 5;      // lands by frame
            return true;
        }
        case 97: {
            // A spinning light flying from the left of the player toward a
            // target point on its right, trailed by three fainter copies taken
            // every third frame; the slow pace does not fade in, so it starts lit.
            PrimLayer& ghost = SetGhostTrailObject(prim, C3dVector{-30.0f, -10.0f, 0.0f});
            ghost.values[1] = 1.5f;
            ghost.alpha = 230;
            prim.m_offset = prim.m_pos + C3dVector{60.0f, 0.0f, 0.0f};
            return true;
        }
        case 84: {
            // An icon circling the player at radius 16, bobbing, with its
            // after-images tracing the circle.
            UseGhostTrailShowcaseSprite(prim);
            PrimLayer& orbit = prim.m_layer[0];
            orbit.bytes[0] = 6;  // degrees per frame
            orbit.bytes[2] = 0;
            orbit.values[1] = 250.0f;
            orbit.fvalue = 16.0f;
            orbit.size = 4.0f;
            orbit.point[0] = prim.m_pos + C3dVector{0.0f, -10.0f, 0.0f};
            prim.m_trailCount = 8;
            prim.m_animDelay = 2;
            return true;
        }
        case 85: {
            // An icon rising slowly above the player, fading in.
            UseGhostTrailShowcaseSprite(prim);
            PrimLayer& sprite = prim.m_layer[0];
            sprite.bytes[0] = 1;  // fades in up to 200
            sprite.bytes[1] = 0;
            sprite.point[0] = prim.m_pos + C3dVector{0.0f, -15.0f, 0.0f};
            prim.m_alpha = 60.0f;
            return true;
        }
        default:
            return false;
    }
}
