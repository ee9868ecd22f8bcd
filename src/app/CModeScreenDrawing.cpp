// Screen-space drawing of sprites and textures.

#include <array>
#include <utility>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/RenderPrim.h"
#include "app/CMode.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"

namespace {

constexpr float kSpriteZ = 0.000001f;
constexpr float kSpriteRhw = 0.999999f;
constexpr float kPixelCentre = 0.5f;

struct Corner {
    float x = 0.0f;
    float y = 0.0f;
};

void SetVertex(TLVERTEX& vertex, const Corner& at, float z, float rhw, uint32_t colour, float u, float v) {
    vertex.x = at.x;
    vertex.y = at.y;
    vertex.z = z;
    vertex.rhw = rhw;
    vertex.diffuse = colour;
    vertex.specular = 0xFF000000;
    vertex.tu = u;
    vertex.tv = v;
}

// Fills a quad in strip order (top-left, top-right, bottom-left,
// bottom-right) with texture coordinates (u0, v0)-(u1, v1) and adds it.
RPRIM* AddQuad(const std::array<Corner, 4>& corners, float z, float rhw, uint32_t colour, CTexture* texture,
               const std::array<float, 4>& uv, uint32_t flags) {
    // Without a primitive to fill, the quad is dropped and the caller gets null.
    RPRIM_QUAD* prim = g_renderer->AllocQuadPrim();
    if (prim == nullptr) return nullptr;
    // uv holds u0, v0, u1, v1. The strip draws corners 0, 1, 2 and then 1, 2, 3, so callers must
    // list their corners in this same order.
    SetVertex(prim->quad[0], corners[0], z, rhw, colour, uv[0], uv[1]);
    SetVertex(prim->quad[1], corners[1], z, rhw, colour, uv[2], uv[1]);
    SetVertex(prim->quad[2], corners[2], z, rhw, colour, uv[0], uv[3]);
    SetVertex(prim->quad[3], corners[3], z, rhw, colour, uv[2], uv[3]);
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    prim->indices = nullptr;
    prim->indexCount = 0;
    prim->primType = platform::PrimitiveType::TriangleStrip;
    prim->texture = texture;
    return g_renderer->AddPrim(prim, flags);
}

// (px, py) turned by `angle` whole degrees about (cx, cy).
Corner Rotate(float cx, float cy, float px, float py, int angle) {
    // px and py are offsets from the centre, not screen positions. As y grows downwards, positive
    // angles turn clockwise: at 90 degrees the offset (1, 0) becomes (0, 1).
    const float cosine = CosDeg(angle);
    const float sine = SinDeg(angle);
    return {cx + px * cosine - py * sine, cy + px * sine + py * cosine};
}

// The texture of a clip's image with its texture coordinates; null when it has none.
CTexture* ClipTexture(const CSprClip& clip, CSprRes& spr, std::array<float, 4>& uv) {
    const CSprImage* image = spr.GetImage(clip.spriteType, clip.spriteIndex);
    if (image == nullptr) return nullptr;
    // Images outside the indexed list bring their own texture; the indexed ones get theirs from
    // the renderer's sprite cache, together with the palette.
    if (clip.spriteType != CSprRes::kIndexedList) {
        CTexture* texture = image->texture;
        if (texture == nullptr || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return nullptr;
        // The image may fill only part of its texture: 96 used of 128 pixels give 0.75, which
        // keeps the unused rest out of the picture.
        uv = {0.0f, 0.0f,
              static_cast<float>(texture->GetUsedWidth()) / static_cast<float>(texture->GetWidth()),
              static_cast<float>(texture->GetUsedHeight()) / static_cast<float>(texture->GetHeight())};
        return texture;
    }
    const uint32_t* palette = spr.GetPalette().data();
    CTexture* texture = g_renderer->FindCachedSprite(image, palette, uv.data());
    // The image is put into the cache only when the lookup finds nothing, so a repeated draw can
    // reuse the texture.
    if (texture == nullptr) texture = g_renderer->CacheSpriteImage(image, palette, uv.data());
    return texture;
}

void DrawSpriteLayer(float x, float y, const CSprClip& clip, CSprRes& spr, float scale, int angle,
                     uint32_t colour, uint32_t renderFlags) {
    std::array<float, 4> uv = {0.0f, 0.0f, 1.0f, 1.0f};
    CTexture* texture = ClipTexture(clip, spr, uv);
    if (texture == nullptr) return;
    // Not null here: ClipTexture has already found this image, or the method would have returned.
    const CSprImage* image = spr.GetImage(clip.spriteType, clip.spriteIndex);
    const auto ox = static_cast<float>(clip.x);
    const auto oy = static_cast<float>(clip.y);
    // The edges are offsets from (x, y) and include the last pixel: a clip at -16 that is 32
    // pixels wide runs from -16 to 15 at scale and zoom 1.
    float left = ox * scale * clip.zoomX;
    float right = (ox + static_cast<float>(image->DrawnWidth()) - 1.0f) * scale * clip.zoomX;
    const float top = oy * scale * clip.zoomY;
    const float bottom = (oy + static_cast<float>(image->DrawnHeight()) - 1.0f) * scale * clip.zoomY;
    std::array<Corner, 4> corners;
    if (angle == 0) {
        // Swapping the edges while the texture coordinates stay mirrors the image inside the same
        // rectangle.
        if ((clip.flags & 1) != 0) std::swap(left, right);
        corners = {
            {{x + left, y + top}, {x + right, y + top}, {x + left, y + bottom}, {x + right, y + bottom}}};
    } else {
        // Turns about the sprite's anchor (x, y), not about the middle of the image.
        corners = {Rotate(x, y, left, top, angle), Rotate(x, y, right, top, angle),
                   Rotate(x, y, left, bottom, angle), Rotate(x, y, right, bottom, angle)};
    }
    // Added after the rotation, so the half-pixel shift is the same at any angle.
    for (Corner& corner : corners) {
        corner.x += kPixelCentre;
        corner.y += kPixelCentre;
    }
    AddQuad(corners, kSpriteZ, kSpriteRhw, colour, texture, uv, renderFlags);
}

}  // namespace

void DrawScreenSprite(float x, float y, CActRes* act, CSprRes* spr, int action, int motion, float scale,
                      int angle, uint32_t colour, uint32_t renderFlags) {
    // Null resources are accepted, so DrawCursor can pass on files that failed to load.
    if (g_renderer == nullptr || act == nullptr || spr == nullptr) return;
    for (const CSprClip& clip : act->GetMotion(action, motion).clips) {
        // An index of -1 marks a layer without an image.
        if (clip.spriteIndex == -1) continue;
        DrawSpriteLayer(x, y, clip, *spr, scale, angle, colour, renderFlags);
    }
}

RPRIM* DrawScreenTexture(const ScreenRect& rect, int angle, float rhw, uint32_t colour, CTexture* texture,
                         float leftU, float topV, float rightU, float bottomV) {
    // The size test also guards the divisions below.
    if (g_renderer == nullptr || texture == nullptr || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        return nullptr;
    const auto left = static_cast<float>(rect.left);
    const auto top = static_cast<float>(rect.top);
    const auto right = static_cast<float>(rect.right);
    const auto bottom = static_cast<float>(rect.bottom);
    std::array<Corner, 4> corners = {{{left, top}, {right, top}, {left, bottom}, {right, bottom}}};
    if (angle != 0) {
        const float cx = (left + right) / 2.0f;
        const float cy = (top + bottom) / 2.0f;
        // Rotate takes offsets, so the centre is subtracted first and the rectangle turns in
        // place.
        for (Corner& corner : corners) corner = Rotate(cx, cy, corner.x - cx, corner.y - cy, angle);
    }
    // The caller's coordinates run over the used part of the texture: with 200 of 256 pixels used,
    // a rightU of 1 becomes 0.78125.
    const float uRatio =
        static_cast<float>(texture->GetUsedWidth()) / static_cast<float>(texture->GetWidth());
    const float vRatio =
        static_cast<float>(texture->GetUsedHeight()) / static_cast<float>(texture->GetHeight());
    const std::array<float, 4> uv = {leftU * uRatio, topV * vRatio, rightU * uRatio, bottomV * vRatio};
    // The depth follows from rhw, unlike the fixed depth of the sprites, and the corners get no
    // half-pixel shift.
    return AddQuad(corners, CalcProjectedZ(rhw), rhw, colour, texture, uv, kScreenDrawFlags);
}
