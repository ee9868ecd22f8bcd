#include <array>
#include <cstddef>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Only the first `count` layers take part.
void FlatShapeShowcaseLayers(CEffectPrim& prim, size_t count) {
    for (size_t k = count; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
}

// Four squares of size 8 starting at the player, just above the ground, fading in
// from 150, sliding at 0.3 a frame; modes 1 (bluish, cycling the textures), 2 (green), 0 and 0.
void SlidingSquareShowcaseLayers(CEffectPrim& prim) {
    constexpr std::array<uint8_t, 4> kModes{1, 2, 0, 0};
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.alpha = 150;
        layer.fvalue = 8.0f;
        layer.values[1] = 0.3f;
        layer.bytes[1] = kModes[k];
        layer.point[0] = prim.m_pos + C3dVector{0.0f, -1.0f, 0.0f};
    }
}

}  // namespace

bool ShowcaseFlatShapePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 86:
            // Four flat squares sliding from the player toward a point ahead and to the
            // right, each aimed with its own random spread.
            SlidingSquareShowcaseLayers(prim);
            prim.m_offset = prim.m_pos + C3dVector{50.0f, 0.0f, 30.0f};
            return true;
        case 92: {
            // Four flat squares sliding out from the player in a cross.
            SlidingSquareShowcaseLayers(prim);
            constexpr std::array<int16_t, 4> kHeadings{0, 90, 180, 270};
            for (size_t k = 0; k < prim.m_layer.size(); ++k) prim.m_layer[k].angle = kHeadings[k];
            return true;
        }
        case 78: {
            // Four coloured squares tumbling down around the player at different heights,
            // fading in by 5 a frame.
            struct TumblerShowcase {
                C3dVector start;
                int16_t turn;
                std::array<float, 3> color;
            };
            const std::array<TumblerShowcase, 4> kTumblers{{
                {{-20.0f, -30.0f, 0.0f}, 0, {255.0f, 120.0f, 60.0f}},
                {{20.0f, -24.0f, 10.0f}, 30, {60.0f, 255.0f, 120.0f}},
                {{0.0f, -36.0f, -20.0f}, 60, {120.0f, 120.0f, 255.0f}},
                {{10.0f, -27.0f, 25.0f}, 15, {255.0f, 255.0f, 100.0f}},
            }};
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.alpha = 0;
                layer.size = 8.0f;
                layer.fvalue = 0.3f;  // drop per frame
                layer.point[0] = kTumblers[k].start;
                layer.angle = kTumblers[k].turn;
                layer.word = static_cast<int16_t>(40 * k);
                for (size_t c = 0; c < 3; ++c) layer.values[c] = kTumblers[k].color[c];
            }
            return true;
        }
        case 98: {
            // One blue diamond standing upright over the player, turned 30 degrees,
            // growing from 10 and flashing in.
            FlatShapeShowcaseLayers(prim, 1);
            PrimLayer& layer = prim.m_layer[0];
            layer.alpha = 0;
            layer.fvalue = 10.0f;
            layer.word = 30;
            layer.point[0] = prim.m_pos + C3dVector{0.0f, -15.0f, 0.0f};
            return true;
        }
        case 81: {
            // Four rays from a point 5 up to pulsing tips, toward the four sides and
            // raised by 40 degrees, in red, green, blue and white.
            constexpr std::array<std::array<float, 3>, 4> kRayColors{{{255.0f, 60.0f, 60.0f},
                                                                      {60.0f, 255.0f, 60.0f},
                                                                      {60.0f, 60.0f, 255.0f},
                                                                      {255.0f, 255.0f, 255.0f}}};
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.fvalue = 10.0f;
                layer.size = 6.0f;  // pulse speed
                layer.angle = static_cast<int16_t>(90 * k);
                layer.word = 320;  // 40 degrees up (y grows downward)
                layer.values[3] = 5.0f;
                for (size_t c = 0; c < 3; ++c) layer.values[c] = kRayColors[k][c];
            }
            return true;
        }
        case 75:
            // Four fans of three thin white blades moving out from the player on the
            // diagonals and growing taller; best seen on frame 12 (they leave the picture later).
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.alpha = 100;
                layer.size = 0.0f;
                layer.angle = static_cast<int16_t>(90 * k + 45);
            }
            return true;
        default:
            return false;
    }
}
