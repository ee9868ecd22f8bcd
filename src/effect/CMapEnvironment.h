#pragma once

#include <array>
#include <cstdint>

// The light state of the current map: the diffuse light colour with its
// ceiling, the ambient colour and the combined scene colour that the model
// and ground drawing multiply their colours by. Loading a world file sets
// the colours; Update, once per frame, moves the diffuse colour toward its
// ceiling, or dims it while the player is darkened, and recomputes the
// combined colour.
class CMapEnvironment {
public:
    // One step of the diffuse colour per update.
    static constexpr float kLightStep = 0.005f;
    // The darkening dims red and green down to this level.
    static constexpr float kDarkenFloor = 0.5f;

    CMapEnvironment() = default;

    void SetDarken() { m_darken = 1; }
    void ClearDarken() { m_darken = 0; }
    // The weather overlay of a status of the player (rain, snow, fog).
    void SetWeatherOverlay() { m_weatherOverlay = 1; }
    void ClearWeatherOverlay() { m_weatherOverlay = 0; }
    // The per-frame step.
    void Update();

    uint8_t m_darken = 0;                                 // 1 while the player is darkened
    uint8_t m_weatherOverlay = 0;
    std::array<float, 3> m_diffuse{1.0f, 1.0f, 1.0f};     // current diffuse colour, 0 .. 1
    std::array<float, 3> m_mapDiffuse{0.0f, 0.0f, 0.0f};  // the map's diffuse colour: the ceiling
    std::array<float, 3> m_ambient{0.0f, 0.0f, 0.0f};     // the map's ambient colour
    std::array<float, 3> m_lightColor{1.0f, 1.0f, 1.0f};  // 1 - (1 - ambient) x (1 - diffuse)
};

// The one map environment of the process.
extern CMapEnvironment g_mapEnvironment;
