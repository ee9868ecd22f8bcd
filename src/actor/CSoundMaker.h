#pragma once

#include <cstdint>

#include "actor/CGameObject.h"
#include "resource/C3dWorldRes.h"

// An ambient sound emitter of the map, made by the world for each sound
// record of the world file. The sound subsystem adds the playing; until
// then the emitter keeps its record and stays alive.
class CSoundMaker : public CGameObject {
public:
    // SendMsg message: value1 points at the RSW_SOUND record to play.
    static constexpr int32_t kMsgSetup = 14;

    CSoundMaker() = default;
    ~CSoundMaker() override = default;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

    bool IsSetUp() const { return m_setUp; }
    const RSW_SOUND& GetSound() const { return m_sound; }

private:
    RSW_SOUND m_sound;
    bool m_setUp = false;
};
