/*
 * Turns pictures, plain colours and sprite images into four-vertex quads taken from the renderer's
 * pool. The rectangle methods work out corners and texture coordinates, have TakeQuad fill a pool
 * record and keep the pointer in m_quads, with positions as the caller gave them. Sprite quads add
 * the window's position and wait in m_spriteQuads until HandSpriteQuadsToRenderer passes them on.
 * Without a renderer nothing is queued.
 */
#include "ui/UIRPData.h"

#include <algorithm>
#include <utility>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/RenderPrim.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "ui/UIWindow.h"

namespace {

// Render flags of the sprite quads: no depth test, translucent.
constexpr uint32_t kSpriteQuadFlags = RPF_NOZ | RPF_SORTED;
// Sprite quad vertices sit on pixel centres.
constexpr float kPixelCentre = 0.5f;

// a / b, or 0 for a texture without a size.
float PictureTexCoord(float texels, int32_t size) {
    return size > 0 ? texels / static_cast<float>(size) : 0.0f;
}

}  // namespace

UIRPData::UIRPData() = default;

// Only the texture is deleted; the queued quads are records of the renderer's pool.
UIRPData::~UIRPData() { delete m_texture; }

// Returns null without a renderer, so callers test the result before queueing it.
RPRIM_QUAD* UIRPData::TakeQuad(const QuadCorners& corners, CTexture* texture, uint32_t colour) {
    if (g_renderer == nullptr) return nullptr;
    RPRIM_QUAD* prim = g_renderer->AllocQuadPrim();
    for (int i = 0; i < 4; ++i) {
        TLVERTEX& vertex = prim->quad[i];
        vertex.x = corners.x[i];
        vertex.y = corners.y[i];
        vertex.z = kWindowQuadZ;
        vertex.rhw = kWindowQuadRhw;
        vertex.diffuse = colour;
        vertex.specular = 0xFF000000;
        vertex.tu = corners.u[i];
        vertex.tv = corners.v[i];
    }
    // Pool records keep their fields from their last use.
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    // No index list: the strip uses the four vertices in the order they are stored.
    prim->indices = nullptr;
    prim->indexCount = 0;
    prim->firstPass = 1;
    prim->primType = platform::PrimitiveType::TriangleStrip;
    prim->texture = texture;
    return prim;
}

// Corners go upper left, upper right, lower left, lower right. A triangle strip needs this zigzag:
// it draws 0-1-2 and 1-2-3, which share the diagonal 1-2 and fill the rectangle.
UIRPData::QuadCorners UIRPData::RectCorners(float left, float top, float right, float bottom, float u0,
                                            float v0, float u1, float v1) {
    QuadCorners corners;
    const float xs[4] = {left, right, left, right};
    const float ys[4] = {top, top, bottom, bottom};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    std::copy(std::begin(xs), std::end(xs), corners.x);
    std::copy(std::begin(ys), std::end(ys), corners.y);
    std::copy(std::begin(us), std::end(us), corners.u);
    std::copy(std::begin(vs), std::end(vs), corners.v);
    return corners;
}

void UIRPData::QueueTextureQuad(float x, float y, CTexture* texture, uint32_t colour, int32_t w, int32_t h,
                                float startU, float startV, float uvScale) {
    const auto usedWidth = static_cast<int32_t>(texture->GetUsedWidth());
    const auto usedHeight = static_cast<int32_t>(texture->GetUsedHeight());
    // A width or height of 0 stands for the image's own used size, each axis by itself.
    const int32_t quadWidth = w != 0 ? w : usedWidth;
    const int32_t quadHeight = h != 0 ? h : usedHeight;
    // A quad smaller than the image shows its top-left part at 1:1; a larger one stretches the whole image.
    const auto shownWidth = static_cast<float>(std::min(usedWidth, quadWidth));
    const auto shownHeight = static_cast<float>(std::min(usedHeight, quadHeight));
    const int32_t texWidth = texture->GetWidth();
    const int32_t texHeight = texture->GetHeight();
    // Coordinates divide by the full texture size, not the used size. For an image 100 wide in a
    // texture 128 wide, with start 0 and scale 1, a quad of 60 ends at u = 60/128, while a quad of
    // 150 ends at 100/128 and stretches.
    const QuadCorners corners =
        RectCorners(x, y, x + static_cast<float>(quadWidth), y + static_cast<float>(quadHeight),
                    PictureTexCoord(startU, texWidth) * uvScale, PictureTexCoord(startV, texHeight) * uvScale,
                    PictureTexCoord(shownWidth + startU, texWidth) * uvScale,
                    PictureTexCoord(shownHeight + startV, texHeight) * uvScale);
    if (RPRIM_QUAD* quad = TakeQuad(corners, texture, colour)) m_quads.push_back(quad);
}

void UIRPData::AddTextureQuad(int32_t x, int32_t y, const char* textureName, uint32_t colour, int32_t w,
                              int32_t h) {
    CTexture* texture = CTextureCache::GetInstance().GetTexture(textureName, false, false);
    QueueTextureQuad(static_cast<float>(x), static_cast<float>(y), texture, colour, w, h, g_texelOffsetU,
                     g_texelOffsetV, 1.0f);
}

// Always maps the whole used image onto w by h, so a 100 wide image in a 50 wide quad is squeezed
// to half, where QueueTextureQuad would show its left 50 pixels. A zero size is not replaced by
// the image's size here.
void UIRPData::AddTextureQuadStretched(int32_t x, int32_t y, CTexture* texture, uint32_t colour, int32_t w,
                                       int32_t h) {
    if (texture == nullptr) return;
    const int32_t texWidth = texture->GetWidth();
    const int32_t texHeight = texture->GetHeight();
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    const QuadCorners corners = RectCorners(
        left, top, left + static_cast<float>(w), top + static_cast<float>(h),
        PictureTexCoord(g_texelOffsetU, texWidth), PictureTexCoord(g_texelOffsetV, texHeight),
        PictureTexCoord(static_cast<float>(texture->GetUsedWidth()) + g_texelOffsetU, texWidth),
        PictureTexCoord(static_cast<float>(texture->GetUsedHeight()) + g_texelOffsetV, texHeight));
    if (RPRIM_QUAD* quad = TakeQuad(corners, texture, colour)) m_quads.push_back(quad);
}

void UIRPData::AddTextureQuadEx(int32_t x, int32_t y, CTexture* texture, uint32_t colour, int32_t w,
                                int32_t h, int32_t stretch) {
    // Only the value 1 squeezes a large image into the quad; any other value cuts it off at the
    // quad's edge.
    if (stretch == 1) {
        AddTextureQuadStretched(x, y, texture, colour, w, h);
        return;
    }
    if (texture == nullptr) return;
    QueueTextureQuad(static_cast<float>(x), static_cast<float>(y), texture, colour, w, h, g_texelOffsetU,
                     g_texelOffsetV, 1.0f);
}

void UIRPData::AddTextureQuadPart(float x, float y, const char* textureName, uint32_t colour, int32_t w,
                                  int32_t h, int32_t zoomPercent, int32_t srcX, int32_t srcY) {
    // Also keeps the division below away from zero.
    if (zoomPercent < 1) return;
    CTexture* texture = CTextureCache::GetInstance().GetTexture(textureName, false, false);
    // The scale applies to the start as well as the extent, so srcX and srcY count in zoomed
    // pixels. At 200 percent the scale is 0.5: srcX 80 starts at texel 40, and a quad 100 wide
    // over an image at least that wide covers 50 texels.
    QueueTextureQuad(x, y, texture, colour, w, h, static_cast<float>(srcX), static_cast<float>(srcY),
                     100.0f / static_cast<float>(zoomPercent));
}

void UIRPData::AddColorQuad(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    const QuadCorners corners = RectCorners(left, top, left + static_cast<float>(w),
                                            top + static_cast<float>(h), 0.0f, 0.0f, 0.0f, 0.0f);
    // With a null texture the vertex colour alone paints the quad, so the texture coordinates can
    // stay 0.
    if (RPRIM_QUAD* quad = TakeQuad(corners, nullptr, colour)) m_quads.push_back(quad);
}

void UIRPData::SetColorQuad(int32_t w, int32_t h, uint32_t colour) {
    // Drops whatever was queued before, leaving this quad as the only one.
    m_quads.clear();
    AddColorQuad(0, 0, w, h, colour);
}

// ---- Sprite quads of UIWindow ----

void UIWindow::AddSpriteQuad(int32_t x, int32_t y, int32_t /*spare1*/, int32_t /*spare2*/,
                             const CSprImage* image, const CSprClip* layer, float zoom, int32_t angle,
                             uint32_t colour, const uint32_t* palette, float scale) {
    if (image == nullptr || layer == nullptr || g_renderer == nullptr) return;

    // Left, top, right and bottom texture coordinates, in the order RectCorners takes them.
    float uv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    CTexture* texture = nullptr;
    // Images outside the indexed list bring their own texture. Indexed ones need a palette to get
    // colours, so their texture comes from the renderer's sprite cache, looked up first and filled
    // on a miss.
    if (layer->spriteType != CSprRes::kIndexedList) {
        texture = image->texture;
        if (texture == nullptr) return;
        uv[2] = PictureTexCoord(static_cast<float>(image->width), texture->GetWidth());
        uv[3] = PictureTexCoord(static_cast<float>(image->height), texture->GetHeight());
    } else {
        texture = g_renderer->FindCachedSprite(image, palette, uv);
        if (texture == nullptr) texture = g_renderer->CacheSpriteImage(image, palette, uv);
        if (texture == nullptr) return;
    }

    const float originX = static_cast<float>(x + m_x);
    const float originY = static_cast<float>(y + m_y);
    const auto offsetX = static_cast<float>(layer->x);
    const auto offsetY = static_cast<float>(layer->y);
    const auto imageWidth = static_cast<float>(image->width);
    const auto imageHeight = static_cast<float>(image->height);
    // A halved image is drawn at double size to make up for it: with halvedX 1, an image 40 wide
    // counts as 80.
    const auto repeatX = static_cast<float>(image->halvedX + 1);
    const auto repeatY = static_cast<float>(image->halvedY + 1);
    const float left = offsetX * zoom * layer->zoomX;
    // The far edge is the last pixel, not one past it. With width 32, offset -16, no halving and
    // all zooms and scale at 1, left is -16 and right is 15.
    const float right = (repeatX * imageWidth + offsetX - 1.0f) * zoom * layer->zoomX * scale;
    const float top = offsetY * zoom * layer->zoomY;
    const float bottom = (imageHeight * repeatY + offsetY - 1.0f) * zoom * layer->zoomY * scale;

    QuadCorners corners;
    if (angle == 0) {
        const bool mirrored = (layer->flags & 1) != 0;
        // Mirroring swaps the left and right positions while the texture coordinates stay put,
        // which flips the picture.
        corners =
            RectCorners(originX + (mirrored ? right : left), originY + top,
                        originX + (mirrored ? left : right), originY + bottom, uv[0], uv[1], uv[2], uv[3]);
    } else {
        // Turns about the origin point, not the image's centre. Screen y grows downwards, so
        // positive angles turn clockwise: at 90 degrees the point (10, 0) lands at (0, 10), below
        // the origin.
        const float cosine = CosDeg(angle);
        const float sine = SinDeg(angle);
        const float px[4] = {left, right, left, right};
        const float py[4] = {top, top, bottom, bottom};
        // Called for the texture coordinates only; the loop below overwrites the zero positions.
        corners = RectCorners(0.0f, 0.0f, 0.0f, 0.0f, uv[0], uv[1], uv[2], uv[3]);
        for (int i = 0; i < 4; ++i) {
            corners.x[i] = originX + cosine * px[i] - sine * py[i];
            corners.y[i] = originY + sine * px[i] + cosine * py[i];
        }
    }
    for (int i = 0; i < 4; ++i) {
        corners.x[i] += kPixelCentre;
        corners.y[i] += kPixelCentre;
    }
    if (RPRIM_QUAD* quad = TakeQuad(corners, texture, colour)) m_spriteQuads.push_back(quad);
}

void UIWindow::HandSpriteQuadsToRenderer() {
    // The list is emptied before the renderer check, so no pool pointers linger for a later call,
    // even when there is nothing to hand them to. The quads are added in the order they were
    // queued.
    std::vector<RPRIM_QUAD*> quads = std::move(m_spriteQuads);
    m_spriteQuads.clear();
    if (g_renderer == nullptr) return;
    for (RPRIM_QUAD* quad : quads) g_renderer->AddPrim(quad, kSpriteQuadFlags);
}
