#include <array>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// The scripts of these kinds draw them with a soft white glow.
void UseWanderingSparkGlow(CEffectPrim& prim) {
    prim.m_texture.clear();
    prim.AddTexture("effect\\whitelight.tga");
}

// Id 111: four layers of blue sparks round the player; in each, A has risen
// about 10 units, B has sunk back to the ground (and is no longer drawn)
// and C hangs 4 units up, all drifting on their wandering angles, still at
// alpha 180 on frame 30.
void ShowcaseWanderSparks(CEffectPrim& prim) {
    constexpr std::array<float, 4> kLayerX{-8.0f, 8.0f, -3.0f, 3.0f};
    UseWanderingSparkGlow(prim);
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& layer = prim.m_layer[index];
        layer.size = 0.3f;
        layer.fvalue = 3.0f;
        layer.values.fill(0.0f);
        for (size_t pair = 0; pair < 6; ++pair) {
            layer.values[2 * pair] = static_cast<float>(40 * pair + 30 * index);  // current angle
            layer.values[2 * pair + 1] = 300.0f;                                  // target
        }
        layer.values[15] = 4.0f;  // three blues
        const float x = kLayerX[index];
        layer.point[2] = C3dVector{x, -1.0f, 0.0f};
        layer.point[0] = C3dVector{x, -9.0f, 3.0f};
        layer.point[3] = C3dVector{x, -4.0f, -3.0f};
    }
}

// Id 115: four layers of three reddish sparks shot out from 5 units above
// the player in twelve headings, tilted up 10 to 25 degrees; by frame 30
// they have flown about 17 units and faded to 200.
void ShowcaseBurstSparks(CEffectPrim& prim) {
    UseWanderingSparkGlow(prim);
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& layer = prim.m_layer[index];
        layer.size = 0.6f;
        layer.fvalue = 3.0f;
        layer.values.fill(0.0f);
        for (size_t spark = 0; spark < 3; ++spark) {
            layer.values[4 * spark] = static_cast<float>(120 * spark + 30 * index);  // yaw
            layer.values[4 * spark + 2] = static_cast<float>(10 + 5 * index);        // pitch
            layer.values[12 + spark] = 230.0f;
        }
        layer.values[15] = static_cast<float>(1 + index % 3);
        layer.point[2] = layer.point[0] = layer.point[3] = C3dVector{0.0f, -5.0f, 0.0f};
    }
}

// Id 130: four layers of four wisps within 15 units of the player at
// heights 4 to 16, glowing up to 120 (alpha 240): white, pink, yellow and
// the default green-grey.
void ShowcaseWisps(CEffectPrim& prim) {
    constexpr std::array<uint8_t, 4> kColourKinds{10, 7, 8, 0};
    constexpr std::array<size_t, 4> kWispPoints{2, 0, 3, 1};
    UseWanderingSparkGlow(prim);
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& layer = prim.m_layer[index];
        layer.fvalue = 4.0f;
        layer.bytes.fill(0);
        layer.bytes[5] = kColourKinds[index];
        layer.values.fill(0.0f);
        for (size_t pair = 0; pair < 8; ++pair) {
            layer.values[2 * pair] = static_cast<float>(45 * pair);
            layer.values[2 * pair + 1] = 300.0f;
        }
        for (size_t wisp = 0; wisp < kWispPoints.size(); ++wisp) {
            const auto spread = static_cast<float>(index * 4 + wisp);
            layer.point[kWispPoints[wisp]] = C3dVector{
                spread * 2.0f - 15.0f, -4.0f - 4.0f * static_cast<float>(wisp), 12.0f - spread * 1.5f};
            layer.bytes[11 + wisp] = 100;  // glow
        }
    }
}

}  // namespace

bool ShowcaseWanderingSparkPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 111:
            ShowcaseWanderSparks(prim);
            return true;
        case 115:
            ShowcaseBurstSparks(prim);
            return true;
        case 130:
            ShowcaseWisps(prim);
            return true;
        default:
            return false;
    }
}
