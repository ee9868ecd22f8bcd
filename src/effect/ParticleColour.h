#pragma once

#include <cstdint>

// The colour of a particle, shared by the particles that draw themselves
// (CParticle) and the emitters' own particles (EmitterParticle).
namespace particle_colour {

// alpha << 24 | red << 16 | green << 8 | blue: the colour of the particle's
// vertices, of each component its low eight bits (read as a byte).
inline uint32_t Argb(int32_t alpha, int16_t red, int16_t green, int16_t blue) {
    return (static_cast<uint32_t>(alpha) << 24) | (uint32_t{static_cast<uint8_t>(red)} << 16) |
           (uint32_t{static_cast<uint8_t>(green)} << 8) | uint32_t{static_cast<uint8_t>(blue)};
}

// r, g and b into red, green and blue; -1 keeps a component.
inline void Set(int16_t& red, int16_t& green, int16_t& blue, int32_t r, int32_t g, int32_t b) {
    if (r != -1) red = static_cast<int16_t>(r);
    if (g != -1) green = static_cast<int16_t>(g);
    if (b != -1) blue = static_cast<int16_t>(b);
}

}  // namespace particle_colour
