#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/RenderStates.h"

class CTexture;

// Screen-space vertices and the render primitives that every drawing module
// fills and hands to CRenderer::AddPrim. The vertices are already
// transformed: x, y in pixels, z in 0..1, rhw = 1 / w.

// A vertex of format 0x1C4 (one texture). The alpha byte of `specular` is the
// fog factor: 255 means no fog.
struct TLVERTEX {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 0.0f;
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000;
    float tu = 0.0f;
    float tv = 0.0f;
};
static_assert(sizeof(TLVERTEX) == 32, "TLVERTEX is drawn as it lies in memory");

// A vertex of format 0x2C4: as TLVERTEX, then the coordinates of the second texture stage.
struct TLVERTEX2 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 0.0f;
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000;
    float tu = 0.0f;
    float tv = 0.0f;
    float tu2 = 0.0f;
    float tv2 = 0.0f;
};
static_assert(sizeof(TLVERTEX2) == 40, "TLVERTEX2 is drawn as it lies in memory");

// A single-texture primitive. Pool records keep their fields between frames:
// callers set every field they rely on. The fields every draw reads come
// first, the texture and the own blending with them, and the second pass
// flag and the indices, which few read, last: the first 40 bytes are all an
// own-blend draw reads, and packed among the quads they lie in one cache
// line more often than a longer run would.
struct RPRIM {
    CTexture* texture = nullptr;  // null: drawn untextured
    TLVERTEX* vertices = nullptr;
    int32_t vertexCount = 0;  // 0: skipped when drawn
    int32_t indexCount = 0;   // 0: not indexed
    platform::PrimitiveType primType = platform::PrimitiveType::TriangleList;
    uint32_t srcBlend = 0;  // blend factors and render mode: only for RPF_OWNBLEND
    uint32_t destBlend = 0;
    int32_t renderMode = 0;
    uint8_t firstPass = 1;  // not 1: drawn in the second translucent pass only
    uint16_t* indices = nullptr;
};
static_assert(offsetof(RPRIM, firstPass) == 40, "an own-blend draw reads the first 40 bytes of a primitive");

// A quad primitive with its own four vertices in triangle-strip order:
// top-left, top-right, bottom-left, bottom-right. Records are packed without
// padding: a frame fills thousands of them one after the other.
struct RPRIM_QUAD : RPRIM {
    TLVERTEX quad[4];

    RPRIM_QUAD() {
        vertices = quad;
        vertexCount = 4;
        primType = platform::PrimitiveType::TriangleStrip;
    }
    // `vertices` points into the record itself: records are never copied.
    RPRIM_QUAD(const RPRIM_QUAD&) = delete;
    RPRIM_QUAD& operator=(const RPRIM_QUAD&) = delete;
};
static_assert(sizeof(RPRIM_QUAD) == sizeof(RPRIM) + sizeof(TLVERTEX[4]), "quad records carry no padding");

// A two-texture primitive (ground with light map, multi-texture particles).
struct RPRIM2 {
    TLVERTEX2* vertices = nullptr;
    int32_t vertexCount = 0;
    uint16_t* indices = nullptr;
    int32_t indexCount = 0;
    CTexture* texture0 = nullptr;
    CTexture* texture1 = nullptr;
    platform::PrimitiveType primType = platform::PrimitiveType::TriangleList;
};

struct RPRIM2_QUAD : RPRIM2 {
    TLVERTEX2 quad[4];

    RPRIM2_QUAD() {
        vertices = quad;
        vertexCount = 4;
        primType = platform::PrimitiveType::TriangleStrip;
    }
    RPRIM2_QUAD(const RPRIM2_QUAD&) = delete;
    RPRIM2_QUAD& operator=(const RPRIM2_QUAD&) = delete;
};

// A triangle of an effect: CRenderer::AddTriangle draws its vertices in place,
// so the record must live until the end of the frame's DrawScene.
struct RTRIANGLE {
    TLVERTEX vertices[3];
    CTexture* texture = nullptr;
    uint32_t srcBlend = 0;
    uint32_t destBlend = 0;
};

// The flags word of CRenderer::AddPrim.
inline constexpr uint32_t RPF_SORTED = 0x1;       // translucent, drawn after the opaque world
inline constexpr uint32_t RPF_ADD = 0x2;          // additive (one, one)
inline constexpr uint32_t RPF_OWNBLEND = 0x4;     // the primitive's own blend factors and render mode
inline constexpr uint32_t RPF_EARLY = 0x8;        // with RPF_OWNBLEND or RPF_NOZ: the early list
inline constexpr uint32_t RPF_ALPHAREF = 0x10;    // drawn with alpha reference 207
inline constexpr uint32_t RPF_WRAP = 0x20;        // texture coordinates wrap
inline constexpr uint32_t RPF_PREALPHA = 0x100;   // before the main translucent lists
inline constexpr uint32_t RPF_NOZ = 0x200;        // without depth test
inline constexpr uint32_t RPF_GROUND = 0x800;     // ground surface
inline constexpr uint32_t RPF_LIGHTMAP = 0x1000;  // ground light-map pass

// The render lists.
enum RenderListId : int32_t {
    RL_OPAQUE,
    RL_OPAQUE_WRAP,
    RL_GROUND,
    RL_GROUND_LIGHT,
    RL_GROUND_MT,
    RL_MT_PARTICLE,
    RL_CUSTOM_EARLY,
    RL_CUSTOM,
    RL_NOZ_EARLY,
    RL_PREALPHA,
    RL_ADD_PREALPHA,
    RL_ALPHA,
    RL_ALPHA_WRAP,
    RL_ALPHA_SECOND,
    RL_ALPHAREF,
    RL_ADD,
    RL_ADD_NOZ,
    RL_SCREEN,
    RL_COUNT
};
