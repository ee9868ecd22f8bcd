// Drawing of the ground: tiles with water and light maps, the plain
// half-transparent tiles, see-through marking, the water animation and the
// overlays laid on attribute cells.
#include <algorithm>

#include "3dlib/C3dDevice.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/ClientOptions.h"
#include "3dlib/LayerDrawing.h"
#include "3dlib/SceneLight.h"
#include "resource/C3dAttr.h"
#include "resource/StringUtils.h"

namespace {

// Frames are numbered 0 to 31. The same count bounds the tick counter and the frame number in
// AdvanceWater, so the two must stay in step.
constexpr int32_t kWaterFrames = 32;
// White with its own alpha in the top byte, so the ground under the water still shows through the
// texture.
constexpr uint32_t kWaterColour = 0x90FFFFFF;
// Water of this type takes the map's ambient light as its colour and gets full alpha, see
// DrawWater.
constexpr int32_t kWaterTypeAmbient = 4;
// Both biases are subtracted from the projected z of an overlay, because an overlay lies in the
// same place as the ground surface and would otherwise compete with it for the same depth.
constexpr float kCellTextureBias = 1.0f / 32768.0f;
constexpr float kCellTextureUVBias = 0.10003052f;
constexpr uint32_t kBlendSrcAlpha = 5;
constexpr uint32_t kBlendInvSrcAlpha = 6;

// The old alpha is replaced, not scaled: 0xFF8040C0 with alpha 128 gives 0x808040C0. The alpha
// must fit in 0 to 255, as higher bits are lost in the shift.
uint32_t WithAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFF) | (alpha << 24); }

// The colour with red, green and blue scaled by the map's scene colour.
uint32_t MultiplySceneColour(uint32_t colour) {
    const auto& scene = g_sceneLight.m_lightColor;
    // Alpha is carried over unscaled, so tinting does not change how transparent a vertex is.
    uint32_t result = colour & 0xFF000000;
    for (int32_t channel = 0; channel < 3; ++channel) {
        const int32_t shift = 16 - 8 * channel;
        const float value =
            static_cast<float>((colour >> shift) & 0xFF) * scene[static_cast<size_t>(channel)];
        // Without the clamp a scene factor above 1 would spill into the neighbouring channel: 200
        // at a factor of 1.5 would be 300, and is held at 255.
        result |= static_cast<uint32_t>(std::clamp(value, 0.0f, 255.0f)) << shift;
    }
    return result;
}

// The value is clamped before it is scaled, so light outside 0 to 1 still fits a byte. The
// fraction is cut off: 0.5 gives 127.
uint8_t ChannelByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

// A quad record of the renderer, set up as a four-vertex strip with `texture`.
RPRIM_QUAD* TakeQuad(CTexture* texture) {
    // The record draws from its own quad array, which the callers fill. As a strip its triangles
    // are corners 0, 1, 2 and 1, 2, 3, so bit 0 of a corner number picks the side along x and bit
    // 1 the side along the other ground axis. The blend factors are not set here. Nothing is
    // queued until the caller passes the record to AddPrim.
    RPRIM_QUAD* prim = g_renderer->AllocQuadPrim();
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    prim->indices = nullptr;
    prim->indexCount = 0;
    prim->firstPass = 1;
    prim->primType = platform::PrimitiveType::TriangleStrip;
    prim->texture = texture;
    return prim;
}

}  // namespace

void C3dGround15::SetWaterParams(float level, int32_t type, int32_t animSpeed, int32_t pitch, int32_t speed,
                                 float height) {
    // Level and wave values take effect at the next drawing, since WaterHeightAt reads them
    // directly. A new type changes the texture only when AdvanceWater next runs.
    m_waterLevel = level;
    m_waterType = type;
    // The frame is the tick counter divided by the speed: a speed below 1
    // would divide by zero, so it is taken as 1.
    m_waterAnimSpeed = std::max(1, animSpeed);
    m_wavePitch = pitch;
    // The remainder lies within -359 to 359, so for a positive speed the single subtraction of 360
    // in AdvanceWater is enough to bring the phase back.
    m_waveSpeed = speed % 360;
    m_waveHeight = height;
}

// One call is one tick. At speed 3 the counter runs through 0 to 95 and the picture changes every
// third call, while the wave phase moves on at each call.
void C3dGround15::AdvanceWater() {
    // The lower bound is repeated here so that the division does not depend on SetWaterParams
    // having run first.
    const int32_t speed = std::max(1, m_waterAnimSpeed);
    ++m_waterFrameCounter;
    if (m_waterFrameCounter >= speed * kWaterFrames) {
        m_waterFrameCounter = 0;
    }
    const int32_t frame = (m_waterFrameCounter / speed) % kWaterFrames;
    std::string name;
    // Type 1 at frame 7 ends in water107.jpg: the frame is padded to two digits, the type is not.
    FormatString(name, "워터\\water%d%02d.jpg", m_waterType, frame);
    m_waterTexture = CTextureCache::GetInstance().GetTexture(name.c_str(), false, false);
    m_wavePhase += m_waveSpeed;
    // The phase wraps by a full turn, which leaves the sine unchanged: 170 plus a speed of 20
    // gives 190, stored as -170.
    if (m_wavePhase > 180) {
        m_wavePhase -= 360;
    }
}

// The arguments name a grid corner, not a tile. Neighbouring tiles ask for the same corner and get
// the same height, so the water has no gaps between tiles. Corners with the same gx + gy share a
// height, so the wave crests run diagonally.
float C3dGround15::WaterHeightAt(int32_t gx, int32_t gy) const {
    if (m_waveHeight == 0.0f) {
        return m_waterLevel;
    }
    // With level 10, height 2, pitch 50 and phase 40, corner (1, 1) has the angle 1 * 50 + 40 = 90
    // and the height 12.
    return m_waterLevel + m_waveHeight * SinDeg((gx + gy - 1) * m_wavePitch + m_wavePhase);
}

void C3dGround15::DrawTiles(const C3dMatrix& view, const TileRect& rect, bool clip) {
    if (g_renderer == nullptr) {
        return;
    }
    // Without a texture yet, one tick is run to load it. This also moves the wave phase on by one
    // step.
    if (m_waterTexture == nullptr) {
        AdvanceWater();
    }
    const uint32_t frame = g_renderer->GetFrameCount();
    // Both ends of the rectangle are inclusive. Clamping them to the map is what allows the tile
    // pointer to be used below without a null test.
    for (int32_t y = std::max(0, rect.y0); y <= std::min(rect.y1, m_height - 1); ++y) {
        for (int32_t x = std::max(0, rect.x0); x <= std::min(rect.x1, m_width - 1); ++x) {
            GROUND_TILE& tile = *GetTile(x, y);
            // The stamp lets a tile through once per frame, even when several rectangles overlap.
            // DrawTilesPlain uses the same stamp, so whichever of the two reaches a tile first
            // decides how it looks in that frame.
            if (tile.frameStamp == frame) {
                continue;
            }
            tile.frameStamp = frame;
            DrawTile(view, tile, x, y, clip);
        }
    }
}

void C3dGround15::DrawTile(const C3dMatrix& view, GROUND_TILE& tile, int32_t x, int32_t y, bool clip) {
    // Water depends on the top surface, because DrawWater compares its height with the top's
    // vertices. A tile with walls alone gets no water.
    if (tile.top != nullptr) {
        DrawWater(view, tile, x, y);
        DrawSurface(view, *tile.top, clip);
    }
    if (tile.wallY != nullptr) {
        DrawSurface(view, *tile.wallY, clip);
    }
    if (tile.wallX != nullptr) {
        DrawSurface(view, *tile.wallX, clip);
    }
}

void C3dGround15::DrawWater(const C3dMatrix& view, GROUND_TILE& tile, int32_t x, int32_t y) {
    float heights[4];
    for (int32_t k = 0; k < 4; ++k) {
        // Corner k is split into its two bits, so k = 3 is the grid corner (x + 1, y + 1). This
        // matches the strip order of the quad.
        heights[k] = WaterHeightAt(x + (k & 1), y + (k >> 1));
    }
    // y grows downward: the water shows where it lies above (smaller than)
    // some corner of the top.
    bool covers = false;
    // One water height, that of corner (x + 1, y), is tested against all four corners of the top.
    for (const GROUND_VERTEX& vertex : tile.top->vertices) {
        covers = covers || heights[1] < vertex.pos.y;
    }
    if (!covers) {
        return;
    }
    // The record is taken before it is known whether the water can be drawn. The early returns
    // below simply never queue it.
    RPRIM_QUAD* prim = TakeQuad(m_waterTexture);
    for (int32_t k = 0; k < 4; ++k) {
        // Just the height changes with the wave; x and z of the tile's water corners are used as
        // they are stored.
        tile.water[k].y = heights[k];
        if (!g_renderer->ProjectVertex(tile.water[k], view, prim->quad[k])) {
            return;
        }
    }
    const TLVERTEX* q = prim->quad;
    // The sign of this cross product tells which way the first triangle faces on screen, where y
    // grows downward. With q0 at (0, 0) and q1 at (10, 0), a q2 at (0, -10) gives 0 against -100
    // and is drawn, while (0, 10) gives 0 against 100 and is dropped. Equality drops a quad seen
    // edge-on.
    if ((q[2].x - q[0].x) * (q[1].y - q[0].y) <= (q[1].x - q[0].x) * (q[2].y - q[0].y)) {
        return;
    }
    uint32_t colour = kWaterColour;
    if (SceneTintFlag == 0 && m_waterType == kWaterTypeAmbient) {
        colour = 0xFF000000 | (static_cast<uint32_t>(ChannelByte(m_ambient.x)) << 16) |
                 (static_cast<uint32_t>(ChannelByte(m_ambient.y)) << 8) | ChannelByte(m_ambient.z);
    }
    // One water picture spreads over 4 by 4 tiles, a quarter per tile. Tile x = 6 has the
    // remainder 2 and covers u from 0.5 to 0.75, so neighbours join without a seam.
    const float u0 = static_cast<float>(x % 4) / 4.0f;
    const float v0 = static_cast<float>(y % 4) / 4.0f;
    for (int32_t k = 0; k < 4; ++k) {
        prim->quad[k].diffuse = colour;
        prim->quad[k].specular = 0xFF000000;
        prim->quad[k].tu = (k & 1) != 0 ? u0 + 0.25f : u0;
        prim->quad[k].tv = (k & 2) != 0 ? v0 + 0.25f : v0;
    }
    g_renderer->AddPrim(prim, RPF_SORTED);
}

bool C3dGround15::ProjectSurface(const C3dMatrix& view, const GROUND_SURFACE& surface, TLVERTEX out[4],
                                 bool clip) const {
    // The four bounds form the screen box of the corners. When the answer is false, `out` may be
    // filled in part and must not be used.
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    for (int32_t k = 0; k < 4; ++k) {
        // A corner at or behind the eye has no screen position: the surface is not drawn.
        if (!g_renderer->ProjectVertex(surface.vertices[k].pos, view, out[k])) {
            return false;
        }
        // The first corner starts the box. Starting from the zeros above would stretch it to the
        // screen's top left corner and keep surfaces that are out of view.
        minX = k == 0 ? out[k].x : std::min(minX, out[k].x);
        maxX = k == 0 ? out[k].x : std::max(maxX, out[k].x);
        minY = k == 0 ? out[k].y : std::min(minY, out[k].y);
        maxY = k == 0 ? out[k].y : std::max(maxY, out[k].y);
    }
    if (clip) {
        const auto width = static_cast<float>(g_renderer->GetWidth());
        const auto height = static_cast<float>(g_renderer->GetHeight());
        // The test uses the box, not the exact shape, so it can keep a slanted surface that just
        // misses the screen but does not drop one that reaches into it.
        if (maxX < 0.0f || minX >= width || maxY < 0.0f || minY >= height) {
            return false;
        }
    }
    return true;
}

void C3dGround15::DrawSurface(const C3dMatrix& view, GROUND_SURFACE& surface, bool clip) {
    TLVERTEX projected[4];
    if (!ProjectSurface(view, surface, projected, clip)) {
        return;
    }
    uint32_t colours[4];
    for (int32_t k = 0; k < 4; ++k) {
        const uint32_t lit = surface.vertices[k].colour;
        // A marked surface keeps its own vertex colours at about half alpha and skips the scene
        // colour. When SceneTintFlag is not 0 the mark has no effect here and the scene colour is
        // applied.
        colours[k] =
            (SceneTintFlag == 0 && surface.seeThrough) ? WithAlpha(lit, 128) : MultiplySceneColour(lit);
    }
    const bool lightmaps = GetClientOptions().lightmap != 0 && surface.lightmapTexture != nullptr;
    // With two texture stages, picture and light map go into one record with two sets of
    // coordinates. Otherwise they become two records with the same positions.
    if (lightmaps && g_twoStageBlend != 0) {
        RPRIM2_QUAD* prim = g_renderer->AllocMultiTexQuad();
        prim->vertices = prim->quad;
        prim->vertexCount = 4;
        prim->indices = nullptr;
        prim->indexCount = 0;
        prim->primType = platform::PrimitiveType::TriangleStrip;
        prim->texture0 = surface.texture;
        prim->texture1 = surface.lightmapTexture;
        for (int32_t k = 0; k < 4; ++k) {
            TLVERTEX2& vertex = prim->quad[k];
            vertex.x = projected[k].x;
            vertex.y = projected[k].y;
            vertex.z = projected[k].z;
            vertex.rhw = projected[k].rhw;
            vertex.diffuse = colours[k];
            vertex.specular = 0xFF000000;
            vertex.tu = surface.vertices[k].u;
            vertex.tv = surface.vertices[k].v;
            vertex.tu2 = surface.vertices[k].lu;
            vertex.tv2 = surface.vertices[k].lv;
        }
        g_renderer->AddMultiTexPrim(prim, 0);
        return;
    }
    // The light map is queued first under its own flag, then the picture follows as ordinary
    // ground. A surface without a light map, or with the option off, goes straight to the second
    // part.
    if (lightmaps) {
        RPRIM_QUAD* light = TakeQuad(surface.lightmapTexture);
        for (int32_t k = 0; k < 4; ++k) {
            // The whole projected vertex is copied first for its position; colour and texture
            // coordinates must be set after it or the copy would overwrite them.
            light->quad[k] = projected[k];
            light->quad[k].diffuse = colours[k];
            light->quad[k].specular = 0xFF000000;
            light->quad[k].tu = surface.vertices[k].lu;
            light->quad[k].tv = surface.vertices[k].lv;
        }
        g_renderer->AddPrim(light, RPF_LIGHTMAP);
    }
    RPRIM_QUAD* prim = TakeQuad(surface.texture);
    for (int32_t k = 0; k < 4; ++k) {
        prim->quad[k] = projected[k];
        prim->quad[k].diffuse = colours[k];
        prim->quad[k].specular = 0xFF000000;
        prim->quad[k].tu = surface.vertices[k].u;
        prim->quad[k].tv = surface.vertices[k].v;
    }
    g_renderer->AddPrim(prim, RPF_GROUND);
}

// The plain variant leaves out water, light maps and the scene colour, but respects the same
// per-frame stamp as DrawTiles.
void C3dGround15::DrawTilesPlain(const C3dMatrix& view, const TileRect& rect, bool clip) {
    if (g_renderer == nullptr) {
        return;
    }
    const uint32_t frame = g_renderer->GetFrameCount();
    for (int32_t y = std::max(0, rect.y0); y <= std::min(rect.y1, m_height - 1); ++y) {
        for (int32_t x = std::max(0, rect.x0); x <= std::min(rect.x1, m_width - 1); ++x) {
            GROUND_TILE& tile = *GetTile(x, y);
            if (tile.frameStamp == frame) {
                continue;
            }
            tile.frameStamp = frame;
            for (GROUND_SURFACE* surface : {tile.top, tile.wallY, tile.wallX}) {
                if (surface != nullptr) {
                    DrawSurfacePlain(view, *surface, clip);
                }
            }
        }
    }
}

void C3dGround15::DrawSurfacePlain(const C3dMatrix& view, GROUND_SURFACE& surface, bool clip) {
    TLVERTEX projected[4];
    if (!ProjectSurface(view, surface, projected, clip)) {
        return;
    }
    RPRIM_QUAD* prim = TakeQuad(surface.texture);
    for (int32_t k = 0; k < 4; ++k) {
        prim->quad[k] = projected[k];
        // The see-through mark is not consulted: every surface drawn this way gets alpha 128.
        prim->quad[k].diffuse = WithAlpha(surface.vertices[k].colour, 128);
        prim->quad[k].specular = 0xFF000000;
        prim->quad[k].tu = surface.vertices[k].u;
        prim->quad[k].tv = surface.vertices[k].v;
    }
    g_renderer->AddPrim(prim, RPF_GROUND);
}

// Tests the ray against one tile and marks the surfaces hit nearer than maxDistance. Marks are set
// here but never cleared, so a mark from an earlier call remains.
void C3dGround15::MarkSeeThrough(const C3dRay& ray, int32_t x, int32_t y, float maxDistance) {
    GROUND_TILE* tile = GetTile(x, y);
    if (tile == nullptr) {
        return;
    }
    for (GROUND_SURFACE* surface : {tile->top, tile->wallY, tile->wallX}) {
        if (surface == nullptr) {
            continue;
        }
        const GROUND_VERTEX* v = surface->vertices;
        float u = 0.0f;
        float w = 0.0f;
        float t = 0.0f;
        if (RayHitsTriangle(ray, v[0].pos, v[1].pos, v[2].pos, u, w, t) && t < maxDistance) {
            surface->seeThrough = true;
        }
        // The two tests cover the two triangles of the strip. The second is needed only while the
        // surface is unmarked, and a hit at or beyond maxDistance counts as none.
        if (!surface->seeThrough && RayHitsTriangle(ray, v[1].pos, v[3].pos, v[2].pos, u, w, t) &&
            t < maxDistance) {
            surface->seeThrough = true;
        }
    }
}

void C3dGround15::DrawOverlayQuad(const C3dMatrix& view, const C3dVector corners[4], uint32_t colour,
                                  CTexture* texture, const QuadUV& uv, float depthBias) {
    if (g_renderer == nullptr) {
        return;
    }
    RPRIM_QUAD* prim = TakeQuad(texture);
    // These factors mix the overlay with the picture behind it by its alpha: at alpha 128 each
    // contributes about half.
    prim->srcBlend = kBlendSrcAlpha;
    prim->destBlend = kBlendInvSrcAlpha;
    for (int32_t k = 0; k < 4; ++k) {
        if (!g_renderer->ProjectVertex(corners[k], view, prim->quad[k])) {
            return;
        }
        // The bias is applied after projection, so it is a fixed step in screen depth. A bias of 0
        // keeps the depth of the corners.
        prim->quad[k].z -= depthBias;
        prim->quad[k].diffuse = colour;
        prim->quad[k].specular = 0xFF000000;
        prim->quad[k].tu = uv.u[k];
        prim->quad[k].tv = uv.v[k];
    }
    g_renderer->AddPrim(prim, RPF_SORTED);
}

bool C3dGround15::GetCellHalfQuad(int32_t cx, int32_t cy, C3dVector out[4]) {
    if (!GetCellCorners(out, cx, cy)) {
        return false;
    }
    // Odd cells lie in the high half of their tile along that axis: the
    // corners of the other half move to the tile's middle.
    const float midX = (out[0].x + out[1].x) / 2.0f;
    // Both middles are computed before the loop, because the loop overwrites the corners they come
    // from.
    const float midZ = (out[0].z + out[2].z) / 2.0f;
    for (int32_t k = 0; k < 4; ++k) {
        // A tile is two cells wide. On a tile from x = 40 to 50, the odd cell moves corners 0 and
        // 2 to 45 and covers 45 to 50, while the even cell moves corners 1 and 3 and covers 40 to
        // 45.
        if (((k & 1) != 0) != ((cx & 1) != 0)) {
            out[k].x = midX;
        }
        if (((k & 2) != 0) != ((cy & 1) != 0)) {
            out[k].z = midZ;
        }
    }
    return true;
}

void C3dGround15::DrawCellTexture(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour,
                                  CTexture* texture, const QuadUV& uv) {
    C3dVector corners[4];
    if (!GetCellHalfQuad(cx, cy, corners)) {
        return;
    }
    float ratioU = 1.0f;
    float ratioV = 1.0f;
    // The ratios shrink the coordinates to the used share of the texture: with a ratio of 0.75, a
    // u of 1 becomes 0.75. The copy is scaled because the caller's coordinates are constant.
    UsedRatios(texture, ratioU, ratioV);
    QuadUV scaled = uv;
    for (int32_t k = 0; k < 4; ++k) {
        scaled.u[k] *= ratioU;
        scaled.v[k] *= ratioV;
    }
    DrawOverlayQuad(view, corners, colour, texture, scaled, kCellTextureBias);
}

void C3dGround15::DrawGrid(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour) {
    DrawCellTexture(view, cx, cy, colour, CTextureCache::GetInstance().GetTexture("grid.tga", false, false),
                    QuadUV());
}

void C3dGround15::DrawCellTextureUV(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour,
                                    CTexture* texture, const QuadUV& uv) {
    C3dVector corners[4];
    if (!GetCellHalfQuad(cx, cy, corners)) {
        return;
    }
    // Unlike DrawCellTexture, the coordinates are passed on unscaled, so they must already refer
    // to the whole texture. The depth bias is also much larger.
    DrawOverlayQuad(view, corners, colour, texture, uv, kCellTextureUVBias);
}

void C3dGround15::DrawCellSquare(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour,
                                 CTexture* texture) {
    C3dVector cell[4];
    if (!GetCellQuad(cx, cy, cell)) {
        return;
    }
    // One tile wide around the cell's centre: a quarter tile beyond the cell on each side.
    const float quarter = m_tileSize / 4.0f;
    C3dVector corners[4];
    for (int32_t k = 0; k < 4; ++k) {
        corners[k] = cell[k];
        corners[k].x += (k & 1) != 0 ? quarter : -quarter;
        // The corners move in x and z alone and keep the heights of the cell's own corners.
        corners[k].z += (k & 2) != 0 ? quarter : -quarter;
    }
    DrawOverlayQuad(view, corners, colour, texture, QuadUV(), 0.0f);
}
