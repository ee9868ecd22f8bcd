#include "effect/EmitterParticle.h"

#include "3dlib/CTextureCache.h"

void EmitterParticle::SetTexture(const char* name) {
    texture = CTextureCache::GetInstance().GetTexture(name, false, false);
}

void EmitterParticle::SetColor(int32_t r, int32_t g, int32_t b) {
    if (r != -1) red = static_cast<int16_t>(r);
    if (g != -1) green = static_cast<int16_t>(g);
    if (b != -1) blue = static_cast<int16_t>(b);
}

uint32_t EmitterParticle::GetArgb() const {
    return (static_cast<uint32_t>(alpha) << 24) | ((static_cast<uint32_t>(red) & 0xFFu) << 16) |
           ((static_cast<uint32_t>(green) & 0xFFu) << 8) | (static_cast<uint32_t>(blue) & 0xFFu);
}
