#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "effect/CParticle.h"

// A particle drawn with two textures onto one ground attribute cell (a decal).
class CMultiTexParticle : public CParticle {
public:
    // A texture coordinate pair per corner.
    using CornerUV = std::array<std::array<float, 2>, 4>;

    CMultiTexParticle(float x, float y, float z, int32_t initialRenderFlags);
    ~CMultiTexParticle() override;

    // CParticle::Reset, the two textures and the scroll.
    void Reset();
    // Replaces the vertex list by `count` default vertices (colour and
    // specular white); an empty list when the allocation fails.
    void AllocVertices(int32_t count);
    // Draws the textures onto attribute cell (x, y) of the current ground,
    // just in front of it. Needs four vertices; nothing is drawn without a
    // ground or for a cell outside it.
    void RenderOnCell(int32_t x, int32_t y);

    RPRIM2 multiPrim;
    CTexture* texture1 = nullptr;
    CTexture* texture2 = nullptr;
    CornerUV uv1{};
    CornerUV uv2{};
    // Added to the stage-1 coordinates.
    std::array<float, 2> uvScroll{};

private:
    std::vector<TLVERTEX2> m_vertices;
};
