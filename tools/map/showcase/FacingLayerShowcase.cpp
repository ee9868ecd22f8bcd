#include <array>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Texture indices of the common look.
constexpr uint8_t kFacingLayerPok = 1;
constexpr uint8_t kFacingLayerWhiteLight = 2;
constexpr uint8_t kFacingLayerCloud = 3;

// One camera-facing square: where it stands (from the owner; negative y is
// up), its size, alpha, frame counter and texture.
struct FacingLayerShowcaseSquare {
    C3dVector offset;
    float size;
    int16_t alpha;
    int32_t frame;
    uint8_t texture;
};

void SetFacingLayerShowcaseSquare(CEffectPrim& prim, PrimLayer& layer,
                                  const FacingLayerShowcaseSquare& square) {
    layer.state = 1;
    layer.point[0] = prim.m_pos + square.offset;
    layer.fvalue = square.size;
    layer.alpha = square.alpha;
    layer.frame = square.frame;
    layer.bytes[0] = square.texture;
}

// Id 33: four clouds of the drifting kind 4 floating around and above the
// player, halfway through their fade-in, each with a long life and wandering
// angles.
void ShowcaseWeatherClouds(CEffectPrim& prim) {
    const std::array<FacingLayerShowcaseSquare, 4> kClouds{{
        {{-14.0f, -8.0f, 0.0f}, 10.0f, 120, 40, kFacingLayerCloud},
        {{10.0f, -12.0f, -4.0f}, 12.0f, 120, 40, kFacingLayerCloud},
        {{-2.0f, -16.0f, 4.0f}, 9.0f, 120, 40, kFacingLayerCloud},
        {{14.0f, -2.0f, 6.0f}, 8.0f, 120, 40, kFacingLayerCloud},
    }};
    for (size_t k = 0; k < kClouds.size(); ++k) {
        PrimLayer& cloud = prim.m_layer[k];
        SetFacingLayerShowcaseSquare(prim, cloud, kClouds[k]);
        cloud.angle = 400;  // lifetime in frames
        cloud.values[0] = 90.0f;
        cloud.values[1] = 200.0f;
        cloud.values[2] = 45.0f;
        cloud.values[3] = 300.0f;
        cloud.values[7] = 4.0f;  // cloud kind
        cloud.values[8] = static_cast<float>(k * 90);
    }
    prim.m_layer[0].bytes[2] = 0;  // white, normal blend
}

// Id 47: a spinning white light bobbing just above the player's feet that
// sheds larger, dimmer copies of itself into layers 1 to 3 every sixth frame.
void ShowcaseSheddingGlow(CEffectPrim& prim) {
    SetFacingLayerShowcaseSquare(prim, prim.m_layer[0], {{0.0f, -6.0f, 0.0f}, 8.0f, 250, 0, kFacingLayerPok});
    for (size_t k = 1; k < prim.m_layer.size(); ++k)
        SetFacingLayerShowcaseSquare(prim, prim.m_layer[k],
                                     {{0.0f, -6.0f, 0.0f}, 0.0f, 0, 0, kFacingLayerPok});
    prim.m_layer[0].bytes[2] = 7;  // additive white, spins by 10 a frame
}

// Id 49: four yellow sparkles around the player at different stages of
// their cycle (fading in, rising while fading), spinning as they go.
void ShowcaseRisingSparkles(CEffectPrim& prim) {
    const std::array<FacingLayerShowcaseSquare, 4> kSparkles{{
        {{-6.0f, -4.0f, 0.0f}, 4.0f, 0, 0, kFacingLayerPok},
        {{5.0f, -8.0f, 3.0f}, 4.0f, 200, 20, kFacingLayerPok},
        {{-2.0f, -11.0f, -4.0f}, 4.0f, 250, 10, kFacingLayerPok},
        {{3.0f, -2.0f, -2.0f}, 4.0f, 100, 5, kFacingLayerPok},
    }};
    for (size_t k = 0; k < kSparkles.size(); ++k) {
        SetFacingLayerShowcaseSquare(prim, prim.m_layer[k], kSparkles[k]);
        prim.m_layer[k].bytes[1] = 1;  // spins, restarts 5 above the owner
    }
    prim.m_layer[0].bytes[2] = 10;  // pale yellow, additive
}

// Id 58: one large breathing white glow over the player, fading in; the
// other layers are off.
void ShowcasePulsingGlow(CEffectPrim& prim) {
    SetFacingLayerShowcaseSquare(prim, prim.m_layer[0],
                                 {{0.0f, -15.0f, 0.0f}, 20.0f, 100, 0, kFacingLayerWhiteLight});
    for (size_t k = 1; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
    prim.m_layer[0].bytes[2] = 7;  // white, additive
}

}  // namespace

bool ShowcaseFacingLayerPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 33:
            ShowcaseWeatherClouds(prim);
            return true;
        case 47:
            ShowcaseSheddingGlow(prim);
            return true;
        case 49:
            ShowcaseRisingSparkles(prim);
            return true;
        case 58:
            ShowcasePulsingGlow(prim);
            return true;
        default:
            return false;
    }
}
