#include <array>
#include <cstdint>
#include <initializer_list>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// A script gives these kinds their own textures: the drawings take the
// first, and the wisps' blinks the second and third.
void SetOrbWispRayTextures(CEffectPrim& prim, std::initializer_list<const char*> names) {
    prim.m_texture.clear();
    for (const char* name : names) prim.AddTexture(name);
}

// Id 32: one orb of the widest look (mode 21: two blue glows, the main quad
// and the core) circling 7 units around the player, 8 units above the ground.
void ShowcaseOrbitingOrb(CEffectPrim& prim) {
    SetOrbWispRayTextures(prim, {"effect\\white02.bmp"});  // a soft round white glow
    PrimLayer& orb = prim.m_layer[0];
    orb.alpha = 150;  // rises by one a frame
    orb.bytes[0] = 21;
    orb.fvalue = 5.0f;      // the main quad's radius
    orb.values[7] = -8.0f;  // height
}

// Id 52: four wisps in four colours (blue, red, green, yellow) that have
// finished their slow rise and fly off level in four headings, each with
// its after-image a little behind (blinks use textures 1 and 2).
void ShowcaseWisps(CEffectPrim& prim) {
    constexpr std::array<int16_t, 4> kHeadings{0, 90, 180, 270};
    // A round glow, and two stars to blink with.
    SetOrbWispRayTextures(prim, {"effect\\white02.bmp", "effect\\pok1.tga", "effect\\pok3.tga"});
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& wisp = prim.m_layer[index];
        wisp.size = 4.0f;
        wisp.bytes[0] = static_cast<uint8_t>(index);  // colour code
        wisp.frame = 150;                             // the flight begins on the fifth frame
        wisp.fvalue = 0.8f;                           // flight speed
        wisp.spin = 0;                                // level
        wisp.word = kHeadings[index];
        wisp.point[0] = prim.m_pos;
        wisp.point[0].y -= 8.0f;
        wisp.point[1] = wisp.point[2] = wisp.point[3] = wisp.point[0];
    }
}

// Id 54: four rays from a point 10 units above the player in the camera's
// plane, a cross of long and short needles (white core, blue rim) in their
// flash.
void ShowcaseRays(CEffectPrim& prim) {
    constexpr std::array<int16_t, 4> kHeadings{0, 90, 180, 270};
    constexpr std::array<float, 4> kLengths{20.0f, 12.0f, 20.0f, 12.0f};
    SetOrbWispRayTextures(prim, {"effect\\ring_white.tga"});  // a white band, soft across
    prim.m_pos.y -= 10.0f;
    for (size_t index = 0; index < prim.m_layer.size(); ++index) {
        PrimLayer& ray = prim.m_layer[index];
        ray.alpha = 0;   // flashes up by 18 a frame up to counter 10, fades by 15 after 20
        ray.frame = -4;  // so it peaks at 252 and still shows 162 on frame 30
        ray.word = kHeadings[index];
        ray.fvalue = kLengths[index];
    }
}

}  // namespace

bool ShowcaseOrbWispRayPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 32:
            ShowcaseOrbitingOrb(prim);
            return true;
        case 52:
            ShowcaseWisps(prim);
            return true;
        case 54:
            ShowcaseRays(prim);
            return true;
        default:
            return false;
    }
}
