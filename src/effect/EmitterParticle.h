#pragma once

#include <cstddef>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CParticle.h"
#include "effect/EmitterParticleColour.h"
#include "effect/EmitterParticleShape.h"

class CTexture;

// One particle of an emitter (CEmitterEffect): what a frame moves and draws
// of it. The emitter keeps its particles side by side in one array, so that
// a frame walks them in order; the quads they are drawn with and the
// particles' matrices lie in arrays of their own. What every frame's step
// and drawing read comes first: the position, velocity, offset and life, the
// speed, the age and the colour fill the first 64 bytes, the texture, the
// blends, the scale and the marks follow.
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
    CTexture* texture = nullptr;
    int32_t srcBlend = CParticle::kBlendSrcAlpha;
    int32_t destBlend = CParticle::kBlendOne;
    // The scale, and what the matrix it is drawn with holds.
    EmitterParticleShape shape;
    // Which of its texture sequences an animated emitter's particle plays.
    uint8_t variant = 0;
    // 1 while the particle is in use, else 0: the mark that the slot map
    // the particle is entered in (ParticleSlotMap) sets, read directly by a
    // frame.
    uint8_t inUse = 0;

    // The texture cache's texture of that file (the default texture when it cannot be loaded).
    void SetTexture(const char* name);
};
static_assert(offsetof(EmitterParticle, texture) == 64,
              "the lanes, the speed, the age and the colour fill 64 bytes");
