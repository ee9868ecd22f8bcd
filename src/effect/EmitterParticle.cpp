#include "effect/EmitterParticle.h"

#include "3dlib/CTextureCache.h"
#include "effect/ParticleColour.h"

void EmitterParticle::SetTexture(const char* name) {
    texture = CTextureCache::GetInstance().GetTexture(name, false, false);
}

void EmitterParticle::SetColor(int32_t r, int32_t g, int32_t b) { particle_colour::Set(red, green, blue, r, g, b); }
