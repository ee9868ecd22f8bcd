#include "world/CView.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "3dlib/C3dActor.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CSceneQuadNode.h"
#include "3dlib/CSkyBox.h"
#include "actor/CGameObject.h"
#include "actor/CPlayer.h"
#include "effect/CEffectMgr.h"
#include "mode/CGameMode.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/C3dAttr.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "world/CWorld.h"

float DepthOffsetA = 9e-6f;
float DepthOffsetB = 3.6e-5f;

namespace {

constexpr float kStartLatitude = -45.0f;
constexpr float kStartDistance = 300.0f;
// The sprite factor and the camera distance the sprite sizes were made for.
constexpr float kViewBaseSpriteFactor = 0.16f;
constexpr float kStandardDistance = 300.0f;
constexpr float kBaseDepthOffsetA = 9e-6f;
constexpr float kBaseDepthOffsetB = 3.6e-5f;
// Every update moves the camera by this share of the way to its destination.
constexpr float kEaseFactor = 0.1f;
constexpr float kViewNearPlane = 10.0f;
constexpr float kViewFarPlane = 1500.0f;
constexpr uint32_t kTrackingGridColour = 0xFEFF0000;

// A number no view matrix has been named by yet, from 1 on.
uint64_t NextViewMatrixNumber() {
    static uint64_t numbersGiven = 0;
    return ++numbersGiven;
}

// Every object's draw first asks whether it is shown and what it is: for an
// effect primitive, fields on its third and seventh lines. The objects lie
// apart on the heap, mostly out of the cache by the time the frame draws
// them: the draw asks for those lines a few objects ahead, so that their
// fetches overlap instead of each object's draw waiting on them one by one.
// The walk itself asks for the first line.
constexpr size_t kDrawPrefetchDistance = 3;
constexpr std::array<size_t, 2> kDrawPrefetchOffsets = {0x80, 0x180};

void PrefetchDrawnFields(const CGameObject* object) {
    if (object == nullptr) return;
    const char* record = reinterpret_cast<const char*>(object);
    for (const size_t offset : kDrawPrefetchOffsets) __builtin_prefetch(record + offset);
}

// Degrees into [0, 360).
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

float ToRadians(float degrees) { return degrees * kPi / 180.0f; }

// A random integer from -2 to 2.
float ShakeJitter() { return static_cast<float>(platform::GetRandom().Rand() % 5 - 2); }

// The view-space normal n carried into world space through the rotation of
// the view matrix: component i is row i of the linear part dotted with n.
FrustumPlane MakePlane(const C3dMatrix& view, const C3dVector& n, float viewOffset) {
    FrustumPlane plane;
    plane.normal.x = view.m[0][0] * n.x + view.m[0][1] * n.y + view.m[0][2] * n.z;
    plane.normal.y = view.m[1][0] * n.x + view.m[1][1] * n.y + view.m[1][2] * n.z;
    plane.normal.z = view.m[2][0] * n.x + view.m[2][1] * n.y + view.m[2][2] * n.z;
    plane.offset = view.GetTranslation().Dot(n) + viewOffset;
    return plane;
}

// Where a box of the given centre and projected radius lies against all planes.
template <typename RadiusOf>
FrustumSide Classify(const std::array<FrustumPlane, 6>& planes, const C3dVector& centre, RadiusOf radiusOf) {
    FrustumSide side = FrustumSide::Inside;
    for (const FrustumPlane& plane : planes) {
        const float s = plane.normal.Dot(centre) + plane.offset;
        const float r = radiusOf(plane.normal);
        if (s <= -r) return FrustumSide::Outside;
        if (s <= r) side = FrustumSide::Crossing;
    }
    return side;
}

}  // namespace

std::array<FrustumPlane, 6> MakeFrustumPlanes(const C3dMatrix& view, float a, float b) {
    return {
        MakePlane(view, C3dVector(-a, 0.0f, 1.0f), 0.0f),
        MakePlane(view, C3dVector(a, 0.0f, 1.0f), 0.0f),
        MakePlane(view, C3dVector(0.0f, -b, 1.0f), 0.0f),
        MakePlane(view, C3dVector(0.0f, b, 1.0f), 0.0f),
        MakePlane(view, C3dVector(0.0f, 0.0f, 1.0f), -kViewNearPlane),
        MakePlane(view, C3dVector(0.0f, 0.0f, -1.0f), kViewFarPlane),
    };
}

FrustumSide ClassifyAxisBox(const std::array<FrustumPlane, 6>& planes, const C3dVector& centre,
                            const C3dVector& halfSize) {
    return Classify(planes, centre, [&halfSize](const C3dVector& n) {
        return std::fabs(n.x * halfSize.x) + std::fabs(n.y * halfSize.y) + std::fabs(n.z * halfSize.z);
    });
}

FrustumSide ClassifyOrientedBox(const std::array<FrustumPlane, 6>& planes, const C3dOrientedBox& box) {
    return Classify(planes, box.centre, [&box](const C3dVector& n) {
        return std::fabs(n.Dot(box.a0) * box.e0) + std::fabs(n.Dot(box.a1) * box.e1) +
               std::fabs(n.Dot(box.a2) * box.e2);
    });
}

CView::CView() : m_viewMatrixNumber(NextViewMatrixNumber()) {}

CView::~CView() = default;

void CView::Reset() {
    m_latitude = kStartLatitude;
    m_destLatitude = kStartLatitude;
    m_longitude = 0.0f;
    m_destLongitude = 0.0f;
    m_distance = kStartDistance;
    m_destDistance = kStartDistance;
    m_target = C3dVector();
    m_destTarget = C3dVector();
    m_up = C3dVector(0.0f, 1.0f, 0.0f);
}

void CView::OnExit() {}

void CView::StartShake(int32_t active, int32_t duration, float sideways, float distance, float latitude) {
    SetShakeAmplitudes(sideways, distance, latitude);
    m_shakeActive = active;
    m_shakeStart = platform::GetClock().TimeGetTime();
    if (duration == 0) {
        m_shakeDuration = kDefaultShakeMs;
    } else if (duration == 1) {
        m_shakeDuration = kShortShakeMs;
    } else {
        m_shakeDuration = duration;
    }
}

void CView::SetShakeAmplitudes(float sideways, float distance, float latitude) {
    m_shakeSideways = sideways;
    m_shakeDistance = distance;
    m_shakeLatitude = latitude;
}

void CView::GetViewDirection(C3dVector& out) const { out = (m_target - m_eye).Normalized(); }

void CView::Update() {
    FollowPlayer();
    Smooth();
    UpdateSpriteFactors();
    UpdateShake();
    UpdateEye();
}

void CView::FollowPlayer() {
    if (m_world == nullptr) return;
    const CPlayer* player = m_world->GetPlayer();
    if (player != nullptr) m_destTarget = player->m_pos;
}

void CView::Smooth() {
    m_destLongitude = WrapDegrees(m_destLongitude);
    float turn = m_destLongitude - m_longitude;
    if (turn >= 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    m_longitude = WrapDegrees(m_longitude + turn * kEaseFactor);
    m_latitude += (m_destLatitude - m_latitude) * kEaseFactor;
    m_distance += (m_destDistance - m_distance) * kEaseFactor;
    if (InstantFollowFlag != 0) {
        m_target = m_destTarget;
    } else {
        m_target += (m_destTarget - m_target) * kEaseFactor;
    }
}

void CView::UpdateSpriteFactors() const {
    // A factor whose divisor is zero (the camera level with the ground or
    // straight above it, or at distance 0) keeps its last value instead of
    // becoming infinite.
    const auto degrees = static_cast<int32_t>(-m_latitude);
    const float sine = SinDeg(degrees);
    const float cosine = CosDeg(degrees);
    const float screenRatio = g_renderer != nullptr ? g_renderer->GetScreenYRatio() : 1.0f;
    if (cosine != 0.0f && screenRatio != 0.0f)
        SpriteTiltA = kViewBaseSpriteFactor * (sine / cosine) / screenRatio;
    if (sine != 0.0f && screenRatio != 0.0f) SpriteTiltB = kViewBaseSpriteFactor * (cosine / sine) / screenRatio;
    if (m_distance != 0.0f) {
        const float distanceScale = kStandardDistance / m_distance;
        DepthOffsetA = distanceScale * (sine / SinDeg(45)) * kBaseDepthOffsetA;
        DepthOffsetB = distanceScale * kBaseDepthOffsetB;
    }
}

void CView::UpdateShake() {
    if (m_shakeActive == 0) return;
    const uint32_t elapsed = platform::GetClock().TimeGetTime() - m_shakeStart;
    if (elapsed >= static_cast<uint32_t>(m_shakeDuration)) {
        m_target = m_destTarget;
        m_distance = m_destDistance;
        m_latitude = m_destLatitude;
        m_shakeActive = 0;
        return;
    }
    if (!m_shakeFrameFlag) return;
    m_shakeFrameFlag = false;
    ApplyShakeFrame();
}

void CView::ApplyShakeFrame() {
    const auto longitude = static_cast<int32_t>(m_longitude);
    m_target.x += CosDeg(longitude) * (ShakeJitter() / 10.0f + m_shakeSideways);
    m_target.z -= SinDeg(longitude) * (ShakeJitter() / 10.0f + m_shakeSideways);
    m_distance += ShakeJitter() / 10.0f + m_shakeDistance;
    m_latitude += ShakeJitter() / 15.0f + m_shakeLatitude;
    // Swing back the other way next frame.
    m_shakeSideways = -m_shakeSideways;
    m_shakeDistance = -m_shakeDistance;
    m_shakeLatitude = -m_shakeLatitude;
}

void CView::UpdateEye() {
    C3dMatrix rotateX;
    rotateX.MakeRotateX(ToRadians(m_latitude));
    C3dMatrix rotateY;
    rotateY.MakeRotateY(ToRadians(m_longitude));
    C3dMatrix rotation;
    rotation.MakeProduct(rotateX, rotateY);
    m_eye = rotation.TransformPoint(C3dVector(0.0f, 0.0f, -m_distance)) + m_target;

    // The scene tree carries the world's attribute grid and ground.
    const C3dAttr* attr = m_world != nullptr ? m_world->GetSceneRoot().attr : nullptr;
    if (attr != nullptr) {
        const float groundHeight = attr->GetHeight(m_eye.x, m_eye.z);
        if (m_eye.y > groundHeight) m_eye.y = groundHeight;
    }

    const C3dMatrix previous = m_viewMatrix;
    m_viewMatrix.MakeLookAt(m_eye, m_target, m_up);
    // A camera at rest sets the same matrix frame after frame: it keeps its
    // number, so that what users worked out from it still holds.
    if (std::memcmp(previous.m, m_viewMatrix.m, sizeof(m_viewMatrix.m)) != 0) {
        m_viewMatrixNumber = NextViewMatrixNumber();
        m_inverseViewMatrix.MakeInverse(m_viewMatrix);
    }
    if (g_renderer != nullptr) g_renderer->SetCamera(m_eye, m_target, m_up);
}

void CView::CollectVisibleLeaves(CSceneQuadNode& root) { WalkNode(root, 0, false); }

void CView::WalkNode(CSceneQuadNode& node, int32_t depth, bool inside) {
    if (node.IsLeaf()) {
        // A tree that was never built has no leaves at level 5.
        if (depth != CSceneQuadNode::kLeafDepth) return;
        if (inside) {
            m_insideLeaves.push_back(&node);
        } else {
            m_crossingLeaves.push_back(&node);
        }
        return;
    }
    for (const std::unique_ptr<CSceneQuadNode>& child : node.children) {
        if (child == nullptr) continue;
        if (inside) {
            WalkNode(*child, depth + 1, true);
            continue;
        }
        const FrustumSide side = ClassifyAxisBox(m_planes, child->centre, child->halfSize);
        if (side != FrustumSide::Outside) WalkNode(*child, depth + 1, side == FrustumSide::Inside);
    }
}

void CView::Render() {
    m_shakeFrameFlag = true;
    if (m_world == nullptr || g_renderer == nullptr) return;

    m_planes =
        MakeFrustumPlanes(m_viewMatrix, g_renderer->GetCotHalfFovAspect(), g_renderer->GetCotHalfFov());
    CollectVisibleLeaves(m_world->GetSceneRoot());

    const auto frame = static_cast<int32_t>(g_renderer->GetFrameCount());
    for (CSceneQuadNode* leaf : m_crossingLeaves) DrawCrossingLeaf(*leaf, frame);
    for (CSceneQuadNode* leaf : m_insideLeaves) DrawInsideLeaf(*leaf, frame);

    if (CNaviMgr* navi = CNaviMgr::GetInstance(); navi != nullptr) navi->DrawLocationMarks(m_viewMatrix);
    DrawCursors();
    DrawObjects();
    if (CEffectMgr* effects = CEffectMgr::GetInstance(); effects != nullptr) effects->RenderAll();

    // The renderer keeps no view direction of its own: GetViewDirection
    // serves it from the eye and target of this frame.
    m_insideLeaves.clear();
    m_crossingLeaves.clear();
    if (C3dGround15* ground = m_world->GetSceneRoot().ground; ground != nullptr) ground->EndFrame();
}

void CView::DrawCrossingLeaf(CSceneQuadNode& leaf, int32_t frame) {
    for (CSceneInstance* instance : leaf.instances) {
        auto* actor = dynamic_cast<C3dActor*>(instance);
        if (actor == nullptr || actor->m_frameStamp == frame) continue;
        const FrustumSide side = ClassifyOrientedBox(m_planes, actor->GetBox());
        actor->Animate();
        if (side != FrustumSide::Outside) actor->Render(m_viewMatrix, side == FrustumSide::Crossing);
        actor->m_frameStamp = frame;
    }
    if (leaf.ground != nullptr) leaf.ground->DrawTiles(m_viewMatrix, leaf.tileRect, true);
}

void CView::DrawInsideLeaf(CSceneQuadNode& leaf, int32_t frame) {
    for (CSceneInstance* instance : leaf.instances) {
        auto* actor = dynamic_cast<C3dActor*>(instance);
        if (actor == nullptr) continue;
        actor->Animate();
        if (actor->m_frameStamp == frame) continue;
        actor->Render(m_viewMatrix, false);
        actor->m_frameStamp = frame;
    }
    if (leaf.ground != nullptr) leaf.ground->DrawTiles(m_viewMatrix, leaf.tileRect, false);
}

void CView::DrawCursors() {
    C3dGround15* ground = m_world->GetSceneRoot().ground;
    if (ground == nullptr) return;
    if (CellCursor.hidden == 0) ground->DrawGrid(m_viewMatrix, CellCursor.x, CellCursor.y, CellCursor.colour);
    if (TrackingFlag != 0 && TrackedCellX != 0 && TrackedCellY != 0) {
        ground->DrawGrid(m_viewMatrix, TrackedCellX, TrackedCellY, kTrackingGridColour);
    }
}

void CView::DrawObjects() {
    m_world->ForEachObject([this](CGameObject* object) { object->Render(m_viewMatrix); }, kDrawPrefetchDistance,
                           PrefetchDrawnFields);
}
