#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"

class CRenderObject;

// Skill effect 837: spins its owner about the vertical axis by 12 degrees a
// frame for 60 frames, then gives the owner back the rotation it had before
// its first spin once no other spin of this kind is running. The skill
// effect's launcher keeps, in the owner actor's keyed values, how many spins
// run (key 1) and the rotation to restore in thousandths of a degree (key 0).
class CRollingCutterMorEffect : public CMorEffect {
public:
    static constexpr int32_t kSpinFrames = 60;
    static constexpr float kSpinStep = 12.0f;
    // The owner's keyed values.
    static constexpr int32_t kSavedRotationKey = 0;
    static constexpr int32_t kRunningSpinsKey = 1;

    CRollingCutterMorEffect() = default;
    ~CRollingCutterMorEffect() override = default;

    // One spin step; false ends the effect (without an owner at once).
    bool OnProcess() override;
    // The spin's frame count.
    int32_t GetDuration() const override { return m_spinFrames; }

    const C3dVector& GetPos() const { return m_pos; }
    int32_t GetFrames() const { return m_frames; }

private:
    void PlayStartSound() const;
    // The last spin of the owner actor puts its saved rotation back.
    void FinishSpin(CRenderObject& owner) const;

    int32_t m_spinFrames = kSpinFrames;
    int32_t m_frames = 0;
    // The owner's position, taken every step.
    C3dVector m_pos;
};
