#pragma once

#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/RenderPrim.h"

class CTexture;

// The pool a particle belongs to (CEffectMemoryMgr); also its class.
enum ParticlePoolKind : int32_t {
    kParticlePoolPlain = 0,
    kParticlePoolSprite = 1,
    kParticlePoolClip = 2,
    kParticlePoolMultiTex = 3,
    kParticlePoolCount = 4
};

// Submits a particle's primitive to the renderer (CRenderer::AddPrim).
void DefaultParticleDrawCallback(RPRIM* prim, uint32_t flags);

// The arguments of CParticle::Render as one record.
struct ParticleRenderArgs {
    uint8_t useOwnMatrix = 0;
    float vA = 0.0f;
    float vB = 0.0f;
    float uA = 0.0f;
    float uB = 0.0f;
    uint8_t unused = 0;
    uint8_t computeDepth = 0;
};

// One textured quad of an effect: a position, a motion, a colour and free
// fields whose meaning the owning effect decides. Particles come from the
// pools of CEffectMemoryMgr (GetParticle ...) and go back with
// ReleaseParticle; the owner moves them and calls Render. The quad is drawn
// from the embedded primitive, so a particle must stay alive until the
// renderer has drawn the frame it was submitted in.
class CParticle {
public:
    static constexpr int32_t kUserDataSlots = 30;
    // Direct3D blend factors.
    static constexpr int32_t kBlendOne = 2;
    static constexpr int32_t kBlendSrcAlpha = 5;
    static constexpr int32_t kBlendInvSrcAlpha = 6;
    // Sprite layers keep their own colour and modulate their alpha (CSpriteParticle).
    static constexpr int32_t kFlagLayerColour = 0x200;

    using DrawCallback = void (*)(RPRIM* prim, uint32_t flags);

    CParticle(float x, float y, float z, int32_t initialRenderFlags);
    virtual ~CParticle() = default;
    CParticle(const CParticle&) = delete;
    CParticle& operator=(const CParticle&) = delete;

    // Restores the defaults; the owner's integers, the render flags, the
    // position, the velocity, the user data, the user matrix and the three
    // free floats keep their values.
    void Reset();
    // The texture cache's texture of that file (the default texture when it cannot be loaded).
    void SetTexture(const char* name);
    // -1 keeps a component.
    void SetColor(int32_t r, int32_t g, int32_t b);
    // alpha << 24 | red << 16 | green << 8 | blue.
    uint32_t GetArgb() const;
    // The default corner positions (x, y, z only) into four vertices.
    static void SetUnitQuad(TLVERTEX* quad);
    // Colour and texture coordinates of four vertices: the corners with local
    // y = +1 take vA, y = -1 take vB, x = -1 take uA and x = +1 take uB.
    void SetQuadColorUV(TLVERTEX* quad, float vA, float vB, float uA, float uB) const;
    // Projects the corners and submits the quad. Without `useOwnMatrix` the
    // quad turns about the vertical axis to face the camera at `pos`;
    // with it `matrix` alone places it. Without `computeDepth` the vertices'
    // z is 0.
    void Render(bool useOwnMatrix, float vA, float vB, float uA, float uB, bool unused, bool computeDepth);
    void RenderWith(const ParticleRenderArgs& args);

    // What a frame reads and writes of every particle comes first, kept
    // within a few cache lines; the owner's free fields follow. What a clip
    // particle's frame reads of these fields (the render flags, the draw
    // callback, the position, the life and the age) lies in the first line.
    int32_t renderFlags;
    float scale = 1.0f;
    CTexture* texture = nullptr;
    // Clip particles hand their quads to it.
    DrawCallback drawCallback = DefaultParticleDrawCallback;
    C3dVector pos;
    // Emitter particles: seconds; -1 marks a finished sprite particle.
    float life = 0.0f;
    // Frames lived; the owner counts them.
    int32_t age = 0;
    C3dVector vel;
    C3dVector offset;
    int16_t red = 255;
    int16_t green = 255;
    int16_t blue = 255;
    int32_t alpha = 255;
    float speed = 0.0f;
    int32_t flags = 0;
    int32_t srcBlend = kBlendSrcAlpha;
    int32_t destBlend = kBlendOne;
    // Added to every projected rhw before the depth is computed.
    float depthBias = 0.0f;
    // Rows: x, y and z axis, translation; points are row vectors.
    C3dMatrix matrix;
    // The quad in local space, top-left, top-right, bottom-left, bottom-right.
    TLVERTEX corners[4];
    RPRIM_QUAD prim;
    // Degrees about the view axis (sprite particles).
    float angle = 0.0f;
    float spareF = 0.0f;
    int32_t poolKind = kParticlePoolPlain;
    // Free integers of the owner.
    int32_t effectId = 0;
    int32_t type = 0;
    int32_t index = 0;
    int32_t subIndex = 0;
    int32_t spare = 0;
    std::array<float, 3> freeFloats{};
    // Free slots of the owner (floats or integers).
    std::array<uint32_t, kUserDataSlots> userData{};
    C3dMatrix userMatrix;

private:
    void ResetDrawing();
    bool HasCorners() const;
};
