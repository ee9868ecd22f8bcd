#include <cstddef>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// The sample client has no effect sprite of these kinds: the emotion icons
// of the effect sprite folder stand in for one.
void UseAfterImageShowcaseSprite(CEffectPrim& prim) {
    prim.SetSprRes("이팩트\\emotion.spr");
    prim.SetActRes("이팩트\\emotion.act");
}

}  // namespace

bool ShowcaseSpriteAfterImagePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 167:
            // A sprite flying off sideways and up from above the player with eight after-images,
            // drawn four times (one per layer) at offsets 6 apart, each with its glow.
            UseAfterImageShowcaseSprite(prim);
            prim.m_relPos = C3dVector{0.0f, -5.0f, 0.0f};
            prim.m_speed = 0.4f;
            prim.m_matrix.MakeRotateY(DegToRad(90));
            prim.m_matrix.AppendRotateX(DegToRad(-30));
            prim.m_trailCount = 8;
            for (size_t k = 0; k < prim.m_layer.size(); ++k)
                prim.m_layer[k].point[0] = C3dVector{0.0f, 0.0f, 6.0f * static_cast<float>(k)};
            return true;
        case 152:
            // The sprite at the player's feet fading in, drawn three times per layer at offsets that
            // wander on the screen, each copy with a green glow.
            UseAfterImageShowcaseSprite(prim);
            prim.m_alpha = 0.0f;
            for (PrimLayer& layer : prim.m_layer) {
                layer.bytes[0] = 2;
                layer.fvalue = 1.0f;
                for (size_t i = 0; i < 6; ++i) layer.values[i + 6] = 300.0f;
            }
            return true;
        case 153:
            // The sprite at the player's feet fading in additively, with a thin glow.
            UseAfterImageShowcaseSprite(prim);
            prim.m_alpha = 0.0f;
            for (PrimLayer& layer : prim.m_layer) layer.bytes[2] = 1;
            return true;
        case 168:
            // The sprite drawn once on the ground under the player.
            UseAfterImageShowcaseSprite(prim);
            return true;
        default:
            return false;
    }
}
