#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "effect/ParticleColour.h"

// The alpha, red, green and blue of an emitter's particle (EmitterParticle)
// and the colour word its quad is drawn with, kept together: every writer
// goes through here and packs the word again, so that a drawing stores the
// word as it is instead of building it from the components.
class EmitterParticleColour {
public:
    int32_t GetAlpha() const { return m_alpha; }
    int16_t GetRed() const { return m_red; }
    int16_t GetGreen() const { return m_green; }
    int16_t GetBlue() const { return m_blue; }
    // particle_colour::Argb of the alpha, red, green and blue.
    uint32_t GetArgb() const { return m_argb; }

    void SetAlpha(int32_t alpha) {
        m_alpha = alpha;
        Repack();
    }
    // -1 keeps a component.
    void SetColor(int32_t r, int32_t g, int32_t b) {
        particle_colour::Set(m_red, m_green, m_blue, r, g, b);
        Repack();
    }
    // SetColor(r, g, b) then SetAlpha(alpha), packing the word once.
    void SetColorAndAlpha(int32_t r, int32_t g, int32_t b, int32_t alpha) {
        particle_colour::Set(m_red, m_green, m_blue, r, g, b);
        m_alpha = alpha;
        Repack();
    }

    // A colour of which no component is -1, made ready to be stored in many
    // particles: red, green and blue as the colour keeps them side by side
    // up to its end, with the two bytes that pad it after blue as 0, so
    // that all three are stored at once, and the word of the three with
    // alpha 0.
    struct WholeColour {
        uint64_t components = 0;
        uint32_t rgb = 0;
    };
    static WholeColour MakeWholeColour(int32_t r, int32_t g, int32_t b) {
        const int16_t components[4] = {static_cast<int16_t>(r), static_cast<int16_t>(g),
                                       static_cast<int16_t>(b), 0};
        WholeColour whole;
        static_assert(sizeof(components) == sizeof(whole.components), "three components and the padding");
        std::memcpy(&whole.components, components, sizeof(whole.components));
        whole.rgb = particle_colour::Argb(0, components[0], components[1], components[2]);
        return whole;
    }
    // SetColorAndAlpha of a whole colour: the word is the alpha's byte
    // over the colour's, which is what packing the components gives, as
    // the alpha takes the top byte alone.
    void SetWholeColourAndAlpha(const WholeColour& colour, int32_t alpha) {
        static_assert(offsetof(EmitterParticleColour, m_green) ==
                              offsetof(EmitterParticleColour, m_red) + sizeof(int16_t) &&
                          offsetof(EmitterParticleColour, m_blue) ==
                              offsetof(EmitterParticleColour, m_green) + sizeof(int16_t) &&
                          offsetof(EmitterParticleColour, m_red) + sizeof(colour.components) ==
                              sizeof(EmitterParticleColour),
                      "red, green and blue side by side, and the padding after them up to the end");
        auto* const record = reinterpret_cast<unsigned char*>(this);
        std::memcpy(record + offsetof(EmitterParticleColour, m_red), &colour.components,
                    sizeof(colour.components));
        m_alpha = alpha;
        m_argb = static_cast<uint32_t>(alpha) << 24 | colour.rgb;
    }

private:
    void Repack() { m_argb = particle_colour::Argb(m_alpha, m_red, m_green, m_blue); }

    uint32_t m_argb = particle_colour::Argb(255, 255, 255, 255);
    int32_t m_alpha = 255;
    int16_t m_red = 255;
    int16_t m_green = 255;
    int16_t m_blue = 255;
};
