/*
 * Places a fixed set of coloured sprites on the line through the sun and the camera and draws them
 * as screen-space quads. The constructor copies the setup table into the elements, Update computes
 * their world positions, and Render projects them and queues one primitive for each that projects.
 * Update must run again after the sun or the camera moves, since Render uses the stored element
 * positions.
 */
#include "3dlib/CLensFlare.h"

#include <algorithm>
#include <string>

#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"

namespace {

struct FlareSetup {
    int32_t textureNumber;
    float distance;
    float size;
    float red;
    float green;
    float blue;
};

// Positive distances lie on the camera's side of the sun, negative ones beyond it; 0 sits on the
// sun itself.
constexpr FlareSetup kFlareSetups[CLensFlare::kElementCount] = {
    {2, 181.8f, 0.45f, 0.0f, 0.0f, 1.0f}, {1, 98.1f, 0.3f, 0.0f, 1.0f, 0.0f},
    {1, 95.4f, 0.67f, 1.0f, 0.0f, 0.0f},  {1, 92.7f, 0.06f, 0.6f, 0.0f, 0.0f},
    {3, 90.0f, 0.15f, 0.4f, 0.0f, 0.0f},  {1, 4.5f, 0.7f, 0.3f, 0.0f, 0.0f},
    {3, 1.8f, 0.07f, 0.3f, 0.0f, 0.0f},   {0, 0.0f, 0.06f, 0.3f, 0.0f, 0.0f},
    {4, -2.25f, 0.15f, 0.5f, 0.0f, 0.0f}, {4, -3.6f, 0.03f, 0.6f, 0.0f, 0.0f},
    {4, -5.4f, 0.06f, 0.4f, 0.0f, 0.0f},  {4, -90.0f, 0.04f, 0.2f, 0.0f, 0.0f},
};

// Clamping keeps a channel from spilling into its neighbour when the colour is packed. The
// fraction is cut off: 0.3 gives 76.5 and so 76, or 0x4C.
uint32_t ColourByte(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    return static_cast<uint32_t>(clamped * 255.0f);
}

}  // namespace

CLensFlare::CLensFlare() {
    for (int32_t index = 0; index < kElementCount; ++index) {
        const FlareSetup& setup = kFlareSetups[index];
        CFlareElement& element = m_elements[index];
        element.textureNumber = setup.textureNumber;
        element.distance = setup.distance;
        element.size = setup.size;
        element.colour = MakeColour(setup.red, setup.green, setup.blue);
        element.scale = setup.size * kPixelsPerSize;
    }
}

uint32_t CLensFlare::MakeColour(float red, float green, float blue) {
    return 0xFF000000u | (ColourByte(red) << 16) | (ColourByte(green) << 8) | ColourByte(blue);
}

void CLensFlare::Update(const C3dVector& cameraPosition) {
    // A camera standing on the sun gives no line: every element stays on the sun.
    const C3dVector towardsCamera = (cameraPosition - m_sunPosition).Normalized();
    for (CFlareElement& element : m_elements) {
        // The direction has unit length, so the spacing does not depend on how far away the camera
        // is.
        element.position = m_sunPosition + towardsCamera * element.distance;
        element.scale = element.size * kPixelsPerSize;
    }
}

void CLensFlare::Render(CRenderer& renderer, const C3dMatrix& view) const {
    // This one test on the sun hides the whole flare, even elements that could still be projected.
    if (view.TransformPoint(m_sunPosition).z <= 0.0f) return;
    for (const CFlareElement& element : m_elements) RenderElement(renderer, view, element);
}

void CLensFlare::RenderElement(CRenderer& renderer, const C3dMatrix& view,
                               const CFlareElement& element) const {
    TLVERTEX centre;
    // Tested before a primitive is allocated, so a skipped element queues nothing.
    if (!renderer.ProjectVertex(element.position, view, centre)) return;

    const std::string name = "effect\\flare" + std::to_string(element.textureNumber) + ".bmp";
    RPRIM_QUAD* prim = renderer.AllocQuadPrim();
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    prim->indices = nullptr;
    prim->indexCount = 0;
    prim->firstPass = 1;
    prim->primType = platform::PrimitiveType::TriangleStrip;
    prim->texture = CTextureCache::GetInstance().GetTexture(name.c_str(), false, false);

    // The size is in pixels and ignores depth: size 0.3 gives a half size of 87, a quad 174 pixels
    // wide.
    const float half = element.scale;
    const float xs[4] = {centre.x - half, centre.x + half, centre.x - half, centre.x + half};
    const float ys[4] = {centre.y - half, centre.y - half, centre.y + half, centre.y + half};
    for (int32_t corner = 0; corner < 4; ++corner) {
        TLVERTEX& vertex = prim->quad[corner];
        // Copying the centre gives all four corners its depth; position, colours and texture
        // coordinates are then overwritten. Corners run left to right, first row then second, as
        // the triangle strip needs.
        vertex = centre;
        vertex.x = xs[corner];
        vertex.y = ys[corner];
        vertex.diffuse = element.colour;
        vertex.specular = 0xFF000000;
        vertex.tu = (corner % 2 == 0) ? 0.0f : 1.0f;
        vertex.tv = (corner < 2) ? 0.0f : 1.0f;
    }
    renderer.AddPrim(prim, RPF_SORTED | RPF_ADD | RPF_NOZ);
}
