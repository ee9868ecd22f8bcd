#include <array>
#include <cstddef>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// A path tube layer leaving the player's feet along `heading`.
PrimLayer& ShowcasePathLayer(CEffectPrim& prim, size_t index, int16_t heading, float lengthScale,
                             float tubeRadius) {
    PrimLayer& layer = prim.m_layer[index];
    layer.word = heading;
    layer.fvalue = lengthScale;
    layer.size = tubeRadius;
    layer.point[0] = prim.m_pos;
    return layer;
}

// Bouncing tubes along the four quarter headings, in the colour kinds 0, 2, 8 and 0.
void ShowcaseBounceTubes(CEffectPrim& prim) {
    constexpr std::array<int16_t, 4> kColorKinds{0, 2, 8, 0};
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = ShowcasePathLayer(prim, i, static_cast<int16_t>(90 * i), 10.0f, 1.0f);
        layer.viewAngle = kColorKinds[i];
    }
}

// Arcs of 16 points (12 to 24 out, up to 24 high) growing out of the player along the four quarter headings,
// colour kinds 0 to 3.
void ShowcaseArcTubes(CEffectPrim& prim) {
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = ShowcasePathLayer(prim, i, static_cast<int16_t>(90 * i + 45), 12.0f, 1.0f);
        layer.viewAngle = static_cast<int16_t>(i);
        layer.point[1] = C3dVector{2.0f, 15.0f, 0.0f};
    }
}

// Jittering arcs of 21 points, laid out at once and fading in, along three headings; the last one pink.
void ShowcaseArcBolts(CEffectPrim& prim) {
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = ShowcasePathLayer(prim, i, static_cast<int16_t>(120 * i), 6.0f, 1.0f);
        layer.alpha = 0;
        layer.spin = i == 2 ? 3 : 0;
        layer.point[1] = C3dVector{1.0f, 20.0f, 0.0f};
        if (i == 3) layer.state = 0;
    }
}

// Two jittering wave lines of 21 points leaving the player's feet at right angles.
void ShowcaseWaveBolts(CEffectPrim& prim) {
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = ShowcasePathLayer(prim, i, static_cast<int16_t>(90 * i), 3.0f, 1.0f);
        layer.alpha = 0;
        layer.point[1] = C3dVector{1.0f, 20.0f, 0.0f};
        if (i >= 2) layer.state = 0;
    }
}

// A blue pillar of radius 10 and a pulsing pale one of radius 5 inside it, 40 high.
void ShowcasePentaTubes(CEffectPrim& prim) {
    const C3dVector top = prim.m_pos + C3dVector{0.0f, -40.0f, 0.0f};
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = prim.m_layer[i];
        layer.point[1] = top;
        layer.point[3] = prim.m_pos;
        layer.alpha = 120;
        if (i >= 2) layer.state = 0;
    }
    prim.m_layer[0].bytes[0] = 13;
    prim.m_layer[0].size = 10.0f;
    prim.m_layer[1].bytes[0] = 11;
    prim.m_layer[1].values[0] = 5.0f;
}

// Four beams 60 long, 10 above the ground, along the quarter headings: yellow, white, pink and blue.
void ShowcasePentaBeams(CEffectPrim& prim) {
    constexpr std::array<float, 4> kColorKinds{0.0f, 2.0f, 3.0f, 4.0f};
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = prim.m_layer[i];
        layer.angle = static_cast<int16_t>(90 * i + 20);
        layer.fvalue = 60.0f;
        layer.size = 2.0f;
        layer.values[0] = 10.0f;
        layer.values[4] = kColorKinds[i];
        layer.alpha = 200;
        layer.point[0] = prim.m_pos;
        layer.point[1] = prim.m_pos;
    }
}

}  // namespace

bool ShowcaseTubePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 70:
            // Four thin tubes bouncing away from the feet along the quarter headings, each hop lower.
            ShowcaseBounceTubes(prim);
            return true;
        case 100:
            // Four arcs growing out of the player, orange, blue, yellow and grey with a blue sheath.
            ShowcaseArcTubes(prim);
            return true;
        case 101:
            // Three jittering arcs laid out at once: two blue, one pink.
            ShowcaseArcBolts(prim);
            return true;
        case 102:
            // Two jittering blue waving lines leaving the feet at right angles.
            ShowcaseWaveBolts(prim);
            return true;
        case 66:
            // A blue five-sided pillar over the player with a pulsing pale one inside.
            ShowcasePentaTubes(prim);
            return true;
        case 69:
            // Four five-sided beams 60 long lifted 10 units: yellow, white, pink and blue.
            ShowcasePentaBeams(prim);
            return true;
        default:
            return false;
    }
}
