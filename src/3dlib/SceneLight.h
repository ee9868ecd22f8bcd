#pragma once

#include <array>

// The light of the current map as the model and ground drawing use it. The
// map environment writes it: loading a world file sets the ambient colour and
// each environment update recomputes the combined colour.
struct SceneLight {
    std::array<float, 3> m_ambient{0.0f, 0.0f, 0.0f};     // the map's ambient colour
    std::array<float, 3> m_lightColor{1.0f, 1.0f, 1.0f};  // 1 - (1 - ambient) x (1 - diffuse)
};

// The one scene light of the process.
extern SceneLight g_sceneLight;
