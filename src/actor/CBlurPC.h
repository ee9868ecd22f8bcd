#pragma once

#include <cstdint>

#include "actor/CHalluCopy.h"
#include "actor/CPc.h"

// An after-image that trails a moving character: a copy of the character's
// look, place, pose and frame that loses alpha every frame until it is gone.
class CBlurPC : public CPc {
public:
    explicit CBlurPC(CPc& source);

    // Fades by the alpha step; false once the alpha is below the step.
    bool OnProcess() override;
    // The copy messages 0 to 3; other ids go to the character's handler.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    void Render(const C3dMatrix& viewMatrix) override;

    float m_msgValue = 0.0f;  // message 2's value; kept, not used
    uint32_t m_alphaStep = hallu_copy::kDefaultAlphaStep;
    hallu_copy::CopySource m_source;
};
