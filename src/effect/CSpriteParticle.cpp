/*
 * Plays a layered 2D sprite action as quads that face the camera, stepping the animation in the
 * same call that draws it. Render lets AdvanceFrame choose the frame, builds one matrix for the
 * whole particle, and hands it to RenderLayer for each clip of the motion. The sprite and action
 * pointers hold counted uses: the two setters take them, and ReleaseResources, which Reset also
 * calls, gives them back, while the destructor does not. The particle's age is only read here, so
 * its owner has to advance it.
 */
#include "effect/CSpriteParticle.h"

#include <utility>

#include "3dlib/CRenderer.h"
#include "3dlib/LayerDrawing.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr float kSpriteParticleDegreesToRadians = 3.141592f / 180.0f;
constexpr float kByteToUnit = 0.003921569f;

// The named resource of type T from the cache with one use added; null when it cannot be had.
template <typename T>
T* TakeSpriteParticleRes(T* previous, const char* name) {
    // The old use goes back before the lookup, so the caller must overwrite its pointer with the
    // result, even when that is null. A resource of another type fails the cast and also counts as
    // null.
    if (previous != nullptr) previous->Release();
    T* resource = dynamic_cast<T*>(CResourceCache::GetInstance().GetRes(name));
    if (resource != nullptr) resource->AddRef();
    return resource;
}

}  // namespace

CSpriteParticle::CSpriteParticle(float x, float y, float z, int32_t initialRenderFlags)
    : CParticle(x, y, z, initialRenderFlags) {}

CSpriteParticle::~CSpriteParticle() = default;

void CSpriteParticle::Reset() {
    CParticle::Reset();
    userVec = C3dVector();
    userF = 0.0f;
    frameDelay = 0.0f;
    ReleaseResources();
    actionIndex = 0;
    frame = 0;
    endMode = kEndLoop;
}

void CSpriteParticle::ReleaseResources() {
    if (sprite != nullptr) sprite->Release();
    if (action != nullptr) action->Release();
    sprite = nullptr;
    action = nullptr;
}

void CSpriteParticle::SetSprite(const char* name) { sprite = TakeSpriteParticleRes(sprite, name); }

void CSpriteParticle::SetAction(const char* name) { action = TakeSpriteParticleRes(action, name); }

// Steps at most one frame per call. With a delay of 4 the frame moves at ages 4, 8 and 12 but not
// at age 0; a delay below 1 truncates to 0, which is tested first and so never reaches the modulo.
// The action must not be null, which Render checks beforehand.
bool CSpriteParticle::AdvanceFrame() {
    if (endMode == kEndFrozen) return true;
    const int32_t frameCount = action->GetMotionCount(actionIndex);
    const auto delay = static_cast<int32_t>(frameDelay);
    if (delay == 0 || (age >= delay && age % delay == 0)) ++frame;
    if (frame < frameCount) return true;
    if (endMode == kEndLoop) {
        frame = 0;
    } else if (endMode == kEndFinish) {
        // The frame stays past the end, so later calls come back to this branch and keep returning
        // false.
        life = -1.0f;
        return false;
    } else if (endMode == kEndHold) {
        frame = frameCount - 1;
    }
    return true;
}

void CSpriteParticle::Render() {
    if (sprite == nullptr || action == nullptr) return;
    // The animation steps before the renderer, view and projection are checked, so it keeps
    // running while the particle cannot be drawn.
    if (!AdvanceFrame()) return;
    if (g_renderer == nullptr || LiveView() == nullptr) return;
    // An action without frames has nothing to draw (and no frame to hold).
    if (frame < 0 || frame >= action->GetMotionCount(actionIndex)) return;
    const CView& view = *LiveView();

    float screenX = 0.0f;
    float screenY = 0.0f;
    float rhw = 0.0f;
    // Of the three results only rhw is used further on: it sets the size of all layers from the
    // depth of the particle's origin.
    if (!g_renderer->ProjectPoint(pos, view.GetViewMatrix(), screenX, screenY, rhw)) return;
    const float screenScale = g_renderer->ScaleToScreen(rhw);

    // scale x roll x pitch x yaw x position x own matrix.
    C3dMatrix step;
    C3dMatrix particleMatrix;
    particleMatrix.MakeScale(scale, scale, 1.0f);
    // Roll comes first, in the plane of the picture; the view's latitude and longitude then turn
    // that plane towards the camera.
    const float rotations[3] = {angle, view.GetLatitude(), view.GetLongitude()};
    for (int32_t axis = 0; axis < 3; ++axis) {
        const float radians = rotations[axis] * kSpriteParticleDegreesToRadians;
        if (axis == 0) step.MakeRotateZ(radians);
        if (axis == 1) step.MakeRotateX(radians);
        if (axis == 2) step.MakeRotateY(radians);
        // The product is written into particleMatrix, so its old value is copied to serve as the
        // left factor.
        const C3dMatrix before = particleMatrix;
        particleMatrix.MakeProduct(before, step);
    }
    step.MakeTranslate(pos.x, pos.y, pos.z);
    C3dMatrix before = particleMatrix;
    particleMatrix.MakeProduct(before, step);
    before = particleMatrix;
    particleMatrix.MakeProduct(before, matrix);
    before = particleMatrix;
    particleMatrix.MakeProduct(before, view.GetViewMatrix());

    const CMotion& motion = action->GetMotion(actionIndex, frame);
    const auto layerCount = static_cast<int32_t>(motion.clips.size());
    for (int32_t layer = 0; layer < layerCount; ++layer) RenderLayer(layer, particleMatrix, screenScale, rhw);
}

void CSpriteParticle::RenderLayer(int32_t layer, const C3dMatrix& particleMatrix, float screenScale,
                                  float rhw) {
    const CSprClip& clip = action->GetMotion(actionIndex, frame).GetClip(layer);
    // An index of -1 marks a layer that is empty in this frame.
    if (clip.spriteIndex == -1) return;
    const CSprImage* image = sprite->GetImage(clip.spriteType, clip.spriteIndex);
    if (image == nullptr) return;
    float uv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    CTexture* layerTexture = FindSpriteImageTexture(*image, sprite->GetPalette().data(), uv);
    if (layerTexture == nullptr) return;

    float uA = uv[0];
    float uB = uv[2];
    // Bit 0 of the clip flags mirrors the picture left to right by exchanging the u pair only; v
    // is untouched.
    if ((clip.flags & 1u) != 0) std::swap(uA, uB);
    SetQuadColorUV(corners, uv[3], uv[1], uA, uB);

    RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
    if (quad == nullptr) return;
    // The corners belong to the particle and are rewritten for each layer, so the queued quad
    // needs its own copy.
    for (int32_t i = 0; i < 4; ++i) quad->quad[i] = corners[i];
    quad->vertices = quad->quad;
    quad->vertexCount = 4;
    quad->indexCount = 0;
    quad->texture = layerTexture;
    if ((flags & kFlagLayerColour) != 0) {
        // Particle and layer alpha multiply as fractions of 255: 128 and 128 give 64 after
        // truncation. The colour is packed with alpha in the top byte, then red, green and blue.
        const auto layerAlpha = static_cast<uint32_t>(
            static_cast<uint8_t>(static_cast<float>(alpha) * kByteToUnit *
                                 static_cast<float>(clip.colour[3]) * kByteToUnit * 255.0f));
        const uint32_t colour = (layerAlpha << 24) | (static_cast<uint32_t>(clip.colour[0]) << 16) |
                                (static_cast<uint32_t>(clip.colour[1]) << 8) | clip.colour[2];
        for (TLVERTEX& vertex : quad->quad) vertex.diffuse = colour;
    }

    // The layer's size and place in pixels, brought to world units at the particle's depth.
    const float halfWidth = static_cast<float>(image->DrawnWidth()) * 0.5f;
    const float halfHeight = static_cast<float>(image->DrawnHeight()) * 0.5f;
    // Dividing by the projection scale and rhw cancels the perspective that ProjectVertex applies
    // later. The zoom is part of the factor, so it stretches the layer's offset as well as its
    // size.
    const float kx = clip.zoomX * screenScale / (g_renderer->GetProjScaleX() * rhw);
    const float ky = clip.zoomY * screenScale / (g_renderer->GetProjScaleY() * rhw);
    C3dMatrix layerMatrix;
    layerMatrix.MakeScale(kx * halfWidth, ky * halfHeight, 1.0f);
    C3dMatrix step;
    step.MakeRotateZ(static_cast<float>(clip.angle) * kSpriteParticleDegreesToRadians);
    C3dMatrix before = layerMatrix;
    layerMatrix.MakeProduct(before, step);
    // The clip position is the picture's corner, so half the size is added to reach the centre: x
    // = -20 with a width of 40 gives offset 0. Moving after the rotation makes the layer turn
    // about its own centre.
    step.MakeTranslate((static_cast<float>(clip.x) + halfWidth) * kx,
                       (static_cast<float>(clip.y) + halfHeight) * ky, 0.0f);
    before = layerMatrix;
    layerMatrix.MakeProduct(before, step);

    const float bias = static_cast<float>(layer) * kLayerDepthStep + depthBias;
    for (TLVERTEX& vertex : quad->quad) {
        const C3dVector local = layerMatrix.TransformPoint(C3dVector(vertex.x, vertex.y, vertex.z));
        g_renderer->ProjectVertex(local, particleMatrix, vertex);
        // A larger rhw means nearer. z is recomputed from the changed rhw so that the two keep
        // describing the same depth.
        if (bias != 0.0f) {
            vertex.rhw += bias;
            vertex.z = CalcProjectedZ(vertex.rhw);
        }
    }

    quad->srcBlend = static_cast<uint32_t>(kBlendSrcAlpha);
    // Only a renderFlags value of exactly 5 blends additively; other values use normal alpha
    // blending.
    quad->destBlend = static_cast<uint32_t>(renderFlags == 5 ? kBlendOne : kBlendInvSrcAlpha);
    g_renderer->AddPrim(quad, static_cast<uint32_t>(renderFlags));
}
