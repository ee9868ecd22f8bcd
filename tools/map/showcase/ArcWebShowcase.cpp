#include <array>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Id 135: four arches of 20 segments rising from 10 units above the player
// and leaning out 40 units in four headings, all turning the same way:
// layer 0's red-to-white tube and the red ribbons of layers 1 to 3 to it.
void ShowcaseArcWeb(CEffectPrim& prim) {
    prim.m_texture.clear();
    prim.AddTexture("effect\\white02.bmp");
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& arch = prim.m_layer[index];
        arch.alpha = 200;  // fades from frame 61
        arch.viewAngle = 1;
        arch.spin = 0;
        arch.size = 0.6f;     // tube radius
        arch.fvalue = 20.0f;  // arch scale
        arch.word = 0;        // each layer starts turning 10 frames after the one before: a fan
        arch.point[1] = C3dVector{1.0f, 20.0f, 0.0f};  // height factor, segments
        arch.values = {};
        arch.bytes = {};
    }
}

}  // namespace

bool ShowcaseArcWebPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 135:
            ShowcaseArcWeb(prim);
            return true;
        default:
            return false;
    }
}
