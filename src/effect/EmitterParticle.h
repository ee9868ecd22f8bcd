#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CParticle.h"
#include "effect/EmitterParticleColour.h"
#include "effect/EmitterParticleShape.h"

class CTexture;

// One particle of an emitter (CEmitterEffect): what a frame moves and draws
// of it. The emitter keeps its particles side by side in one array, so that
// a frame walks them in order; the quads they are drawn with lie in an array
// of their own.
struct EmitterParticle {
    C3dVector pos;
    C3dVector vel;
    // From the emitter's position.
    C3dVector offset;
    // Seconds; 0 lives for ever.
    float life = 0.0f;
    float speed = 0.0f;
    // Frames lived.
    int32_t age = 0;
    // The alpha, the colour and the word they are drawn with.
    EmitterParticleColour colour;
    // Which of its texture sequences an animated emitter's particle plays.
    uint8_t variant = 0;
    // 1 while the particle is in use, else 0: the mark that the slot map
    // the particle is entered in (ParticleSlotMap) sets, read directly by a
    // frame.
    uint8_t inUse = 0;
    CTexture* texture = nullptr;
    int32_t srcBlend = CParticle::kBlendSrcAlpha;
    int32_t destBlend = CParticle::kBlendOne;
    // The scale and the matrix it is drawn with.
    EmitterParticleShape shape;

    // The texture cache's texture of that file (the default texture when it cannot be loaded).
    void SetTexture(const char* name);
};
