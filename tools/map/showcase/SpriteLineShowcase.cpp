#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// A line or train as a script gives it: square quads of `size` (corner
// angle 45) heading `heading` degrees toward a target `distance` away,
// texture entry `texture`.
struct SpriteLineShowcaseLine {
    int16_t heading;
    float distance;
    float size;
    uint8_t texture;
};

void SetSpriteLineShowcaseLayer(CEffectPrim& prim, size_t k, const SpriteLineShowcaseLine& line) {
    PrimLayer& layer = prim.m_layer[k];
    layer.state = 1;
    layer.alpha = 0;
    layer.spin = 45;
    layer.word = line.heading;
    layer.fvalue = line.size;
    layer.values[10] = 0.0f;
    layer.bytes[0] = line.texture;
    layer.point[0] = prim.m_pos + C3dVector{CosDeg(line.heading) * line.distance, 0.0f,
                                            SinDeg(line.heading) * line.distance};
}

void SwitchOffSpriteLineShowcaseLayers(CEffectPrim& prim, size_t from) {
    for (size_t k = from; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
}

}  // namespace

bool ShowcaseSpriteLinePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 133: {
            // Two lines of 14 white glows, 12 above the player, growing from a
            // third of the way out to past the 18-unit target point; layer 0
            // fades in (full from frame 26) and cycles its texture, layer 1
            // points the other way at its start alpha 200.
            SwitchOffSpriteLineShowcaseLayers(prim, 2);
            SetSpriteLineShowcaseLayer(prim, 0, {0, 18.0f, 8.0f, 2});
            SetSpriteLineShowcaseLayer(prim, 1, {180, 18.0f, 8.0f, 2});
            prim.m_layer[1].alpha = 200;
            prim.m_layer[0].bytes[2] = 0;
            return true;
        }
        case 134: {
            // A blue train of five glows, each fainter than the one before, 12
            // above the player, travelling toward a point 20 units away that
            // it reaches at frame 40 (15 units out at frame 30).
            SwitchOffSpriteLineShowcaseLayers(prim, 1);
            SetSpriteLineShowcaseLayer(prim, 0, {0, 20.0f, 6.0f, 2});
            prim.m_layer[0].bytes[2] = 1;
            prim.m_layer[0].bytes[5] = 40;
            return true;
        }
        default:
            return false;
    }
}
