#include <array>
#include <cstdint>
#include <initializer_list>

#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// These kinds draw soft round glows: a script gives them their own textures.
void SetOrbBarTextures(CEffectPrim& prim, std::initializer_list<const char*> names) {
    prim.m_texture.clear();
    for (const char* name : names) prim.AddTexture(name);
}

// Id 109: four blue glow squares bobbing 20 to 60 units above the player,
// caught at four points of their ever faster swing from 30 units on one
// side to 30 on the other (layer frames 30, 70, 110 and 150); each drawing
// leaves effect 506 on the player.
void ShowcaseGlowTrail(CEffectPrim& prim) {
    SetOrbBarTextures(prim, {"effect\\white02.bmp"});
    const CAbleToMakeEffect* player = prim.m_owner != nullptr ? prim.m_owner->GetOwner() : nullptr;
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& glow = prim.m_layer[index];
        glow.frame = 40 * static_cast<int32_t>(index);
        glow.fvalue = 6.0f;  // half-diagonal
        glow.values[10] = player != nullptr ? static_cast<float>(player->m_id) : 0.0f;
        // Layer 0 fades in by 20 a frame; the others have done so.
        glow.values[13] = index == 0 ? 0.0f : 200.0f;
        // The sway the layer has gathered by its frame: the sum of f / 30.
        const auto frame = static_cast<float>(glow.frame);
        glow.point[1].x = frame * (frame + 1.0f) / 60.0f;
    }
}

// Id 131: one set of ten nested blue squares 30 units above the player,
// caught near the top of their fade-in (the bright core inside fainter rings).
void ShowcaseNestedSquares(CEffectPrim& prim) {
    SetOrbBarTextures(prim, {"effect\\white02.bmp"});
    for (PrimLayer& layer : prim.m_layer) layer.state = 0;
    PrimLayer& nest = prim.m_layer[0];
    nest.state = 1;
    nest.frame = -12;  // its frame 18 on the tool's frame 30
    nest.fvalue = 3.0f;
    nest.bytes[0] = 0;
    nest.bytes[4] = 0;
    nest.values = {};
}

// Id 136: one spiral of 36 squares climbing 70 units around the player, a
// blended blue core with its additive halo of double size.
void ShowcaseHelix(CEffectPrim& prim) {
    SetOrbBarTextures(prim, {"effect\\white02.bmp"});
    for (PrimLayer& layer : prim.m_layer) layer.state = 0;
    PrimLayer& helix = prim.m_layer[0];
    helix.state = 1;
    helix.alpha = 100;  // + 10 a frame on its frames 2 to 10
    helix.fvalue = 2.0f;
    helix.bytes[0] = 0;
    helix.point[0] = prim.m_pos;  // the spiral's foot, on the player
}

// Id 138: one orb (white core, red halo, colour kind 10) circling 7 units
// around the player 12 units up, its halo pulsing.
void ShowcaseOrbitOrb(CEffectPrim& prim) {
    SetOrbBarTextures(prim, {"effect\\white02.bmp", "effect\\white02.bmp"});
    PrimLayer& orb = prim.m_layer[0];
    orb.alpha = 150;
    orb.bytes[0] = 10;
    orb.fvalue = 3.0f;
    orb.values = {};
    orb.values[1] = 200.0f;  // the wandering angles climb toward these targets
    orb.values[3] = 200.0f;
    orb.values[5] = 200.0f;
    orb.values[7] = -12.0f;
}

// Id 141: four bars of length 2 x 15 in the four headings around the
// player, 10 units up, grown to full length and starting to fade, in front
// of everything.
void ShowcaseGrowBar(CEffectPrim& prim) {
    constexpr std::array<int16_t, 4> kHeadings{0, 90, 180, 270};
    SetOrbBarTextures(prim, {"effect\\white02.bmp"});
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& bar = prim.m_layer[index];
        bar.spin = kHeadings[index];
        bar.fvalue = 15.0f;
        bar.bytes[0] = 0;
        bar.point[2].y = prim.m_pos.y - 10.0f;  // the bars' height
    }
}

}  // namespace

bool ShowcaseFacingOrbBarPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 109:
            ShowcaseGlowTrail(prim);
            return true;
        case 131:
            ShowcaseNestedSquares(prim);
            return true;
        case 136:
            ShowcaseHelix(prim);
            return true;
        case 138:
            ShowcaseOrbitOrb(prim);
            return true;
        case 141:
            ShowcaseGrowBar(prim);
            return true;
        default:
            return false;
    }
}
