#include "effect/CMapEnvironment.h"

#include <cstddef>

CMapEnvironment g_mapEnvironment;

void CMapEnvironment::Update() {
    if (m_darken == 1) {
        // Red and green dim while above the floor; blue keeps its level.
        for (size_t channel = 0; channel < 2; ++channel) {
            if (m_diffuse[channel] > kDarkenFloor) m_diffuse[channel] -= kLightStep;
        }
    } else {
        // Each channel brightens back toward the map's colour, never past full.
        for (size_t channel = 0; channel < m_diffuse.size(); ++channel) {
            if (m_diffuse[channel] < 1.0f && m_diffuse[channel] < m_mapDiffuse[channel]) {
                m_diffuse[channel] += kLightStep;
            }
        }
    }
    for (size_t channel = 0; channel < m_lightColor.size(); ++channel) {
        m_lightColor[channel] = 1.0f - (1.0f - m_ambient[channel]) * (1.0f - m_diffuse[channel]);
    }
}
