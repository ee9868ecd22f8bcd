#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/C3dRay.h"

class CSkyBox;
class CWorld;
struct CSceneQuadNode;

// Published by the view every update for the sprite drawing and the
// renderer: the depth offsets of sprites, scaled with the camera distance
// and latitude. Before the first update they hold their standard values.
extern float DepthOffsetA;
extern float DepthOffsetB;

// One plane of the view frustum in world space. A point p is on the inner
// side when normal . p + offset > 0; the normal is not of length 1.
struct FrustumPlane {
    C3dVector normal;
    float offset = 0.0f;
};

// Where a box lies against the six planes of the frustum.
enum class FrustumSide { Outside, Crossing, Inside };

// The six planes of a view: left, right, top, bottom (all through the eye),
// near (view z = 10) and far (view z = 1500). `a` and `b` are the
// renderer's cotHalfFovAspect and cotHalfFov.
std::array<FrustumPlane, 6> MakeFrustumPlanes(const C3dMatrix& view, float a, float b);
// A box of centre c and half size h along the world axes; stops at the first
// plane the box is wholly outside of. A box that touches a plane counts as
// crossing it.
FrustumSide ClassifyAxisBox(const std::array<FrustumPlane, 6>& planes, const C3dVector& centre,
                            const C3dVector& halfSize);
// The same for a box with its own axes.
FrustumSide ClassifyOrientedBox(const std::array<FrustumPlane, 6>& planes, const C3dOrientedBox& box);

// The camera of the game mode: a smoothed orbit around the player (target,
// longitude, latitude, distance; y points down, latitude -45 looks down from
// above), the view matrix of the frame, a camera shake, and the drawing of
// the world through its scene quadtree.
class CView {
public:
    // Camera shake length for the duration arguments 0 and 1.
    static constexpr int32_t kDefaultShakeMs = 650;
    static constexpr int32_t kShortShakeMs = 200;

    CView();
    virtual ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // Latitude -45, longitude 0, distance 300, targets at the origin, up (0, 1, 0).
    virtual void Reset();
    // Called by the game mode right before it deletes the view; nothing to do.
    virtual void OnExit();
    // Draws the world of one frame.
    virtual void Render();
    // One logic tick: follow the player, smooth, shake, eye and view matrix.
    virtual void Update();

    void SetWorld(CWorld* world) { m_world = world; }
    CWorld* GetWorld() const { return m_world; }

    // A new shake replaces the running one. Duration 0 lasts 650 ms, 1 lasts
    // 200 ms, any other value that many milliseconds.
    void StartShake(int32_t active, int32_t duration, float sideways, float distance, float latitude);
    void SetShakeAmplitudes(float sideways, float distance, float latitude);
    bool IsShaking() const { return m_shakeActive != 0; }
    int32_t GetShakeDuration() const { return m_shakeDuration; }
    float GetShakeSideways() const { return m_shakeSideways; }
    float GetShakeDistance() const { return m_shakeDistance; }
    float GetShakeLatitude() const { return m_shakeLatitude; }

    // The destination the camera eases toward; the game mode keeps it in its limits.
    void AddLongitude(float degrees) { m_destLongitude += degrees; }
    void AddLatitude(float degrees) { m_destLatitude += degrees; }
    void AddDistance(float units) { m_destDistance += units; }
    void SetDestLongitude(float degrees) { m_destLongitude = degrees; }
    void SetDestLatitude(float degrees) { m_destLatitude = degrees; }
    void SetDestDistance(float units) { m_destDistance = units; }
    float GetDestLongitude() const { return m_destLongitude; }
    float GetDestLatitude() const { return m_destLatitude; }
    float GetDestDistance() const { return m_destDistance; }
    const C3dVector& GetDestTarget() const { return m_destTarget; }

    float GetLongitude() const { return m_longitude; }
    float GetLatitude() const { return m_latitude; }
    float GetDistance() const { return m_distance; }
    const C3dVector& GetTarget() const { return m_target; }
    const C3dVector& GetEye() const { return m_eye; }
    const C3dVector& GetUp() const { return m_up; }
    // Turns the camera's up direction, e.g. upside down; Reset puts it upright again.
    void SetUpVector(const C3dVector& up) { m_up = up; }

    const C3dMatrix& GetViewMatrix() const { return m_viewMatrix; }
    // A number that names the view matrix as it is now: it changes whenever
    // the matrix is set to other values (bit for bit), and no two views, nor
    // two different settings of one view, share it. Users that keep what
    // they worked out from the matrix compare this number instead of it.
    uint64_t GetViewMatrixNumber() const { return m_viewMatrixNumber; }
    const C3dMatrix& GetInverseViewMatrix() const { return m_inverseViewMatrix; }
    // The unit vector from the eye to the current target.
    void GetViewDirection(C3dVector& out) const;

    // The leaves found by the last culling (empty again after Render).
    const std::vector<CSceneQuadNode*>& GetInsideLeaves() const { return m_insideLeaves; }
    const std::vector<CSceneQuadNode*>& GetCrossingLeaves() const { return m_crossingLeaves; }
    const std::array<FrustumPlane, 6>& GetFrustumPlanes() const { return m_planes; }

    // Collects the leaves of the tree below `root` into the inside and
    // crossing lists against the current planes.
    void CollectVisibleLeaves(CSceneQuadNode& root);

private:
    void FollowPlayer();
    void Smooth();
    void UpdateSpriteFactors() const;
    void UpdateShake();
    void ApplyShakeFrame();
    void UpdateEye();
    void WalkNode(CSceneQuadNode& node, int32_t depth, bool inside);
    void DrawCrossingLeaf(CSceneQuadNode& leaf, int32_t frame);
    void DrawInsideLeaf(CSceneQuadNode& leaf, int32_t frame);
    void DrawCursors();
    void DrawObjects();

    float m_shakeSideways = 0.0f;
    float m_shakeDistance = 0.0f;
    float m_shakeLatitude = 0.0f;
    int32_t m_shakeActive = 0;
    uint32_t m_shakeStart = 0;
    int32_t m_shakeDuration = 0;
    bool m_shakeFrameFlag = false;

    C3dVector m_target;
    float m_latitude = 0.0f;
    float m_longitude = 0.0f;
    float m_distance = 0.0f;
    C3dVector m_destTarget;
    float m_destLatitude = 0.0f;
    float m_destLongitude = 0.0f;
    float m_destDistance = 0.0f;
    C3dVector m_eye;
    C3dVector m_up{0.0f, 1.0f, 0.0f};
    C3dMatrix m_viewMatrix;
    uint64_t m_viewMatrixNumber;
    C3dMatrix m_inverseViewMatrix;

    std::vector<CSceneQuadNode*> m_insideLeaves;
    std::vector<CSceneQuadNode*> m_crossingLeaves;
    std::array<FrustumPlane, 6> m_planes{};

    CWorld* m_world = nullptr;
    // The sky of the map; owned. Nothing creates one yet.
    std::unique_ptr<CSkyBox> m_sky;
};
