#pragma once

#include <array>
#include <cstdint>

#include "actor/CAbleToMakeEffect.h"
#include "resource/C3dWorldRes.h"

// An effect source of the map whose effect is a numbered skill effect: the
// world makes one for each effect record that the effect manager does not
// run itself. While the player is near, it launches its effect again every
// `m_interval` process calls and hands the record's four values to it. It
// draws nothing itself.
class CEffectMaker : public CAbleToMakeEffect {
public:
    // SendMsg message: value1 points at the RSW_EFFECT record to emit.
    static constexpr int32_t kMsgSetup = 14;
    // The message that hands the record's values (as int32_t[4]*) to the launched effect.
    static constexpr int32_t kMsgEffectParams = 46;
    // The player must be nearer than this (on the ground) for the effect to replay.
    static constexpr float kReplayDistance = 130.0f;
    // The effect whose interval and start are spread at random.
    static constexpr int32_t kSpreadEffect = 45;

    CEffectMaker() = default;
    ~CEffectMaker() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    void Render(const C3dMatrix& viewMatrix) override;

    uint32_t m_counter = 360;
    uint32_t m_interval = 360;
    int32_t m_effectId = -1;
    std::array<int32_t, 4> m_params{};

private:
    void SetUp(const RSW_EFFECT& record);
};
