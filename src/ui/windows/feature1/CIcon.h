#pragma once

#include <string>

#include "actor/CRenderObject.h"

// A sprite that stands in the world and plays the first action of its sprite
// in a loop. It is never picked with the mouse.
class CIcon : public CRenderObject {
public:
    CIcon();
    ~CIcon() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    void Render(const C3dMatrix& viewMatrix) override;
    void RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY) override;

    // Loads name.spr and name.act, the name taken up to its first ".".
    void SetSprite(const std::string& name);

    // The frame shown `elapsedMs` after the start with `frameDelay` time
    // units a frame and `frameCount` frames.
    static int32_t FrameAt(uint32_t elapsedMs, float frameDelay, int32_t frameCount);
};
