#pragma once

#include <cstdint>

#include "actor/CHalluCopy.h"
#include "actor/CPc.h"

// An illusion of a character: a copy that stands opaque for 105 frames,
// then fades every fourth frame, with effect 793 on its 110th frame. It
// registers no pick rectangle.
class CHalluPC : public CPc {
public:
    explicit CHalluPC(CPc& source);

    bool OnProcess() override;
    // The copy messages 0 to 3; other ids go to the character's handler.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    void Render(const C3dMatrix& viewMatrix) override;

    float m_msgValue = 0.0f;  // message 2's value; kept, not used
    uint32_t m_alphaStep = hallu_copy::kDefaultAlphaStep;
    int32_t m_frameCount = 0;  // OnProcess calls
    hallu_copy::CopySource m_source;
};

// A red after-image of a character: fades every frame like an after-image;
// message 0 always tints it red.
class CHalluPC2 : public CPc {
public:
    explicit CHalluPC2(CPc& source);

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    void Render(const C3dMatrix& viewMatrix) override;

    float m_msgValue = 0.0f;
    uint32_t m_alphaStep = hallu_copy::kDefaultAlphaStep;
    int32_t m_frameCount = 0;
    hallu_copy::CopySource m_source;
};
