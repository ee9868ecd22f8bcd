#pragma once

#include "actor/CGameActor.h"

// A player character: drawn from its body, head, headgear, hand-held and robe layers.
class CPc : public CGameActor {
public:
    // Draws the character's layers with the view matrix.
    void Render(const C3dMatrix& viewMatrix) override;
};
