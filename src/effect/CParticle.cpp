#include "effect/CParticle.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/ProjectionLanes.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

// The corner positions of a fresh quad: top-left, top-right, bottom-left, bottom-right.
constexpr float kParticleUnitCorners[4][3] = {
    {-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}};

constexpr float kParticleDegreesToRadians = 3.141592f / 180.0f;

// The turn about the vertical axis that makes a quad face a camera at
// `longitude` degrees. Every particle of a frame asks for the same camera,
// so the last answer is kept.
const C3dMatrix& CameraYawMatrix(float longitude) {
    static float lastLongitude = 0.0f;
    static C3dMatrix lastYaw;  // the identity: the turn for longitude 0
    if (longitude != lastLongitude) {
        lastYaw.MakeRotateY(longitude * kParticleDegreesToRadians);
        lastLongitude = longitude;
    }
    return lastYaw;
}

// The camera-facing turn followed by the view: CameraYawMatrix(longitude) x
// view. Every particle of a frame asks for the same camera, so the last
// answer is kept.
const C3dMatrix& CameraYawThenView(float longitude, const C3dMatrix& view) {
    static float lastLongitude = 0.0f;
    static C3dMatrix lastView;
    static C3dMatrix lastYawThenView;  // yaw 0 x the identity view
    if (longitude != lastLongitude || std::memcmp(view.m, lastView.m, sizeof(view.m)) != 0) {
        lastYawThenView.MakeProduct(CameraYawMatrix(longitude), view);
        lastLongitude = longitude;
        lastView = view;
    }
    return lastYawThenView;
}

// A 4 x 3 matrix by rows, each padded to four columns.
using MatrixRows = float[4][4];

using projection_lanes::FloatLanes;

// A quad's four corners in view space: x, y and z, each in a corner's lane.
struct ViewCorners {
    FloatLanes axis[3];
};

// A vertex's colour, specular and texture coordinates, in one wide store.
void StoreVertexColourUV(TLVERTEX& vertex, uint32_t diffuse, uint32_t specular, float tu, float tv) {
    using Words = uint32_t __attribute__((vector_size(16)));
    const Words words{diffuse, specular, std::bit_cast<uint32_t>(tu), std::bit_cast<uint32_t>(tv)};
    static_assert(offsetof(TLVERTEX, specular) == offsetof(TLVERTEX, diffuse) + 4 &&
                      offsetof(TLVERTEX, tu) == offsetof(TLVERTEX, diffuse) + 8 &&
                      offsetof(TLVERTEX, tv) == offsetof(TLVERTEX, diffuse) + 12,
                  "a vertex ends with its colour, specular and coordinates");
    std::memcpy(&vertex.diffuse, &words, sizeof(words));
}

// The renderer's screen projection (CRenderer::ProjectPoint) of a
// particle's four corners together, a corner in each lane: the same
// products, sums and checks in the same order give the same screen points,
// bit for bit.
class ParticleCornerProjection {
public:
    explicit ParticleCornerProjection(const CRenderer& renderer)
        : m_scaleX(renderer.GetProjScaleX()),
          m_scaleY(renderer.GetProjScaleY()),
          m_centreX(static_cast<float>(renderer.GetHalfWidth())),
          m_centreY(static_cast<float>(renderer.GetHalfHeight())) {}

    // The four corners through a matrix (rows padded to four columns), a
    // column at a time: x, y and z of each corner in view space.
    static ViewCorners CornersInView(const TLVERTEX (&corners)[4], const MatrixRows& m) {
        const FloatLanes cornerX{corners[0].x, corners[1].x, corners[2].x, corners[3].x};
        const FloatLanes cornerY{corners[0].y, corners[1].y, corners[2].y, corners[3].y};
        const FloatLanes cornerZ{corners[0].z, corners[1].z, corners[2].z, corners[3].z};
        ViewCorners p;
        for (size_t column = 0; column < 3; ++column)
            p.axis[column] =
                cornerX * m[0][column] + cornerY * m[1][column] + cornerZ * m[2][column] + m[3][column];
        return p;
    }

    // The corners in view space onto the screen, into `out`: the screen x,
    // y and rhw (plus `depthBias`) and the depth (0 without `computeDepth`)
    // of each; the rest of `out` is left alone. A corner at or behind the eye
    // lies in the screen's centre with rhw 0.
    void ProjectQuad(const ViewCorners& p, float depthBias, bool computeDepth, TLVERTEX (&out)[4]) const {
        const projection_lanes::ScreenLanes screen = projection_lanes::ViewOntoScreen(
            p.axis[0], p.axis[1], p.axis[2], m_scaleX, m_scaleY, m_centreX, m_centreY);
        const FloatLanes rhw = screen.rhw + depthBias;
        const FloatLanes depth = computeDepth ? projection_lanes::ProjectedDepth(rhw, 1.0f / rhw)
                                              : projection_lanes::AllLanes(0.0f);
        projection_lanes::StoreVertexPoints(screen.x, screen.y, depth, rhw, 4, out);
    }

private:
    float m_scaleX;
    float m_scaleY;
    float m_centreX;
    float m_centreY;
};

// The rows of a matrix padded to four columns with 0.
void PadRows(const C3dMatrix& source, MatrixRows& out) {
    for (size_t row = 0; row < 4; ++row) {
        for (size_t column = 0; column < 3; ++column) out[row][column] = source.m[row][column];
        out[row][3] = 0.0f;
    }
}

// a x b: C3dMatrix::MakeProduct written out here, so that it compiles into
// the particle's own code, each row's three columns at once. The same
// products and sums in the same order give the same matrix, bit for bit.
void ProductRows(const C3dMatrix& a, const MatrixRows& b, MatrixRows& out) {
    // Built in a local array and stored at the end, so that the compiler
    // need not reload b after every store in case it shares out's memory.
    MatrixRows product;
    for (size_t row = 0; row < 4; ++row) {
        const float a0 = a.m[row][0];
        const float a1 = a.m[row][1];
        const float a2 = a.m[row][2];
        for (size_t column = 0; column < 4; ++column)
            product[row][column] = a0 * b[0][column] + a1 * b[1][column] + a2 * b[2][column];
    }
    for (size_t column = 0; column < 4; ++column) product[3][column] += b[3][column];
    std::memcpy(out, product, sizeof(product));
}

// The live view's matrix and, unless the particles keep their own
// matrix, the camera-facing turn times it, as padded rows; false without a
// renderer or a view, when nothing is drawn.
bool LiveViewRows(bool useOwnMatrix, MatrixRows& viewRows, MatrixRows& yawThenViewRows) {
    if (g_renderer == nullptr) return false;
    const CView* view = LiveView();
    if (view == nullptr) return false;
    const C3dMatrix& viewMatrix = view->GetViewMatrix();
    PadRows(viewMatrix, viewRows);
    PadRows(useOwnMatrix ? viewMatrix : CameraYawThenView(view->GetLongitude(), viewMatrix), yawThenViewRows);
    return true;
}

// Particles drawn together by RenderEach, each step for all of them in turn.
constexpr size_t kParticleRenderBatch = 16;

// The particle's corners in view space. Without its own matrix the quad is
// (matrix x yaw, moved to pos) x view, with yaw x view taken once a frame:
// matrix x (yaw x view), then pos carried through the view.
ViewCorners ParticleCornersInView(const CParticle& particle, const MatrixRows& viewRows,
                                  const MatrixRows& yawThenViewRows, const ParticleRenderArgs& args) {
    MatrixRows worldToView;
    if (args.useOwnMatrix != 0) {
        ProductRows(particle.matrix, viewRows, worldToView);
    } else {
        ProductRows(particle.matrix, yawThenViewRows, worldToView);
        float carried[4];
        const C3dVector& pos = particle.pos;
        for (size_t column = 0; column < 4; ++column)
            carried[column] =
                pos.x * viewRows[0][column] + pos.y * viewRows[1][column] + pos.z * viewRows[2][column];
        for (size_t column = 0; column < 4; ++column) worldToView[3][column] += carried[column];
    }
    return ParticleCornerProjection::CornersInView(particle.corners, worldToView);
}

// The rest of a particle's quad once its corners are projected into it,
// then the quad to the renderer.
void SubmitProjectedParticle(CParticle& particle, const ParticleRenderArgs& args) {
    // SetQuadColorUV of the corners and of the drawn quad, which takes the
    // corners' specular: the four words of each vertex in one store.
    RPRIM_QUAD& prim = particle.prim;
    const uint32_t colour = particle.GetArgb();
    const float tu[4] = {args.uA, args.uB, args.uA, args.uB};
    const float tv[4] = {args.vA, args.vA, args.vB, args.vB};
    for (size_t i = 0; i < 4; ++i) {
        const uint32_t specular = particle.corners[i].specular;
        StoreVertexColourUV(particle.corners[i], colour, specular, tu[i], tv[i]);
        StoreVertexColourUV(prim.quad[i], colour, specular, tu[i], tv[i]);
    }

    prim.vertices = prim.quad;
    prim.vertexCount = 4;
    prim.texture = particle.texture;
    prim.srcBlend = static_cast<uint32_t>(particle.srcBlend);
    prim.destBlend = static_cast<uint32_t>(particle.destBlend);
    g_renderer->AddPrim(&prim, static_cast<uint32_t>(particle.renderFlags));
}

}  // namespace

void DefaultParticleDrawCallback(RPRIM* prim, uint32_t flags) {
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
    prim.primType = platform::PrimitiveType::TriangleStrip;
    prim.texture = nullptr;
    prim.srcBlend = static_cast<uint32_t>(kBlendSrcAlpha);
    prim.destBlend = static_cast<uint32_t>(kBlendOne);
    prim.renderMode = 0;
    for (TLVERTEX& corner : corners) corner = TLVERTEX();
    SetUnitQuad(corners);
}

void CParticle::SetTexture(const char* name) {
    texture = CTextureCache::GetInstance().GetTexture(name, false, false);
}

void CParticle::SetColor(int32_t r, int32_t g, int32_t b) {
    if (r != -1) red = static_cast<int16_t>(r);
    if (g != -1) green = static_cast<int16_t>(g);
    if (b != -1) blue = static_cast<int16_t>(b);
}

uint32_t CParticle::GetArgb() const {
    return (static_cast<uint32_t>(alpha) << 24) | ((static_cast<uint32_t>(red) & 0xFFu) << 16) |
           ((static_cast<uint32_t>(green) & 0xFFu) << 8) | (static_cast<uint32_t>(blue) & 0xFFu);
}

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
    MatrixRows viewRows;
    MatrixRows yawThenViewRows;
    if (!LiveViewRows(args.useOwnMatrix != 0, viewRows, yawThenViewRows)) return;
    const ParticleCornerProjection projection(*g_renderer);
    const ViewCorners inView = ParticleCornersInView(*this, viewRows, yawThenViewRows, args);
    projection.ProjectQuad(inView, depthBias, args.computeDepth != 0, prim.quad);
    SubmitProjectedParticle(*this, args);
}

void CParticle::RenderEach(const std::vector<CParticle*>& particles, const ParticleRenderArgs& args) {
    MatrixRows viewRows;
    MatrixRows yawThenViewRows;
    if (!LiveViewRows(args.useOwnMatrix != 0, viewRows, yawThenViewRows)) return;
    const ParticleCornerProjection projection(*g_renderer);
    // A batch at a time, each step for the whole batch before the next: the
    // projections' divisions of one particle then need not wait for the
    // previous particle's, and run side by side.
    std::array<CParticle*, kParticleRenderBatch> batch{};
    std::array<ViewCorners, kParticleRenderBatch> inView;
    size_t next = 0;
    while (next < particles.size()) {
        size_t count = 0;
        for (; next < particles.size() && count < batch.size(); ++next) {
            CParticle* particle = particles[next];
            if (!particle->HasCorners()) continue;
            batch[count++] = particle;
        }
        for (size_t i = 0; i < count; ++i)
            inView[i] = ParticleCornersInView(*batch[i], viewRows, yawThenViewRows, args);
        for (size_t i = 0; i < count; ++i)
            projection.ProjectQuad(inView[i], batch[i]->depthBias, args.computeDepth != 0,
                                   batch[i]->prim.quad);
        for (size_t i = 0; i < count; ++i) SubmitProjectedParticle(*batch[i], args);
    }
}
