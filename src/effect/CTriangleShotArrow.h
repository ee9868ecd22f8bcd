#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CEZ2STRParticle;

// One arrow clip that flies in a straight line from its owner to its target
// in at most 8 frames (at least 5 units a frame), turned on screen along its
// flight. A launcher that fires several arrows delays the later ones with
// SetStrDelay; a delayed arrow waits on the spot. An arrow without a target,
// or with its target on the launch point, has nowhere to fly and ends at once.
class CTriangleShotArrow : public CEffect {
public:
    static constexpr int32_t kEffectId = 1324;
    static constexpr const char* kClipName =
        "new_triangleshot\\new_triangleshot_arrow\\new_triangleshot_arrow.str";
    static constexpr const char* kReducedClipName =
        "mineffect\\new_triangleshot\\new_triangleshot_arrow\\new_triangleshot_arrow.str";
    static constexpr int32_t kFlightFrames = 8;
    // A shot shorter than this flies 5 units a frame for fewer frames.
    static constexpr float kShortShot = 40.0f;
    // Shorter than this the flight has no direction.
    static constexpr float kMinShotLength = 0.001f;

    // The manager stores the launched id.
    CTriangleShotArrow() : CEffect(-1) {}
    // Gives back a clip that Release did not.
    ~CTriangleShotArrow() override;

    // Prepares the flight to the target; the arrow does not move yet.
    void Init() override;
    // Waits out the delay, then one flight frame.
    void Process() override;
    void Render() override;
    void Release() override;
    // While the flight lasts: `step` up to 8 / `speedScale`.
    bool IsAlive() override;
    // Milliseconds to wait on the spot before the flight; 16 pass a frame.
    void SetStrDelay(int32_t delay) override;

    CEZ2STRParticle* GetClipParticle() const { return m_clipParticle; }
    int32_t GetStep() const { return m_step; }
    int32_t GetDelayMs() const { return m_delayMs; }
    float GetSpeedScale() const { return m_speedScale; }
    const C3dVector& GetCurPos() const { return m_curPos; }
    const C3dVector& GetStepVec() const { return m_stepVec; }
    const C3dVector& GetStartPos() const { return m_startPos; }
    bool HasFlight() const { return m_hasFlight; }

private:
    CEZ2STRParticle* m_clipParticle = nullptr;
    int32_t m_step = 0;
    int32_t m_delayMs = 0;
    float m_speedScale = 1.0f;
    C3dVector m_curPos;
    C3dVector m_stepVec;
    C3dVector m_startPos;
    // False without a target or with the target on the launch point.
    bool m_hasFlight = false;
};
