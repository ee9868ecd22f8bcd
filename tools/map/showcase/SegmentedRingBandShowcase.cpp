#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Only layer 0 draws: the other layers of the common look have no size.
void SegBandShowcaseLayer0Only(CEffectPrim& prim) {
    for (size_t i = 1; i < prim.m_layer.size(); ++i) prim.m_layer[i].state = 0;
}

// Layer 0 as a band of `radius` from `start` over `sweep` degrees.
PrimLayer& SegBandShowcaseArc(CEffectPrim& prim, int16_t start, int16_t sweep, float radius) {
    SegBandShowcaseLayer0Only(prim);
    PrimLayer& layer = prim.m_layer[0];
    layer.angle = start;
    layer.spin = sweep;
    layer.fvalue = radius;
    return layer;
}

}  // namespace

bool ShowcaseSegmentedRingBandPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 62: {
            // A turning crown: a 120-degree arc of radius 15 round the player
            // whose blades lean out by 60 degrees and grow along the arc.
            PrimLayer& layer = SegBandShowcaseArc(prim, 0, 120, 15.0f);
            layer.viewAngle = 0;  // type: keeps its radius and alpha
            layer.size = 2.0f;    // lift of the inner edge
            layer.word = 60;      // lean of the blades
            for (size_t i = 0; i < layer.values.size(); ++i) layer.values[i] = 8.0f + static_cast<float>(i);
            prim.m_scale = 4.0f;  // blue preset
            return true;
        }
        case 73: {
            // A full crown ring of radius 15 on the ground, blades leaning
            // out by 45 degrees. The ring flashes for about 14 frames, so it
            // starts 20 frames late to be lit on frame 30.
            PrimLayer& layer = SegBandShowcaseArc(prim, 0, 360, 15.0f);
            layer.frame = -20;
            layer.word = 45;
            layer.size = 15.0f;
            prim.m_scale = 4.0f;
            return true;
        }
        case 74: {
            // A profile wall standing on a half circle of radius 15 behind
            // the player, rising from 2 to 22 along the arc.
            PrimLayer& layer = SegBandShowcaseArc(prim, 180, 180, 15.0f);
            layer.alpha = 100;
            layer.word = 90;  // upright
            for (size_t i = 0; i < layer.values.size(); ++i) layer.values[i] = 2.0f + static_cast<float>(i);
            prim.m_scale = 7.0f;  // green preset
            return true;
        }
        case 77: {
            // A full band of radius 18 and height 8 round the player's
            // chest, tilted by 20 degrees, turning by 5 degrees a frame.
            PrimLayer& layer = SegBandShowcaseArc(prim, 0, 360, 18.0f);
            layer.size = 4.0f;         // half height
            layer.values[0] = -12.0f;  // lift
            layer.values[1] = 5.0f;    // turn speed
            layer.word = 20;           // tilt
            prim.m_scale = 4.0f;
            return true;
        }
        case 91: {
            // A band like 77's fading in, widening by 1% a frame (radius
            // 13.5 on frame 30) and tilting further by 1 or 2 degrees a frame
            // from flat (about 45 degrees on frame 30).
            PrimLayer& layer = SegBandShowcaseArc(prim, 0, 360, 10.0f);
            layer.alpha = 100;
            layer.size = 4.0f;
            layer.values[0] = -12.0f;
            layer.values[1] = 5.0f;
            layer.word = 0;
            prim.m_scale = 11.0f;  // light blue preset
            return true;
        }
        case 93: {
            // A seven-coloured rainbow of radius 16 upright over the player
            // (twice as high as wide) in a white ring texture; it turns by a
            // degree a frame and stands on the ground on frame 30.
            prim.m_texture.clear();
            prim.AddTexture("effect\\ring_white.tga");
            PrimLayer& layer = SegBandShowcaseArc(prim, 150, 180, 16.0f);
            layer.alpha = 120;
            layer.word = 0;
            return true;
        }
        default:
            return false;
    }
}
