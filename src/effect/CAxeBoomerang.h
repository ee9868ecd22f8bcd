#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CEZ2STRParticle;

// A thrown axe that returns: one looping clip that flies from the owner to
// the target on a curve and back on a wider curve to the other side. The
// curve follows both actors as they move; while either is missing the flight
// pauses. The effect ends when the axe is back at the owner.
class CAxeBoomerang : public CEffect {
public:
    static constexpr int32_t kEffectId = 1657;
    static constexpr const char* kClipName = "new_axeboomerang\\new_axeboomerang\\new_axeboomerang.str";
    static constexpr const char* kReducedClipName =
        "mineffect\\new_axeboomerang\\new_axeboomerang\\new_axeboomerang.str";

    CAxeBoomerang();
    ~CAxeBoomerang() override;

    void Init() override;
    // One step along the curve.
    void Process() override;
    void Render() override;
    void Release() override;
    // False once the axe is back.
    bool IsAlive() override { return m_isFlying; }

    CEZ2STRParticle* GetClipParticle() const { return m_clipParticle; }
    bool IsReturning() const { return m_isReturning; }
    int32_t GetFlightFrames() const { return m_flightFrames; }
    // The curve parameter: 1 at the owner, 0 at the target.
    float GetCurveParameter() const { return m_t; }
    const C3dVector& GetCurrentPos() const { return m_curPos; }

private:
    // Moves the axe when both actors are there.
    void Fly();

    CEZ2STRParticle* m_clipParticle = nullptr;
    bool m_isFlying = false;
    bool m_isReturning = false;
    int32_t m_flightFrames = 0;
    float m_t = 1.0f;
    C3dVector m_curPos;
};
