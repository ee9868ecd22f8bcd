#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CAbleToMakeEffect.h"

// An invisible anchor at a world point: it launches one effect there and
// stays in the world's object list for a given number of ticks (24 ms), so
// that an effect that follows its owner has one to follow.
class CDummyEffectLauncher : public CAbleToMakeEffect {
public:
    // Message 14: world point*, effect id, life in ticks (0: the default), extra value.
    static constexpr int32_t kMsgLaunch = 14;
    // The life of a launcher made with life 0.
    static constexpr int32_t kDefaultLife = 300;
    // A life of this value hands the extra value to the launched effect.
    static constexpr int32_t kLifeWithValue = 333;
    // The message that hands the extra value to the effect: the first of
    // the three floats of its parameter vector.
    static constexpr int32_t kMsgEffectValue = 14;
    static constexpr float kTickMs = 24.0f;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

    int32_t m_life = 0;

private:
    void Launch(const C3dVector& point, int32_t effectId, int32_t life, int32_t extra);
};
