#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "../MapEffectFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"

namespace routinetest {

// The map effect world with helpers that launch an effect on the player and
// run one of its script routines at a chosen frame.
class RoutineTest : public mapeffecttest::MapEffectTest {
protected:
    CMorEffect* Launch(int32_t effectId) {
        CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(effect, nullptr);
        return effect;
    }

    // Runs `routine` (a routine of the effect, or any call on it) at frame
    // `frame` and returns the primitives it launched.
    template <typename Routine>
    static std::vector<CEffectPrim*> RunFrame(CMorEffect& effect, int32_t frame, Routine routine) {
        const size_t before = effect.GetPrimList().size();
        effect.m_stateCnt = frame;
        std::invoke(routine, effect);
        std::vector<CEffectPrim*> launched;
        size_t index = 0;
        for (CEffectPrim* prim : effect.GetPrimList()) {
            if (index++ >= before) launched.push_back(prim);
        }
        return launched;
    }
};

}  // namespace routinetest
