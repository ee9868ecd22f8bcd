#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CRenderObject.h"

// A missile sprite (an arrow or a bullet) that flies from a shooter to a
// target in a fixed number of ticks of 24 ms. It lives in the world's object
// list and is drawn as a plain sprite object; once the flight is over
// OnProcess answers false and the world deletes it.
class CArrowEffect : public CRenderObject {
public:
    // Message 14: shooter position*, target actor id, delay in ticks* or 0, shooter job.
    static constexpr int32_t kMsgShootAtActor = 14;
    // Message 64: shooter position*, target point*, delay in ticks* or 0.
    static constexpr int32_t kMsgShootAtPoint = 64;

    // Ticks a full-length flight takes.
    static constexpr float kFlightTicks = 8.0f;
    // Flights shorter than this distance are sped up to keep their pace.
    static constexpr float kShortFlight = 40.0f;
    // Height above a position (y grows downwards) the arrow flies at.
    static constexpr float kFlightHeight = 10.0f;
    // Milliseconds per tick.
    static constexpr float kTickMs = 24.0f;

    CArrowEffect();
    ~CArrowEffect() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

    // The base name of the missile sprite of a shooter's job (in "몬스터\").
    static const char* MissileNameOfJob(int32_t job);

    C3dVector m_start;
    C3dVector m_velocity;
    C3dVector m_aim;
    float m_speedFactor = 0.0f;
    float m_delay = 0.0f;
    int32_t m_targetId = 0;
    int32_t m_steps = 0;

private:
    void StartFrom(const C3dVector& shooter, const float* delay);
    void LoadMissile(const char* baseName);
    // The first call after the delay: aims, sets the velocity and shows the arrow.
    void TakeOff();
    void AdvanceFrame();
};
