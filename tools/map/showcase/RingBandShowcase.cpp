#include <cstddef>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// One band as a script gives it: a full circle of `radius` whose outer edge
// stands `height` out at the tilt (90 upright, 0 flat on the ground).
struct RingBandShowcaseBand {
    float radius;
    int16_t tilt;
    float height;
    int16_t alpha;
};

// Sets layer k to a full circle starting at `angle` with the band's look.
void SetRingBandShowcaseLayer(PrimLayer& layer, const RingBandShowcaseBand& band, int16_t angle) {
    layer.state = 1;
    layer.spin = 360;
    layer.angle = angle;
    layer.fvalue = band.radius;
    layer.word = band.tilt;
    layer.size = band.height;
    layer.values.fill(band.height);
    layer.alpha = band.alpha;
}

// Every layer from the table; each band starts a quarter turn further on.
void SetRingBandShowcaseLayers(CEffectPrim& prim, const RingBandShowcaseBand (&bands)[4]) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        SetRingBandShowcaseLayer(prim.m_layer[k], bands[k], static_cast<int16_t>(90 * k));
    }
}

}  // namespace

bool ShowcaseRingBandPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 23: {
            // Three turning upright rings around the player and a still outer
            // wall, all arched (low where each starts, high half-way round),
            // half risen after 30 frames and fully risen from frame 90.
            prim.m_scale = 4.0f;
            SetRingBandShowcaseLayers(
                prim,
                {{8.0f, 90, 10.0f, 0}, {11.0f, 90, 12.0f, 0}, {14.0f, 90, 14.0f, 0}, {17.0f, 90, 20.0f, 0}});
            return true;
        }
        case 24: {
            // Four turning upright arches of growing radius that wave up and down,
            // at their full alpha 80 from the start.
            prim.m_scale = 13.0f;
            SetRingBandShowcaseLayers(prim, {{6.0f, 90, 10.0f, 80},
                                             {9.0f, 90, 12.0f, 80},
                                             {12.0f, 90, 14.0f, 80},
                                             {15.0f, 90, 16.0f, 80}});
            return true;
        }
        case 25: {
            // As 23, with the outer wall pulsing once risen (from frame 90).
            prim.m_scale = 6.0f;
            SetRingBandShowcaseLayers(
                prim,
                {{8.0f, 90, 10.0f, 0}, {11.0f, 90, 12.0f, 0}, {14.0f, 90, 14.0f, 0}, {17.0f, 90, 20.0f, 0}});
            return true;
        }
        case 30: {
            // Four ripples that lean outward, widen, flatten and fade; they
            // start at staggered radii so that several show at once.
            prim.m_scale = 22.0f;
            SetRingBandShowcaseLayers(
                prim, {{3.0f, 74, 8.0f, 0}, {3.3f, 74, 8.0f, 0}, {3.6f, 74, 8.0f, 0}, {3.9f, 74, 8.0f, 0}});
            return true;
        }
        case 31: {
            // Four spinning arched rings that open outward and fade.
            prim.m_scale = 11.0f;
            SetRingBandShowcaseLayers(
                prim,
                {{1.0f, 45, 10.0f, 0}, {2.0f, 50, 12.0f, 0}, {3.0f, 55, 14.0f, 0}, {4.0f, 60, 16.0f, 0}});
            return true;
        }
        case 34: {
            // Four pinwheel swirls, one in each quarter around the player,
            // leaning alternately one way and the other.
            prim.m_scale = 21.0f;
            SetRingBandShowcaseLayers(
                prim,
                {{6.0f, 45, 10.0f, 0}, {6.0f, 45, 10.0f, 0}, {6.0f, 45, 10.0f, 0}, {6.0f, 45, 10.0f, 0}});
            const int8_t offsets[4][2] = {{-10, -10}, {10, -10}, {-10, 10}, {10, 10}};
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                prim.m_layer[k].bytes[0] = static_cast<uint8_t>(offsets[k][0]);
                prim.m_layer[k].bytes[1] = static_cast<uint8_t>(offsets[k][1]);
            }
            return true;
        }
        case 36: {
            // Four small ten-segment ripples nested in one another that widen,
            // flatten and start again.
            prim.m_scale = 22.0f;
            SetRingBandShowcaseLayers(
                prim, {{2.0f, 74, 4.0f, 0}, {4.0f, 74, 5.0f, 0}, {6.0f, 74, 6.0f, 0}, {8.0f, 74, 7.0f, 0}});
            return true;
        }
        case 41: {
            // Four turning upright walls, taller outward: nothing for 200 frames,
            // then they rise in 90 frames and stand (draw at least 290 frames).
            prim.m_scale = 4.0f;
            SetRingBandShowcaseLayers(prim, {{8.0f, 90, 6.0f, 200},
                                             {11.0f, 90, 9.0f, 200},
                                             {14.0f, 90, 12.0f, 200},
                                             {17.0f, 90, 15.0f, 200}});
            return true;
        }
        case 50: {
            // Four turning, waving arches leaning outward on a wobbling radius.
            prim.m_scale = 10.0f;
            SetRingBandShowcaseLayers(prim, {{3.0f, 30, 10.0f, 200},
                                             {3.0f, 45, 12.0f, 200},
                                             {3.0f, 60, 14.0f, 200},
                                             {3.0f, 75, 16.0f, 200}});
            return true;
        }
        case 57: {
            // Four upright rings that flare up to their amplitude by frame 45,
            // fall again by frame 90 and fade.
            prim.m_scale = 8.0f;
            SetRingBandShowcaseLayers(prim, {{5.0f, 90, 0.0f, 200},
                                             {8.0f, 90, 0.0f, 200},
                                             {11.0f, 90, 0.0f, 200},
                                             {14.0f, 90, 0.0f, 200}});
            const uint8_t amplitudes[4] = {20, 16, 12, 8};
            for (size_t k = 0; k < prim.m_layer.size(); ++k) prim.m_layer[k].bytes[1] = amplitudes[k];
            return true;
        }
        default:
            return false;
    }
}
