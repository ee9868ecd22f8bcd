/*
 * Decides which layer of a character stands at a drawing position, and finds the texture and
 * coordinates for a sprite image. The order joins two layers looked up by priority with fixed
 * tables that depend on the direction, taken as action minus baseAction. Textures come from the
 * image itself or from the renderer's sprite cache, which needs a palette.
 */
#include "3dlib/LayerDrawing.h"

#include <algorithm>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "resource/CImfRes.h"
#include "resource/CSprRes.h"

int32_t SceneTintFlag = 0;

namespace {

// The fixed kinds after the two layers of the priority file, in drawing order.
constexpr int32_t kFrontFacingOrder[7] = {2, 3, 4, 8, 5, 6, 7};
// One entry shorter than the front order: layer 7 is handled before this table is reached.
constexpr int32_t kSideFacingOrder[6] = {2, 3, 4, 8, 5, 6};

int32_t LayerWithPriority(const CImfRes* imf, int32_t priority, int32_t action, int32_t motion) {
    if (imf == nullptr) return LAYER_NONE;
    const int32_t layer = imf->GetLayerByPriority(priority, action, motion);
    return layer < 0 ? LAYER_NONE : layer;
}

}  // namespace

// Directions 0, 1, 6 and 7 face the viewer: the hand-held layer 7 is drawn
// last. Directions 2-5 face away: layer 7 is drawn first, behind the body.
int32_t GetLayerDrawOrder(const CImfRes* imf, int32_t position, int32_t baseAction, int32_t action,
                          int32_t motion) {
    const int32_t direction = action - baseAction;
    // Positions count down while k follows the drawing order: position 8 gives k 0, drawn first.
    const int32_t k = 8 - position;
    // These bounds also keep the table indexes below in range: k - 2 ends at 6, k - 3 at 5.
    if (direction < 0 || direction > 7 || k < 0 || k > 8) return LAYER_NONE;
    const bool facesAway = direction >= 2 && direction <= 5;
    if (!facesAway) {
        if (k == 0) return LayerWithPriority(imf, 1, action, motion);
        if (k == 1) return LayerWithPriority(imf, 0, action, motion);
        return kFrontFacingOrder[k - 2];
    }
    if (k == 0) return LAYER_HAND3;
    if (k == 1) return LayerWithPriority(imf, 1, action, motion);
    if (k == 2) return LayerWithPriority(imf, 0, action, motion);
    // For example, position 5 gives k 3 and so the first entry, layer 2.
    return kSideFacingOrder[k - 3];
}

int32_t IsHeadLayer(int32_t kind) { return kind == LAYER_HEAD ? 1 : 0; }

bool IsWeaponLayerAction(int32_t action) {
    return (action >= 32 && action <= 39) || (action >= 80 && action <= 95);
}

CTexture* FindSpriteImageTexture(const CSprImage& image, const uint32_t* palette, float uv[4]) {
    if (image.texture != nullptr) {
        const CTexture& own = *image.texture;
        uv[0] = 0.0f;
        uv[1] = 0.0f;
        // The used part may be smaller than the texture: 24 used of 32 texels gives u1 = 0.75. A
        // zero size gives 1 instead of dividing by zero.
        uv[2] = own.GetWidth() > 0 ? static_cast<float>(own.GetUsedWidth()) / own.GetWidth() : 1.0f;
        uv[3] = own.GetHeight() > 0 ? static_cast<float>(own.GetUsedHeight()) / own.GetHeight() : 1.0f;
        return image.texture;
    }
    // Here uv is left unwritten, so use it only with a non-null result.
    if (palette == nullptr) return nullptr;
    CTexture* texture = g_renderer->FindCachedSprite(&image, palette, uv);
    if (texture == nullptr) texture = g_renderer->CacheSpriteImage(&image, palette, uv);
    return texture;
}
