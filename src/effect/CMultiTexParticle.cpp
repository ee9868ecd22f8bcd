/*
 * Lays a two-texture decal over one ground cell. A caller allocates the vertices, sets the
 * textures and their coordinates, then asks for a draw on a cell; the draw projects the cell's
 * corners into the vertex list and hands the primitive to the renderer. The primitive's vertex
 * pointer refers to the particle's own list, so the two have to change together.
 */
#include "effect/CMultiTexParticle.h"

#include <new>

#include "3dlib/C3dGround15.h"
#include "3dlib/CRenderer.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Pulls the decal this far toward the camera so that it wins over the ground (1 / 32768).
constexpr float kDecalDepthOffset = 0.000030517578f;

TLVERTEX2 DefaultMultiTexVertex() {
    TLVERTEX2 vertex;
    vertex.diffuse = 0xFFFFFFFFu;
    vertex.specular = 0xFFFFFFFFu;
    return vertex;
}

}  // namespace

CMultiTexParticle::CMultiTexParticle(float x, float y, float z, int32_t initialRenderFlags)
    : CParticle(x, y, z, initialRenderFlags) {
    multiPrim.primType = platform::PrimitiveType::TriangleStrip;
}

CMultiTexParticle::~CMultiTexParticle() = default;

void CMultiTexParticle::Reset() {
    CParticle::Reset();
    texture1 = nullptr;
    texture2 = nullptr;
    uvScroll = {0.0f, 0.0f};
}

void CMultiTexParticle::AllocVertices(int32_t count) {
    m_vertices.clear();
    m_vertices.shrink_to_fit();
    // Emptied before the allocation, so that a count of zero or a failed allocation leaves no
    // pointer into the old storage.
    multiPrim.vertices = nullptr;
    multiPrim.vertexCount = 0;
    multiPrim.indices = nullptr;
    multiPrim.indexCount = 0;
    if (count <= 0) return;
    try {
        m_vertices.assign(static_cast<size_t>(count), DefaultMultiTexVertex());
    } catch (const std::bad_alloc&) {
        m_vertices.clear();
        return;
    }
    multiPrim.vertices = m_vertices.data();
    multiPrim.vertexCount = count;
}

void CMultiTexParticle::RenderOnCell(int32_t x, int32_t y) {
    if (g_renderer == nullptr || LiveView() == nullptr) return;
    const CWorld* world = LiveWorld();
    const C3dGround15* ground = world != nullptr ? world->GetGround() : nullptr;
    if (ground == nullptr) return;
    C3dVector cellCorners[4];
    if (!ground->GetCellQuad(x, y, cellCorners)) return;
    // The loop below writes vertices 0 to 3, so a shorter list must not get past this point.
    if (m_vertices.size() < 4) return;

    multiPrim.vertices = m_vertices.data();
    multiPrim.vertexCount = static_cast<int32_t>(m_vertices.size());
    multiPrim.primType = platform::PrimitiveType::TriangleStrip;
    multiPrim.texture0 = texture1;
    multiPrim.texture1 = texture2;
    const C3dMatrix& view = LiveView()->GetViewMatrix();
    for (size_t i = 0; i < 4; ++i) {
        TLVERTEX2& vertex = m_vertices[i];
        g_renderer->ProjectVertex(cellCorners[i], view, vertex);
        // Applied after the projection, on the depth of this draw, so that the shift does not add
        // up over frames.
        vertex.z -= kDecalDepthOffset;
        vertex.diffuse = 0xFFFFFFFFu;
        vertex.tu = uvScroll[0] + uv1[i][0];
        vertex.tv = uvScroll[1] + uv1[i][1];
        vertex.tu2 = uv2[i][0];
        vertex.tv2 = uv2[i][1];
    }
    g_renderer->AddMultiTexParticle(&multiPrim);
}
