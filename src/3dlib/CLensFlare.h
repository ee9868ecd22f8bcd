#pragma once

#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"

class CRenderer;

// One sprite of the lens flare: its texture number ("effect\flare<n>.bmp"),
// its distance along the line from the sun towards the camera, its size, its
// opaque colour 0xFFRRGGBB, and the position and half size in pixels that
// Update computes.
struct CFlareElement {
    int32_t textureNumber = 0;
    float distance = 0.0f;
    float size = 0.0f;
    uint32_t colour = 0xFF000000;
    C3dVector position;
    float scale = 0.0f;
};

// The lens flare of the sun: twelve coloured sprites on the line from the
// sun towards the camera, drawn additively on top of the scene while the sun
// is in front of the camera.
class CLensFlare {
public:
    static constexpr int32_t kElementCount = 12;
    // A sprite's half size in pixels per unit of element size.
    static constexpr float kPixelsPerSize = 290.0f;

    CLensFlare();

    void SetSunPosition(const C3dVector& position) { m_sunPosition = position; }
    const C3dVector& GetSunPosition() const { return m_sunPosition; }

    // Places every element on the line from the sun towards `cameraPosition`.
    void Update(const C3dVector& cameraPosition);
    // Adds one additive screen sprite per element that can be projected,
    // only while the sun lies in front of the camera of `view`.
    void Render(CRenderer& renderer, const C3dMatrix& view) const;

    const std::array<CFlareElement, kElementCount>& GetElements() const { return m_elements; }

    // Red, green and blue from 0 to 1 as an opaque 32-bit colour.
    static uint32_t MakeColour(float red, float green, float blue);

private:
    void RenderElement(CRenderer& renderer, const C3dMatrix& view, const CFlareElement& element) const;

    C3dVector m_sunPosition;
    std::array<CFlareElement, kElementCount> m_elements{};
};
