/*
 * Points a particle at its texture in the shared cache.
 */
#include "effect/EmitterParticle.h"

#include "3dlib/CTextureCache.h"

void EmitterParticle::SetTexture(const char* name) {
    texture = CTextureCache::GetInstance().GetTexture(name, false, false);
}
