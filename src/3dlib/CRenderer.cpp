/*
 * Gathers a frame's primitives into render lists and draws them in a fixed order of passes.
 * Primitives and vertices are lent from pools and a shared vertex array; the lists keep only
 * pointers to them, so everything lent ends together in ClearRenderLists. The Add methods choose a
 * list from flags or textures: opaque and multi-texture lists are grouped by texture, keyed lists
 * are sorted by depth, and pointer lists carry their own blending. DrawScene runs Flush and then
 * ClearRenderLists between BeginScene and EndScene. The drawing helpers share a record of the
 * bound textures, which must match what the device holds.
 */
#include "3dlib/CRenderer.h"

#include <cstdint>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CSpritePageCache.h"
#include "3dlib/CTexture.h"
#include "3dlib/ClientOptions.h"
#include "3dlib/FogLanes.h"
#include "3dlib/ProjectionLanes.h"
#include "framework/CrashReportPosition.h"

using platform::RenderState;
using platform::StageState;
namespace TextureOp = platform::TextureOp;
namespace TextureArg = platform::TextureArg;
namespace TextureAddress = platform::TextureAddress;
namespace Blend = platform::Blend;

CRenderer* g_renderer = nullptr;

namespace {

constexpr std::size_t kQuadPoolSize = 512;
constexpr std::size_t kVertexPrimPoolSize = 1024;
constexpr std::size_t kMultiTexQuadPoolSize = 8192;
constexpr std::size_t kFaceVertexPoolSize = 8192;
// Only a starting capacity: a frame with more primitives makes the list grow, and clearing it
// keeps the larger size.
constexpr std::size_t kListReserve = 1000;
constexpr std::size_t kVertexReserve = 10240;
constexpr uint32_t kAlphaRefDefault = 207;
// The alpha at which the two-pass drawing divides pixels: 240 and above go to the pass that writes
// depth, the rest to the pass that does not.
constexpr uint32_t kAlphaRefTwoPass = 240;
constexpr const char* kSourceName = "3dlib\\renderer";

// How many places ahead of a drawing loop over a sorted list its primitives are asked for.
constexpr std::size_t kPrimPrefetchDistance = 8;

// The key of a keyed list: the mid key of the first two vertices, or the
// first vertex's rhw. A primitive without the vertices the key needs, or a
// key that is not a number, gets 0 (drawn first) so that sorting stays well
// ordered.
float MidKey(const RPRIM& prim) {
    if (prim.vertices == nullptr || prim.vertexCount <= 0) return 0.0f;
    float key = prim.vertices[0].rhw;
    // This is the mean of the two values: with rhw 0.5 and 0.25 the key is (0.5 - 0.25) * 0.5 +
    // 0.25 = 0.375.
    if (prim.vertexCount >= 2)
        key = (prim.vertices[0].rhw - prim.vertices[1].rhw) * 0.5f + prim.vertices[1].rhw;
    // Only a NaN differs from itself, so the comparison is the test for one.
    return key == key ? key : 0.0f;
}

// AddKeyedPrim's append to a list at its capacity.
[[gnu::noinline]] void AppendToFullList(std::vector<DepthKeySort::Entry>& entries, float key, RPRIM* prim) {
    entries.emplace_back(key, prim);
}

// The key of the three alpha lists, RL_ALPHA, RL_ALPHA_WRAP and RL_ALPHA_SECOND. It falls back to
// 0 in the same cases as MidKey, but a second vertex never shifts it.
float FirstVertexKey(const RPRIM& prim) {
    if (prim.vertices == nullptr || prim.vertexCount <= 0) return 0.0f;
    float key = prim.vertices[0].rhw;
    return key == key ? key : 0.0f;
}

}  // namespace

CRenderer::CRenderer(platform::RenderDevice* device)
    : m_device(device),
      m_quadPool(kQuadPoolSize),
      m_vertexPrimPool(kVertexPrimPoolSize),
      m_multiTexQuadPool(kMultiTexQuadPoolSize),
      m_faceVertexPool(kFaceVertexPoolSize) {
    // Lists grouped by texture live in buckets instead of these arrays, so nothing is reserved for
    // them here.
    for (int32_t list = 0; list < RL_COUNT; ++list) {
        RenderListId id = static_cast<RenderListId>(list);
        if (IsKeyedList(id)) {
            m_keyedLists[list].reserve(kListReserve);
        } else if (!IsTextureList(id) && !IsMultiTexList(id)) {
            m_pointerLists[list].Reserve(kListReserve);
        }
    }
    // While a frame stays within this capacity the vertices do not move; beyond it AllocVertices
    // has to copy them and repoint the primitives.
    m_vertices.reserve(kVertexReserve);
    m_spritePages = std::make_unique<CSpritePageCache>();
    m_spritePages->CreateSpares();
    // A frame's sprite draws share one reading of the clock; the frame ends
    // with the clearing of the render lists.
    m_spritePages->SetFrameClock(true);
}

// Defined here, where CSpritePageCache is a complete type, because destroying m_spritePages needs
// its destructor.
CRenderer::~CRenderer() = default;

// Depends on the order of the enum: the keyed lists must stay one unbroken run from RL_NOZ_EARLY
// to RL_SCREEN. A list inserted between them becomes keyed, and one moved out of the run loses its
// sorting.
bool CRenderer::IsKeyedList(RenderListId list) { return list >= RL_NOZ_EARLY && list <= RL_SCREEN; }

// ---------------------------------------------------------------------------
// Primitive submission

RPRIM2_QUAD* CRenderer::AllocMultiTexQuad() { return m_multiTexQuadPool.Take(); }

// Lends n consecutive vertices from the end of the frame's shared array, or null when n is not
// positive. The pointer holds until ClearRenderLists or until a later call has to enlarge the
// array. Such a call repoints the primitives lent from m_vertexPrimPool, but not a pointer the
// caller has kept for itself, so store the vertices in the primitive before asking for more.
TLVERTEX* CRenderer::AllocVertices(int32_t n) {
    if (n <= 0) return nullptr;
    const std::size_t oldSize = m_vertices.size();
    const std::size_t newSize = oldSize + static_cast<std::size_t>(n);
    // With a capacity of 10240 and 10238 vertices in use, a request for 4 needs 10242 and takes
    // this branch; the caller then gets the address of vertex 10238 in the new array.
    if (newSize > m_vertices.capacity()) {
        std::vector<TLVERTEX> grown;
        grown.reserve(newSize);
        grown.assign(m_vertices.begin(), m_vertices.end());
        // Vertex primitives lent this frame keep pointing at their vertices.
        const std::uintptr_t oldBegin = reinterpret_cast<std::uintptr_t>(m_vertices.data());
        const std::uintptr_t oldEnd = oldBegin + oldSize * sizeof(TLVERTEX);
        // Translates an address in the old array to the same index in the new one. It answers null
        // for vertices that lie elsewhere, so primitives with storage of their own are left as
        // they are. The comparison uses integers because ordering pointers into unrelated arrays
        // has no guaranteed result.
        const auto moved = [&](const TLVERTEX* vertices) -> TLVERTEX* {
            const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(vertices);
            if (vertices == nullptr || address < oldBegin || address >= oldEnd) return nullptr;
            return grown.data() + (address - oldBegin) / sizeof(TLVERTEX);
        };
        // This must come before the swap, while `grown` still names the new storage and the old
        // range describes what the primitives point at.
        m_vertexPrimPool.ForEachLent([&](RPRIM& prim) {
            if (TLVERTEX* vertices = moved(prim.vertices)) prim.vertices = vertices;
        });
        // Swapping exchanges the buffers without moving any element, so the addresses just stored
        // stay right; the old buffer is freed when `grown` leaves this block.
        m_vertices.swap(grown);
    }
    // The capacity is already sufficient, so this cannot move the array and spoil the pointers of
    // earlier primitives.
    m_vertices.resize(newSize);
    return m_vertices.data() + oldSize;
}

// Writes the fog of each vertex into its specular colour, computed from its rhw. It does nothing
// unless m_vertexFogCapable is set, and then the specular colours stay as the caller left them.
// Vertices must have their final rhw before this runs.
template <typename Vertex>
void CRenderer::ApplyVertexFog(Vertex* vertices, int32_t count) const {
    if (!m_vertexFogCapable || vertices == nullptr || count <= 0) return;
    const FogSettings& fog = GetFogSettings();
    const float start = fog.start;
    const float range = fog.end - fog.start;
    const fog_lanes::FogLaneSettings fogLanes = fog_lanes::MakeFogLaneSettings(start, range);
    // Four vertices at a time, with FogSpecular's operations in each lane;
    // the few left one by one.
    int32_t i = 0;
    // For 10 vertices this loop handles 0 to 3 and 4 to 7, then stops because 8 + 4 exceeds 10;
    // the loop below takes 8 and 9.
    for (; i + 4 <= count; i += 4) {
        const projection_lanes::FloatLanes rhw{vertices[i].rhw, vertices[i + 1].rhw, vertices[i + 2].rhw,
                                               vertices[i + 3].rhw};
        // The lane version is given the depth, hence the division, whereas the scalar FogSpecular
        // below is given rhw itself.
        const fog_lanes::SpecularLanes specular = fog_lanes::FogSpecular(1.0f / rhw, fogLanes);
        for (int32_t lane = 0; lane < 4; ++lane) vertices[i + lane].specular = specular[lane];
    }
    for (; i < count; ++i) vertices[i].specular = FogSpecular(vertices[i].rhw, start, range);
}

// AddPrim, inline in the header, calls it for single-texture vertices.
template void CRenderer::ApplyVertexFog<TLVERTEX>(TLVERTEX* vertices, int32_t count) const;

// Picks exactly one keyed list by testing the flags in order of precedence, then appends the
// primitive with its depth key. RPF_ADD outranks the others, and within it RPF_PREALPHA outranks
// RPF_NOZ: RPF_ADD, RPF_PREALPHA and RPF_NOZ together give RL_ADD_PREALPHA. The primitive must not
// be null and must stay alive until the lists are cleared, since only its pointer is kept.
void CRenderer::AddKeyedPrim(RPRIM* prim, uint32_t flags) {
    RenderListId list = RL_ALPHA;
    bool midKey = true;
    if (flags & RPF_ADD) {
        if (flags & RPF_PREALPHA) {
            list = RL_ADD_PREALPHA;
        } else if (flags & RPF_NOZ) {
            list = RL_ADD_NOZ;
        } else {
            list = RL_ADD;
        }
    } else if (flags & RPF_ALPHAREF) {
        list = RL_ALPHAREF;
    } else if (flags & RPF_PREALPHA) {
        list = RL_PREALPHA;
    } else if (flags & RPF_NOZ) {
        // RPF_EARLY matters only in this branch: it moves the primitive from the very end of the
        // frame to a point before the translucent lists. Both lists are drawn without a depth
        // test.
        list = (flags & RPF_EARLY) ? RL_NOZ_EARLY : RL_SCREEN;
    } else {
        midKey = false;
        if (flags & RPF_WRAP) {
            list = RL_ALPHA_WRAP;
        } else {
            // RL_ALPHA_SECOND is drawn by DrawTranslucentLists only when m_twoPassAlpha is set.
            list = prim->firstPass == 1 ? RL_ALPHA : RL_ALPHA_SECOND;
        }
    }
    // The key is taken now, so changing the vertices after this call no longer affects the place
    // of the primitive in the order.
    const float key = midKey ? MidKey(*prim) : FirstVertexKey(*prim);
    std::vector<KeyedEntry>& entries = m_keyedLists[list];
    // A full list grows in a call of its own, so that the common append,
    // called for every sorted primitive, saves and restores no registers.
    if (entries.size() == entries.capacity()) {
        AppendToFullList(entries, key, prim);
        return;
    }
    // A vector never holds more than its capacity: said here, it lets the
    // compiler drop the growth from the append below.
    if (entries.size() > entries.capacity()) __builtin_unreachable();
    entries.emplace_back(key, prim);
}

void CRenderer::AddMultiTexPrim(RPRIM2* prim, int32_t kind) {
    if (prim == nullptr) return;
    ApplyVertexFog(prim->vertices, prim->vertexCount);
    // Kind 0 alone enters a list; other kinds only receive their fog here.
    if (kind != 0) return;
    MultiTexBuckets(RL_GROUND_MT).Add(prim, prim->texture0, prim->texture1);
}

void CRenderer::AddMultiTexParticle(RPRIM2* prim) {
    if (prim == nullptr) return;
    ApplyVertexFog(prim->vertices, prim->vertexCount);
    MultiTexBuckets(RL_MT_PARTICLE).Add(prim, prim->texture0, prim->texture1);
}

// The kind of a list decides which container holds it, so the checks must agree with those in
// GetListEntry. An id outside the enum counts as an empty list.
std::size_t CRenderer::GetListSize(RenderListId list) const {
    if (list < 0 || list >= RL_COUNT) return 0;
    if (IsTextureList(list)) return m_primBuckets[list].Size();
    // The multi-texture buckets have an array of their own that starts at RL_GROUND_MT, hence the
    // offset.
    if (IsMultiTexList(list)) return m_multiTexBuckets[list - RL_GROUND_MT].Size();
    if (IsKeyedList(list)) return m_keyedLists[list].size();
    return m_pointerLists[list].Size();
}

RPRIM* CRenderer::GetListEntry(RenderListId list, std::size_t index) const {
    // GetListSize is asked first and answers 0 for an invalid id, so this test also keeps a bad
    // list from indexing the arrays below. Multi-texture lists answer null because they hold
    // RPRIM2 records, not RPRIM.
    if (index >= GetListSize(list) || IsMultiTexList(list)) return nullptr;
    if (IsTextureList(list)) return m_primBuckets[list].AddedRecord(index);
    if (IsKeyedList(list)) return m_keyedLists[list][index].second;
    return m_pointerLists[list][index];
}

float CRenderer::GetListKey(RenderListId list, std::size_t index) const {
    // A result of 0 does not prove that the entry is absent, since 0 is also the key of a
    // primitive without usable vertices.
    if (!IsKeyedList(list) || index >= m_keyedLists[list].size()) return 0.0f;
    return m_keyedLists[list][index].first;
}

// ---------------------------------------------------------------------------
// Frame

void CRenderer::ClearScreen(bool withColour) {
    if (withColour) {
        GetC3dDevice().ClearTarget(0xFF000000);
    } else {
        GetC3dDevice().ClearDepth();
    }
}

void CRenderer::ClearToBackground() { GetC3dDevice().ClearTarget(m_backgroundColour); }

bool CRenderer::DrawScene() {
    if (!m_device->BeginScene()) {
        // The lists are emptied even when no scene could begin; otherwise this frame's primitives
        // would be drawn together with those of the next one.
        ClearRenderLists();
        return false;
    }
    SetCrashReportPosition(kSourceName, 819);
    Flush();
    SetCrashReportPosition(kSourceName, 821);
    ClearRenderLists();
    SetCrashReportPosition(kSourceName, 822);
    m_device->EndScene();
    SetCrashReportPosition(kSourceName, 824);
    return true;
}

// Ends the life of everything lent during the frame. Lists and pools have to be reset together:
// rewinding a pool while a list still holds its entries would leave the list pointing at
// primitives about to be reused.
void CRenderer::ClearRenderLists() {
    if (m_pendingDeleteHook != nullptr) m_pendingDeleteHook();
    for (int32_t list = 0; list < RL_COUNT; ++list) {
        m_pointerLists[list].Clear();
        m_keyedLists[list].clear();
    }
    for (TextureBuckets<RPRIM*>& buckets : m_primBuckets) buckets.Clear();
    for (TextureBuckets<RPRIM2*>& buckets : m_multiTexBuckets) buckets.Clear();
    // Clearing keeps the capacity, so an array enlarged by one heavy frame does not have to grow
    // again for the next.
    m_vertices.clear();
    m_quadPool.Rewind();
    m_vertexPrimPool.Rewind();
    m_multiTexQuadPool.Rewind();
    m_faceVertexPool.Rewind();
    m_spritePages->EndFrame();
}

void CRenderer::Flip(bool /*flag*/) {
    // The frame is counted before it is presented, so m_frameCount rises even when Present reports
    // a failure.
    NoteFlippedFrame();
    if (GetC3dDevice().Present() != 0) GetC3dDevice().RestoreBackBuffer();
}

void CRenderer::FlipShownLater() {
    NoteFlippedFrame();
    if (GetC3dDevice().PresentShownLater() != 0) GetC3dDevice().RestoreBackBuffer();
}

void CRenderer::NoteFlippedFrame() {
    ++m_frameCount;
    // The pitch and depth come from the back buffer's description: a lock
    // here would read the whole frame back from the GPU every frame.
    platform::Surface& backBuffer = m_device->GetBackBuffer();
    m_backBufferPitch = backBuffer.GetPitch();
    m_backBufferBitCount = static_cast<int32_t>(backBuffer.GetPixelFormat().bitCount);
}

void CRenderer::SaveScreen() { GetC3dDevice().SaveBackBuffer(); }

void CRenderer::RestoreScreen() { GetC3dDevice().RestoreBackBuffer(); }

// Maps the back buffer for reading and writing and records its address, pitch and bit depth. On
// failure the recorded values stay as they were. A successful call needs a matching
// UnlockBackBuffer, after which m_backBufferBits must not be used although it keeps its value.
bool CRenderer::LockBackBuffer() {
    platform::Surface& backBuffer = m_device->GetBackBuffer();
    platform::LockedPixels pixels;
    if (!backBuffer.Lock(nullptr, platform::LockAccess::ReadWrite, pixels)) return false;
    m_backBufferBits = pixels.bits;
    m_backBufferPitch = pixels.pitch;
    m_backBufferBitCount = static_cast<int32_t>(backBuffer.GetPixelFormat().bitCount);
    return true;
}

void CRenderer::UnlockBackBuffer() { m_device->GetBackBuffer().Unlock(); }

void CRenderer::SetLight(const float direction[3], const float diffuse[3], const float ambient[3]) {
    platform::DeviceLight light;
    for (int32_t i = 0; i < 3; ++i) {
        // The device gets the opposite direction: a caller's (0, 1, 0) arrives as (0, -1, 0).
        light.direction[i] = -direction[i];
        light.diffuse[i] = diffuse[i];
        light.ambient[i] = ambient[i];
    }
    light.diffuse[3] = 255.0f;
    light.ambient[3] = 255.0f;
    m_device->SetLight(0, light);
    m_device->LightEnable(0, true);
}

void CRenderer::SetCamera(const C3dVector& /*eye*/, const C3dVector& /*target*/, const C3dVector& /*up*/) {
    // The camera lives in the view; the device draws screen-space vertices only.
}

void CRenderer::SetGuardBand(float left, float right, float top, float bottom) {
    m_guardLeft = left;
    m_guardRight = right;
    m_guardTop = top;
    m_guardBottom = bottom;
}

// ---------------------------------------------------------------------------
// Sprite texture pages

CTexture* CRenderer::FindCachedSprite(const CSprImage* image, const uint32_t* palette, float outUV[4]) {
    return m_spritePages->Find(image, palette, outUV);
}

CTexture* CRenderer::CacheSpriteImage(const CSprImage* image, const uint32_t* palette, float outUV[4]) {
    return m_spritePages->Cache(image, palette, outUV);
}

void CRenderer::PurgeSpritePages() { m_spritePages->Purge(); }

void CRenderer::ReleaseSpritePages() { m_spritePages->ReleaseAll(); }

// ---------------------------------------------------------------------------
// The flush

void CRenderer::SetState(RenderState state, uint32_t value) { m_device->SetRenderState(state, value); }

void CRenderer::SetStage(int32_t stage, StageState state, uint32_t value) {
    m_device->SetTextureStageState(stage, state, value);
}

// Skips the device call when the stage already holds the texture. The separate known flag is
// needed because null is a valid binding and cannot stand for "unknown". Code that calls
// SetTexture on the device directly must bring the record up to date, or a later call here may
// skip a change that is needed.
void CRenderer::BindTexture(int32_t stage, const CTexture* texture) {
    if (m_boundKnown[stage] && m_boundTexture[stage] == texture) return;
    m_device->SetTexture(stage, texture != nullptr ? texture->GetDeviceSurface() : nullptr);
    m_boundTexture[stage] = texture;
    m_boundKnown[stage] = true;
}

inline void CRenderer::DrawPrim(const RPRIM& prim) {
    if (prim.vertexCount <= 0 || prim.vertices == nullptr) return;
    // Indices are used only when both the count and the pointer are present; otherwise the
    // vertices are drawn in the order they are stored.
    if (prim.indexCount != 0 && prim.indices != nullptr) {
        m_device->DrawIndexedPrimitive(prim.primType, platform::VertexFormat::TLVertex, prim.vertices,
                                       prim.vertexCount, prim.indices, prim.indexCount);
    } else {
        m_device->DrawPrimitive(prim.primType, platform::VertexFormat::TLVertex, prim.vertices,
                                prim.vertexCount);
    }
}

// Unlike DrawPrim, this does not check the vertex count; the loops that call it skip empty
// primitives before they bind textures.
void CRenderer::DrawPrim2(const RPRIM2& prim) {
    if (prim.vertices == nullptr) return;
    if (prim.indexCount != 0 && prim.indices != nullptr) {
        m_device->DrawIndexedPrimitive(prim.primType, platform::VertexFormat::TLVertex2, prim.vertices,
                                       prim.vertexCount, prim.indices, prim.indexCount);
    } else {
        m_device->DrawPrimitive(prim.primType, platform::VertexFormat::TLVertex2, prim.vertices,
                                prim.vertexCount);
    }
}

// Draws one bucket after another, so a texture is bound once for all its primitives. Depth plays
// no part in the order, which suits lists whose visibility is settled by the depth buffer.
void CRenderer::DrawList(RenderListId list) {
    m_primBuckets[list].ForEachBucketInTextureOrder(
        [this](const CTexture* texture, const std::vector<RPRIM*>& bucket) {
            BindTexture(0, texture);
            for (const RPRIM* prim : bucket) DrawPrim(*prim);
        });
}

// Draws the list in its stored order, without sorting. The mode and blending of the last primitive
// remain set afterwards, so Flush calls SetRenderMode(0) and sets the blend factors again after
// each use.
void CRenderer::DrawOwnBlendList(RenderListId list) {
    // Only this loop changes the mode and the blending while it runs, so a
    // primitive like the one before it finds them set already.
    const RPRIM* previous = nullptr;
    for (RPRIM* prim : m_pointerLists[list]) {
        if (prim == nullptr) continue;
        BindTexture(0, prim->texture);
        if (previous == nullptr || prim->renderMode != previous->renderMode) SetRenderMode(prim->renderMode);
        if (previous == nullptr || prim->srcBlend != previous->srcBlend)
            SetState(RenderState::SrcBlend, prim->srcBlend);
        if (previous == nullptr || prim->destBlend != previous->destBlend)
            SetState(RenderState::DestBlend, prim->destBlend);
        DrawPrim(*prim);
        previous = prim;
    }
}

void CRenderer::DrawKeyedList(RenderListId list, bool sortFirst) {
    std::vector<KeyedEntry>& entries = m_keyedLists[list];
    // A smaller rhw means farther away, so putting low keys first draws from back to front, as
    // blending requires. The list is sorted in place and keeps that order for a second drawing.
    if (sortFirst) m_depthSort.Sort(entries);
    // Sorted by depth, the primitives lie all over their pools: each is asked
    // for a few places before the loop reaches it.
    for (size_t index = 0; index < entries.size(); ++index) {
        // The test keeps the look-ahead inside the list: with 20 entries, index 11 asks for entry
        // 19 and indices 12 to 19 ask for nothing.
        if (index + kPrimPrefetchDistance < entries.size())
            __builtin_prefetch(entries[index + kPrimPrefetchDistance].second);
        const RPRIM* prim = entries[index].second;
        BindTexture(0, prim->texture);
        DrawPrim(*prim);
    }
}

void CRenderer::DrawMultiTexList(RenderListId list) {
    MultiTexBuckets(list).ForEachInTextureOrder([this](RPRIM2* prim) {
        if (prim->vertexCount <= 0) return;
        BindTexture(0, prim->texture0);
        BindTexture(1, prim->texture1);
        DrawPrim2(*prim);
    });
}

void CRenderer::DrawMultiTexParticles() {
    TextureBuckets<RPRIM2*>& buckets = MultiTexBuckets(RL_MT_PARTICLE);
    // Leaving here is sound only because no state has been touched yet.
    if (buckets.Empty()) return;
    // Stage 0 passes its texture through unchanged and stage 1 multiplies it by the second
    // texture, so a texel of 0.5 over one of 0.5 gives 0.25. The vertex colour takes no part.
    SetStage(0, StageState::ColorOp, TextureOp::SelectArg1);
    SetStage(0, StageState::ColorArg1, TextureArg::Texture);
    SetStage(0, StageState::AlphaOp, TextureOp::SelectArg1);
    SetStage(0, StageState::AlphaArg1, TextureArg::Texture);
    SetStage(1, StageState::ColorOp, TextureOp::Modulate);
    SetStage(1, StageState::ColorArg1, TextureArg::Texture);
    SetStage(1, StageState::ColorArg2, TextureArg::Current);
    SetStage(1, StageState::AlphaOp, TextureOp::Modulate);
    SetStage(1, StageState::AlphaArg1, TextureArg::Texture);
    SetStage(1, StageState::AlphaArg2, TextureArg::Current);
    SetStage(2, StageState::ColorOp, TextureOp::Disable);
    SetStage(2, StageState::AlphaOp, TextureOp::Disable);
    SetStage(0, StageState::Address, TextureAddress::Wrap);
    SetStage(1, StageState::Address, TextureAddress::Clamp);
    bool drewAny = false;
    const CTexture* lastTexture0 = nullptr;
    buckets.ForEachInTextureOrder([&](RPRIM2* prim) {
        if (prim->vertexCount <= 0) return;
        // These calls go past BindTexture, so its record is wrong until it is corrected after the
        // loop.
        m_device->SetTexture(0, prim->texture0 != nullptr ? prim->texture0->GetDeviceSurface() : nullptr);
        m_device->SetTexture(1, prim->texture1 != nullptr ? prim->texture1->GetDeviceSurface() : nullptr);
        DrawPrim2(*prim);
        drewAny = true;
        lastTexture0 = prim->texture0;
    });
    // Puts stages 0 and 1 back to what Flush set at its start, since the lists that follow rely on
    // a single modulated texture with clamped addressing.
    SetStage(0, StageState::ColorOp, TextureOp::Modulate);
    SetStage(0, StageState::ColorArg1, TextureArg::Texture);
    SetStage(0, StageState::AlphaOp, TextureOp::Modulate);
    SetStage(0, StageState::AlphaArg1, TextureArg::Texture);
    SetStage(1, StageState::ColorOp, TextureOp::Disable);
    SetStage(1, StageState::AlphaOp, TextureOp::Disable);
    SetStage(0, StageState::Address, TextureAddress::Clamp);
    SetStage(1, StageState::Address, TextureAddress::Border);
    m_device->SetTexture(1, nullptr);
    // If every primitive was empty, stage 0 still holds its earlier texture and the record is
    // already right; writing the null lastTexture0 would make it false.
    if (drewAny) {
        m_boundTexture[0] = lastTexture0;
        m_boundKnown[0] = true;
    }
    m_boundTexture[1] = nullptr;
    m_boundKnown[1] = true;
}

// Draws the ground in one of three ways: the base list alone without lightmaps, both textures in
// one pass when g_twoStageBlend is set, or the base list followed by a blended light list. The
// submitting code has to fill the list that matches the settings, because the others are not
// drawn.
void CRenderer::DrawGround() {
    if (GetClientOptions().lightmap == 0) {
        DrawList(RL_GROUND);
        return;
    }
    if (g_twoStageBlend != 0) {
        SetState(RenderState::ColorKeyEnable, 0);
        // Stage 1 adds the colour of its first argument to that argument's alpha times the second,
        // the same sum the two-pass way below reaches by blending.
        SetStage(1, StageState::ColorOp, TextureOp::ModulateAlphaAddColor);
        DrawMultiTexList(RL_GROUND_MT);
        SetState(RenderState::ColorKeyEnable, 1);
        SetStage(1, StageState::ColorOp, TextureOp::Disable);
        return;
    }
    DrawList(RL_GROUND);
    SetState(RenderState::ColorKeyEnable, 0);
    SetStage(0, StageState::ColorOp, TextureOp::SelectArg1);
    SetStage(0, StageState::AlphaOp, TextureOp::SelectArg1);
    SetState(RenderState::AlphaBlendEnable, 1);
    // Alpha serves as a blending factor in this pass, not as a cut-out mask, so the reference
    // drops from 207 to 1.
    SetState(RenderState::AlphaRef, 1);
    // The result is the light's colour plus its alpha times the ground already drawn: light 0.1
    // with alpha 0.5 over ground 0.8 gives 0.1 + 0.5 * 0.8 = 0.5.
    SetState(RenderState::SrcBlend, Blend::One);
    SetState(RenderState::DestBlend, Blend::SrcAlpha);
    DrawList(RL_GROUND_LIGHT);
    // From here on the opaque states of Flush are restored, apart from the blend factors, which
    // have no effect while blending is off.
    SetState(RenderState::ColorKeyEnable, 1);
    SetStage(0, StageState::ColorOp, TextureOp::Modulate);
    SetStage(0, StageState::AlphaOp, TextureOp::Modulate);
    SetState(RenderState::AlphaBlendEnable, 0);
    SetState(RenderState::AlphaRef, kAlphaRefDefault);
}

// Depth order holds only within each list: everything in RL_ALPHA_WRAP is drawn after all of
// RL_ALPHA, whatever their keys. The addressing ends as clamp, which later lists expect.
void CRenderer::DrawAlphaPass() {
    SetStage(0, StageState::Address, TextureAddress::Clamp);
    DrawKeyedList(RL_ALPHA, true);
    SetStage(0, StageState::Address, TextureAddress::Wrap);
    DrawKeyedList(RL_ALPHA_WRAP, true);
    SetStage(0, StageState::Address, TextureAddress::Clamp);
}

// Draws the translucent lists either once, or in two passes that divide the pixels by alpha. In
// the second way the nearly solid pixels write depth first, so the soft edges drawn afterwards are
// hidden behind them where they should be.
void CRenderer::DrawTranslucentLists() {
    if (m_twoPassAlpha == 0) {
        DrawAlphaPass();
        return;
    }
    // These four states are read back so that Flush continues with the values it had set before
    // the call.
    const uint32_t zWrite = m_device->GetRenderState(RenderState::ZWriteEnable);
    const uint32_t alphaTest = m_device->GetRenderState(RenderState::AlphaTestEnable);
    const uint32_t alphaRef = m_device->GetRenderState(RenderState::AlphaRef);
    const uint32_t alphaFunc = m_device->GetRenderState(RenderState::AlphaFunc);
    SetState(RenderState::AlphaTestEnable, 1);
    SetState(RenderState::ZWriteEnable, 1);
    SetState(RenderState::AlphaRef, kAlphaRefTwoPass);
    // The two comparisons complement each other, so a pixel passes in one pass only: alpha 250 or
    // 240 is drawn now, alpha 100 in the pass below.
    SetState(RenderState::AlphaFunc, platform::Compare::GreaterEqual);
    DrawAlphaPass();
    // Soft pixels are tested against depth but do not write it; otherwise a faint edge would hide
    // what is drawn behind it later.
    SetState(RenderState::ZWriteEnable, 0);
    SetState(RenderState::AlphaRef, kAlphaRefTwoPass);
    SetState(RenderState::AlphaFunc, platform::Compare::Less);
    DrawAlphaPass();
    SetState(RenderState::AlphaRef, 1);
    SetState(RenderState::AlphaFunc, platform::Compare::GreaterEqual);
    DrawKeyedList(RL_ALPHA_SECOND, true);
    SetState(RenderState::ZWriteEnable, zWrite);
    SetState(RenderState::AlphaTestEnable, alphaTest);
    SetState(RenderState::AlphaRef, alphaRef);
    SetState(RenderState::AlphaFunc, alphaFunc);
}

// Draws all lists in a fixed order in which each step relies on states left by the one before, so
// moving a step means checking its depth, fog, blending and addressing states too. The lists are
// not emptied here; ClearRenderLists must follow before the next frame is collected.
void CRenderer::Flush() {
    // Whatever was bound before this frame may have been freed since.
    m_boundKnown[0] = false;
    m_boundKnown[1] = false;

    // 1-2: filters, fog and the opaque states.
    SetStage(0, StageState::MipFilter, platform::TextureFilter::MipLinear);
    ApplyFog();
    SetStage(0, StageState::ColorOp, TextureOp::Modulate);
    SetStage(0, StageState::AlphaOp, TextureOp::Modulate);
    SetStage(1, StageState::ColorOp, TextureOp::Disable);
    SetStage(1, StageState::AlphaOp, TextureOp::Disable);
    SetState(RenderState::FogEnable, static_cast<uint32_t>(m_fogOn));
    SetState(RenderState::AlphaRef, kAlphaRefDefault);
    SetState(RenderState::AlphaTestEnable, 1);
    // Without blending and with depth testing and writing on, the opaque lists may be drawn in
    // texture order and still come out right.
    SetState(RenderState::AlphaBlendEnable, 0);
    SetState(RenderState::ZEnable, 1);
    SetState(RenderState::ZWriteEnable, 1);

    // 3: the opaque world.
    SetStage(0, StageState::Address, TextureAddress::Clamp);
    DrawList(RL_OPAQUE);
    SetStage(0, StageState::Address, TextureAddress::Wrap);
    DrawList(RL_OPAQUE_WRAP);
    SetStage(0, StageState::Address, TextureAddress::Clamp);

    // 4-5: the ground.
    SetState(RenderState::Ambient, 0xFFFFFFFF);
    SetState(RenderState::CullMode, platform::Cull::Clockwise);
    DrawGround();

    // 6-7: blending on; multi-texture particles.
    SetState(RenderState::ColorKeyEnable, 0);
    SetState(RenderState::Ambient, 0);
    SetState(RenderState::CullMode, platform::Cull::None);
    // The cut-out reference of 207 would reject the faint pixels that blending is meant to show.
    SetState(RenderState::AlphaRef, 1);
    SetState(RenderState::AlphaBlendEnable, 1);
    DrawMultiTexParticles();

    // 8: early primitives with their own blending.
    const uint32_t fogEnable = m_device->GetRenderState(RenderState::FogEnable);
    const uint32_t zWrite = m_device->GetRenderState(RenderState::ZWriteEnable);
    SetState(RenderState::FogEnable, 0);
    SetState(RenderState::ZWriteEnable, 0);
    SetState(RenderState::SrcBlend, Blend::One);
    SetState(RenderState::DestBlend, Blend::One);
    DrawOwnBlendList(RL_CUSTOM_EARLY);
    // Undoes the mode left by the last primitive of the list.
    SetRenderMode(0);
    SetState(RenderState::FogEnable, fogEnable);
    SetState(RenderState::ZWriteEnable, zWrite);
    SetState(RenderState::SrcBlend, Blend::SrcAlpha);
    SetState(RenderState::DestBlend, Blend::InvSrcAlpha);

    // 9-10: early lists without depth test, then the pre-alpha lists.
    SetState(RenderState::ZEnable, 0);
    DrawKeyedList(RL_NOZ_EARLY, true);
    SetState(RenderState::ZEnable, 1);
    DrawKeyedList(RL_PREALPHA, true);
    SetState(RenderState::SrcBlend, Blend::One);
    SetState(RenderState::DestBlend, Blend::One);
    DrawKeyedList(RL_ADD_PREALPHA, true);

    // 11-12: the main translucent lists.
    SetState(RenderState::ZWriteEnable, 0);
    SetState(RenderState::SrcBlend, Blend::SrcAlpha);
    SetState(RenderState::DestBlend, Blend::InvSrcAlpha);
    DrawTranslucentLists();

    // 13: alpha reference 207.
    const uint32_t alphaRef = m_device->GetRenderState(RenderState::AlphaRef);
    SetState(RenderState::AlphaRef, kAlphaRefDefault);
    DrawKeyedList(RL_ALPHAREF, true);
    SetState(RenderState::AlphaRef, alphaRef);

    // 14-15: additive, then the late primitives with their own blending.
    SetState(RenderState::FogEnable, 0);
    SetState(RenderState::SrcBlend, Blend::One);
    SetState(RenderState::DestBlend, Blend::One);
    DrawKeyedList(RL_ADD, true);
    SetStage(0, StageState::Address, TextureAddress::Wrap);
    DrawOwnBlendList(RL_CUSTOM);
    SetRenderMode(0);
    SetStage(0, StageState::Address, TextureAddress::Clamp);

    // 16-18: additive without depth test, the screen in the order added, defaults.
    SetState(RenderState::ZEnable, 0);
    SetState(RenderState::SrcBlend, Blend::One);
    SetState(RenderState::DestBlend, Blend::One);
    DrawKeyedList(RL_ADD_NOZ, true);
    SetState(RenderState::SrcBlend, Blend::SrcAlpha);
    SetState(RenderState::DestBlend, Blend::InvSrcAlpha);
    // Without sorting, a primitive added later lies on top of earlier ones, so the order of the
    // Add calls decides the layering of the screen.
    DrawKeyedList(RL_SCREEN, false);
    SetState(RenderState::SrcBlend, Blend::SrcAlpha);
    SetState(RenderState::DestBlend, Blend::InvSrcAlpha);
    SetStage(0, StageState::MipFilter, platform::TextureFilter::MipNone);
}
