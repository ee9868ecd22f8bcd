#include "3dlib/CSkyBox.h"

#include <algorithm>
#include <vector>

#include "3dlib/C3dActor.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "resource/C3dModelResV2.h"
#include "resource/CResourceCache.h"

namespace {

// The sky is drawn just in front of the far end of the depth range: depth
// tested, so everything of the world covers it.
constexpr float kSkyDepth = 0.9999f;

constexpr int32_t kViewPlaneCount = 6;

// A point of a face in camera space with its texture coordinates.
struct FacePoint {
    C3dVector position;
    float tu = 0.0f;
    float tv = 0.0f;
};

FacePoint Lerp(const FacePoint& a, const FacePoint& b, float t) {
    FacePoint point;
    point.position = a.position + (b.position - a.position) * t;
    point.tu = a.tu + (b.tu - a.tu) * t;
    point.tv = a.tv + (b.tv - a.tv) * t;
    return point;
}

// Cuts the polygon at the near plane, keeping the part in front of it.
std::vector<FacePoint> ClipToNearPlane(const std::vector<FacePoint>& polygon) {
    std::vector<FacePoint> clipped;
    for (size_t index = 0; index < polygon.size(); ++index) {
        const FacePoint& current = polygon[index];
        const FacePoint& next = polygon[(index + 1) % polygon.size()];
        const bool currentIn = current.position.z >= CSkyBox::kNearPlane;
        const bool nextIn = next.position.z >= CSkyBox::kNearPlane;
        if (currentIn) clipped.push_back(current);
        if (currentIn != nextIn) {
            const float t =
                (CSkyBox::kNearPlane - current.position.z) / (next.position.z - current.position.z);
            clipped.push_back(Lerp(current, next, t));
        }
    }
    return clipped;
}

// The signed distance of a camera-space point from one plane of the view
// volume (near, far, right, left, bottom, top); >= 0 is inside.
float ViewPlaneDistance(int32_t plane, const C3dVector& p, float xSlope, float ySlope) {
    switch (plane) {
        case 0:
            return p.z - CSkyBox::kNearPlane;
        case 1:
            return CSkyBox::kFarPlane - p.z;
        case 2:
            return p.z * xSlope - p.x;
        case 3:
            return p.z * xSlope + p.x;
        case 4:
            return p.z * ySlope - p.y;
        default:
            return p.z * ySlope + p.y;
    }
}

}  // namespace

const char* const CSkyBox::kFaceTextures[kFaceCount] = {
    "effect\\skybox_back.bmp",  "effect\\skybox_front.bmp", "effect\\skybox_left.bmp",
    "effect\\skybox_right.bmp", "effect\\skybox_top.bmp",
};

CSkyBox::CSkyBox() {
    const float xs[4] = {-kBoxHalfSize, kBoxHalfSize, kBoxHalfSize, -kBoxHalfSize};
    const float zs[4] = {-kBoxHalfSize, -kBoxHalfSize, kBoxHalfSize, kBoxHalfSize};
    for (int32_t index = 0; index < 4; ++index) {
        m_corners[index] = {xs[index], kCornerTop, zs[index]};
        m_corners[index + 4] = {xs[index], kCornerBottom, zs[index]};
    }
}

CSkyBox::~CSkyBox() {
    m_actor.reset();
    if (m_model != nullptr) m_model->Release();
}

bool CSkyBox::Create() {
    auto* model = dynamic_cast<C3dModelRes*>(CResourceCache::GetInstance().GetRes("skybox.rsm"));
    if (model == nullptr) return false;
    model->AddRef();
    m_actor.reset();
    if (m_model != nullptr) m_model->Release();
    m_model = model;

    if (dynamic_cast<C3dModelResV2*>(model) != nullptr) {
        m_actor = std::make_unique<C3dActorV2>();
    } else {
        m_actor = std::make_unique<C3dActorV1>();
    }
    m_actor->SetPosition({0.0f, 0.0f, 0.0f});
    m_actor->SetRotation({0.0f, 0.0f, 0.0f});
    m_actor->SetScale({kModelScale, kModelScale, kModelScale});
    m_actor->Create(*model);
    return true;
}

void CSkyBox::RenderModel(const C3dMatrix& view, const C3dVector& cameraPosition) {
    if (!m_actor) return;
    // Up is -y in the world.
    m_actor->SetPosition({cameraPosition.x, cameraPosition.y - kModelRaise, cameraPosition.z});
    m_actor->Animate();
    m_actor->Render(view, false);
}

void CSkyBox::RenderBox(CRenderer& renderer, const C3dMatrix& view) const {
    C3dMatrix rotation = view;
    rotation.SetTranslation({0.0f, 0.0f, 0.0f});
    const std::array<C3dVector, 8>& c = m_corners;
    // Sides as seen from inside, upper edge first: back at -z, front at +z,
    // left at -x, right at +x; the top face at its own height.
    RenderFace(renderer, rotation, {c[1], c[0], c[5], c[4]}, kFaceTextures[0]);
    RenderFace(renderer, rotation, {c[3], c[2], c[7], c[6]}, kFaceTextures[1]);
    RenderFace(renderer, rotation, {c[0], c[3], c[4], c[7]}, kFaceTextures[2]);
    RenderFace(renderer, rotation, {c[2], c[1], c[6], c[5]}, kFaceTextures[3]);
    const std::array<C3dVector, 4> top = {
        C3dVector{c[0].x, kTopFaceHeight, c[0].z}, C3dVector{c[1].x, kTopFaceHeight, c[1].z},
        C3dVector{c[3].x, kTopFaceHeight, c[3].z}, C3dVector{c[2].x, kTopFaceHeight, c[2].z}};
    RenderFace(renderer, rotation, top, kFaceTextures[4]);
}

void CSkyBox::RenderFace(CRenderer& renderer, const C3dMatrix& rotation,
                         const std::array<C3dVector, 4>& corners, const char* textureName) const {
    // The corners come in strip order (top-left, top-right, bottom-left,
    // bottom-right); the clipper walks them round the edge.
    const int32_t ring[4] = {0, 1, 3, 2};
    const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    std::vector<FacePoint> polygon;
    for (int32_t index : ring) {
        polygon.push_back({rotation.TransformPoint(corners[index]), us[index], vs[index]});
    }
    const std::vector<FacePoint> clipped = ClipToNearPlane(polygon);
    if (clipped.size() < 3) return;

    // A fan of the clipped polygon as a triangle list.
    const int32_t triangles = static_cast<int32_t>(clipped.size()) - 2;
    RPRIM* prim = renderer.AllocVertexPrim();
    TLVERTEX* vertices = renderer.AllocVertices(triangles * 3);
    prim->vertices = vertices;
    prim->vertexCount = triangles * 3;
    prim->indices = nullptr;
    prim->indexCount = 0;
    prim->firstPass = 1;
    prim->primType = platform::PrimitiveType::TriangleList;
    prim->texture = CTextureCache::GetInstance().GetTexture(textureName, false, false);
    const C3dMatrix identity;
    for (int32_t triangle = 0; triangle < triangles; ++triangle) {
        const size_t points[3] = {0, static_cast<size_t>(triangle) + 1, static_cast<size_t>(triangle) + 2};
        for (int32_t corner = 0; corner < 3; ++corner) {
            const FacePoint& point = clipped[points[corner]];
            TLVERTEX& vertex = vertices[triangle * 3 + corner];
            renderer.ProjectVertex(point.position, identity, vertex);
            vertex.z = kSkyDepth;
            vertex.diffuse = 0xFFFFFFFF;
            vertex.specular = 0xFF000000;
            vertex.tu = point.tu;
            vertex.tv = point.tv;
        }
    }
    renderer.AddPrim(prim, 0);
}

bool CSkyBox::IsBoxInView(const CRenderer& renderer, const C3dMatrix& view, const C3dVector& minimum,
                          const C3dVector& maximum) {
    // The screen edges in camera space: |x| <= z * halfWidth / scaleX and
    // likewise for y.
    const float xSlope = static_cast<float>(renderer.GetHalfWidth()) / renderer.GetProjScaleX();
    const float ySlope = static_cast<float>(renderer.GetHalfHeight()) / renderer.GetProjScaleY();
    std::array<C3dVector, 8> points{};
    for (int32_t index = 0; index < 8; ++index) {
        const C3dVector corner((index & 1) ? maximum.x : minimum.x, (index & 2) ? maximum.y : minimum.y,
                               (index & 4) ? maximum.z : minimum.z);
        points[index] = view.TransformPoint(corner);
    }
    for (int32_t plane = 0; plane < kViewPlaneCount; ++plane) {
        const bool allOutside = std::all_of(points.begin(), points.end(), [&](const C3dVector& point) {
            return ViewPlaneDistance(plane, point, xSlope, ySlope) < 0.0f;
        });
        if (allOutside) return false;
    }
    return true;
}
