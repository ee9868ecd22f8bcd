#pragma once

#include <cstdint>

#include "actor/CRenderObject.h"

// A monster's attack sprite that plays once on its target after a delay
// (ticks of 24 ms) and then goes. It lives in the world's object list and is
// drawn as a plain sprite object.
class CMandraAttackEffect : public CRenderObject {
public:
    // Message 14: target actor id, delay in ticks* or 0, attacker's job.
    static constexpr int32_t kMsgSetUp = 14;
    static constexpr float kTickMs = 24.0f;

    // Loads the default attack sprite.
    CMandraAttackEffect();
    ~CMandraAttackEffect() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

    // The base name of the attack sprite of an attacker's job (in "몬스터\").
    static const char* AttackNameOfJob(int32_t job);

    float m_delay = 0.0f;

private:
    void SetUp(int32_t targetId, const float* delay, int32_t job);
};
