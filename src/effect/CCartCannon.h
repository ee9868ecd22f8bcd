#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CEZ2STRParticle;

// A cannon shot: one looping clip that flies in a straight line from the
// launch position towards the target's position at launch, ten steps of a
// tenth of the way, or steps of four units when the way is shorter than 40.
// A start delay set after the launch holds the shot back. Without a target,
// or with the target at the launch position, there is no shot: the effect
// ends at once.
class CCartCannon : public CEffect {
public:
    static constexpr int32_t kEffectId = 1357;
    static constexpr const char* kClipName = "new_cart_cannon\\new_cart_cannon\\new_cart_cannon.str";
    static constexpr const char* kReducedClipName =
        "mineffect\\new_cart_cannon\\new_cart_cannon\\new_cart_cannon.str";

    CCartCannon();
    ~CCartCannon() override;

    void Init() override;
    // The delay, or one step of the shot.
    void Process() override;
    void Render() override;
    void Release() override;
    // True until the shot has taken its last step.
    bool IsAlive() override;
    // Holds the shot back by this many milliseconds (16 a frame).
    void SetStrDelay(int32_t milliseconds) override { m_delayMs = milliseconds; }

    CEZ2STRParticle* GetClipParticle() const { return m_clipParticle; }
    int32_t GetStep() const { return m_step; }
    int32_t GetDelayMs() const { return m_delayMs; }
    float GetSpeedScale() const { return m_speedScale; }
    const C3dVector& GetCurrentPos() const { return m_curPos; }
    const C3dVector& GetStepVec() const { return m_stepVec; }
    const C3dVector& GetStartPos() const { return m_startPos; }

private:
    // Aims the shot from `m_curPos` at `end`; the way between them is not empty.
    void Aim(const C3dVector& end);
    // Turns the clip on screen to fly towards `end`.
    void TurnClipTowards(const C3dVector& end);

    CEZ2STRParticle* m_clipParticle = nullptr;
    int32_t m_step = 0;
    int32_t m_delayMs = 0;
    float m_speedScale = 1.0f;
    C3dVector m_curPos;
    C3dVector m_stepVec;
    C3dVector m_startPos;
    // False when there is nothing to shoot at.
    bool m_hasShot = false;
};
