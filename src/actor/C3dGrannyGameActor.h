#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/RenderPrim.h"
#include "actor/CGameActor.h"
#include "actor/CGameObject.h"

class C3dGrannyModelRes;
class CTexture;
namespace platform {
struct SkinnedControl;
struct SkinnedModelInstance;
struct SkinnedVertex;
struct SkinnedWorldPose;
}  // namespace platform

// The per-model pieces that the 3D actor and its corpse share: the model
// resource, their own instance of it, one triangle-list primitive and one
// posed-vertex buffer per mesh, and the model clock.
class GrannyModelLook {
public:
    // The arrays of a model hold this many meshes; further meshes are not drawn.
    static constexpr int32_t kMaxMeshes = 30;

    GrannyModelLook() = default;
    ~GrannyModelLook();
    GrannyModelLook(const GrannyModelLook&) = delete;
    GrannyModelLook& operator=(const GrannyModelLook&) = delete;

    // Takes the model `name` from the resource cache, makes an instance of it
    // and the per-mesh buffers, and restarts the clock. False (and nothing
    // to draw) when the cache has no such model.
    bool Load(const std::string& name);
    // Frees the instance and the buffers.
    void Release();

    // Advances the model clock by `factor` x the system seconds since the
    // last step and poses the model at it.
    void StepClock(float factor);
    void RestartClock();

    // How the vertices are lit: the grey level g = trunc(n . L x scale +
    // 255 - scale), n . L clamped to 0..1; each channel is (lightChannel +
    // 56 + g) mod 256 with a light colour, else g.
    struct Shading {
        float scale = 100.0f;
        bool withLightColour = false;
        int32_t lightChannel = 0;
    };
    // Called with each drawn mesh's index, posed vertices and vertex count.
    using MeshVisitor = std::function<void(int32_t, const platform::SkinnedVertex*, int32_t)>;

    // Draws every mesh (up to kMaxMeshes) as lit triangles placed by `model`
    // and seen through `view`; `light` is the unit light vector. A mesh
    // without vertices, or without a texture when `needsTexture`, is skipped.
    // With `replaceMesh1Texture` mesh 1 takes `mesh1Texture` and is drawn
    // only when that is set. `visitor` (may be empty) sees each drawn mesh.
    void Draw(const C3dMatrix& model, const C3dMatrix& view, const C3dVector& light, uint8_t alpha,
              bool needsTexture, bool replaceMesh1Texture, CTexture* mesh1Texture, const Shading& shading,
              const MeshVisitor& visitor);

    C3dGrannyModelRes* GetRes() const { return m_res; }
    platform::SkinnedModelInstance* GetInstance() const { return m_instance; }
    int32_t GetMeshCount() const { return static_cast<int32_t>(m_meshPrims.size()); }
    float GetAnimClock() const { return m_animClock; }
    void SetAnimClock(float seconds) { m_animClock = seconds; }

private:
    C3dGrannyModelRes* m_res = nullptr;
    platform::SkinnedModelInstance* m_instance = nullptr;
    std::vector<RPRIM> m_meshPrims;
    std::vector<std::vector<TLVERTEX>> m_meshVertices;
    std::vector<std::vector<platform::SkinnedVertex>> m_meshScratch;
    const platform::SkinnedWorldPose* m_pose = nullptr;
    double m_clockLast = 0.0;
    float m_animClock = 0.0f;
};

// An actor drawn as a skinned 3D model: the job's display name is the model
// file. It acts as any actor; it replaces the look set-up, the choice of
// motion, the model clock, the turning toward its direction and the drawing.
class C3dGrannyGameActor : public CGameActor {
public:
    // Motion indices: stand, move, attack, dead, damage; 5, 11 and 12 have
    // no animation.
    static constexpr int32_t kMotionStand = 0;
    static constexpr int32_t kMotionMove = 1;
    static constexpr int32_t kMotionAttack = 2;
    static constexpr int32_t kMotionDead = 3;
    static constexpr int32_t kMotionDamage = 4;
    static constexpr int32_t kControlCount = 20;
    // The effect launched at vertex 64 of mesh 28 of job 1181 every frame.
    static constexpr int32_t kJob1181MeshEffect = 373;

    explicit C3dGrannyGameActor(const char* modelName);
    ~C3dGrannyGameActor() override;

    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;
    // Sets both the state and the motion that the action stands for and
    // starts that motion (once for play mode 1, else looping).
    void SetAction(int32_t action, int32_t ignored, int32_t playMode) override;
    void CalcFrame() override;
    void InitLook(int32_t job, int32_t sex, int32_t kind) override;
    void SyncWalkFrame() override {}
    int32_t FindAttackFrame() const override { return 0; }
    // A 3D corpse made by the game mode at the actor's place and facing.
    CRenderObject* MakeCorpse() override;

    // The motion an action stands for.
    static int32_t MotionOfAction(int32_t action);
    // One frame of turning toward 180 - rotation, 6 degrees the shorter way.
    void TurnTowardRotation();
    // Motion 2 with its motion played out: back to standing.
    bool CheckAttackEnd();

    const std::string& GetModelName() const { return m_modelName; }
    int32_t GetMotion() const { return m_motion; }
    float GetFacing() const { return m_facing; }
    void SetFacing(float facing) { m_facing = facing; }
    const GrannyModelLook& GetLook() const { return m_look; }
    GrannyModelLook& GetLook() { return m_look; }
    bool IsMotionPlaying(int32_t motion) const;
    CTexture* GetEmblemTexture() const { return m_emblemTexture.get(); }

private:
    // A started motion and what tells when it has played out.
    struct MotionControl {
        platform::SkinnedControl* handle = nullptr;
        float duration = 0.0f;  // seconds of one play
        int32_t loopCount = 0;  // 0 loops for ever
        bool completed = false;
    };

    void PlayMotion(int32_t motion, int32_t loopCount);
    void StopAllControls();
    // The runtime frees a control that has played out when the model is
    // posed; its handle is forgotten here at the same moment.
    void ForgetCompletedControls();
    void StepClock(float factor);
    C3dMatrix ModelMatrix(const C3dVector& translation) const;
    void RenderVariantA(const C3dMatrix& viewMatrix, float screenX, float screenY);
    void RenderVariantB(const C3dMatrix& viewMatrix, float screenX, float screenY);
    void RefreshEmblemTexture();
    void StorePickRect(const C3dMatrix& viewMatrix, const C3dMatrix& model, float screenX, float screenY);

    std::unique_ptr<CTexture> m_emblemTexture;
    GrannyModelLook m_look;
    float m_facing = 0.0f;
    uint8_t m_alpha = 255;
    int32_t m_motion = 0;
    std::string m_modelName;
    std::array<MotionControl, kControlCount> m_controls{};
    uint8_t m_firstFrame = 1;
};

// The corpse of a 3D actor: it plays the death motion once, stays opaque for
// 356 frames, fades out and is removed after 601 frames.
class CGrannyCorpse3d : public CGameObject {
public:
    static constexpr int32_t kOpaqueFrames = 356;
    static constexpr int32_t kLastFrame = 600;

    explicit CGrannyCorpse3d(const char* modelName);
    ~CGrannyCorpse3d() override;

    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;

    C3dVector m_pos;
    float m_facing = 0.0f;

    uint8_t GetAlpha() const { return m_alpha; }
    int32_t GetFrameCount() const { return m_frameCount; }
    const GrannyModelLook& GetLook() const { return m_look; }

private:
    GrannyModelLook m_look;
    platform::SkinnedControl* m_control = nullptr;
    float m_controlEnd = 0.0f;  // model seconds at which the death motion has played out
    int32_t m_frameCount = 0;
    uint8_t m_alpha = 255;
    std::string m_modelName;
};
