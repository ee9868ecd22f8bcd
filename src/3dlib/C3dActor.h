#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/C3dRay.h"
#include "3dlib/CSceneInstance.h"

class C3dModelRes;
class C3dNode;
class C3dNodeV1;
class C3dNodeV2;
struct C3dVolumeBox;

// One placement of a static model in the map: where it stands, the matrices
// made from that, the bounds the scene quadtree and the camera cull with, the
// animation clock and the tree of instance nodes that animate, light and draw
// the model. The base does nothing on Create, bounds, lighting, animation and
// drawing; C3dActorV1 and C3dActorV2 instantiate the two model formats.
//
// The world fills the placement fields and flags directly, then calls
// Create and ApplyLight; the camera calls Animate and Render each frame.
class C3dActor : public CSceneInstance {
public:
    // Animation modes.
    static constexpr int32_t kPlayOnce = 1;
    static constexpr int32_t kLoop = 2;

    C3dActor();
    ~C3dActor() override;

    C3dActor(const C3dActor&) = delete;
    C3dActor& operator=(const C3dActor&) = delete;

    virtual void Create(C3dModelRes& model);
    // The first-format matrix: offset, scale, rotation about y, x and z,
    // position; then the inverse; clears dirty.
    virtual void UpdateMatrix();
    virtual void UpdateBounds();
    virtual void ApplyLight(const C3dVector& lightDir, const C3dVector& diffuse, const C3dVector& ambient);
    virtual void SetFrame(double frame);
    virtual void Animate();
    virtual void Render(const C3dMatrix& view, bool cull);
    virtual C3dNode* FindNode(const std::string& name);
    // Marks a sight hit when the see-through flag is set and the ray hits the box.
    virtual void TestSightRay(const C3dRay& ray);
    // First format: the speed divided by 3 (0 stays 0).
    virtual void SetAnimSpeed(float speed);

    // Appends a copy of every volume box of the model, in order.
    void CopyVolumeBoxes(const std::vector<std::unique_ptr<C3dVolumeBox>>& boxes);
    // Debug drawing of the bounds' corners as six white line strips.
    void DrawBounds(const C3dMatrix& view) const;

    // Placement; each marks the matrix for rebuilding.
    void SetPosition(const C3dVector& position);
    void SetRotation(const C3dVector& degrees);
    void SetScale(const C3dVector& scale);

    const C3dOrientedBox& GetBox() const override { return m_box; }
    const C3dVector& GetLowerBound() const override { return m_lowerBound; }
    const C3dVector& GetUpperBound() const override { return m_upperBound; }

    C3dVector m_position;
    C3dVector m_rotation;  // degrees about x, y and z
    C3dVector m_scale{1.0f, 1.0f, 1.0f};
    C3dVector m_offset;  // applied first; centres a first-format model
    C3dMatrix m_matrix;
    C3dMatrix m_inverseMatrix;
    uint8_t m_dirty = 1;
    C3dOrientedBox m_box{};
    std::array<C3dVector, 8> m_corners{};
    C3dVector m_lowerBound;
    C3dVector m_upperBound;
    int32_t m_frameStamp = 0;
    uint8_t m_seeThrough = 0;
    uint8_t m_sightHit = 0;
    uint8_t m_alpha = 255;
    std::vector<std::unique_ptr<C3dVolumeBox>> m_volumeBoxes;
    int32_t m_animMode = kLoop;
    float m_animSpeed = 0.0f;
    int32_t m_shadeType = 0;

protected:
    // Degrees to radians as the whole scene converts them.
    static float ToRadians(float degrees);
    // The first-format chain, starting from `start`.
    C3dMatrix BuildMatrix(const C3dMatrix& start) const;
    // Bounds steps shared by both formats once the model bounds are known:
    // corners, axis-aligned bounds, oriented box and volume boxes.
    void FinishBounds(const C3dVector& minimum, const C3dVector& maximum);
    // One step of the see-through fade.
    void FadeStep();
    // Whether an odd number of scale components is negative.
    bool IsMirrored() const;

private:
    void PlaceVolumeBox(C3dVolumeBox& box) const;
};

// An instance of a first-format model: one root node; the clock advances
// speed x 100 frames each time it is animated in a new millisecond tick.
class C3dActorV1 : public C3dActor {
public:
    C3dActorV1();
    ~C3dActorV1() override;

    void Create(C3dModelRes& model) override;
    void UpdateBounds() override;
    void ApplyLight(const C3dVector& lightDir, const C3dVector& diffuse, const C3dVector& ambient) override;
    void SetFrame(double frame) override;
    void Animate() override;
    void Render(const C3dMatrix& view, bool cull) override;
    C3dNode* FindNode(const std::string& name) override;

    C3dNodeV1* GetRootNode() const { return m_rootNode.get(); }
    int32_t GetCurrentFrame() const { return m_currentFrame; }
    int32_t GetAnimLength() const { return m_animLength; }

private:
    std::unique_ptr<C3dNodeV1> m_rootNode;
    int32_t m_currentFrame = 0;
    int32_t m_animLength = 0;
    uint32_t m_lastTick = 0;
};

// An instance of a second-format model: its root nodes in the order of the
// model's root names; the clock runs in real milliseconds scaled by the speed.
class C3dActorV2 : public C3dActor {
public:
    C3dActorV2();
    ~C3dActorV2() override;

    void Create(C3dModelRes& model) override;
    // The second-format matrix: as the first, but from the identity mirrored
    // in y instead of the offset.
    void UpdateMatrix() override;
    void UpdateBounds() override;
    void ApplyLight(const C3dVector& lightDir, const C3dVector& diffuse, const C3dVector& ambient) override;
    // `frame` in milliseconds.
    void SetFrame(double frame) override;
    void Animate() override;
    void Render(const C3dMatrix& view, bool cull) override;
    C3dNode* FindNode(const std::string& name) override;
    void SetAnimSpeed(float speed) override;

    const std::vector<std::unique_ptr<C3dNodeV2>>& GetRootNodes() const { return m_rootNodes; }
    float GetFrameRate() const { return m_frameRate; }
    double GetDuration() const { return m_duration; }
    uint32_t GetStartTick() const { return m_startTick; }

private:
    void AddRootNode(C3dModelRes& model, const std::string& name);

    std::vector<std::unique_ptr<C3dNodeV2>> m_rootNodes;
    float m_frameRate = 0.0f;
    double m_duration = 0.0;
    uint32_t m_startTick = 0;
};
