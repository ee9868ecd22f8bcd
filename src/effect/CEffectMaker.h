#pragma once

#include <cstdint>

#include "actor/CGameObject.h"
#include "resource/C3dWorldRes.h"

// An ambient effect emitter of the map, made by the world for each effect
// record whose effect the effect manager cannot launch itself. The effect
// subsystem adds the repeated launching near the player; until then the
// emitter keeps its record and stays alive.
class CEffectMaker : public CGameObject {
public:
    // SendMsg message: value1 points at the RSW_EFFECT record to emit.
    static constexpr int32_t kMsgSetup = 14;

    CEffectMaker() = default;
    ~CEffectMaker() override = default;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

    bool IsSetUp() const { return m_setUp; }
    const RSW_EFFECT& GetEffect() const { return m_effect; }

private:
    RSW_EFFECT m_effect;
    bool m_setUp = false;
};
