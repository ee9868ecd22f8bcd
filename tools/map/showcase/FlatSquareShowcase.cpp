#include <cstddef>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// One flat square as a script gives it: its turn, pulse angle, size,
// height and mode value (values[4]).
struct FlatSquareShowcaseLayer {
    int16_t angle;
    int16_t pulse;
    float size;
    float height;
    float mode;
};

// Layers 0 and 1 from the table (a square of size 0 stays off); layers 2
// and 3 are switched off.
void SetFlatSquareShowcaseLayers(CEffectPrim& prim, const FlatSquareShowcaseLayer (&squares)[2]) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
    for (size_t k = 0; k < 2; ++k) {
        if (squares[k].size == 0.0f) continue;
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.angle = squares[k].angle;
        layer.word = squares[k].pulse;
        layer.fvalue = squares[k].size;
        layer.values[0] = squares[k].height;
        layer.values[4] = squares[k].mode;
    }
}

}  // namespace

bool ShowcaseFlatSquarePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 26: {
            // One white square lying just above the ground under the player, turning
            // by a degree a frame.
            prim.m_scale = 0.0f;
            SetFlatSquareShowcaseLayers(prim, {{0, 90, 16.0f, -4.0f, 0.0f}, {0, 0, 0.0f, 0.0f, 0.0f}});
            return true;
        }
        case 28: {
            // Two red squares drawn twice (additive) on the ground, the second
            // turned 23 degrees from the first, breathing out of step.
            prim.m_scale = 101.0f;
            SetFlatSquareShowcaseLayers(prim, {{0, 0, 16.0f, -4.0f, 0.0f}, {0, 180, 11.0f, -4.5f, 0.0f}});
            return true;
        }
        case 39: {
            // Two blue squares on the ground: the outer one turns fast, the
            // inner one turns slower and breathes.
            prim.m_scale = 111.0f;
            SetFlatSquareShowcaseLayers(prim, {{0, 90, 16.0f, -4.0f, 4.0f}, {45, 0, 10.0f, -4.5f, 11.0f}});
            return true;
        }
        default:
            return false;
    }
}
