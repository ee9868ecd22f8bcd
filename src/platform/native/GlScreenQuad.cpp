/*
 * Recognises two triangles that together form an upright rectangle on the screen, and works out
 * which pixels it covers and how texels map to them. A cheap size test on the positions runs
 * first; candidates that pass are read in full and checked for perspective, corners, texture
 * coordinates and tiling. The caller's quad is filled along the way, so its contents count only
 * when the result is true.
 */
#include "platform/native/GlScreenQuad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/native/GlSurface.h"

namespace platform {

namespace {

struct QuadVertex {
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    uint32_t diffuse = 0;
    float u = 0.0f;
    float v = 0.0f;
};

// The position is four floats in the first 16 bytes, z among them but dropped, and the diffuse
// colour follows. The copies go through memcpy because the byte buffer promises no alignment for
// floats. Nothing is range-checked: the index must lie below the vertex count and the stride must
// cover the fields.
QuadVertex ReadVertex(const GlBatch& batch, size_t stride, size_t uvOffset, uint32_t index) {
    const uint8_t* bytes = batch.vertices.data() + static_cast<size_t>(index) * stride;
    QuadVertex vertex;
    float position[4];
    std::memcpy(position, bytes, sizeof(position));
    vertex.x = position[0];
    vertex.y = position[1];
    vertex.rhw = position[3];
    std::memcpy(&vertex.diffuse, bytes + 16, sizeof(vertex.diffuse));
    float uv[2];
    std::memcpy(uv, bytes + uvOffset, sizeof(uv));
    vertex.u = uv[0];
    vertex.v = uv[1];
    return vertex;
}

// Whether the positions of the six `corners` span at least the smallest
// quad looked at: read alone first, as most quads are smaller.
bool SpansAQuadWorthTheTrouble(const GlBatch& batch, const uint32_t* corners, size_t stride) {
    float position[2];
    std::memcpy(position, batch.vertices.data() + static_cast<size_t>(corners[0]) * stride, sizeof(position));
    float left = position[0];
    float right = position[0];
    float top = position[1];
    float bottom = position[1];
    for (size_t i = 1; i < 6; ++i) {
        std::memcpy(position, batch.vertices.data() + static_cast<size_t>(corners[i]) * stride,
                    sizeof(position));
        // A NaN in corner 0 sticks through min and max and fails the size test. One in a later
        // corner is passed over by them, and the finite test in ReadScreenQuad catches it.
        left = std::min(left, position[0]);
        right = std::max(right, position[0]);
        top = std::min(top, position[1]);
        bottom = std::max(bottom, position[1]);
    }
    // Written so that NaN fails too.
    return right - left >= kSmallestScreenQuad && bottom - top >= kSmallestScreenQuad;
}

}  // namespace

bool ReadScreenQuad(const GlBatch& batch, const uint32_t* corners, size_t stride, size_t uvOffset,
                    const GlSurface* texture, GlScreenQuad& quad) {
    if (!SpansAQuadWorthTheTrouble(batch, corners, stride)) return false;
    std::array<QuadVertex, 6> vertices;
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = ReadVertex(batch, stride, uvOffset, corners[i]);
    const QuadVertex& origin = vertices[0];
    quad.opaqueVertices = true;
    float right = origin.x;
    float bottom = origin.y;
    for (const QuadVertex& vertex : vertices) {
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.u) ||
            !std::isfinite(vertex.v)) {
            return false;
        }
        // Equal rhw means no perspective, so u and v change linearly over the screen. A NaN
        // differs even from itself and is turned away here too.
        if (vertex.rhw != origin.rhw) return false;
        if ((vertex.diffuse >> 24) != 255) quad.opaqueVertices = false;
        // Keeps the last x that differs from the first vertex's, whichever side it is on. With
        // 300, 100, 300 it becomes 100, and the min and max below give left 100 and right 300. A
        // third value is rejected by the corner check.
        if (vertex.x != origin.x) right = vertex.x;
        if (vertex.y != origin.y) bottom = vertex.y;
    }
    const float left = std::min(origin.x, right);
    const float top = std::min(origin.y, bottom);
    right = std::max(origin.x, right);
    bottom = std::max(origin.y, bottom);
    if (!(right > left && bottom > top)) return false;
    // Each vertex a corner; u the same along each column of corners, v along each row.
    std::array<bool, 4> inFirst{};
    std::array<bool, 4> inSecond{};
    std::array<QuadVertex, 4> corner{};
    std::array<bool, 4> seen{};
    for (size_t i = 0; i < vertices.size(); ++i) {
        const QuadVertex& vertex = vertices[i];
        if ((vertex.x != left && vertex.x != right) || (vertex.y != top && vertex.y != bottom)) return false;
        // Corners are numbered 0 top left, 1 top right, 2 bottom left, 3 bottom right. Exact
        // comparison works because the edges are copies of vertex values.
        const size_t at = (vertex.x == right ? 1 : 0) + (vertex.y == bottom ? 2 : 0);
        // A corner shared by both triangles comes twice, and its copies must agree or the texture
        // would jump at the diagonal.
        if (seen[at] && (corner[at].u != vertex.u || corner[at].v != vertex.v)) return false;
        corner[at] = vertex;
        seen[at] = true;
        (i < 3 ? inFirst : inSecond)[at] = true;
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) return false;
    if (corner[0].u != corner[2].u || corner[1].u != corner[3].u || corner[0].v != corner[1].v ||
        corner[2].v != corner[3].v) {
        return false;
    }
    // Each triangle has three corners; the two tile the rectangle when the
    // corners they miss lie across a diagonal (0 and 3, or 1 and 2).
    if (std::count(inFirst.begin(), inFirst.end(), true) != 3 ||
        std::count(inSecond.begin(), inSecond.end(), true) != 3) {
        return false;
    }
    const auto missed = [](const std::array<bool, 4>& in) {
        return static_cast<size_t>(std::find(in.begin(), in.end(), false) - in.begin());
    };
    // Corners 0, 1, 2 and 1, 2, 3 miss 3 and 0, which adds up to 3. Corners 0, 1, 2 and 0, 1, 3
    // miss 3 and 2, which gives 5: those triangles overlap.
    if (missed(inFirst) + missed(inSecond) != 3) return false;
    // The pixels whose sample lies inside, clear of the edges.
    constexpr double kFar = 1.0e6;
    const auto inner = [](double low, double high, int32_t& first, int32_t& end) {
        // The bound keeps the casts to int32_t in range.
        if (!(low > -kFar && high < kFar)) return false;
        // For 10 and 74 the range is 11 up to but not including 74. Pixel 10 is left out although
        // its sample lies just inside the edge.
        first = static_cast<int32_t>(std::floor(low)) + 1;
        end = static_cast<int32_t>(std::floor(high));
        return end > first;
    };
    if (!inner(left, right, quad.pixels.left, quad.pixels.right) ||
        !inner(top, bottom, quad.pixels.top, quad.pixels.bottom)) {
        return false;
    }
    const double width = texture != nullptr ? texture->GetWidth() : 0.0;
    const double height = texture != nullptr ? texture->GetHeight() : 0.0;
    // Texels per pixel, with an offset that puts the left edge on its own u. For u from 0 to 1, a
    // texture 256 wide and x from 100 to 228, the scale is 256 / 128 = 2 and the offset 0 - 2 *
    // 100 = -200, so x 164 gives texel 128.
    quad.uScale =
        (static_cast<double>(corner[1].u) - corner[0].u) * width / (static_cast<double>(right) - left);
    quad.uOffset = corner[0].u * width - quad.uScale * left;
    quad.vScale =
        (static_cast<double>(corner[2].v) - corner[0].v) * height / (static_cast<double>(bottom) - top);
    quad.vOffset = corner[0].v * height - quad.vScale * top;
    return std::isfinite(quad.uScale) && std::isfinite(quad.uOffset) && std::isfinite(quad.vScale) &&
           std::isfinite(quad.vOffset);
}

}  // namespace platform
