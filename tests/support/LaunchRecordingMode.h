#pragma once

#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "mode/CGameMode.h"

namespace testkit {

// A game mode that records the missiles and effect launchers the actors ask
// for instead of making them, for tests of the code that asks.
class LaunchRecordingMode : public CGameMode {
public:
    struct DummyEffectLauncher {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        int32_t effectId = 0;
        int32_t value = 0;      // the life in ticks
        int32_t direction = 0;  // the extra value
    };
    struct MissileLaunch {
        C3dVector position;
        int32_t targetId = 0;
        float delay = 0.0f;
        int32_t value = 0;        // the shooter's job
        bool rootAttack = false;  // LaunchMandraAttack, else LaunchAttackArrow
    };

    uint64_t MakeDummyEffectLauncher(float x, float y, float z, int32_t effectId, int32_t life,
                                     int32_t extra) override {
        m_dummyEffectLaunchers.push_back({x, y, z, effectId, life, extra});
        return 0;
    }
    void LaunchAttackArrow(const C3dVector& position, int32_t targetId, float delay, int32_t job) override {
        m_missileLaunches.push_back({position, targetId, delay, job, false});
    }
    void LaunchMandraAttack(int32_t targetId, int32_t job) override {
        m_missileLaunches.push_back({C3dVector{}, targetId, 0.0f, job, true});
    }

    std::vector<DummyEffectLauncher> m_dummyEffectLaunchers;
    std::vector<MissileLaunch> m_missileLaunches;
};

}  // namespace testkit
