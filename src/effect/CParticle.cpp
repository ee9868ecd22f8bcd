#include "effect/CParticle.h"

#include <cmath>
#include <cstring>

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

// The renderer's screen projection (CRenderer::ProjectPoint) written out
// here, so that a particle's four corners are projected in one compiled
// loop: the same products, sums and checks in the same order give the same
// screen points, bit for bit.
class ParticleCornerProjection {
public:
    explicit ParticleCornerProjection(const CRenderer& renderer)
        : m_scaleX(renderer.GetProjScaleX()),
          m_scaleY(renderer.GetProjScaleY()),
          m_centreX(static_cast<float>(renderer.GetHalfWidth())),
          m_centreY(static_cast<float>(renderer.GetHalfHeight())) {}

    // Screen x, y and rhw of the corner through `matrix`; a corner at or
    // behind the eye lies in the screen's centre with rhw 0.
    void Project(const TLVERTEX& corner, const C3dMatrix& matrix, TLVERTEX& out) const {
        const float(&m)[4][3] = matrix.m;
        const float px = corner.x * m[0][0] + corner.y * m[1][0] + corner.z * m[2][0] + m[3][0];
        const float py = corner.x * m[0][1] + corner.y * m[1][1] + corner.z * m[2][1] + m[3][1];
        const float pz = corner.x * m[0][2] + corner.y * m[1][2] + corner.z * m[2][2] + m[3][2];
        const float rhw = 1.0f / pz;
        const float x = px * rhw * m_scaleX + m_centreX;
        const float y = py * rhw * m_scaleY + m_centreY;
        if (pz > 0.0f && std::isfinite(rhw) && std::isfinite(x) && std::isfinite(y)) {
            out.x = x;
            out.y = y;
            out.rhw = rhw;
        } else {
            out.x = m_centreX;
            out.y = m_centreY;
            out.rhw = 0.0f;
        }
    }

private:
    float m_scaleX;
    float m_scaleY;
    float m_centreX;
    float m_centreY;
};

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

void CParticle::Render(bool useOwnMatrix, float vA, float vB, float uA, float uB, bool /*unused*/,
                       bool computeDepth) {
    if (!HasCorners()) return;
    if (g_renderer == nullptr) return;
    const CView* view = LiveView();
    if (view == nullptr) return;

    SetQuadColorUV(corners, vA, vB, uA, uB);

    const C3dMatrix& viewMatrix = view->GetViewMatrix();
    C3dMatrix worldToView;
    if (useOwnMatrix) {
        worldToView.MakeProduct(matrix, viewMatrix);
    } else {
        // (matrix x yaw, moved to pos) x view, with yaw x view taken once a
        // frame: matrix x (yaw x view), then pos carried through the view.
        worldToView.MakeProduct(matrix, CameraYawThenView(view->GetLongitude(), viewMatrix));
        worldToView.AppendTranslate(viewMatrix.TransformNormal(pos));
    }

    const ParticleCornerProjection projection(*g_renderer);
    for (int32_t i = 0; i < 4; ++i) {
        TLVERTEX& vertex = prim.quad[i];
        vertex = corners[i];
        projection.Project(corners[i], worldToView, vertex);
        vertex.rhw += depthBias;
        vertex.z = computeDepth ? CalcProjectedZ(vertex.rhw) : 0.0f;
    }

    prim.vertices = prim.quad;
    prim.vertexCount = 4;
    prim.texture = texture;
    prim.srcBlend = static_cast<uint32_t>(srcBlend);
    prim.destBlend = static_cast<uint32_t>(destBlend);
    g_renderer->AddPrim(&prim, static_cast<uint32_t>(renderFlags));
}

void CParticle::RenderWith(const ParticleRenderArgs& args) {
    Render(args.useOwnMatrix != 0, args.vA, args.vB, args.uA, args.uB, args.unused != 0,
           args.computeDepth != 0);
}
