#include <cstddef>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// One band as a script gives it: a full circle of `radius` at the tilt
// (90 upright) with the amplitude `size`, starting at alpha `alpha`.
struct RingBandStepShowcaseBand {
    float radius;
    int16_t tilt;
    float size;
    int16_t alpha;
};

void SetRingBandStepShowcaseLayers(CEffectPrim& prim, const RingBandStepShowcaseBand (&bands)[4]) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.state = 1;
        layer.spin = 360;
        layer.angle = static_cast<int16_t>(90 * k);
        layer.fvalue = bands[k].radius;
        layer.word = bands[k].tilt;
        layer.size = bands[k].size;
        layer.alpha = bands[k].alpha;
        layer.values.fill(0.0f);
        layer.bytes.fill(0);
    }
}

}  // namespace

bool ShowcaseRingBandStepPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 107: {
            // Four blue wave rings at staggered radii: the inner ones rise and
            // lean outward as they widen, the outer ones fall flat again.
            prim.m_scale = 4.0f;
            SetRingBandStepShowcaseLayers(
                prim,
                {{3.0f, 90, 0.0f, 0}, {5.5f, 90, 0.0f, 50}, {8.0f, 90, 0.0f, 100}, {10.5f, 90, 0.0f, 50}});
            return true;
        }
        case 108: {
            // Two red walls that rise in 90 frames (a third risen at frame
            // 30), highest in the middle of their arc, breathing around 8 and 12.
            prim.m_scale = 6.0f;
            SetRingBandStepShowcaseLayers(
                prim, {{8.0f, 90, 0.0f, 0}, {12.0f, 90, 0.0f, 0}, {0.0f, 90, 0.0f, 0}, {0.0f, 90, 0.0f, 0}});
            prim.m_layer[0].point[1].y = 8.0f;
            prim.m_layer[1].point[1].y = 12.0f;
            prim.m_layer[2].state = 0;
            prim.m_layer[3].state = 0;
            return true;
        }
        case 113: {
            // Two green walls turning and closing in on the player while they
            // rise (radius 20 and 26 less 0.2 per frame).
            prim.m_scale = 7.0f;
            SetRingBandStepShowcaseLayers(
                prim,
                {{20.0f, 90, 12.0f, 0}, {26.0f, 90, 16.0f, 0}, {0.0f, 90, 0.0f, 0}, {0.0f, 90, 0.0f, 0}});
            prim.m_layer[2].state = 0;
            prim.m_layer[3].state = 0;
            return true;
        }
        case 118: {
            // A swirling dome of four arched bands that turn by random steps
            // and grow; the outer one grows fastest.
            prim.m_scale = 11.0f;
            SetRingBandStepShowcaseLayers(
                prim,
                {{6.0f, 60, 10.0f, 0}, {8.0f, 60, 12.0f, 0}, {10.0f, 60, 14.0f, 0}, {12.0f, 45, 8.0f, 0}});
            return true;
        }
        case 139: {
            // Four ripples that start steep at radius 3.37 and flatten while
            // they widen, waving in their height; the colour turns red at frame 25.
            prim.m_scale = 4.0f;
            SetRingBandStepShowcaseLayers(
                prim,
                {{3.37f, 74, 4.0f, 0}, {3.37f, 74, 6.0f, 0}, {3.37f, 74, 8.0f, 0}, {3.37f, 74, 10.0f, 0}});
            return true;
        }
        default:
            return false;
    }
}
