#include "effect/CParticle.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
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

// Four floats, one per corner of a quad, worked on side by side: every
// operation on them is the plain single-precision operation on each lane, so
// a lane's result is the one the same operation gives on one float.
using CornerLanes = float __attribute__((vector_size(16)));
// The answer of a comparison of lanes: all bits set in a lane where it holds.
using CornerMask = int32_t __attribute__((vector_size(16)));

// `value` in every lane.
CornerLanes AllLanes(float value) { return CornerLanes{value, value, value, value}; }

// The lanes that hold a finite number (neither infinite nor NaN).
CornerMask FiniteLanes(CornerLanes value) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    return (value <= kLargest) & (value >= -kLargest);
}

// The renderer's screen projection (CRenderer::ProjectPoint) written out
// here, so that a particle's four corners are projected together: the same
// products, sums and checks in the same order give the same screen points,
// bit for bit.
class ParticleCornerProjection {
public:
    explicit ParticleCornerProjection(const CRenderer& renderer)
        : m_scaleX(renderer.GetProjScaleX()),
          m_scaleY(renderer.GetProjScaleY()),
          m_centreX(static_cast<float>(renderer.GetHalfWidth())),
          m_centreY(static_cast<float>(renderer.GetHalfHeight())) {}

    // The four corners through a matrix (rows padded to four columns) into
    // `out`: the screen x, y and rhw (plus `depthBias`) and the depth (0
    // without `computeDepth`) of each; the rest of `out` is left alone. A
    // corner at or behind the eye lies in the screen's centre with rhw 0.
    void ProjectQuad(const TLVERTEX (&corners)[4], const MatrixRows& m, float depthBias, bool computeDepth,
                     TLVERTEX (&out)[4]) const {
        const CornerLanes cornerX{corners[0].x, corners[1].x, corners[2].x, corners[3].x};
        const CornerLanes cornerY{corners[0].y, corners[1].y, corners[2].y, corners[3].y};
        const CornerLanes cornerZ{corners[0].z, corners[1].z, corners[2].z, corners[3].z};
        // The corners through the matrix, a column at a time.
        CornerLanes p[3];
        for (size_t column = 0; column < 3; ++column)
            p[column] = cornerX * m[0][column] + cornerY * m[1][column] + cornerZ * m[2][column] + m[3][column];
        const CornerLanes reciprocal = 1.0f / p[2];
        const CornerLanes x = p[0] * reciprocal * m_scaleX + m_centreX;
        const CornerLanes y = p[1] * reciprocal * m_scaleY + m_centreY;
        const CornerMask projectable =
            (p[2] > 0.0f) & FiniteLanes(reciprocal) & FiniteLanes(x) & FiniteLanes(y);
        const CornerLanes screenX = projectable ? x : AllLanes(m_centreX);
        const CornerLanes screenY = projectable ? y : AllLanes(m_centreY);
        const CornerLanes rhw = (projectable ? reciprocal : AllLanes(0.0f)) + depthBias;
        CornerLanes depth = AllLanes(0.0f);
        if (computeDepth) {
            // CalcProjectedZ lane by lane: a point at infinity (or one that
            // cannot be projected) lies just beyond the far plane.
            const CornerLanes formula = ProjectedDepthInRange(rhw);
            const CornerMask inRange = (rhw > 0.0f) & FiniteLanes(rhw);
            depth = inRange ? formula : AllLanes(kProjectedDepthScale);
        }
        for (size_t i = 0; i < 4; ++i) {
            TLVERTEX& vertex = out[i];
            vertex.x = screenX[i];
            vertex.y = screenY[i];
            vertex.rhw = rhw[i];
            vertex.z = depth[i];
        }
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
    RenderInView(viewRows, yawThenViewRows, args);
}

void CParticle::RenderEach(const std::vector<CParticle*>& particles, const ParticleRenderArgs& args) {
    MatrixRows viewRows;
    MatrixRows yawThenViewRows;
    if (!LiveViewRows(args.useOwnMatrix != 0, viewRows, yawThenViewRows)) return;
    for (CParticle* particle : particles) {
        if (particle->HasCorners()) particle->RenderInView(viewRows, yawThenViewRows, args);
    }
}

void CParticle::RenderInView(const float (&viewRows)[4][4], const float (&yawThenViewRows)[4][4],
                             const ParticleRenderArgs& args) {
    SetQuadColorUV(corners, args.vA, args.vB, args.uA, args.uB);

    MatrixRows worldToView;
    if (args.useOwnMatrix != 0) {
        ProductRows(matrix, viewRows, worldToView);
    } else {
        // (matrix x yaw, moved to pos) x view, with yaw x view taken once a
        // frame: matrix x (yaw x view), then pos carried through the view.
        ProductRows(matrix, yawThenViewRows, worldToView);
        float carried[4];
        for (size_t column = 0; column < 4; ++column)
            carried[column] =
                pos.x * viewRows[0][column] + pos.y * viewRows[1][column] + pos.z * viewRows[2][column];
        for (size_t column = 0; column < 4; ++column) worldToView[3][column] += carried[column];
    }

    const ParticleCornerProjection projection(*g_renderer);
    projection.ProjectQuad(corners, worldToView, depthBias, args.computeDepth != 0, prim.quad);
    // The corners' colour and coordinates are written into the drawn quad
    // afresh rather than copied from the corners just written: reading back
    // those narrow stores as whole vertices would stall on every corner.
    SetQuadColorUV(prim.quad, args.vA, args.vB, args.uA, args.uB);
    for (size_t i = 0; i < 4; ++i) prim.quad[i].specular = corners[i].specular;

    prim.vertices = prim.quad;
    prim.vertexCount = 4;
    prim.texture = texture;
    prim.srcBlend = static_cast<uint32_t>(srcBlend);
    prim.destBlend = static_cast<uint32_t>(destBlend);
    g_renderer->AddPrim(&prim, static_cast<uint32_t>(renderFlags));
}
