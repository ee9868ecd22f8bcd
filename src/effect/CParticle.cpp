/*
 * Projects a particle's four local corners to the screen and hands the resulting quad to the
 * global renderer. Render packs its arguments into a record for RenderWith, which leaves early
 * when there is nothing to draw, projects the corners into the embedded primitive and then has
 * colour, texture coordinates and blend state filled in before submission. The corners stay in
 * local space, so a particle can be moved and drawn again without rebuilding them. The constructor
 * and Reset share one routine that restores the primitive and the unit quad.
 */
#include "effect/CParticle.h"

#include <cstddef>

#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "effect/ParticleColour.h"
#include "effect/ParticleQuadProjection.h"

namespace {

// The corner positions of a fresh quad: top-left, top-right, bottom-left, bottom-right.
constexpr float kParticleUnitCorners[4][3] = {
    {-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}};

using particle_quad::LaneRows;
using particle_quad::ViewCorners;

// The particle's corners in view space.
ViewCorners ParticleCornersInView(const CParticle& particle, const LaneRows& viewRows,
                                  const LaneRows& yawThenViewRows, const ParticleRenderArgs& args) {
    const TLVERTEX(&corners)[4] = particle.corners;
    return particle_quad::QuadInView(
        particle.matrix, particle.pos, args.useOwnMatrix != 0, viewRows, yawThenViewRows,
        particle_quad::FloatLanes{corners[0].x, corners[1].x, corners[2].x, corners[3].x},
        particle_quad::FloatLanes{corners[0].y, corners[1].y, corners[2].y, corners[3].y},
        particle_quad::FloatLanes{corners[0].z, corners[1].z, corners[2].z, corners[3].z});
}

// The rest of a particle's quad once its corners are projected into it,
// then the quad to the renderer.
void SubmitProjectedParticle(CParticle& particle, const ParticleRenderArgs& args) {
    // SetQuadColorUV of the corners and of the drawn quad, which takes the
    // corners' specular: the four words of each vertex in one store.
    RPRIM_QUAD& prim = particle.prim;
    const uint32_t colour = particle.GetArgb();
    // Entries follow the corner order, so with uA = 0, uB = 1, vA = 0 and vB = 1 the corners get
    // (0,0), (1,0), (0,1) and (1,1).
    const float tu[4] = {args.uA, args.uB, args.uA, args.uB};
    const float tv[4] = {args.vA, args.vA, args.vB, args.vB};
    for (size_t i = 0; i < 4; ++i) {
        const uint32_t specular = particle.corners[i].specular;
        particle_quad::StoreVertexColourUV(particle.corners[i], colour, specular, tu[i], tv[i]);
        particle_quad::StoreVertexColourUV(prim.quad[i], colour, specular, tu[i], tv[i]);
    }

    // These fields are set again on each submission, so a texture or blend factor changed on the
    // particle since the last draw takes effect here.
    prim.vertices = prim.quad;
    prim.vertexCount = 4;
    prim.texture = particle.texture;
    prim.srcBlend = static_cast<uint32_t>(particle.srcBlend);
    prim.destBlend = static_cast<uint32_t>(particle.destBlend);
    // This goes straight to the renderer; the particle's drawCallback is not consulted on this
    // path.
    g_renderer->AddPrim(&prim, static_cast<uint32_t>(particle.renderFlags));
}

}  // namespace

void DefaultParticleDrawCallback(RPRIM* prim, uint32_t flags) {
    // Without a renderer the primitive is dropped.
    if (g_renderer != nullptr) g_renderer->AddPrim(prim, flags);
}

CParticle::CParticle(float x, float y, float z, int32_t initialRenderFlags)
    : renderFlags(initialRenderFlags), pos(x, y, z) {
    ResetDrawing();
}

void CParticle::Reset() {
    spare = 0;
    texture = nullptr;
    scale = 1.0f;
    red = 255;
    green = 255;
    blue = 255;
    alpha = 255;
    speed = 0.0f;
    angle = 0.0f;
    spareF = 0.0f;
    life = 0.0f;
    offset = C3dVector();
    age = 0;
    flags = 0;
    matrix.MakeIdentity();
    srcBlend = kBlendSrcAlpha;
    destBlend = kBlendOne;
    depthBias = 0.0f;
    drawCallback = DefaultParticleDrawCallback;
    ResetDrawing();
}

// The primitive and the corners as a fresh particle has them.
void CParticle::ResetDrawing() {
    prim.vertices = prim.quad;
    prim.vertexCount = 4;
    prim.indexCount = 0;
    prim.indices = nullptr;
    // A strip draws vertices 0-1-2 and 1-2-3, which is why the corners run top-left, top-right,
    // bottom-left, bottom-right: the two triangles share the diagonal.
    prim.primType = platform::PrimitiveType::TriangleStrip;
    prim.texture = nullptr;
    prim.srcBlend = static_cast<uint32_t>(kBlendSrcAlpha);
    prim.destBlend = static_cast<uint32_t>(kBlendOne);
    prim.renderMode = 0;
    // Whole vertices are replaced first because SetUnitQuad writes only x, y and z; in the other
    // order the positions would be lost.
    for (TLVERTEX& corner : corners) corner = TLVERTEX();
    SetUnitQuad(corners);
}

void CParticle::SetTexture(const char* name) {
    texture = CTextureCache::GetInstance().GetTexture(name, false, false);
}

void CParticle::SetColor(int32_t r, int32_t g, int32_t b) { particle_colour::Set(red, green, blue, r, g, b); }

uint32_t CParticle::GetArgb() const { return particle_colour::Argb(alpha, red, green, blue); }

// The corners run from -1 to 1, so a matrix scale of s gives a quad 2s wide.
void CParticle::SetUnitQuad(TLVERTEX* quad) {
    for (int32_t i = 0; i < 4; ++i) {
        quad[i].x = kParticleUnitCorners[i][0];
        quad[i].y = kParticleUnitCorners[i][1];
        quad[i].z = kParticleUnitCorners[i][2];
    }
}

void CParticle::SetQuadColorUV(TLVERTEX* quad, float vA, float vB, float uA, float uB) const {
    const uint32_t colour = GetArgb();
    for (int32_t i = 0; i < 4; ++i) quad[i].diffuse = colour;
    quad[0].tu = uA;
    quad[0].tv = vA;
    quad[1].tu = uB;
    quad[1].tv = vA;
    quad[2].tu = uA;
    quad[2].tv = vB;
    quad[3].tu = uB;
    quad[3].tv = vB;
}

// One non-zero coordinate is enough; a quad with every corner at the origin counts as nothing to
// draw, and RenderWith skips it.
bool CParticle::HasCorners() const {
    for (const TLVERTEX& corner : corners) {
        if (corner.x != 0.0f || corner.y != 0.0f || corner.z != 0.0f) return true;
    }
    return false;
}

void CParticle::Render(bool useOwnMatrix, float vA, float vB, float uA, float uB, bool unused,
                       bool computeDepth) {
    ParticleRenderArgs args;
    args.useOwnMatrix = useOwnMatrix ? 1 : 0;
    args.vA = vA;
    args.vB = vB;
    args.uA = uA;
    args.uB = uB;
    args.unused = unused ? 1 : 0;
    args.computeDepth = computeDepth ? 1 : 0;
    RenderWith(args);
}

void CParticle::RenderWith(const ParticleRenderArgs& args) {
    if (!HasCorners()) return;
    LaneRows viewRows;
    LaneRows yawThenViewRows;
    if (!particle_quad::LiveViewRows(args.useOwnMatrix != 0, viewRows, yawThenViewRows)) return;
    const particle_quad::CornerProjection projection(*g_renderer);
    const ViewCorners inView = ParticleCornersInView(*this, viewRows, yawThenViewRows, args);
    // Positions have to be in prim.quad before the submit step, which adds colours, texture
    // coordinates and state but no positions.
    projection.ProjectQuad(inView, depthBias, args.computeDepth != 0, prim.quad);
    SubmitProjectedParticle(*this, args);
}
