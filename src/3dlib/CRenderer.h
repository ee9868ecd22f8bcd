#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/C3dRay.h"
#include "3dlib/DepthKeySort.h"
#include "3dlib/RenderPrim.h"
#include "3dlib/RenderPrimList.h"
#include "3dlib/RenderPrimPool.h"
#include "3dlib/TextureBuckets.h"
#include "platform/RenderDevice.h"

class CSpritePageCache;
class CTexture;
struct CSprImage;

// The fog of the current map, written by the game mode when a map is entered.
// start and end are fractions of the depth range 10..1500.
struct FogSettings {
    float start = 0.0f;
    float end = 1.0f;
    uint32_t colour = 0;
    float density = 0.0f;
    uint32_t mode = platform::FogMode::Linear;
    int32_t rangeFog = 0;
};

FogSettings& GetFogSettings();

// Set by CRenderer::SetScreenSize: the sprite scale of actors and the two
// sprite tilt factors (the view replaces the tilts every update).
extern float ScreenSpriteScale;
extern float SpriteTiltA;
extern float SpriteTiltB;

// The projection's near plane, and the float nearest 1500 / 1490 (bit
// pattern 0x3F80DBEB), the scale of its depth.
inline constexpr float kProjectionNearPlane = 10.0f;
inline constexpr float kProjectedDepthScale = std::bit_cast<float>(uint32_t{0x3F80DBEB});

// The depth (1 / rhw - 10) * 1500 / 1490 * rhw of an rhw in range: one
// float, or lanes of floats worked on side by side; 1 / rhw may be given
// when the caller has it already.
template <typename Floats>
inline Floats ProjectedDepthInRange(Floats rhw, Floats inverseRhw) {
    return (inverseRhw - kProjectionNearPlane) * kProjectedDepthScale * rhw;
}
template <typename Floats>
inline Floats ProjectedDepthInRange(Floats rhw) {
    return ProjectedDepthInRange(rhw, 1.0f / rhw);
}

// The depth of any rhw: 0 at the near plane (w = 10), 1 at the far plane (w = 1500).
// Inline, so that the loops projecting many points compile it into their own body.
inline float CalcProjectedZ(float rhw) {
    // A point at infinity (or one that cannot be projected) lies just beyond
    // the far plane: the limit of the formula for w -> infinity.
    if (!(rhw > 0.0f) || !std::isfinite(rhw)) return kProjectedDepthScale;
    return ProjectedDepthInRange(rhw);
}

// The one renderer: primitives are taken from its pools, filled with screen
// vertices and added with render flags; DrawScene draws all render lists in
// their fixed order with their render states and empties them.
class CRenderer {
public:
    explicit CRenderer(platform::RenderDevice* device);
    ~CRenderer();
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // Primitive records, lent until the end of the frame's DrawScene. A
    // record keeps its fields from its last use (AllocVertexPrim clears
    // indexCount).
    RPRIM_QUAD* AllocQuadPrim() { return m_quadPool.Take(); }
    RPRIM* AllocVertexPrim() {
        RPRIM* prim = m_vertexPrimPool.Take();
        prim->indexCount = 0;
        return prim;
    }
    RPRIM2_QUAD* AllocMultiTexQuad();
    // n default vertices at the end of the frame's shared vertex array. A
    // growth moves the vertices of this frame's AllocVertexPrim records along.
    TLVERTEX* AllocVertices(int32_t n);
    // `count` vertices one after the other that faces are drawn from in
    // place, lent until the end of the frame's DrawScene. They never move
    // and hold whatever they held last: the caller writes every vertex it
    // hands on. Faces that share vertices can share them here.
    TLVERTEX* TakeFaceVertices(std::size_t count) { return m_faceVertexPool.TakeRun(count); }
    // Gives back the last `count` vertices of the last TakeFaceVertices, unused.
    void ReturnFaceVertices(std::size_t count) { m_faceVertexPool.GiveBack(count); }

    // Writes the per-vertex fog factor and lists the primitive by its flags.
    // A primitive without RPF_SORTED goes to its texture's bucket with the
    // texture it has when added; it is drawn from the record itself, so the
    // record must stay valid until DrawScene. Called for every primitive of a
    // frame: the common path is inline.
    RPRIM* AddPrim(RPRIM* prim, uint32_t flags) {
        if (prim == nullptr) return nullptr;
        FogPrimVertices(*prim);
        return AddUnfoggedPrim(prim, flags);
    }
    // The per-vertex fog factor that AddPrim writes into the primitive's
    // vertices; nothing without vertex fog.
    void FogPrimVertices(RPRIM& prim) const {
        if (m_vertexFogCapable != 0) ApplyVertexFog(prim.vertices, prim.vertexCount);
    }
    // Whether AddPrim lists a primitive added with `flags` in the list of
    // sorted primitives with their own blending.
    static bool GoesToOwnBlendList(uint32_t flags) {
        return (flags & (RPF_SORTED | RPF_OWNBLEND)) == (RPF_SORTED | RPF_OWNBLEND);
    }
    // Room for `count` primitives added with `flags`, which hold RPF_SORTED
    // and RPF_OWNBLEND, for a caller that adds many in a row: the list that
    // AddPrim puts them in grows by `count` places at its end, and the
    // first place is returned. Filling the places in order with primitives
    // whose vertices have their fog (FogPrimVertices) lists them as AddPrim
    // of each in that order would. Every place is filled before anything
    // else is added to the renderer.
    RPRIM** ExtendOwnBlendList(uint32_t flags, std::size_t count) {
        return OwnBlendList(flags).TakePlaces(count);
    }
    // A vertex record of the frame drawing the three vertices at `vertices`
    // with this texture and these blend factors (for the places of
    // ExtendOwnBlendList).
    RPRIM* TrianglePrim(TLVERTEX* vertices, CTexture* texture, uint32_t srcBlend, uint32_t destBlend) {
        RPRIM* prim = AllocVertexPrim();
        prim->vertices = vertices;
        prim->vertexCount = 3;
        prim->texture = texture;
        prim->srcBlend = srcBlend;
        prim->destBlend = destBlend;
        prim->renderMode = 0;
        return prim;
    }
    // Kind 0 lists a ground primitive with its light map; other kinds are not drawn.
    void AddMultiTexPrim(RPRIM2* prim, int32_t kind);
    void AddMultiTexParticle(RPRIM2* prim);
    // Draws the triangle's own vertices: `tri` must live until DrawScene ends.
    void AddTriangle(RTRIANGLE* tri, uint32_t flags) {
        if (tri == nullptr) return;
        AddPrim(TrianglePrim(*tri), flags);
    }
    // AddTriangle of a triangle whose vertices carry their fog already
    // (FogVertex after their last change of rhw): a corner that several
    // triangles share gets its fog once.
    void AddFoggedTriangle(RTRIANGLE* tri, uint32_t flags) {
        if (tri == nullptr) return;
        AddUnfoggedPrim(TrianglePrim(*tri), flags);
    }
    // AddFoggedTriangle of a triangle whose texture and blend factors were
    // just set to these: the record takes them from here rather than reading
    // them back from the triangle's memory.
    void AddFoggedTriangle(RTRIANGLE* tri, CTexture* texture, uint32_t srcBlend, uint32_t destBlend,
                           uint32_t flags) {
        if (tri == nullptr) return;
        AddUnfoggedPrim(TrianglePrim(tri->vertices, texture, srcBlend, destBlend), flags);
    }
    // Both faces of a quad, first then second, as two AddFoggedTriangle calls
    // with this texture, these blend factors and flags. Faces with their own
    // blending, the common kind, find their list once for the pair.
    [[gnu::always_inline]] void AddFoggedTrianglePair(RTRIANGLE& first, RTRIANGLE& second, CTexture* texture,
                                                      uint32_t srcBlend, uint32_t destBlend, uint32_t flags) {
        AddFoggedFacePair(first.vertices, second.vertices, texture, srcBlend, destBlend, flags);
    }
    // AddFoggedTrianglePair of two faces drawn from three fogged vertices
    // each, at `first` and at `second` (which must live until DrawScene ends).
    [[gnu::always_inline]] void AddFoggedFacePair(TLVERTEX* first, TLVERTEX* second, CTexture* texture,
                                                  uint32_t srcBlend, uint32_t destBlend, uint32_t flags) {
        if (!GoesToOwnBlendList(flags)) {
            AddUnfoggedPrim(TrianglePrim(first, texture, srcBlend, destBlend), flags);
            AddUnfoggedPrim(TrianglePrim(second, texture, srcBlend, destBlend), flags);
            return;
        }
        RenderPrimList& list = OwnBlendList(flags);
        list.PushBack(TrianglePrim(first, texture, srcBlend, destBlend));
        list.PushBack(TrianglePrim(second, texture, srcBlend, destBlend));
    }
    // Writes the vertex's fog factor as AddPrim does; nothing without vertex fog.
    void FogVertex(TLVERTEX& vertex) const {
        if (m_vertexFogCapable == 0) return;
        const FogSettings& fog = GetFogSettings();
        vertex.specular = FogSpecular(vertex.rhw, fog.start, fog.end - fog.start);
    }

    void ClearScreen(bool withColour);
    void ClearToBackground();
    // Draws every list; false (lists emptied, nothing drawn) when the scene cannot begin.
    bool DrawScene();
    // Empties the lists and the vertex array and rewinds the pools; the
    // pending-delete hook runs first.
    void ClearRenderLists();
    void Flip(bool flag);
    // Flip for a frame loop that starts its next frame at once: the picture
    // shows when the next frame first draws into the back buffer, or earlier
    // once the GPU has finished it (C3dDevice::PresentShownLater).
    void FlipShownLater();
    void SaveScreen();
    void RestoreScreen();
    bool LockBackBuffer();
    void UnlockBackBuffer();
    // Screenshots and overlays (CRendererScreenshot.cpp, ScreenOverlays.cpp).
    // The whole back buffer as a JPEG file at `path` with `stamp` (an image
    // file name; may be missing) in the lower-right corner; false when the
    // back buffer cannot be read or the file cannot be written.
    bool SaveScreenshot(const char* path, const char* stamp);
    // The rectangle of the back buffer (right and bottom excluded) as a JPEG
    // file, without a stamp; false as above or for a rectangle not inside the screen.
    bool SaveScreenRect(const char* path, const platform::SurfaceRect& rect);
    // The age-rating mark, the score board and the screen distortion.
    void DrawScreenOverlays();
    void SetLight(const float direction[3], const float diffuse[3], const float ambient[3]);
    void SetCamera(const C3dVector& eye, const C3dVector& target, const C3dVector& up);

    // Screen set-up and projection.
    void SetScreenSize(int32_t w, int32_t h);
    void SetPixelKind(int32_t kind);
    // Projects `point` transformed by `matrix`. A point at or behind the eye
    // (z' <= 0) cannot be projected: the outputs are set to finite values
    // (the screen centre, rhw 0) and false is returned.
    // Inline, as the projections are the hot paths of every primitive: the
    // loops projecting many points compile them into their own body.
    bool ProjectPoint(const C3dVector& point, const C3dMatrix& matrix, float& outX, float& outY,
                      float& outRhw) const {
        bool projectable = false;
        ProjectOnto(point, matrix, static_cast<float>(m_centreX), static_cast<float>(m_centreY), outX, outY,
                    outRhw, projectable);
        return projectable;
    }
    // ProjectPoint that also hands back the point's view-space z (its z
    // transformed by `matrix`, as TransformPoint gives it), whether or not
    // the point could be projected: one transform for both.
    bool ProjectPointWithViewZ(const C3dVector& point, const C3dMatrix& matrix, float& outX, float& outY,
                               float& outRhw, float& outViewZ) const {
        bool projectable = false;
        outViewZ = ProjectOnto(point, matrix, static_cast<float>(m_centreX), static_cast<float>(m_centreY), outX,
                               outY, outRhw, projectable);
        return projectable;
    }
    bool ProjectPointCentred(const C3dVector& point, const C3dMatrix& matrix, float& outX, float& outY,
                             float& outRhw, int32_t screenW, int32_t screenH) const {
        bool projectable = false;
        ProjectOnto(point, matrix, static_cast<float>(screenW) * 0.5f, static_cast<float>(screenH) * 0.5f, outX,
                    outY, outRhw, projectable);
        return projectable;
    }
    bool ProjectVertex(const C3dVector& point, const C3dMatrix& matrix, TLVERTEX& outVertex) const {
        return ProjectScreenVertex(point, matrix, outVertex);
    }
    // ProjectVertex without the depth: the x, y and rhw of the vertex it
    // makes, for callers that leave the depth until it is asked for.
    bool ProjectVertexPoint(const C3dVector& point, const C3dMatrix& matrix, float& outX, float& outY,
                            float& outRhw) const {
        bool projectable = false;
        ProjectOnto(point, matrix, static_cast<float>(m_halfWidth), static_cast<float>(m_halfHeight), outX,
                    outY, outRhw, projectable);
        return projectable;
    }
    bool ProjectVertex(const C3dVector& point, const C3dMatrix& matrix, TLVERTEX2& outVertex) const {
        return ProjectScreenVertex(point, matrix, outVertex);
    }
    // Each of `count` points as a fresh vertex through ProjectVertex and
    // then FogVertex, into `out`. The points are worked on four at a time,
    // every lane with the same operations in the same order as the one-point
    // path, so each vertex is the one that path gives, bit for bit.
    void ProjectFoggedVertices(const C3dVector* points, std::size_t count, const C3dMatrix& matrix,
                               TLVERTEX* out) const;
    // Inline: effects scale every drawn clip by it.
    float ScaleToScreen(float size) const { return m_projScaleX * size / 7.0f; }
    float GetScreenXRatio() const { return m_screenXRatio; }
    float GetScreenYRatio() const { return m_screenYRatio; }
    // The ray through screen pixel (x, y): `origin` copied and a unit
    // direction (the ray's length is left as it was).
    void GetPickRay(float x, float y, const C3dMatrix& viewInverse, const C3dVector& origin,
                    C3dRay& outRay) const;

    // Fog and texture-stage presets.
    void SetFog(int32_t on);
    void ApplyFog();
    void SetRenderMode(int32_t mode);

    // Sprite texture pages.
    CTexture* FindCachedSprite(const CSprImage* image, const uint32_t* palette, float outUV[4]);
    CTexture* CacheSpriteImage(const CSprImage* image, const uint32_t* palette, float outUV[4]);
    void PurgeSpritePages();
    void ReleaseSpritePages();

    // Runs at the start of every ClearRenderLists (the effect manager's deferred deletes).
    void SetPendingDeleteHook(void (*hook)()) { m_pendingDeleteHook = hook; }

    void SetGuardBand(float left, float right, float top, float bottom);
    float GetGuardLeft() const { return m_guardLeft; }
    float GetGuardRight() const { return m_guardRight; }
    float GetGuardTop() const { return m_guardTop; }
    float GetGuardBottom() const { return m_guardBottom; }

    platform::RenderDevice* GetDevice() const { return m_device; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetHalfWidth() const { return m_halfWidth; }
    int32_t GetHalfHeight() const { return m_halfHeight; }
    float GetAspect() const { return m_aspect; }
    float GetProjScaleX() const { return m_projScaleX; }
    float GetProjScaleY() const { return m_projScaleY; }
    float GetCotHalfFov() const { return m_cotHalfFov; }
    float GetCotHalfFovAspect() const { return m_cotHalfFovAspect; }
    int32_t GetPixelKind() const { return m_pixelKind; }
    uint32_t GetBackgroundColour() const { return m_backgroundColour; }
    void SetBackgroundColour(uint32_t colour) { m_backgroundColour = colour; }
    uint8_t GetTwoPassAlpha() const { return m_twoPassAlpha; }
    void SetTwoPassAlpha(uint8_t on) { m_twoPassAlpha = on; }
    uint32_t GetFrameCount() const { return m_frameCount; }
    int32_t GetFogOn() const { return m_fogOn; }
    bool IsVertexFogCapable() const { return m_vertexFogCapable != 0; }
    uint8_t* GetBackBufferBits() const { return m_backBufferBits; }
    int32_t GetBackBufferPitch() const { return m_backBufferPitch; }
    int32_t GetBackBufferBitCount() const { return m_backBufferBitCount; }

    // Entries of a list (tests and diagnostics).
    std::size_t GetListSize(RenderListId list) const;
    RPRIM* GetListEntry(RenderListId list, std::size_t index) const;
    float GetListKey(RenderListId list, std::size_t index) const;

private:
    using KeyedEntry = DepthKeySort::Entry;

    // A flip's bookkeeping before the present: the frame count and the back
    // buffer's pitch and depth.
    void NoteFlippedFrame();

    template <typename Vertex>
    void ApplyVertexFog(Vertex* vertices, int32_t count) const;
    static bool IsKeyedList(RenderListId list);
    static bool IsTextureList(RenderListId list) { return list <= RL_GROUND_LIGHT; }
    static bool IsMultiTexList(RenderListId list) { return list == RL_GROUND_MT || list == RL_MT_PARTICLE; }
    // The list drawn by texture that AddPrim puts a primitive without RPF_SORTED in.
    static RenderListId TextureListOf(uint32_t flags) {
        if ((flags & RPF_GROUND) != 0) return RL_GROUND;
        if ((flags & RPF_LIGHTMAP) != 0) return RL_GROUND_LIGHT;
        if ((flags & RPF_WRAP) != 0) return RL_OPAQUE_WRAP;
        return RL_OPAQUE;
    }
    // AddPrim's routing of a primitive with RPF_SORTED but not RPF_OWNBLEND:
    // the keyed lists.
    void AddKeyedPrim(RPRIM* prim, uint32_t flags);
    // The list of sorted primitives with their own blending: the early one
    // for RPF_EARLY.
    RenderPrimList& OwnBlendList(uint32_t flags) {
        return m_pointerLists[(flags & RPF_EARLY) != 0 ? RL_CUSTOM_EARLY : RL_CUSTOM];
    }
    // AddPrim after the fog. A primitive with its own blending, the most
    // common sorted kind, is appended to its list right here.
    RPRIM* AddUnfoggedPrim(RPRIM* prim, uint32_t flags) {
        if ((flags & RPF_SORTED) == 0) {
            m_primBuckets[TextureListOf(flags)].Add(prim, prim->texture, nullptr);
            return prim;
        }
        if ((flags & RPF_OWNBLEND) != 0) {
            OwnBlendList(flags).PushBack(prim);
            return prim;
        }
        AddKeyedPrim(prim, flags);
        return prim;
    }
    // A vertex record of the frame drawing the triangle's vertices.
    RPRIM* TrianglePrim(RTRIANGLE& tri) {
        return TrianglePrim(tri.vertices, tri.texture, tri.srcBlend, tri.destBlend);
    }
    // The fog factor (the alpha byte of the specular colour) of a vertex at
    // rhw, with the fog's start and its range (end - start).
    static uint32_t FogSpecular(float rhw, float start, float range) {
        float t = (1.0f / rhw - 10.0f) / 1490.0f;
        if (range != 0.0f) t = (t - start) / range;
        if (!(t > 0.0f)) t = 0.0f;  // also a vertex whose rhw gives no number
        if (t > 1.0f) t = 1.0f;
        const uint32_t factor = static_cast<uint32_t>((1.0f - t) * 255.0f);
        return factor << 24;
    }
    // Answers the transformed point's z.
    float ProjectOnto(const C3dVector& point, const C3dMatrix& matrix, float centreX, float centreY,
                      float& outX, float& outY, float& outRhw, bool& projectable) const {
        // matrix.TransformPoint(point), written out: the same products and
        // sums in the same order.
        const float(&m)[4][3] = matrix.m;
        const C3dVector p(point.x * m[0][0] + point.y * m[1][0] + point.z * m[2][0] + m[3][0],
                          point.x * m[0][1] + point.y * m[1][1] + point.z * m[2][1] + m[3][1],
                          point.x * m[0][2] + point.y * m[1][2] + point.z * m[2][2] + m[3][2]);
        const float rhw = 1.0f / p.z;
        const float x = p.x * rhw * m_projScaleX + centreX;
        const float y = p.y * rhw * m_projScaleY + centreY;
        // x, y and rhw are all finite exactly when this sum is 0: a value less
        // itself is 0 when finite and NaN for an infinity or a NaN, and a NaN
        // stays NaN through the sum. One test for the three.
        const float zeroWhereFinite = (x - x) + (y - y) + (rhw - rhw);
        projectable = p.z > 0.0f && zeroWhereFinite == 0.0f;
        if (!projectable) {
            // At or behind the eye: finite values at infinity, in the screen's centre.
            outX = centreX;
            outY = centreY;
            outRhw = 0.0f;
            return p.z;
        }
        outX = x;
        outY = y;
        outRhw = rhw;
        return p.z;
    }
    template <typename Vertex>
    bool ProjectScreenVertex(const C3dVector& point, const C3dMatrix& matrix, Vertex& outVertex) const {
        bool projectable = false;
        ProjectOnto(point, matrix, static_cast<float>(m_halfWidth), static_cast<float>(m_halfHeight), outVertex.x,
                    outVertex.y, outVertex.rhw, projectable);
        outVertex.z = CalcProjectedZ(outVertex.rhw);
        return projectable;
    }

    void Flush();
    void DrawList(RenderListId list);
    void DrawOwnBlendList(RenderListId list);
    void DrawKeyedList(RenderListId list, bool sortFirst);
    void DrawMultiTexList(RenderListId list);
    TextureBuckets<RPRIM2*>& MultiTexBuckets(RenderListId list) {
        return m_multiTexBuckets[list - RL_GROUND_MT];
    }
    void DrawMultiTexParticles();
    void DrawAlphaPass();
    void DrawTranslucentLists();
    void DrawGround();
    void DrawPrim(const RPRIM& prim);
    void DrawPrim2(const RPRIM2& prim);
    void BindTexture(int32_t stage, const CTexture* texture);
    void SetState(platform::RenderState state, uint32_t value);
    void SetStage(int32_t stage, platform::StageState state, uint32_t value);

    platform::RenderDevice* m_device = nullptr;

    RenderPrimPool<RPRIM_QUAD> m_quadPool;
    RenderPrimPool<RPRIM> m_vertexPrimPool;
    RenderPrimPool<RPRIM2_QUAD> m_multiTexQuadPool;
    RenderPrimPool<TLVERTEX> m_faceVertexPool;

    std::vector<TLVERTEX> m_vertices;

    // Indexed by list id: the lists drawn as added (RL_CUSTOM_EARLY,
    // RL_CUSTOM) use the pointer array, the sorted ones the keyed array; the
    // other arrays of a list stay empty.
    RenderPrimList m_pointerLists[RL_COUNT];
    std::vector<KeyedEntry> m_keyedLists[RL_COUNT];
    // The lists drawn by texture, bucketed as they are added and holding the
    // primitives' pointers: the single-texture lists by their list id, the
    // two-texture lists from RL_GROUND_MT on.
    TextureBuckets<RPRIM*> m_primBuckets[RL_GROUND_LIGHT + 1];
    TextureBuckets<RPRIM2*> m_multiTexBuckets[RL_MT_PARTICLE - RL_GROUND_MT + 1];
    DepthKeySort m_depthSort;

    // The textures last bound to stages 0 and 1. At the start of every flush
    // the record is marked unknown, so that a texture freed since the last
    // frame can never be taken for the one still bound.
    const CTexture* m_boundTexture[2] = {nullptr, nullptr};
    bool m_boundKnown[2] = {false, false};

    void (*m_pendingDeleteHook)() = nullptr;
    std::unique_ptr<CSpritePageCache> m_spritePages;

    uint32_t m_frameCount = 0;
    uint32_t m_backgroundColour = 0;
    uint8_t m_twoPassAlpha = 0;
    int32_t m_pixelKind = 0;
    uint8_t* m_backBufferBits = nullptr;
    int32_t m_backBufferPitch = 0;
    int32_t m_backBufferBitCount = 0;
    float m_guardLeft = 0.0f;
    float m_guardRight = 0.0f;
    float m_guardTop = 0.0f;
    float m_guardBottom = 0.0f;

    int32_t m_fogOn = 0;
    int32_t m_fogDirty = 0;
    int32_t m_vertexFogCapable = 0;

    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_halfWidth = 0;
    int32_t m_halfHeight = 0;
    int32_t m_centreX = 0;
    int32_t m_centreY = 0;
    float m_aspect = 0.0f;
    float m_projScaleX = 0.0f;
    float m_projScaleY = 0.0f;
    float m_cotHalfFov = 0.0f;
    float m_cotHalfFovAspect = 0.0f;
    float m_screenXRatio = 0.0f;
    float m_screenYRatio = 0.0f;
};

// The process-wide renderer (start-up stores the one C3dDevice::CreateRenderer made).
extern CRenderer* g_renderer;
