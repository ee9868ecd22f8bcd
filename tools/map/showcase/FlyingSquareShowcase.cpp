#include <array>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

constexpr std::array<int16_t, 4> kFlyingShowcaseHeadings{0, 90, 180, 270};

// These kinds tint their quads themselves: a script gives them a white band
// with soft edges across it, the one texture their drawings take.
void UseFlyingSquareWhiteTexture(CEffectPrim& prim) {
    prim.m_texture.clear();
    prim.AddTexture("effect\\ring_white.tga");
}

// Id 43: four squares (light blue, pale yellow, camera-facing red, blue)
// flying slowly out of a point above the player in four headings, the
// diamonds turning about the vertical as they go.
void ShowcaseFlyingSquares(CEffectPrim& prim) {
    UseFlyingSquareWhiteTexture(prim);
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& square = prim.m_layer[index];
        square.alpha = 0;                               // fades in over ten frames
        square.bytes[0] = static_cast<uint8_t>(index);  // colour code
        square.values[0] = 0.5f;                        // speed
        square.values[1] = 5.0f;                        // half diagonal
        square.spin = 0;                                // elevation
        square.word = kFlyingShowcaseHeadings[index];
        square.point[0] = prim.m_pos;
        square.point[0].y -= 8.0f;
    }
}

// Id 44: four streaks shooting out of the player in four diagonal headings, each a
// thin strip tilted upward in the plane of its heading, in the four colours
// (yellow, white, front-drawn sky blue, alpha-blended pale blue).
void ShowcaseStreaks(CEffectPrim& prim) {
    UseFlyingSquareWhiteTexture(prim);
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& streak = prim.m_layer[index];
        streak.alpha = 0;                               // fades in on frames 11 to 20
        streak.bytes[0] = static_cast<uint8_t>(index);  // colour code
        streak.bytes[1] = 8;                            // half length = 8 half widths
        streak.values[0] = 0.4f;                        // speed
        streak.values[1] = 1.2f;                        // half width
        streak.fvalue = 5.0f;                           // start distance
        streak.spin = 345;                              // tilted upward
        streak.word = static_cast<int16_t>(kFlyingShowcaseHeadings[index] + 45);
    }
}

// Id 48: four upright panels standing on the sides of a square around the
// player (pink, light green, yellow, salmon), their heights swinging.
void ShowcasePanels(CEffectPrim& prim) {
    UseFlyingSquareWhiteTexture(prim);
    constexpr float kHalfSide = 10.0f;
    const std::array<std::array<C3dVector, 2>, 4> kSides{{
        {C3dVector{-kHalfSide, 0.0f, -kHalfSide}, C3dVector{kHalfSide, 0.0f, -kHalfSide}},
        {C3dVector{kHalfSide, 0.0f, -kHalfSide}, C3dVector{kHalfSide, 0.0f, kHalfSide}},
        {C3dVector{kHalfSide, 0.0f, kHalfSide}, C3dVector{-kHalfSide, 0.0f, kHalfSide}},
        {C3dVector{-kHalfSide, 0.0f, kHalfSide}, C3dVector{-kHalfSide, 0.0f, -kHalfSide}},
    }};
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& panel = prim.m_layer[index];
        panel.values[0] = static_cast<float>(index + 1);  // colour mode
        panel.spin = static_cast<int16_t>(index * 90);    // height phase
        panel.point[0] = kSides[index][0];
        panel.point[2] = kSides[index][1];
    }
}

// Id 55: four parallel white slash lines lying flat on the ground across
// the player, like claw marks.
void ShowcaseSlashLines(CEffectPrim& prim) {
    UseFlyingSquareWhiteTexture(prim);
    constexpr std::array<float, 4> kSideways{-6.0f, -2.0f, 2.0f, 6.0f};
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& line = prim.m_layer[index];
        line.alpha = 120;     // rises by 4 a frame for 20 frames
        line.word = 30;       // heading
        line.fvalue = 15.0f;  // half length
        line.size = 0.7f;     // half width
        line.values[0] = kSideways[index];
    }
}

// Id 56: four parallel stripes (three pale yellow shades and a pale green)
// flowing along one heading just above the ground and sliding past the
// player, faster every frame.
void ShowcaseFlowStripes(CEffectPrim& prim) {
    UseFlyingSquareWhiteTexture(prim);
    constexpr std::array<uint8_t, 4> kColours{10, 11, 12, 20};
    constexpr std::array<float, 4> kSideways{-9.0f, -3.0f, 3.0f, 9.0f};
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& stripe = prim.m_layer[index];
        stripe.alpha = 0;  // fades in over ten frames
        stripe.bytes[0] = kColours[index];
        stripe.word = 0;  // heading
        stripe.values[0] = kSideways[index];
        stripe.size = 2.0f;                                           // half width
        stripe.values[1] = 24.0f + 6.0f * static_cast<float>(index);  // along the flow
        stripe.values[2] = 20.0f;                                     // length
        stripe.values[3] = 1.0f;                                      // sliding speed
        stripe.fvalue = 100.0f;                                       // origin behind the player
    }
}

}  // namespace

bool ShowcaseFlyingSquarePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 43:
            ShowcaseFlyingSquares(prim);
            return true;
        case 44:
            ShowcaseStreaks(prim);
            return true;
        case 48:
            ShowcasePanels(prim);
            return true;
        case 55:
            ShowcaseSlashLines(prim);
            return true;
        case 56:
            ShowcaseFlowStripes(prim);
            return true;
        default:
            return false;
    }
}
