#pragma once

#include <cstdint>

#include "actor/CHalluCopy.h"
#include "actor/CNpc.h"

// An illusion of an NPC or monster: a copy of any actor's job, place, pose
// and frame that stands opaque for 105 frames, then fades every fourth
// frame, with effect 793 on its 110th frame.
class CHalluNPC : public CNpc {
public:
    explicit CHalluNPC(CGameActor& source);

    bool OnProcess() override;
    // The copy messages 0 to 3; other ids go to the NPC's handler.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    void Render(const C3dMatrix& viewMatrix) override;

    float m_msgValue = 0.0f;  // message 2's value; kept, not used
    uint32_t m_alphaStep = hallu_copy::kDefaultAlphaStep;
    int32_t m_frameCount = 0;  // OnProcess calls
};

// A short-lived plant monster that a skill leaves: drawn on 60 frames.
class CHalluPlant : public CNpc {
public:
    static constexpr int32_t kPlantJob = 1079;
    static constexpr int32_t kLifeFrames = 60;

    CHalluPlant();

    // Counts the frame; false after the 60th.
    bool OnProcess() override;
    // Message 0 tints, 1 masks the alpha, 3 freezes the frame; the alpha
    // step never changes. Other ids go to the NPC's handler.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // The sprite as a monster's, whatever the visibility flags.
    void Render(const C3dMatrix& viewMatrix) override;

    int32_t m_frameCount = 0;
};
