/*
 * Decides the order in which a character's layers are drawn and turns a single sprite image into a
 * textured quad for the renderer. The order comes from the facing direction, with two of the nine
 * places filled from the priority file and the rest from fixed tables. DrawSpriteImageQuad gets
 * its texture and coordinates from FindSpriteImageTexture, fills four vertices and hands the
 * primitive to g_renderer.
 */
#include "actor/LayerDrawing.h"

#include <algorithm>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "actor/CGameActor.h"
#include "platform/RenderStates.h"
#include "resource/CImfRes.h"
#include "resource/CSprRes.h"

int32_t SceneTintFlag = 0;

namespace {

// The fixed kinds after the two layers of the priority file, in drawing order.
constexpr int32_t kFrontFacingOrder[7] = {2, 3, 4, 8, 5, 6, 7};
// Kind 7 is absent because it has already been given out as the first step when the actor faces
// away.
constexpr int32_t kSideFacingOrder[6] = {2, 3, 4, 8, 5, 6};

int32_t LayerWithPriority(const CImfRes* imf, int32_t priority, int32_t action, int32_t motion) {
    if (imf == nullptr) return LAYER_NONE;
    const int32_t layer = imf->GetLayerByPriority(priority, action, motion);
    return layer < 0 ? LAYER_NONE : layer;
}

}  // namespace

void LayerDrawParam::Init(float leftValue, float topValue, float rightValue, float bottomValue,
                          float depthValue) {
    left = leftValue;
    top = topValue;
    right = rightValue;
    bottom = bottomValue;
    depth = depthValue;
}

// The rectangle only grows, so the caller must start it from a real quad or from inverted limits;
// starting at all zeros would always keep the screen's corner inside.
void UnionDrawRect(LayerDrawParam& bounds, const LayerQuad& quad) {
    bounds.left = std::min(bounds.left, quad.left);
    bounds.top = std::min(bounds.top, quad.top);
    bounds.right = std::max(bounds.right, quad.right);
    bounds.bottom = std::max(bounds.bottom, quad.bottom);
}

// Directions 0, 1, 6 and 7 face the viewer: the hand-held layer 7 is drawn
// last. Directions 2-5 face away: layer 7 is drawn first, behind the body.
int32_t GetLayerDrawOrder(const CImfRes* imf, int32_t position, int32_t baseAction, int32_t action,
                          int32_t motion) {
    const int32_t direction = action - baseAction;
    const int32_t k = 8 - position;
    // This check keeps the table lookups in range: k - 2 reaches at most 6 and k - 3 at most 5.
    // For example, action 35 with base action 32 is direction 3, facing away, and position 8 gives
    // k = 0 and so LAYER_HAND3.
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
    return kSideFacingOrder[k - 3];
}

int32_t IsHeadLayer(int32_t kind) { return kind == LAYER_HEAD ? 1 : 0; }

bool IsWeaponLayerAction(int32_t action) {
    return (action >= 32 && action <= 39) || (action >= 80 && action <= 95);
}

// An image with its own texture needs no palette and uses just the filled part: 100 used of 128
// pixels gives a right edge of 0.78125. Other images are looked up in the renderer's sprite cache
// and added on a miss. The result can be null, and g_renderer must exist for the cache path.
CTexture* FindSpriteImageTexture(const CSprImage& image, const uint32_t* palette, float uv[4]) {
    if (image.texture != nullptr) {
        const CTexture& own = *image.texture;
        uv[0] = 0.0f;
        uv[1] = 0.0f;
        uv[2] = own.GetWidth() > 0 ? static_cast<float>(own.GetUsedWidth()) / own.GetWidth() : 1.0f;
        uv[3] = own.GetHeight() > 0 ? static_cast<float>(own.GetUsedHeight()) / own.GetHeight() : 1.0f;
        return image.texture;
    }
    if (palette == nullptr) return nullptr;
    CTexture* texture = g_renderer->FindCachedSprite(&image, palette, uv);
    if (texture == nullptr) texture = g_renderer->CacheSpriteImage(&image, palette, uv);
    return texture;
}

namespace {

void SetVertex(TLVERTEX& vertex, float x, float y, float u, float v, const LayerQuad& quad) {
    vertex.x = x;
    vertex.y = y;
    vertex.z = quad.depth1;
    vertex.rhw = quad.depth2;
    vertex.diffuse = quad.colour;
    vertex.specular = 0xFF000000;
    vertex.tu = u;
    vertex.tv = v;
}

}  // namespace

void DrawSpriteImageQuad(CGameActor& actor, const LayerQuad& quad, const uint32_t* palette,
                         uint32_t renderFlags) {
    if (g_renderer == nullptr || quad.image == nullptr) return;
    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // An image without a texture (no palette, too large for the sprite pages,
    // or a page that could not be made) is left out rather than drawn as a
    // blank rectangle.
    CTexture* texture = FindSpriteImageTexture(*quad.image, palette, uv);
    if (texture == nullptr) return;
    float u0 = uv[0];
    float u1 = uv[2];
    // Swapping the two horizontal coordinates flips the picture while the quad's corners stay
    // where they are.
    if (quad.mirrored) std::swap(u0, u1);

    RPRIM_QUAD* prim = g_renderer->AllocQuadPrim();
    // The corners go top left, top right, bottom left, bottom right, the zigzag a triangle strip
    // needs to cover the rectangle with two triangles.
    SetVertex(prim->quad[0], quad.left, quad.top, u0, uv[1], quad);
    SetVertex(prim->quad[1], quad.right, quad.top, u1, uv[1], quad);
    SetVertex(prim->quad[2], quad.left, quad.bottom, u0, uv[3], quad);
    SetVertex(prim->quad[3], quad.right, quad.bottom, u1, uv[3], quad);
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    prim->indices = nullptr;
    prim->indexCount = 0;
    prim->texture = texture;
    prim->primType = platform::PrimitiveType::TriangleStrip;
    prim->firstPass = g_renderer->GetTwoPassAlpha() != 0 ? 0 : 1;
    prim->srcBlend = platform::Blend::SrcAlpha;
    // The comparison is exact: one further flag in renderFlags brings back ordinary alpha
    // blending. The actor's extra flags are added only in AddPrim below, so they do not affect
    // this choice.
    prim->destBlend =
        renderFlags == (RPF_SORTED | RPF_OWNBLEND) ? platform::Blend::One : platform::Blend::InvSrcAlpha;
    prim->renderMode = 0;
    g_renderer->AddPrim(prim, renderFlags | actor.m_extraRenderFlags);
}
