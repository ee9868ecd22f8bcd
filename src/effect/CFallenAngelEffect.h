#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CEZ2STRParticle;

// A clip on its owner that the owner can move to a cell it jumps to
// (SetTargetPos); from there the clip drifts slowly over the ground, in the
// direction from the owner towards the point where the effect started. The
// effect ends once its clip has played out.
class CFallenAngelEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1140;
    static constexpr const char* kClipName = "RL_fallen_angel\\Penne.str";
    // Ground units the clip drifts a frame.
    static constexpr float kDriftPerFrame = 0.09f;
    // Screen units the clip is anchored above its projected position.
    static constexpr float kClipLift = -80.0f;
    // Below this ground distance from the start the drift has no direction and is left out.
    static constexpr float kMinDriftDistance = 0.001f;

    CFallenAngelEffect() : CEffect(kEffectId) {}
    // Gives back a clip that Release did not.
    ~CFallenAngelEffect() override;

    // Takes the clip (or rewinds it when the effect has one) and records the start point.
    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    // While the clip plays; a clip with a life in seconds ends after that many frames of its age.
    bool IsAlive() override;

    // Moves the effect and its clip to (x, z) at height y, raised a little
    // more the farther the camera is zoomed out.
    void SetTargetPos(float x, float y, float z);

    CEZ2STRParticle* GetClipParticle() const { return m_clipParticle; }
    const C3dVector& GetStartPos() const { return m_startPos; }

private:
    CEZ2STRParticle* m_clipParticle = nullptr;
    C3dVector m_startPos;
};
