#pragma once

#include "actor/CGameActor.h"

// A player character: drawn from its body, head, headgear, hand-held and robe layers.
class CPc : public CGameActor {
public:
    // Stand-in: the character's own per-frame step (states, messages, walking)
    // comes with the character code; until then the character stays in the world.
    bool OnProcess() override { return true; }
    // Draws the character's layers with the view matrix.
    void Render(const C3dMatrix& viewMatrix) override;
};
