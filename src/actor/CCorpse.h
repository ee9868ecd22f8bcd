#pragma once

#include <cstdint>

#include "actor/CRenderObject.h"

// What remains of a dead monster or NPC: the last frame of its death
// action, turned with the camera and fading out until it is removed.
class CCorpse : public CRenderObject {
public:
    // Time units (24 ms) from creation until the corpse is removed; the
    // alpha falls by one per unit.
    static constexpr float kLifetimeUnits = 255.0f;

    CCorpse();
    ~CCorpse() override = default;

    // Shows the last frame of the death action for the current camera
    // direction at the faded alpha; false once the fade has run out.
    bool OnProcess() override;
};
